// The in-memory dataset: ordering, keeping records across reopening, blobs, auto-increment,
// bulk loading, and a long random session checked against a plain model.
#include <algorithm>
#include <cctype>
#include <random>

#include "platform/db/BlobStreams.h"
#include "platform/rtl/Streams.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// Walks from First, so the cursor ends at Eof.
std::vector<std::string> RowNames(TDataSet* ds) {
  std::vector<std::string> names;
  ds->First();
  while (!ds->Eof()) {
    names.push_back(ds->FieldByName("Name")->AsString());
    ds->Next();
  }
  return names;
}

TEST(MemoryDataSet, IndexFieldNamesSortsAnOpenDatasetAndKeepsTheRecord) {
  Owned<TMemoryDataSet> ds(MakePeople({{1, "b", 2}, {2, "a", 9}, {3, "b", 1}, {4, nullptr, 5}, {5, "a", 3}}));
  // MoveBy(2) puts the cursor on ID 3, and the re-sort must leave it there.
  ds->MoveBy(2);
  ds->SetIndexFieldNames("Name;Amount");
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3);
  // The Null Name sorts first (4). Then come the two "a" rows ordered by Amount, 3 (ID 5) before 9
  // (ID 2). Then the two "b" rows, 1 (ID 3) before 2 (ID 1).
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{4, 5, 2, 3, 1}));
  ds->SetIndexFieldNames("Name");  // equal names keep their order of arrival
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{4, 2, 5, 1, 3}));
  // An unknown field raises and keeps the previous index and order.
  EXPECT_THROW(ds->SetIndexFieldNames("Name;Nope"), EDatabaseError);
  EXPECT_EQ(ds->IndexFieldNames(), "Name");
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{4, 2, 5, 1, 3}));
  // An empty index restores arrival order.
  ds->SetIndexFieldNames("");
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(MemoryDataSet, SortedDatasetPlacesPostedRecordsInOrder) {
  Owned<TMemoryDataSet> ds(MakePeople({{1, "b", 0}, {2, "d", 0}}));
  ds->SetIndexFieldNames("Name");
  // Appending "c" to the sorted rows b, d places it second, at RecNo 2. Renaming "a" to "z" then
  // moves that record to the end, at RecNo 4.
  ds->AppendRecord({3, "c"});
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3);
  EXPECT_EQ(ds->RecNo(), 2);
  ds->AppendRecord({4, "a"});
  EXPECT_EQ(RowNames(ds.get()), (std::vector<std::string>{"a", "b", "c", "d"}));
  ds->Locate("ID", 4, {});
  ds->Edit();
  ds->FieldByName("Name")->SetAsString("z");
  ds->Post();
  EXPECT_EQ(ds->RecNo(), 4);
  EXPECT_EQ(RowNames(ds.get()), (std::vector<std::string>{"b", "c", "d", "z"}));
}

TEST(MemoryDataSet, RecordsStayWhenClosedAndEmptyDataSetRemovesThem) {
  Owned<TMemoryDataSet> ds(MakeTen());
  // Records survive Close, and the index can be changed while closed.
  ds->Close();
  ds->SetIndexFieldNames("Amount");
  ds->Open();
  EXPECT_EQ(ds->RecordCount(), 10);
  ds->EmptyDataSet();
  EXPECT_EQ(ds->RecordCount(), 0);
  // An emptied dataset is at both Bof and Eof.
  EXPECT_TRUE(ds->Bof() && ds->Eof());
  ds->AppendRecord({1, "again"});
  EXPECT_EQ(ds->RecordCount(), 1);
}

TEST(MemoryDataSet, UnsupportedFieldTypesAreNamed) {
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Owner", ftReference);
  try {
    ds->CreateDataSet();
    FAIL() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Unsupported field type (Reference) in field Owner");
  }
  // The failed CreateDataSet leaves the dataset inactive with no fields. Opening a dataset with no
  // field definitions raises.
  EXPECT_FALSE(ds->Active());
  EXPECT_EQ(ds->FieldCount(), 0);
  Owned<TMemoryDataSet> none(TMemoryDataSet::Create(nullptr));
  EXPECT_THROW(none->Open(), EDatabaseError);
}

TEST(MemoryDataSet, AutoIncFieldsNumberNewRecords) {
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  ds->FieldDefs()->Add("ID", ftAutoInc);
  ds->FieldDefs()->Add("Name", ftString, 10);
  ds->CreateDataSet();
  ds->AppendRecord({Variant(), "a"});
  ds->AppendRecord({Variant(), "b"});
  ds->AppendRecord({10, "c"});
  ds->AppendRecord({Variant(), "d"});
  // A Null ID takes the next number. An explicit 10 is kept, and the next automatic number
  // continues after it, giving 11.
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{1, 2, 10, 11}));
}

