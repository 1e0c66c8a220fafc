/*
 * Keeps the not-yet-written part of an image surface as a region, together with the single pixel
 * value meant for it, attached to the surface as Cairo user data. CreatePendingSurface marks the
 * whole surface pending. FillPending writes that value into the still-pending part, or into all of
 * it, and ClaimPending drops a rectangle without writing it. After each of these the record is
 * detached once its region is empty, so HasPending only has to check whether a record is attached.
 */
#include "platform/gfx/PendingFill.h"

#include <algorithm>

#include "platform/gfx/DeviceContextImpl.h"
#include "platform/gfx/FilledSurface.h"

namespace vcl {

namespace {

struct TPending {
  uint32_t Pixel;
  TRegion Rects;  // surface coordinates
};

// Cairo tells user data apart by the key's address, so this object serves only as a unique
// identity.
const cairo_user_data_key_t kPending{};

TPending* PendingOf(cairo_surface_t* surface) {
  return surface ? static_cast<TPending*>(cairo_surface_get_user_data(surface, &kPending)) : nullptr;
}

// Nothing left to fill: the surface forgets it was pending.
void DropIfDone(cairo_surface_t* surface, TPending* pending) {
  if (pending->Rects.IsEmpty()) cairo_surface_set_user_data(surface, &kPending, nullptr, nullptr);
}

void FillRects(cairo_surface_t* surface, const TRegion& rects, uint32_t pixel) {
  if (rects.IsEmpty()) return;
  // The pixels are written straight into the surface's memory, so Cairo is flushed first and told
  // afterwards that the surface is dirty; this keeps Cairo's view of the pixels in step.
  cairo_surface_flush(surface);
  for (const TRect& r : rects.Rects())
    for (Integer y = r.Top; y < r.Bottom; ++y) {
      uint32_t* row = gdi::PixelRow(surface, y);
      // Right and Bottom are exclusive, so a rectangle from 0 to 4 writes four pixels per row.
      std::fill(row + r.Left, row + r.Right, pixel);
    }
  cairo_surface_mark_dirty(surface);
}

}  // namespace

cairo_surface_t* CreatePendingSurface(cairo_format_t format, Integer width, Integer height, uint32_t pixel) {
  cairo_surface_t* s = CreateUnsetSurface(format, width, height);
  if (!s) return nullptr;
  auto* pending = new TPending{pixel, TRegion(TRect(0, 0, width, height))};
  // If Cairo cannot hold the record, the surface is filled at once, so callers still see the
  // colour, only with nothing pending.
  if (cairo_surface_set_user_data(s, &kPending, pending, [](void* p) { delete static_cast<TPending*>(p); }) !=
      CAIRO_STATUS_SUCCESS) {
    delete pending;
    FillRects(s, TRegion(TRect(0, 0, width, height)), pixel);
  }
  return s;
}

void FillPending(cairo_surface_t* surface, const TRegion& part) {
  TPending* pending = PendingOf(surface);
  if (!pending || part.IsEmpty()) return;
  // The pending region is copied and then cut down to the requested part, so the pixels outside
  // that part stay pending.
  TRegion now = pending->Rects;
  now.Intersect(part);
  if (now.IsEmpty()) return;
  FillRects(surface, now, pending->Pixel);
  pending->Rects.Subtract(now);
  DropIfDone(surface, pending);
}

void FillPending(cairo_surface_t* surface) {
  TPending* pending = PendingOf(surface);
  if (!pending) return;
  FillRects(surface, pending->Rects, pending->Pixel);
  pending->Rects.Clear();
  DropIfDone(surface, pending);
}

void ClaimPending(cairo_surface_t* surface, const TRect& rect) {
  TPending* pending = PendingOf(surface);
  if (!pending) return;
  pending->Rects.Subtract(rect);
  DropIfDone(surface, pending);
}

bool HasPending(cairo_surface_t* surface) { return PendingOf(surface) != nullptr; }

}  // namespace vcl
