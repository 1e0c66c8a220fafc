// Adding a sort key after the current ones (a second title click with Ctrl) sorts the view only
// within its runs of equal leading keys. The order must be exactly the one a sort from scratch
// gives, whatever happened to the view between the two sorts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/db/DbTestSupport.h"

namespace {

using namespace dbtest;

// ID, Cat (text, may be Null), Amount (float); sorted through the protected keys.
class OrderedSet : public TMemoryDataSet {
  VCL_CLASS(OrderedSet, TMemoryDataSet)
 public:
  using TMemoryDataSet::TMemoryDataSet;
  using TMemoryDataSet::TSortKey;
  void Order(const std::vector<TSortKey>& keys) { SetSortKeys(keys); }
  // Changes the first record's values in the table alone, as a descendant may before it
  // rebuilds the view: the view no longer shows the records in order.
  void ChangeFirstBehindTheView(const char* cat, double amount) {
    Table().SetText(0, 1, cat);
    Table().SetFloat(0, 2, amount);
  }
};

constexpr Integer kCat = 1, kAmount = 2;

OrderedSet* MakeOrderedSet() {
  OrderedSet* ds = OrderedSet::Create(nullptr);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Cat", ftString, 10);
  ds->FieldDefs()->Add("Amount", ftFloat);
  ds->CreateDataSet();
  // Runs of several lengths (1, 2, 3, 4), equal amounts inside a run (arrival order decides),
  // neighbouring runs whose amounts interleave, a Null category and case variants.
  struct Row {
    const char* Cat;
    double Amount;
  };
  const Row rows[] = {{"b", 5}, {"a", 3}, {"c", 1}, {"b", 2}, {"a", 3}, {nullptr, 4}, {"B", 0},
                      {"b", 5}, {"a", 1}, {"d", 9}, {"c", 0}, {nullptr, 1}, {"b", -1}, {"A", 2}};
  int id = 1;
  for (const Row& row : rows) {
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(id++);
    if (row.Cat) ds->FieldByName("Cat")->SetAsString(row.Cat);
    ds->FieldByName("Amount")->SetAsFloat(row.Amount);
    ds->Post();
  }
  return ds;
}

TEST(SortAddedKey, OrdersAsASortFromScratch) {
  using Keys = std::vector<OrderedSet::TSortKey>;
  const Keys cat{{kCat, false, false}};
  const Keys catAmount{{kCat, false, false}, {kAmount, false, false}};
  const Keys catDescAmountDesc{{kCat, true, false}, {kAmount, true, false}};
  const Keys catCi{{kCat, false, true}};
  const Keys catCiAmount{{kCat, false, true}, {kAmount, false, false}};
  const std::function<void(OrderedSet*)> nothing = [](OrderedSet*) {};
  struct Case {
    const char* Name;
    Keys First, Then;
    std::function<void(OrderedSet*)> Between;  // what happens to the sorted view before Then
  };
  const Case cases[] = {
      {"second key", cat, catAmount, nothing},
      {"both descending", {{kCat, true, false}}, catDescAmountDesc, nothing},
      {"case-insensitive runs", catCi, catCiAmount, nothing},
      {"direction of the first key changes", cat, {{kCat, true, false}, {kAmount, false, false}}, nothing},
      {"first key becomes second", cat, {{kAmount, false, false}, {kCat, false, false}}, nothing},
      {"same keys again", catAmount, catAmount, nothing},
      {"third key", catAmount, {{kCat, false, false}, {kAmount, false, false}, {0, true, false}}, nothing},
      {"record moved to another run",
       cat, catAmount,
       [](OrderedSet* ds) {
         ASSERT_TRUE(ds->Locate("ID", 3, {}));
         ds->Edit();
         ds->FieldByName("Cat")->SetAsString("a");
         ds->Post();
       }},
      {"record inserted before another",
       cat, catAmount,
       [](OrderedSet* ds) {
         ASSERT_TRUE(ds->Locate("ID", 9, {}));
         ds->InsertRecord({99, "a", 1.0});
       }},
      {"view out of arrival order", cat, catAmount, [](OrderedSet* ds) { ds->ChangeFirstBehindTheView("a", 3); }},
      {"view out of order", cat, catAmount, [](OrderedSet* ds) { ds->ChangeFirstBehindTheView("z", 5); }},
      {"record deleted", cat, catAmount,
       [](OrderedSet* ds) {
         ASSERT_TRUE(ds->Locate("ID", 5, {}));
         ds->Delete();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Owned<OrderedSet> ds(MakeOrderedSet());
    ds->Order(c.First);
    c.Between(ds.get());
    ds->Order(c.Then);
    const std::vector<int> sorted = ScanIds(ds.get());
    ds->Order({});
    ds->Order(c.Then);
    EXPECT_EQ(sorted, ScanIds(ds.get()));
  }
}

TEST(SortAddedKey, TakesTheFilterAsItIsNow) {
  // The filter's answer changed after the view was built (no refresh): the added key must not
  // sort the stale view.
  Owned<OrderedSet> ds(MakeOrderedSet());
  bool onlyA = false;
  ds->SetOnFilterRecord([&](TDataSet* d, bool& accept) { accept = !onlyA || d->FieldByName("Cat")->AsString() == "a"; });
  ds->SetFiltered(true);
  ds->Order({{kCat, false, false}});
  onlyA = true;
  ds->Order({{kCat, false, false}, {kAmount, false, false}});
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{9, 2, 5}));
}

TEST(SortAddedKey, KeepsTheCurrentRecord) {
  Owned<OrderedSet> ds(MakeOrderedSet());
  ds->Order({{kCat, false, false}});
  ASSERT_TRUE(ds->Locate("ID", 8, {}));
  ds->Order({{kCat, false, false}, {kAmount, true, false}});
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 8);
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{6, 12, 14, 7, 2, 5, 9, 1, 8, 4, 13, 3, 11, 10}));
}

}  // namespace
