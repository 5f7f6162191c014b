# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the windows keep their controls and event handlers to themselves; run as a test:
#   cmake -DSOURCE_DIR=<repo> -P check_window_headers.cmake
#
# In the public part of a window class (a class TForm<n>, or one of named_windows, in a header
# of src/) it finds
#   - a control: a pointer data member ("QPushButton* BitBtn1 = nullptr;"), and
#   - an event handler: a function named for its event ("void BitBtn1Click();", "Timer1Timer",
#     "SE1Change", "FormActivate", "FormCreate", "Chart1LButtonDblClk", ...).
# What a window offers in public is its set-up and its results; tests reach its controls by
# their object names. Every fault is listed; the script fails when there is one.

if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "check_window_headers.cmake needs -DSOURCE_DIR=...")
endif()

# The windows whose controls are still public, until their tests reach them by name.
set(still_open)
# The windows whose names are not TForm<n>.
set(named_windows ClassWindow TeacherPasswordDialog WeakKeysWindow)
string(JOIN "|" window_names "TForm[0-9]+" ${named_windows})

set(handler_pattern
    "(Click|Timer|Change|Changed|Activate|Create|Show|Close|DblClk|KeyPress|KeyDown|Enter|Exit)$")
set(faults)
set(windows 0)

file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h)
foreach(header ${headers})
  file(STRINGS ${SOURCE_DIR}/${header} lines)
  set(window "")
  set(access "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^class (${window_names})[ :].*{")
      set(window "${CMAKE_MATCH_1}")
      set(access private)
      list(FIND still_open ${window} open_index)
      if(open_index GREATER -1)
        set(window "")
      else()
        math(EXPR windows "${windows} + 1")
      endif()
      continue()
    endif()
    if(window STREQUAL "")
      continue()
    endif()
    if(line MATCHES "^};")
      set(window "")
    elseif(line MATCHES "^(public|protected|private)( slots)?:")
      set(access "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(signals|Q_SIGNALS):")
      set(access signals)
    elseif(access STREQUAL "public")
      if(line MATCHES "^    [A-Za-z_][A-Za-z0-9_:<>, ]*\\*[ \t]*([A-Za-z_][A-Za-z0-9_]*)[ \t]*(=[^;(]*)?;")
        list(APPEND faults "${header}: ${window} shows its control ${CMAKE_MATCH_1}")
      elseif(line MATCHES "^    (virtual )?void ([A-Za-z_][A-Za-z0-9_]*)\\(")
        set(name "${CMAKE_MATCH_2}")
        if(name MATCHES "${handler_pattern}")
          list(APPEND faults "${header}: ${window} shows its event handler ${name}")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  string(REPLACE ";" "\n  " listing "${faults}")
  message(FATAL_ERROR "${count} window member(s) in the open:\n  ${listing}")
endif()
message(STATUS "Windows keep their controls: ${windows} windows checked")
