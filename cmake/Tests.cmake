# Test programs: one GoogleTest program per module, registered with CTest as one test. A program
# links its module, the modules that module uses and nothing above (so a test that leans on a
# higher layer fails to link), and the test support those modules allow.
#
#   varnix_test_support(<target> ON <module target> SOURCES <file>...)
#
# makes an object library of test support (tests/support) that needs <module target>: linked into
# every test program that has that module.
#
#   varnix_test(<target> <folder> MODULES <module target>... [BATCH_SIZE <n>])
#
# makes the program of the tests in <folder> (and its sub-folders); a folder without tests
# makes none. BATCH_SIZE: files compiled together in the unity build (ci), per folder
# (cmake/BuildCost.cmake).

function(varnix_test_support target)
  cmake_parse_arguments(arg "" "ON" "SOURCES" ${ARGN})
  add_library(${target} OBJECT ${arg_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  # For the headers only: each program links the modules' objects itself.
  target_link_libraries(${target} PUBLIC ${arg_ON} GTest::gtest GTest::gmock)
  varnix_warnings(${target})
  varnix_test_build_cost(${target})
  set_property(GLOBAL APPEND PROPERTY VARNIX_TEST_SUPPORT ${target})
  set_property(GLOBAL PROPERTY VARNIX_TEST_SUPPORT_ON_${target} ${arg_ON})
endfunction()

function(varnix_test target dir)
  cmake_parse_arguments(arg "" "BATCH_SIZE" "MODULES" ${ARGN})
  varnix_sources(test_sources ${dir})
  if(NOT test_sources)
    return()
  endif()
  varnix_module_closure(objects available ${arg_MODULES})
  set(support)
  get_property(parts GLOBAL PROPERTY VARNIX_TEST_SUPPORT)
  foreach(part ${parts})
    get_property(on GLOBAL PROPERTY VARNIX_TEST_SUPPORT_ON_${part})
    if(on IN_LIST available)
      list(APPEND support ${part})
    endif()
  endforeach()
  add_executable(${target} ${test_sources})
  # The packed libraries the modules use come with them (the pack's tests link vclplatform).
  target_link_libraries(${target} PRIVATE ${objects} ${support})
  varnix_warnings(${target})
  varnix_test_build_cost(${target} BATCH_SIZE ${arg_BATCH_SIZE})
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES TIMEOUT 600
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
