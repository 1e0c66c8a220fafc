// The grid's loop objects in range-for: every record, the current record and column, the
// enumerators the selectors hand out, and the totals' own loops.
#include "grid/model/Column.h"
#include "grid/model/ColumnTotals.h"
#include "tests/grid/GridKeysSupport.h"

namespace gridtest {
namespace {

class GridLoopObjects : public GridKeysTest {
 protected:
  void SetUp() override {
    GridKeysTest::SetUp();
    people = MakeCounted(4);
    grid = FocusedGrid(people);
  }
  std::vector<Integer> Ids(TVnBookmarkEnumerator* rows) {
    std::vector<Integer> ids;
    while (rows->MoveNext()) ids.push_back(CurrentId(people));
    vcl::Free(rows);
    return ids;
  }
  std::vector<std::string> Names(TVnColumnEnumerator* cols) {
    std::vector<std::string> names;
    while (cols->MoveNext()) names.push_back(cols->GetCurrent()->FieldName());
    vcl::Free(cols);
    return names;
  }

  TCountingPeople* people = nullptr;
  TVnDBGrid* grid = nullptr;
};

TEST_F(GridLoopObjects, RangeForWalksEveryRecordTheCurrentOneAndTheCurrentColumn) {
  people->Locate("ID", Variant(3), {});
  grid->SetSelectedIndex(1);
  std::vector<Integer> ids;
  for (const TBookmark& row : *grid->DataRows()) {
    EXPECT_FALSE(row.empty());
    ids.push_back(CurrentId(people));
  }
  EXPECT_EQ(ids, (std::vector<Integer>{1, 2, 3, 4}));
  people->Locate("ID", Variant(3), {});
  ids.clear();
  for (const TBookmark& row : *grid->CurrentRow()) {
    EXPECT_EQ(people->CompareBookmarks(row, people->Bookmark()), 0);
    ids.push_back(CurrentId(people));
  }
  EXPECT_EQ(ids, std::vector<Integer>{3});
  std::vector<std::string> names;
  for (TVnColumn* column : *grid->CurrentCol()) names.push_back(column->FieldName());
  EXPECT_EQ(names, std::vector<std::string>{"Name"});
  // The loop objects are the grid's own and stay.
  EXPECT_EQ(grid->DataRows(), grid->DataRows());
}

TEST_F(GridLoopObjects, SelectorsHandOutTheEnumeratorOfEachKind) {
  people->Locate("ID", Variant(2), {});
  grid->SetSelectedIndex(2);
  EXPECT_EQ(Ids(grid->GetDataRowEnum(reAllRows)), (std::vector<Integer>{1, 2, 3, 4}));
  people->Locate("ID", Variant(2), {});
  EXPECT_EQ(Ids(grid->GetDataRowEnum(reCurrentRow)), std::vector<Integer>{2});
  EXPECT_EQ(Ids(grid->GetDataRowEnum(reSelectedRowsOrCurrent)), std::vector<Integer>{2});
  EXPECT_TRUE(Ids(grid->GetDataRowEnum(reSelectedRows)).empty());
  EXPECT_EQ(Names(grid->GetDataColEnum(ceAllCols)), (std::vector<std::string>{"ID", "Name", "Amount"}));
  EXPECT_EQ(Names(grid->GetDataColEnum(ceSelectedColsOrCurrent)), std::vector<std::string>{"Amount"});
  EXPECT_EQ(Names(grid->GetDataColEnum(ceCurrentCol)), std::vector<std::string>{"Amount"});
  EXPECT_TRUE(Names(grid->GetDataColEnum(ceSelectedCols)).empty());
  // An enumerator starts again after Restart.
  TVnBookmarkEnumerator* rows = grid->GetDataRowEnum(reAllRows);
  ASSERT_TRUE(rows->MoveNext());
  ASSERT_TRUE(rows->MoveNext());
  rows->Restart();
  EXPECT_EQ(Ids(rows), (std::vector<Integer>{1, 2, 3, 4}));
}

TEST_F(GridLoopObjects, EmptyOrClosedDataSetsVisitNothing) {
  people->Close();
  EXPECT_TRUE(Ids(grid->GetDataRowEnum(reAllRows)).empty());
  EXPECT_TRUE(Ids(grid->GetDataRowEnum(reCurrentRow)).empty());
  people->Open();
  people->EmptyDataSet();
  EXPECT_TRUE(Ids(grid->GetDataRowEnum(reAllRows)).empty());
  EXPECT_TRUE(Ids(grid->GetDataRowEnum(reCurrentRow)).empty());
}

// A pop-up beside the current row's cell opens past the cell's right edge, or just past the
// image margin of a column that has one, level with the cell's bottom.
TEST_F(GridLoopObjects, CellExpandPointLiesBesideTheCell) {
  people->Locate("ID", Variant(2), {});
  TVnColumn* name = grid->FindColumn("Name");
  const TRect cell = grid->CellRect(grid->DataToRawColumn(name->Index()), grid->Row());
  const TPoint right = grid->ClientToScreen(TPoint(cell.Right, cell.Bottom));
  const TPoint expand = grid->CellExpandPoint(name, 100);
  EXPECT_GE(expand.X, right.X);
  EXPECT_LE(expand.X, right.X + 2);
  EXPECT_GE(expand.Y, right.Y);
  name->SetImageMargin(16);
  const TPoint left = grid->ClientToScreen(TPoint(cell.Left, cell.Bottom));
  const Integer x = grid->CellExpandPoint(name, 100).X;
  EXPECT_GE(x, left.X + 16);
  EXPECT_LE(x, left.X + 16 + 2);
}

// Right to left the pop-up opens left of the cell, ending where the cell begins; a right-to-left
// column with an image margin has it ending just inside the margin on the cell's right.
TEST_F(GridLoopObjects, CellExpandPointLiesLeftOfTheCellRightToLeft) {
  grid->SetBiDiMode(bdRightToLeft);
  Pump();
  people->Locate("ID", Variant(2), {});
  TVnColumn* name = grid->FindColumn("Name");
  ASSERT_TRUE(grid->UseRightToLeftAlignmentForColumn(name));
  const TRect cell = grid->CellRect(grid->DataToRawColumn(name->Index()), grid->Row());
  const TPoint left = grid->ClientToScreen(TPoint(cell.Left, cell.Bottom));
  const TPoint right = grid->ClientToScreen(TPoint(cell.Right, cell.Bottom));
  constexpr Integer width = 100;
  const TPoint expand = grid->CellExpandPoint(name, width);
  EXPECT_LE(expand.X + width, left.X);
  EXPECT_GE(expand.X + width, left.X - 2);
  EXPECT_GE(expand.Y, right.Y);
  name->SetImageMargin(16);
  const Integer x = grid->CellExpandPoint(name, width).X;
  EXPECT_LE(x + width, right.X - 16);
  EXPECT_GE(x + width, right.X - 16 - 2);
  // A column that keeps left-to-right reading takes the whole cell as the left-to-right one.
  name->SetSuppressRTL(true);
  EXPECT_EQ(grid->CellExpandPoint(name, width).X, expand.X);
}

TEST_F(GridLoopObjects, TotalsLoopOverTheirRecordsAndTheColumnsValues) {
  TMemoryDataSet* summary = MakePeople(form);  // Ann, Bob, Cid
  auto* summarySource = TDataSource::Create(form);
  summarySource->SetDataSet(summary);
  grid->Totals()->SetDataSource(summarySource);
  std::vector<std::string> names;
  for (const TBookmark& record : *grid->Totals()) {
    EXPECT_FALSE(record.empty());
    names.push_back(summary->FieldByName("Name")->AsString());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob", "Cid"}));
  summary->Close();
  EXPECT_FALSE(grid->Totals()->begin() != std::default_sentinel);

  TVnColumn* column = grid->ColumnByName("Amount");
  column->TotalValues()->Add()->SetCaption("Sum");
  column->TotalValues()->Add()->SetCaption("Mean");
  std::vector<std::string> captions;
  for (TVnColumnTotalValue* value : *column->TotalValues()) captions.push_back(value->Caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"Sum", "Mean"}));
}

}  // namespace
}  // namespace gridtest
