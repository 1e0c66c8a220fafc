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
  String Stored(const String& what, const String& where) {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database, "SELECT " + what + " FROM orders WHERE " + where);
    return statement.Step() ? String(statement.ColumnText(0)) : String("<none>");
  }
  // Clicks the order date title's filter button; the form answers with the period and OK.
  void FilterByPeriod(Integer periodID) {
    Integer steps = 0;
    uitest::TFormModalScript script([&](TCustomForm* shown) {
      if (++steps > 1) return;
      auto* filterForm = dynamic_cast<VnDBFilter::TVnDBGridFilterForm*>(shown);
      ASSERT_NE(filterForm, nullptr);
      filterForm->PeriodList()->SetText(IntToStr(periodID));  // as picked from its tree
      Input.Key(VK_RETURN);
    });
    const TRect r =
        Grid()->CellRect(Grid()->DataToRawColumn(Column("order_date")->Index()), Grid()->TitleOffset() - 1);
    Input.Wait(1000);
    Input.Click(Grid(), TPoint(r.Right - 5, (r.Top + r.Bottom) / 2));
    Input.Pump();
    ASSERT_EQ(steps > 0, true) << "the filter form did not open";
    Settle();
  }
};

TEST_F(GridPagePeriodFilter, APeriodOfTheOrderDateFiltersTheOrdersAndTheTotals) {
  TVirtualClockScope midsummer(EncodeDate(2022, 7, 1) + 0.5, 0);
  Settle();
  const String all = "1 = 1";
  const String thisYear = "order_date >= '2022-01-01' AND order_date < '2023-01-01'";
  ASSERT_NE(Stored("count(*)", thisYear), Stored("count(*)", all));
  EXPECT_EQ(FooterText("order_no"), Stored("count(*)", all) + " orders");

  FilterByPeriod(83);  // This year
  EXPECT_EQ(Column("order_date")->FilterText(), "order_date >= '1/1/2022' AND order_date < '1/1/2023'");
  EXPECT_EQ(FooterText("order_no"), Stored("count(*)", thisYear) + " orders");
  EXPECT_EQ(FooterText("amount"), Stored("printf('%.2f', sum(amount))", thisYear));

  FilterByPeriod(0);  // Select period: no conditions, no filter
  EXPECT_EQ(Column("order_date")->FilterText(), "");
  EXPECT_EQ(FooterText("order_no"), Stored("count(*)", all) + " orders");
  EXPECT_EQ(FooterText("amount"), Stored("printf('%.2f', sum(amount))", all));
}

}  // namespace
}  // namespace showcasetest
