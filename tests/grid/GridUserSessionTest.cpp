// A user's session with a grid over the orders table of the sample database, driven by the mouse
// and the keyboard only: a click selects a cell, title clicks sort (Shift adds a key), the wheel
// and Page Down scroll, typing edits a cell, Insert adds an order and Ctrl+Delete removes it,
// and dragging sizes and moves a column. After each step the grid shows the table's current
// record and the database holds what was posted.
#include <string>
#include <vector>

#include "demo/sampledb/SampleData.h"
#include "grid/model/Column.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/DateUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Screen.h"
#include "tests/grid/GridOrderTestSupport.h"

namespace gridtest {
namespace {

class GridUserSession : public GridOrderTest {
 protected:
  void SetUp() override {
    GridOrderTest::SetUp();
    Input.Reset();
    Mouse->SetWheelScrollLines(3);
    Mouse->SetWheelScrollsPage(false);
    connection = TADOConnection::Create(form);
    connection->SetConnectionString(":memory:");
    connection->Open();
    sampledb::WriteSampleDatabase(connection->Database(), sampledb::SizesFor(200), 5);
    orders = TADOTable::Create(form);
    orders->SetConnection(connection);
    orders->SetCursorLocation(clUseClient);
    orders->SetTableName("orders");
    // What the order form would fill in for a new order: the walk-in customer, today.
    orders->OnNewRecord = [](TDataSet* ds) {
      ds->FieldByName("customer")->SetAsInteger(1);
      ds->FieldByName("order_date")->SetAsDateTime(EncodeDate(2026, 12, 14));
    };
    orders->Open();
    grid = PlaceSortingGrid(orders);
    for (const char* name : {"id", "customer", "status", "amount"}) grid->Columns()->Add()->SetFieldName(name);
    ShowForm();
    grid->SetFocus();
    Pump();
  }
  void TearDown() override {
    Input.Reset();
    Mouse->SetWheelScrollLines(3);
    GridOrderTest::TearDown();
  }

