// Where a drop-down opens beside the screen rectangle it belongs to: a cell, a title, an edit.
#pragma once

#include "platform/gfx/Geometry.h"

namespace VnDBDropDown {
using namespace vcl;

struct TDropDownAnchor {
  TRect Rect;  // the cell, title or edit, in screen coordinates
  bool RightToLeft = false;
  // Beside the rectangle (right of it, left under right to left) rather than under or above it.
  bool Beside = false;
};

// The popup's screen rectangle. It opens below the anchor, else above it. A popup that fits on
// neither side is shortened to the roomier side while that side holds shortestHeight (0: the
// popup keeps its height); only when neither does, it covers the anchor, as little as the
// desktop lets it. Horizontally it starts at the anchor's left edge (its right edge under right
// to left) and is kept on the desktop, whose left edge wins for a popup wider than it.
TRect PlaceDropDown(const TDropDownAnchor& anchor, TSize size, Integer shortestHeight, const TRect& desktop);

// The same on the desktop of the screen (the whole virtual screen).
TRect PlaceDropDownOnDesktop(const TDropDownAnchor& anchor, TSize size, Integer shortestHeight);

}  // namespace VnDBDropDown
