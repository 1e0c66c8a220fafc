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
  // The list applies its ticks after a pause of its own as well.
  void Settle() {
    Input.Wait(static_cast<Cardinal>(VnDBGrids::DelayInterval) + 600);
    Input.Pump();
  }
  String StoredCount(const String& where) {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database, "SELECT count(*) FROM orders WHERE " + where);
    return statement.Step() ? String(statement.ColumnText(0)) : String("<none>");
  }
  TVnDBGridFilterList* OpenList() {
    for (Integer i = 0; i < Grid()->ComponentCount(); ++i)
      if (auto* list = dynamic_cast<TVnDBGridFilterList*>(Grid()->Components(i)))
        if (list->ListVisible()) return list;
    return nullptr;
  }
  TVnDBGridFilterList* ClickFilterButton(const char* fieldName) {
    const TRect title = Grid()->CellRect(Grid()->DataToRawColumn(Column(fieldName)->Index()), Grid()->TitleOffset() - 1);
    Input.Wait(1000);
    Input.Click(Grid(), TPoint(title.Right - 5, (title.Top + title.Bottom) / 2));
    Input.Pump();
    return OpenList();
  }
  // Ticks the popup's data row with a click on its check box; the key of its value.
  String Tick(TVnDBPopupFilterList* popup, Integer row) {
    const TRect r = popup->CellRect(popup->DataToRawColumn(TVnDBPopupFilterList::CheckCol), popup->TitleOffset() + row);
    Input.Wait(1000);
    Input.Click(popup, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    Settle();
    return popup->DataLink()->DataSet()->FieldByName("Key")->AsString();
  }
};

TEST_F(GridPageFilterList, TickingCustomersFiltersTheOrdersAndTheFooterFollows) {
  Settle();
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
  Settle();
  EXPECT_EQ(OpenList(), nullptr);
  ASSERT_NE(StoredCount(picked), all);
  EXPECT_EQ(Query()->RecordCount(), std::stoi(StoredCount(picked)));
  EXPECT_EQ(FooterText("order_no"), StoredCount(picked) + " orders");

  // Clear All in the value column's title: every order again.
  list = ClickFilterButton("customer");
  ASSERT_NE(list, nullptr);
  popup = list->PopupList();
  const TRect r = popup->CellRect(popup->DataToRawColumn(TVnDBPopupFilterList::ValueCol), popup->TitleOffset() - 1);
  Input.Click(popup, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  Settle();
  Input.Key(VK_ESCAPE);
  Settle();
  EXPECT_EQ(Column("customer")->FilterList()->Count(), 0);
  EXPECT_EQ(FooterText("order_no"), all + " orders");
}

}  // namespace
}  // namespace showcasetest
