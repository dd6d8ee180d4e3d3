# The browser's page: keltrovia.js and keltrovia.wasm (the game) in KEL_WEB_OUT; `make web`
# adds keltrovia.data (the assets of a desktop build, packed by scripts/web/package.sh) and
# web/index.html.
set(KEL_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "the folder of the browser's page")
file(GLOB KEL_WEB_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/*.cpp)
add_library(kel_web OBJECT ${KEL_WEB_SRC})
target_link_libraries(kel_web PUBLIC kel_sdl)
kel_warnings(kel_web)
target_link_libraries(keltrovia PRIVATE kel_web)
target_compile_definitions(keltrovia PRIVATE KEL_HAVE_WEB=1)
set_target_properties(keltrovia PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KEL_WEB_OUT})
set(KEL_WEB_STORAGE_JS ${CMAKE_SOURCE_DIR}/platform/web/storage.js)
target_link_options(keltrovia PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sMAXIMUM_MEMORY=2GB
  -sFORCE_FILESYSTEM=1 -lidbfs.js --pre-js ${KEL_WEB_STORAGE_JS}
  -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ccall,FS
  --js-library ${CMAKE_SOURCE_DIR}/platform/web/page_library.js
  # the assets come in keltrovia.data, loaded by the page beside the game
  )
set_property(TARGET keltrovia APPEND PROPERTY LINK_DEPENDS ${KEL_WEB_STORAGE_JS} ${CMAKE_SOURCE_DIR}/platform/web/page_library.js)
