# The layer check: cmake -DROOT=<source folder> -P check_layers.cmake
#
# Every header and source under ROOT/src/<layer>/ may include, by a path that
# begins with a folder ("board/make_cube.h"), only its own layer and the layers
# below it in TRIPILE_LAYERS. It fails, naming each file and include, on:
#   - an include of a higher layer, or of tools/, tests/ or bench/ (quoted or angled);
#   - a quoted include without a folder, or of a folder that is not a layer;
#   - a folder under src/ that is not in the order.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

if(NOT ROOT)
  message(FATAL_ERROR "layer check: give -DROOT=<source folder>")
endif()

set(faults "")
file(GLOB folders LIST_DIRECTORIES true RELATIVE ${ROOT}/src ${ROOT}/src/*)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${ROOT}/src/${folder} AND NOT folder IN_LIST TRIPILE_LAYERS)
    list(APPEND faults "src/${folder}: not a layer of cmake/layers.cmake")
  endif()
endforeach()

set(above ${TRIPILE_LAYERS} ${TRIPILE_TOP_FOLDERS})
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/src/*.h ${ROOT}/src/*.cpp)
list(SORT files)
foreach(file IN LISTS files)
  string(REGEX REPLACE "^src/([^/]+)/.*" "\\1" layer "${file}")
  list(FIND TRIPILE_LAYERS "${layer}" rank)
  if(rank LESS 0)
    continue()  # reported above
  endif()
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*)[\">].*" "\\1;\\2" parts "${line}")
    list(GET parts 0 quote)
    list(GET parts 1 path)
    if(NOT path MATCHES "/")
      if(quote STREQUAL "\"")
        list(APPEND faults "${file}: \"${path}\" names no folder")
      endif()
      continue()
    endif()
    string(REGEX REPLACE "/.*" "" target "${path}")
    list(FIND above "${target}" target_rank)
    if(target_rank GREATER rank)
      list(APPEND faults "${file}: \"${path}\" runs upward (${layer} includes ${target})")
    elseif(target_rank LESS 0 AND quote STREQUAL "\"")
      list(APPEND faults "${file}: \"${path}\" names no layer")
    endif()
  endforeach()
endforeach()

list(LENGTH faults count)
if(count GREATER 0)
  list(JOIN faults "\n" text)
  list(JOIN TRIPILE_LAYERS " < " order)
  message(FATAL_ERROR "${text}\nlayer check: ${count} faults against the order ${order}")
endif()
list(LENGTH files checked)
message(STATUS "layer check: ${checked} files keep the order")
