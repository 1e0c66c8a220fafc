// The shared dataset-family stand-ins (tests/support/DataSetFamilies.h): their names, the
// properties the order registry and writers reach by name, and how they order their records.
#include "DbTestSupport.h"
#include "platform/rtl/Published.h"
#include "tests/support/DataSetFamilies.h"

using namespace dbtest;
using namespace dbfamilies;

namespace {

// ID 1..4 with names b, A, a, C.
template <class T>
T* MakeNames() {
  // The caller owns the dataset. It is left open after the appends, with IDs 1..4 named b, A, a,
  // C.
  T* ds = T::Create(nullptr);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Name", ftString, 10);
  ds->CreateDataSet();
  int id = 0;
  for (const char* name : {"b", "A", "a", "C"}) ds->AppendRecord({++id, name});
  return ds;
}

// The check starts at the object's own class, so an exact class-name match counts too, and it
// walks up ClassParent until null.
bool Descends(const TObject* object, const char* ancestor) {
  for (TClass cls = object->ClassType(); cls; cls = cls->ClassParent())
    if (cls->ClassName() == ancestor) return true;
  return false;
}

// Each dataset is created with owner, which frees them all. A dotted property such as
// "DataSet.CommandText" is checked as a published property of the object held in DataSet.
TEST(DataSetFamilies, NamesAndPublishedPropertiesAsTheRegistryReadsThem) {
  Owned<TComponent> owner(TComponent::Create(nullptr));
  struct Case {
    TDataSet* DataSet;
    const char* Ancestor;
    std::vector<const char*> Properties;
  };
  const Case cases[] = {
      {TTable::Create(owner.get()), "TBDEDataSet", {"IndexFieldNames", "TableName", "MasterSource", "MasterFields"}},
      {TQuery::Create(owner.get()), "TDBDataSet", {"SQL", "DataSource"}},
      {TIBDataSet::Create(owner.get()), "TIBCustomDataSet", {"SelectSQL", "DataSource"}},
      {TIBQuery::Create(owner.get()), "TIBCustomDataSet", {"SQL", "DataSource"}},
      {TIBTable::Create(owner.get()), "TIBCustomDataSet", {"IndexFieldNames", "MasterSource"}},
      {TFDQuery::Create(owner.get()), "TFDDataSet", {"SQL", "IndexFieldNames", "MasterFields"}},
      {TFDTable::Create(owner.get()), "TFDDataSet", {"IndexFieldNames", "TableName"}},
      {TFDMemTable::Create(owner.get()), "TFDDataSet", {"IndexFieldNames", "MasterSource"}},
      {TADQuery::Create(owner.get()), "TADDataSet", {"SQL", "IndexFieldNames"}},
      {TADTable::Create(owner.get()), "TADDataSet", {"IndexFieldNames", "TableName"}},
      {TADMemTable::Create(owner.get()), "TADDataSet", {"IndexFieldNames"}},
      {TBDEClientDataSet::Create(owner.get()), "TCustomClientDataSet", {"CommandText", "FileName", "IndexFieldNames"}},
      {TIBClientDataSet::Create(owner.get()), "TCustomClientDataSet", {"CommandText", "FileName", "IndexName"}},
      {TSQLClientDataSet::Create(owner.get()), "TCustomClientDataSet", {"CommandType", "CommandText", "FileName"}},
      {TSimpleDataSet::Create(owner.get()), "TCustomClientDataSet", {"DataSet.CommandText", "DataSet.CommandType"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.DataSet->ClassName());
    EXPECT_TRUE(Descends(c.DataSet, c.Ancestor));
    for (const char* property : c.Properties) {
      SCOPED_TRACE(property);
      const String path(property);
      const size_t dot = path.find('.');
      // A null object from GetObjectProp fails the expectation through the && instead of being
      // dereferenced.
      TObject* object = dot == String::npos ? c.DataSet : GetObjectProp(c.DataSet, path.substr(0, dot));
      EXPECT_TRUE(object && IsPublishedProp(object, dot == String::npos ? path : path.substr(dot + 1)));
    }
  }
  // cases[13] is the TSQLClientDataSet.
  EXPECT_EQ(GetEnumProp(cases[13].DataSet, "CommandType"), "ctQuery");
  EXPECT_FALSE(Descends(cases[8].DataSet, "TFDDataSet"));  // AnyDAC is not FireDAC
}

// The SQL families sort by their statement's ORDER BY when they open, as a server would; a
// changed statement closes them; IndexFieldNames wins over the statement.
TEST(DataSetFamilies, StatementsOrderTheRecords) {
  // Setting the SQL text closes the query, which MakeNames had opened. Descending by Name in byte
  // order (lowercase above uppercase) gives b, a, C, A, which are IDs 1, 3, 4, 2.
  Owned<TQuery> query(MakeNames<TQuery>());
  auto* sql = dynamic_cast<TStrings*>(GetObjectProp(query.get(), "SQL"));
  ASSERT_NE(sql, nullptr);
  sql->SetText("SELECT *\nFROM t\nORDER BY Name DESC, ID");
  EXPECT_FALSE(query->Active());
  query->Open();
  EXPECT_EQ(ScanIds(query.get()), (std::vector<int>{1, 3, 4, 2}));
  // IndexFieldNames overrides the statement's order.
  query->SetIndexFieldNames("ID");
  EXPECT_EQ(ScanIds(query.get()), (std::vector<int>{1, 2, 3, 4}));

  Owned<TSimpleDataSet> simple(MakeNames<TSimpleDataSet>());
  // The new statement takes effect only after Close and Open. Ascending byte order gives A, C, a,
  // b, which are IDs 2, 4, 3, 1.
  SetStrProp(simple.get(), "DataSet.CommandText", "select * from t order by Name");
  simple->Close();
  simple->Open();
  EXPECT_EQ(ScanIds(simple.get()), (std::vector<int>{2, 4, 3, 1}));
  Owned<TSQLClientDataSet> client(MakeNames<TSQLClientDataSet>());
  client->SetCommandText("select * from t order by ID desc");
  client->Close();
  client->Open();
  EXPECT_EQ(ScanIds(client.get()), (std::vector<int>{4, 3, 2, 1}));
}

TEST(DataSetFamilies, FireDacIndexSuffixes) {
  Owned<TFDMemTable> table(MakeNames<TFDMemTable>());
  struct Case {
    const char* Index;
    std::vector<int> Order;
  };
  // "Name" gives byte order. ":D" reverses it. With ":N" the records are ordered as if case were
  // ignored, so A and a tie and ID breaks the tie: ID descending gives a, A, b, C (3, 2, 1, 4),
  // and ID ascending gives A, a, b, C (2, 3, 1, 4).
  const Case cases[] = {{"Name", {2, 4, 3, 1}},
                        {"Name:D;ID", {1, 3, 4, 2}},
                        {"Name:N;ID:D", {3, 2, 1, 4}},
                        {"Name:AN;ID:A", {2, 3, 1, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Index);
    SetStrProp(table.get(), "IndexFieldNames", c.Index);
    EXPECT_EQ(ScanIds(table.get()), c.Order);
  }
  // An unknown suffix throws and keeps the previous index string.
  EXPECT_THROW(table->SetIndexFieldNames("Name:X"), EDatabaseError);
  EXPECT_EQ(table->IndexFieldNames(), "Name:AN;ID:A");
  table->Close();
  table->Open();  // the suffixes are read when it opens, too
  EXPECT_EQ(ScanIds(table.get()), (std::vector<int>{2, 3, 1, 4}));
}

}  // namespace
