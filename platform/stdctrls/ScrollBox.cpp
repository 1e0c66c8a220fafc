/*
 * Scrolls a container's children: each TControlScrollBar holds one axis's Range, Position and
 * settings for its TScrollingWinControl. CalcAutoRange measures the children into the bars'
 * FRange. UpdateScrollBars decides which bars are needed and calls Update with the visible extent,
 * which sets FCalcRange, the highest position, and the window's scroll info. SetPosition then
 * moves the children through ScrollBy. FAutoRangeCount suspends range recomputation while children
 * move or ranges are written, and FUpdatingScrollBars stops re-entry. Scroll bar messages, the
 * mouse wheel and focus changes all end in SetPosition.
 */
#include "platform/stdctrls/ScrollBox.h"

#include <algorithm>

#include "platform/stdctrls/ExtCtrlsDrawing.h"

namespace vcl {

// ---- TControlScrollBar ---------------------------------------------------------------------------

TControlScrollBar::TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind)
    : FControl(control), FKind(kind) {}

void TControlScrollBar::Assign(TPersistent* source) {
  if (auto* bar = dynamic_cast<TControlScrollBar*>(source)) {
    FIncrement = bar->FIncrement;
    FMargin = bar->FMargin;
    FTracking = bar->FTracking;
    FVisible = bar->FVisible;
    FRange = bar->FRange;
    // The ranges are recomputed before the position is set, so the position is clamped against the
    // new range.
    FControl->UpdateScrollBars();
    SetPosition(bar->FPosition);
    return;
  }
  inherited::Assign(source);
}

Integer TControlScrollBar::Bar() const { return FKind == sbHorizontal ? SB_HORZ : SB_VERT; }

// The increment is kept within 1..32767.
void TControlScrollBar::SetIncrement(Integer value) { FIncrement = std::clamp(value, 1, 32767); }

void TControlScrollBar::SetMargin(Integer value) {
  value = std::max(0, value);
  if (FMargin == value) return;
  FMargin = value;
  // The margin changes the content extent, so the ranges are measured again.
  FControl->CalcAutoRange();
}

void TControlScrollBar::SetRange(Integer value) {
  value = std::max(0, value);
  if (FRange == value) return;
  FRange = value;
  FControl->UpdateScrollBars();
}

void TControlScrollBar::SetVisible(bool value) {
  if (FVisible == value) return;
  FVisible = value;
  FControl->UpdateScrollBars();
}

