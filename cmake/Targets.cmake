# The third-party headers that nearly every file reads are compiled once for the libraries and once for the tests.
set(common_headers
    <algorithm> <array> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <optional> <span> <string>
    <unordered_map> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

function(precompile name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE fmt::fmt glm::glm)
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

precompile(library_headers ${common_headers})
precompile(test_headers ${common_headers} <gmock/gmock.h> <gtest/gtest.h>)
target_link_libraries(test_headers PRIVATE GTest::gmock)
# Optimising the tests' own code would take far longer than it saves when they run.
target_compile_options(test_headers PRIVATE -O0)

# puzzlehost_library(NAME [EXCLUDE regex] [PUBLIC ...] [PRIVATE ...])
# One library from every source in this folder and below, less those whose path matches EXCLUDE.
function(puzzlehost_library name)
    cmake_parse_arguments(arg "" EXCLUDE "PUBLIC;PRIVATE" ${ARGN})
    file(GLOB_RECURSE sources RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS *.cpp)
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    target_precompile_headers(${name} REUSE_FROM library_headers)
endfunction()

# puzzlehost_program(NAME LINK ...)
# The program NAME, at the top of the build folder, from every source in this folder.
function(puzzlehost_program name)
    cmake_parse_arguments(arg "" "" LINK ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# puzzlehost_tests(NAME [THREADED] LINK ...)
# The program NAME_tests from every source in this folder. Each test runs in a process of its own, so static state
# never leaks from one into the next. THREADED ones also run under ThreadSanitizer.
add_custom_target(threaded_tests)
function(puzzlehost_tests name)
    cmake_parse_arguments(arg THREADED "" LINK ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE ${arg_LINK} test_support GTest::gmock_main)
    target_compile_options(${name}_tests PRIVATE -O0)
    target_precompile_headers(${name}_tests REUSE_FROM test_headers)
    set(label ${name})
    if(arg_THREADED)
        add_dependencies(threaded_tests ${name}_tests)
        set(label ${name}-threaded)
    endif()
    gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS ${label})
endfunction()

# puzzlehost_bench(NAME LINK ...)
# The program NAME_bench from every source in this folder; ./dev bench runs them all.
add_custom_target(benches)
function(puzzlehost_bench name)
    cmake_parse_arguments(arg "" "" LINK ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    add_executable(${name}_bench ${sources})
    target_link_libraries(${name}_bench PRIVATE ${arg_LINK} bench_support)
    set_target_properties(${name}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench/bin)
    add_dependencies(benches ${name}_bench)
endfunction()

# Adds every folder below this one that has a CMakeLists.txt.
function(add_all_subdirectories)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS */CMakeLists.txt)
    list(REMOVE_ITEM lists ${CMAKE_CURRENT_LIST_FILE})
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
