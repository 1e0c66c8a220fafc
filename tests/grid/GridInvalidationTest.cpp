// Which parts of the window each invalidation marks, the invalidate lock, and the paint entry:
// painting reads rows from the record window and never moves the dataset, also while the grid
// holds its position and when drawing code raises.
#include <algorithm>
#include <functional>
#include <vector>

#include "GridTestSupport.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "grid/control/ActiveRecordSwitch.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/SystemMetrics.h"
#include "tests/support/TestStyleService.h"

using namespace gridtest;

namespace {

// A grid that paints each record cell in a red shade of its record's ID, read through the
// record window, and that can claim to hold a position.
class TRecordPaintingGrid : public TVnDBGrid {
  VCL_CLASS(TRecordPaintingGrid, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;
  bool Held = false;
  Integer HeldRow = 0;
  TBookmark HeldBookmark;
  Integer RaiseOnRow = -1;        // switches the record without the scoped switch, then raises
  std::vector<Integer> PaintedIds;

  static TColor ShadeOf(Integer id) { return static_cast<TColor>(RGB(static_cast<Byte>(id), 0, 0)); }
  TPoint CellPoint(Integer col, Integer row) {
    const TRect r = CellRect(col, row);
    return ClientToScreen(TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  }

 protected:
  bool HeldPaintPosition(Integer& position, TBookmark& bookmark) override {
    if (!Held) return TVnDBGrid::HeldPaintPosition(position, bookmark);
    position = HeldRow;
    bookmark = HeldBookmark;
    return true;
  }
  void DrawCell(Integer aCol, Integer aRow, const TRect& rect, TGridDrawState state) override {
    TVnDBGrid::DrawCell(aCol, aRow, rect, state);
    const Integer recordRow = aRow - TitleOffset();
    if (aCol != 1 || recordRow < 0 || recordRow >= DataLink()->RecordCount()) return;
    if (aRow == RaiseOnRow) {
      DataLink()->SetActiveRecord(recordRow);
      throw Exception("drawing failed");
    }
    TActiveRecordSwitch row(DataLink(), recordRow);
    const Integer id = DataLink()->DataSet()->FieldByName("ID")->AsInteger();
    PaintedIds.push_back(id);
    Canvas()->Brush()->SetColor(ShadeOf(id));
    Canvas()->FillRect(rect);
  }
};

// A grid that invalidates while holding its invalidate lock.
class TInvalidateLockGrid : public TVnDBGrid {
  VCL_CLASS(TInvalidateLockGrid, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;
  void InvalidateLocked() {
    ++FInvalidateLock;
    Invalidate();
    --FInvalidateLock;
  }
};

TMemoryDataSet* MakeHundred(TComponent* owner) {
  std::vector<dbtest::PersonRow> rows;
  for (int i = 1; i <= 100; ++i) rows.push_back({i, nullptr, 1.0 * i});
  return dbtest::MakePeople(rows, owner);
}

class GridInvalidation : public GridFormTest {
 protected:
  // The rectangles marked for the grid since the log was cleared.
  std::vector<TRect> Marked(TVnCustomDBGrid* grid) {
    std::vector<TRect> rects;
    for (const TInvalidationEntry& e : Desktop().InvalidationLogOf(grid->Handle()))
      if (e.Kind == ikInvalidate) rects.push_back(e.Rect);
    return rects;
  }
  TRect OnlyMarked(TVnCustomDBGrid* grid) {
    const std::vector<TRect> rects = Marked(grid);
    EXPECT_EQ(rects.size(), 1u);
    return rects.empty() ? TRect() : rects.back();
  }
  TColorRef Shown(TPoint screenPoint) { return Desktop().PixelAt(screenPoint); }
};

TEST_F(GridInvalidation, EachMethodMarksItsPartOfTheGrid) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  grid->SetDoubleBuffered(false);
  grid->SetOptionsEx(grid->OptionsEx() + dgTotalFooter);  // blank row and one total row
  grid->Columns()->GetColumn(1)->Title()->SetHeader("Who");
  ShowForm();
  const Integer rows = grid->RowCount(), cols = grid->ColCount();
  ASSERT_EQ(grid->TitleOffset(), 1);
  ASSERT_EQ(grid->TotalOffset(), 2);
  ASSERT_EQ(rows, 1 + 3 + 2);
  const Integer line = grid->GetColLineWidth();
  ASSERT_GT(line, 0);
  const TRect lastCell = grid->CellRect(cols - 1, 0);

  struct TCase {
    const char* name;
    std::function<void()> invalidate;
    TRect expected;
  };
  const TRect blank = grid->BoxRect(0, rows - 2, cols - 1, rows - 2);
  const TCase cases[] = {
      {"a cell", [&] { grid->InvalidateBox(2, 2); }, grid->CellRect(2, 2)},
      {"a column", [&] { grid->InvalidateCol(2); }, grid->BoxRect(2, 0, 2, rows - 1)},
      {"a row", [&] { grid->InvalidateRow(2); }, grid->BoxRect(0, 2, cols - 1, 2)},
      {"the record rows and the blank row", [&] { grid->InvalidateData(); }, grid->BoxRect(0, 1, cols - 1, rows - 2)},
      {"one title", [&] { grid->InvalidateTitle(grid->Columns()->GetColumn(1)); }, grid->CellRect(2, 0)},
      {"the filler", [&] { grid->InvalidateTitle(nullptr); }, grid->CellRect(0, 0)},
      {"the titles", [&] { grid->InvalidateTitles(); }, TRect(0, 0, grid->ClientWidth(), lastCell.Bottom)},
      // The grid is not double-buffered and draws row lines: the last record row comes along.
      {"the totals", [&] { grid->InvalidateTotals(); },
       TRect(0, grid->CellRect(0, rows - 3).Top, grid->CellRect(cols - 1, rows - 1).Right + line,
             grid->CellRect(0, rows - 1).Bottom)},
      // A total cell without total column lines: its column line on the left comes along.
      {"a total cell", [&] { grid->InvalidateBox(2, rows - 1); },
       TRect(grid->CellRect(2, rows - 1).Left - 1, grid->CellRect(2, rows - 1).Top, grid->CellRect(2, rows - 1).Right,
             grid->CellRect(2, rows - 1).Bottom)},
      {"the first data column's total cell", [&] { grid->InvalidateBox(1, rows - 1); }, grid->CellRect(1, rows - 1)},
  };
  ASSERT_FALSE(blank.IsEmpty());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Pump();
    Desktop().ClearInvalidationLog();
    c.invalidate();
    EXPECT_EQ(OnlyMarked(grid), c.expected);
  }
  // Double-buffered, the totals start at the blank row.
  grid->SetDoubleBuffered(true);
  Pump();
  Desktop().ClearInvalidationLog();
  grid->InvalidateTotals();
  EXPECT_EQ(OnlyMarked(grid).Top, blank.Top);
}

// The filler stands beside every title row: a new filler colour or image repaints all of it.
TEST_F(GridInvalidation, FillerSettingsRepaintTheWholeFiller) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  TVnDBGridColumns* columns = grid->Columns();
  columns->Clear();
  for (const char* name : {"Heading", "ID", "Name"}) columns->Add()->Title()->SetCaption(name);
  columns->GetColumn(0)->SetExpandCols(2);
  columns->GetColumn(0)->SetExpanded(true);
  ShowForm();
  ASSERT_EQ(grid->TitleOffset(), 2);
  const TRect filler = grid->BoxRect(0, 0, 0, 1);
  ASSERT_EQ(filler.Bottom, grid->CellRect(0, 1).Bottom);
  struct TCase {
    const char* name;
    std::function<void()> change;
  };
  const TCase cases[] = {
      {"FillerColor", [&] { grid->SetFillerColor(clRed); }},
      {"FillerIndex", [&] { grid->SetFillerIndex(-3); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Pump();
    Desktop().ClearInvalidationLog();
    c.change();
    EXPECT_EQ(OnlyMarked(grid), filler);
  }
}

// The corner between the two scroll bars is painted at once, in the button face colour, where
// the system would leave it: beside a right-to-left scroll bar (at the bottom left) and under a
// custom style (in the style's face colour); otherwise the corner is left to the system.
TEST_F(GridInvalidation, TheCornerBetweenTheScrollBarsIsPaintedWhereTheSystemLeavesIt) {
  TMemoryDataSet* data = MakeHundred(form);
  TVnDBGrid* grid = PlaceGrid(data);
  grid->SetBounds(8, 8, 200, 150);
  for (Integer i = 0; i < grid->Columns()->Count(); ++i) grid->Columns()->GetColumn(i)->SetWidth(120);
  ShowForm();
  const NativeInt style = GetWindowLong(grid->Handle(), GWL_STYLE);
  ASSERT_TRUE((style & WS_HSCROLL) && (style & WS_VSCROLL));
  const Integer w = GetSystemMetricsForDpi(SM_CXVSCROLL, grid->CurrentPPI());
  const Integer h = GetSystemMetricsForDpi(SM_CYHSCROLL, grid->CurrentPPI());
  struct Case {
    const char* name;
    bool leftScrollBar, customStyle;
    bool painted;
    TColor face;
  } cases[] = {{"system", false, false, false, clBtnFace},
               {"right-to-left scroll bar", true, false, true, clBtnFace},
               {"custom style", false, true, true, clOlive}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestStyleScope styleScope;
    styleScope->SetCustomStyleActive(c.customStyle);
    styleScope->SetSystemColor(clBtnFace, clOlive);
    const NativeInt exStyle = GetWindowLong(grid->Handle(), GWL_EXSTYLE);
    SetWindowLong(grid->Handle(), GWL_EXSTYLE,
                  c.leftScrollBar ? (exStyle | WS_EX_LEFTSCROLLBAR) : (exStyle & ~NativeInt(WS_EX_LEFTSCROLLBAR)));
    Pump();
    TRect window, client;
    GetWindowRect(grid->Handle(), window);
    GetClientRectInWindow(grid->Handle(), client);
    const Integer border = client.Top;
    const Integer left = c.leftScrollBar ? border : window.Width() - border - w;
    const TPoint corner(window.Left + left + w / 2, window.Top + window.Height() - border - h / 2);
    // Something else where the corner is, then the corner alone.
    HDC dc = GetWindowDC(grid->Handle());
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, TRect(0, 0, window.Width(), window.Height()), red);
    DeleteObject(red);
    ReleaseDC(grid->Handle(), dc);
    grid->InvalidateCorner();
    EXPECT_EQ(Shown(corner), c.painted ? ColorToRGB(c.face) : RGB(255, 0, 0));
    EXPECT_EQ(Shown(corner - TPoint(0, h)), RGB(255, 0, 0));  // the scroll bar above stays as it was
    SetWindowLong(grid->Handle(), GWL_EXSTYLE, exStyle & ~NativeInt(WS_EX_LEFTSCROLLBAR));
    grid->Invalidate();
    Pump();
  }
}

TEST_F(GridInvalidation, DataLeavesTheBlankRowAloneWithoutIt) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  ShowForm();
  ASSERT_EQ(grid->TotalOffset(), 0);
  Desktop().ClearInvalidationLog();
  grid->InvalidateData();
  EXPECT_EQ(OnlyMarked(grid), grid->BoxRect(0, 1, grid->ColCount() - 1, 3));
  // Without titles the title methods mark nothing.
  grid->SwitchOptions(TVnDBGridOptions{dgTitles}, false);
  Pump();
  Desktop().ClearInvalidationLog();
  grid->InvalidateTitles();
  grid->InvalidateTitle(grid->Columns()->GetColumn(0));
  EXPECT_TRUE(Marked(grid).empty());
}

TEST_F(GridInvalidation, AnExpandedColumnsTitleSpansItsChildren) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  TVnDBGridColumns* columns = grid->Columns();
  columns->Clear();
  for (const char* name : {"Name", "ID", "Amount", "Name"}) columns->Add()->SetFieldName(name);
  columns->GetColumn(0)->SetExpandCols(2);
  ShowForm();
  ASSERT_TRUE(columns->GetColumn(0)->Expanded());
  ASSERT_EQ(grid->TitleOffset(), 2);
  Desktop().ClearInvalidationLog();
  grid->InvalidateTitle(columns->GetColumn(0));
  // Its own title row, over the children and the column after them.
  EXPECT_EQ(OnlyMarked(grid), grid->BoxRect(1, 0, 4, 0));
  Desktop().ClearInvalidationLog();
  grid->InvalidateTitle(columns->GetColumn(3));  // a leaf at depth 0 reaches down both rows
  EXPECT_EQ(OnlyMarked(grid), grid->BoxRect(4, 0, 4, 1));
}

