// Actions in lists, and the menu items linked to them.
#include "platform/rtl/TypInfo.h"
#include "platform/stdctrls/ActnList.h"
#include "tests/platform/stdctrls/MenuTestSupport.h"

namespace menutest {

namespace {

class Actions : public ::testing::Test {
 protected:
  // The menu is freed before the list. After WhatGoesFirstLeavesTheOthersWhole, list is already
  // null here because FreeAndNil cleared it.
  void TearDown() override {
    vcl::Free(menu);
    vcl::Free(list);
  }
  // The action gets no owner, so the list is what it belongs to. WhatGoesFirstLeavesTheOthersWhole
  // expects freeing the list to take its actions with it.
  TAction* NewAction(const String& caption) {
    TAction* action = TAction::Create(nullptr);
    action->SetCaption(caption);
    action->SetActionList(list);
    // The caption is captured by value, so the log shows the caption the action was made with,
    // even after SetCaption changes it.
    action->OnExecute = [this, caption](TObject*) { log.push_back("execute " + caption); };
    return action;
  }
  // The item joins the popup's Items first. SetAction then copies the action's current values into
  // it.
  TMenuItem* LinkedItem(TAction* action) {
    TMenuItem* item = menu->CreateMenuItem();
    menu->Items()->Add(item);
    item->SetAction(action);
    return item;
  }
  TActionList* list = TActionList::Create(nullptr);
  TPopupMenu* menu = TPopupMenu::Create(nullptr);
  std::vector<String> log;
};

}  // namespace

// Each value is set on the action before linking, so the item must take all of them at link time.
TEST_F(Actions, ALinkedItemTakesTheActionsValuesAndFollowsThem) {
  TAction* action = NewAction("&Print");
  action->SetHint("Prints");
  action->SetImageIndex(3);
  action->SetShortCut(ShortCut('P', {ssCtrl}));
  action->SetEnabled(false);
  TMenuItem* item = LinkedItem(action);
  EXPECT_EQ(item->Caption(), "&Print");
  EXPECT_EQ(item->Hint(), "Prints");
  EXPECT_EQ(item->ImageIndex(), 3);
  EXPECT_EQ(item->ShortCut(), ShortCut('P', {ssCtrl}));
  EXPECT_FALSE(item->Enabled());
  struct Step {
    const char* name;
    std::function<void()> change;
    std::function<bool()> followed;
  };
  // The steps run in order, and each one leaves its change in place. The name is streamed into a
  // failure so it shows which property stopped following.
  const Step steps[] = {
      {"Caption", [&] { action->SetCaption("&Print..."); }, [&] { return item->Caption() == "&Print..."; }},
      {"Checked", [&] { action->SetChecked(true); }, [&] { return item->Checked(); }},
      {"Enabled", [&] { action->SetEnabled(true); }, [&] { return item->Enabled(); }},
      {"Hint", [&] { action->SetHint("Prints it"); }, [&] { return item->Hint() == "Prints it"; }},
      {"ImageIndex", [&] { action->SetImageIndex(7); }, [&] { return item->ImageIndex() == 7; }},
      {"ShortCut", [&] { action->SetShortCut(scNone); }, [&] { return item->ShortCut() == scNone; }},
      {"Visible", [&] { action->SetVisible(false); }, [&] { return !item->Visible(); }},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_TRUE(s.followed()) << s.name;
  }
}

// Setting the item's own caption cuts only the caption loose: the later SetEnabled(false) still
// reaches the item.
TEST_F(Actions, AValueTheItemChangedItselfNoLongerFollowsTheAction) {
  TAction* action = NewAction("Copy");
  TMenuItem* item = LinkedItem(action);
  item->SetCaption("Copy to clipboard");
  action->SetCaption("Copy all");
  action->SetEnabled(false);
  EXPECT_EQ(item->Caption(), "Copy to clipboard");
  EXPECT_FALSE(item->Enabled());  // still in step
}

TEST_F(Actions, ClickingTheItemExecutesTheActionAndUpdateRunsBeforeShowing) {
  TAction* action = NewAction("Run");
  TMenuItem* item = LinkedItem(action);
  Integer updates = 0;
  // The first OnUpdate call leaves the action enabled and the second disables it. The item ends
  // disabled only if OnUpdate has run at least twice by the time InitiateActions returns.
  action->OnUpdate = [&](TObject*) {
    ++updates;
    action->SetEnabled(updates < 2);  // the second update disables it
  };
  item->Click();
  EXPECT_EQ(log, std::vector<String>{"execute Run"});
  // ActionComponent is expected to be set only during execution and null again once Click returns.
  EXPECT_EQ(action->ActionComponent(), nullptr);  // only while it executes
  // Showing the menu updates the item's action; a disabled action does not run.
  menu->Items()->InitiateActions();
  EXPECT_FALSE(item->Enabled());
  item->Click();
  // The disabled item's click must not reach OnExecute, so the log keeps its single entry.
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Actions, AnItemsOwnOnClickWinsOverTheAction) {
  TAction* action = NewAction("Go");
  TMenuItem* item = LinkedItem(action);
  // An item's own OnClick replaces the action's execute, so only "item" is logged.
  item->OnClick = [&](TObject*) { log.push_back("item"); };
  item->Click();
  EXPECT_EQ(log, std::vector<String>{"item"});
}

TEST_F(Actions, TheListHandlesFirstAndASuspendedListRunsNothing) {
  TAction* action = NewAction("Go");
  // Trace: on the first Execute the log holds one entry, so handled is true and the action's
  // OnExecute is skipped. On the second, the log size is 2, so handled is false and "execute Go"
  // follows "list Go".
  list->OnExecute = [&](TBasicAction* a, bool& handled) {
    log.push_back("list " + static_cast<TAction*>(a)->Caption());
    handled = a == action && log.size() == 1;
  };
  action->Execute();
  action->Execute();
  EXPECT_EQ(log, (std::vector<String>{"list Go", "list Go", "execute Go"}));
  list->SetState(asSuspended);
  // A suspended list makes Execute return false and calls neither handler, so the log stays at 3.
  EXPECT_FALSE(action->Execute());
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(Actions, AutoCheckActionsToggleAndGroupsCheckOneAtATime) {
  TAction* bold = NewAction("Bold");
  bold->SetAutoCheck(true);
  TMenuItem* boldItem = LinkedItem(bold);
  boldItem->Click();
  EXPECT_TRUE(bold->Checked());
  EXPECT_TRUE(boldItem->Checked());
  boldItem->Click();
  EXPECT_FALSE(boldItem->Checked());

  TAction* left = NewAction("Left");
  TAction* right = NewAction("Right");
  // Both join group 4 before their items are linked. Checking one in the group is then expected to
  // uncheck the other.
  for (TAction* a : {left, right}) {
    a->SetGroupIndex(4);
    a->SetAutoCheck(true);
  }
  TMenuItem* leftItem = LinkedItem(left);
  TMenuItem* rightItem = LinkedItem(right);
  leftItem->Click();
  rightItem->Click();
  // Clicking right again does not toggle it off, because a group member stays checked.
  rightItem->Click();  // a checked group member stays checked
  EXPECT_FALSE(left->Checked());
  EXPECT_FALSE(leftItem->Checked());
  EXPECT_TRUE(right->Checked());
  EXPECT_TRUE(rightItem->Checked());
}

TEST_F(Actions, ShortCutsOfTheListRunTheirEnabledAction) {
  TAction* find = NewAction("Find");
  find->SetShortCut(ShortCut('F', {ssCtrl}));
  // The matching key and modifiers run Find once. That is the single "execute Find" in the log,
  // since neither the unmodified key nor the disabled action runs it.
  EXPECT_TRUE(list->IsShortCut('F', {ssCtrl}));
  EXPECT_FALSE(list->IsShortCut('F', {}));
  find->SetEnabled(false);
  EXPECT_FALSE(list->IsShortCut('F', {ssCtrl}));
  EXPECT_EQ(log, std::vector<String>{"execute Find"});
}

TEST_F(Actions, WhatGoesFirstLeavesTheOthersWhole) {
  TAction* a = NewAction("A");
  TAction* b = NewAction("B");
  TMenuItem* item = LinkedItem(a);
  EXPECT_EQ(list->ActionCount(), 2);
  // The action goes: the item keeps its values and loses the link.
  a->Free();
  EXPECT_EQ(item->Action(), nullptr);
  EXPECT_EQ(item->Caption(), "A");
  EXPECT_EQ(list->ActionCount(), 1);
  item->Click();  // nothing to execute, no crash
  // The item goes: the action forgets its link.
  TMenuItem* other = LinkedItem(b);
  EXPECT_EQ(b->ClientCount(), 1);
  // Freeing the item unlinks it, so the action's client count drops back to 0.
  other->Free();
  EXPECT_EQ(b->ClientCount(), 0);
  // The list goes: it takes its actions with it.
  TMenuItem* third = LinkedItem(b);
  // FreeAndNil also frees b along with the list. third survives in the menu, which TearDown frees.
  vcl::FreeAndNil(list);
  EXPECT_EQ(third->Action(), nullptr);
  TActionList* empty = TActionList::Create(nullptr);
  // Index 0 of an empty list is out of range and is expected to throw EListError.
  EXPECT_THROW(empty->Actions(0), EListError);
  empty->Free();
}

TEST_F(Actions, IndexMovesTheActionInItsList) {
  TAction* a = NewAction("A");
  TAction* b = NewAction("B");
  // Moving b to index 0 pushes a from index 0 to index 1.
  b->SetIndex(0);
  EXPECT_EQ(list->Actions(0), b);
  EXPECT_EQ(a->Index(), 1);
  a->SetActionList(nullptr);
  EXPECT_EQ(a->Index(), -1);
  // Having left the list, a is no longer taken along when the list is freed, so the test frees it
  // itself.
  a->Free();
}

TEST_F(Actions, FormFilesAndTheDesignerReachTheLinkByName) {
  TAction* action = NewAction("Named");
  TMenuItem* item = menu->CreateMenuItem();
  menu->Items()->Add(item);
  // Setting the property by name through the type info links the item as SetAction does, so the
  // caption arrives as well.
  SetObjectProp(item, "Action", action);
  EXPECT_EQ(item->Action(), action);
  EXPECT_EQ(GetStrProp(item, "Caption"), "Named");
  // Enumeration properties are set and read by their identifier text.
  SetEnumProp(item, "Break", "mbBarBreak");
  EXPECT_EQ(item->Break(), mbBarBreak);
  SetEnumProp(menu, "Alignment", "paCenter");
  EXPECT_EQ(menu->Alignment(), paCenter);
  EXPECT_EQ(GetEnumProp(list, "State"), "asNormal");
}

}  // namespace menutest
