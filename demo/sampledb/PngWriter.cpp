/*
 * Turns an RgbImage into the bytes of a PNG file without a compression library. EncodePng puts a
 * filter byte before each pixel row and wraps the rows in a zlib stream of stored deflate blocks.
 * It then writes the signature and the IHDR, IDAT and IEND chunks through Chunk, which frames each
 * one with its length and a CRC.
 */
#include "PngWriter.h"

#include <array>

namespace sampledb {

namespace {

const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// The CRC starts at from, so a chunk's CRC covers its type and data but not the length in front of
// them.
uint32_t Crc(const std::string& bytes, size_t from) {
  uint32_t c = 0xFFFFFFFFU;
  for (size_t i = from; i < bytes.size(); ++i) c = CrcTable()[(c ^ static_cast<uint8_t>(bytes[i])) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFU;
}

void PutBig(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// An empty IEND yields twelve bytes: a zero length, the type, and the CRC of the type alone.
void Chunk(std::string& out, const char* type, const std::string& data) {
  PutBig(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out += type;
  out += data;
  PutBig(out, Crc(out, start));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string StoredZlib(const std::string& raw) {
  std::string out = "\x78\x01";
  size_t at = 0;
  do {
    // Stored blocks hold at most 65535 bytes, so 70000 raw bytes become a 65535-byte block and a
    // final 4465-byte one. Empty input still gets one empty final block.
    const size_t size = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + size == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(size & 0xFF);
    out += static_cast<char>(size >> 8);
    out += static_cast<char>(~size & 0xFF);
    out += static_cast<char>((~size >> 8) & 0xFF);
    out.append(raw, at, size);
    at += size;
  } while (at < raw.size());
  // Adler-32 of the uncompressed bytes, written big-endian as the stream's trailer.
  uint32_t a = 1, b = 0;
  for (char c : raw) {
    a = (a + static_cast<uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  PutBig(out, (b << 16) | a);
  return out;
}

}  // namespace

std::string EncodePng(const RgbImage& image) {
  std::string png = "\x89PNG\r\n\x1A\n";
  std::string header;
  PutBig(header, static_cast<uint32_t>(image.Width));
  PutBig(header, static_cast<uint32_t>(image.Height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  std::string raw;
  const size_t row = static_cast<size_t>(image.Width) * 3;
  for (int y = 0; y < image.Height; ++y) {
    raw += '\0';  // filter: none
    raw.append(reinterpret_cast<const char*>(&image.Pixels[static_cast<size_t>(y) * row]), row);
  }
  Chunk(png, "IDAT", StoredZlib(raw));
  Chunk(png, "IEND", "");
  return png;
}

}  // namespace sampledb
