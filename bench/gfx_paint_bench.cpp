// One 1920 x 1080 frame of a grid: 40 rows x 12 columns of cells, each filled, ruled and given
// one text of 10 to 20 characters with an end ellipsis. BM_CanvasFrame paints it through
// TCanvas and DrawText; BM_CairoFloor draws the same primitives with Cairo directly (the floor).
// Compare the medians: the canvas should stay within 1.5 x the floor. The counter
// "layouts/frame" shows that text measured once is not measured again.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/GridFrame.h"
#include "platform/gfx/Graphics.h"

using namespace vcl;
using namespace bench;

namespace {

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

}  // namespace

BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_CairoFloor)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
