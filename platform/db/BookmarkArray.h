// A list of bookmarks kept end to end in one block. A dataset hands out bookmarks of one width
// (a row id, a record number), so a list of a million bookmarks costs their bytes alone rather
// than a vector and a heap block each; bookmarks of differing widths keep an end offset each.
#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/db/DBTypes.h"

namespace vcl {

class TBookmarkArray {
 public:
  TBookmarkArray() = default;
  explicit TBookmarkArray(const std::vector<TBookmark>& items);
  TBookmarkArray(std::initializer_list<TBookmark> items) : TBookmarkArray(std::vector<TBookmark>(items)) {}

  size_t size() const { return FCount; }
  bool empty() const { return FCount == 0; }
  // The bookmark at index, as a copy.
  TBookmark operator[](size_t index) const;
  // Its bytes, without a copy (valid until the array changes).
  std::span<const Byte> Bytes(size_t index) const;
  bool Equals(size_t index, const TBookmark& bookmark) const;

  void push_back(const TBookmark& bookmark) { insert(FCount, bookmark); }
  void insert(size_t index, const TBookmark& bookmark);
  void erase(size_t index);
  void clear();
  void swap(TBookmarkArray& other) noexcept;
  // Room for count bookmarks of width bytes each.
  void reserve(size_t count, size_t width);
  void shrink_to_fit();
  std::vector<TBookmark> ToVector() const;

  // Whether the bookmarks follow less, and putting them in its order (stable).
  template <class TLess>
  bool IsSorted(TLess less) const {
    for (size_t i = 1; i < FCount; ++i)
      if (less((*this)[i], (*this)[i - 1])) return false;
    return true;
  }
  template <class TLess>
  void Sort(TLess less);

  bool operator==(const TBookmarkArray& other) const;

 private:
  size_t Begin(size_t index) const { return FEnds.empty() ? index * FWidth : index == 0 ? 0 : FEnds[index - 1]; }
  size_t End(size_t index) const { return FEnds.empty() ? (index + 1) * FWidth : FEnds[index]; }
  // From one width for all to an end offset per bookmark.
  void KeepEnds();
  void Assign(const std::vector<TBookmark>& items);

  std::vector<Byte> FBytes;
  std::vector<size_t> FEnds;  // empty while every bookmark has FWidth bytes
  size_t FWidth = 0;
  size_t FCount = 0;
};

template <class TLess>
void TBookmarkArray::Sort(TLess less) {
  std::vector<TBookmark> items = ToVector();
  std::stable_sort(items.begin(), items.end(), less);
  Assign(items);
}

}  // namespace vcl
