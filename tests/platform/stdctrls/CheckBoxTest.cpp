// Check boxes and radio buttons: state changes in code and by the user, the click event, the
// sibling group, the colour negotiation and the pixels.
#include "tests/platform/stdctrls/ButtonsTestSupport.h"

namespace stdctrlstest {

namespace {

// Answers the colour request itself, as a styled check box does.
class TColoredCheckBox : public TCheckBox {
  VCL_CLASS(TColoredCheckBox, TCheckBox)
 public:
  // The brush is created with the box and deleted only in the destructor, so the handle the colour
  // handler returns stays valid for every paint the box receives.
  explicit TColoredCheckBox(TComponent* owner) : TCheckBox(owner), FBrush(CreateSolidBrush(ColorToRGB(clFuchsia))) {}
  ~TColoredCheckBox() override { DeleteObject(FBrush); }
  // Counts the colour requests that reached the handler; the test only demands more than zero,
  // since how many paints occur is not fixed.
  Integer Requests = 0;

 protected:
  VCL_MESSAGE(CN_CTLCOLORSTATIC, CNCtlColorStatic, TWMCtlColorStatic)

 private:
  HBRUSH FBrush;
};
// Answers with its own fuchsia brush and does not call the inherited handling, so the background
// ignores Color; the counter is raised on every request.
void TColoredCheckBox::CNCtlColorStatic(TWMCtlColorStatic& message) {
  ++Requests;
  message.Result = static_cast<LRESULT>(FBrush);
}

}  // namespace

class CheckBoxes : public ControlsTest {
 protected:
  // Creates a 120x20 child on the given parent, or on the window when none is given, and records
  // its caption in clicks on each OnClick. It then pumps so the control exists and is shown before
  // the test drives it.
  template <class T>
  T* MakeCounted(const String& caption, Integer left = 10, Integer top = 10, TWinControl* parent = nullptr) {
    auto* c = MakeChild<T>(parent ? parent : window, left, top, 120, 20);
    c->SetCaption(caption);
    c->OnClick = [this, c](TObject*) { clicks.push_back(c->Caption()); };
    Pump();
    return c;
  }
  // Captions in the order the clicks fired; tests compare its size or contents and clear it
  // between phases.
  std::vector<String> clicks;
};

// Each row sets the state and gives the running click count. Traced: unchecked to checked gives 1;
// checked again through SetState stays 1; grayed gives 2; SetChecked(false) from grayed gives
// unchecked and 3; unchecked again stays 3; checked gives 4.
TEST_F(CheckBoxes, SettingTheStateInCodeFiresTheClickOnlyOnAChange) {
  struct Step {
    TCheckBoxState state;
    bool viaChecked;
    size_t clicks;
    Integer windowState;
  } steps[] = {{cbChecked, true, 1, BST_CHECKED},   {cbChecked, false, 1, BST_CHECKED},
               {cbGrayed, false, 2, BST_INDETERMINATE}, {cbUnchecked, true, 3, BST_UNCHECKED},
               {cbUnchecked, false, 3, BST_UNCHECKED}, {cbChecked, false, 4, BST_CHECKED}};
  auto* box = MakeCounted<TCheckBox>("Box");
  for (const Step& s : steps) {
    if (s.viaChecked)
      box->SetChecked(s.state == cbChecked);
    else
      box->SetState(s.state);
    EXPECT_EQ(box->State(), s.state);
    EXPECT_EQ(box->Checked(), s.state == cbChecked);
    EXPECT_EQ(clicks.size(), s.clicks) << s.state;
    // BM_GETCHECK reads the window's own check state, proving the state reached the handle rather
    // than only a field.
    EXPECT_EQ(box->Perform(BM_GETCHECK, 0, 0), s.windowState);
  }
  // The out-of-range value throws, and the state from the last row, checked, is kept.
  EXPECT_THROW(box->SetState(static_cast<TCheckBoxState>(7)), EInvalidOperation);
  EXPECT_EQ(box->State(), cbChecked);
}

// Even steps click with the mouse and odd steps press Space. Without AllowGrayed the box goes
// unchecked, checked, unchecked, checked; with it, unchecked, grayed, checked, unchecked, grayed.
TEST_F(CheckBoxes, UserClicksCycleThroughTheStates) {
  struct Case {
    bool allowGrayed;
    std::vector<TCheckBoxState> states;
  } cases[] = {{false, {cbChecked, cbUnchecked, cbChecked}}, {true, {cbGrayed, cbChecked, cbUnchecked, cbGrayed}}};
  for (const Case& c : cases) {
    auto* box = MakeCounted<TCheckBox>("Cycle");
    box->SetAllowGrayed(c.allowGrayed);
    for (size_t i = 0; i < c.states.size(); ++i) {
      if (i % 2 == 0) {
        Input.Click(box, TPoint(5, 10));
        // Keeps the next mouse click in the case far enough from this one that it is not taken as
        // a double click.
        Input.Wait(1000);
      } else {
        // Space reaches the box only because the earlier click focused it, which the Focused check
        // confirms.
        Input.Key(VK_SPACE);
      }
      EXPECT_EQ(box->State(), c.states[i]) << c.allowGrayed << " step " << i;
    }
    // Mouse and key steps alike fire exactly one click each.
    EXPECT_EQ(clicks.size(), c.states.size());
    EXPECT_TRUE(box->Focused());
    // Each case makes a new box, so the count starts again from zero.
    clicks.clear();
  }
}

// a and b share the window as parent, while c sits on a separate box and forms its own group.
TEST_F(CheckBoxes, ARadioButtonUnchecksItsSiblingsOnly) {
  auto* a = MakeCounted<TRadioButton>("a", 10, 10);
  auto* b = MakeCounted<TRadioButton>("b", 10, 40);
  auto* group = MakeChild<TTestBox>(window, 200, 10, 150, 100);
  auto* c = MakeCounted<TRadioButton>("c", 5, 5, group);
  // Checking in code fires a click each time, c first and then a, unlike unchecking.
  c->SetChecked(true);
  a->SetChecked(true);
  EXPECT_EQ(clicks, (std::vector<String>{"c", "a"}));
  Input.Click(b, TPoint(5, 8));
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(c->Checked());  // another parent, another group
  EXPECT_EQ(a->Perform(BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // Only the checked button in a group keeps the tab stop.
  EXPECT_TRUE(b->TabStop());
  EXPECT_FALSE(a->TabStop());
  // Clicking the checked one again changes nothing and tells nobody.
  clicks.clear();
  Input.Wait(1000);
  Input.Click(b, TPoint(5, 8));
  EXPECT_TRUE(clicks.empty());
  a->SetChecked(false);  // unchecking fires nothing
  EXPECT_TRUE(clicks.empty());
}

// Covers all four mixes of classic or themed with check box or radio button.
TEST_F(CheckBoxes, TheBackgroundIsExactlyTheColourInEveryLook) {
  struct Case {
    bool themed;
    bool radio;
    TColor color;
  } cases[] = {{false, false, clBtnFace}, {false, true, clAqua}, {true, false, clYellow}, {true, true, clWhite}};
  for (const Case& c : cases) {
    SetThemesEnabled(c.themed);
    TButtonControl* control = c.radio ? static_cast<TButtonControl*>(Make<TRadioButton>(10, 10, 150, 20, "x"))
                                      : static_cast<TButtonControl*>(Make<TCheckBox>(10, 10, 150, 20, "x"));
    control->SetColor(c.color);
    Pump();
    // Right of the short text, and above the box.
    EXPECT_EQ(At(control, 140, 10), ColorToRGB(c.color)) << c.themed << c.radio;
    EXPECT_EQ(At(control, 6, 1), ColorToRGB(c.color)) << c.themed << c.radio;
    Forget(control);
    vcl::Free(control);
  }
}

// Invalidating forces a paint, which sends the colour request; the pixel shows the handler's
// brush, not Color.
TEST_F(CheckBoxes, TheReflectedColourRequestDecidesTheBackground) {
  auto* box = Make<TColoredCheckBox>(10, 10, 150, 20, "styled");
  box->Invalidate();
  Pump();
  EXPECT_GT(box->Requests, 0);
  EXPECT_EQ(At(box, 140, 10), ColorToRGB(clFuchsia));
}

// Snapshots are compared without pumping, so the new state must be painted synchronously inside
// the setter.
TEST_F(CheckBoxes, ChangingTheStateRepaintsAtOnce) {
  for (bool themed : {false, true}) {
    SetThemesEnabled(themed);
    auto* box = Make<TCheckBox>(10, 10, 150, 20, "now");
    Pump();
    const auto before = Snapshot(box);
    box->SetChecked(true);  // no pumping: the box is already drawn checked
    EXPECT_NE(Snapshot(box), before) << themed;
    Pump();
    const auto checked = Snapshot(box);
    box->SetState(cbGrayed);
    EXPECT_NE(Snapshot(box), checked) << themed;
    Forget(box);
    vcl::Free(box);
  }
}

// With an empty caption on white, the only non-white pixels at mid-height belong to the box's
// frame.
TEST_F(CheckBoxes, TheTextGoesLeftOfTheBoxWhenLeftJustified) {
  auto* box = Make<TCheckBox>(10, 10, 150, 20, "");
  box->SetColor(clWhite);
  Pump();
  // The box's frame is drawn near the left edge, then near the right edge.
  auto darkAt = [&](Integer x) {
    const TColorRef p = At(box, x, 10);
    return p != ColorToRGB(clWhite);
  };
  // Two neighbouring columns are tried, since the frame may fall on either one.
  EXPECT_TRUE(darkAt(1) || darkAt(2));
  box->SetAlignment(taLeftJustify);
  Pump();
  // Left justification sets BS_LEFTTEXT, which moves the box to the right edge of the 150-pixel
  // control.
  EXPECT_TRUE(GetWindowLong(box->Handle(), GWL_STYLE) & BS_LEFTTEXT);
  EXPECT_FALSE(darkAt(1) || darkAt(2));
  EXPECT_TRUE(darkAt(148) || darkAt(147));
}

}  // namespace stdctrlstest
