// Internal to stdctrls: the default item text of the list controls (list box, combo box).
#pragma once
#include "platform/gfx/Canvas.h"

namespace vcl {

// Writes text in rect as the list controls draw an item by default: margin pixels in from the
// reading side, centred vertically, without filling behind it; the brush style comes back as it was.
void DrawDefaultItemText(TCanvas* canvas, const TRect& rect, const String& text, Integer margin, bool rightToLeft);

}  // namespace vcl
