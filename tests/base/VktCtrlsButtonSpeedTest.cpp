// TVkSpeedButton as a user sees it: the gradient face with its own hover tracking, the pressed
// glyph offset, flat buttons, the group state through disabling, the fine themed look and a
// custom style's frames and face.
#include "platform/rtl/FormFiles.h"
#include "tests/base/VktCtrlsButtonTestSupport.h"

namespace vkbuttontest {
namespace {

class SpeedButton : public ButtonDesk {
 protected:
  // Makes a 60 x 30 speed button at (10, 100); with withGlyph it gets the 16 x 16 blue-on-olive
  // glyph. The pump puts the first paint on screen before any case reads pixels.
  TVkSpeedButton* MakeSpeed(bool withGlyph = false) {
    auto* b = Make<TVkSpeedButton>(10, 100, 60, 30);
    if (withGlyph) {
      TBitmap* glyph = TBitmap::Create();
      FillGlyph(glyph, clBlue);
      b->SetGlyph(glyph);
      glyph->Free();
    }
    Pump();
    return b;
  }
  // The gradient's dark end: the button face shaded by -25. Idle, the face runs from clWindow at
  // the top to this colour at the bottom, and hover swaps the two ends.
  const TColor Far = TVkGradient::ShadowColor(clBtnFace, -25);
};

TEST_F(SpeedButton, GradientFaceTurnsWhenTheMouseComesAndGoes) {
  auto* b = MakeSpeed();
  // Rows 3 and 26 lie near the top and bottom of the 30-pixel face; a tolerance of 16 per channel
  // allows for the gradient's step between the end colour and the sampled row.
  EXPECT_TRUE(Near(At(b, 30, 3), clWindow, 16));
  EXPECT_TRUE(Near(At(b, 30, 26), Far, 16));
  Hover(b);
  EXPECT_TRUE(b->GetMouseInControl());
  EXPECT_TRUE(Near(At(b, 30, 3), Far, 16));
  EXPECT_TRUE(Near(At(b, 30, 26), clWindow, 16));
  // Away moves the mouse to (390, 290) of the window, well outside the button, which spans x
  // 10..70 and y 100..130.
  Away();
  EXPECT_FALSE(b->GetMouseInControl());
  EXPECT_TRUE(Near(At(b, 30, 3), clWindow, 16));
}

// ASSERT rather than EXPECT, because the box comparisons below mean nothing unless the glyph's
// 8-pixel blue square was found first.
TEST_F(SpeedButton, PressedButtonMovesItsGlyphOnePixelDownAndRight) {
  // The glyph's cell is 16 x 16 with a blue square 8 pixels wide in an olive surround, so the up
  // box must be exactly 8 wide.
  auto* b = MakeSpeed(true);
  const TRect up = BoxOf(b, clBlue);
  ASSERT_EQ(up.Width(), 8);
  // The press starts at (5, 5), inside the button but off the glyph, so the glyph's own pixels are
  // never under the cursor.
  Input.MoveTo(b, TPoint(5, 5));
  Input.Press();
  Pump();
  EXPECT_EQ(b->State(), bsDown);
  TRect down = BoxOf(b, clBlue);
  // Shifting the down box back by (-1, -1) must give the up box: if the up square starts at x = a,
  // the pressed one starts at a + 1, and likewise for y.
  OffsetRect(down, -1, -1);
  EXPECT_EQ(down, up);
  Input.Release();
  Pump();
  // After release the glyph goes back to exactly its up box, with no leftover offset.
  EXPECT_EQ(BoxOf(b, clBlue), up);
}

TEST_F(SpeedButton, FlatTransparentButtonShowsTheParentUntilHot) {
  auto* b = MakeSpeed();
  b->SetFlat(true);
  Pump();
  // Both corners and the middle: flat and not hot, each sampled pixel is the window's aqua, so
  // neither a frame nor a face is drawn.
  for (TPoint p : {TPoint(0, 0), TPoint(30, 15), TPoint(59, 29)})
    EXPECT_EQ(At(b, p.X, p.Y), static_cast<TColor>(ColorToRGB(clAqua))) << p.X << "," << p.Y;
  // Flat, the base's own hover flag rules.
  Hover(b);
  EXPECT_TRUE(b->MouseInControl());
  EXPECT_TRUE(b->GetMouseInControl());
  // Hot, the flat button gets a frame: the corner takes clBtnHighlight while the middle stays
  // aqua, so the face stays transparent.
  EXPECT_EQ(At(b, 0, 0), static_cast<TColor>(ColorToRGB(clBtnHighlight)));
  EXPECT_EQ(At(b, 30, 15), static_cast<TColor>(ColorToRGB(clAqua)));
}

TEST_F(SpeedButton, GroupButtonDownComesBackExclusiveAfterBeingDisabled) {
  auto* b = MakeSpeed();
  b->SetGroupIndex(1);
  // In group 1, SetDown(true) gives bsExclusive rather than bsDown.
  b->SetDown(true);
  Pump();
  EXPECT_EQ(b->State(), bsExclusive);
  b->SetEnabled(false);
  Pump();
  EXPECT_EQ(b->State(), bsDisabled);
  b->SetEnabled(true);
  Pump();
  // Re-enabling must rebuild bsExclusive from Down instead of falling back to bsUp.
  EXPECT_EQ(b->State(), bsExclusive);
  EXPECT_TRUE(b->Down());
}

TEST_F(SpeedButton, FineBorderShowsTheToolBarHotElementAndThePushButtonOnHover) {
  SetThemesEnabled(true);
  TTestStyleScope style("Themed");
  auto* b = MakeSpeed();
  b->SetFine(true);
  b->SetFineTheme(ftBorder);
  // Scans the test style's recorded DrawElement calls for one element with one ordinal.
  auto drawn = [&](TThemedElement element, Integer ordinal) {
    for (const TStyleCall& call : style->CallsOf("DrawElement"))
      if (call.Details.Element == element && call.Ordinal == ordinal) return true;
    return false;
  };
  // Cleared first so only the calls of the repaint below are counted.
  style->ClearCalls();
  b->Invalidate();
  Pump();
  // Without the mouse, the fine border draws the tool bar's hot element but not the hot push
  // button; hover then adds the push button.
  EXPECT_TRUE(drawn(teToolBar, ttbButtonHot));
  EXPECT_FALSE(drawn(teButton, tbPushButtonHot));
  style->ClearCalls();
  Hover(b);
  EXPECT_TRUE(drawn(teToolBar, ttbButtonHot));
  EXPECT_TRUE(drawn(teButton, tbPushButtonHot));
}

TEST_F(SpeedButton, CustomStyleDrawsFramesAndFaceFromTheStyle) {
  SetThemesEnabled(true);
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->SetStyleColor(scPanel, clTeal);
  style->SetElementColor(tePanel, tpPanelBevel, ecEdgeHighlightColor, clYellow);
  style->SetElementColor(tePanel, tpPanelBevel, ecEdgeShadowColor, clPurple);
  style->SetElementColor(teGrid, tgGradientFixedCellNormal, ecGradientColor1, clLime);
  style->SetElementColor(teGrid, tgGradientFixedCellNormal, ecGradientColor2, clNavy);
  auto* b = MakeSpeed();
  // With ApplyTheme off, the expectations below still find the custom style's colours on both
  // frames and on the face.
  b->SetApplyTheme(false);
  Pump();
  // Column 0 takes the bevel's edge highlight and column 59 its edge shadow; column 1, just
  // inside, takes the panel colour.
  EXPECT_EQ(At(b, 0, 15), static_cast<TColor>(ColorToRGB(clYellow)));
  EXPECT_EQ(At(b, 59, 15), static_cast<TColor>(ColorToRGB(clPurple)));
  EXPECT_EQ(At(b, 1, 15), static_cast<TColor>(ColorToRGB(clTeal)));
  // The gradient rows get a wider tolerance (24); on failure the pixel is printed in hex.
  EXPECT_TRUE(Near(At(b, 30, 3), clLime, 24)) << std::hex << At(b, 30, 3);
  EXPECT_TRUE(Near(At(b, 30, 26), clNavy, 24)) << std::hex << At(b, 30, 26);
}

TEST_F(SpeedButton, DrawingStyleIsNotWrittenToFormFiles) {
  auto* b = MakeSpeed();
  b->SetName("Speed1");
  b->SetFine(true);
  const String text = ComponentToText(b);
  // Fine, which was set, must appear in the text, while DrawingStyle must never be written.
  EXPECT_NE(text.find("Fine = True"), String::npos) << text;
  EXPECT_EQ(text.find("DrawingStyle"), String::npos) << text;
}

}  // namespace
}  // namespace vkbuttontest

