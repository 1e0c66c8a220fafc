// Cell search: the walk forward and backward from the current cell or the ends of the dataset,
// the match options, fixed and hidden columns, and the talk with the user when nothing is found.
#include "GridTestSupport.h"
#include "grid/model/GridSearchMatch.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"

using namespace gridtest;

namespace {

class GridCellSearch : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    people = dbtest::MakePeople({{1, "Ann Lee", 10}, {2, "Bob", 25}, {3, "Cid Ann", 30}, {4, "Dan", 125}}, form);
    grid = PlaceGrid(people);
    ShowForm();
  }
  // The first record is reached by First and the last by Last, so the dataset reports its ends
  // there as it does after Ctrl+Home and Ctrl+End.
  void StartAt(int id, Integer col) {
    if (id == 1)
      people->First();
    else if (id == 4)
      people->Last();
    else
      ASSERT_TRUE(people->Locate("ID", id, {}));
    grid->SetSelectedIndex(col);
  }
  int CurrentId() { return people->FieldByName("ID")->AsInteger(); }

  TMemoryDataSet* people = nullptr;
  TVnDBGrid* grid = nullptr;
};

struct SearchCase {
  int StartId;
  Integer StartCol;
  TVnSearchMode Mode;
  const char* Text;
  TVnSearchOptions Options;
  bool Found;
  int Id;  // where the grid stands afterwards
  Integer Col;
};

TEST_F(GridCellSearch, WalksTheCellsInBothDirections) {
  const SearchCase cases[] = {
      {1, 0, smNext, "Ann", {}, true, 1, 1},            // the same record, right of the current cell
      {1, 1, smNext, "Ann", {}, true, 3, 1},            // the current cell itself is skipped
      {3, 1, smNext, "Ann", {}, false, 3, 1},           // nothing further: the grid stays
      {3, 0, smNext, "3", {}, true, 3, 2},
      {4, 0, smNext, "25", {}, true, 4, 2},             // after Last: the rest of the last record
      {4, 2, smPrev, "Ann", {}, true, 3, 1},
      {1, 2, smPrev, "Ann", {}, true, 1, 1},            // after First: the rest of the first record
      {1, 1, smPrev, "Ann", {}, false, 1, 1},
      {3, 2, smFirst, "25", {}, true, 2, 2},
      {1, 0, smLast, "25", {}, true, 4, 2},
      {1, 0, smLast, "Ann", {}, true, 3, 1},
      {2, 0, smFirst, "ann", {}, true, 1, 1},           // letter case ignored by default
      {2, 0, smFirst, "ann", {soCaseSensitive}, false, 2, 0},
      {2, 0, smFirst, "An", {soWholeWords}, false, 2, 0},
      {2, 0, smFirst, "Lee", {soWholeWords}, true, 1, 1},
      {2, 0, smFirst, "", {}, false, 2, 0},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.StartId << "/" << c.StartCol << " mode " << c.Mode << " '" << c.Text << "'");
    StartAt(c.StartId, c.StartCol);
    EXPECT_EQ(grid->SearchCell(c.Mode, c.Text, c.Options), c.Found);
    EXPECT_EQ(CurrentId(), c.Id);
    EXPECT_EQ(grid->SelectedIndex(), c.Col);
  }
}

TEST_F(GridCellSearch, AFailedSearchLeavesTheRecordOnItsScreenRow) {
  StartAt(3, 1);
  const Integer row = grid->Row();
  EXPECT_FALSE(grid->SearchCell(smNext, "zzz", {}));
  EXPECT_EQ(CurrentId(), 3);
  EXPECT_EQ(grid->Row(), row);
}

TEST_F(GridCellSearch, CurrentColumnRowSelectAndFixedColumns) {
  // Only the current column, record by record, when the grid's own options say so.
  grid->Search()->SetOptions(TVnSearchOptions{soCurrentCol});
  StartAt(1, 2);
  EXPECT_TRUE(grid->SearchCell(smNext, "3", {}));
  EXPECT_EQ(CurrentId(), 3);
  EXPECT_EQ(grid->SelectedIndex(), 2);
  EXPECT_TRUE(grid->SearchCell(smPrev, "1", {}));
  EXPECT_EQ(CurrentId(), 1);
  grid->Search()->SetOptions({});

  // With row select the rest of the current record is skipped.
  grid->SetOptions(grid->Options() + dgRowSelect);
  StartAt(1, 0);
  EXPECT_TRUE(grid->SearchCell(smNext, "Ann", {}));
  EXPECT_EQ(CurrentId(), 3);
  grid->SetOptions(grid->Options() - dgRowSelect);

  // A match in a fixed column selects the first column that is not fixed.
  grid->SetFixedCols(1);
  StartAt(2, 2);
  EXPECT_TRUE(grid->SearchCell(smFirst, "3", {}));
  EXPECT_EQ(CurrentId(), 3);
  EXPECT_EQ(grid->SelectedIndex(), 1);

  // A hidden column is not searched.
  grid->SetFixedCols(0);
  grid->FindColumn("Name")->SetVisible(false);
  StartAt(1, 0);
  EXPECT_FALSE(grid->SearchCell(smFirst, "Ann", {}));
}

