// TMemoryDataSet: a sort that adds keys after the current ones (a second sort key) sorts the
// current view within its runs of equal leading keys instead of sorting every record again.
#include "platform/db/MemoryDataSet.h"
#include "platform/db/MappedArrays.h"

namespace vcl {

namespace {

bool SameKey(const TMemoryTable::TSortKey& a, const TMemoryTable::TSortKey& b) {
  return a.Column == b.Column && a.Descending == b.Descending && a.CaseInsensitive == b.CaseInsensitive;
}

}  // namespace

bool TMemoryDataSet::SortFromView(TRowList& rows, const std::vector<TSortKey>& viewKeys) const {
  if (viewKeys.empty() || viewKeys.size() > FSortKeys.size() || rows.size() != FView.size()) return false;
  for (size_t k = 0; k < viewKeys.size(); ++k)
    if (!SameKey(viewKeys[k], FSortKeys[k])) return false;

  // The view must hold the very rows a fresh build takes (each once)...
  enum : uint8_t { kAbsent, kWanted, kSeen };
  TMappedArray<uint8_t> marks(FTable.RowCapacity(), kAbsent);
  for (const TRowId row : rows) marks[row] = kWanted;
  for (const TRowId row : FView) {
    if (row >= marks.size() || marks[row] != kWanted) return false;
    marks[row] = kSeen;
  }
  // ... in the order a fresh sort by the view's keys gives: ascending in them, equal ones in
  // the order of arrival. Each run of equal leading keys then only needs the added keys.
  const TMemoryTable::TRowOrder leading(FTable, viewKeys);
  TMappedArray<size_t> runEnds;
  for (size_t i = 1; i < FView.size(); ++i) {
    const int order = leading.Compare(FView[i - 1], FView[i]);
    if (order > 0 || (order == 0 && !ArrivedBefore(FView[i - 1], FView[i]))) return false;
    if (order < 0) runEnds.push_back(i);
  }
  runEnds.push_back(FView.size());

  rows = FView;
  const std::vector<TSortKey> added(FSortKeys.begin() + static_cast<std::ptrdiff_t>(viewKeys.size()), FSortKeys.end());
  if (!added.empty()) FTable.SortRuns(rows, runEnds, added);
  return true;
}

}  // namespace vcl
