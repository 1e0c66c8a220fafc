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

}  // namespace
}  // namespace showcasetest
