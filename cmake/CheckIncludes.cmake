# Checks one library's includes against its wall (see spokes_check_includes).
#   cmake -DROOT=<repository> -DLIST=<target>.walls.cmake -DSTAMP=<file> -P CheckIncludes.cmake
# LIST sets TARGET, FILES (absolute paths) and ALLOWED (folders relative to
# ROOT). A quoted include is found next to the including file first, then
# from the repository; an include in angle brackets is looked up from the
# repository only (our headers are reachable that way too, so it is read as
# strictly as a quoted one); the folder that owns it is the nearest one above it
# with a CMakeLists.txt, and that folder must be in ALLOWED. Registering a
# scene, a dump section or a command from a static initialiser is refused as
# well: the libraries are static archives, which would drop it silently.
include(${LIST})

set(errors)
foreach(file IN LISTS FILES)
  if(NOT EXISTS ${file})
    continue()
  endif()
  file(RELATIVE_PATH shown ${ROOT} ${file})
  get_filename_component(here ${file} DIRECTORY)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]|^(const |static )+bool ")
  foreach(line IN LISTS lines)
    if(line MATCHES "^(const |static )+bool [A-Za-z_]+ *= *(\\[|engine::RegisterScene|RegisterScene)")
      string(APPEND errors
             "${shown}: registers from a static initialiser; add the call to its layer's *Registration.cpp\n")
      continue()
    endif()
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(inc ${CMAKE_MATCH_1})
      set(quoted TRUE)
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      set(inc ${CMAKE_MATCH_1})
      set(quoted FALSE)
    else()
      continue()
    endif()
    if(quoted AND EXISTS ${here}/${inc})
      get_filename_component(path ${here}/${inc} ABSOLUTE)
    elseif(EXISTS ${ROOT}/${inc})
      get_filename_component(path ${ROOT}/${inc} ABSOLUTE)
    else()
      continue()  # not ours: a system or generated header
    endif()
    file(RELATIVE_PATH rel ${ROOT} ${path})
    if(rel MATCHES "^\\.\\./")
      continue()
    endif()
    get_filename_component(owner ${rel} DIRECTORY)
    while(owner AND NOT EXISTS ${ROOT}/${owner}/CMakeLists.txt)
      get_filename_component(owner ${owner} DIRECTORY)
    endwhile()
    if(NOT owner)
      continue()
    endif()
    list(FIND ALLOWED ${owner} found)
    if(found EQUAL -1)
      string(APPEND errors
             "${shown}: includes \"${inc}\" from ${owner}/, which ${TARGET} may not use\n")
    endif()
  endforeach()
endforeach()

if(errors)
  string(REPLACE ";" " " allowed "${ALLOWED}")
  # Unformatted, so each refusal stays one line a person or an editor can follow.
  message(NOTICE "${errors}${TARGET} may include from: ${allowed}")
  message(FATAL_ERROR "${TARGET} crosses its walls")
endif()
file(TOUCH ${STAMP})
