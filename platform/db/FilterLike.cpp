/*
 * Compiles a LIKE pattern into a list of code points and wildcard markers, then picks a shape for
 * it. Exact, prefix, suffix and contains patterns get a direct string test, and everything else
 * goes through MatchesGeneral. Case-insensitive patterns are folded once at construction, and each
 * value's code points are folded as they are read.
 */
#include "platform/db/FilterLike.h"

#include <cstdint>

#include "platform/db/FilterChars.h"
#include "platform/rtl/SysUtils.h"

namespace vcl::filter {
namespace {

// Markers beyond the last code point.
constexpr Char kAny = 0x110000;
// Both lie above U+10FFFF, so no decoded character of a pattern or value can equal them.
constexpr Char kOne = 0x110001;

bool EndsWith(const String& s, const String& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TLikePattern::TLikePattern(const String& pattern, Char anyChars, Char oneChar, bool caseInsensitive)
    : FCaseInsensitive(caseInsensitive) {
  size_t len;
  for (size_t i = 0; i < pattern.size(); i += len) {
    const Char c = DecodeAt(pattern, i, len);
    if (c == anyChars) {
      // Runs of the any-wildcard collapse into one marker, so "a%%b" compiles as a, any, b, and
      // the shape counts below see a single wildcard.
      if (FTokens.empty() || FTokens.back() != kAny) FTokens.push_back(kAny);
    } else if (c == oneChar) {
      FTokens.push_back(kOne);
    } else {
      FTokens.push_back(caseInsensitive ? UnicodeFold(c) : c);
    }
  }

  size_t anys = 0, ones = 0;
  for (Char t : FTokens) {
    anys += t == kAny;
    ones += t == kOne;
  }
  const bool leading = !FTokens.empty() && FTokens.front() == kAny;
  const bool trailing = !FTokens.empty() && FTokens.back() == kAny;
  // Examples: "abc%" is a prefix, "%abc" a suffix and "%abc%" a contains, while "a%c" is general
  // because its one wildcard is in the middle. "%" alone is a prefix with empty text and passes
  // every value; "" is exact and passes only an empty value.
  if (ones > 0) FShape = lsGeneral;
  else if (anys == 0) FShape = lsExact;
  else if (anys == 1 && trailing) FShape = lsPrefix;
  else if (anys == 1 && leading) FShape = lsSuffix;
  else if (anys == 2 && leading && trailing) FShape = lsContains;
  else FShape = lsGeneral;
  if (FShape == lsGeneral) return;

  for (Char t : FTokens) {
    if (t == kAny) continue;
    // A malformed byte matches only through decoding, which the byte tests skip.
    if (t == kBadChar && !caseInsensitive) {
      FShape = lsGeneral;
      return;
    }
    FFolded.push_back(t);
    if (!caseInsensitive) FLiteral += CharToString(t);
  }
  // Case-insensitive suffix and contains tests run through the general matcher.
  if (caseInsensitive && (FShape == lsSuffix || FShape == lsContains)) FShape = lsGeneral;
}

bool TLikePattern::Matches(const String& value) const {
  switch (FShape) {
    case lsExact:
      if (!FCaseInsensitive) return value == FLiteral;
      return HasFoldedPrefix(value) && Length(value) == static_cast<Integer>(FFolded.size());
    case lsPrefix:
      if (!FCaseInsensitive) return value.compare(0, FLiteral.size(), FLiteral) == 0;
      return HasFoldedPrefix(value);
    case lsSuffix: return EndsWith(value, FLiteral);
    case lsContains: return value.find(FLiteral) != String::npos;
    case lsGeneral: break;
  }
  return MatchesGeneral(value);
}

bool TLikePattern::HasFoldedPrefix(const String& value) const {
  size_t i = 0, len;
  for (Char expected : FFolded) {
    if (i >= value.size()) return false;
    if (UnicodeFold(DecodeAt(value, i, len)) != expected) return false;
    i += len;
  }
  return true;
}

// Greedy matching that remembers the last "any" wildcard and retries from one character further
// when a later part fails: at most (value length x pattern length) steps, never exponential.
bool TLikePattern::MatchesGeneral(const String& value) const {
  const size_t count = FTokens.size();
  size_t p = 0, s = 0, len = 0;
  size_t starToken = SIZE_MAX, starByte = 0;
  while (s < value.size()) {
    Char c = DecodeAt(value, s, len);
    if (FCaseInsensitive) c = UnicodeFold(c);
    // Trace of a%c on abc: a matches. At b, the any marker records starToken 1 and byte 1 without
    // consuming anything. b then fails against c, so the retry resumes at byte 2 with p = 2; c
    // matches and p reaches the end.
    if (p < count && (FTokens[p] == kOne || FTokens[p] == c)) {
      ++p;
      s += len;
    } else if (p < count && FTokens[p] == kAny) {
      starToken = p++;
      starByte = s;
    } else if (starToken != SIZE_MAX) {
      p = starToken + 1;
      size_t skipped;
      DecodeAt(value, starByte, skipped);
      starByte += skipped;
      s = starByte;
    } else {
      return false;
    }
  }
  while (p < count && FTokens[p] == kAny) ++p;
  // Trailing any markers match the empty rest, so "ab%" accepts "ab".
  return p == count;
}

}  // namespace vcl::filter
