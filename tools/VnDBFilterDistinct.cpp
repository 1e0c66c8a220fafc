// The distinct texts of a column read where its dataset keeps them, for the filter lists.
#include <cstring>
#include <functional>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/FieldValues.h"
#include "tools/VnDBFilterData.h"

namespace VnDBFilter {

namespace {

// Texts kept to hand each value on once. A column with more distinct values hardly repeats
// them, and the caller's own merging of equal lines costs less than a larger set.
constexpr size_t MaxKeptTexts = size_t(1) << 16;

// The texts met so far: open addressing, at most half full, compared whole on a match. Texts of
// up to sixteen bytes (most column values) hash from two words and their length, longer ones
// from all their bytes.
class TTextSet {
 public:
  TTextSet() : FSlots(64) {}
  size_t Count() const { return FCount; }
  // True when the text was not there yet; it is then kept (the view must outlive the set).
  bool Insert(std::string_view text, bool keep) {
    const uint64_t hash = Hash(text);
    size_t at = hash & (FSlots.size() - 1);
    for (;; at = (at + 1) & (FSlots.size() - 1)) {
      TSlot& slot = FSlots[at];
      if (!slot.Used) break;
      if (slot.Hash == hash && slot.Text == text) return false;
    }
    if (!keep) return true;
    FSlots[at] = {hash, text, true};
    if (++FCount * 2 > FSlots.size()) Grow();
    return true;
  }

 private:
  struct TSlot {
    uint64_t Hash = 0;
    std::string_view Text;
    bool Used = false;
  };
  static uint64_t Word(const char* bytes, size_t count) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, count);
    return word;
  }
  static uint64_t Hash(std::string_view text) {
    const size_t n = text.size();
    if (n > 16) return std::hash<std::string_view>{}(text);
    const uint64_t head = Word(text.data(), n < 8 ? n : 8);
    const uint64_t tail = n > 8 ? Word(text.data() + n - 8, 8) : 0;
    uint64_t h = (head ^ (tail * 0xC2B2AE3D27D4EB4FULL) ^ (n * 0x165667B19E3779F9ULL)) * 0x9E3779B97F4A7C15ULL;
    return h ^ (h >> 29);
  }
  void Grow() {
    std::vector<TSlot> old(FSlots.size() * 2);
    old.swap(FSlots);
    for (const TSlot& slot : old) {
      if (!slot.Used) continue;
      size_t at = slot.Hash & (FSlots.size() - 1);
      while (FSlots[at].Used) at = (at + 1) & (FSlots.size() - 1);
      FSlots[at] = slot;
    }
  }

  std::vector<TSlot> FSlots;
  size_t FCount = 0;
};

}  // namespace

bool ForEachDistinctText(TDataSet* dataSet, TField* field,
                         const std::function<void(std::string_view text, bool null, bool checked)>& add) {
  TFieldValues values;
  if (!dataSet->ReadFieldValues(field, values) || values.Kind() != TFieldValues::vkText) return false;
  TTextSet seen;
  bool nullSeen = false;
  for (size_t i = 0; i < values.Count(); ++i) {
    if (values.IsNull(i)) {
      if (!nullSeen) add(std::string_view(), true, true);
      nullSeen = true;
      continue;
    }
    const std::string_view text = values.AsText(i);
    const bool keep = seen.Count() < MaxKeptTexts;
    if (seen.Insert(text, keep)) add(text, false, keep);
  }
  return true;
}

}  // namespace VnDBFilter
