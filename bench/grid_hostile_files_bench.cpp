// Hostile layout files: filter settings of many "Filter<i>" lines, and a registry section of
// many values, at growing sizes. Each is measured beside LinesBaseline, which only splits the
// same text into a string list: a ratio that stays flat as the size grows shows a linear read
// (the aim: 20,000 values and 32,000 filter lines well within a second).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "grid/VnDBGrids.h"
#include "grid/model/GridFilter.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/ui/Desktop.h"

using namespace vcl;
using namespace VnDBGrids;

namespace {

String FilterText(int count) {
  String text = "Filters=" + std::to_string(count) + "\n";
  for (int i = count; i >= 2; --i) text += "Filter" + std::to_string(i) + "=Nobody" + std::to_string(i) + ",,\n";
  return text + "Filter1=Name,,Bob\n";
}

String RegistryText(int count) {
  String text = "Varnix registry 1\nkey \"Layouts\" \"Form1.Grid1\"\n";
  for (int i = 1; i <= count; ++i)
    text += "value \"Line" + std::to_string(i) + "\" string \"" + std::to_string(i) + "\"\n";
  return text;
}

void LinesBaseline(benchmark::State& state) {
  const String text = FilterText(static_cast<int>(state.range(0)));
  TStringList* lines = TStringList::Create();
  for (auto _ : state) {
    lines->SetText(text);
    benchmark::DoNotOptimize(lines->Count());
  }
  lines->Free();
}

void FilterSettings(benchmark::State& state) {
  Desktop().Reset();
  TMemoryDataSet* people = TMemoryDataSet::Create(nullptr);
  people->FieldDefs()->Add("ID", ftInteger);
  people->FieldDefs()->Add("Name", ftString, 20);
  people->CreateDataSet();
  people->AppendRecord({1, "Ann"});
  people->AppendRecord({2, "Bob"});
  TDataSource* source = TDataSource::Create(nullptr);
  source->SetDataSet(people);
  TVnDBGrid* grid = TVnDBGrid::Create(nullptr);
  grid->SetDataSource(source);
  TStringList* lines = TStringList::Create();
  lines->SetText(FilterText(static_cast<int>(state.range(0))));
  for (auto _ : state) grid->FilterGrid()->SetSettings(lines);
  if (people->RecordCount() != 1) state.SkipWithError("the filter line was not applied");
  lines->Free();
  grid->Free();
  source->Free();
  people->Free();
}

void RegistrySection(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "vnx-hostile-bench-registry";
  std::ofstream(file, std::ios::binary) << RegistryText(static_cast<int>(state.range(0)));
  TStringList* lines = TStringList::Create();
  for (auto _ : state) {
    UseMemoryRegistry();
    UseRegistryFile(file.string());  // read from the file afresh
    TRegistryIniFile* store = TRegistryIniFile::Create("\\Layouts");
    lines->Clear();
    store->ReadSectionValues("Form1.Grid1", lines);
    store->Free();
  }
  if (lines->Count() != state.range(0)) state.SkipWithError("the section was not read whole");
  lines->Free();
  UseMemoryRegistry();
  std::filesystem::remove(file);
}

}  // namespace

BENCHMARK(LinesBaseline)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterSettings)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(RegistrySection)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
