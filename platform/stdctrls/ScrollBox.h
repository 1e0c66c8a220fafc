// Scroll boxes: containers larger inside than outside. Their scroll bars follow the children
// (the range covers every child) and move them.
#pragma once
#include "platform/ui/Controls.h"

namespace vcl {

enum TScrollBarKind { sbHorizontal, sbVertical };
VCL_ENUM(TScrollBarKind, sbHorizontal, sbVertical)

class TScrollingWinControl;

// One of the two scroll bars of a scrolling control: the extent of the content (Range) and
// the part of it shown at the left or top (Position).
class TControlScrollBar : public TPersistent {
  VCL_CLASS(TControlScrollBar, TPersistent)
 public:
  TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind);
  void Assign(TPersistent* source) override;

  TScrollBarKind Kind() const { return FKind; }
  // Pixels per line (arrow click); 1 to 32767.
  Integer Increment() const { return FIncrement; }
  void SetIncrement(Integer value);
  // Room kept beyond the last child when the range is automatic.
  Integer Margin() const { return FMargin; }
  void SetMargin(Integer value);
  // Kept within 0 .. Range - the visible extent; moving it scrolls the children.
  Integer Position() const { return FPosition; }
  void SetPosition(Integer value);
  // The content's extent; set by the control while AutoScroll is on.
  Integer Range() const { return FRange; }
  void SetRange(Integer value);
  // The thumb drags the content along (else it moves on release).
  bool Tracking() const { return FTracking; }
  void SetTracking(bool value) { FTracking = value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  // True when the bar is shown: visible and the range exceeds what the control shows.
  bool IsScrollBarVisible() const;
  // The largest position.
  Integer ScrollRange() const { return FCalcRange; }

 private:
  friend class TScrollingWinControl;
  Integer Bar() const;
  // Scroll request from the bar (SB_*).
  void ScrollMessage(Integer code, Integer thumbPos);
  // Applies a visible extent: the largest position, the bar's settings, the position kept in range.
  void Update(Integer visibleExtent);

  TScrollingWinControl* FControl;
  TScrollBarKind FKind;
  Integer FIncrement = 8;
  Integer FMargin = 0;
  Integer FPosition = 0;
  Integer FRange = 0;
  Integer FCalcRange = 0;
  Integer FPageSize = 0;
  bool FTracking = false;
  bool FVisible = true;
};

class TScrollingWinControl : public TWinControl {
  VCL_CLASS(TScrollingWinControl, TWinControl)
 public:
  friend class TControlScrollBar;
  explicit TScrollingWinControl(TComponent* owner);
  ~TScrollingWinControl() override;

  TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar; }
  void SetHorzScrollBar(TControlScrollBar* value) { FHorzScrollBar->Assign(value); }
  TControlScrollBar* VertScrollBar() const { return FVertScrollBar; }
  void SetVertScrollBar(TControlScrollBar* value) { FVertScrollBar->Assign(value); }
  // The ranges follow the children (on by default).
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool value);
  // Scrolls so that the control (a child at any depth) is wholly shown where it fits.
  void ScrollInView(TControl* control);
  // Moves every child by (dx, dy) and the window's pixels with them.
  void ScrollBy(Integer dx, Integer dy);
  void DisableAutoRange();
  void EnableAutoRange();
  // Brings the bars up to date with the ranges and the client size.
  void UpdateScrollBars();

 protected:
  // Recomputes the ranges from the children (AutoScroll).
  virtual void CalcAutoRange();
  void AlignControls(TControl* control, TRect& rect) override;
  // Aligned children spread over the whole scrolled area.
  void AdjustClientRect(TRect& rect) override;
  void CreateWnd() override;
  bool DoMouseWheelDown(TShiftState shift, TPoint mousePos) override;
  bool DoMouseWheelUp(TShiftState shift, TPoint mousePos) override;

  VCL_MESSAGE(WM_HSCROLL, WMHScroll, TWMHScroll)
  VCL_MESSAGE(WM_VSCROLL, WMVScroll, TWMVScroll)
  VCL_MESSAGE(WM_SIZE, WMSize, TWMSize)
  // The focus moved to a control: scroll it into view when it is one of ours.
  VCL_MESSAGE(CM_FOCUSCHANGED, CMFocusChanged, TCMFocusChanged)

 private:
  // The client size with no bar shown.
  TSize FullClientSize();
  bool WheelScroll(TShiftState shift, Integer direction);

  TControlScrollBar* FHorzScrollBar = nullptr;
  TControlScrollBar* FVertScrollBar = nullptr;
  bool FAutoScroll = true;
  Integer FAutoRangeCount = 0;
  bool FUpdatingScrollBars = false;
  bool FScrolling = false;
};

class TScrollBox : public TScrollingWinControl {
  VCL_CLASS(TScrollBox, TScrollingWinControl)
 public:
  explicit TScrollBox(TComponent* owner);

 protected:
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
};

// Scrolls every automatically scrolling container around the control so that it shows; what
// a form calls when the focus moves to the control.
void AutoScrollInView(TControl* control);

}  // namespace vcl
