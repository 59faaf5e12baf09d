# Installs the build into PREFIX and runs the installed game headless.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}):\n${out}${err}")
endif()
foreach(file IN ITEMS bin/spokes share/spokes/data/bicycles.json
                      share/spokes/data/remote_config_defaults.json
                      share/applications/spokes.desktop share/icons/hicolor/scalable/apps/spokes.svg)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/spokes --headless --temp-data --seconds 0
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}):\n${err}")
endif()
file(REAL_PATH ${PREFIX}/share/spokes data)
string(FIND "${out}" "game data in ${data}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not read its data from ${data}:\n${out}")
endif()
file(REMOVE_RECURSE ${PREFIX})
