// TTextSet: texts met in a pass over a column's stored values (views into the dataset's
// records, so nothing is copied), each with a small mark of the caller's: the distinct values of
// a column, or what a test answered for each distinct value. Open addressing, at most half full;
// texts of up to sixteen bytes (most column values) hash from two words and their length.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The marks of the short texts met last, in a few slots chosen by the texts' words: a column
// of a few distinct short texts (statuses, codes) finds nearly every text here without a hash
// of it. A text of up to sixteen bytes is told by its length and its first and last bytes (eight
// each, fewer for a shorter text).
class TRecentTexts {
 public:
  // Slots: past as many distinct texts, few are found here.
  static constexpr size_t Slots = 256;
  int* Find(std::string_view text) {
    if (text.size() > 16) return nullptr;
    TSlot& slot = SlotOf(text);
    return slot.Length == text.size() && slot.Head == FHead && slot.Tail == FTail ? &slot.Mark : nullptr;
  }
  void Keep(std::string_view text, int mark) {
    if (text.size() > 16) return;
    SlotOf(text) = {FHead, FTail, static_cast<uint32_t>(text.size()), mark};
  }

 private:
  struct TSlot {
    uint64_t Head = 0, Tail = 0;
    uint32_t Length = UINT32_MAX;
    int Mark = 0;
  };
  // Loads of fixed sizes (no call to copy a length known at run time only), overlapping where
  // the text is shorter: with the length, the two words tell every byte of the text.
  TSlot& SlotOf(std::string_view text) {
    const size_t n = text.size();
    const char* bytes = text.data();
    if (n >= 8) {
      std::memcpy(&FHead, bytes, 8);
      std::memcpy(&FTail, bytes + n - 8, 8);
    } else if (n >= 4) {
      uint32_t head = 0, tail = 0;
      std::memcpy(&head, bytes, 4);
      std::memcpy(&tail, bytes + n - 4, 4);
      FHead = head;
      FTail = tail;
    } else {
      FHead = n == 0 ? 0 : static_cast<unsigned char>(bytes[0]) | static_cast<uint64_t>(static_cast<unsigned char>(bytes[n / 2])) << 8 |
                              static_cast<uint64_t>(static_cast<unsigned char>(bytes[n - 1])) << 16;
      FTail = 0;
    }
    const uint64_t mixed = (FHead ^ (FTail * 0xC2B2AE3D27D4EB4FULL) ^ n) * 0x9E3779B97F4A7C15ULL;
    return FSlots[mixed >> 56];
  }
  TSlot FSlots[Slots];
  uint64_t FHead = 0, FTail = 0;  // the words of the text last placed
};

}  // namespace VnDBGrids
