// Blits with raster operations, transparent and alpha blits, and rectangle gradients.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gfx/DeviceContextImpl.h"
#include "platform/gfx/PendingFill.h"

namespace vcl {

using namespace gdi;

namespace {

// Switch read by GradientFill and GradientFillAvailable and set only by SetGradientFillAvailable;
// while it is false, GradientFill returns false before looking at the DC or the mesh.
bool GradientsAvailable = true;

// True when a ternary raster operation reads the source.
bool UsesSource(DWORD rop) { return (((rop >> 2) ^ rop) & 0x330000) != 0; }

// Blit rectangles as MakeGeometry leaves them: both hold non-negative extents, and a mirror asked
// for through negative widths or heights survives only as FlipX or FlipY.
struct TBlitGeometry {
  TRect Dest;        // normalised logical destination
  TRect Src;         // normalised logical source
  // True when exactly one of the destination and source widths is negative; two negatives cancel,
  // so w = -10 with sw = -10 copies unmirrored.
  bool FlipX = false;
  bool FlipY = false;
};

// Visits every visible destination pixel with the source pixel that lands on it (nearest).
// op(dest, src, srcPixel) returns the new destination pixel; src is nil without a source.
template <class Op>
void BlitPixels(TDcObj& d, TDcObj* s, const TBlitGeometry& g, Op&& op) {
  const Integer dw = g.Dest.Width(), dh = g.Dest.Height();
  const Integer sw = g.Src.Width(), sh = g.Src.Height();
  // Nothing is drawn for an empty destination, nor for an empty source when there is one; this
  // also keeps dw and dh, the divisors below, positive.
  if (dw <= 0 || dh <= 0 || (s && (sw <= 0 || sh <= 0))) return;
  // A mirrored DC flips everything it draws; with LAYOUT_BITMAPORIENTATIONPRESERVED the horizontal
  // flip is toggled once more, through the FlipX comparison below, so bitmaps keep their
  // orientation.
  const bool preserve = (d.S.Layout & LAYOUT_BITMAPORIENTATIONPRESERVED) && d.Mirrored();
  // Only pixels inside both the source surface and the source DC's Area are read; a destination
  // pixel whose source falls outside them is left untouched.
  const TRect srcBounds = s ? IntersectionOf(SurfaceBounds(s->Surface), s->Area) : TRect();
  if (s) {
    FillPending(s->Surface);  // read beyond the source DC's clip
    cairo_surface_flush(s->Surface);
  }
  ForEachSpan(d, d.ToSurface(g.Dest), [&](uint32_t* row, Integer x0, Integer x1, Integer y) {
    for (Integer x = x0; x < x1; ++x) {
      // The surface pixel goes back to logical coordinates and then to an offset from the
      // destination's top-left corner, reversed on each flipped axis.
      const TPoint l = d.FromSurface(x, y);
      Int64 ix = Int64{l.X} - g.Dest.Left, iy = Int64{l.Y} - g.Dest.Top;
      if (g.FlipX != preserve) ix = dw - 1 - ix;
      if (g.FlipY) iy = dh - 1 - iy;
      uint32_t sp = 0;
      if (s) {
        // Nearest-neighbour sampling at pixel centres: source index = (2i + 1) * sw / (2 * dw).
        // With dw = 4 and sw = 2, i = 0..3 gives 0, 0, 1, 1. Int64 keeps the products from
        // overflowing.
        const auto lx = static_cast<Integer>(g.Src.Left + (ix * 2 + 1) * sw / (2 * Int64{dw}));
        const auto ly = static_cast<Integer>(g.Src.Top + (iy * 2 + 1) * sh / (2 * Int64{dh}));
        const TPoint sp2 = s->ToSurface(lx, ly);
        if (!srcBounds.Contains(sp2)) continue;
        sp = PixelRow(s->Surface, sp2.Y)[sp2.X];
      }
      // Without a source, op receives 0 as the source pixel.
      row[x] = op(row[x], sp);
    }
  });
}

// Fills g from signed extents. It returns false when the destination width or height is zero, and
// callers treat that as success with nothing drawn.
bool MakeGeometry(Integer x, Integer y, Integer w, Integer h, Integer sx, Integer sy, Integer sw, Integer sh,
                  TBlitGeometry& g) {
  if (w == 0 || h == 0) return false;
  // Normalising: x = 10, w = -4 gives Left 6, Right 10.
  g.Dest = TRect(std::min(x, x + w), std::min(y, y + h), std::max(x, x + w), std::max(y, y + h));
  g.Src = TRect(std::min(sx, sx + sw), std::min(sy, sy + sh), std::max(sx, sx + sw), std::max(sy, sy + sh));
  g.FlipX = (w < 0) != (sw < 0);
  g.FlipY = (h < 0) != (sh < 0);
  return true;
}

// A source pixel as the destination sees it: monochrome sources take the destination's text
// (black) and background (white) colours; colour sources going into monochrome become white
// where they have the source's background colour.
uint32_t ConvertSource(uint32_t sp, const TDcObj& d, const TDcObj& s) {
  // A monochrome source pixel with any RGB bit set takes the destination's background colour, and
  // a zero pixel takes its text colour.
  if (s.Mono && !d.Mono) return (sp & 0xFFFFFF) ? PixelOf(d.S.BkColor) : PixelOf(d.S.TextColor);
  if (!s.Mono && d.Mono)
    return ReadPixel(sp, SurfaceHasAlpha(s.Surface)) == s.S.BkColor ? 0xFFFFFFFFu : 0xFF000000u;
  return sp;
}

// The common case: same size, nothing mirrored, plain copy; rows are copied whole.
bool FastCopy(TDcObj& d, TDcObj& s, const TBlitGeometry& g) {
  // Any flip, mirrored DC, mono mismatch or size change returns false, and the caller then takes
  // the per-pixel path.
  if (g.FlipX || g.FlipY || d.Mirrored() || s.Mirrored() || d.Mono != s.Mono || g.Dest.Size() != g.Src.Size())
    return false;
  const TRect dr = d.ToSurface(g.Dest);
  const TRect sr = s.ToSurface(g.Src);
  // Offset from destination surface to source surface; srcBounds is moved by it into destination
  // coordinates, so intersecting it with dr keeps only readable source pixels.
  const Integer offX = sr.Left - dr.Left, offY = sr.Top - dr.Top;
  TRect srcBounds = IntersectionOf(SurfaceBounds(s.Surface), s.Area);
  OffsetRect(srcBounds, -offX, -offY);
  // A source without alpha copied into a surface with alpha gets its alpha forced to 0xFF, so
  // copied pixels are opaque.
  const bool fixAlpha = SurfaceHasAlpha(d.Surface) && !SurfaceHasAlpha(s.Surface);
  FillPending(s.Surface);  // read beyond the source DC's clip
  cairo_surface_flush(s.Surface);
  if (s.Surface == d.Surface) {
    // Overlapping copy inside one surface: go through a copy of the source rows.
    std::vector<uint32_t> buffer;
    ForEachSpan(d, IntersectionOf(dr, srcBounds), [&](uint32_t* row, Integer x0, Integer x1, Integer yy) {
      const uint32_t* src = PixelRow(s.Surface, yy + offY) + x0 + offX;
      buffer.assign(src, src + (x1 - x0));
      std::memmove(row + x0, buffer.data(), buffer.size() * sizeof(uint32_t));
    });
    return true;
  }
  ForEachSpan(d, IntersectionOf(dr, srcBounds), [&](uint32_t* row, Integer x0, Integer x1, Integer yy) {
    const uint32_t* src = PixelRow(s.Surface, yy + offY) + x0 + offX;
    if (fixAlpha)
      for (Integer i = x0; i < x1; ++i) row[i] = src[i - x0] | 0xFF000000u;
    else
      std::memcpy(row + x0, src, static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
  });
  return true;
}

}  // namespace

// Resolves the destination, and the source only when the raster operation reads it. It then tries
// the row-copy path for SRCCOPY, blits from a snapshot when source and destination share a
// surface, and otherwise combines pixels through Rop3. It returns false only when a needed DC or
// surface is missing.
bool StretchBlt(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src, Integer srcX,
                Integer srcY, Integer srcWidth, Integer srcHeight, DWORD rop) {
  auto* d = FindDc(dest);
  if (!d || !d->Surface) return false;
  TDcObj* s = nullptr;
  if (UsesSource(rop)) {
    s = FindDc(src);
    if (!s || !s->Surface) return false;
  }
  TBlitGeometry g;
  // Without a source, the source extents are taken from the destination, so the flips stay off and
  // the geometry is still valid.
  if (!MakeGeometry(x, y, width, height, srcX, srcY, s ? srcWidth : width, s ? srcHeight : height, g)) return true;
  if (rop == SRCCOPY && s && FastCopy(*d, *s, g)) return true;
  // The ternary operation index is bits 16 to 23 of rop; 0xCC is a plain source copy.
  const auto code = static_cast<uint8_t>(rop >> 16);
  // Any non-null brush acts as a solid pattern of its colour; a null brush gives pattern 0.
  const uint32_t pattern = d->S.Brush.lbStyle == BS_NULL ? 0 : PixelOf(d->S.Brush.lbColor);
  if (s && s->Surface == d->Surface) {
    // Reading and writing one surface: blit from a snapshot of it.
    FillPending(s->Surface);
    cairo_surface_flush(s->Surface);
    const TRect b = SurfaceBounds(s->Surface);
    // A full copy of the source surface, so every read sees the pixels from before this blit
    // changed any. The flush before the direct reads and mark_dirty after writing into the copy
    // keep Cairo in step.
    cairo_surface_t* copy = cairo_image_surface_create(cairo_image_surface_get_format(s->Surface), b.Width(), b.Height());
    cairo_surface_flush(copy);
    for (Integer yy = 0; yy < b.Height(); ++yy)
      std::memcpy(PixelRow(copy, yy), PixelRow(s->Surface, yy), static_cast<size_t>(b.Width()) * 4);
    cairo_surface_mark_dirty(copy);
    // The snapshot takes the source's DC state and Area, so ConvertSource and the bounds check
    // behave as they would for the real source.
    TDcObj snapshot;
    snapshot.S = s->S;
    snapshot.SetSurface(copy, s->Area, s->Mono);
    cairo_surface_destroy(copy);
    BlitPixels(*d, &snapshot, g, [&](uint32_t dp, uint32_t sp) {
      return 0xFF000000u | Rop3(code, pattern, ConvertSource(sp, *d, snapshot), dp);
    });
    return true;
  }
  if (s)
    BlitPixels(*d, s, g, [&](uint32_t dp, uint32_t sp) {
      // For a plain copy the source's own alpha is kept when it has one; every other operation
      // writes opaque pixels.
      if (code == 0xCC) return ConvertSource(sp, *d, *s) | (SurfaceHasAlpha(s->Surface) ? 0u : 0xFF000000u);
      return 0xFF000000u | Rop3(code, pattern, ConvertSource(sp, *d, *s), dp);
    });
  else
    BlitPixels(*d, nullptr, g, [&](uint32_t dp, uint32_t) { return 0xFF000000u | Rop3(code, pattern, 0, dp); });
  return true;
}

bool BitBlt(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src, Integer srcX, Integer srcY,
            DWORD rop) {
  return StretchBlt(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

// Copies with nearest-neighbour scaling and skips source pixels of the transparent colour; source
// and destination must be different surfaces, otherwise it returns false.
bool TransparentBlt(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src, Integer srcX,
                    Integer srcY, Integer srcWidth, Integer srcHeight, TColorRef transparent) {
  auto* d = FindDc(dest);
  auto* s = FindDc(src);
  if (!d || !s || !d->Surface || !s->Surface || s->Surface == d->Surface) return false;
  TBlitGeometry g;
  if (!MakeGeometry(x, y, width, height, srcX, srcY, srcWidth, srcHeight, g)) return true;
  // The key is compared with each source pixel's RGB as ReadPixel returns it; system colours are
  // resolved first through ColorToRGB.
  const TColorRef key = ColorToRGB(static_cast<TColor>(transparent)) & 0xFFFFFF;
  const bool alpha = SurfaceHasAlpha(s->Surface);
  BlitPixels(*d, s, g, [&](uint32_t dp, uint32_t sp) {
    if (ReadPixel(sp, alpha) == key) return dp;
    return 0xFF000000u | ConvertSource(sp, *d, *s);
  });
  return true;
}

// Only source-over blending is done; negative extents (mirroring) and a shared surface are refused
// with false.
bool AlphaBlend(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src, Integer srcX, Integer srcY,
                Integer srcWidth, Integer srcHeight, BLENDFUNCTION blend) {
  auto* d = FindDc(dest);
  auto* s = FindDc(src);
  if (!d || !s || !d->Surface || !s->Surface || s->Surface == d->Surface || blend.BlendOp != AC_SRC_OVER) return false;
  if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) return false;
  TBlitGeometry g;
  if (!MakeGeometry(x, y, width, height, srcX, srcY, srcWidth, srcHeight, g)) return true;
  const uint32_t constant = blend.SourceConstantAlpha;
  // Per-pixel alpha needs both AC_SRC_ALPHA and a source surface with alpha; otherwise each source
  // pixel counts as alpha 255.
  const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) && SurfaceHasAlpha(s->Surface);
  const bool destAlpha = SurfaceHasAlpha(d->Surface);
  BlitPixels(*d, s, g, [&](uint32_t dp, uint32_t sp) {
    // Premultiplied source scaled by the constant alpha, over the destination.
    const uint32_t sa = perPixel ? sp >> 24 : 255;
    // Effective source alpha, rounded: sa = 255 with constant 128 gives (32640 + 127) / 255 = 128.
    const uint32_t a = (sa * constant + 127) / 255;
    auto ch = [&](int shift) {
      const uint32_t sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
      // Per-pixel sources are already premultiplied and are scaled by the constant alone; others
      // are scaled by a. With sc = 200 and a = 128 this gives 100, and over dc = 100 it adds
      // (12700 + 127) / 255 = 50, giving 150.
      const uint32_t scaled = perPixel ? (sc * constant + 127) / 255 : (sc * a + 127) / 255;
      return std::min<uint32_t>(255, scaled + (dc * (255 - a) + 127) / 255);
    };
    const uint32_t da = destAlpha ? dp >> 24 : 255;
    // A destination without alpha counts as 255, so its result alpha stays 255.
    const uint32_t outA = std::min<uint32_t>(255, a + (da * (255 - a) + 127) / 255);
    return (outA << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
  });
  return true;
}

bool GradientFillAvailable() { return GradientsAvailable; }
void SetGradientFillAvailable(bool available) { GradientsAvailable = available; }

// Handles only the two rectangle modes and reads mesh as GRADIENT_RECT entries; an out-of-range
// vertex index returns false after the earlier rectangles have already been drawn.
bool GradientFill(HDC dc, const TRIVERTEX* vertices, Cardinal vertexCount, const void* mesh, Cardinal meshCount,
                  UINT mode) {
  if (!GradientsAvailable) return false;
  auto* d = FindDc(dc);
  if (!d || !d->Surface || !vertices || !mesh) return false;
  if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V) return false;
  const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
  for (Cardinal m = 0; m < meshCount; ++m) {
    if (rects[m].UpperLeft >= vertexCount || rects[m].LowerRight >= vertexCount) return false;
    const TRIVERTEX& v0 = vertices[rects[m].UpperLeft];
    const TRIVERTEX& v1 = vertices[rects[m].LowerRight];
    // The vertices may be given in any order; a rectangle with zero width or height is skipped.
    const TRect r(std::min(v0.x, v1.x), std::min(v0.y, v1.y), std::max(v0.x, v1.x), std::max(v0.y, v1.y));
    if (r.IsEmpty()) continue;
    const bool horizontal = mode == GRADIENT_FILL_RECT_H;
    const Int64 span = horizontal ? r.Width() : r.Height();
    // Position 0 has vertex 0's colour and position span - 1 vertex 1's, both exactly.
    const bool reversed = horizontal ? v0.x > v1.x : v0.y > v1.y;
    auto channel = [&](COLOR16 a, COLOR16 b, Int64 i) {
      // Linear interpolation of the 16-bit channel, keeping its high byte. For a span of 3 from
      // 0x0000 to 0xFF00, i = 1 gives 0x7F80 and so 0x7F. A span of 1 takes vertex 0's colour.
      const Int64 v = span > 1 ? (Int64{a} * (span - 1 - i) + Int64{b} * i) / (span - 1) : a;
      return static_cast<uint32_t>(v >> 8) & 0xFF;
    };
    // The pixel at logical offset i from the rectangle's start along the gradient.
    auto pixelAt = [&](Int64 i) {
      // When vertex 0 lies right of or below vertex 1, offsets are counted from the far end, so
      // vertex 0's colour still sits on its own side.
      if (reversed) i = span - 1 - i;
      return 0xFF000000u | (channel(v0.Red, v1.Red, i) << 16) | (channel(v0.Green, v1.Green, i) << 8) |
             channel(v0.Blue, v1.Blue, i);
    };
    // A row of a vertical gradient is one colour, and a column of a horizontal one: each is
    // worked out once, the spans filled or copied from it.
    const TRect target = d->ToSurface(r);
    // Each column's colour comes from that visible column's logical x, so a mirrored DC reverses
    // the gradient along with its coordinates.
    if (horizontal) {
      const TRect shown = IntersectionOf(target, SurfaceBounds(d->Surface));
      if (shown.IsEmpty()) continue;
      std::vector<uint32_t> columns(static_cast<size_t>(shown.Width()));
      for (Integer xx = shown.Left; xx < shown.Right; ++xx)
        columns[static_cast<size_t>(xx - shown.Left)] = pixelAt(Int64{d->FromSurface(xx, shown.Top).X} - r.Left);
      ForEachSpan(*d, target, [&](uint32_t* row, Integer x0, Integer x1, Integer) {
        std::copy(columns.begin() + (x0 - shown.Left), columns.begin() + (x1 - shown.Left), row + x0);
      });
    } else {
      // The row colour comes from the logical y of the span's first pixel.
      ForEachSpan(*d, target, [&](uint32_t* row, Integer x0, Integer x1, Integer yy) {
        std::fill(row + x0, row + x1, pixelAt(Int64{d->FromSurface(x0, yy).Y} - r.Top));
      });
    }
  }
  // Also true when meshCount is 0 or every rectangle was empty or hidden.
  return true;
}

}  // namespace vcl
