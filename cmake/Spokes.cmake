# Shared build rules. Every module is a folder whose sources are picked up by
# glob, so adding a file never means editing a list in another folder.

add_library(spokes_options INTERFACE)
target_compile_options(spokes_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# Clang (the browser build's compiler) has only the stricter -Wshadow.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(spokes_options INTERFACE -Wshadow=local)
endif()
# Its standard library keeps coroutines under their old names (Coroutine.h).
if(EMSCRIPTEN)
  target_compile_options(spokes_options INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
# GCC 12 reports std::string concatenation as overlapping copies at -O2
# (a known false positive in its libstdc++ inlining); nothing in our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(spokes_options INTERFACE -Wno-restrict)
endif()
if(SPOKES_WERROR)
  target_compile_options(spokes_options INTERFACE -Werror)
endif()
target_include_directories(spokes_options INTERFACE ${PROJECT_SOURCE_DIR})

set(SPOKES_CHECK_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)

# The walls. The include root is the repository, so every header is visible
# to every library; what keeps the layers one-way is that each library's
# includes are checked against the folders of the libraries it links. A
# module's wall is its own folders plus the walls of everything it links,
# worked out once every folder is read (modules may name ones added later).
function(spokes_wall target own)
  set_property(GLOBAL PROPERTY SPOKES_OWN_${target} ${own})
  set_property(GLOBAL APPEND PROPERTY SPOKES_DEPS_${target} ${ARGN})
endfunction()

function(spokes_wall_of out target)
  set(todo ${target})
  set(seen)
  set(dirs)
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_property(own GLOBAL PROPERTY SPOKES_OWN_${t})
    get_property(deps GLOBAL PROPERTY SPOKES_DEPS_${t})
    list(APPEND dirs ${own})
    list(APPEND todo ${deps})
  endwhile()
  list(REMOVE_DUPLICATES dirs)
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

function(spokes_write_walls)
  get_property(checked GLOBAL PROPERTY SPOKES_CHECKED)
  foreach(target IN LISTS checked)
    spokes_wall_of(dirs ${target})
    get_property(files GLOBAL PROPERTY SPOKES_FILES_${target})
    get_property(list_file GLOBAL PROPERTY SPOKES_LIST_${target})
    file(CONFIGURE OUTPUT ${list_file} CONTENT
         "set(TARGET \"${target}\")\nset(FILES \"${files}\")\nset(ALLOWED \"${dirs}\")\n")
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL spokes_write_walls)

# spokes_bundle(<target> t...): one name for a set of modules (spokes_engine).
function(spokes_bundle target)
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE)
  endif()
  target_link_libraries(${target} INTERFACE ${ARGN})
  spokes_wall(${target} "" ${ARGN})
endfunction()

# The files of a module: everything below its folders except subfolders that
# are modules of their own (they have a CMakeLists.txt).
function(spokes_module_files out pattern)
  set(files)
  foreach(d IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${d}/${pattern})
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${d}/*/CMakeLists.txt)
    foreach(l IN LISTS lists)
      get_filename_component(sub ${l} DIRECTORY)
      list(FILTER found EXCLUDE REGEX "^${sub}/")
    endforeach()
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Fails the build of `target` when one of `files` includes a header from a
# folder outside the wall of `wall` (itself, by default).
function(spokes_check_includes target wall)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.walls.cmake)
  set_property(GLOBAL APPEND PROPERTY SPOKES_CHECKED ${wall})
  set_property(GLOBAL PROPERTY SPOKES_FILES_${wall} ${ARGN})
  set_property(GLOBAL PROPERTY SPOKES_LIST_${wall} ${list_file})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.walls.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DLIST=${list_file} -DSTAMP=${stamp}
            -P ${SPOKES_CHECK_INCLUDES}
    DEPENDS ${ARGN} ${list_file} ${SPOKES_CHECK_INCLUDES}
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  add_custom_target(${target}_walls DEPENDS ${stamp})
  add_dependencies(${target} ${target}_walls)
endfunction()

# spokes_module(<target> [DIRS d...] [DEPS t...])
# A static library of every .cpp below the listed folders (default: the
# current one), which may include only its own headers and those of DEPS.
function(spokes_module target)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  if(NOT M_DIRS)
    set(M_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  spokes_module_files(srcs "*.cpp" ${M_DIRS})
  spokes_module_files(headers "*.h" ${M_DIRS})
  set(own)
  foreach(d IN LISTS M_DIRS)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${d})
    list(APPEND own ${rel})
  endforeach()
  spokes_wall(${target} "${own}" ${M_DEPS})

  if(NOT srcs)
    # A module with no sources yet still gives its dependents the include path.
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE spokes_options ${M_DEPS})
    if(headers)
      add_custom_target(${target}_headers SOURCES ${headers})
      spokes_check_includes(${target}_headers ${target} ${headers})
    endif()
    return()
  endif()
  add_library(${target} STATIC ${srcs})
  target_link_libraries(${target} PUBLIC spokes_options ${M_DEPS})
  spokes_check_includes(${target} ${target} ${srcs} ${headers})
  if(EMSCRIPTEN)
    # The browser's compiler spends most of a file on the JSON and standard
    # headers: each module reads them once. The desktop build, which checks
    # every file's own includes, does without.
    target_precompile_headers(
      ${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:<nlohmann/json.hpp$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<string$<ANGLE-R>>" "$<$<COMPILE_LANGUAGE:CXX>:<vector$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<functional$<ANGLE-R>>" "$<$<COMPILE_LANGUAGE:CXX>:<memory$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<map$<ANGLE-R>>")
  endif()
endfunction()

# spokes_test(<target> [SERIAL] [DIRS d...] [DEPS t...] [LABELS l...])
# One GoogleTest program per folder of tests/; CTest sees each test case.
# SERIAL runs its cases alone, for tests that hold a real clock (a window's
# frames against the sound card's samples) that a busy machine would skew.
function(spokes_test target)
  cmake_parse_arguments(T "SERIAL" "" "DIRS;DEPS;LABELS" ${ARGN})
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
  # Where the packaged files are, for tests that read them; __FILE__ is no
  # guide, since a compiler cache may write it relative to the build.
  target_compile_definitions(${target} PRIVATE SPOKES_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(serial)
  if(T_SERIAL)
    set(serial RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS "${T_LABELS}"
                       TIMEOUT 600 ${serial})
endfunction()

# Adds an optional subfolder once it exists, so modules can land one by one.
function(spokes_optional_subdirectory dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()
