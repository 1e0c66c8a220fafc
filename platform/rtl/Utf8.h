// UTF-8 decoding and encoding shared by the string routines and the text layer of the
// graphics module. Internal to the platform: other code uses the routines of SysUtils.h.
#pragma once
#include <cstddef>
#include <string>

#include "platform/rtl/Types.h"

namespace vcl::utf8 {

inline constexpr Char kReplacement = 0xFFFD;

// Decodes the character that starts at s[i] and sets `len` to its byte length. A byte that
// does not start a well-formed sequence (overlong forms and surrogates included) decodes as
// U+FFFD and counts as one character of one byte, so every routine agrees on the count.
inline Char Decode(const char* s, size_t size, size_t i, size_t& len) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    len = 1;
    return b0;
  }
  auto cont = [&](size_t k) -> int {
    if (i + k >= size) return -1;
    const auto b = static_cast<unsigned char>(s[i + k]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  len = 1;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    const int c1 = cont(1);
    if (c1 < 0) return kReplacement;
    len = 2;
    return (Char(b0 & 0x1F) << 6) | Char(c1);
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    const int c1 = cont(1), c2 = cont(2);
    if (c1 < 0 || c2 < 0) return kReplacement;
    const Char c = (Char(b0 & 0x0F) << 12) | (Char(c1) << 6) | Char(c2);
    if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
    len = 3;
    return c;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    const int c1 = cont(1), c2 = cont(2), c3 = cont(3);
    if (c1 < 0 || c2 < 0 || c3 < 0) return kReplacement;
    const Char c = (Char(b0 & 0x07) << 18) | (Char(c1) << 12) | (Char(c2) << 6) | Char(c3);
    if (c < 0x10000 || c > 0x10FFFF) return kReplacement;
    len = 4;
    return c;
  }
  return kReplacement;
}

inline Char Decode(const String& s, size_t i, size_t& len) { return Decode(s.data(), s.size(), i, len); }

// Byte length of the character at s[i] (the same rule as Decode).
inline size_t CharLength(const String& s, size_t i) {
  if (static_cast<unsigned char>(s[i]) < 0x80) return 1;
  size_t len;
  Decode(s, i, len);
  return len;
}

// Appends one code point; surrogates and values beyond U+10FFFF become U+FFFD.
inline void Append(String& out, Char c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c <= 0x10FFFF) {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    Append(out, kReplacement);
  }
}

// UTF-16 text (little or big endian) as UTF-8; a lone surrogate becomes U+FFFD and an odd
// last byte is left out (callers decide what it means).
inline String FromUtf16(const char* bytes, size_t size, bool bigEndian) {
  String out;
  out.reserve(size);
  auto unit = [&](size_t i) -> Char {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (Char(a) << 8 | b) : (Char(b) << 8 | a);
  };
  for (size_t i = 0; i + 1 < size; i += 2) {
    Char c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < size) {
      const Char low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    Append(out, c);
  }
  return out;
}

// Byte offset of the character `count` characters after byte offset `from` (clamped to size).
inline size_t Advance(const String& s, size_t from, size_t count) {
  size_t i = from;
  while (count > 0 && i < s.size()) {
    i += CharLength(s, i);
    --count;
  }
  return i;
}

}  // namespace vcl::utf8
