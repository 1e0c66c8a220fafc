#include "platform/gfx/BufferDC.h"

#include <algorithm>

namespace vcl {

TBufferDC::TBufferDC(Integer width, Integer height, UINT bitsPerPixel)
    : FWidth(std::max(width, 0)),
      FHeight(std::max(height, 0)),
      FDC(CreateCompatibleDC(0)),
      FBitmap(width > 0 && height > 0 ? CreateBitmap(width, height, 1, bitsPerPixel) : 0) {
  if (FBitmap) FOldBitmap = SelectObject(FDC, FBitmap);
}

TBufferDC::~TBufferDC() {
  if (FOldBitmap) SelectObject(FDC, FOldBitmap);
  DeleteDC(FDC);
  if (FBitmap) DeleteObject(FBitmap);
}

bool TBufferDC::CopyTo(HDC dc, Integer x, Integer y) const {
  return FBitmap && BitBlt(dc, x, y, FWidth, FHeight, FDC, 0, 0, SRCCOPY);
}

}  // namespace vcl
