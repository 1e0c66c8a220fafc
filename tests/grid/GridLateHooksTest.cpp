// Hooks an application sets up after the grid was shown, and settings it changes while the grid
// runs, are heard from then on: the dataset's record test, a lookup result's text handler or
// format settings, and columns freed or moved, read back at once.
#include <functional>

#include "GridHookedTextsSupport.h"
#include "platform/db/FieldTypes.h"

using namespace gridtest;

namespace {

class GridLateHooks : public HookedTextsTest {
 public:
  using HookedTextsTest::people;
  using HookedTextsTest::person;
};

// The IDs the dataset shows, in order (the grid does not repaint at every record).
std::vector<int> ShownIds(TDataSet* ds) {
  ds->DisableControls();
  std::vector<int> ids = dbtest::ScanIds(ds, "ID");
  ds->EnableControls();
  return ids;
}

TEST_F(GridLateHooks, OnFilterRecordAssignedAfterTheGridWasShownDecidesEveryRecord) {
  TMemoryDataSet* ds = MakePeople(form);
  TVnDBGrid* plain = PlaceGrid(ds, "Late");
  ShowForm();
  TStrings* list = plain->FindColumn("Name")->FilterList();
  list->Add("Ann");
  ASSERT_EQ(ShownIds(ds), (std::vector<int>{1}));

  std::vector<int> asked;
  ds->SetOnFilterRecord(TFilterRecordEvent([&](TDataSet* d, bool& accept) {
    asked.push_back(d->FieldByName("ID")->AsInteger());
    accept = d->FieldByName("ID")->AsInteger() != 1;
  }));
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ShownIds(ds), (std::vector<int>{2, 3}));
  // Switched off and on again, the records are tested by the application's handler alone.
  asked.clear();
  ds->SetFiltered(false);
  ds->SetFiltered(true);
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ShownIds(ds), (std::vector<int>{2, 3}));

  // The lists changed again, the grid joins them with the application's test and gives the test
  // back to the dataset when they are cleared.
  list->Add("Bob");
  EXPECT_EQ(ShownIds(ds), (std::vector<int>{2}));
  list->Clear();
  asked.clear();
  EXPECT_EQ(ShownIds(ds), (std::vector<int>{2, 3}));
  ds->SetFiltered(false);
  ds->SetFiltered(true);
  EXPECT_FALSE(asked.empty());
  EXPECT_EQ(ShownIds(ds), (std::vector<int>{2, 3}));
  vcl::Free(plain);
  EXPECT_FALSE(asked.empty());
  ds->SetOnFilterRecord(TFilterRecordEvent());
}

// The format settings as they were, whatever a case changed.
struct TFormatSettingsScope {
  TFormatSettings Saved = FormatSettings;
  ~TFormatSettingsScope() { FormatSettings = Saved; }
};

