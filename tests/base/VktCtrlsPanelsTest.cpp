// The pack's panel: which erase paints the background (gradient, style colour, the platform's
// colour, the parent's), its bevels, which children it repaints when invalidated during a
// resize, and form files.
#include "base/VktCtrlsChecks.h"
#include "base/VktCtrlsGroups.h"
#include "base/VktCtrlsLabels.h"
#include "base/VktCtrlsPanels.h"
#include "platform/rtl/FormFiles.h"
#include "tests/base/VktCtrlsChecksTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace vkctrlstest {
using namespace VktCtrls;

namespace {

// Counts the repaints it is asked for.
class TCountingBox : public TTestBox {
  // Counts Invalidate calls and still passes each one on, so painting behaves as usual.
  VCL_CLASS(TCountingBox, TTestBox)
 public:
  using TTestBox::TTestBox;
  Integer Invalidations = 0;
  void Invalidate() override {
    ++Invalidations;
    inherited::Invalidate();
  }
};

// Answers true for any child, so the resize test depends only on where each child is placed.
bool EveryChildShowsTheBackground(TControl*) { return true; }

class TCountingLabel : public TVkLabel {
  VCL_CLASS(TCountingLabel, TVkLabel)
 public:
  using TVkLabel::TVkLabel;
  Integer Invalidations = 0;
  void Invalidate() override {
    ++Invalidations;
    inherited::Invalidate();
  }
};

class TCountingCheckBox : public TVkCheckBox {
  VCL_CLASS(TCountingCheckBox, TVkCheckBox)
 public:
  using TVkCheckBox::TVkCheckBox;
  Integer Invalidations = 0;
  void Invalidate() override {
    ++Invalidations;
    inherited::Invalidate();
  }
};

// A descendant that sets its gradient up in its constructor and makes another kind of gradient.
class TButtonFacedPanel : public TVkPanel {
  VCL_CLASS(TButtonFacedPanel, TVkPanel)
 public:
  // The start colour is set in the constructor. The test then checks that the gradient from
  // CreateGradient still has it, so the factory's object is the one configured here.
  explicit TButtonFacedPanel(TComponent* owner) : TVkPanel(owner) { Gradient()->SetStartColor(clLime); }

 protected:
  // The override returns a TVkGradientButton owned by the panel.
  TVkGradient* CreateGradient() override { return VktGraph::TVkGradientButton::Create(this); }
};

}  // namespace

class VkPanels : public ControlsTest {
 protected:
  TVkPanel* MakePanel(Integer width = 200, Integer height = 100) {
    auto* p = Make<TVkPanel>(backdrop, 20, 20, width, height);
    // No outer bevel, so the pixels near the edges show the background rather than a bevel.
    p->SetBevelOuter(bvNone);
    p->SetColor(clYellow);
    p->Gradient()->SetStartColor(clRed);
    p->Gradient()->SetEndColor(clBlue);
    Pump();
    return p;
  }
};

TEST_F(VkPanels, TheEraseChoosesGradientColourOrParent) {
  struct Case {
    bool gradient;
    bool parentBackground;
    const char* expected;  // "gradient", "colour" or "parent"
  } cases[] = {{true, false, "gradient"}, {false, false, "colour"}, {true, true, "parent"}, {false, true, "parent"}};
  for (const Case& c : cases) {
    auto* p = MakePanel();
    p->Gradient()->SetActive(c.gradient);
    p->SetParentBackground(c.parentBackground);
    p->Invalidate();
    Pump();
    // Rows 2 and 97 lie near the top and bottom, so a vertical gradient gives them different
    // colours.
    const TColorRef top = At(p, 100, 2), bottom = At(p, 100, 97);
    const String what = String(c.expected) + " gradient " + std::to_string(c.gradient);
    if (String(c.expected) == "gradient") {
      EXPECT_NE(top, bottom) << what;
      EXPECT_NE(top, ColorToRGB(clYellow)) << what;
    } else if (String(c.expected) == "colour") {
      EXPECT_EQ(top, ColorToRGB(clYellow)) << what;
      EXPECT_EQ(bottom, ColorToRGB(clYellow)) << what;
    } else {
      EXPECT_EQ(top, backdrop->Behind(p, 100)) << what;
      EXPECT_EQ(At(p, 10, 50), backdrop->Behind(p, 10)) << what;
    }
    Forget(p);
    vcl::Free(p);
  }
}

