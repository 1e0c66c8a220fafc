// Character-counted string routines over UTF-8 text.
#include <algorithm>
#include <vector>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace vcl {

// Character-counted string routines over UTF-8: position-based ones turn a 1-based character index
// into a byte offset with ByteOffsetOf and the utf8 stepping helpers, then edit the String's
// bytes. Length counts code points by stepping CharLength. Trimming tests single bytes, quoting
// doubles the quote character, and StringReplace picks an exact byte search or a case-folded
// search over code points mapped back to byte offsets. StripHotkey and IsAccel both read "&&" as a
// literal ampersand.
Integer Length(const String& s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); ++count) i += utf8::CharLength(s, i);
  return static_cast<Integer>(count);
}

// Index 1 and below map to byte 0; otherwise it advances index - 1 characters, so in "héllo" index
// 3 skips 'h' (1 byte) and 'é' (2 bytes) and gives 3.
size_t ByteOffsetOf(const String& s, Integer index) {
  if (index <= 1) return 0;
  return utf8::Advance(s, 0, static_cast<size_t>(index) - 1);
}

String Copy(const String& s, Integer index, Integer count) {
  if (count <= 0) return String();
  // An index below 1 is raised to 1, so Copy("abc", 0, 2) gives "ab".
  if (index < 1) index = 1;
  const size_t from = ByteOffsetOf(s, index);
  const size_t to = utf8::Advance(s, from, static_cast<size_t>(count));
  return s.substr(from, to - from);
}

Integer Pos(const String& sub, const String& s, Integer offset) {
  if (sub.empty() || offset < 1) return 0;
  size_t at = ByteOffsetOf(s, offset);
  Integer index = offset;  // character index of byte offset `at`
  while (at < s.size()) {
    const size_t found = s.find(sub, at);
    if (found == String::npos) return 0;
    // Counts characters up to the match; when the match begins inside a multibyte sequence, at
    // steps past found and the outer loop searches again from there.
    while (at < found) {
      at += utf8::CharLength(s, at);
      ++index;
    }
    // A match that starts inside a malformed sequence is not a character position.
    if (at == found) return index;
  }
  return 0;
}

void Delete(String& s, Integer index, Integer count) {
  if (index < 1 || count <= 0) return;
  const size_t from = ByteOffsetOf(s, index);
  // A start at or beyond the end leaves s unchanged.
  if (from >= s.size()) return;
  const size_t to = utf8::Advance(s, from, static_cast<size_t>(count));
  s.erase(from, to - from);
}

void Insert(const String& source, String& s, Integer index) {
  // An index below 1 inserts at the front.
  s.insert(ByteOffsetOf(s, std::max<Integer>(index, 1)), source);
}

Char CharAt(const String& s, Integer index) {
  if (index < 1) return 0;
  const size_t at = ByteOffsetOf(s, index);
  if (at >= s.size()) return 0;
  size_t len;
  return utf8::Decode(s, at, len);
}

std::u32string ToUtf32(const String& s) {
  std::u32string out;
  // Each code point takes at least one byte, so the byte size bounds the result's length.
  out.reserve(s.size());
  size_t len;
  for (size_t i = 0; i < s.size(); i += len) out += utf8::Decode(s, i, len);
  return out;
}

String ToUtf8(const std::u32string& s) {
  String out;
  out.reserve(s.size());
  for (Char c : s) utf8::Append(out, c);
  return out;
}

String CharToString(Char c) {
  String out;
  utf8::Append(out, c);
  return out;
}

// ---- Trimming and quoting --------------------------------------------------------------

