// Fills, lines, rectangles, shapes, single pixels and the focus rectangle.
#include <algorithm>
#include <cmath>

#include "platform/gfx/DeviceContextImpl.h"

namespace vcl {
namespace gdi {

// Fills a rectangle given in surface coordinates, clipped through ForEachSpan. R2_NOP draws
// nothing and R2_COPYPEN stores the colour's pixel directly. Any other mode combines the colour
// with each existing pixel through Rop2 and forces alpha to opaque.
void FillSurfaceRect(TDcObj& dc, const TRect& surfaceRect, TColorRef color, Integer rop2) {
  const uint32_t pen = PixelOf(color);
  if (rop2 == R2_NOP) return;
  if (rop2 == R2_COPYPEN) {
    ForEachSpan(dc, surfaceRect, [pen](uint32_t* row, Integer x0, Integer x1, Integer) { std::fill(row + x0, row + x1, pen); });
    return;
  }
  ForEachSpan(dc, surfaceRect, [pen, rop2](uint32_t* row, Integer x0, Integer x1, Integer) {
    for (Integer x = x0; x < x1; ++x) row[x] = 0xFF000000u | Rop2(rop2, pen, row[x]);
  });
}

namespace {
// Hatch lines repeat every 8 pixels, with x and y relative to the brush origin: HS_FDIAGONAL is on
// where x - y is a multiple of 8, e.g. (3, 3) and (11, 3). An unknown style is on everywhere,
// which gives a solid fill.
bool HatchPixel(NativeInt hatch, Integer x, Integer y) {
  const bool h = (y & 7) == 0, v = (x & 7) == 0, f = ((x - y) & 7) == 0, b = ((x + y) & 7) == 0;
  switch (hatch) {
    case HS_HORIZONTAL: return h;
    case HS_VERTICAL: return v;
    case HS_FDIAGONAL: return f;
    case HS_BDIAGONAL: return b;
    case HS_CROSS: return h || v;
    case HS_DIAGCROSS: return f || b;
    default: return true;
  }
}
}  // namespace

void FillSurfaceRectWithBrush(TDcObj& dc, const TRect& surfaceRect, const LOGBRUSH& brush, Integer rop2) {
  // A null brush draws nothing; every style other than hatched fills solid with lbColor.
  if (brush.lbStyle == BS_NULL) return;
  if (brush.lbStyle != BS_HATCHED) {
    FillSurfaceRect(dc, surfaceRect, brush.lbColor, rop2);
    return;
  }
  const uint32_t fore = PixelOf(brush.lbColor), back = PixelOf(dc.S.BkColor);
  // Hatch gaps are painted with the background colour only in OPAQUE mode; otherwise they keep the
  // existing pixel.
  const bool opaque = dc.S.BkMode == OPAQUE;
  // The hatch origin in surface coordinates is the DC's Area corner plus S.BrushOrg, so the
  // pattern stays fixed to the DC rather than to each filled rectangle.
  const Integer ox = dc.Area.Left + dc.S.BrushOrg.X, oy = dc.Area.Top + dc.S.BrushOrg.Y;
  ForEachSpan(dc, surfaceRect, [&](uint32_t* row, Integer x0, Integer x1, Integer y) {
    for (Integer x = x0; x < x1; ++x) {
      const bool on = HatchPixel(brush.lbHatch, x - ox, y - oy);
      if (!on && !opaque) continue;
      row[x] = 0xFF000000u | Rop2(rop2, on ? fore : back, row[x]);
    }
  });
}

namespace {

TRect Normalized(Integer l, Integer t, Integer r, Integer b) {
  return TRect(std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b));
}

// Plots one surface pixel if it lies in any rectangle of the effective clip. It returns at the
// first match, so a point inside overlapping clip rectangles is combined only once, which matters
// for modes such as inversion.
void PlotSurface(TDcObj& dc, TPoint p, uint32_t color, Integer rop2) {
  for (const TRect& c : dc.EffectiveClip())
    if (c.Contains(p)) {
      uint32_t* px = PixelRow(dc.Surface, p.Y) + p.X;
      *px = 0xFF000000u | Rop2(rop2, color, *px);
      return;
    }
}

// On/off pattern of a styled cosmetic pen, in pixels.
const std::vector<Integer>* PenPattern(UINT style) {
  // Segment lengths alternate on and off, starting with on; solid, null and inside-frame styles
  // give nullptr and draw without a pattern.
  static const std::vector<Integer> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6}, dashDotDot{9, 3, 3, 3, 3, 3},
      alternate{1, 1};
  switch (style & PS_STYLE_MASK) {
    case PS_DASH: return &dash;
    case PS_DOT: return &dot;
    case PS_DASHDOT: return &dashDot;
    case PS_DASHDOTDOT: return &dashDotDot;
    case PS_ALTERNATE: return &alternate;
    default: return nullptr;
  }
}

// Stroke of a wide pen along a path of logical points, with round ends.
void WideStroke(TDcObj& dc, const TPoint* points, Integer count, bool closed) {
  // Drawn with Cairo without antialiasing, with the +0.5 offsets placing the path on pixel
  // centres; the width is lopnWidth.X, with round caps and joins. Only the pen colour is used: the
  // DC's ROP2 and the pen's dash style play no part here.
  cairo_t* cr = dc.Cairo();
  cairo_save(cr);
  ApplyCairoClip(dc, cr, nullptr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_new_path(cr);
  for (Integer i = 0; i < count; ++i) {
    const TPoint s = dc.ToSurface(points[i].X, points[i].Y);
    if (i == 0) cairo_move_to(cr, s.X + 0.5, s.Y + 0.5);
    else cairo_line_to(cr, s.X + 0.5, s.Y + 0.5);
  }
  if (closed) cairo_close_path(cr);
  const TColorRef c = dc.S.Pen.lopnColor;
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
  cairo_set_line_width(cr, dc.S.Pen.lopnWidth.X);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
  // On a monochrome DC the whole effective clip is converted back to two colours after Cairo has
  // drawn colour pixels into it.
  if (dc.Mono) {
    for (const TRect& c2 : dc.EffectiveClip()) MakeMono(dc, c2);
  }
  cairo_surface_mark_dirty(dc.Surface);
}

bool PenIsNull(const TDcObj& dc) { return (dc.S.Pen.lopnStyle & PS_STYLE_MASK) == PS_NULL; }
bool PenIsWide(const TDcObj& dc) { return dc.S.Pen.lopnWidth.X > 1; }

// A one-pixel line from a to b, b excluded, with the pen's style and the DC's ROP2.
void CosmeticLine(TDcObj& dc, TPoint a, TPoint b) {
  // The end point is excluded, so a zero-length line draws nothing.
  if (a == b || PenIsNull(dc)) return;
  const uint32_t color = PixelOf(dc.S.Pen.lopnColor);
  const Integer rop2 = dc.S.Rop2;
  const auto* pattern = PenPattern(dc.S.Pen.lopnStyle);
  if (!pattern && (a.X == b.X || a.Y == b.Y)) {
    // Solid horizontal and vertical lines become one rectangle fill that covers a up to b, with b
    // left out in either direction: a = (5, 2), b = (1, 2) fills x 2 to 5.
    TRect r = a.Y == b.Y ? (b.X > a.X ? TRect(a.X, a.Y, b.X, a.Y + 1) : TRect(b.X + 1, a.Y, a.X + 1, a.Y + 1))
                         : (b.Y > a.Y ? TRect(a.X, a.Y, a.X + 1, b.Y) : TRect(a.X, b.Y + 1, a.X + 1, a.Y + 1));
    FillSurfaceRect(dc, dc.ToSurface(r), dc.S.Pen.lopnColor, rop2);
    return;
  }
  const uint32_t back = PixelOf(dc.S.BkColor);
  const bool opaque = dc.S.BkMode == OPAQUE;
  // Pending Cairo drawing is flushed before pixels are written directly, and the mark_dirty below
  // tells Cairo about those writes.
  cairo_surface_flush(dc.Surface);
  // Bresenham's algorithm with dy kept negative: a = (0, 0), b = (3, 1) gives dx = 3, dy = -1, err
  // = 2 and plots (0, 0), (1, 0), (2, 1), stopping on reaching b without drawing it.
  const Int64 dx = std::abs(Int64{b.X} - a.X), dy = -std::abs(Int64{b.Y} - a.Y);
  const Integer sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
  Int64 err = dx + dy;
  Integer x = a.X, y = a.Y;
  size_t seg = 0;
  Integer left = pattern ? (*pattern)[0] : 0;
  // Long lines are cut at the surface's reach: nothing beyond it can be visible.
  for (Int64 steps = 0; steps < 200000 && !(x == b.X && y == b.Y); ++steps) {
    bool on = true;
    if (pattern) {
      // left counts the pixels remaining in the current segment, and even segments are on. For
      // PS_DOT {3, 3}, pixels 0 to 2 are on and 3 to 5 off. The pattern restarts with each call,
      // so every segment of a polyline starts with a dash.
      on = seg % 2 == 0;
      if (--left == 0) {
        seg = (seg + 1) % pattern->size();
        left = (*pattern)[seg];
      }
    }
    if (on) PlotSurface(dc, dc.ToSurface(x, y), color, rop2);
    else if (opaque) PlotSurface(dc, dc.ToSurface(x, y), back, R2_COPYPEN);
    const Int64 e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  if (dc.Mono) MakeMono(dc, dc.ToSurface(Normalized(a.X, a.Y, b.X + 1, b.Y + 1)));
  cairo_surface_mark_dirty(dc.Surface);
}

// Wide pens with a visible style go through Cairo. Everything else, null pens included, goes
// through CosmeticLine, which itself returns early for a null pen.
void LineSegment(TDcObj& dc, TPoint a, TPoint b) {
  if (PenIsWide(dc) && !PenIsNull(dc)) {
    const TPoint pts[2] = {a, b};
    WideStroke(dc, pts, 2, false);
  } else {
    CosmeticLine(dc, a, b);
  }
}

// Fills a Cairo path (set up by `path` in surface coordinates) with the brush and strokes it
// with the pen.
template <class Path>
void CairoShape(TDcObj& dc, Path&& path, bool fill, bool evenOdd) {
  // When fill is asked for, the path is filled with the brush's colour (a hatched brush fills
  // solid). fill_preserve keeps the path for the pen's stroke, which is at least 1 pixel wide, and
  // evenOdd chooses the fill rule.
  cairo_t* cr = dc.Cairo();
  cairo_save(cr);
  ApplyCairoClip(dc, cr, nullptr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_new_path(cr);
  path(cr);
  if (fill && dc.S.Brush.lbStyle != BS_NULL) {
    const TColorRef c = dc.S.Brush.lbColor;
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill_preserve(cr);
  }
  if (!PenIsNull(dc)) {
    const TColorRef c = dc.S.Pen.lopnColor;
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    cairo_set_line_width(cr, std::max(1, dc.S.Pen.lopnWidth.X));
    cairo_stroke(cr);
  }
  // Clears the path that is left when the fill ran but no stroke used it up.
  cairo_new_path(cr);
  cairo_restore(cr);
  if (dc.Mono)
    for (const TRect& c : dc.EffectiveClip()) MakeMono(dc, c);
  cairo_surface_mark_dirty(dc.Surface);
}

}  // namespace
}  // namespace gdi

using namespace gdi;

// Returns 0 when the DC is unknown or the brush cannot be resolved, and 1 otherwise; the DC's ROP2
// is not passed on.
Integer FillRect(HDC dc, const TRect& rect, HBRUSH brush) {
  auto* d = FindDc(dc);
  LOGBRUSH b;
  if (!d || !ResolveBrush(brush, b)) return 0;
  FillSurfaceRectWithBrush(*d, d->ToSurface(rect), b);
  return 1;
}

// Four one-pixel strips inside r: top and bottom across the full width, with the sides between
// them, so no pixel is drawn twice. For r = (0, 0, 4, 3) the sides cover only row 1.
Integer FrameRect(HDC dc, const TRect& r, HBRUSH brush) {
  auto* d = FindDc(dc);
  LOGBRUSH b;
  if (!d || !ResolveBrush(brush, b)) return 0;
  if (r.IsEmpty()) return 1;
  FillSurfaceRectWithBrush(*d, d->ToSurface(TRect(r.Left, r.Top, r.Right, r.Top + 1)), b);
  FillSurfaceRectWithBrush(*d, d->ToSurface(TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom)), b);
  FillSurfaceRectWithBrush(*d, d->ToSurface(TRect(r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1)), b);
  FillSurfaceRectWithBrush(*d, d->ToSurface(TRect(r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1)), b);
  return 1;
}

// R2_NOT ignores the colour and inverts every clipped pixel of the rectangle.
bool InvertRect(HDC dc, const TRect& rect) {
  auto* d = FindDc(dc);
  if (!d) return false;
  FillSurfaceRect(*d, d->ToSurface(rect), 0, R2_NOT);
  return true;
}

bool FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  const TRegion* r = GetRegionData(region);
  if (!r || !FindDc(dc)) return false;
  // Each rectangle of the region is filled through FillRect. Its results are not checked, so true
  // is returned even when the brush cannot be resolved.
  for (const TRect& part : r->Rects()) FillRect(dc, part, brush);
  return true;
}

