// TClientDataSet: order texts, index definitions, IndexName and IndexFieldNames.
#include <gtest/gtest.h>

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/StringList.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// ID, Name, City (with a Null), Amount; opened.
TClientDataSet* MakeShops() {
  TClientDataSet* ds = TClientDataSet::Create(nullptr);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Name", ftWideString, 20);
  ds->FieldDefs()->Add("City", ftWideString, 20);
  ds->FieldDefs()->Add("Amount", ftFloat);
  ds->CreateDataSet();
  struct Row {
    int Id;
    const char* Name;
    const char* City;
    double Amount;
  };
  // Two names differ only in case ("Alpha" and "alpha"), and IDs 2 and 5 tie on an Amount of 7, so
  // case folding and tie order can be seen. ID 4 is the record with the Null City.
  const Row rows[] = {{1, "beta", "Oslo", 5}, {2, "Alpha", "Rome", 7}, {3, "alpha", "Oslo", 9},
                      {4, "Gamma", nullptr, 1}, {5, "delta", "Rome", 7}};
  for (const Row& row : rows) {
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(row.Id);
    ds->FieldByName("Name")->SetAsString(row.Name);
    if (row.City) ds->FieldByName("City")->SetAsString(row.City);
    ds->FieldByName("Amount")->SetAsFloat(row.Amount);
    ds->Post();
  }
  ds->First();
  return ds;
}

TEST(OrderItems, ParseNamesAndDirections) {
  struct Case {
    const char* Text;
    std::vector<std::pair<std::string, bool>> Items;
  };
  // Commas and semicolons both separate items, and ASC or DESC may follow a name. Brackets wrap
  // names that hold separators, while outside brackets a name may still contain spaces.
  const Case cases[] = {
      {"", {}},
      {"a", {{"a", false}}},
      {" a DESC , b asc;c", {{"a", true}, {"b", false}, {"c", false}}},
      {"[Order Date] DESC, Order Date", {{"Order Date", true}, {"Order Date", false}}},
      {"[a,b;c]", {{"a,b;c", false}}},
      {"desc", {{"desc", false}}},  // a lone word is a name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    std::vector<std::pair<std::string, bool>> items;
    for (const TOrderItem& item : ParseOrderItems(c.Text)) items.emplace_back(item.FieldName, item.Descending);
    EXPECT_EQ(items, c.Items);
  }
  // An empty item, a trailing separator, an unclosed or empty bracket, and a word other than
  // ASC/DESC after a name all raise.
  for (const char* bad : {"a,,b", "a;", "[a", "[a] sideways", "[]", "[] DESC"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ParseOrderItems(bad), EDatabaseError);
  }
}

TEST(ClientDataSet, AddIndexWithDescendingFieldAndSwitchKeepsTheRecord) {
  Owned<TClientDataSet> ds(MakeShops());
  ds->Locate("ID", 3, {});
  // The fourth argument lists the fields sorted descending, here only Amount.
  ds->AddIndex("ByCityAmount", "City;Amount", {}, "Amount");
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{1, 2, 3, 4, 5}));  // adding does not select it
  ds->Locate("ID", 3, {});
  ds->SetIndexName("ByCityAmount");
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3);
  // City ascending puts ID 4 (Null) first. Oslo comes next with Amount descending, giving 3 (9)
  // then 1 (5). Rome's 2 and 5 tie at 7 and keep their arrival order.
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{4, 3, 1, 2, 5}));  // Null first; equal keys keep arrival
  ds->AddIndex("ByNameCI", "Name", {ixCaseInsensitive});
  ds->SetIndexName("bynameci");  // index names ignore case
  EXPECT_EQ(ds->IndexName(), "ByNameCI");
  // Case folded: Alpha (2) and alpha (3) tie and keep arrival order, then beta (1), delta (5),
  // Gamma (4).
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{2, 3, 1, 5, 4}));
  ds->AddIndex("AllDown", "Amount;ID", {ixDescending});
  ds->SetIndexName("AllDown");
  // ixDescending reverses every field: 9 (ID 3), then the tie at 7 is broken by ID descending as 5
  // and 2, then 5 (ID 1) and 1 (ID 4).
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{3, 5, 2, 1, 4}));
  ds->SetIndexName("");
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(ClientDataSet, PostedRecordsFollowTheIndex) {
  Owned<TClientDataSet> ds(MakeShops());
  ds->AddIndex("Down", "Amount", {}, "Amount");
  ds->SetIndexName("Down");
  ds->AppendRecord({6, "eps", "Oslo", 8.0});
  // The appended Amount of 8 sorts after 9, and RecNo 2 shows the cursor follows the new record to
  // its sorted place.
  EXPECT_EQ(ds->RecNo(), 2);
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{3, 6, 2, 5, 1, 4}));
}

