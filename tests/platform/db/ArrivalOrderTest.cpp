// The in-memory dataset's arrival order (what breaks ties of the sort keys) and its bookmarks,
// checked against a plain model through inserts anywhere, cancels, deletes, sorts by one and two
// keys, filters, reopening and emptying; and the sort's memory over many sorts of a large set.
#include <algorithm>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

#include "tests/platform/db/DbTestSupport.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of the heap's live bytes (its header is not installed everywhere).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace dbtest;

namespace arrivalorder {

struct Row {
  int Id;
  std::string Name;
  int Amount;
};

// The sort orders a session switches between; equal keys keep the order of arrival.
struct Order {
  const char* IndexFieldNames;
  bool (*Less)(const Row&, const Row&);
};
const Order kOrders[] = {
    {"", nullptr},
    {"Name", [](const Row& a, const Row& b) { return a.Name < b.Name; }},
    {"Name;Amount",
     [](const Row& a, const Row& b) { return a.Name != b.Name ? a.Name < b.Name : a.Amount < b.Amount; }},
    {"Amount", [](const Row& a, const Row& b) { return a.Amount < b.Amount; }},
    {"Amount;Name",
     [](const Row& a, const Row& b) { return a.Amount != b.Amount ? a.Amount < b.Amount : a.Name < b.Name; }},
};

// A sign: -1, 0 or 1.
int Sign(Integer value) { return (value > 0) - (value < 0); }

class ArrivalOrderSession {
 public:
  explicit ArrivalOrderSession(uint32_t seed) : FRandom(seed) {
    FSet->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("Amount")->AsInteger() % 2 == 0; });
  }

  void Run(int steps) {
    for (FStep = 0; FStep < steps; ++FStep) {
      Act(static_cast<int>(FRandom() % 16));
      Check();
      if (HasFailure()) return;
    }
  }

 private:
  static bool HasFailure() { return ::testing::Test::HasFailure(); }

  std::string Where() const {
    return "step " + std::to_string(FStep) + " action " + FAction + " order '" + kOrders[FOrder].IndexFieldNames +
           (FFiltered ? "' filtered" : "'");
  }

  void Act(int action) {
    const std::string name(1, static_cast<char>('a' + FRandom() % 3));
    const int amount = static_cast<int>(FRandom() % 4);
    TMemoryDataSet* ds = FSet.get();
    switch (action) {
      case 0:
      case 1:
        FAction = "append";
        ds->AppendRecord({FNextId, name, amount});
        FModel.push_back({FNextId++, name, amount});
        break;
      case 2:
      case 3:
      case 4:  // before the current record (none shown: first of all)
        FAction = "insert";
        InsertBeforeCurrent(name, amount);
        break;
      case 5:
        FAction = "insert at the first record";
        ds->First();
        InsertBeforeCurrent(name, amount);
        break;
      case 6: {
        FAction = "cancelled insert";
        const int current = CurrentId();
        ds->Insert();
        ds->FieldByName("ID")->SetAsInteger(FNextId);
        ds->FieldByName("Name")->SetAsString(name);
        ds->Cancel();
        if (current >= 0) {
          EXPECT_EQ(CurrentId(), current) << Where();
        }
        break;
      }
      case 7:
        if (ds->IsEmpty()) break;
        FAction = "edit";
        Edit(name, amount);
        break;
      case 8:
      case 9:
        if (ds->IsEmpty()) break;
        FAction = "delete";
        FDeleted.push_back(ds->Bookmark());
        FModel.erase(FModel.begin() + ModelIndex(CurrentId()));
        ds->Delete();
        break;
      case 10:
      case 11:
        FAction = "sort";
        FOrder = FRandom() % std::size(kOrders);
        ds->SetIndexFieldNames(kOrders[FOrder].IndexFieldNames);
        break;
      case 12:
        FAction = "filter";
        FFiltered = !FFiltered;
        ds->SetFiltered(FFiltered);
        break;
      case 13:
        FAction = "close and open";
        ds->Close();
        ds->Open();
        break;
      case 14:
        if (FRandom() % 8 != 0) {
          FAction = "move";
          ds->MoveBy(static_cast<Integer>(FRandom() % 9) - 4);
          break;
        }
        FAction = "empty";
        ds->EmptyDataSet();
        FModel.clear();
        FDeleted.clear();  // row ids start again: old bookmarks name new records
        break;
      default:
        FAction = "compare bookmarks";
        CompareBookmarks();
        break;
    }
  }

  void InsertBeforeCurrent(const std::string& name, int amount) {
    const int current = CurrentId();
    FSet->InsertRecord({FNextId, name, amount});
    const auto at = FModel.begin() + (current < 0 ? 0 : ModelIndex(current));
    FModel.insert(at, {FNextId++, name, amount});
  }

  void Edit(const std::string& name, int amount) {
    Row& row = FModel[static_cast<size_t>(ModelIndex(CurrentId()))];
    FSet->Edit();
    FSet->FieldByName("Name")->SetAsString(name);
    FSet->FieldByName("Amount")->SetAsInteger(amount);
    FSet->Post();
    row.Name = name;
    row.Amount = amount;
  }

  // Bookmarks of records shown, of deleted ones, a malformed one and an empty one: each pair
  // compares as the scan order does, the shown records before the others, consistently both ways.
  void CompareBookmarks() {
    TMemoryDataSet* ds = FSet.get();
    const std::vector<int> want = Expected();
    std::vector<std::pair<TBookmark, Integer>> marks;  // bookmark, position (-1: not shown)
    ds->First();
    for (Integer i = 0; !ds->Eof(); ++i, ds->Next())
      if (FRandom() % 3 == 0) marks.emplace_back(ds->Bookmark(), i);
    for (const TBookmark& mark : FDeleted) marks.emplace_back(mark, -1);
    marks.emplace_back(TBookmark{1, 2, 3}, -1);
    for (const auto& [a, positionA] : marks) {
      EXPECT_EQ(ds->CompareBookmarks(a, a), 0) << Where();
      EXPECT_EQ(ds->CompareBookmarks(a, TBookmark(a)), 0) << Where();
      EXPECT_EQ(ds->CompareBookmarks(a, {}), 1) << Where();
      EXPECT_EQ(ds->CompareBookmarks({}, a), -1) << Where();
      for (const auto& [b, positionB] : marks) {
        const Integer ab = Sign(ds->CompareBookmarks(a, b));
        EXPECT_EQ(ab, -Sign(ds->CompareBookmarks(b, a))) << Where();
        if (positionA >= 0) {
          EXPECT_EQ(ab, positionB >= 0 ? Sign(positionA - positionB) : -1) << Where();
        }
      }
    }
    for (const TBookmark& mark : FDeleted) EXPECT_FALSE(ds->BookmarkValid(mark)) << Where();
    if (!want.empty()) ds->MoveBy(static_cast<Integer>(FRandom() % want.size()));
  }

  std::vector<int> Expected() const {
    std::vector<Row> view;
    for (const Row& row : FModel)
      if (!FFiltered || row.Amount % 2 == 0) view.push_back(row);
    if (kOrders[FOrder].Less) std::stable_sort(view.begin(), view.end(), kOrders[FOrder].Less);
    std::vector<int> ids;
    for (const Row& row : view) ids.push_back(row.Id);
    return ids;
  }

  void Check() {
    const std::vector<int> want = Expected();
    ASSERT_EQ(FSet->RecordCount(), static_cast<Integer>(want.size())) << Where();
    if (!want.empty()) {
      const auto at = std::find(want.begin(), want.end(), CurrentId());
      ASSERT_NE(at, want.end()) << Where();
      ASSERT_EQ(FSet->RecNo(), at - want.begin() + 1) << Where() << " current " << CurrentId() << " scan " << ::testing::PrintToString(ScanIds(FSet.get())) << " want " << ::testing::PrintToString(want);
    }
    if (FStep % 5 == 0 || FAction == "sort" || FAction == "insert at the first record") {
      const TBookmark mark = FSet->Bookmark();
      ASSERT_EQ(ScanIds(FSet.get()), want) << Where();
      if (!mark.empty()) FSet->GotoBookmark(mark);
    }
  }

  int CurrentId() const { return FSet->IsEmpty() ? -1 : FSet->FieldByName("ID")->AsInteger(); }
  std::ptrdiff_t ModelIndex(int id) const {
    return std::find_if(FModel.begin(), FModel.end(), [&](const Row& r) { return r.Id == id; }) - FModel.begin();
  }

  std::mt19937 FRandom;
  Owned<TMemoryDataSet> FSet{MakePeople({})};
  std::vector<Row> FModel;  // in the order of arrival
  std::vector<TBookmark> FDeleted;
  size_t FOrder = 0;
  bool FFiltered = false;
  int FNextId = 1;
  int FStep = 0;
  std::string FAction;
};

