# Shared build rules. Every module is a folder whose sources are picked up by
# glob, so adding a file never means editing a list in another folder.

add_library(spokes_options INTERFACE)
target_compile_options(spokes_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local
                                                -Wno-unused-parameter)
# GCC 12 reports std::string concatenation as overlapping copies at -O2
# (a known false positive in its libstdc++ inlining); nothing in our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(spokes_options INTERFACE -Wno-restrict)
endif()
if(SPOKES_WERROR)
  target_compile_options(spokes_options INTERFACE -Werror)
endif()
target_include_directories(spokes_options INTERFACE ${PROJECT_SOURCE_DIR})

# spokes_module(<target> [OBJECT] [DIRS d...] [DEPS t...])
# Builds every .cpp below the listed folders (default: the current one).
# OBJECT keeps every translation unit linked, for code that registers itself.
function(spokes_module target)
  cmake_parse_arguments(M "OBJECT" "" "DIRS;DEPS" ${ARGN})
  if(NOT M_DIRS)
    set(M_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(srcs)
  foreach(d IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    # A module with no sources yet still gives its dependents the include path.
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE spokes_options ${M_DEPS})
    return()
  endif()
  if(M_OBJECT)
    add_library(${target} OBJECT ${srcs})
  else()
    add_library(${target} STATIC ${srcs})
  endif()
  target_link_libraries(${target} PUBLIC spokes_options ${M_DEPS})
endfunction()

# spokes_test(<target> [DIRS d...] [DEPS t...] [LABELS l...])
# One GoogleTest program per folder of tests/; CTest sees each test case.
function(spokes_test target)
  cmake_parse_arguments(T "" "" "DIRS;DEPS;LABELS" ${ARGN})
  if(NOT T_DIRS)
    set(T_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  set(srcs)
  foreach(d IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${d}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE spokes_test_support ${T_DEPS} GTest::gmock GTest::gtest)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS "${T_LABELS}"
                       TIMEOUT 600)
endfunction()

# Adds an optional subfolder once it exists, so modules can land one by one.
function(spokes_optional_subdirectory dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()
