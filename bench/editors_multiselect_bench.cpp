// The multi-select list's cost over a 100,000-record lookup dataset with 1,000 chosen keys (every
// 100th record), in a stand-alone editor's data list.
//
// BM_LoadMultiSelection: the stored text is read into the check list and the rows of its keys
// are ticked (one walk of the lookup dataset with a hash of the keys).
// BM_SaveMultiSelection: the keys of the ticked rows are collected and written as the field's
// text (a walk over the ticked rows only).
// BM_ApplyTick: one tick in an auto-apply list: the choice is written at once, and the ticks are
// not read again from the written text.
// BM_StdSortAndLookup, the baseline: the same text split into keys, sorted, and every one of the
// 100,000 keys looked up in them, then the chosen ones joined again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "editors/VnDBDataList.h"
#include "editors/VnDBEditor.h"
#include "grid/model/SelectionLists.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/Forms.h"

using namespace vcl;
using namespace VnDBDataList;

namespace {

constexpr Integer LookupRecords = 100000;
constexpr Integer ChosenEvery = 100;

String KeyText(Integer i) {
  char text[16];
  std::snprintf(text, sizeof text, "k%06d", i);
  return text;
}

String ChosenText() {
  String text;
  for (Integer i = 0; i < LookupRecords; i += ChosenEvery) text += (text.empty() ? "" : ",") + KeyText(i);
  return text;
}

TMemoryDataSet* MakeKeys() {
  TMemoryDataSet* ds = TMemoryDataSet::Create(nullptr);
  ds->FieldDefs()->Add("Code", ftString, 10);
  ds->CreateDataSet();
  ds->DisableControls();
  for (Integer i = 0; i < LookupRecords; ++i) {
    ds->Append();
    ds->FieldByName("Code")->SetAsString(KeyText(i));
    ds->Post();
  }
  ds->EnableControls();
  ds->First();
  return ds;
}

TMemoryDataSet* Keys() {
  static std::unique_ptr<TMemoryDataSet, void (*)(TMemoryDataSet*)> keys(MakeKeys(),
                                                                         [](TMemoryDataSet* ds) { ds->Free(); });
  return keys.get();
}

// A shown form with an editor over one record whose Tags memo holds the 1,000 keys, with its
// multi-select list dropped down.
struct TMultiSelectBench {
  TVirtualClockScope Clock;
  TTextMetricsScope Metrics{CreateFixedTextMetrics(6, 13)};
  TForm* Form;
  TMemoryDataSet* Orders;
  VnDBEditor::TVnDBEditor* Editor;
  TVnDBEditorDataList* Host = nullptr;

  explicit TMultiSelectBench(bool autoApply) {
    Desktop().Reset();
    Form = TForm::Create(nullptr);
    Form->SetBounds(100, 100, 640, 400);
    Orders = TMemoryDataSet::Create(Form);
    Orders->FieldDefs()->Add("Tags", ftMemo);
    Orders->CreateDataSet();
    Orders->Append();
    Orders->FieldByName("Tags")->SetAsString(ChosenText());
    Orders->Post();
    auto* source = TDataSource::Create(Form);
    source->SetDataSet(Orders);
    Editor = VnDBEditor::TVnDBEditor::Create(Form);
    Editor->SetBounds(20, 20, 160, 22);
    Editor->SetParent(Form);
    Editor->SetDataSource(source);
    Editor->SetDataField("Tags");
    Editor->SetLookupDataSet(Keys());
    Editor->SetLookupKeyField("Code");
    Editor->SetLookupResultField("Code");
    Editor->SetListOptions(autoApply ? TVnListOptions{loMultiSelectList, loAutoApplyList}
                                     : TVnListOptions{loMultiSelectList});
    Editor->OnListDropDown = [this](TObject*, TObject* list) { Host = dynamic_cast<TVnDBEditorDataList*>(list); };
    Form->Show();
    Application->ProcessMessages();
    Editor->SetFocus();
    Editor->DropDown();
  }
  ~TMultiSelectBench() {
    if (Host) Host->CloseUp(false);
    Application->ProcessMessages();
    Form->Free();
    Desktop().Reset();
  }
  Integer Ticked() const { return Host->PopupList()->SelectedRows()->Count(); }
};

void BM_LoadMultiSelection(benchmark::State& state) {
  TMultiSelectBench bench(false);
  if (!bench.Host) {
    state.SkipWithError("no list");
    return;
  }
  for (auto _ : state) {
    bench.Host->InitCheckList();
    bench.Host->LoadCheckList();
  }
  if (bench.Ticked() != LookupRecords / ChosenEvery) state.SkipWithError("wrong ticks");
}
BENCHMARK(BM_LoadMultiSelection)->Unit(benchmark::kMillisecond);

void BM_SaveMultiSelection(benchmark::State& state) {
  TMultiSelectBench bench(false);
  if (!bench.Host) {
    state.SkipWithError("no list");
    return;
  }
  const String expected = ChosenText();
  for (auto _ : state) {
    state.PauseTiming();
    bench.Host->CheckList()->Clear();  // so that the choice differs and is written
    state.ResumeTiming();
    bench.Host->SaveCheckList();
  }
  if (bench.Orders->FieldByName("Tags")->AsString() != expected) state.SkipWithError("wrong text");
}
BENCHMARK(BM_SaveMultiSelection)->Unit(benchmark::kMillisecond);

void BM_ApplyTick(benchmark::State& state) {
  TMultiSelectBench bench(true);
  if (!bench.Host) {
    state.SkipWithError("no list");
    return;
  }
  TVnDBPopupDataList* list = bench.Host->PopupList();
  TDataSet* keys = Keys();
  keys->Locate("Code", Variant(KeyText(LookupRecords / 2 + 1)), {});
  bool on = true;
  for (auto _ : state) {
    list->SelectedRows()->SetCurrentRowSelected(on);
    on = !on;
  }
  const Integer expected = LookupRecords / ChosenEvery + (on ? 0 : 1);
  if (bench.Ticked() != expected) state.SkipWithError("wrong ticks");
}
BENCHMARK(BM_ApplyTick)->Unit(benchmark::kMillisecond);

void BM_StdSortAndLookup(benchmark::State& state) {
  std::vector<std::string> records;
  for (Integer i = 0; i < LookupRecords; ++i) records.push_back(KeyText(i));
  const std::string text = ChosenText();
  for (auto _ : state) {
    std::vector<std::string> chosen;
    size_t start = 0;
    while (true) {
      const size_t comma = text.find(',', start);
      chosen.push_back(text.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    std::sort(chosen.begin(), chosen.end());
    std::vector<const std::string*> ticked;
    for (const std::string& key : records)
      if (std::binary_search(chosen.begin(), chosen.end(), key)) ticked.push_back(&key);
    std::string joined;
    for (const std::string* key : ticked) joined += (joined.empty() ? "" : ",") + *key;
    benchmark::DoNotOptimize(joined);
  }
}
BENCHMARK(BM_StdSortAndLookup)->Unit(benchmark::kMillisecond);

}  // namespace
