// The platform grid's painting cost.
//
// BM_ScrollPage/1000 and /1000000: a 20-column TDrawGrid on a 1920 x 1080 window scrolls one
// page down (WM_VSCROLL SB_PAGEDOWN, back to the top at the end) and repaints. The cost must
// follow the visible cells only: the two figures stay within 10% of each other.
//
// BM_GridFrame: one full repaint of a 1920 x 1080 TDrawGrid of 40 rows x 12 columns, each cell
// filled, ruled and given one text of 10 to 20 characters with an end ellipsis - the frame of
// bench/gfx_paint_bench.cpp. BM_CairoFloor draws the same primitives with Cairo directly, as
// that benchmark does; the grid should stay within 1.5 x the floor.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/GridFrame.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/grids/Grids.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/Controls.h"

using namespace vcl;
using namespace bench;
using benchsupport::TBenchWindow;

namespace {

// A window filled by one draw grid.
struct TGridHost {
  TVirtualClockScope Clock;
  TBenchWindow* Window;
  TDrawGrid* Grid;
  TGridHost() {
    Desktop().Reset();
    Window = TBenchWindow::Create(nullptr);
    Window->SetBounds(0, 0, FrameWidth, FrameHeight);
    Grid = TDrawGrid::Create(Window);
    Grid->SetBorderStyle(bsNone);
    Grid->SetScrollBars(ssNone);
    Grid->SetDrawingStyle(gdsClassic);
    Grid->SetBounds(0, 0, FrameWidth, FrameHeight);
    Grid->SetParent(Window);
    Window->Show();
    Desktop().PaintPending();
  }
  ~TGridHost() {
    Window->Free();
    Desktop().Reset();
  }
};

void BM_ScrollPage(benchmark::State& state) {
  TGridHost host;
  TDrawGrid* grid = host.Grid;
  grid->SetColCount(20);
  grid->SetRowCount(static_cast<Integer>(state.range(0)));
  grid->OnDrawCell = [grid](TObject*, Integer col, Integer row, TRect rect, TGridDrawState) {
    grid->Canvas()->TextRect(rect, rect.Left + 2, rect.Top + 2, std::to_string((row % 1000) * 100 + col));
  };
  Desktop().PaintPending();
  Integer cells = 0;
  for (auto _ : state) {
    const Integer top = grid->TopRow();
    grid->Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
    if (grid->TopRow() == top) grid->Perform(WM_VSCROLL, SB_TOP, 0);
    Desktop().PaintPending();
    cells += grid->VisibleRowCount();
  }
  state.counters["rows/page"] = static_cast<double>(cells) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScrollPage)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_GridFrame(benchmark::State& state) {
  const std::vector<String> texts = CellTexts();
  TGridHost host;
  TDrawGrid* grid = host.Grid;
  grid->SetColCount(Cols);
  grid->SetRowCount(Rows);
  grid->SetFixedCols(0);
  grid->SetFixedRows(0);
  grid->SetDefaultColWidth(CellWidth - 1);  // the line after each cell makes up the rest
  grid->SetDefaultRowHeight(CellHeight - 1);
  grid->SetDefaultDrawing(false);
  grid->OnDrawCell = [&texts, grid](TObject*, Integer col, Integer row, TRect rect, TGridDrawState) {
    TCanvas* canvas = grid->Canvas();
    canvas->Brush()->SetColor(CellColor(row));
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(rect);
    canvas->Brush()->SetStyle(bsClear);
    TRect text = rect;
    InflateRect(text, -2, -1);
    DrawText(canvas->Handle(), texts[static_cast<size_t>(row * Cols + col)], text,
             DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  };
  const HWND h = grid->Handle();
  for (auto _ : state) {
    InvalidateRect(h, nullptr, false);
    Desktop().PaintPending();
  }
}
BENCHMARK(BM_GridFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

BENCHMARK(BM_CairoFloor)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
