// Radio groups: buttons built from the items, their layout, the selection in code and by the
// user (clicks and arrow keys), refusal of changes, and reading from a form file.
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/ExtCtrlsDrawing.h"
#include "platform/stdctrls/RadioGroup.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"

namespace stdctrlstest {

namespace {

// A group whose owner refuses changes while Locked is set.
class TLockedRadioGroup : public TRadioGroup {
  VCL_CLASS(TLockedRadioGroup, TRadioGroup)
 public:
  using TRadioGroup::TRadioGroup;
  // Plain public flag read only by CanModify. It defaults to false, so an unlocked group behaves
  // like a plain TRadioGroup.
  bool Locked = false;

 protected:
  // Returning false here is what makes the group ignore clicks and keys in
  // AGroupThatCannotModifyIgnoresTheUser.
  bool CanModify() override { return !Locked; }
};

}  // namespace

class RadioGroups : public ControlsTest {
 protected:
  // Items are added before OnClick is attached, so building the buttons records nothing. Each
  // click records the ItemIndex the group has at that moment. Pump lets the buttons be created and
  // laid out before the group is returned.
  template <class T = TRadioGroup>
  T* MakeGroup(std::initializer_list<const char*> items, Integer width = 250, Integer height = 150) {
    auto* g = Make<T>(10, 10, width, height, "Choice");
    for (const char* item : items) g->Items()->Add(item);
    g->OnClick = [this, g](TObject*) { clicks.push_back(g->ItemIndex()); };
    Pump();
    return g;
  }
  // Lists the indices of all checked buttons, so tests can check that exactly one button is
  // checked, or none.
  std::vector<Integer> CheckedButtons(TCustomRadioGroup* g) {
    std::vector<Integer> out;
    for (Integer i = 0; i < g->ButtonCount(); ++i)
      if (g->Buttons(i)->Checked()) out.push_back(i);
    return out;
  }
  // Shared by every group this fixture makes. Tests that change the selection in code clear it by
  // hand, as at 253.
  std::vector<Integer> clicks;
};

TEST_F(RadioGroups, ButtonsFollowTheItems) {
  auto* g = MakeGroup({"One", "Two", "Three"});
  ASSERT_EQ(g->ButtonCount(), 3);
  EXPECT_EQ(g->Buttons(1)->Caption(), "Two");
  EXPECT_EQ(g->Buttons(2)->Parent(), g);
  EXPECT_TRUE(g->Buttons(0)->Visible());
  // Renaming an item updates the caption of the existing button.
  g->Items()->SetStrings(1, "Deux");
  EXPECT_EQ(g->Buttons(1)->Caption(), "Deux");
  g->SetItemIndex(2);
  // Item 2 is selected and then deleted, so the index moves to the new last item rather than
  // becoming -1.
  g->Items()->Delete(2);
  EXPECT_EQ(g->ButtonCount(), 2);
  EXPECT_EQ(g->ItemIndex(), 1);  // moved to the last item
  g->Items()->Clear();
  EXPECT_EQ(g->ButtonCount(), 0);
  EXPECT_EQ(g->ItemIndex(), -1);
  // Once the group is empty, asking for any button throws EListError instead of returning null.
  EXPECT_THROW(g->Buttons(0), EListError);
}

TEST_F(RadioGroups, ButtonsAreLaidOutInColumns) {
  auto* g = MakeGroup({"a", "b", "c", "d", "e", "f", "g"}, 250, 150);
  struct Case {
    Integer set;
    Integer columns;
  } cases[] = {{3, 3}, {0, 1}, {-3, 1}, {20, 16}, {16, 16}};
  for (const Case& c : cases) {
    g->SetColumns(c.set);
    EXPECT_EQ(g->Columns(), c.columns) << c.set;
  }
  g->SetColumns(3);
  const Integer textHeight = FontCharHeight(g->Font());
  // The height below the caption text, less 5, is split among the 3 rows. With 7 items in 3
  // columns there are 3 rows. For example, a text height of 14 leaves 131: rows of 43 with 2
  // pixels over, and one of those goes above, giving a top of 14 + 1 + 1 = 16.
  const Integer freeHeight = 150 - textHeight - 5;
  const Integer buttonHeight = freeHeight / 3;
  const Integer topMargin = textHeight + 1 + (freeHeight % 3) / 2;
  for (Integer i = 0; i < 7; ++i) {
    TGroupButton* b = g->Buttons(i);
    // Item i sits in column i / 3 and row i % 3. Both this width and the one after the resize fit
    // a column width of (group width − 10) / columns: 240 / 3 = 80 here, 300 / 3 = 100 below.
    EXPECT_EQ(b->BoundsRect(), TRect((i / 3) * 80 + 8, (i % 3) * buttonHeight + topMargin, (i / 3) * 80 + 88,
                                     (i % 3) * buttonHeight + topMargin + buttonHeight))
        << i;
  }
  // A resize lays them out again.
  g->SetWidth(310);
  // Item 6 is the first in column 2: 2 × 100 + 8.
  EXPECT_EQ(g->Buttons(6)->Left(), 2 * 100 + 8);
  EXPECT_EQ(g->Buttons(6)->Width(), 100);
}

TEST_F(RadioGroups, SettingTheIndexInCodeClampsChecksAndTells) {
  auto* g = MakeGroup({"One", "Two", "Three"});
  struct Step {
    Integer set;
    Integer index;
    std::vector<Integer> clicks;
  } steps[] = {{1, 1, {1}}, {1, 1, {1}}, {10, 2, {1, 2}}, {-5, -1, {1, 2}}, {0, 0, {1, 2, 0}}};
  for (const Step& s : steps) {
    g->SetItemIndex(s.set);
    EXPECT_EQ(g->ItemIndex(), s.index) << s.set;
    EXPECT_EQ(clicks, s.clicks) << s.set;
    EXPECT_EQ(CheckedButtons(g), s.index < 0 ? std::vector<Integer>{} : std::vector<Integer>{s.index}) << s.set;
  }
}

TEST_F(RadioGroups, TheUserSelectsByClickingAndWithTheArrowKeys) {
  auto* g = MakeGroup({"One", "Two", "Three"});
  Input.Click(g->Buttons(1), TPoint(5, 5));
  EXPECT_EQ(g->ItemIndex(), 1);
  EXPECT_TRUE(g->Buttons(1)->Focused());
  EXPECT_EQ(clicks, (std::vector<Integer>{1}));
  Input.Wait(1000);
  Input.Click(g->Buttons(1), TPoint(5, 5));  // already selected: nothing happens
  EXPECT_EQ(clicks, (std::vector<Integer>{1}));
  struct Step {
    Word key;
    Integer index;
  } steps[] = {{VK_DOWN, 2}, {VK_DOWN, 0}, {VK_UP, 2}, {VK_LEFT, 1}, {VK_RIGHT, 2}};
  for (const Step& s : steps) {
    Input.Key(s.key);
    EXPECT_EQ(g->ItemIndex(), s.index) << s.key;
    EXPECT_TRUE(g->Buttons(s.index)->Focused()) << s.key;
    EXPECT_EQ(CheckedButtons(g), std::vector<Integer>{s.index});
  }
  EXPECT_EQ(clicks, (std::vector<Integer>{1, 2, 0, 2, 1, 2}));
  // Disabled buttons are passed over.
  g->Buttons(0)->SetEnabled(false);
  // Down from item 2 would wrap to item 0, but item 0 is disabled, so the selection goes on to 1.
  Input.Key(VK_DOWN);
  EXPECT_EQ(g->ItemIndex(), 1);
}

TEST_F(RadioGroups, TheGroupSeesTheKeysOfItsButtons) {
  auto* g = MakeGroup({"One", "Two"});
  std::vector<Word> keys;
  // The handler is on the group, yet the keys are pressed while a button has the focus. VK_DOWN
  // still moves the selection as well as reaching the group.
  g->OnKeyDown = [&](TObject*, Word& key, TShiftState) { keys.push_back(key); };
  Input.Click(g->Buttons(0), TPoint(5, 5));
  Input.Key(VK_DOWN);
  Input.Key('A');
  EXPECT_EQ(keys, (std::vector<Word>{VK_DOWN, 'A'}));
}

TEST_F(RadioGroups, AGroupThatCannotModifyIgnoresTheUser) {
  auto* g = MakeGroup<TLockedRadioGroup>({"One", "Two", "Three"});
  // The selection is set in code before the lock. Clearing clicks afterwards makes sure only what
  // the user does is counted.
  g->SetItemIndex(0);
  clicks.clear();
  g->Buttons(0)->SetFocus();
  // While locked, a click, an arrow key and the space bar each leave the index, the checked button
  // and the click list unchanged.
  g->Locked = true;
  Input.Click(g->Buttons(2), TPoint(5, 5));
  Input.Key(VK_DOWN);
  Input.Key(VK_SPACE);
  EXPECT_EQ(g->ItemIndex(), 0);
  EXPECT_EQ(CheckedButtons(g), std::vector<Integer>{0});
  EXPECT_TRUE(clicks.empty());
  g->Locked = false;
  Input.Wait(1000);
  // After unlocking, the same kind of click selects again.
  Input.Click(g->Buttons(2), TPoint(5, 5));
  EXPECT_EQ(g->ItemIndex(), 2);
}

TEST_F(RadioGroups, EnablingTheGroupEnablesItsButtons) {
  auto* g = MakeGroup({"One", "Two"});
  g->SetEnabled(false);
  for (Integer i = 0; i < 2; ++i) EXPECT_FALSE(g->Buttons(i)->Enabled());
  // A button added while the group is disabled starts out disabled.
  g->Items()->Add("Three");  // new buttons take the group's state
  EXPECT_FALSE(g->Buttons(2)->Enabled());
  g->SetEnabled(true);
  for (Integer i = 0; i < 3; ++i) EXPECT_TRUE(g->Buttons(i)->Enabled());
}

TEST_F(RadioGroups, AFormFileSetsTheIndexBeforeTheItems) {
  // Reading with no instance finds the class by its name, so it must be registered. The guard
  // unregisters it on every exit.
  RegisterClass(TRadioGroup::StaticClass());
  auto unregister = Finally([] { UnRegisterClass(TRadioGroup::StaticClass()); });
  // ItemIndex comes before Items in the text, so the group must keep the index until there are
  // items for it to select.
  const String text =
      "object Sizes: TRadioGroup\n"
      "  Caption = 'Sizes'\n"
      "  Columns = 2\n"
      "  ItemIndex = 1\n"
      "  Items.Strings = (\n"
      "    'Small'\n"
      "    'Large')\n"
      "end\n";
  // With nullptr the reader creates a new group. The guard frees it.
  auto* g = static_cast<TRadioGroup*>(ReadComponentFromText(text, nullptr));
  auto release = Finally([&] { g->Free(); });
  EXPECT_EQ(g->Caption(), "Sizes");
  EXPECT_EQ(g->Columns(), 2);
  EXPECT_EQ(g->ItemIndex(), 1);
  ASSERT_EQ(g->ButtonCount(), 2);
  EXPECT_TRUE(g->Buttons(1)->Checked());
  EXPECT_EQ(g->Buttons(0)->Caption(), "Small");
  const String written = ComponentToText(g);
  EXPECT_NE(written.find("ItemIndex = 1"), String::npos) << written;
  // ShowFrame still has its default value, so it is left out of the text.
  EXPECT_EQ(written.find("ShowFrame"), String::npos) << written;  // defaults are not written
}

}  // namespace stdctrlstest
