/*
 * Encodes a Raster as a PNG file entirely in memory. EncodePng writes the signature and the IHDR,
 * PLTE, tRNS, IDAT and IEND chunks through Chunk, which frames each body with its big-endian
 * length and a CRC-32. The pixel rows are packed two per byte and handed to ZlibCompress. It
 * writes a single fixed-code deflate block through BitWriter, sending literals with Symbol and
 * repeats of the previous byte with Run, then appends the Adler-32 of the uncompressed rows.
 */
#include "Png.h"

#include <array>
#include <string>

namespace artwork {
namespace {

// The table is built once, on the first call. Inverting before and after lets a caller pass an
// earlier result as crc to continue a running checksum, with 0 as the start.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : data) {
    // Both sums are reduced modulo 65521 at each byte, so each stays below 16 bits and packs into
    // one word below.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// Bits go out least significant first; Huffman codes are sent from their top bit.
class BitWriter {
 public:
  void Bits(uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
  }
  void Code(uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
  }
  std::vector<uint8_t> Finish() {
    // A partly filled last byte is flushed with its unused high bits left zero, which is deflate's
    // end padding.
    if (FCount) FOut.push_back(FByte);
    return FOut;
  }

 private:
  void Bit(uint32_t bit) {
    FByte |= static_cast<uint8_t>(bit << FCount);
    if (++FCount == 8) {
      FOut.push_back(FByte);
      FByte = 0;
      FCount = 0;
    }
  }
  std::vector<uint8_t> FOut;
  uint8_t FByte = 0;
  int FCount = 0;
};

// The fixed literal/length code of a symbol (0..287).
void Symbol(BitWriter& w, int symbol) {
  // For example, symbol 65 goes out as the 8-bit code 0x71, and the end symbol 256 as seven zero
  // bits.
  if (symbol < 144) w.Code(0x30 + symbol, 8);
  else if (symbol < 256) w.Code(0x190 + symbol - 144, 9);
  else if (symbol < 280) w.Code(symbol - 256, 7);
  else w.Code(0xC0 + symbol - 280, 8);
}

// A match of `length` (3..258) bytes at distance 1: a run of the byte before.
void Run(BitWriter& w, int length) {
  static constexpr int base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr int extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  // Picks the largest length code whose base does not exceed the length and sends the remainder in
  // its extra bits. Length 20 stops at code 12 (base 19), so symbol 269 is sent, then the value 1
  // in 2 bits.
  int code = 28;
  while (base[code] > length) --code;
  Symbol(w, 257 + code);
  w.Bits(static_cast<uint32_t>(length - base[code]), extra[code]);
  w.Code(0, 5);  // distance code 0: distance 1
}

std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& data) {
  BitWriter w;
  // Read as one 16-bit value, 0x78 0x01 is 30721, a multiple of 31, as the zlib header check
  // requires.
  w.Bits(0x78, 8);
  w.Bits(0x01, 8);
  w.Bits(1, 1);  // the last block
  w.Bits(1, 2);  // fixed codes
  for (size_t i = 0; i < data.size();) {
    size_t run = 0;
    // Only repeats of the byte just before position i are looked for, so the first byte is always
    // a literal. A run shorter than 3 goes out as a literal, because no match can be that short.
    if (i > 0)
      while (run < 258 && i + run < data.size() && data[i + run] == data[i - 1]) ++run;
    if (run >= 3) {
      Run(w, static_cast<int>(run));
      i += run;
    } else {
      Symbol(w, data[i]);
      ++i;
    }
  }
  // The end-of-block symbol closes the only block.
  Symbol(w, 256);
  std::vector<uint8_t> out = w.Finish();
  const uint32_t adler = Adler32(data);
  // The Adler-32 follows the deflate bits, most significant byte first.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(adler >> shift));
  return out;
}

void PutBig(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  // The length counts only the body, while the CRC covers the type and the body, hence start is
  // taken after the length.
  PutBig(out, static_cast<uint32_t>(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  PutBig(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<uint8_t> EncodePng(const Raster& raster, Colour transparent) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBig(header, static_cast<uint32_t>(raster.Width()));
  PutBig(header, static_cast<uint32_t>(raster.Height()));
  // Bit depth 4 and colour type 3 (indexed), then compression, filter and interlace all 0.
  header.insert(header.end(), {4, 3, 0, 0, 0});  // 4-bit palette indexes
  Chunk(png, "IHDR", header);
  std::vector<uint8_t> palette, alpha;
  for (int c = 0; c < 16; ++c) {
    const uint32_t rgb = PaletteRgb(static_cast<Colour>(c));
    palette.insert(palette.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                   static_cast<uint8_t>(rgb)});
    // Only the transparent palette index gets alpha 0; every other colour is opaque.
    alpha.push_back(c == transparent ? 0 : 255);
  }
  Chunk(png, "PLTE", palette);
  Chunk(png, "tRNS", alpha);
  std::vector<uint8_t> rows;
  for (int y = 0; y < raster.Height(); ++y) {
    rows.push_back(0);  // no filter
    for (int x = 0; x < raster.Width(); x += 2) {
      // Two pixels go in each byte, the left one in the high nibble; an odd width pads the last
      // byte's low nibble with 0.
      const int low = x + 1 < raster.Width() ? raster.Get(x + 1, y) : 0;
      rows.push_back(static_cast<uint8_t>(raster.Get(x, y) << 4 | low));
    }
  }
  Chunk(png, "IDAT", ZlibCompress(rows));
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace artwork
