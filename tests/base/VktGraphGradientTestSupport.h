// Bitmaps and the three looks (classic, themed, a custom style) for the gradient tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "base/VktGraph.h"
#include "platform/gfx/Images.h"
#include "platform/styles/StyleServices.h"
#include "tests/support/Owned.h"
#include "tests/support/TestStyleService.h"

namespace vkgradienttest {
using namespace vcl;
using namespace VktGraph;
using vcltest::Owned;

// What surrounds the painted rectangles, to see that nothing leaks out.
constexpr TColor Sentinel = clFuchsia;

inline TColor Rgb(TColor c) { return static_cast<TColor>(ColorToRGB(c)); }

// A bitmap filled with one colour, freed with the object.
class TSheet {
 public:
  explicit TSheet(Integer width = 60, Integer height = 50, TColor color = Sentinel) : FBitmap(TBitmap::Create()) {
    FBitmap->SetSize(width, height);
    Fill(TRect(0, 0, width, height), color);
  }
  ~TSheet() { FBitmap->Free(); }
  TSheet(const TSheet&) = delete;
  TSheet& operator=(const TSheet&) = delete;

  TCanvas* Canvas() const { return FBitmap->Canvas(); }
  TColor At(Integer x, Integer y) const { return FBitmap->Canvas()->Pixels(x, y); }
  void Fill(const TRect& r, TColor color) const {
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(color);
    Canvas()->FillRect(r);
  }

 private:
  TBitmap* FBitmap;
};

enum TLook { lookClassic, lookThemed, lookCustom };

inline const char* LookName(TLook look) {
  return look == lookClassic ? "Classic" : look == lookThemed ? "Themed" : "Custom";
}

// Puts one look in force: classic (themes off), themed (the system style) or a custom style
// whose grid fixed cells have known colours.
class TLookScope {
 public:
  explicit TLookScope(TLook look) {
    if (look == lookClassic) SetThemesEnabled(false);
    if (look != lookCustom) return;
    FStyle = std::make_unique<TTestStyleScope>("Gradient Test");
    TTestStyleServices* s = FStyle->Services();
    s->SetCustomStyleActive(true);
    const struct { Integer ordinal; TColor first, second, fill; } cells[] = {
        {tgGradientFixedCellNormal, 0x00402010, 0x00C08040, clNone},
        {tgGradientFixedCellHot, 0x00104020, 0x0040C080, clNone},
        {tgGradientFixedCellPressed, 0x00201040, 0x008040C0, clNone},
        {tgClassicFixedCellNormal, clNone, clNone, 0x00336699},
        {tgClassicFixedCellHot, clNone, clNone, 0x00669933},
        {tgClassicFixedCellPressed, clNone, clNone, 0x00993366}};
    for (const auto& c : cells) {
      if (c.first != clNone) s->SetElementColor(teGrid, c.ordinal, ecGradientColor1, c.first);
      if (c.second != clNone) s->SetElementColor(teGrid, c.ordinal, ecGradientColor2, c.second);
      if (c.fill != clNone) s->SetElementColor(teGrid, c.ordinal, ecFillColor, c.fill);
    }
  }
  ~TLookScope() { SetThemesEnabled(true); }
  TLookScope(const TLookScope&) = delete;
  TLookScope& operator=(const TLookScope&) = delete;

 private:
  std::unique_ptr<TTestStyleScope> FStyle;
};

// Gradients on and available for the test, as they were afterwards.
class TGradientSwitchScope {
 public:
  TGradientSwitchScope(bool enabled, bool available)
      : FEnabled(GradientEnabled), FAvailable(GradientFillAvailable()) {
    GradientEnabled = enabled;
    SetGradientFillAvailable(available);
  }
  ~TGradientSwitchScope() {
    GradientEnabled = FEnabled;
    SetGradientFillAvailable(FAvailable);
  }
  TGradientSwitchScope(const TGradientSwitchScope&) = delete;
  TGradientSwitchScope& operator=(const TGradientSwitchScope&) = delete;

 private:
  bool FEnabled;
  bool FAvailable;
};

}  // namespace vkgradienttest
