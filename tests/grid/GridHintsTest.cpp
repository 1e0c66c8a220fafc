// The grid's hints on the virtual clock: tool tips over cut texts (and none over texts that fit),
// how long they stay, title hints shown or only kept in Hint, a raising OnCellHint, and hints
// shown through a CustomHint once per cell.
#include <stdexcept>

#include "GridTestSupport.h"
#include "grid/control/GridHintWindow.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Hints.h"
#include "tests/support/TestStyleService.h"

using namespace gridtest;

namespace {

class GridHints : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    THintManager::Install();
    THintManager::CancelHint();
    Application->SetShowHint(true);
    Application->SetHintPause(500);
    Application->SetHintShortPause(50);
    Application->SetHintHidePause(2500);
    people = dbtest::MakePeople({{1, "Ann", 10}, {2, "Bartholomew Fitz", 20}, {3, "Cid", 30}}, form);
    grid = PlaceGrid(people);
    grid->SetShowHint(true);
    grid->FindColumn("Name")->SetWidth(60);
    ShowForm();
  }
  void TearDown() override {
    THintManager::CancelHint();
    GridFormTest::TearDown();
  }
  // The centre of a data cell (record row from 0) of the named column.
  TPoint CellCentre(const char* field, Integer row) {
    const Integer col = grid->DataToRawColumn(grid->FindColumn(field)->Index());
    const TRect r = grid->CellRect(col, grid->TitleOffset() + row);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  TPoint TitleCentre(const char* field) {
    const Integer col = grid->DataToRawColumn(grid->FindColumn(field)->Index());
    const TRect r = grid->CellRect(col, 0);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  THintWindow* Shown() { return THintManager::ActiveHintWindow(); }

  TMemoryDataSet* people = nullptr;
  TVnDBGrid* grid = nullptr;
};

TEST_F(GridHints, ACutTextGetsAToolTipOverTheCellAndAFittingOneNone) {
  Input.MoveTo(grid, CellCentre("Name", 1));
  Input.Wait(600);
  ASSERT_NE(Shown(), nullptr);
  auto* tip = dynamic_cast<TVnHintWindow*>(Shown());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->Caption(), "Bartholomew Fitz");
  const TRect cell = grid->CellRect(grid->DataToRawColumn(grid->FindColumn("Name")->Index()), grid->TitleOffset() + 1);
  const TPoint cellOnScreen = grid->ClientToScreen(cell.TopLeft());
  EXPECT_EQ(THintManager::LastHintInfo().HintPos, TPoint(cellOnScreen.X - 1, cellOnScreen.Y - 1));
  EXPECT_GT(tip->Width(), cell.Right - cell.Left);
  EXPECT_EQ(tip->Alignment(), taLeftJustify);

  THintManager::CancelHint();
  Input.MoveTo(grid, CellCentre("Name", 0));  // "Ann" fits
  Input.Wait(3000);
  EXPECT_EQ(Shown(), nullptr);

  grid->SetHintOptions(grid->HintOptions() + hoAlwaysShowToolTips);
  THintManager::CancelHint();
  Input.MoveTo(grid, CellCentre("Name", 0) + TPoint(1, 0));
  Input.Wait(600);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Caption(), "Ann");
}

// Under a custom style the tool tip takes the style's hint colours; on a themed system the
// tool tip's own background.
TEST_F(GridHints, AToolTipPaintsInTheLookOfTheStyle) {
  auto cornerOf = [](THintWindow* tip) {
    return Desktop().PixelAt(tip->ClientToScreen(TPoint(1, tip->ClientHeight() - 2)));
  };
  {
    TTestStyleScope style("Carbon");
    style->SetCustomStyleActive(true);
    style->SetElementColor(teHint, thHintNormal, ecGradientColor1, clLime);
    style->SetElementColor(teHint, thHintNormal, ecGradientColor2, clLime);
    Input.MoveTo(grid, CellCentre("Name", 1));
    Input.Wait(600);
    ASSERT_NE(Shown(), nullptr);
    Shown()->Repaint();
    EXPECT_EQ(cornerOf(Shown()), ColorToRGB(clLime));
    THintManager::CancelHint();
  }
  TTestStyleScope style("Windows");
  style->SetCustomStyleActive(false);
  style->SetElementColor(teToolTip, tttStandardNormal, ecFillColor, clAqua);
  Input.MoveTo(grid, CellCentre("Name", 1) + TPoint(1, 0));
  Input.Wait(600);
  ASSERT_NE(Shown(), nullptr);
  Shown()->Repaint();
  EXPECT_EQ(cornerOf(Shown()), ColorToRGB(clAqua));
}

