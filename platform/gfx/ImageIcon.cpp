// .ico files: a directory of pictures, each a DIB with an AND mask or an embedded PNG.
#include <cstring>

#include "platform/gfx/ImageCodecs.h"

namespace vcl::imaging {

std::vector<TIconEntry> ReadIconDirectory(const Byte* data, size_t size) {
  // Header: a reserved word of 0, then the type (1 icon, 2 cursor) and the entry count.
  if (size < 6 || ReadLE16(data) != 0) RaiseInvalid("Icon", "not an icon file");
  const uint16_t type = ReadLE16(data + 2), count = ReadLE16(data + 4);
  if (type != 1 && type != 2) RaiseInvalid("Icon", "not an icon file");
  if (count == 0) RaiseInvalid("Icon", "no pictures in the file");
  // Each directory entry takes 16 bytes after the 6-byte header; 3 entries need 54 bytes.
  if (size < 6 + size_t{16} * count) RaiseInvalid("Icon", "truncated directory");
  std::vector<TIconEntry> entries;
  entries.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const Byte* e = data + 6 + 16 * i;
    TIconEntry entry;
    // A width or height byte of 0 stands for 256.
    entry.Width = e[0] ? e[0] : 256;
    entry.Height = e[1] ? e[1] : 256;
    entry.BitsPerPixel = ReadLE16(e + 6);
    entry.Size = ReadLE32(e + 8);
    entry.Offset = ReadLE32(e + 12);
    // Offset is checked first, so size - Offset cannot wrap; comparing against the remainder
    // avoids overflowing Offset + Size.
    if (entry.Size == 0 || entry.Offset > size || entry.Size > size - entry.Offset)
      RaiseInvalid("Icon", "truncated picture data");
    entries.push_back(entry);
  }
  return entries;
}

TPixelBuffer DecodeIconEntry(const Byte* data, size_t size, const TIconEntry& entry) {
  // Bounds are checked again, since the entry comes from the caller.
  if (entry.Offset > size || entry.Size > size - entry.Offset) RaiseInvalid("Icon", "truncated picture data");
  const Byte* p = data + entry.Offset;
  static constexpr Byte pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (entry.Size >= 8 && std::memcmp(p, pngSignature, 8) == 0) return DecodePng(p, entry.Size);
  return DecodeDib(p, entry.Size, true, "Icon");
}

TBytes EncodeIcon(const TPixelBuffer& image) {
  const Integer w = image.Width, h = image.Height;
  if (w == 0 || h == 0) throw EInvalidGraphicOperation("Icon image: cannot save an empty picture");
  // Pictures over 256 pixels a side are stored as PNG, as newer icon files do.
  TBytes body;
  if (w > 256 || h > 256) {
    body = EncodePng(image);
  } else {
    // Mask rows are padded to whole 32-bit words: width 20 gives 4 bytes a row.
    const size_t maskStride = ((static_cast<size_t>(w) + 31) / 32) * 4;
    WriteLE32(body, 40);
    WriteLE32(body, static_cast<uint32_t>(w));
    // The height counts the colour rows and the mask rows together.
    WriteLE32(body, static_cast<uint32_t>(2 * h));
    WriteLE16(body, 1);
    WriteLE16(body, 32);
    for (int i = 0; i < 6; ++i) WriteLE32(body, 0);
    // Rows are written bottom-up, as a DIB with a positive height stores them.
    for (Integer y = h - 1; y >= 0; --y)
      for (Integer x = 0; x < w; ++x) WriteLE32(body, image.At(x, y));
    std::vector<Byte> row(maskStride);
    for (Integer y = h - 1; y >= 0; --y) {
      std::fill(row.begin(), row.end(), 0);
      for (Integer x = 0; x < w; ++x)
        if ((image.At(x, y) >> 24) < 128) row[x / 8] |= static_cast<Byte>(0x80 >> (x % 8));
      body.insert(body.end(), row.begin(), row.end());
    }
  }
  TBytes out;
  WriteLE16(out, 0);
  WriteLE16(out, 1);
  WriteLE16(out, 1);
  // A side of 256 or more is written as 0.
  out.push_back(static_cast<Byte>(w >= 256 ? 0 : w));
  out.push_back(static_cast<Byte>(h >= 256 ? 0 : h));
  out.push_back(0);
  out.push_back(0);
  WriteLE16(out, 1);
  WriteLE16(out, 32);
  WriteLE32(out, static_cast<uint32_t>(body.size()));
  // The picture follows the 6-byte header and the single 16-byte entry.
  WriteLE32(out, 22);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace vcl::imaging
