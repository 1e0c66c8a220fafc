/*
 * Runs one caption move or frame size of a top-level window at a time, kept in a single shared
 * TMove record. StartWindowMove or StartWindowSize fills the record and sends WM_ENTERSIZEMOVE.
 * Each WindowMoveTo then recomputes the rectangle from the press point and the starting rectangle,
 * lets the window adjust it through WM_MOVING or WM_SIZING, and applies it with SetWindowPos.
 * EndWindowMove takes one last step, and CancelWindowMove clears the record and sends
 * WM_EXITSIZEMOVE; starting a new move cancels a running one first.
 */
#include "platform/ui/WindowMoving.h"

#include <algorithm>

#include "platform/ui/Cursors.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MessageNumbers.h"
#include "platform/ui/MessageRecords.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowRecord.h"

namespace vcl {

namespace {

// State of the running move or size; Window 0 means none runs. Start and Origin stay fixed for the
// whole move, so every step is measured from the press, not from the previous step.
struct TMove {
  HWND Window = 0;
  TPoint Start;
  TRect Origin;     // the window's rectangle when the move began
  Integer Edge = 0;  // WMSZ_* while sizing, 0 while moving
  // The track sizes the window answered to WM_GETMINMAXINFO; left empty for a move, which does not
  // read them.
  TMinMaxInfo Limits;
  TRect Wanted;     // where the mouse takes the window at this step of a move
};

TMove& Move() {
  static TMove move;
  return move;
}

TDesktopFollowsWindow& Follows() {
  static TDesktopFollowsWindow follows;
  return follows;
}

// The largest window the desktop can follow.
constexpr Integer MaxFollowedSize = 16384;

// False when no hook was set, so then every frame stops at the desktop's edges.
bool DesktopFollows(HWND window) { return Follows() && Follows()(window); }

// Whether a drag from edge moves any of the sides flagged true; SizedRect asks about one side at a
// time, so a corner answers true for each of its two sides.
bool Drags(Integer edge, bool left, bool top, bool right, bool bottom) {
  switch (edge) {
    case WMSZ_LEFT: return left;
    case WMSZ_RIGHT: return right;
    case WMSZ_TOP: return top;
    case WMSZ_BOTTOM: return bottom;
    case WMSZ_TOPLEFT: return top || left;
    case WMSZ_TOPRIGHT: return top || right;
    case WMSZ_BOTTOMLEFT: return bottom || left;
    case WMSZ_BOTTOMRIGHT: return bottom || right;
    default: return false;
  }
}

// The rectangle a size step gives: the dragged edges follow the mouse within the window's
// limits, and stop at the desktop's edges (where they did not stand beyond them already, and
// unless the desktop follows the window); the other edges stay.
TRect SizedRect(const TMove& m, TPoint screen) {
  TRect desk = Desktop().BoundsRect();
  if (DesktopFollows(m.Window))
    desk = TRect(-MaxFollowedSize, -MaxFollowedSize, MaxFollowedSize, MaxFollowedSize);
  const Integer dx = screen.X - m.Start.X, dy = screen.Y - m.Start.Y;
  const TRect& o = m.Origin;
  TRect r = o;
  const Integer minW = m.Limits.MinTrackSize.X, minH = m.Limits.MinTrackSize.Y;
  const Integer maxW = std::max(m.Limits.MaxTrackSize.X, minW), maxH = std::max(m.Limits.MaxTrackSize.Y, minH);
  // Left edge example: origin (100,100,400,300), press at x=100, minW 100, maxW 1000, desktop left
  // 0. The mouse at x=50 gives clamp(max(50,0),-600,300)=50, and at x=-30 max(-30,0) stops it at
  // 0. A window whose Left already was -20 keeps -20 as its floor, since min(0,-20) is -20.
  if (Drags(m.Edge, true, false, false, false))
    r.Left = std::clamp(std::max(o.Left + dx, std::min(desk.Left, o.Left)), o.Right - maxW, o.Right - minW);
  if (Drags(m.Edge, false, false, true, false))
    r.Right = std::clamp(std::min(o.Right + dx, std::max(desk.Right, o.Right)), o.Left + minW, o.Left + maxW);
  if (Drags(m.Edge, false, true, false, false))
    r.Top = std::clamp(std::max(o.Top + dy, std::min(desk.Top, o.Top)), o.Bottom - maxH, o.Bottom - minH);
  if (Drags(m.Edge, false, false, false, true))
    r.Bottom = std::clamp(std::min(o.Bottom + dy, std::max(desk.Bottom, o.Bottom)), o.Top + minH, o.Top + maxH);
  return r;
}

void Step(TPoint screen) {
  TMove& m = Move();
  if (m.Edge) {
    TRect r = SizedRect(m, screen);
    wnd::Send(m.Window, WM_SIZING, static_cast<WPARAM>(m.Edge), reinterpret_cast<LPARAM>(&r));
    // The WM_SIZING handler may have ended the move or destroyed the window; then its rectangle is
    // not applied.
    if (!WindowMoving()) return;
    SetWindowPos(m.Window, 0, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  // A move shifts the starting rectangle by the mouse's travel: origin (100,100,400,300), press
  // (150,110), mouse (170,90) gives offset (20,-20) and (120,80,420,280).
  TRect r = m.Origin;
  OffsetRect(r, screen.X - m.Start.X, screen.Y - m.Start.Y);
  m.Wanted = r;
  // Kept on the work area before the window sees it, so the WM_MOVING handler starts from the
  // clamped place; Wanted keeps the unclamped one.
  r = KeptInside(r, Desktop().WorkArea());
  wnd::Send(m.Window, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
  if (!WindowMoving()) return;
  SetWindowPos(m.Window, 0, r.Left, r.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void SetDesktopFollowsWindow(TDesktopFollowsWindow follows) { Follows() = std::move(follows); }

void StartWindowMove(HWND window, TPoint screenPoint) {
  if (WindowMoving()) CancelWindowMove();
  wnd::TWindow* w = wnd::Find(window);
  if (!w || w->IsChild()) return;
  Move() = TMove{window, screenPoint, w->Rect, 0, {}, w->Rect};
  wnd::Send(window, WM_ENTERSIZEMOVE);
}

void StartWindowSize(HWND window, Integer edge, TPoint screenPoint) {
  if (WindowMoving()) CancelWindowMove();
  wnd::TWindow* w = wnd::Find(window);
  if (!w || w->IsChild() || edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT) return;
  // The window may narrow the limits: the frame and caption need room, the desktop is the most.
  TMinMaxInfo limits;
  limits.MinTrackSize = TPoint(GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK));
  // The largest size is at least the window's current size, so a window already bigger than the
  // desktop is not shrunk by the first step.
  limits.MaxTrackSize =
      DesktopFollows(window)
          ? TPoint(MaxFollowedSize, MaxFollowedSize)
          : TPoint(std::max(Desktop().Width(), w->Rect.Width()), std::max(Desktop().Height(), w->Rect.Height()));
  wnd::Send(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  // The WM_GETMINMAXINFO handler may destroy the window; then no size starts.
  if (!IsWindow(window)) return;
  Move() = TMove{window, screenPoint, w->Rect, edge, limits, TRect()};
  wnd::Send(window, WM_ENTERSIZEMOVE);
}

// Also false once the window has been destroyed, though the record still names it.
bool WindowMoving() { return Move().Window && IsWindow(Move().Window); }

TRect WindowMoveWanted() { return WindowMoving() && !Move().Edge ? Move().Wanted : TRect(); }

void WindowMoveTo(TPoint screenPoint) {
  if (WindowMoving()) Step(screenPoint);
}

void EndWindowMove(TPoint screenPoint) {
  // Nothing runs or the window is gone: the record is cleared without WM_EXITSIZEMOVE.
  if (!WindowMoving()) {
    Move() = TMove();
    return;
  }
  Step(screenPoint);
  CancelWindowMove();
}

void CancelWindowMove() {
  // The record is cleared before WM_EXITSIZEMOVE goes out, so its handler already sees
  // WindowMoving false and may start a new move.
  const HWND window = Move().Window;
  Move() = TMove();
  if (IsWindow(window)) wnd::Send(window, WM_EXITSIZEMOVE);
}

Integer SizingEdgeOfHit(Integer hit) {
  if (hit == HTGROWBOX) return WMSZ_BOTTOMRIGHT;
  // Relies on HTLEFT..HTBOTTOMRIGHT and WMSZ_LEFT..WMSZ_BOTTOMRIGHT listing the edges in the same
  // order, so the offset from the first code picks the edge.
  if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) return hit - HTLEFT + WMSZ_LEFT;
  return 0;
}

SmallInt SizingCursorOfHit(Integer hit) {
  switch (SizingEdgeOfHit(hit)) {
    case WMSZ_LEFT: case WMSZ_RIGHT: return crSizeWE;
    case WMSZ_TOP: case WMSZ_BOTTOM: return crSizeNS;
    case WMSZ_TOPLEFT: case WMSZ_BOTTOMRIGHT: return crSizeNWSE;
    case WMSZ_TOPRIGHT: case WMSZ_BOTTOMLEFT: return crSizeNESW;
    default: return crDefault;
  }
}

}  // namespace vcl
