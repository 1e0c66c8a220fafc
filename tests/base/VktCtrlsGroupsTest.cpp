// The pack's group box: the caption check box that enables or disables the children, its
// placement, the background painted while erasing (gradient, colour, style, only inside the
// frame), and form files.
#include "base/VktCtrlsGroups.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/ExtCtrlsDrawing.h"
#include "tests/base/VktCtrlsChecksTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace vkctrlstest {
using namespace VktCtrls;

class VkGroups : public ControlsTest {
 protected:
  // A group box on the backdrop with two children and a container holding two more.
  TVkGroupBox* MakeGroup() {
    // Children a and b sit directly in the group. c and d sit in an inner container, so the tests
    // also see grandchildren.
    auto* g = Make<TVkGroupBox>(backdrop, 20, 20, 260, 160, "Group");
    a = Make<TVkCheckBox>(g, 10, 30, 100, 20, "a");
    b = Make<TVkRadioButton>(g, 10, 60, 100, 20, "b");
    inner = Make<TTestBox>(g, 120, 30, 120, 100);
    c = Make<TVkCheckBox>(inner, 5, 5, 100, 20, "c");
    d = Make<TVkCheckBox>(inner, 5, 40, 100, 20, "d");
    return g;
  }
  // Reads the caption check box settings as a form file gives them.
  void Load(TVkGroupBox* g, const String& settings) {
    // The settings are wrapped in an object block and read into the existing group, leaving its
    // children in place.
    ReadComponentFromText("object G: TVkGroupBox\n" + settings + "end\n", g);
  }
  std::vector<bool> EnabledStates() {
    // The order a, b, inner, c, d matches the expected vectors in the tests.
    return {a->Enabled(), b->Enabled(), inner->Enabled(), c->Enabled(), d->Enabled()};
  }

  TVkCheckBox* a = nullptr;
  TVkRadioButton* b = nullptr;
  TTestBox* inner = nullptr;
  TVkCheckBox* c = nullptr;
  TVkCheckBox* d = nullptr;
};

TEST_F(VkGroups, UncheckedAtLoadDisablesEveryChildAndCheckingRestoresExactlyThose) {
  auto* g = MakeGroup();
  // d is disabled before the load, so re-checking must leave it disabled.
  d->SetEnabled(false);  // the application's own choice
  std::vector<String> changes;
  g->OnCheckBoxChanged = [&](TObject* sender) { changes.push_back(sender == g ? "group" : "other"); };
  Load(g, "  CheckBox.Action = caDisable\n  CheckBox.Checked = False\n  CheckBox.Visible = True\n");
  TVkCheckBox* box = g->CheckBox()->CheckBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(EnabledStates(), (std::vector<bool>{false, false, false, false, false}));
  // The caption check box itself stays enabled so the user can check it again.
  EXPECT_TRUE(box->Enabled());
  // The load reports one change, with the group itself as sender.
  EXPECT_EQ(changes, (std::vector<String>{"group"}));
  Pump();
  Input.Click(box, TPoint(box->Width() / 2, box->Height() / 2));
  EXPECT_TRUE(g->CheckBox()->Checked());
  // Only the controls the group disabled come back; d stays off.
  EXPECT_EQ(EnabledStates(), (std::vector<bool>{true, true, true, true, false}));
  // Unchecking again, then a child disabled meanwhile stays so.
  Input.Wait(1000);
  Input.Click(box, TPoint(box->Width() / 2, box->Height() / 2));
  EXPECT_EQ(EnabledStates(), (std::vector<bool>{false, false, false, false, false}));
  // Three changes in all: the load, the check and the uncheck.
  EXPECT_EQ(changes.size(), 3u);
}

TEST_F(VkGroups, EnableActionTurnsDisabledChildrenOnWhileChecked) {
  auto* g = MakeGroup();
  a->SetEnabled(false);
  c->SetEnabled(false);
  // With caEnable and the box checked by default, a and c, which were disabled first, are switched
  // on.
  Load(g, "  CheckBox.Action = caEnable\n  CheckBox.Visible = True\n");
  EXPECT_EQ(EnabledStates(), (std::vector<bool>{true, true, true, true, true}));
  g->CheckBox()->SetChecked(false);
  // Unchecking turns off only a and c, the two that caEnable had switched on; the rest stay
  // enabled.
  EXPECT_EQ(EnabledStates(), (std::vector<bool>{false, true, true, false, true}));
}

TEST_F(VkGroups, NothingHappensWithoutActionOrInTheDesigner) {
  for (bool designing : {false, true}) {
    auto* g = MakeGroup();
    // caNone has no effect; caDisable has none either once the group is designing.
    g->CheckBox()->SetAction(designing ? VktCtrls::caDisable : VktCtrls::caNone);
    g->CheckBox()->SetVisible(true);
    if (designing) g->SetDesigning(true);
    g->CheckBox()->SetChecked(false);
    EXPECT_EQ(EnabledStates(), (std::vector<bool>{true, true, true, true, true})) << designing;
    Forget(g);
    vcl::Free(g);
  }
}

