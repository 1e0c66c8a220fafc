// Multi-selection as a user makes it: Ctrl and Shift clicks, Shift with the keys, Ctrl+A,
// dragging over rows, titles that select columns and blocks of cells; and the selection kept
// by key values across a re-sort, a refilter and a reopening, with membership answered right
// after the dataset's own order changes.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "demo/sampledb/SampleData.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/model/Column.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Timers.h"
#include "tests/grid/GridOrderTestSupport.h"

namespace gridtest {
namespace {

using IdSet = std::set<Integer>;

class GridMultiSelect : public GridOrderTest {
 protected:
  void SetUp() override {
    GridOrderTest::SetUp();
    Input.Reset();
    connection = TADOConnection::Create(form);
    connection->SetConnectionString(":memory:");
    connection->Open();
    sampledb::WriteSampleDatabase(connection->Database(), sampledb::SizesFor(200), 5);
    orders = TADOTable::Create(form);
    orders->SetConnection(connection);
    orders->SetCursorLocation(clUseClient);
    orders->SetTableName("orders");
    orders->Open();
    grid = PlaceSortingGrid(orders);
    for (const char* name : {"id", "customer", "status", "amount"}) grid->Columns()->Add()->SetFieldName(name);
    grid->SetOptions(grid->Options() + dgMultiSelect + dgExtendedSelect);
    grid->SetKeyFields("id");
    ShowForm();
    grid->SetFocus();
    Pump();
    top = grid->TitleOffset();
  }
  void TearDown() override {
    Input.Reset();
    GridOrderTest::TearDown();
  }

