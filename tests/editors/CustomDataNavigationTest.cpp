// TVnDBCustomData: opening, navigation with BOF and EOF, record numbers and bookmarks.
#include <climits>
#include <cstring>

#include "tests/editors/CustomDataTestSupport.h"

using namespace customdatatest;

namespace {

// Copies the raw bytes of an Integer into a bookmark of sizeof(Integer) bytes. This matches the
// byte layout the dataset's own bookmarks are checked against, so tests can compare them with
// EXPECT_EQ and pass them to BookmarkValid and CompareBookmarks.
TBookmark BookmarkOf(Integer number) {
  TBookmark bookmark(sizeof number);
  std::memcpy(bookmark.data(), &number, sizeof number);
  return bookmark;
}

TEST(CustomDataNavigation, CountsOnceAndWalksBothWays) {
  Owned<TRowsData> data(MakeData({{"Name", ftString, 10}}, {{"a"}, {"b"}, {"c"}}));
  data->Open();
  // Opening asks the descendant for its row count exactly once. The loop at the end of the test
  // then checks that no navigation call asks again.
  EXPECT_EQ(data->TakeCalls(), (std::vector<std::string>{"count"}));
  EXPECT_EQ(data->RecordCount(), 3);
  EXPECT_TRUE(data->Bof());
  EXPECT_FALSE(data->Eof());

  EXPECT_EQ(ScanTexts(data.get(), "Name"), (std::vector<std::string>{"a", "b", "c"}));
  std::vector<std::string> backwards;
  // Last sets Eof while the cursor is still on "c". The loop reads the field before each Prior, so
  // "c" is collected first, and Prior on the first record sets Bof to end the loop.
  data->Last();
  EXPECT_TRUE(data->Eof());
  while (!data->Bof()) {
    backwards.push_back(data->FieldByName("Name")->AsString());
    data->Prior();
  }
  EXPECT_EQ(backwards, (std::vector<std::string>{"c", "b", "a"}));
  // After the backwards walk the cursor stands on the first record.
  EXPECT_EQ(data->RecNo(), 1);
  // MoveBy returns the number of records actually moved. From record 1 of 3 only 2 steps are
  // possible, so MoveBy(10) returns 2 and sets Eof.
  EXPECT_EQ(data->MoveBy(10), 2);  // stops at the last record
  EXPECT_TRUE(data->Eof());
  EXPECT_EQ(data->RecNo(), 3);
  // Index is the zero-based row index, one below RecNo: record 3 is row 2.
  EXPECT_EQ(data->Index(), 2);
  for (const std::string& call : data->TakeCalls()) EXPECT_NE(call, "count") << "counted again";
}

// A descendant that reports no rows, or a negative number of them, opens empty.
class CustomDataEmpty : public ::testing::TestWithParam<Integer> {};

TEST_P(CustomDataEmpty, OpensAsAnEmptyDataset) {
  // No rows at all, so every read must come from the overridden count alone.
  Owned<TRowsData> data(MakeData({{"Name", ftString, 10}}, {}));
  const Integer reported = GetParam();
  data->CountOverride = [reported] { return reported; };
  data->Open();
  // Zero and negative reported counts both end up as a RecordCount of 0.
  EXPECT_EQ(data->RecordCount(), 0);
  EXPECT_TRUE(data->IsEmpty());
  EXPECT_TRUE(data->Bof() && data->Eof());
  EXPECT_EQ(data->RecNo(), -1);
  EXPECT_TRUE(data->FieldByName("Name")->IsNull());
  // With no rows, the row indexes -1, 0 and 1 are all rejected as bookmarks.
  for (Integer number : {-1, 0, 1}) EXPECT_FALSE(data->BookmarkValid(BookmarkOf(number))) << number;
  EXPECT_FALSE(data->Locate("Name", "a", {}));
  // Next on an empty dataset keeps Eof and reads no field. The only recorded call stays the single
  // "count".
  data->Next();
  EXPECT_TRUE(data->Eof());
  EXPECT_EQ(data->TakeCalls(), (std::vector<std::string>{"count"}));
}

// Covers zero, minus one, a small negative and INT_MIN, the most negative Integer.
INSTANTIATE_TEST_SUITE_P(Counts, CustomDataEmpty, ::testing::Values(0, -1, -5, INT_MIN));

// Setting RecNo is not range-checked: values outside 1..RecordCount go to the nearest end.
struct RecNoCase {
  // The RecNo passed to SetRecNo.
  Integer Value;
  // The RecNo and ID expected afterwards. In the five-row dataset each ID equals its record
  // number.
  Integer Expected;
};

// Lets gtest name each parameterised case by the RecNo it sets.
void PrintTo(const RecNoCase& c, std::ostream* os) { *os << "RecNo " << c.Value; }

class CustomDataSetRecNo : public ::testing::TestWithParam<RecNoCase> {};

TEST_P(CustomDataSetRecNo, MovesToTheRecordOrTheNearestEnd) {
  Owned<TRowsData> data(MakeFive());
  // The cursor moves to record 2 before the scroll hooks are installed, so only SetRecNo's own
  // scroll is counted.
  data->MoveBy(1);
  Integer before = 0, after = 0;
  data->BeforeScroll = [&](TDataSet*) { ++before; };
  data->AfterScroll = [&](TDataSet*) { ++after; };
  // Clamped as the cases show: 0 and -7 go to 1, while 6, 99 and INT_MAX go to 5.
  data->SetRecNo(GetParam().Value);
  EXPECT_EQ(data->RecNo(), GetParam().Expected);
  EXPECT_EQ(data->FieldByName("ID")->AsInteger(), GetParam().Expected);
  EXPECT_FALSE(data->Bof() && data->Eof()) << "the records must stay visible";
  // Setting the record the cursor already stands on fires neither scroll event. Every other value
  // fires exactly one BeforeScroll and one AfterScroll.
  const Integer scrolls = GetParam().Value == 2 ? 0 : 1;  // 2 is where the cursor stands
  EXPECT_EQ(before, scrolls);
  EXPECT_EQ(after, scrolls);
}

INSTANTIATE_TEST_SUITE_P(Values, CustomDataSetRecNo,
                         ::testing::Values(RecNoCase{2, 2}, RecNoCase{1, 1}, RecNoCase{4, 4}, RecNoCase{5, 5},
                                           RecNoCase{0, 1}, RecNoCase{-7, 1}, RecNoCase{6, 5},
                                           RecNoCase{99, 5}, RecNoCase{INT_MIN, 1}, RecNoCase{INT_MAX, 5}));

TEST(CustomDataNavigation, SettingRecNoPostsThePendingEdit) {
  Owned<TRowsData> data(MakeFive());
  data->SetRecNo(2);
  data->Edit();
  data->FieldByName("Name")->SetAsString("Bravo");
  // Leaving record 2 posts the pending edit before the cursor moves, so the dataset is back in
  // dsBrowse.
  data->SetRecNo(4);
  EXPECT_EQ(data->State(), dsBrowse);
  EXPECT_EQ(data->RecNo(), 4);
  // Rows[1][1] is row index 1 (record 2) and field number 2 (Name), written through
  // DoOnSetFieldData.
  EXPECT_EQ(data->Rows[1][1].AsString(), "Bravo");
  EXPECT_EQ(data->FieldByName("Name")->AsString(), "Delta");
}

TEST(CustomDataNavigation, RecordCountIsAssignableOnlyWhileClosed) {
  Owned<TRowsData> data(MakeData({{"Name", ftString, 10}}, {{"a"}, {"b"}}));
  // While closed, the assigned count is stored as given, and a negative one is stored as 0.
  data->SetRecordCount(7);
  EXPECT_EQ(data->RecordCount(), 7);
  data->SetRecordCount(-3);
  EXPECT_EQ(data->RecordCount(), 0);
  // Open replaces the assigned count with the descendant's count of 2.
  data->Open();
  EXPECT_EQ(data->RecordCount(), 2) << "opening counts the rows";
  // An open dataset refuses the assignment and keeps its count.
  EXPECT_THROW(data->SetRecordCount(1), EDatabaseError);
  EXPECT_EQ(data->RecordCount(), 2);
  data->Close();
  // Close resets the count to 0, and asking a closed dataset for RecNo raises.
  EXPECT_EQ(data->RecordCount(), 0);
  EXPECT_THROW((void)data->RecNo(), EDatabaseError);
}

TEST(CustomDataBookmarks, AreRowIndexesThatLeadBack) {
  Owned<TRowsData> data(MakeFive());
  // From record 1, MoveBy(3) reaches record 4, whose bookmark is row index 3.
  data->MoveBy(3);
  const TBookmark fourth = data->Bookmark();
  EXPECT_EQ(fourth, BookmarkOf(3));
  data->First();
  data->GotoBookmark(fourth);
  EXPECT_EQ(data->FieldByName("Name")->AsString(), "Delta");
  EXPECT_EQ(data->RecNo(), 4);
  // While inserting, the new record has no row index, so the bookmark is empty and RecNo is -1.
  data->Insert();
  EXPECT_TRUE(data->Bookmark().empty()) << "a new record has no bookmark yet";
  EXPECT_EQ(data->RecNo(), -1);
  data->Cancel();
  // Row index 5 is past the last of five rows (0..4). GotoBookmark raises and the cursor stays on
  // record 4.
  EXPECT_THROW(data->GotoBookmark(BookmarkOf(5)), EDatabaseError);
  EXPECT_EQ(data->RecNo(), 4);
}

struct ValidCase {
  TBookmark Bookmark;
  bool Valid;
};

TEST(CustomDataBookmarks, ValidOnlyForRowsOfTheOpenDataset) {
  // Indexes 0 and 4 are the first and last rows. Index 5, index -1, the empty bookmark and byte
  // vectors of two and five bytes are expected to be invalid.
  const ValidCase cases[] = {
      {BookmarkOf(0), true},  {BookmarkOf(4), true},  {BookmarkOf(5), false},
      {BookmarkOf(-1), false}, {TBookmark(), false},  {TBookmark{0, 0}, false},
      {TBookmark{1, 0, 0, 0, 0}, false},
  };
  Owned<TRowsData> data(MakeFive());
  // The bookmark size is printed so a failing case can be told apart.
  for (const ValidCase& c : cases) EXPECT_EQ(data->BookmarkValid(c.Bookmark), c.Valid) << c.Bookmark.size();
  data->Close();
  // Even with an assigned count of 5, a closed dataset accepts no bookmark.
  data->SetRecordCount(5);
  EXPECT_FALSE(data->BookmarkValid(BookmarkOf(0))) << "closed";
}

struct CompareCase {
  TBookmark A, B;
  // The expected result: -1, 0 or 1, like a three-way comparison.
  Integer Expected;
};

// Row indexes are positions in the scan order, so they compare as numbers (not as bytes: 256 is
// after 1 although its first byte is smaller); empty bookmarks come first.
TEST(CustomDataBookmarks, CompareInScanOrder) {
  const CompareCase cases[] = {
      {BookmarkOf(1), BookmarkOf(3), -1}, {BookmarkOf(3), BookmarkOf(1), 1},
      {BookmarkOf(2), BookmarkOf(2), 0},  {BookmarkOf(1), BookmarkOf(256), -1},
      {BookmarkOf(256), BookmarkOf(1), 1}, {TBookmark(), TBookmark(), 0},
      {TBookmark(), BookmarkOf(0), -1},   {BookmarkOf(0), TBookmark(), 1},
  };
  Owned<TRowsData> data(MakeFive());
  for (const CompareCase& c : cases)
    EXPECT_EQ(data->CompareBookmarks(c.A, c.B), c.Expected) << c.A.size() << " " << c.B.size();

  // Bookmarks collected while walking come out in walking order.
  std::vector<TBookmark> walked;
  data->First();
  while (!data->Eof()) {
    walked.push_back(data->Bookmark());
    data->Next();
  }
  // Each bookmark compares below the next one, so the walking order is strictly ascending.
  for (size_t i = 1; i < walked.size(); ++i) EXPECT_LT(data->CompareBookmarks(walked[i - 1], walked[i]), 0);
}

TEST(CustomDataBookmarks, LinkWindowReadsEachBufferedRecord) {
  Owned<TRowsData> data(MakeFive());
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  source->SetDataSet(data.get());
  // The link is freed by the Finally guard, which runs even when an ASSERT leaves the test early.
  SpyLink* link = SpyLink::Create();
  auto release = Finally([&] { link->Free(); });
  link->SetBufferCount(3);
  link->SetDataSource(source.get());
  // Asks for a window of three buffered records with the bookmark of row 3 (Delta) in slot 1. The
  // window therefore holds rows 2, 3 and 4: Gamma, Delta and Epsilon.
  ASSERT_TRUE(link->PositionAt(BookmarkOf(3), 1));
  std::vector<std::string> window;
  for (Integer row = 0; row < link->RecordCount(); ++row) {
    // Each active buffer slot loads its record into the dataset's fields, so FieldByName reads
    // that slot's row.
    link->SetActiveRecord(row);
    window.push_back(data->FieldByName("Name")->AsString());
  }
  EXPECT_EQ(window, (std::vector<std::string>{"Gamma", "Delta", "Epsilon"}));
  // Making slot 1 active puts the dataset on Delta, record 4.
  link->SetActiveRecord(1);
  EXPECT_EQ(data->RecNo(), 4);
}

}  // namespace
