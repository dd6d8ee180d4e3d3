# One drawing to one picture; a failure names the drawing. (Run with cmake -P.)
# The messages start with a space: CMake then prints them as they are instead of wrapping a
# long path onto several lines, so the drawing's name stays whole and on the message's line.
execute_process(COMMAND ${RSVG} --zoom=${ZOOM} --format=png --output=${PNG}.tmp ${SVG}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE ${PNG}.tmp)
  message(FATAL_ERROR " art: the drawing ${SVG} does not rasterise: ${err}")
endif()
file(SIZE ${PNG}.tmp size)
if(size LESS 67)
  file(REMOVE ${PNG}.tmp)
  message(FATAL_ERROR " art: the drawing ${SVG} gives an empty picture")
endif()
file(RENAME ${PNG}.tmp ${PNG})
