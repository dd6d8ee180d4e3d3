# The libraries of the browser build, made by scripts/web/deps.sh from Debian's source
# packages into one prefix. Emscripten's toolchain searches only its own sysroot, so the
# targets the rest of the build links to are named here by path.
# KEL_WEB_DEPS in the environment names another cache, as it does for deps.sh.
if(DEFINED ENV{KEL_WEB_DEPS})
  set(KEL_WEB_PREFIX_DEFAULT $ENV{KEL_WEB_DEPS}/prefix)
else()
  set(KEL_WEB_PREFIX_DEFAULT ${CMAKE_SOURCE_DIR}/build/web-deps/prefix)
endif()
set(KEL_WEB_PREFIX ${KEL_WEB_PREFIX_DEFAULT} CACHE PATH "where scripts/web/deps.sh installed the browser build's libraries")
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer freetype pugixml crypto)
  if(NOT EXISTS ${KEL_WEB_PREFIX}/lib/lib${lib}.a)
    message(FATAL_ERROR "${KEL_WEB_PREFIX}/lib/lib${lib}.a is missing: run scripts/web/deps.sh (make web does)")
  endif()
endforeach()
function(kel_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${KEL_WEB_PREFIX}/include;${KEL_WEB_PREFIX}/include/SDL2")
  list(TRANSFORM ARGN PREPEND ${KEL_WEB_PREFIX}/lib/lib)
  list(TRANSFORM ARGN APPEND .a)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
kel_web_library(OpenSSL::Crypto crypto)
kel_web_library(pugixml::pugixml pugixml)
kel_web_library(nlohmann_json::nlohmann_json)
# What platform/sdl and platform/sdl_audio take from pkg-config on the desktop.
kel_web_library(PkgConfig::KEL_SDL SDL2_image SDL2_ttf freetype SDL2)
kel_web_library(PkgConfig::KEL_SDL2_MIXER SDL2_mixer SDL2)
set(KEL_SDL_FOUND TRUE)
set(KEL_SDL2_MIXER_FOUND TRUE)
# nlohmann's exceptions carry the reasons of bad JSON; the game catches them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Standard headers emscripten's libc++ lacks, made of what it has.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/platform/web/compat)
