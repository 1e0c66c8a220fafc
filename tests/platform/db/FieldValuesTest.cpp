// ReadFieldValues and ReadViewBookmarks: one field's values over the view or a list of bookmarks,
// their range of whole numbers and the view's bookmarks, read where the dataset keeps them, must
// be what a walk with the cursor reads, on every dataset kind that keeps its records in memory;
// the others (and fields it cannot read) answer false.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/FieldValues.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// A value as text, "null" for Null.
std::string ValueText(const TFieldValues& values, size_t i) {
  // Null is tested before the kind, so a Null of any kind prints "null", just as FieldText does.
  if (values.IsNull(i)) return "null";
  // Booleans are read through AsInteger as 1 or 0, and currency through AsFloat. This gives the
  // same texts FieldText builds from the field.
  switch (values.Kind()) {
    case TFieldValues::vkInteger:
    case TFieldValues::vkBoolean: return std::to_string(values.AsInteger(i));
    case TFieldValues::vkFloat:
    case TFieldValues::vkCurrency: return std::to_string(values.AsFloat(i));
    case TFieldValues::vkText: return std::string(values.AsText(i));
    case TFieldValues::vkNone: break;
  }
  // vkNone prints "?", which would differ from the walk's texts for these fields.
  return "?";
}

// Each data type is printed the way ValueText prints the matching kind, so the read and the walk
// can be compared as strings. For example, Amount 2.5 gives "2.500000" both ways, and Paid true
// gives "1".
std::string FieldText(TField* field) {
  if (field->IsNull()) return "null";
  switch (field->DataType()) {
    case ftInteger:
    case ftSmallint:
    case ftLargeint: return std::to_string(field->AsLargeInt());
    case ftBoolean: return std::to_string(field->AsBoolean() ? 1 : 0);
    case ftFloat:
    case ftCurrency: return std::to_string(field->AsFloat());
    default: return field->AsString();
  }
}

// What the cursor walk reads over the view, and the cursor left where it was.
std::vector<std::string> Walked(TDataSet* ds, const char* fieldName) {
  TField* field = ds->FieldByName(fieldName);
  std::vector<std::string> texts;
  // The walk moves the cursor and ends it at Eof; the caller restores the cursor with
  // GotoBookmark.
  for (ds->First(); !ds->Eof(); ds->Next()) texts.push_back(FieldText(field));
  return texts;
}

// When bookmarks are given, each text is prefixed with its SourceIndex, the position in the
// bookmark list, as in "3:birch".
std::vector<std::string> Read(TDataSet* ds, const char* fieldName, const TBookmarkArray* marks = nullptr) {
  TFieldValues values;
  // EXPECT_TRUE rather than ASSERT, so a false answer is reported and the empty list it leaves
  // still gets compared.
  EXPECT_TRUE(ds->ReadFieldValues(ds->FieldByName(fieldName), values, marks)) << ds->ClassName() << " " << fieldName;
  std::vector<std::string> texts;
  for (size_t i = 0; i < values.Count(); ++i)
    texts.push_back((marks ? std::to_string(values.SourceIndex(i)) + ":" : std::string()) + ValueText(values, i));
  return texts;
}

// Formats the range as "low..high", for example "-1..7", or "none" when there is no range.
std::string RangeText(const std::optional<std::pair<Int64, Int64>>& range) {
  return range ? std::to_string(range->first) + ".." + std::to_string(range->second) : "none";
}

// The whole-number range of a read (IntegerRange), and the same worked out from its values
// record by record; "none" when all are Null.
std::pair<std::string, std::string> Ranges(TDataSet* ds, const char* fieldName) {
  TFieldValues values;
  EXPECT_TRUE(ds->ReadFieldValues(ds->FieldByName(fieldName), values));
  // Only the integer, boolean and currency kinds have whole-number ranges. Other kinds return an
  // empty pair, which compares equal.
  if (values.Kind() != TFieldValues::vkInteger && values.Kind() != TFieldValues::vkBoolean &&
      values.Kind() != TFieldValues::vkCurrency)
    return {};
  std::optional<std::pair<Int64, Int64>> read, walked;
  // When IntegerRange answers false, read stays empty and prints "none", as walked does when every
  // value is Null.
  if (Int64 low = 0, high = 0; values.IntegerRange(low, high)) read = std::pair(low, high);
  for (size_t i = 0; i < values.Count(); ++i) {
    if (values.IsNull(i)) continue;
    const Int64 value = values.AsInteger(i);
    // The first non-Null value opens the range, and each later one widens it. Amount would give
    // -1..7 if it were an integer kind.
    walked = walked ? std::pair(std::min(walked->first, value), std::max(walked->second, value)) : std::pair(value, value);
  }
  return {RangeText(read), RangeText(walked)};
}