TEST_F(VkGroups, HidingTheCheckBoxKeepsItsState) {
  auto* g = Make<TVkGroupBox>(backdrop, 20, 20, 200, 100, "Keep");
  TVkGroupCheckBox* settings = g->CheckBox();
  EXPECT_TRUE(settings->Checked());
  // No check box control exists until the settings are made visible.
  EXPECT_EQ(settings->CheckBox(), nullptr);
  settings->SetVisible(true);
  ASSERT_NE(settings->CheckBox(), nullptr);
  EXPECT_EQ(settings->CheckBox()->Parent(), g);
  EXPECT_FALSE(settings->CheckBox()->TabStop());
  settings->SetChecked(false);
  settings->SetEnabled(false);
  settings->SetVisible(false);
  // Hiding frees the control, but the settings keep its Checked and Enabled values for the next
  // time it is shown.
  EXPECT_EQ(settings->CheckBox(), nullptr);
  EXPECT_FALSE(settings->Checked());
  EXPECT_FALSE(settings->Enabled());
  settings->SetVisible(true);
  EXPECT_FALSE(settings->CheckBox()->Checked());
  EXPECT_FALSE(settings->CheckBox()->Enabled());
  // Freed by hand, the settings forget it.
  settings->CheckBox()->Free();
  EXPECT_FALSE(settings->Visible());
}

TEST_F(VkGroups, TheCheckBoxSitsInTheCaptionOnTheReadingSide) {
  for (bool rtl : {false, true}) {
    auto* g = Make<TVkGroupBox>(backdrop, 20, 20, 200, 100, "Caption");
    if (rtl) g->SetBiDiMode(bdRightToLeft);
    g->CheckBox()->SetVisible(true);
    const TRect r = g->CheckBox()->CheckBox()->BoundsRect();
    // 13 pixels of box, half a "0" and 2 pixels of gap (unthemed).
    const Integer zeroWidth = MeasureText(g->HeaderFont(), "0").cx;
    // The width is 13 + half the width of "0" + 2. For example, a 7-pixel "0" gives 13 + 3 + 2 =
    // 18, since integer division drops the half pixel.
    EXPECT_EQ(r.Width(), 13 + zeroWidth / 2 + 2) << rtl;
    // Left to right the box starts 8 pixels from the left edge; right to left it ends 8 pixels
    // from the right edge.
    EXPECT_EQ(rtl ? g->Width() - r.Right : r.Left, 8) << rtl;
    Forget(g);
    vcl::Free(g);
  }
}

TEST_F(VkGroups, TheCheckBoxScalesWithThePixelDensity) {
  auto* g = Make<TVkGroupBox>(backdrop, 20, 20, 300, 150, "");
  g->CheckBox()->SetVisible(true);
  g->ScaleForPPI(144);
  g->CheckBox()->Update();
  const TRect r = g->CheckBox()->CheckBox()->BoundsRect();
  // Without a caption the box is exactly 13 pixels at 96 dpi, 8 pixels in.
  EXPECT_EQ(r.Width(), 20);  // 13 * 144 / 96 rounded
  EXPECT_EQ(r.Left, 12);
}

TEST_F(VkGroups, AThemedFrameCanBeLeftOutWhileTheCaptionStays) {
  TTestStyleScope style("Themed");
  for (bool showFrame : {true, false}) {
    auto* g = Make<TVkGroupBox>(backdrop, 20, 20, 200, 120, "Caption");
    g->SetShowFrame(showFrame);
    style->ClearCalls();
    g->Invalidate();
    Pump();
    size_t frames = 0, captions = 0;
    for (const TStyleCall& call : style->Calls()) {
      // Only group-box-normal button elements count, so other drawing under the style is ignored.
      const bool groupElement = call.Details.Element == teButton && call.Ordinal == tbGroupBoxNormal;
      if (call.Method == "DrawElement" && groupElement) ++frames;
      if (call.Method == "DrawText" && groupElement && call.Text == "Caption") ++captions;
    }
    // A frame is drawn only when ShowFrame is on, while the caption text is drawn exactly once
    // either way.
    EXPECT_EQ(frames > 0, showFrame);
    EXPECT_EQ(captions, 1u) << showFrame;
    Forget(g);
    vcl::Free(g);
  }
}

