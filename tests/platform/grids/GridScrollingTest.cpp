// The scroll bars as a user clicks them, the scroll messages, and long grids.
#include "tests/platform/grids/GridTestSupport.h"

namespace gridtest {
namespace {

class GridScrolling : public GridDesktopTest {
 protected:
  // A grid with both bars, 10 columns and 50 rows.
  TStringGrid* PlaceScrollingGrid() {
    // Per the support header's layout, cells are 64 x 24 plus a 1-pixel line, inside a 400 x 200
    // client that both bars take space from.
    auto* grid = PlaceGrid(400, 200, ssBoth);
    grid->SetColCount(10);
    grid->SetRowCount(50);
    Pump();
    return grid;
  }
  // SIF_ALL fills range, page, position and track position together.
  TScrollInfo Info(TCustomGrid* grid, Integer bar) {
    TScrollInfo si;
    si.fMask = SIF_ALL;
    GetScrollInfo(grid->Handle(), bar, si);
    return si;
  }
  // A click on a part of a bar, where a user would click.
  void ClickBarPart(TCustomGrid* grid, Integer bar, TRect TScrollBarParts::*part) {
    TRect window;
    GetWindowRect(grid->Handle(), window);
    const TRect r = GetScrollBarParts(grid->Handle(), bar).*part;
    Input.Click(TPoint(window.Left + (r.Left + r.Right) / 2, window.Top + (r.Top + r.Bottom) / 2));
    Input.Wait(1000);
  }
};

TEST_F(GridScrolling, BarsCountCellsAndFollowTheTopLeftCell) {
  auto* grid = PlaceScrollingGrid();
  const Integer visible = grid->VisibleRowCount();
  TScrollInfo v = Info(grid, SB_VERT);
  EXPECT_EQ(v.nMin, 1);
  EXPECT_EQ(v.nMax, 49);
  EXPECT_EQ(v.nPos, 1);
  // The bar's page equals the visible row count. For example, with 7 rows visible, 49 - 43 + 1 =
  // 7.
  EXPECT_EQ(static_cast<Integer>(v.nPage), 49 - (50 - visible) + 1);
  grid->SetTopRow(10);
  EXPECT_EQ(Info(grid, SB_VERT).nPos, 10);
  // The last page cannot scroll further than showing the last row at the bottom.
  grid->SetTopRow(49);
  // TopRow is clamped to 50 - visible, the last row that still fills the view.
  EXPECT_EQ(grid->TopRow(), 50 - visible);
}

TEST_F(GridScrolling, ClickingTheBarsScrolls) {
  auto* grid = PlaceScrollingGrid();
  ClickBarPart(grid, SB_VERT, &TScrollBarParts::Arrow2);
  EXPECT_EQ(grid->TopRow(), 2);
  ClickBarPart(grid, SB_VERT, &TScrollBarParts::Arrow1);
  EXPECT_EQ(grid->TopRow(), 1);
  ClickBarPart(grid, SB_HORZ, &TScrollBarParts::Arrow2);
  EXPECT_EQ(grid->LeftCol(), 2);
  EXPECT_EQ(grid->Row(), 1);  // scrolling leaves the current cell where it is
}

struct ScrollCase {
  const char* name;
  Integer code;
  Integer pos;
  // The expected rows assume a start at TopRow 10: a line moves one row and a page moves five.
  Integer expectedTopRow;  // -1: the last possible
};

class GridScrollCodes : public GridScrolling, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(GridScrollCodes, MoveTheTopRow) {
  const ScrollCase& c = GetParam();
  auto* grid = PlaceScrollingGrid();
  grid->SetTopRow(10);
  TWMScroll message;
  message.Msg = WM_VSCROLL;
  // The code and position are packed into WParam, and Perform delivers the message straight to the
  // grid's handler.
  message.SetScrollCode(static_cast<SmallInt>(c.code));
  message.SetPos(static_cast<SmallInt>(c.pos));
  grid->Perform(WM_VSCROLL, message.WParam, 0);
  // last is the largest TopRow allowed, and it stands in for every expectedTopRow of -1.
  const Integer last = 50 - grid->VisibleRowCount();
  EXPECT_EQ(grid->TopRow(), c.expectedTopRow < 0 ? last : c.expectedTopRow);
}

INSTANTIATE_TEST_SUITE_P(Codes, GridScrollCodes,
                         ::testing::Values(ScrollCase{"LineDown", SB_LINEDOWN, 0, 11},
                                           ScrollCase{"LineUp", SB_LINEUP, 0, 9},
                                           ScrollCase{"PageDown", SB_PAGEDOWN, 0, 15},
                                           ScrollCase{"PageUp", SB_PAGEUP, 0, 5}, ScrollCase{"Top", SB_TOP, 0, 1},
                                           ScrollCase{"Bottom", SB_BOTTOM, 0, -1},
                                           ScrollCase{"ThumbPosition", SB_THUMBPOSITION, 30, 30},
                                           ScrollCase{"ThumbTrackWithoutTracking", SB_THUMBTRACK, 30, 10},
                                           ScrollCase{"ThumbBeyondTheEnd", SB_THUMBPOSITION, 49, -1}),
                         [](const ::testing::TestParamInfo<ScrollCase>& p) { return std::string(p.param.name); });

// Each mode gets a fresh grid. While the button is held 60 pixels below the thumb, TopRow moves
// only with goThumbTracking. After release it has moved either way.
TEST_F(GridScrolling, DraggingTheThumbScrollsLiveOnlyWithThumbTracking) {
  for (const bool tracking : {false, true}) {
    auto* grid = PlaceScrollingGrid();
    if (tracking) grid->SetOptions(grid->Options() + goThumbTracking);
    TRect window;
    GetWindowRect(grid->Handle(), window);
    const TRect thumb = GetScrollBarParts(grid->Handle(), SB_VERT).Thumb;
    ASSERT_FALSE(thumb.IsEmpty());
    const TPoint from(window.Left + (thumb.Left + thumb.Right) / 2, window.Top + (thumb.Top + thumb.Bottom) / 2);
    Input.MoveTo(from);
    Input.Press();
    Input.MoveTo(TPoint(from.X, from.Y + 60));
    EXPECT_EQ(grid->TopRow() > 1, tracking) << tracking;
    Input.Release();
    EXPECT_GT(grid->TopRow(), 1) << tracking;  // the thumb's last place counts in any case
    Input.Wait(1000);
  }
}

// Ctrl+End reaches index 999999, and the bar position still equals TopRow, so positions are cell
// indexes even at this size.
TEST_F(GridScrolling, AMillionRowsScrollByCellIndexes) {
  auto* grid = PlaceScrollingGrid();
  grid->SetRowCount(1000000);
  grid->SetFocus();
  Key(VK_END, {ssCtrl});
  EXPECT_EQ(grid->Row(), 999999);
  EXPECT_EQ(grid->TopRow(), 1000000 - grid->VisibleRowCount());
  EXPECT_EQ(Info(grid, SB_VERT).nPos, grid->TopRow());
  grid->SetCells(1, 999999, "last");
  EXPECT_EQ(grid->Cells(1, 999999), "last");
  Key(VK_HOME, {ssCtrl});
  EXPECT_EQ(grid->TopRow(), 1);
}

// The second SetTopRow(5) changes nothing, so only two notices arrive.
TEST_F(GridScrolling, TopLeftChangedFiresOncePerScroll) {
  auto* grid = PlaceScrollingGrid();
  Integer notices = 0;
  grid->OnTopLeftChanged = [&](TObject*) { ++notices; };
  grid->SetTopRow(5);
  grid->SetLeftCol(3);
  grid->SetTopRow(5);
  EXPECT_EQ(notices, 2);
}

}  // namespace
}  // namespace gridtest
