/*
 * Draws the palette icons for the host's own component classes. HostIconClasses gives the fixed
 * list of class names, and DrawHostIcon renders one of them. It fills a square raster with Olive,
 * lets Draw pick a picture by exact class name, adds the database badge for "TDB" names and
 * encodes the result as PNG with Olive as the transparent colour. All shapes are placed in a unit
 * square that the Sketch scales to the raster side, so one drawing serves any size.
 */
#include "HostPaletteIcons.h"

#include "PaletteSketch.h"
#include "Png.h"

namespace artwork {
namespace {

// Text in a picture: a bar the height of a small letter.
void TextBar(Sketch& s, double l, double y, double r, Colour c) { s.Box(l, y - 0.04, r, y + 0.04, c); }

// A vertical scroll bar along the right edge of a box.
void ScrollBar(Sketch& s, double l, double t, double r, double b) {
  // The thumb covers 30% to 55% of the track: for t=0.12, b=0.88 it runs from 0.348 to 0.538.
  s.Box(l, t, r, b, Silver);
  s.Box(l, t + (b - t) * 0.3, r, t + (b - t) * 0.55, Gray);
}

// The database cylinder, anywhere and of any size.
void Cylinder(Sketch& s, double cx, double top, double bottom, double rx, Colour side, Colour lid) {
  // The ellipse height is tied to the radius, for example rx 0.24 gives ry 0.108.
  const double ry = rx * 0.45;
  // The bottom ellipse comes first so that the box hides its upper half, leaving only the lower
  // curve; the lid is drawn last so that it sits whole on top.
  Ellipse(s, cx, bottom, rx, ry, side);
  s.Box(cx - rx, top, cx + rx, bottom, side);
  Ellipse(s, cx, top, rx, ry, lid);
}

// A small table: a dark header row over white and aqua rows.
void Table(Sketch& s, double l, double t, double r, double b, int rows) {
  s.Box(l, t, r, b, Gray);
  // One border width, turned from s.W back into unit-square terms so it can be used with Box
  // coordinates.
  const double line = s.W(0.04) / s.S;
  // The rows share the height left after the top border; each row starts one border below the
  // previous row's end, which leaves the grey grid lines.
  const double h = (b - t - line) / rows;
  // Row 0 is the Navy header, then odd rows are White and even rows Aqua: with 4 rows that gives
  // Navy, White, Aqua, White.
  for (int row = 0; row < rows; ++row)
    s.Box(l + line, t + line + row * h, r - line, t + (row + 1) * h, row == 0 ? Navy : row % 2 ? White : Aqua);
}

// The shaft ends 0.1 before r while the head starts at r-0.14, so the two overlap by 0.04 and
// leave no gap.
void Arrow(Sketch& s, double l, double y, double r, Colour c) {
  s.Line(l, y, r - 0.1, y, 0.08, c);
  Triangle(s, s.P(r - 0.14, y - 0.1), s.P(r - 0.14, y + 0.1), s.P(r, y), c);
}

// Matches the exact class name; a name not listed draws nothing and leaves only the Olive
// background.
void Draw(Sketch& s, const std::string& name) {
  // ---- Standard ----
  if (name == "TLabel") {
    LetterA(s, 0.22, 0.14, 0.78, 0.72, Black);
    TextBar(s, 0.14, 0.86, 0.86, Navy);
  } else if (name == "TEdit") {
    s.Framed(0.04, 0.28, 0.96, 0.72, Gray, White);
    TextBar(s, 0.14, 0.5, 0.56, Black);
    s.Box(0.62, 0.36, 0.66, 0.64, Black);  // the caret
  } else if (name == "TMemo") {
    s.Framed(0.04, 0.06, 0.96, 0.94, Gray, White);
    // Text lines at y 0.22, 0.40, 0.58 and 0.76, alternating long (to 0.7) and short (to 0.56).
    for (int i = 0; i < 4; ++i) TextBar(s, 0.14, 0.22 + i * 0.18, i % 2 ? 0.56 : 0.7, Black);
    ScrollBar(s, 0.78, 0.12, 0.9, 0.88);
  } else if (name == "TButton") {
    s.Raised(0.04, 0.24, 0.96, 0.76, Silver);
    s.Box(0.26, 0.46, 0.74, 0.54, Black);
  } else if (name == "TCheckBox") {
    CheckBox(s, 0.06, 0.3, 0.4, true);
    TextBar(s, 0.56, 0.5, 0.94, Black);
  } else if (name == "TRadioButton") {
    Radio(s, 0.26, 0.5, 0.2, true);
    TextBar(s, 0.56, 0.5, 0.94, Black);
  } else if (name == "TListBox") {
    s.Framed(0.04, 0.06, 0.96, 0.94, Gray, White);
    for (int i = 0; i < 4; ++i) {
      const double y = 0.22 + i * 0.18;
      // Only the second row is drawn as selected, with white text on the navy bar.
      if (i == 1) s.Box(0.1, y - 0.08, 0.74, y + 0.08, Navy);
      TextBar(s, 0.16, y, 0.6, i == 1 ? White : Black);
    }
    ScrollBar(s, 0.78, 0.12, 0.9, 0.88);
  } else if (name == "TComboBox") {
    EditBox(s, 0.28, 0.72, true);
  } else if (name == "TGroupBox") {
    GroupFrame(s);
    s.Raised(0.24, 0.42, 0.76, 0.74, Silver);
  } else if (name == "TRadioGroup") {
    GroupFrame(s);
    for (int i = 0; i < 2; ++i) {
      const double y = 0.42 + i * 0.3;
      Radio(s, 0.28, y, 0.12, i == 0);
      TextBar(s, 0.46, y, 0.84, Black);
    }
  } else if (name == "TPanel") {
    s.Raised(0.04, 0.12, 0.96, 0.88, Silver);
    TextBar(s, 0.3, 0.5, 0.7, Black);
    // ---- Additional ----
  } else if (name == "TMaskEdit") {
    s.Framed(0.04, 0.28, 0.96, 0.72, Gray, White);
    for (int i = 0; i < 3; ++i) s.Box(0.12 + i * 0.28, 0.56, 0.3 + i * 0.28, 0.62, Black);
    s.Box(0.36, 0.4, 0.4, 0.48, Red);
    s.Box(0.64, 0.4, 0.68, 0.48, Red);
  } else if (name == "TShape") {
    s.Box(0.06, 0.06, 0.58, 0.58, Blue);
    // FillCircle takes its radius in raster pixels, hence the scaling by s.S.
    s.R.FillCircle(s.P(0.62, 0.62), 0.32 * s.S, Red);
  } else if (name == "TBevel") {
    // The order matters here, since each box overwrites the previous ones. The gray, white, gray,
    // silver layers are offset by 0.06 to leave a gray edge top-left and a white edge
    // bottom-right.
    s.Box(0.08, 0.08, 0.92, 0.92, Gray);
    s.Box(0.14, 0.14, 0.92, 0.92, White);
    s.Box(0.14, 0.14, 0.86, 0.86, Gray);
    s.Box(0.2, 0.2, 0.86, 0.86, Silver);
  } else if (name == "TImage") {
    s.Framed(0.04, 0.1, 0.96, 0.9, Gray, Aqua);
    s.R.FillCircle(s.P(0.7, 0.34), 0.12 * s.S, Yellow);
    Triangle(s, s.P(0.1, 0.84), s.P(0.38, 0.4), s.P(0.66, 0.84), Green);
    Triangle(s, s.P(0.44, 0.84), s.P(0.66, 0.54), s.P(0.9, 0.84), Lime);
  } else if (name == "TStringGrid") {
    Grid(s, 0.04, 0.08, 0.96, 0.92);
    s.Box(0.16, 0.1, 0.2, 0.3, White);  // an "abc" in the header cells
    s.Box(0.46, 0.16, 0.62, 0.22, White);
    s.Box(0.76, 0.16, 0.9, 0.22, White);
  } else if (name == "TDrawGrid") {
    s.Box(0.04, 0.08, 0.96, 0.92, Gray);
    const Colour cells[] = {Red, Yellow, Blue, Lime, Fuchsia, Aqua, Maroon, Teal, Purple};
    for (int i = 0; i < 9; ++i) {
      // Three columns by three rows. For example i=5 gives column 2 and row 1, so l=0.66 and
      // t=0.38.
      const double l = 0.08 + (i % 3) * 0.29, t = 0.12 + (i / 3) * 0.26;
      s.Box(l, t, l + 0.25, t + 0.22, cells[i]);
    }
  } else if (name == "TSplitter") {
    s.Framed(0.04, 0.1, 0.42, 0.9, Gray, White);
    s.Framed(0.58, 0.1, 0.96, 0.9, Gray, White);
    s.Box(0.46, 0.1, 0.54, 0.9, Gray);
    Triangle(s, s.P(0.1, 0.5), s.P(0.3, 0.36), s.P(0.3, 0.64), Black);
    Triangle(s, s.P(0.9, 0.5), s.P(0.7, 0.36), s.P(0.7, 0.64), Black);
  } else if (name == "TScrollBox") {
    s.Framed(0.04, 0.04, 0.96, 0.96, Gray, White);
    s.Raised(0.14, 0.14, 0.56, 0.5, Silver);
    s.Box(0.78, 0.1, 0.9, 0.78, Silver);
    s.Box(0.78, 0.2, 0.9, 0.4, Gray);
    s.Box(0.1, 0.8, 0.76, 0.9, Silver);
    s.Box(0.22, 0.8, 0.44, 0.9, Gray);
    // ---- Win32 ----
  } else if (name == "TPageControl") {
    s.Framed(0.04, 0.28, 0.96, 0.94, Gray, Silver);
    // Tabs are drawn after the page, so they overlap its top edge.
    s.Framed(0.04, 0.1, 0.38, 0.34, Gray, Silver);
    s.Framed(0.4, 0.14, 0.7, 0.32, Gray, Silver);
    s.Box(0.08, 0.28, 0.34, 0.36, Silver);  // the front tab opens into its page
    TextBar(s, 0.14, 0.6, 0.76, Black);
  } else if (name == "TListView") {
    s.Framed(0.04, 0.04, 0.96, 0.96, Gray, White);
    const Colour icons[] = {Blue, Yellow, Red, Green};
    for (int i = 0; i < 4; ++i) {
      // Two columns by two rows of icons, each with its caption bar 0.3 below the icon's top.
      const double l = 0.14 + (i % 2) * 0.42, t = 0.12 + (i / 2) * 0.42;
      s.Box(l, t, l + 0.28, t + 0.2, icons[i]);
      TextBar(s, l, t + 0.3, l + 0.28, Black);
    }
  } else if (name == "TProgressBar") {
    s.Framed(0.04, 0.34, 0.96, 0.66, Gray, White);
    for (int i = 0; i < 4; ++i) s.Box(0.1 + i * 0.16, 0.4, 0.22 + i * 0.16, 0.6, Navy);
  } else if (name == "TTrackBar") {
    s.Framed(0.06, 0.42, 0.94, 0.52, Gray, White);
    // Five ticks at 0.1, 0.3, 0.5, 0.7 and 0.9, each one border width wide.
    for (int i = 0; i <= 4; ++i) s.Box(0.1 + i * 0.2, 0.72, 0.1 + i * 0.2 + s.W(0.04) / s.S, 0.86, Black);
    s.Raised(0.56, 0.22, 0.72, 0.66, Silver);
  } else if (name == "TUpDown") {
    s.Raised(0.26, 0.04, 0.74, 0.48, Silver);
    s.Raised(0.26, 0.52, 0.74, 0.96, Silver);
    Triangle(s, s.P(0.5, 0.14), s.P(0.34, 0.38), s.P(0.66, 0.38), Navy);
    Triangle(s, s.P(0.34, 0.62), s.P(0.66, 0.62), s.P(0.5, 0.86), Navy);
  } else if (name == "TStatusBar") {
    s.Framed(0.04, 0.1, 0.96, 0.9, Gray, Silver);
    s.Framed(0.08, 0.62, 0.5, 0.86, Gray, White);
    s.Framed(0.54, 0.62, 0.92, 0.86, Gray, White);
    TextBar(s, 0.14, 0.74, 0.4, Black);
    // ---- Data Access ----
  } else if (name == "TDataSource") {
    Cylinder(s, 0.3, 0.22, 0.78, 0.24, Teal, Aqua);
    Arrow(s, 0.56, 0.5, 0.98, Red);
  } else if (name == "TClientDataSet") {
    Table(s, 0.04, 0.06, 0.72, 0.62, 4);
    s.Framed(0.5, 0.56, 0.96, 0.94, Black, Green);  // held in memory: a chip
    for (int i = 0; i < 3; ++i) s.Box(0.56 + i * 0.13, 0.66, 0.64 + i * 0.13, 0.84, Lime);
    // ---- dbGo ----
  } else if (name == "TADOConnection") {
    Cylinder(s, 0.72, 0.22, 0.78, 0.22, Maroon, Red);
    s.Framed(0.04, 0.36, 0.3, 0.64, Black, Yellow);  // a plug on its cable
    s.Box(0.3, 0.4, 0.4, 0.44, Black);
    s.Box(0.3, 0.56, 0.4, 0.6, Black);
    s.Line(0.4, 0.5, 0.5, 0.5, 0.08, Black);
  } else if (name == "TADOQuery") {
    Cylinder(s, 0.32, 0.22, 0.78, 0.26, Maroon, Red);
    s.R.FillCircle(s.P(0.7, 0.4), 0.2 * s.S, Black);  // a magnifier looking into it
    s.R.FillCircle(s.P(0.7, 0.4), 0.14 * s.S, Aqua);
    s.Line(0.82, 0.56, 0.94, 0.9, 0.12, Black);
  } else if (name == "TADOTable") {
    Cylinder(s, 0.26, 0.22, 0.78, 0.22, Maroon, Red);
    Table(s, 0.5, 0.14, 0.96, 0.86, 4);
  } else if (name == "TADODataSet") {
    Cylinder(s, 0.26, 0.22, 0.78, 0.22, Maroon, Red);
    // Three frames, each shifted right and down; the last one drawn is yellow and lies on top.
    for (int i = 0; i < 3; ++i) s.Framed(0.52 + i * 0.06, 0.14 + i * 0.18, 0.9 + i * 0.03, 0.36 + i * 0.18, Black, i == 2 ? Yellow : White);
    // ---- Data Controls ----
  } else if (name == "TDBNavigator") {
    s.Raised(0.02, 0.1, 0.98, 0.5, Silver);
    // From left to right: the first button (a triangle against a bar), then prior, next, and last
    // (a triangle against a bar).
    Triangle(s, s.P(0.1, 0.3), s.P(0.24, 0.18), s.P(0.24, 0.42), Black);
    s.Box(0.07, 0.18, 0.1, 0.42, Black);
    Triangle(s, s.P(0.34, 0.3), s.P(0.46, 0.18), s.P(0.46, 0.42), Black);
    Triangle(s, s.P(0.54, 0.18), s.P(0.54, 0.42), s.P(0.66, 0.3), Black);
    Triangle(s, s.P(0.76, 0.18), s.P(0.76, 0.42), s.P(0.9, 0.3), Black);
    s.Box(0.9, 0.18, 0.93, 0.42, Black);
  } else if (name == "TDBText") {
    s.Box(0.04, 0.12, 0.6, 0.56, Silver);
    LetterA(s, 0.1, 0.16, 0.54, 0.54, Navy);
    TextBar(s, 0.04, 0.66, 0.56, Black);
  } else if (name == "TDBCheckBox") {
    CheckBox(s, 0.06, 0.06, 0.44, true);
    TextBar(s, 0.06, 0.62, 0.56, Black);
  }
}

}  // namespace

// The list is built once on the first call and returned by reference. Its order sets the order in
// which the generator writes the host icons.
const std::vector<std::string>& HostIconClasses() {
  static const std::vector<std::string> classes = {
      "TLabel",       "TEdit",        "TMemo",          "TButton",        "TCheckBox",   "TRadioButton",
      "TListBox",     "TComboBox",    "TGroupBox",      "TRadioGroup",    "TPanel",      "TMaskEdit",
      "TShape",       "TBevel",       "TImage",         "TStringGrid",    "TDrawGrid",   "TSplitter",
      "TScrollBox",   "TPageControl", "TListView",      "TProgressBar",   "TTrackBar",   "TUpDown",
      "TStatusBar",   "TDataSource",  "TClientDataSet", "TADOConnection", "TADOQuery",   "TADOTable",
      "TADODataSet",  "TDBNavigator", "TDBText",        "TDBCheckBox"};
  return classes;
}

std::vector<uint8_t> DrawHostIcon(const std::string& className, int side) {
  // Olive is both the background and the colour EncodePng treats as transparent, so anything left
  // undrawn stays clear.
  Raster r(side, side, Olive);
  Sketch s(r);
  Draw(s, className);
  // rfind from position 0 tests for a prefix. TDBNavigator, TDBText and TDBCheckBox get the badge,
  // while TDataSource does not. The badge is drawn after the picture so it stays on top.
  if (className.rfind("TDB", 0) == 0) DatabaseBadge(s);
  return EncodePng(r, Olive);
}

}  // namespace artwork
