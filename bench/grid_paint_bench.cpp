// The data grid's painting cost beside the platform's draw grid.
//
// BM_DBGridFrame: one full repaint of a 1920 x 1080 TVnDBGrid over 1,000,000 records of 12
// fields (texts, integers, amounts, two dates and a check box), striped, with its title row and
// indicator. BM_DrawGridFrame repaints a TDrawGrid of the same size, cells and texts (the grid's
// own layout and display texts, taken once): filled, ruled, one text with an end ellipsis per
// cell, a box drawn for the check box. The aim: the data grid within 2 x the draw grid.
//
// BM_DBGridScrollPage/1000 and /1000000: the dataset moves one page down, as the page-down key
// moves it (back to the first record at the end), and the grid repaints. The cost must follow
// the visible rows only: the two figures stay within 10% of each other. The records' values
// repeat every 1,000 records (see MakePaintRecords): with ever new texts the 1,000,000 figure
// would also measure the platform laying out texts it has not met yet.
//
// The datasets are built once, before the first timed loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "grid/VnDBGrids.h"
#include "grid/model/Column.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/grids/Grids.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Desktop.h"

using namespace vcl;
using benchsupport::TBenchWindow;
using namespace VnDBGrids;

namespace {

constexpr Integer PaintFrameWidth = 1920, PaintFrameHeight = 1080, PaintFields = 12;
constexpr TColor PaintStripe = 0xF4F0EC;

// The fastest repetition: the least disturbed by other work on a shared machine.
double FastestRun(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// ID, Code, Name, City, Country, Note (texts), Count (integer), Price, Amount (floats), Ordered,
// Shipped (dates) and Done (a boolean shown as a check box).
TMemoryDataSet* MakePaintRecords(int count) {
  TMemoryDataSet* ds = TMemoryDataSet::Create(nullptr);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Code", ftString, 10);
  ds->FieldDefs()->Add("Name", ftString, 24);
  ds->FieldDefs()->Add("City", ftString, 20);
  ds->FieldDefs()->Add("Country", ftString, 20);
  ds->FieldDefs()->Add("Count", ftInteger);
  ds->FieldDefs()->Add("Price", ftFloat);
  ds->FieldDefs()->Add("Amount", ftFloat);
  ds->FieldDefs()->Add("Ordered", ftDate);
  ds->FieldDefs()->Add("Shipped", ftDateTime);
  ds->FieldDefs()->Add("Note", ftString, 40);
  ds->FieldDefs()->Add("Done", ftBoolean);
  ds->CreateDataSet();
  static const char* names[] = {"Harbor Supplies", "Kestrel Traders", "Juniper Market", "Orchid Trading Co.",
                                "Lumen Outfitters", "Summit Emporium", "Maple Outfitters"};
  static const char* cities[] = {"Oslo", "Verona", "Gdansk", "Utrecht", "Bilbao"};
  static const char* countries[] = {"Norway", "Italy", "Poland", "Netherlands", "Spain"};
  ds->DisableControls();
  for (int i = 0; i < count; ++i) {
    // The values repeat every 1,000 records, so that the text layouts the platform keeps are
    // reused alike at 1,000 and at 1,000,000 records: the scroll figures compare the grid alone.
    const int v = i % 1000;
    ds->Append();
    TFields* f = ds->Fields();
    f->Fields(0)->SetAsInteger(100000 + v);
    f->Fields(1)->SetAsString("C" + std::to_string(v * 7 % 997));
    f->Fields(2)->SetAsString(names[v % 7]);
    f->Fields(3)->SetAsString(cities[v % 5]);
    f->Fields(4)->SetAsString(countries[(v / 5) % 5]);
    f->Fields(5)->SetAsInteger(v % 97);
    f->Fields(6)->SetAsFloat(0.25 * (v * 13 % 4001));
    f->Fields(7)->SetAsFloat(1.5 * (v * 101 % 100003));
    f->Fields(8)->SetAsDateTime(43831.0 + v);
    f->Fields(9)->SetAsDateTime(43833.5 + v);
    f->Fields(10)->SetAsString("note number " + std::to_string(v % 313) + " of the record");
    f->Fields(11)->SetAsBoolean(v % 3 == 0);
    ds->Post();
  }
  ds->EnableControls();
  ds->First();
  return ds;
}

// The datasets live for the whole run: built once, on first use.
TMemoryDataSet* PaintRecords(int count) {
  static std::map<int, std::unique_ptr<TMemoryDataSet, void (*)(TMemoryDataSet*)>> made;
  auto found = made.find(count);
  if (found == made.end())
    found = made.emplace(count, std::unique_ptr<TMemoryDataSet, void (*)(TMemoryDataSet*)>(
                                    MakePaintRecords(count), [](TMemoryDataSet* ds) { ds->Free(); }))
                .first;
  found->second->First();
  return found->second.get();
}

// A window filled by one data grid over the dataset: 12 columns across the width, stripes, the
// last column a check box.
struct TDBGridHost {
  TVirtualClockScope Clock;
  TBenchWindow* Window;
  TDataSource* Source;
  TVnDBGrid* Grid;
  explicit TDBGridHost(TDataSet* records) {
    Desktop().Reset();
    Window = TBenchWindow::Create(nullptr);
    Window->SetBounds(0, 0, PaintFrameWidth, PaintFrameHeight);
    Source = TDataSource::Create(Window);
    Source->SetDataSet(records);
    Grid = TVnDBGrid::Create(Window);
    Grid->SetBorderStyle(bsNone);
    Grid->SetScrollBars(ssNone);
    Grid->SetBounds(0, 0, PaintFrameWidth, PaintFrameHeight);
    Grid->SetStripeColor(PaintStripe);
    Grid->SetDataSource(Source);
    Grid->SetParent(Window);
    Grid->Columns()->RebuildColumns();
    const Integer width = (PaintFrameWidth - Grid->IndicatorWidth()) / PaintFields - 1;
    for (Integer i = 0; i < PaintFields; ++i) Grid->Columns()->GetColumn(i)->SetWidth(width);
    Grid->Columns()->GetColumn(PaintFields - 1)->SetCheckBox(true);
    Window->Show();
    Desktop().PaintPending();
  }
  ~TDBGridHost() {
    Window->Free();
    Desktop().Reset();
  }
};

void BM_DBGridFrame(benchmark::State& state) {
  TDBGridHost host(PaintRecords(1000000));
  const HWND h = host.Grid->Handle();
  for (auto _ : state) {
    InvalidateRect(h, nullptr, false);
    Desktop().PaintPending();
  }
  state.counters["rows"] = static_cast<double>(host.Grid->VisibleRowCount());
}
BENCHMARK(BM_DBGridFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", FastestRun)
    ->ReportAggregatesOnly(true);

// The draw grid laid out as the data grid is, with the data grid's texts.
struct TDrawGridFrame {
  std::vector<Integer> Widths, Heights;
  std::vector<std::vector<String>> Texts;  // [row][col]; row 0 the titles, col 0 the indicator
};

TDrawGridFrame CopyFrame() {
  TDBGridHost host(PaintRecords(1000000));
  TVnDBGrid* grid = host.Grid;
  TDrawGridFrame frame;
  for (Integer col = 0; col <= PaintFields; ++col) frame.Widths.push_back(grid->CellRect(col, 0).Width());
  TDataSet* records = host.Source->DataSet();
  for (Integer row = 0; grid->CellRect(0, row).Top < PaintFrameHeight && grid->CellRect(0, row).Height() > 0; ++row) {
    frame.Heights.push_back(grid->CellRect(0, row).Height());
    std::vector<String> texts(1);
    for (Integer col = 0; col < PaintFields; ++col) {
      TVnColumn* column = grid->Columns()->GetColumn(col);
      texts.push_back(row < grid->TitleOffset() ? column->Title()->Caption() : column->DisplayText());
    }
    frame.Texts.push_back(texts);
    if (row >= grid->TitleOffset()) records->Next();
  }
  records->First();
  return frame;
}

void BM_DrawGridFrame(benchmark::State& state) {
  const TDrawGridFrame frame = CopyFrame();
  Desktop().Reset();
  TVirtualClockScope clock;
  TBenchWindow* window = TBenchWindow::Create(nullptr);
  window->SetBounds(0, 0, PaintFrameWidth, PaintFrameHeight);
  TDrawGrid* grid = TDrawGrid::Create(window);
  grid->SetBorderStyle(bsNone);
  grid->SetScrollBars(ssNone);
  grid->SetDrawingStyle(gdsClassic);
  grid->SetBounds(0, 0, PaintFrameWidth, PaintFrameHeight);
  grid->SetColCount(PaintFields + 1);
  grid->SetRowCount(static_cast<Integer>(frame.Heights.size()));
  for (Integer col = 0; col <= PaintFields; ++col) grid->SetColWidths(col, frame.Widths[static_cast<size_t>(col)]);
  for (size_t row = 0; row < frame.Heights.size(); ++row) grid->SetRowHeights(static_cast<Integer>(row), frame.Heights[row]);
  grid->SetDefaultDrawing(false);
  grid->OnDrawCell = [&frame, grid](TObject*, Integer col, Integer row, TRect rect, TGridDrawState drawState) {
    TCanvas* canvas = grid->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(drawState.Contains(gdFixed) ? clBtnFace : row % 2 ? clWindow : PaintStripe);
    canvas->FillRect(rect);
    if (col == PaintFields && row > 0) {  // the check box
      const Integer left = (rect.Left + rect.Right) / 2 - 6, top = (rect.Top + rect.Bottom) / 2 - 6;
      canvas->Brush()->SetColor(clWindow);
      canvas->Rectangle(left, top, left + 13, top + 13);
      return;
    }
    canvas->Brush()->SetStyle(bsClear);
    TRect text = rect;
    InflateRect(text, -2, -2);
    DrawText(canvas->Handle(), frame.Texts[static_cast<size_t>(row)][static_cast<size_t>(col)], text,
             DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  };
  grid->SetParent(window);
  window->Show();
  Desktop().PaintPending();
  const HWND h = grid->Handle();
  for (auto _ : state) {
    InvalidateRect(h, nullptr, false);
    Desktop().PaintPending();
  }
  state.counters["rows"] = static_cast<double>(frame.Heights.size());
  window->Free();
  Desktop().Reset();
}
BENCHMARK(BM_DrawGridFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", FastestRun)
    ->ReportAggregatesOnly(true);

void BM_DBGridScrollPage(benchmark::State& state) {
  TDataSet* records = PaintRecords(static_cast<int>(state.range(0)));
  TDBGridHost host(records);
  TVnDBGrid* grid = host.Grid;
  const Integer page = grid->VisibleRowCount();
  for (auto _ : state) {
    if (records->MoveBy(page) < page) records->First();
    Desktop().PaintPending();
  }
  state.counters["rows/page"] = static_cast<double>(page);
  records->First();
}
BENCHMARK(BM_DBGridScrollPage)
    ->Arg(1000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", FastestRun)
    ->ReportAggregatesOnly(true);

}  // namespace
