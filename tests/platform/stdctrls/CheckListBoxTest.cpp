// The check list box: toggling by click and Space, grayed, disabled and header items, marks that
// move with their items, a descendant that takes part in the click, and the check boxes drawn.
#include "ListControlsTestSupport.h"

namespace stdctrlstest {

namespace {

// Extends a Shift+click on a check box to the items between the focused one and the clicked
// one, as a column chooser does: the base selects and toggles inside the inherited handling.
class TRangeCheckListBox : public TCheckListBox {
  VCL_CLASS(TRangeCheckListBox, TCheckListBox)
 public:
  using TCheckListBox::TCheckListBox;

 protected:
  VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown, TWMLButtonDown)
};

void TRangeCheckListBox::WMLButtonDown(TWMLButtonDown& message) {
  const Integer before = ItemIndex();
  const Integer clicked = ItemAtPos(message.Pos(), true);
  const TCheckBoxState old = clicked >= 0 ? State(clicked) : cbGrayed;
  Inherited(message);
  const Integer now = ItemIndex();
  if (!KeysToShiftState(static_cast<Word>(message.Keys())).Contains(ssShift) || clicked < 0 || State(clicked) == old ||
      before < 0)
    return;
  for (Integer i = std::min(before, now); i <= std::max(before, now); ++i)
    if (i != now && ItemEnabled(i)) SetState(i, State(clicked));
}

}  // namespace

class CheckListBoxes : public ListControlsTest {
 protected:
  TCheckListBox* Columns() {
    auto* list = MakeList<TCheckListBox>({"Name", "Price", "Stock", "Supplier", "Notes"});
    list->OnClickCheck = [this, list](TObject*) { checks.push_back(list->ItemIndex()); };
    return list;
  }
  // The point on an item's check box, and on its text.
  static TPoint Box(TCustomCheckListBox* list, Integer index) {
    return RowPoint(list, index, list->CheckWidth() / 2);
  }
  static TPoint Text(TCustomCheckListBox* list, Integer index) {
    return RowPoint(list, index, list->CheckWidth() + 20);
  }
  std::vector<Integer> checks;
};

TEST_F(CheckListBoxes, ClicksOnTheBoxToggleAndSelectClicksOnTheTextOnlySelect) {
  auto* list = Columns();
  Input.Click(list, Text(list, 1));
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_FALSE(list->Checked(1));
  EXPECT_TRUE(checks.empty());
  Input.Wait(1000);
  Input.Click(list, Box(list, 2));
  EXPECT_EQ(list->ItemIndex(), 2);  // selected first, then toggled
  EXPECT_TRUE(list->Checked(2));
  EXPECT_EQ(checks, std::vector<Integer>{2});
  // Quick clicks on a box toggle it each time.
  Input.Wait(1000);
  Input.DoubleClick(list, Box(list, 3));
  EXPECT_EQ(list->State(3), cbUnchecked);
  EXPECT_EQ(checks.size(), 3u);
  // Space toggles the focused item.
  Input.Key(VK_SPACE);
  EXPECT_TRUE(list->Checked(3));
  EXPECT_EQ(list->ItemIndex(), 3);
}

