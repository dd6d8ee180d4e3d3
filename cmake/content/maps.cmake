# Generated battle art, drawn at build time so it never drifts from the templates:
#   assets/Levels/LEVEL_<n>.json -> mapgen -> ${KEL_ASSET_OUT}/Art/Maps/level_<n>.png
#     (the painted roads follow the template's road points, the pads its build spots)
#   assets/Enemies/kinds.json -> enemygen -> ${KEL_ASSET_OUT}/Art/Enemies/<kind>/{walk,attack}_<i>.png
#     and Enemies/HpBar/* (each kind drawn from its art recipe)
# The SVG drawings stay in the build tree (gen/Art) for inspection; only the pictures land
# among the assets. A drawing that does not rasterise stops the build with its file named.
find_program(KEL_RSVG rsvg-convert)
if(NOT KEL_RSVG)
  message(FATAL_ERROR "rsvg-convert is missing: the game's art cannot be built (install librsvg2-bin: make deps)")
endif()
set(KEL_GEN_ART ${CMAKE_BINARY_DIR}/gen/Art)

file(GLOB KEL_LEVEL_TEMPLATES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Levels/LEVEL_*.json)
set(KEL_MAP_PNG)
foreach(level IN LISTS KEL_LEVEL_TEMPLATES)
  get_filename_component(stem ${level} NAME_WE)         # LEVEL_3
  string(REGEX REPLACE "^LEVEL_" "" n ${stem})
  set(svg ${KEL_GEN_ART}/Maps/level_${n}.svg)
  set(png ${KEL_ASSET_OUT}/Art/Maps/level_${n}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KEL_GEN_ART}/Maps ${KEL_ASSET_OUT}/Art/Maps
    COMMAND mapgen ${level} -o ${svg}
    COMMAND ${KEL_RSVG} --format=png --output=${png}.tmp ${svg}
    COMMAND ${CMAKE_COMMAND} -E rename ${png}.tmp ${png}
    DEPENDS mapgen ${level}
    BYPRODUCTS ${svg}
    COMMENT "Map: Maps/level_${n} from Levels/${stem}"
    VERBATIM)
  list(APPEND KEL_MAP_PNG ${png})
endforeach()

# Enemy frames: one generator run draws every kind; the pictures follow in one pass.
# The stamp lives among the pictures, so removing the pictures draws them again.
set(KEL_ENEMY_STAMP ${KEL_ASSET_OUT}/Art/Enemies/.drawn)
add_custom_command(OUTPUT ${KEL_ENEMY_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KEL_GEN_ART}/Enemies
  COMMAND enemygen --kinds ${CMAKE_SOURCE_DIR}/assets/Enemies/kinds.json --out ${KEL_GEN_ART}/Enemies
  COMMAND ${CMAKE_COMMAND} -DRSVG=${KEL_RSVG} -DFROM=${KEL_GEN_ART}/Enemies -DTO=${KEL_ASSET_OUT}/Art/Enemies
          -P ${CMAKE_SOURCE_DIR}/tools/art/rasterise_dir.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${KEL_ENEMY_STAMP}
  DEPENDS enemygen ${CMAKE_SOURCE_DIR}/assets/Enemies/kinds.json ${CMAKE_SOURCE_DIR}/tools/art/rasterise_dir.cmake
  COMMENT "Enemies: drawing the walk and attack frames of every kind"
  VERBATIM)

add_custom_target(kel_battle_art DEPENDS ${KEL_MAP_PNG} ${KEL_ENEMY_STAMP})
add_dependencies(kel_assets kel_battle_art)
