// Multi-selection on 1,000,000 records of a TClientDataSet shown in a grid.
//
//   SelectAll                 Ctrl+A's work (SelectAll), against WalkCollectBookmarks (First to
//                             Eof collecting every bookmark into a vector), aim: within 3x.
//   MembershipTest            the painting's question (IsCellMultiSelected) for one record, with
//                             10,000 records selected (answered from the one-entry cache), and
//   MembershipTestUncached    the same for two rows in turn (a bisection each, O(log k)),
//                             against BookmarkCompare (one comparison of two bookmarks).
//   KeepSelectionAroundSort   a re-sort of 10,000 selected records with dgAutoKeepSelection (the
//                             selection saved and restored by key values), against PlainSort
//                             (the same re-sort without keeping the selection), aim: within 5x.
//
// Each sorting iteration starts from the unsorted data; putting it back is not timed.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "grid/VnDBGrids.h"
#include "platform/db/ClientDataSet.h"
#include "platform/rtl/UnitInit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Desktop.h"

using namespace vcl;
using benchsupport::TBenchWindow;
using namespace VnDBGrids;

namespace {

constexpr int kSelectBenchRecords = 1000000;
constexpr int kSelected = 10000;

TClientDataSet* SelectBenchPeople() {
  auto* ds = TClientDataSet::Create(nullptr);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Name", ftString, 8);
  ds->CreateDataSet();
  std::mt19937 random(42);
  TField* id = ds->Fields()->Fields(0);
  TField* name = ds->Fields()->Fields(1);
  ds->DisableControls();
  for (int i = 0; i < kSelectBenchRecords; ++i) {
    std::string text(8, ' ');
    text[0] = static_cast<char>('A' + random() % 26);
    for (size_t k = 1; k < text.size(); ++k) text[k] = static_cast<char>('a' + random() % 26);
    ds->Append();
    id->SetAsInteger(i + 1);
    name->SetAsString(text);
    ds->Post();
  }
  ds->EnableControls();
  ds->First();
  return ds;
}

struct TSelectFixture {
  TSelectFixture() {
    InitializeUnits();
    Desktop().Reset();
    Data = SelectBenchPeople();
    Window = TBenchWindow::Create(nullptr);
    Window->SetBounds(0, 0, 1920, 1080);
    Source = TDataSource::Create(Window);
    Source->SetDataSet(Data);
    Grid = TVnDBGrid::Create(Window);
    Grid->SetBounds(0, 0, 1920, 1080);
    Grid->SetOptions(Grid->Options() + dgMultiSelect + dgExtendedSelect);
    Grid->SetOptionsEx(Grid->OptionsEx() + dgAutoUpdateOrder);
    Grid->SetKeyFields("ID");
    Grid->SetDataSource(Source);
    Grid->SetParent(Window);
    Window->Show();
    Desktop().PaintPending();
  }
  // Every hundredth record of the unsorted data.
  void SelectEveryHundredth() {
    Grid->ClearSelection();
    Data->DisableControls();
    Data->First();
    for (int i = 0; i < kSelectBenchRecords && !Data->Eof(); ++i, Data->Next())
      if (i % (kSelectBenchRecords / kSelected) == 0) Grid->SelectRow();
    Data->First();
    Data->EnableControls();
  }
  void Sort(const String& order) {
    Grid->SetOrderFields(order);
    Desktop().PaintPending();
  }
  TClientDataSet* Data;
  TBenchWindow* Window;
  TDataSource* Source;
  TVnDBGrid* Grid;
};

TSelectFixture& SelectBenchFixture() {
  static TSelectFixture fixture;
  return fixture;
}

void SelectAll(benchmark::State& state) {
  TSelectFixture& f = SelectBenchFixture();
  for (auto _ : state) {
    f.Grid->SelectAll();
    benchmark::DoNotOptimize(f.Grid->SelectedRows()->Count());
  }
  if (f.Grid->SelectedRows()->Count() != kSelectBenchRecords) state.SkipWithError("not all selected");
  f.Grid->ClearSelection();
}
BENCHMARK(SelectAll)->Unit(benchmark::kMillisecond)->Iterations(5);

void WalkCollectBookmarks(benchmark::State& state) {
  TClientDataSet* ds = SelectBenchFixture().Data;
  std::vector<TBookmark> bookmarks;
  for (auto _ : state) {
    bookmarks.clear();
    const TBookmark current = ds->Bookmark();
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) bookmarks.push_back(ds->Bookmark());
    ds->GotoBookmark(current);
    ds->EnableControls();
    benchmark::DoNotOptimize(bookmarks.data());
  }
}
BENCHMARK(WalkCollectBookmarks)->Unit(benchmark::kMillisecond)->Iterations(5);

void MembershipTest(benchmark::State& state) {
  TSelectFixture& f = SelectBenchFixture();
  f.SelectEveryHundredth();
  f.Data->MoveBy(kSelectBenchRecords / 2 + 7);
  const Integer column = 0;
  for (auto _ : state) benchmark::DoNotOptimize(f.Grid->IsCellMultiSelected(column));
  f.Grid->ClearSelection();
  f.Data->First();
}
BENCHMARK(MembershipTest);

// The same question for two rows in turn, so that the one-entry cache never answers.
void MembershipTestUncached(benchmark::State& state) {
  TSelectFixture& f = SelectBenchFixture();
  f.SelectEveryHundredth();
  f.Data->MoveBy(kSelectBenchRecords / 2 + 7);
  TVnGridDataLink* link = f.Grid->DataLink();
  const Integer active = link->ActiveRecord();
  const Integer other = active > 0 ? active - 1 : active + 1;
  bool flip = false;
  for (auto _ : state) {
    link->SetActiveRecord((flip = !flip) ? other : active);
    benchmark::DoNotOptimize(f.Grid->IsCellMultiSelected(0));
  }
  link->SetActiveRecord(active);
  f.Grid->ClearSelection();
  f.Data->First();
}
BENCHMARK(MembershipTestUncached);

void BookmarkCompare(benchmark::State& state) {
  TClientDataSet* ds = SelectBenchFixture().Data;
  ds->First();
  const TBookmark a = ds->Bookmark();
  ds->MoveBy(kSelectBenchRecords / 2 + 7);
  for (auto _ : state) benchmark::DoNotOptimize(ds->CompareBookmarks(ds->Bookmark(), a));
  ds->First();
}
BENCHMARK(BookmarkCompare);

void RunSort(benchmark::State& state, bool keep) {
  TSelectFixture& f = SelectBenchFixture();
  f.Grid->SetOptionsEx(keep ? f.Grid->OptionsEx() + dgAutoKeepSelection : f.Grid->OptionsEx() - dgAutoKeepSelection);
  for (auto _ : state) {
    state.PauseTiming();
    f.Sort(String());
    f.SelectEveryHundredth();
    state.ResumeTiming();
    f.Sort("Name");
  }
  if (keep && f.Grid->SelectedRows()->Count() != kSelected) state.SkipWithError("selection lost");
  f.Sort(String());
  f.Grid->ClearSelection();
}

void KeepSelectionAroundSort(benchmark::State& state) { RunSort(state, true); }
BENCHMARK(KeepSelectionAroundSort)->Unit(benchmark::kMillisecond)->Iterations(3);

void PlainSort(benchmark::State& state) { RunSort(state, false); }
BENCHMARK(PlainSort)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
