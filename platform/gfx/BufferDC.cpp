#include "platform/gfx/BufferDC.h"

#include <algorithm>

#include "platform/gfx/DeviceContextImpl.h"
#include "platform/gfx/PendingFill.h"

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

HBITMAP TakeBitmap(Integer width, Integer height, UINT bitsPerPixel, bool cleared = true) {
  if (width <= 0 || height <= 0) return 0;
  if (spare.Surface && spare.Width == width && spare.Height == height && spare.BitsPerPixel == bitsPerPixel) {
    const HBITMAP bitmap = CreateBitmapFromSurface(spare.Surface, bitsPerPixel == 1);
    cairo_surface_destroy(spare.Surface);
    spare.Surface = nullptr;
    if (bitmap) {
      if (cleared) gdi::ClearBitmap(bitmap);  // as new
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

// A bitmap over the pixels of target's rectangle (0, 0, width, height) when target is a window
// DC that draws all of it: no mirroring, no moved origin, its clip that whole rectangle. Nil
// otherwise.
HBITMAP BitmapOverTarget(HDC target, Integer width, Integer height, bool opaquePaint) {
  gdi::TDcObj* d = gdi::FindDc(target);
  if (!d || d->Type != gdi::TDcType::Target || !d->Surface || d->Mono || d->Mirrored() || width <= 0 || height <= 0 ||
      cairo_image_surface_get_format(d->Surface) != CAIRO_FORMAT_RGB24)
    return 0;
  const TRect area = d->ToSurface(TRect(0, 0, width, height));
  if (area != Bounds(d->Area.Left, d->Area.Top, width, height)) return 0;
  if (!d->ReachableRegion().Covers(area)) return 0;
  // The buffer sets every pixel of the area: a window surface's pending fill skips it.
  ClaimPending(d->Surface, area);
  cairo_surface_flush(d->Surface);
  const int stride = cairo_image_surface_get_stride(d->Surface);
  unsigned char* pixels = cairo_image_surface_get_data(d->Surface) + static_cast<ptrdiff_t>(stride) * area.Top +
                          static_cast<ptrdiff_t>(area.Left) * 4;
  cairo_surface_t* view = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, height, stride);
  // The view holds the window's surface while it lives (a window resized inside its paint
  // replaces its surface).
  static const cairo_user_data_key_t kViewed{};
  cairo_surface_t* viewed = cairo_surface_reference(d->Surface);
  if (cairo_surface_status(view) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(view, &kViewed, viewed,
                                  [](void* s) { cairo_surface_destroy(static_cast<cairo_surface_t*>(s)); }) !=
          CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(viewed);
    cairo_surface_destroy(view);
    return 0;
  }
  const HBITMAP bitmap = CreateBitmapFromSurface(view);
  cairo_surface_destroy(view);
  if (bitmap && !opaquePaint) gdi::ClearBitmap(bitmap);  // as new
  return bitmap;
}

}  // namespace

TBufferDC::TBufferDC(HDC target, Integer width, Integer height, bool opaquePaint)
    : FWidth(std::max(width, 0)),
      FHeight(std::max(height, 0)),
      FBitsPerPixel(24),
      FDC(CreateCompatibleDC(0)),
      FBitmap(BitmapOverTarget(target, width, height, opaquePaint)) {
  if (FBitmap) {
    FInPlaceTarget = target;
  } else {
    // A target that shows none of the buffer never shows what it starts with either.
    const gdi::TDcObj* d = gdi::FindDc(target);
    FBitmap = TakeBitmap(width, height, FBitsPerPixel, !d || !d->ReachableRegion().IsEmpty());
  }
  if (FBitmap) FOldBitmap = SelectObject(FDC, FBitmap);
}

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
    if (!InPlace()) KeepPixels(FBitmap, FWidth, FHeight, FBitsPerPixel);
    DeleteObject(FBitmap);
  }
}

bool TBufferDC::CopyTo(HDC dc, Integer x, Integer y) const {
  if (InPlace() && dc == FInPlaceTarget && x == 0 && y == 0) {
    // Already there: the window's surface only learns that its pixels changed.
    if (gdi::TDcObj* d = gdi::FindDc(dc); d && d->Surface) cairo_surface_mark_dirty(d->Surface);
    return true;
  }
  return FBitmap && BitBlt(dc, x, y, FWidth, FHeight, FDC, 0, 0, SRCCOPY);
}

}  // namespace vcl