// The order matches the columns of each row in ValueSources: row[i] goes to field kFields[i].
const char* const kFields[] = {"ID", "Name", "Amount", "Paid", "Price"};

// The same records in each kind: ID, Name (one Null), Amount (one Null), Paid, Price.
struct ValueSources {
  // Members are destroyed in reverse order, so Query closes before the Connection whose database
  // it reads.
  Owned<TMemoryDataSet> Memory{TMemoryDataSet::Create(nullptr)};
  Owned<TClientDataSet> Client{TClientDataSet::Create(nullptr)};
  Owned<TADOConnection> Connection{TADOConnection::Create(nullptr)};
  Owned<TADOQuery> Query{TADOQuery::Create(nullptr)};

  ValueSources() {
    // Rows in storage order have IDs 3 1 4 2 5. Name is Null for ID 4, Amount for ID 1, Paid for
    // ID 2, and Price for ID 4.
    const std::vector<std::vector<Variant>> rows{
        {Variant(3), Variant(String("cedar")), Variant(2.5), Variant(true), Variant(Currency(1.25))},
        {Variant(1), Variant(String("Ash")), Null(), Variant(false), Variant(Currency(3))},
        {Variant(4), Null(), Variant(-1.0), Variant(true), Null()},
        {Variant(2), Variant(String("birch")), Variant(7.0), Null(), Variant(Currency(0.5))},
        {Variant(5), Variant(String("\xC3\xA9lm")), Variant(0.0), Variant(false), Variant(Currency(2))},
    };
    for (TMemoryDataSet* ds : {Memory.get(), static_cast<TMemoryDataSet*>(Client.get())}) {
      ds->FieldDefs()->Add("ID", ftInteger);
      ds->FieldDefs()->Add("Name", ftString, 20);
      ds->FieldDefs()->Add("Amount", ftFloat);
      ds->FieldDefs()->Add("Paid", ftBoolean);
      ds->FieldDefs()->Add("Price", ftCurrency);
    }
    Memory->CreateDataSet();
    Client->CreateDataSet();
    // Both tables get the rows in the same order, so their storage order matches the SQL insert
    // below.
    for (TDataSet* ds : {static_cast<TDataSet*>(Memory.get()), static_cast<TDataSet*>(Client.get())})
      for (const auto& row : rows) {
        ds->Append();
        for (size_t i = 0; i < row.size(); ++i) ds->FieldByName(kFields[i])->SetValue(row[i]);
        ds->Post();
      }
    Connection->SetConnectionString(":memory:");
    Connection->Open();
    Connection->Database().Execute(
        "CREATE TABLE t (ID INTEGER PRIMARY KEY, Name VARCHAR(20), Amount FLOAT, Paid BOOLEAN, Price MONEY);"
        "INSERT INTO t VALUES (3, 'cedar', 2.5, 1, 1.25), (1, 'Ash', NULL, 0, 3), (4, NULL, -1, 1, NULL),"
        " (2, 'birch', 7, NULL, 0.5), (5, '\xC3\xA9lm', 0, 0, 2);");
    Query->SetConnection(Connection.get());
    // A client-side cursor holds every row, unlike the server cursor that answers false later on.
    Query->SetCursorLocation(clUseClient);
    Query->SQL()->SetText("SELECT ID, Name, Amount, Paid, Price FROM t");
    Query->Open();
  }
  std::vector<TDataSet*> All() { return {Memory.get(), Client.get(), Query.get()}; }
};

