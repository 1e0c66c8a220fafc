// Writing the grid's order to real datasets and reading it back: index field names, command
// texts and SQL lines; the user's record kept across a write; failed writes undone and reported.
#include <functional>

#include "platform/rtl/TypInfo.h"
#include "tests/grid/GridOrderTestSupport.h"

namespace gridtest {
namespace {

using GridOrderWriters = GridOrderTest;

// One writer case: Make builds and opens the dataset, Order is written through the grid, and then
// Stored reads back where that dataset keeps its order so it can be compared with StoredText; Ids
// is the scan order after the write.
struct TWriterCase {
  const char* Title;
  std::function<TDataSet*(GridOrderTest&)> Make;
  const char* Order;
  std::function<String(TDataSet*)> Stored;  // where the dataset keeps its order
  const char* StoredText;
  std::vector<int> Ids;  // after the write, in scan order
};

// The query is owned by the form and is opened before it is returned, so callers get a live
// dataset. That lets Locate and the grid's write run straight away.
TADOQuery* PeopleQuery(GridOrderTest& t, const char* sql) {
  auto* query = TADOQuery::Create(t.form);
  query->SetConnection(t.PeopleDatabase());
  query->SQL()->SetText(sql);
  query->Open();
  return query;
}

// Needs at least one line: on an empty list Count() - 1 is -1.
String LastLine(TStringsBase* lines) { return lines->Strings(lines->Count() - 1); }

TEST_F(GridOrderWriters, EachWriterSortsItsDatasetAndKeepsTheCurrentRecord) {
  const TWriterCase cases[] = {
      {"memory dataset: index field names",
       [](GridOrderTest& t) { return dbtest::MakePeople({{1, "Cid", 3}, {2, "Ann", 1}, {3, "Bob", 2}}, t.form); },
       "Name", [](TDataSet* ds) { return static_cast<TMemoryDataSet*>(ds)->IndexFieldNames(); }, "Name",
       {2, 3, 1}},
      {"client dataset with a file: index field names",
       [](GridOrderTest& t) { return t.PeopleClientDataSet("people.cds"); }, "Amount DESC,ID",
       [](TDataSet* ds) { return static_cast<TClientDataSet*>(ds)->IndexFieldNames(); }, "Amount DESC;ID",
       {1, 3, 4, 2}},
      {"client dataset on a select: its command text",
       [](GridOrderTest& t) {
         TClientDataSet* ds = t.PeopleClientDataSet();
         ds->SetCommandText("select * from People");
         return ds;
       },
       "Name", [](TDataSet* ds) { return static_cast<TClientDataSet*>(ds)->CommandText(); },
       "select * from People\r\nORDER BY Name\r\n", {1, 2, 3, 4}},  // the records stay as they came
      {"ADO table: index field names",
       [](GridOrderTest& t) {
         auto* table = TADOTable::Create(t.form);
         table->SetConnection(t.PeopleDatabase());
         table->SetTableName("People");
         table->Open();
         return table;
       },
       "Name DESC", [](TDataSet* ds) { return static_cast<TADOTable*>(ds)->IndexFieldNames(); }, "Name DESC",
       {4, 1, 3, 2}},
      {"ADO query with a sub-query and LIMIT: its SQL",
       [](GridOrderTest& t) {
         // The writer must change only the outer ORDER BY on the last line and keep LIMIT 3. The
         // ORDER BY inside the sub-query must stay untouched.
         return PeopleQuery(t, "SELECT ID, Name, Amount FROM (SELECT * FROM People ORDER BY Amount)\n"
                               "ORDER BY ID LIMIT 3;");
       },
       "Name", [](TDataSet* ds) { return LastLine(static_cast<TADOQuery*>(ds)->SQL()); }, "ORDER BY Name LIMIT 3;",
       {2, 3, 1}},
      {"ADO dataset with a server cursor: its command text",
       [](GridOrderTest& t) {
         auto* ds = TADODataSet::Create(t.form);
         ds->SetConnection(t.PeopleDatabase());
         // A server cursor here still takes the order, because it goes into the command text. The
         // failed-index test below shows that a server cursor cannot re-sort through index field
         // names.
         ds->SetCursorLocation(clUseServer);
         ds->SetCommandText("SELECT * FROM People");
         ds->Open();
         return ds;
       },
       "Amount,Name", [](TDataSet* ds) { return static_cast<TADODataSet*>(ds)->CommandText(); },
       "SELECT * FROM People\r\nORDER BY Amount,Name\r\n", {2, 3, 4, 1}},
  };
  // Counts the cases so that each grid placed on the shared form gets its own name: Writer1,
  // Writer2 and so on.
  Integer n = 0;
  for (const TWriterCase& c : cases) {
    SCOPED_TRACE(c.Title);
    TDataSet* ds = c.Make(*this);
    TVnDBGrid* grid = PlaceSortingGrid(ds, ("Writer" + std::to_string(++n)).c_str());
    // Without this, the "DESC" items in the orders below could not be written.
    AllowDescending(grid);
    // ID as the key field is what lets the grid find record 3 again after the dataset is re-sorted
    // or reopened.
    grid->SetKeyFields("ID");
    ASSERT_TRUE(ds->Locate("ID", 3, TLocateOptions{}));
    // Reset for each case, so the check of exactly one update counts only this write.
    orderUpdated = 0;

    // Orders are given with commas. Index field names store them with semicolons, so "Amount
    // DESC,ID" becomes "Amount DESC;ID".
    grid->SetOrderFields(c.Order);
    EXPECT_EQ(c.Stored(ds), c.StoredText);
    EXPECT_TRUE(ds->Active());
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3);  // the user's record is kept
    EXPECT_EQ(grid->OrderFields(), c.Order);
    // Read back from the dataset and turned into the grid's comma form, so it must match the order
    // as it was given.
    EXPECT_EQ(grid->CurrentDataSetOrder(), c.Order);
    EXPECT_EQ(orderUpdated, 1);
    EXPECT_EQ(dbtest::ScanIds(ds), c.Ids);

    // The same order in other letters and blanks is not written again.
    EXPECT_TRUE(grid->ChangeDataSetOrder(LowerCase(String(c.Order)) + " "));
    EXPECT_EQ(orderUpdated, 1);
    EXPECT_EQ(ShownErrors(), 0);
    // Only the grid is freed. The dataset stays owned by the form until the fixture ends.
    vcl::Free(grid);
  }
}

// Order names a grid column. Clicking its title must make the write fail.
struct TFailureCase {
  const char* Title;
  const char* Order;
};

// The database (or the writer's own check) refuses the order: the SQL, the data, the markers
// and the user's record stay as they were; the grid beeps, shows no error box, and tells
// OnOrderUpdated that the (old) order is settled.
TEST_F(GridOrderWriters, AFailedWriteLeavesDataSqlAndMarkersAndBeeps) {
  const TFailureCase cases[] = {
      {"a column the database does not know", "Name_1"},
      {"a column name that is an expression", "upper(b.Name)"},
  };
  // The trailing CRLF is part of the expected text, so any rewrite of the SQL, even one put back,
  // would have to match it byte for byte.
  const String sql = "SELECT a.ID, a.Name, b.Name, upper(b.Name) FROM People a JOIN People b ON b.ID = a.ID\r\n"
                     "ORDER BY a.ID LIMIT 10\r\n";
  Integer n = 0;
  for (const TFailureCase& c : cases) {
    SCOPED_TRACE(c.Title);
    TADOQuery* query = PeopleQuery(*this, sql.c_str());
    TVnDBGrid* grid = PlaceSortingGrid(query, ("Failing" + std::to_string(++n)).c_str());
    grid->SetKeyFields("ID");
    ASSERT_TRUE(query->Locate("ID", 3, TLocateOptions{}));
    orderUpdated = orderChanged = beeps = 0;

    // A title click goes the same way as a user sort: it writes the order, and on failure it beeps
    // instead of raising.
    grid->TitleButtonClick(ColumnOf(grid, c.Order), {});
    EXPECT_EQ(query->SQL()->Text(), sql);
    EXPECT_TRUE(query->Active());
    // LIMIT 10 is above the row count, so all 4 rows show both before and after the failed write.
    EXPECT_EQ(query->RecordCount(), 4);
    EXPECT_EQ(query->FieldByName("ID")->AsInteger(), 3);
    EXPECT_EQ(grid->OrderFields(), "");  // "a.ID" is no column: no marker
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(ShownErrors(), 0);
    EXPECT_EQ(orderUpdated, 1);
    EXPECT_EQ(orderChanged, 1);  // the application hears that the order was not written

    // Called directly, the failing write returns false and adds one more beep and one more update.
    // The SQL is still unchanged.
    EXPECT_FALSE(grid->ChangeDataSetOrder(c.Order));
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(orderUpdated, 2);
    EXPECT_EQ(ShownErrors(), 0);
    EXPECT_EQ(query->SQL()->Text(), sql);
    vcl::Free(grid);
  }
}

TEST_F(GridOrderWriters, AFailedIndexWritePutsTheOldIndexAndMarkersBack) {
  // A server cursor cannot re-sort its rows.
  auto* table = TADOTable::Create(form);
  table->SetConnection(PeopleDatabase());
  table->SetCursorLocation(clUseServer);
  table->SetTableName("People");
  table->Open();
  TVnDBGrid* grid = PlaceSortingGrid(table);
  grid->TitleButtonClick(ColumnOf(grid, "Name"), {});
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(ShownErrors(), 0);
  // The index that was in place before the click, which is empty here, is put back.
  EXPECT_EQ(table->IndexFieldNames(), "");
  EXPECT_TRUE(table->Active());
  EXPECT_EQ(grid->OrderFields(), "");
  EXPECT_EQ(orderUpdated, 1);
  EXPECT_EQ(orderChanged, 1);
  // Reading the old order through a nil object fails before anything is written.
  EXPECT_THROW(grid->ChangeIndexFields("Name", "MasterSource.DataSet.IndexFieldNames"), EPropertyError);
}

TEST_F(GridOrderWriters, ADetailDatasetsIndexBeginsWithTheDetailFields) {
  TClientDataSet* teams = TClientDataSet::Create(form);
  teams->FieldDefs()->Add("Team", ftInteger);
  teams->CreateDataSet();
  teams->AppendRecord({1});
  auto* teamSource = TDataSource::Create(form);
  teamSource->SetDataSet(teams);
  TClientDataSet* people = PeopleClientDataSet();
  // The field definitions are cleared and the dataset closed before the new fields are defined for
  // the detail layout.
  people->FieldDefs()->Clear();
  people->Close();
  people->FieldDefs()->Add("ID", ftInteger);
  people->FieldDefs()->Add("Team", ftInteger);
  people->FieldDefs()->Add("TeamLead", ftString, 10);
  people->FieldDefs()->Add("Name", ftString, 10);
  people->CreateDataSet();
  people->SetMasterSource(teamSource);
  people->SetMasterFields("Team");
  TVnDBGrid* grid = PlaceSortingGrid(people);
  // The grid's detail fields match the master fields, so they are kept at the front of every index
  // it writes.
  grid->SetDetailFields("Team");

  grid->SetOrderFields("Name");
  EXPECT_EQ(people->IndexFieldNames(), "Team;Name");
  // The leading Team item is stripped when the order is read back, leaving only the user's part.
  EXPECT_EQ(grid->CurrentDataSetOrder(), "Name");
  // Only whole leading items are the detail fields.
  people->SetIndexFieldNames("TeamLead;Name");
  EXPECT_EQ(grid->CurrentDataSetOrder(), "TeamLead,Name");
}

TEST_F(GridOrderWriters, APendingEditIsPostedBeforeTheDatasetIsReopened) {
  TClientDataSet* people = PeopleClientDataSet();
  people->SetCommandText("select * from People");
  TVnDBGrid* grid = PlaceSortingGrid(people);
  // The edit is left unposted. Reopening for the new order has to post it first, or "Zed" would be
  // lost.
  people->Edit();
  people->FieldByName("Name")->SetAsString("Zed");
  EXPECT_TRUE(grid->ChangeDataSetOrder("Name"));
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Zed");
  EXPECT_EQ(people->CommandText(), "select * from People\r\nORDER BY Name\r\n");
}

TEST_F(GridOrderWriters, AClosedDatasetIsWrittenButNotOpened) {
  TClientDataSet* people = PeopleClientDataSet("people.cds");
  TVnDBGrid* grid = PlaceSortingGrid(people);
  people->Close();
  // While closed, only the index property is set. The dataset is not opened.
  EXPECT_TRUE(grid->ChangeIndexFields("Name"));
  EXPECT_EQ(people->IndexFieldNames(), "Name");
  EXPECT_FALSE(people->Active());
  people->SetCommandText("select * from People");
  // Same for the command text: the ORDER BY is appended and the dataset stays closed.
  EXPECT_TRUE(grid->ChangeOrderFields("Amount"));
  EXPECT_EQ(people->CommandText(), "select * from People\r\nORDER BY Amount\r\n");
  EXPECT_FALSE(people->Active());
}

TEST_F(GridOrderWriters, PropertyPathsTreatANilObjectAsAMissingProperty) {
  TADOQuery* query = TADOQuery::Create(form);
  // An enum property is read as its identifier text.
  EXPECT_EQ(GetPathEnumProp(query, "CursorLocation"), "clUseClient");
  // A nil Connection makes the path count as missing. Reading or writing through it raises the
  // same EPropertyError as an unknown name.
  EXPECT_FALSE(HasPathProp(query, "Connection.ConnectionString"));
  EXPECT_THROW(GetPathStrProp(query, "Connection.ConnectionString"), EPropertyError);
  EXPECT_THROW(SetPathStrProp(query, "Connection.ConnectionString", ":memory:"), EPropertyError);
  EXPECT_THROW(GetPathStrProp(query, "NoSuchProperty"), EPropertyError);
  query->SetConnection(PeopleDatabase());
  EXPECT_EQ(GetPathStrProp(query, "Connection.ConnectionString"), ":memory:");
  String path = "Connection.ConnectionString";
  // Walks every segment except the last and returns the object that owns the final property. The
  // path is cut in place to the name that remains.
  EXPECT_EQ(VnDBGrids::ResolvePropPath(query, path), query->Connection());
  EXPECT_EQ(path, "ConnectionString");
}

}  // namespace
}  // namespace gridtest
