// Unit VktCtrls, bars part: the status bar, track bar and progress bar of the platform with a
// gradient painted over their system drawing. The platform draws the control as usual; the
// pixels of the plain background colour then show the gradient's face and, on the two bars,
// the pixels of the highlight colour (the filled part, the selection range) its step face.
#pragma once
#include "base/VktGraph.h"
#include "platform/stdctrls/ComCtrls.h"
#include "platform/ui/CustomControl.h"

namespace VktCtrls {
using namespace vcl;
using namespace VktGraph;

class TVkProgressBar : public TProgressBar {
  VCL_CLASS(TVkProgressBar, TProgressBar)
 public:
  explicit TVkProgressBar(TComponent* owner);
  ~TVkProgressBar() override;
  void AfterConstruction() override;

  TVkGradient* Gradient() const { return FGradient; }
  // Takes over the settings (and repaints when they differ).
  void SetGradient(TVkGradient* value);

 protected:
  // Makes the bar's gradient (a TVkGradientProgress); called once, after construction.
  virtual TVkGradient* CreateGradient();
  VCL_MESSAGE(WM_PAINT, WMPaint, TWMPaint)

 private:
  void GradientChanged(TObject* sender);

  TControlCanvas* FCanvas;
  TVkGradient* FGradient = nullptr;
};

class TVkTrackBar : public TTrackBar {
  VCL_CLASS(TVkTrackBar, TTrackBar)
 public:
  explicit TVkTrackBar(TComponent* owner);
  ~TVkTrackBar() override;
  void AfterConstruction() override;

  TVkGradient* Gradient() const { return FGradient; }
  // Takes over the settings (and repaints when they differ).
  void SetGradient(TVkGradient* value);

 protected:
  // Makes the bar's gradient (a TVkGradientProgress); called once, after construction.
  virtual TVkGradient* CreateGradient();
  // Unlike the other two bars, a themed track bar keeps its gradient faces.
  VCL_MESSAGE(WM_PAINT, WMPaint, TWMPaint)

 private:
  void GradientChanged(TObject* sender);

  TControlCanvas* FCanvas;
  TVkGradient* FGradient = nullptr;
};

class TVkStatusBar : public TStatusBar {
  VCL_CLASS(TVkStatusBar, TStatusBar)
 public:
  explicit TVkStatusBar(TComponent* owner);
  ~TVkStatusBar() override;
  void AfterConstruction() override;

  TVkGradient* Gradient() const { return FGradient; }
  // Takes over the settings (and repaints when they differ).
  void SetGradient(TVkGradient* value);

 protected:
  // Makes the bar's gradient (a TVkGradientBackground); called once, after construction.
  virtual TVkGradient* CreateGradient();
  // Paints through the status bar's own canvas; only the background takes the face.
  VCL_MESSAGE(WM_PAINT, WMPaint, TWMPaint)

 private:
  void GradientChanged(TObject* sender);

  TVkGradient* FGradient = nullptr;
};

}  // namespace VktCtrls
