// Painting: what DrawCell is asked to draw, the default backgrounds and lines as pixels, the
// themed and styled branches, and which rectangles a change invalidates.
#include <vector>

#include "tests/platform/grids/GridTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace gridtest {
namespace {

class GridPaint : public GridDesktopTest {
 protected:
  struct TDrawn {
    Integer col, row;
    TGridDrawState state;
  };
  // A draw grid that records every DrawCell.
  TDrawGrid* PlaceRecordingGrid(Integer width, Integer height) {
    auto* grid = PlaceGrid<TDrawGrid>(width, height);
    grid->OnDrawCell = [this](TObject*, Integer c, Integer r, TRect, TGridDrawState s) { drawn.push_back({c, r, s}); };
    return grid;
  }
  // Paints the whole grid now.
  void Repaint(TControl* grid) {
    drawn.clear();
    grid->Repaint();
  }
  std::vector<TDrawn> drawn;
};

TEST_F(GridPaint, EveryVisibleCellIsDrawnOnceWithItsState) {
  auto* grid = PlaceRecordingGrid(300, 100);  // columns 0..4 (the last cut), rows 0..3
  grid->SetSelection(TGridRect{1, 1, 2, 2});
  Repaint(grid);
  ASSERT_EQ(drawn.size(), 20u);
  for (const auto& d : drawn) {
    const bool fixed = d.col == 0 || d.row == 0;
    EXPECT_EQ(d.state.Contains(gdFixed), fixed) << d.col << "," << d.row;
    EXPECT_EQ(d.state.Contains(gdSelected), !fixed && d.col <= 2 && d.row <= 2) << d.col << "," << d.row;
    EXPECT_FALSE(d.state.Contains(gdFocused));  // the grid has no focus
  }
  grid->SetFocus();
  Repaint(grid);
  Integer focused = 0;
  for (const auto& d : drawn)
    if (d.state.Contains(gdFocused)) {
      ++focused;
      EXPECT_EQ(d.col, grid->Col());
      EXPECT_EQ(d.row, grid->Row());
    }
  EXPECT_EQ(focused, 1);
}

TEST_F(GridPaint, CostFollowsTheVisibleCellsNotTheRowCount) {
  auto* grid = PlaceRecordingGrid(300, 100);
  grid->SetRowCount(1000000);
  grid->SetTopRow(500000);
  Repaint(grid);
  EXPECT_EQ(drawn.size(), 20u);
  EXPECT_EQ(drawn.back().row, 500002);
}

TEST_F(GridPaint, ClassicBackgroundsAndLines) {
  auto* grid = PlaceGrid(400, 200);
  grid->SetSelection(TGridRect{1, 1, 2, 1});
  grid->SetFixedColor(clYellow);
  Pump();
  const TColorRef lineBlack = ColorToRGB(clBlack), lineSilver = ColorToRGB(clSilver);
  struct Probe {
    TPoint point;
    TColorRef expected;
    const char* what;
  };
  const Probe probes[] = {
      {TPoint(30, 12), ColorToRGB(clYellow), "fixed cell"},
      {CellCenter(grid, 1, 1), ColorToRGB(clHighlight), "selected cell"},
      {CellCenter(grid, 3, 3), ColorToRGB(clWindow), "plain cell"},
      {TPoint(64, 12), lineBlack, "line after a fixed cell"},
      {TPoint(129, 60), lineSilver, "vertical line between cells"},
      {TPoint(100, 74), lineSilver, "horizontal line between cells"},
      {TPoint(380, 60), ColorToRGB(clWindow), "beyond the last column"},
  };
  for (const auto& p : probes) EXPECT_EQ(PixelOf(grid, p.point.X, p.point.Y), p.expected) << p.what;
}

TEST_F(GridPaint, WideLinesAndHiddenRowsShowAsLaidOut) {
  auto* grid = PlaceGrid(400, 200);
  grid->SetGridLineWidth(3);
  grid->SetRowHeights(2, -3);
  Pump();
  // Row 1 ends at 27 + 24 = 51, its line runs to 54; row 3 follows right away.
  EXPECT_EQ(PixelOf(grid, 100, 52), ColorToRGB(clSilver));
  EXPECT_EQ(PixelOf(grid, 100, 56), ColorToRGB(clWindow));
  EXPECT_EQ(grid->CellRect(1, 3).Top, 54);
}

TEST_F(GridPaint, StringGridDrawsItsTexts) {
  auto* grid = PlaceGrid(400, 200);
  grid->SetCells(2, 2, "WWW");
  Pump();
  const TRect r = grid->CellRect(2, 2);
  // The text starts two pixels in: something darker than the window colour is there.
  bool ink = false;
  for (Integer x = r.Left + 2; x < r.Left + 20; ++x)
    for (Integer y = r.Top + 2; y < r.Top + 15; ++y)
      if (PixelOf(grid, x, y) != ColorToRGB(clWindow)) ink = true;
  EXPECT_TRUE(ink);
  EXPECT_EQ(PixelOf(grid, r.Right - 5, r.Bottom - 3), ColorToRGB(clWindow));
}

TEST_F(GridPaint, ThemedAndStyledFixedCellsGoThroughTheStyle) {
  TTestStyleScope style;
  style->SetElementColor(teGrid, tgFixedCellNormal, ecFillColor, clLime);
  auto* grid = PlaceGrid(400, 200);
  grid->SetDrawingStyle(gdsThemed);
  style->ClearCalls();
  grid->Repaint();
  Integer fixedCells = 0;
  for (const auto& call : style->CallsOf("DrawElement"))
    if (call.Details == TCustomStyleServices::GetElementDetails(tgFixedCellNormal)) ++fixedCells;
  EXPECT_EQ(fixedCells, 9);  // row 0: 5 cells, column 0: the 4 other rows
  EXPECT_EQ(PixelOf(grid, 30, 12), ColorToRGB(clLime));

  // Styled: the style's line colour and its version of the system colours.
  style->SetCustomStyleActive(true);
  style->SetElementColor(teGrid, tgCellNormal, ecBorderColor, clRed);
  style->SetSystemColor(clWindow, clNavy);
  grid->Repaint();
  EXPECT_EQ(PixelOf(grid, 129, 60), ColorToRGB(clRed));
  EXPECT_EQ(PixelOf(grid, CellCenter(grid, 3, 3).X, CellCenter(grid, 3, 3).Y), ColorToRGB(clNavy));
}

TEST_F(GridPaint, GradientFixedCells) {
  auto* grid = PlaceGrid(400, 200);
  grid->SetDrawingStyle(gdsGradient);
  grid->SetGradientStartColor(clWhite);
  grid->SetGradientEndColor(clBlack);
  Pump();
  const TColorRef top = PixelOf(grid, 30, 1), bottom = PixelOf(grid, 30, 22);
  EXPECT_GT(GetRValue(top), GetRValue(bottom));
}

TEST_F(GridPaint, ChangesInvalidateOnlyWhatMoved) {
  auto* grid = PlaceGrid(400, 200);
  grid->SetFocus();
  Pump();
  Desktop().ClearInvalidationLog();
  grid->InvalidateCell(2, 2);
  auto log = Desktop().InvalidationLogOf(grid->Handle());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().Rect, TRect(130, 50, 195, 75));  // the cell and its lines

