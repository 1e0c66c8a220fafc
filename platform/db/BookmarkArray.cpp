/*
 * Keeps bookmarks end to end in FBytes. While every bookmark has FWidth bytes, FEnds stays empty
 * and bookmark i spans i*FWidth to (i+1)*FWidth. The first bookmark of another width makes
 * KeepEnds give each bookmark an end offset, which insert and erase then shift. Clearing, or
 * erasing the last bookmark, returns the array to one width. operator[] and ToVector copy bytes,
 * while Bytes returns a view into FBytes.
 */
#include "platform/db/BookmarkArray.h"

#include <cstring>

namespace vcl {

TBookmarkArray::TBookmarkArray(const std::vector<TBookmark>& items) { Assign(items); }

void TBookmarkArray::Assign(const std::vector<TBookmark>& items) {
  clear();
  // Only a capacity hint that assumes every item has the first item's width.
  if (!items.empty()) reserve(items.size(), items.front().size());
  for (const TBookmark& item : items) push_back(item);
}

std::span<const Byte> TBookmarkArray::Bytes(size_t index) const {
  const size_t begin = Begin(index);
  return {FBytes.data() + begin, End(index) - begin};
}

TBookmark TBookmarkArray::operator[](size_t index) const {
  const std::span<const Byte> bytes = Bytes(index);
  return TBookmark(bytes.begin(), bytes.end());
}

bool TBookmarkArray::Equals(size_t index, const TBookmark& bookmark) const {
  const std::span<const Byte> bytes = Bytes(index);
  return bytes.size() == bookmark.size() && std::equal(bytes.begin(), bytes.end(), bookmark.begin());
}

void TBookmarkArray::KeepEnds() {
  // Runs once, on the switch; with no bookmarks there is nothing to convert, since the next insert
  // sets FWidth.
  if (!FEnds.empty() || FCount == 0) return;
  FEnds.resize(FCount);
  // For example, width 8 and 3 bookmarks give ends 8, 16, 24.
  for (size_t i = 0; i < FCount; ++i) FEnds[i] = (i + 1) * FWidth;
}

void TBookmarkArray::insert(size_t index, const TBookmark& bookmark) {
  // The first bookmark into an empty array fixes the width: a 4-byte bookmark makes FWidth 4.
  if (FCount == 0 && FEnds.empty()) FWidth = bookmark.size();
  if (bookmark.size() != FWidth) KeepEnds();
  // Appending goes after the last byte in either mode.
  const size_t at = index == FCount ? FBytes.size() : Begin(index);
  FBytes.insert(FBytes.begin() + static_cast<std::ptrdiff_t>(at), bookmark.begin(), bookmark.end());
  if (!FEnds.empty()) {
    FEnds.insert(FEnds.begin() + static_cast<std::ptrdiff_t>(index), at + bookmark.size());
    // Later ends move by the new length: ends 4, 12 with a 3-byte bookmark inserted at index 1 (at
    // 4) become 4, 7, 15.
    for (size_t i = index + 1; i <= FCount; ++i) FEnds[i] += bookmark.size();
  }
  ++FCount;
}

void TBookmarkArray::erase(size_t index) {
  const size_t begin = Begin(index), end = End(index);
  FBytes.erase(FBytes.begin() + static_cast<std::ptrdiff_t>(begin), FBytes.begin() + static_cast<std::ptrdiff_t>(end));
  if (!FEnds.empty()) {
    FEnds.erase(FEnds.begin() + static_cast<std::ptrdiff_t>(index));
    // Later ends drop by the erased length.
    for (size_t i = index; i < FEnds.size(); ++i) FEnds[i] -= end - begin;
  }
  --FCount;
  // The emptied array goes back to one width, so the next bookmark sets FWidth afresh.
  if (FCount == 0) clear();
}

void TBookmarkArray::clear() {
  FBytes.clear();
  FEnds.clear();
  FWidth = 0;
  FCount = 0;
}

void TBookmarkArray::swap(TBookmarkArray& other) noexcept {
  FBytes.swap(other.FBytes);
  FEnds.swap(other.FEnds);
  std::swap(FWidth, other.FWidth);
  std::swap(FCount, other.FCount);
}

// Reserves bytes only; FEnds grows as needed.
void TBookmarkArray::reserve(size_t count, size_t width) { FBytes.reserve(count * width); }

void TBookmarkArray::shrink_to_fit() {
  FBytes.shrink_to_fit();
  FEnds.shrink_to_fit();
}

std::vector<TBookmark> TBookmarkArray::ToVector() const {
  std::vector<TBookmark> items;
  items.reserve(FCount);
  for (size_t i = 0; i < FCount; ++i) items.push_back((*this)[i]);
  return items;
}

bool TBookmarkArray::operator==(const TBookmarkArray& other) const {
  if (FCount != other.FCount) return false;
  for (size_t i = 0; i < FCount; ++i)
    if (!std::ranges::equal(Bytes(i), other.Bytes(i))) return false;
  return true;
}

}  // namespace vcl
