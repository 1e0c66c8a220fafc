// The grid's tree view over 1,000,000 records in a 6-level tree (10 roots; every other record
// hangs below a random record of the level above; stored in random order, std::mt19937 seed 42).
//
//   TreeActivation       the tree view switched on: tree fields of every record, the dataset
//                        ordered by them, the first page painted;
//   TreeRebuild          a full rebuild while active (the grid re-applies its order);
//   SortByOrderKey       the baseline: std::sort of the records by their order key (the texts the
//                        tree view writes), aim: both above within 3x of it;
//   TreeCollapseSubtree  one record of the fifth level closed; TreeExpandSubtree: opened; the
//                        counter "tested" gives the records written in place and tested again
//                        (the subtree only). No post handler is assigned: one would have the
//                        records edited and posted, each toggle then testing every record again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "grid/VnDBGrids.h"
#include "platform/db/DataSetClass.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/UnitInit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Desktop.h"

using namespace vcl;
using benchsupport::TBenchWindow;
using namespace VnDBGrids;

namespace {

constexpr int kTreeRecords = 1000000;
constexpr int kTreeLevels = benchsupport::TTreeRows::Levels;

const benchsupport::TTreeRows& TreeData() {
  static const benchsupport::TTreeRows data(kTreeRecords);
  return data;
}

// Counts the records the tree view has the dataset test again.
class TTreeBenchDataSet : public TMemoryDataSet {
  VCL_CLASS(TTreeBenchDataSet, TMemoryDataSet)
 public:
  explicit TTreeBenchDataSet(TComponent* owner) : TMemoryDataSet(owner) {}
  size_t Tested = 0;
  void RefilterRecords(const TBookmarkArray& bookmarks, const std::function<void(size_t index)>& change) override {
    Tested += bookmarks.size();
    TMemoryDataSet::RefilterRecords(bookmarks, change);
  }
};

TTreeBenchDataSet* TreeDataSet() {
  DeclarePlainDataSetClass(typeid(TTreeBenchDataSet));  // it only counts
  auto* ds = TTreeBenchDataSet::Create(nullptr);
  benchsupport::FillTreeDataSet(ds, TreeData());
  return ds;
}

// A full-screen window with a grid showing the dataset as a tree.
struct TTreeHost : benchsupport::TBenchGridHost<> {
  explicit TTreeHost(TDataSet* dataSet) : TBenchGridHost(dataSet) {
    Grid->SetOptionsEx(Grid->OptionsEx() + dgAutoUpdateOrder);
    Show();
    Grid->TreeView()->SetAutoActive(false);
    Grid->TreeView()->SetParentFields("ParentID");
    Grid->SetKeyFields("ID");
  }
  void Activate() {
    Grid->TreeView()->SetAutoActive(true);
    Desktop().PaintPending();
  }
  void Deactivate() {
    Grid->TreeView()->SetAutoActive(false);
    Desktop().PaintPending();
  }
};

struct TTreeFixture {
  TTreeFixture() {
    InitializeUnits();
    Desktop().Reset();
    Data = TreeDataSet();
  }
  TTreeBenchDataSet* Data;
};

TTreeFixture& TreeBenchFixture() {
  static TTreeFixture fixture;  // lives to the end of the program
  return fixture;
}

void TreeActivation(benchmark::State& state) {
  TTreeHost host(TreeBenchFixture().Data);
  for (auto _ : state) {
    state.PauseTiming();
    host.Deactivate();
    state.ResumeTiming();
    host.Activate();
  }
  if (!host.Grid->TreeView()->Active() || host.Grid->TreeView()->MaxLevel() != kTreeLevels - 1)
    state.SkipWithError("no tree");
  host.Deactivate();
}
BENCHMARK(TreeActivation)->Unit(benchmark::kMillisecond)->Iterations(3);

void TreeRebuild(benchmark::State& state) {
  TTreeHost host(TreeBenchFixture().Data);
  host.Activate();
  for (auto _ : state) {
    host.Grid->UpdateTreeView(false);
    Desktop().PaintPending();
  }
  if (!host.Grid->TreeView()->Active()) state.SkipWithError("no tree");
  host.Deactivate();
}
BENCHMARK(TreeRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void SortByOrderKey(benchmark::State& state) { benchsupport::SortTreeKeys(state, kTreeRecords); }
BENCHMARK(SortByOrderKey)->Unit(benchmark::kMillisecond)->Iterations(3);

// One record of the fifth level with children, closed (collapse) or opened (otherwise) per
// iteration; the other direction runs untimed.
void RunSubtreeToggle(benchmark::State& state, bool collapse) {
  TTreeBenchDataSet* ds = TreeBenchFixture().Data;
  TTreeHost host(ds);
  host.Activate();
  const int id = TreeData().LevelStart[4];
  ds->Locate("ID", Variant(id), TLocateOptions{});
  TVnDBGridTreeView* view = host.Grid->TreeView();
  size_t records = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (view->IsRowExpanded() != collapse) {
      view->ToggleRow(false);
      Desktop().PaintPending();
    }
    const size_t tested = ds->Tested;
    state.ResumeTiming();
    view->ToggleRow(false);
    Desktop().PaintPending();
    state.PauseTiming();
    records += ds->Tested - tested;
    state.ResumeTiming();
  }
  state.counters["tested"] = static_cast<double>(records) / static_cast<double>(state.iterations());
  host.Deactivate();
}

void TreeCollapseSubtree(benchmark::State& state) { RunSubtreeToggle(state, true); }
BENCHMARK(TreeCollapseSubtree)->Unit(benchmark::kMillisecond)->Iterations(5);

void TreeExpandSubtree(benchmark::State& state) { RunSubtreeToggle(state, false); }
BENCHMARK(TreeExpandSubtree)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
