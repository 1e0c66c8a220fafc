// The grid's layout: the row bands (titles per header level, data rows, the blank row and the
// total rows), row heights from the fonts, dragged rows as text lines, the deferred layout, and
// scaling.
#include <functional>

#include "GridTestSupport.h"
#include "grid/control/PackGridClass.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/SystemMetrics.h"

using namespace gridtest;

namespace {

// A grid that counts its layouts. It is declared plain, so that it takes the layout's shortcuts
// (a column laid out alone, a layout later) whose saving it counts.
class TLayoutCountingGrid : public TVnDBGrid {
  VCL_CLASS(TLayoutCountingGrid, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;
  int Layouts = 0;

 protected:
  void InternalLayout() override {
    ++Layouts;
    TVnDBGrid::InternalLayout();
  }
};
[[maybe_unused]] const bool kCountingGridDeclared = (DeclarePlainGridClass(typeid(TLayoutCountingGrid)), true);

class GridLayout : public GridFormTest {
 public:
  // The sum of every row's height and line: the total rows end at the client's bottom edge.
  static Integer RowsHeight(TVnCustomDBGrid* grid) {
    Integer height = 0;
    for (Integer row = 0; row < grid->RowCount(); ++row) height += grid->RowHeights(row) + grid->GetRowLineWidth();
    return height;
  }
  static bool DeferredLayoutQueued(TVnCustomDBGrid* grid) {
    TMsg msg;
    return PeekMessage(msg, grid->Handle(), CM_DEFERLAYOUT, CM_DEFERLAYOUT, PM_NOREMOVE);
  }
  // Stored columns P (heading the next two), C1, C2 and D on the people dataset.
  TVnDBGrid* TreeGrid() {
    TVnDBGrid* grid = PlaceGrid(MakePeople(form));
    TVnDBGridColumns* columns = grid->Columns();
    columns->Clear();
    for (const char* name : {"Name", "ID", "Amount", "Name"}) columns->Add()->SetFieldName(name);
    columns->GetColumn(0)->SetExpandCols(2);
    return grid;
  }
};

struct RowBandCase {
  const char* name;
  std::function<TVnDBGrid*(GridLayout&)> make;
  Integer titleRows;
  Integer bottomRows;  // blank row and total rows
};

TEST_F(GridLayout, RowBandsFollowHeaderLevelsAndTotalOptions) {
  auto people = [](GridLayout& t) { return t.PlaceGrid(MakePeople(t.form)); };
  const RowBandCase cases[] = {
      {"titles", people, 1, 0},
      {"no titles",
       [&](GridLayout& t) {
         TVnDBGrid* grid = people(t);
         grid->SwitchOptions(TVnDBGridOptions{dgTitles}, false);
         return grid;
       },
       0, 0},
      {"expanded column", [](GridLayout& t) { return t.TreeGrid(); }, 2, 0},
      {"collapsed column",
       [](GridLayout& t) {
         TVnDBGrid* grid = t.TreeGrid();
         grid->Columns()->GetColumn(0)->SetExpanded(false);
         return grid;
       },
       1, 0},
      {"blank row", [&](GridLayout& t) {
         TVnDBGrid* grid = people(t);
         grid->SwitchOptionsEx(TVnDBGridOptionsEx{dgBlankRow}, true);
         return grid;
       },
       1, 1},
      {"footer brings the blank row",
       [&](GridLayout& t) {
         TVnDBGrid* grid = people(t);
         grid->SetOptionsEx(TVnDBGridOptionsEx{dgTotalFooter});
         return grid;
       },
       1, 2},
      {"header, two value rows and footer",
       [&](GridLayout& t) {
         TVnDBGrid* grid = people(t);
         grid->Columns()->GetColumn(2)->TotalValues()->Add();
         grid->Columns()->GetColumn(2)->TotalValues()->Add();
         grid->SwitchOptionsEx(TVnDBGridOptionsEx{dgTotalHeader, dgTotalValues, dgTotalFooter}, true);
         return grid;
       },
       1, 5},
      {"rows of the totals dataset",
       [&](GridLayout& t) {
         TVnDBGrid* grid = people(t);
         TMemoryDataSet* sums = dbtest::MakePeople({{1, "A", 1}, {2, "B", 2}, {3, "C", 3}}, t.form);
         sums->SetName("Sums");
         TDataSource* sumsSource = TDataSource::Create(t.form);
         sumsSource->SetDataSet(sums);
         grid->Totals()->SetDataSource(sumsSource);
         grid->SetOptionsEx(TVnDBGridOptionsEx{dgTotalFields});
         return grid;
       },
       1, 4},
  };
  for (const RowBandCase& c : cases) {
    SCOPED_TRACE(c.name);
    TVnDBGrid* grid = c.make(*this);
    ShowForm();
    EXPECT_EQ(grid->TitleOffset(), c.titleRows);
    EXPECT_EQ(grid->FixedRows(), c.titleRows);
    EXPECT_EQ(grid->TotalOffset(), c.bottomRows);
    EXPECT_EQ(grid->GetDataRowCount(), 3);
    EXPECT_EQ(grid->RowCount(), c.titleRows + 3 + c.bottomRows);
    for (Integer row = c.titleRows; row < c.titleRows + 3; ++row) EXPECT_EQ(grid->RowHeights(row), grid->DefaultRowHeight());
    if (c.bottomRows > 0) {
      for (Integer row = grid->RowCount() - c.bottomRows + 1; row < grid->RowCount(); ++row)
        EXPECT_EQ(grid->RowHeights(row), grid->TotalRowHeight());
      EXPECT_EQ(grid->GetTotalHeight(), (c.bottomRows - 1) * (grid->TotalRowHeight() + grid->GetRowLineWidth()));
      EXPECT_EQ(RowsHeight(grid), grid->ClientHeight());  // the blank row pushes the totals down
    }
    vcl::Free(form);
    form = TForm::Create(nullptr);
    form->SetName("Form1");
    form->SetBounds(50, 50, 640, 400);
  }
}

// Text heights follow each font: this metrics service makes a font's text 5/4 of its height.
TEST_F(GridLayout, RowHeightsComeFromTheFonts) {
  vcl::TTextMetricsScope sized{vcl::CreateFixedTextMetrics(0, 0)};
  TVnDBGrid* grid = TreeGrid();
  grid->Font()->SetHeight(-20);       // text 25
  grid->TitleFont()->SetHeight(-12);  // text 15
  grid->HeaderFont()->SetHeight(-8);  // text 10
  grid->GridStyle()->SetDataRowSpace(2);
  grid->GridStyle()->SetTitleRowSpace(4);
  grid->GridStyle()->SetHeaderRowSpace(1);
  grid->SetLinesCount(2);
  ShowForm();
  const Integer line = grid->GetRowLineWidth();
  EXPECT_EQ(grid->LineHeight(), 25);
  EXPECT_EQ(grid->DefaultRowHeight(), 2 * 25 + 2 + line);
  EXPECT_EQ(grid->RowHeights(0), 15 + 4);  // the expanded column's level
  EXPECT_EQ(grid->RowHeights(1), 15 + 4);  // the children's level

  // A leaf title at the top level spans both rows: what the upper row lacks goes to the lower.
  TVnColumn* d = grid->Columns()->GetColumn(3);
  d->Title()->Font()->SetHeight(-40);  // text 50
  EXPECT_EQ(grid->RowHeights(0), 15 + 4);
  EXPECT_EQ(grid->RowHeights(1), 50 + 4 - (15 + 4));

  // A header line above a title adds the header row height.
  d->Title()->Font()->SetHeight(-12);
  grid->Columns()->GetColumn(1)->Title()->SetHeader("Money|Sums");
  EXPECT_EQ(grid->HeaderRowHeight(), 10 + 1 + line);
  EXPECT_EQ(grid->RowHeights(1), 15 + 4 + 2 * grid->HeaderRowHeight());  // two header lines
  EXPECT_EQ(grid->GetTitleHeight(), grid->RowHeights(0) + grid->RowHeights(1) + 2 * line);

  // Total rows take the tallest total font times the totals' lines.
  grid->Totals()->SetLinesCount(2);
  grid->Columns()->GetColumn(2)->TotalFooter()->Font()->SetHeight(-16);  // text 20
  grid->SetOptionsEx(TVnDBGridOptionsEx{dgTotalFooter});
  EXPECT_EQ(grid->TotalRowHeight(), 2 * 20 + grid->GridStyle()->TotalRowSpace());
  EXPECT_EQ(grid->RowHeights(grid->RowCount() - 1), grid->TotalRowHeight());
}

// The visual style presets load all six spaces and margins, and the data rows follow; vsDefault
// takes the XP values on a themed grid and the standard ones on another while it reads vsDefault,
// and is resolved again when the fixed theme switches the grid's look; a space set by hand makes
// the style custom.
TEST_F(GridLayout, VisualStylePresetsLoadTheSpacesAndTheRowsFollow) {
  vcl::TTextMetricsScope sized{vcl::CreateFixedTextMetrics(0, 0)};
  TVnDBGrid* grid = TreeGrid();
  grid->Font()->SetHeight(-20);  // text 25
  ShowForm();
  TVnGridStyle* style = grid->GridStyle();
  struct Spaces {
    Integer data, header, titleMargin, title, totalMargin, total;
  };
  const Spaces standard{3, 4, 0, 4, 0, 4}, xp{4, 8, 1, 8, 0, 8};
  auto expectSpaces = [&](const Spaces& s) {
    EXPECT_EQ(style->DataRowSpace(), s.data);
    EXPECT_EQ(style->HeaderRowSpace(), s.header);
    EXPECT_EQ(style->TitleColMargin(), s.titleMargin);
    EXPECT_EQ(style->TitleRowSpace(), s.title);
    EXPECT_EQ(style->TotalColMargin(), s.totalMargin);
    EXPECT_EQ(style->TotalRowSpace(), s.total);
    EXPECT_EQ(grid->DefaultRowHeight(), 25 + s.data + grid->GetRowLineWidth());
  };
  struct Case {
    const char* name;
    TFixedTheme theme;
    TVisualStyle set;
    TVisualStyle reads;
  } cases[] = {{"standard", ftDefault, vsStandard, vsStandard},
               {"xp", ftNone, vsXPStyle, vsXPStyle},
               {"default, themed", ftDefault, vsDefault, vsDefault},
               {"default, not themed", ftNone, vsDefault, vsDefault}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->SetFixedTheme(c.theme);
    style->SetDataRowSpace(9);  // custom: the preset below has to load every value
    style->SetTitleColMargin(9);
    style->SetVisualStyle(c.set);
    EXPECT_EQ(style->VisualStyle(), c.reads);
    const bool xpValues = c.set == vsXPStyle || (c.set == vsDefault && grid->IsGridThemed(false));
    expectSpaces(xpValues ? xp : standard);
  }
  // vsDefault is resolved again when the fixed theme changes the grid's look.
  const bool themed = grid->IsGridThemed(false);
  grid->SetFixedTheme(ftDefault);
  EXPECT_EQ(style->VisualStyle(), vsDefault);
  expectSpaces(grid->IsGridThemed(false) ? xp : standard);
  EXPECT_NE(themed, grid->IsGridThemed(false));
  // A space set by hand: custom, and the rows follow.
  style->SetDataRowSpace(6);
  EXPECT_EQ(style->VisualStyle(), vsCustom);
  EXPECT_EQ(grid->DefaultRowHeight(), 25 + 6 + grid->GetRowLineWidth());
}

TEST_F(GridLayout, HeaderRowsAreFoundUnderTheMouse) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  TVnColumn* amount = grid->Columns()->GetColumn(2);
  amount->Title()->SetHeader("Money|Sums");
  ShowForm();
  const TRect cell = grid->CellRect(grid->DataToRawColumn(2), 0);
  const Integer h = grid->HeaderRowHeight();
  ASSERT_GT(h, 0);
  EXPECT_EQ(grid->HeaderRow(cell.Top, amount), 0);
  EXPECT_EQ(grid->HeaderRow(cell.Top + h, amount), 1);
  EXPECT_EQ(grid->HeaderRow(cell.Top + 2 * h, amount), -1);  // the caption below the headers
  EXPECT_EQ(grid->HeaderRow(cell.Top, grid->Columns()->GetColumn(0)), -1);