  // The raw grid column of a field and the centre of one of its cells.
  Integer RawColumn(const char* field) { return grid->DataToRawColumn(ColumnOf(grid, field)->Index()); }
  TPoint CellCentre(Integer rawCol, Integer rawRow) {
    const TRect r = grid->CellRect(rawCol, rawRow);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  void ClickCell(Integer rawCol, Integer rawRow, TShiftState shift = {}) {
    Input.Click(grid, CellCentre(rawCol, rawRow), mbLeft, shift);
    Input.Wait(1000);  // past the double-click time
  }
  void DragClient(TPoint from, TPoint to) {
    Input.Drag(grid->ClientToScreen(from), grid->ClientToScreen(to), 6);
    Input.Wait(1000);
  }
  void Key(Word key, TShiftState shift = {}) {
    Input.Key(key, shift);
    Pump();
  }

  Integer Id() { return orders->FieldByName("id")->AsInteger(); }
  // The grid's current row is the table's current record and shows its id.
  ::testing::AssertionResult ShowsCurrentRecord() {
    const Integer expected = grid->DataLink()->ActiveRecord() + grid->TitleOffset();
    if (grid->Row() != expected)
      return ::testing::AssertionFailure() << "grid row " << grid->Row() << ", record row " << expected;
    const String shown = grid->GetFieldValue(ColumnOf(grid, "id")->Index());
    if (orders->State() != dsInsert && shown != IntToStr(Id()))
      return ::testing::AssertionFailure() << "grid shows id " << shown << ", record has " << Id();
    return ::testing::AssertionSuccess();
  }
  std::vector<Integer> StoredIds(const String& sql) {
    std::vector<Integer> ids;
    TSQLiteStatement statement(connection->Database(), sql);
    while (statement.Step()) ids.push_back(static_cast<Integer>(std::stoll(std::string(statement.ColumnText(0)))));
    return ids;
  }
  String Stored(const char* column, Integer id) {
    TSQLiteStatement statement(connection->Database(),
                               String("SELECT ") + column + " FROM orders WHERE id = " + IntToStr(id));
    return statement.Step() ? String(statement.ColumnText(0)) : String("<none>");
  }
  Integer StoredCount() { return static_cast<Integer>(StoredIds("SELECT id FROM orders").size()); }

  TADOConnection* connection = nullptr;
  TADOTable* orders = nullptr;
  TVnDBGrid* grid = nullptr;
};

TEST_F(GridUserSession, SelectSortScrollEditInsertDeleteSizeAndMove) {
  const Integer total = StoredCount();
  ASSERT_EQ(orders->RecordCount(), total);
  const Integer top = grid->TitleOffset();

  // Select: a click on the status of the third row makes that order current.
  ClickCell(RawColumn("status"), top + 2);
  EXPECT_EQ(Id(), 3);
  EXPECT_EQ(grid->SelectedField()->FieldName(), "status");
  EXPECT_TRUE(ShowsCurrentRecord());

  // Sort: a title click orders by customer, Ctrl+click adds the amount as a second key.
  ClickCell(RawColumn("customer"), 0);
  EXPECT_EQ(grid->OrderFields(), "customer");
  ClickCell(RawColumn("amount"), 0, {ssCtrl});
  EXPECT_EQ(grid->OrderFields(), "customer,amount");
  EXPECT_EQ(orders->State(), dsBrowse);
  EXPECT_TRUE(ShowsCurrentRecord());
  const std::vector<Integer> sorted = StoredIds("SELECT id FROM orders ORDER BY customer, amount");
  Key(VK_HOME, {ssCtrl});
  EXPECT_EQ(Id(), sorted[0]);
  EXPECT_EQ(grid->Row(), top);

  // Scroll: one wheel notch down moves three orders, Page Down a screen of rows.
  Input.MoveTo(grid, CellCentre(RawColumn("status"), top + 1));
  Input.Wheel(-1);
  EXPECT_EQ(Id(), sorted[3]);
  EXPECT_TRUE(ShowsCurrentRecord());
  const Integer page = grid->GetVisibleRowCount();
  ASSERT_GT(page, 3);
  Key(VK_NEXT);
  EXPECT_EQ(Id(), sorted[static_cast<size_t>(3 + page)]);
  EXPECT_TRUE(ShowsCurrentRecord());

  // Edit: typing on the status cell opens the editor; Enter stores the text in the record, and
  // moving to the next order posts it to the database.
  const Integer edited = Id();
  ASSERT_EQ(grid->SelectedField()->FieldName(), "status");
  Input.Type("returned");
  EXPECT_TRUE(grid->EditorMode());
  EXPECT_EQ(orders->State(), dsEdit);
  Key(VK_RETURN);
  EXPECT_EQ(orders->FieldByName("status")->AsString(), "returned");
  EXPECT_EQ(orders->State(), dsEdit);
  Key(VK_DOWN);
  EXPECT_EQ(orders->State(), dsBrowse);
  EXPECT_EQ(Stored("status", edited), "returned");
  EXPECT_TRUE(ShowsCurrentRecord());

  // Insert: Insert opens a new order, the user types its status and amount, and posts it.
  Key(VK_INSERT);
  ASSERT_EQ(orders->State(), dsInsert);
  EXPECT_TRUE(ShowsCurrentRecord());
  Input.Type("new");
  Key(VK_TAB);  // leaving the cell keeps what was typed in it
  EXPECT_EQ(grid->SelectedField()->FieldName(), "amount");
  EXPECT_EQ(orders->FieldByName("status")->AsString(), "new");
  Input.Type("12.5");
  Key(VK_RETURN);
  Key(VK_UP);  // leaving the new order posts it
  ASSERT_EQ(orders->State(), dsBrowse);
  EXPECT_EQ(StoredCount(), total + 1);
  const std::vector<Integer> added = StoredIds("SELECT id FROM orders WHERE status = 'new' AND amount = 12.5");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(orders->RecordCount(), total + 1);

  // Delete: on the new order (found for the user: the sort placed it elsewhere), Ctrl+Delete
  // asks; Cancel keeps it, OK deletes it.
  ASSERT_TRUE(orders->Locate("id", Variant(added[0]), {}));
  {
    TDialogScript script;
    script.ExpectMessage(SDeleteRecordQuestion, mrCancel);
    Key(VK_DELETE, {ssCtrl});
  }
  EXPECT_EQ(StoredCount(), total + 1);
  {
    TDialogScript script;
    script.ExpectMessage(SDeleteRecordQuestion, mrOk);
    Key(VK_DELETE, {ssCtrl});
  }
  EXPECT_EQ(StoredCount(), total);
  EXPECT_EQ(Stored("id", added[0]), "<none>");
  EXPECT_EQ(orders->RecordCount(), total);
  EXPECT_TRUE(ShowsCurrentRecord());

  // Size: dragging the right border of the status title widens the column by the drag.
  TVnColumn* status = ColumnOf(grid, "status");
  const Integer width = status->Width();
  const TRect title = grid->CellRect(RawColumn("status"), 0);
  const TPoint border(title.Right, (title.Top + title.Bottom) / 2);
  DragClient(border, TPoint(border.X + 30, border.Y));
  EXPECT_EQ(status->Width(), width + 30);

  // Move: dragging the id title onto the amount title moves the column there and sorts nothing.
  DragClient(CellCentre(RawColumn("id"), 0), CellCentre(RawColumn("amount"), 0));
  EXPECT_EQ(ColumnNames(grid), (std::vector<std::string>{"customer", "status", "amount", "id"}));
  EXPECT_EQ(grid->OrderFields(), "customer,amount");
  EXPECT_EQ(orders->State(), dsBrowse);
  EXPECT_EQ(StoredCount(), total);
  EXPECT_TRUE(ShowsCurrentRecord());
}

}  // namespace
}  // namespace gridtest
