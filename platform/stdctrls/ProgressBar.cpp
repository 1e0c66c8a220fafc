/*
 * Keeps a bar's Min, Max and Position, answers the progress bar window messages, and paints the
 * bar itself in a classic or themed look. Every setter clamps or filters its value and then calls
 * Changed, which only invalidates, so all drawing happens later from WM_PAINT through
 * DefaultHandler, DrawBar and then DrawClassic or DrawThemed. Both looks share the geometry from
 * BarRect, FilledRect and BlockSize. In the marquee style, UpdateMarqueeTimer starts or stops a
 * window timer whenever the style, state or handle changes. Each WM_TIMER then calls
 * AdvanceMarquee, which moves FMarqueeOffset and repaints.
 */
#include "platform/stdctrls/ProgressBar.h"

#include <algorithm>

#include "platform/stdctrls/ComCtrlsDrawing.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Timers.h"

namespace vcl {

namespace {

// WMTimer acts only on this id and hands every other timer id to the inherited handler.
constexpr NativeUInt MarqueeTimerId = 1;
// A running marquee block is this many blocks long.
constexpr Integer MarqueeBlocks = 5;
// Pixels between blocks; a marquee run of 5 blocks has 4 gaps, so it is 5 * (block + gap) - gap
// long.
constexpr Integer BlockGap = 2;
// The system's colours of the error and paused states.
constexpr TColor ErrorBarColor = static_cast<TColor>(RGB(218, 38, 38));
constexpr TColor PausedBarColor = static_cast<TColor>(RGB(218, 203, 38));

}  // namespace

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csOpaque, csGestures};
  // At 17 pixels high, BarRect is 15 high, so BlockSize gives 15 * 2 / 3 = 10.
  SetBounds(0, 0, 150, 17);
}

// ---- Values --------------------------------------------------------------------------------------

void TProgressBar::SetMin(Integer value) {
  if (value == FMin) return;
  FMin = value;
  // Max is moved before the clamp because std::clamp needs lo <= hi. Example: with Min 0, Max 100
  // and Position 50, SetMin(120) makes Max 120 and Position 120.
  if (FMax < FMin) FMax = FMin;
  FPosition = std::clamp(FPosition, FMin, FMax);
  Changed();
}

void TProgressBar::SetMax(Integer value) {
  if (value == FMax) return;
  FMax = value;
  if (FMin > FMax) FMin = FMax;
  FPosition = std::clamp(FPosition, FMin, FMax);
  Changed();
}

// Clamping comes before the comparison, so an out-of-range value that clamps to the current
// position causes no repaint.
void TProgressBar::SetPosition(Integer value) {
  value = std::clamp(value, FMin, FMax);
  if (value == FPosition) return;
  FPosition = value;
  Changed();
}

void TProgressBar::StepIt() {
  // Past the end the bar starts over from the start (from the end for a negative step).
  const Int64 next = static_cast<Int64>(FPosition) + FStep;
  // Example: with Position 95, Step 10 and Max 100, next is 105, so the bar restarts at Min; a
  // next of exactly Max is kept.
  if (next > FMax) SetPosition(FMin);
  else if (next < FMin) SetPosition(FMax);
  else SetPosition(static_cast<Integer>(next));
}

void TProgressBar::StepBy(Integer delta) {
  // Clamping happens in 64 bits before narrowing, so the result always fits in Min..Max;
  // PBM_DELTAPOS comes here.
  const Int64 next = std::clamp(static_cast<Int64>(FPosition) + delta, static_cast<Int64>(FMin), static_cast<Int64>(FMax));
  SetPosition(static_cast<Integer>(next));
}

// Only invalidates; the paint reads the current fields, so several changes cost one repaint.
void TProgressBar::Changed() { Invalidate(); }

// ---- Looks ---------------------------------------------------------------------------------------

void TProgressBar::SetOrientation(TProgressBarOrientation value) {
  if (value == FOrientation) return;
  FOrientation = value;
  // The offset is measured along the axis, so it is restarted whenever the axis changes.
  FMarqueeOffset = 0;
  Changed();
}