TEST_F(CheckListBoxes, GrayedDisabledAndHeaderItems) {
  auto* list = Columns();
  list->SetAllowGrayed(true);
  list->SetFocus();
  list->SetItemIndex(0);
  const TCheckBoxState cycle[] = {cbGrayed, cbChecked, cbUnchecked, cbGrayed};
  for (TCheckBoxState expected : cycle) {
    Input.Key(VK_SPACE);
    EXPECT_EQ(list->State(0), expected);
  }
  EXPECT_TRUE(list->Checked(0));  // grayed counts as checked

  list->SetItemEnabled(1, false);
  list->SetHeader(2, true);
  checks.clear();
  Input.Click(list, Box(list, 1));
  Input.Wait(1000);
  Input.Click(list, Box(list, 2));
  EXPECT_EQ(list->State(1), cbUnchecked);
  EXPECT_EQ(list->State(2), cbUnchecked);
  EXPECT_TRUE(checks.empty());
  EXPECT_EQ(list->ItemIndex(), 2);  // they can still be selected

  list->SetState(3, cbGrayed);
  list->CheckAll(cbChecked, false, false);
  EXPECT_EQ(list->State(0), cbGrayed);   // grayed items change only with allowGrayed
  EXPECT_EQ(list->State(1), cbUnchecked);  // disabled only with allowDisabled
  EXPECT_EQ(list->State(2), cbUnchecked);  // headers never
  EXPECT_EQ(list->State(4), cbChecked);
  list->CheckAll(cbUnchecked);
  EXPECT_EQ(list->State(0), cbUnchecked);
  EXPECT_EQ(list->State(1), cbUnchecked);
  EXPECT_TRUE(checks.empty());  // code fires nothing
  EXPECT_THROW(list->SetChecked(5, true), EListError);
}

TEST_F(CheckListBoxes, MarksMoveWithTheirItems) {
  auto* list = Columns();
  list->SetChecked(0, true);
  list->SetItemEnabled(1, false);
  list->Items()->Move(0, 3);
  EXPECT_EQ(list->Items()->Strings(3), "Name");
  EXPECT_TRUE(list->Checked(3));
  EXPECT_FALSE(list->Checked(0));
  EXPECT_FALSE(list->ItemEnabled(0));  // "Price" went up
  list->SetSorted(true);
  const Integer name = list->Items()->IndexOf("Name");
  EXPECT_TRUE(list->Checked(name));
  EXPECT_FALSE(list->ItemEnabled(list->Items()->IndexOf("Price")));
}

TEST_F(CheckListBoxes, ADescendantSeesTheSelectionAndTheToggleOfTheClick) {
  auto* list = MakeList<TRangeCheckListBox>({"a", "b", "c", "d", "e", "f"});
  Input.Click(list, Text(list, 1));
  Input.Wait(1000);
  Input.Click(list, Box(list, 4), mbLeft, {ssShift});
  for (Integer i = 0; i < list->Count(); ++i) EXPECT_EQ(list->Checked(i), i >= 1 && i <= 4) << i;
}

TEST_F(CheckListBoxes, CheckBoxesAreDrawnInTheirColumn) {
  auto* list = Columns();
  list->SetChecked(1, true);
  list->SetItemIndex(2);
  Pump();
  // Classic: an unchecked box is white inside, a checked one shows the dark tick in its middle;
  // the selection leaves the column alone.
  const TPoint box0 = Box(list, 0), box1 = Box(list, 1), box2 = Box(list, 2);
  EXPECT_EQ(At(list, box0.X, box0.Y), ColorToRGB(clWindow));
  EXPECT_NE(At(list, box1.X, box1.Y), ColorToRGB(clWindow));
  EXPECT_EQ(At(list, 0, box2.Y), ColorToRGB(clWindow));
  EXPECT_EQ(At(list, list->ClientWidth() - 3, box2.Y), ColorToRGB(clHighlight));

  // Themed and styled: the check-box elements.
  SetThemesEnabled(true);
  TTestStyleScope style;
  list->Invalidate();
  Pump();
  TRect where;
  EXPECT_TRUE(DrewElement(style.Services(), TCustomStyleServices::GetElementDetails(tbCheckBoxCheckedNormal), &where));
  EXPECT_EQ(where.Top + where.Height() / 2, box1.Y);
  EXPECT_TRUE(DrewElement(style.Services(), TCustomStyleServices::GetElementDetails(tbCheckBoxUncheckedNormal)));
  list->SetItemEnabled(0, false);
  style->ClearCalls();
  list->Invalidate();
  Pump();
  EXPECT_TRUE(DrewElement(style.Services(), TCustomStyleServices::GetElementDetails(tbCheckBoxUncheckedDisabled)));
}

}  // namespace stdctrlstest
