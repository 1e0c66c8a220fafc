// Image codecs: file bytes to and from a plain 32-bit pixel buffer.
//
// The graphic classes (Images.h) keep their pixels in device bitmaps; the codecs here know
// nothing of devices, so they can be tested and fuzzed on bytes alone. Every decoder checks
// the declared dimensions against the limits below before it allocates anything and raises
// EInvalidGraphic, naming the format, for corrupt or truncated input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

namespace vcl {

// A picture that cannot be read (corrupt, truncated, unsupported or too large).
VCL_EXCEPTION(EInvalidGraphic, Exception)
// An operation the graphic does not support in its current state.
VCL_EXCEPTION(EInvalidGraphicOperation, Exception)

namespace imaging {

// Largest picture a decoder accepts: 16384 pixels a side and 256 MB of 32-bit pixels.
// Declared sizes beyond these are refused before allocation, so a hostile header of a few
// bytes cannot make us reserve gigabytes.
constexpr Int64 MaxImageSide = 16384;
constexpr Int64 MaxImageBytes = Int64{256} * 1024 * 1024;

// Raises EInvalidGraphic "<format> image: ..." when w x h is negative or beyond the limits (and
// beyond a TImageBytesLimit in force on this thread).
void CheckImageSize(Int64 width, Int64 height, const char* format);

// While it lives, pictures decoded on this thread may hold at most maxBytes of 32-bit pixels
// (never more than MaxImageBytes): a caller that shows pictures small, such as a grid cell,
// refuses larger ones before their pixels are allocated. Scopes nest.
class TImageBytesLimit {
 public:
  explicit TImageBytesLimit(Int64 maxBytes);
  ~TImageBytesLimit();
  TImageBytesLimit(const TImageBytesLimit&) = delete;
  TImageBytesLimit& operator=(const TImageBytesLimit&) = delete;

 private:
  Int64 FSaved;
};
[[noreturn]] void RaiseInvalid(const char* format, const char* reason);

// Pixels are 0xAARRGGBB with straight (not premultiplied) alpha, rows top-down.
struct TPixelBuffer {
  Integer Width = 0;
  Integer Height = 0;
  std::vector<uint32_t> Pixels;
  // Bits per pixel as stored in the source (1, 4, 8, 16, 24 or 32).
  Integer BitsPerPixel = 32;
  // The colour table of a palette-based source (0x00RRGGBB), empty otherwise.
  std::vector<uint32_t> Palette;
  // True when some pixel is not fully opaque.
  bool HasAlpha = false;

  void Resize(Integer width, Integer height, uint32_t fill = 0);
  uint32_t& At(Integer x, Integer y) { return Pixels[static_cast<size_t>(y) * Width + x]; }
  uint32_t At(Integer x, Integer y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
  void UpdateHasAlpha();
};

// ---- BMP (own code) -------------------------------------------------------------------------

// A whole .bmp file ("BM" header).
TPixelBuffer DecodeBmp(const Byte* data, size_t size);
// A device-independent bitmap without the file header (info header, colours, bits). With
// iconMask the height is doubled and followed by a 1-bit AND mask, as inside .ico files.
TPixelBuffer DecodeDib(const Byte* data, size_t size, bool iconMask, const char* format);
// Writes a .bmp file: 1, 4 or 8 bits with the given palette (pixels take the nearest entry),
// 24 bits, or 32 bits with alpha.
TBytes EncodeBmp(const TPixelBuffer& image, Integer bitsPerPixel,
                 const std::vector<uint32_t>& palette = {});
// The platform's default colour table for 1, 4 (the 16 VGA colours) or 8 bits per pixel.
std::vector<uint32_t> StandardPalette(Integer bitsPerPixel);
// Index of the palette entry nearest to an 0x..RRGGBB colour (alpha ignored).
size_t NearestPaletteIndex(const std::vector<uint32_t>& palette, uint32_t rgb);

// ---- PNG, JPEG, GIF (libpng, libjpeg, giflib) -------------------------------------------------

TPixelBuffer DecodePng(const Byte* data, size_t size);
TBytes EncodePng(const TPixelBuffer& image);
TPixelBuffer DecodeJpeg(const Byte* data, size_t size);
// quality 1..100.
TBytes EncodeJpeg(const TPixelBuffer& image, Integer quality);
// The first frame composed on the logical screen; transparent where the frame leaves it.
// frameCount receives the number of frames in the file when not nil.
TPixelBuffer DecodeGif(const Byte* data, size_t size, Integer* frameCount = nullptr);
TBytes EncodeGif(const TPixelBuffer& image);

// ---- Icons --------------------------------------------------------------------------------

struct TIconEntry {
  Integer Width = 0;
  Integer Height = 0;
  Integer BitsPerPixel = 0;
  size_t Offset = 0;
  size_t Size = 0;
};
// The directory of a .ico (or .cur) file; validated against the file's size.
std::vector<TIconEntry> ReadIconDirectory(const Byte* data, size_t size);
// Decodes one entry (a DIB with AND mask, or an embedded PNG).
TPixelBuffer DecodeIconEntry(const Byte* data, size_t size, const TIconEntry& entry);
// A one-image .ico holding the picture as 32-bit DIB with an AND mask.
TBytes EncodeIcon(const TPixelBuffer& image);

// ---- Metafiles ----------------------------------------------------------------------------

// Bounds of a placeable WMF (D7 CD C6 9A) or an enhanced metafile, in pixels at 96 dpi.
struct TMetafileInfo {
  Integer Width = 0;
  Integer Height = 0;
  bool Enhanced = false;
};
TMetafileInfo ReadMetafileInfo(const Byte* data, size_t size);

// ---- Helpers shared by the codecs ----------------------------------------------------------

// Little-endian readers that never read past the end (the caller checks the length).
inline uint16_t ReadLE16(const Byte* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t ReadLE32(const Byte* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void WriteLE16(TBytes& out, uint32_t v) {
  out.push_back(static_cast<Byte>(v));
  out.push_back(static_cast<Byte>(v >> 8));
}
inline void WriteLE32(TBytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<Byte>(v >> (8 * i)));
}

}  // namespace imaging
}  // namespace vcl
