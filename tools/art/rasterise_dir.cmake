# Rasterises every SVG under FROM into the same place under TO (a.svg -> a.png), with RSVG.
# Run with cmake -P. A drawing that fails stops the build with its file named.
file(GLOB_RECURSE drawings RELATIVE ${FROM} ${FROM}/*.svg)
list(SORT drawings)
foreach(rel IN LISTS drawings)
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(png ${TO}/${rel_png})
  get_filename_component(dir ${png} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${RSVG} --format=png --output=${png}.tmp ${FROM}/${rel}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    file(REMOVE ${png}.tmp)
    message(FATAL_ERROR "art: the drawing ${FROM}/${rel} does not rasterise: ${err}")
  endif()
  file(RENAME ${png}.tmp ${png})
endforeach()
