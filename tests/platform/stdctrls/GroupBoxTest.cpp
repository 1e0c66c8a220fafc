// Group boxes: the background in every look, the frame and the caption, the children's area,
// the header font and the accelerator.
#include "platform/stdctrls/ExtCtrlsDrawing.h"
#include "platform/stdctrls/GroupBox.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace stdctrlstest {

// Fixture for the group box tests. Groups are made on the test window from ControlsTest, and the
// tests that loop over cases forget and free each group before the next case makes its own.
class GroupBoxes : public ControlsTest {
 protected:
  // Makes a 200 x 120 group at (20, 20) with its own yellow colour and no parent background, then
  // pumps messages so it has painted. The pixel checks below compare against clYellow for that
  // reason.
  TGroupBox* MakeGroup(const String& caption = "Group") {
    auto* g = Make<TGroupBox>(20, 20, 200, 120, caption);
    g->SetParentColor(false);
    g->SetColor(clYellow);
    g->SetParentBackground(false);
    Pump();
    return g;
  }
  // Text is smoothed: its pixels are shades of the font colour.
  static bool IsBluish(TColorRef p) { return GetBValue(p) > 128 && GetRValue(p) < 128 && GetGValue(p) < 128; }
  // Height of one line of the header font, measured on the digit 0. The tests derive the frame's
  // top row (half of it, minus one) and the children's top edge from it.
  Integer HeaderHeight(TGroupBox* g) { return MeasureText(g->HeaderFont(), "0").cy; }
};

// Each case sets the look before making the group, so the group is created under that look. Only
// the themed look with a parent background shows the window's colour instead of yellow.
TEST_F(GroupBoxes, TheBackgroundIsExactlyTheResolvedColourInEveryLook) {
  struct Case {
    const char* look;
    bool themed;
    bool parentBackground;
    TColor expected;  // clNone: the window's colour
  } cases[] = {{"classic", false, false, clYellow},
               {"classic ignores the parent background", false, true, clYellow},
               {"themed", true, false, clYellow},
               {"themed shows the parent", true, true, clNone}};
  for (const Case& c : cases) {
    SetThemesEnabled(c.themed);
    auto* g = MakeGroup();
    g->SetParentBackground(c.parentBackground);
    Pump();
    // clNone in a case stands for the window's colour, so the table does not depend on what that
    // colour is.
    const TColor expected = c.expected == clNone ? window->Color() : c.expected;
    EXPECT_EQ(At(g, 100, 60), ColorToRGB(expected)) << c.look;
    EXPECT_EQ(At(g, 190, 2), ColorToRGB(expected)) << c.look;  // above the frame
    // The group is forgotten by the fixture and freed before the next case, so every case starts
    // from a fresh group.
    Forget(g);
    vcl::Free(g);
  }
}

// The style scope replaces the style services for this test. Under it the group must fill with the
// style's panel colour, ask the style for the normal group box frame element, and write its
// caption in the style's group box text colour.
TEST_F(GroupBoxes, UnderACustomStyleTheBackgroundIsTheStylesPanelColour) {
  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  style->SetStyleColor(scPanel, clMaroon);
  style->SetStyleFontColor(sfGroupBoxTextNormal, clLime);
  auto* g = MakeGroup("Styled");
  g->Invalidate();
  Pump();
  EXPECT_EQ(At(g, 100, 60), ColorToRGB(clMaroon));
  // Any DrawElement call with the normal group box details counts, because other elements may be
  // drawn as well.
  bool frameDrawn = false;
  for (const TStyleCall& call : style->CallsOf("DrawElement"))
    frameDrawn |= call.Details == TCustomStyleServices::GetElementDetails(tbGroupBoxNormal);
  EXPECT_TRUE(frameDrawn);
  // The caption is expected as the last DrawText call, so it has to be written after any other
  // text.
  const auto texts = style->CallsOf("DrawText");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().Text, "Styled");
  EXPECT_EQ(texts.back().Color, clLime);
  // Disabled: the disabled frame element.
  style->ClearCalls();
  g->SetEnabled(false);
  g->Invalidate();
  Pump();
  bool disabledFrame = false;
  for (const TStyleCall& call : style->CallsOf("DrawElement"))
    disabledFrame |= call.Details == TCustomStyleServices::GetElementDetails(tbGroupBoxDisabled);
  EXPECT_TRUE(disabledFrame);
}

// With an empty caption the top line is unbroken. Each case checks columns 0 and 1 at mid-height,
// then the line at half the header height minus one. For example, a 16-pixel header puts the line
// at row 7, and row 6 must still be yellow.
TEST_F(GroupBoxes, TheClassicFrameRunsBelowTheCaptionsMiddle) {
  struct Case {
    bool ctl3D;
    bool showFrame;
    TColorRef outer;  // column 0 at mid-height
    TColorRef inner;  // column 1
  } cases[] = {{true, true, ColorToRGB(clBtnShadow), ColorToRGB(clBtnHighlight)},
               {false, true, ColorToRGB(clWindowFrame), ColorToRGB(clYellow)},
               {true, false, ColorToRGB(clYellow), ColorToRGB(clYellow)}};
  for (const Case& c : cases) {
    auto* g = MakeGroup("");
    g->SetCtl3D(c.ctl3D);
    g->SetShowFrame(c.showFrame);
    Pump();
    EXPECT_EQ(At(g, 0, 60), c.outer) << c.ctl3D << c.showFrame;
    EXPECT_EQ(At(g, 1, 60), c.inner) << c.ctl3D << c.showFrame;
    const Integer top = HeaderHeight(g) / 2 - 1;
    EXPECT_EQ(At(g, 100, top), c.outer) << "top line";
    EXPECT_EQ(At(g, 100, top - 1), ColorToRGB(clYellow)) << "above the top line";
    Forget(g);
    vcl::Free(g);
  }
}

