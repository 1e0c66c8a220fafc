// The column table's fast sorts of numeric and text keys must order rows exactly as the general
// comparison does: Nulls first (last when descending), signed order, -0 equal to +0, texts by
// their bytes, ties in arrival order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <string>

#include "platform/db/MemoryTable.h"

namespace {

using namespace vcl;
using Keys = std::vector<TMemoryTable::TSortKey>;

// The rows with each run (ending at the run ends) sorted apart by the general comparison.
std::vector<TMemoryTable::TRowId> StableSortedRuns(const TMemoryTable& table, std::vector<TMemoryTable::TRowId> rows,
                                                   const std::vector<size_t>& runEnds, const Keys& keys) {
  size_t start = 0;
  for (const size_t end : runEnds) {
    std::stable_sort(rows.begin() + static_cast<std::ptrdiff_t>(start), rows.begin() + static_cast<std::ptrdiff_t>(end),
                     TMemoryTable::TRowOrder(table, keys));
    start = end;
  }
  return rows;
}

TEST(MemoryTableSort, NumericKeysSortAsTheGeneralComparison) {
  TMemoryTable table;
  table.SetColumns({{"Small", ftInteger, 0}, {"Big", ftLargeint, 0}, {"Flag", ftBoolean, 0}, {"Count", ftSmallint, 0},
                    {"Price", ftFloat, 0}});
  const double inf = std::numeric_limits<double>::infinity();
  const double prices[] = {-inf, -1e300, -2.5, -0.0, 0.0, 5e-324, 1.0, 2.5, 1e300, inf};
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
    if (random() % 7 != 0) table.SetFloat(row, 4, prices[random() % 10]);
  }
  std::vector<TMemoryTable::TRowId> all(2000);
  std::iota(all.begin(), all.end(), 0u);
  const Keys cases[] = {{{0, false}}, {{1, true}}, {{0, true}, {1, false}}, {{2, false}, {3, true}}, {{3, false}, {0, true}},
                        {{4, false}}, {{4, true}}, {{2, false}, {4, true}}, {{4, false}, {1, true}}};
  for (const Keys& keys : cases) {
    std::vector<TMemoryTable::TRowId> fast = all, general = all;
    ASSERT_TRUE(table.SortRowsByNumbers(fast, keys));
    std::stable_sort(general.begin(), general.end(), TMemoryTable::TRowOrder(table, keys));
    EXPECT_EQ(fast, general) << "keys starting at column " << keys[0].Column;
  }
  Keys three = {{0, false}, {1, false}, {2, false}};
  EXPECT_FALSE(table.SortRowsByNumbers(all, three));
  // NaN orders with nothing: the fast sort leaves such rows to the general comparison.
  table.SetFloat(7, 4, std::nan(""));
  std::vector<TMemoryTable::TRowId> untouched = all;
  EXPECT_FALSE(table.SortRowsByNumbers(untouched, {{4, false}}));
  EXPECT_EQ(untouched, all);
}

TEST(MemoryTableSort, TextKeysSortAsTheGeneralComparison) {
  // Texts that differ only past their sixteenth byte, by a zero byte or by length, beyond ASCII,
  // the empty text and Null; long ones that share their first 32 or 47 bytes (numbered paths).
  TMemoryTable table;
  table.SetColumns({{"Name", ftString, 60}});
  const std::string x32(32, 'x'), p47(47, 'p');
  const std::string texts[] = {"", "a", std::string("a\0", 2), "ab", "B", "b", "\xC3\xA9", "\xC3\x89", "abcdefghijklmnop",
                               "abcdefghijklmnopq", "abcdefghijklmnopr", std::string("abcdefghijklmnop\0", 17), "zzzzzzzzzzzzzzzzzzzz",
                               x32, x32 + "a", x32 + "b", x32 + std::string(1, '\0'), x32 + "ab", p47, p47 + "q", p47 + "qq",
                               "      1       2      17", "      1       2       3", "      1      10       3",
                               "\xFF\xFF", "\xFF\xFFz", "\xFF", "Ab", "aB", "\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"};
  std::mt19937 random(11);
  for (int i = 0; i < 1500; ++i) {
    const TMemoryTable::TRowId row = table.AddRow();
    if (random() % 9 != 0) table.SetText(row, 0, texts[random() % std::size(texts)]);
  }
  std::vector<TMemoryTable::TRowId> all(1500);
  std::iota(all.begin(), all.end(), 0u);
  // The whole table, then fewer rows in another order (a filtered view): each sort starts afresh.
  std::vector<TMemoryTable::TRowId> some(all.begin(), all.begin() + 700);
  std::shuffle(some.begin(), some.end(), random);
  for (const auto* rows : {&all, &some, &all})
    for (const bool descending : {false, true}) {
      const Keys keys{{0, descending}};
      std::vector<TMemoryTable::TRowId> fast = *rows, general = *rows;
      ASSERT_TRUE(table.SortRowsByText(fast, keys));
      std::stable_sort(general.begin(), general.end(), TMemoryTable::TRowOrder(table, keys));
      EXPECT_EQ(fast, general) << descending << " " << rows->size();
    }
  EXPECT_FALSE(table.SortRowsByText(all, {{0, false, true}}));  // case-insensitive: the collation decides
}