bool PatBlt(HDC dc, Integer x, Integer y, Integer width, Integer height, DWORD rop) {
  auto* d = FindDc(dc);
  if (!d) return false;
  // As in StretchBlt, the operation index is bits 16 to 23, and the source input to Rop3 is always
  // 0.
  const auto code = static_cast<uint8_t>(rop >> 16);
  const uint32_t pattern = d->S.Brush.lbStyle == BS_NULL ? 0 : PixelOf(d->S.Brush.lbColor);
  // A negative width or height is normalised: x = 10, width = -3 covers 7 to 9.
  const TRect r = Normalized(x, y, x + width, y + height);
  ForEachSpan(*d, d->ToSurface(r), [&](uint32_t* row, Integer x0, Integer x1, Integer) {
    for (Integer i = x0; i < x1; ++i) row[i] = 0xFF000000u | Rop3(code, pattern, 0, row[i]);
  });
  return true;
}

bool MoveToEx(HDC dc, Integer x, Integer y, TPoint* old) {
  auto* d = FindDc(dc);
  if (!d) return false;
  // old, when given, receives the previous position; only the state changes and nothing is drawn.
  if (old) *old = d->S.Position;
  d->S.Position = TPoint(x, y);
  return true;
}

bool GetCurrentPositionEx(HDC dc, TPoint& position) {
  auto* d = FindDc(dc);
  if (!d) return false;
  position = d->S.Position;
  return true;
}

