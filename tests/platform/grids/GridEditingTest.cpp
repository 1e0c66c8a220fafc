// In-place editing as a user types: opening the editor by typing, F2 or a click on the current
// cell, Enter, Escape, Tab and arrows while editing, and the hooks that feed the editor.
#include "tests/platform/grids/GridTestSupport.h"

namespace gridtest {
namespace {

// Every test here starts from the desktop fixture's grid with editing switched on and the focus on
// the grid, so typed keys go to the grid and not to some other control.
class GridEditing : public GridDesktopTest {
 protected:
  // Adds goEditing and any extra options to the grid's current options rather than replacing them.
  // Pump lets the focus settle before the test sends keys. The template argument lets a descendant
  // that overrides the editing hooks be placed the same way.
  template <class T = TStringGrid>
  T* PlaceEditingGrid(TGridOptions extra = {}) {
    auto* grid = PlaceGrid<T>(400, 200);
    grid->SetOptions(grid->Options() + goEditing + extra);
    grid->SetFocus();
    Pump();
    return grid;
  }
  // All three checks must pass. The null check on InplaceEditor comes before Visible, so a grid
  // that never made an editor answers false instead of dereferencing nothing.
  bool EditorShown(TCustomGrid* grid) {
    return grid->EditorMode() && grid->InplaceEditor() && grid->InplaceEditor()->Visible();
  }
};

TEST_F(GridEditing, TypingOpensTheEditorOverTheCellAndFillsIt) {
  auto* grid = PlaceEditingGrid();
  grid->SetCells(1, 1, "old");
  Input.Type("new");
  ASSERT_TRUE(EditorShown(grid));
  EXPECT_TRUE(grid->InplaceEditor()->Focused());
  EXPECT_EQ(grid->InplaceEditor()->BoundsRect(), grid->CellRect(1, 1));
  EXPECT_EQ(grid->InplaceEditor()->Text(), "new");  // the first key replaced the old text
  EXPECT_EQ(grid->Cells(1, 1), "new");             // the cell follows the typing
}

// One key pressed while the editor is open. expectedCell is where the current cell must be
// afterwards, and editorStays says whether the editor is still shown.
struct EndKeyCase {
  const char* name;
  Word key;
  TShiftState shift;
  const char* expectedText;
  TGridCoord expectedCell;
  bool editorStays;
};

class GridEditEndKeys : public GridEditing, public ::testing::WithParamInterface<EndKeyCase> {};

TEST_P(GridEditEndKeys, LeaveOrDropTheEdit) {
  const EndKeyCase& c = GetParam();
  // goTabs is needed so that Tab moves to the next cell; without it Tab moves the focus out of the
  // grid.
  auto* grid = PlaceEditingGrid({goTabs});
  grid->SetCells(1, 1, "old");
  // F2 opens the editor on the cell's existing text. That lets the Escape case show that "old"
  // comes back even though the cell followed the typing.
  Key(VK_F2);
  ASSERT_TRUE(EditorShown(grid));
  EXPECT_EQ(grid->InplaceEditor()->Text(), "old");
  // The Enter case expects "x", not "oldx", so the key typed after F2 replaced the text the editor
  // had loaded.
  Input.Type("x");
  Key(c.key, c.shift);
  EXPECT_EQ(grid->Cells(1, 1), c.expectedText);
  EXPECT_EQ(grid->Col(), c.expectedCell.X);
  EXPECT_EQ(grid->Row(), c.expectedCell.Y);
  EXPECT_EQ(EditorShown(grid), c.editorStays);
  if (!c.editorStays) {
    EXPECT_TRUE(grid->Focused());
  }
}

// The cases, traced: Enter keeps "x" at (1,1); Escape restores "old"; Tab goes to (2,1); Down goes
// to (1,2). The name becomes the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Keys, GridEditEndKeys,
                         ::testing::Values(EndKeyCase{"Enter", VK_RETURN, {}, "x", {1, 1}, false},
                                           EndKeyCase{"Escape", VK_ESCAPE, {}, "old", {1, 1}, false},
                                           EndKeyCase{"Tab", VK_TAB, {}, "x", {2, 1}, false},
                                           EndKeyCase{"Down", VK_DOWN, {}, "x", {1, 2}, false},
                                           EndKeyCase{"LeftStaysInTheText", VK_LEFT, {}, "x", {1, 1}, true}),
                         [](const ::testing::TestParamInfo<EndKeyCase>& p) { return std::string(p.param.name); });

// The current cell starts at (1,1). Enter opens the editor and a second Enter closes it. The first
// click on (2,1) only moves there; the second click, now on the current cell, opens the editor.
TEST_F(GridEditing, EnterOpensAndClickOnTheCurrentCellOpens) {
  auto* grid = PlaceEditingGrid();
  grid->SetCells(2, 1, "abc");
  Key(VK_RETURN);
  EXPECT_TRUE(EditorShown(grid));
  Key(VK_RETURN);
  EXPECT_FALSE(EditorShown(grid));
  ClickCell(grid, 2, 1);  // a click on another cell only moves there
  EXPECT_FALSE(EditorShown(grid));
  ClickCell(grid, 2, 1);
  ASSERT_TRUE(EditorShown(grid));
  EXPECT_EQ(grid->InplaceEditor()->Text(), "abc");
}

// With goAlwaysShowEditor the editor is shown as soon as a cell is current, without any key being
// typed.
TEST_F(GridEditing, AlwaysShowEditorFollowsTheCurrentCell) {
  auto* grid = PlaceEditingGrid({goAlwaysShowEditor});
  grid->SetCells(1, 1, "ab");
  grid->SetCells(2, 1, "cd");
  grid->SetCol(1);
  ASSERT_TRUE(EditorShown(grid));
  Key(VK_RIGHT);  // the whole text is selected: the arrow leaves the cell
  EXPECT_EQ(grid->Col(), 2);
  ASSERT_TRUE(EditorShown(grid));
  EXPECT_EQ(grid->InplaceEditor()->Text(), "cd");
  EXPECT_EQ(grid->InplaceEditor()->BoundsRect(), grid->CellRect(2, 1));
}

// Row 1 is the first scrollable row. Setting TopRow to 2 hides the editor, and setting it back
// shows the editor again at the cell's rectangle.
TEST_F(GridEditing, ScrollingMovesOrHidesTheEditor) {
  auto* grid = PlaceEditingGrid();
  grid->SetRowCount(40);
  Key(VK_F2);
  ASSERT_TRUE(EditorShown(grid));
  grid->SetTopRow(2);  // row 1 scrolls away
  EXPECT_FALSE(grid->InplaceEditor()->Visible());
  grid->SetTopRow(1);
  EXPECT_TRUE(grid->InplaceEditor()->Visible());
  EXPECT_EQ(grid->InplaceEditor()->BoundsRect(), grid->CellRect(1, 1));
}

// A grid whose cells take at most three characters of digits and cannot change in column 3.
class THookedGrid : public TStringGrid {
  VCL_CLASS(THookedGrid, TStringGrid)
 public:
  explicit THookedGrid(TComponent* owner) : TStringGrid(owner) {}
  // Raised on each GetEditText call, so the test can see that the editor asked for its text.
  Integer EditTextAsked = 0;

