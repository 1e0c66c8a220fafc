// The check-box kinds as a user clicks them: Bool, Gray, Elem, Select and Switch, and what the
// enabling and visibility of an item reach.
#include "tests/design/PropItemSample.h"
#include "tests/design/PropListTestSupport.h"

namespace designtest {
namespace {

// A page whose rule enables a box by its first (Select) item.
class TRuleList : public TPropList {
  VCL_CLASS(TRuleList, TPropList)
 public:
  using TPropList::TPropList;
  // Must be set before LoadPropList, since UpdateEnabled dereferences it without a check.
  TCheckBox* Target = nullptr;
  // Items(0) is cast to a Select item, so the Select item has to be added first.
  void UpdateEnabled() override { Target->SetEnabled(static_cast<TSelectPropItem*>(Items(0))->Checked()); }
};

// Each test gets a shown window, so simulated clicks reach the boxes. Load pumps messages after
// reloading the list, so each box shows the property's current value.
class PropItemsCheckTest : public PropListTest {
 protected:
  void SetUp() override {
    PropListTest::SetUp();
    sample = TPropSample::Create(form);
    sample->SetName("Sample1");
    list = MakeList<TPropList>(sample);
    ShowWindow();
  }
  void Load() {
    list->LoadPropList();
    Pump();
  }
  void ClickOn(TControl* control) {
    Input.Click(control, TPoint(6, 10));
    Pump();
  }

