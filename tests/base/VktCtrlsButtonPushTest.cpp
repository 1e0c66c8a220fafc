// TVkButton as a user sees it: the classic gradient face (idle, hot, pressed), the system-drawn
// themed button, a custom style's frames and face, disabled captions, and the gradient
// assigned at run time.
#include "tests/base/VktCtrlsButtonTestSupport.h"

namespace vkbuttontest {
namespace {

using VktGraph::TVkGradientButton;
using VktGraph::goGradient;

// Counts the owner draws.
class TCountingButton : public TVkButton {
  // Counts DrawItem calls, showing whether the button owner-draws and how often it repaints.
  VCL_CLASS(TCountingButton, TVkButton)
 public:
  using TVkButton::TVkButton;
  Integer Draws = 0;

 protected:
  void DrawItem(const TDrawItemStruct& item) override {
    ++Draws;
    inherited::DrawItem(item);
  }
};

class PushButton : public ButtonDesk {
 protected:
  TVkButton* MakeButton(const String& caption = "") { return Make<TVkButton>(10, 10, 100, 30, caption); }
  // The button-type bits of the window style; they equal BS_OWNERDRAW when the button paints its
  // own face.
  Cardinal Kind(TVkButton* b) { return static_cast<Cardinal>(GetWindowLong(b->Handle(), GWL_STYLE)) & BS_TYPEMASK; }
  // The far end of the idle gradient: clBtnFace shadowed by factor -25.
  const TColor Far = TVkGradient::ShadowColor(clBtnFace, -25);
};

TEST_F(PushButton, ClassicGradientRunsDownIdleUpWhenHotAndTheFrameSinksWhenPressed) {
  auto* b = MakeButton();
  EXPECT_TRUE(b->IsGradient());
  EXPECT_EQ(Kind(b), BS_OWNERDRAW);
  struct Look {
    const char* name;
    TColor top, bottom;
  };
  auto check = [&](const Look& look) {
    EXPECT_TRUE(Near(At(b, 50, 3), look.top, 16)) << look.name << " top " << std::hex << At(b, 50, 3);
    EXPECT_TRUE(Near(At(b, 50, 26), look.bottom, 16)) << look.name << " bottom " << std::hex << At(b, 50, 26);
  };
  // Idle runs from clWindow at row 3 to Far at row 26. The hot and pressed faces run the other
  // way, each within 16.
  check({"idle", clWindow, Far});
  Hover(b);
  EXPECT_TRUE(b->MouseInControl());
  check({"hot", Far, clWindow});
  Input.Press();
  Pump();
  // Pressed, the button has the focus: the default frame, then the pressed one.
  EXPECT_EQ(At(b, 0, 15), static_cast<TColor>(ColorToRGB(clWindowFrame)));
  EXPECT_EQ(At(b, 1, 15), static_cast<TColor>(ColorToRGB(clBtnShadow)));
  check({"pressed", Far, clWindow});
  Input.Release();
  Away();
  EXPECT_FALSE(b->MouseInControl());
  check({"idle again", clWindow, Far});
}

TEST_F(PushButton, FlatLetsTheFaceCoverTheFrameAndFineFlatKeepsAThinEdge) {
  auto* b = MakeButton();
  b->SetFlat(true);
  Pump();
  // Flat, the face reaches rows 0 and 29, where the frame would otherwise be drawn.
  EXPECT_TRUE(Near(At(b, 50, 0), clWindow, 16)) << std::hex << At(b, 50, 0);
  EXPECT_TRUE(Near(At(b, 50, 29), Far, 16)) << std::hex << At(b, 50, 29);
  b->SetFine(true);
  Pump();
  // Fine leaves a one-pixel edge, highlight on the left and shadow on the right, and the face
  // starts at row 1.
  EXPECT_EQ(At(b, 0, 15), static_cast<TColor>(ColorToRGB(clBtnHighlight)));
  EXPECT_EQ(At(b, 99, 15), static_cast<TColor>(ColorToRGB(clBtnShadow)));
  EXPECT_TRUE(Near(At(b, 50, 1), clWindow, 16)) << std::hex << At(b, 50, 1);
}

TEST_F(PushButton, GradientOffLeavesTheClassicFace) {
  auto* b = MakeButton();
  // bdsClassic turns off both the gradient and ApplyTheme, so the face is the solid button colour.
  b->SetDrawingStyle(bdsClassic);
  EXPECT_FALSE(b->Gradient()->Active());
  EXPECT_FALSE(b->ApplyTheme());
  Pump();
  EXPECT_EQ(At(b, 50, 3), static_cast<TColor>(ColorToRGB(clBtnFace)));
  EXPECT_EQ(At(b, 50, 26), static_cast<TColor>(ColorToRGB(clBtnFace)));
}

TEST_F(PushButton, ThemedWithApplyThemeIsThePlainSystemButton) {
  SetThemesEnabled(true);
  auto* b = Make<TCountingButton>(10, 10, 100, 30, "OK");
  // A plain TButton with the same caption, placed below, serves as the reference for what the
  // system draws.
  auto* plain = Make<TButton>(10, 60, 100, 30, "OK");
  EXPECT_FALSE(b->IsGradient());
  EXPECT_NE(Kind(b), BS_OWNERDRAW);
  for (Integer y : {2, 15, 27})
    for (Integer x : {2, 50, 97}) EXPECT_EQ(At(b, x, y), At(plain, x, y)) << x << "," << y;
  EXPECT_EQ(b->Draws, 0);

  // Without ApplyTheme the window is made again, owner-drawn with the gradient.
  b->SetApplyTheme(false);
  // Pump lets the window be recreated as owner-drawn before the checks.
  Pump();
  EXPECT_TRUE(b->IsGradient());
  EXPECT_EQ(Kind(b), BS_OWNERDRAW);
  EXPECT_GT(b->Draws, 0);
  // A lighter top than bottom shows the gradient face is being drawn.
  EXPECT_GT(Lightness(At(b, 50, 3)), Lightness(At(b, 50, 26)));
}

TEST_F(PushButton, HoverRepaintsOnlyWhenTheGradientReactsToTheMouse) {
  auto* b = Make<TCountingButton>(10, 10, 100, 30);
  // Without the hot-button option, hovering must cause no extra draws; adding goHotButton must
  // cause some.
  b->Gradient()->SetOptions({goGradient});
  Pump();
  const Integer before = b->Draws;
  Hover(b);
  Away();
  EXPECT_EQ(b->Draws, before);
  b->Gradient()->SetOptions({goGradient, VktGraph::goHotButton});
  Pump();
  const Integer again = b->Draws;
  Hover(b);
  EXPECT_GT(b->Draws, again);
}

TEST_F(PushButton, DrawingStyleSetsApplyThemeAndTheGradientsActive) {
  struct Case {
    TButtonDrawingStyle style;
    bool applyTheme, active;
  } cases[] = {{bdsClassic, false, false}, {bdsGradient, false, true}, {bdsThemed, true, true}};
  auto* b = MakeButton();
  for (const Case& c : cases) {
    b->SetDrawingStyle(c.style);
    EXPECT_EQ(b->ApplyTheme(), c.applyTheme) << c.style;
    EXPECT_EQ(b->Gradient()->Active(), c.active) << c.style;
    EXPECT_EQ(b->DrawingStyle(), c.style);
  }
  // The current style again changes nothing, not even an inactive gradient.
  b->Gradient()->SetActive(false);
  // bdsThemed is already the current style after the loop, so setting it again must leave the
  // inactive gradient alone.
  b->SetDrawingStyle(bdsThemed);
  EXPECT_FALSE(b->Gradient()->Active());
}

TEST_F(PushButton, DisabledUnstyledCaptionIsEmbossed) {
  // Fixed 8 × 16 text metrics and three full-block characters make the caption cover a known area
  // inside the caption rectangle.
  TTextMetricsScope fixed(CreateFixedTextMetrics(8, 16));
  auto* b = MakeButton("\u2588\u2588\u2588");
  // Non-antialiased text keeps the caption's pixels to exact colours that Count can match.
  b->Font()->SetQuality(fqNonAntialiased);
  b->Gradient()->SetActive(false);
  b->SetEnabled(false);
  const TRect caption(30, 4, 72, 27);
  EXPECT_GT(Count(b, caption, clBtnShadow), 0);
  EXPECT_GT(Count(b, caption, clBtnHighlight), 0);
  // No pixel keeps the normal text colour; the caption shows only the embossed shadow and
  // highlight.
  EXPECT_EQ(Count(b, caption, clBtnText), 0);
}

class StyledPushButton : public PushButton {
 protected:
  void SetUp() override {
    PushButton::SetUp();
    SetThemesEnabled(true);
    // Sets custom style colours that the tests check: a teal panel, yellow and purple bevel edges,
    // and a pair of colours for each fixed-cell state. The normal text is red and the disabled
    // text is green.
    style->SetCustomStyleActive(true);
    style->SetStyleColor(scPanel, clTeal);
    style->SetElementColor(tePanel, tpPanelBevel, ecEdgeHighlightColor, clYellow);
    style->SetElementColor(tePanel, tpPanelBevel, ecEdgeShadowColor, clPurple);
    const struct {
      TThemedGrid cell;
      TColor first, second;
    } faces[] = {{tgGradientFixedCellNormal, clLime, clBlue},
                 {tgGradientFixedCellHot, clFuchsia, clNavy},
                 {tgGradientFixedCellPressed, clOlive, clMaroon}};
    for (const auto& f : faces) {
      style->SetElementColor(teGrid, f.cell, ecGradientColor1, f.first);
      style->SetElementColor(teGrid, f.cell, ecGradientColor2, f.second);
    }
    style->SetElementColor(teGrid, tgGradientFixedCellNormal, ecTextColor, clRed);
    style->SetElementColor(teButton, tbPushButtonDisabled, ecTextColor, clGreen);
  }
  // A member, so the style scope exists before SetUp runs and ends when the fixture is destroyed.
  TTestStyleScope style{"Carbon"};
};

TEST_F(StyledPushButton, FramesAndFaceComeFromTheStyleInEachState) {
  // The box takes the focus so that the idle button shows no focus frame.
  auto* box = Make<uitest::TTestBox>(200, 200, 20, 20);
  auto* b = MakeButton();
  b->SetApplyTheme(false);
  box->SetFocus();
  Pump();
  EXPECT_TRUE(b->IsGradient());
  struct Look {
    const char* name;
    Integer edge;  // 1 behind the default frame
    TColor left, right, inner, top, bottom;  // inner clNone: covered by the face
  };
  auto check = [&](const Look& l) {
    EXPECT_EQ(At(b, l.edge, 15), static_cast<TColor>(ColorToRGB(l.left))) << l.name;
    EXPECT_EQ(At(b, 99 - l.edge, 15), static_cast<TColor>(ColorToRGB(l.right))) << l.name;
    if (l.inner != clNone) {
      EXPECT_EQ(At(b, l.edge + 1, 15), static_cast<TColor>(ColorToRGB(l.inner))) << l.name;
    }
    EXPECT_TRUE(Near(At(b, 50, 2), l.top, 24)) << l.name << " top " << std::hex << At(b, 50, 2);
    EXPECT_TRUE(Near(At(b, 50, 27), l.bottom, 24)) << l.name << " bottom " << std::hex << At(b, 50, 27);
  };
  // Idle: yellow on the left, purple on the right, teal just inside, and the face from lime to
  // blue. Hot: the same edges, with the face covering the inner pixel.
  check({"idle", 0, clYellow, clPurple, clTeal, clLime, clBlue});
  Hover(b);
  check({"hot", 0, clYellow, clPurple, clNone, clFuchsia, clNavy});
  // Pressing focuses the button: the style's highlight frames it first.
  Input.Press();
  Pump();
  EXPECT_EQ(At(b, 0, 15), static_cast<TColor>(style->ColorToRGB(clHighlight)));
  // Pressed: the edges move in by one behind the focus frame and swap, purple left and yellow
  // right, over an olive-to-maroon face.
  check({"pressed", 1, clPurple, clYellow, clNone, clOlive, clMaroon});
  Input.Release();
}

TEST_F(StyledPushButton, CaptionTakesTheStyleElementsTextColourAndIsNeverEmbossed) {
  TTextMetricsScope fixed(CreateFixedTextMetrics(8, 16));
  auto* b = MakeButton("\u2588\u2588\u2588");
  b->SetApplyTheme(false);
  const TRect caption(30, 4, 72, 27);
  EXPECT_GT(Count(b, caption, clRed), 0);
  b->SetEnabled(false);
  // Disabled, the caption takes the style's disabled text colour, with no red left and no
  // highlight emboss.
  EXPECT_GT(Count(b, caption, clGreen), 0);
  EXPECT_EQ(Count(b, caption, clRed), 0);
  EXPECT_EQ(Count(b, caption, clBtnHighlight), 0);
}

TEST_F(PushButton, AssigningADifferentGradientRepaintsAndAnEqualOneDoesNot) {
  auto* b = Make<TCountingButton>(10, 10, 100, 30);
  TVkGradientButton* other = TVkGradientButton::Create(nullptr);
  auto done = Finally([&] { other->Free(); });
  b->SetGradient(other);  // equal settings
  Pump();
  const Integer before = b->Draws;
  // Assigning equal settings again must not cause another owner draw.
  b->SetGradient(other);
  Pump();
  EXPECT_EQ(b->Draws, before);
  other->SetStartColor(clYellow);
  b->SetGradient(other);
  Pump();
  // A different start colour causes a repaint, and the new colour shows at the top of the face.
  EXPECT_GT(b->Draws, before);
  EXPECT_EQ(b->Gradient()->StartColor(), clYellow);
  EXPECT_TRUE(Near(At(b, 50, 3), clYellow, 16));
}

TEST_F(PushButton, AssigningAGradientSwitchesOwnerDrawingWhenTheThemeChanged) {
  auto* b = MakeButton();
  EXPECT_EQ(Kind(b), BS_OWNERDRAW);
  // Themes come on after the window was made: the next gradient change lets the system draw.
  SetThemesEnabled(true);
  TVkGradientButton* other = TVkGradientButton::Create(nullptr);
  auto done = Finally([&] { other->Free(); });
  // A changed shadow factor makes the assignment count as a change, which is when the themed state
  // is checked again.
  other->SetShadowFactor(-40);
  b->SetGradient(other);
  Pump();
  // The button is now drawn by the system again, not owner-drawn.
  EXPECT_FALSE(b->IsGradient());
  EXPECT_NE(Kind(b), BS_OWNERDRAW);
}

}  // namespace
}  // namespace vkbuttontest
