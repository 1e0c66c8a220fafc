// Inside the control layer: what the control sources share (the trackers in ControlTracking.cpp,
// the window tests in WinControl.cpp). Only the ui sources include this.
#pragma once
#include <algorithm>

#include "platform/rtl/Types.h"
#include "platform/ui/ControlTypes.h"

namespace vcl {

class TControl;
class TWinControl;

namespace control_detail {
// Every tracker (capture, mouse, focus, drag) forgets a control that is being destroyed.
void ControlDestroying(TControl* control);
// The focused control's slot: the focus code moves it, the trackers clear it.
TWinControl*& FocusedSlot();
// A form's own focused control (the form itself before any of its controls had the focus). It
// stays while another form has the focus, so that CM_EXIT and CM_ENTER only mark focus moves
// inside one form.
TWinControl* FormFocus(TWinControl* form);
void SetFormFocus(TWinControl* form, TWinControl* control);
// A control leaving its form: a form whose focused control is it or inside it keeps the successor
// (the form itself when none) as its focused control.
void ForgetFormFocus(TWinControl* control, TWinControl* successor);
// True for a windowed control whose window is a top-level one (not a child window).
bool IsTopLevelWindowOf(TControl* control);

// The places and sizes a control takes, as the window layer limits windows: the sums of places
// and sizes across nested controls stay in range.
constexpr Integer MaxControlPlace = 1 << 20;
constexpr Integer MaxControlExtent = ::vcl::MaxControlExtent;
inline Integer PlaceInRange(Integer value) { return std::clamp(value, -MaxControlPlace, MaxControlPlace); }
}  // namespace control_detail

}  // namespace vcl