TEST(ClientDataSet, BadIndexesRaiseAndChangeNothing) {
  Owned<TClientDataSet> ds(MakeShops());
  // Ties on Amount 7 are broken by ID ascending, giving 2 before 5.
  ds->SetIndexFieldNames("Amount DESC;ID");
  const std::vector<int> order{3, 2, 5, 1, 4};
  ASSERT_EQ(ScanIds(ds.get()), order);
  struct Case {
    const char* Fields;
    const char* Desc;
    const char* CaseIns;
  };
  // An unknown field, an empty field list, and a descending or case-insensitive field outside the
  // index's fields.
  const Case adds[] = {{"Nope", "", ""}, {"", "", ""}, {"Name", "City", ""}, {"Name", "", "Amount"}};
  for (const Case& c : adds) {
    SCOPED_TRACE(c.Fields);
    EXPECT_THROW(ds->AddIndex("Bad", c.Fields, {}, c.Desc, c.CaseIns), EDatabaseError);
    EXPECT_EQ(ds->IndexDefs()->Count(), 0);
  }
  ds->AddIndex("Ok", "Name", {});
  // "ok" clashes with "Ok" because index names ignore case.
  EXPECT_THROW(ds->AddIndex("ok", "City", {}), EDatabaseError);  // taken
  EXPECT_THROW(ds->SetIndexName("Missing"), EDatabaseError);
  for (const char* text : {"Nope", "Name;;City", "Name UP", "Name; City) --"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ds->SetIndexFieldNames(text), EDatabaseError);
  }
  EXPECT_EQ(ds->IndexFieldNames(), "Amount DESC;ID");
  EXPECT_EQ(ds->IndexName(), "");
  EXPECT_EQ(ScanIds(ds.get()), order);
}

TEST(ClientDataSet, IndexNameAndIndexFieldNamesReplaceEachOther) {
  Owned<TClientDataSet> ds(MakeShops());
  ds->AddIndex("ByName", "Name", {});
  ds->SetIndexName("ByName");
  ds->SetIndexFieldNames("City");
  EXPECT_EQ(ds->IndexName(), "");
  // City ascending puts the Null first (4), and each city keeps arrival order: Oslo 1, 3, then
  // Rome 2, 5.
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{4, 1, 3, 2, 5}));
  ds->SetIndexName("ByName");
  EXPECT_EQ(ds->IndexFieldNames(), "");
  // ByName compares case-sensitively, so the capitalised Alpha (2) and Gamma (4) come before
  // alpha, beta and delta.
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{2, 4, 3, 1, 5}));
}

TEST(ClientDataSet, TemporaryIndexIsDeletedOnlyWhenNotInUse) {
  Owned<TClientDataSet> ds(MakeShops());
  ds->AddIndex("TVnDBGridIndex", "City;Name", {}, "Name");
  ds->IndexDefs()->Update();
  ds->SetIndexName("TVnDBGridIndex");
  // The index in use cannot be deleted. Once it is deselected it can be, and a second delete
  // raises because it is gone.
  EXPECT_THROW(ds->DeleteIndex("TVnDBGridIndex"), EDatabaseError);
  ds->SetIndexName("");
  ds->DeleteIndex("TVnDBGridIndex");
  EXPECT_EQ(ds->IndexDefs()->Count(), 0);
  EXPECT_THROW(ds->DeleteIndex("TVnDBGridIndex"), EDatabaseError);
  Owned<TStringList> names(TStringList::Create());
  ds->AddIndex("A", "ID", {});
  ds->AddIndex("B", "Name", {});
  ds->GetIndexNames(names.get());
  EXPECT_EQ(names->CommaText(), "A,B");
}

TEST(ClientDataSet, OrderChosenWhileClosedAppliesWhenOpened) {
  Owned<TClientDataSet> ds(MakeShops());
  ds->Close();
  ds->AddIndex("ByAmount", "Amount;ID", {});
  ds->SetIndexName("ByAmount");
  ds->Open();
  // By Amount then ID: 1 (ID 4), 5 (ID 1), the tie at 7 as 2 then 5, and 9 (ID 3).
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{4, 1, 2, 5, 3}));
  ds->Close();
  ds->SetIndexFieldNames("NoSuchField");  // only the form is checked while closed
  EXPECT_THROW(ds->Open(), EDatabaseError);
  EXPECT_FALSE(ds->Active());
  // Clearing the order text is enough for the next Open to succeed.
  ds->SetIndexFieldNames("");
  ds->Open();
  EXPECT_EQ(ds->RecordCount(), 5);
}

}  // namespace
