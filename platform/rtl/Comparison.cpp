// Case conversion and comparison: the ASCII family folds only a-z; the Unicode family folds
// by simple case mapping and is the platform's one collation.
#include <algorithm>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace vcl {
namespace {

// Folds any int to -1, 0 or 1 (a compare result of 7 becomes 1), so CompareStr returns in the same
// range as the other comparers.
int Sign(int v) { return (v > 0) - (v < 0); }

// Only a-z move, by 32 ('q' 0x71 becomes 'Q' 0x51); every byte of a multibyte UTF-8 sequence lies
// outside 'a'..'z', so those bytes pass through unchanged.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// ASCII bytes are mapped directly with a step of 1; any other lead byte is decoded whole, and the
// loop advances by the len that utf8::Decode reports.
template <class Map>
String MapChars(const String& s, Map map) {
  String out;
  out.reserve(s.size());
  size_t len;
  for (size_t i = 0; i < s.size(); i += len) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += static_cast<char>(map(b));
      len = 1;
    } else {
      utf8::Append(out, map(utf8::Decode(s, i, len)));
    }
  }
  return out;
}

// Compares the folded characters of a and b.
int CompareFolded(const String& a, const String& b) {
  // i and j advance separately because the characters being compared can have different byte
  // lengths in a and b; the fast path runs only when both current bytes are ASCII.
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const auto ba = static_cast<unsigned char>(a[i]);
    const auto bb = static_cast<unsigned char>(b[j]);
    Char ca, cb;
    if (ba < 0x80 && bb < 0x80) {
      ca = UnicodeFold(ba);
      cb = UnicodeFold(bb);
      ++i;
      ++j;
    } else {
      size_t la, lb;
      ca = UnicodeFold(utf8::Decode(a, i, la));
      cb = UnicodeFold(utf8::Decode(b, j, lb));
      i += la;
      j += lb;
    }
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // The string with characters left is greater: "ab" against "abc" gives 0 - 1 = -1.
  return (i < a.size()) - (j < b.size());
}

}  // namespace

// ---- ASCII family ----------------------------------------------------------------------

String UpperCase(const String& s) {
  String out = s;
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

String LowerCase(const String& s) {
  String out = s;
  for (char& c : out) c = AsciiLower(c);
  return out;
}

// UTF-8 byte order is code point order, so ordinal comparison works on bytes.
Integer CompareStr(const String& a, const String& b) { return Sign(a.compare(b)); }

// Bytes are compared unsigned after ASCII uppercasing, so non-ASCII sorts after ASCII and '_' (95)
// sorts after 'a' (folded to 65); "abc" against "ABD" gives -1 at the third byte.
Integer CompareText(const String& a, const String& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(AsciiUpper(a[i]));
    const auto cb = static_cast<unsigned char>(AsciiUpper(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return (a.size() > n) - (b.size() > n);
}

bool SameStr(const String& a, const String& b) { return a == b; }

// ASCII folding keeps lengths, so the size test only shortcuts what CompareText would find anyway.
bool SameText(const String& a, const String& b) { return a.size() == b.size() && CompareText(a, b) == 0; }

// ---- Unicode family --------------------------------------------------------------------

String AnsiUpperCase(const String& s) { return MapChars(s, UnicodeUpper); }
String AnsiLowerCase(const String& s) { return MapChars(s, UnicodeLower); }
// The Wide and Ansi variants use the same mappings.
String WideUpperCase(const String& s) { return MapChars(s, UnicodeUpper); }
String WideLowerCase(const String& s) { return MapChars(s, UnicodeLower); }

// Case-insensitive order first, so "a" < "B" < "b"; equal texts only when identical.
Integer AnsiCompareStr(const String& a, const String& b) {
  // A folding tie is broken by byte order: "b" against "B" folds equal, then CompareStr gives 1,
  // so "B" sorts before "b".
  const int folded = CompareFolded(a, b);
  return folded != 0 ? folded : CompareStr(a, b);
}

Integer AnsiCompareText(const String& a, const String& b) { return CompareFolded(a, b); }
Integer WideCompareStr(const String& a, const String& b) { return AnsiCompareStr(a, b); }
Integer WideCompareText(const String& a, const String& b) { return CompareFolded(a, b); }
// Compares characters, not bytes, so two texts can match even when their folded characters take
// different byte lengths.
bool AnsiSameText(const String& a, const String& b) { return CompareFolded(a, b) == 0; }
bool AnsiSameStr(const String& a, const String& b) { return a == b; }
bool WideSameText(const String& a, const String& b) { return CompareFolded(a, b) == 0; }

}  // namespace vcl
