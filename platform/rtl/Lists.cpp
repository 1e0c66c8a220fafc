/*
 * Implements the list types. TList keeps raw pointers in a std::vector and reports each non-null
 * pointer that is added, deleted or extracted through Notify. TObjectList overrides Notify so that
 * it frees owned objects when they are deleted. TBits stores bits in Word64 words and grows when a
 * bit past its size is set. Removals that should notify go through Delete, so Clear and SetCount
 * reach Notify for every non-null item. Sorting builds a sorted copy and commits it only when the
 * list's size did not change during the sort.
 */
#include "platform/rtl/Lists.h"

#include <algorithm>
#include <bit>
#include <string>

namespace vcl {

namespace {

// The largest count and capacity a list accepts, as on the platform.
constexpr Integer MaxListSize = MaxInt / 16;

// The value goes in parentheses after the text, e.g. "List index out of bounds (5)".
[[noreturn]] void RaiseListError(const char* what, Integer value) {
  throw EListError(String(what) + " (" + std::to_string(value) + ")");
}

// A bottom-up merge sort that stays in bounds whatever the comparison answers, so a faulty
// comparison gives an odd order, never a crash. Works on a copy: the caller commits it.
std::vector<Pointer> MergeSorted(const std::vector<Pointer>& items, const TListSortCompareFunc& compare) {
  std::vector<Pointer> a = items;
  std::vector<Pointer> b(items.size());
  const size_t n = a.size();
  // Widths double on each pass: for n=5 the passes merge runs of 1 into 2, then 2 into 4, then 4
  // with the last 1. The right item is taken only when it is strictly smaller, so equal items keep
  // their order.
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n);
      const size_t hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) b[k++] = compare(a[j], a[i]) < 0 ? a[j++] : a[i++];
      while (i < mid) b[k++] = a[i++];
      while (j < hi) b[k++] = a[j++];
      VCL_ASSERT(k == hi);  // every item of both runs taken once
    }
    // b now holds the merged pass and becomes a. The old buffer is fully overwritten on the next
    // pass, because the runs together cover every index from 0 to n.
    a.swap(b);
  }
  return a;
}

}  // namespace

// CheckIndex and Insert use this to report a bad index.
void RaiseListIndexError(Integer index) { RaiseListError("List index out of bounds", index); }

// ---- TList ---------------------------------------------------------------------------------

TList::~TList() {
  // Only the base Notify is reached here; Free() already cleared through BeforeDestruction.
  FList.clear();
}

void TList::BeforeDestruction() {
  inherited::BeforeDestruction();
  Clear();
}

void TList::CheckIndex(Integer index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
}

// Growing pads with nil and sends no notification. Shrinking deletes from the end one item at a
// time so that each non-null item is notified, and an owning TObjectList frees it.
void TList::SetCount(Integer value) {
  if (value < 0 || value > MaxListSize) RaiseListError("List count out of bounds", value);
  if (value > Count()) {
    FList.resize(static_cast<size_t>(value), nullptr);
    return;
  }
  while (Count() > value) Delete(Count() - 1);
}

// A fresh vector reserved at value gives the smaller capacity. A value below Count is refused, so
// no item is ever dropped here.
void TList::SetCapacity(Integer value) {
  if (value < Count() || value > MaxListSize) RaiseListError("List capacity out of bounds", value);
  if (value > Capacity()) {
    FList.reserve(static_cast<size_t>(value));
  } else if (value < Capacity()) {
    std::vector<Pointer> shrunk;
    shrunk.reserve(static_cast<size_t>(value));
    shrunk.assign(FList.begin(), FList.end());
    FList.swap(shrunk);
  }
}

Pointer TList::Items(Integer index) const {
  CheckIndex(index);
  return FList[static_cast<size_t>(index)];
}

// Storing the same pointer again sends no notifications, so an owning list does not free an item
// it still holds.
void TList::SetItems(Integer index, Pointer item) {
  CheckIndex(index);
  Pointer old = FList[static_cast<size_t>(index)];
  if (old == item) return;
  FList[static_cast<size_t>(index)] = item;
  if (old) Notify(old, lnDeleted);
  if (item) Notify(item, lnAdded);
}

Integer TList::Add(Pointer item) {
  FList.push_back(item);
  const Integer index = Count() - 1;
  if (item) Notify(item, lnAdded);
  return index;
}

// index == Count is allowed and appends the item.
void TList::Insert(Integer index, Pointer item) {
  if (index < 0 || index > Count()) RaiseListIndexError(index);
  FList.insert(FList.begin() + index, item);
  if (item) Notify(item, lnAdded);
}

void TList::Delete(Integer index) {
  CheckIndex(index);
  Pointer item = FList[static_cast<size_t>(index)];
  FList.erase(FList.begin() + index);
  if (item) Notify(item, lnDeleted);
}

Integer TList::Remove(Pointer item) {
  const Integer index = IndexOf(item);
  if (index >= 0) Delete(index);
  return index;
}

// This erases directly instead of calling Delete, so the notification is lnExtracted and an owning
// TObjectList does not free the item.
Pointer TList::Extract(Pointer item) {
  const Integer index = IndexOf(item);
  if (index < 0) return nullptr;
  FList.erase(FList.begin() + index);
  if (item) Notify(item, lnExtracted);
  return item;
}

