// RefilterRecords: records changed in place and tested again against the filter on their own,
// in a memory dataset (plain and sorted) and in the query datasets over SQLite.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/ADODataSet.h"
#include "platform/db/FieldValues.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// People 1..10 with an internal-calculated Hidden flag; the filter hides the flagged ones and
// counts its calls.
struct RefilterPeople {
  Owned<TMemoryDataSet> Ds{TMemoryDataSet::Create(nullptr)};
  int Tests = 0;
  RefilterPeople() {
    Ds->FieldDefs()->Add("ID", ftInteger);
    Ds->FieldDefs()->Add("Name", ftString, 20);
    Ds->FieldDefs()->Add("Hidden", ftBoolean);
    Ds->FieldDefs()->Items(2)->SetInternalCalcField(true);
    Ds->CreateDataSet();
    for (int i = 1; i <= 10; ++i) Ds->AppendRecord({Variant(i), Variant(String("P") + IntToStr(i)), Variant(false)});
    Ds->SetOnFilterRecord([this](TDataSet* d, bool& accept) {
      ++Tests;
      accept = !d->FieldByName("Hidden")->AsBoolean();
    });
    Ds->SetFiltered(true);
    Ds->First();
  }
  TBookmark Mark(int id) {
    const TBookmark current = Ds->Bookmark();
    EXPECT_TRUE(Ds->Locate("ID", Variant(id), TLocateOptions{}));
    const TBookmark mark = Ds->Bookmark();
    Ds->GotoBookmark(current);
    return mark;
  }
  // Sets Hidden of the records (found while they show) and tests only them.
  void SetHidden(const std::vector<TBookmark>& marks, bool hidden) {
    Tests = 0;
    Ds->RefilterRecords(TBookmarkArray(marks), [&](size_t) { Ds->FieldByName("Hidden")->SetAsBoolean(hidden); });
  }
  int Current() { return Ds->FieldByName("ID")->AsInteger(); }
};

