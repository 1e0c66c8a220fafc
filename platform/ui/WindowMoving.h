// Moving a top-level window by its caption.
//
// A press on a caption asks the window for SC_MOVE (the default processing of WM_NCLBUTTONDOWN);
// the default processing of that command starts the move, and the input router hands the mouse
// moves and the release to it while it runs. The window hears WM_ENTERSIZEMOVE, a WM_MOVING
// before each step (it may change the rectangle it is given) and WM_EXITSIZEMOVE at the end.
// Every step is kept on the desktop's work area.
#pragma once
#include "platform/gfx/Geometry.h"
#include "platform/ui/Windows.h"

namespace vcl {

void StartWindowMove(HWND window, TPoint screenPoint);
bool WindowMoving();
void WindowMoveTo(TPoint screenPoint);
void EndWindowMove(TPoint screenPoint);
// Ends where the window stands, without the last step (the window went away, or cancel mode).
void CancelWindowMove();

}  // namespace vcl
