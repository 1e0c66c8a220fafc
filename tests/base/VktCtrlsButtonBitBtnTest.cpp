// TVkBitBtn as a user sees it: glyph and caption move with the pressed face, the disabled glyph
// is embossed, the gradient face and its hot look, the themed element, and a custom style.
#include "platform/rtl/FormFiles.h"
#include "tests/base/VktCtrlsButtonTestSupport.h"

namespace vkbuttontest {
namespace {

// Fixture helper that makes a 100 × 30 bit button at (10, 10) carrying a solid glyph, which the
// tests find as an 8 × 8 box of its colour.
class BitButton : public ButtonDesk {
 protected:
  TVkBitBtn* MakeBitBtn(TColor glyphColor = clBlue) {
    auto* b = Make<TVkBitBtn>(10, 10, 100, 30);
    TBitmap* glyph = TBitmap::Create();
    FillGlyph(glyph, glyphColor);
    b->SetGlyph(glyph);
    glyph->Free();
    // Pump lets the new button paint before the caller reads pixels.
    Pump();
    return b;
  }
};

TEST_F(BitButton, PressedClassicButtonMovesGlyphOnePixelDownAndRight) {
  auto* b = MakeBitBtn();
  // Turning the gradient off gives the classic face, where a press offsets the content.
  b->Gradient()->SetActive(false);
  const TRect up = BoxOf(b, clBlue);
  ASSERT_EQ(up.Width(), 8);
  ASSERT_EQ(up.Height(), 8);
  Input.MoveTo(b, TPoint(20, 15));
  Input.Press();
  Pump();
  TRect down = BoxOf(b, clBlue);
  // Moving the pressed box back by (-1, -1) must give exactly the idle box.
  OffsetRect(down, -1, -1);
  EXPECT_EQ(down, up);
  Input.Release();
  Pump();
  EXPECT_EQ(BoxOf(b, clBlue), up);
}

TEST_F(BitButton, DisabledGlyphIsEmbossedFromItsDarkPixels) {
  auto* b = MakeBitBtn(clBlack);
  b->Gradient()->SetActive(false);
  const TRect glyph = BoxOf(b, clBlack);
  ASSERT_FALSE(glyph.IsEmpty());
  b->SetEnabled(false);
  TRect around = glyph;
  InflateRect(around, 1, 1);
  // The one-pixel ring around the glyph and the glyph itself must hold no black at all.
  EXPECT_EQ(Count(b, around, clBlack), 0);
  // 64 is every pixel of the 8 × 8 glyph, all turned to the shadow colour.
  EXPECT_EQ(Count(b, glyph, clBtnShadow), 64);
  // The light copy shows below and right of the dark one.
  EXPECT_EQ(Count(b, TRect(glyph.Right, glyph.Top + 1, glyph.Right + 1, glyph.Bottom + 1), clBtnHighlight), 8);
}

TEST_F(BitButton, GradientFaceRunsTheOtherWayWhenHot) {
  auto* b = MakeBitBtn();
  // Far is clBtnFace shadowed by factor -25. Idle, the face runs from clWindow at row 3 to Far at
  // row 26; when hot it runs the other way. Each check allows a tolerance of 16.
  const TColor far = TVkGradient::ShadowColor(clBtnFace, -25);
  EXPECT_TRUE(Near(At(b, 50, 3), clWindow, 16));
  EXPECT_TRUE(Near(At(b, 50, 26), far, 16));
  Hover(b);
  EXPECT_TRUE(b->MouseInControl());
  EXPECT_TRUE(Near(At(b, 50, 3), far, 16));
  EXPECT_TRUE(Near(At(b, 50, 26), clWindow, 16));
  // The glyph stays on top of the face.
  EXPECT_EQ(BoxOf(b, clBlue).Width(), 8);
}

TEST_F(BitButton, ThemedButtonDrawsThePushButtonElementPerState) {
  SetThemesEnabled(true);
  TTestStyleScope style("Themed");
  auto* b = MakeBitBtn();
  // Returns the state ordinal of the last teButton DrawElement call the style recorded, or 0 if
  // there was none.
  auto lastPushElement = [&] {
    Integer ordinal = 0;
    for (const TStyleCall& call : style->CallsOf("DrawElement"))
      if (call.Details.Element == teButton) ordinal = call.Ordinal;
    return ordinal;
  };
  b->Invalidate();
  Pump();
  EXPECT_EQ(lastPushElement(), tbPushButtonNormal);
  Hover(b);
  EXPECT_EQ(lastPushElement(), tbPushButtonHot);
  Input.Press();
  Pump();
  EXPECT_EQ(lastPushElement(), tbPushButtonPressed);
  Input.Release();
  Away();
  b->SetEnabled(false);
  Pump();
  EXPECT_EQ(lastPushElement(), tbPushButtonDisabled);
  // Disabled under the theme, no blue pixel of the glyph is left anywhere.
  EXPECT_EQ(BoxOf(b, clBlue), TRect());
}

TEST_F(BitButton, CustomStyleFillsTheFaceFromTheFixedCellElement) {
  SetThemesEnabled(true);
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  // The button takes its face from the style's normal fixed-cell gradient: lime at the top, navy
  // at the bottom, within 24.
  style->SetElementColor(teGrid, tgGradientFixedCellNormal, ecGradientColor1, clLime);
  style->SetElementColor(teGrid, tgGradientFixedCellNormal, ecGradientColor2, clNavy);
  auto* b = MakeBitBtn();
  // ApplyTheme off makes the button paint the face itself, using the custom style's colours.
  b->SetApplyTheme(false);
  Pump();
  EXPECT_TRUE(Near(At(b, 50, 3), clLime, 24)) << std::hex << At(b, 50, 3);
  EXPECT_TRUE(Near(At(b, 50, 26), clNavy, 24)) << std::hex << At(b, 50, 26);
  EXPECT_EQ(BoxOf(b, clBlue).Width(), 8);
}

}  // namespace
}  // namespace vkbuttontest

