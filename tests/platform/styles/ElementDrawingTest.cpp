// Every member of every element family, in every style: telling pixels of what it draws.
#include "tests/platform/styles/StyleTestSupport.h"

using namespace vcl;
using namespace styletest;

namespace {

// Drawing starts 4 pixels in from each side, so the border of the canvas shows anything drawn
// outside the rectangle.
constexpr TRect Area = Rect(4, 4, 44, 28);  // 40 x 24 on a 48 x 32 magenta canvas

// A field stays empty when the style reports no colour of that kind, and the checks that need it
// are skipped.
struct TLookColors {
  std::optional<TColorRef> Fill, Fill2, Border, Glyph, Highlight, Shadow;
};

TLookColors ColorsOf(TCustomStyleServices* s, const TThemedElementDetails& d) {
  TLookColors c;
  auto get = [&](TElementColor kind) -> std::optional<TColorRef> {
    TColor color;
    if (!s->GetElementColor(d, kind, color)) return std::nullopt;
    return ColorToRGB(color);
  };
  c.Fill = get(ecGradientColor1);
  c.Fill2 = get(ecGradientColor2);
  // A second gradient colour equal to the first is dropped, so a flat fill is checked exactly
  // rather than as a range.
  if (c.Fill2 == c.Fill) c.Fill2.reset();
  c.Border = get(ecBorderColor);
  c.Glyph = get(ecGlyphTextColor);
  // Glyphs fall back to the text colour when the style has no glyph colour.
  if (!c.Glyph) c.Glyph = get(ecTextColor);
  c.Highlight = get(ecEdgeHighlightColor);
  c.Shadow = get(ecEdgeShadowColor);
  return c;
}

// Each channel must lie between the two endpoints, give or take 2: for red 10 and 50, anything
// from 8 to 52 passes.
bool Between(TColorRef c, TColorRef a, TColorRef b) {
  auto in = [](Integer v, Integer x, Integer y) { return v >= std::min(x, y) - 2 && v <= std::max(x, y) + 2; };
  return in(GetRValue(c), GetRValue(a), GetRValue(b)) && in(GetGValue(c), GetGValue(a), GetGValue(b)) &&
         in(GetBValue(c), GetBValue(a), GetBValue(b));
}

class ElementDrawing : public StyleTest, public ::testing::WithParamInterface<const char*> {};

// Each member is drawn on a fresh canvas and checked by shape: the fill at (8, 14), the border at
// the edge the shape puts it, and the glyph ink.
TEST_P(ElementDrawing, EveryFamilyAndState) {
  TCustomStyleServices* s = TStyleManager::Style(GetParam());
  ASSERT_NE(s, nullptr);
  for (Integer f = 0; f < ThemedElementCount; ++f) {
    for (const TElementInfo* e : FamilyElements(static_cast<TThemedElement>(f))) {
      SCOPED_TRACE(String(ElementFamilyName(e->Element)) + "." + e->Part + "." + e->State);
      const TThemedElementDetails d = TCustomStyleServices::Details(e->Element, e->Ordinal);
      const TLookColors c = ColorsOf(s, d);
      TMemoryDC m(48, 32);
      ASSERT_TRUE(s->DrawElement(m.Dc, d, Area));
      EXPECT_EQ(m.Count(Rect(0, 0, 48, 4), Magenta), 48 * 4) << "nothing outside the rectangle";
      const TColorRef inside = m.Pixel(8, 14);
      switch (e->Shape) {
        case shFace:
        case shFill:
        case shCell:
        case shBand:
        case shTab:
          // A gradient must keep the inside pixel between its two colours; a flat fill must match
          // exactly; with no fill, the magenta background must show.
          if (c.Fill && c.Fill2) EXPECT_TRUE(Between(inside, *c.Fill, *c.Fill2)) << std::hex << inside;
          else if (c.Fill) EXPECT_EQ(inside, *c.Fill);
          else EXPECT_EQ(inside, Magenta) << "no fill: the background shows";
          break;
        case shNone:
          EXPECT_EQ(m.Count(Area, Magenta), Area.Width() * Area.Height());
          break;
        case shBox:
        case shCircle:
        case shTreeBox:
        case shGlyph:
        case shTrack:
          // Shapes that do not fill the rectangle must leave its corner untouched.
          EXPECT_EQ(m.Pixel(Area.Left, Area.Top), Magenta) << "transparent around the shape";
          break;
        default:
          break;
      }
      if (c.Border) {
        switch (e->Shape) {
          case shFace:
          case shFill:
          case shFrame:
          case shTab:
            EXPECT_EQ(m.Pixel(Area.Left, 16), *c.Border) << "left edge";
            break;
          case shCell:
            EXPECT_EQ(m.Pixel(Area.Right - 1, 16), *c.Border) << "right line";
            EXPECT_EQ(m.Pixel(20, Area.Bottom - 1), *c.Border) << "bottom line";
            break;
          case shBand:
            EXPECT_EQ(m.Pixel(20, Area.Top), *c.Border) << "top line";
            // A band draws its left and right lines only in the matching "Left" or "Right" state,
            // unless the fill equals the border and so looks the same.
            EXPECT_EQ(m.Pixel(Area.Left, 16) == *c.Border, String(e->State) == "Left" || c.Fill == c.Border);
            EXPECT_EQ(m.Pixel(Area.Right - 1, 16) == *c.Border, String(e->State) == "Right" || c.Fill == c.Border);
            break;
          case shBox:
            EXPECT_EQ(m.Pixel(17, 15), *c.Border) << "the box's left edge";
            break;
          default:
            break;
        }
      }
      // A selected tab must not draw its bottom line; the check needs a fill and a border that
      // differ.
      if (e->Shape == shTab && c.Border && c.Fill && *c.Fill != *c.Border) {
        EXPECT_EQ(m.Pixel(20, Area.Bottom - 1) == *c.Border, String(e->State) != "Selected")
            << "the selected tab opens at the bottom";
      }
      if (e->Shape == shBevel && c.Highlight && c.Shadow) {
        EXPECT_EQ(m.Pixel(10, Area.Top), *c.Highlight);
        EXPECT_EQ(m.Pixel(Area.Right - 1, 10), *c.Shadow);
      }
      if (e->Glyph != glNone && c.Glyph) {
        // Ink is counted with the same closeness of 48 that Near uses, so shaded glyph pixels
        // still count.
        const Integer ink = m.Count(Area, *c.Glyph, 48);
        EXPECT_GT(ink, 0) << "the glyph shows";
      }
      // Only when the glyph colour differs from the fill and the border can a mark be told apart;
      // an unchecked box must then show none in its middle.
      if ((e->Shape == shBox || e->Shape == shCircle) && e->Glyph == glNone && c.Glyph && c.Fill &&
          !TMemoryDC::Near(*c.Glyph, *c.Fill, 48) && (!c.Border || !TMemoryDC::Near(*c.Glyph, *c.Border, 48))) {
        EXPECT_EQ(m.Count(Rect(19, 11, 28, 20), *c.Glyph, 48), 0) << "an unchecked box shows no mark";
      }
    }
  }
}
// Each instance is named after its style.
INSTANTIATE_TEST_SUITE_P(Styles, ElementDrawing, ::testing::ValuesIn(AllStyleNames),
                         [](const auto& p) { return std::string(p.param); });

// The checked box's inked bounding box must be 13 pixels scaled by dpi / 96, rounded half up by
// adding 48: 13, 16, 20 and 26.
TEST_F(StyleTest, ElementsDrawAtTheAskedDpi) {
  TCustomStyleServices* s = StyleServices();
  for (Cardinal dpi : {96u, 120u, 144u, 192u}) {
    TMemoryDC m(60, 60);
    s->DrawElement(m.Dc, TCustomStyleServices::GetElementDetails(tbCheckBoxCheckedNormal), Rect(0, 0, 60, 60), nullptr,
                   dpi);
    TRect ink;
    for (Integer y = 0; y < 60; ++y)
      for (Integer x = 0; x < 60; ++x)
        if (m.Pixel(x, y) != Magenta) UnionRect(ink, ink, Rect(x, y, x + 1, y + 1));
    const Integer side = static_cast<Integer>((13 * dpi + 48) / 96);
    EXPECT_EQ(ink.Width(), side) << dpi;
    EXPECT_EQ(ink.Height(), side) << dpi;
  }
}

// With the clip at column 10, the button may paint only the left quarter.
TEST_F(StyleTest, ClipRectLimitsTheDrawing) {
  TMemoryDC m(40, 20);
  const TRect clip = Rect(0, 0, 10, 20);
  TStyleManager::Style("Carbon")->DrawElement(m.Dc, TCustomStyleServices::GetElementDetails(tbPushButtonNormal),
                                               Rect(0, 0, 40, 20), &clip);
  EXPECT_NE(m.Pixel(5, 10), Magenta);
  EXPECT_EQ(m.Count(Rect(10, 0, 40, 20), Magenta), 30 * 20);
}

// Hot, pressed and disabled must each differ from the normal state at the centre pixel, in every
// style.
TEST_F(StyleTest, StatesOfAPushButtonLookDifferent) {
  for (const char* name : AllStyleNames) {
    TCustomStyleServices* s = TStyleManager::Style(name);
    std::vector<TColorRef> centres;
    for (TThemedButton b : {tbPushButtonNormal, tbPushButtonHot, tbPushButtonPressed, tbPushButtonDisabled}) {
      TMemoryDC m(40, 20);
      s->DrawElement(m.Dc, TCustomStyleServices::GetElementDetails(b), Rect(0, 0, 40, 20));
      centres.push_back(m.Pixel(20, 10));
    }
    for (size_t i = 1; i < centres.size(); ++i) EXPECT_NE(centres[i], centres[0]) << name << " state " << i;
  }
}

// With a mirrored layout the same drawing call must produce a mirrored arrow.
TEST_F(StyleTest, IndicatorArrowPointsLeftOnARightToLeftCanvas) {
  TMemoryDC ltr(20, 20), rtl(20, 20);
  SetLayout(rtl.Dc, LAYOUT_RTL);
  const auto arrow = TCustomStyleServices::GetElementDetails(tgIndicatorArrow);
  for (HDC dc : {ltr.Dc, rtl.Dc}) StyleServices()->DrawElement(dc, arrow, Rect(0, 0, 20, 20));
  // The arrow's base is its fullest column, its tip the emptiest: which side is the base on?
  auto baseOnLeft = [](const TMemoryDC& m) {
    Integer first = -1, last = -1, fullest = -1, most = 0;
    for (Integer x = 0; x < 20; ++x) {
      const Integer ink = 20 - m.Count(Rect(x, 0, x + 1, 20), Magenta);
      if (ink == 0) continue;
      if (first < 0) first = x;
      last = x;
      if (ink > most) most = ink, fullest = x;
    }
    // The fullest column is the arrow's base; it is on the left when it lies nearer the first
    // inked column than the last one.
    return fullest - first < last - fullest;
  };
  EXPECT_TRUE(baseOnLeft(ltr)) << "pointing right";
  EXPECT_FALSE(baseOnLeft(rtl)) << "pointing left";
}

}  // namespace
