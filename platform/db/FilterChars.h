// Character stepping over UTF-8 text for the filter language: one code point at a time, with
// bytes that start no well-formed sequence read as U+FFFD, one byte each (the rule of the
// string routines, so positions agree with Length and Copy).
#pragma once
#include <cstddef>

#include "platform/rtl/Types.h"

namespace vcl::filter {

inline constexpr Char kBadChar = 0xFFFD;

// The code point that starts at byte i of s (i < size); `len` gets its byte length.
inline Char DecodeAt(const char* s, size_t size, size_t i, size_t& len) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  len = 1;
  if (b0 < 0x80) return b0;
  auto cont = [&](size_t k) -> int {
    if (i + k >= size) return -1;
    const auto b = static_cast<unsigned char>(s[i + k]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    const int c1 = cont(1);
    if (c1 < 0) return kBadChar;
    len = 2;
    return (Char(b0 & 0x1F) << 6) | Char(c1);
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    const int c1 = cont(1), c2 = cont(2);
    if (c1 < 0 || c2 < 0) return kBadChar;
    const Char c = (Char(b0 & 0x0F) << 12) | (Char(c1) << 6) | Char(c2);
    if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) return kBadChar;
    len = 3;
    return c;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    const int c1 = cont(1), c2 = cont(2), c3 = cont(3);
    if (c1 < 0 || c2 < 0 || c3 < 0) return kBadChar;
    const Char c = (Char(b0 & 0x07) << 18) | (Char(c1) << 12) | (Char(c2) << 6) | Char(c3);
    if (c < 0x10000 || c > 0x10FFFF) return kBadChar;
    len = 4;
    return c;
  }
  return kBadChar;
}

inline Char DecodeAt(const String& s, size_t i, size_t& len) { return DecodeAt(s.data(), s.size(), i, len); }

}  // namespace vcl::filter
