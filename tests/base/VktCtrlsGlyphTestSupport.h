// Bitmaps for the glyph tests: strips of square cells, and a red sheet to draw on.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "base/VktCtrlsGlyphs.h"

namespace vkglyphtest {
using namespace vcl;

constexpr Integer Cell = 16;

// A strip of olive cells, each with a square of its colour from (4, 4) to (12, 12).
inline TBitmap* MakeStrip(const std::vector<TColor>& colors) {
  TBitmap* strip = TBitmap::Create();
  strip->SetSize(Cell * static_cast<Integer>(colors.size()), Cell);
  TCanvas* c = strip->Canvas();
  c->Brush()->SetColor(clOlive);
  c->FillRect(TRect(0, 0, strip->Width(), Cell));
  for (size_t i = 0; i < colors.size(); ++i) {
    const Integer left = static_cast<Integer>(i) * Cell;
    c->Brush()->SetColor(colors[i]);
    c->FillRect(TRect(left + 4, 4, left + 12, 12));
  }
  return strip;
}

// A sheet filled with red.
inline TBitmap* MakeSheet(Integer width = 120, Integer height = 40) {
  TBitmap* sheet = TBitmap::Create();
  sheet->SetSize(width, height);
  sheet->Canvas()->Brush()->SetColor(clRed);
  sheet->Canvas()->FillRect(TRect(0, 0, width, height));
  return sheet;
}

inline TColor Rgb(TColor c) { return static_cast<TColor>(ColorToRGB(c)); }

// Pixels of exactly colour c inside r.
inline Integer CountColor(TCanvas* canvas, const TRect& r, TColor c) {
  Integer n = 0;
  for (Integer y = r.Top; y < r.Bottom; ++y)
    for (Integer x = r.Left; x < r.Right; ++x)
      if (canvas->Pixels(x, y) == Rgb(c)) ++n;
  return n;
}

}  // namespace vkglyphtest
