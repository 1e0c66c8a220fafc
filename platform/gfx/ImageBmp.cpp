// BMP and DIB reading and writing: 1, 4, 8 bits with colour tables (also RLE4/RLE8), 16, 24
// and 32 bits (also with bit-field masks), bottom-up and top-down rows.
#include <algorithm>
#include <bit>
#include <unordered_map>

#include "platform/gfx/ImageCodecs.h"

namespace vcl::imaging {
namespace {

// Values of the DIB header's compression field.
constexpr uint32_t BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6;
constexpr uint32_t Opaque = 0xFF000000u;

// One colour channel of a bit-field mask, scaled to 8 bits.
struct TChannel {
  uint32_t Mask = 0;
  int Shift = 0;
  uint32_t Max = 0;
  explicit TChannel(uint32_t mask = 0) : Mask(mask) {
    if (mask) {
      Shift = std::countr_zero(mask);
      Max = mask >> Shift;
    }
  }
  // Scales the field to 0..255 with rounding. Example: 16 of Max 31 gives (16*255+15)/31 = 132. A
  // zero mask returns absent, so alpha defaults to 255 (opaque).
  uint32_t Get(uint32_t v, uint32_t absent) const {
    if (!Max) return absent;
    return static_cast<uint32_t>((static_cast<uint64_t>((v & Mask) >> Shift) * 255 + Max / 2) / Max);
  }
};

// PaletteEntrySize is 3 for 12-byte core headers, whose colour entries are triples, and 4
// otherwise.
struct TDibHeader {
  uint32_t HeaderSize = 0;
  Int64 Width = 0;
  Int64 Height = 0;  // of the picture (an icon's AND mask excluded)
  bool TopDown = false;
  int BitCount = 0;
  uint32_t Compression = BI_RGB;
  uint32_t ColorsUsed = 0;
  uint32_t Masks[4] = {0, 0, 0, 0};  // R, G, B, A
  bool HasMasks = false;
  size_t PaletteEntrySize = 4;
};

// Reads 12-byte core headers and headers of 40 bytes or more; masks are taken from the header from
// 52 bytes on, and alpha from 56. A negative height marks top-down rows. An icon's height covers
// the picture plus its AND mask, so it is halved: 64 becomes 32.
TDibHeader ReadHeader(const Byte* dib, size_t size, bool iconMask, const char* fmt) {
  TDibHeader h;
  if (size < 4) RaiseInvalid(fmt, "truncated header");
  h.HeaderSize = ReadLE32(dib);
  // From here on, every read inside the header stays within size, because the header reads go no
  // further than HeaderSize.
  if (h.HeaderSize > size) RaiseInvalid(fmt, "truncated header");
  Int64 rawHeight = 0;
  if (h.HeaderSize == 12) {
    h.Width = ReadLE16(dib + 4);
    rawHeight = ReadLE16(dib + 6);
    h.BitCount = ReadLE16(dib + 10);
    h.PaletteEntrySize = 3;
  } else if (h.HeaderSize >= 40) {
    h.Width = static_cast<int32_t>(ReadLE32(dib + 4));
    rawHeight = static_cast<int32_t>(ReadLE32(dib + 8));
    h.BitCount = ReadLE16(dib + 14);
    h.Compression = ReadLE32(dib + 16);
    h.ColorsUsed = ReadLE32(dib + 32);
    if (h.HeaderSize >= 52) {
      for (int i = 0; i < 3; ++i) h.Masks[i] = ReadLE32(dib + 40 + 4 * i);
      if (h.HeaderSize >= 56) h.Masks[3] = ReadLE32(dib + 52);
      h.HasMasks = true;
    }
  } else {
    RaiseInvalid(fmt, "unknown header size");
  }
  if (h.Width < 0) RaiseInvalid(fmt, "negative width");
  if (rawHeight < 0) {
    h.TopDown = true;
    rawHeight = -rawHeight;
  }
  h.Height = iconMask ? rawHeight / 2 : rawHeight;
  switch (h.BitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: RaiseInvalid(fmt, "unsupported bit count");
  }
  // Compression must fit the bit count. RLE rows are accepted only bottom-up and never in icons.
  const bool rle = h.Compression == BI_RLE8 || h.Compression == BI_RLE4;
  if (h.Compression == BI_RLE8 && h.BitCount != 8) RaiseInvalid(fmt, "RLE8 needs 8 bits");
  if (h.Compression == BI_RLE4 && h.BitCount != 4) RaiseInvalid(fmt, "RLE4 needs 4 bits");
  if ((h.Compression == BI_BITFIELDS || h.Compression == BI_ALPHABITFIELDS) &&
      h.BitCount != 16 && h.BitCount != 32)
    RaiseInvalid(fmt, "bit fields need 16 or 32 bits");
  if (h.Compression != BI_RGB && !rle && h.Compression != BI_BITFIELDS &&
      h.Compression != BI_ALPHABITFIELDS)
    RaiseInvalid(fmt, "unsupported compression");
  if (rle && (h.TopDown || iconMask)) RaiseInvalid(fmt, "compressed rows must be bottom-up");
  CheckImageSize(h.Width, h.Height, fmt);
  return h;
}

// Turns three bytes stored blue, green, red into an opaque 0xAARRGGBB pixel.
uint32_t ToPixel(const Byte* bgr) { return Opaque | (bgr[2] << 16) | (bgr[1] << 8) | bgr[0]; }

// Decodes RLE4/RLE8 into palette indices; pixels the stream skips stay transparent.
void DecodeRle(const TDibHeader& h, const Byte* p, const Byte* end, const std::vector<uint32_t>& pal,
               TPixelBuffer& out, const char* fmt) {
  // Indices past the palette give opaque black.
  auto colour = [&](unsigned index) { return index < pal.size() ? pal[index] : Opaque; };
  const Int64 w = h.Width, ht = h.Height;
  Int64 x = 0, row = 0;  // row 0 is the bottom line
  // Positions outside the picture are skipped, but x still advances. Row 0 maps to the last buffer
  // row.
  auto put = [&](unsigned index) {
    if (x < w && row < ht) out.At(static_cast<Integer>(x), static_cast<Integer>(ht - 1 - row)) = colour(index);
    ++x;
  };
  const bool four = h.Compression == BI_RLE4;
  while (true) {
    if (end - p < 2) RaiseInvalid(fmt, "truncated compressed data");
    const unsigned count = p[0], value = p[1];
    p += 2;
    if (count > 0) {
      // Encoded run: the value is repeated count times, and RLE4 alternates its high and low
      // nibbles. Example: count 5 with value 0x12 gives 1,2,1,2,1.
      for (unsigned i = 0; i < count; ++i) put(four ? ((i & 1) ? (value & 15) : (value >> 4)) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++row;
    } else if (value == 1) {  // end of bitmap
      return;
    } else if (value == 2) {  // delta
      if (end - p < 2) RaiseInvalid(fmt, "truncated compressed data");
      x += p[0];
      row += p[1];
      p += 2;
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      // Example: an RLE4 absolute run of 5 pixels uses 3 bytes, padded to 4.
      const size_t bytes = four ? (value + 1) / 2 : value;
      const size_t padded = (bytes + 1) & ~size_t{1};
      if (static_cast<size_t>(end - p) < padded) RaiseInvalid(fmt, "truncated compressed data");
      for (unsigned i = 0; i < value; ++i) put(four ? ((i & 1) ? (p[i / 2] & 15) : (p[i / 2] >> 4)) : p[i]);
      p += padded;
    }
    // A row exactly at the height still reads on, so a final end-of-line or end-of-bitmap marker
    // is consumed.
    if (row > ht) return;  // everything further lies outside the picture
  }
}

// A negative pixelOffset means the pixels follow the colour table directly. Otherwise it is
// counted from the start of dib.
TPixelBuffer DecodeDibAt(const Byte* dib, size_t size, bool iconMask, const char* fmt,
                         Int64 pixelOffset) {
  const TDibHeader h = ReadHeader(dib, size, iconMask, fmt);
  TPixelBuffer out;
  out.BitsPerPixel = h.BitCount;

  size_t pos = h.HeaderSize;
  uint32_t masks[4] = {h.Masks[0], h.Masks[1], h.Masks[2], h.Masks[3]};
  bool haveMasks = h.HasMasks;
  // With a 40-byte header, bit-field masks follow the header: 3 masks, or 4 for BI_ALPHABITFIELDS.
  if (h.HeaderSize == 40 && (h.Compression == BI_BITFIELDS || h.Compression == BI_ALPHABITFIELDS)) {
    const size_t n = h.Compression == BI_ALPHABITFIELDS ? 4 : 3;
    if (size - pos < 4 * n) RaiseInvalid(fmt, "truncated colour masks");
    for (size_t i = 0; i < n; ++i) masks[i] = ReadLE32(dib + pos + 4 * i);
    pos += 4 * n;
    haveMasks = true;
  }

  // Colour table: always for 1, 4 and 8 bits, optional (and ignored) for more.
  size_t tableCount = h.ColorsUsed;
  if (h.BitCount <= 8) {
    const size_t full = size_t{1} << h.BitCount;
    // A ColorsUsed of zero or above the maximum means the full 2^bits table. Beyond 8 bits, up to
    // 256 entries are skipped and not kept.
    if (tableCount == 0 || tableCount > full) tableCount = full;
  } else if (tableCount > 256) {
    RaiseInvalid(fmt, "colour table too large");
  }
  const size_t tableBytes = tableCount * h.PaletteEntrySize;
  if (size - pos < tableBytes) RaiseInvalid(fmt, "truncated colour table");
  if (h.BitCount <= 8) {
    out.Palette.reserve(tableCount);
    // The palette is kept without alpha; the local copy pal gets opaque alpha for decoding.
    for (size_t i = 0; i < tableCount; ++i) out.Palette.push_back(ToPixel(dib + pos + i * h.PaletteEntrySize) & 0xFFFFFF);
  }
  pos += tableBytes;

  if (pixelOffset >= 0) {
    if (static_cast<uint64_t>(pixelOffset) > size) RaiseInvalid(fmt, "pixel data beyond the end");
    pos = static_cast<size_t>(pixelOffset);
  }
  const Byte* bits = dib + pos;
  const Byte* end = dib + size;

  const Integer w = static_cast<Integer>(h.Width), ht = static_cast<Integer>(h.Height);
  out.Width = w;
  out.Height = ht;
  // Zero-filled pixels are fully transparent, which is what RLE skips leave behind.
  out.Pixels.assign(static_cast<size_t>(w) * ht, 0);
  if (w == 0 || ht == 0) return out;

  std::vector<uint32_t> pal(out.Palette);
  for (auto& c : pal) c |= Opaque;

  if (h.Compression == BI_RLE4 || h.Compression == BI_RLE8) {
    DecodeRle(h, bits, end, pal, out, fmt);
    out.UpdateHasAlpha();
    return out;
  }

  // Rows are padded to 4 bytes, but the last row needs only its used bytes. Example: width 3 at 24
  // bits gives a stride of 12 and a last row of 9.
  const size_t stride = ((static_cast<size_t>(w) * h.BitCount + 31) / 32) * 4;
  const size_t lastRow = (static_cast<size_t>(w) * h.BitCount + 7) / 8;
  const size_t need = stride * (ht - 1) + lastRow;
  const size_t have = static_cast<size_t>(end - bits);
  if (have < need) RaiseInvalid(fmt, "truncated pixel data");

  const bool bitFields = haveMasks && h.Compression != BI_RGB;
  // Plain 16-bit pixels have no alpha mask, so they decode as opaque.
  if (h.BitCount == 16 && !bitFields) {  // plain 16 bits are 5-5-5
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
    masks[3] = 0;
  }
  // 32-bit BI_RGB pixels are read raw, as little-endian 0xAARRGGBB.
  const bool useMasks = h.BitCount == 16 || (h.BitCount == 32 && bitFields);
  const TChannel r(masks[0]), g(masks[1]), b(masks[2]), a(masks[3]);
  bool anyAlpha = false;  // for 32-bit BI_RGB: the fourth byte counts only when some is set

  for (Integer y = 0; y < ht; ++y) {
    const Byte* row = bits + stride * static_cast<size_t>(y);
    // Bottom-up files store the last picture row first.
    const Integer dy = h.TopDown ? y : ht - 1 - y;
    uint32_t* dst = &out.At(0, dy);
    switch (h.BitCount) {
      case 1: case 4: case 8: {
        const int bpp = h.BitCount;
        const unsigned perByte = 8 / bpp, maskBits = (1u << bpp) - 1;
        for (Integer x = 0; x < w; ++x) {
          // Pixels are packed from the high bits. Example: at 4 bits, even x uses shift 4 and odd
          // x uses shift 0.
          const unsigned shift = static_cast<unsigned>(8 - bpp * (1 + x % perByte));
          const unsigned index = (row[x / perByte] >> shift) & maskBits;
          dst[x] = index < pal.size() ? pal[index] : Opaque;
        }
        break;
      }
      case 16:
        for (Integer x = 0; x < w; ++x) {
          const uint32_t v = ReadLE16(row + 2 * x);
          dst[x] = (a.Get(v, 255) << 24) | (r.Get(v, 0) << 16) | (g.Get(v, 0) << 8) | b.Get(v, 0);
        }
        break;
      case 24:
        for (Integer x = 0; x < w; ++x) dst[x] = ToPixel(row + 3 * x);
        break;
      case 32:
        for (Integer x = 0; x < w; ++x) {
          if (useMasks) {
            const uint32_t v = ReadLE32(row + 4 * x);
            dst[x] = (a.Get(v, 255) << 24) | (r.Get(v, 0) << 16) | (g.Get(v, 0) << 8) | b.Get(v, 0);
          } else {
            dst[x] = ReadLE32(row + 4 * x);
            anyAlpha |= (dst[x] >> 24) != 0;
          }
        }
        break;
    }
  }
  // A fourth byte that is zero throughout means there is no alpha, so every pixel is made opaque.
  if (h.BitCount == 32 && !useMasks && !anyAlpha)
    for (auto& px : out.Pixels) px |= Opaque;

  // An icon's AND mask: set bits are transparent. 32-bit icons carry alpha of their own.
  if (iconMask) {
    // AND-mask rows are 1 bit per pixel padded to 4 bytes, and they follow the picture rows.
    // 32-bit icons with their own alpha or masks ignore the AND mask. A missing mask raises an
    // error except in 32-bit icons.
    const size_t maskStride = ((static_cast<size_t>(w) + 31) / 32) * 4;
    const Byte* mask = bits + stride * static_cast<size_t>(ht);
    const bool ownAlpha = h.BitCount == 32 && (anyAlpha || useMasks);
    const bool maskPresent = have >= stride * static_cast<size_t>(ht) + maskStride * ht;
    if (!maskPresent && !ownAlpha && h.BitCount != 32) RaiseInvalid(fmt, "truncated mask");
    if (maskPresent && !ownAlpha) {
      for (Integer y = 0; y < ht; ++y) {
        const Byte* row = mask + maskStride * static_cast<size_t>(y);
        uint32_t* dst = &out.At(0, h.TopDown ? y : ht - 1 - y);
        for (Integer x = 0; x < w; ++x)
          if ((row[x / 8] >> (7 - x % 8)) & 1) dst[x] = 0;
      }
    }
  }
  out.UpdateHasAlpha();
  return out;
}

// Squared RGB distance; alpha is ignored.
uint32_t ColourDistance(uint32_t a, uint32_t b) {
  const int dr = static_cast<int>((a >> 16) & 255) - static_cast<int>((b >> 16) & 255);
  const int dg = static_cast<int>((a >> 8) & 255) - static_cast<int>((b >> 8) & 255);
  const int db = static_cast<int>(a & 255) - static_cast<int>(b & 255);
  return static_cast<uint32_t>(dr * dr + dg * dg + db * db);
}

}  // namespace

TPixelBuffer DecodeDib(const Byte* data, size_t size, bool iconMask, const char* format) {
  return DecodeDibAt(data, size, iconMask, format, -1);
}

// The pixel offset counts from the start of the file. It is made DIB-relative by subtracting the
// 14-byte file header. Offsets smaller than the file header plus the smallest DIB header are
// rejected.
TPixelBuffer DecodeBmp(const Byte* data, size_t size) {
  if (size < 18 || data[0] != 'B' || data[1] != 'M') RaiseInvalid("Bitmap", "not a BMP file");
  const Int64 offBits = ReadLE32(data + 10);
  if (offBits < 14 + 12) RaiseInvalid("Bitmap", "bad pixel data offset");
  return DecodeDibAt(data + 14, size - 14, false, "Bitmap", offBits - 14);
}

// Any depth other than 1 or 4 gets the 256-entry table.
std::vector<uint32_t> StandardPalette(Integer bitsPerPixel) {
  if (bitsPerPixel == 1) return {0x000000, 0xFFFFFF};
  if (bitsPerPixel == 4)
    return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  // 8 bits: the 16 VGA colours, a 6x6x6 colour cube, then a grey ramp.
  std::vector<uint32_t> pal = StandardPalette(4);
  static constexpr uint32_t steps[6] = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
  for (uint32_t r : steps)
    for (uint32_t g : steps)
      for (uint32_t b : steps) pal.push_back((r << 16) | (g << 8) | b);
  // Entries 232 to 255 form a grey ramp from 0 to 255. Example: entry 232 gives 0 and entry 255
  // gives 23*255/23 = 255.
  while (pal.size() < 256) {
    const uint32_t v = static_cast<uint32_t>((pal.size() - 232) * 255 / 23);
    pal.push_back((v << 16) | (v << 8) | v);
  }
  return pal;
}

// On ties the first minimum wins, and an exact match stops the scan. An empty palette returns 0.
size_t NearestPaletteIndex(const std::vector<uint32_t>& palette, uint32_t rgb) {
  size_t best = 0;
  uint32_t bestDist = UINT32_MAX;
  for (size_t i = 0; i < palette.size(); ++i) {
    const uint32_t d = ColourDistance(palette[i], rgb);
    if (d < bestDist) {
      bestDist = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}

TBytes EncodeBmp(const TPixelBuffer& image, Integer bitsPerPixel, const std::vector<uint32_t>& palette) {
  const Integer bpp = bitsPerPixel;
  // Only 1, 4, 8, 24 and 32 bits can be written. 32-bit output uses a 124-byte BI_BITFIELDS
  // header, and other depths a 40-byte BI_RGB one.
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
    throw EInvalidGraphicOperation("Bitmap image: cannot write " + std::to_string(bpp) + " bits per pixel");
  const Integer w = image.Width, h = image.Height;
  std::vector<uint32_t> pal;
  if (bpp <= 8) {
    const size_t capacity = size_t{1} << bpp;
    // The palette is cut to 2^bpp entries, and an empty one is replaced by the standard palette.
    // Alpha bits are then cleared.
    pal.assign(palette.begin(), palette.begin() + static_cast<std::ptrdiff_t>(std::min(palette.size(), capacity)));
    if (pal.empty()) pal = StandardPalette(bpp);
    for (auto& c : pal) c &= 0xFFFFFF;
  }
  const bool alpha = bpp == 32;
  const uint32_t headerSize = alpha ? 124 : 40;
  const size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
  const size_t imageSize = stride * static_cast<size_t>(h);
  const size_t offBits = 14 + headerSize + pal.size() * 4;

  TBytes out;
  out.reserve(offBits + imageSize);
  out.push_back('B');
  out.push_back('M');
  // Example: 2x2 at 24 bits gives a stride of 8, 16 image bytes and offBits 54, so the file is 70
  // bytes.
  WriteLE32(out, static_cast<uint32_t>(offBits + imageSize));
  WriteLE32(out, 0);
  WriteLE32(out, static_cast<uint32_t>(offBits));
  WriteLE32(out, headerSize);
  WriteLE32(out, static_cast<uint32_t>(w));
  WriteLE32(out, static_cast<uint32_t>(h));
  WriteLE16(out, 1);
  WriteLE16(out, static_cast<uint32_t>(bpp));
  WriteLE32(out, alpha ? BI_BITFIELDS : BI_RGB);
  WriteLE32(out, static_cast<uint32_t>(imageSize));
  WriteLE32(out, 3780);  // 96 dpi in pixels per metre
  WriteLE32(out, 3780);
  WriteLE32(out, static_cast<uint32_t>(pal.size()));
  WriteLE32(out, 0);
  if (alpha) {
    WriteLE32(out, 0x00FF0000);
    WriteLE32(out, 0x0000FF00);
    WriteLE32(out, 0x000000FF);
    WriteLE32(out, 0xFF000000);
    WriteLE32(out, 0x73524742);  // 'sRGB'
    // Zero-fills the rest of the 124-byte header.
    out.resize(14 + headerSize, 0);
  }
  for (uint32_t c : pal) WriteLE32(out, c);

  // Nearest-index results are cached per distinct colour, because each lookup scans the whole
  // palette.
  std::unordered_map<uint32_t, Byte> cache;
  auto indexOf = [&](uint32_t px) {
    const uint32_t rgb = px & 0xFFFFFF;
    auto it = cache.find(rgb);
    if (it != cache.end()) return it->second;
    const Byte i = static_cast<Byte>(NearestPaletteIndex(pal, rgb));
    cache.emplace(rgb, i);
    return i;
  };
  std::vector<Byte> row(stride);
  // The height is written positive, so rows go out from the bottom buffer row up.
  for (Integer y = h - 1; y >= 0; --y) {
    std::fill(row.begin(), row.end(), 0);
    for (Integer x = 0; x < w; ++x) {
      const uint32_t px = image.At(x, y);
      switch (bpp) {
        case 1: case 4: case 8: {
          const unsigned perByte = static_cast<unsigned>(8 / bpp);
          const unsigned shift = static_cast<unsigned>(8 - bpp * (1 + x % perByte));
          // Because the palette never exceeds 2^bpp entries, every index fits in its bit field.
          row[x / perByte] |= static_cast<Byte>(indexOf(px) << shift);
          break;
        }
        case 24:
          row[3 * x] = static_cast<Byte>(px);
          row[3 * x + 1] = static_cast<Byte>(px >> 8);
          row[3 * x + 2] = static_cast<Byte>(px >> 16);
          break;
        case 32:
          // Bytes are written blue, green, red, alpha, so alpha is kept.
          for (int i = 0; i < 4; ++i) row[4 * x + i] = static_cast<Byte>(px >> (8 * i));
          break;
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace vcl::imaging
