/*
 * Keeps a position within Min..Max and converts it to pixels and back, so painting, hit testing
 * and input all share one mapping. Setters store a value and invalidate; SetMin and SetMax then
 * re-run SetPosition, so the position is clamped into the new range and OnChange fires only if it
 * moved. ValueToPixel underlies the channel, thumb, tick and selection geometry that DrawTrackBar
 * paints when WM_PAINT reaches DefaultHandler. Keys, the wheel, thumb drags and channel paging all
 * end in SetPosition; paging repeats through one window timer that StopTracking kills on release
 * or cancel mode.
 */
#include "platform/stdctrls/TrackBar.h"

#include <algorithm>

#include "platform/stdctrls/ComCtrlsDrawing.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Timers.h"

namespace vcl {

namespace {

// The one timer that drives channel paging; WMTimer passes any other id to the inherited handler.
constexpr NativeUInt PageTimerId = 1;
// Delay before a held channel press first repeats; MouseDown arms the timer with it.
constexpr Cardinal PageFirstDelay = 400;
// Delay between later repeats; WMTimer re-arms the timer with it on each tick.
constexpr Cardinal PageRepeatInterval = 100;
// Distance of the channel and of the thumb from the control's edges, and the tick marks' room.
constexpr Integer EdgeMargin = 4;
constexpr Integer TickRoom = 5;
// Length of each tick mark across the bar, drawn one pixel clear of the thumb's band.
constexpr Integer TickLength = 3;
// Breadth of the channel across the bar, centred on the middle of the thumb's band.
constexpr Integer ChannelThickness = 4;

}  // namespace

// Captures the mouse while a button is held and joins the tab order so the arrow keys can reach
// it; the default size is a horizontal bar.
TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csOpaque, csGestures};
  SetBounds(0, 0, 150, 45);
  SetTabStop(true);
}

// ---- Values --------------------------------------------------------------------------------------

Integer TTrackBar::Clamp(Integer value) const { return std::clamp(value, FMin, FMax); }

// Raising Min above Max drags Max up with it: 0..10 followed by SetMin(15) gives 15..15, and the
// position 0 is clamped to 15, which fires OnChange.
void TTrackBar::SetMin(Integer value) {
  if (value == FMin) return;
  FMin = value;
  if (FMax < FMin) FMax = FMin;
  Invalidate();
  SetPosition(FPosition);
}

// Lowering Max below Min drags Min down, then the position is clamped again, so after either
// setter Min <= Position <= Max holds.
void TTrackBar::SetMax(Integer value) {
  if (value == FMax) return;
  FMax = value;
  if (FMin > FMax) FMin = FMax;
  Invalidate();
  SetPosition(FPosition);
}

// Clamps first, so an out-of-range value lands on an end; OnChange fires only when the stored
// value changes, so a repeated drag or key event at the same value fires nothing.
void TTrackBar::SetPosition(Integer value) {
  value = Clamp(value);
  if (value == FPosition) return;
  FPosition = value;
  Invalidate();
  Changed();
}

void TTrackBar::Changed() {
  if (OnChange) OnChange(this);
}

// Steps below 1 become 1, so a key, wheel notch or page moves the position unless it is already at
// an end.
void TTrackBar::SetLineSize(Integer value) { FLineSize = std::max<Integer>(value, 1); }
void TTrackBar::SetPageSize(Integer value) { FPageSize = std::max<Integer>(value, 1); }

// ---- Looks ---------------------------------------------------------------------------------------

