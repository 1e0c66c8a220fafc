// TMemoryDataSet: an order of the view known ahead by the caller, checked in one pass and taken
// in place of a sort.
#include <cstring>

#include "platform/db/MemoryDataSet.h"
#include "platform/db/MappedArrays.h"

namespace vcl {

void TMemoryDataSet::ExpectViewOrder(const TBookmarkArray& bookmarks, const std::vector<Integer>& order) {
  FExpectedOrder.clear();
  FExpectedOrder.reserve(order.size());
  for (const Integer index : order) {
    if (index < 0 || static_cast<size_t>(index) >= bookmarks.size()) {
      FExpectedOrder.clear();
      return;
    }
    const std::span<const Byte> bookmark = bookmarks.Bytes(static_cast<size_t>(index));
    if (bookmark.size() != sizeof(TRowId)) {
      FExpectedOrder.clear();
      return;
    }
    TRowId row;
    std::memcpy(&row, bookmark.data(), sizeof(TRowId));
    FExpectedOrder.push_back(row);
  }
}

bool TMemoryDataSet::TakeExpectedOrder(TRowList& rows) {
  TRowList expected;
  expected.swap(FExpectedOrder);  // good for one rebuild only
  if (expected.empty() || expected.size() != rows.size()) return false;
  // The same records: each of the rows once.
  TMappedArray<uint8_t> seen(FTable.RowCapacity(), 0);
  for (const TRowId row : rows) seen[row] = 1;
  for (const TRowId row : expected) {
    if (row >= seen.size() || seen[row] != 1) return false;
    seen[row] = 2;
  }
  // Each after the one before as the sort would place it: by the keys, ties in arrival order.
  const TMemoryTable::TRowOrder order(FTable, FSortKeys);
  for (size_t i = 1; i < expected.size(); ++i) {
    const int c = order.Compare(expected[i - 1], expected[i]);
    if (c > 0 || (c == 0 && ArrivedBefore(expected[i], expected[i - 1]))) return false;
  }
  rows.swap(expected);
  return true;
}

}  // namespace vcl
