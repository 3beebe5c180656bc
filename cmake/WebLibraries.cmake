# The libraries of the web build, from the sysroot that scripts/web-libs fills. They get the
# names the desktop build's pkg-config gives them, so the targets link them the same way.
set(MORVELINTA_WEB_SYSROOT "" CACHE PATH "The wasm libraries' sysroot made by scripts/web-libs")
if(NOT EXISTS "${MORVELINTA_WEB_SYSROOT}/lib/libSDL2.a")
  message(FATAL_ERROR "MORVELINTA_WEB_SYSROOT (${MORVELINTA_WEB_SYSROOT}) holds no wasm SDL2: run scripts/web-libs")
endif()
set(_root "${MORVELINTA_WEB_SYSROOT}")
list(APPEND CMAKE_FIND_ROOT_PATH "${_root}")
list(APPEND CMAKE_PREFIX_PATH "${_root}")

function(morvelinta_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;ARCHIVES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} INTERFACE ${ARG_INCLUDES})
  # By full path: on an em++ link line -lSDL2_mixer would become emscripten's own port, which downloads.
  target_link_libraries(${name} INTERFACE ${ARG_ARCHIVES})
endfunction()

morvelinta_web_library(PkgConfig::SDL2 INCLUDES "${_root}/include" "${_root}/include/SDL2"
  ARCHIVES "${_root}/lib/libSDL2.a")
morvelinta_web_library(PkgConfig::SDL2_TTF INCLUDES "${_root}/include/SDL2"
  ARCHIVES "${_root}/lib/libSDL2_ttf.a" "${_root}/lib/libfreetype.a")
morvelinta_web_library(PkgConfig::SDL2_MIXER INCLUDES "${_root}/include/SDL2"
  ARCHIVES "${_root}/lib/libSDL2_mixer.a")
morvelinta_web_library(PkgConfig::NETTLE INCLUDES "${_root}/include" ARCHIVES "${_root}/lib/libnettle.a")
set(MORVELINTA_STB_DIR "${_root}/include/stb")

# Routines hand over to one another by symmetric transfer, which wasm can do only with tail calls;
# the launcher catches what escapes the game, so exceptions stay on.
add_compile_options(-mtail-call -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fexceptions)