TEST(RefilterRecords, HidesAndShowsTheGivenRecordsTestingNoOther) {
  RefilterPeople people;
  const std::vector<TBookmark> marks{people.Mark(3), people.Mark(4), people.Mark(7)};
  people.SetHidden(marks, true);
  EXPECT_EQ(people.Tests, 3);
  EXPECT_EQ(ScanIds(people.Ds.get()), (std::vector<int>{1, 2, 5, 6, 8, 9, 10}));
  // Hidden records come back by their bookmarks, each in its place.
  people.SetHidden({marks[2], marks[0]}, false);
  EXPECT_EQ(people.Tests, 2);
  EXPECT_EQ(ScanIds(people.Ds.get()), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(people.Ds->RecordCount(), 9);
  // Without a change the records are only tested: the filter's own answer changed.
  people.Ds->SetOnFilterRecord(TFilterRecordEvent());
  EXPECT_EQ(people.Ds->RecordCount(), 10);
}

TEST(RefilterRecords, TheCurrentRecordStaysOrTheNextOneTakesItsPlace) {
  struct Case {
    int Current;
    std::vector<int> Hide;
    int Expected;
  };
  for (const Case& c : std::vector<Case>{{5, {2, 3}, 5}, {5, {5, 6}, 7}, {10, {9, 10}, 8}, {1, {1}, 2}}) {
    RefilterPeople people;
    ASSERT_TRUE(people.Ds->Locate("ID", Variant(c.Current), TLocateOptions{}));
    std::vector<TBookmark> marks;
    for (int id : c.Hide) marks.push_back(people.Mark(id));
    SpyLink link;
    Owned<TDataSource> source(TDataSource::Create(nullptr));
    source->SetDataSet(people.Ds.get());
    link.SetDataSource(source.get());
    link.Clear();
    int scrolls = 0;
    people.Ds->AfterScroll = [&](TDataSet*) { ++scrolls; };
    people.SetHidden(marks, true);
    EXPECT_EQ(people.Current(), c.Expected) << "current " << c.Current;
    EXPECT_EQ(link.Log, (std::vector<std::string>{"changed"}));
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(people.Ds->State(), dsBrowse);
  }
}

TEST(RefilterRecords, EveryRecordHiddenLeavesAnEmptyViewAndTheyComeBack) {
  RefilterPeople people;
  std::vector<TBookmark> marks;
  for (int id = 1; id <= 10; ++id) marks.push_back(people.Mark(id));
  people.SetHidden(marks, true);
  EXPECT_TRUE(people.Ds->IsEmpty());
  EXPECT_TRUE(people.Ds->Eof());
  people.SetHidden(marks, false);
  EXPECT_EQ(people.Ds->RecordCount(), 10);
  EXPECT_EQ(people.Current(), 1);
}

TEST(RefilterRecords, RecordsReturnToTheirPlaceInASortedViewAndMoveWhenTheirKeyChanges) {
  RefilterPeople people;
  people.Ds->SetIndexFieldNames("Name");  // P1, P10, P2, ...
  const TBookmark p10 = people.Mark(10), p2 = people.Mark(2);
  people.SetHidden({p10}, true);
  EXPECT_EQ(ScanIds(people.Ds.get()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  people.SetHidden({p10}, false);
  EXPECT_EQ(ScanIds(people.Ds.get()), (std::vector<int>{1, 10, 2, 3, 4, 5, 6, 7, 8, 9}));
  // A plain memory dataset keeps every column itself: a sort key may change too.
  people.Ds->RefilterRecords({p2}, [&](size_t) { people.Ds->FieldByName("Name")->SetAsString("Z"); });
  EXPECT_EQ(ScanIds(people.Ds.get()), (std::vector<int>{1, 10, 3, 4, 5, 6, 7, 8, 9, 2}));
}

TEST(RefilterRecords, AFailingChangeKeepsWhatWasWrittenBeforeAndTestsIt) {
  RefilterPeople people;
  const std::vector<TBookmark> marks{people.Mark(2), people.Mark(3), people.Mark(4)};
  EXPECT_THROW(people.Ds->RefilterRecords(TBookmarkArray(marks),
                                          [&](size_t index) {
                                            if (index == 1) DatabaseError("stop");
                                            people.Ds->FieldByName("Hidden")->SetAsBoolean(true);
                                          }),
               EDatabaseError);
  EXPECT_EQ(ScanIds(people.Ds.get()), (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(people.Ds->State(), dsBrowse);
}

// Values known as columns: written in one go, then tested and placed as a change per record
// would be; the fields may each change a different few of the records.
TEST(WriteFieldValues, WritesTheColumnsThenTestsAndPlacesTheRecordsOnce) {
  RefilterPeople people;
  people.Ds->SetIndexFieldNames("Name");  // P1, P10, P2, ...
  people.Ds->SetOnFilterRecord([&](TDataSet* d, bool& accept) {
    ++people.Tests;
    accept = d->FieldByName("ID")->AsInteger() < 100;
  });
  SpyLink link;
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  source->SetDataSet(people.Ds.get());
  link.SetDataSource(source.get());
  const TBookmarkArray marks(std::vector<TBookmark>{people.Mark(2), people.Mark(3), people.Mark(10)});
  TFieldWrite names(people.Ds->FieldByName("Name")), ids(people.Ds->FieldByName("ID"));
  names.AddText(0, "Z");
  names.AddText(2, "A");
  ids.AddInteger(1, 300);
  link.Clear();
  people.Tests = 0;
  ASSERT_TRUE(people.Ds->WriteFieldValues(marks, {names, ids}));
  EXPECT_EQ(people.Tests, 3);
  EXPECT_EQ(link.Log, (std::vector<std::string>{"changed"}));
  EXPECT_EQ(ScanIds(people.Ds.get()), (std::vector<int>{10, 1, 4, 5, 6, 7, 8, 9, 2}));
  people.Ds->SetFiltered(false);
  ASSERT_TRUE(people.Ds->Locate("ID", Variant(300), TLocateOptions{}));
  EXPECT_EQ(people.Ds->FieldByName("Name")->AsString(), "P3");
}

// Where a field would refuse, cut, convert or hear of a value, nothing is written: the caller
// changes the records one by one instead.
TEST(WriteFieldValues, ValuesTheFieldsWouldNotTakeAsTheyAreWriteNothing) {
  struct Case {
    const char* Name;
    const char* Field;
    Int64 Number;
    const char* Text;  // nil: the number is written
    bool Validated = false;
  };
  const Case cases[] = {
      {"a number beyond the field's range", "ID", Int64(1) << 40, nullptr},
      {"a text longer than the field", "Name", 0, "a name of more than twenty characters"},
      {"a text that is not plain ASCII", "Name", 0, "Z\xC3\xA9"},
      {"an empty text", "Name", 0, ""},
      {"a number into a text field", "Name", 5, nullptr},
      {"a boolean field", "Hidden", 1, nullptr},
      {"a field with OnValidate", "ID", 5, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RefilterPeople people;
    TField* field = people.Ds->FieldByName(c.Field);
    if (c.Validated) field->OnValidate = [](TField*) {};
    TFieldWrite write(field), name(people.Ds->FieldByName("Name"));
    name.AddText(0, "Written");
    if (c.Text)
      write.AddText(1, c.Text);
    else
      write.AddInteger(1, c.Number);
    people.Tests = 0;
    EXPECT_FALSE(people.Ds->WriteFieldValues(TBookmarkArray(std::vector<TBookmark>{people.Mark(1), people.Mark(2)}), {name, write}));
    EXPECT_EQ(people.Tests, 0);
    EXPECT_FALSE(people.Ds->Locate("Name", Variant("Written"), TLocateOptions{}));
    EXPECT_EQ(ScanIds(people.Ds.get()).size(), 10u);
  }
}

// An order given ahead is taken only where a sort would give it; any other leaves the sort as
// it always was (the result is the same either way).
TEST(ExpectViewOrder, TheNextSortGivesItsOwnOrderWhateverWasExpected) {
  struct Case {
    const char* Name;
    std::vector<int> Expected;  // IDs
  };
  // Names: P1, P10, P2 ... with 4 and 6 both named "P5" (ties keep the arrival order).
  const std::vector<int> sorted{1, 10, 2, 3, 4, 5, 6, 7, 8, 9};
  const Case cases[] = {
      {"the sorted order", sorted},
      {"ties the other way round", {1, 10, 2, 3, 6, 5, 4, 7, 8, 9}},
      {"the arrival order", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"a record missing", {1, 10, 2, 3, 4, 5, 6, 7, 8}},
      {"a record twice", {1, 10, 2, 3, 4, 5, 6, 7, 8, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RefilterPeople people;
    people.Ds->SetFiltered(false);
    for (int id : {4, 6}) {
      ASSERT_TRUE(people.Ds->Locate("ID", Variant(id), TLocateOptions{}));
      people.Ds->Edit();
      people.Ds->FieldByName("Name")->SetAsString("P5");
      people.Ds->Post();
    }
    std::vector<TBookmark> marks;
    std::vector<Integer> order;
    for (int id = 1; id <= 10; ++id) marks.push_back(people.Mark(id));
    for (int id : c.Expected) order.push_back(id - 1);
    people.Ds->ExpectViewOrder(TBookmarkArray(marks), order);
    people.Ds->SetIndexFieldNames("Name");
    EXPECT_EQ(ScanIds(people.Ds.get()), sorted);
  }
}

// ---- The query datasets ----

struct RefilterDatabase {
  Owned<TADOConnection> Connection{TADOConnection::Create(nullptr)};
  RefilterDatabase() {
    Connection->SetConnectionString(":memory:");
    Connection->Open();
    Connection->Database().Execute(
        "CREATE TABLE item (id INTEGER PRIMARY KEY, name VARCHAR(20));"
        "INSERT INTO item VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd');");
  }
  TADOQuery* Query(const char* sql) {
    TADOQuery* q = TADOQuery::Create(nullptr);
    q->SetConnection(Connection.get());
    q->SQL()->SetText(sql);
    return q;
  }
};

TEST(RefilterRecordsQuery, ComputedColumnsChangeInPlaceAndTableColumnsDoNot) {
  RefilterDatabase db;
  Owned<TADOQuery> q(db.Query("SELECT id, name, 0 AS flag FROM item ORDER BY id"));
  q->Open();
  q->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("flag")->AsInteger() == 0; });
  q->SetFiltered(true);
  std::vector<TBookmark> marks;
  for (q->First(); !q->Eof(); q->Next()) marks.push_back(q->Bookmark());
  EXPECT_TRUE(q->ChangesInPlace(q->FieldByName("flag")));
  EXPECT_FALSE(q->ChangesInPlace(q->FieldByName("name")));
  q->RefilterRecords({marks[1], marks[2]}, [&](size_t) { q->FieldByName("flag")->SetAsInteger(1); });
  EXPECT_EQ(ScanIds(q.get(), "id"), (std::vector<int>{1, 4}));
  // A column written back to the table changes only by a post.
  EXPECT_THROW(q->RefilterRecords({marks[0]}, [&](size_t) { q->FieldByName("name")->SetAsString("x"); }), EDatabaseError);
  q->First();
  EXPECT_EQ(q->FieldByName("name")->AsString(), "a");
  q->RefilterRecords({marks[1]}, [&](size_t) { q->FieldByName("flag")->SetAsInteger(0); });
  EXPECT_EQ(ScanIds(q.get(), "id"), (std::vector<int>{1, 2, 4}));
  TSQLiteStatement count(db.Connection->Database(), "SELECT count(*) FROM item WHERE name = 'x'");
  ASSERT_TRUE(count.Step());
  EXPECT_EQ(count.ColumnInt64(0), 0);
}

TEST(RefilterRecordsQuery, InternalCalculatedFieldsOutliveTheFieldsReadFromTheCommand) {
  RefilterDatabase db;
  Owned<TADOQuery> q(db.Query("SELECT i.id, i.name, j.name AS other FROM item i JOIN item j ON j.id = i.id"));
  // Added before opening, as a grid adds its own hidden fields.
  TFieldDef* def = q->FieldDefs()->AddFieldDef();
  def->SetName("Mark");
  def->SetDataType(ftInteger);
  def->SetInternalCalcField(true);
  q->FieldOptions()->SetAutoCreateMode(acCombineAlways);
  def->CreateField(q.get());
  q->Open();
  TField* mark = q->FindField("Mark");
  ASSERT_NE(mark, nullptr);
  EXPECT_NE(q->FindField("other"), nullptr);
  EXPECT_TRUE(q->ChangesInPlace(mark));
  q->RefilterRecords({q->Bookmark()}, [&](size_t) { mark->SetAsInteger(7); });
  EXPECT_EQ(mark->AsInteger(), 7);
  // Running the command again keeps the field.
  q->Close();
  q->Open();
  ASSERT_EQ(q->FindField("Mark"), mark);
  EXPECT_TRUE(mark->IsNull());
}

}  // namespace
