// Controls linked to an action: they show and follow what the action shows, a user's click
// executes the action, an auto-check action toggles with its check box, and the bond ends
// cleanly when the action goes.
#include <functional>

#include "platform/stdctrls/ActnList.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"

namespace stdctrlstest {

class ActionControls : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Created with no owner and only placed in the list; TearDown frees the list, not the action
    // by itself.
    action = TAction::Create(nullptr);
    action->SetActionList(list);
    action->SetCaption("&Bold");
    // ActionComponent is read inside the handler because it is back to nullptr once execution
    // ends, as the click test checks.
    action->OnExecute = [this](TObject* sender) {
      executed.push_back(static_cast<TBasicAction*>(sender)->ActionComponent());
    };
    button = Make<TButton>(10, 10, 90, 25);
    box = Make<TCheckBox>(10, 50, 120, 20);
    radio = Make<TRadioButton>(10, 80, 120, 20);
    // Linking copies the action's caption into each control, so all three read "&Bold" before any
    // test starts.
    for (TControl* c : Linked()) c->SetAction(action);
    Pump();
  }
  void TearDown() override {
    vcl::Free(list);
    ControlsTest::TearDown();
  }
  std::vector<TControl*> Linked() const { return {button, box, radio}; }
  // A user's click with a pause, so that two clicks never make a double click.
  void UserClick(TControl* c) {
    Input.Click(c, TPoint(5, 8));
    Input.Wait(1000);
    Pump();
  }

  // Made in the member initializer, so the list already exists when SetUp links the action to it.
  TActionList* list = TActionList::Create(nullptr);
  TAction* action = nullptr;
  TButton* button = nullptr;
  TCheckBox* box = nullptr;
  TRadioButton* radio = nullptr;
  // One entry per run of OnExecute, in order: the control that triggered it.
  std::vector<TComponent*> executed;
};

TEST_F(ActionControls, LinkedControlsShowTheActionAndFollowEachChange) {
  for (TControl* c : Linked()) {
    EXPECT_EQ(c->Action(), action);
    EXPECT_EQ(c->Caption(), "&Bold");
  }
  struct Step {
    const char* name;
    std::function<void()> change;
    std::function<bool(TControl*)> followed;
  };
  // Each step changes one action property, and every linked control must show the new value;
  // "Visible again" leaves the controls visible once the loop ends.
  const Step steps[] = {
      {"Caption", [&] { action->SetCaption("&Italic"); }, [](TControl* c) { return c->Caption() == "&Italic"; }},
      {"Enabled", [&] { action->SetEnabled(false); }, [](TControl* c) { return !c->Enabled(); }},
      {"Hint", [&] { action->SetHint("Slants"); }, [](TControl* c) { return c->Hint() == "Slants"; }},
      {"HelpContext", [&] { action->SetHelpContext(42); }, [](TControl* c) { return c->HelpContext() == 42; }},
      {"Visible", [&] { action->SetVisible(false); }, [](TControl* c) { return !c->Visible(); }},
      {"Visible again", [&] { action->SetVisible(true); }, [](TControl* c) { return c->Visible(); }},
  };
  for (const Step& s : steps) {
    s.change();
    for (TControl* c : Linked()) EXPECT_TRUE(s.followed(c)) << s.name << " on " << c->ClassName();
  }
  // The check state follows too, and following it is no click: the action does not run.
  action->SetChecked(true);
  EXPECT_TRUE(box->Checked());
  // The radio button follows the check state as well as the check box.
  EXPECT_TRUE(radio->Checked());
  EXPECT_EQ(box->CheckState(), BST_CHECKED);
  action->SetChecked(false);
  EXPECT_FALSE(box->Checked());
  EXPECT_FALSE(radio->Checked());
  // None of the property or check changes above ran OnExecute.
  EXPECT_TRUE(executed.empty());
}

TEST_F(ActionControls, AUserClickExecutesTheActionOnceWithTheControlAsItsComponent) {
  action->SetEnabled(true);
  // The radio button is left out; only the button and the check box are clicked here.
  for (TControl* c : {static_cast<TControl*>(button), static_cast<TControl*>(box)}) {
    executed.clear();
    UserClick(c);
    ASSERT_EQ(executed.size(), 1u) << c->ClassName();
    EXPECT_EQ(executed[0], c);
    // The component is set only while the action runs.
    EXPECT_EQ(action->ActionComponent(), nullptr);
  }
}