// Every field read both ways over the view after each change of the view.
TEST(ReadFieldValues, ReadsWhatTheCursorWalkReadsOnEveryKindAndView) {
  struct Case {
    const char* Name;
    std::function<void(TDataSet*)> Change;
  };
  // Each case changes the view only once, on a fresh ValueSources. The checks then run over
  // whatever records the view shows.
  const std::vector<Case> cases{
      {"as opened", [](TDataSet*) {}},
      {"filtered", [](TDataSet* ds) {
         ds->SetFilter("Amount >= 0");
         ds->SetFiltered(true);
       }},
      {"event filter",
       [](TDataSet* ds) {
         // The event filter hides only ID 2.
         ds->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() != 2; });
         ds->SetFiltered(true);
       }},
      {"sorted", [](TDataSet* ds) { static_cast<TMemoryDataSet*>(ds)->SetIndexFieldNames("Name"); }},
      {"deleted", [](TDataSet* ds) {
         // Deletes ID 4, which had the Null Name and the Null Price.
         ASSERT_TRUE(ds->Locate("ID", Variant(4), {}));
         ds->Delete();
       }},
      {"inserted", [](TDataSet* ds) {
         // Inserts ID 9 "fir" at the position of ID 1, leaving its other fields Null.
         ASSERT_TRUE(ds->Locate("ID", Variant(1), {}));
         ds->Insert();
         ds->FieldByName("ID")->SetAsInteger(9);
         ds->FieldByName("Name")->SetAsString("fir");
         ds->Post();
       }},
      {"edited", [](TDataSet* ds) {
         // ID 3 gets a Null Name and an Amount of 11.
         ASSERT_TRUE(ds->Locate("ID", Variant(3), {}));
         ds->Edit();
         ds->FieldByName("Name")->Clear();
         ds->FieldByName("Amount")->SetAsFloat(11);
         ds->Post();
       }},
  };
  for (const Case& c : cases) {
    // A new set of tables for each case, so the changes do not pile up.
    ValueSources sources;
    for (TDataSet* ds : sources.All()) {
      c.Change(ds);
      ds->First();
      // The cursor is left on the second record, so that a read which moved the cursor to the
      // first record would be caught.
      ds->Next();
      const TBookmark current = ds->Bookmark();
      TBookmarkArray marks;
      std::vector<TBookmark> walked;
      // The view's bookmarks must be exactly those gathered by walking from First to Eof, in the
      // same order.
      EXPECT_TRUE(ds->ReadViewBookmarks(marks)) << c.Name << " " << ds->ClassName();
      for (ds->First(); !ds->Eof(); ds->Next()) walked.push_back(ds->Bookmark());
      EXPECT_EQ(marks.ToVector(), walked) << c.Name << " " << ds->ClassName();
      ds->GotoBookmark(current);
      for (const char* field : kFields) {
        const std::vector<std::string> read = Read(ds, field);
        // Read runs before Walked, so this checks that ReadFieldValues itself did not move the
        // cursor.
        EXPECT_EQ(ds->Bookmark(), current) << c.Name << " " << ds->ClassName();
        EXPECT_EQ(read, Walked(ds, field)) << c.Name << " " << ds->ClassName() << " " << field;
        const auto [range, rangeWalked] = Ranges(ds, field);
        EXPECT_EQ(range, rangeWalked) << c.Name << " " << ds->ClassName() << " " << field;
        // Walked ended at Eof, so the cursor goes back before the next field.
        ds->GotoBookmark(current);
      }
    }
  }
}

// The list holds IDs 5, 4, 1 and 2, a bookmark the dataset never gave, and 5 again. After 4 is
// deleted and 1 is filtered out, only list positions 0, 3 and 5 are read. The duplicate is read
// twice, and the unknown ones are dropped.
TEST(ReadFieldValues, ReadsTheRecordsOfBookmarksAndLeavesOutTheUnknownOnes) {
  ValueSources sources;
  for (TDataSet* ds : sources.All()) {
    // Each lookup moves the cursor onto the record whose bookmark is taken.
    auto mark = [&](int id) {
      EXPECT_TRUE(ds->Locate("ID", Variant(id), {}));
      return ds->Bookmark();
    };
    const TBookmarkArray marks(std::vector<TBookmark>{mark(5), mark(4), mark(1), mark(2), TBookmark{1, 2}, mark(5)});
    ASSERT_TRUE(ds->Locate("ID", Variant(4), {}));
    ds->Delete();  // 4 is gone
    ds->SetFilter("ID <> 1");
    ds->SetFiltered(true);  // 1 is hidden
    EXPECT_EQ(Read(ds, "Name", &marks), (std::vector<std::string>{"0:\xC3\xA9lm", "3:birch", "5:\xC3\xA9lm"}))
        << ds->ClassName();
    // ID 5 has Amount 0 and ID 2 has Amount 7, read at their positions in the list.
    EXPECT_EQ(Read(ds, "Amount", &marks), (std::vector<std::string>{"0:0.000000", "3:7.000000", "5:0.000000"}))
        << ds->ClassName();
  }
}