TEST(MemoryDataSet, BlobStreamsReadAndWriteContent) {
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  ds->FieldDefs()->Add("Notes", ftMemo);
  ds->CreateDataSet();
  ds->Append();
  TField* notes = ds->FieldByName("Notes");
  TStream* writer = ds->CreateBlobStream(notes, bmWrite);
  // The two writes append to each other, giving 11 bytes; the writer is freed before Post.
  writer->WriteBuffer("hello ", 6);
  writer->WriteBuffer("world", 5);
  writer->Free();
  ds->Post();
  TStream* reader = ds->CreateBlobStream(notes, bmRead);
  auto release = Finally([&] { reader->Free(); });
  EXPECT_EQ(reader->Size(), 11);
  char text[5] = {};
  reader->Seek(6, soBeginning);
  reader->ReadBuffer(text, 5);
  EXPECT_EQ(std::string(text, 5), "world");
  // A read-mode stream refuses Write, and a write stream outside edit mode raises a database
  // error.
  EXPECT_THROW(reader->Write("x", 1), EStreamError);
  EXPECT_THROW(ds->CreateBlobStream(notes, bmWrite), EDatabaseError);  // not editing
  ds->Edit();
  notes->Clear();
  ds->Post();
  EXPECT_TRUE(notes->IsNull());
}

// A dataset whose blob streams are its own: a field's text set as a whole still travels through
// the stream the dataset gives (here one that keeps the bytes upper-cased).
class TUpperBlobStream : public TFieldBlobStream {
  VCL_CLASS(TUpperBlobStream, TFieldBlobStream)
 public:
  using TFieldBlobStream::TFieldBlobStream;
  Int64 Write(const void* buffer, Int64 count) override {
    // A negative count copies nothing, but the original count is still passed on to the base
    // Write. Each char is cast to unsigned char because std::toupper needs a value that fits in
    // unsigned char.
    std::string upper(static_cast<const char*>(buffer), static_cast<size_t>(std::max<Int64>(count, 0)));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return TFieldBlobStream::Write(upper.data(), count);
  }
};

class TUpperBlobDataSet : public TMemoryDataSet {
  VCL_CLASS(TUpperBlobDataSet, TMemoryDataSet)
 public:
  using TMemoryDataSet::TMemoryDataSet;
  // Every blob stream of this dataset upper-cases what is written through it.
  TStream* CreateBlobStream(TField* field, TBlobStreamMode mode) override {
    return TUpperBlobStream::Create(field, mode);
  }
};

TEST(MemoryDataSet, BlobTextSetGoesThroughTheDataSetsOwnStream) {
  Owned<TUpperBlobDataSet> ds(TUpperBlobDataSet::Create(nullptr));
  ds->FieldDefs()->Add("Notes", ftMemo);
  ds->CreateDataSet();
  TField* notes = ds->FieldByName("Notes");
  // "hello" is stored as "HELLO". Both the empty text and Null leave the field Null.
  const std::pair<Variant, const char*> cases[] = {{Variant("hello"), "HELLO"}, {Variant(""), nullptr}, {Null(), nullptr}};
  for (const auto& [value, stored] : cases) {
    ds->Append();
    notes->SetAsVariant(value);
    ds->Post();
    EXPECT_EQ(notes->IsNull(), stored == nullptr) << notes->AsString();
    if (stored) {
      EXPECT_EQ(notes->AsString(), stored);
    }
  }
  ds->Append();
  // Setting the text with SetAsString also passes through the upper-casing stream.
  notes->SetAsString("abc");
  ds->Post();
  EXPECT_EQ(notes->AsString(), "ABC");
}

// Loads rows through the protected bulk interface, as a client dataset would.
class LoadableSet : public TMemoryDataSet {
  VCL_CLASS(LoadableSet, TMemoryDataSet)
 public:
  using TMemoryDataSet::TMemoryDataSet;
  // Rows are written directly by column index between BeginBulkLoad and EndBulkLoad. Column 0 (ID)
  // gets count - i, so the arrival order is 50 down to 1. Column 1 (Name) cycles "n0" to "n6".
  void Load(int count) {
    BeginBulkLoad();
    for (int i = 0; i < count; ++i) {
      const TRowId row = AppendRow();
      Table().SetInteger(row, 0, count - i);
      Table().SetText(row, 1, "n" + std::to_string(i % 7));
    }
    EndBulkLoad();
  }
  // Sorts column 0 descending, with the third key member (case-insensitive) false.
  void SortDescending() { SetSortKeys({TSortKey{0, true, false}}); }
};

TEST(MemoryDataSet, BulkLoadingAndProtectedOrdering) {
  Owned<LoadableSet> ds(LoadableSet::Create(nullptr));
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Name", ftString, 10);
  ds->CreateDataSet();
  ds->Load(50);
  EXPECT_EQ(ds->RecordCount(), 50);
  // After the load the current record is the first one loaded, ID 50.
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 50);
  ds->SetIndexFieldNames("ID");
  // Sorting by ID keeps the current record, ID 50.
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 50);
  ds->First();
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 1);
  ds->SortDescending();
  ds->First();
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 50);
  // Requires more than 8 bytes per row for the 50 rows.
  EXPECT_GT(ds->MemoryBytes(), 50u * 8);
}