  // A header shared with the left neighbour spans both cells; the caption row stays the column's.
  TVnColumn* name = grid->Columns()->GetColumn(1);
  name->Title()->SetHeader("Money|Names");
  const TRect left = grid->CellRect(grid->DataToRawColumn(1), 0);
  TRect text;
  const TRect shared = grid->HeaderRect(amount, 0, cell, text);
  EXPECT_EQ(shared.Left, left.Left);
  EXPECT_EQ(shared.Right, cell.Right);
  EXPECT_EQ(shared.Top, cell.Top);
  EXPECT_EQ(shared.Bottom, cell.Top + h);
  EXPECT_EQ(text.Left, shared.Left);
  const TRect own = grid->HeaderRect(amount, 1, cell, text);
  EXPECT_EQ(own.Left, cell.Left);  // "Sums" and "Names" differ

  grid->SwitchOptions(TVnDBGridOptions{dgTitleHeaders}, false);
  EXPECT_EQ(grid->HeaderRow(cell.Top, amount), -1);
}

TEST_F(GridLayout, ADraggedDataRowBecomesTextLines) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  grid->SetLinesCountMax(5);
  ShowForm();
  int resizes = 0;
  grid->OnRowResize = [&](TObject*) { ++resizes; };
  ASSERT_EQ(grid->LineHeight(), 13);
  ASSERT_EQ(grid->GetRowLineWidth(), 1);
  grid->SetRowHeights(2, 60);  // (60 - 1 - 6 - 3) div 13 + 1
  EXPECT_EQ(grid->LinesCount(), 4);
  EXPECT_EQ(grid->RowHeights(2), grid->DefaultRowHeight());  // all data rows follow the lines
  EXPECT_EQ(resizes, 1);
  grid->SetRowHeights(2, 200);  // held at the maximum
  EXPECT_EQ(grid->LinesCount(), 5);
  grid->SetRowHeights(2, 2);
  EXPECT_EQ(grid->LinesCount(), 1);

