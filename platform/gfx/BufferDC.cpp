#include "platform/gfx/BufferDC.h"

#include <algorithm>

#include "platform/gfx/DeviceContextImpl.h"

namespace vcl {

namespace {

// The bitmap of the buffer last gone, kept for the next buffer of its size: a double-buffered
// window paints into a buffer of its client size at every paint, and a bitmap of that size
// allocated and freed each time costs more than the paint.
struct TSpareBitmap {
  HBITMAP Bitmap = 0;
  Integer Width = 0, Height = 0;
  UINT BitsPerPixel = 0;
};
TSpareBitmap spare;

HBITMAP TakeBitmap(Integer width, Integer height, UINT bitsPerPixel) {
  if (width <= 0 || height <= 0) return 0;
  if (spare.Bitmap && spare.Width == width && spare.Height == height && spare.BitsPerPixel == bitsPerPixel &&
      GetBitmapSurface(spare.Bitmap)) {
    const HBITMAP bitmap = spare.Bitmap;
    spare.Bitmap = 0;
    gdi::ClearBitmap(bitmap);  // as new
    return bitmap;
  }
  return CreateBitmap(width, height, 1, bitsPerPixel);
}

void KeepBitmap(HBITMAP bitmap, Integer width, Integer height, UINT bitsPerPixel) {
  if (spare.Bitmap) DeleteObject(spare.Bitmap);
  spare = {bitmap, width, height, bitsPerPixel};
}

}  // namespace

TBufferDC::TBufferDC(Integer width, Integer height, UINT bitsPerPixel)
    : FWidth(std::max(width, 0)),
      FHeight(std::max(height, 0)),
      FBitsPerPixel(bitsPerPixel),
      FDC(CreateCompatibleDC(0)),
      FBitmap(TakeBitmap(width, height, bitsPerPixel)) {
  if (FBitmap) FOldBitmap = SelectObject(FDC, FBitmap);
}

TBufferDC::~TBufferDC() {
  if (FOldBitmap) SelectObject(FDC, FOldBitmap);
  DeleteDC(FDC);
  if (FBitmap) KeepBitmap(FBitmap, FWidth, FHeight, FBitsPerPixel);
}

bool TBufferDC::CopyTo(HDC dc, Integer x, Integer y) const {
  return FBitmap && BitBlt(dc, x, y, FWidth, FHeight, FDC, 0, 0, SRCCOPY);
}

}  // namespace vcl
