// Update regions, painting, scrolling a window's pixels, and window device contexts.
#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "platform/gfx/PendingFill.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WindowRecord.h"

namespace vcl {
namespace wnd {

namespace {

// The client area with origin 0,0; the default whenever a call gives no rectangle or region.
TRect ClientBox(const TWindow* w) { return TRect(0, 0, w->Client.Width(), w->Client.Height()); }

// A region given as a handle (client coordinates); 0 or a bad handle gives nothing.
TRegion RegionFromHandle(HRGN region) {
  const TRegion* data = GetRegionData(region);
  return data ? *data : TRegion();
}

// The window's DC: on the top-level window's surface, its area the client area (or the whole
// window), clipped to what is visible and, when given, to extra (client coordinates).
HDC MakeWindowDC(TWindow* w, bool wholeWindow, const TRegion* extra) {
  TWindow* top = TopLevelOf(w);
  if (!top) return 0;
  // A top-level window without a surface gets one made here before the DC targets it.
  if (!top->Surface) ResizeSurface(top);
  TDcTarget target;
  target.Surface = top->Surface;
  target.Area = wholeWindow ? WindowRectInTop(w) : ClientRectInTop(w);
  TRegion visible;
  if (extra) {
    // extra comes in client coordinates; moved by the client's place on the top-level surface, it
    // matches the visible region, and its bounds are passed to VisibleRegion before the exact
    // intersection.
    TRegion clip = *extra;
    const TRect client = ClientRectInTop(w);
    clip.Offset(client.Left, client.Top);
    const TRect bounds = clip.Bounds();
    visible = VisibleRegion(w, !wholeWindow, &bounds);
    visible.Intersect(clip);
  } else {
    visible = VisibleRegion(w, !wholeWindow);
  }
  target.VisibleRegion = &visible;
  return CreateTargetDC(target);
}

// Windows the loop handed WM_PAINT to in the current round; a round ends when nothing is left,
// so a window that invalidates itself while painting waits for the next round.
std::unordered_set<HWND>& HandedOut() {
  static std::unordered_set<HWND> set;
  return set;
}

// A pending client update and a dirty frame both count, but only for a window that is really
// visible.
bool NeedsPaint(const TWindow* w) { return (!w->Update.IsEmpty() || w->FrameDirty) && ReallyVisible(w); }

// Visits the windows parents first, the top-level windows back to front.
template <class F>
void ForEachWindow(TWindow* w, F&& f) {
  // The window before its children; the child list is copied because the callback may send
  // messages that add, remove or reorder windows.
  f(w);
  const std::vector<HWND> children = w->Children;
  // Children are taken in reverse, so the back-most is visited first.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (TWindow* c = Find(*it)) ForEachWindow(c, f);
}
template <class F>
void ForEachWindow(F&& f) {
  const std::vector<HWND> tops = System().TopLevels;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (TWindow* t = Find(*it)) ForEachWindow(t, f);
}

void SendNcPaint(TWindow* w) {
  // Cleared before the message goes out, so a handler that dirties the frame again leaves it dirty
  // for the next pass.
  w->FrameDirty = false;
  // Logged in window coordinates covering the whole window; Log maps it to the screen.
  Log(TLogKind::NcPaint, w->Handle, TRect(0, 0, w->Rect.Width(), w->Rect.Height()), false);
  Send(w->Handle, WM_NCPAINT, 1, 0);
}

bool PaintSource(HWND filter, Cardinal filterMin, Cardinal filterMax, bool remove, TMsg& msg) {
  // A filter range that leaves WM_PAINT out gets no paint message; 0,0 means no filter.
  if ((filterMin || filterMax) && (WM_PAINT < filterMin || WM_PAINT > filterMax)) return false;
  auto& handed = HandedOut();
  HWND found = 0;
  std::vector<HWND> frameOnly;
  ForEachWindow([&](TWindow* w) {
    // Only the first window found gets WM_PAINT from this call; once found, the rest of the walk
    // does nothing.
    if (found || !NeedsPaint(w) || (filter && w->Handle != filter)) return;
    // Frame-only windows are collected and sent WM_NCPAINT after the walk, since sending during it
    // could change the tree being visited.
    if (w->Update.IsEmpty()) {
      frameOnly.push_back(w->Handle);
      return;
    }
    // A window already handed WM_PAINT this round is skipped, so one that keeps its update or
    // invalidates while painting cannot hold the loop forever.
    if (handed.count(w->Handle)) {
      // Its WM_PAINT went out and it never validated: drop the update as painted.
      if (!w->ValidatedSincePaint) {
        w->Update.Clear();
        w->UpdateErase = false;
        w->ValidatedSincePaint = true;
      }
      return;
    }
    found = w->Handle;
  });
  // Checked again: an earlier WM_NCPAINT handler may have repainted, hidden or destroyed it.
  for (HWND h : frameOnly)
    if (TWindow* w = Find(h); w && w->FrameDirty && ReallyVisible(w)) SendNcPaint(w);
  if (!found) {
    // Nothing is left: the round ends, and in the next one every window may be handed WM_PAINT
    // again.
    handed.clear();
    return false;
  }
  msg = TMsg();
  msg.hwnd = found;
  msg.message = WM_PAINT;
  msg.time = GetTickCount();
  msg.pt = System().CursorPos;
  // Only a removing fetch counts as handing out; a peek leaves the round unchanged.
  if (remove) {
    handed.insert(found);
    // Reset so the next walk can tell whether BeginPaint or a validate call followed the message.
    if (TWindow* w = Find(found)) w->ValidatedSincePaint = false;
  }
  return true;
}

void Validate(TWindow* w, const TRegion* region) {
  if (region) {
    w->Update.Subtract(*region);
  } else {
    w->Update.Clear();
  }
  // The erase request goes with the last of the update; a partial validate keeps it for what
  // remains.
  if (w->Update.IsEmpty()) w->UpdateErase = false;
  w->ValidatedSincePaint = true;
}

}  // namespace

void Log(TLogKind kind, HWND window, const TRect& rect, bool erase, TPoint delta) {
  // Indexed by the enum's value, so this table lists the kinds in TLogKind's order.
  static const TInvalidationKind kinds[] = {ikInvalidate, ikValidate, ikScroll, ikPaint, ikErase, ikNcPaint};
  TInvalidationEntry e;
  e.Window = window;
  e.Kind = kinds[static_cast<int>(kind)];
  e.Rect = rect;
  e.Erase = erase;
  e.Delta = delta;
  Desktop().AddLogEntry(e);
  // Scrolling and frames change pixels on the screen (painting does too: see BeginPaint).
  if (kind == TLogKind::Scroll || kind == TLogKind::NcPaint) {
    TRect screen = rect;
    if (kind == TLogKind::NcPaint) {
      TRect windowRect;
      // The NcPaint rectangle is window-relative, so the window's screen rectangle gives the
      // offset.
      if (GetWindowRect(window, windowRect)) OffsetRect(screen, windowRect.Left, windowRect.Top);
    } else if (MapWindowRect(window, 0, screen)) {
      // A scroll rectangle is in client coordinates; both where the pixels came from and where
      // they landed are marked dirty.
      TRect moved = screen;  // where the scrolled pixels went
      OffsetRect(moved, delta.X, delta.Y);
      Desktop().AddDirtyRect(moved);
    }
    Desktop().AddDirtyRect(screen);
  }
}

void InstallHooks() {
  auto& sys = System();
  if (sys.HooksInstalled) return;
  sys.HooksInstalled = true;
  SetWindowDCProvider([](HWND window, bool wholeWindow) -> HDC {
    TWindow* w = Find(window);
    if (!w) return 0;
    // Drawing outside WM_PAINT may touch any of the window.
    TRect screen;
    if (GetWindowRect(window, screen)) Desktop().AddDirtyRect(screen);
    return MakeWindowDC(w, wholeWindow, nullptr);
  });
  SetPaintMessageSource(&PaintSource);
  SetCursorPosProvider([] { return System().CursorPos; });
}

void AddUpdate(TWindow* w, const TRegion& region, bool erase, bool allChildren) {
  // A window that is not really visible collects no update; SetWindowPos adds a whole-client
  // update when it is shown.
  if (!ReallyVisible(w)) return;
  TRegion r = region;
  r.Intersect(ClientBox(w));
  if (r.IsEmpty()) return;
  w->Update.Union(r);
  if (erase) w->UpdateErase = true;
  // With WS_CLIPCHILDREN the children get nothing unless allChildren forces them.
  if (!allChildren && (w->Style & WS_CLIPCHILDREN)) return;
  for (HWND h : w->Children) {
    TWindow* c = Find(h);
    if (!c || !c->Visible() || !r.Intersects(c->Rect)) continue;
    TRegion part = r;
    part.Intersect(c->Rect);
    // Example: child Rect (10,10,110,60), Client (2,2,98,48), r (0,0,20,20). The part is
    // (10,10,20,20), then (0,0,10,10) in child-window coordinates, which reaches outside the
    // client and so dirties the frame. Then it becomes (-2,-2,8,8), which the recursive call cuts
    // to (0,0,8,8).
    part.Offset(-c->Rect.Left, -c->Rect.Top);
    if (!TRegion(c->Client).Covers(part.Bounds())) c->FrameDirty = true;
    part.Offset(-c->Client.Left, -c->Client.Top);
    AddUpdate(c, part, erase, allChildren);
  }
}

void PaintWindowNow(TWindow* w) {
  const HWND h = w->Handle;
  if (w->Update.IsEmpty()) {
    // Nothing in the client to paint: only a dirty frame gets its WM_NCPAINT.
    if (w->FrameDirty) SendNcPaint(w);
    return;
  }
  Log(TLogKind::Paint, h, w->Update.Bounds(), w->UpdateErase);
  // Reset before the synchronous WM_PAINT so the check after it sees whether the handler
  // validated.
  w->ValidatedSincePaint = false;
  Send(h, WM_PAINT, 0, 0);
  // A handler that never called BeginPaint or a validate call has its update dropped, so the same
  // area is not painted again on every call.
  if (TWindow* after = Find(h); after && !after->ValidatedSincePaint) Validate(after, nullptr);
}

}  // namespace wnd

using namespace wnd;

// ---- Invalidation ------------------------------------------------------------------------------

bool InvalidateRect(HWND window, const TRect* rect, bool erase) {
  TWindow* w = Find(window);
  if (!w) return false;
  // A null rect invalidates the whole client; the log records the rectangle as asked, before
  // AddUpdate cuts it to the client.
  const TRect r = rect ? *rect : ClientBox(w);
  Log(TLogKind::Invalidate, window, r, erase);
  AddUpdate(w, TRegion(r), erase, false);
  return true;
}

bool InvalidateRgn(HWND window, HRGN region, bool erase) {
  TWindow* w = Find(window);
  if (!w) return false;
  // A null region means the whole client; a bad handle gives an empty region and adds nothing.
  const TRegion r = region ? RegionFromHandle(region) : TRegion(ClientBox(w));
  Log(TLogKind::Invalidate, window, r.Bounds(), erase);
  AddUpdate(w, r, erase, false);
  return true;
}

bool ValidateRect(HWND window, const TRect* rect) {
  TWindow* w = Find(window);
  if (!w) return false;
  Log(TLogKind::Validate, window, rect ? *rect : ClientBox(w), false);
  if (rect) {
    const TRegion r(*rect);
    Validate(w, &r);
  } else {
    Validate(w, nullptr);
  }
  return true;
}

bool ValidateRgn(HWND window, HRGN region) {
  TWindow* w = Find(window);
  if (!w) return false;
  if (!region) return ValidateRect(window, nullptr);
  const TRegion r = RegionFromHandle(region);
  Log(TLogKind::Validate, window, r.Bounds(), false);
  Validate(w, &r);
  return true;
}

bool GetUpdateRect(HWND window, TRect* rect, bool erase) {
  TWindow* w = Find(window);
  if (!w) return false;
  if (rect) *rect = w->Update.Bounds();
  // The erase flag is cleared before WM_ERASEBKGND is sent, so a handler that asks for the update
  // again does not erase twice.
  if (erase && w->UpdateErase && !w->Update.IsEmpty()) {
    w->UpdateErase = false;
    const TRegion update = w->Update;
    HDC dc = MakeWindowDC(w, false, &update);
    Log(TLogKind::Erase, window, update.Bounds(), true);
    Send(window, WM_ERASEBKGND, dc, 0);
    DeleteDC(dc);
  }
  // Answers from the update as the erase handler left it, which may have validated it.
  return !w->Update.IsEmpty();
}

Integer GetUpdateRgn(HWND window, HRGN region, bool erase) {
  TWindow* w = Find(window);
  if (!w) return RGN_ERROR;
  GetUpdateRect(window, nullptr, erase);
  // Found again: the WM_ERASEBKGND sent above may have destroyed the window.
  w = Find(window);
  if (!w) return RGN_ERROR;
  // The caller's region is emptied and rebuilt as the union of the update's rectangles.
  SetRectRgn(region, 0, 0, 0, 0);
  for (const TRect& r : w->Update.Rects()) {
    HRGN part = CreateRectRgnIndirect(r);
    CombineRgn(region, region, part, RGN_OR);
    DeleteObject(part);
  }
  if (w->Update.IsEmpty()) return NULLREGION;
  return w->Update.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

TRegion GetUpdateRegion(HWND window) {
  TWindow* w = Find(window);
  return w ? w->Update : TRegion();
}

bool UpdateWindow(HWND window) {
  TWindow* w = Find(window);
  if (!w) return false;
  if (NeedsPaint(w)) PaintWindowNow(w);
  return true;
}

bool RedrawWindow(HWND window, const TRect* rect, HRGN region, Cardinal flags) {
  TWindow* w = Find(window);
  if (!w) return false;
  // True only when neither a rectangle nor a region was given; only then does RDW_FRAME dirty the
  // frame.
  const bool whole = !rect && !region;
  // A region takes precedence over a rectangle when both are given.
  const TRegion area = region ? RegionFromHandle(region) : TRegion(rect ? *rect : ClientBox(w));
  const bool children = (flags & RDW_ALLCHILDREN) != 0;
  // RDW_INVALIDATE wins over RDW_VALIDATE when both are set.
  if (flags & RDW_INVALIDATE) {
    Log(TLogKind::Invalidate, window, area.Bounds(), (flags & RDW_ERASE) != 0);
    AddUpdate(w, area, (flags & RDW_ERASE) != 0, children);
    if ((flags & RDW_FRAME) && whole && ReallyVisible(w)) w->FrameDirty = true;
  } else if (flags & RDW_VALIDATE) {
    Log(TLogKind::Validate, window, area.Bounds(), false);
    std::function<void(TWindow*, const TRegion&)> validate = [&](TWindow* v, const TRegion& part) {
      Validate(v, &part);
      if (flags & RDW_NOFRAME) v->FrameDirty = false;
      if (!children) return;
      for (HWND h : v->Children)
        if (TWindow* c = Find(h)) {
          TRegion sub = part;
          sub.Intersect(c->Rect);
          // From parent-client to child-client coordinates, after keeping only the part over the
          // child's window rectangle.
          sub.Offset(-c->Rect.Left - c->Client.Left, -c->Rect.Top - c->Client.Top);
          validate(c, sub);
        }
    };
    validate(w, area);
  }
  // Applied after the invalidation, so it overrides an RDW_ERASE in the same call.
  if (flags & RDW_NOERASE) w->UpdateErase = false;
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    // Gathered first, parents before children, because painting sends messages that can change the
    // tree; without RDW_ALLCHILDREN only the window itself is listed.
    std::vector<HWND> order;
    ForEachWindow(w, [&](TWindow* v) {
      if (v == w || children) order.push_back(v->Handle);
    });
    for (HWND h : order) {
      TWindow* v = Find(h);
      if (!v || !NeedsPaint(v)) continue;
      if (flags & RDW_UPDATENOW) {
        PaintWindowNow(v);
      } else {
        // RDW_ERASENOW alone: frame and background now, with WM_PAINT left for the message loop.
        if (v->FrameDirty) SendNcPaint(v);
        if (v->UpdateErase) GetUpdateRect(h, nullptr, true);
      }
    }
  }
  return true;
}

// ---- Scrolling -----------------------------------------------------------------------------------

Integer ScrollWindowEx(HWND window, Integer dx, Integer dy, const TRect* scroll, const TRect* clip,
                       HRGN update, TRect* updateRect, Cardinal flags) {
  TWindow* w = Find(window);
  if (!w) return RGN_ERROR;
  const TRect client = ClientBox(w);
  // Both the scrolled box and the clip are cut to the client; null means the whole client.
  const TRect source = scroll ? IntersectionOf(*scroll, client) : client;
  const TRect clipBox = clip ? IntersectionOf(*clip, client) : client;
  Log(TLogKind::Scroll, window, source, false, TPoint(dx, dy));

  // What can move: source pixels that are on screen, landing inside the clip and on screen.
  const TRect clientInTop = ClientRectInTop(w);
  // Visible pixels are found in top-level surface coordinates and cut to the surface's extent,
  // which is empty without a surface, before switching to client coordinates.
  TRegion visible = VisibleRegion(w, true);
  TWindow* top = TopLevelOf(w);
  cairo_surface_t* surface = top ? top->Surface : nullptr;
  visible.Intersect(surface ? TRect(0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface))
                            : TRect());
  visible.Offset(-clientInTop.Left, -clientInTop.Top);  // client coordinates from here on
  // Where pixels land: for a 100-row client scrolled by dy = -10, rows 0..100 shift to -10..90,
  // and keeping them within the clip and the visible area leaves rows 0..90.
  TRegion moved = visible;
  moved.Intersect(source);
  moved.Offset(dx, dy);
  moved.Intersect(clipBox);
  moved.Intersect(visible);

