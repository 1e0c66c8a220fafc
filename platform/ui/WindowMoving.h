// Moving a top-level window by its caption, and sizing a sizeable one by its frame.
//
// A press on a caption asks the window for SC_MOVE, a press on a sizing edge or corner for
// SC_SIZE with the edge (WMSZ_*) in the low bits (the default processing of WM_NCLBUTTONDOWN);
// the default processing of that command starts the move or the size, and the input router
// hands the mouse moves and the release to it while it runs. The window hears WM_ENTERSIZEMOVE,
// before each step a WM_MOVING or a WM_SIZING (it may change the rectangle it is given), and
// WM_EXITSIZEMOVE at the end. A move keeps the window on the desktop's work area; a size keeps
// it within the smallest and largest size the window answers to WM_GETMINMAXINFO, the edges
// that are not dragged standing still.
#pragma once
#include <functional>

#include "platform/gfx/Geometry.h"
#include "platform/ui/Windows.h"

namespace vcl {

// The window the desktop follows: a real window's backend, whose desktop is the window, answers
// true for the window that fills it (the main form), which its own frame may then size beyond
// the desktop's edges; the backend grows the real window after it. Nil: every frame stops at
// the desktop's edges.
using TDesktopFollowsWindow = std::function<bool(HWND window)>;
void SetDesktopFollowsWindow(TDesktopFollowsWindow follows);

void StartWindowMove(HWND window, TPoint screenPoint);
// edge: WMSZ_LEFT ... WMSZ_BOTTOMRIGHT.
void StartWindowSize(HWND window, Integer edge, TPoint screenPoint);
// True while a move or a size runs.
bool WindowMoving();
void WindowMoveTo(TPoint screenPoint);
// While a move runs (in its WM_MOVING): where the mouse takes the window, before the move keeps it
// on the desktop; a window that keeps itself within another area starts from there. Empty when
// no move runs.
TRect WindowMoveWanted();
void EndWindowMove(TPoint screenPoint);
// Ends where the window stands, without the last step (the window went away, or cancel mode).
void CancelWindowMove();

// The edge (WMSZ_*) that a sizing hit code (HTLEFT ... HTBOTTOMRIGHT, HTGROWBOX) drags; 0 for
// any other hit code.
Integer SizingEdgeOfHit(Integer hit);
// The cursor that shows a sizing hit code (crDefault for any other).
SmallInt SizingCursorOfHit(Integer hit);

}  // namespace vcl