TEST(MemoryTableSort, TextsThatHardlyRepeatSortAsTheGeneralComparison) {
  // Mostly distinct texts (more than a repeated-text sort takes), some sharing their first 16 or
  // 24 bytes, a few repeated, empty or Null, beside ones that differ in case or accents, and
  // short texts whose first two bytes are zero, high or missing.
  TMemoryTable table;
  table.SetColumns({{"Name", ftString, 60}});
  std::mt19937 random(5);
  const std::string shared16(16, 's'), shared24 = std::string(24, 'T');
  const std::string ends[] = {"", "\xC3\xA9", "\xC3\x89", "a", "A", std::string("\0", 1)};
  const std::string shorts[] = {"", "a", std::string("\0", 1), std::string("\0\0", 2), std::string("a\0", 2), "\xFF", "\xFF\xFF",
                                "\xFF\xFFz", "\xFF\xFE", "z"};
  const size_t count = 40000;
  for (size_t i = 0; i < count; ++i) {
    const TMemoryTable::TRowId row = table.AddRow();
    const unsigned kind = random() % 10;
    if (kind == 0) continue;  // Null
    if (kind == 4 && random() % 4 == 0) {
      table.SetText(row, 0, shorts[random() % std::size(shorts)]);
      continue;
    }
    std::string text = kind == 1 ? shared16 : kind == 2 ? shared24 : std::string();
    if (kind != 3) text += std::to_string(random() % 1000000);  // kind 3: the empty text
    text += ends[random() % std::size(ends)];
    table.SetText(row, 0, text);
  }
  std::vector<TMemoryTable::TRowId> all(count);
  std::iota(all.begin(), all.end(), 0u);
  std::shuffle(all.begin(), all.end(), random);
  for (const bool descending : {false, true}) {
    const Keys keys{{0, descending}};
    std::vector<TMemoryTable::TRowId> fast = all, general = all;
    ASSERT_TRUE(table.SortRowsByText(fast, keys));
    std::stable_sort(general.begin(), general.end(), TMemoryTable::TRowOrder(table, keys));
    EXPECT_EQ(fast, general) << descending;
  }
}

TEST(MemoryTableSort, SortRunsSortsEachRunApart) {
  // Short runs take the comparison, long ones the packed sort; no row leaves its run.
  TMemoryTable table;
  table.SetColumns({{"Price", ftFloat, 0}, {"Name", ftString, 8}});
  const size_t count = 10000;
  for (size_t i = 0; i < count; ++i) {
    const TMemoryTable::TRowId row = table.AddRow();
    table.SetFloat(row, 0, static_cast<double>((i * 7919) % 13));
    table.SetText(row, 1, std::string(1, static_cast<char>('a' + (i * 31) % 5)));
  }
  std::vector<TMemoryTable::TRowId> rows(count);
  std::iota(rows.begin(), rows.end(), 0u);
  const std::vector<size_t> runEnds = {1, 3, 50, 5000, count};
  for (const Keys& keys : {Keys{{0, true}}, Keys{{1, false}, {0, false}}}) {
    std::vector<TMemoryTable::TRowId> runs = rows;
    table.SortRuns(runs, runEnds, keys);
    EXPECT_EQ(runs, StableSortedRuns(table, rows, runEnds, keys));
  }
}

TEST(MemoryTableSort, SortRunsGivesEachLongRunItsOwnKeys) {
  // The long runs are sorted one after the other in the same room for their keys: a run whose
  // keys cannot be packed (a NaN) and the runs after it, shorter or longer, each by its own keys.
  TMemoryTable table;
  table.SetColumns({{"Price", ftFloat, 0}, {"Qty", ftInteger, 0}});
  const std::vector<size_t> runEnds = {5000, 11000, 11001, 15500, 21000};
  for (size_t i = 0; i < runEnds.back(); ++i) {
    const TMemoryTable::TRowId row = table.AddRow();
    table.SetFloat(row, 0, i == 100 ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>((i * 7919) % 13));
    if (i % 7 != 0) table.SetInteger(row, 1, static_cast<Int64>((i * 31) % 11) - 5);
  }
  for (const Keys& keys : {Keys{{0, false}}, Keys{{1, true}, {0, false}}, Keys{{1, false}}}) {
    std::vector<TMemoryTable::TRowId> runs(runEnds.back());
    std::iota(runs.begin(), runs.end(), 0u);
    const std::vector<TMemoryTable::TRowId> expected = StableSortedRuns(table, runs, runEnds, keys);
    table.SortRuns(runs, runEnds, keys);
    EXPECT_EQ(runs, expected) << keys.size() << " keys";
  }
}

}  // namespace
