// Unit VktCtrls, up-down part: the platform's up-down with a gradient face painted over its two
// system-drawn buttons, in hot and pressed looks, flat or fine.
#pragma once
#include "base/VktCtrlsPanels.h"
#include "platform/stdctrls/UpDown.h"
#include "platform/ui/CustomControl.h"

namespace VktCtrls {
using namespace vcl;
using VktGraph::TVkGradient;

class TVkUpDown : public TUpDown {
  VCL_CLASS(TVkUpDown, TUpDown)
 public:
  explicit TVkUpDown(TComponent* owner);
  ~TVkUpDown() override;
  void AfterConstruction() override;

  TVkGradient* Gradient() const { return FGradient; }
  void SetGradient(TVkGradient* value);
  // Fine: each button has a one-pixel bevel; Flat: no bevel until pressed.
  bool Fine() const { return FFine; }
  void SetFine(bool value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);

  // Vertical: the top half (previous) and the bottom half (next); horizontal: left and right.
  // A middle line of an odd size belongs to neither.
  TRect PrevButtonRect();
  TRect NextButtonRect();

 protected:
  virtual TVkGradient* CreateGradient();
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;

  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TCMMouseEnter)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
  VCL_MESSAGE(WM_PAINT, WMPaint, TWMPaint)

 private:
  void GradientChanged(TObject* sender);
  void PaintButton(const TRect& rect, bool hot, bool pressed);

  TControlCanvas* FCanvas = nullptr;
  TVkGradient* FGradient = nullptr;
  bool FMouseInControl = false;
  bool FMouseInNextButton = false;
  bool FMouseInPrevButton = false;
  bool FMouseInDownButton = false;
  bool FNextButtonDown = false;
  bool FPrevButtonDown = false;
  bool FFine = false;
  bool FFlat = false;
};

}  // namespace VktCtrls
