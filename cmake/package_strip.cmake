# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack over the staged files of the Debian package, after its own stripping: takes
# out of every ELF file the .comment and .note sections, as Debian's dh_strip does (the
# compiler's version strings, which the program does not need).
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(f IN LISTS staged)
  if(IS_SYMLINK "${f}")
    continue()
  endif()
  file(READ "${f}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(
      COMMAND "${CPACK_DACILO_STRIP}" --remove-section=.comment --remove-section=.note "${f}"
      RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "could not strip ${f}: ${err}")
    endif()
  endif()
endforeach()
