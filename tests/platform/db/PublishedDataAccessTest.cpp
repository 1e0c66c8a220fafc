// The published properties of the data-access classes, read and written by name as form files,
// the designer and the grid's order registry and writers do.
#include <gtest/gtest.h>

#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Published.h"
#include "tests/support/DataSetFamilies.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {
using namespace dbfamilies;

// These are the two kinds of order change the acceptance tests judge: one through index fields and
// one through an order clause in the command.
enum TChangeKind { ckIndexFields, ckOrderFields };

// Only the text is upper-cased, so part must be passed in upper case. "select * from t" contains
// "SELECT " after upper-casing.
bool Contains(const String& text, const char* part) { return UpperCase(text).find(part) != String::npos; }

// The registry's acceptance tests, reading properties by name only.
bool ValidADODataSetOrder(TObject* ds, TChangeKind kind) {
  // For ADO, index fields are accepted only with a client cursor. Order changes need a server
  // cursor and either a text command, or an unknown command type whose text contains SELECT.
  if (kind == ckIndexFields) return GetEnumProp(ds, "CursorLocation") == "clUseClient";
  return GetEnumProp(ds, "CursorLocation") == "clUseServer" &&
         (GetEnumProp(ds, "CommandType") == "cmdText" ||
          (GetEnumProp(ds, "CommandType") == "cmdUnknown" && Contains(GetStrProp(ds, "CommandText"), "SELECT ")));
}
bool ValidClientDataSetOrder(TObject* ds, TChangeKind kind) {
  // The client dataset always accepts index fields. An order change needs SELECT command text and
  // no file name.
  return kind == ckIndexFields || (Contains(GetStrProp(ds, "CommandText"), "SELECT ") && GetStrProp(ds, "FileName").empty());
}
bool ValidSimpleDataSetOrder(TObject* ds, TChangeKind kind) {
  // The dotted path reads CommandType from the nested DataSet object. An order change also needs
  // IndexFieldNames to be empty.
  return kind == ckIndexFields || (GetEnumProp(ds, "DataSet.CommandType") == "ctQuery" &&
                                   GetStrProp(ds, "FileName").empty() && GetStrProp(ds, "IndexFieldNames").empty());
}
bool ValidSQLClientDataSetOrder(TObject* ds, TChangeKind kind) {
  // Order changes need a query command type and no file name.
  return kind == ckIndexFields || (GetEnumProp(ds, "CommandType") == "ctQuery" && GetStrProp(ds, "FileName").empty());
}

// Table t's three rows give these orders: by name, 2 1 3; by qty descending, 1 3 2; by qty
// ascending, 2 3 1.
struct TPublishedShop {
  Owned<TADOConnection> Connection{TADOConnection::Create(nullptr)};
  TPublishedShop() {
    Connection->SetConnectionString(":memory:");
    Connection->Database().Execute(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(10), qty INT);"
        "INSERT INTO t VALUES (1, 'b', 3), (2, 'a', 1), (3, 'c', 2);");
  }
};

TEST(PublishedDataAccess, ADODataSetAcceptanceFollowsCursorAndCommand) {
  TPublishedShop shop;
  Owned<TADODataSet> ds(TADODataSet::Create(nullptr));
  ds->SetConnection(shop.Connection.get());
  // The defaults are a client cursor and a text command, so only index-field changes pass.
  EXPECT_EQ(GetEnumProp(ds.get(), "CursorLocation"), "clUseClient");
  EXPECT_EQ(GetEnumProp(ds.get(), "CommandType"), "cmdText");
  EXPECT_TRUE(ValidADODataSetOrder(ds.get(), ckIndexFields));
  EXPECT_FALSE(ValidADODataSetOrder(ds.get(), ckOrderFields));
  SetEnumProp(ds.get(), "CursorLocation", "clUseServer");
  EXPECT_FALSE(ValidADODataSetOrder(ds.get(), ckIndexFields));
  EXPECT_TRUE(ValidADODataSetOrder(ds.get(), ckOrderFields));
  SetEnumProp(ds.get(), "CommandType", "cmdUnknown");
  // "t" has no SELECT, so an unknown command type rejects the order change. The lower-case select
  // text below passes because Contains upper-cases it.
  SetStrProp(ds.get(), "CommandText", "t");
  EXPECT_FALSE(ValidADODataSetOrder(ds.get(), ckOrderFields));
  SetStrProp(ds.get(), "CommandText", "select * from t order by name");
  EXPECT_TRUE(ValidADODataSetOrder(ds.get(), ckOrderFields));

  // The command-text writer: close, rewrite, open again.
  SetOrdProp(ds.get(), "Active", 1);
  // Writing Active as the ordinal 1 opened the dataset; the order by name gives 2, 1, 3.
  EXPECT_EQ(ScanIds(ds.get(), "id"), (std::vector<int>{2, 1, 3}));
  // Writing CommandText on an open dataset closes it and does not reopen it, so the test opens it
  // again.
  SetStrProp(ds.get(), "CommandText", "select * from t order by qty DESC");
  EXPECT_FALSE(ds->Active());
  ds->Open();
  EXPECT_EQ(ScanIds(ds.get(), "id"), (std::vector<int>{1, 3, 2}));
  // The cursor location cannot be changed while the dataset is open.
  EXPECT_THROW(SetEnumProp(ds.get(), "CursorLocation", "clUseClient"), EDatabaseError);  // open
}

