# Modules: each folder of a library is an object library that names the modules below it that it
# uses; the library packs them. The layers (rtl < gfx < db < ui < styles, stdctrls, grids, backend
# < base < grid < editors < tools < design) are checked on every build by LayerCheck.cmake.
#
#   varnix_module(<library> <module> <folder> [USES <module target>...] [LIBS <library>...])
#
# makes the object library <library>_<module> from the sources of <folder>. USES names modules
# (their objects go wherever this module's go: the library, the module's test program) or whole
# libraries below (linked as they are).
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
  set_property(GLOBAL PROPERTY VARNIX_USES_OF_${target} ${arg_USES})
  set_property(GLOBAL PROPERTY VARNIX_MODULE_FOLDER_${target} ${dir})
endfunction()

# varnix_module_part(<module target> <object library>): objects that belong with a module without
# being its folder's sources (generated ones: embedded resources); linked wherever the module is.
function(varnix_module_part module part)
  set_property(GLOBAL APPEND PROPERTY VARNIX_PARTS_OF_${module} ${part})
endfunction()

# varnix_module_library(<library>): the shared library that packs the modules made so far.
function(varnix_module_library library)
  get_property(modules GLOBAL PROPERTY VARNIX_MODULES_OF_${library})
  set(objects)
  foreach(module ${modules})
    get_property(parts GLOBAL PROPERTY VARNIX_PARTS_OF_${module})
    list(APPEND objects ${module} ${parts})
  endforeach()
  add_library(${library} SHARED)
  # Installed, the headers keep their paths under include/varnix ("platform/rtl/Object.h").
  target_include_directories(${library} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                               $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/varnix>)
  target_link_libraries(${library} PRIVATE ${objects})
  varnix_warnings(${library})
  target_link_options(${library} PRIVATE -Wl,-Bsymbolic-functions)
  set_property(GLOBAL PROPERTY VARNIX_LIBRARY_${library} ON)
endfunction()

# varnix_module_closure(<objects var> <modules var> <module target>...): what a program made of
# the given modules links. <objects var>: the object libraries to link directly (the modules, the
# modules they use, their parts; an object library's objects reach only the targets that link it
# directly). <modules var>: every module available to the program, including those inside the
# packed libraries it links (a pack module using vclplatform has every platform module).
function(varnix_module_closure objects_out modules_out)
  set(objects)
  set(available)
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST available)
      continue()
    endif()
    get_property(is_library GLOBAL PROPERTY VARNIX_LIBRARY_${current})
    get_property(uses GLOBAL PROPERTY VARNIX_USES_OF_${current})
    get_property(is_module GLOBAL PROPERTY VARNIX_MODULE_FOLDER_${current} SET)
    if(is_library)
      get_property(packed GLOBAL PROPERTY VARNIX_MODULES_OF_${current})
      list(APPEND available ${current} ${packed})
    elseif(is_module)
      get_property(parts GLOBAL PROPERTY VARNIX_PARTS_OF_${current})
      list(APPEND objects ${current} ${parts})
      list(APPEND available ${current})
      list(APPEND pending ${uses})
    endif()
  endwhile()
  set(${objects_out} ${objects} PARENT_SCOPE)
  set(${modules_out} ${available} PARENT_SCOPE)
endfunction()
