# What the CI build costs: it runs on machines with two cores, so its CPU time is kept down.
#
# VARNIX_UNITY compiles the libraries' sources in batches (one compiler run parses the headers once
# for the whole batch): file-local names must be unique within a module for this. The test
# programs stay file by file (their case tables and fixtures reuse names freely) and share a
# precompiled header instead. They are compiled without optimisation under the sanitizers: their
# code is long straight lines of checks that the optimiser works hard on and that run once.

if(VARNIX_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

# The test program's own compile settings: headers every test includes, precompiled once per
# program, and no optimisation under the sanitizers.
function(varnix_test_build_cost target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  if(VARNIX_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  if(VARNIX_UNITY)
    target_precompile_headers(${target} PRIVATE
      <gtest/gtest.h> <gmock/gmock.h> <functional> <memory> <string> <vector>
      "${PROJECT_SOURCE_DIR}/platform/rtl/Classes.h")
  endif()
endfunction()
