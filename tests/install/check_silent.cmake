# Runs the validator VALIDATOR with the arguments ARGS (a ;-list) and fails unless it succeeds
# without printing anything: a hint is a fault too (desktop-file-validate's hints, e.g. more than
# one main category, still end with status 0).
execute_process(COMMAND ${VALIDATOR} ${ARGS}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "${VALIDATOR} ${ARGS} (status ${result}):\n${output}")
endif()