TEST(PublishedDataAccess, IndexFieldNamesWrittenByNameReSortsOrRaises) {
  TPublishedShop shop;
  Owned<TADOTable> table(TADOTable::Create(nullptr));
  SetObjectProp(table.get(), "Connection", shop.Connection.get());
  SetStrProp(table.get(), "TableName", "t");
  table->Open();
  Owned<TClientDataSet> cds(TClientDataSet::Create(nullptr));
  cds->FieldDefs()->Add("id", ftInteger);
  cds->FieldDefs()->Add("qty", ftInteger);
  cds->CreateDataSet();
  // qty is (id * 2) % 3, so ids 1, 2, 3 get 2, 1, 0, and sorting by qty gives 3, 2, 1.
  for (int id : {1, 2, 3}) cds->AppendRecord({id, (id * 2) % 3});  // qty 2, 1, 0
  Owned<TMemoryDataSet> memory(MakeTen());
  struct Case {
    TDataSet* DataSet;
    const char* Field;
    const char* Index;
    std::vector<int> Order;
  };
  // Sorting MakeTen by Amount leaves its records in ID order.
  const Case cases[] = {{table.get(), "id", "qty DESC", {1, 3, 2}},
                        {table.get(), "id", "name", {2, 1, 3}},
                        {cds.get(), "id", "qty", {3, 2, 1}},
                        {memory.get(), "ID", "Amount", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Index);
    ASSERT_TRUE(IsPublishedProp(c.DataSet, "IndexFieldNames"));
    // The cursor is put on the second record before the re-sort, and the re-sort must keep that
    // same record current.
    c.DataSet->First();
    c.DataSet->Next();
    const Integer current = c.DataSet->FieldByName(c.Field)->AsInteger();
    SetStrProp(c.DataSet, "IndexFieldNames", c.Index);
    EXPECT_EQ(c.DataSet->FieldByName(c.Field)->AsInteger(), current);
    EXPECT_EQ(GetStrProp(c.DataSet, "IndexFieldNames"), c.Index);
    std::vector<int> order = ScanIds(c.DataSet, c.Field);
    order.resize(c.Order.size());
    EXPECT_EQ(order, c.Order);
    // An unknown field name raises, and the earlier IndexFieldNames value stays in place.
    EXPECT_THROW(SetStrProp(c.DataSet, "IndexFieldNames", "missing"), EDatabaseError);
    EXPECT_EQ(GetStrProp(c.DataSet, "IndexFieldNames"), c.Index);
  }
}

