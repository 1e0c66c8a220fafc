// The selection lists' loops: over the selection, over the selection or else everything, over
// the selection or else the current row or column; and changing the allowed selection kinds
// sends the pending selection notice at once.
#include <string>
#include <vector>

#include "grid/model/Column.h"
#include "platform/ui/Timers.h"
#include "tests/grid/GridKeysSupport.h"

namespace gridtest {
namespace {

// Chooses which walk the helpers take: the selection itself, the selection or else everything, or
// the selection or else the current row or column.
enum class LoopKind { Selection, OrAll, OrCurrent };

class GridSelectionLoops : public GridKeysTest {
 public:
  void SetUp() override {
    GridKeysTest::SetUp();
    ds = MakeCounted(4);
    grid = FocusedGrid(ds);
    // The defaults are cleared so indexes 0, 1 and 2 are exactly ID, Name and Amount.
    grid->Columns()->Clear();
    for (const char* name : {"ID", "Name", "Amount"}) grid->Columns()->Add()->SetFieldName(name);
    grid->Columns()->GetColumn(1)->SetVisible(false);  // hidden columns are still walked
    rows = grid->SelectedRows();
  }
  void SelectIds(const std::vector<int>& ids) {
    for (int id : ids) {
      // ASSERT returns from this helper on a failed Locate, leaving the remaining IDs unselected.
      ASSERT_TRUE(ds->Locate("ID", Variant(id), {}));
      rows->SetCurrentRowSelected(true);
    }
  }
  // The IDs a loop visits; each bookmark handed out must be the record the dataset is on.
  std::vector<int> RowVisits(LoopKind kind) {
    std::vector<int> ids;
    auto visit = [&](const TBookmark& row) {
      // A walk positions the dataset on each row it yields; a bookmark that differs from the
      // current record fails here.
      EXPECT_EQ(ds->CompareBookmarks(row, ds->Bookmark()), 0);
      ids.push_back(CurrentId(ds));
    };
    switch (kind) {
      case LoopKind::Selection:
        // A walk over the list itself, with no fallback, so nothing is visited when the list is
        // empty.
        for (const TBookmark& row : *rows) visit(row);
        break;
      case LoopKind::OrAll:
        for (const TBookmark& row : *rows->OrAllRows()) visit(row);
        break;
      case LoopKind::OrCurrent:
        for (const TBookmark& row : *rows->OrCurrent()) visit(row);
        break;
    }
    return ids;
  }
  static std::vector<std::string> ColumnVisits(TVnColumnList* cols, LoopKind kind) {
    std::vector<std::string> names;
    switch (kind) {
      case LoopKind::Selection:
        for (TVnColumn* column : *cols) names.push_back(column->FieldName());
        break;
      case LoopKind::OrAll:
        for (TVnColumn* column : *cols->OrAllCols()) names.push_back(column->FieldName());
        break;
      case LoopKind::OrCurrent:
        for (TVnColumn* column : *cols->OrCurrent()) names.push_back(column->FieldName());
        break;
    }
    return names;
  }