TEST_F(VkPanels, UnderACustomStyleTheStylePanelColourAndBevelColoursApply) {
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->SetStyleColor(scPanel, clFuchsia);
  // The bevel's highlight and shadow come from the style: lime on the left edge and navy on the
  // right.
  style->SetElementColor(tePanel, tpPanelBevel, ecEdgeHighlightColor, clLime);
  style->SetElementColor(tePanel, tpPanelBevel, ecEdgeShadowColor, clNavy);
  auto* p = MakePanel();
  p->Gradient()->SetActive(false);
  p->SetBevelOuter(bvRaised);
  p->Invalidate();
  Pump();
  EXPECT_EQ(At(p, 100, 50), ColorToRGB(clFuchsia));
  EXPECT_EQ(At(p, 0, 50), ColorToRGB(clLime));
  EXPECT_EQ(At(p, 199, 50), ColorToRGB(clNavy));
}

TEST_F(VkPanels, BevelsTakeTheirColoursByKind) {
  struct Case {
    TBevelCut cut;
    TColor topLeft;
    TColor bottomRight;
  } cases[] = {{bvRaised, clBtnHighlight, clBtnShadow}, {bvLowered, clBtnShadow, clBtnHighlight}};
  for (const Case& c : cases) {
    auto* p = MakePanel();
    p->Gradient()->SetActive(false);
    p->SetBevelOuter(c.cut);
    Pump();
    EXPECT_EQ(At(p, 0, 50), ColorToRGB(c.topLeft)) << c.cut;
    EXPECT_EQ(At(p, 50, 0), ColorToRGB(c.topLeft)) << c.cut;
    EXPECT_EQ(At(p, 199, 50), ColorToRGB(c.bottomRight)) << c.cut;
    EXPECT_EQ(At(p, 50, 99), ColorToRGB(c.bottomRight)) << c.cut;
    EXPECT_EQ(At(p, 50, 50), ColorToRGB(clYellow)) << c.cut;
    Forget(p);
    vcl::Free(p);
  }
}

TEST_F(VkPanels, AResizeRepaintsOnlyTheChildrenThatKeepTheirPlace) {
  auto saved = VktGraph::NeedsInvalidate;
  VktGraph::NeedsInvalidate = &EveryChildShowsTheBackground;
  // The hook is restored when the test leaves its scope, even after a failed check.
  auto restore = Finally([&] { VktGraph::NeedsInvalidate = saved; });
  struct Case {
    Integer dw, dh;
    bool topAligned, defaultAnchors, bottomAnchored;
  } cases[] = {{0, 20, true, true, false}, {20, 20, false, true, false}};
  for (const Case& c : cases) {
    auto* p = MakePanel(200, 100);
    auto* aligned = Make<TCountingBox>(p, 0, 0, 50, 20);
    aligned->SetAlign(alTop);
    auto* plain = Make<TCountingBox>(p, 10, 40, 30, 20);
    auto* bottom = Make<TCountingBox>(p, 60, 40, 30, 20);
    bottom->SetAnchors(TAnchors{akLeft, akBottom});
    Pump();
    for (auto* box : {aligned, plain, bottom}) box->Invalidations = 0;
    p->SetBounds(p->Left(), p->Top(), p->Width() + c.dw, p->Height() + c.dh);
    if (c.dw == 0) {
      // The top-aligned box is checked only in the height-only case.
      EXPECT_EQ(aligned->Invalidations > 0, c.topAligned) << c.dw;
    }
    EXPECT_EQ(plain->Invalidations > 0, c.defaultAnchors) << c.dw;
    EXPECT_EQ(bottom->Invalidations > 0, c.bottomAnchored) << c.dw;
    // Without a resize every child showing the background is repainted.
    for (auto* box : {aligned, plain, bottom}) box->Invalidations = 0;
    p->Invalidate();
    // A plain invalidate of the panel repaints each child exactly once.
    for (auto* box : {aligned, plain, bottom}) EXPECT_EQ(box->Invalidations, 1);
    Forget(p);
    vcl::Free(p);
  }
}

