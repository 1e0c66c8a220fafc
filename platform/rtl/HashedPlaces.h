// An index of places (positions in a list kept by the caller) by the hash of a name, open
// addressed in one flat array of 8 bytes a place: no node and no copy of the name per entry.
// The caller keeps the names and tells equal ones apart (Find's test). Only the rtl sources
// include this.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace vcl::detail {

class THashedPlaces {
 public:
  static constexpr size_t npos = std::numeric_limits<size_t>::max();

  void Clear() {
    FSlots.clear();
    FCount = 0;
  }
  // Room for count entries without growing.
  void Reserve(size_t count) {
    if (count * 2 > FSlots.size()) Rehash(count * 2);
  }
  // The place kept under hash for which same(place) holds; npos when there is none.
  template <class Same>
  size_t Find(size_t hash, Same same) const {
    if (FSlots.empty()) return npos;
    const uint32_t hash32 = Fold(hash);
    for (size_t i = hash32 & (FSlots.size() - 1);; i = (i + 1) & (FSlots.size() - 1)) {
      const TSlot& slot = FSlots[i];
      if (slot.Place == kEmpty) return npos;
      if (slot.Hash == hash32 && same(size_t{slot.Place})) return slot.Place;
    }
  }
  // Keeps place (below 2^32 - 1) under hash; the caller knows that no equal name is kept yet.
  void Add(size_t hash, size_t place) {
    if ((FCount + 1) * 2 > FSlots.size()) Rehash(std::max<size_t>(16, FSlots.size() * 2));
    ++FCount;
    Put(TSlot{Fold(hash), static_cast<uint32_t>(place)});
  }

 private:
  static constexpr uint32_t kEmpty = std::numeric_limits<uint32_t>::max();
  // 32 bits of the hash: they choose the slot (the table never passes 2^32 slots) and are
  // compared before the names.
  static uint32_t Fold(size_t hash) {
    const auto wide = static_cast<uint64_t>(hash);
    return static_cast<uint32_t>(wide ^ (wide >> 32));
  }
  struct TSlot {
    uint32_t Hash = 0;
    uint32_t Place = kEmpty;
  };
  void Put(const TSlot& entry) {
    size_t i = entry.Hash & (FSlots.size() - 1);
    while (FSlots[i].Place != kEmpty) i = (i + 1) & (FSlots.size() - 1);
    FSlots[i] = entry;
  }
  void Rehash(size_t least) {
    size_t size = 16;
    while (size < least) size *= 2;
    std::vector<TSlot> old = std::move(FSlots);
    FSlots.assign(size, TSlot{});
    for (const TSlot& slot : old)
      if (slot.Place != kEmpty) Put(slot);
  }

  std::vector<TSlot> FSlots;  // a power of two long, at most half full
  size_t FCount = 0;
};

}  // namespace vcl::detail
