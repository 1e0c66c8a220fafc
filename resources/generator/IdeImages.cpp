// Regenerates the IDE's image collection under resources/ide: one strip of 16-pixel frames
// (olive where transparent) with its DPI variants; the second half repeats the first in grey,
// as the disabled images.
//   varnix-ide-artwork <dir>          writes IDEIMAGES<suffix>.bmp into <dir>
//   varnix-ide-artwork --check <dir>  exits 1 when a file there differs from what we would write
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PaletteSketch.h"

namespace artwork {
namespace {

// The images in frame order; the IDE names them in the same order (platform/ide/IdeImages.cpp).
constexpr int ImageCount = 8;

void Plus(Sketch& s, double cx, double cy, double half, Colour c) {
  const double bar = s.W(0.14);
  s.R.FillRect((cx - half) * s.S, cy * s.S - bar / 2, (cx + half) * s.S, cy * s.S + bar / 2, c);
  s.R.FillRect(cx * s.S - bar / 2, (cy - half) * s.S, cx * s.S + bar / 2, (cy + half) * s.S, c);
}

void Arrow(Sketch& s, bool up) {
  auto v = [&](double y) { return up ? y : 1 - y; };
  s.R.FillConvex({s.P(0.5, v(0.14)), s.P(0.16, v(0.5)), s.P(0.84, v(0.5))}, Navy);
  const double a = v(0.46), b = v(0.86);
  s.Box(0.38, std::min(a, b), 0.62, std::max(a, b), Navy);
}

void DrawImage(Raster& r, int index) {
  Sketch s(r);
  switch (index) {
    case 0:  // Collections\Add: a sheet with a plus
      s.Box(0.12, 0.06, 0.66, 0.8, Gray);
      s.Box(0.18, 0.12, 0.6, 0.74, White);
      Plus(s, 0.68, 0.68, 0.26, Green);
      break;
    case 1:  // Collections\Delete: a red cross
      s.R.Stroke(s.P(0.2, 0.2), s.P(0.8, 0.8), s.W(0.16), Red);
      s.R.Stroke(s.P(0.8, 0.2), s.P(0.2, 0.8), s.W(0.16), Red);
      break;
    case 2: Arrow(s, true); break;    // Collections\MoveUp
    case 3: Arrow(s, false); break;   // Collections\MoveDown
    case 4:  // Collections\AddAllField: a list of fields with a plus
      for (int row = 0; row < 3; ++row) {
        const double top = 0.1 + row * 0.22;
        s.Box(0.08, top, 0.22, top + 0.14, Teal);
        s.Box(0.28, top, 0.66, top + 0.14, Black);
      }
      Plus(s, 0.7, 0.72, 0.24, Green);
      break;
    case 5: {  // Collections\RestoreDefaults: a ring with an arrow head
      s.R.FillCircle(s.P(0.5, 0.54), 0.36 * s.S, Navy);
      s.R.FillCircle(s.P(0.5, 0.54), 0.36 * s.S - s.W(0.14), Olive);
      s.Box(0.5, 0.1, 0.96, 0.5, Olive);
      s.R.FillConvex({s.P(0.42, 0.04), s.P(0.42, 0.4), s.P(0.7, 0.22)}, Navy);
      break;
    }
    case 6:  // a check mark
      s.R.Stroke(s.P(0.16, 0.52), s.P(0.4, 0.78), s.W(0.16), Green);
      s.R.Stroke(s.P(0.38, 0.78), s.P(0.84, 0.22), s.W(0.16), Green);
      break;
    case 7:  // a save symbol: a disk with its label and shutter
      s.Box(0.1, 0.1, 0.9, 0.9, Navy);
      s.Box(0.24, 0.1, 0.76, 0.44, White);
      s.Box(0.3, 0.6, 0.7, 0.9, Silver);
      s.Box(0.52, 0.64, 0.62, 0.86, Navy);
      break;
  }
}

// The disabled image: every drawn pixel in grey, dark colours darker than light ones.
void Grey(Raster& r) {
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) {
      const Colour c = r.Get(x, y);
      if (c == Olive) continue;
      r.Set(x, y, c == White || c == Silver || c == Yellow || c == Lime || c == Aqua ? Silver : Gray);
    }
}

Raster DrawStrip(int side) {
  Raster strip(side * ImageCount * 2, side, Olive);
  for (int i = 0; i < ImageCount * 2; ++i) {
    Raster frame(side, side, Olive);
    DrawImage(frame, i % ImageCount);
    if (i >= ImageCount) Grey(frame);
    strip.Blit(frame, i * side, 0);
  }
  return strip;
}

struct Variant {
  const char* Suffix;
  int Side;
};
const Variant variants[] = {{"", 16}, {"_125", 20}, {"_150", 24}, {"_175", 28}, {"_200", 32}};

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
  for (const artwork::Variant& variant : artwork::variants) {
    stale += artwork::DrawStrip(variant.Side).EmitBmp(dir + "/IDEIMAGES" + variant.Suffix + ".bmp", check);
  }
  return stale ? 1 : 0;
}
