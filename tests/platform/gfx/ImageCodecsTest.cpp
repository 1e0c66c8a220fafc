// The codecs on bytes: round trips, damaged files and hostile sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/gfx/ImageCodecs.h"

namespace {

using namespace vcl;
using namespace vcl::imaging;

// A picture with distinct colours in every corner and a gradient inside.
TPixelBuffer Sample(Integer w, Integer h, bool alpha = false) {
  // Pixels are ARGB: red is x * 13 mod 256, green is y * 29 mod 256, blue is fixed at 0x40. With
  // alpha, the value falls from 255 at x = 0 to 0 at the last column; for w = 6, x = 2 gives 255 -
  // 102 = 153. max(1, w - 1) keeps a one-pixel width from dividing by zero.
  TPixelBuffer p;
  p.Resize(w, h);
  for (Integer y = 0; y < h; ++y)
    for (Integer x = 0; x < w; ++x) {
      const uint32_t a = alpha ? static_cast<uint32_t>(255 - (x * 255) / std::max(1, w - 1)) : 255;
      p.At(x, y) = (a << 24) | (static_cast<uint32_t>(x * 13 % 256) << 16) | (static_cast<uint32_t>(y * 29 % 256) << 8) | 0x40;
    }
  // The corners are overwritten opaque even in the alpha sample. UpdateHasAlpha then recomputes
  // the flag from the final pixels.
  p.At(0, 0) = 0xFFFF0000;
  p.At(w - 1, 0) = 0xFF00FF00;
  p.At(0, h - 1) = 0xFF0000FF;
  p.At(w - 1, h - 1) = 0xFFFFFFFF;
  p.UpdateHasAlpha();
  return p;
}

// The largest absolute difference over the four 8-bit channels, alpha included. For example,
// 0xFF102030 against 0xFF122E30 gives max(0, 2, 2, 0) = 2.
int MaxChannelDifference(uint32_t a, uint32_t b) {
  int d = 0;
  for (int s = 0; s < 32; s += 8) d = std::max(d, std::abs(static_cast<int>((a >> s) & 255) - static_cast<int>((b >> s) & 255)));
  return d;
}

TEST(ImageCodecsBmp, RoundTripsEveryDepth) {
  // At 24 bits, 13 pixels take 39 bytes, padded to 40.
  const TPixelBuffer picture = Sample(13, 7);  // odd width: rows need padding
  for (Integer bits : {24, 32}) {
    const TBytes file = EncodeBmp(picture, bits);
    const TPixelBuffer back = DecodeBmp(file.data(), file.size());
    EXPECT_EQ(back.BitsPerPixel, bits);
    EXPECT_EQ(back.Pixels, picture.Pixels) << bits << " bits";
  }
  // Palette depths keep exactly the colours of their table.
  TPixelBuffer vga;
  vga.Resize(17, 3);
  const auto table = StandardPalette(4);
  // i % 16 cycles through the 16 table colours, and with a width of 17 each row starts one entry
  // later. Only 4 bits gets the table passed explicitly; 8 bits gets an empty one.
  for (size_t i = 0; i < vga.Pixels.size(); ++i) vga.Pixels[i] = 0xFF000000u | table[i % 16];
  for (Integer bits : {4, 8}) {
    const TBytes file = EncodeBmp(vga, bits, bits == 4 ? table : std::vector<uint32_t>{});
    const TPixelBuffer back = DecodeBmp(file.data(), file.size());
    EXPECT_EQ(back.Pixels, vga.Pixels) << bits << " bits";
  }
  TPixelBuffer mono;
  // Resize fills with opaque black. Nine 1-bit pixels need padding within their row.
  mono.Resize(9, 2, 0xFF000000u);
  mono.At(3, 1) = mono.At(8, 0) = 0xFFFFFFFFu;
  const TBytes file = EncodeBmp(mono, 1);
  EXPECT_EQ(DecodeBmp(file.data(), file.size()).Pixels, mono.Pixels);
}

TEST(ImageCodecsBmp, KeepsAlphaOf32BitFiles) {
  const TPixelBuffer picture = Sample(6, 4, true);
  const TBytes file = EncodeBmp(picture, 32);
  const TPixelBuffer back = DecodeBmp(file.data(), file.size());
  EXPECT_TRUE(back.HasAlpha);
  EXPECT_EQ(back.Pixels, picture.Pixels);
}

TEST(ImageCodecsBmp, ReadsTopDownAndRleFiles) {
  // 5 x 2, 8 bits, RLE8: the bottom row is a run of 2 x white, then the literal pixels black,
  // white, black (padded to 16 bits), end of line; the top row is a run of 5 x black.
  std::vector<Byte> dib = {40, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0, 1, 0, 0, 0};
  dib.resize(40, 0);
  dib[32] = 2;  // two colours used
  for (Byte b : {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}) dib.push_back(b);  // black, white
  // The pairs read (2,1) run, (0,3) three literals plus one pad byte, (0,0) end of line, (5,0)
  // run, and (0,1) end of bitmap.
  for (Byte b : {2, 1, 0, 3, 0, 1, 0, 0, 0, 0, 5, 0, 0, 1}) dib.push_back(b);
  const TPixelBuffer rle = DecodeDib(dib.data(), dib.size(), false, "Bitmap");
  ASSERT_EQ(rle.Width, 5);
  const uint32_t W = 0xFFFFFFFFu, B = 0xFF000000u;
  // The buffer holds the top row first, so the run of five black comes before the decoded bottom
  // row.
  EXPECT_EQ(rle.Pixels, (std::vector<uint32_t>{B, B, B, B, B, W, W, B, W, B}));

  // The same picture as 24-bit rows stored top-down (negative height).
  TBytes file = EncodeBmp(Sample(3, 2), 24);
  const TPixelBuffer bottomUp = DecodeBmp(file.data(), file.size());
  const int32_t negative = -2;
  // Offset 22 in a BMP file is the info header's height: the 14-byte file header plus the size and
  // width fields. Negating it makes the same rows top-down, so rows swap.
  std::memcpy(file.data() + 22, &negative, 4);
  const TPixelBuffer topDown = DecodeBmp(file.data(), file.size());
  EXPECT_EQ(topDown.At(0, 0), bottomUp.At(0, 1));
  EXPECT_EQ(topDown.At(2, 1), bottomUp.At(2, 0));
}

// PNG must round-trip exactly, alpha included. JPEG at quality 100 still only has to come within
// 40 per channel at the middle pixel. The GIF decoder reports its frame count through the pointer.
TEST(ImageCodecsLibraries, PngJpegGifAndIconsRoundTrip) {
  const TPixelBuffer picture = Sample(21, 11);
  const TBytes png = EncodePng(picture);
  EXPECT_EQ(DecodePng(png.data(), png.size()).Pixels, picture.Pixels);

  const TPixelBuffer translucent = Sample(8, 8, true);
  const TBytes alphaPng = EncodePng(translucent);
  EXPECT_EQ(DecodePng(alphaPng.data(), alphaPng.size()).Pixels, translucent.Pixels);

  const TBytes jpeg = EncodeJpeg(picture, 100);
  const TPixelBuffer jpegBack = DecodeJpeg(jpeg.data(), jpeg.size());
  ASSERT_EQ(jpegBack.Width, 21);
  ASSERT_EQ(jpegBack.Height, 11);
  EXPECT_LE(MaxChannelDifference(jpegBack.At(10, 5), picture.At(10, 5)), 40);  // lossy

  Integer frames = 0;
  const TBytes gif = EncodeGif(picture);  // fewer than 256 colours: exact
  EXPECT_EQ(DecodeGif(gif.data(), gif.size(), &frames).Pixels, picture.Pixels);
  EXPECT_EQ(frames, 1);

  // A single fully transparent pixel must survive as alpha 0 in GIF and exactly in a one-entry
  // icon.
  TPixelBuffer holes = Sample(5, 5);
  holes.At(2, 2) = 0;
  holes.UpdateHasAlpha();
  const TBytes gifHoles = EncodeGif(holes);
  EXPECT_EQ(DecodeGif(gifHoles.data(), gifHoles.size()).At(2, 2) >> 24, 0u);

  const TBytes ico = EncodeIcon(holes);
  const auto entries = ReadIconDirectory(ico.data(), ico.size());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(DecodeIconEntry(ico.data(), ico.size(), entries[0]).Pixels, holes.Pixels);
}

// Right, bottom and units per inch are little-endian 16-bit values at 10, 12 and 14: 0x05A0 = 1440
// and 0x02D0 = 720. Scaled by 96 / 1440, they give 96 x 48.
TEST(ImageCodecsMetafile, ReadsBoundsOfPlaceableAndEnhancedFiles) {
  // Placeable WMF: bounds 0,0 - 1440,720 at 1440 units per inch = 96 x 48 pixels.
  std::vector<Byte> wmf = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0xA0, 0x05, 0xD0, 0x02, 0xA0, 0x05,
                           0, 0, 0, 0, 0, 0, 1, 0, 9, 0};
  // The header that follows declares 9 words (18 bytes) at offset 22. Cutting the data to 30 bytes
  // leaves it incomplete, which must raise.
  wmf.resize(22 + 18, 0);
  const TMetafileInfo info = ReadMetafileInfo(wmf.data(), wmf.size());
  EXPECT_EQ(info.Width, 96);
  EXPECT_EQ(info.Height, 48);
  EXPECT_FALSE(info.Enhanced);
  wmf.resize(30);
  EXPECT_THROW(ReadMetafileInfo(wmf.data(), wmf.size()), EInvalidGraphic);
}

