# One drawing to one picture; a failure names the drawing. (Run with cmake -P.) The messages
# are indented so that CMake prints them as they stand instead of wrapping them, which would
# break a long path or the sentence at a place that depends on the checkout folder.
execute_process(COMMAND ${RSVG} --zoom=${ZOOM} --format=png --output=${PNG}.tmp ${SVG}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE ${PNG}.tmp)
  message(FATAL_ERROR "  art: the drawing ${SVG} does not rasterise: ${err}")
endif()
file(SIZE ${PNG}.tmp size)
if(size LESS 67)
  file(REMOVE ${PNG}.tmp)
  message(FATAL_ERROR "  art: the drawing ${SVG} gives an empty picture")
endif()
file(RENAME ${PNG}.tmp ${PNG})
