// TTextSet: the texts of a pass over stored values, with a mark each.
#include "grid/model/TextSet.h"

#include <cstring>
#include <functional>

namespace VnDBGrids {

namespace {
uint64_t Word(const char* bytes, size_t count) {
  uint64_t word = 0;
  if (count > 0) std::memcpy(&word, bytes, count);  // the empty text may have no bytes at all
  return word;
}
}  // namespace

uint64_t TextHash(std::string_view text) {
  const size_t n = text.size();
  if (n > 16) return std::hash<std::string_view>{}(text);
  const uint64_t head = Word(text.data(), n < 8 ? n : 8);
  const uint64_t tail = n > 8 ? Word(text.data() + n - 8, 8) : 0;
  // Every input bit reaches the low bits the tables use (the finalizer of MurmurHash3).
  uint64_t h = head ^ (tail * 0xC2B2AE3D27D4EB4FULL) ^ (n * 0x165667B19E3779F9ULL);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ULL;
  return h ^ (h >> 33);
}

size_t TTextSet::SlotOf(std::string_view text, uint64_t hash) const {
  const size_t mask = FSlots.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const TSlot& slot = FSlots[at];
    if (!slot.Used || (slot.Hash == hash && slot.Text == text)) return at;
  }
}

int TTextSet::Find(std::string_view text) const {
  const TSlot& slot = FSlots[SlotOf(text, TextHash(text))];
  return slot.Used ? slot.Mark : -1;
}

bool TTextSet::Insert(std::string_view text, int mark, bool keep) {
  const uint64_t hash = TextHash(text);
  TSlot& slot = FSlots[SlotOf(text, hash)];
  if (slot.Used) return false;
  if (!keep) return true;
  slot = {hash, text, mark, true};
  if (++FCount * 2 > FSlots.size()) Grow();
  return true;
}

void TTextSet::Grow() {
  std::vector<TSlot> old(FSlots.size() * 2);
  old.swap(FSlots);
  const size_t mask = FSlots.size() - 1;
  for (const TSlot& slot : old) {
    if (!slot.Used) continue;
    size_t at = slot.Hash & mask;
    while (FSlots[at].Used) at = (at + 1) & mask;
    FSlots[at] = slot;
  }
}

}  // namespace VnDBGrids