  // The user drags the lower border of the first data row in the indicator column.
  const TRect cell = grid->CellRect(0, 1);
  const TPoint from = grid->ClientToScreen(TPoint(cell.Left + 4, cell.Bottom));
  Input.Drag(from, TPoint(from.X, from.Y + 30));
  Pump();
  EXPECT_EQ(grid->LinesCount(), 3);  // (DefaultRowHeight + 30 - 1 - 6 - 3) div 13 + 1
}

// Columns added one by one inside the columns' batch lay the grid out once, at the batch's end,
// however many they are, shown or without a parent; the grid then shows every column.
TEST_F(GridLayout, ColumnsAddedInABatchLayOutOnceAtItsEnd) {
  auto* shown = PlaceGrid<TLayoutCountingGrid>(MakePeople(form));
  ShowForm();
  auto* loose = TLayoutCountingGrid::Create(form);
  loose->SetDataSource(shown->DataSource());
  for (TLayoutCountingGrid* grid : {shown, loose}) {
    for (int count : {3, 90}) {
      TVnDBGridColumns* columns = grid->Columns();
      columns->Clear();
      Pump();
      const int before = grid->Layouts;
      columns->BeginUpdate();
      for (int i = 0; i < count; ++i) columns->Add()->SetFieldName(i % 2 ? "Name" : "Amount");
      EXPECT_EQ(grid->Layouts, before) << count;
      columns->EndUpdate();
      Pump();
      EXPECT_EQ(grid->Layouts - before, 1) << count;
      EXPECT_EQ(grid->ColCount(), count + 1) << count;  // and the indicator
      EXPECT_EQ(columns->GetColumn(count - 1)->Field(), grid->DataSource()->DataSet()->FieldByName(count % 2 ? "Amount" : "Name"));
    }
  }

  // Widths set on each column of the grid without a parent are taken at once; the layout waits
  // for the grid's window and runs when it is made.
  const int before = loose->Layouts;
  for (Integer i = 0; i < loose->Columns()->Count(); ++i) loose->Columns()->GetColumn(i)->SetWidth(30 + i % 7);
  EXPECT_EQ(loose->Layouts, before);
  EXPECT_EQ(loose->ColWidths(5), 30 + 4);
  EXPECT_TRUE(loose->LayoutPending());
  loose->SetParent(form);
  loose->HandleNeeded();
  Pump();
  EXPECT_GT(loose->Layouts, before);
  EXPECT_FALSE(loose->LayoutPending());
  EXPECT_EQ(loose->ColWidths(5), 30 + 4);
}

