// What a grid takes: counts and extents beyond these are refused where they come from outside
// (form files, the object inspector).
#pragma once
#include "platform/rtl/Types.h"

namespace vcl::grid_limits {

// Far more rows and columns than anyone reads, few enough that a walk over them all, or a width
// for each, stays quick and small.
inline constexpr Integer MaxCellCount = 1 << 24;
// Far wider and taller than any screen, small enough that places plus extents stay in range: a
// default width or height beyond it, or one read from a form file, is refused; one set in code is
// cut to it.
inline constexpr Integer MaxCellExtent = 1 << 20;

}  // namespace vcl::grid_limits
