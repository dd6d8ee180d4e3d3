# Sound effects and music, synthesised from the recipes under assets/Audio/ by tools/soundgen.
#   assets/Audio/recipes/<member>.json -> ${KEL_ASSET_OUT}/Audio/<member>.wav
#   assets/Audio/music/<track>.json    -> ${KEL_ASSET_OUT}/Audio/Music/<track>.wav
# One build step per file: a clip is rendered again only when its recipe, the shared
# instrument library (assets/Audio/lib) or the tool itself changes.
file(GLOB KEL_SOUND_RECIPES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Audio/recipes/*.json)
file(GLOB KEL_MUSIC_RECIPES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Audio/music/*.json)
file(GLOB KEL_SOUND_LIBRARY CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Audio/lib/*.json)

set(KEL_SOUND_OUTPUTS)
foreach(recipe IN LISTS KEL_SOUND_RECIPES KEL_MUSIC_RECIPES)
  get_filename_component(stem ${recipe} NAME_WE)
  if(recipe IN_LIST KEL_MUSIC_RECIPES)
    set(out ${KEL_ASSET_OUT}/Audio/Music/${stem}.wav)
    set(shown Audio/Music/${stem})
  else()
    set(out ${KEL_ASSET_OUT}/Audio/${stem}.wav)
    set(shown Audio/${stem})
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND soundgen ${recipe} -o ${out}
    DEPENDS soundgen ${recipe} ${KEL_SOUND_LIBRARY}
    COMMENT "Synthesising ${shown}"
    VERBATIM)
  list(APPEND KEL_SOUND_OUTPUTS ${out})
endforeach()

add_custom_target(kel_sound DEPENDS ${KEL_SOUND_OUTPUTS})
add_dependencies(kel_assets kel_sound)