// Columns added, moved or freed one by one outside a batch lay the grid out at once, with a
// window or without, as code reads the grid's columns and fields right after; a column added to
// stored columns lays out only itself. The grid then reads as after the same changes in a batch:
// the same columns, fields, field map, grid columns, fixed columns and widths.
TEST_F(GridLayout, ColumnsChangedOneByOneLayOutOnceAsTheirBatch) {
  constexpr Integer kFields = 30;
  auto* wide = TMemoryDataSet::Create(form);
  for (Integer i = 0; i < kFields; ++i) wide->FieldDefs()->Add("F" + std::to_string(i), ftInteger);
  wide->CreateDataSet();
  wide->Append();
  wide->Fields()->Fields(0)->SetAsInteger(1);
  wide->Post();
  struct TCase {
    const char* Name;
    bool Rebuild;  // starts from the fields' columns, else from none
    std::function<void(TVnDBGridColumns*)> Change;
  };
  const TCase cases[] = {
      {"added", false,
       [](TVnDBGridColumns* columns) {
         TVnGridDataLink* link = columns->Grid()->DataLink();
         for (Integer i = kFields - 1; i >= 0; --i) {
           TVnColumn* column = columns->Add();
           column->SetFieldName("F" + std::to_string(i));
           if (i == kFields - 4) columns->Grid()->SetFixedCols(2);
           if (columns->UpdateCount() > 0 || !link->Active()) continue;
           // The field map is current right after each column's addition and naming.
           ASSERT_EQ(link->FieldCount(), columns->Count()) << i;
           for (Integer c = 0; c < columns->Count(); ++c)
             ASSERT_EQ(link->Fields(c), columns->GetColumn(c)->Field()) << i << " " << c;
         }
       }},
      {"moved", true,
       [](TVnDBGridColumns* columns) {
         for (int i = 0; i < 12; ++i) columns->GetColumn(columns->Count() - 1)->SetIndex(i % 3);
       }},
      {"freed", true,
       [](TVnDBGridColumns* columns) {
         for (Integer i = columns->Count() - 1; i >= 0; i -= 2) vcl::Free(columns->GetColumn(i));
       }},
      {"mixed", true,
       [](TVnDBGridColumns* columns) {
         vcl::Free(columns->GetColumn(3));
         columns->Add()->SetFieldName("F3");
         columns->GetColumn(columns->Count() - 1)->SetIndex(0);
         columns->GetColumn(5)->SetWidth(77);
         vcl::Free(columns->GetColumn(10));
       }},
  };
  auto layoutOf = [](TVnCustomDBGrid* grid) {
    std::string text = std::to_string(grid->ColCount()) + " " + std::to_string(grid->FixedCols()) + ":";
    for (Integer raw = 0; raw < grid->ColCount(); ++raw) text += " " + std::to_string(grid->ColWidths(raw));
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) {
      TVnColumn* column = grid->Columns()->GetColumn(i);
      TField* mapped = grid->DataLink()->Fields(i);
      text += " " + column->FieldName() + "=" + (column->Field() ? column->Field()->FieldName() : "-") + "/" +
              (mapped ? mapped->FieldName() : "-");
    }
    return text;
  };
  auto* single = PlaceGrid<TLayoutCountingGrid>(wide, "Single");
  auto* batched = PlaceGrid<TLayoutCountingGrid>(wide, "Batched");
  batched->SetTop(320);
  auto* loose = TLayoutCountingGrid::Create(form);
  loose->SetDataSource(single->DataSource());
  ShowForm();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (TLayoutCountingGrid* grid : {single, batched, loose}) {
      grid->Columns()->Clear();
      if (c.Rebuild) grid->Columns()->RebuildColumns();
    }
    Pump();
    const int before = single->Layouts;
    c.Change(single->Columns());
    c.Change(loose->Columns());
    // Added to stored columns, a column is laid out alone: only the first (which replaces the
    // default columns) and the fixed columns' change lay the grid out whole.
    if (!c.Rebuild) {
      EXPECT_LE(single->Layouts - before, 2);
    }
    const std::string rightAfter = layoutOf(single);
    batched->Columns()->BeginUpdate();
    c.Change(batched->Columns());
    batched->Columns()->EndUpdate();
    EXPECT_EQ(rightAfter, layoutOf(batched)) << "read right after the change";
    EXPECT_EQ(loose->ColCount(), batched->ColCount()) << "without a window";
    Pump();
    EXPECT_EQ(layoutOf(single), layoutOf(batched));
  }
  // The grid without a window reads the same once it has one.
  loose->SetParent(form);
  loose->HandleNeeded();
  Pump();
  EXPECT_EQ(layoutOf(loose), layoutOf(batched));
}