// A fixed width wraps the whole text at the column's width instead of one long line.
TEST_F(GridHints, AFixedWidthToolTipWrapsAtTheColumnWidth) {
  people->Edit();
  people->FieldByName("Name")->SetAsString("Bart Holo Mew Fitz");
  people->Post();
  people->First();
  TVnColumn* name = grid->FindColumn("Name");
  name->SetToolTipsWidth(ttFixedWidth);
  Input.MoveTo(grid, CellCentre("Name", 0));
  Input.Wait(600);
  auto* tip = dynamic_cast<TVnHintWindow*>(Shown());
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->FixedWidth());
  EXPECT_LE(tip->Width(), name->Width() + 6);
  EXPECT_GE(tip->Height(), 2 * 13);  // two lines of the fixed text metrics
}

TEST_F(GridHints, AToolTipHidesAfterTwiceTheHidePauseUnlessKept) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "not kept");
    grid->SetHintOptions(keep ? grid->HintOptions() + hoKeepShowToolTips : grid->HintOptions() - hoKeepShowToolTips);
    THintManager::CancelHint();
    Input.MoveTo(grid, CellCentre("Name", 1) + TPoint(keep ? 1 : 0, 0));
    Input.Wait(600);
    ASSERT_NE(Shown(), nullptr);
    Input.Wait(2 * 2500 + 100);
    EXPECT_EQ(Shown() != nullptr, keep);
  }
}

TEST_F(GridHints, TitleHintsShowOrOnlyFillTheGridsHint) {
  grid->FindColumn("Amount")->Title()->SetHint("Sum of the order");
  grid->SetHint("Orders");
  grid->SetHintOptions(grid->HintOptions() - hoShowTitleHints);
  Input.MoveTo(grid, TitleCentre("Amount"));
  Input.Wait(3000);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(grid->Hint(), "Sum of the order");  // for status displays
  EXPECT_EQ(grid->MainHint(), "Orders");

  grid->SetHintOptions(grid->HintOptions() + hoShowTitleHints);
  THintManager::CancelHint();
  Input.MoveTo(grid, TitleCentre("Amount") + TPoint(1, 0));
  Input.Wait(600);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Caption(), "Sum of the order");
}

TEST_F(GridHints, AnOnCellHintThatRaisesLeavesAnEmptyHint) {
  grid->SetHintOptions(TVnHintOptions{hoDataHints, hoShowDataHints});
  grid->FindColumn("Amount")->SetHint("Amount");
  std::vector<THintCell> asked;
  grid->OnCellHint = [&](TObject*, TVnColumn* column, Integer, THintCell part, String& text) {
    asked.push_back(part);
    if (column && column->FieldName() == "ID") throw std::runtime_error("broken handler");
    text += " of " + grid->DataSource()->DataSet()->FieldByName("Name")->AsString();
  };
  Input.MoveTo(grid, CellCentre("Amount", 2));
  Input.Wait(600);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Caption(), "Amount of Cid");  // the handler reads the hovered row
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Ann");  // the cursor did not move

  THintManager::CancelHint();
  Input.MoveTo(grid, CellCentre("ID", 1));
  Input.Wait(3000);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(grid->Hint(), "");
  EXPECT_EQ(asked, (std::vector<THintCell>{hcData, hcData}));
}

TEST_F(GridHints, ACustomHintTakesTitleDescriptionAndImageOncePerCell) {
  auto* custom = TCustomHint::Create(form);
  grid->SetCustomHint(custom);
  grid->SetHintOptions(TVnHintOptions{hoDataHints, hoShowDataHints});
  grid->FindColumn("Amount")->SetHint("Amount|The order's sum|3");
  grid->FindColumn("ID")->SetHint("Number");
  Input.MoveTo(grid, CellCentre("Amount", 0));
  Input.Wait(600);
  EXPECT_EQ(custom->Title(), "Amount");
  EXPECT_EQ(custom->Description(), "The order's sum");
  EXPECT_EQ(custom->ImageIndex(), 3);
  EXPECT_TRUE(custom->ShowingHint());
  EXPECT_EQ(Shown(), nullptr);  // the standard window stays hidden

  // Asked again for the same cell, the grid leaves the custom hint as it is.
  custom->SetTitle("changed");
  THintInfo again = THintManager::LastHintInfo();
  again.CursorPos = CellCentre("Amount", 0) + TPoint(2, 0);
  EXPECT_EQ(grid->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&again)), 1);
  EXPECT_EQ(custom->Title(), "changed");

  THintManager::CancelHint();
  Input.MoveTo(grid, CellCentre("ID", 0));
  Input.Wait(600);
  EXPECT_EQ(custom->Title(), "Number");
  EXPECT_EQ(custom->Description(), "");
  EXPECT_EQ(custom->ImageIndex(), -1);
}

}  // namespace