namespace {
// Non-ASCII UTF-8 bytes are 0x80 or above, so multibyte blanks are never trimmed and sequences are
// never cut.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

String Trim(const String& s) {
  const auto first = std::find_if_not(s.begin(), s.end(), IsBlankOrControl);
  // The reverse search stops at first, so an all-blank string gives first == last and an empty
  // result.
  const auto last = std::find_if_not(s.rbegin(), std::make_reverse_iterator(first), IsBlankOrControl).base();
  return String(first, last);
}

String TrimLeft(const String& s) { return String(std::find_if_not(s.begin(), s.end(), IsBlankOrControl), s.end()); }

String TrimRight(const String& s) {
  return String(s.begin(), std::find_if_not(s.rbegin(), s.rend(), IsBlankOrControl).base());
}

String AnsiQuotedStr(const String& s, Char quote) {
  const String q = CharToString(quote);
  String out = q;
  // Each chunk runs through one quote, which is then written again: "it's" with ' gives 'it''s'.
  for (size_t i = 0; i < s.size();) {
    const size_t found = s.find(q, i);
    const size_t end = found == String::npos ? s.size() : found + q.size();
    out.append(s, i, end - i);
    if (found != String::npos) out += q;
    i = end;
  }
  return out + q;
}

String QuotedStr(const String& s) { return AnsiQuotedStr(s, U'\''); }

// Returns s unchanged when it lacks the opening quote or a closing one; doubled quotes inside
// collapse to one.
String AnsiDequotedStr(const String& s, Char quote) {
  if (quote == 0) return s;
  const String q = CharToString(quote);
  if (s.compare(0, q.size(), q) != 0) return s;
  String out;
  size_t i = q.size();
  for (;;) {
    const size_t found = s.find(q, i);
    if (found == String::npos) return s;  // no closing quote: not a quoted text
    out.append(s, i, found - i);
    i = found + q.size();
    if (s.compare(i, q.size(), q) != 0) return out;  // the closing quote; what follows is dropped
    out += q;
    i += q.size();
  }
}

String StringOfChar(Char c, Integer count) {
  const String one = CharToString(c);
  String out;
  if (count <= 0) return out;
  out.reserve(one.size() * static_cast<size_t>(count));
  for (Integer i = 0; i < count; ++i) out += one;
  return out;
}

// ---- Replacing -------------------------------------------------------------------------

namespace {

String ReplaceExact(const String& s, const String& oldPattern, const String& newPattern, bool all) {
  String out;
  size_t i = 0;
  for (;;) {
    const size_t found = s.find(oldPattern, i);
    if (found == String::npos) break;
    out.append(s, i, found - i);
    out += newPattern;
    i = found + oldPattern.size();
    // Without all, only the first match is replaced and the rest is copied as is.
    if (!all) break;
  }
  out.append(s, i, String::npos);
  return out;
}

// Matches by folded characters; case folding may change byte lengths, so the search runs over
// code points and copies the unmatched parts byte for byte.
String ReplaceIgnoringCase(const String& s, const String& oldPattern, const String& newPattern, bool all) {
  std::u32string folded;
  std::vector<size_t> offsets;  // byte offset of each character, plus the end
  folded.reserve(s.size());
  offsets.reserve(s.size() + 1);
  size_t len;
  for (size_t i = 0; i < s.size(); i += len) {
    folded += UnicodeFold(utf8::Decode(s, i, len));
    // offsets[k] is the byte start of folded character k; the end entry pushed after the loop lets
    // offsets[from] work when from equals the character count.
    offsets.push_back(i);
  }
  offsets.push_back(s.size());
  std::u32string pattern = ToUtf32(oldPattern);
  for (Char& c : pattern) c = UnicodeFold(c);

  String out;
  size_t from = 0;  // character index
  for (;;) {
    const size_t found = folded.find(pattern, from);
    if (found == std::u32string::npos) break;
    // Copies the original bytes between matches, so unmatched text keeps its case; only the
    // matched span is replaced.
    out.append(s, offsets[from], offsets[found] - offsets[from]);
    out += newPattern;
    from = found + pattern.size();
    if (!all) break;
  }
  out.append(s, offsets[from], String::npos);
  return out;
}

}  // namespace

String StringReplace(const String& s, const String& oldPattern, const String& newPattern, TReplaceFlags flags) {
  // An empty pattern would match at every position, so s is returned unchanged.
  if (oldPattern.empty()) return s;
  const bool all = flags.Contains(rfReplaceAll);
  return flags.Contains(rfIgnoreCase) ? ReplaceIgnoringCase(s, oldPattern, newPattern, all)
                                      : ReplaceExact(s, oldPattern, newPattern, all);
}

String StripHotkey(const String& s) {
  String out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '&') {
      out += s[i];
    } else if (i + 1 < s.size() && s[i + 1] == '&') {
      out += '&';
      ++i;
    }
  }
  return out;
}

bool IsAccel(Char ch, const String& caption) {
  for (size_t i = 0; i < caption.size();) {
    size_t len = 0;
    const Char c = utf8::Decode(caption, i, len);
    i += len;
    // A '&' at the very end has no following character and is skipped.
    if (c != '&' || i >= caption.size()) continue;
    const Char next = utf8::Decode(caption, i, len);
    i += len;
    if (next == '&') continue;  // "&&" shows one ampersand
    // The first single '&' decides: "Save && &Exit" has accelerator 'E', which matches 'e'.
    return UnicodeLower(next) == UnicodeLower(ch);
  }
  return false;
}

TAlignment ChangeBiDiModeAlignment(TAlignment alignment) {
  switch (alignment) {
    // Only left and right swap; taCenter falls to the default.
    case taLeftJustify: return taRightJustify;
    case taRightJustify: return taLeftJustify;
    default: return alignment;
  }
}

}  // namespace vcl