TEST_F(GridLayout, ADeferredLayoutLeavesTheOpenBatchAlone) {
  auto* grid = PlaceGrid<TLayoutCountingGrid>(MakePeople(form));
  ShowForm();
  ASSERT_TRUE(grid->HandleAllocated());

  // The message arrives inside someone's batch: the batch keeps its level and lays out at its end.
  grid->BeginLayout();
  const int before = grid->Layouts;
  PostMessage(grid->Handle(), CM_DEFERLAYOUT, 0, 0);
  Pump();
  EXPECT_EQ(grid->LayoutLock(), 1);
  EXPECT_TRUE(grid->UpdateLocked());
  EXPECT_TRUE(grid->LayoutPending());
  EXPECT_EQ(grid->Layouts, before);
  grid->EndLayout();
  EXPECT_EQ(grid->Layouts, before + 1);
  EXPECT_FALSE(grid->LayoutPending());
  EXPECT_FALSE(grid->UpdateLocked());
  EXPECT_FALSE(DeferredLayoutQueued(grid));

  // Inside a plain update the message waits for the update's end, then comes again.
  grid->BeginUpdate();
  PostMessage(grid->Handle(), CM_DEFERLAYOUT, 0, 0);
  Pump();
  EXPECT_EQ(grid->Layouts, before + 1);
  grid->EndUpdate();
  EXPECT_TRUE(DeferredLayoutQueued(grid));
  Pump();
  EXPECT_EQ(grid->Layouts, before + 2);
  EXPECT_EQ(grid->LayoutLock(), 0);

  // Any number of deferrals queue one message and give one layout.
  for (int i = 0; i < 3; ++i) {
    grid->BeginLayout();
    grid->DeferLayout();
  }
  EXPECT_EQ(grid->LayoutLock(), 0);
  EXPECT_EQ(grid->Layouts, before + 2);
  Pump();
  EXPECT_EQ(grid->Layouts, before + 3);
  EXPECT_FALSE(DeferredLayoutQueued(grid));
}

