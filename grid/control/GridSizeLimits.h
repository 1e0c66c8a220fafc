// The largest widths and line counts the grid and its columns take. A value above them is refused
// with the property named, from form files, the object inspector and code alike; what the grid's
// own rules do with small or negative values (raise them, ignore them) stays as it was.
#pragma once
#include "platform/grids/GridLimits.h"
#include "platform/ui/ControlTypes.h"

namespace VnDBGrids {

// Far more text lines than a row shows on any screen.
inline constexpr vcl::Integer MaxTextLines = 1000;
// Far wider than any screen, narrow enough that places plus widths stay in range.
inline constexpr vcl::Integer MaxGridExtent = vcl::grid_limits::MaxCellExtent;

// Refuses a value above max; the message gives the whole range the property takes.
inline void CheckAtMost(const char* name, vcl::Integer value, vcl::Integer min, vcl::Integer max) {
  if (value > max) vcl::CheckPropertyRange(name, value, min, max);
}

}  // namespace VnDBGrids
