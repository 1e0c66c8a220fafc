// One user's session with an editable string grid, from the first click to a moved column,
// checking cells, the current cell, the selection and what the screen shows on the way.
#include "tests/platform/grids/GridTestSupport.h"

namespace gridtest {
namespace {

using GridUserSession = GridDesktopTest;

TEST_F(GridUserSession, ClickTypeNavigateSizeMoveAndWheel) {
  auto* grid = PlaceGrid(400, 200, ssVertical);
  grid->SetRowCount(40);
  grid->SetOptions(grid->Options() + goEditing + goTabs + goColSizing + goColMoving);
  for (Integer c = 1; c < 5; ++c) grid->SetCells(c, 0, String(1, static_cast<char>('A' + c - 1)));

  // Click a cell, type a value, confirm it.
  ClickCell(grid, 2, 3);
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_EQ(grid->Row(), 3);
  Input.Type("42");
  Key(VK_RETURN);
  EXPECT_EQ(grid->Cells(2, 3), "42");
  EXPECT_FALSE(grid->EditorMode());

  // Tab to the next cell, type and drop it with Escape.
  Key(VK_TAB);
  EXPECT_EQ(grid->Col(), 3);
  Input.Type("oops");
  Key(VK_ESCAPE);
  EXPECT_EQ(grid->Cells(3, 3), "");

  // Arrows and page keys.
  Key(VK_LEFT);
  Key(VK_NEXT);
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_GT(grid->Row(), 3);
  EXPECT_GT(grid->TopRow(), 1);
  Key(VK_HOME, {ssCtrl});
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(grid->TopRow(), 1);
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 1, 1}));

  // The focused cell shows the window colour; a selected cell elsewhere would be highlighted.
  Pump();
  EXPECT_EQ(PixelOf(grid, CellCenter(grid, 1, 1).X, CellCenter(grid, 1, 1).Y), ColorToRGB(clWindow));

  // Widen column 2 by its title border, then drag its title to the end.
  Drag(grid, TPoint(194, 12), TPoint(214, 12));
  EXPECT_EQ(grid->ColWidths(2), 84);
  Input.Wait(1000);
  Drag(grid, CellCenter(grid, 2, 0), CellCenter(grid, 4, 0), 6);
  EXPECT_EQ(grid->Cells(4, 0), "B");
  EXPECT_EQ(grid->Cells(4, 3), "42");
  EXPECT_EQ(grid->ColWidths(4), 84);

  // The wheel moves the current row.
  Input.Wait(1000);
  ClickCell(grid, 1, 2);
  Input.Wheel(grid->ClientToScreen(CellCenter(grid, 1, 2)), -2);
  EXPECT_EQ(grid->Row(), 4);
}

}  // namespace
}  // namespace gridtest
