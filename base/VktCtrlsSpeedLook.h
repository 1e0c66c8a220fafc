// Unit VktCtrls, buttons part: what the pack's speed buttons (the speed button and the
// navigator's buttons) add to a platform speed button: the themed look as a push or tool-bar
// button, the classic look with a frame control or a flat edge, gradient and styled faces, Fine
// and FineTheme, and their own mouse tracking where the base does not track (neither flat nor
// themed). Base is TSpeedButton or a class derived from it.
//
// Message handlers cannot be registered from a class template, so each button declares the three
// (CM_ENABLEDCHANGED, CM_MOUSEENTER, CM_MOUSELEAVE) and hands them on to EnabledChanged,
// MouseEntered and MouseLeft after its base's handling.
#pragma once
#include "base/VktCtrlsGlyphs.h"
#include "base/VktCtrlsSpeedTracking.h"
#include "base/VktGraph.h"
#include "platform/stdctrls/ButtonsSpeed.h"

namespace VktCtrls {

template <class Base>
class TVkSpeedLook : public Base {
 public:
  explicit TVkSpeedLook(vcl::TComponent* owner);
  ~TVkSpeedLook() override;
  void AfterConstruction() override;

  bool ApplyTheme() const { return FApplyTheme; }
  void SetApplyTheme(bool value);
  // Themed while ApplyTheme, else gradient while the gradient is active, else classic.
  VktGraph::TButtonDrawingStyle DrawingStyle() const { return GetDrawingStyle(); }
  VktGraph::TButtonDrawingStyle GetDrawingStyle() const;
  void SetDrawingStyle(VktGraph::TButtonDrawingStyle value);
  bool Fine() const { return FFine; }
  void SetFine(bool value);
  VktGraph::TFineTheme FineTheme() const { return FFineTheme; }
  void SetFineTheme(VktGraph::TFineTheme value);
  VktGraph::TVkGradient* Gradient() const { return FGradient; }
  // Takes over the other gradient's settings; a change repaints.
  void SetGradient(VktGraph::TVkGradient* value);

  // Hot as painted: the base's flag while flat or themed, else the button's own tracking;
  // never while designing.
  bool GetMouseInControl() { return FTracking.MouseInControl(); }
  TVkGlyphDrawer* GlyphDrawer() const { return FGlyphDrawer; }

 protected:
  virtual VktGraph::TVkGradient* CreateGradient();
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, vcl::Integer x, vcl::Integer y) override;
  void MouseMove(vcl::TShiftState shift, vcl::Integer x, vcl::Integer y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, vcl::Integer x, vcl::Integer y) override;
  void UpdateTracking() { FTracking.Update(); }

  // The three messages' work, after the base's handling of each.
  void EnabledChanged() { UpdateTracking(); }
  void MouseEntered(const vcl::TCMMouseEnter& message) { FTracking.MouseEntered(message, FGradient); }
  void MouseLeft(const vcl::TCMMouseLeave& message) { FTracking.MouseLeft(message, FGradient); }

  // Under a custom style: a button that the style gives an image of its own draws it here, into
  // its glyph's place of 14 x 13 pixels (where the layout puts the glyph, with a caption or
  // without), after the glyph drawer has drawn the caption. None by default.
  virtual void PaintStyleImage(const vcl::TRect& /*glyph*/, vcl::TButtonState /*state*/, bool /*hot*/) {}
  // Under a custom style the style's image stands for the image list's (which is then left
  // out). None by default.
  virtual bool StyleImageReplacesImages() { return false; }

 private:
  void PaintThemed(vcl::TButtonState state, bool down, bool hot);
  void PaintClassic(vcl::TButtonState state, bool down, bool hot);
  // Glyph (or the image list's image) and caption into r.
  void PaintContent(const vcl::TRect& r, vcl::TPoint offset, vcl::TButtonState state, bool hot, bool styled,
                    const vcl::TThemedElementDetails& details);
  void GradientChanged(vcl::TObject* sender) { this->Invalidate(); }

  VktGraph::TVkGradient* FGradient = nullptr;
  TVkGlyphDrawer* FGlyphDrawer = nullptr;
  TVkSpeedTracking FTracking{this};
  bool FFine = false;
  VktGraph::TFineTheme FFineTheme = VktGraph::ftNoChange;
  bool FApplyTheme = true;
};

}  // namespace VktCtrls