// The grid's stretch bounds hold columns without bounds of their own.
TEST_F(GridLayout, StretchBoundsOfTheGridHoldFreeColumns) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  grid->Columns()->SetState(csCustomized);
  TVnDBGridColumns* c = grid->Columns();
  ShowForm();
  grid->SetStretchMode(true);
  for (Integer i = 0; i < 3; ++i) c->GetColumn(i)->SetWidthBase(100);
  c->GetColumn(2)->SetWidthMax(120);  // its own bound comes first
  grid->SetStretchWidthMax(150);
  EXPECT_EQ(c->GetColumn(0)->Width(), 150);
  EXPECT_EQ(c->GetColumn(0)->LockWidth(), 4);
  EXPECT_EQ(c->GetColumn(2)->Width(), 120);
  EXPECT_EQ(c->GetColumn(2)->LockWidth(), 2);
  EXPECT_LT(grid->GetColumnsWidth(), grid->ClientWidth());

  grid->SetStretchWidthMax(-1);
  grid->SetStretchWidthMin(400);  // every share is below: all held at the minimum
  EXPECT_EQ(c->GetColumn(0)->Width(), 400);
  EXPECT_EQ(c->GetColumn(1)->LockWidth(), 3);
  EXPECT_EQ(grid->StretchWidthMin(), 400);
  grid->SetStretchWidthMax(300);  // a maximum is never below the minimum
  EXPECT_EQ(grid->StretchWidthMax(), 400);
}

TEST_F(GridLayout, ScrollingReportsTheFirstDataColumnAndMovesTheManagedGrid) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  TVnDBGrid* managed = PlaceGrid(people, "Grid2");
  managed->SetMasterGrid(grid);
  for (TVnDBGrid* g : {grid, managed})
    for (Integer i = 0; i < 3; ++i) g->Columns()->GetColumn(i)->SetWidth(400);
  ShowForm();
  std::vector<Integer> reported;
  grid->OnColumnScroll = [&](TObject*, Integer left) { reported.push_back(left); };
  grid->SetLeftCol(2);
  EXPECT_EQ(reported, std::vector<Integer>{1});
  EXPECT_EQ(managed->LeftCol(), 2);
  EXPECT_EQ(grid->DataLeftCol(), 1);
  grid->SetLeftCol(0);  // never onto the indicator
  EXPECT_EQ(grid->LeftCol(), 1);
}

