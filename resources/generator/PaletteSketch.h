// The drawing helpers the palette icon generators share: a sketch scaled to the icon's side
// (coordinates are fractions of it) and the pieces the icons are made of.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "Raster.h"

namespace artwork {

struct Sketch {
  Raster& R;
  double S;
  explicit Sketch(Raster& r) : R(r), S(r.Width()) {}
  Pt P(double u, double v) const { return {u * S, v * S}; }
  double W(double u) const { return std::max(1.0, std::round(u * S)); }
  void Box(double l, double t, double r, double b, Colour c) { R.FillRect(l * S, t * S, r * S, b * S, c); }
  // A box with a one-pixel (at least) outline.
  void Framed(double l, double t, double r, double b, Colour line, Colour fill) {
    Box(l, t, r, b, line);
    const double e = W(0.06) / S;
    Box(l + e, t + e, r - e, b - e, fill);
  }
  void Raised(double l, double t, double r, double b, Colour face) {
    R.FillBevelled({P(l, t), P(r, t), P(r, b), P(l, b)}, White, Silver, Gray, Black, face);
  }
  void Line(double u1, double v1, double u2, double v2, double width, Colour c) {
    R.Stroke(P(u1, v1), P(u2, v2), W(width), c);
  }
};

inline void Tick(Sketch& s, double l, double t, double side, Colour c) {
  s.Line(l + side * 0.2, t + side * 0.5, l + side * 0.42, t + side * 0.74, 0.08, c);
  s.Line(l + side * 0.42, t + side * 0.74, l + side * 0.82, t + side * 0.24, 0.08, c);
}

inline void CheckBox(Sketch& s, double l, double t, double side, bool ticked) {
  s.Framed(l, t, l + side, t + side, Gray, White);
  if (ticked) Tick(s, l, t, side, Black);
}

inline void Radio(Sketch& s, double cx, double cy, double r, bool on) {
  s.R.FillCircle(s.P(cx, cy), r * s.S, Gray);
  s.R.FillCircle(s.P(cx, cy), r * s.S - s.W(0.06), White);
  if (on) s.R.FillCircle(s.P(cx, cy), r * s.S * 0.45, Black);
}

// A capital A of strokes: the labels.
inline void LetterA(Sketch& s, double l, double t, double r, double b, Colour c) {
  const double mid = (l + r) / 2;
  s.Line(l, b, mid, t, 0.1, c);
  s.Line(mid, t, r, b, 0.1, c);
  s.Line(l + (r - l) * 0.25, t + (b - t) * 0.62, r - (r - l) * 0.25, t + (b - t) * 0.62, 0.08, c);
}

inline void Triangle(Sketch& s, Pt a, Pt b, Pt c, Colour colour) { s.R.FillConvex({a, b, c}, colour); }

// A group frame with a caption gap at the top left.
inline void GroupFrame(Sketch& s) {
  s.Framed(0.06, 0.14, 0.94, 0.94, Gray, Silver);
  s.Box(0.16, 0.08, 0.5, 0.2, Navy);
}

// A flat ellipse (the ends of the database cylinder).
inline void Ellipse(Sketch& s, double cx, double cy, double rx, double ry, Colour c) {
  std::vector<Pt> poly;
  for (int i = 0; i < 32; ++i) {
    const double a = i * 2 * M_PI / 32;
    poly.push_back(s.P(cx + rx * std::cos(a), cy + ry * std::sin(a)));
  }
  s.R.FillConvex(poly, c);
}

// The database cylinder in the lower right corner of the data-aware components.
inline void DatabaseBadge(Sketch& s) {
  Ellipse(s, 0.81, 0.9, 0.16, 0.07, Teal);
  s.Box(0.65, 0.7, 0.97, 0.9, Teal);
  Ellipse(s, 0.81, 0.7, 0.16, 0.07, Aqua);
}

inline void Grid(Sketch& s, double l, double t, double r, double b) {
  s.Box(l, t, r, b, Gray);
  const double line = s.W(0.04) / s.S;
  const int rows = 4, cols = 3;
  const double h = (b - t - line) / rows, w = (r - l - line) / cols;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      const Colour fill = row == 0 ? Navy : col == 0 ? Silver : row % 2 ? White : Aqua;
      s.Box(l + line + col * w, t + line + row * h, l + (col + 1) * w, t + (row + 1) * h, fill);
    }
}

inline void EditBox(Sketch& s, double t, double b, bool dropButton) {
  s.Framed(0.04, t, 0.96, b, Gray, White);
  s.Box(0.14, t + (b - t) * 0.3, 0.5, b - (b - t) * 0.3, Black);
  if (dropButton) {
    s.Box(0.68, t + (b - t) * 0.15, 0.9, b - (b - t) * 0.15, Silver);
    Triangle(s, s.P(0.72, t + (b - t) * 0.4), s.P(0.86, t + (b - t) * 0.4), s.P(0.79, t + (b - t) * 0.65), Black);
  }
}

inline void DialogWindow(Sketch& s) {
  s.Framed(0.04, 0.06, 0.96, 0.94, Gray, Silver);
  s.Box(0.04, 0.06, 0.96, 0.22, Navy);
  s.Framed(0.12, 0.3, 0.6, 0.86, Gray, White);
  for (int i = 0; i < 4; ++i) CheckBox(s, 0.16, 0.34 + i * 0.12, 0.09, i != 2);
  s.Raised(0.66, 0.3, 0.9, 0.44, Silver);
  s.Raised(0.66, 0.5, 0.9, 0.64, Silver);
}

}  // namespace artwork
