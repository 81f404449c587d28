# The three kinds of target. Each takes the sources of a folder, so adding a file needs no edit to the build.
include(GoogleTest)

set(ORVAK_STANDARD_HEADERS
    <algorithm> <array> <chrono> <cstdint> <functional> <map> <memory> <optional> <ranges> <set> <source_location>
    <span> <stdexcept> <string> <string_view> <unordered_map> <utility> <variant> <vector> <fmt/core.h>)

# Two empty libraries own the precompiled headers that all other targets reuse.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_link_libraries(precompiled PRIVATE fmt::fmt)
target_precompile_headers(precompiled PRIVATE ${ORVAK_STANDARD_HEADERS})
add_library(precompiled_for_tests OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_link_libraries(precompiled_for_tests PRIVATE fmt::fmt GTest::gmock)
target_compile_options(precompiled_for_tests PRIVATE $<$<CONFIG:Release>:-O0>)
target_precompile_headers(precompiled_for_tests PRIVATE ${ORVAK_STANDARD_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)

# Sets `sources` and `tests` to the files under `folder` that this operating system builds.
function(orvak_collect folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "_posix(_test)?\\.cpp$")
    else()
        list(FILTER sources EXCLUDE REGEX "_windows(_test)?\\.cpp$")
    endif()
    set(tests ${sources})
    list(FILTER tests INCLUDE REGEX "_test\\.cpp$")
    list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
    set(sources ${sources} PARENT_SCOPE)
    set(tests ${tests} PARENT_SCOPE)
endfunction()

# orvak_tests(<name> FOLDER <folder> [USES <library>...])
# The program `<name>_test`, made of the folder's *_test.cpp files. Its ctest label is <name>.
function(orvak_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "USES")
    orvak_collect(${arg_FOLDER})
    if(NOT tests)
        return()
    endif()
    add_executable(${name}_test ${tests})
    target_link_libraries(${name}_test PRIVATE ${arg_USES} support_basics GTest::gmock GTest::gtest_main)
    target_precompile_headers(${name}_test REUSE_FROM precompiled_for_tests)
    target_compile_options(${name}_test PRIVATE -O0 -fPIC)
    set_target_properties(${name}_test PROPERTIES
        POSITION_INDEPENDENT_CODE OFF RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    gtest_discover_tests(${name}_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES LABELS ${name} TIMEOUT 300)
endfunction()

# orvak_library(<name> FOLDER <folder> [USES <library>...] [HIDES <library>...] [TESTS_USE <library>...]
#               [OPTIMIZED] [QT] [FOR_TESTS])
# A library and its tests. USES are passed on to its users; HIDES are outside libraries that its headers do not
# show. OPTIMIZED marks hot code, QT code that includes Qt, FOR_TESTS code that includes GoogleTest.
function(orvak_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "OPTIMIZED;QT;FOR_TESTS" "FOLDER" "USES;HIDES;TESTS_USE")
    orvak_collect(${arg_FOLDER})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources} ${PROJECT_BINARY_DIR}/precompiled.cpp)
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_HIDES})
    if(arg_FOR_TESTS)
        target_link_libraries(${name} PUBLIC GTest::gmock)
        target_precompile_headers(${name} REUSE_FROM precompiled_for_tests)
        target_compile_options(${name} PRIVATE -O0)
    elseif(arg_QT)
        target_precompile_headers(${name} PRIVATE ${ORVAK_STANDARD_HEADERS} <QtWidgets>)
    elseif(arg_OPTIMIZED)
        target_compile_options(${name} PRIVATE -O2)
    else()
        target_precompile_headers(${name} REUSE_FROM precompiled)
    endif()
    orvak_tests(${name} FOLDER ${arg_FOLDER} USES ${name} ${arg_TESTS_USE})
endfunction()

# orvak_program(<name> MAIN <file> USES <library>...)
function(orvak_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "MAIN" "USES")
    add_executable(${name} ${arg_MAIN})
    target_link_libraries(${name} PRIVATE ${arg_USES})
endfunction()
