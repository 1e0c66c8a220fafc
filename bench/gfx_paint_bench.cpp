// One 1920 x 1080 frame of a grid: 40 rows x 12 columns of cells, each filled, ruled and given
// one text of 10 to 20 characters with an end ellipsis. BM_CanvasFrame paints it through
// TCanvas and DrawText; BM_CairoFloor draws the same primitives with Cairo directly (the floor).
// Compare the medians: the canvas should stay within 1.5 x the floor. The counter
// "layouts/frame" shows that text measured once is not measured again.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "platform/gfx/Graphics.h"

using namespace vcl;

namespace {

constexpr Integer FrameWidth = 1920, FrameHeight = 1080, Rows = 40, Cols = 12;
constexpr Integer CellWidth = FrameWidth / Cols, CellHeight = FrameHeight / Rows;

std::vector<String> CellTexts() {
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

TColor CellColor(Integer row) { return row % 2 ? 0xF4F0EC : clWhite; }

void BM_CanvasFrame(benchmark::State& state) {
  const std::vector<String> texts = CellTexts();
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateBitmap(FrameWidth, FrameHeight, 1, 24);
  HGDIOBJ old = SelectObject(dc, bitmap);
  TCanvas* canvas = TCanvas::Create();
  canvas->SetHandle(dc);
  canvas->Pen()->SetColor(clSilver);
  auto paint = [&] {
    for (Integer r = 0; r < Rows; ++r)
      for (Integer c = 0; c < Cols; ++c) {
        const TRect cell = Bounds(c * CellWidth, r * CellHeight, CellWidth, CellHeight);
        canvas->Brush()->SetColor(CellColor(r));
        canvas->FillRect(cell);
        canvas->MoveTo(cell.Right - 1, cell.Top);
        canvas->LineTo(cell.Right - 1, cell.Bottom);
        canvas->MoveTo(cell.Left, cell.Bottom - 1);
        canvas->LineTo(cell.Right, cell.Bottom - 1);
        canvas->Brush()->SetStyle(bsClear);
        TRect text = cell;
        InflateRect(text, -2, -1);
        DrawText(canvas->Handle(), texts[static_cast<size_t>(r * Cols + c)], text,
                 DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
      }
  };
  paint();  // the first frame fills the measurement cache
  const Int64 before = TextMetrics().LayoutCount();
  for (auto _ : state) paint();
  state.counters["layouts/frame"] =
      static_cast<double>(TextMetrics().LayoutCount() - before) / static_cast<double>(state.iterations());
  canvas->SetHandle(0);
  canvas->Free();
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

void BM_CairoFloor(benchmark::State& state) {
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

}  // namespace

BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_CairoFloor)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
