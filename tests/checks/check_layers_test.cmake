# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the layer check on scratch copies of the sources that break it, and fails unless the
# check fails on each with the fault it should name:
#   cmake -DSOURCE_DIR=<repo> -DCORE_FILES=<a,b,...> -DQT_CORE_DIR=<dir> -DWORK_DIR=<dir>
#         -P check_layers_test.cmake

foreach(var SOURCE_DIR CORE_FILES QT_CORE_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_layers_test.cmake needs -D${var}=...")
  endif()
endforeach()

set(failures)

# A copy of src/ with one more line in some of its files: "file|line;file|line".
function(make_tree name edits)
  set(tree ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${tree})
  file(COPY ${SOURCE_DIR}/src DESTINATION ${tree})
  foreach(edit ${edits})
    string(REPLACE "|" ";" pieces "${edit}")
    list(GET pieces 0 file)
    list(GET pieces 1 line)
    file(APPEND ${tree}/${file} "${line}\n")
  endforeach()
endfunction()

# Runs `script` on the tree `name`; it must fail and say every one of the texts that follow.
function(expect_fault name script)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}/${name} -DCORE_FILES=${CORE_FILES}
            -DQT_CORE_DIR=${QT_CORE_DIR} -P ${script}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0)
    list(APPEND failures "${name}: the check passed:\n${out}${err}")
  endif()
  foreach(text ${ARGN})
    string(FIND "${err}" "${text}" at)
    if(at EQUAL -1)
      list(APPEND failures "${name}: the check did not say \"${text}\":\n${err}")
    endif()
  endforeach()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

set(check ${SOURCE_DIR}/cmake/check_layers.cmake)

# progress/ -> practice/ -> progress/: neither way is in the table.
make_tree(practice_progress_loop
  "src/practice/evaluation.cpp|#include \"progress/report.h\";src/progress/report.cpp|#include \"practice/evaluation.h\"")
expect_fault(practice_progress_loop ${check}
  "src/practice/evaluation.cpp: practice/ may not include progress/"
  "src/progress/report.cpp: progress/ may not include practice/")

# cli/ -> keyboard/ is allowed, its way back is not.
make_tree(keyboard_cli_loop "src/keyboard/abnt2_layout.cpp|#include \"cli/commands.h\"")
expect_fault(keyboard_cli_loop ${check} "src/keyboard/abnt2_layout.cpp: keyboard/ may not include cli/")

# A loop written into the table itself fails even while the sources keep to it.
file(READ ${check} script)
string(REPLACE "set(allowed_keyboard practice)"
               "set(allowed_keyboard practice)\nset(allowed_practice students)\nset(allowed_students keyboard)"
               looping "${script}")
if(looping STREQUAL script)
  list(APPEND failures "the row of keyboard/ was not found in the table")
endif()
file(WRITE ${WORK_DIR}/looping_table.cmake "${looping}")
make_tree(unchanged "")
expect_fault(unchanged ${WORK_DIR}/looping_table.cmake
  "the table of allowed includes has a loop through practice, students, keyboard")

if(failures)
  string(REPLACE ";" "\n" listing "${failures}")
  message(FATAL_ERROR "${listing}")
endif()
message(STATUS "The layer check fails on every broken tree")