  TPropSample* sample = nullptr;
  TPropList* list = nullptr;
};

// In each pass Bits starts as [sb31], so boxes 0 to 3 show unchecked when plain and checked when
// inverted. Either way, every click sets its own bit. A fifth click on box 2 clears sb2 again,
// sb31 is never touched, and five writes give five modifications.
TEST_F(PropItemsCheckTest, ElemBoxesToggleOnlyTheirOwnBit) {
  for (bool inverted : {false, true}) {
    SCOPED_TRACE(inverted ? "inverted" : "plain");
    sample->Bits = TSampleBits{sb31};
    std::vector<TCheckBox*> boxes;
    for (Integer bit = 0; bit < 4; ++bit) {
      boxes.push_back(Check(("Bit" + std::to_string(bit) + (inverted ? "i" : "")).c_str(), 10, 10 + 26 * bit));
      list->AddElemProp("Bits", boxes.back(), bit, inverted);
    }
    Load();
    for (TCheckBox* box : boxes) EXPECT_EQ(box->Checked(), inverted);
    const Integer before = designer->ModifiedCount();
    TSampleBits expected{sb31};
    for (Integer bit = 0; bit < 4; ++bit) {
      ClickOn(boxes[bit]);
      expected.Include(static_cast<TSampleBit>(bit));
      EXPECT_EQ(sample->Bits, expected) << "after clicking box " << bit;
    }
    ClickOn(boxes[2]);
    expected.Exclude(sb2);
    EXPECT_EQ(sample->Bits, expected);
    EXPECT_EQ(designer->ModifiedCount(), before + 5);
    // The boxes are freed so the inverted pass can place its own.
    for (TCheckBox* box : boxes) box->Free();
  }
}

// Flag defaults to true, so the inverted box starts unchecked in regular font. One click writes
// false; after reloading, the box is checked and bold, because the value is now off its default.
TEST_F(PropItemsCheckTest, InvertedBoolShowsAndWritesTheNegation) {
  TCheckBox* box = Check("Flag", 10, 10);
  list->AddBoolProp("Flag", box, true);
  Load();
  EXPECT_FALSE(box->Checked());
  EXPECT_TRUE(box->Font()->Style().Empty());  // at its default
  ClickOn(box);
  EXPECT_FALSE(sample->Flag);
  Load();
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(box->Font()->Style().Contains(fsBold));
}

// Tri 2 shows as grayed. Each click writes the box's new state as its ordinal, so after two clicks
// Tri has moved away from 2.
TEST_F(PropItemsCheckTest, GrayBoxCyclesThroughThreeStates) {
  TCheckBox* box = Check("Tri", 10, 10);
  list->AddGrayProp("Tri", box);
  sample->Tri = 2;
  Load();
  EXPECT_TRUE(box->AllowGrayed());
  EXPECT_EQ(box->State(), cbGrayed);
  ClickOn(box);
  EXPECT_EQ(sample->Tri, static_cast<Integer>(box->State()));
  ClickOn(box);
  EXPECT_EQ(sample->Tri, static_cast<Integer>(box->State()));
  EXPECT_NE(sample->Tri, 2);
}

// From the moment it is added, the Switch item shows the first control while checked and the
// second while unchecked. Clicking swaps them without reporting a modification to the designer.
TEST_F(PropItemsCheckTest, SwitchShowsOneOfTwoControlsWithoutMarkingTheFormModified) {
  auto* first = Place<TGroupBox>("First", 200, 10, 100);
  auto* second = Place<TGroupBox>("Second", 200, 60, 100);
  TCheckBox* box = Check("Switch", 10, 10);
  auto* item = static_cast<TSwitchPropItem*>(list->Items(list->AddSwitchProp("Styles", box, first, second, true, "Styles")));
  EXPECT_TRUE(first->Visible());
  EXPECT_FALSE(second->Visible());
  Load();
  EXPECT_TRUE(box->Checked());
  const Integer before = designer->ModifiedCount();
  ClickOn(box);
  EXPECT_FALSE(item->Checked());
  EXPECT_FALSE(first->Visible());
  EXPECT_TRUE(second->Visible());
  EXPECT_EQ(designer->ModifiedCount(), before);
}

// Clicking the Select box reloads the page, which runs UpdateEnabled and enables Target, yet the
// designer counts no change.
TEST_F(PropItemsCheckTest, SelectStateReloadsThePageForItsRules) {
  auto* rules = MakeList<TRuleList>(sample);
  rules->Target = Check("Target", 10, 40);
  TCheckBox* select = Check("Select", 10, 10);
  rules->AddSelectProp("Enable", select, false, "Enables");
  rules->LoadPropList();
  EXPECT_FALSE(rules->Target->Enabled());
  const Integer before = designer->ModifiedCount();
  ClickOn(select);
  EXPECT_TRUE(rules->Target->Enabled());
  EXPECT_EQ(designer->ModifiedCount(), before);
}

// Disabling an item reaches its control, the control's children and its caption label, unless
// SetAllEnabled(true) is in force. Hiding reaches all three regardless.
TEST_F(PropItemsCheckTest, EnablingReachesLabelAndChildrenUnlessAllEnabled) {
  auto* group = Place<TGroupBox>("Group", 10, 40, 200, nullptr, "Group");
  TCheckBox* inner = Check("Inner", 10, 20, group);
  TPropItem* item = list->Items(list->AddNoneProp("Lines", group));
  item->SetEnabled(false);
  EXPECT_FALSE(group->Enabled());
  EXPECT_FALSE(inner->Enabled());
  EXPECT_FALSE(item->CaptionLabel()->Enabled());
  list->SetAllEnabled(true);
  item->SetEnabled(false);
  EXPECT_TRUE(group->Enabled());
  EXPECT_TRUE(inner->Enabled());
  EXPECT_TRUE(item->CaptionLabel()->Enabled());
  item->SetVisible(false);
  EXPECT_FALSE(group->Visible());
  EXPECT_FALSE(inner->Visible());
  EXPECT_FALSE(item->CaptionLabel()->Visible());
}

// Fixed is read-only: its bit sb1 shows checked, and a click leaves the set as it was.
TEST_F(PropItemsCheckTest, ReadOnlyPropertyShowsButIsNeverWritten) {
  TCheckBox* box = Check("Fixed1", 10, 10);
  list->AddElemProp("Fixed", box, 1);
  Load();
  EXPECT_TRUE(box->Checked());
  ClickOn(box);
  EXPECT_EQ(sample->Fixed, TSampleBits{sb1});
}

}  // namespace
}  // namespace designtest
