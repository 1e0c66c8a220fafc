// The grid's selected rows: selecting the current record, membership, deleting the selected
// records and dropping the bookmarks of records that went; its selected columns: the list that
// follows the selected range or is kept by hand, and its columns kept across moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/db/DBConsts.h"
#include "tests/grid/GridTestSupport.h"

namespace {
using namespace gridtest;

// Fixture with five people whose IDs run 1 to 5 while their amounts fall from 50 to 10, a grid
// placed on them, and that grid's bookmark list taken once; every OnRowSelect action is recorded
// in firing order and every OnSelectedRowsChanged notice is counted.
struct SelectionListsRowsTest : GridFormTest {
  void SetUp() override {
    GridFormTest::SetUp();
    data = dbtest::MakePeople({{1, "Ann", 50}, {2, "Bob", 40}, {3, "Cid", 30}, {4, "Dan", 20}, {5, "Eve", 10}}, form);
    grid = PlaceGrid(data);
    rows = grid->SelectedRows();
    grid->OnRowSelect = [this](TObject*, TSelectAction action) { actions.push_back(action); };
    grid->OnSelectedRowsChanged = [this](TObject*) { ++rowsNotices; };
  }
  // Scans from the first record, so the dataset ends on the wanted record; FAIL returns from this
  // helper and leaves the dataset at Eof.
  void GoToId(int id) {
    for (data->First(); !data->Eof(); data->Next())
      if (data->FieldByName("ID")->AsInteger() == id) return;
    FAIL() << "no record " << id;
  }
  // Selection here always moves the current record first, because SetCurrentRowSelected acts on
  // whichever record is current.
  void Select(int id, bool value = true) {
    GoToId(id);
    rows->SetCurrentRowSelected(value);
  }
  // The IDs of the selected records, in list order.
  std::vector<int> SelectedIds() {
    std::vector<int> ids;
    // The current bookmark is kept and restored so that reading the list does not move the record
    // later checks start from.
    const TBookmark keep = data->Bookmark();
    for (Integer i = 0; i < rows->Count(); ++i) {
      data->GotoBookmark(rows->Items(i));
      ids.push_back(data->FieldByName("ID")->AsInteger());
    }
    data->GotoBookmark(keep);
    return ids;
  }
  bool IsSelected(int id) {
    GoToId(id);
    return rows->CurrentRowSelected();
  }

