/*
 * Draws themed elements with Cairo onto a device context. RenderElement opens a Cairo scope on the
 * DC, clips to the target rectangle and the optional clip, derives a line width from the dpi and
 * dispatches on the element's shape to a drawing helper. The helpers share FillArea for a solid or
 * two-stop gradient fill on a rounded path, StrokeInside for an outline kept within its rectangle,
 * and FillPixels for crisp pixel rectangles. Lengths in a look are at 96 dpi and are scaled with
 * ScaleForDpi. RenderEdges draws one-pixel 3D rings and may shrink the caller's rectangle.
 */
#include "platform/styles/StyleRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/styles/StyleRendererImpl.h"

namespace vcl {

using render_detail::FillPixels;
using render_detail::SetSource;

// Every caller in this file passes 0 as the fallback.
TColorRef TLookPaint::GlyphColor(TColorRef fallback) const {
  if (Colors[lcGlyph]) return *Colors[lcGlyph];
  if (Colors[lcText]) return *Colors[lcText];
  return fallback;
}

Integer ScaleForDpi(Integer value, Integer dpi) {
  // Rounds to the nearest pixel (48 is half of 96): value 5 at 144 dpi gives (720 + 48) / 96 = 8.
  // The Int64 product keeps value * dpi from overflowing.
  return static_cast<Integer>((static_cast<Int64>(value) * dpi + 48) / 96);
}

namespace render_detail {

void SetSource(cairo_t* cr, TColorRef color) {
  // Cairo takes colour components from 0 to 1, so each byte is divided by 255.
  cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

void FillPixels(cairo_t* cr, const TRect& r, TColorRef color) {
  if (r.IsEmpty()) return;
  cairo_save(cr);
  // Without anti-aliasing, a rectangle on integer coordinates covers whole pixels exactly; save
  // and restore keep this setting and the source from reaching later drawing.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  SetSource(cr, color);
  cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace render_detail

namespace {

// Bit flags: cnAll is all four corners, and cnTop (3) is top-left plus top-right.
enum TCorners : unsigned { cnTopLeft = 1, cnTopRight = 2, cnBottomRight = 4, cnBottomLeft = 8, cnAll = 15, cnTop = 3 };

// A rectangle path with some corners rounded; x, y, w, h in pixels (may be half-pixel offsets).
void RoundedPath(cairo_t* cr, double x, double y, double w, double h, double radius, unsigned corners) {
  // The radius is clamped to between 0 and half the shorter side, so adjacent arcs cannot overlap:
  // w 10, h 6 and radius 5 give 3.
  radius = std::max(0.0, std::min(radius, std::min(w, h) / 2));
  cairo_new_path(cr);
  if (radius <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  const double pi = 3.14159265358979323846;
  // Each corner is either an arc about a centre moved in by the radius or a line to the true
  // corner point; the corners are visited clockwise from the top-left in y-down radians.
  auto corner = [&](unsigned which, double cx, double cy, double a1, double a2, double px, double py) {
    if (corners & which) cairo_arc(cr, cx, cy, radius, a1, a2);
    else cairo_line_to(cr, px, py);
  };
  // After new_path there is no current point, so this first arc or line_to starts the path rather
  // than drawing a line from the origin.
  corner(cnTopLeft, x + radius, y + radius, pi, 1.5 * pi, x, y);
  corner(cnTopRight, x + w - radius, y + radius, 1.5 * pi, 2 * pi, x + w, y);
  corner(cnBottomRight, x + w - radius, y + h - radius, 0, 0.5 * pi, x + w, y + h);
  corner(cnBottomLeft, x + radius, y + h - radius, 0.5 * pi, pi, x, y + h);
  cairo_close_path(cr);
}

void SetAntialias(cairo_t* cr, double radius) {
  // Square shapes stay pixel-crisp; only rounded ones are anti-aliased.
  cairo_set_antialias(cr, radius > 0 ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

// Fills the area (with the look's gradient when it has an end colour).
void FillArea(cairo_t* cr, const TLookPaint& p, const TRect& r, double radius, unsigned corners) {
  const auto fill = p.Color(lcFill);
  // A look without a fill colour draws no fill at all.
  if (!fill || r.IsEmpty()) return;
  cairo_save(cr);
  SetAntialias(cr, radius);
  RoundedPath(cr, r.Left, r.Top, r.Width(), r.Height(), radius, corners);
  const auto fill2 = p.Color(lcFill2);
  if (fill2) {
    // The gradient runs across the whole rectangle, left to right or top to bottom, from Fill at
    // the start to Fill2 at the end.
    cairo_pattern_t* pattern = p.GradientHorizontal ? cairo_pattern_create_linear(r.Left, 0, r.Right, 0)
                                                    : cairo_pattern_create_linear(0, r.Top, 0, r.Bottom);
    auto stop = [&](double at, TColorRef c) {
      cairo_pattern_add_color_stop_rgb(pattern, at, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    };
    stop(0, *fill);
    stop(1, *fill2);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
  } else {
    SetSource(cr, *fill);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// A line of `width` pixels just inside r's outline.
void StrokeInside(cairo_t* cr, const TRect& r, TColorRef color, double radius, unsigned corners, Integer width) {
  // When the rectangle cannot hold a line on each side (for example 3 px wide with width 2), the
  // whole rectangle is filled with the colour instead.
  if (r.Width() < 2 * width || r.Height() < 2 * width) {
    FillPixels(cr, r, color);
    return;
  }
  cairo_save(cr);
  SetAntialias(cr, radius);
  // Cairo centres strokes on the path, so the path is moved in by half the width: r from 0 to 20
  // with width 1 gives a path from 0.5 to 19.5 and a stroke covering 0 to 20. The radius shrinks
  // by the same half so the curve stays concentric.
  const double half = width / 2.0;
  RoundedPath(cr, r.Left + half, r.Top + half, r.Width() - width, r.Height() - width, std::max(0.0, radius - half),
              corners);
  cairo_set_line_width(cr, width);
  SetSource(cr, color);
  cairo_stroke(cr);
  cairo_restore(cr);
}

TRect Deflated(TRect r, Integer d) {
  // A negative inflation moves each side inward by d.
  InflateRect(r, -d, -d);
  return r;
}

// A rectangle of size s centred in r and no larger than r.
TRect Centered(const TRect& r, TSize s) {
  const Integer w = std::min(s.cx, r.Width()), h = std::min(s.cy, r.Height());
  // Integer division puts an odd leftover pixel on the right or bottom: a width of 21 holding 16
  // gives x = Left + 2.
  const Integer x = r.Left + (r.Width() - w) / 2, y = r.Top + (r.Height() - h) / 2;
  return Bounds(x, y, w, h);
}

TSize NaturalSize(const TLookPaint& p, Integer dpi) {
  return TSize(ScaleForDpi(p.Size.cx, dpi), ScaleForDpi(p.Size.cy, dpi));
}

// An exact, case-sensitive match against the element's state name.
bool StateIs(const TElementInfo& e, const char* state) { return std::strcmp(e.State, state) == 0; }

// A face: fill, border, inner line, glyph.
void DrawFace(cairo_t* cr, const TElementInfo& e, const TLookPaint& p, const TRect& r, unsigned corners, Integer dpi,
              Integer lineWidth) {
  // Each line sits one line width further in than the last, and the glyph box is inset one line
  // width more: with a border and an inner line at width 1, the glyph gets r deflated by 3.
  const double radius = ScaleForDpi(p.Radius, dpi);
  FillArea(cr, p, r, radius, corners);
  Integer inset = 0;
  if (auto border = p.Color(lcBorder)) {
    StrokeInside(cr, r, *border, radius, corners, lineWidth);
    inset = lineWidth;
  }
  if (auto inner = p.Color(lcInner)) {
    StrokeInside(cr, Deflated(r, inset), *inner, std::max(0.0, radius - inset), corners, lineWidth);
    inset += lineWidth;
  }
  if (e.Glyph != glNone) RenderGlyph(cr, e.Glyph, Deflated(r, inset + lineWidth), p.GlyphColor(0), dpi);
}

void DrawCircle(cairo_t* cr, const TElementInfo& e, const TLookPaint& p, const TRect& box, Integer dpi,
                Integer lineWidth) {
  // The diameter is the shorter side of the box; the border is stroked half a line width inside
  // that radius, so it stays within the box.
  const double cx = box.Left + box.Width() / 2.0, cy = box.Top + box.Height() / 2.0;
  const double radius = std::min(box.Width(), box.Height()) / 2.0;
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  if (auto fill = p.Color(lcFill)) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * 3.14159265358979323846);
    SetSource(cr, *fill);
    cairo_fill(cr);
  }
  if (auto border = p.Color(lcBorder)) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius - lineWidth / 2.0, 0, 2 * 3.14159265358979323846);
    cairo_set_line_width(cr, lineWidth);
    SetSource(cr, *border);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // The glyph is drawn after the restore and over the whole box, not inset by the border.
  if (e.Glyph != glNone) RenderGlyph(cr, e.Glyph, box, p.GlyphColor(0), dpi);
}

// Separator lines of a cell: right and bottom in Border, a top highlight in Inner.
void DrawCell(cairo_t* cr, const TLookPaint& p, const TRect& r, Integer lineWidth) {
  // The right and bottom separators are drawn after the top highlight, so the border colour owns
  // the top-right pixels they share.
  FillArea(cr, p, r, 0, cnAll);
  if (auto inner = p.Color(lcInner)) FillPixels(cr, TRect(r.Left, r.Top, r.Right, r.Top + lineWidth), *inner);
  if (auto border = p.Color(lcBorder)) {
    FillPixels(cr, TRect(r.Right - lineWidth, r.Top, r.Right, r.Bottom), *border);
    FillPixels(cr, TRect(r.Left, r.Bottom - lineWidth, r.Right, r.Bottom), *border);
  }
}

// The top and bottom border lines are always drawn; the left or right end is closed only for the
// states "Left" and "Right".
void DrawBand(cairo_t* cr, const TElementInfo& e, const TLookPaint& p, const TRect& r, Integer lineWidth) {
  FillArea(cr, p, r, 0, cnAll);
  auto border = p.Color(lcBorder);
  if (!border) return;
  FillPixels(cr, TRect(r.Left, r.Top, r.Right, r.Top + lineWidth), *border);
  FillPixels(cr, TRect(r.Left, r.Bottom - lineWidth, r.Right, r.Bottom), *border);
  if (StateIs(e, "Left")) FillPixels(cr, TRect(r.Left, r.Top, r.Left + lineWidth, r.Bottom), *border);
  if (StateIs(e, "Right")) FillPixels(cr, TRect(r.Right - lineWidth, r.Top, r.Right, r.Bottom), *border);
}

void DrawTab(cairo_t* cr, const TElementInfo& e, const TLookPaint& p, const TRect& r, Integer dpi, Integer lineWidth) {
  const double radius = ScaleForDpi(p.Radius, dpi);
  FillArea(cr, p, r, radius, cnTop);
  auto border = p.Color(lcBorder);
  if (!border) return;
  // The outline without its bottom edge: the selected tab opens into the page below.
  TRect outline = r;
  // The selected tab's outline reaches one line width below r; the clip to r then cuts its bottom
  // edge away, while other tabs keep theirs.
  if (StateIs(e, "Selected")) outline.Bottom += lineWidth;
  cairo_save(cr);
  cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
  cairo_clip(cr);
  StrokeInside(cr, outline, *border, radius, cnTop, lineWidth);
  cairo_restore(cr);
}

void DrawBevel(cairo_t* cr, const TLookPaint& p, const TRect& r, Integer lineWidth) {
  FillArea(cr, p, r, 0, cnAll);
  // Highlight is preferred over Light and Shadow over DkShadow; a look with neither colour of a
  // pair draws no line on those sides.
  const auto light = p.Color(lcHighlight) ? p.Color(lcHighlight) : p.Color(lcLight);
  const auto shadow = p.Color(lcShadow) ? p.Color(lcShadow) : p.Color(lcDkShadow);
  if (shadow) {
    FillPixels(cr, TRect(r.Right - lineWidth, r.Top, r.Right, r.Bottom), *shadow);
    FillPixels(cr, TRect(r.Left, r.Bottom - lineWidth, r.Right, r.Bottom), *shadow);
  }
  if (light) {
    // The light lines stop one line width short of the right and bottom ends, so the shadow keeps
    // the corners it shares with them.
    FillPixels(cr, TRect(r.Left, r.Top, r.Right - lineWidth, r.Top + lineWidth), *light);
    FillPixels(cr, TRect(r.Left, r.Top, r.Left + lineWidth, r.Bottom - lineWidth), *light);
  }
}

void DrawTrack(cairo_t* cr, const TLookPaint& p, const TRect& r, Integer dpi, Integer lineWidth) {
  // The groove is 4 px thick at 96 dpi (6 at 144) and runs along the longer side; a rectangle
  // taller than it is wide gives a vertical groove.
  const Integer thickness = ScaleForDpi(4, dpi);
  const bool vertical = r.Height() > r.Width();
  const TRect groove = vertical ? Centered(r, TSize(thickness, r.Height())) : Centered(r, TSize(r.Width(), thickness));
  const double radius = ScaleForDpi(p.Radius, dpi);
  FillArea(cr, p, groove, radius, cnAll);
  if (auto border = p.Color(lcBorder)) StrokeInside(cr, groove, *border, radius, cnAll, lineWidth);
}

}  // namespace

void RenderElement(HDC dc, const TElementInfo& e, const TLookPaint& p, const TRect& r, const TRect* clip,
                   Integer dpi) {
  // Nothing is drawn for an empty rectangle, shNone, or a DC on which no Cairo context can be
  // made.
  if (r.IsEmpty() || e.Shape == shNone) return;
  TDcCairoScope scope(dc);
  cairo_t* cr = scope.Get();
  if (!cr) return;
  cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
  cairo_clip(cr);
  // Successive clips intersect, so drawing stays inside both r and clip.
  if (clip) {
    cairo_rectangle(cr, clip->Left, clip->Top, clip->Width(), clip->Height());
    cairo_clip(cr);
  }
  // One pixel per 96 dpi, at least 1: 192 dpi gives 2 and 144 dpi gives 1.
  const Integer lineWidth = std::max(1, dpi / 96);
  const TSize natural = NaturalSize(p, dpi);
  switch (e.Shape) {
    case shNone:
      break;
    case shFace:
      DrawFace(cr, e, p, r, cnAll, dpi, lineWidth);
      break;
    // Boxes, circles and glyphs are drawn at the look's natural size, centred in r and clamped to
    // it.
    case shBox:
    case shTreeBox:
      DrawFace(cr, e, p, Centered(r, natural), cnAll, dpi, lineWidth);
      break;
    case shCircle:
      DrawCircle(cr, e, p, Centered(r, natural), dpi, lineWidth);
      break;
    case shFrame:
    // Frames and fills are drawn the same way: fill, border, then an inner line one width further
    // in.
    case shFill: {
      const double radius = ScaleForDpi(p.Radius, dpi);
      FillArea(cr, p, r, radius, cnAll);
      if (auto border = p.Color(lcBorder)) StrokeInside(cr, r, *border, radius, cnAll, lineWidth);
      if (auto inner = p.Color(lcInner))
        StrokeInside(cr, Deflated(r, lineWidth), *inner, std::max(0.0, radius - lineWidth), cnAll, lineWidth);
      break;
    }
    case shCell:
      DrawCell(cr, p, r, lineWidth);
      break;
    case shBand:
      DrawBand(cr, e, p, r, lineWidth);
      break;
    case shTab:
      DrawTab(cr, e, p, r, dpi, lineWidth);
      break;
    case shBevel:
      DrawBevel(cr, p, r, lineWidth);
      break;
    case shGlyph:
      RenderGlyph(cr, e.Glyph, Centered(r, natural), p.GlyphColor(0), dpi);
      break;
    case shTrack:
      DrawTrack(cr, p, r, dpi, lineWidth);
      break;
  }
}

void RenderEdges(HDC dc, TRect& r, TElementEdges edges, TElementEdgeFlags flags, const TEdgeColors& c) {
  TDcCairoScope scope(dc);
  cairo_t* cr = scope.Get();
  // An empty rectangle returns before anything is drawn, and r is then left unchanged.
  if (!cr || r.IsEmpty()) return;
  const bool left = flags.Contains(efLeft), top = flags.Contains(efTop), right = flags.Contains(efRight),
             bottom = flags.Contains(efBottom);
  TRect box = r;
  // One ring: top-left colour, bottom-right colour.
  auto ring = [&](TColorRef topLeft, TColorRef bottomRight) {
    if (box.IsEmpty()) return;
    if (flags.Contains(efMono)) topLeft = bottomRight = c.Mono;
    else if (flags.Contains(efFlat)) topLeft = bottomRight = c.Shadow;
    // The bottom and right sides are drawn first; the top stops one pixel short of a drawn right
    // side and the left one pixel short of a drawn bottom, so the bottom-right colour owns the
    // shared corners.
    if (bottom) FillPixels(cr, TRect(box.Left, box.Bottom - 1, box.Right, box.Bottom), bottomRight);
    if (right) FillPixels(cr, TRect(box.Right - 1, box.Top, box.Right, box.Bottom), bottomRight);
    if (top) FillPixels(cr, TRect(box.Left, box.Top, box.Right - (right ? 1 : 0), box.Top + 1), topLeft);
    if (left) FillPixels(cr, TRect(box.Left, box.Top, box.Left + 1, box.Bottom - (bottom ? 1 : 0)), topLeft);
    // Each bool counts as 0 or 1, so the box shrinks by one pixel on each drawn side only.
    box = TRect(box.Left + left, box.Top + top, box.Right - right, box.Bottom - bottom);
  };
  // The outer ring comes before the inner one, and raised wins over sunken when both are set.
  if (edges.Contains(eeRaisedOuter)) ring(c.Light, c.DkShadow);
  else if (edges.Contains(eeSunkenOuter)) ring(c.Shadow, c.Highlight);
  if (edges.Contains(eeRaisedInner)) ring(c.Highlight, c.Shadow);
  else if (edges.Contains(eeSunkenInner)) ring(c.DkShadow, c.Light);
  if (flags.Contains(efMiddle)) FillPixels(cr, box, c.Face);
  // With efAdjust the caller's rectangle becomes the area left inside the rings.
  if (flags.Contains(efAdjust)) r = box;
}

}  // namespace vcl
