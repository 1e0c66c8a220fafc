# Links the sanitizer options of cmake/SanitizerDefaults.cpp into every program of the build.
# Each program gets them itself (the runtime takes them from the program, not from a library),
# and no library passes them on, so an installed package leaves its users' programs as they are.
add_library(varnix_sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp)
# Plain code, so that programs built without the sanitizers (the test drivers) link it too.
target_compile_options(varnix_sanitizer_defaults PRIVATE -fno-sanitize=all)

function(varnix_link_sanitizer_defaults dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_libraries(${target} PRIVATE varnix_sanitizer_defaults)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    varnix_link_sanitizer_defaults(${subdir})
  endforeach()
endfunction()
varnix_link_sanitizer_defaults(${PROJECT_SOURCE_DIR})