TEST_F(VkGroups, TheBackgroundFillsOnlyInsideTheFrameAndTheParentShowsAround) {
  struct Case {
    bool partial;
    bool parentBackground;
    bool gradient;
    bool topShowsParent;
    bool insideIsColour;
  } cases[] = {
      {true, false, false, true, true},     // the colour inside, the parent above the frame
      {false, false, false, false, true},   // the colour everywhere
      {true, true, false, true, false},     // the parent everywhere
      {true, false, true, true, false},     // a gradient inside
  };
  for (const Case& c : cases) {
    auto* g = Make<TVkGroupBox>(backdrop, 20, 20, 200, 120);
    // Parent colour is turned off so the group's own yellow is the colour compared against.
    g->SetParentColor(false);
    g->SetColor(clYellow);
    g->SetPartialBackground(c.partial);
    g->SetParentBackground(c.parentBackground);
    g->Gradient()->SetActive(c.gradient);
    g->Gradient()->SetStartColor(clRed);
    Pump();
    const String what = "partial " + std::to_string(c.partial) + " parentBackground " +
                        std::to_string(c.parentBackground) + " gradient " + std::to_string(c.gradient);
    // Row 1 lies above the frame. With a partial background it shows the backdrop pixel behind the
    // group at x = 100; otherwise it shows yellow.
    const TColorRef top = At(g, 100, 1);
    if (c.topShowsParent)
      EXPECT_EQ(top, backdrop->Behind(g, 100)) << what;
    else
      EXPECT_EQ(top, ColorToRGB(clYellow)) << what;
    const TColorRef inside = At(g, 100, 60);
    EXPECT_EQ(inside == ColorToRGB(clYellow), c.insideIsColour) << what;
    // A gradient inside matches neither yellow nor the backdrop behind it.
    if (c.gradient) {
      EXPECT_NE(inside, backdrop->Behind(g, 100)) << what;
    }
    // ParentBackground takes over the inside even with a yellow colour set.
    if (c.parentBackground) {
      EXPECT_EQ(inside, backdrop->Behind(g, 100)) << what;
    }
    Forget(g);
    vcl::Free(g);
  }
}

TEST_F(VkGroups, UnderACustomStyleThePanelColourFillsTheBox) {
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->SetStyleColor(scPanel, clFuchsia);
  auto* g = Make<TVkGroupBox>(backdrop, 20, 20, 200, 120, "Styled");
  // With the gradient off, the style's panel colour fills the box instead of the group's own
  // colour.
  g->Gradient()->SetActive(false);
  g->Invalidate();
  Pump();
  EXPECT_EQ(At(g, 100, 60), ColorToRGB(clFuchsia));
}

TEST_F(VkGroups, FormFilesKeepTheSettings) {
  auto* g = Make<TVkGroupBox>(backdrop, 20, 20, 200, 120, "Saved");
  g->SetName("G");
  g->SetPartialBackground(false);
  g->CheckBox()->SetAction(caEnable);
  g->CheckBox()->SetVisible(true);
  g->CheckBox()->SetChecked(false);
  g->Gradient()->SetStartColor(clAqua);
  const String text = ComponentToText(g);
  // The check box settings are written as properties of the group, not as a separate object block.
  EXPECT_EQ(text.find("object Check"), String::npos) << "the caption check box is no component of the file";
  // The copy has no owner and is read from the text alone, so every value checked comes from the
  // file.
  auto* copy = TVkGroupBox::Create(nullptr);
  ReadComponentFromText(text, copy);
  EXPECT_FALSE(copy->PartialBackground());
  EXPECT_EQ(copy->CheckBox()->Action(), caEnable);
  EXPECT_TRUE(copy->CheckBox()->Visible());
  EXPECT_FALSE(copy->CheckBox()->Checked());
  EXPECT_EQ(copy->Gradient()->StartColor(), clAqua);
  copy->Free();
}

}  // namespace vkctrlstest

namespace vkctrlstest {

// Transparent check boxes and radio buttons let the group's gradient run on behind them: each
// of their rows has the group's colour at the same height, themed or not.
TEST_F(VkGroups, TransparentButtonsContinueTheGroupsGradient) {
  for (bool themed : {false, true}) {
    SetThemesEnabled(themed);
    auto* g = Make<TVkGroupBox>(backdrop, 20, 20, 200, 160, "Group");
    g->Gradient()->SetActive(true);
    g->Gradient()->SetStartColor(clRed);
    g->Gradient()->SetEndColor(clBlue);
    auto* check = Make<TVkCheckBox>(g, 10, 40, 150, 30, "x");
    auto* radio = Make<TVkRadioButton>(g, 10, 100, 150, 30, "y");
    Pump();
    for (TWinControl* button : std::initializer_list<TWinControl*>{check, radio}) {
      // Sampled at x = 185, right of the buttons that end at 160, the group's colour must differ
      // between a button's top and bottom rows. Otherwise the row comparison below would be
      // trivially true.
      ASSERT_NE(At(g, 185, button->Top()), At(g, 185, button->Top() + 29)) << "a gradient runs down the group";
      // Every fourth row of each button, at x = 140, must equal the group's pixel at the same
      // height.
      for (Integer y = 0; y < 30; y += 4)
        EXPECT_EQ(At(button, 140, y), At(g, 185, button->Top() + y)) << "themed " << themed << " row " << y;
    }
    Forget(g);
    vcl::Free(g);
  }
}

}  // namespace vkctrlstest
