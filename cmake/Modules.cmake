# Modules: each folder of a library is an object library that names the modules below it that it
# uses; the library packs them. The layers (rtl < gfx < db < ui < styles, stdctrls, grids, backend
# < base < grid < editors < tools < design) are checked on every build by LayerCheck.cmake.
#
#   varnix_module(<library> <module> <folder> [USES <module target>...] [LIBS <library>...])
#
# makes the object library <library>_<module> from the sources of <folder>.
function(varnix_module library module dir)
  cmake_parse_arguments(arg "" "" "USES;LIBS" ${ARGN})
  if(NOT IS_DIRECTORY ${dir})
    message(FATAL_ERROR "The module ${module} of ${library} is listed but ${dir} does not exist")
  endif()
  varnix_sources(sources ${dir})
  set(target ${library}_${module})
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${arg_USES} ${arg_LIBS})
  varnix_warnings(${target})
  # Calls inside the library bind directly (and inline) instead of going through the PLT: nobody
  # interposes our symbols, and hot comparators and accessors are called millions of times.
  target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  set_property(GLOBAL APPEND PROPERTY VARNIX_MODULES_OF_${library} ${target})
endfunction()

# varnix_module_library(<library>): the shared library that packs the modules made so far.
function(varnix_module_library library)
  get_property(modules GLOBAL PROPERTY VARNIX_MODULES_OF_${library})
  add_library(${library} SHARED)
  target_include_directories(${library} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${library} PRIVATE ${modules})
  varnix_warnings(${library})
  target_link_options(${library} PRIVATE -Wl,-Bsymbolic-functions)
endfunction()
