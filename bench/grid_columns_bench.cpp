// Changes to many columns beside reading the same columns into an empty grid: a grid of up to
// 10,000 columns over a dataset of as many fields, its columns file loaded over its columns, each
// column's width set in turn, and the columns added through the API. The aim: each within 5 times
// the read into an empty grid, and each growing with the columns, not with their square.
//
// ReadIntoEmptyGrid: the columns are cleared (untimed), then the columns file is read.
// LoadOverTheColumns: the same file is read over the grid's own columns.
// SetEachWidth: every column's width is set, one column at a time, and the grid painted.
// SetEachWidthWithoutParent: the same on a grid that has no parent (no window).
// AddInABatch: the columns are cleared (untimed), then inside the columns' BeginUpdate and
// EndUpdate a column is added for each field and given its field name.
//
// Columns changed one at a time outside a batch beside the same changes in a batch (the
// baseline, in the same run), on a shown grid and on one made invisible (a window, nothing
// painted): Add, a column added for each field; Move, 500 columns each moved from the end to the
// front; FreeHalf, every second column freed. The aim: one by one within 3x the batch.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/BenchSupport.h"
#include "grid/VnDBGrids.h"
#include "grid/model/Column.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Forms.h"

using namespace vcl;
using namespace VnDBGrids;

