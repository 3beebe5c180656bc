# The GoogleTest programs of the engine and the game's model, built for Node.js with the web
# build's compiler and libraries (-DMORVELINTA_WEB_TESTS=ON; scripts/test-web runs them). GoogleTest
# itself is built from the sources Debian's libgtest-dev ships. The programs read the test data
# and write their temporary files on the machine's own file system (NODERAWFS).
set(MORVELINTA_WEB_TEST_DIRS
  engine/ads engine/analytics engine/anim engine/core engine/input engine/physics engine/res
  engine/routine engine/scene engine/store engine/time engine/tween engine/ui
  game/core game/level game/grid game/bubbles game/shooting
  CACHE STRING "The tests/ folders built for Node.js")

set(_gtest /usr/src/googletest)
if(NOT EXISTS "${_gtest}/googletest/src/gtest-all.cc")
  message(FATAL_ERROR "the web tests need GoogleTest's sources in ${_gtest} (Debian's libgtest-dev)")
endif()
add_library(web_gtest STATIC "${_gtest}/googletest/src/gtest-all.cc" "${_gtest}/googlemock/src/gmock-all.cc")
target_compile_options(web_gtest PRIVATE -O1)
target_include_directories(web_gtest SYSTEM PUBLIC "${_gtest}/googletest/include" "${_gtest}/googlemock/include"
  PRIVATE "${_gtest}/googletest" "${_gtest}/googlemock")
add_library(web_gtest_main STATIC "${_gtest}/googletest/src/gtest_main.cc")
target_link_libraries(web_gtest_main PUBLIC web_gtest)

# The support the chosen folders use; the ones that start programs or decode Ogg stay native.
set(_support "${CMAKE_SOURCE_DIR}/tests/support")
add_library(web_test_support STATIC "${_support}/LogCapture.cpp" "${_support}/TempDir.cpp"
  "${_support}/GameFixture.cpp")
target_include_directories(web_test_support PUBLIC "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(web_test_support PUBLIC app game engine web_gtest)
target_compile_definitions(web_test_support PUBLIC
  MORVELINTA_TEST_ASSETS="${CMAKE_SOURCE_DIR}/assets"
  MORVELINTA_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")

add_custom_target(web_tests)
foreach(rel ${MORVELINTA_WEB_TEST_DIRS})
  string(REPLACE "/" "_" name "test_${rel}")
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${rel}/*_test.cpp")
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE web_test_support web_gtest_main)
  # Tests need no -O3: at -O1 the compiler and the linker's optimiser take a fraction of the time.
  target_compile_options(${name} PRIVATE -O1)
  target_link_options(${name} PRIVATE -O1 -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json")
  set_target_properties(${name} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/node-tests")
  add_dependencies(web_tests ${name})
endforeach()
