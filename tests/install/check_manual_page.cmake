# Formats the manual page PAGE with MAN and fails on any warning groff gives, once in the C
# locale (man formats for ASCII, as on a system whose environment sets no locale) and once in a
# UTF-8 locale.  The formatted page must show the heading HEADING (the section on the exit
# status, in the page's language).
foreach(locale C C.UTF-8)
  set(ENV{LANG} "")
  set(ENV{LANGUAGE} "")
  set(ENV{LC_ALL} ${locale})
  execute_process(
    COMMAND ${MAN} --warnings -l ${PAGE}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE page_text
    ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "LC_ALL=${locale} man --warnings -l ${PAGE} (status ${result}):\n${warnings}")
  endif()
  if(NOT page_text MATCHES "${HEADING}")
    message(FATAL_ERROR "${PAGE} did not format into a page with its sections in the ${locale} locale:\n${page_text}")
  endif()
endforeach()
