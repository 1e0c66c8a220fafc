// The order of the lines a filter list gathered: their case-folded texts in byte order, equal
// ones merged, sorted eight bytes at a time.
#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/rtl/LargeBlocks.h"
#include "tools/VnDBFilterData.h"

namespace VnDBFilter {

namespace {

unsigned char FoldedByte(char c, bool lowered) {
  const auto byte = static_cast<unsigned char>(c);
  return lowered && byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

constexpr UInt64 EachByte = 0x0101010101010101ULL;

// The word with A to Z read as a to z; every byte below 0x80 (a line of ASCII alone), so that
// the sums below carry into no other byte.
UInt64 LowerAsciiWord(UInt64 word) {
  const UInt64 fromA = word + EachByte * (0x80 - 'A');
  const UInt64 pastZ = word + EachByte * (0x80 - 'Z' - 1);
  return word | ((fromA & ~pastZ & EachByte * 0x80) >> 2);
}

// A part of the order whose lines share their folded texts' first Depth bytes (zeros past a
// text's end included).
struct TRun {
  size_t Begin, End, Depth;
};

}  // namespace

int TFilterValueCollector::CompareFolded(const TEntry& a, const TEntry& b) const {
  bool lowerA = false, lowerB = false;
  const std::string_view x = FoldedOf(a, lowerA), y = FoldedOf(b, lowerB);
  if (!lowerA && !lowerB) return x.compare(y);
  const size_t common = std::min(x.size(), y.size());
  for (size_t i = 0; i < common; ++i) {
    const unsigned char p = FoldedByte(x[i], lowerA), q = FoldedByte(y[i], lowerB);
    if (p != q) return p < q ? -1 : 1;
  }
  return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

UInt64 TFilterValueCollector::FoldedWord(const TEntry& entry, size_t from) const {
  bool lowered = false;
  const std::string_view text = FoldedOf(entry, lowered);
  if (from >= text.size()) return 0;
  // On a little-endian machine the bytes land at the low end of the word; swapped, the first
  // is the highest and the missing ones are zeros at the low end.
  UInt64 word = 0;
  std::memcpy(&word, text.data() + from, std::min<size_t>(8, text.size() - from));
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return lowered ? LowerAsciiWord(word) : word;
}

std::vector<TKeyAt> TFilterValueCollector::LinesInOrder() const {
  // Keys: the first eight bytes of the folded texts, big-endian.
  std::vector<TKeyAt> order;
  order.reserve(FEntries.size());
  AdviseLargePages(order.data(), order.capacity() * sizeof(TKeyAt));
  for (size_t i = 0; i < FEntries.size(); ++i) order.push_back({FoldedWord(FEntries[i], 0), static_cast<Cardinal>(i)});
  // Values read in their order (the grid sorted by the column) need no sort.
  if (!std::is_sorted(order.begin(), order.end(), [](const TKeyAt& a, const TKeyAt& b) { return a.Key < b.Key; }))
    SortByKeys(order);

  // Runs of equal keys are sorted by the next eight bytes, and so on deeper; a run whose texts
  // all end within the bytes compared (equal texts, or texts that differ only by trailing zero
  // bytes) is put in order by whole texts, equal ones by the order they were added in.
  std::vector<TRun> runs;
  const auto addRuns = [&](size_t begin, size_t end, size_t depth) {
    for (size_t runEnd = begin; begin < end; begin = runEnd) {
      runEnd = begin + 1;
      while (runEnd < end && order[runEnd].Key == order[begin].Key) ++runEnd;
      if (runEnd - begin > 1) runs.push_back({begin, runEnd, depth});
    }
  };
  const auto textLess = [this](const TKeyAt& a, const TKeyAt& b) {
    if (const int c = CompareFolded(FEntries[a.Index], FEntries[b.Index]); c != 0) return c < 0;
    return a.Index < b.Index;
  };
  addRuns(0, order.size(), 8);
  // Where many lines share their first eight bytes (names such as "Customer 000123"), the next
  // eight of every line are read in the lines' own order rather than at random run by run.
  size_t inRuns = 0;
  for (const TRun& run : runs) inRuns += run.End - run.Begin;
  std::vector<UInt64> secondWords;
  if (inRuns > order.size() / 16) {
    secondWords.resize(FEntries.size());
    for (size_t i = 0; i < FEntries.size(); ++i) secondWords[i] = FoldedWord(FEntries[i], 8);
  }
  while (!runs.empty()) {
    const TRun run = runs.back();
    runs.pop_back();
    const auto first = order.begin() + static_cast<std::ptrdiff_t>(run.Begin);
    const auto last = order.begin() + static_cast<std::ptrdiff_t>(run.End);
    if (std::all_of(first, last, [&](const TKeyAt& item) { return FEntries[item.Index].FoldedLength <= run.Depth; })) {
      std::sort(first, last, textLess);
      continue;
    }
    // Equal texts keep equal keys at every depth: the merging below relies on it.
    const bool secondAside = run.Depth == 8 && !secondWords.empty();
    for (auto item = first; item != last; ++item)
      item->Key = secondAside ? secondWords[item->Index] : FoldedWord(FEntries[item->Index], run.Depth);
    std::sort(first, last, [](const TKeyAt& a, const TKeyAt& b) { return a.Key != b.Key ? a.Key < b.Key : a.Index < b.Index; });
    addRuns(run.Begin, run.End, run.Depth + 8);
  }

  // Lines of equal folded texts come only from AddUnmerged: the first one added goes first and
  // stays, the others are dropped. Equal texts have equal keys: most lines are told apart
  // without reading them.
  size_t kept = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const TKeyAt& item = order[i];
    if (FUnmerged && kept > 0) {
      const TKeyAt& previous = order[kept - 1];
      if (previous.Key == item.Key && CompareFolded(FEntries[previous.Index], FEntries[item.Index]) == 0) continue;
    }
    order[kept++] = item;
  }
  order.resize(kept);
  return order;
}

}  // namespace VnDBFilter
