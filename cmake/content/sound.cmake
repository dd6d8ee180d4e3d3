# Sound effects and music, synthesised from the recipes under assets/Audio/ by tools/soundgen.
#   assets/Audio/recipes/<member>.json -> ${KEL_ASSET_OUT}/Audio/<member>.wav
#   assets/Audio/music/<track>.json    -> ${KEL_MUSIC_MASTERS}/<track>.wav
#                                         -> oggenc -> ${KEL_ASSET_OUT}/Audio/Music/<track>.ogg
# Effects stay WAV (a few kilobytes each, played at once with nothing to decode); the music,
# a minute or more each, ships as Ogg Vorbis, a twelfth of its WAV size: quality 4 (about
# 128 kbit/s) keeps synthesised timbres clean, and Vorbis keeps the exact sample count, so a
# track still loops where its recipe ends. The WAV masters stay in the build tree for the tests.
# One build step per file: a clip is rendered again only when its recipe, the shared
# instrument library (assets/Audio/lib) or the tool itself changes.
find_program(KEL_OGGENC oggenc)
if(NOT KEL_OGGENC)
  message(FATAL_ERROR "oggenc (Debian's vorbis-tools) encodes the music: run make deps")
endif()
set(KEL_MUSIC_MASTERS ${CMAKE_BINARY_DIR}/music-masters)
file(GLOB KEL_SOUND_RECIPES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Audio/recipes/*.json)
file(GLOB KEL_MUSIC_RECIPES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Audio/music/*.json)
file(GLOB KEL_SOUND_LIBRARY CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Audio/lib/*.json)

set(KEL_SOUND_OUTPUTS)
foreach(recipe IN LISTS KEL_SOUND_RECIPES KEL_MUSIC_RECIPES)
  get_filename_component(stem ${recipe} NAME_WE)
  if(recipe IN_LIST KEL_MUSIC_RECIPES)
    set(master ${KEL_MUSIC_MASTERS}/${stem}.wav)
    set(out ${KEL_ASSET_OUT}/Audio/Music/${stem}.ogg)
    add_custom_command(OUTPUT ${master}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${KEL_MUSIC_MASTERS}
      COMMAND soundgen ${recipe} -o ${master}
      DEPENDS soundgen ${recipe} ${KEL_SOUND_LIBRARY}
      COMMENT "Synthesising the music master ${stem}"
      VERBATIM)
    # A fixed stream serial number: the same master gives the same file.
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${KEL_ASSET_OUT}/Audio/Music
      COMMAND ${KEL_OGGENC} --quiet --quality 4 --serial 1 -o ${out} ${master}
      COMMAND ${CMAKE_COMMAND} -E rm -f ${KEL_ASSET_OUT}/Audio/Music/${stem}.wav
      DEPENDS ${master}
      COMMENT "Encoding Audio/Music/${stem}.ogg"
      VERBATIM)
  else()
    set(out ${KEL_ASSET_OUT}/Audio/${stem}.wav)
    add_custom_command(OUTPUT ${out}
      COMMAND soundgen ${recipe} -o ${out}
      DEPENDS soundgen ${recipe} ${KEL_SOUND_LIBRARY}
      COMMENT "Synthesising Audio/${stem}"
      VERBATIM)
  endif()
  list(APPEND KEL_SOUND_OUTPUTS ${out})
endforeach()

add_custom_target(kel_sound DEPENDS ${KEL_SOUND_OUTPUTS})
add_dependencies(kel_assets kel_sound)
