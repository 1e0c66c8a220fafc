// The menu item tree, its properties and shortcut texts.
#include "tests/platform/stdctrls/MenuTestSupport.h"

namespace menutest {

namespace {

// Each test gets a fresh popup menu, freed in TearDown. Items made through CreateMenuItem are
// owned by the menu.
class MenuItems : public ::testing::Test {
 protected:
  void TearDown() override { vcl::Free(menu); }
  // Adds the new item under `parent`, or under the menu's root Items when `parent` is null.
  TMenuItem* Item(const String& caption, TMenuItem* parent = nullptr) {
    TMenuItem* item = menu->CreateMenuItem();
    item->SetCaption(caption);
    (parent ? parent : menu->Items())->Add(item);
    return item;
  }
  std::vector<String> Captions(TMenuItem* parent) {
    std::vector<String> out;
    for (Integer i = 0; i < parent->Count(); ++i) out.push_back(parent->Items(i)->Caption());
    return out;
  }
  TPopupMenu* menu = TPopupMenu::Create(nullptr);
};

}  // namespace

// Insert(1) places C between A and B, and SetMenuIndex(0) moves B to the front, giving B, A, C.
// Delete(1) then detaches A: it keeps existing, but its Parent becomes null and its MenuIndex -1.
TEST_F(MenuItems, AddInsertMoveDeleteAndRemoveKeepTheOrder) {
  TMenuItem* a = Item("A");
  TMenuItem* b = Item("B");
  TMenuItem* c = menu->CreateMenuItem();
  c->SetCaption("C");
  menu->Items()->Insert(1, c);
  EXPECT_EQ(Captions(menu->Items()), (std::vector<String>{"A", "C", "B"}));
  EXPECT_EQ(c->MenuIndex(), 1);
  EXPECT_EQ(c->Parent(), menu->Items());
  EXPECT_EQ(c->GetParentMenu(), menu);
  b->SetMenuIndex(0);
  EXPECT_EQ(Captions(menu->Items()), (std::vector<String>{"B", "A", "C"}));
  menu->Items()->Delete(1);  // takes A out without freeing it
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(a->MenuIndex(), -1);
  EXPECT_EQ(menu->Items()->IndexOf(a), -1);
  menu->Items()->Remove(c);
  EXPECT_EQ(Captions(menu->Items()), std::vector<String>{"B"});
  // Items taken out can go into another level.
  b->Add(a);
  b->Add(c);
  EXPECT_EQ(Captions(b), (std::vector<String>{"A", "C"}));
  // Find matches the caption without regard to case.
  EXPECT_EQ(b->Find("a"), a);
  EXPECT_EQ(a->GetParentMenu(), menu);
}

// Each call must throw EMenuError and leave the tree as it was. The root holds one item, so
// Items(5), Insert(7) and Delete(-1) are out of range.
TEST_F(MenuItems, BadTreeOperationsRaiseMenuErrors) {
  TMenuItem* a = Item("A");
  TMenuItem* sub = Item("Sub", a);
  TMenuItem* loose = menu->CreateMenuItem();
  const std::function<void()> bad[] = {
      [&] { menu->Items()->Add(nullptr); },
      [&] { menu->Items()->Add(a); },        // has a parent already
      [&] { sub->Add(sub); },                // itself
      [&] { a->Parent()->Remove(sub); },     // not a child of the root
      [&] { menu->Items()->Items(5); },
      [&] { menu->Items()->Insert(7, loose); },
      [&] { menu->Items()->Delete(-1); },
  };
  for (const auto& call : bad) EXPECT_THROW(call(), EMenuError);
  // Nothing changed.
  EXPECT_EQ(Captions(menu->Items()), std::vector<String>{"A"});
  EXPECT_EQ(Captions(a), std::vector<String>{"Sub"});
  // An ancestor cannot go below its own descendant.
  a->Parent()->Remove(a);
  // `sub` is a child of `a`, so adding `a` under `sub` would make a cycle.
  EXPECT_THROW(sub->Add(a), EMenuError);
  menu->Items()->Add(a);
  // `loose` was never added to the tree, so the test frees it itself.
  loose->Free();
}

// ComponentCount falling to 1 shows B's two sub-items were freed along with B, leaving only A
// owned by the menu.
TEST_F(MenuItems, FreeingAnItemTakesItOutAndFreesItsSubItems) {
  TMenuItem* a = Item("A");
  TMenuItem* b = Item("B");
  Item("B1", b);
  Item("B2", b);
  b->Free();
  EXPECT_EQ(Captions(menu->Items()), std::vector<String>{"A"});
  EXPECT_EQ(menu->ComponentCount(), 1);  // B's sub-items went with it
  menu->Items()->Clear();
  EXPECT_EQ(menu->Items()->Count(), 0);
  EXPECT_EQ(menu->ComponentCount(), 0);
  (void)a;
}

// An item owned by another component is removed from the menu's tree when that owner is freed.
// Freeing the menu also frees the items in its tree, even ones another component owns.
TEST_F(MenuItems, ItemsOwnedByAnotherComponentLeaveTheMenuWhenTheOwnerGoes) {
  TComponent* form = TComponent::Create(nullptr);
  TMenuItem* item = TMenuItem::Create(form);
  menu->Items()->Add(item);
  form->Free();
  EXPECT_EQ(menu->Items()->Count(), 0);
  // And the other way round: the menu takes its items with it.
  TComponent* owner = TComponent::Create(nullptr);
  menu->Items()->Add(TMenuItem::Create(owner));
  vcl::FreeAndNil(menu);
  EXPECT_EQ(owner->ComponentCount(), 0);
  owner->Free();
}

// Checking B unchecks A in group 1, while group 2 is untouched. Moving the checked `other` into
// group 1 then unchecks C and keeps `other` checked.
TEST_F(MenuItems, RadioItemsOfAGroupCheckOneAtATime) {
  TMenuItem* a = Item("A");
  TMenuItem* b = Item("B");
  TMenuItem* c = Item("C");
  TMenuItem* other = Item("Other group");
  for (TMenuItem* i : {a, b, c}) {
    i->SetRadioItem(true);
    i->SetGroupIndex(1);
  }
  other->SetRadioItem(true);
  other->SetGroupIndex(2);
  other->SetChecked(true);
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(other->Checked());
  // Joining the group with a check unchecks the others.
  c->SetChecked(true);
  EXPECT_FALSE(b->Checked());
  other->SetGroupIndex(1);
  EXPECT_FALSE(c->Checked());
  EXPECT_TRUE(other->Checked());
}

// A disabled item ignores Click entirely: OnClick does not run and the check does not toggle, so
// `clicks` stays 2. A radio AutoCheck item stays checked on a second click.
TEST_F(MenuItems, ClickTogglesAutoCheckItemsAndSkipsDisabledOnes) {
  TMenuItem* item = Item("Toggle");
  Integer clicks = 0;
  item->OnClick = [&](TObject*) { ++clicks; };
  item->SetAutoCheck(true);
  item->Click();
  EXPECT_TRUE(item->Checked());
  item->Click();
  EXPECT_FALSE(item->Checked());
  item->SetEnabled(false);
  item->Click();
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(item->Checked());
  // A radio item is only ever checked by a click.
  item->SetEnabled(true);
  item->SetRadioItem(true);
  item->Click();
  item->Click();
  EXPECT_TRUE(item->Checked());
}

// The search reaches Save one level down. The first IsShortCut match also clicks Save, which is
// why `saves` is 1. Disabling the parent File hides the shortcut.
TEST_F(MenuItems, ShortCutsFindTheirEnabledItemAtAnyDepth) {
  TMenuItem* file = Item("File");
  TMenuItem* save = Item("Save", file);
  Integer saves = 0;
  save->OnClick = [&](TObject*) { ++saves; };
  save->SetShortCut(ShortCut('S', {ssCtrl}));
  EXPECT_EQ(menu->FindShortCutItem(ShortCut('S', {ssCtrl})), save);
  EXPECT_TRUE(menu->IsShortCut('S', {ssCtrl}));
  EXPECT_FALSE(menu->IsShortCut('S', {}));
  file->SetEnabled(false);
  EXPECT_FALSE(menu->IsShortCut('S', {ssCtrl}));
  EXPECT_EQ(saves, 1);
}

struct ShortCutCase {
  TShortCut shortCut;
  const char* text;
};

class ShortCutTexts : public ::testing::TestWithParam<ShortCutCase> {};

// Each text must parse back to the same shortcut, in upper case as well.
TEST_P(ShortCutTexts, GoBothWays) {
  const ShortCutCase& c = GetParam();
  EXPECT_EQ(ShortCutToText(c.shortCut), c.text);
  EXPECT_EQ(TextToShortCut(c.text), c.shortCut);
  EXPECT_EQ(TextToShortCut(UpperCase(c.text)), c.shortCut);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortCutTexts,
                         ::testing::Values(ShortCutCase{ShortCut('S', {ssCtrl}), "Ctrl+S"},
                                           ShortCutCase{ShortCut(VK_F5, {ssShift, ssCtrl}), "Shift+Ctrl+F5"},
                                           ShortCutCase{ShortCut(VK_DELETE, {ssAlt}), "Alt+Del"},
                                           ShortCutCase{ShortCut(VK_RETURN, {}), "Enter"},
                                           ShortCutCase{ShortCut(VK_OEM_MINUS, {ssCtrl}), "Ctrl+-"},
                                           ShortCutCase{ShortCut(VK_NUMPAD7, {}), "Num 7"},
                                           ShortCutCase{ShortCut(VK_F12, {ssShift, ssCtrl, ssAlt}), "Shift+Ctrl+Alt+F12"}));

// Each text with an unknown modifier or key, or no key at all, gives scNone. A key with no name
// gives empty text.
TEST(ShortCutText, UnknownTextAndKeysGiveNothing) {
  for (const char* text : {"", "Ctrl+", "Shift+Ctrl+", "Hyper+S", "Ctrl+Nothing", "+"})
    EXPECT_EQ(TextToShortCut(text), scNone) << text;
  EXPECT_EQ(ShortCutToText(scNone), "");
  EXPECT_EQ(ShortCutToText(ShortCut(VK_LWIN, {ssCtrl})), "");
  EXPECT_EQ(ShortCut(0x1FF, {}), scNone);
}

// '&' marks the next character, "&&" is a plain ampersand, and a trailing '&' marks nothing,
// giving 0.
TEST(Hotkeys, TheMarkedCharacterIsTheAccelerator) {
  EXPECT_EQ(GetHotkey("&Open"), U'O');
  EXPECT_EQ(GetHotkey("Save &As"), U'A');
  EXPECT_EQ(GetHotkey("Fish && &Chips"), U'C');
  EXPECT_EQ(GetHotkey("&Ödnis"), U'Ö');
  EXPECT_EQ(GetHotkey("None && none"), 0u);
  EXPECT_EQ(GetHotkey("Trailing &"), 0u);
}

}  // namespace menutest
