// The registry store: an SQLite database, each write one transaction on the disk when it returns
// (rollback journal, synchronous=FULL).
//
// SingleWrite: one value written under an open key of a TRegistry, beside SqliteOneRowFloor, the
// same one-row transaction made straight in SQLite on the same tables with the same settings (a
// prepared upsert between BEGIN IMMEDIATE and COMMIT): what any write that is on the disk when it
// returns costs. The aim: within 3x the floor.
//
// OpenStore: a store of 100,000 values (ten layout sections of 10,000) opened afresh and every
// value read (ReadSections, then ReadSectionValues of each), beside SqliteReadFloor: the same file
// opened with sqlite3 and every name and value read into strings in the same order. The aim:
// within 3x the floor.
//
// LayoutSaveAndRead: a grid's layout of 100 or 2,000 lines saved (WriteSectionValues, as the
// grid's StoreLayout saves it) and read back from the store opened afresh (ReadSectionValues, as
// LoadLayout reads it); the same layout saved again, or one with a column resized since. The
// aim: no slower than the earlier text store with its journal (the same
// benchmark run on that version: bench/README.md).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/rtl/Registry.h"

using namespace vcl;

namespace {

struct TStoreFolder {
  std::filesystem::path Folder;
  TStoreFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnix-registry-bench-XXXXXX").string();
    Folder = ::mkdtemp(pattern.data());
  }
  ~TStoreFolder() {
    UseMemoryRegistry();
    std::filesystem::remove_all(Folder);
  }
  std::string File(const char* name = "registry") const { return (Folder / name).string(); }
};

// ---- One write ----

void SingleWrite(benchmark::State& state) {
  TStoreFolder folder;
  UseRegistryFile(folder.File());
  TRegistry* reg = TRegistry::Create();
  reg->OpenKey("\\Layouts\\Form1.Grid1", true);
  int i = 0;
  for (auto _ : state) {
    reg->WriteString("Value" + std::to_string(i % 100), std::to_string(i));
    ++i;
  }
  reg->Free();
}

void SqliteOneRowFloor(benchmark::State& state) {
  TStoreFolder folder;
  sqlite3* db = nullptr;
  sqlite3_open(folder.File().c_str(), &db);
  sqlite3_busy_timeout(db, 30000);
  sqlite3_exec(db,
               "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;"
               "CREATE TABLE vals(id INTEGER PRIMARY KEY, key INTEGER NOT NULL, name TEXT NOT NULL, "
               "fold TEXT NOT NULL, type INTEGER NOT NULL, data, UNIQUE(key, fold));",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO vals(key, name, fold, type, data) VALUES(1, ?1, ?2, 1, ?3) "
                     "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data",
                     -1, &upsert, nullptr);
  int i = 0;
  for (auto _ : state) {
    const std::string name = "Value" + std::to_string(i % 100), fold = "value" + std::to_string(i % 100),
                      value = std::to_string(i);
    ++i;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_text(upsert, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert, 2, fold.data(), static_cast<int>(fold.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}

// ---- A store of 100,000 values ----

constexpr int BigSections = 10, BigValuesEach = 10000;

struct TBigStore : TStoreFolder {
  TBigStore() {
    UseRegistryFile(File());
    TStringList* lines = TStringList::Create();
    for (int i = 0; i < BigValuesEach; ++i)
      lines->Add("Column" + std::to_string(i) + "=Name" + std::to_string(i) + ",64,Visible");
    TRegistryIniFile* store = TRegistryIniFile::Create("\\Layouts");
    for (int s = 0; s < BigSections; ++s) store->WriteSectionValues("Form" + std::to_string(s) + ".Grid1", lines);
    store->Free();
    lines->Free();
    UseMemoryRegistry();
  }
};

void OpenStore(benchmark::State& state) {
  TBigStore big;
  TStringList* sections = TStringList::Create();
  TStringList* lines = TStringList::Create();
  for (auto _ : state) {
    UseMemoryRegistry();
    UseRegistryFile(big.File());
    TRegistryIniFile* store = TRegistryIniFile::Create("\\Layouts");
    sections->Clear();
    lines->Clear();
    store->ReadSections(sections);
    for (Integer s = 0; s < sections->Count(); ++s) store->ReadSectionValues(sections->Strings(s), lines);
    store->Free();
  }
  if (lines->Count() != BigSections * BigValuesEach) state.SkipWithError("the store was not read whole");
  lines->Free();
  sections->Free();
}

void SqliteReadFloor(benchmark::State& state) {
  TBigStore big;
  size_t read = 0;
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(big.File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, data FROM vals ORDER BY key, id", -1, &rows, nullptr);
    std::vector<std::string> lines;
    while (sqlite3_step(rows) == SQLITE_ROW)
      lines.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) + "=" +
                      reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)));
    sqlite3_finalize(rows);
    sqlite3_close(db);
    read = lines.size();
  }
  if (read != BigSections * BigValuesEach) state.SkipWithError("the store was not read whole");
}

// ---- A grid's layout ----

void LayoutSaveAndRead(benchmark::State& state) {
  TStoreFolder folder;
  TStringList* layout = TStringList::Create();
  for (int i = 0; i < state.range(0); ++i)
    layout->Add("Column" + std::to_string(i) + "=Field" + std::to_string(i) + ",64,1,0,1");
  TStringList* read = TStringList::Create();
  int width = 64;
  for (auto _ : state) {
    // A column resized since the last save, or the same layout saved again.
    if (state.range(1)) layout->SetStrings(0, "Column0=Field0," + std::to_string(++width) + ",1,0,1");
    UseRegistryFile(folder.File());
    TRegistryIniFile* store = TRegistryIniFile::Create("\\Software\\Varnix Software\\VnDBGrid");
    store->WriteSectionValues("Form1.Grid1", layout);
    store->Free();
    UseMemoryRegistry();
    UseRegistryFile(folder.File());
    store = TRegistryIniFile::Create("\\Software\\Varnix Software\\VnDBGrid");
    read->Clear();
    store->ReadSectionValues("Form1.Grid1", read);
    store->Free();
    UseMemoryRegistry();
  }
  if (read->Count() != state.range(0)) state.SkipWithError("the layout was not read whole");
  read->Free();
  layout->Free();
}

}  // namespace

BENCHMARK(SingleWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(SqliteOneRowFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenStore)->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteReadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(LayoutSaveAndRead)
    ->ArgsProduct({{100, 2000}, {0, 1}})
    ->ArgNames({"lines", "resized"})
    ->Unit(benchmark::kMillisecond);
