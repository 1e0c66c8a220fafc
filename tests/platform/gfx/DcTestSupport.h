// Helpers of the graphics tests: a memory DC on a bitmap, and pixel reading that ignores the
// DC's clip.
#pragma once
#include <gtest/gtest.h>

#include "platform/gfx/Graphics.h"

namespace gfxtest {
using namespace vcl;

class TMemoryDC {
 public:
  TMemoryDC(Integer width, Integer height, UINT bitsPerPixel = 24, TColorRef fill = 0xFFFFFF)
      : FBuffer(width, height, bitsPerPixel), Dc(FBuffer.DC()), Bitmap(FBuffer.Bitmap()) {
    HBRUSH b = CreateSolidBrush(fill);
    FillRect(Dc, Rect(0, 0, width, height), b);
    DeleteObject(b);
  }

  // The colour of a bitmap pixel, whatever the DC's clip, origin or layout.
  TColorRef Pixel(Integer x, Integer y) const {
    cairo_surface_t* s = GetBitmapSurface(Bitmap);
    cairo_surface_flush(s);
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                        cairo_image_surface_get_stride(s) * y);
    const uint32_t p = row[x];
    return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
  }
  // Number of pixels in r that are not `color`.
  Integer CountOther(const TRect& r, TColorRef color) const {
    Integer n = 0;
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x) n += Pixel(x, y) != color;
    return n;
  }
  // Bounding box of the pixels that are not `color` (empty when none).
  TRect InkBounds(TColorRef color) const {
    cairo_surface_t* s = GetBitmapSurface(Bitmap);
    const Integer w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    TRect box;
    for (Integer y = 0; y < h; ++y)
      for (Integer x = 0; x < w; ++x)
        if (Pixel(x, y) != color) UnionRect(box, box, Rect(x, y, x + 1, y + 1));
    return box;
  }


 private:
  TBufferDC FBuffer;

 public:
  const HDC Dc;
  const HBITMAP Bitmap;
};

constexpr TColorRef White = 0xFFFFFF;
constexpr TColorRef Black = 0;
constexpr TColorRef Red = 0x0000FF;
constexpr TColorRef Blue = 0xFF0000;

}  // namespace gfxtest