bool TControlScrollBar::IsScrollBarVisible() const {
  // Without a handle the answer comes from the settings; with one, it comes from the window style
  // bits that the system sets when it shows a bar.
  if (!FControl->HandleAllocated()) return FVisible && FCalcRange > 0;
  const auto style = static_cast<Cardinal>(GetWindowLong(FControl->Handle(), GWL_STYLE));
  return (style & (FKind == sbHorizontal ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

void TControlScrollBar::SetPosition(Integer value) {
  value = std::clamp(value, 0, FCalcRange);
  if (value == FPosition) return;
  // Moving the position forward by 10 gives a delta of -10, which shifts the children left or up.
  const Integer delta = FPosition - value;
  FPosition = value;
  if (FKind == sbHorizontal)
    FControl->ScrollBy(delta, 0);
  else
    FControl->ScrollBy(0, delta);
  // Moves the thumb and redraws it.
  if (FControl->HandleAllocated()) SetScrollPos(FControl->Handle(), Bar(), FPosition, true);
}

void TControlScrollBar::Update(Integer visibleExtent) {
  visibleExtent = std::max(0, visibleExtent);
  // Example: a range of 500 seen through 200 pixels gives a highest position of 300. A hidden bar
  // allows no scrolling.
  FCalcRange = FVisible ? std::max(0, FRange - visibleExtent) : 0;
  FPageSize = visibleExtent;
  if (FControl->HandleAllocated()) {
    TScrollInfo info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    // With nMax = 499 and nPage = 200, the system's highest thumb position is 499 - 200 + 1 = 300,
    // matching FCalcRange.
    info.nMax = FCalcRange > 0 ? FRange - 1 : 0;
    info.nPage = FCalcRange > 0 ? static_cast<Cardinal>(visibleExtent) : 0;
    info.nPos = std::min(FPosition, FCalcRange);
    info.nTrackPos = info.nPos;
    SetScrollInfo(FControl->Handle(), Bar(), info, true);
  }
  // Clamps the position again, scrolling the children back if the range shrank.
  SetPosition(FPosition);
}

void TControlScrollBar::ScrollMessage(Integer code, Integer thumbPos) {
  // A page is at least 1 pixel, so page scrolling always moves.
  const Integer page = std::max(1, FPageSize);
  switch (code) {
    case SB_LINEUP: SetPosition(FPosition - FIncrement); break;
    case SB_LINEDOWN: SetPosition(FPosition + FIncrement); break;
    case SB_PAGEUP: SetPosition(FPosition - page); break;
    case SB_PAGEDOWN: SetPosition(FPosition + page); break;
    case SB_THUMBPOSITION: SetPosition(thumbPos); break;
    case SB_THUMBTRACK:
      // Dragging scrolls live only when Tracking is on; otherwise the position is taken at
      // SB_THUMBPOSITION.
      if (FTracking) SetPosition(thumbPos);
      break;
    case SB_TOP: SetPosition(0); break;
    case SB_BOTTOM: SetPosition(FCalcRange); break;
    default: break;
  }
}

// ---- TScrollingWinControl ------------------------------------------------------------------------

TScrollingWinControl::TScrollingWinControl(TComponent* owner) : TWinControl(owner) {
  FHorzScrollBar = TControlScrollBar::Create(this, sbHorizontal);
  FVertScrollBar = TControlScrollBar::Create(this, sbVertical);
}

TScrollingWinControl::~TScrollingWinControl() {
  FreeAndNil(FHorzScrollBar);
  FreeAndNil(FVertScrollBar);
}

void TScrollingWinControl::SetAutoScroll(bool value) {
  if (FAutoScroll == value) return;
  FAutoScroll = value;
  if (value) {
    CalcAutoRange();
  } else {
    FHorzScrollBar->SetRange(0);
    FVertScrollBar->SetRange(0);
  }
}

void TScrollingWinControl::DisableAutoRange() { ++FAutoRangeCount; }

void TScrollingWinControl::EnableAutoRange() {
  // Unmatched Enable calls are ignored, and only the outermost one recomputes.
  if (FAutoRangeCount == 0) return;
  if (--FAutoRangeCount == 0) CalcAutoRange();
}

void TScrollingWinControl::CalcAutoRange() {
  // The bar checks cover calls made while the bars do not yet exist or are already freed.
  if (!FAutoScroll || FAutoRangeCount > 0 || !FHorzScrollBar || !FVertScrollBar) return;
  // The content ends at the farthest child; aligned children add their extent on their side.
  Integer right = 0, bottom = 0, alignWidth = 0, alignHeight = 0;
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    // Hidden children count only in the designer.
    if (!c->Visible() && !ComponentState().Contains(csDesigning)) continue;
    switch (c->Align()) {
      case alLeft: case alRight: alignWidth += c->Width(); break;
      case alTop: case alBottom: alignHeight += c->Height(); break;
      case alNone:
        // Adding the position turns child coordinates into content coordinates. Example: a child
        // at Left 50, 100 wide, with a position of 30, ends at 180.
        right = std::max(right, FHorzScrollBar->Position() + c->Left() + c->Width());
        bottom = std::max(bottom, FVertScrollBar->Position() + c->Top() + c->Height());
        break;
      default: break;
    }
  }
  ++FAutoRangeCount;  // setting the ranges scrolls, which must not recompute them
  auto done = Finally([&] { --FAutoRangeCount; });
  // The margin is added only when there is some content.
  FHorzScrollBar->FRange = right + alignWidth + (right > 0 || alignWidth > 0 ? FHorzScrollBar->FMargin : 0);
  FVertScrollBar->FRange = bottom + alignHeight + (bottom > 0 || alignHeight > 0 ? FVertScrollBar->FMargin : 0);
  UpdateScrollBars();
}

TSize TScrollingWinControl::FullClientSize() {
  // ClientRect excludes any shown bars, so their sizes are added back to get the room available
  // with no bars.
  TRect r = ClientRect();
  TSize size(r.Width(), r.Height());
  if (!HandleAllocated()) return size;
  const auto style = static_cast<Cardinal>(GetWindowLong(FHandle, GWL_STYLE));
  if (style & WS_VSCROLL) size.cx += GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) size.cy += GetSystemMetrics(SM_CYHSCROLL);
  return size;
}

void TScrollingWinControl::UpdateScrollBars() {
  if (FUpdatingScrollBars || !HandleAllocated() || !FHorzScrollBar || !FVertScrollBar) return;
  FUpdatingScrollBars = true;
  auto done = Finally([&] { FUpdatingScrollBars = false; });
  const TSize full = FullClientSize();
  const Integer barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
  TControlScrollBar* h = FHorzScrollBar;
  TControlScrollBar* v = FVertScrollBar;
  // A bar takes room from the other direction, which may then need its own bar.
  bool needV = v->FVisible && v->FRange > full.cy;
  // Example: full is 300x200, bars are 17 thick, the horizontal range is 310 and the vertical
  // range is 190. needV starts false (190 <= 200), needH is true (310 > 300), then needV becomes
  // true (190 > 183) and needH stays true (310 > 283).
  bool needH = h->FVisible && h->FRange > full.cx - (needV ? barWidth : 0);
  if (needH && !needV) needV = v->FVisible && v->FRange > full.cy - barHeight;
  if (needV) needH = h->FVisible && h->FRange > full.cx - barWidth;
  // Each bar gets the extent left after the other bar takes its room.
  h->Update(full.cx - (needV ? barWidth : 0));
  v->Update(full.cy - (needH ? barHeight : 0));
}

void TScrollingWinControl::ScrollBy(Integer dx, Integer dy) {
  if (dx == 0 && dy == 0) return;
  // Alignment and auto range are held off while the children move, so their SetBounds calls do not
  // trigger a layout or range recomputation on each step.
  DisableAlign();
  ++FAutoRangeCount;
  auto done = Finally([&] {
    --FAutoRangeCount;
    EnableAlign();
  });
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
  }
  // Shifts the painted pixels and invalidates the uncovered strip.
  if (HandleAllocated()) ScrollWindowEx(FHandle, dx, dy, nullptr, nullptr, 0, nullptr, SW_INVALIDATE | SW_ERASE);
}

