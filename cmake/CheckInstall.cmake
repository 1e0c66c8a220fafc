# Installs a built tree into WORK_DIR/prefix, then configures, builds and runs the example of
# SOURCE_DIR against that prefix alone, as an application's developer would.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DCXX=... [-DFLAGS=...] -P CheckInstall.cmake
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    list(JOIN ARGN " " line)
    message(FATAL_ERROR "Failed (${code}): ${line}")
  endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
set(build ${WORK_DIR}/example)
file(REMOVE_RECURSE ${prefix} ${build})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${build})
# The example must come from the prefix, not from the tree.
file(STRINGS ${build}/CMakeCache.txt varnix_dir REGEX "^Varnix_DIR:")
if(NOT varnix_dir MATCHES "${prefix}")
  message(FATAL_ERROR "The example found another Varnix than the installed one: ${varnix_dir}")
endif()
run(${build}/varnix-grid-form --headless --database ${WORK_DIR}/orders.db)