// A lookup value column's texts follow what makes them after the column was first shown: a
// result field's OnGetText assigned later, an option that handler reads, the decimal separator.
TEST_F(GridLateHooks, LookupTextsFollowTheResultFieldsTextSourcesChangedAfterTheyWereShown) {
  struct TCase {
    const char* Name;
    THook Hook;
    std::function<void(GridLateHooks&, String& option)> Change;
    const char* Before;  // order 1's person (Bob, balance 12.5)
    const char* After;
  };
  auto titled = [](GridLateHooks& t, String& option) {
    t.people->FieldByName("Name")->OnGetText = [&option](TField* f, String& text, bool) {
      text = option + " " + f->AsString();
    };
  };
  const TCase cases[] = {
      {"OnGetText assigned after first shown", hkPlain, titled, "Bob", "Dr Bob"},
      {"an option OnGetText reads", hkPlain,
       [&](GridLateHooks& t, String& option) {
         titled(t, option);
         EXPECT_EQ(t.person->DisplayText(), "Dr Bob");
         option = "Prof";
       },
       "Bob", "Prof Bob"},
      {"the decimal separator changed", hkFormat, [](GridLateHooks&, String&) { FormatSettings.DecimalSeparator = U','; },
       "12.50", "12,50"},
      {"the currency string", hkCurrency,
       [](GridLateHooks&, String&) { FormatSettings.CurrencyString = "EUR "; }, "$12.50", "EUR 12.50"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFormatSettingsScope settings;
    String option = "Dr";
    Build(c.Hook);
    orders->First();
    ASSERT_EQ(person->DisplayText(), c.Before);
    ASSERT_TRUE(grid->SearchCell(smFirst, c.Before, {}));  // every text of the column read
    orders->First();
    c.Change(*this, option);
    EXPECT_EQ(person->DisplayText(), c.After) << "the cell";
    EXPECT_TRUE(grid->SearchCell(smFirst, c.After, {})) << "the search";
    EXPECT_EQ(CurrentId(), 1);
    people->FieldByName("Name")->OnGetText = nullptr;
  }
}

// What a program reads of the grid's layout: its grid columns with their widths, and the
// fields of its data columns.
std::string LayoutOf(TVnCustomDBGrid* grid) {
  std::string text = std::to_string(grid->ColCount()) + ":";
  for (Integer raw = 0; raw < grid->ColCount(); ++raw) text += " " + std::to_string(grid->ColWidths(raw));
  text += " |";
  for (Integer i = 0; i < grid->FieldCount(); ++i)
    text += " " + (grid->Fields(i) ? grid->Fields(i)->FieldName() : String("-"));
  return text;
}

// A column freed or moved outside a batch is laid out at once, whether the grid has a window
// or not: what a program reads right after is what it reads once the message loop ran.
TEST_F(GridLateHooks, AColumnFreedOrMovedIsLaidOutAtOnce) {
  struct TCase {
    const char* Name;
    std::function<void(TVnDBGridColumns*)> Change;
    const char* Layout;  // the indicator, then ID, Name and Amount as left
  };
  const TCase cases[] = {
      {"a column freed", [](TVnDBGridColumns* columns) { vcl::Free(columns->GetColumn(1)); }, "3: 11 41 63 | ID Amount"},
      {"a column moved", [](TVnDBGridColumns* columns) { columns->GetColumn(2)->SetIndex(0); },
       "4: 11 63 41 52 | Amount ID Name"},
      {"two columns freed", [](TVnDBGridColumns* columns) {
         vcl::Free(columns->GetColumn(0));
         vcl::Free(columns->GetColumn(0));
       },
       "2: 11 63 | Amount"},
  };
  TMemoryDataSet* ds = MakePeople(form);
  for (const bool window : {true, false}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (window ? " with a window" : " without a window"));
      TVnDBGrid* grid = TVnDBGrid::Create(form);
      auto* own = TDataSource::Create(grid);
      own->SetDataSet(ds);
      grid->SetDataSource(own);
      if (window) {
        grid->SetBounds(8, 8, 600, 300);
        grid->SetParent(form);
        ShowForm();
      }
      const Integer widths[] = {41, 52, 63};
      const char* names[] = {"ID", "Name", "Amount"};
      for (int i = 0; i < 3; ++i) {
        TVnColumn* column = grid->Columns()->Add();
        column->SetFieldName(names[i]);
        column->SetWidth(widths[i]);
      }
      grid->SetIndicatorWidth(11);
      if (window) Pump();
      ASSERT_EQ(grid->FieldCount(), 3);
      c.Change(grid->Columns());
      EXPECT_EQ(LayoutOf(grid), c.Layout) << "right after";
      Pump();
      EXPECT_EQ(LayoutOf(grid), c.Layout) << "after the message loop";
      vcl::Free(grid);
    }
  }
}

// Many columns moved and freed one by one: a hit test and a cell's rectangle read right after
// them, before the message loop, see the new columns.
TEST_F(GridLateHooks, ColumnsChangedOneByOneAreHitAndMeasuredRightAfter) {
  TMemoryDataSet* ds = MakePeople(form);
  TVnDBGrid* grid = TVnDBGrid::Create(form);
  auto* own = TDataSource::Create(grid);
  own->SetDataSet(ds);
  grid->SetDataSource(own);
  grid->SetBounds(8, 8, 600, 300);
  grid->SetParent(form);
  ShowForm();
  const Integer widths[] = {41, 52, 63};
  const char* names[] = {"ID", "Name", "Amount"};
  for (int i = 0; i < 3; ++i) {
    TVnColumn* column = grid->Columns()->Add();
    column->SetFieldName(names[i]);
    column->SetWidth(widths[i]);
  }
  Pump();
  const TRect before = grid->CellRect(1, 0);
  grid->Columns()->GetColumn(2)->SetIndex(0);  // Amount, ID, Name
  grid->Columns()->GetColumn(2)->SetIndex(1);  // Amount, Name, ID
  vcl::Free(grid->Columns()->GetColumn(2));    // Amount, Name
  const TRect first = grid->CellRect(1, 0);
  EXPECT_EQ(first.Left, before.Left);
  EXPECT_EQ(first.Right - first.Left, 63);
  const TRect second = grid->CellRect(2, 0);
  EXPECT_EQ(second.Right - second.Left, 52);
  EXPECT_EQ(grid->MouseCoord(second.Left + 2, second.Top + 2).X, 2);
  EXPECT_EQ(grid->MouseCoord(second.Right + 8, second.Top + 2).X, -1) << "nothing right of the last column";
  ASSERT_EQ(grid->FieldCount(), 2);
  EXPECT_EQ(grid->Fields(1)->FieldName(), "Name");
  vcl::Free(grid);
}

// A grid of the pack's own class with ID, Name, Amount and Note columns of distinct widths.
TVnDBGrid* PlaceWidthsGrid(TForm* form, TDataSet* ds, bool window) {
  TVnDBGrid* grid = TVnDBGrid::Create(form);
  auto* own = TDataSource::Create(grid);
  own->SetDataSet(ds);
  grid->SetDataSource(own);
  if (window) {
    grid->SetBounds(8, 8, 600, 300);
    grid->SetParent(form);
  }
  const Integer widths[] = {41, 52, 63, 74};
  const char* names[] = {"ID", "Name", "Amount", "ID"};
  for (int i = 0; i < 4; ++i) {
    TVnColumn* column = grid->Columns()->Add();
    column->SetFieldName(names[i]);
    column->SetWidth(widths[i]);
  }
  grid->SetIndicatorWidth(11);
  return grid;
}

