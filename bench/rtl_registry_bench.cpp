// The registry store in a file. Each write is appended to the store's journal (one line, under
// the store's lock) before it returns, so that a write costs about its own size: 4,000 values
// written one by one (under an open key of a TRegistry, or through TRegistryIniFile) beside the
// same values written in one call (TRegistryIniFile::WriteSectionValues, one journal line). The
// aim: single writes within 2 times the one call. LockedAppendFloor is what any single write
// that is on disk when it returns and made under a lock costs: the lines appended one by one,
// each under flock. UpdateAfterSingleWrites adds the whole store
// written into its file once at the end (UpdateFile), as a program that updates when done does.
//
// Then a store of 50 MB (three layout sections of many values) opened afresh and one section read,
// beside SplitLinesFloor, which reads the same file and splits it into lines with the standard
// library; and the same store with a journal beside it as large as the store allows before it
// is folded (a quarter of the store), replayed over it when opened. VNX_BIG_MB sets another size.
//
// Last, 3,000 writes of 1 KB into a store of 4 MB whose fold cannot be written (the file size
// limit stops the store, not the journal), beside the same writes with the fold written: a fold
// that fails is reported by the write that made it due and not tried again by the later ones.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/rtl/Registry.h"

using namespace vcl;

namespace {

struct TStoreFile {
  std::filesystem::path Folder;
  TStoreFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnix-registry-bench-XXXXXX").string();
    Folder = ::mkdtemp(pattern.data());
    UseRegistryFile(File());
  }
  ~TStoreFile() {
    UseMemoryRegistry();
    std::filesystem::remove_all(Folder);
  }
  std::string File() const { return (Folder / "registry").string(); }
};

// One call: the section's values replaced in one write.
void OneCall(benchmark::State& state) {
  TStoreFile file;
  TStringList* lines = TStringList::Create();
  for (int i = 0; i < state.range(0); ++i) lines->Add("Value" + std::to_string(i) + "=" + std::to_string(i));
  TRegistryIniFile* store = TRegistryIniFile::Create("\\Layouts");
  for (auto _ : state) store->WriteSectionValues("Form1.Grid1", lines);
  store->Free();
  lines->Free();
}

// The same values one by one under an open key.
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

// The same values one by one through the ini file on the registry.
void IniSingleWrites(benchmark::State& state) {
  TStoreFile file;
  for (auto _ : state) {
    TRegistryIniFile* store = TRegistryIniFile::Create("\\Layouts");
    for (int i = 0; i < state.range(0); ++i)
      store->WriteString("Form1.Grid1", "Value" + std::to_string(i), std::to_string(i));
    store->Free();
  }
}

