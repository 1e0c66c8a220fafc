// The order grid filtered by a period of its order date: the date title's button opens the
// filter form, a period fills its conditions, OK filters the orders and the footer follows;
// "Select period" clears the filter and everything comes back. The periods are chosen in the
// period list by clicks and keys.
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
  // Clicks the order date title's filter button; the period is clicked in its list, then OK.
  void FilterByPeriod(const char* group, const char* period) {
    ShowcaseFormRun::FilterByPeriod(group, period, [this] { ClickTitleButton("order_date"); });
  }
};

TEST_F(GridPagePeriodFilter, APeriodOfTheOrderDateFiltersTheOrdersAndTheTotals) {
  TVirtualClockScope midsummer(EncodeDate(2022, 7, 1) + 0.5, 0);
  Settle();
  const String all = "1 = 1";
  const String thisYear = "order_date >= '2022-01-01' AND order_date < '2023-01-01'";
  ASSERT_NE(StoredCount(thisYear), StoredCount(all));
  EXPECT_EQ(FooterText("order_no"), StoredCount(all) + " orders");

  FilterByPeriod("Year", "This year");
  EXPECT_EQ(Column("order_date")->FilterText(), "order_date >= '1/1/2022' AND order_date < '1/1/2023'");
  EXPECT_EQ(FooterText("order_no"), StoredCount(thisYear) + " orders");
  EXPECT_EQ(FooterText("amount"), StoredSum(thisYear));

  FilterByPeriod(nullptr, "Select period");  // no conditions, no filter
  EXPECT_EQ(Column("order_date")->FilterText(), "");
  EXPECT_EQ(FooterText("order_no"), StoredCount(all) + " orders");
  EXPECT_EQ(FooterText("amount"), StoredSum(all));
}

// The period list drops down its tree at once, every time, without an error box: keys open a
// group and choose a period in it, and after that choice the list opens on it and clicks land on
// the rows under the mouse.
TEST_F(GridPagePeriodFilter, ThePeriodListIsWorkedByKeysAndByClicksAfterAChoice) {
  TVirtualClockScope midsummer(EncodeDate(2022, 7, 1) + 0.5, 0);
  Settle();
  const size_t errorsBefore = Application->ShownExceptions().size();
  WithFilterForm([this] { ClickTitleButton("order_date"); }, [](VnDBFilter::TVnDBGridFilterForm* filterForm) {
    VnDBDataList::TVnDBPopupDataList* list = DropDownPeriods(filterForm);
    ASSERT_NE(list, nullptr) << "the period list did not drop down";
    Input.Type("Y");
    for (Word key : {VK_RIGHT, VK_DOWN, VK_DOWN}) Input.Key(key);
    Input.Pump();
    Input.Key(VK_RETURN);  // closes the list on "This year"
    Input.Pump();
    EXPECT_FALSE(filterForm->PeriodList()->GetListVisible());
    EXPECT_EQ(filterForm->PeriodList()->ShownText(), "This year");
  });
  EXPECT_EQ(Column("order_date")->FilterText(), "order_date >= '1/1/2022' AND order_date < '1/1/2023'");
  EXPECT_EQ(IntToStr(Query()->RecordCount()), StoredCount("order_date >= '2022-01-01' AND order_date < '2023-01-01'"));

  WithFilterForm([this] { ClickTitleButton("order_date"); }, [](VnDBFilter::TVnDBGridFilterForm* filterForm) {
    VnDBDataList::TVnDBPopupDataList* list = DropDownPeriods(filterForm);
    ASSERT_NE(list, nullptr) << "the period list did not drop down again";
    const std::vector<String> rows = ListRows(list, "ItemName");
    EXPECT_NE(std::find(rows.begin(), rows.end(), String("This year")), rows.end()) << "it opens on the chosen period";
    ClickPeriod(list, "Decade");
    ASSERT_TRUE(filterForm->PeriodList()->GetListVisible()) << "a click on Decade closed the list";
    ClickPeriod(list, "Week");
    ASSERT_TRUE(filterForm->PeriodList()->GetListVisible()) << "a click on Week closed the list";
    ClickPeriod(list, "This decade");
    EXPECT_EQ(filterForm->PeriodList()->ShownText(), "This decade");
  });
  EXPECT_EQ(Column("order_date")->FilterText(), "order_date >= '1/1/2020' AND order_date < '1/1/2030'");
  EXPECT_EQ(IntToStr(Query()->RecordCount()), StoredCount("order_date >= '2020-01-01' AND order_date < '2030-01-01'"));
  EXPECT_EQ(Application->ShownExceptions().size(), errorsBefore);
  for (size_t i = errorsBefore; i < Application->ShownExceptions().size(); ++i)
    ADD_FAILURE() << Application->ShownExceptions()[i].Message;
}

}  // namespace
}  // namespace showcasetest
