// Bookmarks: content identity, scan-order comparison, validity, and the position-exact return.
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// Locate moves the cursor, so each call leaves the dataset on that record. A missing ID fails the
// expectation but still returns the bookmark of whatever record is current.
TBookmark BookmarkOf(TDataSet* ds, int id) {
  EXPECT_TRUE(ds->Locate("ID", id, {}));
  return ds->Bookmark();
}

TEST(Bookmarks, AreComparedByContent) {
  Owned<TMemoryDataSet> ds(MakeTen());
  const TBookmark a = BookmarkOf(ds.get(), 4);
  // The cursor moves to the end and back before 4 is bookmarked again. Equal bookmarks then show
  // they identify a record by content, not by how the cursor got there.
  ds->Last();
  const TBookmark again = BookmarkOf(ds.get(), 4);
  const TBookmark other = BookmarkOf(ds.get(), 5);
  EXPECT_EQ(a, again);
  EXPECT_NE(a, other);
  EXPECT_EQ(ds->CompareBookmarks(a, again), 0);
  ds->GotoBookmark(a);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 4);
}

TEST(Bookmarks, CompareInTheScanOrderOfIndexAndFilter) {
  // Names sort in the reverse of the IDs.
  Owned<TMemoryDataSet> ds(MakePeople({{1, "E", 0}, {2, "D", 0}, {3, "C", 0}, {4, "B", 0}, {5, "A", 0}}));
  // The three Locate calls leave the cursor on ID 5. The comparisons below never move it.
  const TBookmark b1 = BookmarkOf(ds.get(), 1), b3 = BookmarkOf(ds.get(), 3), b5 = BookmarkOf(ds.get(), 5);
  // With no index the scan runs in ID order, so ID 1 comes before 3 and ID 5 after it.
  EXPECT_LT(ds->CompareBookmarks(b1, b3), 0);
  EXPECT_GT(ds->CompareBookmarks(b5, b3), 0);

  // Under the Name index the order reverses. Names E, D, C, B, A belong to IDs 1 to 5, so ID 5
  // ("A") now comes first and ID 1 ("E") last.
  ds->SetIndexFieldNames("Name");
  EXPECT_GT(ds->CompareBookmarks(b1, b3), 0);
  EXPECT_LT(ds->CompareBookmarks(b5, b3), 0);
  EXPECT_LT(ds->CompareBookmarks(b5, b1), 0);

  // The filter hides ID 3 only. IDs 5 and 1 stay in the view and keep their Name order.
  ds->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() != 3; });
  ds->SetFiltered(true);
  EXPECT_LT(ds->CompareBookmarks(b5, b1), 0);
  // A record outside the view sorts after every record in it.
  EXPECT_GT(ds->CompareBookmarks(b3, b1), 0);
}

TEST(Bookmarks, EmptyOnesAreEqualAndFirst) {
  Owned<TMemoryDataSet> ds(MakeTen());
  const TBookmark b = BookmarkOf(ds.get(), 2);
  // An empty bookmark compares equal to another empty one and before any real bookmark, in either
  // argument order.
  EXPECT_EQ(ds->CompareBookmarks(TBookmark(), TBookmark()), 0);
  EXPECT_LT(ds->CompareBookmarks(TBookmark(), b), 0);
  EXPECT_GT(ds->CompareBookmarks(b, TBookmark()), 0);
}

