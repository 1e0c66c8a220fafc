// The track bar: a thumb the user slides along a channel to pick a value within Min..Max, with
// tick marks and an optional selection range drawn in the channel.
//
// The bar paints itself as the system control would, in its window's default handling of
// WM_PAINT (classic, themed, or in the custom style that applies). The background is exactly
// the resolved Color and the selection range exactly clHighlight in both looks, so that a
// descendant may recolour those pixels after the control painted. Under a custom style a style
// hook registered for the class may paint instead; it reads the position with the TBM_ messages.
//
// Keys (when focused): Left/Up step back by LineSize, Right/Down forward, Page Up/Down by
// PageSize, Home/End to the ends. The mouse drags the thumb, and a press on the channel beside
// it pages towards the press, repeating while held; each notch of the wheel turned away from the
// user steps back by LineSize (towards the user: forward), as the system control does.
#pragma once
#include <vector>

#include "platform/ui/Controls.h"

namespace vcl {

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle { tsNone, tsAuto, tsManual };
enum TPositionToolTip { ptNone, ptTop, ptLeft, ptBottom, ptRight };
VCL_ENUM(TTrackBarOrientation, trHorizontal, trVertical)
VCL_ENUM(TTickMark, tmBottomRight, tmTopLeft, tmBoth)
VCL_ENUM(TTickStyle, tsNone, tsAuto, tsManual)
VCL_ENUM(TPositionToolTip, ptNone, ptTop, ptLeft, ptBottom, ptRight)

// The track bar's other window messages (commctrl's numbering; TBM_GETPOS and the range are with
// the window messages).
inline constexpr Cardinal TBM_SETPOS = WM_USER + 5, TBM_GETSELSTART = WM_USER + 17, TBM_GETSELEND = WM_USER + 18,
                          TBM_GETTHUMBRECT = WM_USER + 25, TBM_GETCHANNELRECT = WM_USER + 26;

class TTrackBar : public TWinControl {
  VCL_CLASS(TTrackBar, TWinControl)
 public:
  explicit TTrackBar(TComponent* owner);

  // Position stays within Min..Max; setting Min above Max (or Max below Min) moves the other
  // bound along. Every change of Position, in code or by the user, fires OnChange.
  Integer Min() const { return FMin; }
  void SetMin(Integer value);
  Integer Max() const { return FMax; }
  void SetMax(Integer value);
  Integer Position() const { return FPosition; }
  void SetPosition(Integer value);
  // Steps of the arrow keys and of the page keys and channel presses (at least 1).
  Integer LineSize() const { return FLineSize; }
  void SetLineSize(Integer value);
  Integer PageSize() const { return FPageSize; }
  void SetPageSize(Integer value);

  TTrackBarOrientation Orientation() const { return FOrientation; }
  // Swaps width and height when the control is not being loaded.
  void SetOrientation(TTrackBarOrientation value);
  // tsAuto: a tick every Frequency values (and at both ends); tsManual: the ends and SetTick's.
  Integer Frequency() const { return FFrequency; }
  void SetFrequency(Integer value);
  TTickStyle TickStyle() const { return FTickStyle; }
  void SetTickStyle(TTickStyle value);
  TTickMark TickMarks() const { return FTickMarks; }
  void SetTickMarks(TTickMark value);
  void SetTick(Integer value);
  void ClearTicks();
  // The values that have a tick, in order.
  std::vector<Integer> TickValues() const;

  // The range shown in the channel while ShowSelRange (nothing when SelEnd <= SelStart).
  Integer SelStart() const { return FSelStart; }
  void SetSelStart(Integer value);
  Integer SelEnd() const { return FSelEnd; }
  void SetSelEnd(Integer value);
  bool ShowSelRange() const { return FShowSelRange; }
  void SetShowSelRange(bool value);

  // The thumb's length across the channel (its width along it follows).
  Integer ThumbLength() const { return FThumbLength; }
  void SetThumbLength(Integer value);
  bool SliderVisible() const { return FSliderVisible; }
  void SetSliderVisible(bool value);
  // Kept for form files; no tool tip window is shown.
  TPositionToolTip PositionToolTip() const { return FPositionToolTip; }
  void SetPositionToolTip(TPositionToolTip value) { FPositionToolTip = value; }

  // Geometry in client coordinates.
  TRect ChannelRect();
  TRect ThumbRect();
  // The pixel (along the channel) of a value's thumb centre, and the value nearest a pixel.
  Integer ValueToPixel(Integer value);
  Integer PixelToValue(Integer pixel);

  TNotifyEvent OnChange;

 protected:
  // Fires OnChange.
  virtual void Changed();

  // The system control's drawing: background, channel with selection, ticks, thumb.
  virtual void DrawTrackBar(HDC dc);
  void DrawTicks(HDC dc);
  void DrawSelection(HDC dc, const TRect& channel);

  void KeyDown(Word& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  bool DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) override;
  void DefaultHandler(TMessage& message) override;

  VCL_MESSAGE(WM_TIMER, WMTimer, TWMTimer)
  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)
  VCL_MESSAGE(WM_CANCELMODE, WMCancelMode, TWMCancelMode)

 private:
  bool Vertical() const { return FOrientation == trVertical; }
  Integer Clamp(Integer value) const;
  // Along-the-channel coordinate of a client point.
  Integer AlongOf(Integer x, Integer y) const { return Vertical() ? y : x; }
  void PageTowards(Integer pixel);
  void StopTracking();

  Integer FMin = 0;
  Integer FMax = 10;
  Integer FPosition = 0;
  Integer FLineSize = 1;
  Integer FPageSize = 2;
  TTrackBarOrientation FOrientation = trHorizontal;
  Integer FFrequency = 1;
  TTickStyle FTickStyle = tsAuto;
  TTickMark FTickMarks = tmBottomRight;
  std::vector<Integer> FTicks;
  Integer FSelStart = 0;
  Integer FSelEnd = 0;
  bool FShowSelRange = true;
  Integer FThumbLength = 20;
  bool FSliderVisible = true;
  TPositionToolTip FPositionToolTip = ptNone;

  // Mouse tracking: dragging the thumb (grab offset from its centre) or paging towards a point.
  bool FDragging = false;
  Integer FGrabOffset = 0;
  bool FPaging = false;
  Integer FPagePixel = 0;
  Integer FPageDirection = 0;  // +1 towards Max, -1 towards Min, fixed by the press
  Integer FWheelRest = 0;      // wheel turn short of a whole notch
};

}  // namespace vcl