  if (!moved.IsEmpty() && (dx || dy)) {
    if (surface) {
      // Pending drawing is written into the surface and flushed before its bytes are read, so the
      // copy moves what actually shows.
      FillPending(surface);
      cairo_surface_flush(surface);
      const int stride = cairo_image_surface_get_stride(surface);
      const int height = cairo_image_surface_get_height(surface);
      unsigned char* data = cairo_image_surface_get_data(surface);
      // The whole surface is copied so that overlapping source and destination rows read the old
      // pixels.
      const std::vector<unsigned char> snapshot(data, data + static_cast<size_t>(stride) * height);
      for (const TRect& r : moved.Rects()) {
        for (Integer y = r.Top; y < r.Bottom; ++y) {
          const Integer ty = y + clientInTop.Top;
          // Each destination row ty is read from row ty - dy, and each column x from x - dx, at
          // four bytes per pixel.
          const Integer sy = ty - dy;
          std::memcpy(data + static_cast<size_t>(ty) * stride + static_cast<size_t>(r.Left + clientInTop.Left) * 4,
                      snapshot.data() + static_cast<size_t>(sy) * stride +
                          static_cast<size_t>(r.Left + clientInTop.Left - dx) * 4,
                      static_cast<size_t>(r.Width()) * 4);
        }
      }
      cairo_surface_mark_dirty(surface);
    }
  }

