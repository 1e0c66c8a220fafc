// Registry values written one by one to a store in a file beside the same values written in one
// call (TRegistryIniFile::WriteSectionValues): single writes are gathered and written once the
// key is closed (through TRegistryIniFile: once it is freed), so that 4,000 of them cost about
// what one call of 4,000 values does (the aim: within 5 times it). A single write that rewrote
// the store each time grew with the square of the values (4,000 of them took 44 s).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/rtl/Registry.h"

using namespace vcl;

namespace {

struct TStoreFile {
  std::filesystem::path Folder;
  TStoreFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnix-registry-bench-XXXXXX").string();
    Folder = ::mkdtemp(pattern.data());
    UseRegistryFile((Folder / "registry").string());
  }
  ~TStoreFile() {
    UseMemoryRegistry();
    std::filesystem::remove_all(Folder);
  }
};

// One call: the section's values replaced in one write of the store.
void OneCall(benchmark::State& state) {
  TStoreFile file;
  TStringList* lines = TStringList::Create();
  for (int i = 0; i < state.range(0); ++i) lines->Add("Value" + std::to_string(i) + "=" + std::to_string(i));
  TRegistryIniFile* store = TRegistryIniFile::Create("\\Layouts");
  for (auto _ : state) store->WriteSectionValues("Form1.Grid1", lines);
  store->Free();
  lines->Free();
}

// The same values one by one under the open key, which is closed at the end.
void SingleWrites(benchmark::State& state) {
  TStoreFile file;
  for (auto _ : state) {
    TRegistry* reg = TRegistry::Create();
    reg->OpenKey("\\Layouts\\Form1.Grid1", true);
    for (int i = 0; i < state.range(0); ++i) reg->WriteString("Value" + std::to_string(i), std::to_string(i));
    reg->CloseKey();
    reg->Free();
  }
}

// The same values one by one through the ini file on the registry, which is freed at the end.
void IniSingleWrites(benchmark::State& state) {
  TStoreFile file;
  for (auto _ : state) {
    TRegistryIniFile* store = TRegistryIniFile::Create("\\Layouts");
    for (int i = 0; i < state.range(0); ++i) store->WriteString("Form1.Grid1", "Value" + std::to_string(i), std::to_string(i));
    store->Free();
  }
}

}  // namespace

BENCHMARK(OneCall)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(SingleWrites)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(IniSingleWrites)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
