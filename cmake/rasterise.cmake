# One drawing to one picture; a failure names the drawing. (Run with cmake -P.)
# The reason is printed on one line of its own: CMake wraps error texts at about 80 columns,
# which would split a long path.
function(art_fails why)
  file(REMOVE ${PNG}.tmp)
  message(NOTICE "art: the drawing ${SVG} ${why}")
  message(FATAL_ERROR "art: the build stops at this drawing")
endfunction()
execute_process(COMMAND ${RSVG} --zoom=${ZOOM} --format=png --output=${PNG}.tmp ${SVG}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  art_fails("does not rasterise: ${err}")
endif()
file(SIZE ${PNG}.tmp size)
if(size LESS 67)
  art_fails("gives an empty picture")
endif()
file(RENAME ${PNG}.tmp ${PNG})
