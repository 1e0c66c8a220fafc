# Bad arguments: the reason, the usage and exit code 2.   cmake -DIDE=... -P CheckUsage.cmake
foreach(args "--bogus" "--package" "a.dfm;b.dfm")
  execute_process(COMMAND ${IDE} ${args} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 2 OR NOT err MATCHES "usage: varnix-ide")
    message(FATAL_ERROR "'${args}' gave ${result}: ${err}")
  endif()
endforeach()
