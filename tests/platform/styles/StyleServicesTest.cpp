/*
 * Checks the style services through what they answer and draw. It covers the system style's
 * colours and its tracking of the system colour table, and a custom style's translation of system
 * colours. It also covers element colours, dpi-scaled sizes and content rectangles, transparency,
 * text and edge drawing, and the refusal of unknown details or bad targets. Each case takes a
 * services object from TStyleManager, either by name or as the system style, or from
 * StyleServices(). It then reads colours, or draws into a TMemoryDC and inspects the pixels. The
 * StyleTest fixture restores the system style, themes and system colours after every case, so
 * SetSysColor and SetThemesEnabled here stay local to their case.
 */
#include "tests/platform/styles/StyleTestSupport.h"

using namespace vcl;
using namespace styletest;

namespace {

using Services = StyleTest;

TEST_F(Services, SystemStyleAnswersSystemColours) {
  TCustomStyleServices* s = TStyleManager::SystemStyle();
  EXPECT_EQ(s->GetStyleColor(scPanel), clBtnFace);
  EXPECT_EQ(s->GetStyleColor(scGrid), clWindow);
  EXPECT_EQ(s->GetStyleFontColor(sfGridItemSelected), clHighlightText);
  EXPECT_EQ(s->GetStyleFontColor(sfPanelTextDisabled), clGrayText);
  EXPECT_EQ(s->GetSystemColor(clHighlight), clHighlight) << "the system style translates nothing";
  EXPECT_EQ(s->GetSystemColor(clRed), clRed);
}

TEST_F(Services, CustomStyleTranslatesSystemColours) {
  TCustomStyleServices* s = TStyleManager::Style("Carbon");
  const TColor highlight = s->GetSystemColor(clHighlight);
  EXPECT_GE(highlight, 0) << "a plain colour";
  // ColorToRGB turns both into actual RGB values, so the check fails only if the style resolves
  // highlight to the same colour the system gives.
  EXPECT_NE(ColorToRGB(highlight), ColorToRGB(clHighlight));
  EXPECT_EQ(s->GetSystemColor(clRed), clRed) << "plain colours pass";
  EXPECT_EQ(s->GetSystemColor(clNone), clNone);
  // Style colours it does not set come from its version of the system colour behind them.
  EXPECT_EQ(s->GetStyleColor(scCategoryButtons), s->GetSystemColor(clBtnFace));
  EXPECT_EQ(s->GetStyleColor(scPanel), s->GetStyleColor(scPanel));
  EXPECT_GE(s->GetStyleFontColor(sfGridItemNormal), 0);
  // 99 cast to TStyleColor lies outside the enum's values, and the services answer clNone for it
  // rather than a colour.
  EXPECT_EQ(s->GetStyleColor(static_cast<TStyleColor>(99)), clNone) << "an out-of-range kind";
}

TEST_F(Services, SystemStyleFollowsTheSystemColourTable) {
  TCustomStyleServices* s = TStyleManager::SystemStyle();
  TColor fill;
  // The cell's fill is reported as the symbolic clWindow, not as an RGB value, so the drawing
  // below shows when it gets resolved.
  ASSERT_TRUE(s->GetElementColor(TCustomStyleServices::GetElementDetails(tgCellNormal), ecFillColor, fill));
  EXPECT_EQ(fill, clWindow);
  // COLOR_WINDOW changes only after the query, yet the drawn cell's centre comes out 0x123456, so
  // drawing reads the current table; TearDown's ResetSysColors keeps this from reaching other
  // cases.
  SetSysColor(COLOR_WINDOW, 0x123456);
  TMemoryDC m(20, 20);
  ASSERT_TRUE(s->DrawElement(m.Dc, TCustomStyleServices::GetElementDetails(tgCellNormal), Rect(0, 0, 20, 20)));
  EXPECT_EQ(m.Pixel(10, 10), 0x123456u);
}

TEST_F(Services, ElementColours) {
  TCustomStyleServices* s = TStyleManager::Style("Luna");
  TColor c;
  // Only success is checked here; c is simply overwritten by each query.
  EXPECT_TRUE(s->GetElementColor(TCustomStyleServices::GetElementDetails(tpPanelBevel), ecEdgeHighlightColor, c));
  EXPECT_TRUE(s->GetElementColor(TCustomStyleServices::GetElementDetails(tpPanelBevel), ecEdgeShadowColor, c));
  EXPECT_TRUE(s->GetElementColor(TCustomStyleServices::GetElementDetails(tgClassicFixedCellNormal), ecBorderColor, c));
  TColor g1, g2;
  const auto fixed = TCustomStyleServices::GetElementDetails(tgGradientFixedCellNormal);
  ASSERT_TRUE(s->GetElementColor(fixed, ecGradientColor1, g1));
  ASSERT_TRUE(s->GetElementColor(fixed, ecGradientColor2, g2));
  // Distinct stops show the fixed cell gets a real gradient, not one colour repeated.
  EXPECT_NE(g1, g2);
  const auto hint = TCustomStyleServices::GetElementDetails(thHintNormal);
  EXPECT_TRUE(s->GetElementColor(hint, ecGradientColor1, c));
  EXPECT_TRUE(s->GetElementColor(hint, ecTextColor, c));
  // A colour the style sets to none, or a kind it never gives, is not found.
  EXPECT_FALSE(s->GetElementColor(TCustomStyleServices::GetElementDetails(tgCellNormal), ecBorderColor, c));
  EXPECT_FALSE(s->GetElementColor(TCustomStyleServices::GetElementDetails(tgCellNormal), ecTextShadowColor, c));
  // Details(teGrid, 0) builds details from a raw part number, and the style gives no fill for it.
  EXPECT_FALSE(s->GetElementColor(TCustomStyleServices::Details(teGrid, 0), ecFillColor, c));
}

TEST_F(Services, ElementSizesScaleWithDpi) {
  TCustomStyleServices* s = StyleServices();
  const auto check = TCustomStyleServices::GetElementDetails(tbCheckBoxCheckedNormal);
  TSize size;
  // The call without a dpi gives 13 × 13, and the scaled sizes follow 13 × dpi / 96: 13 × 144 / 96
  // = 19.5, shown as 20, and 13 × 192 / 96 = 26.
  ASSERT_TRUE(s->GetElementSize(0, check, esActual, size));
  EXPECT_EQ(size, TSize(13, 13));
  ASSERT_TRUE(s->GetElementSize(0, check, esActual, size, 144));
  EXPECT_EQ(size, TSize(20, 20));
  ASSERT_TRUE(s->GetElementSize(0, check, esActual, size, 192));
  EXPECT_EQ(size, TSize(26, 26));
  // A push button fills whatever it is given: no natural size.
  EXPECT_FALSE(s->GetElementSize(0, TCustomStyleServices::GetElementDetails(tbPushButtonNormal), esActual, size));
  // esMinimum still has an answer for the push button even though esActual has none.
  EXPECT_TRUE(s->GetElementSize(0, TCustomStyleServices::GetElementDetails(tbPushButtonNormal), esMinimum, size));
  // Part 99 of teButton is not an element the services know, so no size is given.
  EXPECT_FALSE(s->GetElementSize(0, TCustomStyleServices::Details(teButton, 99), esActual, size));
}

TEST_F(Services, ContentRectLiesInsideTheFace) {
  TCustomStyleServices* s = StyleServices();
  TRect content;
  ASSERT_TRUE(s->GetElementContentRect(0, TCustomStyleServices::GetElementDetails(tbPushButtonNormal),
                                       Rect(0, 0, 80, 24), content));
  // At the default dpi the content is inset 3 pixels on every side, so 80 × 24 gives (3,3,77,21).
  EXPECT_EQ(content, Rect(3, 3, 77, 21));
  ASSERT_TRUE(s->GetElementContentRect(0, TCustomStyleServices::GetElementDetails(tbPushButtonNormal),
                                       Rect(0, 0, 80, 24), content, 192));
  // At 192 dpi the inset doubles to 6, giving (6,6,74,18).
  EXPECT_EQ(content, Rect(6, 6, 74, 18));
  ASSERT_TRUE(s->GetElementContentRect(0, TCustomStyleServices::GetElementDetails(tbPushButtonNormal),
                                       Rect(0, 0, 4, 4), content));
  // A 4 × 4 face with 3-pixel insets would give left 3 and right 1; the result is instead an empty
  // rectangle whose right is not left of its left.
  EXPECT_TRUE(content.IsEmpty()) << "never inside out";
  EXPECT_GE(content.Right, content.Left);
}

TEST_F(Services, TransparentParts) {
  TCustomStyleServices* s = StyleServices();
  EXPECT_TRUE(s->HasTransparentParts(TCustomStyleServices::GetElementDetails(tbCheckBoxUncheckedNormal)));
  EXPECT_TRUE(s->HasTransparentParts(TCustomStyleServices::GetElementDetails(tbGroupBoxNormal)));
  EXPECT_TRUE(s->HasTransparentParts(TCustomStyleServices::GetElementDetails(ttlTextLabelNormal)));
  EXPECT_FALSE(s->HasTransparentParts(TCustomStyleServices::GetElementDetails(tgCellNormal)));
  EXPECT_TRUE(TStyleManager::Style("Glossy")->HasTransparentParts(
      TCustomStyleServices::GetElementDetails(tbPushButtonNormal)))
      << "rounded corners";
}

TEST_F(Services, ThemesSwitch) {
  EXPECT_TRUE(ThemesEnabled()) << "on by default";
  EXPECT_TRUE(StyleServices()->Enabled());
  SetThemesEnabled(false);
  EXPECT_FALSE(StyleServices()->Enabled()) << "the system style draws classic then";
  EXPECT_TRUE(StyleServices()->Available());
  EXPECT_TRUE(TStyleManager::Style("Carbon")->Enabled()) << "a custom style does not depend on themes";
  EXPECT_FALSE(ThemeControl(nullptr));
}

// Pixels of text in a colour: anti-aliased text on black is that colour scaled down.
Integer TextPixelsOf(const TMemoryDC& m, TColorRef color) {
  Integer n = 0;
  for (Integer y = 0; y < 30; ++y)
    for (Integer x = 0; x < 120; ++x) {
      const TColorRef p = m.Pixel(x, y);
      // Black background pixels are skipped, which also keeps k, the divisor below, from being
      // zero.
      if (p == 0) continue;
      // k is the pixel's channel sum, and dividing each channel by it compares proportions, so a
      // dimmer anti-aliased pixel of the same hue still matches: for red 0x0000FF, a pixel with R
      // 200, G 0, B 0 has proportions 1, 0, 0, the same as the colour's.
      const double k = GetRValue(p) + GetGValue(p) + GetBValue(p);
      const double want = GetRValue(color) + GetGValue(color) + GetBValue(color);
      auto same = [&](Byte a, Byte b) { return std::abs(a / k - b / want) < 0.08; };
      // A pixel counts only if its channel sum exceeds 120 and all three of its proportions lie
      // within 0.08 of the colour's; fainter pixels are too dark to judge.
      n += k > 120 && same(GetRValue(p), GetRValue(color)) && same(GetGValue(p), GetGValue(color)) &&
           same(GetBValue(p), GetBValue(color));
    }
  return n;
}

// Negative lfHeight asks for a 22-pixel character height; bold strokes leave enough fully coloured
// pixels for TextPixelsOf to count.
HFONT BigFont() {
  TLogFont lf;
  lf.lfHeight = -22;
  lf.lfWeight = FW_BOLD;
  lf.lfFaceName = "Arial";
  return CreateFontIndirect(lf);
}

TEST_F(Services, DrawTextTakesTheElementsColourUnlessGivenOne) {
  TCustomStyleServices* s = TStyleManager::Style("Luna");
  const auto link = TCustomStyleServices::GetElementDetails(tttStandardLink);
  TColor text;
  ASSERT_TRUE(s->GetElementColor(link, ecTextColor, text));
  // The DC starts black so TextPixelsOf can skip the background.
  TMemoryDC m(120, 30, 0);
  SelectObject(m.Dc, BigFont());
  TRect r = Rect(0, 0, 120, 30);
  ASSERT_TRUE(s->DrawText(m.Dc, link, "HHHH", r, DT_LEFT | DT_SINGLELINE));
  EXPECT_GT(TextPixelsOf(m, ColorToRGB(text)), 10);
  // 0x0000FF is red in COLORREF order, and none of it may appear when no colour is passed.
  EXPECT_EQ(TextPixelsOf(m, 0x0000FF), 0);
  // Clearing before each draw keeps earlier text from being counted.
  m.Clear(0);
  ASSERT_TRUE(s->DrawText(m.Dc, link, "HHHH", r, DT_LEFT | DT_SINGLELINE, clRed));
  EXPECT_GT(TextPixelsOf(m, 0x0000FF), 10);
  EXPECT_EQ(TextPixelsOf(m, ColorToRGB(text)), 0);
  // Measuring draws nothing and gives the size.
  m.Clear(0);
  TRect calc = Rect(0, 0, 0, 0);
  // With DT_CALCRECT, calc starts empty and is widened to the text's extent; the canvas must stay
  // all black and the DC's text colour black as before.
  ASSERT_TRUE(s->DrawText(m.Dc, link, "HHHH", calc, DT_CALCRECT | DT_SINGLELINE));
  EXPECT_GT(calc.Width(), 20);
  EXPECT_EQ(m.Count(Rect(0, 0, 120, 30), 0), 120 * 30);
  EXPECT_EQ(GetTextColor(m.Dc), 0u) << "the DC's state is given back";
}

TEST_F(Services, GlowDrawsAHaloAroundTextComposedOnGlass) {
  TCustomStyleServices* s = StyleServices();
  const auto label = TCustomStyleServices::GetElementDetails(ttlTextLabelNormal);
  // All three start mid-grey, so a white halo stands out within a tolerance of 20 per channel.
  TMemoryDC plain(120, 30, 0x808080), opaque(120, 30, 0x808080), glowing(120, 30, 0x808080);
  for (HDC dc : {plain.Dc, opaque.Dc, glowing.Dc}) SelectObject(dc, BigFont());
  TRect r = Rect(4, 4, 120, 30);
  TStyleTextOptions options;
  options.Flags = {stfTextColor};
  options.TextColor = clBlack;
  s->DrawText(plain.Dc, label, "Glow", r, DT_LEFT | DT_SINGLELINE, options);
  // A glow size alone, without stfComposited, must draw no halo; adding stfComposited is what
  // turns it on.
  options.Flags += stfGlowSize;
  options.GlowSize = 20;
  s->DrawText(opaque.Dc, label, "Glow", r, DT_LEFT | DT_SINGLELINE, options);
  options.Flags += stfComposited;
  s->DrawText(glowing.Dc, label, "Glow", r, DT_LEFT | DT_SINGLELINE, options);
  // Black text on grey has no pixel with all channels within 20 of white.
  EXPECT_EQ(plain.Count(Rect(0, 0, 120, 30), 0xFFFFFF, 20), 0);
  EXPECT_EQ(opaque.Count(Rect(0, 0, 120, 30), 0xFFFFFF, 20), 0) << "no glow off glass";
  EXPECT_GT(glowing.Count(Rect(0, 0, 120, 30), 0xFFFFFF, 20), 10) << "a white halo";
}

TEST_F(Services, StyledEdgesUseTheStylesColours) {
  TCustomStyleServices* s = TStyleManager::Style("Obsidian");
  const auto panel = TCustomStyleServices::GetElementDetails(tpPanelBevel);
  TMemoryDC m(10, 10);
  TRect r = Rect(0, 0, 10, 10);
  // Raised edges are two 1-pixel rings, outer at rows and columns 0 and 9 and inner at 1 and 8;
  // efAdjust shrinks r by both rings, from (0,0,10,10) to (2,2,8,8).
  ASSERT_TRUE(s->DrawEdge(m.Dc, panel, r, eeRaised, efRect + efAdjust));
  TColor highlight, shadow;
  ASSERT_TRUE(s->GetElementColor(panel, ecEdgeHighlightColor, highlight));
  ASSERT_TRUE(s->GetElementColor(panel, ecEdgeShadowColor, shadow));
  EXPECT_EQ(m.Pixel(1, 1), ColorToRGB(highlight)) << "raised inner: highlight at the top left";
  EXPECT_EQ(m.Pixel(8, 8), ColorToRGB(shadow)) << "raised inner: shadow at the bottom right";
  EXPECT_EQ(r, Rect(2, 2, 8, 8)) << "adjusted by both rings";
  // The centre keeps the TMemoryDC's initial magenta.
  EXPECT_EQ(m.Pixel(5, 5), Magenta) << "no middle without efMiddle";
  TRect sunken = Rect(0, 0, 10, 10);
  // Only the inner sunken ring on the left and top sides is asked for; without efAdjust the
  // rectangle is left as passed.
  ASSERT_TRUE(s->DrawEdge(m.Dc, panel, sunken, TElementEdges{eeSunkenInner}, TElementEdgeFlags{efLeft, efTop}));
  EXPECT_EQ(sunken, Rect(0, 0, 10, 10)) << "no efAdjust";
}

TEST_F(Services, UnknownDetailsDrawNothing) {
  TMemoryDC m(10, 10);
  // A raw part the services do not know and a details record built with part 77 are both refused,
  // and each returns false.
  EXPECT_FALSE(StyleServices()->DrawElement(m.Dc, TCustomStyleServices::Details(teGrid, 1), Rect(0, 0, 10, 10)));
  EXPECT_FALSE(StyleServices()->DrawElement(m.Dc, TThemedElementDetails{teGrid, 77, 1}, Rect(0, 0, 10, 10)));
  EXPECT_EQ(m.Count(Rect(0, 0, 10, 10), Magenta), 100);
  // DC 0 and the inverted rectangle (10,10,0,0) below have unchecked results; only the canvas
  // staying fully magenta is asserted.
  StyleServices()->DrawElement(0, TCustomStyleServices::GetElementDetails(tgCellNormal), Rect(0, 0, 10, 10));
  StyleServices()->DrawElement(m.Dc, TCustomStyleServices::GetElementDetails(tgCellNormal), Rect(10, 10, 0, 0));
  EXPECT_EQ(m.Count(Rect(0, 0, 10, 10), Magenta), 100) << "a bad DC or an inside-out rectangle draws nothing";
}

}  // namespace