// ---- Damaged input -------------------------------------------------------------------------------

struct TCodecFormatCase {
  // Name must appear in the error message, Make produces a valid file, and Decode discards its
  // result, so only whether it throws matters.
  const char* Name;
  std::function<TBytes()> Make;
  std::function<void(const TBytes&)> Decode;
};

std::vector<TCodecFormatCase> Formats() {
  // Each Make lambda captures the 40 x 30 sample by value, so it stays usable after Formats
  // returns.
  const TPixelBuffer p = Sample(40, 30);
  return {
      {"Bitmap", [p] { return EncodeBmp(p, 24); }, [](const TBytes& b) { DecodeBmp(b.data(), b.size()); }},
      {"PNG", [p] { return EncodePng(p); }, [](const TBytes& b) { DecodePng(b.data(), b.size()); }},
      {"JPEG", [p] { return EncodeJpeg(p, 80); }, [](const TBytes& b) { DecodeJpeg(b.data(), b.size()); }},
      {"GIF", [p] { return EncodeGif(p); }, [](const TBytes& b) { DecodeGif(b.data(), b.size()); }},
      {"Icon", [p] { return EncodeIcon(p); },
       [](const TBytes& b) {
         // An icon is decoded by reading its directory and then its first entry.
         const auto entries = ReadIconDirectory(b.data(), b.size());
         DecodeIconEntry(b.data(), b.size(), entries.at(0));
       }},
  };
}

