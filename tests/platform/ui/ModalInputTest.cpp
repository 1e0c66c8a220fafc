// The mouse around a modal box: the box opened by a click and closed by a key leaves no capture
// or pressed state behind, so the user's next click is a click; while the box is open the form
// behind it takes no press and the mouse is over none of its controls.
#include <gtest/gtest.h>

#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "tests/platform/ui/ModalScript.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {
using namespace vcl;
using namespace uitest;

// A graphic button as the tool bars have them: pressed while held, clicked when let go over it,
// hot while the mouse is over it.
class TPressButton : public TGraphicControl {
  VCL_CLASS(TPressButton, TGraphicControl)
 public:
  explicit TPressButton(TComponent* owner) : TGraphicControl(owner) { FControlStyle = {csCaptureMouse}; }
  bool Held = false;
  bool Hot = false;
  Integer Clicks = 0;
  Integer Presses = 0;

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override {
    inherited::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    ++Presses;
    Held = true;
  }
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override {
    inherited::MouseUp(button, shift, x, y);
    if (button != mbLeft || !Held) return;
    Held = false;
    if (ClientRect().Contains(TPoint(x, y))) {
      ++Clicks;
      Click();
    }
  }
  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TCMMouseEnter)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
};

void TPressButton::CMMouseEnter(TCMMouseEnter& message) {
  Hot = true;
  Inherited(message);
}

void TPressButton::CMMouseLeave(TCMMouseLeave& message) {
  Hot = false;
  Inherited(message);
}

class ModalInputTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    form = FOwned.Adopt(TForm::Create(nullptr));
    form->SetBounds(40, 40, 400, 200);
    bar = MakeChild(form, 10, 10, 200, 30);
    remove = MakeButton(0);
    add = MakeButton(40);
    form->Show();
    Input.Pump();
  }
  TPressButton* MakeButton(Integer left) {
    auto* button = TPressButton::Create(bar);
    button->SetBounds(left, 0, 30, 30);
    button->SetParent(bar);
    return button;
  }
  // A click of the user's own: never the second of a double click.
  void ClickOn(TControl* control) {
    Input.Wait(1000);
    Input.Click(control);
    Input.Pump();
  }

  TForm* form = nullptr;
  TTestBox* bar = nullptr;
  TPressButton* remove = nullptr;
  TPressButton* add = nullptr;
};

// The question a click opened, answered by Enter or Esc: nothing stays held, and one click on
// the other button is one click.
TEST_F(ModalInputTest, AfterABoxClosedByAKeyOneClickIsAClick) {
  for (Word answer : {VK_RETURN, VK_ESCAPE}) {
    SCOPED_TRACE(answer);
    TModalResult result = mrNone;
    remove->OnClick = [&](TObject*) {
      result = MessageDlg("Delete record?", mtConfirmation, TMsgDlgButtons{mbOK, mbCancel}, 0);
    };
    {
      TFormModalScript script([&](TCustomForm*) { Input.Key(answer); });
      ClickOn(remove);
    }
    EXPECT_EQ(result, answer == VK_RETURN ? mrOk : mrCancel);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(GetCaptureControl(), nullptr);
    EXPECT_FALSE(remove->Held);
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    const Integer before = add->Clicks;
    Input.Wait(2000);
    ClickOn(add);
    EXPECT_EQ(add->Presses - add->Clicks, 0);
    EXPECT_EQ(add->Clicks, before + 1);
  }
}

// While a modal form is open the form behind it is disabled: moving over its button makes it
// no control under the mouse, and a click there presses nothing. Once the box is gone the mouse
// is over the button again.
TEST_F(ModalInputTest, BehindAModalFormTheMouseIsOverNothingAndPressesNothing) {
  bool checked = false;
  {
    TFormModalScript script([&](TCustomForm*) {
      if (checked) return;
      checked = true;
      Input.MoveTo(add, TPoint(5, 5));
      Input.MoveTo(add);
      EXPECT_FALSE(add->Hot);
      EXPECT_NE(MouseControl(), add);
      Input.Press(mbLeft);
      Input.Release(mbLeft);
      EXPECT_EQ(add->Presses, 0);
      EXPECT_EQ(add->Clicks, 0);
      // Nor does the bar behind take the press or the focus.
      const size_t logged = bar->Log.size();
      Input.Click(bar, TPoint(150, 15));
      EXPECT_EQ(bar->Log.size(), logged) << bar->Log.back();
      bar->SetFocus();
      EXPECT_FALSE(bar->Focused());
      Input.Key(VK_ESCAPE);
    });
    MessageDlg("A question", mtConfirmation, TMsgDlgButtons{mbOK, mbCancel}, 0);
  }
  ASSERT_TRUE(checked);
  Input.MoveTo(add, TPoint(6, 6));
  EXPECT_TRUE(add->Hot);
  EXPECT_EQ(MouseControl(), add);
  ClickOn(add);
  EXPECT_EQ(add->Clicks, 1);
}

}  // namespace
