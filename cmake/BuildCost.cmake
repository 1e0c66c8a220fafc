# What the CI build costs: it runs on machines with two cores, so its CPU time is kept down.
#
# VARNIX_UNITY compiles the sources in batches, one compiler run a batch: the headers are parsed,
# and the inline functions and templates they share are instantiated, instrumented and emitted,
# once a batch instead of once a file. This is most of the cost of a file here: two batches of
# 16 library files cost half as much again as one batch of 32, and a test folder of 25 files
# costs 35% more in four batches than in one. The libraries go in batches of up to 32 per module,
# the test programs in batches of up to 16 per folder (a batch never mixes folders; a batch of
# tests compiled without optimisation needs about 1 GB). File-local names (static functions,
# anonymous-namespace types and constants) must therefore be unique within a library module and
# within a test folder: scripts/check-unity.sh <folder> finds the clashes (a file that cannot
# share a batch opts out with the source property SKIP_UNITY_BUILD_INCLUSION).
#
# No precompiled header: measured, it makes a batch slower (loading a 100 MB header costs more
# than parsing the headers once a batch) and saves little even file by file.
#
# The test programs are compiled without optimisation under the sanitizers: their code is long
# straight lines of checks that the optimiser works hard on and that run once.

set(VARNIX_UNITY_BATCH_SIZE 32 CACHE STRING "Library files compiled together in the unity build")
set(VARNIX_TEST_BATCH_SIZE 16 CACHE STRING "Test files compiled together in the unity build")

if(VARNIX_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${VARNIX_UNITY_BATCH_SIZE})
  # A batch that fails on a name defined twice says what to do about it; VARNIX_BUILD_TIMES in the
  # environment records the CPU time of each compile and link (cmake/CiLauncher.sh).
  set(ci_launcher ${PROJECT_SOURCE_DIR}/cmake/CiLauncher.sh)
  set(CMAKE_C_COMPILER_LAUNCHER ${ci_launcher} ${CMAKE_C_COMPILER_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ci_launcher} ${CMAKE_CXX_COMPILER_LAUNCHER})
  set(CMAKE_CXX_LINKER_LAUNCHER ${ci_launcher})
endif()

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
  varnix_unity_batches_per_folder(${target} ${arg_BATCH_SIZE})
  # A test file's fixture may hold its file-local types; in a batch the file looks like a header
  # to the compiler, which then warns of what is harmless in a .cpp.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# varnix_unity_batches_per_folder(<target> [<batch size>]): the target's sources in unity batches
# that never mix folders, spread evenly (20 files in batches of up to 16: 10 and 10).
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