bool LineTo(HDC dc, Integer x, Integer y) {
  auto* d = FindDc(dc);
  if (!d || !d->Surface) return false;
  // The end point is left out and becomes the new current position, so consecutive LineTo calls
  // draw each shared vertex once.
  LineSegment(*d, d->S.Position, TPoint(x, y));
  d->S.Position = TPoint(x, y);
  return true;
}

bool Polyline(HDC dc, const TPoint* points, Integer count) {
  auto* d = FindDc(dc);
  if (!d || !d->Surface || !points || count < 2) return false;
  // A wide pen strokes the whole polyline as one path with round joins. Thin pens draw it segment
  // by segment, each leaving out its end, so the last point is not drawn.
  if (PenIsWide(*d) && !PenIsNull(*d)) {
    WideStroke(*d, points, count, false);
    return true;
  }
  for (Integer i = 1; i < count; ++i) CosmeticLine(*d, points[i - 1], points[i]);
  return true;
}

bool Polygon(HDC dc, const TPoint* points, Integer count) {
  auto* d = FindDc(dc);
  if (!d || !d->Surface || !points || count < 2) return false;
  // The shape is filled with the even-odd rule and closed back to the first point.
  CairoShape(
      *d,
      [&](cairo_t* cr) {
        for (Integer i = 0; i < count; ++i) {
          const TPoint s = d->ToSurface(points[i].X, points[i].Y);
          if (i == 0) cairo_move_to(cr, s.X + 0.5, s.Y + 0.5);
          else cairo_line_to(cr, s.X + 0.5, s.Y + 0.5);
        }
        cairo_close_path(cr);
      },
      true, true);
  // The outline of a thin pen is drawn exactly, over Cairo's.
  if (!PenIsWide(*d) && !PenIsNull(*d))
    for (Integer i = 0; i < count; ++i) CosmeticLine(*d, points[i], points[(i + 1) % count]);
  return true;
}

