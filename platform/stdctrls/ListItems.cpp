/*
 * Keeps the list controls' items as a vector of records behind the string-list interface, and
 * tells the owning control of each change after making it. Indexed reads and writes go through
 * CheckIndex. Both insert paths and AddObject pass through InsertItem, which reports ItemInserted.
 * A sorted list places added lines by binary search, and switching sorting on re-sorts stably.
 * TTypeSearch joins keystrokes into a typed prefix by their tick-count gaps and looks it up with
 * FindPrefix, wrapping from the focused item.
 */
#include "platform/stdctrls/ListItems.h"

#include <algorithm>

#include "platform/rtl/Clock.h"

namespace vcl {

void TListItems::CheckIndex(Integer index) const {
  if (index < 0 || index >= GetCount()) ListIndexError(index);
}

String TListItems::Get(Integer index) const {
  CheckIndex(index);
  return Item(index).Text;
}

TObject* TListItems::GetObject(Integer index) const {
  CheckIndex(index);
  return Item(index).Object;
}

Integer TListItems::CompareStrings(const String& s1, const String& s2) const { return AnsiCompareText(s1, s2); }

void TListItems::InsertItem(Integer index, TListItem item) {
  // Count itself is allowed here, which inserts at the end.
  if (index < 0 || index > GetCount()) ListIndexError(index);
  FItems.insert(FItems.begin() + index, std::move(item));
  FOwnerControl->ItemInserted(index);
}

Integer TListItems::Add(const String& s) { return AddObject(s, nullptr); }

Integer TListItems::AddObject(const String& s, TObject* object) {
  Integer index = GetCount();
  if (FSorted) {
    // After the last line that does not sort after s.
    auto it = std::upper_bound(FItems.begin(), FItems.end(), s, [this](const String& value, const TListItem& item) {
      // upper_bound returns the first item that sorts after s, so equal lines stay before the new
      // one: adding "b" to a, B, c compares equal to B and lands at index 2, before c.
      return CompareStrings(value, item.Text) < 0;
    });
    index = static_cast<Integer>(it - FItems.begin());
  }
  TListItem item;
  item.Text = s;
  item.Object = object;
  InsertItem(index, std::move(item));
  return index;
}

void TListItems::Insert(Integer index, const String& s) { InsertObject(index, s, nullptr); }

void TListItems::InsertObject(Integer index, const String& s, TObject* object) {
  TListItem item;
  item.Text = s;
  item.Object = object;
  InsertItem(index, std::move(item));
}

void TListItems::Delete(Integer index) {
  CheckIndex(index);
  FItems.erase(FItems.begin() + index);
  FOwnerControl->ItemDeleted(index);
}

void TListItems::Clear() {
  // Clearing an empty list sends no notification.
  if (FItems.empty()) return;
  FItems.clear();
  FOwnerControl->ItemsReordered();
}

void TListItems::Put(Integer index, const String& s) {
  CheckIndex(index);
  TListItem& item = Item(index);
  // Same text: nothing changes and the owner is not told.
  if (item.Text == s) return;
  item.Text = s;
  // New text may need a new height, so the measured one is dropped to be measured again.
  item.Height = -1;
  FOwnerControl->ItemChanged(index);
}

void TListItems::PutObject(Integer index, TObject* object) {
  CheckIndex(index);
  if (Item(index).Object == object) return;
  Item(index).Object = object;
  FOwnerControl->ItemChanged(index);
}

void TListItems::Move(Integer curIndex, Integer newIndex) {
  if (curIndex == newIndex) return;
  CheckIndex(curIndex);
  // newIndex is checked against the full count; after the erase it is at most the shortened size,
  // so the insert stays in range.
  CheckIndex(newIndex);
  // The whole record is moved, so its selection, check state and height travel with it.
  TListItem item = std::move(Item(curIndex));
  FItems.erase(FItems.begin() + curIndex);
  FItems.insert(FItems.begin() + newIndex, std::move(item));
  FOwnerControl->ItemsReordered();
}

void TListItems::Exchange(Integer index1, Integer index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  // The checks come before the equality test, so a bad index raises even when both are equal.
  if (index1 == index2) return;
  std::swap(Item(index1), Item(index2));
  FOwnerControl->ItemsReordered();
}

void TListItems::SetUpdateState(bool updating) { FOwnerControl->ItemsUpdating(updating); }

void TListItems::SetSorted(bool value) {
  if (value == FSorted) return;
  FSorted = value;
  // Switching sorting off leaves the order as it is.
  if (FSorted) SortItems();
}

void TListItems::SortItems() {
  // Stable: lines that compare equal keep their relative order.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [this](const TListItem& a, const TListItem& b) { return CompareStrings(a.Text, b.Text) < 0; });
  FOwnerControl->ItemsReordered();
}

Integer TListItems::FindPrefix(const String& prefix, Integer from) const {
  const Integer count = GetCount();
  // An empty prefix or an empty list matches nothing.
  if (prefix.empty() || count == 0) return -1;
  const Integer length = Length(prefix);
  // Normalises from into 0..count-1, negatives included: with 5 items, -1 becomes 4 and 7 becomes
  // 2.
  from = ((from % count) + count) % count;
  for (Integer k = 0; k < count; ++k) {
    const Integer i = (from + k) % count;
    // Only the first length characters of each text are compared, case-insensitively.
    if (AnsiCompareText(Copy(Item(i).Text, 1, length), prefix) == 0) return i;
  }
  return -1;
}

Integer TListItems::FindExact(const String& s) const {
  for (Integer i = 0; i < GetCount(); ++i)
    if (Item(i).Text == s) return i;
  return -1;
}

Integer TTypeSearch::Find(const TListItems* items, Char ch, Integer current, Cardinal delay) {
  const Cardinal now = GetTickCount();
  // Unsigned subtraction keeps the gap right across a wrap of the tick count; a gap longer than
  // delay starts a new text.
  if (now - FLastTime > delay) FTyped.clear();
  FLastTime = now;
  const String typed = FTyped + CharToString(ch);
  current = std::max(current, 0);
  // The focused item may go on matching a longer text; a new search starts after it.
  Integer found = items->FindPrefix(typed, FTyped.empty() ? current + 1 : current);
  if (found < 0) {
    const std::u32string chars = ToUtf32(typed);
    // When nothing begins with the whole text and every typed character folds to the pressed one
    // (as with "aaa"), the search falls back to the next item beginning with that single
    // character.
    if (std::all_of(chars.begin(), chars.end(), [ch](Char c) { return UnicodeFold(c) == UnicodeFold(ch); }))
      found = items->FindPrefix(CharToString(ch), current + 1);
  }
  // The typed text is kept even when nothing was found.
  FTyped = typed;
  return found;
}

}  // namespace vcl
