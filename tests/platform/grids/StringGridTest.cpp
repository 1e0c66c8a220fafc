// TStringGrid's cells and objects, how they follow moved rows and columns and a shrinking
// grid, and the published properties of the public grids.
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/TypInfo.h"
#include "tests/platform/grids/GridTestSupport.h"

namespace gridtest {
namespace {

using StringGrid = GridDesktopTest;

// The grid is 5 x 5 with indexes 0 to 4, so column 5, row -1 and row 5 each throw.
TEST_F(StringGrid, CellsAndObjectsAreKeptPerCell) {
  auto* grid = PlaceGrid();
  TObject marker;
  grid->SetCells(2, 3, "two-three");
  grid->SetObjects(2, 3, &marker);
  EXPECT_EQ(grid->Cells(2, 3), "two-three");
  EXPECT_EQ(grid->Objects(2, 3), &marker);
  EXPECT_EQ(grid->Cells(3, 2), "");
  EXPECT_EQ(grid->Objects(4, 4), nullptr);
  EXPECT_THROW(grid->Cells(5, 0), EInvalidGridOperation);
  EXPECT_THROW(grid->SetCells(0, -1, "x"), EInvalidGridOperation);
  EXPECT_THROW(grid->SetObjects(0, 5, &marker), EInvalidGridOperation);
}

// Each cell holds its column digit followed by its row digit. MoveColumn(1, 3) shifts columns 2
// and 3 left, so (1,2) holds "22". MoveRow(4, 1) shifts rows 1 to 3 down inside the moved columns,
// so (3,1) holds "14".
TEST_F(StringGrid, MovedRowsAndColumnsTakeTheirCells) {
  auto* grid = PlaceGrid();
  for (Integer r = 0; r < 5; ++r)
    for (Integer c = 0; c < 5; ++c) grid->SetCells(c, r, std::to_string(c) + std::to_string(r));
  grid->MoveColumn(1, 3);
  EXPECT_EQ(grid->Cells(1, 2), "22");
  EXPECT_EQ(grid->Cells(3, 2), "12");
  grid->MoveRow(4, 1);
  EXPECT_EQ(grid->Cells(3, 1), "14");
  EXPECT_EQ(grid->Cells(3, 2), "11");
}

// Growing back after shrinking gives an empty cell, not the old text.
TEST_F(StringGrid, CellsBeyondAShrunkGridAreForgotten) {
  auto* grid = PlaceGrid();
  grid->SetCells(4, 4, "corner");
  grid->SetRowCount(3);
  grid->SetColCount(3);
  grid->SetRowCount(5);
  grid->SetColCount(5);
  EXPECT_EQ(grid->Cells(4, 4), "");
}

// Properties go through the published type information by name. DefaultRowHeight is 24 and
// DrawingStyle is gdsClassic because PlaceGrid set them.
TEST_F(StringGrid, PublishedPropertiesReadAndWriteByName) {
  auto* grid = PlaceGrid();
  SetOrdProp(grid, "ColCount", 8);
  SetOrdProp(grid, "FixedCols", 2);
  SetSetProp(grid, "Options", "goFixedVertLine,goVertLine,goEditing");
  SetEnumProp(grid, "ScrollBars", "ssVertical");
  EXPECT_EQ(grid->ColCount(), 8);
  EXPECT_EQ(grid->FixedCols(), 2);
  EXPECT_EQ(grid->Options(), (TGridOptions{goFixedVertLine, goVertLine, goEditing}));
  EXPECT_EQ(grid->ScrollBars(), ssVertical);
  EXPECT_EQ(GetOrdProp(grid, "DefaultRowHeight"), 24);
  EXPECT_EQ(GetEnumProp(grid, "DrawingStyle"), "gdsClassic");
}

// With no owner and no window, cells, moves and the current cell still work. After MoveColumn(5,
// 1) both "far" and Col follow to column 1. CellRect(1, 1) spans 64 x 24 from (65, 25).
TEST_F(StringGrid, WorksWithoutAWindow) {
  auto* grid = TStringGrid::Create(nullptr);
  auto done = Finally([grid] { grid->Free(); });
  grid->SetColCount(6);
  grid->SetRowCount(1000);
  grid->SetCells(5, 999, "far");
  grid->SetRow(999);
  grid->SetCol(5);
  grid->MoveColumn(5, 1);
  grid->SetOptions(grid->Options() + goEditing + goAlwaysShowEditor);
  grid->SetEditorMode(true);
  EXPECT_EQ(grid->Cells(1, 999), "far");
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(grid->Row(), 999);
  EXPECT_EQ(grid->InplaceEditor(), nullptr);  // no editor without a window to show it in
  EXPECT_EQ(grid->CellRect(1, 1), TRect(65, 25, 129, 49));
}

TEST_F(StringGrid, FormFilesKeepTheLayout) {
  auto* grid = PlaceGrid();
  grid->SetName("Grid1");
  grid->SetColCount(3);
  grid->SetColWidths(1, 120);
  grid->SetRowHeights(0, 30);
  grid->SetOptions(grid->Options() + goEditing);
  const String text = ComponentToText(grid);
  EXPECT_NE(text.find("ColWidths = ("), String::npos) << text;
  // Reading gives the copy the name Grid1 under the same window owner, so the first grid is
  // renamed to keep the names distinct.
  grid->SetName("Original");  // the copy takes the name

  auto* copy = PlaceGrid();
  ReadComponentFromText(text, copy);
  EXPECT_EQ(copy->ColCount(), 3);
  EXPECT_EQ(copy->ColWidths(1), 120);
  // Column 2 was never set, so it keeps the default width of 64.
  EXPECT_EQ(copy->ColWidths(2), 64);
  EXPECT_EQ(copy->RowHeights(0), 30);
  EXPECT_TRUE(copy->Options().Contains(goEditing));
  // Without custom extents nothing is written for them.
  auto* plain = PlaceGrid();
  plain->SetName("Grid3");
  EXPECT_EQ(ComponentToText(plain).find("ColWidths"), String::npos);
}

}  // namespace
}  // namespace gridtest