// A long random session against a model: arrival order, optional sort by name, optional
// filter on even amounts.
TEST(MemoryDataSet, RandomSessionMatchesAModel) {
  struct Row {
    int Id;
    std::string Name;
    int Amount;
  };
  std::vector<Row> model;  // arrival order
  Owned<TMemoryDataSet> ds(MakePeople({}));
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  source->SetDataSet(ds.get());
  SpyLink* link = SpyLink::Create();
  auto release = Finally([&] { link->Free(); });
  link->SetBufferCount(4);
  link->SetDataSource(source.get());
  bool sorted = false, filtered = false;
  ds->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("Amount")->AsInteger() % 2 == 0; });

  // Filters, then stable-sorts by name, so equal names keep arrival order as the index does.
  auto expected = [&] {
    std::vector<Row> view;
    for (const Row& r : model)
      if (!filtered || r.Amount % 2 == 0) view.push_back(r);
    if (sorted) std::stable_sort(view.begin(), view.end(), [](const Row& a, const Row& b) { return a.Name < b.Name; });
    std::vector<int> ids;
    for (const Row& r : view) ids.push_back(r.Id);
    return ids;
  };
  // -1 when the dataset is empty.
  auto currentId = [&] { return ds->IsEmpty() ? -1 : ds->FieldByName("ID")->AsInteger(); };
  auto modelIndex = [&](int id) {
    return std::find_if(model.begin(), model.end(), [&](const Row& r) { return r.Id == id; }) - model.begin();
  };

  // A fixed seed makes a failing step repeat.
  std::mt19937 random(12345);
  int nextId = 1;
  for (int step = 0; step < 600; ++step) {
    // Ops 0–2 append (three in ten), 3 inserts, 4 edits, 5 deletes, 6 toggles the sort, 7 toggles
    // the filter, and 8–9 move by -3 to 3. Ops 3–5 on an empty dataset fall through to the move.
    const int op = static_cast<int>(random() % 10);
    const std::string name(1, static_cast<char>('a' + random() % 5));
    const int amount = static_cast<int>(random() % 6);
    if (op <= 2) {  // append
      ds->AppendRecord({nextId, name, amount});
      model.push_back({nextId++, name, amount});
    } else if (op == 3 && !ds->IsEmpty()) {  // insert before the current record
      // The inserted row goes before the current record in arrival order, so the model inserts at
      // that record's index.
      const auto at = modelIndex(currentId());
      ds->InsertRecord({nextId, name, amount});
      model.insert(model.begin() + at, {nextId++, name, amount});
    } else if (op == 4 && !ds->IsEmpty()) {  // edit
      const auto at = modelIndex(currentId());
      ds->Edit();
      ds->FieldByName("Name")->SetAsString(name);
      ds->FieldByName("Amount")->SetAsInteger(amount);
      ds->Post();
      model[static_cast<size_t>(at)].Name = name;
      model[static_cast<size_t>(at)].Amount = amount;
    } else if (op == 5 && !ds->IsEmpty()) {  // delete
      // The model entry is erased before Delete because Delete moves the cursor off the record
      // whose ID it needs.
      model.erase(model.begin() + modelIndex(currentId()));
      ds->Delete();
    } else if (op == 6) {
      sorted = !sorted;
      ds->SetIndexFieldNames(sorted ? "Name" : "");
    } else if (op == 7) {
      filtered = !filtered;
      ds->SetFiltered(filtered);
    } else {
      ds->MoveBy(static_cast<Integer>(random() % 7) - 3);
    }
    const std::vector<int> want = expected();
    // After each step the count must match, and the current record's RecNo must be its 1-based
    // position in the expected view.
    ASSERT_EQ(ds->RecordCount(), static_cast<Integer>(want.size())) << "step " << step;
    if (!want.empty()) {
      const int id = currentId();
      const auto pos = std::find(want.begin(), want.end(), id) - want.begin();
      ASSERT_LT(pos, static_cast<std::ptrdiff_t>(want.size())) << "step " << step << " current " << id;
      ASSERT_EQ(ds->RecNo(), pos + 1) << "step " << step;
    }
    if (step % 50 == 0) {
      // The bookmark taken before the full scan is restored after it, so the session goes on from
      // the same record.
      const TBookmark mark = ds->Bookmark();
      ASSERT_EQ(ScanIds(ds.get()), want) << "step " << step;
      if (!mark.empty()) ds->GotoBookmark(mark);
    }
  }
  EXPECT_EQ(ScanIds(ds.get()), expected());
}

}  // namespace

// On a read-only dataset Delete raises, and the count and current record are unchanged.
TEST(MemoryDataSet, ReadOnlyRefusesDeleteAndKeepsTheRecord) {
  Owned<TMemoryDataSet> ds(MakePeople({{1, "a", 0}, {2, "b", 0}}));
  ds->SetReadOnly(true);
  EXPECT_THROW(ds->Delete(), EDatabaseError);
  EXPECT_EQ(ds->RecordCount(), 2);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 1);
}
