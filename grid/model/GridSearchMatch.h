// Unit VnDBGrids: the match test of the cell search and of row filtering by the search text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "grid/model/GridSearch.h"
#include "platform/ui/Keys.h"

namespace VnDBGrids {
using namespace vcl;

// The match flags of a search: bit 0 letter case must match, bit 1 whole words only.
inline constexpr Byte SearchMatchCase = 1;
inline constexpr Byte SearchMatchWholeWords = 2;
Byte SearchMatchFlags(TVnSearchOptions options);

// A search text prepared once for many cell texts (upper-cased unless the case must match).
// With whole words, a match must not touch letters on either side; the search goes on after a
// rejected match, and the text after it counts as the start of a word.
class TVnSearchMatcher {
 public:
  TVnSearchMatcher(const String& searchText, Byte flags);
  // The 1-based character position of the first accepted match in text, 0 when none.
  Integer Find(std::string_view text) const;
  bool Matches(std::string_view text) const { return Find(text) > 0; }
  // Whether a text made of these characters alone can never match: the search text holds a
  // character outside them (compared with the search's case folding).
  bool NeedsOtherCharacters(const std::u32string& characters) const;
  // The columns (by index) whose texts cannot hold the search text in this search: their cells
  // are not formatted to be searched.
  void SetColumnsOut(std::vector<bool> columns) { FColumnsOut = std::move(columns); }
  bool ColumnOut(Integer index) const {
    return index >= 0 && static_cast<size_t>(index) < FColumnsOut.size() && FColumnsOut[static_cast<size_t>(index)];
  }
  bool Empty() const { return FSearch.empty(); }
  // The search text's length in characters: a shorter cell text cannot match.
  size_t Length() const { return FSearch32.size(); }

 private:
  Integer FindAscii(std::string_view text) const;
  Integer FindWide(std::string_view text) const;

  String FSearch;             // prepared (upper-cased unless case-sensitive), UTF-8
  std::u32string FSearch32;   // the same as code points
  bool FCaseSensitive;
  bool FWholeWords;
  bool FAscii;
  std::vector<bool> FColumnsOut;
};

}  // namespace VnDBGrids

namespace VnDBGrids {
// The search direction of a find key by its shift keys: Ctrl the first match, else Shift the
// previous one, else Alt the last one, else the next one.
TVnSearchMode ShiftStateToSearchMode(TShiftState shift);

// The messages of the grid search (translatable): no further match, asking to restart; and the
// search text (%s) not found at all.
extern String SSearchMatchNotFound;
extern String SSearchStringNotFound;
}  // namespace VnDBGrids
