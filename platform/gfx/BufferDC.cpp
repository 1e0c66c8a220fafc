#include "platform/gfx/BufferDC.h"

#include <algorithm>

#include "platform/gfx/DeviceContextImpl.h"

namespace vcl {

namespace {

// The pixels of the buffer last gone, kept for the next buffer of its size: a double-buffered
// window paints into a buffer of its client size at every paint, and pixels of that size
// allocated and freed each time cost more than the paint. The bitmap itself goes with its
// buffer; the next one is a new bitmap over the kept surface.
struct TSpareSurface {
  cairo_surface_t* Surface = nullptr;  // one reference held
  Integer Width = 0, Height = 0;
  UINT BitsPerPixel = 0;
};
TSpareSurface spare;

HBITMAP TakeBitmap(Integer width, Integer height, UINT bitsPerPixel) {
  if (width <= 0 || height <= 0) return 0;
  if (spare.Surface && spare.Width == width && spare.Height == height && spare.BitsPerPixel == bitsPerPixel) {
    const HBITMAP bitmap = CreateBitmapFromSurface(spare.Surface, bitsPerPixel == 1);
    cairo_surface_destroy(spare.Surface);
    spare.Surface = nullptr;
    if (bitmap) {
      gdi::ClearBitmap(bitmap);  // as new
      return bitmap;
    }
  }
  return CreateBitmap(width, height, 1, bitsPerPixel);
}

void KeepPixels(HBITMAP bitmap, Integer width, Integer height, UINT bitsPerPixel) {
  cairo_surface_t* surface = GetBitmapSurface(bitmap);
  if (!surface) return;
  cairo_surface_reference(surface);
  if (spare.Surface) cairo_surface_destroy(spare.Surface);
  spare = {surface, width, height, bitsPerPixel};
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
  if (FBitmap) {
    KeepPixels(FBitmap, FWidth, FHeight, FBitsPerPixel);
    DeleteObject(FBitmap);
  }
}

bool TBufferDC::CopyTo(HDC dc, Integer x, Integer y) const {
  return FBitmap && BitBlt(dc, x, y, FWidth, FHeight, FDC, 0, 0, SRCCOPY);
}

}  // namespace vcl
