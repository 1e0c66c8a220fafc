// A headless desktop for the pack's control tests: one shown window, classic drawing unless a
// case turns themes on, and a backdrop container whose background tells where a child let it
// show through.
#pragma once
#include <vector>

#include "platform/stdctrls/StdCtrls.h"
#include "platform/styles/StyleManager.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Keys.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace vkctrlstest {
using namespace vcl;
using uitest::DesktopTest;
using uitest::TTestBox;
using uitest::TTestWindow;

// Erases its background in two colours split at x = SplitX (its own client coordinates), so
// that a child showing it proves the offset too; counts its erasures.
class TBackdrop : public TCustomControl {
  VCL_CLASS(TBackdrop, TCustomControl)
 public:
  explicit TBackdrop(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(ControlStyle() + csAcceptsControls);
    SetParentColor(false);
    SetColor(clWhite);
  }
  static constexpr TColor LeftColor = clBlue;
  static constexpr TColor RightColor = clLime;
  Integer SplitX = 100;
  Integer Erasures = 0;
  // The colour a child showing the backdrop has at child-client point (x, y).
  TColorRef Behind(TControl* child, Integer x) const {
    return ColorToRGB(child->Left() + x < SplitX ? LeftColor : RightColor);
  }

 protected:
  void Paint() override {}
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
};
inline void TBackdrop::WMEraseBkgnd(TWMEraseBkgnd& message) {
  ++Erasures;
  const HDC dc = message.DC();
  const HBRUSH left = CreateSolidBrush(ColorToRGB(LeftColor));
  const HBRUSH right = CreateSolidBrush(ColorToRGB(RightColor));
  FillRect(dc, TRect(0, 0, SplitX, Height()), left);
  FillRect(dc, TRect(SplitX, 0, Width(), Height()), right);
  DeleteObject(left);
  DeleteObject(right);
  message.Result = 1;
}

class ControlsTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    SetThemesEnabled(false);
    window = MakeWindow(0, 0, 500, 400);
    backdrop = MakeChild<TBackdrop>(window, 10, 10, 300, 200);
    Pump();
  }
  void TearDown() override {
    DesktopTest::TearDown();
    TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    SetThemesEnabled(true);
  }
  template <class T>
  T* Make(TWinControl* parent, Integer left, Integer top, Integer width, Integer height, const String& caption = "") {
    T* c = MakeChild<T>(parent, left, top, width, height);
    if (!caption.empty()) c->SetCaption(caption);
    Pump();
    return c;
  }
  // Screen pixel at a client point of a control.
  TColorRef At(TControl* c, Integer x, Integer y, bool paintPending = true) {
    return Desktop().PixelAt(c->ClientToScreen(TPoint(x, y)), paintPending);
  }
  // Whether a pixel of the client rectangle r of c is within 0x30 of the colour in each
  // channel (text is smoothed into its background).
  bool AnyPixelNear(TControl* c, const TRect& r, TColor color) {
    const TColorRef rgb = ColorToRGB(color);
    auto near = [](TColorRef a, TColorRef b) {
      for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 0x30 || d < -0x30) return false;
      }
      return true;
    };
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x)
        if (near(At(c, x, y), rgb)) return true;
    return false;
  }
  Integer InvalidationsOf(TWinControl* c) {
    Integer n = 0;
    for (const TInvalidationEntry& e : Desktop().InvalidationLogOf(c->Handle()))
      if (e.Kind == ikInvalidate) ++n;
    return n;
  }

  TTestWindow* window = nullptr;
  TBackdrop* backdrop = nullptr;
};

}  // namespace vkctrlstest