TEST(ArrivalOrder, RandomSessionsWithInsertsAndTwoKeysMatchAModel) {
  for (const uint32_t seed : {1u, 7u, 2026u, 31337u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ArrivalOrderSession(seed).Run(700);
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(ArrivalOrder, AnotherDatasetsBookmarkComparesConsistently) {
  Owned<TMemoryDataSet> ds(MakePeople({{1, "a", 0}, {2, "b", 0}}));
  Owned<TMemoryDataSet> other(MakePeople({{1, "a", 0}, {2, "b", 0}, {3, "c", 0}, {4, "d", 0}}));
  other->Last();
  const TBookmark foreign = other->Bookmark();  // a row this dataset does not have
  ds->First();
  const TBookmark first = ds->Bookmark();
  EXPECT_FALSE(ds->BookmarkValid(foreign));
  EXPECT_EQ(ds->CompareBookmarks(foreign, foreign), 0);
  EXPECT_EQ(ds->CompareBookmarks(first, foreign), -1);
  EXPECT_EQ(ds->CompareBookmarks(foreign, first), 1);
}

// A dataset of ID, K1, K2 (integers) loaded in bulk; its view read back through the dataset.
class KeyedSet : public TMemoryDataSet {
  VCL_CLASS(KeyedSet, TMemoryDataSet)
 public:
  using TMemoryDataSet::TMemoryDataSet;
  static KeyedSet* Make() {
    KeyedSet* ds = Create(nullptr);
    ds->FieldDefs()->Add("ID", ftInteger);
    ds->FieldDefs()->Add("K1", ftInteger);
    ds->FieldDefs()->Add("K2", ftInteger);
    ds->CreateDataSet();
    return ds;
  }
  // Rows with ids from..from+count-1; the keys repeat, so that ties are many and long.
  void Load(int from, int count) {
    BeginBulkLoad();
    for (int i = from; i < from + count; ++i) {
      const TRowId row = AppendRow();
      Table().SetInteger(row, 0, i);
      Table().SetInteger(row, 1, K1(i));
      Table().SetInteger(row, 2, K2(i));
    }
    EndBulkLoad();
  }
  static int K1(int id) { return (id * 7) % 3; }
  static int K2(int id) { return (id * 13) % 5; }
  void Sort(std::vector<TSortKey> keys) { SetSortKeys(std::move(keys)); }
};

struct KeyedRow {
  int Id, K1, K2;
};

std::vector<int> SortedIds(std::vector<KeyedRow> rows, int keys) {
  if (keys > 0)
    std::stable_sort(rows.begin(), rows.end(), [keys](const KeyedRow& a, const KeyedRow& b) {
    if (a.K1 != b.K1) return a.K1 < b.K1;
    return keys == 2 && a.K2 < b.K2;
  });
  std::vector<int> ids;
  ids.reserve(rows.size());
  for (const KeyedRow& row : rows) ids.push_back(row.Id);
  return ids;
}

// Around the sizes from which the scan order and a sort's keys are mapped apart from the heap
// (half a MiB and 2 MiB of row ids, of marks or of packed keys): sorted by one key, a second key
// added, a record appended while sorted, unsorted again; ties in the order of arrival, whether
// that is the order of the row ids or not (records inserted before others), or is again after
// such records were deleted.
TEST(ArrivalOrder, LargeSetsSortTiesInArrivalOrder) {
  enum TArrival { Appended, Inserted, InsertedThenDeleted };
  const struct {
    int Size;
    TArrival Arrival;
  } cases[] = {{0, Appended},      {1, Inserted},      {1, InsertedThenDeleted},      {21845, Inserted},
               {21846, Appended},  {21846, InsertedThenDeleted}, {131071, Inserted}, {131072, Appended},
               {131072, InsertedThenDeleted}, {524289, Inserted}};
  for (const auto& [size, arrival] : cases) {
    SCOPED_TRACE("rows " + std::to_string(size) + " arrival " + std::to_string(arrival));
    Owned<KeyedSet> ds(KeyedSet::Make());
    ds->Load(1, size);
    std::vector<KeyedRow> model;
    for (int id = 1; id <= size; ++id) model.push_back({id, KeyedSet::K1(id), KeyedSet::K2(id)});
    // Records inserted at the first record and before the middle one: they arrived before
    // rows with lower ids.
    for (const int before : {1, size / 2 + 1}) {
      if (arrival == Appended || size == 0) break;
      ASSERT_TRUE(ds->Locate("ID", before, {}));
      ds->InsertRecord({-before, KeyedSet::K1(before), KeyedSet::K2(before)});
      const auto at = std::find_if(model.begin(), model.end(), [&](const KeyedRow& r) { return r.Id == before; });
      model.insert(at, {-before, KeyedSet::K1(before), KeyedSet::K2(before)});
    }
    if (arrival == InsertedThenDeleted) {
      for (const int id : {-1, -(size / 2 + 1)})
        if (ds->Locate("ID", id, {})) ds->Delete();
      model.erase(std::remove_if(model.begin(), model.end(), [](const KeyedRow& r) { return r.Id < 0; }), model.end());
    }
    ds->Sort({{1, false, false}});
    ASSERT_EQ(ScanIds(ds.get()), SortedIds(model, 1));
    ds->Sort({{1, false, false}, {2, false, false}});
    ASSERT_EQ(ScanIds(ds.get()), SortedIds(model, 2));
    const int id = size + 1;
    ds->AppendRecord({id, KeyedSet::K1(1), KeyedSet::K2(1)});
    model.push_back({id, KeyedSet::K1(1), KeyedSet::K2(1)});
    ASSERT_EQ(ScanIds(ds.get()), SortedIds(model, 2));
    ds->Sort({});
    ASSERT_EQ(ScanIds(ds.get()), SortedIds(model, 0));
  }
}

// Resident bytes (without sanitizers) or the heap's live bytes (with them, which keep freed
// blocks back for a while).
size_t MemoryInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
#endif
}

// Sorts of a large set leave behind only what the sorted view keeps (its rows, the map of their
// positions and, the arrival order not being that of the row ids, the map of arrival positions):
// their temporaries go back, and 50 more sorts hold no more than the first few.
TEST(ArrivalOrder, ManySortsGiveTheirMemoryBack) {
  constexpr int kRows = 300000;
  Owned<KeyedSet> ds(KeyedSet::Make());
  ds->Load(1, kRows);
  ds->First();
  ds->InsertRecord({0, 1, 1});
  using Keys = std::vector<TMemoryTable::TSortKey>;
  const Keys orders[] = {Keys{{1, false, false}}, Keys{{1, false, false}, {2, true, false}}, Keys{{2, true, false}},
                         Keys{}};
  auto sortAll = [&] {
    for (const Keys& keys : orders) ds->Sort(keys);
  };
  const size_t unsorted = MemoryInUse();
  for (int i = 0; i < 3; ++i) sortAll();
  const size_t sorted = MemoryInUse();
  const size_t positionMaps = 2 * sizeof(Integer) * kRows;
  EXPECT_LE(sorted, unsorted + positionMaps + (size_t{2} << 20)) << "unsorted " << unsorted << " sorted " << sorted;
  for (int i = 0; i < 13; ++i) sortAll();  // 52 sorts
  const size_t later = MemoryInUse();
  EXPECT_LE(later, sorted + (size_t{2} << 20)) << "sorted " << sorted << " later " << later;
}

}  // namespace arrivalorder
