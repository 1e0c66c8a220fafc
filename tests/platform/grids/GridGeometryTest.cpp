// Layout and hit tests of the grid: cell rectangles, boxes, draw information, hidden rows and
// columns, the mouse-to-cell mapping and right-to-left mirroring.
#include "platform/grids/GridLimits.h"
#include "tests/platform/grids/GridTestSupport.h"

namespace gridtest {
namespace {

using GridGeometry = GridDesktopTest;

struct CellRectCase {
  Integer col, row;
  TRect expected;
};

TEST_F(GridGeometry, CellRectsFollowWidthsHeightsAndLines) {
  auto* grid = PlaceGrid(300, 100);
  const CellRectCase cases[] = {
      {0, 0, TRect(0, 0, 64, 24)},     {1, 0, TRect(65, 0, 129, 24)},  {1, 1, TRect(65, 25, 129, 49)},
      {4, 1, TRect(260, 25, 300, 49)},  // cut at the client edge
      {1, 4, TRect()},                  // below the client area
  };
  for (const auto& c : cases) EXPECT_EQ(grid->CellRect(c.col, c.row), c.expected) << c.col << "," << c.row;

  grid->SetGridLineWidth(3);
  grid->SetColWidths(1, 20);
  EXPECT_EQ(grid->CellRect(2, 1), TRect(67 + 23, 27, 67 + 23 + 64, 51));
}

TEST_F(GridGeometry, BoxRectSpansBlocksAndToleratesRowsBeyondTheEnd) {
  auto* grid = PlaceGrid(400, 200);
  EXPECT_EQ(grid->BoxRect(1, 1, 2, 2), TRect(65, 25, 194, 74));
  EXPECT_EQ(grid->BoxRect(1, 1, 2, 99), TRect(65, 25, 194, 124));
  EXPECT_EQ(grid->BoxRect(2, 1, 1, 1), TRect());
}

TEST_F(GridGeometry, ScrolledOffCellsHaveNoPlace) {
  auto* grid = PlaceGrid(200, 100);
  grid->SetRowCount(20);
  grid->SetTopRow(5);
  EXPECT_EQ(grid->CellRect(1, 3), TRect());
  EXPECT_EQ(grid->CellRect(1, 5), TRect(65, 25, 129, 49));
  // A block from the fixed row on skips the rows scrolled away.
  EXPECT_EQ(grid->BoxRect(1, 0, 1, 5), TRect(65, 0, 129, 49));
}

TEST_F(GridGeometry, DrawInfoDescribesBothAxes) {
  auto* grid = PlaceGrid(300, 110);
  TGridDrawInfo info;
  grid->CalcDrawInfo(info);
  EXPECT_EQ(info.Horz.FixedBoundary, 65);
  EXPECT_EQ(info.Horz.FirstGridCell, 1);
  EXPECT_EQ(info.Horz.LastFullVisibleCell, 3);  // 65 + 3 * 65 = 260 <= 300
  EXPECT_EQ(info.Horz.FullVisBoundary, 260);
  EXPECT_EQ(info.Horz.GridBoundary, 300);
  EXPECT_EQ(info.Vert.FixedBoundary, 25);
  EXPECT_EQ(info.Vert.LastFullVisibleCell, 3);  // 25 + 3 * 25 = 100 <= 110
  EXPECT_EQ(info.Vert.GridBoundary, 110);
  EXPECT_EQ(grid->VisibleColCount(), 3);
  EXPECT_EQ(grid->VisibleRowCount(), 3);
}

// a row of height -(line width) takes no room, its line included.
TEST_F(GridGeometry, RowOfMinusLineWidthHasNoHeight) {
  auto* grid = PlaceGrid(400, 200);
  grid->SetGridLineWidth(2);
  grid->SetRowHeights(1, -2);
  const TRect hidden = grid->CellRect(1, 1);
  EXPECT_EQ(hidden.Height(), 0);
  EXPECT_EQ(grid->CellRect(1, 2).Top, 26);  // right under the fixed row and its line
  EXPECT_EQ(grid->MouseCoord(70, 27).Y, 2);
  // A row of height 0 still shows its line.
  grid->SetRowHeights(1, 0);
  EXPECT_EQ(grid->CellRect(1, 2).Top, 28);
}

// a column of width 0 or less is hidden: no cell, no line, never hit, skipped by the keys.
// A column of width 0, down to minus the line width, is hidden; less means nothing more and is
// refused, naming the column.
TEST_F(GridGeometry, ColumnsOfWidthZeroOrLessAreHidden) {
  {
    auto* grid = PlaceGrid(400, 200);
    try {
      grid->SetColWidths(2, -5);
      ADD_FAILURE() << "taken";
    } catch (const EInvalidGridOperation& e) {
      EXPECT_EQ(e.Message(), "ColWidths[2] must be from -1 to " + IntToStr(grid_limits::MaxCellExtent) + ", not -5");
    }
    EXPECT_EQ(grid->ColWidths(2), grid->DefaultColWidth());
  }
  for (const Integer width : {0, -1}) {
    auto* grid = PlaceGrid(400, 200);
    grid->SetColWidths(2, width);
    EXPECT_TRUE(grid->CellRect(2, 1).IsEmpty()) << width;
    EXPECT_EQ(grid->CellRect(3, 1).Left, 130) << width;
    EXPECT_EQ(grid->MouseCoord(131, 30).X, 3) << width;
    grid->SetFocus();
    grid->SetCol(1);
    Key(VK_RIGHT);
    EXPECT_EQ(grid->Col(), 3) << width;
    Key(VK_LEFT);
    EXPECT_EQ(grid->Col(), 1) << width;
  }
}

// the row count may go to 1000 and back inside one pass; the visible row count always
// comes from the actual heights.
TEST_F(GridGeometry, RowCountRoundTripAndVisibleRowsFromHeights) {
  auto* grid = PlaceGrid(400, 200, ssVertical);
  grid->SetRowCount(20);
  grid->SetRow(3);
  const Integer visible = grid->VisibleRowCount();
  grid->SetRowCount(1000);
  EXPECT_EQ(grid->VisibleRowCount(), visible);
  grid->SetRowCount(20);
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(grid->TopRow(), 1);
  grid->SetRowHeights(1, 74);  // three rows' worth
  EXPECT_EQ(grid->VisibleRowCount(), visible - 2);
  grid->SetRowHeights(2, -1);
  EXPECT_EQ(grid->VisibleRowCount(), visible - 1);
}

// right of the last column the column is -1, below the last row the row is -1; each on
// its own.
TEST_F(GridGeometry, MouseCoordOutsideTheCells) {
  auto* grid = PlaceGrid(500, 200);  // 5 columns end at 325, 5 rows at 125
  struct Case {
    TPoint point;
    TGridCoord expected;
  };
  const Case cases[] = {
      {TPoint(10, 10), {0, 0}},   {TPoint(70, 30), {1, 1}},   {TPoint(64, 24), {0, 0}},  // on the lines
      {TPoint(400, 30), {-1, 1}}, {TPoint(70, 150), {1, -1}}, {TPoint(400, 150), {-1, -1}},
      {TPoint(-3, 30), {-1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(grid->MouseCoord(c.point.X, c.point.Y), c.expected) << c.point.X << "," << c.point.Y;
  }
}

TEST_F(GridGeometry, SizingAreasLieOnBordersInTheFixedCells) {
  auto* grid = PlaceGrid(400, 200);
  grid->SetOptions(grid->Options() + goColSizing + goRowSizing);
  EXPECT_TRUE(grid->Sizing(129, 10));   // the border after column 1, in the fixed row
  EXPECT_TRUE(grid->Sizing(126, 10));   // within the catching band
  EXPECT_FALSE(grid->Sizing(100, 10));
  EXPECT_FALSE(grid->Sizing(129, 40));  // in the cells no border can be caught
  EXPECT_TRUE(grid->Sizing(10, 49));    // the border after row 1, in the fixed column
  // The designer asks the same question by message.
  EXPECT_EQ(grid->Perform(CM_DESIGNHITTEST, 0, PointToLParam(TPoint(129, 10))), 1);
  EXPECT_EQ(grid->Perform(CM_DESIGNHITTEST, 0, PointToLParam(TPoint(100, 10))), 0);
  grid->SetOptions(grid->Options() - goColSizing - goRowSizing);
  EXPECT_FALSE(grid->Sizing(129, 10));
}

TEST_F(GridGeometry, RightToLeftMirrorsRectanglesAndHits) {
  auto* grid = PlaceGrid(400, 200);
  grid->SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(grid->CellRect(0, 0), TRect(336, 0, 400, 24));
  EXPECT_EQ(grid->CellRect(1, 1), TRect(271, 25, 335, 49));
  EXPECT_EQ(grid->MouseCoord(390, 30), (TGridCoord{0, 1}));
  EXPECT_EQ(grid->MouseCoord(300, 30), (TGridCoord{1, 1}));
}

TEST_F(GridGeometry, BadIndexesRaise) {
  auto* grid = PlaceGrid();
  EXPECT_THROW(grid->ColWidths(5), EInvalidGridOperation);
  EXPECT_THROW(grid->SetRowHeights(-1, 10), EInvalidGridOperation);
  EXPECT_THROW(grid->SetFixedCols(5), EInvalidGridOperation);
  EXPECT_THROW(grid->MoveColRow(0, 9, true, true), EInvalidGridOperation);
  EXPECT_THROW(grid->SetSelection(TGridRect{0, 1, 2, 2}), EInvalidGridOperation);
}

}  // namespace
}  // namespace gridtest
