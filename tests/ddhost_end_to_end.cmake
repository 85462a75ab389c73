# Runs the reference host over the built module and checks that it answers.
execute_process(COMMAND ${DDHOST} registration RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ddhost registration failed (${rc}): ${err}")
endif()
