// The order grid filtered by a period of its order date: the date title's button opens the
// filter form, a period fills its conditions, OK filters the orders and the footer follows;
// "Select period" clears the filter and everything comes back.
#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include "grid/control/GridUnitVariables.h"
#include "grid/model/ColumnTotals.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "tests/platform/ui/ModalScript.h"
#include "tools/VnDBFilterForm.h"

namespace showcasetest {
namespace {


class GridPagePeriodFilter : public ShowcaseFormRun {
 protected:
  // Clicks the order date title's filter button; the form answers with the period and OK.
  void FilterByPeriod(Integer periodID) {
    ShowcaseFormRun::FilterByPeriod(periodID, [this] { ClickTitleButton("order_date"); });
  }
};

TEST_F(GridPagePeriodFilter, APeriodOfTheOrderDateFiltersTheOrdersAndTheTotals) {
  TVirtualClockScope midsummer(EncodeDate(2022, 7, 1) + 0.5, 0);
  Settle();
  const String all = "1 = 1";
  const String thisYear = "order_date >= '2022-01-01' AND order_date < '2023-01-01'";
  ASSERT_NE(StoredCount(thisYear), StoredCount(all));
  EXPECT_EQ(FooterText("order_no"), StoredCount(all) + " orders");

  FilterByPeriod(83);  // This year
  EXPECT_EQ(Column("order_date")->FilterText(), "order_date >= '1/1/2022' AND order_date < '1/1/2023'");
  EXPECT_EQ(FooterText("order_no"), StoredCount(thisYear) + " orders");
  EXPECT_EQ(FooterText("amount"), StoredSum(thisYear));

  FilterByPeriod(0);  // Select period: no conditions, no filter
  EXPECT_EQ(Column("order_date")->FilterText(), "");
  EXPECT_EQ(FooterText("order_no"), StoredCount(all) + " orders");
  EXPECT_EQ(FooterText("amount"), StoredSum(all));
}

// The period list drops down its tree at once, every time: no error box comes first.
TEST_F(GridPagePeriodFilter, ThePeriodListDropsDownItsTreeWithoutAnError) {
  const size_t errorsBefore = Application->ShownExceptions().size();
  std::vector<bool> dropped;
  uitest::TFormModalScript script([&](TCustomForm* shown) {
    auto* filterForm = dynamic_cast<VnDBFilter::TVnDBGridFilterForm*>(shown);
    ASSERT_NE(filterForm, nullptr);
    VnDBEditor::TVnDBEditor* periods = filterForm->PeriodList();
    ASSERT_TRUE(periods->Visible());
    const TRect button = periods->ButtonRect();
    Input.Click(periods, TPoint((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2));
    Input.Pump();
    dropped.push_back(periods->GetListVisible());
    Input.Key(VK_ESCAPE);
    Input.Pump();
    shown->SetModalResult(mrCancel);
  });
  for (int opening = 0; opening < 2; ++opening) {
    ClickTitleButton("order_date");
    Input.Pump();
  }
  EXPECT_EQ(dropped, (std::vector<bool>{true, true}));
  EXPECT_EQ(Application->ShownExceptions().size(), errorsBefore);
  for (size_t i = errorsBefore; i < Application->ShownExceptions().size(); ++i)
    ADD_FAILURE() << Application->ShownExceptions()[i].Message;
}

}  // namespace
}  // namespace showcasetest
