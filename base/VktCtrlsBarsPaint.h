// Unit VktCtrls, bars part: the paint path the status bar, track bar and progress bar share.
// The platform draws the control; the gradient then takes the pixels of the background colour
// (and, for the two bars, of the highlight colour) through TVkGradient::FillBack and FillStep.
#pragma once
#include <functional>

#include "base/VktGraph.h"
#include "platform/ui/Controls.h"

namespace VktCtrls::bars_detail {
using namespace vcl;
using namespace VktGraph;

struct TBarPaint {
  TWinControl* Control;
  // The canvas the faces are drawn with (attached to the DC, or on the window).
  TCanvas* Canvas;
  TVkGradient* Gradient;
  // The gradient paints at all (its IsActive with or without themes).
  bool GradientActive;
  // The two bars also put the step face on the highlight colour's pixels.
  bool WithStep;
  // The platform's painting for the message (into its DC, or the window when 0).
  std::function<void(TWMPaint&)> PlatformPaint;
};

// WM_PAINT of a bar. Without double buffering, or with a DC given, the platform paints and the
// faces follow into the same DC (the window when none). Double-buffered with no DC, the control
// is erased and painted into a memory bitmap, the faces are drawn there and the bitmap is copied
// to the window; the memory DC, the bitmap and the paint are released also when a step raises.
void PaintBar(const TBarPaint& bar, TWMPaint& message);

// The face fills alone, into dc (0: the window).
void PaintFaces(const TBarPaint& bar, HDC dc);

}  // namespace VktCtrls::bars_detail
