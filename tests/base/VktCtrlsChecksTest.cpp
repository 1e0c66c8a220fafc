// The pack's label, static text, check box and radio button: transparent by default, showing
// their parent's background behind box and caption, keeping it while the button repaints
// itself, and repainting when moved.
#include "base/VktCtrlsChecks.h"
#include "base/VktCtrlsLabels.h"
#include "platform/rtl/FormFiles.h"
#include "tests/base/VktCtrlsChecksTestSupport.h"

namespace vkctrlstest {
using namespace VktCtrls;

namespace {

// The kinds the table-driven cases loop over. KindName's array follows this order, so any new kind
// needs its name in the same place.
enum TKind { kLabel, kStaticText, kCheckBox, kRadioButton };

const char* KindName(TKind kind) {
  static const char* names[] = {"label", "static text", "check box", "radio button"};
  // Indexes the name table directly; only the four enum values are valid.
  return names[kind];
}

}  // namespace

class VkChecks : public ControlsTest {
 protected:
  // Labels and static text get AutoSize turned off and their bounds set again, so they keep the
  // asked size instead of shrinking to the caption. Check and radio buttons keep Make's bounds.
  // The switch covers every kind; nullptr is reached only for a value outside the enum.
  TControl* MakeKind(TKind kind, TWinControl* parent, Integer left, Integer top, Integer width, Integer height,
                     const String& caption) {
    switch (kind) {
      case kLabel: {
        auto* l = Make<TVkLabel>(parent, left, top, width, height, caption);
        l->SetAutoSize(false);
        l->SetBounds(left, top, width, height);
        return l;
      }
      case kStaticText: {
        auto* t = Make<TVkStaticText>(parent, left, top, width, height, caption);
        t->SetAutoSize(false);
        t->SetBounds(left, top, width, height);
        return t;
      }
      case kCheckBox: return Make<TVkCheckBox>(parent, left, top, width, height, caption);
      case kRadioButton: return Make<TVkRadioButton>(parent, left, top, width, height, caption);
    }
    return nullptr;
  }
  // Tries the label, the custom static text and the custom check box in that order; anything else
  // is cast to a radio button without a check, so only the four kinds may be passed.
  static bool TransparentOf(TControl* c) {
    if (auto* l = dynamic_cast<TVkLabel*>(c)) return l->Transparent();
    if (auto* t = dynamic_cast<TVkCustomStaticText*>(c)) return t->Transparent();
    if (auto* b = dynamic_cast<TVkCustomCheckBox*>(c)) return b->Transparent();
    return static_cast<TVkRadioButton*>(c)->Transparent();
  }
  static void SetTransparentOf(TControl* c, bool value) {
    if (auto* l = dynamic_cast<TVkLabel*>(c)) return l->SetTransparent(value);
    if (auto* t = dynamic_cast<TVkCustomStaticText*>(c)) return t->SetTransparent(value);
    if (auto* b = dynamic_cast<TVkCustomCheckBox*>(c)) return b->SetTransparent(value);
    static_cast<TVkRadioButton*>(c)->SetTransparent(value);
  }
  // Used between loop iterations, so each case builds and removes its controls on the one
  // backdrop.
  void Drop(TControl* c) {
    Forget(c);
    vcl::Free(c);
  }
};

TEST_F(VkChecks, TransparencyIsOnFromTheStartAndLivesInTheControlStyle) {
  for (TKind kind : {kLabel, kStaticText, kCheckBox, kRadioButton}) {
    TControl* c = MakeKind(kind, backdrop, 10, 10, 100, 20, "x");
    // Only the label is not windowed, so csParentBackground is checked on the other three kinds
    // alone.
    const bool windowed = kind != kLabel;
    EXPECT_TRUE(TransparentOf(c)) << KindName(kind);
    EXPECT_FALSE(c->ControlStyle().Contains(csOpaque)) << KindName(kind);
    if (windowed) {
      EXPECT_TRUE(c->ControlStyle().Contains(csParentBackground)) << KindName(kind);
    }
    // Turning transparency off must add csOpaque and, on windowed kinds, remove
    // csParentBackground.
    SetTransparentOf(c, false);
    EXPECT_FALSE(TransparentOf(c)) << KindName(kind);
    EXPECT_TRUE(c->ControlStyle().Contains(csOpaque)) << KindName(kind);
    if (windowed) {
      EXPECT_FALSE(c->ControlStyle().Contains(csParentBackground)) << KindName(kind);
    }
    SetTransparentOf(c, true);
    EXPECT_TRUE(TransparentOf(c)) << KindName(kind);
    Drop(c);
  }
}

TEST_F(VkChecks, TheParentShowsBehindTransparentControlsAndTheColourFillsOpaqueOnes) {
  // A control shows its parent exactly when it is transparent, themed or not.
  struct Case {
    TKind kind;
    bool themed;
    bool transparent;
    bool showsParent;
  } cases[] = {
      {kCheckBox, false, true, true},     {kCheckBox, false, false, false},    {kCheckBox, true, false, false},
      {kCheckBox, true, true, true},      {kRadioButton, false, true, true},   {kRadioButton, true, false, false},
      {kStaticText, false, true, true},   {kStaticText, true, true, true},     {kStaticText, false, false, false},
      {kLabel, false, true, true},        {kLabel, false, false, false},
  };
  for (const Case& c : cases) {
    SetThemesEnabled(c.themed);
    // Across the backdrop's colour split at x = 100, so that the offset counts too.
    TControl* control = MakeKind(c.kind, backdrop, 60, 20, 120, 20, "x");
    // The yellow colour can appear only where the control is opaque.
    control->SetColor(clYellow);
    SetTransparentOf(control, c.transparent);
    Pump();
    // The control's Left is 60, so x 30 lands on backdrop x 90 (left colour, blue) and x 110 on
    // backdrop x 170 (right colour, lime).
    for (Integer x : {30, 110}) {
      const TColorRef expected = c.showsParent ? backdrop->Behind(control, x) : ColorToRGB(clYellow);
      EXPECT_EQ(At(control, x, 1), expected) << KindName(c.kind) << " themed " << c.themed << " transparent "
                                             << c.transparent << " x " << x;
    }
    Drop(control);
  }
}

TEST_F(VkChecks, AfterTheUserTogglesTheBoxTheParentStillShowsAndTheTextKeepsItsColour) {
  for (TKind kind : {kCheckBox, kRadioButton}) {
    auto* box = static_cast<TButtonControl*>(MakeKind(kind, backdrop, 60, 20, 150, 24, "WWWW"));
    box->Font()->SetColor(clRed);
    Pump();
    // The caption area starts right of the box, at client x 17.
    const TRect text(17, 2, 80, 22);
    // The red caption must be visible before any clicking, so the check after the clicks compares
    // like with like.
    EXPECT_TRUE(AnyPixelNear(box, text, clRed)) << KindName(kind);
    for (int i = 0; i < 2; ++i) {
      // Two clicks on the box at (5, 12) toggle it twice, back to unchecked.
      Input.Click(box, TPoint(5, 12));
      Input.Wait(1000);
    }
    // Checking repaints at once, without pumping the parent's erase in between.
    EXPECT_EQ(At(box, 110, 1, false), backdrop->Behind(box, 110)) << KindName(kind);
    EXPECT_EQ(At(box, 30, 1, false), backdrop->Behind(box, 30)) << KindName(kind);
    // The caption keeps its font colour after the box repaints itself.
    EXPECT_TRUE(AnyPixelNear(box, text, clRed)) << KindName(kind);
    Drop(box);
  }
}

TEST_F(VkChecks, RepaintingItselfOnACheckLeavesTheParentsBackgroundAlone) {
  auto* box = Make<TVkCheckBox>(backdrop, 20, 20, 120, 20, "locked");
  auto* radio = Make<TVkRadioButton>(backdrop, 20, 50, 120, 20, "locked");
  // Erasures counts the backdrop's WM_ERASEBKGND messages.
  const Integer before = backdrop->Erasures;
  box->SetChecked(true);
  radio->SetChecked(true);
  box->SetFocus();
  // Checking both controls and focusing one must not erase the backdrop even once.
  EXPECT_EQ(backdrop->Erasures, before);
  EXPECT_TRUE(box->Checked());
  // An ordinary repaint asks the parent again.
  box->Invalidate();
  Pump();
  EXPECT_GT(backdrop->Erasures, before);
}

TEST_F(VkChecks, MovingRepaintsTransparentTextAlwaysAndTransparentButtonsOnlyUnthemed) {
  struct Case {
    TKind kind;
    bool themed;
    bool transparent;
    bool repaints;
  } cases[] = {{kStaticText, false, true, true},  {kStaticText, true, true, true},   {kStaticText, false, false, false},
               {kCheckBox, false, true, true},    {kCheckBox, true, true, false},    {kCheckBox, false, false, false},
               {kRadioButton, false, true, true}, {kRadioButton, true, true, false}};
  for (const Case& c : cases) {
    SetThemesEnabled(c.themed);
    auto* control = static_cast<TWinControl*>(MakeKind(c.kind, backdrop, 20, 20, 100, 20, "x"));
    SetTransparentOf(control, c.transparent);
    Pump();
    // Cleared so only what SetBounds causes is counted; InvalidationsOf counts the ikInvalidate
    // entries for the control's handle.
    Desktop().ClearInvalidationLog();
    control->SetBounds(40, 30, 100, 20);
    EXPECT_EQ(InvalidationsOf(control) > 0, c.repaints)
        << KindName(c.kind) << " themed " << c.themed << " transparent " << c.transparent;
    // Pending painting is finished before the control is dropped.
    Pump();
    Drop(control);
  }
}

TEST_F(VkChecks, FormFilesWriteTransparentOnlyWhenItIsOff) {
  for (bool transparent : {true, false}) {
    auto* box = Make<TVkCheckBox>(backdrop, 20, 20, 120, 20, "saved");
    box->SetName("Box");
    box->SetTransparent(transparent);
    const String text = ComponentToText(box);
    // Transparent defaults to on, so it is written only when off.
    EXPECT_EQ(text.find("Transparent") != String::npos, !transparent) << text;
    // Reading the text back into a new, unowned check box must restore both Transparent and the
    // caption.
    auto* copy = TVkCheckBox::Create(nullptr);
    ReadComponentFromText(text, copy);
    EXPECT_EQ(copy->Transparent(), transparent);
    EXPECT_EQ(copy->Caption(), "saved");
    copy->Free();
    Drop(box);
  }
}

}  // namespace vkctrlstest
