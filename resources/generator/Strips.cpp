// Our own artwork for the grid's strips. Shapes are laid out on the unit square and sampled
// at each frame size, with stroke widths rounded to whole pixels of the frame's parity so
// that symmetric glyphs stay symmetric.
#include "Strips.h"

#include <algorithm>
#include <cmath>

namespace artwork {
namespace {

// Geometry helpers for one square frame of side S.
struct Frame {
  Raster& R;
  double S;
  explicit Frame(Raster& r) : R(r), S(r.Width()) {}
  Pt P(double u, double v) const { return {u * S, v * S}; }
  double C() const { return S / 2; }
  // A whole number of pixels near `px`, with the parity of the side (at least `min`).
  double Fit(double px, int min = 1) const {
    const int side = static_cast<int>(S);
    int w = static_cast<int>(std::lround(px));
    if (w < min) w = min;
    if ((w % 2) != (side % 2)) w += (w + 1 > px + 0.5 && w > min) ? -1 : 1;
    if (w < 1) w = (side % 2) ? 1 : 2;
    return w;
  }
  double Thin() const { return std::max(1.0, std::round(S / 16)); }
  double Bold() const { return Fit(S / 8, 2); }
  void Tri(Pt a, Pt b, Pt c, Colour col) { R.FillConvex({a, b, c}, col); }
  // The centre line for a bar of whole pixels: off by half a pixel when the parities differ.
  double Centre(double width) const {
    return (static_cast<int>(width) % 2 == static_cast<int>(S) % 2) ? C() : C() - 0.5;
  }
  void VBar(double width, double top, double bottom, Colour col) {
    R.FillRect(Centre(width) - width / 2, top * S, Centre(width) + width / 2, bottom * S, col);
  }
  void HBar(double height, double left, double right, Colour col) {
    R.FillRect(left * S, Centre(height) - height / 2, right * S, Centre(height) + height / 2, col);
  }
  void Line(double u1, double v1, double u2, double v2, double width, Colour col) {
    R.Stroke(P(u1, v1), P(u2, v2), width, col);
  }
};

// ---- VNDBINDICATORS: black glyphs on olive ------------------------------------------------

void Arrow(Frame& f, bool up, bool toBar) {
  const double shaft = f.Bold();
  const double t = toBar ? 0.3 : 0.2;  // tip
  auto v = [&](double y) { return up ? y : 1 - y; };
  f.Tri(f.P(0.5, v(t)), f.P(0.22, v(t + 0.3)), f.P(0.78, v(t + 0.3)), Black);
  const double a = v(t + 0.28), b = v(0.82);
  f.VBar(shaft, std::min(a, b), std::max(a, b), Black);
  if (toBar) {
    const double bar = f.Thin() + (f.S >= 24 ? 1 : 0);
    const double y = v(0.18) * f.S;
    f.R.FillRect(0.2 * f.S, up ? y : y - bar, 0.8 * f.S, up ? y + bar : y, Black);
  }
}

void Funnel(Frame& f, double shift) {
  f.R.FillConvex({f.P(0.18 + shift, 0.22), f.P(0.82 + shift, 0.22), f.P(0.57 + shift, 0.5),
                  f.P(0.43 + shift, 0.5)}, Black);
  f.R.FillRect((0.43 + shift) * f.S, 0.48 * f.S, (0.57 + shift) * f.S, 0.8 * f.S, Black);
}

void DrawIndicator(Raster& r, int index) {
  Frame f(r);
  const double thin = f.Thin(), bold = f.Bold();
  switch (index) {
    case 0: f.Tri(f.P(0.34, 0.22), f.P(0.34, 0.78), f.P(0.7, 0.5), Black); break;
    case 1:  // text cursor
      f.VBar(thin, 0.2, 0.8, Black);
      f.R.FillRect(0.32 * f.S, 0.2 * f.S, 0.68 * f.S, 0.2 * f.S + thin, Black);
      f.R.FillRect(0.32 * f.S, 0.8 * f.S - thin, 0.68 * f.S, 0.8 * f.S, Black);
      break;
    case 2:  // asterisk
      f.VBar(thin, 0.24, 0.76, Black);
      f.Line(0.28, 0.36, 0.72, 0.64, thin, Black);
      f.Line(0.28, 0.64, 0.72, 0.36, thin, Black);
      break;
    case 3: f.R.FillCircle(f.P(0.5, 0.5), 0.17 * f.S, Black); break;
    case 4:  // current row that is selected
      f.Tri(f.P(0.46, 0.24), f.P(0.46, 0.76), f.P(0.8, 0.5), Black);
      f.R.FillCircle(f.P(0.27, 0.5), 0.12 * f.S, Black);
      break;
    case 5: f.Tri(f.P(0.24, 0.36), f.P(0.76, 0.36), f.P(0.5, 0.68), Black); break;
    case 6:  // small bar on a stem
      f.R.FillRect(0.3 * f.S, 0.26 * f.S, 0.7 * f.S, 0.46 * f.S, Black);
      f.VBar(thin, 0.44, 0.78, Black);
      break;
    case 7:  // small pin
      f.R.FillCircle(f.P(0.5, 0.33), 0.15 * f.S, Black);
      f.HBar(thin, 0.3, 0.7, Black);
      f.Tri(f.P(0.43, 0.5), f.P(0.57, 0.5), f.P(0.5, 0.84), Black);
      break;
    case 8: f.Tri(f.P(0.5, 0.36), f.P(0.3, 0.64), f.P(0.7, 0.64), Black); break;
    case 9: f.Tri(f.P(0.3, 0.36), f.P(0.7, 0.36), f.P(0.5, 0.64), Black); break;
    case 10: f.Tri(f.P(0.64, 0.24), f.P(0.64, 0.76), f.P(0.32, 0.5), Black); break;
    case 11: f.Tri(f.P(0.36, 0.24), f.P(0.36, 0.76), f.P(0.68, 0.5), Black); break;
    case 12:  // check mark
      f.Line(0.22, 0.5, 0.42, 0.72, bold, Black);
      f.Line(0.4, 0.72, 0.8, 0.28, bold, Black);
      break;
    case 13:  // cross
      f.Line(0.28, 0.28, 0.72, 0.72, thin, Black);
      f.Line(0.72, 0.28, 0.28, 0.72, thin, Black);
      break;
    case 14: f.R.FillRect(0.28 * f.S, 0.28 * f.S, 0.72 * f.S, 0.72 * f.S, Black); break;
    case 15:  // circle (a ring)
      f.R.FillCircle(f.P(0.5, 0.5), 0.3 * f.S, Black);
      f.R.FillCircle(f.P(0.5, 0.5), 0.3 * f.S - thin - 0.4, Olive);
      break;
    case 16: f.Tri(f.P(0.5, 0.18), f.P(0.14, 0.8), f.P(0.86, 0.8), Black); break;
    case 17:  // plus
      f.VBar(bold, 0.22, 0.78, Black);
      f.HBar(bold, 0.22, 0.78, Black);
      break;
    case 18: f.HBar(bold, 0.22, 0.78, Black); break;
    case 19:  // exclamation mark
      f.VBar(bold, 0.16, 0.6, Black);
      f.VBar(bold, 0.7, 0.7 + bold / f.S, Black);
      break;
    case 20: Funnel(f, 0); break;
    case 21:
      Funnel(f, -0.08);
      f.R.FillCircle(f.P(0.8, 0.72), 0.11 * f.S, Black);
      break;
    case 22: Arrow(f, true, false); break;
    case 23: Arrow(f, false, false); break;
    case 24: Arrow(f, true, true); break;
    case 25: Arrow(f, false, true); break;
    case 26:  // bold cross
      f.Line(0.26, 0.26, 0.74, 0.74, bold + 1, Black);
      f.Line(0.74, 0.26, 0.26, 0.74, bold + 1, Black);
      break;
  }
}

// ---- VNDBMARKERS: bevelled triangles in template colours -----------------------------------
// The grid replaces the template colours per marker style: aqua and teal are the outer and
// inner light edges, navy and blue the outer and inner shadow, lime the inside, black the
// numbers. Olive stays transparent.

constexpr const char* Digits[9][5] = {
    {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"},
    {"###", "#..", "###", "..#", "###"}, {"###", "#..", "###", "#.#", "###"},
    {"###", "..#", "..#", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"}};

void DrawDigit(Raster& r, int digit, int left, int top, int scale) {
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 3; ++col)
      if (Digits[digit - 1][row][col] == '#')
        r.FillRect(left + col * scale, top + row * scale, left + (col + 1) * scale, top + (row + 1) * scale, Black);
}

void DrawMarker(Raster& r, int index) {
  Frame f(r);
  const bool ascending = index % 2 == 0;
  const int number = index / 2;  // 0: no number
  const double left = number ? 0.02 : 0.08, right = number ? 0.64 : 0.92;
  const double top = 0.24, bottom = 0.76;
  const double mid = (left + right) / 2;
  std::vector<Pt> tri = ascending
      ? std::vector<Pt>{f.P(mid, top), f.P(right, bottom), f.P(left, bottom)}
      : std::vector<Pt>{f.P(left, top), f.P(right, top), f.P(mid, bottom)};
  r.FillBevelled(tri, Aqua, Teal, Blue, Navy, Lime);
  if (number) {
    const int scale = r.Width() >= 24 ? 2 : 1;
    const int x = r.Width() - 3 * scale - (r.Width() >= 24 ? 2 : 1);
    const int y = (r.Height() - 5 * scale) / 2;
    DrawDigit(r, number, x, y, scale);
  }
}

// ---- VNDBCHECKBOXES: kind x 3 + state ------------------------------------------------------

void DrawCheckBox(Raster& r, int index) {
  Frame f(r);
  const int kind = index / 3, state = index % 3;
  const double border = std::max(1.0, std::round(f.S / 13));
  r.FillRect(0, 0, f.S, f.S, Gray);
  r.FillRect(border, border, f.S - border, f.S - border, White);
  if (state == 0) return;
  const Colour mark = state == 1 ? Black : Gray;
  const double w = f.S / 8 + 0.3;  // diagonal strokes need no whole-pixel width
  switch (kind) {
    case 0:  // tick
      f.Line(0.24, 0.5, 0.42, 0.7, w, mark);
      f.Line(0.4, 0.7, 0.76, 0.3, w, mark);
      break;
    case 1:  // cross
      f.Line(0.28, 0.28, 0.72, 0.72, w, mark);
      f.Line(0.72, 0.28, 0.28, 0.72, w, mark);
      break;
    default: {  // filled square
      const double side = f.Fit(f.S * 0.46, 3);
      r.FillRect(f.C() - side / 2, f.C() - side / 2, f.C() + side / 2, f.C() + side / 2, mark);
    }
  }
}

// ---- VNDBEXPANDBOXES: size x 3 + state, on olive -------------------------------------------

void DrawExpandBox(Raster& r, int index) {
  Frame f(r);
  const int size = index / 3, state = index % 3;
  if (state == 2) {  // no children: a small grey dot
    r.FillCircle(f.P(0.5, 0.5), (0.08 + 0.03 * size) * f.S, Gray);
    return;
  }
  const double box = f.Fit(f.S * (0.55 + 0.15 * size), 5);
  const double border = std::max(1.0, std::round(f.S / 13));
  const double a = f.C() - box / 2, b = f.C() + box / 2;
  r.FillRect(a, a, b, b, Gray);
  r.FillRect(a + border, a + border, b - border, b - border, White);
  const double line = f.Fit(border);
  const double gap = border + std::max(1.0, std::round(box / 5));
  r.FillRect(a + gap, f.C() - line / 2, b - gap, f.C() + line / 2, Black);
  if (state == 0) r.FillRect(f.C() - line / 2, a + gap, f.C() + line / 2, b - gap, Black);
}

// ---- VNDBCALENDAR and VNDBCALCULATOR: the filter form's list-button glyphs, one frame each ----

// A leaf of a wall calendar: a red band with two rings over a white page ruled into days.
void DrawCalendar(Raster& r, int) {
  Frame f(r);
  const double border = std::max(1.0, std::round(f.S / 16));
  const double left = std::round(0.1 * f.S), right = f.S - left, top = std::round(0.16 * f.S), bottom = f.S - left;
  r.FillRect(left, top, right, bottom, Gray);
  r.FillRect(left + border, top + border, right - border, bottom - border, White);
  const double band = std::round(0.2 * f.S);
  r.FillRect(left, top, right, top + band, Maroon);
  const double ring = std::max(1.0, std::round(f.S / 12));
  for (double u : {0.32, 0.68}) r.FillRect(u * f.S - ring / 2, top - ring, u * f.S + ring / 2, top + ring, Black);
  // Rows of three days (two rows at the smallest sizes, so that the days stay apart); today in red.
  const int rows = f.S < 24 ? 2 : 3;
  const double firstRow = top + band + border;
  const double cell = (right - left - 2 * border) / 3, rowStep = (bottom - border - firstRow) / rows;
  const double day = std::max(1.0, std::floor(std::min(cell, rowStep) * 0.6));
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < 3; ++col) {
      const double x = std::round(left + border + col * cell + (cell - day) / 2);
      const double y = std::round(firstRow + row * rowStep + (rowStep - day) / 2);
      r.FillRect(x, y, x + day, y + day, row == rows - 1 && col == 1 ? Red : Gray);
    }
}

// A pocket calculator: a grey case with a green display and a keypad.
void DrawCalculator(Raster& r, int) {
  Frame f(r);
  const double left = std::round(0.16 * f.S), right = f.S - left, top = std::round(0.06 * f.S), bottom = f.S - top;
  r.FillRect(left, top, right, bottom, Black);
  const double border = std::max(1.0, std::round(f.S / 16));
  r.FillRect(left + border, top + border, right - border, bottom - border, Silver);
  const double inner = left + 2 * border, innerRight = right - 2 * border;
  const double display = std::round(0.22 * f.S);
  r.FillRect(inner, top + 2 * border, innerRight, top + 2 * border + display, Green);
  const double keysTop = top + 3 * border + display, keysBottom = bottom - 2 * border;
  const double key = std::max(1.0, std::round((innerRight - inner) / 5));
  const double colStep = (innerRight - inner) / 3, rowStep = (keysBottom - keysTop) / 3;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const double x = std::round(inner + col * colStep + (colStep - key) / 2);
      const double y = std::round(keysTop + row * rowStep + (rowStep - key) / 2);
      r.FillRect(x, y, x + key, y + key, col == 2 && row == 2 ? Red : Black);
    }
}

std::vector<StripVariant> Variants(int s96, int s125, int s150, int s175, int s200) {
  return {{"", s96}, {"_125", s125}, {"_150", s150}, {"_175", s175}, {"_200", s200}};
}

}  // namespace

const std::vector<StripDesign>& AllStrips() {
  static const std::vector<StripDesign> strips = {
      {"VNDBINDICATORS", 27, Variants(16, 20, 24, 28, 32), DrawIndicator},
      {"VNDBMARKERS", 20, Variants(16, 20, 24, 28, 32), DrawMarker},
      {"VNDBCHECKBOXES", 9, Variants(13, 16, 20, 23, 26), DrawCheckBox},
      {"VNDBEXPANDBOXES", 9, Variants(13, 16, 20, 23, 26), DrawExpandBox},
      {"VNDBCALENDAR", 1, Variants(16, 20, 24, 28, 32), DrawCalendar},
      {"VNDBCALCULATOR", 1, Variants(16, 20, 24, 28, 32), DrawCalculator},
  };
  return strips;
}

Raster DrawStrip(const StripDesign& design, int side) {
  Raster strip(side * design.Frames, side, Olive);
  for (int i = 0; i < design.Frames; ++i) {
    Raster frame(side, side, Olive);
    design.DrawFrame(frame, i);
    strip.Blit(frame, i * side, 0);
  }
  return strip;
}

}  // namespace artwork
