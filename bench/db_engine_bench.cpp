// The in-memory dataset against plain baselines on 1,000,000 records of (id, name, amount, date):
// a full scan against SQLite stepping "SELECT id, amount", Locate of the last record by name
// against a loop over a vector of strings, and IndexFieldNames 'name;amount' against
// std::stable_sort of row ids with the same comparison. The scan benchmark also reports the bytes
// the records take against the bytes of their raw values.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/DB.h"

namespace {
using namespace vcl;

// Each loop below runs to this count, so Load and the SQLite insert read names, amounts and dates
// by index up to kRecords and need vectors at least this long.
constexpr int kRecords = 1000000;

// Loads rows through the bulk interface descendants use.
class BenchDataSet : public TMemoryDataSet {
  VCL_CLASS(BenchDataSet, TMemoryDataSet)
 public:
  using TMemoryDataSet::TMemoryDataSet;
  // Expects CreateDataSet to have run already. The column numbers 0 to 3 follow the order of the
  // FieldDefs (id, name, amount, date), and ids are numbered 1 to kRecords in load order.
  void Load(const std::vector<std::string>& names, const std::vector<double>& amounts,
            const std::vector<double>& dates) {
    BeginBulkLoad();
    for (int i = 0; i < kRecords; ++i) {
      const TRowId row = AppendRow();
      Table().SetInteger(row, 0, i + 1);
      Table().SetText(row, 1, names[static_cast<size_t>(i)]);
      Table().SetFloat(row, 2, amounts[static_cast<size_t>(i)]);
      Table().SetFloat(row, 3, dates[static_cast<size_t>(i)]);
    }
    EndBulkLoad();
  }
};

// Holds the same generated values loaded twice, into the dataset and into SQLite, so each
// benchmark and its baseline read identical data.
struct Data {
  std::vector<std::string> names;
  std::vector<double> amounts;
  std::vector<double> dates;
  BenchDataSet* dataSet = nullptr;
  sqlite3* db = nullptr;
  size_t rawBytes = 0;

  Data() {
    std::mt19937 random(2024);
    // Names are 8 to 20 letters long, so every name fits the name field's size of 20.
    std::uniform_int_distribution<int> length(8, 20), letter('a', 'z');
    std::uniform_real_distribution<double> amount(0, 100000);
    names.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
      std::string name(static_cast<size_t>(length(random)), ' ');
      for (char& c : name) c = static_cast<char>(letter(random));
      names.push_back(std::move(name));
      amounts.push_back(amount(random));
      // Dates cycle through 3650 consecutive day numbers: i = 3650 gives 45000 again.
      dates.push_back(45000 + i % 3650);
      // Counts only the values themselves, with no per-record overhead. For example, a 10-letter
      // name adds sizeof(Integer) + 10 + 2 * sizeof(double).
      rawBytes += sizeof(Integer) + names.back().size() + sizeof(double) + sizeof(double);
    }
    dataSet = BenchDataSet::Create(nullptr);
    dataSet->FieldDefs()->Add("id", ftInteger);
    dataSet->FieldDefs()->Add("name", ftString, 20);
    dataSet->FieldDefs()->Add("amount", ftFloat);
    dataSet->FieldDefs()->Add("date", ftDate);
    dataSet->CreateDataSet();
    dataSet->Load(names, amounts, dates);

