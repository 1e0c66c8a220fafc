# What the CI build costs: it runs on machines with two cores, so its CPU time is kept down.
#
# VARNIX_UNITY compiles the sources in batches: one compiler run parses the headers once for the
# whole batch. The libraries go in batches of 16 per module; the test programs in batches per
# folder (a batch never mixes folders), sharing one precompiled header. File-local names (static
# functions, anonymous-namespace types and constants) must therefore be unique within a library
# module and within a test folder: scripts/check-unity.sh <folder> finds the clashes. The test
# programs are compiled without optimisation under the sanitizers: their code is long straight
# lines of checks that the optimiser works hard on and that run once.

set(VARNIX_TEST_BATCH_SIZE 8 CACHE STRING "Test files compiled together in the unity build")

if(VARNIX_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
  # A batch that fails on a name defined twice says what to do about it.
  set(unity_hint ${PROJECT_SOURCE_DIR}/cmake/UnityHint.sh)
  set(CMAKE_C_COMPILER_LAUNCHER ${unity_hint} ${CMAKE_C_COMPILER_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${unity_hint} ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# The headers every test includes, precompiled once for all test programs.
set(VARNIX_TEST_PCH_HEADERS
  <gtest/gtest.h> <gmock/gmock.h> <functional> <memory> <string> <vector>
  "${PROJECT_SOURCE_DIR}/platform/rtl/Classes.h")

# varnix_test_build_cost(<target> [BATCH_SIZE <n>]): the compile settings of a test program or of
# test support.
function(varnix_test_build_cost target)
  cmake_parse_arguments(arg "" "BATCH_SIZE" "" ${ARGN})
  if(VARNIX_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  if(NOT VARNIX_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY VARNIX_TEST_MAIN)
  if(target STREQUAL owner)
    target_precompile_headers(${target} PRIVATE ${VARNIX_TEST_PCH_HEADERS})
  else()
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
  varnix_unity_batches_per_folder(${target} ${arg_BATCH_SIZE})
  # A test file's fixture may hold its file-local types; in a batch the file looks like a header
  # to the compiler, which then warns of what is harmless in a .cpp.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# varnix_unity_batches_per_folder(<target> [<batch size>]): the target's sources in unity batches
# that never mix folders, spread evenly (13 files in batches of 8: 7 and 6).
function(varnix_unity_batches_per_folder target)
  set(size ${VARNIX_TEST_BATCH_SIZE})
  if(ARGC GREATER 1 AND ARGV1)
    set(size ${ARGV1})
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set(folders)
  foreach(source ${sources})
    get_filename_component(folder ${source} DIRECTORY)
    list(APPEND folders ${folder})
    list(APPEND files_in_${folder} ${source})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder ${folders})
    get_filename_component(name ${folder} NAME)
    list(LENGTH files_in_${folder} count)
    math(EXPR batches "(${count} + ${size} - 1) / ${size}")
    set(index 0)
    foreach(source ${files_in_${folder}})
      math(EXPR batch "${index} * ${batches} / ${count}")
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP "${name}_${batch}")
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
