// LIKE patterns of the filter language, compiled once and matched per record.
#pragma once
#include <vector>

#include "platform/rtl/Types.h"

namespace vcl::filter {

class TLikePattern {
 public:
  // `anyChars` stands for any run of characters, `oneChar` for exactly one; the rest match
  // themselves (folded when caseInsensitive).
  TLikePattern(const String& pattern, Char anyChars, Char oneChar, bool caseInsensitive);
  bool Matches(const String& value) const;

 private:
  // The common shapes get a direct test; the rest go through the general matcher.
  enum TShape { lsExact, lsPrefix, lsSuffix, lsContains, lsGeneral };

  bool MatchesGeneral(const String& value) const;
  bool HasFoldedPrefix(const String& value) const;

  TShape FShape = lsGeneral;
  bool FCaseInsensitive = false;
  String FLiteral;                // the text of the simple shapes, as written
  std::vector<Char> FFolded;      // that text folded, for the case-insensitive simple shapes
  std::vector<Char> FTokens;      // the general matcher's code points and wildcard markers
};

}  // namespace vcl::filter
