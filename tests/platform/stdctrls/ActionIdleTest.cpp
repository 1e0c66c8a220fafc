// Actions come up to date when the application idles: once per idle moment for each action of
// the controls of shown windows, a failing OnUpdate is shown and the loop goes on.
#include "platform/stdctrls/ActnList.h"
#include "platform/ui/Timers.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"

namespace stdctrlstest {

class ActionIdle : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    action = TAction::Create(nullptr);
    action->SetActionList(list);
    action->SetCaption("Save");
    action->OnUpdate = [this](TObject*) {
      ++updates;
      if (failing) throw EInvalidOperation("The state cannot be read");
    };
  }
  void TearDown() override {
    vcl::Free(list);
    ControlsTest::TearDown();
  }
  // One idle moment of the application's loop: the loop finds nothing to do, idles, then waits
  // for the timer.
  void IdleOnce() {
    auto* timer = TTimer::Create(nullptr);
    timer->SetInterval(50);
    timer->SetOnTimer([](TObject*) {});
    timer->SetEnabled(true);
    Pump();
    Application->HandleMessage();
    timer->Free();
    Pump();
  }
  TActionList* list = TActionList::Create(nullptr);
  TAction* action = nullptr;
  Integer updates = 0;
  bool failing = false;
};

TEST_F(ActionIdle, EachActionOfAShownWindowUpdatesOncePerIdleMoment) {
  // Two clients on the shown window, one on a window that is hidden.
  Make<TButton>(10, 10, 80, 25)->SetAction(action);
  Make<TCheckBox>(10, 40, 80, 20)->SetAction(action);
  TTestWindow* hidden = MakeWindow(300, 300, 100, 100);
  MakeChild<TButton>(hidden, 5, 5, 60, 25)->SetAction(action);
  hidden->Hide();
  Pump();
  IdleOnce();
  EXPECT_EQ(updates, 1);
  IdleOnce();
  EXPECT_EQ(updates, 2);
  // Handling messages is no idling.
  Pump();
  Input.Wait(100);
  EXPECT_EQ(updates, 2);
  // Without a shown client the action rests.
  window->Hide();
  IdleOnce();
  EXPECT_EQ(updates, 2);
}

TEST_F(ActionIdle, AFailingUpdateIsShownAndTheLoopGoesOn) {
  Make<TButton>(10, 10, 80, 25)->SetAction(action);
  failing = true;
  Application->ClearShownExceptions();
  EXPECT_NO_THROW(IdleOnce());
  ASSERT_EQ(Application->ShownExceptions().size(), 1u);
  EXPECT_EQ(Application->ShownExceptions()[0].Message, "The state cannot be read");
  failing = false;
  IdleOnce();
  EXPECT_EQ(updates, 2);
}

}  // namespace stdctrlstest
