# Warnings for our own targets: on and clean.
set(VARNIX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Woverloaded-virtual -Wno-unused-parameter)

function(varnix_warnings target)
  target_compile_options(${target} PRIVATE ${VARNIX_WARNINGS})
endfunction()

# Collects the sources of a folder (and its sub-folders), so that adding a file needs no edit here.
function(varnix_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# One GoogleTest executable per module, registered with CTest as one test. Its main and shared
# helpers come from varnix_test_support (tests/support).
function(varnix_test name dir)
  varnix_sources(test_sources ${dir})
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name} ${test_sources})
  target_link_libraries(${name} PRIVATE ${ARGN} varnix_test_support)
  varnix_warnings(${name})
  varnix_test_build_cost(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
