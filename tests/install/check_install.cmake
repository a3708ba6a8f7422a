# Installs the build folder BUILD into the empty scratch prefix PREFIX and compares the files
# that land there with the list EXPECTED (one path a line, relative to the prefix).
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD} --prefix ${PREFIX} failed")
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
file(STRINGS ${EXPECTED} expected)
list(SORT expected)
if(NOT installed STREQUAL expected)
  list(JOIN installed "\n  " installed_lines)
  list(JOIN expected "\n  " expected_lines)
  message(FATAL_ERROR "installed:\n  ${installed_lines}\nexpected:\n  ${expected_lines}")
endif()
foreach(program bin/magnetlinse bin/magnetlinse-render)
  execute_process(COMMAND test -x ${PREFIX}/${program} RESULT_VARIABLE not_executable)
  if(NOT not_executable EQUAL 0)
    message(FATAL_ERROR "${program} is not executable")
  endif()
endforeach()
# The licence in Debian's machine-readable copyright format: its header, and the whole of it
# under the GPL, version 3 or later.
file(READ ${PREFIX}/share/doc/magnetlinse/copyright copyright)
if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
   OR NOT copyright MATCHES "\nFiles: \\*\n[^\n]*\nLicense: GPL-3\\+\n")
  message(FATAL_ERROR "share/doc/magnetlinse/copyright is not the machine-readable GPL-3+ copyright file")
endif()
