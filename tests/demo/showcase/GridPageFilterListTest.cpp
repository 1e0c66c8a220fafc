// The customer column's filter list on the order grid: ticking customers filters the orders,
// the footer follows, and clearing the ticks brings every order back.
#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include "grid/control/GridUnitVariables.h"
#include "grid/model/ColumnTotals.h"
#include "tools/VnDBFilter.h"

namespace showcasetest {
namespace {

using VnDBFilter::TVnDBGridFilterList;
using VnDBFilter::TVnDBPopupFilterList;

class GridPageFilterList : public ShowcaseFormRun {
 protected:
  TVnDBGridFilterList* ClickFilterButton(const char* fieldName) {
    ClickTitleButton(fieldName);
    return OpenFilterList();
  }
};

TEST_F(GridPageFilterList, TickingCustomersFiltersTheOrdersAndTheFooterFollows) {
  SettleList();
  const String all = StoredCount("1 = 1");
  ASSERT_EQ(FooterText("order_no"), all + " orders");

  TVnDBGridFilterList* list = ClickFilterButton("customer");
  ASSERT_NE(list, nullptr);
  TVnDBPopupFilterList* popup = list->PopupList();
  ASSERT_GE(popup->DataLink()->DataSet()->RecordCount(), 2);
  const String first = Tick(popup, 0);
  const String second = Tick(popup, 1);
  const String picked = "customer IN (" + first + ", " + second + ")";
  Input.Key(VK_ESCAPE);
  SettleList();
  EXPECT_EQ(OpenFilterList(), nullptr);
  ASSERT_NE(StoredCount(picked), all);
  EXPECT_EQ(Query()->RecordCount(), std::stoi(StoredCount(picked)));
  EXPECT_EQ(FooterText("order_no"), StoredCount(picked) + " orders");

  // Clear All in the value column's title: every order again.
  list = ClickFilterButton("customer");
  ASSERT_NE(list, nullptr);
  popup = list->PopupList();
  const TRect r = popup->CellRect(popup->DataToRawColumn(TVnDBPopupFilterList::ValueCol), popup->TitleOffset() - 1);
  Input.Click(popup, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  SettleList();
  Input.Key(VK_ESCAPE);
  SettleList();
  EXPECT_EQ(Column("customer")->FilterList()->Count(), 0);
  EXPECT_EQ(FooterText("order_no"), all + " orders");
}

}  // namespace
}  // namespace showcasetest
