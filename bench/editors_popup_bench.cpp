// The popup list's cost.
//
// BM_OpenLookupList/1000 and /1000000: an edit's lookup host is made, opens its popup list
// (sized, its Name column measured, placed and painted) over a dataset of that many records,
// closes it and is freed - one drop-down as a user opens it. The cost must follow the rows shown
// (20), not the dataset: the two figures stay within 20% of each other.
//
// BM_SearchKey vs BM_DataSetLocate: one type-to-search key in an open list over 1,000,000
// records (the key locates "n050", half-way down) against the dataset's own Locate of the same
// text; the key should stay within 2 x the Locate.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

#include "editors/VnDBDropDown.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

using namespace vcl;
using namespace VnDBDropDown;

namespace {

class TBenchLookupHost : public TVnDBDropDownList {
  VCL_CLASS(TBenchLookupHost, TVnDBDropDownList)
 public:
  explicit TBenchLookupHost(TComponent* owner) : TVnDBDropDownList(owner) {}
  void AfterConstruction() override {
    inherited::AfterConstruction();
    SetupPopupList(TVnDBPopupListEx::StaticClass());
    static_cast<TVnDBPopupListEx*>(PopupList())->SetSearchField("Name");
    PopupList()->FitColumns = true;
  }
};

class TBenchEdit : public TCustomControl {
  VCL_CLASS(TBenchEdit, TCustomControl)
 public:
  explicit TBenchEdit(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
};

TMemoryDataSet* MakeNumberedNames(Integer count) {
  TMemoryDataSet* ds = TMemoryDataSet::Create(nullptr);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Name", ftString, 20);
  ds->CreateDataSet();
  ds->DisableControls();
  char text[16];
  for (Integer i = 0; i < count; ++i) {
    std::snprintf(text, sizeof text, "n%07d", i);
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(i);
    ds->FieldByName("Name")->SetAsString(text);
    ds->Post();
  }
  ds->EnableControls();
  ds->First();
  return ds;
}

// The datasets outlive the runs: a million records are built once.
TMemoryDataSet* Names(Integer count) {
  static std::map<Integer, std::unique_ptr<TMemoryDataSet, void (*)(TMemoryDataSet*)>> made;
  auto it = made.find(count);
  if (it == made.end())
    it = made.emplace(count, std::unique_ptr<TMemoryDataSet, void (*)(TMemoryDataSet*)>(
                                 MakeNumberedNames(count), [](TMemoryDataSet* ds) { ds->Free(); }))
             .first;
  return it->second.get();
}

// A shown form with an edit that has the focus.
struct TPopupBench {
  TVirtualClockScope Clock;
  TTextMetricsScope Metrics{CreateFixedTextMetrics(6, 13)};
  TForm* Form;
  TBenchEdit* Edit;
  TPopupBench() {
    Desktop().Reset();
    Form = TForm::Create(nullptr);
    Form->SetBounds(100, 100, 640, 400);
    Edit = TBenchEdit::Create(Form);
    Edit->SetBounds(20, 20, 160, 22);
    Edit->SetParent(Form);
    Form->Show();
    Application->ProcessMessages();
    Edit->SetFocus();
  }
  ~TPopupBench() {
    Form->Free();
    Desktop().Reset();
  }
  TBenchLookupHost* MakeHost(TDataSet* data) {
    auto* host = TVnDBDropDownList::CreateList<TBenchLookupHost>(Edit, Edit);
    host->SetBounds(0, 0, Edit->Width(), Edit->Height());
    host->PopupList()->ListSource()->SetDataSet(data);
    return host;
  }
};

void BM_OpenLookupList(benchmark::State& state) {
  TMemoryDataSet* data = Names(static_cast<Integer>(state.range(0)));
  TPopupBench bench;
  for (auto _ : state) {
    data->First();
    TBenchLookupHost* host = bench.MakeHost(data);
    host->DropDown();
    Desktop().PaintPending();
    host->CloseUp(false);
    host->Free();
  }
}
BENCHMARK(BM_OpenLookupList)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

constexpr Integer SearchRecords = 1000000;

void BM_SearchKey(benchmark::State& state) {
  TMemoryDataSet* data = Names(SearchRecords);
  TPopupBench bench;
  data->First();
  TBenchLookupHost* host = bench.MakeHost(data);
  host->DropDown();
  auto* list = static_cast<TVnDBPopupListEx*>(host->PopupList());
  for (auto _ : state) {
    state.PauseTiming();
    data->First();
    list->SearchText = "n05";
    state.ResumeTiming();
    Char key = '0';
    host->KeyPress(key);
  }
  if (list->SearchText != "n050") state.SkipWithError("the key did not search");
  host->Free();
}
BENCHMARK(BM_SearchKey)->Unit(benchmark::kMicrosecond);

void BM_DataSetLocate(benchmark::State& state) {
  TMemoryDataSet* data = Names(SearchRecords);
  for (auto _ : state) {
    state.PauseTiming();
    data->First();
    state.ResumeTiming();
    benchmark::DoNotOptimize(data->Locate("Name", String("n050"), {loCaseInsensitive, loPartialKey}));
  }
}
BENCHMARK(BM_DataSetLocate)->Unit(benchmark::kMicrosecond);

}  // namespace