TEST_F(GridInvalidation, TileRepaintsTheGridWhenAColumnTilesThatWayOrAcrossTheGrid) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  ShowForm();
  TVnDBGridColumns* columns = grid->Columns();
  EXPECT_FALSE(grid->InvalidateTile(idTileCol));
  columns->GetColumn(2)->SetImageDraw(idTileGrid);
  Pump();
  Desktop().ClearInvalidationLog();
  EXPECT_TRUE(grid->InvalidateTile(idTileCol));
  EXPECT_EQ(OnlyMarked(grid), grid->ClientRect());
  columns->GetColumn(2)->SetVisible(false);  // hidden columns do not count
  EXPECT_FALSE(grid->InvalidateTile(idTileCol));
  columns->GetColumn(1)->SetImageDraw(idTileRow);
  EXPECT_TRUE(grid->InvalidateTile(idTileRow));
}

// A picture tiled down a column or along a row repaints whole when the records or the columns
// scroll, instead of moving pixels that would tear the tiles.
TEST_F(GridInvalidation, ScrollsRepaintWholeUnderTiledPictures) {
  TMemoryDataSet* hundred = MakeHundred(form);
  TVnDBGrid* grid = PlaceGrid(hundred);
  grid->SetWidth(120);
  ShowForm();
  grid->SetFocus();
  auto scrolled = [&] {
    for (const TInvalidationEntry& e : Desktop().InvalidationLogOf(grid->Handle()))
      if (e.Kind == ikScroll) return true;
    return false;
  };
  auto wholeMarked = [&] {
    for (const TRect& r : Marked(grid))
      if (r == grid->ClientRect()) return true;
    return false;
  };
  const Integer visible = grid->VisibleRowCount();
  for (Integer i = 0; i < visible; ++i) Input.Key(VK_DOWN);
  Input.Pump();
  Desktop().ClearInvalidationLog();
  Input.Key(VK_DOWN);
  EXPECT_TRUE(scrolled()) << "plain cells scroll";
  grid->Columns()->GetColumn(1)->SetImageDraw(idTileCol);
  Input.Pump();
  Desktop().ClearInvalidationLog();
  Input.Key(VK_DOWN);
  EXPECT_FALSE(scrolled());
  EXPECT_TRUE(wholeMarked());

  grid->Columns()->GetColumn(1)->SetImageDraw(idTileRow);
  Input.Pump();
  Desktop().ClearInvalidationLog();
  grid->SetLeftCol(grid->LeftCol() + 1);
  EXPECT_TRUE(wholeMarked()) << "the columns scrolled";
}

