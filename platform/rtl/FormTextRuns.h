// The plain runs of form-file strings, found many bytes at a time: a caption of megabytes is
// read and written at the speed of a copy, not a byte at a time.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vcl::detail {

// The first position from pos on that holds a quote, a control character (below 0x20, or 0x7F)
// or, with stopAtNonAscii, a byte of 0x80 and up; text.size() when there is none.
inline size_t PlainRunEnd(std::string_view text, size_t pos, bool stopAtNonAscii) {
  const char* data = text.data();
  const size_t size = text.size();
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('\''), del = _mm_set1_epi8(0x7F), space = _mm_set1_epi8(0x20);
  const __m128i zero = _mm_setzero_si128();
  while (pos + 16 <= size) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
    // Compared as signed bytes: those of 0x80 and up are below 0x20 too.
    const __m128i below = _mm_cmplt_epi8(v, space);
    const __m128i controls = stopAtNonAscii ? below : _mm_andnot_si128(_mm_cmplt_epi8(v, zero), below);
    const __m128i special = _mm_or_si128(controls, _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, del)));
    if (const int mask = _mm_movemask_epi8(special)) return pos + static_cast<size_t>(__builtin_ctz(mask));
    pos += 16;
  }
#else
  constexpr uint64_t ones = 0x0101010101010101u;
  constexpr uint64_t highs = 0x8080808080808080u;
  // Whether any byte of the word is below n (n up to 0x80): exact, whatever the other bytes.
  auto hasLess = [](uint64_t word, uint8_t n) { return (word - ones * n) & ~word & highs; };
  auto hasByte = [&](uint64_t word, uint8_t byte) { return hasLess(word ^ (ones * byte), 1); };
  const uint64_t nonAscii = stopAtNonAscii ? highs : 0;
  // The word that holds the first special byte is left to the byte loop.
  while (pos + 8 <= size) {
    uint64_t word;
    std::memcpy(&word, data + pos, 8);
    if ((word & nonAscii) || hasLess(word, 0x20) || hasByte(word, '\'') || hasByte(word, 0x7F)) break;
    pos += 8;
  }
#endif
  for (; pos < size; ++pos) {
    const auto u = static_cast<unsigned char>(data[pos]);
    if (u < 0x20 || u == 0x7F || u == '\'' || (stopAtNonAscii && u >= 0x80)) break;
  }
  return pos;
}

}  // namespace vcl::detail
