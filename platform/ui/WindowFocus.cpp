// Keyboard focus, mouse capture and the active top-level window.
#include "platform/ui/WindowRecord.h"

namespace vcl {

using namespace wnd;

namespace {
// A top-level window can be activated unless it is null, being destroyed or marked
// WS_EX_NOACTIVATE.
bool CanActivate(const TWindow* top) {
  return top && !top->Destroying && !(top->ExStyle & WS_EX_NOACTIVATE);
}
}  // namespace

HWND GetFocus() { return System().Focus; }

// Returns 0 for a handle that is unknown, being destroyed or inside a disabled chain of parents.
// Otherwise it first activates the target's top-level window, then sends WM_KILLFOCUS to the old
// window and WM_SETFOCUS to the new one. Passing 0 clears the focus. It returns the previous
// focus.
HWND SetFocus(HWND window) {
  auto& sys = System();
  const HWND old = sys.Focus;
  if (window == old) return old;
  TWindow* w = nullptr;
  if (window) {
    w = Find(window);
    if (!w || w->Destroying) return 0;
    // A window in a disabled branch cannot take the focus.
    for (TWindow* v = w; v; v = v->IsChild() ? Find(v->Parent) : nullptr)
      if (!v->Enabled()) return 0;
    TWindow* top = TopLevelOf(w);
    if (top->Handle != sys.Active && CanActivate(top)) {
      SetActiveWindow(top->Handle);
      // Activation may itself have put the focus here or destroyed the window, and either way
      // nothing is left to do.
      if (sys.Focus == window || !Find(window)) return old;
    }
  }
  // Activation may have moved the focus already.
  const HWND current = sys.Focus;
  if (current == window) return old;
  sys.Focus = window;
  if (current && Find(current)) Send(current, WM_KILLFOCUS, window, 0);
  // The old window's handler may have moved the focus elsewhere already.
  if (window && sys.Focus == window && Find(window)) Send(window, WM_SETFOCUS, current, 0);
  return old;
}

HWND GetCapture() { return System().Capture; }

HWND SetCapture(HWND window) {
  auto& sys = System();
  const HWND old = sys.Capture;
  // Unknown windows are ignored. Only the window losing the capture is told, with the new holder
  // in lParam.
  if (window && !Find(window)) return old;
  if (old == window) return old;
  sys.Capture = window;
  if (old && Find(old)) Send(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(window));
  return old;
}

bool ReleaseCapture() {
  auto& sys = System();
  const HWND old = sys.Capture;
  if (!old) return true;
  sys.Capture = 0;
  if (Find(old)) Send(old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND GetActiveWindow() { return System().Active; }

HWND SetActiveWindow(HWND window) { return Activate(window, WA_ACTIVE); }

HWND wnd::Activate(HWND window, Word state) {
  auto& sys = System();
  const HWND old = sys.Active;
  TWindow* w = Find(window);
  // Only live top-level windows can be active. Activating the active window again just raises it.
  if (window && (!w || w->IsChild() || w->Destroying)) return 0;
  if (old == window) {
    if (w) BringWindowToTop(window);
    return old;
  }
  sys.Active = window;
  if (old && Find(old)) {
    Send(old, WM_NCACTIVATE, 0, 0);
    Send(old, WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(window));
  }
  // The focus stays in the active window.
  if (sys.Focus && (!window || (sys.Focus != window && !IsChild(window, sys.Focus)))) {
    const HWND lost = sys.Focus;
    sys.Focus = 0;
    if (Find(lost)) Send(lost, WM_KILLFOCUS, 0, 0);
  }
  // Checked again because handlers of the messages above may have moved the activation or
  // destroyed the window.
  if (window && sys.Active == window && Find(window)) {
    BringWindowToTop(window);
    Send(window, WM_NCACTIVATE, 1, 0);
    Send(window, WM_ACTIVATE, state, static_cast<LPARAM>(old));
  }
  return old;
}

HWND GetForegroundWindow() { return System().Active; }

bool SetForegroundWindow(HWND window) {
  if (!Find(window)) return false;
  // Activates the window's root and returns true even when that activation is refused.
  SetActiveWindow(GetAncestor(window, GA_ROOT));
  return true;
}

bool BringWindowToTop(HWND window) {
  return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace vcl