Integer TList::IndexOf(Pointer item) const {
  auto it = std::find(FList.begin(), FList.end(), item);
  return it == FList.end() ? -1 : static_cast<Integer>(it - FList.begin());
}

void TList::Exchange(Integer index1, Integer index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(FList[static_cast<size_t>(index1)], FList[static_cast<size_t>(index2)]);
}

// For example, curIndex=1 and newIndex=3 on [A,B,C,D] gives [A,C,D,B]; the items in between shift
// by one place.
void TList::Move(Integer curIndex, Integer newIndex) {
  CheckIndex(curIndex);
  if (curIndex == newIndex) return;
  CheckIndex(newIndex);
  auto first = FList.begin();
  if (curIndex < newIndex)
    std::rotate(first + curIndex, first + curIndex + 1, first + newIndex + 1);
  else
    std::rotate(first + newIndex, first + curIndex, first + curIndex + 1);
}

// Count drops to 0 first so every item is notified, then the capacity drops to 0 to release the
// storage.
void TList::Clear() {
  SetCount(0);
  SetCapacity(0);
}

// nil entries are dropped without notification, matching Add and Delete, which never notify nil.
void TList::Pack() { FList.erase(std::remove(FList.begin(), FList.end(), nullptr), FList.end()); }

void TList::Sort(TListSortCompare compare) {
  if (!compare) throw EListError("List sort needs a comparison");
  SortList(TListSortCompareFunc(compare));
}

// Checked again here because callers can pass any callable, not only a function pointer through
// Sort.
void TList::SortList(const TListSortCompareFunc& compare) {
  if (!compare) throw EListError("List sort needs a comparison");
  if (FList.size() < 2) return;
  std::vector<Pointer> sorted = MergeSorted(FList, compare);
  // A comparison that changed the list itself leaves the result meaningless: keep the list.
  if (sorted.size() != FList.size()) throw EListError("List changed while sorting");
  FList.swap(sorted);
}

// ---- TObjectList ---------------------------------------------------------------------------

TObjectList::~TObjectList() {
  // Reached without Free() only (delete): still free what the list owns.
  Clear();
}

void TObjectList::Notify(Pointer ptr, TListNotification action) {
  // Only lnDeleted frees the object; an extracted object is handed back to the caller alive.
  if (FOwnsObjects && action == lnDeleted) static_cast<TObject*>(ptr)->Free();
  inherited::Notify(ptr, action);
}

Integer TObjectList::FindInstanceOf(TClass cls, bool exact, Integer startAt) const {
  // A negative startAt starts at 0, and nil entries are skipped.
  for (Integer i = std::max(startAt, 0); i < Count(); ++i) {
    TObject* obj = Items(i);
    if (!obj) continue;
    if (exact ? obj->ClassType() == cls : obj->InheritsFrom(cls)) return i;
  }
  return -1;
}

// ---- TBits ---------------------------------------------------------------------------------

void TBits::SetSize(Integer value) {
  if (value < 0) throw EBitsError("Bits index out of range (" + std::to_string(value) + ")");
  if (value == FSize) return;
  // With 64-bit words, a size of 70 keeps 2 words, and the last word is masked to its low 6 bits.
  const size_t words = (static_cast<size_t>(value) + BitsPerWord - 1) / BitsPerWord;
  FWords.resize(words, 0);
  // Bits beyond the new size are cleared so that growing again reads them as false.
  if (value % BitsPerWord != 0) FWords.back() &= (Word64{1} << (value % BitsPerWord)) - 1;
  FSize = value;
}

bool TBits::Bits(Integer index) const {
  if (index < 0 || index >= FSize) throw EBitsError("Bits index out of range (" + std::to_string(index) + ")");
  VCL_ASSERT(FWords.size() * BitsPerWord >= static_cast<size_t>(FSize));
  return (FWords[static_cast<size_t>(index / BitsPerWord)] >> (index % BitsPerWord)) & 1u;
}

void TBits::SetBits(Integer index, bool value) {
  if (index < 0) throw EBitsError("Bits index out of range (" + std::to_string(index) + ")");
  if (index >= FSize) {
    // The size would become index + 1, which overflows at MaxInt.
    if (index == MaxInt) throw EBitsError("Bits index out of range (" + std::to_string(index) + ")");
    SetSize(index + 1);
  }
  Word64& word = FWords[static_cast<size_t>(index / BitsPerWord)];
  const Word64 mask = Word64{1} << (index % BitsPerWord);
  if (value)
    word |= mask;
  else
    word &= ~mask;
}

Integer TBits::OpenBit() const {
  for (size_t w = 0; w < FWords.size(); ++w) {
    if (FWords[w] == ~Word64{0}) continue;
    // countr_one counts the trailing set bits, which gives the lowest clear bit of the first word
    // that is not full.
    const Integer bit = static_cast<Integer>(w) * BitsPerWord + std::countr_one(FWords[w]);
    // Bits past FSize are kept clear, so the result can exceed FSize only when every bit in the
    // size is set; it is then capped to FSize.
    return std::min(bit, FSize);
  }
  return FSize;
}

}  // namespace vcl