// The caption starts at x = 8. The top line must show at x = 4 and again 4 pixels past the
// caption's end. Across the caption's width no shadow pixel may appear, and at least one bluish
// text pixel must appear in the header rows.
TEST_F(GroupBoxes, TheCaptionInterruptsTheTopLine) {
  auto* g = MakeGroup("Caption");
  g->Font()->SetColor(clBlue);
  Pump();
  const Integer top = HeaderHeight(g) / 2 - 1;
  // Measured with the header font, since the caption is drawn in it.
  const Integer textWidth = MeasureText(g->HeaderFont(), "Caption").cx;
  // Left of the caption and right of it the line shows; across it, no frame pixel.
  EXPECT_EQ(At(g, 4, top), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(g, 8 + textWidth + 4, top), ColorToRGB(clBtnShadow));
  bool textSeen = false;
  for (Integer x = 8; x < 8 + textWidth; ++x) {
    EXPECT_NE(At(g, x, top), ColorToRGB(clBtnShadow)) << x;
    for (Integer y = 0; y < HeaderHeight(g); ++y) textSeen |= IsBluish(At(g, x, y));
  }
  EXPECT_TRUE(textSeen);
  // Right to left, the caption moves to the right edge.
  g->SetBiDiMode(bdRightToLeft);
  Pump();
  // Right to left, the line is unbroken near the left edge at x = 12, while 10 pixels from the
  // right edge the caption covers it.
  EXPECT_EQ(At(g, 12, top), ColorToRGB(clBtnShadow));
  EXPECT_NE(At(g, g->Width() - 10, top), ColorToRGB(clBtnShadow));
}

// An aligned child must fill the client area less the frame's inset, which is 2 for the 3D frame
// and 1 for the flat one. It must also start below the header line.
TEST_F(GroupBoxes, ChildrenAreAlignedInsideTheFrameBelowTheCaption) {
  for (bool ctl3D : {true, false}) {
    auto* g = MakeGroup();
    g->SetCtl3D(ctl3D);
    auto* child = MakeChild<TTestBox>(g, 0, 0, 10, 10);
    child->SetAlign(alClient);
    const Integer inset = ctl3D ? 2 : 1;
    EXPECT_EQ(child->BoundsRect(), TRect(inset, HeaderHeight(g) + inset, g->ClientWidth() - inset,
                                         g->ClientHeight() - inset))
        << ctl3D;
    // A larger header font moves the children down.
    auto* font = TFont::Create();
    font->Assign(g->Font());
    // A height of -30 asks for 30-pixel characters, so the header grows and the child must move
    // below row 20.
    font->SetHeight(-30);
    g->SetHeaderFont(font);
    font->Free();
    EXPECT_EQ(child->Top(), HeaderHeight(g) + inset);
    EXPECT_GT(child->Top(), 20);
    Forget(g);
    vcl::Free(g);
  }
}

// The header font mirrors Font while DefaultHeaderFont is true. Changing the header font itself
// turns that off and freezes its colour. Setting DefaultHeaderFont back makes it follow Font
// again, dropping the bold style.
TEST_F(GroupBoxes, TheHeaderFontFollowsTheFontUntilItIsSetItself) {
  auto* g = MakeGroup();
  EXPECT_TRUE(g->DefaultHeaderFont());
  g->Font()->SetColor(clRed);
  EXPECT_EQ(g->HeaderFont()->Color(), clRed);
  g->HeaderFont()->SetStyle(TFontStyles{fsBold});
  EXPECT_FALSE(g->DefaultHeaderFont());
  g->Font()->SetColor(clGreen);
  EXPECT_EQ(g->HeaderFont()->Color(), clRed);
  g->SetDefaultHeaderFont(true);
  EXPECT_EQ(g->HeaderFont()->Color(), clGreen);
  EXPECT_TRUE(g->HeaderFont()->Style().Empty());
  EXPECT_TRUE(g->DefaultHeaderFont());
  // Scaling changes an own header font with the control, not a following one.
  g->HeaderFont()->SetHeight(-20);
  g->ScaleBy(3, 2);
  EXPECT_EQ(g->HeaderFont()->Height(), -30);
}

// The '&' makes O the accelerator. Typing 'x' while the focus is outside the group changes
// nothing, while 'o' moves the focus to the child made first, at the left.
TEST_F(GroupBoxes, TheAcceleratorFocusesTheFirstChild) {
  auto* outside = Make<TTestBox>(250, 20, 50, 50);
  auto* g = MakeGroup("&Options");
  auto* first = MakeChild<TTestBox>(g, 10, 30, 40, 20);
  MakeChild<TTestBox>(g, 60, 30, 40, 20);
  Pump();
  outside->SetFocus();
  Input.Char('x');
  EXPECT_TRUE(outside->Focused());
  Input.Char('o');
  EXPECT_TRUE(first->Focused());
}

}  // namespace stdctrlstest