void TProgressBar::SetSmooth(bool value) {
  if (value == FSmooth) return;
  FSmooth = value;
  Changed();
}

void TProgressBar::SetStyle(TProgressBarStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  FMarqueeOffset = 0;
  // Starts the timer on a switch to marquee and stops it on a switch away.
  UpdateMarqueeTimer();
  Changed();
}

void TProgressBar::SetMarqueeInterval(Integer value) {
  // The interval is at least 1 ms.
  value = std::max<Integer>(value, 1);
  if (value == FMarqueeInterval) return;
  FMarqueeInterval = value;
  // With the flag cleared, UpdateMarqueeTimer calls SetTimer again for the same window and id,
  // which replaces the running timer with one at the new interval.
  FMarqueeRunning = false;  // restart at the new pace
  UpdateMarqueeTimer();
}

void TProgressBar::SetState(TProgressBarState value) {
  // Values outside the enum are refused before any field changes.
  if (value < pbsNormal || value > pbsPaused) throw EInvalidOperation("Invalid progress bar state");
  if (value == FState) return;
  FState = value;
  // Pausing stops the marquee timer, and leaving pbsPaused restarts it.
  UpdateMarqueeTimer();
  Changed();
}

void TProgressBar::SetBarColor(TColor value) {
  if (value == FBarColor) return;
  FBarColor = value;
  Changed();
}

void TProgressBar::SetBackgroundColor(TColor value) {
  if (value == FBackgroundColor) return;
  FBackgroundColor = value;
  Changed();
}

TColor TProgressBar::ResolvedBarColor() {
  // State colours take precedence over BarColor.
  if (FState == pbsError) return ErrorBarColor;
  if (FState == pbsPaused) return PausedBarColor;
  return FBarColor == clDefault ? clHighlight : FBarColor;
}

TColor TProgressBar::ResolvedBackgroundColor() {
  // clDefault falls back to the control's Color, and the style services map system colour values
  // to real colours.
  return StyleServices(this)->GetSystemColor(FBackgroundColor == clDefault ? Color() : FBackgroundColor);
}

// ---- Marquee -------------------------------------------------------------------------------------

void TProgressBar::CreateWnd() {
  inherited::CreateWnd();
  // A new window has no timer yet, so the flag is cleared before the timer is started for the new
  // handle.
  FMarqueeRunning = false;
  UpdateMarqueeTimer();
}

void TProgressBar::DestroyWnd() {
  // The timer is killed while the handle still exists, before the inherited code destroys the
  // window.
  if (FMarqueeRunning && FHandle) KillTimer(FHandle, MarqueeTimerId);
  FMarqueeRunning = false;
  inherited::DestroyWnd();
}

void TProgressBar::UpdateMarqueeTimer() {
  // A marquee runs only in the marquee style, while not paused, and only with a window handle to
  // own the timer.
  const bool run = FStyle == pbstMarquee && FState != pbsPaused && FHandle != 0;
  if (run && !FMarqueeRunning) {
    // The flag records whether SetTimer succeeded, since it returns 0 on failure.
    FMarqueeRunning = SetTimer(FHandle, MarqueeTimerId, static_cast<Cardinal>(FMarqueeInterval)) != 0;
  } else if (!run && FMarqueeRunning) {
    if (FHandle) KillTimer(FHandle, MarqueeTimerId);
    FMarqueeRunning = false;
  }
}

void TProgressBar::WMTimer(TWMTimer& message) {
  if (message.TimerID() != MarqueeTimerId) {
    Inherited(message);
    return;
  }
  AdvanceMarquee();
}

