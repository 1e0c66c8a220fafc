// Inside the control layer: what the control sources share (the trackers in ControlTracking.cpp,
// the window tests in WinControl.cpp). Only the ui sources include this.
#pragma once

namespace vcl {

class TControl;
class TWinControl;

namespace control_detail {
// Every tracker (capture, mouse, focus, drag) forgets a control that is being destroyed.
void ControlDestroying(TControl* control);
// The focused control's slot: the focus code moves it, the trackers clear it.
TWinControl*& FocusedSlot();
// True for a windowed control whose window is a top-level one (not a child window).
bool IsTopLevelWindowOf(TControl* control);
}  // namespace control_detail

}  // namespace vcl
