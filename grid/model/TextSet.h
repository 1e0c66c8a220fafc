// TTextSet: texts met in a pass over a column's stored values (views into the dataset's
// records, so nothing is copied), each with a small mark of the caller's: the distinct values of
// a column, or what a test answered for each distinct value. Open addressing, at most half full;
// texts of up to sixteen bytes (most column values) hash from two words and their length.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace VnDBGrids {

// A hash of a text for tables of column values: cheap for texts of up to sixteen bytes.
uint64_t TextHash(std::string_view text);

class TTextSet {
 public:
  TTextSet() : FSlots(64) {}
  size_t Count() const { return FCount; }
  // The mark of the text, or -1 when it is not kept.
  int Find(std::string_view text) const;
  // True when the text was not there yet; it is then kept with the mark when keep is set (the
  // view must outlive the set).
  bool Insert(std::string_view text, int mark = 0, bool keep = true);

 private:
  struct TSlot {
    uint64_t Hash = 0;
    std::string_view Text;
    int Mark = 0;
    bool Used = false;
  };
  // The slot of the text, or the free slot where it goes.
  size_t SlotOf(std::string_view text, uint64_t hash) const;
  void Grow();

  std::vector<TSlot> FSlots;
  size_t FCount = 0;
};

}  // namespace VnDBGrids
