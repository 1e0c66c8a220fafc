// A user's session with a grid on an ADO query of the sample database: the query opens, the
// user scrolls, types into a cell, posts, types again and cancels, refreshes, and the query
// closes; after each step the grid shows the query's record and the database holds what was
// posted.
#include "GridTestSupport.h"
#include "GridSampleQuery.h"
#include "platform/db/SQLiteDatabase.h"

using namespace gridtest;

namespace {

class GridFollowSession : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    query = SampleCustomersQuery(form, connection, 11, "SELECT id, name, city FROM customers ORDER BY id");
    grid = PlaceGrid(query);
    grid->SetKeyFields("id");
    ShowForm();
  }
  ::testing::AssertionResult RowOnRecord() {
    const Integer expected = grid->DataLink()->ActiveRecord() + grid->TitleOffset();
    if (grid->Row() == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "grid row " << grid->Row() << ", record row " << expected;
  }
  Integer Id() { return query->FieldByName("id")->AsInteger(); }
  String StoredCity(Integer id) {
    TSQLiteStatement statement(connection->Database(), "SELECT city FROM customers WHERE id = " + IntToStr(id));
    return statement.Step() ? String(statement.ColumnText(0)) : String("<none>");
  }
  bool EditorShown() { return grid->EditorMode() && grid->InplaceEditor() && grid->InplaceEditor()->Visible(); }

  TADOConnection* connection = nullptr;
  TADOQuery* query = nullptr;
  TVnDBGrid* grid = nullptr;
};

TEST_F(GridFollowSession, OpenScrollEditPostCancelRefreshAndClose) {
  // Open: default columns, a window of records, the first record current.
  query->Open();
  ASSERT_EQ(ColumnNames(grid), (std::vector<std::string>{"id", "name", "city"}));
  const Integer window = grid->DataLink()->RecordCount();
  ASSERT_GT(window, 3);
  EXPECT_EQ(grid->RowCount(), grid->TitleOffset() + window);
  EXPECT_TRUE(RowOnRecord());

  // Scroll: through the window and past it.
  query->MoveBy(2);
  EXPECT_EQ(grid->Row(), grid->TitleOffset() + 2);
  query->MoveBy(window + 10);
  EXPECT_TRUE(RowOnRecord());
  EXPECT_EQ(grid->GetFieldValue(0), IntToStr(Id()));
  const Integer edited = Id();
  const String oldCity = StoredCity(edited);

  // Edit and post: the user types into the city cell.
  grid->SetSelectedField(query->FieldByName("city"));
  grid->SetFocus();
  Pump();
  Input.Type("Springfield");
  ASSERT_TRUE(EditorShown());
  EXPECT_EQ(query->State(), dsEdit);
  EXPECT_EQ(StoredCity(edited), oldCity);
  query->Post();
  EXPECT_EQ(query->State(), dsBrowse);
  EXPECT_EQ(StoredCity(edited), "Springfield");
  EXPECT_EQ(grid->InplaceEditor()->Text(), "Springfield");
  EXPECT_TRUE(RowOnRecord());

  // Cancel: the typed text goes, the stored value shows again.
  Input.Type("Nowhere");
  EXPECT_EQ(query->State(), dsEdit);
  query->Cancel();
  EXPECT_EQ(grid->InplaceEditor()->Text(), "Springfield");
  EXPECT_EQ(StoredCity(edited), "Springfield");

  // Refresh while editing: the edit is posted and the record comes back by its key.
  const Integer row = grid->Row();
  Input.Type("Shelbyville");
  grid->RefreshDataSet("");
  EXPECT_EQ(query->State(), dsBrowse);
  EXPECT_EQ(StoredCity(edited), "Shelbyville");
  EXPECT_EQ(Id(), edited);
  EXPECT_TRUE(RowOnRecord());
  EXPECT_LE(grid->Row(), row);

  // Close: one column without a field, the first data row, no editor.
  query->Close();
  EXPECT_EQ(ColumnNames(grid), (std::vector<std::string>{""}));
  EXPECT_EQ(grid->Row(), grid->TitleOffset());
  EXPECT_FALSE(EditorShown());
  EXPECT_EQ(grid->SelectedField(), nullptr);
}

}  // namespace
