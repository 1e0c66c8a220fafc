# Runs varnix-demo --headless --rows ROWS --out OUT from the folder WORK and checks that it wrote
# and printed one readable, non-flat, non-empty PNG per page (grid, controls, tree) and grid page
# state of STATES (grid-<state>) for each style of STYLES, each picture its own, and that the grid
# page showed the sample database.
#   cmake -DDEMO=... -DCHECK=... -DOUT=... -DWORK=... -DROWS=n -DSTYLES=a;b -DSTATES=c;d
#         -P CheckHeadlessPages.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${DEMO} --headless --rows ${ROWS} --out ${OUT}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "varnix-demo exited with ${result}: ${errors}")
endif()

if(errors MATCHES "grid page stays empty")
  message(FATAL_ERROR "the grid page has no data: ${errors}")
endif()

string(STRIP "${printed}" printed)
string(REPLACE "\n" ";" printed_paths "${printed}")
set(expected_paths)
foreach(style ${STYLES})
  list(APPEND expected_paths ${OUT}/grid-${style}.png ${OUT}/controls-${style}.png ${OUT}/tree-${style}.png)
  foreach(state ${STATES})
    list(APPEND expected_paths ${OUT}/grid-${state}-${style}.png)
  endforeach()
endforeach()
if(NOT printed_paths STREQUAL expected_paths)
  message(FATAL_ERROR "printed:\n${printed}\nexpected one line each:\n${expected_paths}")
endif()

foreach(path ${expected_paths})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} was printed but not written")
  endif()
  file(SIZE ${path} size)
  if(size EQUAL 0)
    message(FATAL_ERROR "${path} is empty")
  endif()
endforeach()

execute_process(COMMAND ${CHECK} --distinct ${expected_paths} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the pages do not show distinct pictures")
endif()