// The one-pass answer agrees with the checks made bookmark by bookmark, after each change of the
// view that can make a bookmark unknown or change the order. IDs in storage order: 3 1 4 2 5.
TEST(BookmarksInScanOrder, AgreesWithTheChecksOfEachBookmark) {
  ValueSources sources;
  for (TDataSet* ds : {static_cast<TDataSet*>(sources.Memory.get()), static_cast<TDataSet*>(sources.Client.get())}) {
    // ID 0 stands for the made-up bookmark, whose Locate is allowed to fail. The cursor is put
    // back afterwards, but only if its bookmark is still valid.
    auto marks = [&](std::initializer_list<int> ids) {
      std::vector<TBookmark> items;
      const TBookmark current = ds->Bookmark();
      for (int id : ids) {
        EXPECT_TRUE(ds->Locate("ID", Variant(id), {}) || id == 0) << id;
        items.push_back(id == 0 ? TBookmark{1, 2} : ds->Bookmark());
      }
      if (!current.empty() && ds->BookmarkValid(current)) ds->SetBookmark(current);
      return TBookmarkArray(items);
    };
    // The reference answer: every bookmark is valid, and the list never steps backwards by
    // CompareBookmarks. Equal neighbours are allowed.
    auto oneByOne = [&](const TBookmarkArray& list) {
      for (size_t i = 0; i < list.size(); ++i)
        if (!ds->BookmarkValid(list[i])) return false;
      return list.IsSorted([&](const TBookmark& a, const TBookmark& b) { return ds->CompareBookmarks(a, b) < 0; });
    };
    struct Case {
      TBookmarkArray list;
      bool expected;
    };
    // Over storage order 3 1 4 2 5, {3,3,1} sits at positions 0, 0 and 1, which is in order. {4,3}
    // sits at positions 2 and 0, which is not.
    const std::vector<Case> stored{  // over the stored order
        {marks({}), true}, {marks({3, 4, 5}), true}, {marks({3, 3, 1}), true}, {marks({4, 3}), false},
        {marks({3, 0}), false},  // 0: a bookmark the dataset never gave
    };
    // Bookmarks taken over the stored order, asked about in other views.
    const TBookmarkArray threeOneTwo = marks({3, 1, 2});
    const TBookmarkArray oneTwoThree = marks({1, 2, 3});
    const TBookmarkArray threeFourFive = marks({3, 4, 5});
    for (const Case& c : stored) {
      EXPECT_EQ(ds->BookmarksInScanOrder(c.list), c.expected) << ds->ClassName() << " " << c.list.size();
      EXPECT_EQ(ds->BookmarksInScanOrder(c.list), oneByOne(c.list)) << ds->ClassName();
    }
    auto expect = [&](const char* view, const TBookmarkArray& list, bool expected) {
      EXPECT_EQ(ds->BookmarksInScanOrder(list), expected) << ds->ClassName() << " " << view;
      EXPECT_EQ(ds->BookmarksInScanOrder(list), oneByOne(list)) << ds->ClassName() << " " << view;
    };
    // Sorted by ID, 3 1 2 goes backwards while 1 2 3 is in order.
    static_cast<TMemoryDataSet*>(ds)->SetIndexFieldNames("ID");
    expect("sorted", threeOneTwo, false);
    expect("sorted", oneTwoThree, true);
    static_cast<TMemoryDataSet*>(ds)->SetIndexFieldNames("");
    ds->SetFilter("ID <> 1");
    ds->SetFiltered(true);
    // With ID 1 filtered out, a list holding 1 fails, while 3 4 5 still passes.
    expect("filtered", threeOneTwo, false);
    expect("filtered", threeFourFive, true);
    ds->SetFiltered(false);
    ASSERT_TRUE(ds->Locate("ID", Variant(4), {}));
    ds->Delete();
    // ID 4 is deleted, so its bookmark makes the whole list fail.
    expect("deleted", threeFourFive, false);
    // A record being edited: the dataset cannot tell in one pass.
    ds->First();
    ds->Edit();
    // This is false even though 1 2 3 is in the stored order; oneByOne is not compared here.
    EXPECT_FALSE(ds->BookmarksInScanOrder(oneTwoThree)) << ds->ClassName();
    ds->Cancel();
  }
}

