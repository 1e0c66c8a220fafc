// Keyboard navigation as a user presses keys on a focused grid.
#include "tests/platform/grids/GridTestSupport.h"

namespace gridtest {
namespace {

// Keyboard tests need a focused grid larger than its view, so that keys can both move the current
// cell and scroll.
class GridKeyboard : public GridDesktopTest {
 protected:
  // A 10 x 50 grid showing 5 columns (65 * 6 = 390 <= 400) and 7 rows (25 * 8 = 200 <= 200).
  TStringGrid* PlaceFocusedGrid() {
    auto* grid = PlaceGrid(400, 200);
    grid->SetColCount(10);
    grid->SetRowCount(50);
    grid->SetFocus();
    Pump();
    return grid;
  }
};

struct KeyCase {
  const char* name;
  TGridCoord start;
  Word key;
  TShiftState shift;
  TGridCoord expected;
  Integer expectedTopRow;
};

class GridKeyMoves : public GridKeyboard, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GridKeyMoves, MoveTheCurrentCell) {
  const KeyCase& c = GetParam();
  auto* grid = PlaceFocusedGrid();
  // goTabs makes Tab and Shift+Tab move between cells, which the Tab cases depend on.
  grid->SetOptions(grid->Options() + goTabs);
  // With both flags true, the selection collapses to the start cell and the view scrolls to show
  // it, so each case starts from a single cell in view.
  grid->MoveColRow(c.start.X, c.start.Y, true, true);
  Key(c.key, c.shift);
  EXPECT_EQ(grid->Col(), c.expected.X);
  EXPECT_EQ(grid->Row(), c.expected.Y);
  if (c.expectedTopRow > 0) {
    EXPECT_EQ(grid->TopRow(), c.expectedTopRow);
  }
}

// Seven rows are visible. A worked trace: Ctrl+End reaches row 49, with top row 49 - 7 + 1 = 43.
// Page keys move six rows: from row 1 to row 7 with top row 7, and from row 20 (top row 14) to row
// 14 with top row 8. Tab wraps from column 9 to column 1 of the next row, and from (9,49) it wraps
// to (1,1).
INSTANTIATE_TEST_SUITE_P(
    Keys, GridKeyMoves,
    ::testing::Values(KeyCase{"Right", {1, 1}, VK_RIGHT, {}, {2, 1}, 1},
                      KeyCase{"LeftStopsAtFixed", {1, 1}, VK_LEFT, {}, {1, 1}, 1},
                      KeyCase{"Down", {3, 3}, VK_DOWN, {}, {3, 4}, 1},
                      KeyCase{"UpStopsAtFixed", {3, 1}, VK_UP, {}, {3, 1}, 1},
                      KeyCase{"Home", {5, 4}, VK_HOME, {}, {1, 4}, 0}, KeyCase{"End", {2, 4}, VK_END, {}, {9, 4}, 0},
                      KeyCase{"CtrlHome", {5, 20}, VK_HOME, {ssCtrl}, {1, 1}, 1},
                      KeyCase{"CtrlEnd", {2, 2}, VK_END, {ssCtrl}, {9, 49}, 43},
                      KeyCase{"PageDown", {2, 1}, VK_NEXT, {}, {2, 7}, 7},
                      KeyCase{"PageUp", {2, 20}, VK_PRIOR, {}, {2, 14}, 8},
                      KeyCase{"CtrlPageDownGoesToTheLastVisibleRow", {2, 1}, VK_NEXT, {ssCtrl}, {2, 7}, 1},
                      KeyCase{"DownScrollsAtTheBottom", {2, 7}, VK_DOWN, {}, {2, 8}, 2},
                      KeyCase{"Tab", {2, 3}, VK_TAB, {}, {3, 3}, 0},
                      KeyCase{"TabWrapsToTheNextRow", {9, 3}, VK_TAB, {}, {1, 4}, 0},
                      KeyCase{"ShiftTabWrapsBack", {1, 3}, VK_TAB, {ssShift}, {9, 2}, 0},
                      KeyCase{"TabWrapsToTheTop", {9, 49}, VK_TAB, {}, {1, 1}, 1}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

// Without goTabs, Tab moves the focus to the other control and the column stays at 2.
TEST_F(GridKeyboard, TabLeavesTheGridWithoutGoTabs) {
  auto* grid = PlaceFocusedGrid();
  auto* other = MakeChild(window, 10, 300, 50, 20);
  Pump();
  grid->SetFocus();
  grid->SetCol(2);
  Key(VK_TAB);
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_TRUE(other->Focused());
}

// Column 3 has no tab stop and column 4 is zero wide, so Tab from column 2 lands on column 5.
TEST_F(GridKeyboard, TabSkipsColumnsWithoutTabStopAndHiddenOnes) {
  auto* grid = PlaceFocusedGrid();
  grid->SetOptions(grid->Options() + goTabs);
  grid->SetTabStops(3, false);
  grid->SetColWidths(4, 0);
  grid->SetCol(2);
  Key(VK_TAB);
  EXPECT_EQ(grid->Col(), 5);
}

// The anchor stays at (2,2) while Shift+arrows extend the selection to (3,4). A plain Left then
// collapses the selection to the new current cell, (2,4).
TEST_F(GridKeyboard, ShiftArrowsExtendARangeSelection) {
  auto* grid = PlaceFocusedGrid();
  grid->MoveColRow(2, 2, true, true);
  Key(VK_RIGHT, {ssShift});
  Key(VK_DOWN, {ssShift});
  Key(VK_DOWN, {ssShift});
  EXPECT_EQ(grid->Selection(), (TGridRect{2, 2, 3, 4}));
  Key(VK_LEFT);
  EXPECT_EQ(grid->Selection(), (TGridRect{2, 4, 2, 4}));
  // Without goRangeSelect Shift only moves.
  grid->SetOptions(grid->Options() - goRangeSelect);
  Key(VK_DOWN, {ssShift});
  EXPECT_EQ(grid->Selection(), (TGridRect{2, 5, 2, 5}));
}

// With both flags false, the anchor and the view are kept. With both true, the selection collapses
// and the view scrolls so that row 30 is the last visible row: 30 - 7 + 1 = 24.
TEST_F(GridKeyboard, MoveColRowCanKeepTheAnchorAndTheView) {
  auto* grid = PlaceFocusedGrid();
  grid->MoveColRow(2, 2, true, true);
  grid->MoveColRow(3, 30, false, false);
  EXPECT_EQ(grid->Selection(), (TGridRect{2, 2, 3, 30}));
  EXPECT_EQ(grid->TopRow(), 1);  // not scrolled into view
  grid->MoveColRow(3, 30, true, true);
  EXPECT_EQ(grid->Selection(), (TGridRect{3, 30, 3, 30}));
  EXPECT_EQ(grid->TopRow(), 24);
}

// With goRowSelect, Down selects row 2 across columns 1..9. Right scrolls the left column instead
// of changing the selection.
TEST_F(GridKeyboard, RowSelectMovesWholeRowsAndScrollsSideways) {
  auto* grid = PlaceFocusedGrid();
  grid->SetOptions(grid->Options() + goRowSelect);
  Key(VK_DOWN);
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 9, 2}));
  Key(VK_RIGHT);
  EXPECT_EQ(grid->LeftCol(), 2);
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 9, 2}));
}