void TTrackBar::SetOrientation(TTrackBarOrientation value) {
  if (value == FOrientation) return;
  FOrientation = value;
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

// A tick every so many positions: below 1 there would be no step between ticks.
void TTrackBar::SetFrequency(Integer value) {
  CheckPropertyRange("Frequency", value, 1, MaxInt);
  if (value == FFrequency) return;
  FFrequency = value;
  Invalidate();
}

void TTrackBar::SetTickStyle(TTickStyle value) {
  if (value == FTickStyle) return;
  FTickStyle = value;
  Invalidate();
}

void TTrackBar::SetTickMarks(TTickMark value) {
  if (value == FTickMarks) return;
  FTickMarks = value;
  Invalidate();
}

void TTrackBar::SetTick(Integer value) {
  if (value < FMin || value > FMax) return;  // as the system control: ticks outside the range are refused
  // Duplicates are ignored. Ticks left outside a range that is narrowed later stay stored, but
  // TickValues filters them out.
  if (std::find(FTicks.begin(), FTicks.end(), value) != FTicks.end()) return;
  FTicks.push_back(value);
  Invalidate();
}

void TTrackBar::ClearTicks() {
  FTicks.clear();
  Invalidate();
}

// Builds the tick list. Min is always included, Max is added when it differs, and between them
// come either evenly stepped values (tsAuto) or the stored ticks that lie strictly inside the
// range (tsManual). tsNone gives an empty list.
std::vector<Integer> TTrackBar::TickValues() const {
  std::vector<Integer> values;
  if (FTickStyle == tsNone) return values;
  values.push_back(FMin);
  if (FTickStyle == tsAuto) {
    // Never more ticks than pixels along the control, however wide the range.
    const Int64 span = static_cast<Int64>(FMax) - FMin;
    // The number of pixels along the bar, at least 1, so the division below never divides by zero.
    const Int64 room = std::max<Integer>(Vertical() ? FHeight : FWidth, 1);
    // The step is Frequency or the range divided by the pixels and rounded up, whichever is
    // larger: range 0..1000 on a bar 150 pixels wide with Frequency 1 gives a step of 1149/150 =
    // 7.
    const Int64 step = std::max<Int64>(FFrequency, (span + room - 1) / room);
    // Counting in Int64 keeps v += step from overflowing near MaxInt; the loop stops before Max,
    // which is appended below.
    for (Int64 v = static_cast<Int64>(FMin) + step; v < FMax; v += step) values.push_back(static_cast<Integer>(v));
  } else {
    for (Integer v : FTicks)
      if (v > FMin && v < FMax) values.push_back(v);
  }
  // With Min == Max the single tick at Min is enough.
  if (FMax != FMin) values.push_back(FMax);
  std::sort(values.begin(), values.end());
  // Sorting and unique leave the list in ascending order with each value once.
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

void TTrackBar::SetSelStart(Integer value) {
  if (value == FSelStart) return;
  FSelStart = value;
  Invalidate();
}

void TTrackBar::SetSelEnd(Integer value) {
  if (value == FSelEnd) return;
  FSelEnd = value;
  Invalidate();
}

void TTrackBar::SetShowSelRange(bool value) {
  if (value == FShowSelRange) return;
  FShowSelRange = value;
  Invalidate();
}

void TTrackBar::SetThumbLength(Integer value) {
  CheckPropertyRange("ThumbLength", value, 5, MaxControlExtent);
  if (value == FThumbLength) return;
  FThumbLength = value;
  Invalidate();
}

void TTrackBar::SetSliderVisible(bool value) {
  if (value == FSliderVisible) return;
  FSliderVisible = value;
  Invalidate();
}

// ---- Geometry ------------------------------------------------------------------------------------
// Worked out along the channel and across it, then turned into client rectangles.

namespace {

// Builds a rectangle from along/across coordinates. Along is x on a horizontal bar and y on a
// vertical one, so each geometry method is written once for both orientations.
TRect Oriented(bool vertical, Integer alongFrom, Integer acrossFrom, Integer alongTo, Integer acrossTo) {
  return vertical ? TRect(acrossFrom, alongFrom, acrossTo, alongTo) : TRect(alongFrom, acrossFrom, alongTo, acrossTo);
}

}  // namespace

// The channel runs the full length inside EdgeMargin and is centred across on the thumb's band,
// which starts after TickRoom unless the ticks are only at bottom/right. With thumb 20 and
// tmBottomRight, the middle is 4+10 = 14 and the channel spans 12..16 across. The max keeps the
// end from falling before the start on a tiny control.
TRect TTrackBar::ChannelRect() {
  const Integer along = Vertical() ? FHeight : FWidth;
  const Integer thumbStart = EdgeMargin + (FTickMarks == tmBottomRight ? 0 : TickRoom);
  const Integer middle = thumbStart + FThumbLength / 2;
  return Oriented(Vertical(), EdgeMargin, middle - ChannelThickness / 2, std::max(EdgeMargin, along - EdgeMargin),
                  middle + ChannelThickness / 2);
}

// Maps a value linearly onto the pixels between the first and last thumb centres, each inset by
// EdgeMargin plus half the thumb's width. With width 150 and thumb 20: half = 11/2 = 5, first = 9,
// last = 150-1-4-5 = 140. For range 0..10, value 5 gives 9 + 5*131/10 = 74. Values outside the
// range land on an end, and an empty range gives first.
Integer TTrackBar::ValueToPixel(Integer value) {
  const Integer along = Vertical() ? FHeight : FWidth;
  const Integer half = (FThumbLength / 2 + 1) / 2;
  const Integer first = EdgeMargin + half;
  const Integer last = std::max(first, along - 1 - EdgeMargin - half);
  const Int64 span = static_cast<Int64>(FMax) - FMin;
  if (span <= 0) return first;
  const Int64 offset = std::clamp(static_cast<Int64>(value) - FMin, Int64(0), span);
  return first + static_cast<Integer>(offset * (last - first) / span);
}

// Inverse of ValueToPixel, built from its end pixels so the two agree. With first 9, last 140 and
// range 0..10, pixel 74 gives offset 65 and (65*20 + 131)/262 = 5. Pixels beyond the ends clamp,
// and a bar with no room or an empty range gives Min.
Integer TTrackBar::PixelToValue(Integer pixel) {
  const Integer first = ValueToPixel(FMin);
  const Integer last = ValueToPixel(FMax);
  const Int64 span = static_cast<Int64>(FMax) - FMin;
  if (last <= first || span <= 0) return FMin;
  const Int64 offset = std::clamp<Int64>(pixel - first, 0, last - first);
  // The nearest value, halves rounded up.
  const Int64 value = FMin + (offset * span * 2 + (last - first)) / (2 * static_cast<Int64>(last - first));
  return Clamp(static_cast<Integer>(std::clamp<Int64>(value, FMin, FMax)));
}

// The thumb is centred on the position's pixel, FThumbLength/2+1 wide along the channel and
// FThumbLength long across, starting at the thumb band. Thumb 20 at pixel 74 has breadth 11 and
// spans 69..80 along.
TRect TTrackBar::ThumbRect() {
  const Integer breadth = FThumbLength / 2 + 1;
  const Integer centre = ValueToPixel(FPosition);
  const Integer thumbStart = EdgeMargin + (FTickMarks == tmBottomRight ? 0 : TickRoom);
  return Oriented(Vertical(), centre - breadth / 2, thumbStart, centre - breadth / 2 + breadth,
                  thumbStart + FThumbLength);
}

// ---- Drawing -------------------------------------------------------------------------------------

void TTrackBar::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      // With no window handle there is nothing to paint into, so the message falls through to the
      // inherited handler.
      if (!FHandle) break;
      // Painting goes through the virtual DrawTrackBar, so a descendant that overrides it changes
      // what WM_PAINT draws.
      comctrls_drawing::PaintMessage(this, message, [this](HDC dc) { DrawTrackBar(dc); });
      return;
    // The queries below answer straight from the fields.
    case TBM_GETPOS:
      message.Result = FPosition;
      return;
    case TBM_GETRANGEMIN:
      message.Result = FMin;
      return;
    case TBM_GETRANGEMAX:
      message.Result = FMax;
      return;
    case TBM_GETSELSTART:
      message.Result = FSelStart;
      return;
    case TBM_GETSELEND:
      message.Result = FSelEnd;
      return;
    case TBM_SETPOS:
      // Goes through SetPosition, so the value is clamped and OnChange fires as for any other
      // change.
      SetPosition(static_cast<Integer>(message.LParam));
      return;
    case TBM_GETTHUMBRECT:
      // LParam carries a pointer to the caller's rectangle; a zero LParam is ignored.
      if (message.LParam) *reinterpret_cast<TRect*>(message.LParam) = ThumbRect();
      return;
    case TBM_GETCHANNELRECT:
      if (message.LParam) *reinterpret_cast<TRect*>(message.LParam) = ChannelRect();
      return;
    default:
      break;
  }
  inherited::DefaultHandler(message);
}