void TScrollingWinControl::ScrollInView(TControl* control) {
  if (!control || !ContainsControl(control)) return;
  // The control's place in this control's client coordinates.
  TRect r = control->BoundsRect();
  // A nested control's position is converted through screen coordinates.
  if (control->Parent() != this) {
    const TPoint origin = ScreenToClient(control->Parent()->ClientToScreen(TPoint(r.Left, r.Top)));
    r = TRect(origin.X, origin.Y, origin.X + control->Width(), origin.Y + control->Height());
  }
  const TRect client = ClientRect();
  // Example: with a client 200 wide and a control at 220..260, it scrolls by 60 so the control
  // ends at the edge. A control wider than the client is aligned by its start, and a start before
  // 0 scrolls back by that amount.
  auto bring = [](TControlScrollBar* bar, Integer start, Integer end, Integer extent) {
    if (start < 0)
      bar->SetPosition(bar->Position() + start);
    else if (end > extent)
      bar->SetPosition(bar->Position() + (end - start > extent ? start : end - extent));
  };
  bring(FHorzScrollBar, r.Left, r.Right, client.Width());
  bring(FVertScrollBar, r.Top, r.Bottom, client.Height());
}

void TScrollingWinControl::AlignControls(TControl* control, TRect& rect) {
  // The ranges are brought up to date before the children are aligned.
  CalcAutoRange();
  inherited::AlignControls(control, rect);
}

