#include "platform/ui/WindowMoving.h"

#include <algorithm>

#include "platform/ui/Desktop.h"
#include "platform/ui/MessageNumbers.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRecord.h"

namespace vcl {

namespace {

struct TMove {
  HWND Window = 0;
  TPoint Start;
  TRect Origin;  // the window's rectangle when the move began
};

TMove& Move() {
  static TMove move;
  return move;
}

void Step(TPoint screen) {
  const TMove& m = Move();
  TRect r = m.Origin;
  OffsetRect(r, screen.X - m.Start.X, screen.Y - m.Start.Y);
  r = KeptInside(r, Desktop().WorkArea());
  wnd::Send(m.Window, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
  if (!WindowMoving()) return;
  SetWindowPos(m.Window, 0, r.Left, r.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void StartWindowMove(HWND window, TPoint screenPoint) {
  if (WindowMoving()) CancelWindowMove();
  wnd::TWindow* w = wnd::Find(window);
  if (!w || w->IsChild()) return;
  Move() = TMove{window, screenPoint, w->Rect};
  wnd::Send(window, WM_ENTERSIZEMOVE);
}

bool WindowMoving() { return Move().Window && IsWindow(Move().Window); }

void WindowMoveTo(TPoint screenPoint) {
  if (WindowMoving()) Step(screenPoint);
}

void EndWindowMove(TPoint screenPoint) {
  if (!WindowMoving()) {
    Move() = TMove();
    return;
  }
  Step(screenPoint);
  CancelWindowMove();
}

void CancelWindowMove() {
  const HWND window = Move().Window;
  Move() = TMove();
  if (IsWindow(window)) wnd::Send(window, WM_EXITSIZEMOVE);
}

}  // namespace vcl