namespace vkbuttontest {
namespace {

TEST_F(SpeedButton, ReleasingOutsideAfterAPressLeavesTheButtonIdle) {
  auto* b = MakeSpeed();
  Hover(b);
  Input.Press();
  // Pressed inside the button, then dragged to (300, 250) of the window, which is outside the
  // button.
  Input.MoveTo(window, TPoint(300, 250));
  Pump();
  EXPECT_TRUE(b->GetMouseInControl());  // held while dragging
  Input.Release();
  Pump();
  // Released outside: the button is neither hot nor down, and the face is back to the idle
  // gradient.
  EXPECT_FALSE(b->GetMouseInControl());
  EXPECT_EQ(b->State(), bsUp);
  EXPECT_TRUE(Near(At(b, 30, 3), clWindow, 16));
}

TEST_F(SpeedButton, EnablingUnderTheMouseShowsTheHotFaceAgain) {
  auto* b = MakeSpeed();
  Hover(b);
  // Disabled and enabled again with no mouse move in between.
  b->SetEnabled(false);
  Pump();
  b->SetEnabled(true);
  Pump();
  EXPECT_TRUE(b->GetMouseInControl());
  // The hot face (dark end at the top) must come back without the mouse moving.
  EXPECT_TRUE(Near(At(b, 30, 3), Far, 16));
}

}  // namespace
}  // namespace vkbuttontest

