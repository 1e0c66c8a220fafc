// Leaving and entering columns: the exit and enter events on keys, Tab and the mouse, the search
// text of the current column, and fixed data columns that never become current.
#include "tests/grid/GridKeysSupport.h"

namespace gridtest {
namespace {

class GridColumnEvents : public GridKeysTest {
 protected:
  void SetUp() override {
    GridKeysTest::SetUp();
    people = MakeCounted(5);
    grid = FocusedGrid(people);
    grid->SetOptions(grid->Options() + dgTabs);
    grid->OnColExit = [this](TObject*) { log.push_back("exit " + std::to_string(grid->SelectedIndex())); };
    grid->OnColEnter = [this](TObject*) { log.push_back("enter " + std::to_string(grid->SelectedIndex())); };
  }
  TPoint CellCentre(Integer dataCol, Integer row) {
    const TRect r = grid->CellRect(grid->DataToRawColumn(dataCol), grid->TitleOffset() + row);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  TCountingPeople* people = nullptr;
  TVnDBGrid* grid = nullptr;
  std::vector<std::string> log;
};

TEST_F(GridColumnEvents, KeysTabAndMouseLeaveAndEnterColumns) {
  Key(VK_RIGHT);
  Key(VK_TAB);
  Key(VK_TAB, {ssShift});
  Input.Click(grid, CellCentre(0, 1));
  Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"exit 0", "enter 1", "exit 1", "enter 2", "exit 2", "enter 1", "exit 1",
                                           "enter 0"}));
  // Staying in the column, or a step against the edge, leaves and enters nothing.
  log.clear();
  Key(VK_LEFT);
  Key(VK_DOWN);
  Input.Click(grid, CellCentre(0, 2));
  Pump();
  EXPECT_TRUE(log.empty());
}

TEST_F(GridColumnEvents, ExitHandlerThatMovesElsewhereHasTheLastWord) {
  grid->OnColExit = [this](TObject*) {
    log.push_back("exit");
    grid->SetSelectedIndex(2);  // an exit that moves again does not run a second exit
  };
  Key(VK_RIGHT);
  EXPECT_EQ(grid->SelectedIndex(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"exit", "enter 2"}));
}

TEST_F(GridColumnEvents, LeavingTheColumnClearsItsSearchText) {
  grid->Search()->SetIncremental(true);
  grid->Search()->SetOptions({soCurrentCol});
  grid->Search()->SetText("P");
  Key(VK_DOWN);
  EXPECT_EQ(grid->Search()->Text(), "P");
  Key(VK_RIGHT);
  EXPECT_EQ(grid->Search()->Text(), "");
  // Without soCurrentCol the text searches every column and stays.
  grid->Search()->SetOptions({});
  grid->Search()->SetText("P");
  Key(VK_RIGHT);
  EXPECT_EQ(grid->Search()->Text(), "P");
}

TEST_F(GridColumnEvents, AHiddenColumnIsNeverCurrent) {
  grid->Columns()->GetColumn(1)->SetVisible(false);
  Pump();
  log.clear();
  grid->SetSelectedIndex(1);  // named directly
  EXPECT_EQ(grid->SelectedIndex(), 0);
  EXPECT_TRUE(log.empty());
  Key(VK_RIGHT);  // stepped over
  EXPECT_EQ(grid->SelectedIndex(), 2);
  Key(VK_LEFT);
  EXPECT_EQ(grid->SelectedIndex(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"exit 0", "enter 2", "exit 2", "enter 0"}));
}

TEST_F(GridColumnEvents, FixedDataColumnIsNeverCurrent) {
  grid->SetFixedCols(1);
  Pump();
  EXPECT_EQ(grid->SelectedIndex(), 1);
  grid->SetSelectedIndex(2);
  for (auto [key, shift] : std::vector<std::pair<Word, TShiftState>>{
           {VK_LEFT, {}}, {VK_LEFT, {}}, {VK_HOME, {}}, {VK_LEFT, {ssCtrl}}}) {
    Key(key, shift);
    EXPECT_EQ(grid->SelectedIndex(), 1) << key;
  }
  grid->SetSelectedIndex(0);
  EXPECT_EQ(grid->SelectedIndex(), 1);
  Input.Click(grid, CellCentre(0, 2));
  Pump();
  EXPECT_EQ(grid->SelectedIndex(), 1);
  EXPECT_EQ(CurrentId(people), 3);  // the click still picks the row
  // Shift+Tab from the first free column goes to the last column of the record before.
  Key(VK_TAB, {ssShift});
  EXPECT_EQ(grid->SelectedIndex(), 2);
  EXPECT_EQ(CurrentId(people), 2);
}

}  // namespace
}  // namespace gridtest
