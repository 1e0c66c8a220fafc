/*
 * Keeps each window's scroll-bar state (range, page, position, drag position, disabled) in its
 * window record, indexed by SB_HORZ or SB_VERT. A bar is shown or hidden by its WS_HSCROLL or
 * WS_VSCROLL style bit, followed by a frame change. The classic routines read and write that
 * state. The FlatSB routines call them, apart from the flat properties, which are stored
 * separately. GetScrollBarParts works out the bar, arrows, track and thumb in window coordinates;
 * both drawing and mouse tracking use it. One tracking record per process follows a press from
 * StartScrollBarTracking through ScrollBarTrackMove to ScrollBarTrackEnd or
 * CancelScrollBarTracking.
 */
#include "platform/ui/ScrollBars.h"

#include <algorithm>

#include "platform/rtl/Math.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRecord.h"

namespace vcl {

using namespace wnd;

namespace {

// The thumb is never drawn shorter than this many pixels, however large the range.
constexpr Integer MinThumb = 8;

TScrollBarData* BarOf(HWND window, Integer bar) {
  TWindow* w = Find(window);
  // Returns null for an unknown window and for any bar other than horizontal or vertical.
  if (!w || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  return &w->Scroll[bar];
}

Cardinal StyleBit(Integer bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// The largest position the thumb can reach.
Integer MaxPos(const TScrollBarData& d) {
  // With a page, this is the last position that still shows a full page. For example, Min 0, Max
  // 99, Page 10 gives 99 - 9 = 90. Without a page it is Max. The result is never below Min, and
  // Int64 keeps the subtraction from overflowing.
  const Int64 page = d.Page > 0 ? d.Page - 1 : 0;
  return static_cast<Integer>(std::max<Int64>(d.Min, Int64{d.Max} - page));
}

Integer ClampPos(const TScrollBarData& d, Integer pos) { return std::clamp(pos, d.Min, MaxPos(d)); }

bool TrackingBar(HWND window, Integer bar);

// A bar is needed when the range has more than one position and the page does not cover all of it.
// For example, with Min 0 and Max 99, Page 99 gives true and Page 100 gives false. Page 0 means
// there is no page, so the bar is needed whenever Max > Min.
bool NeedsBar(const TScrollBarData& d) {
  if (d.Max <= d.Min) return false;
  return d.Page == 0 || static_cast<Int64>(d.Page) <= Int64{d.Max} - d.Min;
}

// Makes the frame be computed again, since bars take room from the client area. The window is not
// moved, sized, reordered or activated.
void FrameChanged(HWND window, bool redraw) {
  SetWindowPos(window, 0, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                   (redraw ? 0 : SWP_NOREDRAW));
}

void SetBarShown(HWND window, Integer bar, bool show) {
  TWindow* w = Find(window);
  if (!w) return;
  const Cardinal bit = StyleBit(bar);
  // Does nothing if the style bit already matches, so repeated calls cause no extra frame change.
  if (((w->Style & bit) != 0) == show) return;
  if (show) w->Style |= bit;
  else w->Style &= ~bit;
  FrameChanged(window, true);
}

void Redraw(HWND window, bool redraw) {
  if (!redraw) return;
  // The bars are drawn as part of the frame, so this only marks the frame dirty, and only for a
  // window that is actually visible.
  if (TWindow* w = Find(window); w && ReallyVisible(w)) w->FrameDirty = true;
}

// There is a single record for the whole process, since only one press is tracked at a time under
// mouse capture.
struct TTracking {
  HWND Window = 0;
  Integer Bar = SB_VERT;
  Integer Code = -1;  // SB_* request, or -1 while dragging the thumb
  Integer GrabOffset = 0;  // where in the thumb the press was (pixels along the bar)
  bool Active = false;
};
TTracking& Tracking() {
  static TTracking t;
  return t;
}

// True while the user drags this bar's thumb (the track position is the user's then).
bool TrackingBar(HWND window, Integer bar) {
  const TTracking& t = Tracking();
  // Only a thumb drag counts here (Code < 0). Presses on an arrow or on the track do not.
  return t.Active && t.Window == window && t.Bar == bar && t.Code < 0;
}

void SendScroll(HWND window, Integer bar, Integer code, Integer pos) {
  const Cardinal msg = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
  // The position is cast to Word, so only its low 16 bits reach the receiver.
  Send(window, msg, MakeWParam(static_cast<Word>(code), static_cast<Word>(pos)), 0);
}

// The position the thumb would show at a point along the track.
Integer PosAtThumbOffset(HWND window, Integer bar, Integer thumbStart) {
  // Maps the thumb's start pixel to a position in a straight line. For example, with a track of
  // 100 px and a thumb of 20 px, room is 80. With Min 0 and MaxPos 90, a thumb starting 40 px into
  // the track gives 0 + MulDiv(40, 90, 80) = 45.
  const TScrollBarData* d = BarOf(window, bar);
  const TScrollBarParts parts = GetScrollBarParts(window, bar);
  // When there is no thumb, the current position is kept.
  if (!d || parts.Thumb.IsEmpty()) return d ? d->Pos : 0;
  const bool vert = bar == SB_VERT;
  const Integer trackStart = vert ? parts.Track.Top : parts.Track.Left;
  const Integer trackLen = vert ? parts.Track.Height() : parts.Track.Width();
  const Integer thumbLen = vert ? parts.Thumb.Height() : parts.Thumb.Width();
  const Integer room = trackLen - thumbLen;
  if (room <= 0) return d->Min;
  const Integer offset = std::clamp(thumbStart - trackStart, 0, room);
  return d->Min + MulDiv(offset, MaxPos(*d) - d->Min, room);
}

}  // namespace

namespace wnd {

Integer VScrollWidth(const TWindow* w) {
  // A width set through the flat-bar property wins over the system metric, but only once flat bars
  // are set up and only if it is positive.
  return w->Flat.Initialized && w->Flat.CxVScroll > 0 ? w->Flat.CxVScroll : GetSystemMetrics(SM_CXVSCROLL);
}

Integer HScrollHeight(const TWindow* w) {
  return w->Flat.Initialized && w->Flat.CyHScroll > 0 ? w->Flat.CyHScroll : GetSystemMetrics(SM_CYHSCROLL);
}

}  // namespace wnd

// ---- Classic routines ------------------------------------------------------------------------

Integer SetScrollInfo(HWND window, Integer bar, const TScrollInfo& info, bool redraw) {
  // Steps run in this order: range, then page, then position, then clamping against the new range
  // and page. The clamped position is returned.
  TScrollBarData* d = BarOf(window, bar);
  if (!d) return 0;
  const bool wasNeeded = NeedsBar(*d);
  if (info.fMask & SIF_RANGE) {
    d->Min = info.nMin;
    // If Max is below Min, it is raised to Min. For example, nMin 10 and nMax 5 give a range of
    // 10..10.
    d->Max = std::max(info.nMin, info.nMax);
  }
  if (info.fMask & SIF_PAGE) {
    // The page is capped at the number of positions. For example, Min 0 and Max 99 allow a page of
    // at most 100.
    const Int64 range = Int64{d->Max} - d->Min + 1;
    d->Page = static_cast<Integer>(std::min<Int64>(info.nPage, range));
  }
  if (info.fMask & SIF_POS) d->Pos = info.nPos;
  // The position is clamped even when only the range or page changed, so it always stays
  // reachable.
  d->Pos = ClampPos(*d, d->Pos);
  // During the user's thumb drag, TrackPos stays where the user put it.
  if (!TrackingBar(window, bar)) d->TrackPos = d->Pos;
  const Integer pos = d->Pos;
  // Whether the bar is shown is only reconsidered when the range or page changed.
  if (info.fMask & (SIF_RANGE | SIF_PAGE)) {
    const bool needed = NeedsBar(*d);
    // With SIF_DISABLENOSCROLL the bar stays shown and is disabled instead of hidden.
    if (info.fMask & SIF_DISABLENOSCROLL) {
      d->Disabled = !needed;
      SetBarShown(window, bar, true);
    } else if (needed != wasNeeded || needed != ((Find(window)->Style & StyleBit(bar)) != 0)) {
      d->Disabled = false;
      SetBarShown(window, bar, needed);
    }
  }
  Redraw(window, redraw);
  return pos;
}

// Fills only the fields named in fMask and leaves the rest of info unchanged.
bool GetScrollInfo(HWND window, Integer bar, TScrollInfo& info) {
  const TScrollBarData* d = BarOf(window, bar);
  if (!d) return false;
  if (info.fMask & SIF_RANGE) {
    info.nMin = d->Min;
    info.nMax = d->Max;
  }
  if (info.fMask & SIF_PAGE) info.nPage = static_cast<Cardinal>(d->Page);
  if (info.fMask & SIF_POS) info.nPos = d->Pos;
  if (info.fMask & SIF_TRACKPOS) info.nTrackPos = d->TrackPos;
  return true;
}

Integer SetScrollPos(HWND window, Integer bar, Integer pos, bool redraw) {
  TScrollBarData* d = BarOf(window, bar);
  if (!d) return 0;
  const Integer old = d->Pos;
  d->Pos = ClampPos(*d, pos);
  if (!TrackingBar(window, bar)) d->TrackPos = d->Pos;
  Redraw(window, redraw);
  // Returns the position from before the call, not the new clamped one.
  return old;
}

Integer GetScrollPos(HWND window, Integer bar) {
  const TScrollBarData* d = BarOf(window, bar);
  return d ? d->Pos : 0;
}

bool SetScrollRange(HWND window, Integer bar, Integer minPos, Integer maxPos, bool redraw) {
  // This goes through SetScrollInfo, so clamping and showing or hiding the bar happen here too.
  if (!BarOf(window, bar)) return false;
  TScrollInfo info;
  info.fMask = SIF_RANGE;
  info.nMin = minPos;
  info.nMax = maxPos;
  SetScrollInfo(window, bar, info, redraw);
  return true;
}

bool GetScrollRange(HWND window, Integer bar, Integer& minPos, Integer& maxPos) {
  const TScrollBarData* d = BarOf(window, bar);
  if (!d) return false;
  minPos = d->Min;
  maxPos = d->Max;
  return true;
}

bool ShowScrollBar(HWND window, Integer bar, bool show) {
  TWindow* w = Find(window);
  // Accepts horizontal, vertical or both. Only the style bits change; the stored range and
  // position stay as they are.
  if (!w || bar < SB_HORZ || bar > SB_BOTH || bar == SB_CTL) return false;
  Cardinal bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : StyleBit(bar);
  const Cardinal style = show ? (w->Style | bits) : (w->Style & ~bits);
  if (style != w->Style) {
    w->Style = style;
    FrameChanged(window, true);
  }
  return true;
}

bool EnableScrollBar(HWND window, Integer bar, Cardinal arrows) {
  TWindow* w = Find(window);
  if (!w || bar == SB_CTL || bar < SB_HORZ || bar > SB_BOTH) return false;
  // There is no state for each arrow: ESB_DISABLE_BOTH disables the bar, and any other value
  // enables it.
  for (Integer b : {SB_HORZ, SB_VERT})
    if (bar == SB_BOTH || bar == b) w->Scroll[b].Disabled = arrows == ESB_DISABLE_BOTH;
  Redraw(window, true);
  return true;
}

// ---- Flat scroll bars ----------------------------------------------------------------------------

bool InitializeFlatSB(HWND window) {
  // The first call resets the flat properties, with button-face backgrounds. Later calls keep
  // whatever has been set since.
  TWindow* w = Find(window);
  if (!w) return false;
  if (!w->Flat.Initialized) {
    w->Flat = TFlatScrollData();
    w->Flat.Initialized = true;
    w->Flat.HBkgColor = static_cast<Integer>(clBtnFace);
    w->Flat.VBkgColor = static_cast<Integer>(clBtnFace);
  }
  return true;
}

bool UninitializeFlatSB(HWND window) {
  TWindow* w = Find(window);
  if (!w) return false;
  // Clearing the properties brings the bar sizes back to the system metrics, which is why the
  // frame is recomputed.
  w->Flat = TFlatScrollData();
  FrameChanged(window, true);
  return true;
}

bool FlatSB_IsInitialized(HWND window) {
  TWindow* w = Find(window);
  return w && w->Flat.Initialized;
}

// The flat and classic routines share the same state. The FlatSB functions pass straight through
// to the classic ones.
Integer FlatSB_SetScrollPos(HWND window, Integer bar, Integer pos, bool redraw) {
  return SetScrollPos(window, bar, pos, redraw);
}
Integer FlatSB_GetScrollPos(HWND window, Integer bar) { return GetScrollPos(window, bar); }
Integer FlatSB_SetScrollInfo(HWND window, Integer bar, const TScrollInfo& info, bool redraw) {
  return SetScrollInfo(window, bar, info, redraw);
}
bool FlatSB_GetScrollInfo(HWND window, Integer bar, TScrollInfo& info) {
  return GetScrollInfo(window, bar, info);
}
Integer FlatSB_SetScrollRange(HWND window, Integer bar, Integer minPos, Integer maxPos, bool redraw) {
  // The bool result is returned as 1 or 0.
  return SetScrollRange(window, bar, minPos, maxPos, redraw) ? 1 : 0;
}
bool FlatSB_GetScrollRange(HWND window, Integer bar, Integer& minPos, Integer& maxPos) {
  return GetScrollRange(window, bar, minPos, maxPos);
}
bool FlatSB_ShowScrollBar(HWND window, Integer bar, bool show) { return ShowScrollBar(window, bar, show); }
bool FlatSB_EnableScrollBar(HWND window, Integer bar, Cardinal arrows) {
  return EnableScrollBar(window, bar, arrows);
}

bool FlatSB_GetScrollProp(HWND window, Integer index, Integer& value) {
  TWindow* w = Find(window);
  if (!w) return false;
  const TFlatScrollData& f = w->Flat;
  // Also works before InitializeFlatSB. A size that is zero or less falls back to its system
  // metric, and the colours fall back to button face.
  auto size = [](Integer stored, Integer metric) { return stored > 0 ? stored : GetSystemMetrics(metric); };
  switch (index) {
    case WSB_PROP_CYVSCROLL: value = size(f.CyVScroll, SM_CYVSCROLL); return true;
    case WSB_PROP_CXHSCROLL: value = size(f.CxHScroll, SM_CXHSCROLL); return true;
    case WSB_PROP_CYHSCROLL: value = size(f.CyHScroll, SM_CYHSCROLL); return true;
    case WSB_PROP_CXVSCROLL: value = size(f.CxVScroll, SM_CXVSCROLL); return true;
    case WSB_PROP_CXHTHUMB: value = size(f.CxHThumb, SM_CXHTHUMB); return true;
    case WSB_PROP_CYVTHUMB: value = size(f.CyVThumb, SM_CYVTHUMB); return true;
    case WSB_PROP_VBKGCOLOR: value = f.Initialized ? f.VBkgColor : static_cast<Integer>(clBtnFace); return true;
    case WSB_PROP_HBKGCOLOR: value = f.Initialized ? f.HBkgColor : static_cast<Integer>(clBtnFace); return true;
    case WSB_PROP_VSTYLE: value = f.VStyle; return true;
    case WSB_PROP_HSTYLE: value = f.HStyle; return true;
    // Reports which of the two bars are shown.
    case WSB_PROP_WINSTYLE: value = static_cast<Integer>(w->Style & (WS_HSCROLL | WS_VSCROLL)); return true;
    case WSB_PROP_PALETTE: value = 0; return true;
    default: return false;
  }
}

bool FlatSB_SetScrollProp(HWND window, Integer index, NativeInt value, bool redraw) {
  TWindow* w = Find(window);
  // Properties can only be set after InitializeFlatSB.
  if (!w || !w->Flat.Initialized) return false;
  TFlatScrollData& f = w->Flat;
  const Integer v = static_cast<Integer>(value);
  bool frame = false;
  switch (index) {
    case WSB_PROP_CYVSCROLL: f.CyVScroll = v; break;
    case WSB_PROP_CXHSCROLL: f.CxHScroll = v; break;
    // Only the bar thicknesses read by VScrollWidth and HScrollHeight change the frame. The other
    // properties only need a repaint.
    case WSB_PROP_CYHSCROLL: f.CyHScroll = v; frame = true; break;
    case WSB_PROP_CXVSCROLL: f.CxVScroll = v; frame = true; break;
    case WSB_PROP_CXHTHUMB: f.CxHThumb = v; break;
    case WSB_PROP_CYVTHUMB: f.CyVThumb = v; break;
    case WSB_PROP_VBKGCOLOR: f.VBkgColor = v; break;
    case WSB_PROP_HBKGCOLOR: f.HBkgColor = v; break;
    case WSB_PROP_VSTYLE:
    case WSB_PROP_HSTYLE:
      // An unknown style value is refused and nothing is changed.
      if (v != FSB_REGULAR_MODE && v != FSB_ENCARTA_MODE && v != FSB_FLAT_MODE) return false;
      (index == WSB_PROP_VSTYLE ? f.VStyle : f.HStyle) = v;
      break;
    default: return false;
  }
  if (frame) FrameChanged(window, redraw);
  else Redraw(window, redraw);
  return true;
}

Cardinal GetComCtlVersion() { return PlatformFacts().ComCtlVersion; }

// ---- Geometry ------------------------------------------------------------------------------------

TScrollBarParts GetScrollBarParts(HWND window, Integer bar) {
  // Returns empty parts for an unknown window, for any other bar, or for a bar that is not shown.
  // The rectangles are relative to the window's top-left corner.
  TScrollBarParts parts;
  TWindow* w = Find(window);
  if (!w || (bar != SB_HORZ && bar != SB_VERT) || !(w->Style & StyleBit(bar))) return parts;
  const TRect insets = FrameInsets(w);
  const TRect inner(insets.Left, insets.Top, w->Rect.Width() - insets.Right, w->Rect.Height() - insets.Bottom);
  const bool hasV = (w->Style & WS_VSCROLL) != 0, hasH = (w->Style & WS_HSCROLL) != 0;
  const Integer vw = VScrollWidth(w), hh = HScrollHeight(w);
  const bool leftBar = (w->ExStyle & WS_EX_LEFTSCROLLBAR) != 0;
  const bool vert = bar == SB_VERT;
  // The bars lie beside the client area, wherever the window's frame put it: a window that
  // keeps a strip of its own below or above the client (a docked panel) has its bars next to the
  // client, not at the frame's edge.
  const TRect& client = w->Client;
  // Without a client rect, the bars sit at the inner edge of the frame, and the vertical bar stops
  // above the horizontal one.
  const bool clientInside = client.Width() > 0 && client.Height() > 0;
  if (vert) {
    const Integer top = clientInside ? client.Top : inner.Top;
    const Integer bottom = clientInside ? client.Bottom : inner.Bottom - (hasH ? hh : 0);
    parts.Bar = leftBar ? TRect(inner.Left, top, inner.Left + vw, bottom)
                        : TRect(inner.Right - vw, top, inner.Right, bottom);
  } else {
    // The horizontal bar leaves room for the vertical bar on whichever side that bar is.
    const Integer left = inner.Left + (hasV && leftBar ? vw : 0);
    const Integer right = inner.Right - (hasV && !leftBar ? vw : 0);
    const Integer top = clientInside ? client.Bottom : inner.Bottom - hh;
    parts.Bar = TRect(left, top, right, top + hh);
  }
  // A bar with no room returns no parts at all.
  if (parts.Bar.IsEmpty()) return TScrollBarParts();
  const TRect& b = parts.Bar;
  const Integer length = vert ? b.Height() : b.Width();
  // Each arrow is as long as the system metric but at most half the bar. For example, a bar 20 px
  // long with a 17 px metric gets 10 px arrows and an empty track.
  const Integer arrow = std::min(vert ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL), length / 2);
  if (vert) {
    parts.Arrow1 = TRect(b.Left, b.Top, b.Right, b.Top + arrow);
    parts.Arrow2 = TRect(b.Left, b.Bottom - arrow, b.Right, b.Bottom);
    parts.Track = TRect(b.Left, b.Top + arrow, b.Right, b.Bottom - arrow);
  } else {
    parts.Arrow1 = TRect(b.Left, b.Top, b.Left + arrow, b.Bottom);
    parts.Arrow2 = TRect(b.Right - arrow, b.Top, b.Right, b.Bottom);
    parts.Track = TRect(b.Left + arrow, b.Top, b.Right - arrow, b.Bottom);
  }
  const TScrollBarData& d = w->Scroll[bar];
  const Integer trackLen = vert ? parts.Track.Height() : parts.Track.Width();
  // A bar that is disabled or not needed keeps its arrows and track but gets no thumb.
  if (d.Disabled || !NeedsBar(d) || trackLen <= 0) return parts;
  const Int64 range = Int64{d.Max} - d.Min + 1;
  // The thumb size follows page / range. For example, a 200 px track with page 10 over 100
  // positions gives 20 px. Without a page, the system thumb size is used.
  Integer thumb = d.Page > 0 ? static_cast<Integer>(Int64{trackLen} * d.Page / range)
                             : (vert ? GetSystemMetrics(SM_CYVTHUMB) : GetSystemMetrics(SM_CXHTHUMB));
  thumb = std::max(thumb, MinThumb);
  // A thumb that would fill the whole track is left out.
  if (thumb >= trackLen) return parts;
  const Integer span = MaxPos(d) - d.Min;
  // While this bar's thumb is being dragged, the thumb is drawn at the drag position.
  const Integer pos = (Tracking().Active && Tracking().Window == window && Tracking().Bar == bar && Tracking().Code < 0)
                          ? d.TrackPos : d.Pos;
  // Worked example: a 200 px track with a 20 px thumb, Min 0, MaxPos 90 and position 45 gives an
  // offset of MulDiv(180, 45, 90) = 90.
  const Integer offset = span > 0 ? MulDiv(trackLen - thumb, pos - d.Min, span) : 0;
  if (vert) parts.Thumb = TRect(b.Left, parts.Track.Top + offset, b.Right, parts.Track.Top + offset + thumb);
  else parts.Thumb = TRect(parts.Track.Left + offset, b.Top, parts.Track.Left + offset + thumb, b.Bottom);
  return parts;
}

TRect GetScrollBarCorner(HWND window) {
  TWindow* w = Find(window);
  // The corner exists only when both bars are shown. It is where the vertical bar's column meets
  // the horizontal bar's row.
  if (!w || (w->Style & (WS_HSCROLL | WS_VSCROLL)) != (WS_HSCROLL | WS_VSCROLL)) return TRect();
  const TScrollBarParts v = GetScrollBarParts(window, SB_VERT);
  const TScrollBarParts h = GetScrollBarParts(window, SB_HORZ);
  return TRect(v.Bar.Left, h.Bar.Top, v.Bar.Right, h.Bar.Bottom);
}

void DrawScrollBars(HWND window, HDC dc) {
  TWindow* w = Find(window);
  if (!w) return;
  for (Integer bar : {SB_HORZ, SB_VERT}) {
    const TScrollBarParts p = GetScrollBarParts(window, bar);
    if (p.Bar.IsEmpty()) continue;
    // Arrows are drawn inactive when the bar is disabled or not needed, or when the window itself
    // is disabled.
    const bool disabled = w->Scroll[bar].Disabled || !NeedsBar(w->Scroll[bar]) || !w->Enabled();
    FillRect(dc, p.Bar, GetSysColorBrush(COLOR_SCROLLBAR));
    const bool vert = bar == SB_VERT;
    TRect a1 = p.Arrow1, a2 = p.Arrow2;
    const UINT state = disabled ? UINT{DFCS_INACTIVE} : UINT{0};
    const UINT first = vert ? UINT{DFCS_SCROLLUP} : UINT{DFCS_SCROLLLEFT};
    const UINT second = vert ? UINT{DFCS_SCROLLDOWN} : UINT{DFCS_SCROLLRIGHT};
    DrawFrameControl(dc, a1, DFC_SCROLL, first | state);
    DrawFrameControl(dc, a2, DFC_SCROLL, second | state);
    if (!p.Thumb.IsEmpty()) {
      TRect t = p.Thumb;
      DrawEdge(dc, t, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
  }
  const TRect corner = GetScrollBarCorner(window);
  if (!corner.IsEmpty()) FillRect(dc, corner, GetSysColorBrush(COLOR_BTNFACE));
}

// ---- Tracking ----------------------------------------------------------------------------------

void StartScrollBarTracking(HWND window, Integer bar, TPoint screen) {
  TWindow* w = Find(window);
  // Presses on a disabled or unneeded bar start nothing.
  if (!w || (bar != SB_HORZ && bar != SB_VERT)) return;
  if (w->Scroll[bar].Disabled || !NeedsBar(w->Scroll[bar])) return;
  TRect windowRect;
  GetWindowRect(window, windowRect);
  const TPoint p = screen - windowRect.TopLeft();
  const TScrollBarParts parts = GetScrollBarParts(window, bar);
  const bool vert = bar == SB_VERT;
  auto& t = Tracking();
  t = TTracking();
  t.Window = window;
  t.Bar = bar;
  // The press is checked in this order: first arrow, second arrow, thumb, then the track before or
  // after the thumb. A press that hits none of these returns with the record already cleared.
  if (parts.Arrow1.Contains(p)) t.Code = SB_LINEUP;
  else if (parts.Arrow2.Contains(p)) t.Code = SB_LINEDOWN;
  else if (parts.Thumb.Contains(p)) t.Code = -1;
  else if (!parts.Thumb.IsEmpty() && (vert ? p.Y < parts.Thumb.Top : p.X < parts.Thumb.Left)) t.Code = SB_PAGEUP;
  else if (!parts.Thumb.IsEmpty()) t.Code = SB_PAGEDOWN;
  else return;
  // This is worked out for every press but only used when the thumb is dragged.
  t.GrabOffset = vert ? p.Y - parts.Thumb.Top : p.X - parts.Thumb.Left;
  t.Active = true;
  w->Scroll[bar].TrackPos = w->Scroll[bar].Pos;
  // Capture sends later moves and the release to this window, even when the mouse is outside it.
  SetCapture(window);
  // An arrow or track press sends its request at once. A thumb press sends nothing until the mouse
  // moves.
  if (t.Code >= 0) SendScroll(window, bar, t.Code, 0);
}

// A destroyed window counts as the end of tracking.
bool ScrollBarTracking() { return Tracking().Active && IsWindow(Tracking().Window); }

void ScrollBarTrackMove(TPoint screen) {
  auto& t = Tracking();
  // Only thumb drags follow the mouse. SB_THUMBTRACK is sent only when the position actually
  // changes.
  if (!ScrollBarTracking() || t.Code >= 0) return;
  TRect windowRect;
  GetWindowRect(t.Window, windowRect);
  const TPoint p = screen - windowRect.TopLeft();
  const Integer start = (t.Bar == SB_VERT ? p.Y : p.X) - t.GrabOffset;
  const Integer pos = PosAtThumbOffset(t.Window, t.Bar, start);
  TScrollBarData* d = BarOf(t.Window, t.Bar);
  if (!d || d->TrackPos == pos) return;
  d->TrackPos = pos;
  Redraw(t.Window, true);
  SendScroll(t.Window, t.Bar, SB_THUMBTRACK, pos);
}

void ScrollBarTrackEnd(TPoint screen) {
  auto& t = Tracking();
  if (!ScrollBarTracking()) {
    t = TTracking();
    return;
  }
  // A final move makes the release point count for a thumb drag.
  if (t.Code < 0) ScrollBarTrackMove(screen);
  const TTracking done = t;
  const TScrollBarData* d = BarOf(done.Window, done.Bar);
  const Integer finalPos = d ? d->TrackPos : 0;
  // The record is cleared before any message is sent, so handlers see tracking as already over.
  t = TTracking();
  if (GetCapture() == done.Window) ReleaseCapture();
  // SB_THUMBPOSITION is sent only for thumb drags. SB_ENDSCROLL is sent for every press whose
  // window still exists.
  if (done.Code < 0 && d) SendScroll(done.Window, done.Bar, SB_THUMBPOSITION, finalPos);
  if (IsWindow(done.Window)) SendScroll(done.Window, done.Bar, SB_ENDSCROLL, 0);
}

// Ends tracking without sending any scroll messages.
void CancelScrollBarTracking() {
  auto& t = Tracking();
  if (t.Active && GetCapture() == t.Window) ReleaseCapture();
  t = TTracking();
}

}  // namespace vcl