namespace vkbuttontest {
namespace {

// The image list stands for the glyph with the image of each state: normal, hot, pressed,
// disabled and down in a group; the same under a custom style. Published, the list and its five
// indexes go through a form file.
TEST_F(SpeedButton, TheImageListShowsTheImageOfEachStateAlsoUnderACustomStyle) {
  // Five single-colour 16 x 16 images owned by the window; the name lets the form file refer to
  // the list.
  auto* images = MakeStateImages(window);
  images->SetName("StateImages");
  auto* b = MakeSpeed();
  b->SetImages(images);
  b->SetImageIndex(0);
  b->SetHotImageIndex(1);
  b->SetPressedImageIndex(2);
  b->SetDisabledImageIndex(3);
  b->SetSelectedImageIndex(4);
  // AllowAllUp lets SetDown(false) inside group 1 take effect, which the sequence below needs to
  // leave the group.
  b->SetAllowAllUp(true);
  // Each image is one solid colour over 16 x 16, so a 16-pixel-wide box of that colour means the
  // whole state image is on screen.
  auto shows = [&](TColor colour) { return BoxOf(b, colour).Width() == 16; };
  auto states = [&](const char* look) {
    // Failures carry the look being tested, so the classic run and the custom-style run can be
    // told apart.
    SCOPED_TRACE(look);
    Away();
    EXPECT_TRUE(shows(clRed));
    Hover(b);
    EXPECT_TRUE(shows(clLime));
    Input.Press();
    Pump();
    EXPECT_TRUE(shows(clBlue));
    Input.Release();
    // Released and moved away before disabling, so only disabling decides the next image.
    Away();
    b->SetEnabled(false);
    EXPECT_TRUE(shows(clYellow));
    b->SetEnabled(true);
    b->SetGroupIndex(1);
    b->SetDown(true);
    EXPECT_TRUE(shows(clFuchsia));
    b->SetDown(false);
    // Back to group 0 and up: red again, the same state the next run starts from.
    b->SetGroupIndex(0);
    EXPECT_TRUE(shows(clRed));
  };
  states("classic");
  SetThemesEnabled(true);
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  // Repainted so the second run starts under the custom style.
  b->Invalidate();
  states("custom style");

  b->SetName("Speed1");
  const String text = ComponentToText(b);
  // All five indexes must be present in the form file text.
  for (const char* line : {"ImageIndex = 0", "HotImageIndex = 1", "PressedImageIndex = 2", "DisabledImageIndex = 3",
                           "SelectedImageIndex = 4"})
    EXPECT_NE(text.find(line), String::npos) << line;
}

}  // namespace
}  // namespace vkbuttontest
