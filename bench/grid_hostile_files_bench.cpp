// Hostile layout files: filter settings of many "Filter<i>" lines, and a registry section of
// many values, at growing sizes. Each is measured beside LinesBaseline, which only splits the
// same text into a string list: a ratio that stays flat as the size grows shows a linear read
// (the aim: 20,000 values and 32,000 filter lines well within a second).
//
// Then layout INI files of 50 MB, each loaded (or refused) by the grid's LoadLayout beside
// SplitLinesFloor, which reads the same file and splits it into lines with the standard library:
// the grid's section first and 1.4 million lines of another section; one OrderFields line of
// 50 MB; Columns=1800000 with as many Column<i> lines; 1.9 million Filter<i> lines; 50 MB of NUL
// bytes. The aim: within 3 times the floor. Then the same for the tool menu's "Load from File..."
// of a filter file of 1.66 million Filter<i> lines and of a columns file of 1.9 million
// Column<i> lines (read, checked for NUL bytes and bad UTF-8, applied).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "grid/VnDBGrids.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridSettings.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/TextFaults.h"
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

// Two people, ID and Name, on a fresh desktop.
TMemoryDataSet* People() {
  Desktop().Reset();
  TMemoryDataSet* people = TMemoryDataSet::Create(nullptr);
  people->FieldDefs()->Add("ID", ftInteger);
  people->FieldDefs()->Add("Name", ftString, 20);
  people->CreateDataSet();
  people->AppendRecord({1, "Ann"});
  people->AppendRecord({2, "Bob"});
  return people;
}

void FilterSettings(benchmark::State& state) {
  TMemoryDataSet* people = People();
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

// ---- Layout files of 50 MB ----

// VNX_BIG_MB sets another size, to see how the time grows with it.
const size_t BigFileSize =
    size_t{std::getenv("VNX_BIG_MB") ? std::strtoul(std::getenv("VNX_BIG_MB"), nullptr, 10) : 50} << 20;
enum TBigLayout { blSectionFirst, blOrderLine, blColumns, blFilters, blNulBytes, blFilterFile, blColumnsFile };
const char* const BigLayoutNames[] = {"section first", "one OrderFields line", "1.8 million columns",
                                      "1.9 million filters", "NUL bytes", "filter file", "columns file"};

String BigLayoutText(TBigLayout kind) {
  String text = "[Form1.Grid1]\nColumns=2\nColumn1=ID,64,1,0,1\nColumn2=Name,120,1,0,1\n";
  text.reserve(BigFileSize + 64);
  switch (kind) {
    case blSectionFirst:
      text += "[Other]\n";
      for (int i = 0; text.size() < BigFileSize; ++i) text += "Key" + std::to_string(i) + "=some other program's value\n";
      break;
    case blOrderLine:
      text += "OrderFields=";
      while (text.size() < BigFileSize) text += "Name,";
      text += "ID\n";
      break;
    case blColumns:
      text = "[Form1.Grid1]\nColumns=1800000\n";
      for (int i = 1; text.size() < BigFileSize; ++i) text += "Column" + std::to_string(i) + "=Name,64,1,0,1\n";
      break;
    case blFilters:
      text += "Filters=1900000\n";
      for (int i = 1; text.size() < BigFileSize; ++i) text += "Filter" + std::to_string(i) + "=Nobody,,\n";
      break;
    case blNulBytes: text.assign(BigFileSize, '\0'); break;
    case blFilterFile:
      text = "Filters=1660000\n";
      for (int i = 1; text.size() < BigFileSize; ++i) text += "Filter" + std::to_string(i) + "=Nobody,,Bob\n";
      break;
    case blColumnsFile:
      text = "Columns=1900000\n";
      for (int i = 1; text.size() < BigFileSize; ++i) text += "Column" + std::to_string(i) + "=Name,64,1,0,1\n";
      break;
  }
  return text;
}

// The file of one kind, written once for the floor and the load.
std::string BigLayoutFile(TBigLayout kind) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("vnx-hostile-bench-layout-" + std::to_string(kind) + "-" + std::to_string(BigFileSize >> 20) + "mb.ini");
  if (!std::filesystem::exists(file))
    std::ofstream(file, std::ios::binary) << BigLayoutText(kind);
  return file.string();
}

void SplitLinesFloor(benchmark::State& state) {
  const std::string file = BigLayoutFile(static_cast<TBigLayout>(state.range(0)));
  state.SetLabel(BigLayoutNames[state.range(0)]);
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    benchmark::DoNotOptimize(lines.data());
  }
}

void LoadLayout(benchmark::State& state) {
  const std::string file = BigLayoutFile(static_cast<TBigLayout>(state.range(0)));
  state.SetLabel(BigLayoutNames[state.range(0)]);
  TMemoryDataSet* people = People();
  TComponent* form = TComponent::Create(nullptr);
  form->SetName("Form1");
  TDataSource* source = TDataSource::Create(form);
  source->SetDataSet(people);
  TVnDBGrid* grid = TVnDBGrid::Create(form);
  grid->SetName("Grid1");
  grid->SetDataSource(source);
  TVnDBGridSettings* settings = grid->Settings();
  settings->SetIniFile(true);
  settings->SetFileName(file);
  settings->SetOptions(settings->Options() + soOrderFields + soFilters);
  String outcome = "loaded";
  for (auto _ : state) {
    try {
      settings->LoadLayout();
    } catch (const Exception& e) {
      outcome = e.Message().substr(0, 60);
    }
  }
  state.SetLabel(std::string(BigLayoutNames[state.range(0)]) + ": " + outcome);
  form->Free();
  people->Free();
  std::filesystem::remove(file);
}

// The tool menu's "Load from File..." of a filter or columns file: the lines read, checked and
// applied to the grid.
void LoadLinesFile(benchmark::State& state) {
  const auto kind = static_cast<TBigLayout>(state.range(0));
  const std::string file = BigLayoutFile(kind);
  TMemoryDataSet* people = People();
  TDataSource* source = TDataSource::Create(nullptr);
  source->SetDataSet(people);
  TVnDBGrid* grid = TVnDBGrid::Create(nullptr);
  grid->SetDataSource(source);
  String outcome = "loaded";
  for (auto _ : state) {
    try {
      TStringList* lines = TStringList::Create();
      auto release = Finally([lines] { lines->Free(); });
      lines->LoadFromFile(file);
      String fault;
      if (FirstFaultyLine(lines, fault) >= 0) throw Exception(fault);
      if (kind == blFilterFile)
        grid->FilterGrid()->SetSettings(lines);
      else
        grid->Columns()->SetSettings(lines);
    } catch (const Exception& e) {
      outcome = e.Message().substr(0, 60);
    }
  }
  state.SetLabel(std::string(BigLayoutNames[kind]) + ": " + outcome);
  grid->Free();
  source->Free();
  people->Free();
  std::filesystem::remove(file);
}

}  // namespace

BENCHMARK(SplitLinesFloor)->DenseRange(blSectionFirst, blColumnsFile)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(LoadLayout)->DenseRange(blSectionFirst, blNulBytes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(LoadLinesFile)->DenseRange(blFilterFile, blColumnsFile)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(LinesBaseline)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterSettings)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(RegistrySection)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
