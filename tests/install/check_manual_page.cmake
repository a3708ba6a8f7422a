# Formats the manual page PAGE with MAN and fails on any warning groff gives.
execute_process(
  COMMAND ${MAN} --warnings -l ${PAGE}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE page_text
  ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man --warnings -l ${PAGE} (status ${result}):\n${warnings}")
endif()
if(NOT page_text MATCHES "EXIT STATUS")
  message(FATAL_ERROR "${PAGE} did not format into a page with its sections:\n${page_text}")
endif()
