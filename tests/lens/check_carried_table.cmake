# Runs make-lens-table and fails unless its output equals the carried table.
execute_process(COMMAND ${TOOL} ${MADE} RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make-lens-table failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${MADE} ${CARRIED} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "resources/lens_table.bin is stale: run make-lens-table")
endif()