void TProgressBar::AdvanceMarquee() {
  // Example at the default 150x17: the bar is 148 long, block is 10 + 2 = 12, and the marquee is 5
  // * 12 - 2 = 58. The offset steps 0, 12, …, 144, then 156 >= 148, so it is reset to 12 - 58 =
  // -46. At that point only the fifth block, at 2..12, lies inside the bar. The next tick gives
  // -34.
  const TRect bar = BarRect();
  const Integer length = FOrientation == pbVertical ? bar.Height() : bar.Width();
  const Integer block = BlockSize() + BlockGap;
  const Integer marquee = MarqueeBlocks * block - BlockGap;
  FMarqueeOffset += block;
  // Once the block has left the far end it enters again at the near one.
  if (FMarqueeOffset >= length) FMarqueeOffset = block - marquee;
  Invalidate();
}

// ---- Geometry ------------------------------------------------------------------------------------

TRect TProgressBar::BarRect() {
  TRect r = ClientRect();
  // Leaves one pixel on each side for the frame that DrawClassic draws with DrawEdge.
  InflateRect(r, -1, -1);
  // Keeps the width and height from going negative when the control is smaller than 2 pixels.
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

Integer TProgressBar::BlockSize() {
  const TRect bar = BarRect();
  const Integer across = FOrientation == pbVertical ? bar.Width() : bar.Height();
  // Two thirds of the bar's thickness, but at least 2 pixels.
  return std::max<Integer>(2, across * 2 / 3);
}

TRect TProgressBar::FilledRect() {
  const TRect bar = BarRect();
  const bool vertical = FOrientation == pbVertical;
  const Integer length = vertical ? bar.Height() : bar.Width();
  const Int64 span = static_cast<Int64>(FMax) - FMin;
  // Example: a length of 148 with Min 0, Max 100 and Position 50 gives 148 * 50 / 100 = 74. The
  // product is taken in 64 bits to avoid overflow. When Min equals Max, span is 0 and nothing is
  // filled.
  const Integer filled = span > 0 ? static_cast<Integer>(length * (static_cast<Int64>(FPosition) - FMin) / span) : 0;
  // A vertical bar fills from the bottom up.
  if (vertical) return TRect(bar.Left, bar.Bottom - filled, bar.Right, bar.Bottom);
  return TRect(bar.Left, bar.Top, bar.Left + filled, bar.Bottom);
}

// ---- Drawing -------------------------------------------------------------------------------------

void TProgressBar::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      // Without a handle, WM_PAINT goes on to the inherited handler.
      if (!FHandle) break;
      comctrls_drawing::PaintMessage(this, message, [this](HDC dc) { DrawBar(dc); });
      return;
    case PBM_GETPOS:
      message.Result = FPosition;
      return;
    case PBM_GETRANGE:
      // A nonzero WParam asks for Min and zero asks for Max.
      message.Result = message.WParam ? FMin : FMax;
      return;
    case PBM_GETSTEP:
      message.Result = FStep;
      return;
    case PBM_GETSTATE:
      // The enum starts at 0 while the message's states start at 1.
      message.Result = static_cast<LRESULT>(FState) + 1;  // PBST_NORMAL is 1
      return;
    case PBM_SETPOS: {
      // Like PBM_DELTAPOS and PBM_STEPIT below, the reply is the position from before the change,
      // so it is read first.
      const Integer old = FPosition;
      SetPosition(static_cast<Integer>(message.WParam));
      message.Result = old;
      return;
    }
    case PBM_DELTAPOS: {
      const Integer old = FPosition;
      // Going through NativeInt keeps the sign of a negative delta held in WParam.
      StepBy(static_cast<Integer>(static_cast<NativeInt>(message.WParam)));
      message.Result = old;
      return;
    }
    case PBM_STEPIT: {
      const Integer old = FPosition;
      StepIt();
      message.Result = old;
      return;
    }
    default:
      break;
  }
  inherited::DefaultHandler(message);
}

void TProgressBar::DrawBar(HDC dc) {
  comctrls_drawing::TDcStateGuard guard(dc);
  // ThemeControl decides between the theme's elements and the classic drawing.
  if (ThemeControl(this))
    DrawThemed(dc);
  else
    DrawClassic(dc);
}

