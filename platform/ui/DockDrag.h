// The dock side of the drag machinery (ControlDocking.cpp), called by ControlTracking.cpp.
#pragma once
#include "platform/ui/Control.h"

namespace vcl::dock_detail {

// A new dock drag of control after its OnStartDock (the handler may hand in its own object).
// The caller frees it when the control went in the handler.
TDragDockObject* StartDockDrag(TControl* control);
// The mouse at screen, start being where the drag began: a floating window follows it.
void DockDragMove(TDragDockObject* drag, TPoint screen, TPoint start);
// The end of a dock drag (the drag machinery frees the object after).
void FinishDockDrag(TDragDockObject* drag, bool wasActive, bool drop, TPoint screen);

}  // namespace vcl::dock_detail
