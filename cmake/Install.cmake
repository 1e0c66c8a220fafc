# cmake --install <build> [--prefix <dir>] puts in place:
#   lib/libvclplatform.so, lib/libVCLVarnix.so   the run-time package and the platform under it
#   lib/libDCLVarnix.so                          the design-time package the IDE loads
#   bin/varnix-ide                               the design host (when it is built)
#   include/varnix/...                           the headers, by their paths in the tree
#   lib/cmake/Varnix/                            the package configuration: find_package(Varnix)
# An application's CMakeLists.txt then says find_package(Varnix REQUIRED) and links Varnix::Varnix.
include(CMakePackageConfigHelpers)

set(VARNIX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Varnix)
set_target_properties(vclplatform PROPERTIES EXPORT_NAME Platform)
set_target_properties(VCLVarnix PROPERTIES EXPORT_NAME Varnix)
set_target_properties(DCLVarnix PROPERTIES EXPORT_NAME Design)

install(TARGETS vclplatform VCLVarnix DCLVarnix EXPORT VarnixTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/varnix)
if(TARGET varnix-ide)
  install(TARGETS varnix-ide RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The headers of the run-time package and of the platform its headers include.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/base ${PROJECT_SOURCE_DIR}/grid
                  ${PROJECT_SOURCE_DIR}/editors ${PROJECT_SOURCE_DIR}/tools
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/varnix
        FILES_MATCHING PATTERN "*.h")

install(EXPORT VarnixTargets NAMESPACE Varnix:: DESTINATION ${VARNIX_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VarnixConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/VarnixConfig.cmake
                              INSTALL_DESTINATION ${VARNIX_CMAKE_DIR}
                              PATH_VARS CMAKE_INSTALL_INCLUDEDIR CMAKE_INSTALL_LIBDIR)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/VarnixConfigVersion.cmake
                                 VERSION 1.0.0 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VarnixConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/VarnixConfigVersion.cmake
        DESTINATION ${VARNIX_CMAKE_DIR})

# The check that an installed pack is usable: install into a folder of the build, then configure,
# build and run the example against it (cmake/CheckInstall.cmake). Only the example compiles.
if(VARNIX_BUILD_TESTS)
  set(check_flags "")
  if(VARNIX_SANITIZE)
    # The installed libraries carry the sanitizers; the example must link their run-times first.
    set(check_flags "-fsanitize=address,undefined")
  endif()
  add_test(NAME install_and_build_example
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/examples/grid-form
                   -DWORK_DIR=${CMAKE_BINARY_DIR}/install-check -DGENERATOR=${CMAKE_GENERATOR}
                   -DCXX=${CMAKE_CXX_COMPILER} "-DFLAGS=${check_flags}"
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstall.cmake)
  # The example is the user's program, built without cmake/SanitizerDefaults.cpp: it gets the
  # same options from the environment.
  set_tests_properties(install_and_build_example PROPERTIES TIMEOUT 300
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
