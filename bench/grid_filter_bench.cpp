// The grid's record filtering and cell search on 1,000,000 records.
//
// GridListFilter: a column's filter list of 100 ticked values (of 1,000 distinct codes) is
// applied again, so the dataset re-tests every record through the grid's record test, and the
// passing records are counted. SQLiteInCount runs SELECT count(*) ... WHERE code IN (...) over the
// same values in an in-memory SQLite table. Read the pair side by side (the aim: within 2x).
//
// GridSearchAbsent: SearchCell for a text that no cell holds, across 8 shown columns, walks the
// whole dataset. PlainTextLoop walks the same dataset reading the same 8 display texts and
// searching them the same way by hand (the aim: within 2x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "bench/SQLiteMemory.h"
#include "grid/VnDBGrids.h"
#include "grid/model/GridSearchMatch.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/ui/Desktop.h"

using namespace vcl;
using namespace VnDBGrids;

namespace {

constexpr int kRecords = 1000000;
constexpr int kCodes = 1000;
constexpr int kTicked = 100;
constexpr int kSearchColumns = 8;

String CodeOf(int i) {
  String code = "C";
  code += std::to_string(i % kCodes);
  return code;
}

// ID, Code, and six more texts and numbers: 8 fields in all.
TMemoryDataSet* MakeRecords() {
  TMemoryDataSet* ds = TMemoryDataSet::Create(nullptr);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Code", ftString, 10);
  ds->FieldDefs()->Add("Name", ftString, 20);
  ds->FieldDefs()->Add("City", ftString, 20);
  ds->FieldDefs()->Add("Amount", ftFloat);
  ds->FieldDefs()->Add("Count", ftInteger);
  ds->FieldDefs()->Add("Note", ftString, 30);
  ds->FieldDefs()->Add("Kind", ftString, 8);
  ds->CreateDataSet();
  static const char* names[] = {"Ann", "Bob", "Cid", "Dora", "Eve", "Fay", "Gus"};
  static const char* cities[] = {"Oslo", "Lima", "Kyiv", "Rome", "Nice"};
  ds->DisableControls();
  for (int i = 0; i < kRecords; ++i) {
    ds->Append();
    ds->Fields()->Fields(0)->SetAsInteger(i);
    ds->Fields()->Fields(1)->SetAsString(CodeOf(i));
    ds->Fields()->Fields(2)->SetAsString(names[i % 7]);
    ds->Fields()->Fields(3)->SetAsString(cities[i % 5]);
    ds->Fields()->Fields(4)->SetAsFloat(i * 0.25);
    ds->Fields()->Fields(5)->SetAsInteger(i % 97);
    ds->Fields()->Fields(6)->SetAsString("note number " + std::to_string(i % 313));
    ds->Fields()->Fields(7)->SetAsString(i % 2 ? "odd" : "even");
    ds->Post();
  }
  ds->EnableControls();
  ds->First();
  return ds;
}

struct GridFixture {
  GridFixture() {
    Desktop().Reset();
    Records = MakeRecords();
    Source = TDataSource::Create(nullptr);
    Source->SetDataSet(Records);
    Grid = TVnDBGrid::Create(nullptr);
    Grid->SetDataSource(Source);
  }
  TMemoryDataSet* Records;
  TDataSource* Source;
  TVnDBGrid* Grid;
};

GridFixture& Fixture() {
  static GridFixture fixture;  // lives to the end of the program
  return fixture;
}

void GridListFilter(benchmark::State& state) {
  GridFixture& f = Fixture();
  TVnColumn* code = f.Grid->FindColumn("Code");
  TStrings* list = code->FilterList();
  list->BeginUpdate();
  for (int i = 0; i < kTicked; ++i) list->Add(CodeOf(i * 7));
  list->EndUpdate();
  const int expected = kRecords / kCodes * kTicked;
  for (auto _ : state) {
    f.Grid->FilterGrid()->BeginFilterChange();
    f.Grid->FilterGrid()->EndFilterChange();  // applies the filter again
    const int count = f.Records->RecordCount();
    if (count != expected) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(count);
  }
  list->Clear();
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(GridListFilter)->Unit(benchmark::kMillisecond);

void SQLiteInCount(benchmark::State& state) {
  bench::TSQLiteMemory db;
  db.Exec("CREATE TABLE t (id INTEGER, code TEXT); BEGIN");
  sqlite3_stmt* insert = db.Prepare("INSERT INTO t VALUES (?, ?)");
  for (int i = 0; i < kRecords; ++i) {
    const std::string code = CodeOf(i);
    sqlite3_bind_int(insert, 1, i);
    sqlite3_bind_text(insert, 2, code.data(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  db.Exec("COMMIT");
  std::string sql = "SELECT count(*) FROM t WHERE code IN (";
  for (int i = 0; i < kTicked; ++i) sql += (i ? ", '" : "'") + CodeOf(i * 7) + "'";
  sql += ")";
  sqlite3_stmt* query = db.Prepare(sql.c_str());
  const int expected = kRecords / kCodes * kTicked;
  for (auto _ : state) {
    sqlite3_reset(query);
    sqlite3_step(query);
    const int count = sqlite3_column_int(query, 0);
    if (count != expected) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(count);
  }
  sqlite3_finalize(query);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(SQLiteInCount)->Unit(benchmark::kMillisecond);

void GridSearchAbsent(benchmark::State& state) {
  GridFixture& f = Fixture();
  f.Records->First();
  for (auto _ : state) {
    const bool found = f.Grid->SearchCell(smFirst, "zq", {});
    if (found) state.SkipWithError("found");
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kRecords * kSearchColumns);
}
BENCHMARK(GridSearchAbsent)->Unit(benchmark::kMillisecond);

void PlainTextLoop(benchmark::State& state) {
  GridFixture& f = Fixture();
  TMemoryDataSet* ds = f.Records;
  const TVnSearchMatcher matcher("zq", 0);
  for (auto _ : state) {
    bool found = false;
    ds->DisableControls();
    for (ds->First(); !ds->Eof() && !found; ds->Next())
      for (int i = 0; i < kSearchColumns && !found; ++i) found = matcher.Matches(ds->Fields()->Fields(i)->DisplayText());
    ds->EnableControls();
    if (found) state.SkipWithError("found");
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * kRecords * kSearchColumns);
}
BENCHMARK(PlainTextLoop)->Unit(benchmark::kMillisecond);

}  // namespace