  TMemoryDataSet* data = nullptr;
  TVnDBGrid* grid = nullptr;
  TVnBookmarkList* rows = nullptr;
  std::vector<TSelectAction> actions;
  int rowsNotices = 0;
};

TEST_F(SelectionListsRowsTest, SelectingKeepsScanOrderWithoutDuplicates) {
  struct Step {
    int id;
    bool select;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> expected;
    int announced;  // changes that reached OnRowSelect
  };
  // announced counts only real changes: in "duplicates ignored" the steps 3, 3, 1, 3 reach
  // OnRowSelect twice, and in "unselect middle and absent" unselecting 5, which was never
  // selected, is not counted, giving 3 + 1 = 4; expected IDs are always in scan order, whatever
  // the selection order.
  const std::vector<Case> cases = {
      {"out of order", {{4, true}, {1, true}, {5, true}, {2, true}}, {1, 2, 4, 5}, 4},
      {"duplicates ignored", {{3, true}, {3, true}, {1, true}, {3, true}}, {1, 3}, 2},
      {"unselect middle and absent", {{1, true}, {2, true}, {3, true}, {2, false}, {5, false}}, {1, 3}, 4},
      {"all then none", {{5, true}, {3, true}, {1, true}, {3, false}, {1, false}, {5, false}}, {}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list and the action log are shared by all cases, so both are emptied before each one.
    rows->Clear();
    actions.clear();
    for (const Step& step : c.steps) Select(step.id, step.select);
    EXPECT_EQ(SelectedIds(), c.expected);
    EXPECT_EQ(static_cast<int>(actions.size()), c.announced);
    for (int id = 1; id <= 5; ++id) {
      const bool listed = std::find(c.expected.begin(), c.expected.end(), id) != c.expected.end();
      EXPECT_EQ(IsSelected(id), listed) << "record " << id;
      // IsSelected has just moved the dataset to record id, so this bookmark is that record's and
      // IndexOf must agree with CurrentRowSelected.
      EXPECT_EQ(rows->IndexOf(data->Bookmark()) >= 0, listed) << "record " << id;
    }
  }
}

// Clearing an empty list fires neither event; clearing two selected rows fires exactly one saClear
// and one notice.
TEST_F(SelectionListsRowsTest, ClearAnnouncesOnlyWhenRowsWereSelected) {
  rows->Clear();
  EXPECT_TRUE(actions.empty());
  EXPECT_EQ(rowsNotices, 0);
  Select(2);
  Select(4);
  actions.clear();
  rowsNotices = 0;
  rows->Clear();
  EXPECT_EQ(rows->Count(), 0);
  EXPECT_EQ(actions, std::vector<TSelectAction>{saClear});
  EXPECT_EQ(rowsNotices, 1);
}

// Inside BeginSelect/EndSelect each change still reaches OnRowSelect (three actions), but the
// change notices are held and sent once when the bracket closes.
TEST_F(SelectionListsRowsTest, BracketGathersChangesIntoOneNotice) {
  grid->BeginSelect();
  Select(1);
  Select(3);
  Select(1, false);
  EXPECT_EQ(rowsNotices, 0);
  grid->EndSelect();
  EXPECT_EQ(rowsNotices, 1);
  EXPECT_EQ(actions.size(), 3u);
  grid->EndSelect();  // without an open bracket: nothing
  EXPECT_EQ(rowsNotices, 1);
}

TEST_F(SelectionListsRowsTest, RefreshDropsRecordsThatWent) {
  Select(2);
  Select(3);
  Select(5);
  GoToId(3);
  data->Delete();  // behind the grid's back
  actions.clear();
  // Refresh reports true when it dropped bookmarks of records that no longer exist, and false,
  // silently, when nothing was dropped.
  EXPECT_TRUE(rows->Refresh());
  EXPECT_EQ(SelectedIds(), (std::vector<int>{2, 5}));
  EXPECT_EQ(actions, std::vector<TSelectAction>{saRefresh});
  actions.clear();
  EXPECT_FALSE(rows->Refresh());
  EXPECT_TRUE(actions.empty());
}

TEST_F(SelectionListsRowsTest, MembershipFollowsANewSortAfterRefresh) {
  Select(1);
  Select(2);
  Select(4);
  // Amounts fall as IDs rise, so the Amount index scans 5, 4, 3, 2, 1; after Refresh the list
  // follows that order, and selecting 3 slots it between 4 and 2.
  data->SetIndexFieldNames("Amount");  // reverses the scan order
  rows->Refresh();
  EXPECT_EQ(SelectedIds(), (std::vector<int>{4, 2, 1}));
  for (int id = 1; id <= 5; ++id) EXPECT_EQ(IsSelected(id), id != 3 && id != 5) << "record " << id;
  Select(3);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(SelectionListsRowsTest, DeleteRemovesTheSelectedRecords) {
  Select(1);
  Select(3);
  Select(4);
  actions.clear();
  rowsNotices = 0;
  // Delete removes every selected record from the dataset, empties the list, and sends one
  // saDelete and one notice.
  rows->Delete();
  EXPECT_EQ(rows->Count(), 0);
  EXPECT_EQ(dbtest::ScanIds(data), (std::vector<int>{2, 5}));
  EXPECT_EQ(actions, std::vector<TSelectAction>{saDelete});
  EXPECT_EQ(rowsNotices, 1);
  EXPECT_FALSE(data->ControlsDisabled());
}

TEST_F(SelectionListsRowsTest, FailedDeleteKeepsTheRecordsNotDeleted) {
  Select(1);
  Select(3);
  Select(4);
  // Only record 3 refuses deletion; afterwards 4 is gone while 1 is still present, so the delete
  // ran from the end of the list and stopped at the failure, keeping the survivors selected and
  // still announcing saDelete.
  data->BeforeDelete = [this](TDataSet* ds) {
    if (ds->FieldByName("ID")->AsInteger() == 3) throw EDatabaseError("locked");
  };
  EXPECT_THROW(rows->Delete(), EDatabaseError);
  EXPECT_EQ(SelectedIds(), (std::vector<int>{1, 3}));
  EXPECT_EQ(dbtest::ScanIds(data), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(actions.back(), saDelete);
  EXPECT_FALSE(data->ControlsDisabled());
}

// Once the dataset is closed the list counts no rows, and asking about or changing membership, or
// refreshing, raises EInvalidGridOperation.
TEST_F(SelectionListsRowsTest, ClosedDataSetIsAClearError) {
  Select(2);
  data->Close();
  EXPECT_EQ(rows->Count(), 0);
  EXPECT_THROW(rows->CurrentRowSelected(), EInvalidGridOperation);
  EXPECT_THROW(rows->SetCurrentRowSelected(true), EInvalidGridOperation);
  EXPECT_THROW(rows->Refresh(), EInvalidGridOperation);
}

}  // namespace

namespace {
using namespace gridtest;

// The grid's selected columns: the list follows the range the user extends with Shift until a
// column is set by hand, and keeps its columns by their IDs across moves and removals.
struct SelectionListsColsTest : GridFormTest {
  void SetUp() override {
    GridFormTest::SetUp();
    data = dbtest::MakePeople({{1, "Ann", 50}, {2, "Bob", 40}}, form);
    grid = PlaceGrid(data);
    // The columns are marked customized before adding, so the grid keeps exactly the listed
    // columns.
    grid->Columns()->SetState(csCustomized);
    grid->Columns()->Add()->SetFieldName("Name");  // a fourth column: ID, Name, Amount, Name
    grid->SetOptions(grid->Options() + TVnDBGridOptions{dgMultiSelect, dgExtendedSelect});
    // Only columns can be multi-selected, and extended select lets Shift with the arrows grow a
    // range from the focused column 0.
    grid->SetMultiSelectOptions({msCols});
    ShowForm();
    grid->SetFocus();
    grid->SetSelectedIndex(0);
    Input.Pump();
    cols = grid->SelectedCols();
  }
  // Pumping after each key lets the grid handle it before the test checks the list.
  void Key(Word key, TShiftState shift = {}) {
    Input.Key(key, shift);
    Input.Pump();
  }
  // The collection indexes of the listed columns, in list order.
  std::vector<Integer> Listed() {
    // Reports each column's current collection index, so a column that moves shows up at its new
    // index.
    std::vector<Integer> indexes;
    for (Integer i = 0; i < cols->Count(); ++i) indexes.push_back(cols->Items(i)->Index());
    return indexes;
  }

  TMemoryDataSet* data = nullptr;
  TVnDBGrid* grid = nullptr;
  TVnColumnList* cols = nullptr;
};

TEST_F(SelectionListsColsTest, TheListFollowsTheShiftRangeUntilAColumnIsSetByHand) {
  using Indexes = std::vector<Integer>;
  Integer index = -1;
  EXPECT_FALSE(cols->Find(grid->Columns()->GetColumn(2), index));
  EXPECT_EQ(index, 0) << "an empty list answers with the first place";
  EXPECT_EQ(cols->Count(), 0);

  // Two Shift+Right presses from column 0 extend the range to columns 0 to 2.
  Key(VK_RIGHT, {ssShift});
  Key(VK_RIGHT, {ssShift});
  EXPECT_EQ(Listed(), (Indexes{0, 1, 2}));
  EXPECT_TRUE(cols->AutoRefresh());
  EXPECT_EQ(cols->IndexOf(grid->Columns()->GetColumn(2)), 2);
  EXPECT_TRUE(cols->GetColumn(1));
  EXPECT_FALSE(cols->GetColumn(3));
  // An index past the last column answers false rather than raising.
  EXPECT_FALSE(cols->GetColumn(99)) << "no column there";
  Key(VK_LEFT, {ssShift});
  EXPECT_EQ(Listed(), (Indexes{0, 1})) << "the list follows the range";

  // Set by hand: columns go into their place by index, and the list is the selection.
  cols->SetColumn(3, true);
  // The list had {0, 1} from the range; 3 is added, 0 removed, and 99 is ignored because there is
  // no such column.
  cols->SetColumn(0, false);
  cols->SetColumn(99, true);
  EXPECT_EQ(Listed(), (Indexes{1, 3}));
  EXPECT_FALSE(cols->AutoRefresh());
  EXPECT_TRUE(grid->IsColMultiSelected(3));
  EXPECT_FALSE(grid->IsColMultiSelected(0));
  // Shift+Left moved the focus back to column 1, so the current-column calls act on it.
  ASSERT_EQ(grid->SelectedIndex(), 1);
  EXPECT_TRUE(cols->CurrentColSelected());
  cols->SetCurrentColSelected(false);
  EXPECT_EQ(Listed(), (Indexes{3}));

  cols->Clear();
  EXPECT_EQ(cols->Count(), 0);
}

TEST_F(SelectionListsColsTest, SavedColumnsComeBackByTheirIDsAfterMovesAndRemovals) {
  using Indexes = std::vector<Integer>;
  TVnDBGridColumns* columns = grid->Columns();
  TVnColumn* amount = columns->GetColumn(2);
  cols->SetColumn(1, true);
  cols->SetColumn(2, true);
  // Save records the IDs of columns 1 and 2 (the first Name and Amount); Restore looks those IDs
  // up again in the changed collection.
  cols->Save();
  cols->Clear();
  vcl::Free(columns->GetColumn(1));  // the first Name column goes
  amount->SetIndex(0);                // Amount moves to the front
  cols->Restore();
  EXPECT_EQ(Listed(), (Indexes{0})) << "Amount at its new place; the removed column is skipped";
  EXPECT_EQ(cols->Items(0), amount);
  cols->Clear();
  cols->Restore();
  EXPECT_EQ(Listed(), (Indexes{0})) << "the saved IDs stay for another restore";
}

}  // namespace
