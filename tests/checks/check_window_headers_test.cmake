# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the window-header check on a scratch copy of the sources whose About window shows its
# controls and handler and whose class view shows its controls, and fails unless the check
# fails and names them:
#   cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -P check_window_headers_test.cmake

foreach(var SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_window_headers_test.cmake needs -D${var}=...")
  endif()
endforeach()

set(tree ${WORK_DIR}/open_about)
file(REMOVE_RECURSE ${tree})
file(COPY ${SOURCE_DIR}/src DESTINATION ${tree})
# The About window, and the class view, a window not named TForm<n>.
foreach(window app/about_window classroom/class_window)
  file(READ ${tree}/src/${window}.h header)
  string(REPLACE "private:" "public:" opened "${header}")
  if(opened STREQUAL header)
    message(FATAL_ERROR "the header ${window}.h has no private part to open")
  endif()
  file(WRITE ${tree}/src/${window}.h "${opened}")
endforeach()

execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${SOURCE_DIR}/cmake/check_window_headers.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(failures)
if(result EQUAL 0)
  list(APPEND failures "the check passed:\n${out}${err}")
endif()
foreach(text "TForm14 shows its event handler Button1Click" "TForm14 shows its control Panel1"
             "TForm14 shows its control Button1" "ClassWindow shows its control tabela")
  string(FIND "${err}" "${text}" at)
  if(at EQUAL -1)
    list(APPEND failures "the check did not say \"${text}\":\n${err}")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" listing "${failures}")
  message(FATAL_ERROR "${listing}")
endif()
message(STATUS "The window-header check fails on a window in the open")
