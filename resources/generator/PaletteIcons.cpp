// Regenerates the palette icons of the design-time package under resources/palette: for each
// component class one PNG in each of the four sizes the IDE asks for, named as the IDE looks them
// up (upper-cased: TVNDBGRID_PNG 24 px, TVNDBGRID16_PNG, TVNDBGRID32_PNG, TVNDBGRID128_PNG);
// and those of the platform's components the design host registers (HostPaletteIcons.h), in
// the palette's size, under resources/hostpalette.
// Olive is transparent; the data-aware components carry a small database badge.
//   varnix-palette-artwork <dir> <host dir>          writes <Class><suffix>.png into them
//   varnix-palette-artwork --check <dir> <host dir>  exits 1 when a file there differs from what
//                                                    we would write
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HostPaletteIcons.h"
#include "PaletteSketch.h"
#include "Png.h"

namespace artwork {
namespace {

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
    case kText:
      // A field's value shown as text: a bold letter on a white field, a line of text under it.
      s.Framed(0.02, 0.04, 0.72, 0.62, Gray, White);
      LetterA(s, 0.1, 0.1, 0.58, 0.56, Navy);
      LetterA(s, 0.14, 0.1, 0.62, 0.56, Navy);
      s.Box(0.04, 0.72, 0.56, 0.8, Black);
      break;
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

namespace {

// Writes the file, or with check compares it: answers 1 when it is stale (or cannot be written).
int Emit(const std::string& path, const std::vector<uint8_t>& want, bool check) {
  if (!check) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(want.data()), static_cast<std::streamsize>(want.size()));
    if (file) return 0;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> have{std::istreambuf_iterator<char>(file), {}};
  if (have.size() == want.size() && std::memcmp(have.data(), want.data(), want.size()) == 0) return 0;
  std::fprintf(stderr, "stale palette icon: %s\n", path.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::strcmp(argv[1], "--check") == 0;
  if (argc != 3 && !check) {
    std::fprintf(stderr, "usage: %s [--check] <output directory> <host output directory>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[argc - 2];
  const std::string hostDir = argv[argc - 1];
  int stale = 0;
  for (const artwork::Icon& icon : artwork::Icons())
    for (const artwork::Size& size : artwork::Sizes)
      stale += Emit(dir + "/" + icon.ClassName + size.Suffix + ".png", artwork::DrawIcon(icon, size.Side), check);
  for (const std::string& name : artwork::HostIconClasses())
    stale += Emit(hostDir + "/" + name + "_PNG.png", artwork::DrawHostIcon(name, 24), check);
  return stale ? 1 : 0;
}
