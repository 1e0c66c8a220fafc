# varnix-demo --headless --screenshot FILE runs the loop without a window, saves the first frame,
# prints the file's path and ends by itself with exit code 0; the picture shows the form.
#   cmake -DDEMO=... -DCHECK=... -DFILE=... -P CheckHeadlessScreenshot.cmake
file(REMOVE ${FILE})
execute_process(COMMAND ${DEMO} --headless --screenshot ${FILE}
  RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE errors TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "varnix-demo exited with ${result}: ${errors}")
endif()
string(STRIP "${printed}" printed)
if(NOT printed STREQUAL "${FILE}")
  message(FATAL_ERROR "printed '${printed}', expected '${FILE}'")
endif()
execute_process(COMMAND ${CHECK} ${FILE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the screenshot does not show the form")
endif()
