// Walks over the grid's records and columns: what they visit, the flags of the cell walk, and
// the cursor put back afterwards, also when the procedure raises.
#include <functional>
#include <stdexcept>

#include "tests/grid/GridKeysSupport.h"

namespace gridtest {
namespace {

TEST_F(GridKeysTest, CellWalkFlagsTheEdgesAndKeepsTheCursor) {
  TCountingPeople* ds = MakeCounted(3);
  TVnDBGrid* grid = FocusedGrid(ds);
  ds->Locate("ID", Variant(2), {});
  std::vector<std::string> cells;
  grid->ForEachDataCell([&](TVnColumn* column, TForEachCellFlags flags) {
    std::string cell = column->FieldName() + "=" + ds->FieldByName(column->FieldName())->AsString();
    if (flags.Contains(feFirstCol)) cell += " fc";
    if (flags.Contains(feLastCol)) cell += " lc";
    if (flags.Contains(feFirstRow)) cell += " fr";
    if (flags.Contains(feLastRow)) cell += " lr";
    cells.push_back(cell);
  });
  EXPECT_EQ(cells, (std::vector<std::string>{"ID=1 fc fr", "Name=P1 fr", "Amount=10 lc fr",  //
                                              "ID=2 fc", "Name=P2", "Amount=20 lc",            //
                                              "ID=3 fc lr", "Name=P3 lr", "Amount=30 lc lr"}));
  EXPECT_EQ(CurrentId(ds), 2);
  // Nothing is selected: the selection alone gives no cells.
  cells.clear();
  grid->ForEachDataCell([&](TVnColumn*, TForEachCellFlags) { cells.push_back("x"); }, fsSelectedOnly);
  EXPECT_TRUE(cells.empty());
}

TEST_F(GridKeysTest, RowAndColumnWalks) {
  TCountingPeople* ds = MakeCounted(4);
  TVnDBGrid* grid = FocusedGrid(ds);
  ds->Locate("ID", Variant(3), {});
  grid->SetSelectedIndex(1);
  struct WalkCase {
    TDataRowEnum rows;
    TDataColEnum cols;
    std::vector<std::string> expected;
  };
  const WalkCase cases[] = {
      {reAllRows, ceCurrentCol, {"P1", "P2", "P3", "P4"}},
      {reCurrentRow, ceAllCols, {"3", "P3", "30"}},
      {reSelectedRowsOrCurrent, ceSelectedColsOrCurrent, {"P3"}},
      {reSelectedRowsOrAllRows, ceSelectedColsOrAllCols, {"1", "P1", "10", "2", "P2", "20", "3", "P3", "30", "4",
                                                          "P4", "40"}},
      {reSelectedRows, ceAllCols, {}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rows) * 10 + static_cast<int>(c.cols));
    std::vector<std::string> texts;
    grid->ForEachDataCell(c.rows, c.cols,
                          [&](TVnColumn* column) { texts.push_back(ds->FieldByName(column->FieldName())->AsString()); });
    EXPECT_EQ(texts, c.expected);
    EXPECT_EQ(CurrentId(ds), 3);
  }
  Integer columns = 0;
  grid->ForEachDataCol(ceAllCols, [&](TVnColumn*) { ++columns; });
  EXPECT_EQ(columns, 3);
}

TEST_F(GridKeysTest, ARaisingProcedureEndsTheWalkAndRestoresTheCursor) {
  TCountingPeople* ds = MakeCounted(5);
  TVnDBGrid* grid = FocusedGrid(ds);
  ds->Locate("ID", Variant(4), {});
  Integer visited = 0;
  EXPECT_THROW(grid->ForEachDataRow(reAllRows,
                                    [&] {
                                      if (++visited == 2) throw std::runtime_error("stop");
                                    }),
               std::runtime_error);
  EXPECT_EQ(visited, 2);
  EXPECT_EQ(CurrentId(ds), 4);
  EXPECT_FALSE(ds->ControlsDisabled());
}

// A walk makes each record current by itself: it reads the record it goes to, not the screen of
// records around it (with calculated or looked-up fields each of those would be worked out
// again), fires the scroll events of every move, and gives the grid its rows back as they were.
TEST_F(GridKeysTest, AWalkReadsEachRecordOnceAndGivesTheGridItsRowsBack) {
  constexpr Integer kRecords = 200;
  TCountingPeople* ds = MakeCounted(kRecords);
  TVnDBGrid* grid = FocusedGrid(ds);
  grid->SetOptions(grid->Options() + dgMultiSelect);
  const Integer screen = grid->DataLink()->BufferCount();
  ASSERT_GT(screen, 4);
  ds->Locate("ID", Variant(100), {});
  Pump();
  const Integer activeRow = grid->DataLink()->ActiveRecord();
  const Integer gridRow = grid->Row();
  grid->SelectAll();
  Pump();
  ASSERT_EQ(grid->SelectedRows()->Count(), kRecords);
  struct WalkCase {
    const char* name;
    std::function<Integer()> walk;  // answers the records visited
  };
  const WalkCase cases[] = {
      {"selected cells",
       [&] {
         Integer rows = 0;
         grid->ForEachDataCell([&](TVnColumn*, TForEachCellFlags flags) { rows += flags.Contains(feFirstCol); },
                               fsSelectedOnly);
         return rows;
       }},
      {"selected rows",
       [&] {
         Integer rows = 0;
         grid->ForEachDataRow(reSelectedRows, [&] { ++rows; });
         return rows;
       }},
      {"all rows",
       [&] {
         Integer rows = 0;
         grid->ForEachDataRow(reAllRows, [&] { ++rows; });
         return rows;
       }},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Integer scrolls = 0;
    ds->AfterScroll = [&](TDataSet*) { ++scrolls; };
    ds->Fetched = 0;
    EXPECT_EQ(c.walk(), kRecords);
    ds->AfterScroll = nullptr;
    // The records visited, and the screen read again around the record the walk comes back to.
    EXPECT_LE(ds->Fetched, kRecords + 3 * screen);
    EXPECT_GE(scrolls, kRecords - 1);
    EXPECT_EQ(grid->DataLink()->BufferCount(), screen);
    EXPECT_EQ(CurrentId(ds), 100);
    EXPECT_EQ(grid->DataLink()->ActiveRecord(), activeRow);
    EXPECT_EQ(grid->Row(), gridRow);
    EXPECT_FALSE(ds->ControlsDisabled());
  }
}

}  // namespace
}  // namespace gridtest