    if (sqlite3_open(":memory:", &db) != SQLITE_OK) throw std::runtime_error("sqlite open");
    sqlite3_exec(db, "CREATE TABLE t (id INTEGER, name TEXT, amount REAL, date REAL)", nullptr, nullptr, nullptr);
    // One transaction around all inserts; each row is otherwise committed on its own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
    for (int i = 0; i < kRecords; ++i) {
      sqlite3_bind_int(insert, 1, i + 1);
      // SQLITE_STATIC works here because the names live as long as Data and each binding is used
      // by the step before it is replaced.
      sqlite3_bind_text(insert, 2, names[static_cast<size_t>(i)].c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_double(insert, 3, amounts[static_cast<size_t>(i)]);
      sqlite3_bind_double(insert, 4, dates[static_cast<size_t>(i)]);
      sqlite3_step(insert);
      // Resets the statement so the same prepared insert can take the next row's bindings.
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
};

Data& Shared() {
  // Built on the first call. Each benchmark calls Shared() before its timed loop, so generation
  // and loading never count in a measurement.
  static Data data;  // built once, kept for the whole run
  return data;
}

// The SQLite baselines: the sum of id and amount over the rows a SELECT of the two gives.
void SQLiteSumScan(benchmark::State& state, const char* sql) {
  Data& d = Shared();
  sqlite3_stmt* select = nullptr;
  // Prepared once outside the timed loop. The reset after each full pass makes the next iteration
  // step from the first row again.
  sqlite3_prepare_v2(d.db, sql, -1, &select, nullptr);
  for (auto _ : state) {
    double sum = 0;
    while (sqlite3_step(select) == SQLITE_ROW) sum += sqlite3_column_int(select, 0) + sqlite3_column_double(select, 1);
    sqlite3_reset(select);
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_finalize(select);
}

void BM_Scan_MemoryDataSet(benchmark::State& state) {
  Data& d = Shared();
  TMemoryDataSet* ds = d.dataSet;
  // Clears any index another benchmark left, so the scan walks the records in load order.
  ds->SetIndexFieldNames("");
  TField* id = ds->FieldByName("id");
  TField* amount = ds->FieldByName("amount");
  for (auto _ : state) {
    double sum = 0;
    ds->First();
    while (!ds->Eof()) {
      sum += id->AsInteger() + amount->AsFloat();
      ds->Next();
    }
    benchmark::DoNotOptimize(sum);
  }
  // Set after the loop from the loaded dataset. For example, MemoryBytes twice rawBytes reports
  // bytes_per_raw = 2.0.
  state.counters["bytes"] = static_cast<double>(d.dataSet->MemoryBytes());
  state.counters["raw_bytes"] = static_cast<double>(d.rawBytes);
  state.counters["bytes_per_raw"] = static_cast<double>(d.dataSet->MemoryBytes()) / static_cast<double>(d.rawBytes);
}
BENCHMARK(BM_Scan_MemoryDataSet)->Unit(benchmark::kMillisecond);

void BM_Scan_SQLiteBaseline(benchmark::State& state) { SQLiteSumScan(state, "SELECT id, amount FROM t"); }
BENCHMARK(BM_Scan_SQLiteBaseline)->Unit(benchmark::kMillisecond);

void BM_Locate_MemoryDataSet(benchmark::State& state) {
  Data& d = Shared();
  TMemoryDataSet* ds = d.dataSet;
  ds->SetIndexFieldNames("");
  // The last generated name: Locate from First must pass nearly every record, unless an earlier
  // record happens to have the same name.
  const Variant key(d.names.back());
  for (auto _ : state) {
    ds->First();
    if (!ds->Locate("name", key, {})) state.SkipWithError("not found");
  }
}
BENCHMARK(BM_Locate_MemoryDataSet)->Unit(benchmark::kMillisecond);

void BM_Locate_VectorLoopBaseline(benchmark::State& state) {
  Data& d = Shared();
  const std::string key = d.names.back();
  for (auto _ : state) {
    // A value of d.names.size() means the key was not found.
    size_t found = d.names.size();
    for (size_t i = 0; i < d.names.size(); ++i)
      if (d.names[i] == key) {
        found = i;
        break;
      }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_Locate_VectorLoopBaseline)->Unit(benchmark::kMillisecond);

void BM_Sort_IndexFieldNames(benchmark::State& state) {
  Data& d = Shared();
  TMemoryDataSet* ds = d.dataSet;
  for (auto _ : state) {
    // Each timed call starts from an unindexed dataset, so every iteration builds the
    // 'name;amount' order in full rather than starting from an index already in place.
    state.PauseTiming();
    ds->SetIndexFieldNames("");
    state.ResumeTiming();
    ds->SetIndexFieldNames("name;amount");
  }
  // Leaves the dataset unindexed for the benchmarks that follow.
  ds->SetIndexFieldNames("");
}
BENCHMARK(BM_Sort_IndexFieldNames)->Unit(benchmark::kMillisecond);

void BM_Sort_StableSortBaseline(benchmark::State& state) {
  Data& d = Shared();
  // Row numbers up to 999,999 fit in uint32_t.
  std::vector<uint32_t> ids(d.names.size());
  for (auto _ : state) {
    std::iota(ids.begin(), ids.end(), 0u);
    // The stable sort keeps load order among records equal in both name and amount. The order
    // compares names first and only falls back to amount on a tie.
    std::stable_sort(ids.begin(), ids.end(), [&](uint32_t a, uint32_t b) {
      const int order = d.names[a].compare(d.names[b]);
      return order != 0 ? order < 0 : d.amounts[a] < d.amounts[b];
    });
    benchmark::DoNotOptimize(ids.data());
  }
}
BENCHMARK(BM_Sort_StableSortBaseline)->Unit(benchmark::kMillisecond);

// Filtering: applying the Filter text to every record, then scanning the records that pass.
void BM_FilteredScan_MemoryDataSet(benchmark::State& state) {
  Data& d = Shared();
  TMemoryDataSet* ds = d.dataSet;
  // Skips the benchmark when FilterLanguageAvailable() reports false.
  if (!FilterLanguageAvailable()) {
    state.SkipWithError("filter language not built in");
    return;
  }
  ds->SetIndexFieldNames("");
  ds->SetFilter("amount > 50000");
  TField* id = ds->FieldByName("id");
  TField* amount = ds->FieldByName("amount");
  for (auto _ : state) {
    // Turning the filter on in each iteration applies it to every record again. There is no First
    // call: the scan starts wherever SetFiltered(true) leaves the cursor.
    ds->SetFiltered(true);
    double sum = 0;
    while (!ds->Eof()) {
      sum += id->AsInteger() + amount->AsFloat();
      ds->Next();
    }
    benchmark::DoNotOptimize(sum);
    ds->SetFiltered(false);
  }
}
BENCHMARK(BM_FilteredScan_MemoryDataSet)->Unit(benchmark::kMillisecond);

void BM_FilteredScan_SQLiteBaseline(benchmark::State& state) {
  // Amounts are uniform over 0 to 100000, so about half the rows pass, the same share the
  // dataset's filter lets through.
  SQLiteSumScan(state, "SELECT id, amount FROM t WHERE amount > 50000");
}
BENCHMARK(BM_FilteredScan_SQLiteBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
