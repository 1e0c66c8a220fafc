// The frame the painting benchmarks draw: 1920 x 1080 of 40 rows x 12 columns of cells, each
// filled (every other row tinted), ruled on its right and bottom and given one text of 10 to 20
// characters; and its floor, the same primitives drawn with Cairo directly.
#pragma once
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <vector>

#include "platform/gfx/Graphics.h"

namespace bench {
using namespace vcl;

constexpr Integer FrameWidth = 1920, FrameHeight = 1080, Rows = 40, Cols = 12;
constexpr Integer CellWidth = FrameWidth / Cols, CellHeight = FrameHeight / Rows;

// The cells' texts, row by row: words drawn by a fixed seed, so every run paints the same frame.
inline std::vector<String> CellTexts() {
  static const char* words[] = {"alpha", "beta", "gamma", "delta", "omega", "sigma", "kappa", "lambda", "zeta"};
  std::vector<String> texts;
  unsigned seed = 7;
  for (Integer i = 0; i < Rows * Cols; ++i) {
    String t;
    const size_t length = 10 + (i * 7) % 11;
    while (t.size() < length) {
      seed = seed * 1103515245u + 12345u;
      t += words[(seed >> 16) % 9];
      t += ' ';
    }
    t.resize(length);
    texts.push_back(t);
  }
  return texts;
}

inline TColor CellColor(Integer row) { return row % 2 ? 0xF4F0EC : clWhite; }

// The floor: the frame drawn with Cairo on an image of its size, in the default font.
inline void BM_CairoFloor(benchmark::State& state) {
  const std::vector<String> texts = CellTexts();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, FrameWidth, FrameHeight);
  cairo_t* cr = cairo_create(surface);
  TLogFont lf;
  lf.lfFaceName = DefaultFontName;
  lf.lfHeight = DefaultFontHeight;
  TFontResource* font = FontCacheResource(FontCacheHandle(lf));
  cairo_set_scaled_font(cr, font->ScaledFont());
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_font_extents_t fe;
  cairo_scaled_font_extents(font->ScaledFont(), &fe);
  for (auto _ : state) {
    for (Integer r = 0; r < Rows; ++r)
      for (Integer c = 0; c < Cols; ++c) {
        const double x = c * CellWidth, y = r * CellHeight;
        const TColorRef fill = ColorToRGB(CellColor(r));
        cairo_set_source_rgb(cr, GetRValue(fill) / 255.0, GetGValue(fill) / 255.0, GetBValue(fill) / 255.0);
        cairo_rectangle(cr, x, y, CellWidth, CellHeight);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
        cairo_rectangle(cr, x + CellWidth - 1, y, 1, CellHeight);
        cairo_rectangle(cr, x, y + CellHeight - 1, CellWidth, 1);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, x + 2, y + (CellHeight - fe.ascent - fe.descent) / 2 + fe.ascent);
        cairo_show_text(cr, texts[static_cast<size_t>(r * Cols + c)].c_str());
      }
    cairo_surface_flush(surface);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace bench