void TTrackBar::DrawTrackBar(HDC dc) {
  comctrls_drawing::TDcStateGuard guard(dc);
  TCustomStyleServices* services = StyleServices(this);
  const bool themed = ThemeControl(this);
  const Cardinal dpi = static_cast<Cardinal>(FCurrentPPI);
  const TRect client = ClientRect();
  // The background is filled first, so the channel, ticks and thumb paint over it.
  comctrls_drawing::FillColor(dc, client, services->GetSystemColor(Color()));

  TRect channel = ChannelRect();
  if (themed) {
    services->DrawElement(dc, TCustomStyleServices::GetElementDetails(Vertical() ? ttbTrackVert : ttbTrack), channel,
                          nullptr, dpi);
  } else {
    // A copy, because BF_ADJUST shrinks the rectangle to the inside of the edge; the fill then
    // covers only the interior, while the selection uses the unshrunk channel.
    TRect edge = channel;
    DrawEdge(dc, edge, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    comctrls_drawing::FillColor(dc, edge, clWindow);
  }
  // Selection and ticks are drawn before the thumb, so the thumb covers them where they overlap.
  DrawSelection(dc, channel);
  DrawTicks(dc);

  if (FSliderVisible) {
    const TRect thumb = ThumbRect();
    if (themed) {
      // Disabled takes priority over pressed, and pressed over focused, so a focused bar shows a
      // pressed thumb during a drag.
      TThemedTrackBar state = ttbThumbNormal;
      if (!Enabled()) state = ttbThumbDisabled;
      else if (FDragging) state = ttbThumbPressed;
      else if (Focused()) state = ttbThumbFocused;
      services->DrawElement(dc, TCustomStyleServices::GetElementDetails(state), thumb, nullptr, dpi);
    } else {
      TRect face = thumb;
      DrawEdge(dc, face, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
  }
  // Only the classic look gets a focus rectangle; the themed look shows focus through the thumb
  // state.
  if (Focused() && !themed) DrawFocusRect(dc, client);
}

void TTrackBar::DrawSelection(HDC dc, const TRect& channel) {
  if (!FShowSelRange) return;
  // Both ends are clamped into the range; an empty or reversed selection draws nothing.
  const Integer from = Clamp(FSelStart);
  const Integer to = Clamp(FSelEnd);
  if (to <= from) return;
  TRect inner = channel;
  InflateRect(inner, -1, -1);
  const Integer a = ValueToPixel(from);
  // The +1 includes the end pixel, so a selection 2..5 fills from the pixel of 2 through the pixel
  // of 5.
  const Integer b = ValueToPixel(to) + 1;
  const TRect range = Vertical() ? TRect(inner.Left, a, inner.Right, b) : TRect(a, inner.Top, b, inner.Bottom);
  comctrls_drawing::FillColor(dc, range, clHighlight);
}

void TTrackBar::DrawTicks(HDC dc) {
  const std::vector<Integer> ticks = TickValues();
  if (ticks.empty()) return;
  // Each tick is one pixel wide and sits one pixel outside the thumb's band. tmTopLeft leaves out
  // the bottom/right ticks and tmBottomRight the top/left ones.
  const Integer thumbStart = EdgeMargin + (FTickMarks == tmBottomRight ? 0 : TickRoom);
  const Integer thumbEnd = thumbStart + FThumbLength;
  const TColor color = Enabled() ? clBtnText : clGrayText;
  for (Integer value : ticks) {
    const Integer p = ValueToPixel(value);
    if (FTickMarks != tmTopLeft)
      comctrls_drawing::FillColor(dc, Oriented(Vertical(), p, thumbEnd + 1, p + 1, thumbEnd + 1 + TickLength), color);
    if (FTickMarks != tmBottomRight)
      comctrls_drawing::FillColor(dc, Oriented(Vertical(), p, thumbStart - 1 - TickLength, p + 1, thumbStart - 1), color);
  }
}

// ---- Keyboard and mouse --------------------------------------------------------------------------

void TTrackBar::WMGetDlgCode(TWMGetDlgCode& message) { message.Result = DLGC_WANTARROWS; }

void TTrackBar::KeyDown(Word& key, TShiftState shift) {
  inherited::KeyDown(key, shift);
  // The inherited KeyDown may have zeroed the key; in that case nothing more is done.
  if (key == 0) return;
  // Int64, so the position plus a large step cannot overflow before the clamp.
  Int64 next = FPosition;
  switch (key) {
    // Up steps towards Min even on a vertical bar.
    case VK_LEFT:
    case VK_UP: next -= FLineSize; break;
    case VK_RIGHT:
    case VK_DOWN: next += FLineSize; break;
    case VK_PRIOR: next -= FPageSize; break;
    case VK_NEXT: next += FPageSize; break;
    case VK_HOME: next = FMin; break;
    case VK_END: next = FMax; break;
    default: return;
  }
  // Only the keys handled here are consumed; any other key returned above with its value intact.
  key = 0;
  SetPosition(static_cast<Integer>(std::clamp<Int64>(next, FMin, FMax)));
}

void TTrackBar::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  // The alive token is checked again after each call that can run other code, so nothing further
  // touches the control once the token reports it gone.
  if (button == mbLeft && CanFocus() && !Focused()) SetFocus();
  if (!*alive) return;
  inherited::MouseDown(button, shift, x, y);
  if (!*alive || button != mbLeft || !FHandle) return;
  const Integer along = AlongOf(x, y);
  // A press on the visible thumb starts a drag. FGrabOffset keeps the thumb centre at the same
  // distance from the pointer, so the thumb does not jump.
  if (FSliderVisible && ThumbRect().Contains(TPoint(x, y))) {
    FDragging = true;
    FGrabOffset = along - ValueToPixel(FPosition);
    Invalidate();
    return;
  }
  // Any other press pages. The direction is fixed now by which side of the thumb centre was hit,
  // and the first page happens at once.
  FPaging = true;
  FPagePixel = along;
  FPageDirection = along < ValueToPixel(FPosition) ? -1 : 1;
  PageTowards(FPagePixel);
  // The timer is armed only if the control is still alive, still paging and still has a handle.
  if (*alive && FPaging && FHandle) SetTimer(FHandle, PageTimerId, PageFirstDelay);
}

void TTrackBar::MouseMove(TShiftState shift, Integer x, Integer y) {
  inherited::MouseMove(shift, x, y);
  // A drag maps the pointer, less the grab offset, to the nearest value. While paging, only the
  // target pixel follows the mouse; the direction stays as it was.
  if (FDragging) SetPosition(PixelToValue(AlongOf(x, y) - FGrabOffset));
  else if (FPaging) FPagePixel = AlongOf(x, y);
}

void TTrackBar::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  // Releasing the left button ends a drag or paging before the inherited handling runs.
  if (button == mbLeft) StopTracking();
  inherited::MouseUp(button, shift, x, y);
}

bool TTrackBar::DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) {
  auto alive = AliveToken();
  // Inherited handling comes first; if it took the wheel, or the control is gone, the event is
  // reported as handled.
  if (inherited::DoMouseWheel(shift, wheelDelta, mousePos) || !*alive) return true;
  // Partial turns add up, and % keeps the sign. A rest of 0 plus -150 gives one notch and leaves
  // -30, so the position moves up by LineSize.
  FWheelRest += wheelDelta;
  const Integer notches = FWheelRest / WHEEL_DELTA;
  FWheelRest %= WHEEL_DELTA;
  if (notches != 0) {
    const Int64 next = static_cast<Int64>(FPosition) - static_cast<Int64>(notches) * FLineSize;
    SetPosition(static_cast<Integer>(std::clamp<Int64>(next, FMin, FMax)));
  }
  // Returns true even when no whole notch was reached.
  return true;
}