  Desktop().ClearInvalidationLog();
  grid->SetCol(3);  // the old and the new current cell
  log = Desktop().InvalidationLogOf(grid->Handle());
  bool oldCell = false, newCell = false;
  for (const auto& e : log) {
    oldCell |= e.Rect.Contains(CellCenter(grid, 1, 1));
    newCell |= e.Rect.Contains(CellCenter(grid, 3, 1));
  }
  EXPECT_TRUE(oldCell);
  EXPECT_TRUE(newCell);
}

TEST_F(GridPaint, RightToLeftPaintsMirrored) {
  auto* grid = PlaceGrid(400, 200);
  grid->SetFixedColor(clYellow);
  grid->SetBiDiMode(bdRightToLeft);
  Pump();
  EXPECT_EQ(PixelOf(grid, 370, 40), ColorToRGB(clYellow));  // the fixed column is on the right
  EXPECT_EQ(PixelOf(grid, 30, 40), ColorToRGB(clWindow));
}

// A cell drawn in the left-to-right orientation inside a right-to-left grid, as a descendant
// does for columns that keep their reading order.
class TMixedOrientationGrid : public TStringGrid {
  VCL_CLASS(TMixedOrientationGrid, TStringGrid)
 public:
  explicit TMixedOrientationGrid(TComponent* owner) : TStringGrid(owner) {}

 protected:
  void DrawCell(Integer aCol, Integer aRow, const TRect& rect, TGridDrawState state) override {
    if (aCol != 2 || aRow != 2) {
      inherited::DrawCell(aCol, aRow, rect, state);
      return;
    }
    ChangeGridOrientation(false);
    // Unmirrored, the cell lies where CellRect (client coordinates) says.
    const TRect client = CellRect(aCol, aRow);
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(TRect(client.Left, client.Top, client.Left + 10, client.Bottom));
    ChangeGridOrientation(true);
  }
};

TEST_F(GridPaint, ChangeGridOrientationSwitchesPerCell) {
  auto* grid = PlaceGrid<TMixedOrientationGrid>(400, 200);
  grid->SetBiDiMode(bdRightToLeft);
  Pump();
  const TRect r = grid->CellRect(2, 2);
  EXPECT_EQ(PixelOf(grid, r.Left + 3, r.Top + 5), ColorToRGB(clRed));    // the physical left edge
  EXPECT_EQ(PixelOf(grid, r.Right - 3, r.Top + 5), ColorToRGB(clWindow));
}

}  // namespace
}  // namespace gridtest
