// Navigation: Bof/Eof at the ends, MoveBy distances, RecNo, over windows of several sizes.
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// A dataset of ten records seen through a link whose window has `bufferCount` rows, so that
// moves shift the dataset's buffers as a grid's would.
struct WindowedTen {
  // ds and source are declared before link, so they are built first and are still alive when the
  // destructor body frees the link.
  Owned<TMemoryDataSet> ds{MakeTen()};
  Owned<TDataSource> source{TDataSource::Create(nullptr)};
  // The link is a bare pointer, not an Owned one, so the destructor must free it by hand.
  SpyLink* link = SpyLink::Create();
  explicit WindowedTen(int bufferCount) {
    source->SetDataSet(ds.get());
    link->SetBufferCount(bufferCount);
    link->SetDataSource(source.get());
  }
  ~WindowedTen() { link->Free(); }
  // MakeTen's IDs run 1 to 10 in record order, as the loop test below checks, so Id() also equals
  // RecNo here.
  int Id() const { return ds->FieldByName("ID")->AsInteger(); }
};

// start is where the cursor is put before the move; distance is what MoveBy is asked for; moved,
// id, bof and eof are the expected return value, record and end flags afterwards.
struct MoveCase {
  const char* start;  // "first", "last" or "5" (RecNo)
  Integer distance;
  Integer moved;
  int id;
  bool bof;
  bool eof;
};

// Each MoveCase is run with each window size, so the suite has 12 × 3 = 36 runs.
class MoveByTest : public ::testing::TestWithParam<std::tuple<MoveCase, int>> {};

TEST_P(MoveByTest, ReturnsDistanceMovedAndSetsEnds) {
  const auto& [c, bufferCount] = GetParam();
  WindowedTen t(bufferCount);
  const std::string start = c.start;
  // Any start other than "first" or "last" is a record number, parsed with stoi and applied
  // through SetRecNo.
  if (start == "first")
    t.ds->First();
  else if (start == "last")
    t.ds->Last();
  else
    t.ds->SetRecNo(std::stoi(start));
  // MoveBy returns the distance actually moved, which is shorter when an end stops it. From record
  // 5, asking for 6 moves only 5, to record 10, and sets Eof; asking for exactly 5 also reaches 10
  // but leaves Eof false, because Eof is set only by a move that tries to go past the last record.
  EXPECT_EQ(t.ds->MoveBy(c.distance), c.moved);
  EXPECT_EQ(t.Id(), c.id);
  EXPECT_EQ(t.ds->Bof(), c.bof);
  EXPECT_EQ(t.ds->Eof(), c.eof);
  EXPECT_EQ(t.ds->RecNo(), c.id);
}

// Moving 0 or -1 from "first" keeps the Bof that First set. Moving -1 from "last" clears Eof. The
// INT_MAX distances move 9 or -9, so a large request does not overflow the count.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveByTest,
    ::testing::Combine(::testing::Values(MoveCase{"first", 3, 3, 4, false, false},
                                         MoveCase{"first", 0, 0, 1, true, false},
                                         MoveCase{"first", -1, 0, 1, true, false},
                                         MoveCase{"first", 2147483647, 9, 10, false, true},
                                         MoveCase{"last", -2147483647, -9, 1, true, false},
                                         MoveCase{"last", 1, 0, 10, false, true},
                                         MoveCase{"last", -1, -1, 9, false, false},
                                         MoveCase{"5", -2, -2, 3, false, false},
                                         MoveCase{"5", 4, 4, 9, false, false},
                                         MoveCase{"5", 5, 5, 10, false, false},
                                         MoveCase{"5", 6, 5, 10, false, true},
                                         MoveCase{"5", -5, -4, 1, true, false}),
                       ::testing::Values(1, 3, 20)));

// First sets only Bof and Last sets only Eof; a later Next clears Bof.
TEST(Navigation, FirstAndLastSetTheirEndOnly) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->Last();
  EXPECT_TRUE(ds->Eof());
  EXPECT_FALSE(ds->Bof());
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 10);
  ds->First();
  EXPECT_TRUE(ds->Bof());
  EXPECT_FALSE(ds->Eof());
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 1);
  ds->Next();
  EXPECT_FALSE(ds->Bof());
}

// A move past an end does not change the record; it only leaves the end flag set.
TEST(Navigation, NextOnLastAndPriorOnFirstStay) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->Last();
  ds->Next();
  EXPECT_TRUE(ds->Eof());
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 10);
  ds->First();
  ds->Prior();
  EXPECT_TRUE(ds->Bof());
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 1);
}

TEST(Navigation, LoopsVisitEveryRecordOnceInBothDirections) {
  // The window sizes include 1 and 12, and 12 is more than the ten records.
  for (int bufferCount : {1, 2, 4, 12}) {
    WindowedTen t(bufferCount);
    std::vector<int> forward, backward;
    t.ds->First();
    // Eof becomes true only after a Next fails past record 10, so record 10 is pushed before the
    // loop stops. Each record is visited once, and the same holds for Bof going backwards.
    while (!t.ds->Eof()) {
      forward.push_back(t.Id());
      t.ds->Next();
    }
    t.ds->Last();
    while (!t.ds->Bof()) {
      backward.push_back(t.Id());
      t.ds->Prior();
    }
    EXPECT_EQ(forward, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << bufferCount;
    EXPECT_EQ(backward, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1})) << bufferCount;
  }
}

