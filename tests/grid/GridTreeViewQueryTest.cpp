// The tree view over query datasets (fields rebuilt from the command, computed columns that
// the query marks read-only), the record the user had after a rebuild, and tree cells that open
// and close wherever they are clicked.
#include "GridTreeViewTestSupport.h"
#include "grid/model/Column.h"
#include "platform/db/ADODataSet.h"
#include "platform/ui/Input.h"

using namespace gridtest;

namespace {

// 1 Root / 2 Beta (1) / 4 Delta (2) / 3 Alpha (1) / 5 Other / 6 Gamma (5)
const char* const kTreeQueryTable =
    "CREATE TABLE node (id INTEGER PRIMARY KEY, parent INTEGER, name VARCHAR(20));"
    "INSERT INTO node VALUES (4, 2, 'Delta'), (1, NULL, 'Root'), (6, 5, 'Gamma'), (2, 1, 'Beta'),"
    "  (5, NULL, 'Other'), (3, 1, 'Alpha');";

class GridTreeViewQuery : public GridTreeViewTest {
 protected:
  void SetUp() override {
    GridTreeViewTest::SetUp();
    connection = TADOConnection::Create(form);
    connection->SetConnectionString(":memory:");
    connection->Open();
    connection->Database().Execute(kTreeQueryTable);
  }
  TADOQuery* Query(const char* sql) {
    TADOQuery* query = TADOQuery::Create(form);
    query->SetName("Nodes");
    query->SetConnection(connection);
    query->SQL()->SetText(sql);
    return query;
  }
  TVnDBGrid* PlaceQueryGrid(TADOQuery* query) {
    TVnDBGrid* grid = PlaceGrid(query);
    ShowForm();
    grid->SetOptionsEx(grid->OptionsEx() + dgAutoUpdateOrder);
    grid->TreeView()->SetKeyFields("id");
    grid->TreeView()->SetParentFields("parent");
    return grid;
  }
  static std::vector<int> ShownIds(TDataSet* ds) { return Scan(ds, "id"); }
  TADOConnection* connection = nullptr;
};

TEST_F(GridTreeViewQuery, FieldsAddedBeforeOpeningOutliveTheFieldsReadFromTheCommand) {
  TADOQuery* query = Query("SELECT i.id, i.parent, i.name, p.name AS above FROM node i LEFT JOIN node p ON p.id = i.parent");
  TVnDBGrid* grid = PlaceQueryGrid(query);
  TVnDBGridTreeView* view = grid->TreeView();
  query->BeforeOpen = [view](TDataSet* ds) { view->BeforeOpen(ds); };
  query->Open();
  // A join: the query writes nothing back, yet the tree's own fields take their values.
  ASSERT_TRUE(view->Active()) << view->LastError();
  EXPECT_EQ(ShownIds(query), (std::vector<int>{1, 2, 4, 3, 5, 6}));
  ASSERT_TRUE(query->Locate("id", Variant(2), TLocateOptions{}));
  view->ToggleRow(false);
  EXPECT_EQ(ShownIds(query), (std::vector<int>{1, 2, 3, 5, 6}));
  // Running the command again brings the same fields back and the tree with them.
  query->Close();
  query->Open();
  ASSERT_NE(query->FindField("RowState"), nullptr);
  EXPECT_TRUE(view->Active()) << view->LastError();
  EXPECT_EQ(ShownIds(query), (std::vector<int>{1, 2, 4, 3, 5, 6}));
}

TEST_F(GridTreeViewQuery, ComputedTreeColumnsOfAnUpdatableQueryTakeTheTreeAndKeepTheUsersRecord) {
  TADOQuery* query = Query(
      "SELECT id, parent, name, 0 AS RowLevel, printf('%20s', '') AS RowOrder, 0 AS RowState FROM node");
  query->Open();
  ASSERT_TRUE(query->FieldByName("RowState")->ReadOnly());  // the query's mark for computed columns
  ASSERT_TRUE(query->Locate("id", Variant(3), TLocateOptions{}));
  TVnDBGrid* grid = PlaceQueryGrid(query);
  TVnDBGridTreeView* view = grid->TreeView();
  ASSERT_TRUE(view->Active()) << view->LastError();
  EXPECT_EQ(ShownIds(query), (std::vector<int>{1, 2, 4, 3, 5, 6}));
  ASSERT_TRUE(query->Locate("id", Variant(2), TLocateOptions{}));
  grid->UpdateTreeView(false);
  EXPECT_EQ(query->FieldByName("id")->AsInteger(), 2);  // the user's record, not the last one
  view->ToggleRow(false);
  EXPECT_EQ(ShownIds(query), (std::vector<int>{1, 2, 3, 5, 6}));
}

class GridTreeViewCellClicks : public GridTreeViewTest {};

TEST_F(GridTreeViewCellClicks, CellExpandOpensAndClosesAnExpandableRowAnywhereInItsCell) {
  TMemoryDataSet* tree = MakeTreeData({{1, 0, "Root"}, {2, 1, "Child"}, {3, 0, "Alone"}}, form);
  TVnDBGrid* grid = PlaceTreeGrid(tree);
  TVnDBGridTreeView* view = grid->TreeView();
  ASSERT_TRUE(view->Active()) << view->LastError();
  view->SetColumnNames("Name");
  TVnColumn* name = grid->FindColumn("Name", 0);
  ASSERT_TRUE(name->ExpandBoxTree());
  ASSERT_GT(name->ImageMargin(), 0);
  Input.Reset();
  const Integer col = grid->DataToRawColumn(name->Index());
  auto clickRight = [&](Integer rawRow) {
    // Near the right edge, far from the box at the left.
    const TRect cell = grid->CellRect(col, rawRow);
    Input.Click(grid, TPoint(cell.Right - 3, (cell.Top + cell.Bottom) / 2), mbLeft, {});
    Input.Wait(1000);
  };
  const Integer firstRow = grid->TitleOffset();
  clickRight(firstRow);  // without CellExpand a click there only selects the cell
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 3}));
  view->SetCellExpand(true);
  clickRight(firstRow);
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 3}));
  clickRight(firstRow);
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 3}));
  clickRight(firstRow + 2);  // a row without children stays a plain cell
  EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 3}));
  Input.Reset();
}

}  // namespace