  Integer RawColumn(const char* field) { return grid->DataToRawColumn(ColumnOf(grid, field)->Index()); }
  Integer DataColumn(const char* field) { return ColumnOf(grid, field)->Index(); }
  TPoint CellCentre(Integer rawCol, Integer rawRow) {
    const TRect r = grid->CellRect(rawCol, rawRow);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  void ClickCell(const char* field, Integer rawRow, TShiftState shift = {}) {
    Input.Click(grid, CellCentre(RawColumn(field), rawRow), mbLeft, shift);
    Input.Wait(1000);  // past the double-click time
  }
  void Key(Word key, TShiftState shift = {}) {
    Input.Key(key, shift);
    Pump();
  }
  Integer Id() { return orders->FieldByName("id")->AsInteger(); }
  // The ids of the selected records; the record and its screen row stay as they were.
  IdSet SelectedIds() {
    IdSet ids;
    grid->DisablePosition();
    for (Integer i = 0; i < grid->SelectedRows()->Count(); ++i) {
      orders->GotoBookmark(grid->SelectedRows()->Items(i));
      ids.insert(Id());
    }
    grid->EnablePosition(false);
    Pump();
    return ids;
  }
  // The painting's question for the record with that id (a shown one), in that column: asked
  // as the painting asks it, with the record's buffer row made the active record.
  bool CellSelected(Integer id, const char* field) {
    TVnGridDataLink* link = grid->DataLink();
    const Integer active = link->ActiveRecord();
    bool selected = false, shown = false;
    for (Integer r = 0; r < link->RecordCount() && !shown; ++r) {
      link->SetActiveRecord(r);
      shown = Id() == id;
      if (shown) selected = grid->IsCellMultiSelected(DataColumn(field));
    }
    link->SetActiveRecord(active);
    EXPECT_TRUE(shown) << "id " << id << " is not shown";
    return selected;
  }
  static IdSet Range(Integer from, Integer to) {
    IdSet ids;
    for (Integer id = from; id <= to; ++id) ids.insert(id);
    return ids;
  }

  TADOConnection* connection = nullptr;
  TADOTable* orders = nullptr;
  TVnDBGrid* grid = nullptr;
  Integer top = 0;
};

TEST_F(GridMultiSelect, ClicksAndKeysSelectRows) {
  const Integer total = orders->RecordCount();
  // A plain click selects the pressed row and makes it the anchor; Ctrl adds and removes rows.
  ClickCell("status", top + 1);
  EXPECT_EQ(SelectedIds(), IdSet({2}));
  ClickCell("status", top + 4, {ssCtrl});
  ClickCell("status", top + 6, {ssCtrl});
  EXPECT_EQ(SelectedIds(), IdSet({2, 5, 7}));
  ClickCell("status", top + 4, {ssCtrl});
  EXPECT_EQ(SelectedIds(), IdSet({2, 7}));

  // Shift reaches from the anchor (the last Ctrl-clicked row, 5) to the pressed row, and only that.
  ClickCell("status", top + 8, {ssShift});
  EXPECT_EQ(SelectedIds(), Range(5, 9));
  ClickCell("status", top + 2, {ssShift});
  EXPECT_EQ(SelectedIds(), Range(3, 5));

  // Shift+Down extends from the anchor, Shift+Up shrinks back; a plain step starts afresh.
  ClickCell("status", top + 1);
  Key(VK_DOWN, {ssShift});
  Key(VK_DOWN, {ssShift});
  EXPECT_EQ(SelectedIds(), Range(2, 4));
  Key(VK_UP, {ssShift});
  EXPECT_EQ(SelectedIds(), Range(2, 3));
  EXPECT_TRUE(CellSelected(3, "amount"));
  EXPECT_FALSE(CellSelected(4, "amount"));
  Key(VK_DOWN);
  EXPECT_TRUE(SelectedIds().empty());

  // Shift+Ctrl+End takes every record from the current one to the last.
  ASSERT_EQ(Id(), 4);
  Key(VK_END, {ssShift, ssCtrl});
  EXPECT_EQ(SelectedIds(), Range(4, total));
  EXPECT_EQ(Id(), total);

  // Ctrl+A selects all, announced as one clear and one select per record; Ctrl+Z none.
  Integer clears = 0, selects = 0, notices = 0;
  grid->OnRowSelect = [&](TObject*, TSelectAction action) {
    clears += action == saClear;
    selects += action == saSelect;
  };
  grid->OnSelectionChanged = [&](TObject*) { ++notices; };
  Key('A', {ssCtrl});
  EXPECT_EQ(grid->SelectedRows()->Count(), total);
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(selects, total);
  AdvanceTime(DelayInterval);  // the end-of-selection notice waits for the delay
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(grid->SelectionAnchor(), orders->Bookmark());
  Key('Z', {ssCtrl});
  EXPECT_EQ(grid->SelectedRows()->Count(), 0);
}

TEST_F(GridMultiSelect, DraggingOverRowsSelectsThemAndTurningBackUnselects) {
  grid->SetOptionsExt(grid->OptionsExt() + dgMouseScrolling);
  const TPoint from = CellCentre(RawColumn("status"), top + 1);
  Input.MoveTo(grid, from);
  Input.Press();
  for (Integer row : {2, 3, 4, 5}) Input.MoveTo(grid, CellCentre(RawColumn("status"), top + row));
  EXPECT_EQ(SelectedIds(), Range(2, 6));
  // Back toward the anchor: the rows left are unselected again.
  Input.MoveTo(grid, CellCentre(RawColumn("status"), top + 3));
  Input.Release();
  Input.Wait(1000);
  EXPECT_EQ(SelectedIds(), Range(2, 4));
  EXPECT_EQ(Id(), 4);
}

TEST_F(GridMultiSelect, TitlesSelectColumnsAndShiftClicksMakeBlocksOfCells) {
  grid->SetMultiSelectOptions({msRows, msCols, msCells});
  // Shift on a title starts a columns selection; Shift on another title extends it.
  ClickCell("customer", 0, {ssShift});
  EXPECT_EQ(grid->MultiSelect(), msCols);
  ClickCell("amount", 0, {ssShift});
  ASSERT_EQ(grid->SelectedCols()->Count(), 3);
  EXPECT_EQ(grid->SelectedCols()->Items(0)->FieldName(), "customer");
  EXPECT_EQ(grid->SelectedCols()->Items(2)->FieldName(), "amount");
  EXPECT_FALSE(grid->IsColMultiSelected(DataColumn("id")));
  EXPECT_TRUE(CellSelected(6, "status"));  // whole columns: every record
  EXPECT_EQ(grid->OrderFields(), "");        // a selecting title click sorts nothing

  // A click on a cell starts a block; Shift+click spans rows and columns to the pressed cell.
  ClickCell("customer", top + 1);
  EXPECT_EQ(grid->MultiSelect(), msCells);
  ClickCell("status", top + 3, {ssShift});
  EXPECT_EQ(SelectedIds(), Range(2, 4));
  EXPECT_EQ(grid->SelectedCols()->Count(), 2);
  EXPECT_TRUE(CellSelected(3, "customer"));
  EXPECT_TRUE(CellSelected(4, "status"));
  EXPECT_FALSE(CellSelected(3, "amount"));
  EXPECT_FALSE(CellSelected(5, "status"));

  // Shift+Right widens the block by a column.
  ASSERT_TRUE(orders->Locate("id", Variant(4), {}));
  Pump();
  Key(VK_RIGHT, {ssShift});
  EXPECT_TRUE(CellSelected(3, "amount"));
  EXPECT_EQ(SelectedIds(), Range(2, 4));
}

TEST_F(GridMultiSelect, SelectionSurvivesResortRefilterAndReopen) {
  grid->SetOptionsEx(grid->OptionsEx() + dgAutoKeepSelection);
  ClickCell("status", top + 1);
  ClickCell("status", top + 4, {ssCtrl});
  ClickCell("status", top + 6, {ssCtrl});
  ASSERT_EQ(SelectedIds(), IdSet({2, 5, 7}));

  // A title click re-sorts the orders: the same records stay selected and are found so.
  ClickCell("amount", 0);
  ASSERT_EQ(grid->OrderFields(), "amount");
  EXPECT_EQ(SelectedIds(), IdSet({2, 5, 7}));
  for (Integer id : {2, 5, 7}) {
    ASSERT_TRUE(orders->Locate("id", Variant(id), {}));
    EXPECT_TRUE(grid->IsCellMultiSelected(DataColumn("status"))) << id;
  }
  for (Integer id : {1, 3, 6, 100}) {
    ASSERT_TRUE(orders->Locate("id", Variant(id), {}));
    EXPECT_FALSE(grid->IsCellMultiSelected(DataColumn("status"))) << id;
  }

  // A filter that hides one of them keeps the others; lifting it brings back no hidden record.
  grid->ChangeDataSetFilter(true, "id <> 5", TFilterRecordEvent(), String());
  EXPECT_EQ(SelectedIds(), IdSet({2, 7}));
  grid->ChangeDataSetFilter(false, String(), TFilterRecordEvent(), String());
  EXPECT_EQ(SelectedIds(), IdSet({2, 7}));

  // Reopening the table finds them again by their ids.
  grid->RefreshDataSet(String());
  EXPECT_EQ(SelectedIds(), IdSet({2, 7}));
}

TEST_F(GridMultiSelect, ASelectionKeptAcrossAResortIsCopiedInTheNewOrder) {
  grid->SetOptionsEx(grid->OptionsEx() + dgAutoKeepSelection);
  ClickCell("status", top + 1);
  ClickCell("status", top + 4, {ssCtrl});
  ClickCell("status", top + 6, {ssCtrl});
  ClickCell("amount", 0);  // sorts by amount, keeping the three rows
  ASSERT_EQ(SelectedIds(), IdSet({2, 5, 7}));
  // What the clipboard must hold: a caption line, then the selected orders in amount order.
  String expected = "id\tcustomer\tstatus\tamount\r\n";
  grid->DisablePosition();
  for (orders->First(); !orders->Eof(); orders->Next()) {
    if (!IdSet({2, 5, 7}).count(Id())) continue;
    for (const char* field : {"id", "customer", "status"}) expected += orders->FieldByName(field)->AsString() + "\t";
    expected += orders->FieldByName("amount")->AsString() + "\r\n";
  }
  grid->EnablePosition(false);
  Pump();
  Clipboard()->SetAsText("old");
  Key('C', {ssCtrl, ssShift});
  EXPECT_EQ(Clipboard()->AsText(), expected);
}

TEST_F(GridMultiSelect, SelectedRowsAndColumnsArePaintedInTheSelectionColour) {
  grid->SetDrawingStyle(gdsClassic);
  grid->SetSelectionColor(clFuchsia);
  grid->SetStripeColor(clNone);
  grid->SetMultiSelectOptions({msRows, msCols});
  ClickCell("status", top + 2, {ssCtrl});
  ClickCell("status", top + 4, {ssCtrl});
  Pump();
  auto background = [this](const char* field, Integer rawRow) {
    const TRect r = grid->CellRect(RawColumn(field), rawRow);
    return Desktop().PixelAt(grid->ClientToScreen(TPoint(r.Right - 4, (r.Top + r.Bottom) / 2)));
  };
  EXPECT_EQ(background("status", top + 2), ColorToRGB(clFuchsia)) << "a selected row";
  EXPECT_EQ(background("customer", top + 2), ColorToRGB(clFuchsia)) << "all its cells";
  EXPECT_NE(background("status", top + 3), ColorToRGB(clFuchsia)) << "a row between";

  // Whole columns: every row of the column, none of the others.
  ClickCell("customer", 0, {ssShift});
  Pump();
  EXPECT_EQ(background("customer", top + 3), ColorToRGB(clFuchsia));
  EXPECT_NE(background("status", top + 2), ColorToRGB(clFuchsia));
}

// The selected bookmarks follow the dataset's scan order; when the dataset is ordered anew
// behind the grid's back, membership must still be answered right.
class GridSelectionOrder : public GridOrderTest {};

TEST_F(GridSelectionOrder, MembershipHoldsWhenTheDataSetIsReordered) {
  struct Case {
    const char* name;
    std::function<TDataSet*(GridSelectionOrder*)> make;
    std::function<void(TDataSet*)> reorder;
  };
  const std::vector<Case> cases = {
      {"memory index",
       [](GridSelectionOrder* t) -> TDataSet* {
         return dbtest::MakePeople({{1, "Cid", 10}, {2, "Ann", 20}, {3, "Bob", 30}}, t->form);
       },
       [](TDataSet* ds) { static_cast<TMemoryDataSet*>(ds)->SetIndexFieldNames("Name"); }},
      {"client index", [](GridSelectionOrder* t) -> TDataSet* { return t->PeopleClientDataSet(); },
       [](TDataSet* ds) { static_cast<TClientDataSet*>(ds)->SetIndexFieldNames("Name"); }},
      {"ADO sort",
       [](GridSelectionOrder* t) -> TDataSet* {
         auto* table = TADOTable::Create(t->form);
         table->SetConnection(t->PeopleDatabase());
         table->SetCursorLocation(clUseClient);
         table->SetTableName("People");
         table->Open();
         return table;
       },
       [](TDataSet* ds) { static_cast<TCustomADODataSet*>(ds)->SetSort("Name"); }},
  };
  Integer n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDataSet* ds = c.make(this);
    TVnDBGrid* grid = PlaceGrid(ds, (String("OrderGrid") + IntToStr(++n)).c_str());
    grid->SetOptions(grid->Options() + dgMultiSelect);
    ShowForm();
    const IdSet chosen = {1, 3};
    for (Integer id : chosen) {
      ASSERT_TRUE(ds->Locate("ID", Variant(id), {}));
      grid->SelectedRows()->SetCurrentRowSelected(true);
    }
    c.reorder(ds);
    for (ds->First(); !ds->Eof(); ds->Next()) {
      const Integer id = ds->FieldByName("ID")->AsInteger();
      EXPECT_EQ(grid->SelectedRows()->CurrentRowSelected(), chosen.count(id) == 1) << id;
    }
    vcl::Free(grid);
  }
}

}  // namespace
}  // namespace gridtest
