// What the benchmark programs share: the full-screen window their controls live in on the
// offscreen desktop with a grid, the rows the Qt peer benchmark generates (../shared/peers/qt), and the tree
// of 1,000,000 records the tree view benchmarks show.
#pragma once
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "grid/VnDBGrids.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Desktop.h"

namespace benchsupport {
using namespace vcl;

// The calling thread's CPU time in ms.
inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A top-level window without a frame: what the benchmarks place their controls on.
class TBenchWindow : public TCustomControl {
  VCL_CLASS(TBenchWindow, TCustomControl)
 public:
  explicit TBenchWindow(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(ControlStyle() + csAcceptsControls + csOpaque);
    FVisible = false;
  }

 protected:
  bool CanShowWithoutParent() const override { return true; }
  void CreateParams(TCreateParams& params) override {
    inherited::CreateParams(params);
    params.Style = (params.Style & ~WS_CHILD) | WS_POPUP;
  }
};

// A full-screen (1920 x 1080) window with a grid over a dataset. The caller sets the grid up,
// then shows it.
template <class TGrid = VnDBGrids::TVnDBGrid>
struct TBenchGridHost {
  TBenchWindow* Window;
  TDataSource* Source;
  TGrid* Grid;
  explicit TBenchGridHost(TDataSet* dataSet) {
    Window = TBenchWindow::Create(nullptr);
    Window->SetBounds(0, 0, 1920, 1080);
    Source = TDataSource::Create(Window);
    Source->SetDataSet(dataSet);
    Grid = TGrid::Create(Window);
    Grid->SetBounds(0, 0, 1920, 1080);
  }
  ~TBenchGridHost() { Window->Free(); }
  TBenchGridHost(const TBenchGridHost&) = delete;
  TBenchGridHost& operator=(const TBenchGridHost&) = delete;
  // Joins the grid to the data and paints the first frame.
  void Show() {
    Grid->SetDataSource(Source);
    Grid->SetParent(Window);
    Window->Show();
    Desktop().PaintPending();
  }
};

// The rows of the Qt peer benchmark, draw for draw (std::mt19937 seed 42, raw 32-bit draws):
// 8-letter names with a capital first letter, amounts in cents from 0 to 100,000, days from
// 2000-01-01 to 2025-12-31 and one of 20 categories; the same count gives the same rows.
struct TPeerRows {
  static constexpr const char* Categories[20] = {"Alpha", "Bravo", "Charlie", "Delta",    "Echo",
                                                 "Foxtrot", "Golf", "Hotel",  "India",    "Juliett",
                                                 "Kilo",  "Lima",  "Mike",    "November", "Oscar",
                                                 "Papa",  "Quebec", "Romeo",  "Sierra",   "Tango"};
  static constexpr unsigned DayCount = 9497;  // 2000-01-01 .. 2025-12-31
  std::vector<std::string> Names;
  std::vector<double> Amounts;
  std::vector<int> Days;  // days after 2000-01-01
  std::vector<int> CategoryIndexes;

  explicit TPeerRows(int count) {
    std::mt19937 random(42);
    Names.reserve(static_cast<size_t>(count));
    Amounts.reserve(static_cast<size_t>(count));
    Days.reserve(static_cast<size_t>(count));
    CategoryIndexes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      std::string name(8, ' ');
      name[0] = static_cast<char>('A' + random() % 26);
      for (size_t k = 1; k < name.size(); ++k) name[k] = static_cast<char>('a' + random() % 26);
      Names.push_back(std::move(name));
      Amounts.push_back(static_cast<double>(random() % 10000001) / 100.0);
      Days.push_back(static_cast<int>(random() % DayCount));
      CategoryIndexes.push_back(static_cast<int>(random() % 20));
    }
  }
  size_t Count() const { return Names.size(); }
  const char* Category(size_t i) const { return Categories[CategoryIndexes[i]]; }
};

// A tree of records in levels of 10, 100, 1000, 10000, 100000 and the rest, stored in random
// order; every record below the first level hangs below a random record of the level above
// (std::mt19937 seed 42).
struct TTreeRows {
  static constexpr int Levels = 6;
  std::vector<int> Ids;         // in storage order
  std::vector<int> Parents;     // 0: a root
  std::vector<int> LevelStart;  // first id of each level

  explicit TTreeRows(int count) {
    std::mt19937 random(42);
    int first = 1;
    std::vector<int> parentOf(static_cast<size_t>(count) + 1, 0);
    for (int level = 0, size = 10; level < Levels; ++level, size *= 10) {
      LevelStart.push_back(first);
      const int last = level == Levels - 1 ? count : first + size - 1;
      for (int id = first; id <= last; ++id)
        if (level > 0) {
          const int above = LevelStart[static_cast<size_t>(level - 1)];
          parentOf[static_cast<size_t>(id)] = above + static_cast<int>(random() % static_cast<unsigned>(first - above));
        }
      first = last + 1;
    }
    Ids.resize(static_cast<size_t>(count));
    std::iota(Ids.begin(), Ids.end(), 1);
    std::shuffle(Ids.begin(), Ids.end(), random);
    for (int id : Ids) Parents.push_back(parentOf[static_cast<size_t>(id)]);
  }
};

// Fills ds (not yet created) with the tree: ID, ParentID and the tree view's own fields.
inline void FillTreeDataSet(TMemoryDataSet* ds, const TTreeRows& rows) {
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("ParentID", ftInteger);
  ds->FieldDefs()->Add("RowLevel", ftInteger);
  ds->FieldDefs()->Add("RowOrder", ftString, 80);  // the tree view's own size: six levels of eight places
  ds->FieldDefs()->Add("RowState", ftInteger);
  for (Integer i = 2; i < 5; ++i) ds->FieldDefs()->Items(i)->SetInternalCalcField(true);
  ds->CreateDataSet();
  TField* id = ds->Fields()->Fields(0);
  TField* parent = ds->Fields()->Fields(1);
  ds->DisableControls();
  for (size_t i = 0; i < rows.Ids.size(); ++i) {
    ds->Append();
    id->SetAsInteger(rows.Ids[i]);
    if (rows.Parents[i]) parent->SetAsInteger(rows.Parents[i]);
    ds->Post();
  }
  ds->EnableControls();
  ds->First();
}

// The tree view's order keys as it writes them (a blank and the depth-first rank in fixed
// width), for count records in random order: what the floor of ordering the tree sorts.
inline std::vector<std::string> TreeOrderKeys(int count) {
  std::vector<int> ranks(static_cast<size_t>(count));
  std::iota(ranks.begin(), ranks.end(), 0);
  std::shuffle(ranks.begin(), ranks.end(), std::mt19937(7));
  std::vector<std::string> keys(static_cast<size_t>(count));
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string digits = std::to_string(ranks[i]);
    keys[i] = " " + std::string(7 - digits.size(), '0') + digits;
  }
  return keys;
}

// The floor of ordering a tree of count records: std::sort of the record numbers by their order
// keys, each iteration from the storage order (put back untimed).
inline void SortTreeKeys(benchmark::State& state, int count) {
  const std::vector<std::string> keys = TreeOrderKeys(count);
  std::vector<int> records(static_cast<size_t>(count));
  for (auto _ : state) {
    state.PauseTiming();
    std::iota(records.begin(), records.end(), 0);
    state.ResumeTiming();
    std::sort(records.begin(), records.end(),
              [&](int a, int b) { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
    benchmark::DoNotOptimize(records.data());
  }
}

}  // namespace benchsupport
