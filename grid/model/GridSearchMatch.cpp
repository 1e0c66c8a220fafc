/*
 * Matches cell texts against a prepared search text. The search text is turned into code points,
 * upper-cased when case need not match, and kept both in that form and as UTF-8. Find takes a
 * byte-wise path when both the search text and the cell text are ASCII, and otherwise turns the
 * cell text into folded code points. Both paths apply the same whole-word rule and return a
 * 1-based character position, or 0.
 */
#include "grid/model/GridSearchMatch.h"

#include <algorithm>

#include "platform/rtl/SysUtils.h"

namespace VnDBGrids {

namespace {
bool SearchMatchIsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
char SearchMatchUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// Each byte is tested as a character, so only ASCII letters count as word characters on the byte
// path.
bool SearchMatchIsAsciiLetter(char c) { return IsLetter(static_cast<Char>(static_cast<unsigned char>(c))); }
}  // namespace

Byte SearchMatchFlags(TVnSearchOptions options) {
  Byte flags = 0;
  if (options.Contains(soCaseSensitive)) flags |= SearchMatchCase;
  if (options.Contains(soWholeWords)) flags |= SearchMatchWholeWords;
  return flags;
}

TVnSearchMatcher::TVnSearchMatcher(const String& searchText, Byte flags)
    : FCaseSensitive(flags & SearchMatchCase), FWholeWords(flags & SearchMatchWholeWords) {
  FSearch32 = ToUtf32(searchText);
  if (!FCaseSensitive)
    for (Char& c : FSearch32) c = UnicodeUpper(c);
  FSearch = ToUtf8(FSearch32);
  // FAscii decides in Find whether the byte path can be used at all.
  FAscii = SearchMatchIsAscii(FSearch);
}

Integer TVnSearchMatcher::Find(std::string_view text) const {
  // An empty search text returns 0, so it matches no text.
  if (FSearch.empty()) return 0;
  if (FAscii && SearchMatchIsAscii(text)) return FindAscii(text);
  return FindWide(text);
}

// Both texts are ASCII: bytes are characters and only a-z fold.
Integer TVnSearchMatcher::FindAscii(std::string_view text) const {
  const size_t n = FSearch.size();
  if (text.size() < n) return 0;
  auto equalAt = [&](size_t at) {
    for (size_t k = 0; k < n; ++k) {
      const char c = FCaseSensitive ? text[at + k] : SearchMatchUpperAscii(text[at + k]);
      if (c != FSearch[k]) return false;
    }
    return true;
  };
  size_t from = 0;
  // Example: search "CAT" with whole words in "cats cat". At 0 the match touches the letter 's',
  // so from becomes 3. At 5 the preceding character is a blank and the match ends the text, so 6
  // is returned.
  for (size_t at = 0; at + n <= text.size(); ++at) {
    if (!equalAt(at)) continue;
    if (FWholeWords) {
      // After a rejected match the rest is searched as a new text: its first character starts a word.
      const bool startOk = at == from || !SearchMatchIsAsciiLetter(text[at - 1]);
      const bool endOk = at + n == text.size() || !SearchMatchIsAsciiLetter(text[at + n]);
      if (!startOk || !endOk) {
        from = at + n;
        // Set one below from because the loop's ++at comes next. from is at least n, which is at
        // least 1, so this cannot wrap below zero.
        at = from - 1;
        continue;
      }
    }
    return static_cast<Integer>(at + 1);
  }
  return 0;
}

Integer TVnSearchMatcher::FindWide(std::string_view text) const {
  std::u32string wide = ToUtf32(String(text));
  const size_t n = FSearch32.size();
  // A text with fewer code points than the search text cannot match, so it is rejected before any
  // folding.
  if (wide.size() < n) return 0;
  if (!FCaseSensitive)
    for (Char& c : wide) c = UnicodeUpper(c);
  size_t from = 0;
  while (from + n <= wide.size()) {
    // The search resumes at from, so each rejected match is skipped whole and not searched again.
    const size_t at = wide.find(FSearch32, from);
    if (at == std::u32string::npos) return 0;
    if (FWholeWords) {
      // After a rejected match the rest is searched as a new text: its first character starts a word.
      const bool startOk = at == from || !IsLetter(wide[at - 1]);
      const bool endOk = at + n == wide.size() || !IsLetter(wide[at + n]);
      if (!startOk || !endOk) {
        from = at + n;
        continue;
      }
    }
    return static_cast<Integer>(at + 1);
  }
  return 0;
}

bool TVnSearchMatcher::NeedsOtherCharacters(const std::u32string& characters) const {
  for (Char c : FSearch32) {
    // Each search character must occur among the given characters once they are folded the same
    // way. Example: search "AB" without case matching against "ab" finds both, so false is
    // returned.
    const bool among = std::any_of(characters.begin(), characters.end(),
                                   [&](Char d) { return (FCaseSensitive ? d : UnicodeUpper(d)) == c; });
    if (!among) return true;
  }
  return false;
}

}  // namespace VnDBGrids

namespace VnDBGrids {
TVnSearchMode ShiftStateToSearchMode(TShiftState shift) {
  // Ctrl is tested first, so Ctrl+Shift gives smFirst.
  if (shift.Contains(ssCtrl)) return smFirst;
  if (shift.Contains(ssShift)) return smPrev;
  if (shift.Contains(ssAlt)) return smLast;
  return smNext;
}

String SSearchMatchNotFound = "Search match not found!\rRestart search from the beginning?";
String SSearchStringNotFound = "Search string '%s' not found!";
}  // namespace VnDBGrids
