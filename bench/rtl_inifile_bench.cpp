// An INI file of 50 MB (100,000 sections of 20 keys, each after a comment line, with a blank line
// after it) read through TMemIniFile beside SplitLinesFloor, which reads the same file and splits
// it into a vector of lines with the standard library. Measured: the file opened and its section
// names listed (ReadSections); that and every section's lines read (ReadSectionValues); that and
// every value read by name (ReadSection, then ReadString for each ident). The aim: within 3x the
// floor. VNX_BIG_MB=<n> makes the file n MB instead.
//
// The same beside the floor of its own file for a file of another shape: 50 MB of small sections
// (one key each, about 1.6 million sections), where the sections themselves are the work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/rtl/IniFiles.h"

using namespace vcl;

namespace {

const size_t FileSize =
    size_t{std::getenv("VNX_BIG_MB") ? std::strtoul(std::getenv("VNX_BIG_MB"), nullptr, 10) : 50} << 20;
constexpr int KeysPerSection = 20;

enum TShape { shWindows, shSmallSections };

int KeysOf(TShape shape) { return shape == shWindows ? KeysPerSection : 1; }

// Written once for all the figures of a run.
std::string WriteIniFile(TShape shape) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vnx-inifile-bench-" + std::to_string(FileSize >> 20) + "mb" +
                                                (shape == shWindows ? "" : "-small") + ".ini");
  String text;
  text.reserve(FileSize + 4096);
  for (int s = 1; text.size() < FileSize; ++s) {
    const String n = std::to_string(s);
    if (shape == shSmallSections) {
      text += "[Item" + n + "]\nKey=" + n + "\n";
      continue;
    }
    text += "; the settings of window " + n + "\n[Window" + n + "]\n";
    for (int k = 1; k <= KeysPerSection; ++k)
      text += "Setting" + std::to_string(k) + "=value " + std::to_string(k) + " of window " + n + "\n";
    text += "\n";
  }
  std::ofstream(file, std::ios::binary) << text;
  return file.string();
}

const std::string& IniFile(TShape shape = shWindows) {
  static const std::string windows = WriteIniFile(shWindows);
  if (shape == shWindows) return windows;
  static const std::string small = WriteIniFile(shSmallSections);
  return small;
}

void SplitLinesFloor(benchmark::State& state) {
  const std::string& file = IniFile(static_cast<TShape>(state.range(0)));
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
    benchmark::DoNotOptimize(lines.data());
  }
}

enum TRead { rdSectionNames, rdSectionValues, rdEveryValue };

void MemIniRead(benchmark::State& state) {
  const auto shape = static_cast<TShape>(state.range(1));
  const std::string& file = IniFile(shape);
  const auto read = static_cast<TRead>(state.range(0));
  state.SetLabel(String(read == rdSectionNames ? "section names" : read == rdSectionValues ? "section values" : "every value") +
                 (shape == shWindows ? "" : ", small sections"));
  TStringList* sections = TStringList::Create();
  TStringList* lines = TStringList::Create();
  size_t valuesRead = 0;
  for (auto _ : state) {
    TMemIniFile* ini = TMemIniFile::Create(file);
    sections->Clear();
    ini->ReadSections(sections);
    valuesRead = 0;
    for (Integer s = 0; read != rdSectionNames && s < sections->Count(); ++s) {
      const String section = sections->Strings(s);
      lines->Clear();
      if (read == rdSectionValues) {
        ini->ReadSectionValues(section, lines);
        valuesRead += static_cast<size_t>(lines->Count());
        continue;
      }
      ini->ReadSection(section, lines);
      for (Integer k = 0; k < lines->Count(); ++k)
        valuesRead += !ini->ReadString(section, lines->Strings(k), String()).empty();
    }
    ini->Free();
  }
  if (read != rdSectionNames && valuesRead != static_cast<size_t>(sections->Count()) * KeysOf(shape))
    state.SkipWithError("not every value was read");
  lines->Free();
  sections->Free();
}

}  // namespace

BENCHMARK(SplitLinesFloor)->Arg(shWindows)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(MemIniRead)
    ->ArgsProduct({{rdSectionNames, rdSectionValues, rdEveryValue}, {shWindows}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(SplitLinesFloor)->Arg(shSmallSections)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(MemIniRead)
    ->ArgsProduct({{rdSectionNames, rdSectionValues, rdEveryValue}, {shSmallSections}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
