// Opening the grid designer on a grid of a designed form: its stored form of about a thousand
// controls is read, the tree of page lists built over the grid, the registry state read and the
// first page loaded and shown (BM_OpenGridDesigner). The floor is reading the same stored form
// into a window that does nothing else (BM_ReadDesignerForm). Aim: opening under 150 ms in a
// release build, and little above the floor.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "design/GridDesigner.h"
#include "platform/ide/HeadlessDesigner.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/UnitInit.h"

using namespace vcl;
using namespace IDEDesigner;
using VnDBGrids::TVnDBGrid;

namespace {

// A designed form with a grid over three columns of data, and its form designer.
struct TDesignedGrid {
  TForm* Form;
  TMemoryDataSet* Data;
  TVnDBGrid* Grid;
  THeadlessDesigner* Designer;
  TDesignedGrid() {
    InitializeUnits();
    UseMemoryRegistry();
    Form = TForm::Create(nullptr);
    Form->SetName("Form1");
    Data = TMemoryDataSet::Create(Form);
    Data->FieldDefs()->Add("ID", ftInteger);
    Data->FieldDefs()->Add("Name", ftString, 20);
    Data->FieldDefs()->Add("Amount", ftFloat);
    Data->Open();
    auto* source = TDataSource::Create(Form);
    source->SetDataSet(Data);
    Grid = TVnDBGrid::Create(Form);
    Grid->SetName("Grid1");
    Grid->SetParent(Form);
    Grid->SetDataSource(source);
    Grid->Columns()->RebuildColumns();
    Designer = new THeadlessDesigner(Form);
  }
  ~TDesignedGrid() {
    delete Designer;
    Form->Free();
  }
};

void BM_OpenGridDesigner(benchmark::State& state) {
  TDesignedGrid designed;
  for (auto _ : state) {
    TVnDBGridDesigner* window = ShowVnDBGridDesigner(designed.Designer, designed.Grid, false);
    benchmark::DoNotOptimize(window);
    state.PauseTiming();
    window->Free();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenGridDesigner)->Unit(benchmark::kMillisecond);

void BM_ReadDesignerForm(benchmark::State& state) {
  InitializeUnits();
  for (auto _ : state) {
    auto* window = TVnDBGridDesigner::Create(nullptr);
    benchmark::DoNotOptimize(window);
    state.PauseTiming();
    window->Free();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadDesignerForm)->Unit(benchmark::kMillisecond);

}  // namespace
