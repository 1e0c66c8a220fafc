// The glyphs our renderer draws on elements: arrows, check marks, signs, grid indicators and the
// navigator's symbols. Straight shapes are drawn pixel by pixel so that they stay crisp at every
// size; only diagonal strokes and round shapes are anti-aliased.
#include <algorithm>

#include "platform/styles/StyleRendererImpl.h"

namespace vcl {

using render_detail::FillPixels;
using render_detail::SetSource;

namespace {

enum TDirection { dUp, dDown, dLeft, dRight };

// A solid triangle pointing `dir`, its tip at distance `size` from its base of 2 * size + 1 pixels,
// centred on (cx, cy).
void Triangle(cairo_t* cr, Integer cx, Integer cy, Integer size, TDirection dir, TColorRef color) {
  // Traced for size 3 pointing down: start is -2, and rows cy-2, cy-1, cy, cy+1 get widths 7, 5,
  // 3, 1, so the base lies above the centre and the tip one row below it. Up mirrors this
  // vertically, while left and right transpose it.
  size = std::max(1, size);
  const Integer start = -(size + 1) / 2;  // the base's offset from the centre along the axis
  // Each step moves one pixel from the base toward the tip and narrows the row by one pixel on
  // each side.
  for (Integer i = 0; i <= size; ++i) {
    const Integer half = size - i;
    switch (dir) {
      case dDown: FillPixels(cr, TRect(cx - half, cy + start + i, cx + half + 1, cy + start + i + 1), color); break;
      case dUp: FillPixels(cr, TRect(cx - half, cy - start - i, cx + half + 1, cy - start - i + 1), color); break;
      case dRight: FillPixels(cr, TRect(cx + start + i, cy - half, cx + start + i + 1, cy + half + 1), color); break;
      case dLeft: FillPixels(cr, TRect(cx - start - i, cy - half, cx - start - i + 1, cy + half + 1), color); break;
    }
  }
}

// Joins the points into one anti-aliased polyline with square caps and mitred joins; save and
// restore keep the antialias mode, line settings and source from reaching later drawing.
void Stroke(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, double width, TColorRef color) {
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_new_path(cr);
  bool first = true;
  for (const auto& [x, y] : points) {
    if (first) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  SetSource(cr, color);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Disc(cairo_t* cr, double cx, double cy, double radius, TColorRef color) {
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * 3.14159265358979323846);
  SetSource(cr, color);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The stroke runs from 15% across at half height, down to 40% across at 78%, then up to 85% across
// at 22%. Its width is a fifth of the shorter side, at least 1.5: 2.6 in a 13 by 13 box.
void CheckMark(cairo_t* cr, const TRect& b, TColorRef color) {
  const double w = b.Width(), h = b.Height();
  Stroke(cr, {{b.Left + w * 0.15, b.Top + h * 0.5}, {b.Left + w * 0.4, b.Top + h * 0.78}, {b.Left + w * 0.85, b.Top + h * 0.22}},
         std::max(1.5, std::min(w, h) / 5.0), color);
}

// Ends sit half a stroke plus half a pixel inside the box; square caps reach half a stroke past
// them, so the ink stops half a pixel inside the edges.
void Cross(cairo_t* cr, const TRect& b, TColorRef color) {
  const double w = std::max(1.5, std::min(b.Width(), b.Height()) / 5.0);
  Stroke(cr, {{b.Left + 0.5 + w / 2, b.Top + 0.5 + w / 2}, {b.Right - 0.5 - w / 2, b.Bottom - 0.5 - w / 2}}, w, color);
  Stroke(cr, {{b.Right - 0.5 - w / 2, b.Top + 0.5 + w / 2}, {b.Left + 0.5 + w / 2, b.Bottom - 0.5 - w / 2}}, w, color);
}

// Plus or minus: bars of `thickness` through the centre, `inset` pixels from the box's sides.
void Sign(cairo_t* cr, const TRect& b, bool plus, Integer thickness, Integer inset, TColorRef color) {
  // Thickness 1 gives lo 0 and hi 1, a single row at cy; thickness 2 gives rows cy-1 and cy, so
  // odd thicknesses centre exactly.
  const Integer cx = b.Left + b.Width() / 2, cy = b.Top + b.Height() / 2;
  const Integer lo = -(thickness / 2), hi = lo + thickness;
  FillPixels(cr, TRect(b.Left + inset, cy + lo, b.Right - inset, cy + hi), color);
  if (plus) FillPixels(cr, TRect(cx + lo, b.Top + inset, cx + hi, b.Bottom - inset), color);
}

// The bottom `thickness` rows of the box, across its full width.
void Underline(cairo_t* cr, const TRect& b, Integer thickness, TColorRef color) {
  FillPixels(cr, TRect(b.Left, b.Bottom - thickness, b.Right, b.Bottom), color);
}

}  // namespace

void RenderGlyph(cairo_t* cr, TElementGlyph glyph, const TRect& box, TColorRef color, Integer dpi) {
  if (box.IsEmpty() || glyph == glNone) return;
  const Integer w = box.Width(), h = box.Height(), side = std::min(w, h);
  const Integer cx = box.Left + w / 2, cy = box.Top + h / 2;
  // One device pixel per 96 dpi, at least 1: 96 and 144 dpi give 1, 192 gives 2.
  const Integer line = std::max(1, dpi / 96);
  // Arrows on buttons take about a quarter of the button.
  const Integer arrow = std::max(1, side / 4);
  switch (glyph) {
    case glNone:
      break;
    case glArrowUp: Triangle(cr, cx, cy, arrow, dUp, color); break;
    case glArrowDown: Triangle(cr, cx, cy, arrow, dDown, color); break;
    case glArrowLeft: Triangle(cr, cx, cy, arrow, dLeft, color); break;
    case glArrowRight: Triangle(cr, cx, cy, arrow, dRight, color); break;
    // The size is capped so the base (2 * size + 1) fits the width and the depth (size + 1) the
    // height: a 9 by 5 box gives 4.
    case glSortUp: Triangle(cr, cx, cy, std::min((w - 1) / 2, h - 1), dUp, color); break;
    case glSortDown: Triangle(cr, cx, cy, std::min((w - 1) / 2, h - 1), dDown, color); break;
    case glCheck: CheckMark(cr, box, color); break;
    case glMixed: {
      TRect r = box;
      // Shrinks the box by a fifth of its shorter side on each side: a 13-pixel box loses 2 a
      // side, leaving a 9 by 9 fill.
      InflateRect(r, -std::max(1, side / 5), -std::max(1, side / 5));
      FillPixels(cr, r, color);
      break;
    }
    case glCross: {
      // A square cross, whatever the box's shape.
      const TRect square = Bounds(box.Left + (w - side) / 2, box.Top + (h - side) / 2, side, side);
      // Above 12 pixels the square is inset by a fifth per side, so 15 becomes 9; smaller squares
      // use the whole side.
      Cross(cr, side > 12 ? Bounds(square.Left + side / 5, square.Top + side / 5, side - 2 * (side / 5),
                                   side - 2 * (side / 5))
                          : square,
            color);
      break;
    }
    case glDot: Disc(cr, box.Left + w / 2.0, box.Top + h / 2.0, side * 0.22, color); break;
    case glPlus: Sign(cr, box, true, line, line, color); break;
    case glMinus: Sign(cr, box, false, line, line, color); break;
    case glIndicatorArrow: Triangle(cr, cx, cy, std::max(1, side / 2 - 1), dRight, color); break;
    case glIndicatorEdit:
      // An I-beam: a stem one line wide at cx, with caps five lines wide at the top and bottom
      // edges.
      FillPixels(cr, TRect(cx, box.Top + 1, cx + line, box.Bottom - 1), color);
      FillPixels(cr, TRect(cx - 2 * line, box.Top, cx + 3 * line, box.Top + line), color);
      FillPixels(cr, TRect(cx - 2 * line, box.Bottom - line, cx + 3 * line, box.Bottom), color);
      break;
    case glIndicatorInsert: {
      // Three strokes through the centre: one vertical and two at ±30° from horizontal (0.87 and
      // 0.5 of the radius), six spokes 60° apart.
      const double r = side / 2.0 - 1, x = box.Left + w / 2.0, y = box.Top + h / 2.0;
      Stroke(cr, {{x, y - r}, {x, y + r}}, line, color);
      Stroke(cr, {{x - r * 0.87, y - r / 2}, {x + r * 0.87, y + r / 2}}, line, color);
      Stroke(cr, {{x - r * 0.87, y + r / 2}, {x + r * 0.87, y - r / 2}}, line, color);
      break;
    }
    case glIndicatorMultiDot: Disc(cr, box.Left + w / 2.0, box.Top + h / 2.0, std::max(1.5, side / 5.0), color); break;
    case glIndicatorMultiArrow:
      // A right-pointing triangle in the left third, with a small dot near the right edge.
      Triangle(cr, box.Left + w / 3, cy, std::max(1, side / 3), dRight, color);
      Disc(cr, box.Right - side / 5.0, box.Top + h / 2.0, std::max(1.0, side / 8.0), color);
      break;
    case glEllipsis: {
      // Three square dots, each an eighth of the side, with gaps equal to a dot: a side of 16
      // gives 2-pixel dots at cx-5, cx-1 and cx+3.
      const Integer dot = std::max(1, side / 8);
      for (Integer i = -1; i <= 1; ++i) {
        const Integer x = cx - dot / 2 + i * 2 * dot;
        FillPixels(cr, Bounds(x, cy - dot / 2, dot, dot), color);
      }
      break;
    }
    case glNavFirst:
      // A bar `line` wide ending one pixel left of cx - arrow, as tall as the triangle's base (2 *
      // arrow + 1).
      FillPixels(cr, TRect(cx - arrow - 1 - line, cy - arrow, cx - arrow - 1, cy + arrow + 1), color);
      Triangle(cr, cx, cy, arrow, dLeft, color);
      break;
    case glNavPrior: Triangle(cr, cx, cy, arrow, dLeft, color); break;
    case glNavNext: Triangle(cr, cx, cy, arrow, dRight, color); break;
    case glNavLast:
      Triangle(cr, cx, cy, arrow, dRight, color);
      // The matching bar starts one pixel right of cx + arrow.
      FillPixels(cr, TRect(cx + arrow + 1, cy - arrow, cx + arrow + 1 + line, cy + arrow + 1), color);
      break;
    // The box is 2 * arrow + 3 pixels around the centre; with no inset, bars two lines thick span
    // the whole box.
    case glNavInsert: Sign(cr, Bounds(cx - arrow - 1, cy - arrow - 1, 2 * arrow + 3, 2 * arrow + 3), true, 2 * line, 0, color); break;
    case glNavDelete: Sign(cr, Bounds(cx - arrow - 1, cy - arrow - 1, 2 * arrow + 3, 2 * arrow + 3), false, 2 * line, 0, color); break;
    case glNavEdit: Triangle(cr, cx, cy, arrow, dUp, color); break;
    case glNavPost: CheckMark(cr, Bounds(cx - arrow - 1, cy - arrow - 1, 2 * arrow + 3, 2 * arrow + 3), color); break;
    case glNavCancel: Cross(cr, Bounds(cx - arrow, cy - arrow, 2 * arrow + 1, 2 * arrow + 1), color); break;
    case glNavRefresh: {
      // The arc covers 0.5 to 5.5 radians, leaving a gap of about 1.28 radians on the right side.
      const double r = arrow + 0.5, x = cx + 0.5, y = cy + 0.5;
      cairo_save(cr);
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
      cairo_new_path(cr);
      cairo_arc(cr, x, y, r, 0.5, 5.5);
      cairo_set_line_width(cr, line * 1.5);
      SetSource(cr, color);
      cairo_stroke(cr);
      cairo_restore(cr);
      // A small downward triangle on the right, above the middle, forms the arrowhead at the gap.
      Triangle(cr, cx + arrow, cy - arrow / 2, std::max(1, arrow / 2), dDown, color);
      break;
    }
    case glNavApply: {
      const TRect b = Bounds(cx - arrow - 1, cy - arrow - 1, 2 * arrow + 3, 2 * arrow + 3);
      // The check mark stops two lines above the bottom, leaving room for the underline.
      CheckMark(cr, TRect(b.Left, b.Top, b.Right, b.Bottom - 2 * line), color);
      Underline(cr, b, line, color);
      break;
    }
    case glNavCancelUpdates: {
      const TRect b = Bounds(cx - arrow - 1, cy - arrow - 1, 2 * arrow + 3, 2 * arrow + 3);
      // The cross is narrowed by a pixel a side and stops above the underline.
      Cross(cr, TRect(b.Left + 1, b.Top, b.Right - 1, b.Bottom - 2 * line), color);
      Underline(cr, b, line, color);
      break;
    }
    case glGripper: {
      // Six dots in a stair toward the bottom-right corner (rows of 3, 2 and 1, since i + j < 3),
      // each a sixth of the side, spaced two dots apart: a side of 12 puts them 4, 8 and 12 pixels
      // in.
      const Integer dot = std::max(1, side / 6), step = 2 * dot;
      for (Integer i = 0; i < 3; ++i)
        for (Integer j = 0; j + i < 3; ++j)
          FillPixels(cr, Bounds(box.Right - (i + 1) * step, box.Bottom - (j + 1) * step, dot, dot), color);
      break;
    }
  }
}

}  // namespace vcl
