// Regenerates the palette icons of the design-time package under resources/palette: for each
// component class one PNG in each of the four sizes the IDE asks for, named as the IDE looks them
// up (upper-cased: TVNDBGRID_PNG 24 px, TVNDBGRID16_PNG, TVNDBGRID32_PNG, TVNDBGRID128_PNG).
// Olive is transparent; the data-aware components carry a small database badge.
//   varnix-palette-artwork <dir>          writes <Class><suffix>.png into <dir>
//   varnix-palette-artwork --check <dir>  exits 1 when a file there differs from what we would write
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Png.h"
#include "Raster.h"

namespace artwork {
namespace {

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

void Tick(Sketch& s, double l, double t, double side, Colour c) {
  s.Line(l + side * 0.2, t + side * 0.5, l + side * 0.42, t + side * 0.74, 0.08, c);
  s.Line(l + side * 0.42, t + side * 0.74, l + side * 0.82, t + side * 0.24, 0.08, c);
}

void CheckBox(Sketch& s, double l, double t, double side, bool ticked) {
  s.Framed(l, t, l + side, t + side, Gray, White);
  if (ticked) Tick(s, l, t, side, Black);
}

void Radio(Sketch& s, double cx, double cy, double r, bool on) {
  s.R.FillCircle(s.P(cx, cy), r * s.S, Gray);
  s.R.FillCircle(s.P(cx, cy), r * s.S - s.W(0.06), White);
  if (on) s.R.FillCircle(s.P(cx, cy), r * s.S * 0.45, Black);
}

// A capital A of strokes: the labels.
void LetterA(Sketch& s, double l, double t, double r, double b, Colour c) {
  const double mid = (l + r) / 2;
  s.Line(l, b, mid, t, 0.1, c);
  s.Line(mid, t, r, b, 0.1, c);
  s.Line(l + (r - l) * 0.25, t + (b - t) * 0.62, r - (r - l) * 0.25, t + (b - t) * 0.62, 0.08, c);
}

void Triangle(Sketch& s, Pt a, Pt b, Pt c, Colour colour) { s.R.FillConvex({a, b, c}, colour); }

// A group frame with a caption gap at the top left.
void GroupFrame(Sketch& s) {
  s.Framed(0.06, 0.14, 0.94, 0.94, Gray, Silver);
  s.Box(0.16, 0.08, 0.5, 0.2, Navy);
}

// A flat ellipse (the ends of the database cylinder).
void Ellipse(Sketch& s, double cx, double cy, double rx, double ry, Colour c) {
  std::vector<Pt> poly;
  for (int i = 0; i < 32; ++i) {
    const double a = i * 2 * M_PI / 32;
    poly.push_back(s.P(cx + rx * std::cos(a), cy + ry * std::sin(a)));
  }
  s.R.FillConvex(poly, c);
}

// The database cylinder in the lower right corner of the data-aware components.
void DatabaseBadge(Sketch& s) {
  Ellipse(s, 0.81, 0.9, 0.16, 0.07, Teal);
  s.Box(0.65, 0.7, 0.97, 0.9, Teal);
  Ellipse(s, 0.81, 0.7, 0.16, 0.07, Aqua);
}

void Grid(Sketch& s, double l, double t, double r, double b) {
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

void EditBox(Sketch& s, double t, double b, bool dropButton) {
  s.Framed(0.04, t, 0.96, b, Gray, White);
  s.Box(0.14, t + (b - t) * 0.3, 0.5, b - (b - t) * 0.3, Black);
  if (dropButton) {
    s.Box(0.68, t + (b - t) * 0.15, 0.9, b - (b - t) * 0.15, Silver);
    Triangle(s, s.P(0.72, t + (b - t) * 0.4), s.P(0.86, t + (b - t) * 0.4), s.P(0.79, t + (b - t) * 0.65), Black);
  }
}

void DialogWindow(Sketch& s) {
  s.Framed(0.04, 0.06, 0.96, 0.94, Gray, Silver);
  s.Box(0.04, 0.06, 0.96, 0.22, Navy);
  s.Framed(0.12, 0.3, 0.6, 0.86, Gray, White);
  for (int i = 0; i < 4; ++i) CheckBox(s, 0.16, 0.34 + i * 0.12, 0.09, i != 2);
  s.Raised(0.66, 0.3, 0.9, 0.44, Silver);
  s.Raised(0.66, 0.5, 0.9, 0.64, Silver);
}

enum Kind {
  kGrid, kGridsADO, kGridsCDS, kDataEditor, kDataColumn, kColumnsDialog, kPrintColumnsDialog, kNavigator,
  kText, kCheckBox, kRadioGroup, kButton, kBitBtn, kSpeedButton, kLabel, kStaticText, kRadioButton, kGroupBox,
  kCheckGroup, kPanel, kUpDown, kStatusBar, kTrackBar, kProgressBar
};

void Draw(Raster& r, Kind kind) {
  Sketch s(r);
  switch (kind) {
    case kGrid: Grid(s, 0.04, 0.08, 0.96, 0.92); break;
    case kGridsADO:  // a grid plugged into a database
    case kGridsCDS:  // a grid over an in-memory table
      Grid(s, 0.04, 0.04, 0.7, 0.6);
      if (kind == kGridsCDS) {
        s.Framed(0.56, 0.56, 0.96, 0.96, Black, Lime);
        s.Box(0.64, 0.66, 0.88, 0.72, Green);
        s.Box(0.64, 0.8, 0.88, 0.86, Green);
      }
      break;
    case kDataEditor: EditBox(s, 0.3, 0.7, true); break;
    case kDataColumn:
      s.Box(0.06, 0.1, 0.56, 0.26, Navy);
      EditBox(s, 0.36, 0.72, false);
      break;
    case kColumnsDialog: DialogWindow(s); break;
    case kPrintColumnsDialog:
      DialogWindow(s);
      s.Framed(0.5, 0.6, 0.98, 0.9, Black, Silver);
      s.Box(0.58, 0.48, 0.9, 0.62, White);
      break;
    case kNavigator:
      s.Raised(0.02, 0.26, 0.98, 0.74, Silver);
      Triangle(s, s.P(0.12, 0.5), s.P(0.3, 0.36), s.P(0.3, 0.64), Black);
      Triangle(s, s.P(0.4, 0.36), s.P(0.4, 0.64), s.P(0.58, 0.5), Black);
      s.Line(0.68, 0.5, 0.9, 0.5, 0.08, Green);
      s.Line(0.79, 0.39, 0.79, 0.61, 0.08, Green);
      break;
    case kText: LetterA(s, 0.12, 0.12, 0.62, 0.7, Black); break;
    case kCheckBox:
      CheckBox(s, 0.08, 0.3, 0.4, true);
      s.Box(0.56, 0.44, 0.94, 0.56, Black);
      break;
    case kRadioGroup:
    case kRadioButton:
      if (kind == kRadioGroup) GroupFrame(s);
      for (int i = 0; i < (kind == kRadioGroup ? 2 : 1); ++i) {
        const double y = kind == kRadioGroup ? 0.42 + i * 0.3 : 0.5;
        Radio(s, 0.28, y, 0.12, i == 0);
        s.Box(0.46, y - 0.05, 0.84, y + 0.05, Black);
      }
      break;
    case kButton: s.Raised(0.06, 0.26, 0.94, 0.74, Silver); s.Box(0.3, 0.46, 0.7, 0.54, Black); break;
    case kBitBtn:
      s.Raised(0.06, 0.26, 0.94, 0.74, Silver);
      Tick(s, 0.14, 0.32, 0.36, Green);
      s.Box(0.56, 0.46, 0.84, 0.54, Black);
      break;
    case kSpeedButton:
      s.Raised(0.18, 0.18, 0.82, 0.82, Silver);
      Triangle(s, s.P(0.36, 0.32), s.P(0.36, 0.68), s.P(0.66, 0.5), Blue);
      break;
    case kLabel: LetterA(s, 0.2, 0.16, 0.8, 0.84, Navy); break;
    case kStaticText:
      s.Framed(0.06, 0.16, 0.94, 0.84, Gray, White);
      LetterA(s, 0.28, 0.26, 0.72, 0.74, Navy);
      break;
    case kGroupBox: GroupFrame(s); break;
    case kCheckGroup:
      GroupFrame(s);
      for (int i = 0; i < 2; ++i) {
        CheckBox(s, 0.18, 0.32 + i * 0.3, 0.2, i == 0);
        s.Box(0.46, 0.38 + i * 0.3, 0.84, 0.46 + i * 0.3, Black);
      }
      break;
    case kPanel: s.Raised(0.06, 0.06, 0.94, 0.94, Silver); break;
    case kUpDown:
      s.Raised(0.3, 0.06, 0.7, 0.5, Silver);
      s.Raised(0.3, 0.5, 0.7, 0.94, Silver);
      Triangle(s, s.P(0.5, 0.18), s.P(0.38, 0.38), s.P(0.62, 0.38), Black);
      Triangle(s, s.P(0.38, 0.62), s.P(0.62, 0.62), s.P(0.5, 0.82), Black);
      break;
    case kStatusBar:
      s.Framed(0.04, 0.1, 0.96, 0.9, Gray, White);
      s.Box(0.04, 0.68, 0.96, 0.9, Silver);
      s.Box(0.4, 0.7, 0.44, 0.88, Gray);
      s.Box(0.7, 0.7, 0.74, 0.88, Gray);
      break;
    case kTrackBar:
      s.Framed(0.06, 0.46, 0.94, 0.56, Gray, White);
      for (int i = 0; i <= 4; ++i) s.Box(0.1 + i * 0.2, 0.74, 0.1 + i * 0.2 + s.W(0.04) / s.S, 0.86, Black);
      s.R.FillBevelled({s.P(0.36, 0.26), s.P(0.52, 0.26), s.P(0.52, 0.62), s.P(0.44, 0.72), s.P(0.36, 0.62)}, White,
                       Silver, Gray, Black, Silver);
      break;
    case kProgressBar:
      s.Framed(0.04, 0.34, 0.96, 0.66, Gray, White);
      for (int i = 0; i < 4; ++i) s.Box(0.1 + i * 0.16, 0.4, 0.22 + i * 0.16, 0.6, Blue);
      break;
  }
}

struct Icon {
  const char* ClassName;
  Kind Picture;
  bool DataAware;
};

// The 26 classes the package puts on the palette.
const std::vector<Icon>& Icons() {
  static const std::vector<Icon> icons = {
      {"TVnDBGrid", kGrid, true},
      {"TVnDBGridsADO", kGridsADO, true},
      {"TVnDBGridsCDS", kGridsCDS, false},
      {"TVnDBEditor", kDataEditor, true},
      {"TVnDBColumn", kDataColumn, true},
      {"TVnDBColumnsDialog", kColumnsDialog, false},
      {"TVnDBPrintColumnsDialog", kPrintColumnsDialog, false},
      {"TVnDBNavigator", kNavigator, true},
      {"TVnDBText", kText, true},
      {"TVnDBCheckBox", kCheckBox, true},
      {"TVnDBRadioGroup", kRadioGroup, true},
      {"TVkButton", kButton, false},
      {"TVkBitBtn", kBitBtn, false},
      {"TVkSpeedButton", kSpeedButton, false},
      {"TVkLabel", kLabel, false},
      {"TVkStaticText", kStaticText, false},
      {"TVkCheckBox", kCheckBox, false},
      {"TVkRadioButton", kRadioButton, false},
      {"TVkGroupBox", kGroupBox, false},
      {"TVkRadioGroup", kRadioGroup, false},
      {"TVkCheckGroup", kCheckGroup, false},
      {"TVkPanel", kPanel, false},
      {"TVkUpDown", kUpDown, false},
      {"TVkStatusBar", kStatusBar, false},
      {"TVkTrackBar", kTrackBar, false},
      {"TVkProgressBar", kProgressBar, false},
  };
  return icons;
}

struct Size {
  const char* Suffix;
  int Side;
};
constexpr Size Sizes[] = {{"_PNG", 24}, {"16_PNG", 16}, {"32_PNG", 32}, {"128_PNG", 128}};

std::vector<uint8_t> DrawIcon(const Icon& icon, int side) {
  Raster r(side, side, Olive);
  Draw(r, icon.Picture);
  if (icon.DataAware) {
    Sketch s(r);
    DatabaseBadge(s);
  }
  return EncodePng(r, Olive);
}

}  // namespace
}  // namespace artwork

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: %s [--check] <output directory>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[argc - 1];
  int stale = 0;
  for (const artwork::Icon& icon : artwork::Icons())
    for (const artwork::Size& size : artwork::Sizes) {
      const std::string path = dir + "/" + icon.ClassName + size.Suffix + ".png";
      const std::vector<uint8_t> want = artwork::DrawIcon(icon, size.Side);
      if (!check) {
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(want.data()), static_cast<std::streamsize>(want.size()));
        if (!file) {
          std::fprintf(stderr, "cannot write %s\n", path.c_str());
          return 1;
        }
        continue;
      }
      std::ifstream file(path, std::ios::binary);
      const std::vector<char> have{std::istreambuf_iterator<char>(file), {}};
      if (have.size() != want.size() || std::memcmp(have.data(), want.data(), want.size()) != 0) {
        std::fprintf(stderr, "stale palette icon: %s\n", path.c_str());
        ++stale;
      }
    }
  return stale ? 1 : 0;
}
