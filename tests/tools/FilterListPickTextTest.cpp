// The filter list of a column whose pick list shows texts for stored values (an order's status
// stored as "shipped" and shown as "Shipped"): a tick filters the rows by the stored value.
#include "tests/tools/FilterListTestSupport.h"

namespace filterlisttest {

class FilterListPickText : public FilterListTest {
 protected:
  void SetUp() override {
    FilterListTest::SetUp();
    // The grid's filter options as a program leaves them.
    grid->FilterGrid()->SetOptions(DefaultFilterOptions);
    status = Column("Customer");
    for (const char* value : {"shipped", "open", "cancelled"}) status->PickList()->Add(value);
    for (const char* text : {"Shipped", "Open", "Cancelled"}) status->PickText()->Add(text);
    status->SetPickOptions(status->PickOptions() + poSelectPickText);
    std::vector<TOrder> rows;
    const char* statuses[] = {"shipped", "open", "cancelled"};
    for (Integer i = 0; i < 60; ++i) rows.push_back({statuses[i % 3], 1.0 + static_cast<double>(i), 1, 1});
    AddOrders(rows);
  }
  TVnColumn* status = nullptr;
};

TEST_F(FilterListPickText, ATickFiltersTheRowsByTheStoredValueOfTheShownText) {
  TVnDBGridFilterList* list = ClickFilterButton(status);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Items(list), (std::vector<String>{"Cancelled", "Open", "Shipped"}));
  ClickTick(list, "Open");
  EXPECT_EQ(FilterOf("Customer"), "open");
  EXPECT_EQ(orders->RecordCount(), 20);
  EXPECT_EQ(Shown(), std::vector<String>(20, "open"));
  // The rows the grid paints are the filtered ones.
  EXPECT_EQ(grid->DataLink()->RecordCount(), std::min<Integer>(20, grid->VisibleRowCount()));
  ClickTick(list, "Cancelled");
  EXPECT_EQ(orders->RecordCount(), 40);
  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(OpenList(), nullptr);
  EXPECT_EQ(orders->RecordCount(), 40);
  // Opened again, the list ticks what the filter holds and a tick taken away shows them again.
  list = ClickFilterButton(status);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Ticked(list), (std::vector<String>{"Cancelled", "Open"}));
  ClickTick(list, "Open");
  EXPECT_EQ(Shown(), std::vector<String>(20, "cancelled"));
  Input.Key(VK_ESCAPE);
  Pump();
}

}  // namespace filterlisttest
