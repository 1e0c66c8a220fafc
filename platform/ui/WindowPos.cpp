// Visibility, enabling, positions and z-order, coordinates and hit testing of windows.
#include <algorithm>
#include <unordered_map>

#include "platform/ui/Desktop.h"
#include "platform/ui/WindowRecord.h"

namespace vcl {

using namespace wnd;

namespace {

// Sends WM_WINDOWPOSCHANGED with the final position (the default processing sends WM_SIZE and
// WM_MOVE from it).
void NotifyPosChanged(TWindow* w, Cardinal flags) {
  TWindowPos pos;
  pos.hwnd = w->Handle;
  pos.x = w->Rect.Left;
  pos.y = w->Rect.Top;
  pos.cx = w->Rect.Width();
  pos.cy = w->Rect.Height();
  pos.flags = flags;
  Send(w->Handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

}  // namespace

// ---- Visibility and enabling ---------------------------------------------------------------------

bool IsWindowVisible(HWND window) {
  TWindow* w = Find(window);
  return w && ReallyVisible(w);
}

bool IsWindowEnabled(HWND window) {
  TWindow* w = Find(window);
  return w && w->Enabled();
}

bool EnableWindow(HWND window, bool enable) {
  TWindow* w = Find(window);
  if (!w) return false;
  // Returns whether the window was disabled before; a call that changes nothing sends no
  // WM_ENABLE.
  const bool wasDisabled = !w->Enabled();
  if (wasDisabled == !enable) return wasDisabled;
  auto& sys = System();
  if (!enable) {
    w->Style |= WS_DISABLED;
    // Disabling drops the capture and the focus held by the window or any window inside it.
    if (sys.Capture == window) ReleaseCapture();
    if (sys.Focus && (sys.Focus == window || IsChild(window, sys.Focus))) SetFocus(0);
  } else {
    w->Style &= ~WS_DISABLED;
  }
  Send(window, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

bool ShowWindow(HWND window, Integer command) {
  TWindow* w = Find(window);
  if (!w) return false;
  const bool wasVisible = w->Visible();
  Cardinal flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  switch (command) {
    case SW_HIDE:
      flags |= SWP_HIDEWINDOW | SWP_NOACTIVATE;
      break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
    case SW_SHOWMINNOACTIVE:
      flags |= SWP_SHOWWINDOW | SWP_NOACTIVATE;
      break;
    default:
      flags |= SWP_SHOWWINDOW;
      // The default commands bring a top-level window to the top and activate it; a child only
      // shows, keeping its z-order and the activation.
      if (w->IsChild()) flags |= SWP_NOACTIVATE;
      else flags &= ~SWP_NOZORDER;
      break;
  }
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, flags);
  return wasVisible;
}

// ---- Positions ---------------------------------------------------------------------------------

bool SetWindowPos(HWND window, HWND insertAfter, Integer x, Integer y, Integer cx, Integer cy,
                  Cardinal flags) {
  // A shared reference keeps the record alive while handlers of the messages sent below may
  // destroy the window.
  TWindowPtr keep = FindShared(window);
  TWindow* w = keep.get();
  if (!w || w->Destroying) return false;
  auto& sys = System();

  TWindowPos pos;
  pos.hwnd = window;
  pos.hwndInsertAfter = insertAfter;
  pos.x = (flags & SWP_NOMOVE) ? w->Rect.Left : x;
  pos.y = (flags & SWP_NOMOVE) ? w->Rect.Top : y;
  // SWP_NOMOVE and SWP_NOSIZE keep the current values; negative sizes become 0.
  pos.cx = (flags & SWP_NOSIZE) ? w->Rect.Width() : std::max(0, cx);
  pos.cy = (flags & SWP_NOSIZE) ? w->Rect.Height() : std::max(0, cy);
  pos.flags = flags;
  if (!(flags & SWP_NOSENDCHANGING)) {
    Send(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!Find(window)) return false;
    // The WM_WINDOWPOSCHANGING handler may rewrite position, size and flags; the flags are read
    // back from it.
    flags = pos.flags;
  }
  // Clamped after the handler, so its values too stay within MaxWindowExtent and MaxWindowPlace.
  pos.cx = std::clamp(pos.cx, 0, MaxWindowExtent);
  pos.cy = std::clamp(pos.cy, 0, MaxWindowExtent);
  pos.x = std::clamp(pos.x, -MaxWindowPlace, MaxWindowPlace);
  pos.y = std::clamp(pos.y, -MaxWindowPlace, MaxWindowPlace);

  const TRect oldRect = w->Rect;
  const TRect newRect = Bounds(pos.x, pos.y, pos.cx, pos.cy);
  const bool moved = newRect.TopLeft() != oldRect.TopLeft();
  const bool sized = newRect.Size() != oldRect.Size();
  const bool wasShown = ReallyVisible(w);
  // Show and hide are true only when they change the state, so showing a shown window sends no
  // WM_SHOWWINDOW.
  const bool show = (flags & SWP_SHOWWINDOW) && !w->Visible();
  const bool hide = (flags & SWP_HIDEWINDOW) && w->Visible();

  // Z-order.
  bool reordered = false;
  if (!(flags & SWP_NOZORDER)) {
    auto& list = SiblingList(w);
    const HWND after = pos.hwndInsertAfter;
    if (!w->IsChild()) {
      // HWND_TOPMOST and HWND_NOTOPMOST set or clear a top-level window's topmost style before it
      // is placed.
      if (after == HWND_TOPMOST) w->ExStyle |= WS_EX_TOPMOST;
      else if (after == HWND_NOTOPMOST) w->ExStyle &= ~WS_EX_TOPMOST;
    }
    auto old = std::find(list.begin(), list.end(), window);
    const auto oldIndex = old - list.begin();
    list.erase(old);
    if (after == HWND_BOTTOM) {
      list.push_back(window);
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
      // A child goes to the front of its list; a top-level window is placed by InsertTopLevel.
      if (w->IsChild()) list.insert(list.begin(), window);
      else InsertTopLevel(w);
    } else {
      auto it = std::find(list.begin(), list.end(), after);
      // An insertAfter that is not in the list puts the window at the front.
      list.insert(it == list.end() ? list.begin() : it + 1, window);
    }
    // Owned windows stay above their owner.
    if (!w->IsChild()) {
      std::vector<HWND> owned;
      for (HWND h : list)
        if (TWindow* o = Find(h); o && o->Owner == window) owned.push_back(h);
      for (HWND h : owned) {
        auto self = std::find(list.begin(), list.end(), window);
        auto at = std::find(list.begin(), list.end(), h);
        // An owned window already in front of its owner stays; one behind is moved to just in
        // front of it.
        if (at < self) continue;
        list.erase(at);
        list.insert(std::find(list.begin(), list.end(), window), h);
      }
    }
    // Reordered only when the window's index changed, so a z-order request that changes nothing
    // exposes nothing.
    reordered = (std::find(list.begin(), list.end(), window) - list.begin()) != oldIndex;
  }

  if (moved || sized) {
    w->Rect = newRect;
    if (sized) ResizeSurface(w);
  }
  // A new frame may change the client size while the window keeps its own (a strip given to a
  // docked panel, a scroll bar shown): the window hears of its new client size all the same.
  bool clientSized = false;
  if (sized || (flags & SWP_FRAMECHANGED)) {
    const TSize oldClient = w->Client.Size();
    RecalcFrame(w);
    // RecalcFrame may send messages, so the window is checked again.
    if (!Find(window)) return false;
    clientSized = w->Client.Size() != oldClient;
  }
  if (show) w->Style |= WS_VISIBLE;
  if (hide) w->Style &= ~WS_VISIBLE;

  const bool shown = ReallyVisible(w);
  // What has to be painted again: the parent where the window was and is, the window itself.
  if (!(flags & SWP_NOREDRAW)) {
    if (wasShown && (moved || sized || hide || reordered)) ExposeParent(w, oldRect);
    if (shown && (show || moved || sized || reordered)) {
      if (w->IsChild() && (show || moved || reordered)) ExposeParent(w, w->Rect);
      const TRect client(0, 0, w->Client.Width(), w->Client.Height());
      // The whole client is invalidated when the window is shown, moved, sized with CS_HREDRAW or
      // CS_VREDRAW, or is top-level; a child sized without those gets only the newly exposed part.
      if (show || moved || (sized && (w->ClassStyle & (CS_HREDRAW | CS_VREDRAW))) || !w->IsChild()) {
        AddUpdate(w, TRegion(client), true, true);
      } else if (sized) {
        TRegion exposed(client);
        // The old client size is the old window size less the new frame. A 200x100 window with an
        // 8-pixel-wide frame grown to 300x100 has a client 292 wide; the old 192 columns are
        // subtracted, leaving columns 192..292.
        exposed.Subtract(TRect(0, 0, oldRect.Width() - (w->Rect.Width() - w->Client.Width()),
                               oldRect.Height() - (w->Rect.Height() - w->Client.Height())));
        AddUpdate(w, exposed, true, true);
      }
      w->FrameDirty = true;
    } else if (shown && (flags & SWP_FRAMECHANGED)) {
      w->FrameDirty = true;
    }
  }

  if (show || hide) {
    Send(window, WM_SHOWWINDOW, show ? 1 : 0, 0);
    if (!Find(window)) return false;
  }
  if (hide) {
    if (sys.Capture && (sys.Capture == window || IsChild(window, sys.Capture))) ReleaseCapture();
    if (sys.Focus && (sys.Focus == window || IsChild(window, sys.Focus))) {
      // Focus inside a hidden child moves to its parent; focus inside a hidden top-level window
      // goes nowhere.
      if (w->IsChild()) SetFocus(w->Parent);
      else SetFocus(0);
    }
    if (sys.Active == window) {
      sys.Active = 0;
      Send(window, WM_NCACTIVATE, 0, 0);
      Send(window, WM_ACTIVATE, WA_INACTIVE, 0);
      // A hidden active window is deactivated, and the activation passes to its owner when that
      // owner is really visible.
      if (TWindow* owner = Find(w->Owner); owner && ReallyVisible(owner)) SetActiveWindow(owner->Handle);
    }
  }
  if (!Find(window)) return false;
  // A top-level window shown without SWP_NOACTIVATE or WS_EX_NOACTIVATE becomes active.
  if (show && !w->IsChild() && !(flags & SWP_NOACTIVATE) && !(w->ExStyle & WS_EX_NOACTIVATE))
    SetActiveWindow(window);
  if (!Find(window)) return false;
  if (moved || sized || show || hide || (flags & SWP_FRAMECHANGED)) {
    Cardinal changed = flags;
    // SWP_NOMOVE and SWP_NOSIZE report what did not change, whatever the caller passed; a changed
    // client size clears SWP_NOSIZE so the default processing still sends WM_SIZE.
    if (!moved) changed |= SWP_NOMOVE;
    if (!sized) changed |= SWP_NOSIZE;
    if (clientSized) changed &= ~static_cast<Cardinal>(SWP_NOSIZE);
    NotifyPosChanged(w, changed);
  }
  // Reports whether the window outlived the messages sent along the way.
  return Find(window) != nullptr;
}

bool MoveWindow(HWND window, Integer x, Integer y, Integer width, Integer height, bool repaint) {
  return SetWindowPos(window, 0, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

namespace {
struct TDeferredPos {
  HWND Window, InsertAfter;
  Integer X, Y, Cx, Cy;
  Cardinal Flags;
};
// Open batches by handle; a batch lives from BeginDeferWindowPos until EndDeferWindowPos or a
// failed DeferWindowPos.
std::unordered_map<HDWP, std::vector<TDeferredPos>>& DeferredBatches() {
  static std::unordered_map<HDWP, std::vector<TDeferredPos>> batches;
  return batches;
}
}  // namespace

HDWP BeginDeferWindowPos(Integer numWindows) {
  // Handles count up from 1, so 0 stays free to mean failure, which a negative count gets.
  static HDWP next = 1;
  if (numWindows < 0) return 0;
  const HDWP h = next++;
  DeferredBatches()[h].reserve(static_cast<size_t>(numWindows));
  return h;
}

HDWP DeferWindowPos(HDWP info, HWND window, HWND insertAfter, Integer x, Integer y, Integer cx, Integer cy,
                    Cardinal flags) {
  auto& batches = DeferredBatches();
  auto it = batches.find(info);
  if (it == batches.end()) return 0;
  // A handle that is no window discards the whole batch, so later calls with this batch handle
  // fail.
  if (!Find(window)) {
    batches.erase(it);
    return 0;
  }
  it->second.push_back({window, insertAfter, x, y, cx, cy, flags});
  return info;
}

bool EndDeferWindowPos(HDWP info) {
  auto& batches = DeferredBatches();
  auto it = batches.find(info);
  if (it == batches.end()) return false;
  // The batch leaves the map before it is applied, so SetWindowPos handlers may open or end other
  // batches; positions apply in the order deferred.
  const std::vector<TDeferredPos> batch = std::move(it->second);
  batches.erase(it);
  for (const auto& p : batch) SetWindowPos(p.Window, p.InsertAfter, p.X, p.Y, p.Cx, p.Cy, p.Flags);
  return true;
}

bool GetWindowRect(HWND window, TRect& rect) {
  TWindow* w = Find(window);
  if (!w) return false;
  rect = w->Rect;
  // A child's Rect is in its parent's client coordinates, and the parent's client origin turns it
  // into screen coordinates; a top-level Rect is already on the screen.
  if (w->IsChild())
    if (TWindow* parent = Find(w->Parent)) {
      const TPoint origin = ClientOrigin(parent);
      OffsetRect(rect, origin.X, origin.Y);
    }
  return true;
}

bool GetClientRect(HWND window, TRect& rect) {
  TWindow* w = Find(window);
  if (!w) return false;
  rect = TRect(0, 0, w->Client.Width(), w->Client.Height());
  return true;
}

bool GetClientRectInWindow(HWND window, TRect& rect) {
  TWindow* w = Find(window);
  if (!w) return false;
  // The client rectangle offset by the frame, in the window's own coordinates, unlike
  // GetClientRect.
  rect = w->Client;
  return true;
}

bool ClientToScreen(HWND window, TPoint& point) {
  TWindow* w = Find(window);
  if (!w) return false;
  point = point + ClientOrigin(w);
  return true;
}

bool ScreenToClient(HWND window, TPoint& point) {
  TWindow* w = Find(window);
  if (!w) return false;
  point = point - ClientOrigin(w);
  return true;
}

Integer MapWindowPoints(HWND from, HWND to, TPoint* points, Integer count) {
  TPoint delta(0, 0);
  // A handle of 0 stands for the screen, whose origin adds nothing.
  if (from) {
    TWindow* w = Find(from);
    if (!w) return 0;
    delta = delta + ClientOrigin(w);
  }
  if (to) {
    TWindow* w = Find(to);
    if (!w) return 0;
    delta = delta - ClientOrigin(w);
  }
  for (Integer i = 0; i < count; ++i) points[i] = points[i] + delta;
  // The offset packed as two 16-bit words, x low and y high; an offset of (-5, 10) gives low word
  // 0xFFFB and high word 0x000A.
  return static_cast<Integer>(MakeLong(static_cast<Word>(delta.X), static_cast<Word>(delta.Y)));
}

bool MapWindowRect(HWND from, HWND to, TRect& rect) {
  TPoint p[2] = {rect.TopLeft(), rect.BottomRight()};
  // Checked first, since MapWindowPoints returns 0 both on failure and for a zero offset.
  if ((from && !IsWindow(from)) || (to && !IsWindow(to))) return false;
  MapWindowPoints(from, to, p, 2);
  rect = TRect(p[0], p[1]);
  return true;
}

namespace {
HWND DeepestAt(TWindow* w, TPoint screen) {
  // w contains the point; a shown child under it takes it, front to back. A disabled child
  // leaves the point to w.
  const TPoint local = screen - ClientOrigin(w);
  // A point on the frame, outside the client, stays with w.
  if (!TRect(0, 0, w->Client.Width(), w->Client.Height()).Contains(local)) return w->Handle;
  for (HWND h : w->Children) {
    TWindow* c = Find(h);
    if (!c || !c->Visible() || !c->Rect.Contains(local)) continue;
    // The first child containing the point wins; a disabled one keeps the point for w rather than
    // passing it to a child behind.
    return c->Enabled() ? DeepestAt(c, screen) : w->Handle;
  }
  return w->Handle;
}
}  // namespace

TRect TWindow::ShownRect() const {
  // An empty ScreenClip means no clip; a clip that misses the window shows nothing.
  if (ScreenClip.IsEmpty()) return Rect;
  TRect shown;
  return IntersectRect(shown, Rect, ScreenClip) ? shown : TRect();
}

bool SetWindowClipRect(HWND window, const TRect& screenRect) {
  TWindow* w = Find(window);
  // Only top-level windows take a clip; setting the same clip again changes nothing.
  if (!w || w->IsChild()) return false;
  if (w->ScreenClip == screenRect) return true;
  // What showed before and what shows now are both new pixels.
  if (w->Visible()) Desktop().AddDirtyRect(w->ShownRect());
  w->ScreenClip = screenRect.IsEmpty() ? TRect() : screenRect;
  if (w->Visible()) Desktop().AddDirtyRect(w->ShownRect());
  return true;
}

TRect GetWindowClipRect(HWND window) {
  const TWindow* w = Find(window);
  return w ? w->ScreenClip : TRect();
}

HWND WindowFromPoint(TPoint screenPoint) {
  for (HWND h : System().TopLevels) {
    TWindow* t = Find(h);
    // Top-level windows are tried front to back, each by the part its clip leaves showing.
    if (!t || !t->Visible() || !t->ShownRect().Contains(screenPoint)) continue;
    return DeepestAt(t, screenPoint);
  }
  return 0;
}

HWND ChildWindowFromPointEx(HWND parent, TPoint clientPoint, Cardinal flags) {
  TWindow* w = Find(parent);
  if (!w) return 0;
  // Outside the client gives 0, and a point over no matching child gives the parent itself; only
  // direct children are tried, front to back.
  if (!TRect(0, 0, w->Client.Width(), w->Client.Height()).Contains(clientPoint)) return 0;
  for (HWND h : w->Children) {
    TWindow* c = Find(h);
    if (!c || !c->Rect.Contains(clientPoint)) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !c->Visible()) continue;
    if ((flags & CWP_SKIPDISABLED) && !c->Enabled()) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->ExStyle & WS_EX_TRANSPARENT)) continue;
    return h;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, TPoint clientPoint) {
  return ChildWindowFromPointEx(parent, clientPoint, CWP_ALL);
}

Cardinal GetDpiForWindow(HWND window) {
  // Every window reports the desktop's pixels per inch; a handle that is no window gets 0.
  return IsWindow(window) ? static_cast<Cardinal>(Desktop().PixelsPerInch()) : 0;
}

}  // namespace vcl