TEST_F(GridInvalidation, TheLockHoldsBackWholeRepaintsOfAGridWithoutDoubleBuffering) {
  auto* grid = PlaceGrid<TInvalidateLockGrid>(MakePeople(form));
  auto* locked = grid;
  grid->SetDoubleBuffered(false);
  ShowForm();
  // The row-count update raises the lock around its work.
  grid->UpdateRowCount();
  EXPECT_EQ(grid->InvalidateLock(), 0);

  Pump();
  Desktop().ClearInvalidationLog();
  locked->InvalidateLocked();
  EXPECT_TRUE(Marked(grid).empty());
  grid->SetDoubleBuffered(true);
  Pump();
  Desktop().ClearInvalidationLog();
  locked->InvalidateLocked();
  EXPECT_EQ(OnlyMarked(grid), grid->ClientRect());
}

TEST_F(GridInvalidation, PaintingNeverMovesTheCursor) {
  TMemoryDataSet* hundred = MakeHundred(form);
  auto* grid = PlaceGrid<TRecordPaintingGrid>(hundred);
  ShowForm();
  hundred->MoveBy(3);
  Pump();
  ASSERT_GT(grid->DataLink()->RecordCount(), 5);
  const TPoint firstRow = grid->CellPoint(1, 1);
  EXPECT_EQ(Shown(firstRow), ColorToRGB(TRecordPaintingGrid::ShadeOf(1)));
  grid->PaintedIds.clear();
  grid->Repaint();
  EXPECT_EQ(hundred->FieldByName("ID")->AsInteger(), 4);
  EXPECT_EQ(grid->DataLink()->ActiveRecord(), 3);
  ASSERT_FALSE(grid->PaintedIds.empty());
  EXPECT_EQ(grid->PaintedIds.front(), 1);

  // Drawing code that switches the record and raises: the record comes back all the same.
  grid->RaiseOnRow = 2;
  try {
    grid->Repaint();
  } catch (const Exception&) {
  }
  Application->ClearShownExceptions();
  grid->RaiseOnRow = -1;
  EXPECT_EQ(grid->DataLink()->ActiveRecord(), 3);
  EXPECT_EQ(hundred->FieldByName("ID")->AsInteger(), 4);
}

