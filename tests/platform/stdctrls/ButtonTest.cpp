// Push buttons: mouse and keyboard clicks, default and cancel buttons, owner drawing and the
// colours of the face.
#include "tests/platform/stdctrls/ButtonsTestSupport.h"

namespace stdctrlstest {

namespace {

// Owner-drawn as a styled button would be: BS_OWNERDRAW, painting in CN_DRAWITEM.
class TOwnerButton : public TButton {
  VCL_CLASS(TOwnerButton, TButton)
 public:
  using TButton::TButton;
  // The itemState of each CN_DRAWITEM, in the order drawn.
  std::vector<Cardinal> States;

 protected:
  void CreateParams(TCreateParams& params) override {
    inherited::CreateParams(params);
    // Clears the button-type bits before setting BS_OWNERDRAW, so no other type bit survives.
    params.Style = (params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
  }
  VCL_MESSAGE(CN_DRAWITEM, CNDrawItem, TWMDrawItem)
};
void TOwnerButton::CNDrawItem(TWMDrawItem& message) {
  const TDrawItemStruct* item = message.DrawItemStruct();
  States.push_back(item->itemState);
  // Fills lime while selected and navy otherwise, so a single pixel shows which state was drawn
  // last.
  HBRUSH brush = CreateSolidBrush(ColorToRGB(item->itemState & ODS_SELECTED ? clLime : clNavy));
  FillRect(item->hDC, item->rcItem, brush);
  DeleteObject(brush);
  message.Result = 1;
}

}  // namespace

class Buttons : public ControlsTest {
 protected:
  TButton* MakeButton(const String& caption, Integer left = 10, Integer top = 10) {
    auto* b = Make<TButton>(left, top, 75, 25, caption);
    // The handler checks that the sender is the button and logs its caption.
    b->OnClick = [this, b](TObject* sender) {
      EXPECT_EQ(sender, b);
      clicks.push_back(b->Caption());
    };
    return b;
  }
  std::vector<String> clicks;
};

TEST_F(Buttons, AMouseClickClicksOnlyWhenReleasedOverTheButton) {
  struct Case {
    TPoint release;
    size_t clicks;
  } cases[] = {{{40, 12}, 1}, {{74, 24}, 1}, {{120, 12}, 0}, {{40, -5}, 0}};
  auto* b = MakeButton("OK");
  for (const Case& c : cases) {
    clicks.clear();
    Input.MoveTo(b, TPoint(10, 10));
    Input.Press();
    EXPECT_TRUE(b->Pushed());
    Input.MoveTo(b, c.release);
    // While held, Pushed follows the pointer: true only while it is over the button.
    EXPECT_EQ(b->Pushed(), c.clicks == 1) << c.release.X << "," << c.release.Y;
    Input.Release();
    EXPECT_FALSE(b->Pushed());
    EXPECT_EQ(clicks.size(), c.clicks) << c.release.X << "," << c.release.Y;
    // The wait keeps the next press from following this release closely.
    Input.Wait(1000);
  }
  // The presses leave the focus on the button.
  EXPECT_TRUE(b->Focused());
}

TEST_F(Buttons, SpaceClicksTheFocusedButtonOnRelease) {
  auto* b = MakeButton("OK");
  b->SetFocus();
  Input.KeyDown(VK_SPACE);
  // Space pushes on key down but clicks only on key up.
  EXPECT_TRUE(b->Pushed());
  EXPECT_TRUE(clicks.empty());
  Input.KeyUp(VK_SPACE);
  EXPECT_FALSE(b->Pushed());
  EXPECT_EQ(clicks, (std::vector<String>{"OK"}));
  b->SetEnabled(false);
  // A disabled button ignores BM_CLICK, so clicks stays at 1.
  b->Perform(BM_CLICK, 0, 0);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Buttons, EnterAndEscapeClickTheDefaultTheFocusedAndTheCancelButton) {
  auto* ok = MakeButton("OK", 10, 10);
  auto* cancel = MakeButton("Cancel", 100, 10);
  auto* other = MakeButton("Other", 190, 10);
  auto* edit = MakeChild<TTestBox>(window, 10, 60, 100, 20);
  ok->SetDefault(true);
  cancel->SetCancel(true);
  struct Case {
    TWinControl* focus;
    Word key;
    const char* clicked;  // nullptr: none
  } cases[] = {
    {edit, VK_RETURN, "OK"},       {edit, VK_ESCAPE, "Cancel"}, {other, VK_RETURN, "Other"},
    {other, VK_ESCAPE, "Cancel"},  {ok, VK_RETURN, "OK"},       {cancel, VK_RETURN, "Cancel"},
    {edit, VK_RETURN, "OK"},  // the default comes back when the focus leaves the buttons
  };
  for (const Case& c : cases) {
    c.focus->SetFocus();
    clicks.clear();
    Input.Key(c.key);
    std::vector<String> expected;
    if (c.clicked) expected.push_back(c.clicked);
    EXPECT_EQ(clicks, expected) << c.focus->Name() << " key " << c.key;
  }
  // The last case left the focus in the edit, so ok shows as the default push button again and
  // other as a plain one.
  EXPECT_EQ(GetWindowLong(other->Handle(), GWL_STYLE) & BS_TYPEMASK, static_cast<NativeInt>(BS_PUSHBUTTON));
  EXPECT_EQ(GetWindowLong(ok->Handle(), GWL_STYLE) & BS_TYPEMASK, static_cast<NativeInt>(BS_DEFPUSHBUTTON));
  // A control that wants Enter keeps it.
  edit->DialogCode = DLGC_WANTALLKEYS;
  edit->SetFocus();
  clicks.clear();
  Input.Key(VK_RETURN);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Buttons, AnAcceleratorClicksTheButton) {
  auto* b = MakeButton("&Save");
  MakeButton("S&kip", 100, 10);
  auto* edit = MakeChild<TTestBox>(window, 10, 60, 100, 20);
  edit->SetFocus();
  // Trace: 's' matches "&Save", 'K' matches "S&kip" regardless of case, and 'x' matches neither.
  window->Perform(CM_DIALOGCHAR, 's', 0);
  window->Perform(CM_DIALOGCHAR, 'K', 0);
  window->Perform(CM_DIALOGCHAR, 'x', 0);
  EXPECT_EQ(clicks, (std::vector<String>{"&Save", "S&kip"}));
  EXPECT_TRUE(IsAccel(U'é', "Caf&é"));
  // "&&" is a literal ampersand and a trailing "&" has no character after it, so neither marks an
  // accelerator.
  EXPECT_FALSE(IsAccel('&', "A&&B"));
  EXPECT_FALSE(IsAccel('a', "a&"));
  (void)b;
}

TEST_F(Buttons, OwnerDrawnButtonsPaintThroughTheReflectedDrawItem) {
  auto* b = Make<TOwnerButton>(10, 10, 60, 30, "Own");
  EXPECT_EQ(GetWindowLong(b->Handle(), GWL_STYLE) & 0xF, 11);
  EXPECT_EQ(At(b, 30, 15), ColorToRGB(clNavy));
  b->States.clear();
  b->Perform(BM_SETSTATE, 1, 0);  // repaints at once, before any WM_PAINT
  // Read without painting pending, since BM_SETSTATE is expected to have drawn the selected state
  // itself.
  EXPECT_EQ(At(b, 30, 15, false), ColorToRGB(clLime));
  ASSERT_FALSE(b->States.empty());
  EXPECT_TRUE(b->States.back() & ODS_SELECTED);
  b->Perform(BM_SETSTATE, 0, 0);
  b->SetFocus();
  b->SetEnabled(false);
  b->Repaint();
  // After disabling, the last draw must carry ODS_DISABLED without ODS_SELECTED.
  EXPECT_EQ(b->States.back() & (ODS_SELECTED | ODS_DISABLED), ODS_DISABLED);
  // Becoming the default button does not change an owner-drawn button's kind.
  b->SetDefault(true);
  // The style is checked again after SetDefault to show the kind bits did not change.
  EXPECT_EQ(GetWindowLong(b->Handle(), GWL_STYLE) & 0xF, 11);
}

TEST_F(Buttons, TheClassicFaceIsExactlyTheButtonColourUpAndPushed) {
  auto* b = MakeButton("");
  for (TColor color : {clBtnFace, clYellow, clTeal}) {
    b->SetColor(color);
    Pump();
    // (20, 12) lies inside the face, away from the edges. The pushed reading skips pending paints.
    EXPECT_EQ(At(b, 20, 12), ColorToRGB(color)) << color;
    b->Perform(BM_SETSTATE, 1, 0);
    EXPECT_EQ(At(b, 20, 12, false), ColorToRGB(color)) << color;
    b->Perform(BM_SETSTATE, 0, 0);
  }
}

TEST_F(Buttons, AFailingClickIsReportedAndTheButtonStaysUsable) {
  auto* b = MakeButton("Fail");
  Integer calls = 0;
  b->OnClick = [&](TObject*) {
    ++calls;
    throw Exception("no");
  };
  Input.Click(b);
  // The exception is shown by Application rather than escaping Input.Click.
  ASSERT_EQ(Application->ShownExceptions().size(), 1u);
  EXPECT_FALSE(b->Pushed());
  // The failing click must still release the mouse capture and leave the button unpushed.
  EXPECT_EQ(GetCapture(), HWND(0));
  Input.Wait(1000);
  Input.Click(b);
  // The second click reaches the handler again, so it ran twice.
  EXPECT_EQ(calls, 2);
}

}  // namespace stdctrlstest
