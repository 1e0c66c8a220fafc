// The mouse as a user moves it: clicking and drag-selecting cells, scrolling while the drag is
// outside, sizing a column or a row by its border, moving a column by its title, the wheel.
#include "platform/ui/Cursors.h"
#include "platform/ui/Timers.h"
#include "tests/platform/grids/GridTestSupport.h"

namespace gridtest {
namespace {

using GridMouse = GridDesktopTest;

// Counts the width and height notices and may refuse a column drop.
class TNoticeGrid : public TStringGrid {
  VCL_CLASS(TNoticeGrid, TStringGrid)
 public:
  explicit TNoticeGrid(TComponent* owner) : TStringGrid(owner) {}
  Integer ColNotices = 0;
  Integer RowNotices = 0;
  bool AllowDrop = true;
  Integer DownwardScrolls = 0;

 protected:
  void TimedScroll(TGridScrollDirection direction) override {
    if (direction.Contains(sdDown)) ++DownwardScrolls;
    inherited::TimedScroll(direction);
  }
  void ColWidthsChanged() override {
    ++ColNotices;
    inherited::ColWidthsChanged();
  }
  void RowHeightsChanged() override {
    ++RowNotices;
    inherited::RowHeightsChanged();
  }
  bool EndColumnDrag(Integer& origin, Integer& destination, const TPoint& mousePt) override {
    return AllowDrop && inherited::EndColumnDrag(origin, destination, mousePt);
  }
};

TEST_F(GridMouse, ClickMakesTheCellCurrent) {
  auto* grid = PlaceGrid(400, 200);
  Integer clicks = 0;
  grid->OnClick = [&](TObject*) { ++clicks; };
  ClickCell(grid, 3, 2);
  EXPECT_TRUE(grid->Focused());
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(grid->Selection(), (TGridRect{3, 2, 3, 2}));
  EXPECT_EQ(clicks, 1);
  // Clicks on fixed cells and beyond the last column change nothing.
  ClickCell(grid, 0, 3);
  Input.Click(grid, TPoint(380, 60));
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_EQ(grid->Row(), 2);
}

TEST_F(GridMouse, DragSelectsARangeAndShiftClickExtendsIt) {
  auto* grid = PlaceGrid(400, 200);
  Drag(grid, CellCenter(grid, 1, 1), CellCenter(grid, 3, 2));
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 3, 2}));
  EXPECT_EQ(grid->Col(), 1);  // the cell the drag began on stays current
  EXPECT_EQ(grid->Row(), 1);
  Input.Wait(1000);
  ClickCell(grid, 2, 4, {ssShift});
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 4}));
  ClickCell(grid, 4, 4);
  EXPECT_EQ(grid->Selection(), (TGridRect{4, 4, 4, 4}));
}

TEST_F(GridMouse, DraggingBelowTheCellsScrollsOnATimer) {
  auto* grid = PlaceGrid<TNoticeGrid>(400, 200);  // rows 1..7 visible
  grid->SetRowCount(100);
  Input.MoveTo(grid, CellCenter(grid, 1, 2));
  Input.Press();
  Input.MoveTo(grid, TPoint(90, 230));
  const Integer before = grid->Selection().Bottom;
  AdvanceTime(600);  // ten ticks
  const TGridRect sel = grid->Selection();
  EXPECT_GE(sel.Bottom, before + 8);
  EXPECT_GT(grid->TopRow(), 1);
  EXPECT_GE(grid->DownwardScrolls, 8);  // each tick asks the overridable step
  Input.MoveTo(grid, CellCenter(grid, 1, 3));  // back inside: the timer no longer moves it
  const Integer topRow = grid->TopRow();
  Input.Release();
  AdvanceTime(600);
  EXPECT_EQ(grid->TopRow(), topRow);
  EXPECT_EQ(grid->GridState(), gsNormal);
}

TEST_F(GridMouse, DraggingAColumnBorderSizesTheColumn) {
  auto* grid = PlaceGrid<TNoticeGrid>(400, 200);
  grid->SetOptions(grid->Options() + goColSizing);
  Drag(grid, TPoint(129, 12), TPoint(159, 12));
  EXPECT_EQ(grid->ColWidths(1), 94);
  EXPECT_EQ(grid->ColWidths(2), 64);
  EXPECT_EQ(grid->CellRect(2, 1).Left, 160);
  EXPECT_EQ(grid->ColNotices, 1);  // once, when the mouse is released
  // Without goColSizing the border is just a border.
  grid->SetOptions(grid->Options() - goColSizing);
  Drag(grid, TPoint(159, 12), TPoint(189, 12));
  EXPECT_EQ(grid->ColWidths(1), 94);
}

