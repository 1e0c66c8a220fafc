// A desktop with one shown window for the pack's button tests, drawing classic unless a case
// turns themes on; pixel helpers that read what the screen shows.
#pragma once
#include <cstdlib>

#include "base/VktCtrlsButtons.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/styles/StyleManager.h"
#include "platform/ui/Keys.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace vkbuttontest {
using namespace vcl;
using namespace VktCtrls;
using uitest::DesktopTest;
using uitest::TTestWindow;

// The platform's button desk on an aqua window.
class ButtonDesk : public stdctrlstest::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    window->SetColor(clAqua);
    Pump();
  }
  // Screen pixel at a client point of a control, after pending painting.
  TColor At(TControl* c, Integer x, Integer y) {
    return static_cast<TColor>(Desktop().PixelAt(c->ClientToScreen(TPoint(x, y)), true));
  }
  // Pixels of exactly colour `color` inside r (client coordinates of c).
  Integer Count(TControl* c, const TRect& r, TColor color) {
    Pump();
    const TColor rgb = static_cast<TColor>(ColorToRGB(color));
    Integer n = 0;
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x)
        if (static_cast<TColor>(Desktop().PixelAt(c->ClientToScreen(TPoint(x, y)), false)) == rgb) ++n;
    return n;
  }
  // The bounding box of the pixels of colour `color` in c's client area (empty when none).
  TRect BoxOf(TControl* c, TColor color) {
    Pump();
    const TColor rgb = static_cast<TColor>(ColorToRGB(color));
    TRect box(c->Width(), c->Height(), 0, 0);
    for (Integer y = 0; y < c->Height(); ++y)
      for (Integer x = 0; x < c->Width(); ++x)
        if (static_cast<TColor>(Desktop().PixelAt(c->ClientToScreen(TPoint(x, y)), false)) == rgb) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
          box.Right = std::max(box.Right, x + 1);
          box.Bottom = std::max(box.Bottom, y + 1);
        }
    return box.Right > box.Left ? box : TRect();
  }
  // Sum of the three channels: how light a pixel is.
  static Integer Lightness(TColor c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }
  // Each channel within tolerance of the expected colour's.
  static bool Near(TColor actual, TColor expected, Integer tolerance = 10) {
    const TColorRef e = ColorToRGB(expected);
    return std::abs(GetRValue(actual) - GetRValue(e)) <= tolerance &&
           std::abs(GetGValue(actual) - GetGValue(e)) <= tolerance &&
           std::abs(GetBValue(actual) - GetBValue(e)) <= tolerance;
  }
  void Hover(TControl* c) { Input.MoveTo(c, TPoint(c->Width() / 2, c->Height() / 2)); Pump(); }
  void Away() { Input.MoveTo(window, TPoint(390, 290)); Pump(); }
};

// A 16 x 16 strip cell: olive surround, a square of `color` from (4, 4) to (12, 12).
inline void FillGlyph(TBitmap* glyph, TColor color) {
  glyph->SetSize(16, 16);
  glyph->Canvas()->Brush()->SetColor(clOlive);
  glyph->Canvas()->FillRect(TRect(0, 0, 16, 16));
  glyph->Canvas()->Brush()->SetColor(color);
  glyph->Canvas()->FillRect(TRect(4, 4, 12, 12));
}

// Five 16 x 16 images, one colour each, for the states' image indexes: red (0, normal), lime
// (1, hot), blue (2, pressed), yellow (3, disabled), fuchsia (4, down in a group).
inline TImageList* MakeStateImages(TComponent* owner) {
  auto* images = TImageList::Create(owner);
  images->SetSize(16, 16);
  TBitmap* strip = TBitmap::Create();
  strip->SetSize(80, 16);
  const TColor colours[] = {clRed, clLime, clBlue, clYellow, clFuchsia};
  for (Integer i = 0; i < 5; ++i) {
    strip->Canvas()->Brush()->SetColor(colours[i]);
    strip->Canvas()->FillRect(TRect(i * 16, 0, i * 16 + 16, 16));
  }
  images->Add(strip, nullptr);
  strip->Free();
  return images;
}

}  // namespace vkbuttontest
