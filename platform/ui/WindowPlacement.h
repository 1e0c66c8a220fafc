// Where top-level windows go: kept inside the desktop's work area, and placed beside what they
// belong to.
#pragma once
#include <vector>

#include "platform/gfx/Geometry.h"

namespace vcl {

class TCustomForm;

// Where a window of rectangle r stands when kept inside area: wholly inside when it fits; a
// window larger than the area keeps its top-left corner inside, and with it its caption.
TRect KeptInside(const TRect& r, const TRect& area);

// Where a window of the size goes inside area beside target: right of it, left of it, below or
// above where there is room; else where it covers the least of target, then of the rectangles
// of keepClear (other windows to leave in sight). A window that would cover all of target
// anywhere gives up a band of itself (LeavingInSight).
TRect PlaceBeside(TSize size, const TRect& target, const std::vector<TRect>& keepClear, const TRect& area);
// The window r, covering all of target, made smaller on one side so that a third of target
// shows: the side that keeps the most of the window.
TRect LeavingInSight(const TRect& r, const TRect& target);
// Moves the form to that place on its monitor's work area.
void PlaceFormBeside(TCustomForm* form, const TRect& target, const std::vector<TRect>& keepClear = {});

}  // namespace vcl
