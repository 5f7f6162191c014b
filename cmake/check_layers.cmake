# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the layers of the sources; run as a test:
#   cmake -DSOURCE_DIR=<repo> -DCORE_FILES=<a,b,...> -DQT_CORE_DIR=<QtCore headers> -P check_layers.cmake
#
# 1. A folder of src/ includes its own headers and those of lower layers only:
#      data (0) < toolkit (1) < the feature folders (2) < app (3)
#    A feature folder includes another feature folder only where the table below allows it,
#    and the table itself has no loop, so that no two feature folders include each other,
#    not even through a third.
# 2. A core file (CORE_FILES, paths relative to SOURCE_DIR) includes core headers only, and
#    of Qt only headers of Qt Core (those found in QT_CORE_DIR).
# Every fault is listed; the script fails when there is one.

foreach(var SOURCE_DIR CORE_FILES QT_CORE_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_layers.cmake needs -D${var}=...")
  endif()
endforeach()

set(rank_data 0)
set(rank_toolkit 1)
set(features practice students ranking progress browsers keyboard cli classroom keystats voice
    extras)
foreach(feature ${features})
  set(rank_${feature} 2)
endforeach()
# The keystroke statistics and their map sit beside the feature folders.
set(rank_keystats 2)
set(rank_app 3)

# The feature folders each feature folder may include (none when it has no row).
set(allowed_keyboard practice)
set(allowed_cli progress keyboard students classroom keystats voice)
set(allowed_classroom students progress practice keyboard)
set(allowed_keystats practice keyboard)
# A removal takes the student's keystroke statistics with him.
set(allowed_students keystats)
set(allowed_voice practice keyboard)
# The extras module (charts and printers) has no row: it builds on toolkit/extras.h alone, and
# no feature folder includes it, since the program reaches it through that interface only.

string(REPLACE "," ";" core_files "${CORE_FILES}")
set(faults)

# A loop in the table: take off, round by round, the folders that include none of the
# folders left, then those that none of the folders left includes. What stays is on a loop.
set(left ${features})
foreach(way out in)
  while(left)
    set(kept)
    foreach(feature ${left})
      foreach(other ${left})
        if(way STREQUAL "out")
          list(FIND allowed_${feature} ${other} edge)
        else()
          list(FIND allowed_${other} ${feature} edge)
        endif()
        if(edge GREATER -1)
          list(APPEND kept ${feature})
          break()
        endif()
      endforeach()
    endforeach()
    if("${kept}" STREQUAL "${left}")
      break()
    endif()
    set(left ${kept})
  endwhile()
endforeach()
if(left)
  string(REPLACE ";" ", " looping "${left}")
  list(APPEND faults "the table of allowed includes has a loop through ${looping}")
endif()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
foreach(source ${sources})
  string(REGEX MATCH "^src/([^/]+)/" _ "${source}")
  set(folder "${CMAKE_MATCH_1}")
  if(NOT DEFINED rank_${folder})
    list(APPEND faults "${source}: folder ${folder}/ has no place in the layers")
    continue()
  endif()
  list(FIND core_files "${source}" core_index)
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header "${CMAKE_MATCH_1}")
      if(header MATCHES "^([^/]+)/")
        set(included "${CMAKE_MATCH_1}")
        if(NOT DEFINED rank_${included})
          list(APPEND faults "${source}: includes \"${header}\" from outside the layers")
        elseif(rank_${included} GREATER rank_${folder})
          list(APPEND faults "${source}: ${folder}/ includes the higher ${included}/ (\"${header}\")")
        elseif(rank_${included} EQUAL 2 AND rank_${folder} EQUAL 2 AND NOT included STREQUAL folder)
          list(FIND allowed_${folder} ${included} allowed_index)
          if(allowed_index EQUAL -1)
            list(APPEND faults
                 "${source}: ${folder}/ may not include ${included}/ (\"${header}\"), not in the table")
          endif()
        endif()
        if(core_index GREATER -1)
          list(FIND core_files "src/${header}" header_index)
          if(header_index EQUAL -1)
            list(APPEND faults "${source}: a core file includes \"${header}\", which is not core")
          endif()
        endif()
      else()
        list(APPEND faults "${source}: include \"${header}\" without its folder")
      endif()
    elseif(core_index GREATER -1 AND line MATCHES "#[ \t]*include[ \t]*<(Q[^>]*)>")
      set(header "${CMAKE_MATCH_1}")
      if(header MATCHES "^Qt[A-Za-z]+/")
        if(NOT header MATCHES "^QtCore/")
          list(APPEND faults "${source}: a core file includes <${header}>, not Qt Core")
        endif()
      elseif(NOT EXISTS ${QT_CORE_DIR}/${header})
        list(APPEND faults "${source}: a core file includes <${header}>, not Qt Core")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  string(REPLACE ";" "\n  " listing "${faults}")
  message(FATAL_ERROR "${count} include(s) break the layers:\n  ${listing}")
endif()
list(LENGTH sources checked)
message(STATUS "Layers kept: ${checked} files checked")