TEST(ReadFieldValues, AnswersFalseWhereOnlyTheWalkCanRead) {
  ValueSources sources;
  TMemoryDataSet* ds = sources.Memory.get();
  TFieldValues values;
  // A record being edited is not in the records yet.
  ds->First();
  ds->Edit();
  // While editing, ReadViewBookmarks answers false too. After Cancel the same read succeeds.
  EXPECT_FALSE(ds->ReadFieldValues(ds->FieldByName("Name"), values));
  TBookmarkArray marks;
  EXPECT_FALSE(ds->ReadViewBookmarks(marks));
  ds->Cancel();
  EXPECT_TRUE(ds->ReadFieldValues(ds->FieldByName("Name"), values));
  // A field of another dataset, none at all, a closed dataset.
  EXPECT_FALSE(ds->ReadFieldValues(sources.Client->FieldByName("Name"), values));
  EXPECT_FALSE(ds->ReadFieldValues(nullptr, values));
  TField* name = ds->FieldByName("Name");
  ds->Close();
  // After a false answer the values are left empty.
  EXPECT_FALSE(ds->ReadFieldValues(name, values));
  EXPECT_EQ(values.Count(), 0u);

  // A calculated field.
  Owned<TMemoryDataSet> calc(TMemoryDataSet::Create(nullptr));
  TField* id = TIntegerField::Create(calc.get());
  id->SetFieldName("ID");
  id->SetDataSet(calc.get());
  TField* twice = TIntegerField::Create(calc.get());
  twice->SetFieldName("Twice");
  twice->SetFieldKind(fkCalculated);
  twice->SetDataSet(calc.get());
  // An internal-calculated one is kept with the record: it reads as stored.
  TField* thrice = TIntegerField::Create(calc.get());
  thrice->SetFieldName("Thrice");
  thrice->SetFieldKind(fkInternalCalc);
  thrice->SetDataSet(calc.get());
  // The event runs in dsInternalCalc state to fill Thrice with ID × 3, and otherwise fills Twice
  // with ID × 2. IDs 1 and 5 therefore store Thrice values of 3 and 15.
  calc->OnCalcFields = [](TDataSet* d) {
    const bool internal = d->State() == dsInternalCalc;
    d->FieldByName(internal ? "Thrice" : "Twice")->SetAsInteger(d->FieldByName("ID")->AsInteger() * (internal ? 3 : 2));
  };
  calc->CreateDataSet();
  calc->AppendRecord({Variant(1)});
  calc->AppendRecord({Variant(5)});
  EXPECT_TRUE(calc->ReadFieldValues(id, values));
  // Twice is worked out only when a record is shown, so there are no stored values to read.
  EXPECT_FALSE(calc->ReadFieldValues(twice, values));
  ASSERT_TRUE(calc->ReadFieldValues(thrice, values));
  ASSERT_EQ(values.Count(), 2u);
  EXPECT_EQ(values.AsInteger(0), 3);
  EXPECT_EQ(values.AsInteger(1), 15);

  // A server cursor until its last row is fetched.
  Owned<TADOQuery> server(TADOQuery::Create(nullptr));
  server->SetConnection(sources.Connection.get());
  server->SetCursorLocation(clUseServer);
  // The recursive query yields IDs 1 to 50.
  server->SQL()->SetText("WITH RECURSIVE n(ID) AS (SELECT 1 UNION ALL SELECT ID + 1 FROM n WHERE ID < 50) SELECT ID FROM n");
  server->Open();
  EXPECT_FALSE(server->ReadFieldValues(server->FieldByName("ID"), values));
  EXPECT_FALSE(server->ReadViewBookmarks(marks));
  // Last fetches every row, after which the read answers true with all 50 values.
  server->Last();
  ASSERT_TRUE(server->ReadFieldValues(server->FieldByName("ID"), values));
  EXPECT_EQ(values.Count(), 50u);
  EXPECT_EQ(values.AsInteger(49), 50);

  // The base dataset cannot.
  EXPECT_FALSE(sources.Query->TDataSet::ReadFieldValues(sources.Query->FieldByName("ID"), values));
}

}  // namespace
