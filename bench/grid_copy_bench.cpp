// Copying a selection to the clipboard: 100,000 selected rows (every second record of 200,000)
// of 10 columns (integers, texts, numbers), copied with the grid's CopyToClipboard, which visits
// the selected cells one by one through the cell walk.
//
// Baseline, aim within 3x: PlainLoopText, a loop that goes to every selected bookmark and
// appends the same ten field texts with tabs and line breaks to one string.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "grid/VnDBGrids.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/UnitInit.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Desktop.h"

using namespace vcl;
using benchsupport::TBenchWindow;
using namespace VnDBGrids;

namespace {

constexpr int kRecords = 200000;
constexpr int kColumns = 10;

TMemoryDataSet* CopyBenchData() {
  auto* ds = TMemoryDataSet::Create(nullptr);
  const char* const texts[] = {"Name", "City", "Street", "Code"};
  const char* const numbers[] = {"Amount", "Price", "Rate"};
  ds->FieldDefs()->Add("ID", ftInteger);
  for (const char* name : texts) ds->FieldDefs()->Add(name, ftString, 12);
  ds->FieldDefs()->Add("Qty", ftInteger);
  ds->FieldDefs()->Add("Year", ftInteger);
  for (const char* name : numbers) ds->FieldDefs()->Add(name, ftFloat);
  ds->CreateDataSet();
  std::mt19937 random(42);
  auto word = [&] {
    std::string text(8, ' ');
    for (char& c : text) c = static_cast<char>('a' + random() % 26);
    return text;
  };
  ds->DisableControls();
  for (int i = 0; i < kRecords; ++i) {
    auto amount = [&] { return Variant(static_cast<double>(random() % 1000000) / 100.0); };
    ds->AppendRecord({Variant(i + 1), Variant(String(word())), Variant(String(word())), Variant(String(word())),
                      Variant(String(word())), Variant(static_cast<Integer>(random() % 1000)),
                      Variant(static_cast<Integer>(1950 + random() % 75)), amount(), amount(), amount()});
  }
  ds->EnableControls();
  ds->First();
  return ds;
}

// A window with a grid over the data and every second record selected.
struct TCopyFixture {
  TBenchWindow* Window;
  TMemoryDataSet* Data;
  TVnDBGrid* Grid;
  TCopyFixture() {
    InitializeUnits();
    Desktop().Reset();
    Data = CopyBenchData();
    Window = TBenchWindow::Create(nullptr);
    Window->SetBounds(0, 0, 1920, 1080);
    auto* source = TDataSource::Create(Window);
    source->SetDataSet(Data);
    Grid = TVnDBGrid::Create(Window);
    Grid->SetBounds(0, 0, 1920, 1080);
    Grid->SetDataSource(source);
    Grid->SetParent(Window);
    Window->Show();
    Desktop().PaintPending();
    Grid->BeginSelect();
    Data->DisableControls();
    for (Data->First(); !Data->Eof(); Data->MoveBy(2)) Grid->SelectedRows()->SetCurrentRowSelected(true);
    Data->EnableControls();
    Grid->EndSelect();
    Grid->PerformDelayed();
    Data->First();
  }
};

TCopyFixture& Fixture() {
  static TCopyFixture fixture;  // lives to the end of the program
  return fixture;
}

String PlainLoopTextOf(TCopyFixture& f) {
  TVnBookmarkList* rows = f.Grid->SelectedRows();
  std::vector<TField*> fields;
  for (int k = 0; k < kColumns; ++k) fields.push_back(f.Data->Fields()->Fields(k));
  String text;
  f.Data->DisableControls();
  for (Integer i = 0; i < rows->Count(); ++i) {
    f.Data->GotoBookmark(rows->Items(i));
    for (int k = 0; k < kColumns; ++k) {
      if (k > 0) text += '\t';
      text += fields[static_cast<size_t>(k)]->Text();
    }
    text += "\r\n";
  }
  f.Data->EnableControls();
  return text;
}

void CopyToClipboard(benchmark::State& state) {
  TCopyFixture& f = Fixture();
  for (auto _ : state) f.Grid->CopyToClipboard(false);
  if (Clipboard()->AsText() != PlainLoopTextOf(f)) state.SkipWithError("not the same text");
  state.counters["rows"] = f.Grid->SelectedRows()->Count();
}
BENCHMARK(CopyToClipboard)->Unit(benchmark::kMillisecond)->Iterations(5);

void PlainLoopText(benchmark::State& state) {
  TCopyFixture& f = Fixture();
  for (auto _ : state) {
    String text = PlainLoopTextOf(f);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(PlainLoopText)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