 protected:
  // A worked trace of "1a2345": '1' is accepted, 'a' is refused by CanEditAcceptKey, '2' and '3'
  // are accepted, and '4' and '5' go past the limit of 3. The result is "123".
  Integer GetEditLimit() override { return 3; }
  bool CanEditAcceptKey(Char key) override { return key >= '0' && key <= '9'; }
  // The hook answers false only in column 3, which the test uses to block typing there.
  bool CanEditModify() override { return Col() != 3; }
  String GetEditText(Integer aCol, Integer aRow) override {
    ++EditTextAsked;
    return inherited::GetEditText(aCol, aRow);
  }
};

TEST_F(GridEditing, TheHooksShapeWhatCanBeTyped) {
  auto* grid = PlaceEditingGrid<THookedGrid>();
  Input.Type("1a2345");
  EXPECT_EQ(grid->Cells(1, 1), "123");
  EXPECT_GT(grid->EditTextAsked, 0);
  // Enter closes the editor first, so SetCol moves the current cell without carrying an open edit
  // along.
  Key(VK_RETURN);
  grid->SetCol(3);
  grid->SetCells(3, 1, "9");
  Key(VK_F2);
  // '7' is a digit, so CanEditAcceptKey would take it. The "9" survives because CanEditModify
  // refuses column 3.
  Input.Type("7");
  EXPECT_EQ(grid->Cells(3, 1), "9");
}

// A TDrawGrid keeps no texts of its own, so OnSetEditText records what the editor hands back. The
// expected "12-34" shows that the mask's separator is included in that value.
TEST_F(GridEditing, EditMaskComesFromTheGrid) {
  auto* grid = PlaceEditingGrid<TDrawGrid>();
  String stored;
  grid->OnGetEditMask = [](TObject*, Integer, Integer, String& mask) { mask = "00-00;1;_"; };
  grid->OnSetEditText = [&](TObject*, Integer, Integer, const String& value) { stored = value; };
  Input.Type("1234");
  EXPECT_EQ(stored, "12-34");
}

TEST_F(GridEditing, InvalidateEditorReloadsTheText) {
  auto* grid = PlaceEditingGrid();
  Key(VK_F2);
  // The cell is changed from code while the editor is open, and the editor must show the new text.
  grid->SetCells(1, 1, "from code");
  ASSERT_TRUE(EditorShown(grid));
  EXPECT_EQ(grid->InplaceEditor()->Text(), "from code");
}

// A worked trace: row 8 is current with "x". Cutting the row count to 5 moves the current row to
// 4, the last row, and the editor follows it there.
TEST_F(GridEditing, ShrinkingTheGridUnderTheEditor) {
  auto* grid = PlaceEditingGrid({goAlwaysShowEditor});
  grid->SetRowCount(10);
  grid->SetRow(8);
  Input.Type("x");
  EXPECT_EQ(grid->Cells(1, 8), "x");
  grid->SetRowCount(5);
  EXPECT_EQ(grid->Row(), 4);
  EXPECT_EQ(grid->Cells(1, 4), "");
  ASSERT_TRUE(EditorShown(grid));
  EXPECT_EQ(grid->InplaceEditor()->BoundsRect(), grid->CellRect(1, 4));
  grid->SetRowCount(10);
  EXPECT_EQ(grid->Cells(1, 8), "");  // the row that went took its text along
}

TEST_F(GridEditing, TextsWithLineBreaksEditWhole) {
  auto* grid = PlaceEditingGrid();
  grid->SetRowHeights(1, 40);
  // The row is made 40 high so the two-line text has room in the cell.
  grid->SetCells(1, 1, "one\r\ntwo");
  Key(VK_F2);
  ASSERT_TRUE(EditorShown(grid));
  EXPECT_EQ(grid->InplaceEditor()->Text(), "one\r\ntwo");
  // Ctrl+End puts the caret after the last line, so "!" lands after "two".
  Key(VK_END, {ssCtrl});
  Input.Type("!");
  Key(VK_RETURN);  // closes the editor, no new line
  EXPECT_EQ(grid->Cells(1, 1), "one\r\ntwo!");
  EXPECT_FALSE(EditorShown(grid));
}

// Neither typing nor F2 opens an editor without goEditing. Even with goEditing added, goRowSelect
// keeps the editor closed, and the cell stays empty.
TEST_F(GridEditing, NoEditorWithoutGoEditingOrWithRowSelect) {
  auto* grid = PlaceGrid(400, 200);
  grid->SetFocus();
  Input.Type("a");
  Key(VK_F2);
  EXPECT_FALSE(EditorShown(grid));
  grid->SetOptions(grid->Options() + goEditing + goRowSelect);
  Key(VK_F2);
  EXPECT_FALSE(EditorShown(grid));
  EXPECT_EQ(grid->Cells(1, 1), "");
}

}  // namespace
}  // namespace gridtest