TEST(Bookmarks, ValidOnlyForRecordsInTheView) {
  Owned<TMemoryDataSet> ds(MakeTen());
  const TBookmark deleted = BookmarkOf(ds.get(), 3);
  // Delete removes ID 3, so its bookmark now names no record at all.
  ds->Delete();
  const TBookmark hidden = BookmarkOf(ds.get(), 4);
  const TBookmark kept = BookmarkOf(ds.get(), 5);
  ds->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() != 4; });
  ds->SetFiltered(true);

  EXPECT_FALSE(ds->BookmarkValid(TBookmark()));
  EXPECT_FALSE(ds->BookmarkValid(deleted));
  EXPECT_FALSE(ds->BookmarkValid(hidden));
  // Bookmarks of a length or content that no record has make BookmarkValid return false rather
  // than raise.
  EXPECT_FALSE(ds->BookmarkValid(TBookmark{1, 2, 3}));
  EXPECT_FALSE(ds->BookmarkValid(TBookmark{0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_TRUE(ds->BookmarkValid(kept));
  // GotoBookmark raises EDatabaseError for a record the filter hides, where BookmarkValid only
  // answers false.
  EXPECT_THROW(ds->GotoBookmark(hidden), EDatabaseError);

  ds->SetFiltered(false);
  EXPECT_TRUE(ds->BookmarkValid(hidden));
  ds->Close();
  // Closing invalidates every bookmark, even one that was valid a moment before.
  EXPECT_FALSE(ds->BookmarkValid(kept));
}

TEST(Bookmarks, SurviveReorderingAndReopening) {
  Owned<TMemoryDataSet> ds(MakePeople({{1, "C", 0}, {2, "A", 0}, {3, "B", 0}}));
  const TBookmark b = BookmarkOf(ds.get(), 1);
  ds->SetIndexFieldNames("Name");
  ds->Close();
  ds->Open();
  ASSERT_TRUE(ds->BookmarkValid(b));
  ds->GotoBookmark(b);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 1);
  // Under the Name index, ID 1 ("C") follows "A" and "B", so it is the third record.
  EXPECT_EQ(ds->RecNo(), 3);
}

// Back to a record on a given row of a link's window, without scroll events.
struct PositionCase {
  // id is the record to reach, row the window row asked for, expectedRow the row it lands on, and
  // window the IDs shown on rows 0 to 4.
  int id;
  int row;
  int expectedRow;
  std::vector<int> window;
};

class PositionAtTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionAtTest, PutsTheRecordOnTheRowWithoutScrollEvents) {
  const PositionCase& c = GetParam();
  std::vector<PersonRow> rows;
  for (int i = 1; i <= 20; ++i) rows.push_back({i, "X", 0});
  Owned<TMemoryDataSet> ds(MakePeople(rows));
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  source->SetDataSet(ds.get());
  SpyLink* link = SpyLink::Create();
  auto release = Finally([&] { link->Free(); });
  // The five-row window over the twenty records lets the cases fill it from the middle, the start,
  // the end and past its last row.
  link->SetBufferCount(5);
  link->SetDataSource(source.get());
  const TBookmark target = BookmarkOf(ds.get(), c.id);
  // Starting from the last record makes PositionAt really move the cursor.
  ds->Last();
  int scrolls = 0;
  ds->BeforeScroll = [&](TDataSet*) { ++scrolls; };
  ds->AfterScroll = [&](TDataSet*) { ++scrolls; };

  ASSERT_TRUE(link->PositionAt(target, c.row));
  EXPECT_EQ(scrolls, 0);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), c.id);
  EXPECT_EQ(link->ActiveRecord(), c.expectedRow);
  std::vector<int> window;
  // SetActiveRecord changes which buffered record the fields read, so the active row is saved and
  // restored around the walk.
  const Integer active = link->ActiveRecord();
  for (Integer row = 0; row < link->RecordCount(); ++row) {
    link->SetActiveRecord(row);
    window.push_back(ds->FieldByName("ID")->AsInteger());
  }
  link->SetActiveRecord(active);
  EXPECT_EQ(window, c.window);
}

INSTANTIATE_TEST_SUITE_P(Rows, PositionAtTest,
                         ::testing::Values(PositionCase{12, 3, 3, {9, 10, 11, 12, 13}},
                                           PositionCase{12, 0, 0, {12, 13, 14, 15, 16}},
                                           PositionCase{12, 4, 4, {8, 9, 10, 11, 12}},
                                           PositionCase{2, 4, 1, {1, 2, 3, 4, 5}},
                                           PositionCase{19, 1, 3, {16, 17, 18, 19, 20}},
                                           PositionCase{12, 99, 4, {8, 9, 10, 11, 12}}));

TEST(PositionAt, RefusesInvalidBookmarksWithoutMoving) {
  Owned<TMemoryDataSet> ds(MakeTen());
  // From the first record, MoveBy(4) puts the cursor on ID 5, the record both refusals must leave
  // current.
  ds->MoveBy(4);
  EXPECT_FALSE(ds->PositionAt(TBookmark(), 0));
  EXPECT_FALSE(ds->PositionAt(TBookmark{9, 9, 9, 9}, 0));
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 5);
}

}  // namespace