void TProgressBar::DrawClassic(HDC dc) {
  TRect client = ClientRect();
  // The background covers the whole client area, and the sunken frame is then drawn on its outer
  // pixel, which BarRect leaves out.
  comctrls_drawing::FillColor(dc, client, ResolvedBackgroundColor());
  DrawEdge(dc, client, BDR_SUNKENOUTER, BF_RECT);
  const TRect bar = BarRect();
  const bool vertical = FOrientation == pbVertical;
  const TColor color = ResolvedBarColor();
  const Integer block = BlockSize();
  SaveDC(dc);
  // The clip keeps a marquee run or a last block that goes past the bar's end from painting over
  // the frame; RestoreDC(dc, -1) removes it again.
  IntersectClipRect(dc, bar.Left, bar.Top, bar.Right, bar.Bottom);
  auto fillSpan = [&](Integer from, Integer to) {  // along the bar, from its start
    // from and to are distances from the bar's start, which is the bottom edge for a vertical bar.
    if (to <= from) return;
    const TRect r = vertical ? TRect(bar.Left, bar.Bottom - to, bar.Right, bar.Bottom - from)
                             : TRect(bar.Left + from, bar.Top, bar.Left + to, bar.Bottom);
    comctrls_drawing::FillColor(dc, r, color);
  };
  auto fillBlocks = [&](Integer from, Integer to) {
    if (FSmooth) {
      fillSpan(from, to);
      return;
    }
    // Whole blocks, the last one allowed past `to` as the system draws it.
    for (Integer at = from; at < to; at += block + BlockGap) fillSpan(at, at + block);
  };
  if (FStyle == pbstMarquee) {
    // This is the same run length that AdvanceMarquee uses. In smooth mode it is drawn as one
    // solid span.
    const Integer length = MarqueeBlocks * (block + BlockGap) - BlockGap;
    fillBlocks(FMarqueeOffset, FMarqueeOffset + length);
  } else {
    const TRect filled = FilledRect();
    fillBlocks(0, vertical ? filled.Height() : filled.Width());
  }
  RestoreDC(dc, -1);
}

void TProgressBar::DrawThemed(HDC dc) {
  TCustomStyleServices* services = StyleServices(this);
  // The control's current PPI is passed to the theme so that the element is drawn for that DPI.
  const Cardinal dpi = static_cast<Cardinal>(FCurrentPPI);
  const bool vertical = FOrientation == pbVertical;
  const TRect client = ClientRect();
  comctrls_drawing::FillColor(dc, client, ResolvedBackgroundColor());
  // The track element is drawn over the resolved background colour.
  services->DrawElement(dc, TCustomStyleServices::GetElementDetails(vertical ? tpBarVert : tpBar), client, nullptr, dpi);
  const TRect bar = BarRect();
  TRect part;
  if (FStyle == pbstMarquee) {
    const Integer block = BlockSize();
    const Integer length = MarqueeBlocks * (block + BlockGap) - BlockGap;
    // The marquee is placed from FMarqueeOffset as in the classic look, and the intersection then
    // cuts off the part that lies before the bar while it enters.
    part = vertical ? TRect(bar.Left, bar.Bottom - FMarqueeOffset - length, bar.Right, bar.Bottom - FMarqueeOffset)
                    : TRect(bar.Left + FMarqueeOffset, bar.Top, bar.Left + FMarqueeOffset + length, bar.Bottom);
    IntersectRect(part, part, bar);
  } else {
    part = FilledRect();
  }
  // An empty part, such as Position at Min or a marquee fully outside the bar, draws nothing more.
  if (part.IsEmpty()) return;
  // The theme's chunk for a normal bar; a chosen colour or a state colour is drawn flat.
  if (FState == pbsNormal && FBarColor == clDefault)
    services->DrawElement(dc, TCustomStyleServices::GetElementDetails(vertical ? tpChunkVert : tpChunk), part, nullptr,
                          dpi);
  else
    comctrls_drawing::FillColor(dc, part, ResolvedBarColor());
}

}  // namespace vcl
