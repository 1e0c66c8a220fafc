# Warnings for our own targets: on and clean.
set(VARNIX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Woverloaded-virtual -Wno-unused-parameter)
# GCC 12 reports overlapping copies inside its own std::string when "text" + string is inlined at
# -O2 (GCC bugs 105329 and 105651, fixed in 13): the warning says nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VARNIX_WARNINGS -Wno-restrict)
endif()

function(varnix_warnings target)
  target_compile_options(${target} PRIVATE ${VARNIX_WARNINGS})
endfunction()

# Collects the sources of a folder (and its sub-folders), so that adding a file needs no edit here.
function(varnix_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