TEST_F(GridKeyboard, SelectCellCanRefuseAMove) {
  auto* grid = PlaceFocusedGrid();
  // The handler refuses only column 2, so Right from column 1 leaves the current cell where it is.
  grid->OnSelectCell = [](TObject*, Integer col, Integer, bool& canSelect) { canSelect = col != 2; };
  Key(VK_RIGHT);
  EXPECT_EQ(grid->Col(), 1);
}

// A grid that refuses the Down key.
class TPickyGrid : public TStringGrid {
  VCL_CLASS(TPickyGrid, TStringGrid)
 public:
  explicit TPickyGrid(TComponent* owner) : TStringGrid(owner) {}

 protected:
  // Only the Down key is refused; every other key goes on to the grid's usual handling.
  bool CanGridAcceptKey(Word key, TShiftState) override { return key != VK_DOWN; }
};

// Down is filtered out, so the row stays 1, while Right still moves the current cell to column 2.
TEST_F(GridKeyboard, CanGridAcceptKeyFiltersKeys) {
  auto* grid = PlaceGrid<TPickyGrid>(400, 190);
  grid->SetFocus();
  Key(VK_DOWN);
  EXPECT_EQ(grid->Row(), 1);
  Key(VK_RIGHT);
  EXPECT_EQ(grid->Col(), 2);
}

}  // namespace
}  // namespace gridtest