bool Rectangle(HDC dc, Integer left, Integer top, Integer right, Integer bottom) {
  auto* d = FindDc(dc);
  if (!d || !d->Surface) return false;
  const TRect r = Normalized(left, top, right, bottom);
  if (PenIsNull(*d)) {
    // Without a pen the platform fills one pixel less on the right and at the bottom.
    FillSurfaceRectWithBrush(*d, d->ToSurface(TRect(r.Left, r.Top, r.Right - 1, r.Bottom - 1)), d->S.Brush, d->S.Rop2);
    return true;
  }
  const Integer w = std::max(1, d->S.Pen.lopnWidth.X);
  TRect outer = r;
  // The pen is centred on r unless the style is PS_INSIDEFRAME: w = 3 on (0, 0, 10, 10) gives
  // outer (-1, -1, 11, 11) and inner (2, 2, 8, 8).
  if ((d->S.Pen.lopnStyle & PS_STYLE_MASK) != PS_INSIDEFRAME) InflateRect(outer, w / 2, w / 2);
  TRect inner = outer;
  InflateRect(inner, -w, -w);
  if (!inner.IsEmpty()) FillSurfaceRectWithBrush(*d, d->ToSurface(inner), d->S.Brush, d->S.Rop2);
  // A styled one-pixel pen traces r's outermost pixels with CosmeticLine; each side leaves out its
  // end, so every corner is drawn once.
  if (PenPattern(d->S.Pen.lopnStyle) && w == 1) {
    const TPoint pts[5] = {{r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}, {r.Left, r.Top}};
    for (int i = 0; i < 4; ++i) CosmeticLine(*d, pts[i], pts[i + 1]);
    return true;
  }
  const TColorRef c = d->S.Pen.lopnColor;
  const Integer rop = d->S.Rop2;
  // Band thickness is capped at half the outer size so opposite bands don't overlap: an outer
  // height of 3 with w = 3 gives t = 1, so the bottom band is the last row and the sides fill the
  // middle one.
  const Integer t = std::min(w, std::max(1, outer.Height() / 2));
  const Integer s = std::min(w, std::max(1, outer.Width() / 2));
  FillSurfaceRect(*d, d->ToSurface(TRect(outer.Left, outer.Top, outer.Right, outer.Top + t)), c, rop);
  if (outer.Height() > t)
    FillSurfaceRect(*d, d->ToSurface(TRect(outer.Left, std::max(outer.Top + t, outer.Bottom - t), outer.Right, outer.Bottom)), c, rop);
  FillSurfaceRect(*d, d->ToSurface(TRect(outer.Left, outer.Top + t, outer.Left + s, outer.Bottom - t)), c, rop);
  if (outer.Width() > s)
    FillSurfaceRect(*d, d->ToSurface(TRect(std::max(outer.Left + s, outer.Right - s), outer.Top + t, outer.Right, outer.Bottom - t)), c, rop);
  return true;
}