namespace {

// What a user waits for: the messages the change posted handled, and the grid painted.
void Settle() {
  Application->ProcessMessages();
  Desktop().PaintPending();
}

TMemoryDataSet* MakeWideRecords(int count) {
  TMemoryDataSet* data = TMemoryDataSet::Create(nullptr);
  for (int i = 0; i < count; ++i) data->FieldDefs()->Add("F" + std::to_string(i), ftInteger);
  data->CreateDataSet();
  return data;
}

// The dataset outlives the grid over it.
struct TOwnedDataSet {
  TMemoryDataSet* Data;
  explicit TOwnedDataSet(TMemoryDataSet* data) : Data(data) {}
  ~TOwnedDataSet() { Data->Free(); }
  TOwnedDataSet(const TOwnedDataSet&) = delete;
  TOwnedDataSet& operator=(const TOwnedDataSet&) = delete;
};

// A grid over a dataset of count integer fields, its columns customized, and their columns file.
struct TWideGrid {
  TOwnedDataSet Data;
  benchsupport::TBenchGridHost<> Host;
  std::string File;
  explicit TWideGrid(int count) : Data(MakeWideRecords(count)), Host(Data.Data) {
    Host.Show();
    Host.Grid->Columns()->RebuildColumns();
    File = (std::filesystem::temp_directory_path() / ("vnx-columns-bench-" + std::to_string(count))).string();
    Host.Grid->Columns()->SaveToFile(File);
    Settle();
  }
  ~TWideGrid() { std::filesystem::remove(File); }
  TWideGrid(const TWideGrid&) = delete;
  TWideGrid& operator=(const TWideGrid&) = delete;
  TVnDBGridColumns* Columns() const { return Host.Grid->Columns(); }
};

// The grid's columns cleared outside the timing.
void ClearUntimed(benchmark::State& state, TWideGrid& wide) {
  state.PauseTiming();
  wide.Columns()->Clear();
  Settle();
  state.ResumeTiming();
}

void ReadIntoEmptyGrid(benchmark::State& state) {
  TWideGrid wide(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ClearUntimed(state, wide);
    wide.Columns()->LoadFromFile(wide.File);
    Settle();
  }
  if (wide.Columns()->Count() != state.range(0)) state.SkipWithError("the columns were not read");
}

void LoadOverTheColumns(benchmark::State& state) {
  TWideGrid wide(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    wide.Columns()->LoadFromFile(wide.File);
    Settle();
  }
  if (wide.Columns()->Count() != state.range(0)) state.SkipWithError("the columns were not read");
}

// Each column's width set, one column at a time, and the change settled.
void SetEveryWidth(TVnDBGridColumns* columns, Integer width) {
  for (Integer i = 0; i < columns->Count(); ++i) columns->GetColumn(i)->SetWidth(width);
  Settle();
}

void SetEachWidth(benchmark::State& state) {
  TWideGrid wide(static_cast<int>(state.range(0)));
  Integer width = 40;
  for (auto _ : state) {
    width = width == 80 ? 40 : width + 1;
    SetEveryWidth(wide.Columns(), width);
  }
  if (wide.Columns()->GetColumn(0)->Width() != width) state.SkipWithError("the widths were not taken");
}

void SetEachWidthWithoutParent(benchmark::State& state) {
  TOwnedDataSet data(MakeWideRecords(static_cast<int>(state.range(0))));
  TDataSource* source = TDataSource::Create(nullptr);
  TVnDBGrid* grid = TVnDBGrid::Create(nullptr);
  grid->SetDataSource(source);
  source->SetDataSet(data.Data);
  grid->Columns()->RebuildColumns();
  Integer width = 40;
  for (auto _ : state) {
    width = width == 80 ? 40 : width + 1;
    SetEveryWidth(grid->Columns(), width);
  }
  if (grid->Columns()->GetColumn(0)->Width() != width) state.SkipWithError("the widths were not taken");
  grid->Free();
  source->Free();
}

void AddInABatch(benchmark::State& state) {
  TWideGrid wide(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ClearUntimed(state, wide);
    TVnDBGridColumns* columns = wide.Columns();
    columns->BeginUpdate();
    for (int i = 0; i < state.range(0); ++i) columns->Add()->SetFieldName("F" + std::to_string(i));
    columns->EndUpdate();
    Settle();
  }
  if (wide.Columns()->Count() != state.range(0)) state.SkipWithError("the columns were not added");
}

enum TChange { chAdd, chMove, chFreeHalf };

// The change made to the columns, one by one or inside one batch, the grid then settled.
void Change(TVnDBGridColumns* columns, TChange change, Integer fields, bool batch) {
  if (batch) columns->BeginUpdate();
  switch (change) {
    case chAdd:
      for (Integer i = 0; i < fields; ++i) columns->Add()->SetFieldName("F" + std::to_string(i));
      break;
    case chMove:
      for (int i = 0; i < 500; ++i) columns->GetColumn(columns->Count() - 1)->SetIndex(0);
      break;
    case chFreeHalf:
      for (Integer i = columns->Count() - 1; i >= 0; i -= 2) vcl::Free(columns->GetColumn(i));
      break;
  }
  if (batch) columns->EndUpdate();
  Settle();
}

void ChangeColumns(benchmark::State& state, TChange change, bool batch, bool shown) {
  const auto fields = static_cast<Integer>(state.range(0));
  TWideGrid wide(fields);
  if (!shown) wide.Host.Grid->SetVisible(false);
  TVnDBGridColumns* columns = wide.Columns();
  for (auto _ : state) {
    state.PauseTiming();
    columns->Clear();
    if (change != chAdd) columns->RebuildColumns();
    Settle();
    state.ResumeTiming();
    Change(columns, change, fields, batch);
  }
  const Integer expected = change == chFreeHalf ? fields / 2 : fields;
  if (columns->Count() != expected || wide.Host.Grid->ColCount() != expected + 1)
    state.SkipWithError("the grid does not show the columns changed");
}

}  // namespace

BENCHMARK_CAPTURE(ChangeColumns, AddInABatch, chAdd, true, true)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeColumns, AddOneByOne, chAdd, false, true)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeColumns, AddInABatchInvisible, chAdd, true, false)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeColumns, AddOneByOneInvisible, chAdd, false, false)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeColumns, MoveInABatch, chMove, true, true)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeColumns, MoveOneByOne, chMove, false, true)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeColumns, FreeHalfInABatch, chFreeHalf, true, true)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeColumns, FreeHalfOneByOne, chFreeHalf, false, true)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadIntoEmptyGrid)->Arg(500)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadOverTheColumns)->Arg(500)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SetEachWidth)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SetEachWidthWithoutParent)->Arg(500)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(AddInABatch)->Arg(500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