// The whole file must decode. Each cut prefix, of 3 or 20 bytes, half or three quarters (500 and
// 750 for a 1000-byte file), must raise EInvalidGraphic naming the format.
TEST(ImageCodecsDamage, TruncatedFilesRaiseInvalidGraphicNamingTheFormat) {
  for (const TCodecFormatCase& f : Formats()) {
    const TBytes whole = f.Make();
    ASSERT_NO_THROW(f.Decode(whole)) << f.Name;
    // Cut inside the header, inside the data, and just before the end of the pixels.
    for (size_t keep : {size_t{3}, size_t{20}, whole.size() / 2, whole.size() * 3 / 4}) {
      const TBytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
      try {
        f.Decode(cut);
        ADD_FAILURE() << f.Name << " accepted " << keep << " of " << whole.size() << " bytes";
      } catch (const EInvalidGraphic& e) {
        EXPECT_NE(std::string(e.Message()).find(f.Name), std::string::npos) << e.Message();
      }
    }
  }
}

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, as PNG chunks use. 0u - (crc & 1) is
// all ones only when the low bit is set, so the polynomial is XORed in only then.
uint32_t Crc32(const Byte* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// Writes v most significant byte first, as PNG stores its numbers.
void PutBE32(Byte* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<Byte>(v >> (24 - 8 * i));
}

// Each file is valid except for a declared size far beyond its data, and every decoder must raise
// EInvalidGraphic.
TEST(ImageCodecsDamage, HugeDeclaredSizesAreRefusedBeforeAllocation) {
  const TPixelBuffer small = Sample(4, 4);
  // BMP: 100000 x 100000 in a 60-byte file.
  TBytes bmp = EncodeBmp(small, 24);
  const int32_t huge = 100000;
  // In a BMP file, width and height sit at offsets 18 and 22.
  std::memcpy(bmp.data() + 18, &huge, 4);
  std::memcpy(bmp.data() + 22, &huge, 4);
  EXPECT_THROW(DecodeBmp(bmp.data(), bmp.size()), EInvalidGraphic);

  // PNG: IHDR of 20000 x 20000 with a correct checksum.
  TBytes png = EncodePng(small);
  // After the 8-byte signature, IHDR has its length at 8, type at 12, width at 16 and height at
  // 20. The CRC covers the type and 13 data bytes (17 bytes from 12) and is stored at 29, so the
  // patch passes the checksum test.
  PutBE32(png.data() + 16, 20000);
  PutBE32(png.data() + 20, 20000);
  PutBE32(png.data() + 29, Crc32(png.data() + 12, 17));
  EXPECT_THROW(DecodePng(png.data(), png.size()), EInvalidGraphic);

  // JPEG: the frame header patched to 65535 x 65535.
  TBytes jpeg = EncodeJpeg(small, 90);
  // FF C0 is the baseline frame marker. After it come a 2-byte length, a precision byte, then
  // height and width at i + 5..8. The bound i + 8 < size keeps those writes inside the buffer.
  for (size_t i = 0; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = jpeg[i + 6] = jpeg[i + 7] = jpeg[i + 8] = 0xFF;
      break;
    }
  EXPECT_THROW(DecodeJpeg(jpeg.data(), jpeg.size()), EInvalidGraphic);

  // GIF: a logical screen of 60000 x 60000.
  TBytes gif = EncodeGif(small);
  // The GIF logical screen width and height are little-endian at 6..7 and 8..9, and 0xEA60 =
  // 60000.
  gif[6] = gif[8] = 0x60;
  gif[7] = gif[9] = 0xEA;
  EXPECT_THROW(DecodeGif(gif.data(), gif.size()), EInvalidGraphic);
}

// Sixteen bytes of text match no format's signature, and zero bytes must raise as well.
TEST(ImageCodecsDamage, WrongSignaturesAndEmptyInputRaise) {
  const Byte junk[16] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', 0, 0, 0, 0};
  EXPECT_THROW(DecodeBmp(junk, sizeof junk), EInvalidGraphic);
  EXPECT_THROW(DecodePng(junk, sizeof junk), EInvalidGraphic);
  EXPECT_THROW(DecodeJpeg(junk, sizeof junk), EInvalidGraphic);
  EXPECT_THROW(DecodeGif(junk, sizeof junk), EInvalidGraphic);
  EXPECT_THROW(ReadIconDirectory(junk, sizeof junk), EInvalidGraphic);
  EXPECT_THROW(ReadMetafileInfo(junk, sizeof junk), EInvalidGraphic);
  EXPECT_THROW(DecodeBmp(junk, 0), EInvalidGraphic);
}

}  // namespace
