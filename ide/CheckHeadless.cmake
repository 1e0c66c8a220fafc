# Runs varnix-ide --headless --package PACKAGE --out OUT FORM and checks that it wrote and printed
# the host's pictures (host.png, host-by-category.png), each a readable, distinct picture; then
# that a form file it cannot read ends it with the reason and exit code 1, writing nothing.
#   cmake -DIDE=... -DCHECK=... -DPACKAGE=... -DFORM=... -DBROKEN=... -DOUT=... -P CheckHeadless.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${IDE} --headless --package ${PACKAGE} --out ${OUT} ${FORM}
  RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "varnix-ide exited with ${result}: ${errors}")
endif()
if(NOT errors MATCHES "loaded Test Package 1.0")
  message(FATAL_ERROR "the package's splash entry was not shown: ${errors}")
endif()
string(STRIP "${printed}" printed)
string(REPLACE "\n" ";" printed_paths "${printed}")
set(expected_paths ${OUT}/host.png ${OUT}/host-by-category.png)
if(NOT printed_paths STREQUAL expected_paths)
  message(FATAL_ERROR "printed:\n${printed}\nexpected one line each:\n${expected_paths}")
endif()
execute_process(COMMAND ${CHECK} --distinct ${expected_paths} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the pictures are not distinct, readable pictures")
endif()

file(REMOVE_RECURSE ${OUT}-broken)
execute_process(COMMAND ${IDE} --headless --package ${PACKAGE} --out ${OUT}-broken ${BROKEN}
  RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE errors)
if(NOT result EQUAL 1 OR NOT errors MATCHES "Cannot open" OR EXISTS ${OUT}-broken/host.png)
  message(FATAL_ERROR "a broken form file gave ${result}: ${errors}")
endif()
