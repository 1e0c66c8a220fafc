// Unit VnDBGrids: the two-edge 3-D frame drawn into a control's window area.
#pragma once
#include "platform/ui/WinControl.h"

namespace VnDBGrids {

// Raised: a sunken outer edge at the top and left and a raised inner edge at the bottom and
// right; otherwise a sunken inner and a raised outer edge. Nothing without a window.
void BorderFrame(vcl::TWinControl* control, bool raised);

}  // namespace VnDBGrids
