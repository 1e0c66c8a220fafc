// PNG through libpng's simplified API, which reports errors by result instead of longjmp.
#include <png.h>

#include <cstring>
#include <string>

#include "platform/gfx/ImageCodecs.h"

namespace vcl::imaging {
namespace {

// libpng's message is copied before png_image_free, because it is stored inside image. Freeing
// here releases libpng's state on every failing path.
[[noreturn]] void Fail(png_image& image, const char* fallback) {
  const std::string reason = image.message[0] ? image.message : fallback;
  png_image_free(&image);
  RaiseInvalid("PNG", reason.c_str());
}

}  // namespace

TPixelBuffer DecodePng(const Byte* data, size_t size) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) RaiseInvalid("PNG", "not a PNG file");
  png_image image;
  // The simplified API needs the structure zeroed, with only version set, before reading or
  // writing begins.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) Fail(image, "unreadable header");
  // The flags are read now, while image.format still describes the file; it is overwritten below.
  // An RGBA file therefore records 32 bits per pixel and an RGB file 24, even though the pixels
  // are always decoded as BGRA.
  const bool palette = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // A raising CheckImageSize would leave the reading state allocated, so it is freed before the
  // exception goes on.
  try {
    CheckImageSize(image.width, image.height, "PNG");
  } catch (...) {
    png_image_free(&image);
    throw;
  }
  TPixelBuffer out;
  out.Width = static_cast<Integer>(image.width);
  out.Height = static_cast<Integer>(image.height);
  out.Pixels.resize(static_cast<size_t>(out.Width) * out.Height);
  out.BitsPerPixel = palette ? 8 : (alpha ? 32 : 24);
  // BGRA bytes are 0xAARRGGBB words on a little-endian machine.
  image.format = PNG_FORMAT_BGRA;
  // Stride 0 lets libpng pack the rows tightly, at width×4 bytes each, which fits one uint32_t per
  // pixel.
  if (!png_image_finish_read(&image, nullptr, out.Pixels.data(), 0, nullptr))
    Fail(image, "corrupt or truncated data");
  out.UpdateHasAlpha();
  return out;
}

TBytes EncodePng(const TPixelBuffer& source) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(source.Width);
  image.height = static_cast<png_uint_32>(source.Height);
  if (source.Width == 0 || source.Height == 0)
    throw EInvalidGraphicOperation("PNG image: cannot save an empty picture");
  // Opaque pictures are written without an alpha channel.
  const void* pixels = source.Pixels.data();
  std::vector<Byte> rgb;
  // An opaque picture is written as BGR. Each word is split low byte first, so 0xFF102030 gives
  // the bytes 30 20 10, and the alpha byte is dropped.
  if (source.HasAlpha) {
    image.format = PNG_FORMAT_BGRA;
  } else {
    image.format = PNG_FORMAT_BGR;
    rgb.reserve(source.Pixels.size() * 3);
    for (uint32_t px : source.Pixels) {
      rgb.push_back(static_cast<Byte>(px));
      rgb.push_back(static_cast<Byte>(px >> 8));
      rgb.push_back(static_cast<Byte>(px >> 16));
    }
    pixels = rgb.data();
  }
  png_alloc_size_t length = 0;
  // The first call, with no buffer, only reports the size needed in length. The second call writes
  // into a buffer of that size, and the resize trims it to the bytes actually written.
  if (!png_image_write_to_memory(&image, nullptr, &length, 0, pixels, 0, nullptr))
    Fail(image, "cannot encode");
  TBytes out(length);
  if (!png_image_write_to_memory(&image, out.data(), &length, 0, pixels, 0, nullptr))
    Fail(image, "cannot encode");
  out.resize(length);
  return out;
}

}  // namespace vcl::imaging
