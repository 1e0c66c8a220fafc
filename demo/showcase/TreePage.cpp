/*
 * Builds the trees page: an info line above two grids side by side, each over its own query, with
 * both queries on one shared connection. MakeTreeGrid binds a grid to its query through a new data
 * source and gives the grid's tree view its key and parent fields. Resize splits the width again
 * whenever the page changes size. OpenDatabase closes everything and then opens the connection and
 * each query in turn. Any exception closes everything again and puts its text on the info line.
 */
#include "TreePage.h"

#include <algorithm>
#include <exception>

#include "Placement.h"
#include "SampleDatabase.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "platform/db/DataLinks.h"

namespace showcase {
using namespace vcl;
using namespace VnDBGrids;
using namespace VktCtrls;

// The last three columns hold the tree's level, order text and row state: the tree view fills
// them in the client's rows only (they belong to no table, so nothing goes back to the file).
// The order text starts as wide as the tree view's order field.
#define VN_TREE_PAGE_COLUMNS " 0 AS RowLevel, printf('%80s', '') AS RowOrder, 0 AS RowState"
// Rows are sorted by name so that siblings come in name order; the parent column links each row to
// another row's id.
const char* const TreePageCategoriesSql =
    "SELECT id, parent, name," VN_TREE_PAGE_COLUMNS " FROM categories ORDER BY name";
const char* const TreePageEmployeesSql =
    "SELECT id, manager, last_name || ', ' || first_name AS name, title," VN_TREE_PAGE_COLUMNS
    " FROM employees ORDER BY last_name, first_name";
#undef VN_TREE_PAGE_COLUMNS

namespace {

constexpr Integer TreeInfoHeight = 20;
constexpr Integer TreePageMargin = 8;
constexpr Integer TreeGridGap = 8;
constexpr Integer TreeOpenLevel = 1;  // the roots and their children show at first

// One column to add: the field it shows, its title and its width in pixels.
struct TTreePageColumn {
  const char* FieldName;
  const char* Caption;
  Integer Width;
};

// Only sets up the query: it is opened later by OpenDatabase, after the connection string is set.
TADOQuery* MakeTreeQuery(TComponent* owner, TADOConnection* connection, const char* name, const char* sql) {
  TADOQuery* query = TADOQuery::Create(owner);
  query->SetName(name);
  query->SetConnection(connection);
  query->SetCursorLocation(clUseClient);
  query->SQL()->SetText(sql);
  return query;
}

// Clearing first leaves exactly the listed columns, in the order given, instead of columns made
// from the fields.
void AddTreeColumns(TVnDBGrid* grid, std::initializer_list<TTreePageColumn> entries) {
  TVnDBGridColumns* columns = grid->Columns();
  columns->Clear();
  for (const TTreePageColumn& entry : entries) {
    TVnColumn* column = columns->Add();
    column->SetFieldName(entry.FieldName);
    column->Title()->SetCaption(entry.Caption);
    column->SetWidth(entry.Width);
  }
}

}  // namespace

TTreePage::TTreePage(TComponent* owner) : TPanel(owner) {
  // The designed size first: the anchored controls keep their distances to its edges.
  SetBounds(0, 0, TreePageWidth, TreePageHeight);
  SetBevelOuter(bvNone);
  SetShowCaption(false);
  SetParentBackground(true);

  FInfo = Place<TVkStaticText>(this, TreePageMargin, TreePageMargin, TreePageWidth - 2 * TreePageMargin,
                               TreeInfoHeight - 4, "The sample database is not open yet");
  FInfo->SetTransparent(true);
  FInfo->SetAnchors({akLeft, akTop, akRight});

  FConnection = TADOConnection::Create(this);
  FCategories = MakeTreeQuery(this, FConnection, "Categories", TreePageCategoriesSql);
  FEmployees = MakeTreeQuery(this, FConnection, "Employees", TreePageEmployeesSql);

  // Each grid gets half of what is left after the two margins and the gap: (800 - 16 - 8) / 2 =
  // 388.
  const Integer width = (TreePageWidth - 2 * TreePageMargin - TreeGridGap) / 2;
  FCategoryGrid = MakeTreeGrid(FCategories, TreePageMargin, width, "parent");
  AddTreeColumns(FCategoryGrid, {{"name", "Category", 290}, {"id", "No.", 48}});
  // The employee grid starts after the first grid and the gap: 8 + 388 + 8 = 404.
  FEmployeeGrid = MakeTreeGrid(FEmployees, TreePageMargin + width + TreeGridGap, width, "manager");
  AddTreeColumns(FEmployeeGrid, {{"name", "Employee", 170}, {"title", "Title", 168}});
  FCategoryGrid->TreeView()->SetColumnNames("name");
  FEmployeeGrid->TreeView()->SetColumnNames("name");
}

TVnDBGrid* TTreePage::MakeTreeGrid(TADOQuery* query, Integer left, Integer width, const char* parentField) {
  // The grids start below the info line: 8 + 20 = 28, leaving a height of 476 - 28 - 8 = 440.
  const Integer top = TreePageMargin + TreeInfoHeight;
  TVnDBGrid* grid = Place<TVnDBGrid>(this, left, top, width, TreePageHeight - top - TreePageMargin);
  grid->SetOptions(grid->Options() + dgAlwaysShowSelection);
  // The tree's order goes to the query through the grid's order writer.
  grid->SetOptionsEx(grid->OptionsEx() + dgAutoUpdateOrder);
  TDataSource* source = TDataSource::Create(this);
  source->SetDataSet(query);
  grid->SetDataSource(source);
  grid->TreeView()->SetOpenToLevel(TreeOpenLevel);
  grid->TreeView()->SetKeyFields("id");
  grid->TreeView()->SetParentFields(parentField);
  return grid;
}

void TTreePage::Resize() {
  inherited::Resize();
  if (!FCategoryGrid || !FEmployeeGrid) return;  // sized while it is made
  const Integer top = TreePageMargin + TreeInfoHeight;
  // Clamped to 0 so that a page smaller than its margins gives the grids no negative size.
  const Integer height = std::max<Integer>(0, ClientHeight() - top - TreePageMargin);
  const Integer width = std::max<Integer>(0, (ClientWidth() - 2 * TreePageMargin - TreeGridGap) / 2);
  FCategoryGrid->SetBounds(TreePageMargin, top, width, height);
  FEmployeeGrid->SetBounds(TreePageMargin + width + TreeGridGap, top, width, height);
}

void TTreePage::CloseAll() {
  // The queries close before the connection they use.
  FCategories->Close();
  FEmployees->Close();
  FConnection->Close();
}

bool TTreePage::OpenDatabase(const std::string& path, std::string& message, long long orders, bool madeThisRun) {
  try {
    // Closing first lets a second call reopen the page at another path from a clean state.
    CloseAll();
    // The line reports the file as made if either this call or the caller's earlier step made it.
    const bool made = EnsureSampleDatabase(path, orders) || madeThisRun;
    FConnection->SetConnectionString(SampleConnectionString(path));
    FConnection->Open();
    for (TVnDBGrid* grid : {FCategoryGrid, FEmployeeGrid}) {
      TVnDBGridTreeView* tree = grid->TreeView();
      TDataSet* query = grid->DataSource()->DataSet();
      query->Open();  // the tree starts with it
      // A query that opens but leaves its tree inactive counts as a failure, so the catch below
      // closes both queries.
      if (!tree->Active()) throw EDatabaseError("The tree cannot be shown: " + tree->LastError());
    }
    message = (made ? "Made the sample database " : "The sample database ") + path;
    FInfo->SetCaption(message);
    return true;
  } catch (const std::exception& e) {
    // Closing here leaves both grids empty rather than one tree shown without the other.
    CloseAll();
    message = e.what();
    FInfo->SetCaption("The sample database cannot be shown: " + message);
    return false;
  }
}

}  // namespace showcase