TEST_F(GridMouse, RightToLeftColumnsSizeTowardsTheLeft) {
  auto* grid = PlaceGrid(400, 200);
  grid->SetOptions(grid->Options() + goColSizing);
  grid->SetBiDiMode(bdRightToLeft);
  Pump();
  Drag(grid, TPoint(400 - 129, 12), TPoint(400 - 159, 12));
  EXPECT_EQ(grid->ColWidths(1), 94);
  ClickCell(grid, 2, 1);
  EXPECT_EQ(grid->Col(), 2);
  grid->SetFocus();
  Key(VK_LEFT);  // towards the end of the row, which lies to the left
  EXPECT_EQ(grid->Col(), 3);
}

TEST_F(GridMouse, DraggingARowBorderSizesTheRow) {
  auto* grid = PlaceGrid<TNoticeGrid>(400, 200);
  grid->SetOptions(grid->Options() + goRowSizing);
  Drag(grid, TPoint(30, 49), TPoint(30, 69));
  EXPECT_EQ(grid->RowHeights(1), 44);
  EXPECT_EQ(grid->RowNotices, 1);
  EXPECT_EQ(grid->CellRect(1, 2).Top, 70);
}

TEST_F(GridMouse, SizingCursorOverABorder) {
  auto* grid = PlaceGrid(400, 200);
  grid->SetOptions(grid->Options() + goColSizing);
  Input.MoveTo(grid, TPoint(129, 12));
  EXPECT_EQ(GetCursor(), CursorHandle(crHSplit));
  Input.MoveTo(grid, TPoint(100, 12));
  EXPECT_NE(GetCursor(), CursorHandle(crHSplit));
}

TEST_F(GridMouse, DraggingATitleMovesTheColumn) {
  auto* grid = PlaceGrid(400, 200);
  grid->SetOptions(grid->Options() + goColMoving);
  for (Integer c = 1; c <= 3; ++c) grid->SetCells(c, 1, String(1, static_cast<char>('A' + c - 1)));
  grid->SetColWidths(1, 50);
  Integer movedFrom = -1, movedTo = -1;
  grid->OnColumnMoved = [&](TObject*, Integer from, Integer to) {
    movedFrom = from;
    movedTo = to;
  };
  Drag(grid, CellCenter(grid, 1, 0), CellCenter(grid, 3, 0), 6);
  EXPECT_EQ(movedFrom, 1);
  EXPECT_EQ(movedTo, 3);
  EXPECT_EQ(grid->Cells(1, 1), "B");
  EXPECT_EQ(grid->Cells(2, 1), "C");
  EXPECT_EQ(grid->Cells(3, 1), "A");
  EXPECT_EQ(grid->ColWidths(3), 50);  // the width went with the column
  EXPECT_EQ(grid->ColWidths(1), 64);
  // A press and release on the same title moves nothing.
  movedFrom = -1;
  Input.Wait(1000);
  Input.Click(grid, CellCenter(grid, 2, 0));
  EXPECT_EQ(movedFrom, -1);
}

TEST_F(GridMouse, DraggingAFixedCellMovesTheRow) {
  auto* grid = PlaceGrid(400, 200);
  grid->SetOptions(grid->Options() + goRowMoving);
  for (Integer r = 1; r <= 4; ++r) grid->SetCells(1, r, std::to_string(r));
  grid->SetRow(2);
  Drag(grid, CellCenter(grid, 0, 1), CellCenter(grid, 0, 3), 6);
  EXPECT_EQ(grid->Cells(1, 1), "2");
  EXPECT_EQ(grid->Cells(1, 3), "1");
  EXPECT_EQ(grid->Row(), 1);  // the current row moved up with the rows below the moved one
}

TEST_F(GridMouse, ColumnDragHooksCanRefuse) {
  auto* grid = PlaceGrid<TNoticeGrid>(400, 200);
  grid->SetOptions(grid->Options() + goColMoving);
  grid->SetCells(1, 1, "A");
  grid->AllowDrop = false;
  Drag(grid, CellCenter(grid, 1, 0), CellCenter(grid, 3, 0), 6);
  EXPECT_EQ(grid->Cells(1, 1), "A");
  grid->AllowDrop = true;
  grid->SetOptions(grid->Options() - goColMoving);
  Input.Wait(1000);
  Drag(grid, CellCenter(grid, 1, 0), CellCenter(grid, 3, 0), 6);
  EXPECT_EQ(grid->Cells(1, 1), "A");
}

TEST_F(GridMouse, WheelMovesTheCurrentRow) {
  auto* grid = PlaceGrid(400, 200);
  grid->SetRowCount(30);
  grid->SetFocus();
  Input.Wheel(grid->ClientToScreen(CellCenter(grid, 1, 1)), -3);
  EXPECT_EQ(grid->Row(), 4);
  Input.Wheel(grid->ClientToScreen(CellCenter(grid, 1, 1)), 1);
  EXPECT_EQ(grid->Row(), 3);
}

TEST_F(GridMouse, DoubleClickFiresOnDblClick) {
  auto* grid = PlaceGrid(400, 200);
  Integer doubles = 0;
  grid->OnDblClick = [&](TObject*) { ++doubles; };
  Input.DoubleClick(grid, CellCenter(grid, 2, 2));
  EXPECT_EQ(doubles, 1);
}

}  // namespace
}  // namespace gridtest
