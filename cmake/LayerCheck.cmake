# The layers: a module includes only itself and the modules below it. Where a lower layer must
# reach up, it declares a hook that the upper layer installs at unit initialization.
#
#   rtl < gfx < db < ui < styles, stdctrls, grids, backend < ide < base < grid < editors < tools < design
#
# Included from the build, this file adds the target `layer_check` that every build runs; run as a
# script (cmake -DROOT=<source dir> -DSTAMP=<file> -P LayerCheck.cmake) it scans the includes of
# the libraries and of their tests and fails on one that reaches up.

set(VARNIX_LAYERS
  platform/rtl=0 platform/gfx=1 platform/db=2 platform/ui=3
  platform/styles=4 platform/stdctrls=4 platform/grids=4 platform/backend=4 platform/ide=5
  base=6 grid=7 editors=8 tools=9 design=10)

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(folders)
  foreach(entry ${VARNIX_LAYERS})
    string(REGEX REPLACE "=.*" "" folder ${entry})
    list(APPEND folders ${PROJECT_SOURCE_DIR}/${folder} ${PROJECT_SOURCE_DIR}/tests/${folder})
  endforeach()
  set(globs)
  foreach(folder ${folders})
    list(APPEND globs ${folder}/*.h ${folder}/*.cpp)
  endforeach()
  file(GLOB_RECURSE layer_sources CONFIGURE_DEPENDS ${globs})
  set(stamp ${CMAKE_BINARY_DIR}/layer_check.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp} -P ${CMAKE_CURRENT_LIST_FILE}
    DEPENDS ${layer_sources} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Checking that no include reaches a layer above its own"
    VERBATIM)
  add_custom_target(layer_check ALL DEPENDS ${stamp})
  return()
endif()

# ---- Script mode -----------------------------------------------------------------------------
# The layer of a path relative to the root (tests/<folder> counts as <folder>), or -1.
function(layer_of path out)
  string(REGEX REPLACE "^tests/" "" path "${path}")
  set(best -1)
  set(best_length 0)
  foreach(entry ${VARNIX_LAYERS})
    string(REGEX REPLACE "=.*" "" folder ${entry})
    string(REGEX REPLACE ".*=" "" layer ${entry})
    string(LENGTH "${folder}" length)
    string(FIND "${path}/" "${folder}/" at)
    if(at EQUAL 0 AND length GREATER best_length)
      set(best ${layer})
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

set(violations)
foreach(entry ${VARNIX_LAYERS})
  string(REGEX REPLACE "=.*" "" folder ${entry})
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ROOT}
       ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp ${ROOT}/tests/${folder}/*.h ${ROOT}/tests/${folder}/*.cpp)
  foreach(file ${files})
    layer_of(${file} own)
    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" included "${line}")
      layer_of(${included} target)
      if(target GREATER own)
        list(APPEND violations "  ${file} includes ${included}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n" text)
  message(FATAL_ERROR "These includes reach a layer above their own (declare a hook in the lower "
                      "layer instead):\n${text}")
endif()
file(TOUCH ${STAMP})
