// A desktop with the pack's bars, and the faces the gradient should show, for the bar tests.
#pragma once
#include <gtest/gtest.h>

#include "base/VktCtrlsBars.h"
#include "tests/base/VktGraphGradientTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace vkbartest {
using namespace vcl;
using namespace VktCtrls;
using vkgradienttest::TLook;
using vkgradienttest::TLookScope;
using vkgradienttest::TSheet;

class BarTest : public uitest::DesktopTest {
 protected:
  void TearDown() override {
    uitest::DesktopTest::TearDown();
    GradientEnabled = true;
    SetThemesEnabled(true);
  }

  template <class T>
  T* MakeBar(Integer width = 200, Integer height = 20) {
    if (!FWindow) FWindow = MakeWindow(100, 100, 400, 300);
    return MakeChild<T>(FWindow, 10, 10, width, height);
  }
  // What the desktop shows at a client point of the control (pending paints done first).
  static TColor PixelOf(TControl* control, Integer x, Integer y) {
    return static_cast<TColor>(Desktop().PixelAt(control->ClientToScreen(TPoint(x, y))));
  }
  // What the gradient's face shows at p when the whole client area is filled from base.
  static TColor FaceAt(TVkGradient* gradient, TWinControl* control, TColor base, TPoint p) {
    const TRect client = control->ClientRect();
    TSheet sheet(client.Right, client.Bottom, base);
    gradient->FillRect(sheet.Canvas(), client, base, false, false);
    return sheet.At(p.X, p.Y);
  }
  // The step face at p: the face with StepColor as the base colour, over clHighlight.
  static TColor StepAt(TVkGradient* gradient, TWinControl* control, TPoint p) {
    TVkGradient* step = TVkGradient::Create(nullptr);
    auto freeStep = Finally([&] { step->Free(); });
    step->Assign(gradient);
    step->SetEndColor(gradient->StepColor());
    return FaceAt(step, control, clHighlight, p);
  }

  uitest::TTestWindow* FWindow = nullptr;
};

// A gradient whose fills fail, to see the paint path clean up.
class TFailingBarGradient : public TVkGradientProgress {
  VCL_CLASS(TFailingBarGradient, TVkGradientProgress)
 public:
  using TVkGradientProgress::TVkGradientProgress;
  HDC SeenDC = 0;
  HGDIOBJ SeenBitmap = 0;
  TRect SeenClip;
  void FillBack(TCanvas* canvas, const TRect&, TColor, Integer, Integer, bool, bool, bool) override {
    SeenDC = canvas->Handle();
    SeenBitmap = GetCurrentObject(SeenDC, OBJ_BITMAP);
    SeenClip = canvas->ClipRect();
    throw EInvalidOperation("face failed");
  }
};

}  // namespace vkbartest