TEST(PublishedDataAccess, ClientDataSetFamilyAcceptanceTests) {
  Owned<TClientDataSet> cds(TClientDataSet::Create(nullptr));
  EXPECT_TRUE(ValidClientDataSetOrder(cds.get(), ckIndexFields));
  SetStrProp(cds.get(), "CommandText", "select * from orders");
  EXPECT_TRUE(ValidClientDataSetOrder(cds.get(), ckOrderFields));
  SetStrProp(cds.get(), "FileName", "orders.vnx");
  // A file name turns order changes down even when SELECT text is present.
  EXPECT_FALSE(ValidClientDataSetOrder(cds.get(), ckOrderFields));

  Owned<TSimpleDataSet> simple(TSimpleDataSet::Create(nullptr));
  // The dotted path writes into the nested dataset's CommandText, as the next line reads back.
  SetStrProp(simple.get(), "DataSet.CommandText", "SELECT * FROM t");
  EXPECT_EQ(simple->DataSet()->CommandText, "SELECT * FROM t");
  EXPECT_TRUE(ValidSimpleDataSetOrder(simple.get(), ckOrderFields));
  SetStrProp(simple.get(), "IndexFieldNames", "id");  // closed: kept for the next opening
  EXPECT_FALSE(ValidSimpleDataSetOrder(simple.get(), ckOrderFields));
  SetEnumProp(simple.get(), "DataSet.CommandType", "ctTable");
  EXPECT_EQ(GetEnumProp(simple.get(), "DataSet.CommandType"), "ctTable");

  Owned<TSQLClientDataSet> sqlClient(TSQLClientDataSet::Create(nullptr));
  EXPECT_TRUE(ValidSQLClientDataSetOrder(sqlClient.get(), ckOrderFields));
  SetStrProp(sqlClient.get(), "FileName", "x.vnx");
  EXPECT_FALSE(ValidSQLClientDataSetOrder(sqlClient.get(), ckOrderFields));
}

TEST(PublishedDataAccess, TemporaryIndexThroughPropertiesByName) {
  Owned<TClientDataSet> cds(TClientDataSet::Create(nullptr));
  cds->FieldDefs()->Add("a", ftInteger);
  cds->FieldDefs()->Add("b", ftInteger);
  cds->CreateDataSet();
  // The rows (a, b) are (0,0), (1,1), (0,2), (1,3), (0,4), (1,5).
  for (int i = 0; i < 6; ++i) cds->AppendRecord({i % 2, i});
  // Writing "a DESC, b": an index over both fields with a as its descending field.
  cds->AddIndex("TVnDBGridIndex", "a;b", {}, "a");
  auto* defs = static_cast<TIndexDefs*>(GetObjectProp(cds.get(), "IndexDefs", TIndexDefs::StaticClass()));
  ASSERT_NE(defs, nullptr);
  // Update refreshes the definitions so that Find below sees the added index.
  defs->Update();
  SetStrProp(cds.get(), "IndexName", "TVnDBGridIndex");
  // Descending on a puts the a = 1 rows first; within each group b stays ascending.
  EXPECT_EQ(ScanIds(cds.get(), "b"), (std::vector<int>{1, 3, 5, 0, 2, 4}));
  // Reading it back as the adapter does.
  const TIndexDef* def = defs->Find(GetStrProp(cds.get(), "IndexName"));
  EXPECT_EQ(def->Fields(), "a;b");
  EXPECT_EQ(def->DescFields(), "a");
  // The index is made inactive before it is deleted.
  SetStrProp(cds.get(), "IndexName", "");
  cds->DeleteIndex("TVnDBGridIndex");
  SetStrProp(cds.get(), "IndexFieldNames", "b DESC");
  // Setting IndexFieldNames leaves IndexName empty, and the "DESC" suffix sorts b from 5 down to
  // 0.
  EXPECT_EQ(GetStrProp(cds.get(), "IndexName"), "");
  EXPECT_EQ(ScanIds(cds.get(), "b"), (std::vector<int>{5, 4, 3, 2, 1, 0}));
}

TEST(PublishedDataAccess, SQLListsAreReachedByName) {
  TPublishedShop shop;
  Owned<TADOQuery> ado(TADOQuery::Create(nullptr));
  ado->SetConnection(shop.Connection.get());
  ado->SQL()->SetText("SELECT * FROM t\nORDER BY name");
  ado->Open();
  // The ADO query's lines are wide strings; the statements of the other families plain ones.
  auto* wide = dynamic_cast<TWideStrings*>(GetObjectProp(ado.get(), "SQL"));
  ASSERT_NE(wide, nullptr);
  // Replacing the second line closes the open query. Ordering by qty ascending then gives ids 2,
  // 3, 1.
  wide->SetStrings(1, "ORDER BY qty");  // the SQL writer rewrites the list in place
  EXPECT_FALSE(ado->Active());
  ado->Open();
  EXPECT_EQ(ScanIds(ado.get(), "id"), (std::vector<int>{2, 3, 1}));

  Owned<TIBDataSet> ib(TIBDataSet::Create(nullptr));
  ib->FieldDefs()->Add("id", ftInteger);
  ib->FieldDefs()->Add("qty", ftInteger);
  ib->CreateDataSet();
  for (int id : {1, 2, 3}) ib->AppendRecord({id, (id * 2) % 3});  // qty 2, 1, 0
  auto* lines = dynamic_cast<TStrings*>(GetObjectProp(ib.get(), "SelectSQL"));
  ASSERT_NE(lines, nullptr);
  // Writing the lines closes the dataset; after reopening, the records come back in qty order, 3,
  // 2, 1.
  lines->SetText("SELECT * FROM t\nORDER BY qty");
  EXPECT_FALSE(ib->Active());
  ib->Open();
  EXPECT_EQ(ScanIds(ib.get(), "id"), (std::vector<int>{3, 2, 1}));
}

