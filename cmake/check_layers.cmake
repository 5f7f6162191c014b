# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the layers of the sources; run as a test:
#   cmake -DSOURCE_DIR=<repo> -DCORE_FILES=<a,b,...> -DQT_CORE_DIR=<QtCore headers> -P check_layers.cmake
#
# 1. A folder of src/ includes its own headers and those of lower layers only:
#      data (0) < toolkit (1) < practice, students, ranking, progress, browsers, keyboard,
#      cli, voice (2) < app (3)
#    The feature folders of layer 2 may include one another.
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
foreach(feature practice students ranking progress browsers keyboard cli voice)
  set(rank_${feature} 2)
endforeach()
set(rank_app 3)

string(REPLACE "," ";" core_files "${CORE_FILES}")
set(faults)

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