namespace vkbuttontest {
namespace {

TEST_F(BitButton, FormTextKeepsTheLookButNeverTheDrawingStyle) {
  auto* b = MakeBitBtn();
  b->SetName("Bit1");
  b->SetApplyTheme(false);
  b->SetFlat(true);
  b->Gradient()->SetStartColor(clYellow);
  const String text = ComponentToText(b);
  for (const char* line : {"ApplyTheme = False", "Flat = True", "Gradient.StartColor = clYellow"})
    EXPECT_NE(text.find(line), String::npos) << line << "\n" << text;
  // DrawingStyle is never written. Fine is left out as well.
  EXPECT_EQ(text.find("DrawingStyle"), String::npos) << text;
  EXPECT_EQ(text.find("Fine ="), String::npos) << text;

  // Renaming the original frees the name Bit1 for the copy that reads the text.
  b->SetName("Original");
  auto* copy = Make<TVkBitBtn>(10, 60, 100, 30);
  ReadComponentFromText(text, copy);
  EXPECT_FALSE(copy->ApplyTheme());
  EXPECT_TRUE(copy->Flat());
  EXPECT_EQ(copy->Gradient()->StartColor(), clYellow);
  // DrawingStyle is not read back from the text; the copy reports bdsGradient from ApplyTheme off
  // and an active gradient.
  EXPECT_EQ(copy->DrawingStyle(), bdsGradient);
}

TEST_F(BitButton, AssigningADifferentGradientRepaints) {
  auto* b = MakeBitBtn();
  VktGraph::TVkGradientButton* other = VktGraph::TVkGradientButton::Create(nullptr);
  auto done = Finally([&] { other->Free(); });
  other->SetStartColor(clLime);
  b->SetGradient(other);
  // The new start colour shows at the top of the face without any other step.
  EXPECT_TRUE(Near(At(b, 50, 3), clLime, 16));
}

}  // namespace
}  // namespace vkbuttontest

namespace vkbuttontest {
namespace {

TEST_F(BitButton, ANewGlyphReplacesThePreparedImages) {
  auto* b = MakeBitBtn(clBlue);
  ASSERT_EQ(BoxOf(b, clBlue).Width(), 8);
  TBitmap* glyph = TBitmap::Create();
  FillGlyph(glyph, clFuchsia);
  b->SetGlyph(glyph);
  glyph->Free();
  // The blue glyph is gone completely, so no image prepared from the old glyph is still drawn.
  EXPECT_EQ(BoxOf(b, clBlue), TRect());
  EXPECT_EQ(BoxOf(b, clFuchsia).Width(), 8);
}

}  // namespace
}  // namespace vkbuttontest

namespace vkbuttontest {
namespace {

// With an image list the button shows the image of its state in place of the glyph: normal,
// pressed and disabled in the classic, gradient and themed looks, and hot where the button
// repaints for the mouse (themed, or a gradient with a hot look).
TEST_F(BitButton, TheImageListShowsTheImageOfEachState) {
  // The state images are solid 16-pixel-wide boxes: index 0 red, 1 lime, 2 blue, 3 yellow. The
  // checks below look each one up by its colour.
  auto* images = MakeStateImages(window);
  auto* b = MakeBitBtn(clNavy);
  b->SetImages(images);
  b->SetImageIndex(0);
  b->SetHotImageIndex(1);
  b->SetPressedImageIndex(2);
  b->SetDisabledImageIndex(3);
  auto shows = [&](TColor colour) { return BoxOf(b, colour).Width() == 16; };
  struct Look {
    const char* name;
    bool themes;
    bool gradient;
  } looks[] = {{"classic", false, false}, {"gradient", false, true}, {"themed", true, false}};
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    SetThemesEnabled(look.themes);
    b->SetApplyTheme(look.themes);
    b->Gradient()->SetActive(look.gradient);
    Away();
    EXPECT_TRUE(shows(clRed));
    // While an image list is set, the navy glyph is not drawn in any state.
    EXPECT_EQ(BoxOf(b, clNavy).Width(), 0);  // no glyph
    Hover(b);
    // The hot image appears only in the looks where hovering repaints: themed, or a gradient whose
    // hot look is active.
    EXPECT_EQ(shows(clLime), look.themes || b->Gradient()->IsHotActive(false));
    Input.Press();
    Pump();
    EXPECT_TRUE(shows(clBlue));
    Input.Release();
    Away();
    b->SetEnabled(false);
    // Re-enabled at the end of each look, so the next look starts from a normal button.
    EXPECT_TRUE(shows(clYellow));
    b->SetEnabled(true);
  }
}

}  // namespace
}  // namespace vkbuttontest