TEST_F(GridLayout, ScalingTakesWidthsBoundsAndFontsAlong) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  grid->Columns()->SetState(csCustomized);
  TVnColumn* name = grid->Columns()->GetColumn(1);
  name->SetWidthMin(20);
  name->SetLookupListWidths("10;20;x");
  name->Title()->Font()->SetHeight(-10);
  grid->SetStretchWidthMin(40);
  grid->SetParentFont(false);
  grid->TitleFont()->SetHeight(-12);
  const Integer fontHeight = grid->Font()->Height();
  grid->ScaleColumnsBy(3, 2, false);
  EXPECT_EQ(grid->IndicatorWidth(), 30);
  EXPECT_EQ(grid->StretchWidthMin(), 60);
  EXPECT_EQ(grid->StretchWidthMax(), -1);  // no bound stays no bound
  EXPECT_EQ(grid->DefaultWidthMin(), -1);
  EXPECT_EQ(name->WidthMin(), 30);
  EXPECT_EQ(name->WidthMax(), -1);
  EXPECT_EQ(name->LookupListWidths(), "15;30;0");
  EXPECT_EQ(name->Title()->Font()->Height(), -15);
  EXPECT_EQ(grid->TitleFont()->Height(), -18);
  EXPECT_EQ(grid->Font()->Height(), fontHeight);  // the grid's own font only when asked
}

// A parent's font growing by half: with dgScaleByParentFont the columns grow with it (the
// scale change leaves them alone under that option); without it only the fonts follow.
TEST_F(GridLayout, AParentFontChangeScalesTheColumnsUnderScaleByParentFont) {
  struct Case {
    const char* name;
    bool scaleByFont;
    bool parentFont;
    Integer width, widthMin, indicator;  // after the parent's font went from -12 to -18
  };
  const Case cases[] = {
      {"scaled by the parent's font", true, true, 120, 30, 30},
      {"without the option", false, true, 80, 20, 20},
      {"with a font of its own", true, false, 80, 20, 20},
  };
  Integer n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->Font()->SetHeight(-12);
    const String name = "Grid" + IntToStr(++n);
    TMemoryDataSet* people = MakePeople(form);
    people->SetName("People" + IntToStr(n));
    TVnDBGrid* grid = PlaceGrid(people, name.c_str());
    grid->Columns()->SetState(csCustomized);
    if (c.scaleByFont) grid->SwitchOptionsExt(TVnDBGridOptionsExt{dgScaleByParentFont}, true);
    if (!c.parentFont) grid->SetParentFont(false);
    ASSERT_EQ(grid->ParentFont(), c.parentFont);
    TVnColumn* column = grid->Columns()->GetColumn(1);
    column->SetWidth(80);
    column->SetWidthMin(20);
    grid->SetIndicatorWidth(20);
    ShowForm();

    form->Font()->SetHeight(-18);
    Pump();
    EXPECT_EQ(grid->Font()->Height(), c.parentFont ? -18 : -12);
    EXPECT_EQ(grid->TitleFont()->Height(), c.parentFont ? -18 : -12);
    EXPECT_EQ(column->Width(), c.width);
    EXPECT_EQ(column->WidthMin(), c.widthMin);
    EXPECT_EQ(grid->IndicatorWidth(), c.indicator);
    EXPECT_EQ(grid->ColWidths(2), c.width) << "the grid shows the column as wide";
    form->Hide();
    vcl::Free(grid);
  }
}

TEST_F(GridLayout, AdjustedColumnsMayLeaveRoomForAButton) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  TVnColumn* name = grid->Columns()->GetColumn(1);
  const Integer designed = name->DesignedWidth();
  name->SetWidth(designed + 50);
  grid->AdjustColumnsWidth(false, true);
  EXPECT_EQ(name->Width(), designed + GetSystemMetricsForDpi(SM_CXHSCROLL, grid->CurrentPPI()) + 1);
  grid->AdjustColumnsWidth(false, false);
  EXPECT_EQ(name->Width(), designed);
  EXPECT_EQ(grid->LayoutLock(), 0);
}

}  // namespace