// The cell under the open editor is painted with the rest: where the editor leaves part of it
// uncovered, the cell shows.
TEST_F(GridInvalidation, TheCellUnderTheEditorIsPaintedToo) {
  TMemoryDataSet* hundred = MakeHundred(form);
  auto* grid = PlaceGrid<TRecordPaintingGrid>(hundred);
  ShowForm();
  hundred->MoveBy(3);
  grid->SetSelectedIndex(0);
  grid->SetFocus();
  grid->ShowEditor();
  Pump();
  ASSERT_TRUE(grid->EditorMode());
  ASSERT_NE(grid->InplaceEditor(), nullptr);
  ASSERT_TRUE(grid->InplaceEditor()->Visible());
  grid->PaintedIds.clear();
  grid->Repaint();
  EXPECT_NE(std::find(grid->PaintedIds.begin(), grid->PaintedIds.end(), 4), grid->PaintedIds.end());
  EXPECT_TRUE(grid->EditorMode()) << "the editor stays open";
  EXPECT_TRUE(grid->InplaceEditor()->Visible());
}

TEST_F(GridInvalidation, ARepaintDuringHeldWorkLeavesTheCurrentRecordWhereItWas) {
  TMemoryDataSet* hundred = MakeHundred(form);
  auto* grid = PlaceGrid<TRecordPaintingGrid>(hundred);
  ShowForm();
  hundred->MoveBy(3);
  Pump();
  const TPoint firstRow = grid->CellPoint(1, 1);
  ASSERT_EQ(Shown(firstRow), ColorToRGB(TRecordPaintingGrid::ShadeOf(1)));

  // The work holds the grid's picture and walks the dataset with its controls disabled.
  grid->Held = true;
  grid->HeldRow = grid->DataLink()->ActiveRecord();
  grid->HeldBookmark = hundred->Bookmark();
  hundred->DisableControls();

  // A step within the record window: the held rows are painted from the record buffers.
  hundred->Next();
  grid->PaintedIds.clear();
  grid->Repaint();
  EXPECT_EQ(hundred->FieldByName("ID")->AsInteger(), 5);
  ASSERT_FALSE(grid->PaintedIds.empty());
  EXPECT_EQ(grid->PaintedIds.front(), 1);
  EXPECT_EQ(Shown(firstRow), ColorToRGB(TRecordPaintingGrid::ShadeOf(1)));

  // Far away: the buffers hold other records, so the record rows keep their picture.
  hundred->Last();
  grid->Repaint();
  EXPECT_EQ(hundred->FieldByName("ID")->AsInteger(), 100);
  EXPECT_TRUE(hundred->Eof());
  EXPECT_EQ(Shown(firstRow), ColorToRGB(TRecordPaintingGrid::ShadeOf(1)));
  EXPECT_EQ(Shown(grid->CellPoint(1, 3)), ColorToRGB(TRecordPaintingGrid::ShadeOf(3)));

  hundred->EnableControls();
  grid->Held = false;
}

TEST_F(GridInvalidation, DisableGridHoldsThePictureOfItsRecordWhileTheWorkWalks) {
  TMemoryDataSet* hundred = MakeHundred(form);
  auto* grid = PlaceGrid<TRecordPaintingGrid>(hundred);
  ShowForm();
  hundred->MoveBy(3);
  Pump();
  const TPoint firstRow = grid->CellPoint(1, 1);

  grid->DisableGrid();
  hundred->Last();
  grid->Repaint();
  EXPECT_EQ(hundred->FieldByName("ID")->AsInteger(), 100);
  EXPECT_EQ(Shown(firstRow), ColorToRGB(TRecordPaintingGrid::ShadeOf(1)));

  grid->EnableGrid();
  EXPECT_EQ(hundred->FieldByName("ID")->AsInteger(), 4);
}

}  // namespace