bool RoundRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom, Integer width, Integer height) {
  auto* d = FindDc(dc);
  if (!d || !d->Surface) return false;
  // The rectangle is converted to surface coordinates before the corner radii are taken; each
  // radius is half the ellipse width or height, capped at half the rectangle.
  const TRect r = d->ToSurface(Normalized(left, top, right, bottom));
  if (r.IsEmpty()) return true;
  const double rx = std::min(std::abs(width) / 2.0, r.Width() / 2.0);
  const double ry = std::min(std::abs(height) / 2.0, r.Height() / 2.0);
  CairoShape(
      *d,
      [&](cairo_t* cr) {
        const double l = r.Left + 0.5, t = r.Top + 0.5, rr = r.Right - 0.5, b = r.Bottom - 0.5;
        // Radii under half a pixel draw a plain rectangle.
        if (rx < 0.5 || ry < 0.5) {
          cairo_rectangle(cr, l, t, rr - l, b - t);
          return;
        }
        cairo_save(cr);
        cairo_new_sub_path(cr);
        // Each corner is a quarter of a unit circle scaled to rx by ry; the four arcs run
        // clockwise from the top right, and Cairo joins them with straight edges.
        auto corner = [&](double cx, double cy, double a0, double a1) {
          cairo_save(cr);
          cairo_translate(cr, cx, cy);
          cairo_scale(cr, rx, ry);
          cairo_arc(cr, 0, 0, 1, a0, a1);
          cairo_restore(cr);
        };
        corner(rr - rx, t + ry, -M_PI / 2, 0);
        corner(rr - rx, b - ry, 0, M_PI / 2);
        corner(l + rx, b - ry, M_PI / 2, M_PI);
        corner(l + rx, t + ry, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
        cairo_restore(cr);
      },
      true, false);
  return true;
}

bool Ellipse(HDC dc, Integer left, Integer top, Integer right, Integer bottom) {
  auto* d = FindDc(dc);
  if (!d || !d->Surface) return false;
  const TRect r = d->ToSurface(Normalized(left, top, right, bottom));
  if (r.IsEmpty()) return true;
  CairoShape(
      *d,
      [&](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, (r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0);
        // Radii of (width - 1) / 2 keep the stroke on the pixel centres inside the rectangle: Left
        // 0, width 10 gives centre 5 and radius 4.5. The 0.5 minimum keeps a path for one-pixel
        // rectangles.
        cairo_scale(cr, std::max(0.5, (r.Width() - 1) / 2.0), std::max(0.5, (r.Height() - 1) / 2.0));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
      },
      true, false);
  return true;
}

TColorRef SetPixel(HDC dc, Integer x, Integer y, TColorRef color) {
  auto* d = FindDc(dc);
  if (!d || !d->Surface) return CLR_INVALID;
  // System colours are resolved first; the returned value is the RGB that is written, and the
  // write obeys the clip like any fill.
  const TColorRef c = ColorToRGB(static_cast<TColor>(color)) & 0xFFFFFF;
  const TPoint p = d->ToSurface(x, y);
  FillSurfaceRect(*d, TRect(p.X, p.Y, p.X + 1, p.Y + 1), c);
  return c;
}

TColorRef GetPixel(HDC dc, Integer x, Integer y) {
  auto* d = FindDc(dc);
  if (!d || !d->Surface) return CLR_INVALID;
  const TPoint p = d->ToSurface(x, y);
  // Pixels outside the effective clip read as CLR_INVALID.
  for (const TRect& c : d->EffectiveClip())
    if (c.Contains(p)) {
      cairo_surface_flush(d->Surface);
      return ReadPixel(PixelRow(d->Surface, p.Y)[p.X], SurfaceHasAlpha(d->Surface));
    }
  return CLR_INVALID;
}

bool DrawFocusRect(HDC dc, const TRect& rect) {
  auto* d = FindDc(dc);
  if (!d || !d->Surface) return false;
  const TRect r = d->ToSurface(rect);
  if (r.IsEmpty()) return true;
  // Every other pixel of the frame is inverted; the same call again inverts them back.
  auto invert = [](uint32_t* row, Integer x0, Integer x1, Integer y) {
    // The pattern follows surface x + y, so a given pixel is treated the same way whatever
    // rectangle contains it.
    for (Integer x = x0; x < x1; ++x)
      if (((x + y) & 1) == 0) row[x] ^= 0x00FFFFFFu;
  };
  ForEachSpan(*d, TRect(r.Left, r.Top, r.Right, r.Top + 1), invert);
  // Bottom and side strips are added only where they don't overlap strips already inverted, since
  // a second inversion would cancel the first. A height of 2 gives top and bottom rows and no
  // sides; a width of 1 gives only the left side.
  if (r.Height() > 1) ForEachSpan(*d, TRect(r.Left, r.Bottom - 1, r.Right, r.Bottom), invert);
  if (r.Height() > 2) {
    ForEachSpan(*d, TRect(r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1), invert);
    if (r.Width() > 1) ForEachSpan(*d, TRect(r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1), invert);
  }
  return true;
}

}  // namespace vcl
