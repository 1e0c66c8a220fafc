// What a grid takes: counts and extents beyond these are refused, from form files, the object
// inspector and code alike.
#pragma once
#include "platform/rtl/Types.h"

namespace vcl::grid_limits {

// Far more rows and columns than anyone reads, few enough that a walk over them all, or a width
// for each, stays quick and small.
inline constexpr Integer MaxCellCount = 1 << 24;
// Far wider and taller than any screen, small enough that places plus extents stay in range: a
// width or height beyond it is refused, wherever it comes from.
inline constexpr Integer MaxCellExtent = 1 << 20;

}  // namespace vcl::grid_limits
