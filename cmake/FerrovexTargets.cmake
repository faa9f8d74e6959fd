# Helpers every directory uses to declare its libraries, tests and fuzz targets.

set(FERROVEX_WARNINGS -Wall -Wextra -Werror -Wshadow -Wconversion -Wno-sign-conversion)
# GCC 12 warns falsely about std::string's own copies when it optimises
# ("text" + string, insert): -Wrestrict is off there, so that the release
# preset builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND FERROVEX_WARNINGS -Wno-restrict)
endif()

# fvx_library(NAME SOURCES... [DEPS libs...])
function(fvx_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${FERROVEX_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# fvx_test(NAME SOURCES... [DEPS libs...]): a GoogleTest executable run by ctest.
function(fvx_test name)
  if(NOT FERROVEX_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${FERROVEX_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} fvx_testing GTest::gtest GTest::gtest_main)
  # Tests find the tree through these (a list of variables would not survive
  # test discovery, so the build directory comes as a definition).
  target_compile_definitions(${name} PRIVATE
    FERROVEX_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" FERROVEX_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "FERROVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# fvx_fuzzer(NAME SOURCES... [DEPS libs...]): a libFuzzer target, built only
# with FERROVEX_FUZZ (clang). Its seed corpus lives in fuzz/corpus/NAME.
function(fvx_fuzzer name)
  if(NOT FERROVEX_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${FERROVEX_WARNINGS} -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY FERROVEX_FUZZERS ${name})
endfunction()
