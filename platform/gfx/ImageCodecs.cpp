// Shared parts of the image codecs: size limits, errors and the pixel buffer.
#include "platform/gfx/ImageCodecs.h"

#include <string>

namespace vcl::imaging {

void RaiseInvalid(const char* format, const char* reason) {
  throw EInvalidGraphic(std::string(format) + " image: " + reason);
}

void CheckImageSize(Int64 width, Int64 height, const char* format) {
  if (width < 0 || height < 0) RaiseInvalid(format, "negative dimensions");
  if (width > MaxImageSide || height > MaxImageSide)
    RaiseInvalid(format, "dimensions exceed 16384 pixels");
  if (width * height * 4 > MaxImageBytes) RaiseInvalid(format, "picture exceeds 256 MB");
}

void TPixelBuffer::Resize(Integer width, Integer height, uint32_t fill) {
  CheckImageSize(width, height, "Bitmap");
  Width = width;
  Height = height;
  Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

void TPixelBuffer::UpdateHasAlpha() {
  HasAlpha = false;
  for (uint32_t p : Pixels)
    if ((p >> 24) != 0xFF) {
      HasAlpha = true;
      return;
    }
}

}  // namespace vcl::imaging