TEST_F(ActionControls, ADisabledActionDoesNotRunOnAClickInCode) {
  action->SetEnabled(false);
  button->Click();
  EXPECT_TRUE(executed.empty());
}

TEST_F(ActionControls, ClickingACheckBoxTogglesItsAutoCheckActionAndTheOtherControlsFollow) {
  // Unlinking the radio button leaves two check boxes on the action: the one clicked and `other`.
  radio->SetAction(nullptr);
  TCheckBox* other = Make<TCheckBox>(150, 50, 120, 20);
  other->SetAction(action);
  action->SetAutoCheck(true);
  // Each click flips the state from the unchecked start: true, false, true; three clicks give
  // three runs of the action.
  const bool expected[] = {true, false, true};
  for (bool checked : expected) {
    UserClick(box);
    EXPECT_EQ(action->Checked(), checked);
    EXPECT_EQ(box->Checked(), checked);
    EXPECT_EQ(other->Checked(), checked);
  }
  EXPECT_EQ(executed.size(), 3u);
}

TEST_F(ActionControls, FreeingTheActionLeavesTheControlsWorking) {
  action->SetCaption("Kept");
  // The controls keep the last caption the action gave them and lose their link.
  vcl::Free(action);
  std::vector<String> clicks;
  for (TControl* c : Linked()) {
    EXPECT_EQ(c->Action(), nullptr);
    EXPECT_EQ(c->Caption(), "Kept");
    c->OnClick = [&clicks, c](TObject*) { clicks.push_back(c->ClassName()); };
  }
  UserClick(button);
  UserClick(box);
  EXPECT_EQ(clicks, (std::vector<String>{"TButton", "TCheckBox"}));
  // With no action, the check box still toggles on its own click.
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(executed.empty());
}

TEST_F(ActionControls, FreeingAControlUnlinksItFromTheAction) {
  // The three controls linked in SetUp are the action's clients.
  ASSERT_EQ(action->ClientCount(), 3);
  vcl::Free(button);
  EXPECT_EQ(action->ClientCount(), 2);
  action->SetCaption("Still fine");
  EXPECT_EQ(box->Caption(), "Still fine");
}

TEST_F(ActionControls, AnOnClickOfItsOwnWinsAndTheActionsOwnHandlerRunsTheActionOnce) {
  Integer own = 0;
  // A control's own OnClick is used instead of the action, so the action does not run.
  button->OnClick = [&own](TObject*) { ++own; };
  UserClick(button);
  EXPECT_EQ(own, 1);
  EXPECT_TRUE(executed.empty());

  // Handing the action's handler to OnClick runs it once, and `own` stays at 1 because the earlier
  // handler is replaced.
  button->OnClick = action->OnExecute;
  UserClick(button);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(executed.size(), 1u);
}

TEST_F(ActionControls, UpdatingTheActionKeepsTheControlsInStep) {
  bool canRun = false;
  // OnUpdate sets Enabled from canRun; UpdateActions on the list runs it, and InitiateAction on
  // one control runs it again, with all linked controls following.
  action->OnUpdate = [&canRun](TObject* sender) { static_cast<TAction*>(sender)->SetEnabled(canRun); };
  list->UpdateActions();
  for (TControl* c : Linked()) EXPECT_FALSE(c->Enabled());
  canRun = true;
  button->InitiateAction();
  for (TControl* c : Linked()) EXPECT_TRUE(c->Enabled());
}

TEST_F(ActionControls, UnlinkingStopsFollowingAndOnlyActionsCanBeLinked) {
  box->SetAction(nullptr);
  EXPECT_EQ(box->Action(), nullptr);
  action->SetCaption("Changed");
  // The unlinked box keeps the caption it had, while the still-linked button follows.
  EXPECT_EQ(box->Caption(), "&Bold");
  EXPECT_EQ(button->Caption(), "Changed");

  TComponent* notAnAction = TComponent::Create(nullptr);
  // Linking a component that is not an action throws and leaves the box unlinked.
  EXPECT_THROW(box->SetAction(notAnAction), EInvalidOperation);
  EXPECT_EQ(box->Action(), nullptr);
  vcl::Free(notAnAction);
}

}  // namespace stdctrlstest