// An application's OnColumnResize handler hears the layout of every column freed one by one,
// at the free, as it would on any grid: the layout is not held for a later read.
TEST_F(GridLateHooks, AnOnColumnResizeHandlerHearsTheLayoutOfEveryColumnFreedOneByOne) {
  TMemoryDataSet* ds = MakePeople(form);
  TVnDBGrid* grid = PlaceWidthsGrid(form, ds, true);
  ShowForm();
  Pump();
  std::vector<std::string> heard;  // the widths the grid had at each call
  grid->OnColumnResize = [&](TObject*) {
    std::string widths;
    for (Integer raw = 0; raw < grid->ColCount(); ++raw) widths += " " + std::to_string(grid->ColWidths(raw));
    heard.push_back(widths);
  };
  const char* after[] = {" 11 52 63 74", " 11 63 74", " 11 74"};
  for (const char* widths : after) {
    SCOPED_TRACE(widths);
    heard.clear();
    vcl::Free(grid->Columns()->GetColumn(0));
    ASSERT_FALSE(heard.empty()) << "not heard at the free";
    EXPECT_EQ(heard.back(), widths);
  }
  heard.clear();
  Pump();
  EXPECT_TRUE(heard.empty()) << "nothing left for the message loop";
  vcl::Free(grid);
}

// Code that holds the grid as the platform's base grid reads the new layout right after a
// column is freed or moved, with a window or without one.
TEST_F(GridLateHooks, TheBaseGridReadsTheNewLayoutRightAfterAColumnIsFreedOrMoved) {
  TMemoryDataSet* ds = MakePeople(form);
  for (const bool window : {true, false}) {
    SCOPED_TRACE(window ? "with a window" : "without a window");
    TVnDBGrid* grid = PlaceWidthsGrid(form, ds, window);
    if (window) {
      ShowForm();
      Pump();
    }
    TCustomGrid* base = grid;
    ASSERT_EQ(base->ColCount(), 5);
    vcl::Free(grid->Columns()->GetColumn(1));  // ID, Amount, ID
    EXPECT_EQ(base->ColCount(), 4);
    grid->Columns()->GetColumn(2)->SetIndex(0);  // ID(74), ID(41), Amount
    EXPECT_EQ(base->ColWidths(1), 74);
    EXPECT_EQ(base->ColWidths(3), 63);
    EXPECT_TRUE(base->TabStops(3));
    vcl::Free(grid->Columns()->GetColumn(0));  // ID(41), Amount
    EXPECT_EQ(base->ColCount(), 3);
    if (window) {
      const TRect cell = base->CellRect(2, 0);
      EXPECT_EQ(cell.Right - cell.Left, 63);
      EXPECT_EQ(base->MouseCoord(cell.Right + 8, cell.Top + 2).X, -1) << "nothing right of the last column";
    }
    vcl::Free(grid);
  }
}

// Counts the layout steps a descendant overrides.
class TLayoutCallsGrid : public TVnDBGrid {
  VCL_CLASS(TLayoutCallsGrid, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;
  int Layouts = 0, FieldMaps = 0, Attributes = 0;

 protected:
  void InternalLayout() override {
    ++Layouts;
    TVnDBGrid::InternalLayout();
  }
  void DefineFieldMap() override {
    ++FieldMaps;
    TVnDBGrid::DefineFieldMap();
  }
  void SetColumnAttributes() override {
    ++Attributes;
    TVnDBGrid::SetColumnAttributes();
  }
};

// Inside a batch of the columns each layout a column's creation or the grid's LayoutChanged
// closes reaches a descendant's layout steps; the batch's end lays out once more.
TEST_F(GridLateHooks, InsideAColumnBatchADescendantsLayoutStepsRunForEveryLayout) {
  TMemoryDataSet* ds = MakePeople(form);
  auto* grid = PlaceGrid<TLayoutCallsGrid>(ds, "Calls");
  ShowForm();
  grid->Columns()->Clear();
  Pump();
  grid->Layouts = grid->FieldMaps = grid->Attributes = 0;
  TVnDBGridColumns* columns = grid->Columns();
  columns->BeginUpdate();
  for (const char* name : {"ID", "Name"}) columns->Add()->SetFieldName(name);
  EXPECT_EQ(grid->Layouts, 2) << "one per column made";
  grid->LayoutChanged();
  EXPECT_EQ(grid->Layouts, 3);
  EXPECT_EQ(grid->FieldMaps, 3);
  EXPECT_EQ(grid->Attributes, 3);
  columns->EndUpdate();
  EXPECT_EQ(grid->Layouts, 4) << "the batch's end";
  EXPECT_EQ(grid->ColCount(), 3);
  Pump();
  EXPECT_EQ(grid->Layouts, 4) << "nothing left for the message loop";
}

}  // namespace
