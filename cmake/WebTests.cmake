# GoogleTest programs built for Node.js in the web build's own tree (-DMORVELINTA_WEB_TESTS=ON;
# scripts/test-web runs them): they link the very engine, game and app libraries the page links,
# compiled once with the page's flags, so only the tests' own sources are added. Chosen where
# wasm32 can differ from the desktop (32-bit size_t and long, the compiler's float code, the
# libc++ of the web build): the engine's core, the game's model, and the determinism test, whose
# hashes must be the desktop's. The tests Node.js cannot run are listed, with the reason, in
# tests/web/node-skipped.txt. GoogleTest is built from the sources of Debian's libgtest-dev.
set(MORVELINTA_WEB_TEST_DIRS engine/core game/core game/level game/grid game/bubbles game/shooting
  CACHE STRING "The tests/ folders built for Node.js")

set(_gtest /usr/src/googletest/googletest)
if(NOT EXISTS "${_gtest}/src/gtest-all.cc")
  message(FATAL_ERROR "the web tests need GoogleTest's sources in ${_gtest} (Debian's libgtest-dev)")
endif()
add_library(web_gtest STATIC "${_gtest}/src/gtest-all.cc" "${_gtest}/src/gtest_main.cc")
target_include_directories(web_gtest SYSTEM PUBLIC "${_gtest}/include" PRIVATE "${_gtest}")
target_compile_options(web_gtest PRIVATE -O1 -w)

# Only the tests' own code is built for them, and at -O1: the compiler and the linker's
# optimiser take a fraction of the time of the page's -O3, and the game's code under test is
# the page's, as it is.
set(_fast -O1)
# All of tests/support but the Ogg reader, whose libvorbis the web build does not have.
file(GLOB _support CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/support/*.cpp")
list(REMOVE_ITEM _support "${CMAKE_SOURCE_DIR}/tests/support/OggSound.cpp")
add_library(web_test_support STATIC ${_support})
target_compile_options(web_test_support PRIVATE ${_fast})
target_include_directories(web_test_support PUBLIC "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(web_test_support PUBLIC app game engine web_gtest)
# What nearly every test reads, parsed once for all the programs: most of a test file's compile
# time is these headers.
target_precompile_headers(web_test_support PRIVATE <gtest/gtest.h> <nlohmann/json.hpp> <algorithm> <any>
  <cmath> <functional> <map> <memory> <optional> <set> <string> <vector> <engine/runtime/Runtime.h>)
# The programs read the test data and write their temporary files on the machine's own file
# system (NODERAWFS).
target_compile_definitions(web_test_support PUBLIC
  MORVELINTA_TEST_ASSETS="${CMAKE_SOURCE_DIR}/assets"
  MORVELINTA_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
  MORVELINTA_BINARY="${CMAKE_BINARY_DIR}/node-tests/morvelinta.js")

set(_node_link ${_fast} -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728 "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json")
function(morvelinta_node_program name)
  target_link_options(${name} PRIVATE ${_node_link} ${ARGN})
  set_target_properties(${name} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/node-tests")
  add_dependencies(web_tests ${name})
endfunction()

add_custom_target(web_tests)
foreach(rel ${MORVELINTA_WEB_TEST_DIRS})
  string(REPLACE "/" "_" name "test_${rel}")
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${rel}/*_test.cpp")
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${_fast})
  target_link_libraries(${name} PRIVATE web_test_support)
  target_precompile_headers(${name} REUSE_FROM web_test_support)
  morvelinta_node_program(${name} -sNODERAWFS=1)
endforeach()

# Of tests/app, the determinism test alone: the rest drive windows, pictures and the command
# line's every corner, which the desktop covers and wasm32 cannot change.
add_executable(test_app_determinism "${CMAKE_SOURCE_DIR}/tests/app/Determinism_test.cpp")
target_compile_options(test_app_determinism PRIVATE ${_fast})
target_link_libraries(test_app_determinism PRIVATE web_test_support)
target_precompile_headers(test_app_determinism REUSE_FROM web_test_support)
morvelinta_node_program(test_app_determinism -sNODERAWFS=1)
# The game's command line for Node.js, which the determinism test plays through as the desktop's
# runs the binary. It finds its files where the page has them (the levels, settings and skeletons
# under /assets, the atlas under /art, the page's sounds under /sounds, the font), the same
# folders mounted from this machine, and the machine's temp folder where the tests keep theirs;
# it sees the environment Node.js was given, as a desktop program does.
set(_gen "${MORVELINTA_WEB_GENERATED}")
file(WRITE "${CMAKE_BINARY_DIR}/node-tests-files.js"
  "Module['morvelintaMounts'] = {'/assets': '${CMAKE_SOURCE_DIR}/assets', '/art': '${_gen}/art', "
  "'/sounds': '${_gen}/web-sounds', '/usr/share/fonts': '/usr/share/fonts', '/tmp': '/tmp'};\n")
add_executable(morvelinta_node "${CMAKE_SOURCE_DIR}/src/app/main.cpp")
target_link_libraries(morvelinta_node PRIVATE app)
set_target_properties(morvelinta_node PROPERTIES OUTPUT_NAME morvelinta)
morvelinta_node_program(morvelinta_node -lnodefs.js "SHELL:--pre-js ${CMAKE_BINARY_DIR}/node-tests-files.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/tests/web/node-environment.js")
set_property(TARGET morvelinta_node APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tests/web/node-environment.js")
add_dependencies(test_app_determinism morvelinta_node)