  TCountingPeople* ds = nullptr;
  TVnDBGrid* grid = nullptr;
  TVnBookmarkList* rows = nullptr;
};

TEST_F(GridSelectionLoops, RowLoopsVisitTheSelectionOrElseAllOrTheCurrentRow) {
  struct Case {
    const char* name;
    LoopKind kind;
    std::vector<int> selected;
    std::vector<int> visited;
  };
  // Selected rows come back in scan order ({4, 2} visits 2, 4); the current-row fallback yields 3
  // because each case locates ID 3 before walking.
  const Case cases[] = {
      {"selection, none", LoopKind::Selection, {}, {}},
      {"selection", LoopKind::Selection, {4, 2}, {2, 4}},
      {"or all, none selected", LoopKind::OrAll, {}, {1, 2, 3, 4}},
      {"or all, some selected", LoopKind::OrAll, {3, 1}, {1, 3}},
      {"or current, none selected", LoopKind::OrCurrent, {}, {3}},
      {"or current, some selected", LoopKind::OrCurrent, {2, 4}, {2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rows->Clear();
    SelectIds(c.selected);
    // Located after selecting, since SelectIds leaves the dataset on the last ID it selected.
    ASSERT_TRUE(ds->Locate("ID", Variant(3), {}));
    EXPECT_EQ(RowVisits(c.kind), c.visited);
  }
}

TEST_F(GridSelectionLoops, RowLoopsVisitNothingOnAnEmptyDataSetOrAClosedOne) {
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "empty");
    if (closed) {
      ds->Close();
    } else {
      while (!ds->IsEmpty()) ds->Delete();
    }
    for (LoopKind kind : {LoopKind::Selection, LoopKind::OrAll, LoopKind::OrCurrent})
      EXPECT_TRUE(RowVisits(kind).empty()) << static_cast<int>(kind);
  }
}

TEST_F(GridSelectionLoops, AWalkOverAllRowsStaysOneWhileItsBodySelectsAndRestartLooksAgain) {
  // Selecting rows inside an all-rows walk must not turn it into a walk over the selection.
  std::vector<int> visited;
  for (const TBookmark& row : *rows->OrAllRows()) {
    (void)row;
    visited.push_back(CurrentId(ds));
    if (CurrentId(ds) % 2 == 0) rows->SetCurrentRowSelected(true);
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(rows->Count(), 2);

  // The enumerator itself: Restart decides again between the selection and every row.
  Owned<TVnBookmarkListEnumerator> e(rows->OrAllRows()->GetEnumerator());
  auto walk = [&] {
    std::vector<int> ids;
    while (e->MoveNext()) ids.push_back(CurrentId(ds));
    return ids;
  };
  EXPECT_EQ(walk(), (std::vector<int>{2, 4}));
  EXPECT_FALSE(e->MoveNext());
  rows->Clear();
  e->Restart();
  EXPECT_EQ(walk(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(GridSelectionLoops, ColumnLoopsVisitTheSelectionOrElseAllOrTheCurrentColumn) {
  struct Case {
    const char* name;
    LoopKind kind;
    std::vector<Integer> selected;  // collection indexes
    std::vector<std::string> visited;
  };
  // The current-column fallback gives Amount because the selected index is set to 2 below; the
  // hidden Name column is still visited by every walk that reaches it.
  const Case cases[] = {
      {"selection, none", LoopKind::Selection, {}, {}},
      {"selection", LoopKind::Selection, {2, 0}, {"ID", "Amount"}},
      {"or all, none selected", LoopKind::OrAll, {}, {"ID", "Name", "Amount"}},
      {"or all, some selected", LoopKind::OrAll, {1}, {"Name"}},
      {"or current, none selected", LoopKind::OrCurrent, {}, {"Amount"}},
      {"or current, some selected", LoopKind::OrCurrent, {1, 0}, {"ID", "Name"}},
  };
  grid->SetSelectedIndex(2);
  ASSERT_EQ(grid->SelectedColumn()->FieldName(), "Amount");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fetched again each case rather than kept as a fixture field, with the earlier case's columns
    // cleared first.
    TVnColumnList* cols = grid->SelectedCols();
    cols->Clear();
    for (Integer index : c.selected) cols->SetColumn(index, true);
    EXPECT_EQ(ColumnVisits(cols, c.kind), c.visited);
  }

  // A walk over every column stays one while its body selects columns.
  TVnColumnList* cols = grid->SelectedCols();
  cols->Clear();
  std::vector<std::string> walked;
  for (TVnColumn* column : *cols->OrAllCols()) {
    walked.push_back(column->FieldName());
    // ID and Amount become selected during the walk, yet it still visits all three; only a fresh
    // walk afterwards sees the selection.
    if (column->Index() != 1) cols->SetColumn(column->Index(), true);
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"ID", "Name", "Amount"}));
  EXPECT_EQ(ColumnVisits(cols, LoopKind::OrAll), (std::vector<std::string>{"ID", "Amount"}));

}

TEST_F(GridSelectionLoops, ChangingTheAllowedKindsSendsThePendingSelectionNoticeAtOnce) {
  Integer notices = 0;
  grid->OnSelectedRowsChanged = [&](TObject*) { ++notices; };
  // With delayed notices the change notice waits for time to pass; advancing 1000 delivers the one
  // for both selections.
  ASSERT_TRUE(grid->OptionsEx().Contains(dgDelaySelectedRows));
  SelectIds({1, 2});
  AdvanceTime(1000);
  ASSERT_EQ(notices, 1);
  // The cleared selection is announced before the call returns, not after a delay.
  grid->SetMultiSelectOptions({msRows, msCols});
  EXPECT_EQ(rows->Count(), 0);
  EXPECT_EQ(notices, 2);
  AdvanceTime(1000);
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(ActiveTimerCount(), 0);
}

}  // namespace
}  // namespace gridtest
