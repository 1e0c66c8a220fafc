// Searching the orders on the grid page as a user does: Ctrl+F opens the search bar under the
// order grid, a customer's name and Enter go to the first order that shows it, F3 to the next
// one (starting over after the last), and Escape closes the bar and gives the grid its focus.
#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include <vector>

#include "platform/ui/Dialogs.h"
#include "tools/VnDBSearch.h"

namespace showcasetest {
namespace {

class GridPageSearch : public ShowcaseFormRun {
 protected:
  // The customer of an order, by name.
  String CustomerOf(Integer order) {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database,
                               "SELECT c.name FROM orders o JOIN customers c ON c.id = o.customer WHERE o.id = ?");
    statement.BindInt64(1, order);
    EXPECT_TRUE(statement.Step());
    return String(statement.ColumnText(0));
  }
  // The orders, by number, whose customer, city, country or clerk holds the text (the grid's
  // shown texts where a name can stand), without regard to case.
  std::vector<Integer> OrdersShowing(const String& text) {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database,
                               "SELECT o.id FROM orders o JOIN customers c ON c.id = o.customer"
                               " JOIN employees e ON e.id = o.employee"
                               " WHERE instr(lower(c.name || '|' || COALESCE(c.city, '') || '|' ||"
                               " COALESCE(c.country, '') || '|' || e.last_name), lower(?)) > 0 ORDER BY o.id");
    statement.BindText(1, text);
    std::vector<Integer> orders;
    while (statement.Step()) orders.push_back(static_cast<Integer>(statement.ColumnInt64(0)));
    return orders;
  }
};

TEST_F(GridPageSearch, CtrlFSearchesTheOrdersForACustomer) {
  const String customer = CustomerOf(7);
  const std::vector<Integer> orders = OrdersShowing(customer);
  ASSERT_FALSE(orders.empty());

  SearchFromTheFirstOrder(customer);
  if (HasFatalFailure()) return;
  EXPECT_EQ(CurrentOrder(), orders.front());
  EXPECT_EQ(Grid()->SelectedField()->FieldName(), "customer");

  // F3 walks on through that customer's orders and starts over after the last, asking nothing.
  TDialogScript script;
  for (size_t i = 1; i <= orders.size(); ++i) {
    Input.Key(VK_F3);
    Input.Pump();
    EXPECT_EQ(CurrentOrder(), orders[i % orders.size()]);
  }
  EXPECT_TRUE(script.Calls().empty());

  Input.Key(VK_ESCAPE);
  Input.Pump();
  EXPECT_FALSE(Grid()->SearchPanelVisible());
  EXPECT_TRUE(Grid()->Focused());
  EXPECT_EQ(Grid()->Search()->List()->Strings(0), customer);
}

// The search bar takes a strip under the orders: the rows make room for it, and the footer with
// its totals stays in sight above it.
TEST_F(GridPageSearch, TheSearchBarLeavesTheFooterInSight) {
  const Integer footerRow = Grid()->RowCount() - 1;
  const Integer bottom = Grid()->CellRect(1, footerRow).Bottom;
  Input.Key('F', {ssCtrl});
  Input.Pump();
  ASSERT_TRUE(Grid()->SearchPanelVisible());
  const TRect footer = Grid()->CellRect(1, Grid()->RowCount() - 1);
  EXPECT_FALSE(footer.IsEmpty()) << "the footer went out of sight";
  EXPECT_LE(footer.Bottom, Grid()->ClientHeight());
  EXPECT_LT(footer.Bottom, bottom) << "the footer did not move up";
  Input.Key(VK_ESCAPE);
  Input.Pump();
  EXPECT_EQ(Grid()->CellRect(1, Grid()->RowCount() - 1).Bottom, bottom) << "the rows take the strip back";
}

}  // namespace
}  // namespace showcasetest