// The floor of a write that is on disk when it returns and made under a lock: the same lines
// appended one by one to a file, each under flock, with nothing else done.
void LockedAppendFloor(benchmark::State& state) {
  TStoreFile file;
  const int fd = ::open((file.Folder / "floor").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  for (auto _ : state)
    for (int i = 0; i < state.range(0); ++i) {
      const std::string line =
          "set \"Layouts\\\\Form1.Grid1\" \"Value" + std::to_string(i) + "\" string \"" + std::to_string(i) + "\" .\n";
      ::flock(fd, LOCK_EX);
      benchmark::DoNotOptimize(::write(fd, line.data(), line.size()));
      ::flock(fd, LOCK_UN);
    }
  ::close(fd);
}

// Single writes, then the whole store written into its file.
void UpdateAfterSingleWrites(benchmark::State& state) {
  TStoreFile file;
  for (auto _ : state) {
    TRegistryIniFile* store = TRegistryIniFile::Create("\\Layouts");
    for (int i = 0; i < state.range(0); ++i)
      store->WriteString("Form1.Grid1", "Value" + std::to_string(i), std::to_string(i));
    store->UpdateFile();
    store->Free();
  }
}

// ---- A store of 50 MB ----

const size_t BigStoreSize =
    size_t{std::getenv("VNX_BIG_MB") ? std::strtoul(std::getenv("VNX_BIG_MB"), nullptr, 10) : 50} << 20;

// Three layout sections of Column<i> values, about size bytes.
std::string BigStoreText(size_t size) {
  std::string text = "Varnix registry 2\nkey 1 \"Layouts\"\n";
  for (int layout = 1; layout <= 3; ++layout) {
    text += "key 2 \"Form" + std::to_string(layout) + ".Grid1\"\n";
    for (int i = 0; text.size() < size * static_cast<size_t>(layout) / 3; ++i)
      text += "value \"Column" + std::to_string(i) + "\" string \"Name" + std::to_string(i) + ",64,Visible\"\n";
  }
  return text;
}

struct TBigStore {
  std::filesystem::path Folder;
  std::string File;
  explicit TBigStore(bool withJournal) {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnix-registry-big-XXXXXX").string();
    Folder = ::mkdtemp(pattern.data());
    File = (Folder / "registry").string();
    std::ofstream(File, std::ios::binary) << BigStoreText(BigStoreSize);
    if (!withJournal) return;
    // Values written one by one until the journal is about to be folded (a quarter of the store).
    UseRegistryFile(File);
    TRegistryIniFile* store = TRegistryIniFile::Create("\\Layouts");
    const std::filesystem::path journal = File + ".journal";
    for (int i = 0;; ++i) {
      const std::string name = "Column" + std::to_string(i % 200000);
      store->WriteString("Form2.Grid1", name, "Changed" + std::to_string(i) + ",80,Visible");
      if (i % 1000 == 0 && std::filesystem::exists(journal) &&
          std::filesystem::file_size(journal) > BigStoreSize / 4 * 9 / 10)
        break;
    }
    store->Free();
    UseMemoryRegistry();
  }
  ~TBigStore() {
    UseMemoryRegistry();
    std::filesystem::remove_all(Folder);
  }
};

// The store read afresh from its files and one layout section read whole, as a grid loads its
// layout.
void OpenBigStore(benchmark::State& state, bool withJournal) {
  TBigStore big(withJournal);
  TStringList* lines = TStringList::Create();
  for (auto _ : state) {
    UseMemoryRegistry();
    UseRegistryFile(big.File);
    TRegistryIniFile* store = TRegistryIniFile::Create("\\Layouts");
    lines->Clear();
    store->ReadSectionValues("Form2.Grid1", lines);
    store->Free();
  }
  if (lines->Count() == 0) state.SkipWithError("the section was not read");
  lines->Free();
}

void OpenBigStore(benchmark::State& state) { OpenBigStore(state, false); }
void OpenBigStoreWithJournal(benchmark::State& state) { OpenBigStore(state, true); }

void SplitLinesFloor(benchmark::State& state) {
  TBigStore big(false);
  for (auto _ : state) {
    std::ifstream in(big.File, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.emplace_back(text, start, end - start);
    benchmark::DoNotOptimize(lines.size());
  }
}

}  // namespace

// 3,000 values of 1 KB one by one into a store of 4 MB; with failingFold the store cannot be
// written (its journal can), so that the journal passes the fold's size and stays.
void WritesBesideAFold(benchmark::State& state, bool failingFold) {
  for (auto _ : state) {
    state.PauseTiming();
    TStoreFile file;
    {
      TRegistryIniFile* store = TRegistryIniFile::Create("\\Big");
      store->WriteString("S", "Value", std::string(4 << 20, 'b'));
      store->UpdateFile();
      store->Free();
    }
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 4 << 20;
    if (failingFold) ::setrlimit(RLIMIT_FSIZE, &limit);
    int failed = 0;
    const std::string value(1000, 'v');
    state.ResumeTiming();
    TRegistryIniFile* store = TRegistryIniFile::Create("\\Layouts");
    for (int i = 0; i < 3000; ++i) {
      try {
        store->WriteString("Form1.Grid1", "Value" + std::to_string(i), value);
      } catch (const Exception&) {
        ++failed;
      }
    }
    store->Free();
    state.PauseTiming();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    state.counters["failedWrites"] = failed;
    state.ResumeTiming();
  }
}

void WritesWithAFoldWritten(benchmark::State& state) { WritesBesideAFold(state, false); }
void WritesWithAFoldThatCannotBeWritten(benchmark::State& state) { WritesBesideAFold(state, true); }

BENCHMARK(OneCall)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(SingleWrites)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(IniSingleWrites)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(LockedAppendFloor)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateAfterSingleWrites)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitLinesFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OpenBigStore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OpenBigStoreWithJournal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(WritesWithAFoldWritten)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(WritesWithAFoldThatCannotBeWritten)->Unit(benchmark::kMillisecond)->Iterations(2);