TEST(PublishedDataAccess, EnginePropertiesByName) {
  Owned<TMemoryDataSet> ds(MakeTen());
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  SetObjectProp(source.get(), "DataSet", ds.get());
  EXPECT_EQ(source->DataSet(), ds.get());
  // Boolean properties read as the ordinals 0 and 1.
  EXPECT_EQ(GetOrdProp(source.get(), "Enabled"), 1);
  EXPECT_EQ(GetOrdProp(source.get(), "AutoEdit"), 1);

  // The filter leaves records 8, 9 and 10.
  SetStrProp(ds.get(), "Filter", "Amount > 70");
  SetOrdProp(ds.get(), "Filtered", 1);
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{8, 9, 10}));
  SetSetProp(ds.get(), "FilterOptions", "[foCaseInsensitive]");
  // The set is written with brackets and read back without them.
  EXPECT_EQ(GetSetProp(ds.get(), "FilterOptions"), "foCaseInsensitive");
  SetOrdProp(ds.get(), "Active", 0);
  EXPECT_FALSE(ds->Active());
  ds->Open();

  TField* name = ds->FieldByName("Name");
  TField* amount = ds->FieldByName("Amount");
  EXPECT_EQ(GetStrProp(name, "FieldName"), "Name");
  EXPECT_EQ(GetStrProp(name, "DisplayLabel"), "Name");
  // DisplayLabel is not stored while it defaults to the field name; writing it makes it stored.
  // DisplayWidth behaves the same way below.
  EXPECT_FALSE(IsStoredProp(name, "DisplayLabel"));
  SetStrProp(name, "DisplayLabel", "Customer");
  EXPECT_EQ(name->DisplayLabel(), "Customer");
  EXPECT_TRUE(IsStoredProp(name, "DisplayLabel"));
  EXPECT_FALSE(IsStoredProp(name, "DisplayWidth"));
  SetOrdProp(name, "DisplayWidth", 33);
  EXPECT_TRUE(IsStoredProp(name, "DisplayWidth"));
  EXPECT_EQ(GetEnumProp(amount, "Alignment"), "taRightJustify");
  // Right alignment is Amount's default value, so it counts as default.
  EXPECT_TRUE(IsDefaultPropValue(amount, GetPropInfo(amount, "Alignment")));
  SetEnumProp(name, "Alignment", "taCenter");
  EXPECT_EQ(name->Alignment(), taCenter);
  for (const char* flag : {"Visible", "ReadOnly", "Required"}) {
    SCOPED_TRACE(flag);
    const Int64 was = GetOrdProp(name, flag);
    // Each flag is an ordinal 0 or 1, so 1 - was flips it.
    SetOrdProp(name, flag, 1 - was);
    EXPECT_EQ(GetOrdProp(name, flag), 1 - was);
  }
  SetStrProp(amount, "DisplayFormat", "0.0");
  EXPECT_EQ(amount->DisplayText(), "80.0");  // still filtered: the first record is 8
  SetStrProp(name, "EditMask", ">L");
  EXPECT_EQ(name->EditMask(), ">L");
  EXPECT_EQ(GetEnumProp(name, "FieldKind"), "fkData");

  // Reading an unknown property raises, while IsPublishedProp returns false. CommandText is not a
  // published property of the memory dataset.
  EXPECT_THROW(GetStrProp(ds.get(), "Nope"), Exception);
  EXPECT_FALSE(IsPublishedProp(ds.get(), "Nope"));
  EXPECT_FALSE(IsPublishedProp(ds.get(), "CommandText"));
}

}  // namespace
