// Numbers of a column read (TFieldValues) by their value: a slot for each distinct number, in a
// table over the values' range where it is small, else in an open hash table. Private to the
// grid's work over whole columns (grouping, value tests).
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/db/FieldValues.h"

namespace VnDBGrids {
using vcl::Int64;
using vcl::TFieldValues;

// The group of each distinct number, in one open table: a million records of as many distinct
// amounts made a million nodes of a node-based map, most of the grouping's time.
class TNumberGroups {
 public:
  static constexpr uint32_t None = UINT32_MAX;
  // The group of the key, None when the key is new (the caller sets it).
  uint32_t& GroupOf(uint64_t key) {
    if ((FUsed + 1) * 2 > FSlots.size()) Grow();
    size_t at = SlotOf(key);
    while (FSlots[at].Group != None && FSlots[at].Key != key) at = (at + 1) & (FSlots.size() - 1);
    if (FSlots[at].Group == None) {
      FSlots[at].Key = key;
      ++FUsed;
    }
    return FSlots[at].Group;
  }
  // The group of the key, None when it has none (nothing is added).
  uint32_t Find(uint64_t key) const {
    if (FSlots.empty()) return None;
    size_t at = SlotOf(key);
    while (FSlots[at].Group != None && FSlots[at].Key != key) at = (at + 1) & (FSlots.size() - 1);
    return FSlots[at].Group;
  }
  void Clear() {
    FSlots.clear();
    FUsed = 0;
    FShift = 64;
  }

 private:
  struct TSlot {
    uint64_t Key = 0;
    uint32_t Group = None;
  };
  size_t SlotOf(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> FShift) & (FSlots.size() - 1);
  }
  void Grow() {
    std::vector<TSlot> old = std::move(FSlots);
    FSlots.assign(old.empty() ? 1024 : old.size() * 2, TSlot());
    FShift = 64 - static_cast<unsigned>(std::countr_zero(FSlots.size()));
    for (const TSlot& slot : old) {
      if (slot.Group == None) continue;
      size_t at = SlotOf(slot.Key);
      while (FSlots[at].Group != None) at = (at + 1) & (FSlots.size() - 1);
      FSlots[at] = slot;
    }
  }
  std::vector<TSlot> FSlots;
  size_t FUsed = 0;
  unsigned FShift = 64;
};

// Whether numbers from low to high, count of them, are kept in a table over their range: at most
// four slots per number (keys numbered from 1, codes).
inline bool NumbersCloseTogether(Int64 low, Int64 high, size_t count) {
  return static_cast<uint64_t>(high) - static_cast<uint64_t>(low) < 4 * static_cast<uint64_t>(count) + 1024;
}

// A slot for each number from the lowest to the highest, where the numbers lie close together.
class TNumberRange {
 public:
  // Lays the table over low..high, each slot set to fill, where count numbers there lie close
  // together; false (no table) else.
  bool Cover(Int64 low, Int64 high, size_t count, uint32_t fill) {
    FSlots.clear();
    if (!NumbersCloseTogether(low, high, count)) return false;
    FLow = low;
    FSlots.assign(static_cast<size_t>(static_cast<uint64_t>(high) - static_cast<uint64_t>(low)) + 1, fill);
    return true;
  }
  void Clear() { FSlots.clear(); }
  // The numbers from the lowest to the highest; slot k is that of NumberAt(k).
  size_t Size() const { return FSlots.size(); }
  Int64 NumberAt(size_t k) const { return static_cast<Int64>(static_cast<uint64_t>(FLow) + k); }
  uint32_t& operator[](size_t k) { return FSlots[k]; }
  // The slot of a number of the range.
  uint32_t& Of(Int64 number) { return FSlots[Offset(number)]; }
  // The slot of the number, nullptr outside the range (or with no table).
  uint32_t* Find(Int64 number) {
    const size_t at = Offset(number);
    return at < FSlots.size() ? &FSlots[at] : nullptr;
  }

 private:
  size_t Offset(Int64 number) const {
    return static_cast<size_t>(static_cast<uint64_t>(number) - static_cast<uint64_t>(FLow));
  }
  Int64 FLow = 0;
  std::vector<uint32_t> FSlots;
};

// A number (a group, a result) for each distinct number of a column read: a table over the
// values' range where it is small (keys numbered from 1, codes), else the hash of numbers.
class TNumberSlots {
 public:
  explicit TNumberSlots(const TFieldValues& values) {
    Int64 low = 0, high = 0;
    FDense = values.Kind() != TFieldValues::vkFloat && values.IntegerRange(low, high) &&
             FTable.Cover(low, high, values.Count(), Unknown);
  }
  static constexpr uint32_t Unknown = TNumberGroups::None;
  static constexpr uint32_t Present = Unknown - 1;  // a value met, its slot not set yet
  bool Dense() const { return FDense; }
  // With the table over the range: sets each slot marked Present to what fill answers for its
  // value, in ascending order of the values.
  template <class Fill>
  void FillInOrder(Fill fill) {
    for (size_t k = 0; k < FTable.Size(); ++k)
      if (FTable[k] == Present) FTable[k] = fill(FTable.NumberAt(k));
  }
  // With the table over the range: its size (the numbers from the lowest to the highest).
  size_t RangeSize() const { return FTable.Size(); }
  // With the table over the range: sets every slot to what fill answers for its value, in
  // ascending order, met by a record or not.
  template <class Fill>
  void FillAll(Fill fill) {
    for (size_t k = 0; k < FTable.Size(); ++k) FTable[k] = fill(FTable.NumberAt(k));
  }
  // The slot of the value at i (Unknown until set).
  uint32_t& Of(const TFieldValues& values, size_t i) {
    if (FDense) return FTable.Of(values.AsInteger(i));
    return Hashed(values, i);
  }

 private:
  [[gnu::noinline]] uint32_t& Hashed(const TFieldValues& values, size_t i) {
    if (values.Kind() != TFieldValues::vkFloat) return FHashed.GroupOf(static_cast<uint64_t>(values.AsInteger(i)));
    const double value = values.AsFloat(i);
    return FHashed.GroupOf(std::bit_cast<uint64_t>(value == 0 ? 0.0 : value));
  }
  bool FDense = false;
  TNumberRange FTable;
  TNumberGroups FHashed;
};

}  // namespace VnDBGrids