// On an empty dataset each of the four moves leaves both flags true, and MoveBy reports 0 whatever
// it is asked for.
TEST(Navigation, BofAndEofTogetherMeanNoRecord) {
  Owned<TMemoryDataSet> empty(MakePeople({}));
  for (auto move : {&TDataSet::First, &TDataSet::Last, &TDataSet::Next, &TDataSet::Prior}) {
    (empty.get()->*move)();
    EXPECT_TRUE(empty->Bof());
    EXPECT_TRUE(empty->Eof());
    EXPECT_TRUE(empty->IsEmpty());
  }
  EXPECT_EQ(empty->MoveBy(5), 0);

  Owned<TMemoryDataSet> one(MakePeople({{1, "A", 1}}));
  one->First();
  EXPECT_TRUE(one->Bof());
  EXPECT_FALSE(one->Eof());
  // With one record, Next does not move, but it still sets Eof and clears Bof.
  one->Next();
  EXPECT_FALSE(one->Bof());
  EXPECT_TRUE(one->Eof());

  Owned<TMemoryDataSet> none(MakeTen());
  // A filter that rejects every record makes Bof and Eof both true at once, with no navigation
  // call needed.
  none->SetOnFilterRecord([](TDataSet*, bool& accept) { accept = false; });
  none->SetFiltered(true);
  EXPECT_TRUE(none->Bof() && none->Eof());
  EXPECT_EQ(none->RecordCount(), 0);
}

TEST(Navigation, RecNoCountsInTheViewAndClampsWhenSet) {
  Owned<TMemoryDataSet> ds(MakeTen());
  // The filter keeps the even IDs, so the view is 2, 4, 6, 8, 10. RecNo 3 is ID 6; 100 clamps to
  // the last (10) and -4 to the first (2).
  ds->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() % 2 == 0; });
  ds->SetFiltered(true);
  EXPECT_EQ(ds->RecordCount(), 5);
  ds->SetRecNo(3);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 6);
  EXPECT_EQ(ds->RecNo(), 3);
  ds->SetRecNo(100);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 10);
  ds->SetRecNo(-4);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 2);
}

TEST(Navigation, ScrollEventsSurroundEachMove) {
  Owned<TMemoryDataSet> ds(MakeTen());
  std::vector<std::string> log;
  // Each handler reads the ID when it fires, so BeforeScroll logs the record being left and
  // AfterScroll logs the record reached.
  ds->BeforeScroll = [&](TDataSet* d) { log.push_back("before " + d->FieldByName("ID")->AsString()); };
  ds->AfterScroll = [&](TDataSet* d) { log.push_back("after " + d->FieldByName("ID")->AsString()); };
  ds->MoveBy(2);
  ds->Last();
  ds->Next();  // at the end: no move, no events
  // MoveBy(2) from 1 gives "before 1" and "after 3"; Last gives "before 3" and "after 10"; the
  // Next at the end adds nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"before 1", "after 3", "before 3", "after 10"}));
}

// Each Find call returns whether the cursor moved, and Found repeats the last result. From record
// 1, FindLast moves to 2 (true) and FindNext cannot move (false). FindPrior moves to 1 (true) and
// then fails at the start. FindNext moves to 2 again (true). On an empty dataset FindFirst returns
// false.
TEST(Navigation, FindMovesAndTellsWhetherItMoved) {
  Owned<TMemoryDataSet> ds(MakePeople({{1, "A", 0}, {2, "B", 0}}));
  EXPECT_TRUE(ds->FindLast());
  EXPECT_FALSE(ds->FindNext());
  EXPECT_FALSE(ds->Found());
  EXPECT_TRUE(ds->FindPrior());
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 1);
  EXPECT_FALSE(ds->FindPrior());
  EXPECT_TRUE(ds->FindNext());
  EXPECT_TRUE(ds->Found());
  Owned<TMemoryDataSet> empty(MakePeople({}));
  EXPECT_FALSE(empty->FindFirst());
}

TEST(Navigation, ClosedDatasetRefusesNavigationWithItsName) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->SetName("People");
  ds->Close();
  try {
    ds->Next();
    // This line is reached only if Next does not throw on the closed dataset.
    FAIL() << "no error";
  } catch (const EDatabaseError& e) {
    // The message is prefixed with the dataset's name and a colon.
    EXPECT_EQ(e.Message(), "People: Cannot perform this operation on a closed dataset");
  }
  EXPECT_THROW(ds->First(), EDatabaseError);
  // RecordCount is also refused while the dataset is closed, not only the moves.
  EXPECT_THROW(ds->RecordCount(), EDatabaseError);
}

}  // namespace
