# Runs one script through `spokes --headless` and checks how it ended.
cmake_minimum_required(VERSION 3.25)
separate_arguments(ARGS UNIX_COMMAND "${ARGS}")
# A fresh data folder each run, unless the script is about the data folder.
if(NOT "--data-dir" IN_LIST ARGS)
  list(PREPEND ARGS --temp-data)
endif()
if(USE_STDIN)
  execute_process(COMMAND ${SPOKES} --headless ${ARGS} --script -
                  INPUT_FILE ${SCRIPT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
else()
  execute_process(COMMAND ${SPOKES} --headless ${ARGS} --script ${SCRIPT}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
message("${out}")
if(NOT rc STREQUAL "${EXIT_CODE}")
  message(FATAL_ERROR "exit code ${rc}, wanted ${EXIT_CODE}\n${err}")
endif()
if(NOT STDERR_TEXT STREQUAL "")
  string(FIND "${err}" "${STDERR_TEXT}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the error output lacks \"${STDERR_TEXT}\":\n${err}")
  endif()
endif()
