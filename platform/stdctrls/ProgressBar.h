// The progress bar: a bar filled from Min to Position within Min..Max, in blocks or smooth, or a
// marquee block running on a timer while the amount of work is unknown.
//
// The bar paints itself as the system control would, in its window's default handling of
// WM_PAINT (classic, themed, or in the custom style that applies). In the classic look the
// empty part is exactly the background colour (BackgroundColor, else Color) and the filled part
// exactly clHighlight (unless BarColor is set), so that a descendant may recolour those pixels
// after the control painted. TWinControl's WM_PAINT handling does the double buffering.
#pragma once
#include "platform/ui/Controls.h"

namespace vcl {

enum TProgressBarOrientation { pbHorizontal, pbVertical };
enum TProgressBarStyle { pbstNormal, pbstMarquee };
enum TProgressBarState { pbsNormal, pbsError, pbsPaused };
VCL_ENUM(TProgressBarOrientation, pbHorizontal, pbVertical)
VCL_ENUM(TProgressBarStyle, pbstNormal, pbstMarquee)
VCL_ENUM(TProgressBarState, pbsNormal, pbsError, pbsPaused)

// The progress bar's window messages (commctrl's numbering).
inline constexpr Cardinal PBM_SETRANGE = WM_USER + 1, PBM_SETPOS = WM_USER + 2, PBM_DELTAPOS = WM_USER + 3,
                          PBM_SETSTEP = WM_USER + 4, PBM_STEPIT = WM_USER + 5, PBM_SETRANGE32 = WM_USER + 6,
                          PBM_GETRANGE = WM_USER + 7, PBM_GETPOS = WM_USER + 8, PBM_SETBARCOLOR = WM_USER + 9,
                          PBM_SETMARQUEE = WM_USER + 10, PBM_GETSTEP = WM_USER + 13,
                          PBM_SETSTATE = WM_USER + 16, PBM_GETSTATE = WM_USER + 17;

class TProgressBar : public TWinControl {
  VCL_CLASS(TProgressBar, TWinControl)
 public:
  explicit TProgressBar(TComponent* owner);

  // Position stays within Min..Max; setting Min above Max (or Max below Min) moves the other
  // bound along.
  Integer Min() const { return FMin; }
  void SetMin(Integer value);
  Integer Max() const { return FMax; }
  void SetMax(Integer value);
  Integer Position() const { return FPosition; }
  void SetPosition(Integer value);
  // StepIt adds Step; past Max it starts over at Min (past Min, with a negative step, at Max),
  // as the system control does. StepBy adds delta and stops at the ends.
  Integer Step() const { return FStep; }
  void SetStep(Integer value) { FStep = value; }
  void StepIt();
  void StepBy(Integer delta);

  TProgressBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TProgressBarOrientation value);
  // One solid bar instead of blocks.
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool value);
  // Kept for form files; the bar moves at once either way.
  bool SmoothReverse() const { return FSmoothReverse; }
  void SetSmoothReverse(bool value) { FSmoothReverse = value; }
  // pbstMarquee: a block runs along the bar, one step every MarqueeInterval milliseconds.
  TProgressBarStyle Style() const { return FStyle; }
  void SetStyle(TProgressBarStyle value);
  Integer MarqueeInterval() const { return FMarqueeInterval; }
  void SetMarqueeInterval(Integer value);
  // pbsError shows the bar red, pbsPaused yellow; a paused marquee stands still.
  TProgressBarState State() const { return FState; }
  void SetState(TProgressBarState value);
  // clDefault: clHighlight for the bar, Color for the background.
  TColor BarColor() const { return FBarColor; }
  void SetBarColor(TColor value);
  TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TColor value);

  // Where the marquee block starts now, in pixels along the bar (may be negative while it
  // enters).
  Integer MarqueeOffset() const { return FMarqueeOffset; }

 protected:
  // The rectangle inside the frame, the part filled for Position, and the block size.
  TRect BarRect();
  TRect FilledRect();
  Integer BlockSize();
  // The colours the classic look uses (BarColor/BackgroundColor resolved; state colours).
  TColor ResolvedBarColor();
  TColor ResolvedBackgroundColor();

  // The system control's drawing: frame, background, blocks or bar, marquee.
  virtual void DrawBar(HDC dc);
  void DrawClassic(HDC dc);
  void DrawThemed(HDC dc);

  void CreateWnd() override;
  void DestroyWnd() override;
  void DefaultHandler(TMessage& message) override;

  VCL_MESSAGE(WM_TIMER, WMTimer, TWMTimer)

 private:
  void Changed();
  void UpdateMarqueeTimer();
  void AdvanceMarquee();

  Integer FMin = 0;
  Integer FMax = 100;
  Integer FPosition = 0;
  Integer FStep = 10;
  TProgressBarOrientation FOrientation = pbHorizontal;
  bool FSmooth = false;
  bool FSmoothReverse = false;
  TProgressBarStyle FStyle = pbstNormal;
  Integer FMarqueeInterval = 10;
  TProgressBarState FState = pbsNormal;
  TColor FBarColor = clDefault;
  TColor FBackgroundColor = clDefault;
  Integer FMarqueeOffset = 0;
  bool FMarqueeRunning = false;
};

}  // namespace vcl
