# The art pipeline: every SVG under assets/Art is rasterised into the build tree's assets
# (assets/Art/UI/coin.svg -> ${KEL_ASSET_OUT}/Art/UI/coin.png) by rsvg-convert, at the size
# the drawing declares: one picture pixel per reference pixel of the 1920 x 1080 canvas,
# which is crisp on a 1920 x 1080 window. A drawing that does not rasterise stops the build
# with its file named.
find_program(KEL_RSVG rsvg-convert)
if(NOT KEL_RSVG)
  message(FATAL_ERROR "rsvg-convert is missing: the game's art cannot be built (install librsvg2-bin: make deps)")
endif()
set(KEL_ART_SCALE 1 CACHE STRING "Zoom at which the SVG art is rasterised")
file(GLOB_RECURSE KEL_ART_SVG CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/Art/*.svg)
set(KEL_ART_PNG)
foreach(svg IN LISTS KEL_ART_SVG)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(png ${KEL_ASSET_OUT}/${rel_png})
  get_filename_component(dir ${png} DIRECTORY)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -DRSVG=${KEL_RSVG} -DSVG=${svg} -DPNG=${png} -DZOOM=${KEL_ART_SCALE}
            -P ${CMAKE_SOURCE_DIR}/cmake/rasterise.cmake
    DEPENDS ${svg} ${CMAKE_SOURCE_DIR}/cmake/rasterise.cmake
    COMMENT "Art: ${rel}"
    VERBATIM)
  list(APPEND KEL_ART_PNG ${png})
endforeach()
add_custom_target(kel_art DEPENDS ${KEL_ART_PNG})
add_dependencies(kel_assets kel_art)
