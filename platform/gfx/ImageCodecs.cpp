// Shared parts of the image codecs: size limits, errors and the pixel buffer.
#include "platform/gfx/ImageCodecs.h"

#include <algorithm>
#include <string>

namespace vcl::imaging {

void RaiseInvalid(const char* format, const char* reason) {
  throw EInvalidGraphic(std::string(format) + " image: " + reason);
}

namespace {
// Budget for this thread only; it starts at MaxImageBytes, so without a TImageBytesLimit the
// scoped check refuses nothing more.
thread_local Int64 ScopedImageBytes = MaxImageBytes;
}  // namespace

TImageBytesLimit::TImageBytesLimit(Int64 maxBytes) : FSaved(ScopedImageBytes) {
  // Clamping to the saved value lets a nested scope only tighten: inside a 1 MB scope, asking for
  // 4 MB still leaves 1 MB. A negative request becomes 0.
  ScopedImageBytes = std::clamp<Int64>(maxBytes, 0, FSaved);
}

// Restores the enclosing budget, so scopes must end in reverse order of creation.
TImageBytesLimit::~TImageBytesLimit() { ScopedImageBytes = FSaved; }

void CheckImageSize(Int64 width, Int64 height, const char* format) {
  if (width < 0 || height < 0) RaiseInvalid(format, "negative dimensions");
  if (width > MaxImageSide || height > MaxImageSide)
    RaiseInvalid(format, "dimensions exceed 16384 pixels");
  // The side check runs first, so the product is at most 16384 x 16384 x 4 and cannot overflow.
  // 8192 x 8192 is exactly 256 MB and passes; 8193 x 8192 is refused.
  if (width * height * 4 > MaxImageBytes) RaiseInvalid(format, "picture exceeds 256 MB");
  if (width * height * 4 > ScopedImageBytes) RaiseInvalid(format, "picture exceeds the size allowed here");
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