TEST_F(GridCellSearch, SearchGridAsksWrapsAndTells) {
  grid->Search()->SetText("Ann");
  {
    TDialogScript script;
    script.ExpectMessage(SSearchMatchNotFound, mrNo);
    StartAt(3, 1);
    EXPECT_FALSE(grid->SearchGrid(smNext));  // No: no second message, the grid stays
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Calls().size(), 1u);
    EXPECT_EQ(CurrentId(), 3);
  }
  {
    TDialogScript script;
    script.ExpectMessage(SSearchMatchNotFound, mrYes);
    EXPECT_TRUE(grid->SearchGrid(smNext));  // Yes: again from the first record
    EXPECT_EQ(CurrentId(), 1);
    EXPECT_TRUE(script.Done());
  }
  {
    TDialogScript script;  // wrapping around asks nothing
    grid->Search()->SetOptions(TVnSearchOptions{soWrapAround});
    StartAt(1, 1);
    EXPECT_TRUE(grid->SearchGrid(smPrev));
    EXPECT_EQ(CurrentId(), 3);
    EXPECT_EQ(script.Calls().size(), 0u);
  }
  {
    TDialogScript script;
    script.ExpectMessage("Search string 'zzz' not found!", mrOk);
    grid->Search()->SetText("zzz");
    EXPECT_FALSE(grid->SearchGrid(smNext));
    EXPECT_TRUE(script.Done());
  }
  {
    TDialogScript script;  // no messages at all
    grid->Search()->SetOptions(TVnSearchOptions{soSkipMessage});
    EXPECT_FALSE(grid->SearchGrid(smNext));
    EXPECT_FALSE(grid->SearchGrid(smFirst));
    EXPECT_EQ(script.Calls().size(), 0u);
  }
}

TEST_F(GridCellSearch, AnEmptyDataSetStillTellsTheUser) {
  people->EmptyDataSet();
  grid->Search()->SetText("Ann");
  TDialogScript script;
  script.ExpectMessage("Search string 'Ann' not found!", mrOk);
  EXPECT_FALSE(grid->SearchGrid(smNext));
  EXPECT_TRUE(script.Done());
}

// The hourglass shows while the search works and the cursor comes back when a cell's text
// handler raises in the middle of it.
TEST_F(GridCellSearch, TheBusyCursorComesBackWhenTheSearchRaises) {
  ASSERT_NE(Screen, nullptr);
  Screen->SetCursor(crDefault);
  TCursor during = crDefault;
  bool armed = false;  // the next text asked for raises (the search's, not a paint's)
  grid->OnColGetText = [&](TVnColumn*, String&, TTextKind) {
    if (!armed) return;
    armed = false;
    during = Screen->Cursor();
    throw Exception("the text cannot be read");
  };
  StartAt(1, 0);
  armed = true;
  EXPECT_THROW(grid->SearchCell(smFirst, "Dan", {}), Exception);
  EXPECT_EQ(during, crHourGlass);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  grid->OnColGetText = nullptr;
  EXPECT_TRUE(grid->SearchCell(smFirst, "Dan", {}));
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST(GridSearchMatch, FindsPositionsByCaseAndWholeWords) {
  struct {
    const char* Search;
    const char* Text;
    Byte Flags;
    Integer Position;
  } cases[] = {
      {"cat", "concat cat", SearchMatchWholeWords, 8},  // the match inside concat is rejected
      {"cat", "concat", SearchMatchWholeWords, 0},
      {"cat", "concat", 0, 4},
      {"CAT", "a cat", 0, 3},
      {"CAT", "a cat", SearchMatchCase, 0},
      {"straße", "DIE STRASSE, DIE STRAßE", 0, 18},  // wide texts count characters
      {"ö", "Öl", 0, 1},
      {"ab", "abab", SearchMatchWholeWords, 3},  // the rest after a rejected match starts a word
      {"x", "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(String(c.Search) + " in " + c.Text);
    EXPECT_EQ(TVnSearchMatcher(c.Search, c.Flags).Find(c.Text), c.Position);
  }
}

}  // namespace