void TScrollingWinControl::AdjustClientRect(TRect& rect) {
  const TRect client = rect;
  // Example: a client of 0,0,200,100 with a horizontal position of 30 and a range of 500 gives
  // -30,0,470,100, so aligned children are placed in content coordinates.
  rect = TRect(client.Left - FHorzScrollBar->Position(), client.Top - FVertScrollBar->Position(),
               client.Left - FHorzScrollBar->Position() + std::max(FHorzScrollBar->Range(), client.Width()),
               client.Top - FVertScrollBar->Position() + std::max(FVertScrollBar->Range(), client.Height()));
  inherited::AdjustClientRect(rect);
}

void TScrollingWinControl::CreateWnd() {
  inherited::CreateWnd();
  // Both calls need the new handle, since the bars live in the window's style and scroll info.
  CalcAutoRange();
  UpdateScrollBars();
}

bool TScrollingWinControl::WheelScroll(TShiftState shift, Integer direction) {
  // Shift, or having no vertical bar, sends the wheel to the horizontal bar.
  TControlScrollBar* bar = shift.Contains(ssShift) || !FVertScrollBar->IsScrollBarVisible() ? FHorzScrollBar : FVertScrollBar;
  if (!bar->IsScrollBarVisible()) return false;
  // Each notch moves three increments, with direction 1 scrolling down or right.
  bar->SetPosition(bar->Position() + direction * 3 * bar->Increment());
  return true;
}

bool TScrollingWinControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
  auto alive = AliveToken();
  // The wheel counts as handled if the inherited code handled it or freed the control.
  if (inherited::DoMouseWheelDown(shift, mousePos) || !*alive) return true;
  return WheelScroll(shift, 1);
}

bool TScrollingWinControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
  auto alive = AliveToken();
  if (inherited::DoMouseWheelUp(shift, mousePos) || !*alive) return true;
  return WheelScroll(shift, -1);
}

void TScrollingWinControl::WMHScroll(TWMHScroll& message) {
  // A nonzero ScrollBar comes from a scroll bar control, not from this window's own bar.
  if (message.ScrollBar() != 0) {
    Inherited(message);
    return;
  }
  TScrollInfo info;
  info.fMask = SIF_TRACKPOS;
  // The track position is read as a full 32-bit value through GetScrollInfo, rather than from the
  // message's 16-bit position field.
  GetScrollInfo(FHandle, SB_HORZ, info);
  FHorzScrollBar->ScrollMessage(message.ScrollCode(), info.nTrackPos);
}

void TScrollingWinControl::WMVScroll(TWMVScroll& message) {
  if (message.ScrollBar() != 0) {
    Inherited(message);
    return;
  }
  TScrollInfo info;
  info.fMask = SIF_TRACKPOS;
  GetScrollInfo(FHandle, SB_VERT, info);
  FVertScrollBar->ScrollMessage(message.ScrollCode(), info.nTrackPos);
}

void TScrollingWinControl::WMSize(TWMSize& message) {
  auto alive = AliveToken();
  Inherited(message);
  // A new size changes the visible extents and so the bars.
  if (*alive) UpdateScrollBars();
}

void TScrollingWinControl::CMFocusChanged(TCMFocusChanged& message) {
  TWinControl* focused = message.Sender();
  // Scrolls the focused descendant into view; the inherited call then lets enclosing containers do
  // the same.
  if (FAutoScroll && focused && focused != this && ContainsControl(focused)) ScrollInView(focused);
  Inherited(message);  // nested containers hear it too
}

void AutoScrollInView(TControl* control) {
  if (!control) return;
  // Every auto-scrolling ancestor is asked in turn, from the innermost outward.
  for (TWinControl* p = control->Parent(); p; p = p->Parent())
    if (auto* scrolling = dynamic_cast<TScrollingWinControl*>(p); scrolling && scrolling->AutoScroll())
      scrolling->ScrollInView(control);
}

// ---- TScrollBox ------------------------------------------------------------------------------------

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csGestures};
  SetBounds(0, 0, 185, 41);
  // A scroll box has a single border by default.
  SetBorderStyle(bsSingle);
}

void TScrollBox::WMEraseBkgnd(TWMEraseBkgnd& message) {
  // The background is erased the way the container's background is drawn.
  message.Result = EraseContainerBackground(this, message.DC(), message.LParam);
}

}  // namespace vcl