TEST_F(VkPanels, InvalidatingAContainerRepaintsItsUnthemedTransparentChildren) {
  struct Case {
    bool groupBox;
    bool themed;
    bool transparent;
    bool repainted;
  } cases[] = {{false, false, true, true}, {false, true, true, false}, {false, false, false, false},
               {true, false, true, true},  {true, true, true, false}};
  for (const Case& c : cases) {
    SetThemesEnabled(c.themed);
    // Both branches are cast to TWinControl so the conditional has a single type.
    TWinControl* container = c.groupBox ? static_cast<TWinControl*>(Make<TVkGroupBox>(backdrop, 10, 10, 200, 150))
                                        : static_cast<TWinControl*>(Make<TVkPanel>(backdrop, 10, 10, 200, 150));
    auto* label = Make<TCountingLabel>(container, 10, 30, 80, 20, "label");
    auto* box = Make<TCountingCheckBox>(container, 10, 60, 80, 20, "box");
    label->SetTransparent(c.transparent);
    box->SetTransparent(c.transparent);
    // Counters are reset after creation, so only the container's invalidate is counted.
    label->Invalidations = box->Invalidations = 0;
    container->Invalidate();
    const String what = String(c.groupBox ? "group box" : "panel") + " themed " + std::to_string(c.themed) +
                        " transparent " + std::to_string(c.transparent);
    EXPECT_EQ(label->Invalidations > 0, c.repainted) << what;
    // Themed, the platform repaints children showing the parent's background on its own.
    if (!c.themed) {
      EXPECT_EQ(box->Invalidations > 0, c.repainted) << what;
    }
    Forget(container);
    vcl::Free(container);
  }
}

TEST_F(VkPanels, ADescendantsGradientFactoryKeepsWhatItsConstructorSet) {
  auto* p = TButtonFacedPanel::Create(nullptr);
  // The gradient is the class the override creates, and it keeps the lime colour set in the
  // constructor.
  EXPECT_EQ(p->Gradient()->ClassType(), VktGraph::TVkGradientButton::StaticClass());
  EXPECT_EQ(p->Gradient()->StartColor(), clLime);
  // Still the panel's: a change repaints it.
  p->SetParent(backdrop);
  Pump();
  Desktop().ClearInvalidationLog();
  p->Gradient()->SetStartColor(clRed);
  // After parenting, changing the gradient logs an invalidation for the panel's handle, so the
  // gradient's changes reach the panel.
  EXPECT_FALSE(Desktop().InvalidationLogOf(p->Handle()).empty());
  p->Free();
}

TEST_F(VkPanels, FormFilesKeepTheGradient) {
  auto* p = MakePanel();
  p->SetName("P");
  p->Gradient()->SetActive(false);
  const String text = ComponentToText(p);
  auto* copy = TVkPanel::Create(nullptr);
  ReadComponentFromText(text, copy);
  EXPECT_FALSE(copy->Gradient()->Active());
  // The colours come back even with the gradient inactive.
  EXPECT_EQ(copy->Gradient()->StartColor(), clRed);
  EXPECT_EQ(copy->Gradient()->EndColor(), clBlue);
  // The copy read back has ParentBackground off and DoubleBuffered on.
  EXPECT_FALSE(copy->ParentBackground());
  EXPECT_TRUE(copy->DoubleBuffered());
  copy->Free();
}

}  // namespace vkctrlstest
