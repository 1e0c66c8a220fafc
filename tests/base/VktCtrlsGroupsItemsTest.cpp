// The pack's radio group and check group: selection and mask kept within the buttons (also
// when read from a form file), the user's clicks and keys, refused changes, and the layout in
// columns.
#include "base/VktCtrlsGroupsItems.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/ExtCtrlsDrawing.h"
#include "tests/base/VktCtrlsChecksTestSupport.h"

namespace vkctrlstest {
using namespace VktCtrls;

namespace {

// A radio group whose CanModify always returns false; the tests use it to check that neither a
// click nor the space key changes the selection.
class TRefusingRadioGroup : public TVkRadioGroup {
  VCL_CLASS(TRefusingRadioGroup, TVkRadioGroup)
 public:
  using TVkRadioGroup::TVkRadioGroup;
  bool CanModify() override { return false; }
};

// The check group counterpart, also answering false from CanModify, so neither a click nor the
// space key can change the mask.
class TRefusingCheckGroup : public TVkCheckGroup {
  VCL_CLASS(TRefusingCheckGroup, TVkCheckGroup)
 public:
  using TVkCheckGroup::TVkCheckGroup;
  bool CanModify() override { return false; }
};

}  // namespace

// Builds item groups on the test window and counts their OnClick calls, so each test can compare
// selection, checked buttons and notifications.
class VkItemGroups : public ControlsTest {
 protected:
  template <class G>
  G* MakeGroup(Integer items, Integer width = 250, Integer height = 150) {
    // Each group sits at (20, 20) with the caption "Items". Its items are named "Item 0", "Item 1"
    // and so on, so the button count equals the items argument.
    auto* g = Make<G>(window, 20, 20, width, height, "Items");
    for (Integer i = 0; i < items; ++i) g->Items()->Add("Item " + std::to_string(i));
    // Every group made here adds to the same counter, so a test that checks clicks must read it
    // relative to what it reset or made before.
    g->OnClick = [this](TObject*) { ++clicks; };
    Pump();
    return g;
  }
  template <class G>
  std::vector<bool> CheckedButtons(G* g) {
    // One entry per button in button order, so the result compares directly with a literal vector
    // such as {false, true, false}.
    std::vector<bool> out;
    for (Integer i = 0; i < g->ButtonCount(); ++i) out.push_back(g->Buttons(i)->Checked());
    return out;
  }
  void ClickButton(TWinControl* button) {
    // Clicks 5 pixels in from the button's left edge at half its height.
    Input.Click(button, TPoint(5, button->Height() / 2));
    Input.Wait(1000);
  }
  Integer clicks = 0;
};

TEST_F(VkItemGroups, ColumnsStayWithinOneToSixteen) {
  struct Case {
    Integer value;
    Integer expected;
  } cases[] = {{0, 1}, {-3, 1}, {5, 5}, {16, 16}, {20, 16}};
  auto* radio = MakeGroup<TVkRadioGroup>(3);
  auto* check = MakeGroup<TVkCheckGroup>(3);
  for (const Case& c : cases) {
    radio->SetColumns(c.value);
    check->SetColumns(c.value);
    EXPECT_EQ(radio->Columns(), c.expected) << c.value;
    EXPECT_EQ(check->Columns(), c.expected) << c.value;
  }
}

TEST_F(VkItemGroups, ItemIndexIsClampedAndChecksItsButton) {
  struct Case {
    Integer value;
    Integer expected;
    std::vector<bool> checked;
  } cases[] = {{1, 1, {false, true, false}}, {10, 2, {false, false, true}}, {-5, -1, {false, false, false}},
               {0, 0, {true, false, false}}};
  auto* g = MakeGroup<TVkRadioGroup>(3);
  for (const Case& c : cases) {
    g->SetItemIndex(c.value);
    EXPECT_EQ(g->ItemIndex(), c.expected) << c.value;
    EXPECT_EQ(CheckedButtons(g), c.checked) << c.value;
  }
  // Only indices 0 to 2 exist, so asking for button 3 raises EListError rather than returning
  // null.
  EXPECT_THROW(g->Buttons(3), EListError);
  // Deleting items past the selection moves it to the last item.
  g->SetItemIndex(2);
  // Deleting item 2 moves the selection to the new last item 1. Deleting item 1 then moves it to
  // 0, leaving one button.
  g->Items()->Delete(2);
  g->Items()->Delete(1);
  EXPECT_EQ(g->ItemIndex(), 0);
  EXPECT_EQ(g->ButtonCount(), 1);
}

TEST_F(VkItemGroups, AUserClickSelectsAndTellsOnce) {
  auto* g = MakeGroup<TVkRadioGroup>(3);
  ClickButton(g->Buttons(1));
  EXPECT_EQ(g->ItemIndex(), 1);
  EXPECT_EQ(clicks, 1);
  ClickButton(g->Buttons(2));
  EXPECT_EQ(g->ItemIndex(), 2);
  EXPECT_EQ(CheckedButtons(g), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(VkItemGroups, AGroupThatRefusesChangesIgnoresClicksAndSpace) {
  auto* radio = MakeGroup<TRefusingRadioGroup>(3);
  radio->SetItemIndex(0);
  // The counter is reset after the programmatic selection, so only what the user does next is
  // counted.
  clicks = 0;
  ClickButton(radio->Buttons(1));
  radio->Buttons(2)->SetFocus();
  // Space on a focused button is refused just like a click: the selection stays on button 0.
  Input.Key(VK_SPACE);
  EXPECT_EQ(radio->ItemIndex(), 0);
  EXPECT_EQ(CheckedButtons(radio), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(clicks, 0);

  auto* check = MakeGroup<TRefusingCheckGroup>(2);
  ClickButton(check->Buttons(0));
  check->Buttons(1)->SetFocus();
  Input.Key(VK_SPACE);
  // A check group starts with an empty mask, and the refused click and key leave it at 0.
  EXPECT_EQ(check->Checked(), 0u);
  EXPECT_EQ(CheckedButtons(check), (std::vector<bool>{false, false}));
}

TEST_F(VkItemGroups, TheCheckMaskCoversTheFirstThirtyTwoItems) {
  auto* g = MakeGroup<TVkCheckGroup>(40, 400, 400);
  // 0x80000001 has bits 0 and 31 set, which check buttons 0 and 31.
  g->SetChecked(0x80000001u);
  EXPECT_TRUE(g->Buttons(0)->Checked());
  EXPECT_TRUE(g->Buttons(31)->Checked());
  // Item 35 can be checked by the user but never shows in the mask.
  g->Buttons(35)->SetChecked(true);
  EXPECT_EQ(g->ItemIndex(), 35);
  EXPECT_EQ(g->Checked(), 0x80000001u);
  // Setting the mask rewrites every button, including button 35 beyond bit 31, which is cleared
  // here.
  g->SetChecked(0x2u);
  EXPECT_FALSE(g->Buttons(35)->Checked());
  EXPECT_FALSE(g->Buttons(0)->Checked());
  EXPECT_TRUE(g->Buttons(1)->Checked());
  EXPECT_EQ(g->Checked(), 0x2u);
}

TEST_F(VkItemGroups, TheMaskKeepsOnlyBitsOfExistingButtons) {
  auto* g = MakeGroup<TVkCheckGroup>(2);
  // 0x5 sets bits 0 and 2. With only two buttons, bit 2 is dropped and the mask reads back as 0x1.
  g->SetChecked(0x5u);
  EXPECT_EQ(CheckedButtons(g), (std::vector<bool>{true, false}));
  EXPECT_EQ(g->Checked(), 0x1u);
  ClickButton(g->Buttons(1));
  // The user's click on button 1 adds bit 1, giving 0x3, and makes it the ItemIndex.
  EXPECT_EQ(g->Checked(), 0x3u);
  EXPECT_EQ(g->ItemIndex(), 1);
  EXPECT_GT(clicks, 0);
}

TEST_F(VkItemGroups, ButtonsFillColumnsTopToBottom) {
  auto* g = MakeGroup<TVkRadioGroup>(7, 250, 150);
  g->SetColumns(3);
  // Each column is (250 - 10) / 3 = 80 pixels wide. With 7 items in 3 columns, i / 3 gives the
  // column, so buttons 3 and 6 start at 88 and 168.
  const Integer width = (250 - 10) / 3;
  for (Integer i = 0; i < 7; ++i) {
    TVkGroupButton* b = g->Buttons(i);
    EXPECT_EQ(b->Width(), width) << i;
    EXPECT_EQ(b->Left(), (i / 3) * width + 8) << i;
    EXPECT_TRUE(b->Visible()) << i;
  }
  // Within a column, buttons follow each other by exactly one button height. Buttons 3 and 6 start
  // new columns at row 0.
  EXPECT_EQ(g->Buttons(1)->Top() - g->Buttons(0)->Top(), g->Buttons(0)->Height());
  EXPECT_EQ(g->Buttons(3)->Top(), g->Buttons(0)->Top());
  EXPECT_EQ(g->Buttons(6)->Top(), g->Buttons(0)->Top());
}

// Lower than the text plus 5 the free height is negative: the buttons step upwards by the
// negative height, from the top margin the text height gives.
TEST_F(VkItemGroups, ASmallGroupPlacesItsButtonsByTheNegativeStep) {
  const Integer text = FontCharHeight(window->Font());
  auto* g = MakeGroup<TVkRadioGroup>(3, 120, text + 5 - 7);
  // The free height is -7, so the step is -7 / 3 = -2 (truncated toward zero). The margin is text
  // + 1 + (-7 % 3) / 2 = text + 1 + (-1) / 2 = text + 1. Button i therefore sits at text + 1 - 2i.
  const Integer free = -7, step = free / 3, margin = text + 1 + (free % 3) / 2;
  ASSERT_EQ(step, -2);
  for (Integer i = 0; i < 3; ++i) EXPECT_EQ(g->Buttons(i)->Top(), i * step + margin) << i;
  EXPECT_LT(g->Buttons(2)->Top(), g->Buttons(0)->Top());
}

// The buttons keep their places when the group or its parent flips its children.
TEST_F(VkItemGroups, FlippingLeavesTheButtonsInPlace) {
  auto* host = Make<TTestBox>(window, 10, 10, 400, 260);
  auto* radio = Make<TVkRadioGroup>(host, 20, 20, 250, 100, "Radio");
  auto* check = Make<TVkCheckGroup>(host, 20, 130, 250, 100, "Check");
  for (TVkCustomItemGroup* g : std::initializer_list<TVkCustomItemGroup*>{radio, check}) {
    for (const char* item : {"a", "b", "c", "d"}) g->Items()->Add(item);
    g->SetColumns(2);
  }
  Pump();
  auto lefts = [](TVkCustomItemGroup* g) {
    std::vector<Integer> out;
    for (Integer i = 0; i < g->ControlCount(); ++i) out.push_back(g->Controls(i)->Left());
    return out;
  };
  const std::vector<Integer> radioLefts = lefts(radio), checkLefts = lefts(check);
  // Without two columns every Left would be equal, and the checks below would pass however the
  // buttons moved.
  ASSERT_LT(radioLefts.front(), radioLefts.back());  // two columns, the first on the left
  // Flipping a group itself, with either flag, leaves every button's Left unchanged.
  radio->FlipChildren(true);
  check->FlipChildren(false);
  EXPECT_EQ(lefts(radio), radioLefts);
  EXPECT_EQ(lefts(check), checkLefts);
  for (bool allLevels : {true, false}) {
    host->FlipChildren(allLevels);
    // The groups themselves move: mirrored, then back.
    EXPECT_EQ(radio->Left(), allLevels ? host->ClientWidth() - 20 - 250 : 20) << allLevels;
    EXPECT_EQ(lefts(radio), radioLefts) << allLevels;
    EXPECT_EQ(lefts(check), checkLefts) << allLevels;
  }
}

TEST_F(VkItemGroups, OnlyARunTimeGroupAcceptsOtherControls) {
  auto* runtime = MakeGroup<TVkRadioGroup>(1);
  EXPECT_TRUE(runtime->ControlStyle().Contains(csAcceptsControls));
  auto* designForm = TTestWindow::Create(nullptr);
  // The form is put in design state before the group is created on it, so the group is made as a
  // designed component.
  designForm->SetDesigning(true);
  auto* designed = TVkCheckGroup::Create(designForm);
  EXPECT_FALSE(designed->ControlStyle().Contains(csAcceptsControls));
  designForm->Free();
}

TEST_F(VkItemGroups, AFormFileSelectionBeyondTheItemsIsKeptWithinTheButtons) {
  struct Case {
    const char* index;
    Integer expected;
  } cases[] = {{"7", 2}, {"-9", -1}, {"1", 1}};
  for (const Case& c : cases) {
    auto* g = Make<TVkRadioGroup>(window, 20, 20, 200, 120);
    ReadComponentFromText(String("object G: TVkRadioGroup\n  Items.Strings = (\n    'a'\n    'b'\n    'c')\n") +
                              "  ItemIndex = " + c.index + "\nend\n",
                          g);
    EXPECT_EQ(g->ButtonCount(), 3) << c.index;
    EXPECT_EQ(g->ItemIndex(), c.expected) << c.index;
    for (Integer i = 0; i < 3; ++i) EXPECT_EQ(g->Buttons(i)->Checked(), i == c.expected) << c.index << " " << i;
    Forget(g);
    vcl::Free(g);
  }
}

TEST_F(VkItemGroups, AFormFileMaskAndCaptionCheckBoxApplyToTheButtons) {
  auto* g = Make<TVkCheckGroup>(window, 20, 20, 200, 120);
  ReadComponentFromText("object G: TVkCheckGroup\n  CheckBox.Action = caDisable\n  CheckBox.Checked = False\n"
                        "  CheckBox.Visible = True\n  Items.Strings = (\n    'a'\n    'b'\n    'c')\n"
                        "  Checked = 13\nend\n",
                        g);
  EXPECT_EQ(CheckedButtons(g), (std::vector<bool>{true, false, true}));
  // 13 is binary 1101 (bits 0, 2 and 3). The three buttons keep bits 0 and 2, so the mask reads 5.
  EXPECT_EQ(g->Checked(), 5u);
  // caDisable with the caption box unchecked at load disables every button.
  for (Integer i = 0; i < 3; ++i) EXPECT_FALSE(g->Buttons(i)->Enabled()) << i;
  // Nothing of the buttons goes into the file.
  g->SetName("G");
  const String text = ComponentToText(g);
  EXPECT_EQ(text.find("TVkCheckButton"), String::npos) << text;
}

}  // namespace vkctrlstest
