# Warnings for our own targets: on and clean.
set(VARNIX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Woverloaded-virtual -Wno-unused-parameter)

function(varnix_warnings target)
  target_compile_options(${target} PRIVATE ${VARNIX_WARNINGS})
endfunction()

# Collects the sources of a folder (and its sub-folders), so that adding a file needs no edit here.
function(varnix_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
