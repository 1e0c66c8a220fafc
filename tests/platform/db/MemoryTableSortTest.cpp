// The column table's fast sort of integer keys must order rows exactly as the general comparison
// does: Nulls first (last when descending), signed order, ties in arrival order.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "platform/db/MemoryTable.h"

namespace {

using namespace vcl;

TEST(MemoryTableSort, IntegerKeysSortAsTheGeneralComparison) {
  TMemoryTable table;
  table.SetColumns({{"Small", ftInteger, 0}, {"Big", ftLargeint, 0}, {"Flag", ftBoolean, 0}, {"Count", ftSmallint, 0}});
  std::mt19937 random(7);
  const Int64 extremes[] = {std::numeric_limits<Int64>::min(), -1, 0, 1, std::numeric_limits<Int64>::max()};
  for (int i = 0; i < 2000; ++i) {
    const TMemoryTable::TRowId row = table.AddRow();
    for (Integer c = 0; c < 4; ++c) {
      if (random() % 7 == 0) continue;  // Null
      Int64 value = static_cast<Int64>(random() % 11) - 5;
      if (c == 1 && random() % 5 == 0) value = extremes[random() % 5];
      if (c == 2) value = value & 1;
      table.SetInteger(row, c, value);
    }
  }
  std::vector<TMemoryTable::TRowId> all(2000);
  std::iota(all.begin(), all.end(), 0u);
  using Keys = std::vector<TMemoryTable::TSortKey>;
  const Keys cases[] = {{{0, false}}, {{1, true}}, {{0, true}, {1, false}}, {{2, false}, {3, true}}, {{3, false}, {0, true}}};
  for (const Keys& keys : cases) {
    std::vector<TMemoryTable::TRowId> fast = all, general = all;
    ASSERT_TRUE(table.SortRowsByIntegers(fast, keys));
    std::stable_sort(general.begin(), general.end(), TMemoryTable::TRowOrder(table, keys));
    EXPECT_EQ(fast, general) << "keys starting at column " << keys[0].Column;
  }
  Keys three = {{0, false}, {1, false}, {2, false}};
  EXPECT_FALSE(table.SortRowsByIntegers(all, three));
}

}  // namespace