void TTrackBar::WMCancelMode(TWMCancelMode& message) {
  // Cancel mode ends any drag or paging, along with its timer.
  StopTracking();
  Inherited(message);
}

void TTrackBar::StopTracking() {
  // The timer runs only while paging, so only then is it killed.
  if (FPaging && FHandle) KillTimer(FHandle, PageTimerId);
  const bool wasDragging = FDragging;
  FPaging = false;
  FDragging = false;
  // Only a drag changes the thumb's look, so only then is a repaint needed.
  if (wasDragging) Invalidate();
}

void TTrackBar::WMTimer(TWMTimer& message) {
  // Other timer ids belong to the inherited handling.
  if (message.TimerID() != PageTimerId) {
    Inherited(message);
    return;
  }
  // A tick that arrives after tracking ended only kills the timer.
  if (!FPaging) {
    KillTimer(FHandle, PageTimerId);
    return;
  }
  // After the first delay the pages come faster.
  SetTimer(FHandle, PageTimerId, PageRepeatInterval);
  PageTowards(FPagePixel);
}

// Steps one page towards the pixel in the fixed direction. The direction is not recomputed, so
// once the thumb covers or has passed the target, further ticks do nothing, even if the mouse
// moves back behind the thumb.
void TTrackBar::PageTowards(Integer pixel) {
  const TRect thumb = ThumbRect();
  const Integer thumbFrom = Vertical() ? thumb.Top : thumb.Left;
  const Integer thumbTo = Vertical() ? thumb.Bottom : thumb.Right;
  // Paging ends once the thumb has reached (or passed) the mouse.
  if (FPageDirection > 0 ? pixel < thumbTo : pixel >= thumbFrom) return;
  // Int64, so a page near an Integer limit is clamped instead of overflowing.
  const Int64 next = static_cast<Int64>(FPosition) + (FPageDirection > 0 ? FPageSize : -static_cast<Int64>(FPageSize));
  SetPosition(static_cast<Integer>(std::clamp<Int64>(next, FMin, FMax)));
}

}  // namespace vcl
