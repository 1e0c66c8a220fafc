// The order grid's footer counts the orders and adds up their amounts: over what the column
// filters let through, or over the rows the user picked; the figures agree with the file.
#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include "grid/control/GridUnitVariables.h"
#include "grid/model/ColumnTotals.h"

namespace showcasetest {
namespace {

using GridPageTotals = ShowcaseFormRun;

TEST_F(GridPageTotals, TheFooterFollowsTheFiltersAndTheSelection) {
  Settle();
  EXPECT_EQ(FooterText("amount"), StoredSum("1 = 1"));
  EXPECT_EQ(FooterText("order_no"), StoredCount("1 = 1") + " orders");

  // A column filter: the totals of the orders it lets through.
  Column("amount")->SetFilterText("amount > 1000");
  Settle();
  ASSERT_NE(StoredCount("amount > 1000"), StoredCount("1 = 1"));
  EXPECT_EQ(FooterText("amount"), StoredSum("amount > 1000"));
  EXPECT_EQ(FooterText("order_no"), StoredCount("amount > 1000") + " orders");

  // Two rows picked with Ctrl+click: their totals, in the selection's words.
  std::vector<Integer> picked;
  for (Integer row : {1, 3}) {
    ClickCell("customer", row, {ssCtrl});
    picked.push_back(CurrentOrder());
  }
  Settle();
  ASSERT_EQ(Grid()->SelectedRows()->Count(), 2);
  const String ids = "id IN (" + std::to_string(picked[0]) + ", " + std::to_string(picked[1]) + ")";
  EXPECT_EQ(FooterText("amount"), StoredSum(ids));
  EXPECT_EQ(FooterText("order_no"), "2 selected");

  // The selection cleared: the filtered orders again.
  Grid()->SelectedRows()->Clear();
  Settle();
  EXPECT_EQ(FooterText("amount"), StoredSum("amount > 1000"));
}

// A figure wider than its column (a count or sum of a large database) widens the column so that
// it shows whole; a column already wide enough keeps its width.
TEST_F(GridPageTotals, AFooterWiderThanItsColumnWidensTheColumn) {
  Settle();
  const Integer amountWidth = Column("amount")->Width();
  Column("order_no")->TotalFooter()->SetFormat("%d orders in all|%d selected");
  Column("amount")->SetFilterText("amount > 1000");
  Settle();
  ASSERT_EQ(FooterText("order_no"), StoredCount("amount > 1000") + " orders in all");
  TCanvas* canvas = Grid()->Canvas();
  canvas->Font()->Assign(Column("order_no")->TotalFooter()->Font());
  EXPECT_GT(Column("order_no")->Width(), canvas->TextWidth(FooterText("order_no")));
  EXPECT_EQ(Column("amount")->Width(), amountWidth);
}

}  // namespace
}  // namespace showcasetest
