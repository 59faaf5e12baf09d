# Runs one script through `spokes --headless --temp-data` and checks how it ended.
separate_arguments(ARGS UNIX_COMMAND "${ARGS}")
if(USE_STDIN)
  execute_process(COMMAND ${SPOKES} --headless --temp-data ${ARGS} --script -
                  INPUT_FILE ${SCRIPT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
else()
  execute_process(COMMAND ${SPOKES} --headless --temp-data ${ARGS} --script ${SCRIPT}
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