  // The pending update inside the box moves with the pixels.
  if (!w->Update.IsEmpty() && (dx || dy)) {
    // The moved part is cut to the clip; the part of the update outside the box stays as it was.
    TRegion inside = w->Update;
    inside.Intersect(source);
    TRegion rest = w->Update;
    rest.Subtract(source);
    inside.Offset(dx, dy);
    inside.Intersect(clipBox);
    rest.Union(inside);
    w->Update = rest;
  }

  // The uncovered strip: what of the box (inside the clip) received no pixels.
  TRegion invalid(IntersectionOf(source, clipBox));
  if (dx || dy) {
    TRegion shifted(source);
    shifted.Offset(dx, dy);
    shifted.Intersect(clipBox);
    invalid.Union(shifted);
    // Continuing the example: box rows 0..100 joined with shifted rows 0..90, less the 0..90 that
    // received pixels, leaves the strip of rows 90..100.
    invalid.Subtract(moved);
  } else {
    // Without a shift nothing is uncovered.
    invalid.Clear();
  }

  if (flags & SW_SCROLLCHILDREN) {
    for (HWND h : std::vector<HWND>(w->Children)) {
      TWindow* c = Find(h);
      // Without a scroll box every child moves; with one, only children the box overlaps move.
      if (!c || (scroll && !IntersectionOf(c->Rect, source).Width())) continue;
      SetWindowPos(h, 0, c->Rect.Left + dx, c->Rect.Top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    // Found again: moving the children sends messages that may destroy the window.
    w = Find(window);
    if (!w) return RGN_ERROR;
  }

  if (flags & SW_INVALIDATE) {
    if (!invalid.IsEmpty()) Log(TLogKind::Invalidate, window, invalid.Bounds(), (flags & SW_ERASE) != 0);
    // With SW_SCROLLCHILDREN the uncovered strip is added to the children too.
    AddUpdate(w, invalid, (flags & SW_ERASE) != 0, (flags & SW_SCROLLCHILDREN) != 0);
  }
  // The out-parameters are filled whether or not SW_INVALIDATE is set.
  if (updateRect) *updateRect = invalid.Bounds();
  if (update) {
    SetRectRgn(update, 0, 0, 0, 0);
    for (const TRect& r : invalid.Rects()) {
      HRGN part = CreateRectRgnIndirect(r);
      CombineRgn(update, update, part, RGN_OR);
      DeleteObject(part);
    }
  }
  if (invalid.IsEmpty()) return NULLREGION;
  return invalid.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool ScrollWindow(HWND window, Integer dx, Integer dy, const TRect* scroll, const TRect* clip) {
  const Cardinal flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
  return ScrollWindowEx(window, dx, dy, scroll, clip, 0, nullptr, flags) != RGN_ERROR;
}

// ---- Painting ----------------------------------------------------------------------------------

HDC BeginPaint(HWND window, TPaintStruct& paint) {
  paint = TPaintStruct();
  TWindow* w = Find(window);
  if (!w) return 0;
  // A dirty frame is painted before the client, and the window is looked up again since WM_NCPAINT
  // may destroy it.
  if (w->FrameDirty && ReallyVisible(w)) {
    SendNcPaint(w);
    w = Find(window);
    if (!w) return 0;
  }
  const TRegion update = w->Update;
  const bool erase = w->UpdateErase;
  // The update is taken and the window validated before any drawing, so invalidations made while
  // painting wait for the next WM_PAINT.
  Validate(w, nullptr);
  w->InPaint = true;
  paint.rcPaint = update.Bounds();
  TRect onScreen = paint.rcPaint;
  // The paint rectangle in screen coordinates is marked for the desktop to show again.
  if (MapWindowRect(window, 0, onScreen)) Desktop().AddDirtyRect(onScreen);
  paint.hdc = MakeWindowDC(w, false, &update);
  if (erase) {
    Log(TLogKind::Erase, window, paint.rcPaint, true);
    // fErase is true when WM_ERASEBKGND returned 0, leaving the background for the WM_PAINT
    // handler.
    paint.fErase = Send(window, WM_ERASEBKGND, paint.hdc, 0) == 0;
  }
  return paint.hdc;
}

bool EndPaint(HWND window, const TPaintStruct& paint) {
  if (TWindow* w = Find(window)) w->InPaint = false;
  if (paint.hdc) DeleteDC(paint.hdc);
  return true;
}

// ---- The cursor --------------------------------------------------------------------------------

bool GetCursorPos(TPoint& point) {
  point = System().CursorPos;
  return true;
}

bool SetCursorPos(Integer x, Integer y) {
  const TDesktop& desk = Desktop();
  // Kept on the desktop: with a desktop 800 wide, x = 900 becomes 799 and x = -5 becomes 0.
  System().CursorPos = TPoint(std::clamp(x, 0, desk.Width() - 1), std::clamp(y, 0, desk.Height() - 1));
  return true;
}

}  // namespace vcl
