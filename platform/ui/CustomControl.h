// The controls that paint themselves: TCustomControl (with a window) and TGraphicControl
// (without one, painted inside its parent's window), and TControlCanvas, the canvas that draws
// on a control.
#pragma once
#include "platform/gfx/Canvas.h"
#include "platform/ui/WinControl.h"

namespace vcl {

// A canvas bound to a control: outside painting it draws through a DC of the control's window
// (for a graphic control, of its parent's window, moved to the control's origin and clipped to
// it). Such DCs are given back after the message that took them.
class TControlCanvas : public TCanvas {
  VCL_CLASS(TControlCanvas, TCanvas)
 public:
  TControlCanvas() = default;
  ~TControlCanvas() override;
  TControl* Control() const { return FControl; }
  void SetControl(TControl* value);
  // Gives the window DC back (the next drawing takes a new one).
  void FreeHandle();
  // Right-to-left reading in the text flags when the control reads that way.
  void UpdateTextFlags();

 protected:
  void CreateHandle() override;

 private:
  TControl* FControl = nullptr;
  HDC FDeviceContext = 0;
  HWND FWindowHandle = 0;
};

class TCustomControl : public TWinControl {
  VCL_CLASS(TCustomControl, TWinControl)
 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return FCanvas; }

 protected:
  // Draws the control; the canvas is on the paint DC.
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;
  VCL_MESSAGE(WM_PAINT, WMPaint, TWMPaint)

 private:
  TCanvas* FCanvas;
};

class TGraphicControl : public TControl {
  VCL_CLASS(TGraphicControl, TControl)
 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  TCanvas* Canvas() const { return FCanvas; }

 protected:
  virtual void Paint() {}
  VCL_MESSAGE(WM_PAINT, WMPaint, TWMPaint)

 private:
  TCanvas* FCanvas;
};

}  // namespace vcl
