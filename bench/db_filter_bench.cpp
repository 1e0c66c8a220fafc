// The filter-expression language against SQLite on 1,000,000 synthetic (amount, name) rows:
// "amount > 500 AND name LIKE 'A%'" evaluated through TFilterExpression (values handed over as
// Variants, as the dataset engine does) against SELECT count(*) ... WHERE on an in-memory SQLite
// table of the same rows, with case-sensitive LIKE so both count the same rows.
// Read the pair side by side: FilterExpression/SQLiteCount.
//
// Hostile filter texts as a filter file or a layout line may hold them, parsed as a dataset does
// (each field name checked against the dataset's fields): 20,000 names the dataset lacks, 10 MB of
// a valid list, and "qty > 1" followed by a million ")". Their floor is WordSplit of the same
// text (std::string_view cut at blanks into a vector): the parse should stay a small multiple of
// reading the text once, or answer at once where the text goes wrong early.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>
#include <string_view>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/DBConsts.h"
#include "platform/db/FilterExpression.h"

namespace {
using namespace vcl;

constexpr int kRows = 1000000;
const char* const kFilter = "amount > 500 AND name LIKE 'A%'";

struct Rows {
  std::vector<double> Amounts;
  std::vector<String> Names;
};

// Amounts in [0, 1000) with cents; names of 5 to 14 letters, a quarter of them starting with "A".
const Rows& TheRows() {
  static const Rows rows = [] {
    Rows r;
    std::mt19937 random(31337);
    r.Amounts.reserve(kRows);
    r.Names.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
      r.Amounts.push_back(static_cast<double>(random() % 100000) / 100.0);
      String name(1, random() % 4 == 0 ? 'A' : static_cast<char>('B' + random() % 25));
      for (int k = 4 + static_cast<int>(random() % 10); k > 0; --k)
        name += static_cast<char>('a' + random() % 26);
      r.Names.push_back(std::move(name));
    }
    return r;
  }();
  return rows;
}

// The number of rows that pass, counted by a plain loop.
int64_t ExpectedCount() {
  const Rows& rows = TheRows();
  int64_t count = 0;
  for (size_t i = 0; i < rows.Amounts.size(); ++i)
    count += rows.Amounts[i] > 500 && rows.Names[i].compare(0, 1, "A") == 0;
  return count;
}

void FilterExpression(benchmark::State& state) {
  const Rows& rows = TheRows();
  const auto expression = TFilterExpression::Parse(kFilter, {});
  // Which field each FieldNames() entry is: 0 amount, 1 name.
  std::vector<int> column;
  for (const String& name : expression->FieldNames()) column.push_back(SameText(name, "amount") ? 0 : 1);
  const int64_t expected = ExpectedCount();
  for (auto _ : state) {
    int64_t count = 0;
    for (size_t row = 0; row < rows.Amounts.size(); ++row) {
      count += expression->Evaluate([&](size_t i) {
        return column[i] == 0 ? Variant(rows.Amounts[row]) : Variant(rows.Names[row]);
      });
    }
    if (count != expected) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(count);
  }
  state.counters["rows"] = static_cast<double>(expected);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(FilterExpression)->Unit(benchmark::kMillisecond);

class SQLiteTable {
 public:
  SQLiteTable() {
    Check(sqlite3_open(":memory:", &FDb));
    Exec("PRAGMA case_sensitive_like = ON");
    Exec("CREATE TABLE t (amount REAL, name TEXT)");
    Exec("BEGIN");
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(FDb, "INSERT INTO t VALUES (?, ?)", -1, &insert, nullptr));
    const Rows& rows = TheRows();
    for (size_t i = 0; i < rows.Amounts.size(); ++i) {
      sqlite3_bind_double(insert, 1, rows.Amounts[i]);
      sqlite3_bind_text(insert, 2, rows.Names[i].data(), static_cast<int>(rows.Names[i].size()), SQLITE_STATIC);
      if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(FDb));
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Exec("COMMIT");
  }
  ~SQLiteTable() { sqlite3_close(FDb); }
  SQLiteTable(const SQLiteTable&) = delete;
  SQLiteTable& operator=(const SQLiteTable&) = delete;

  sqlite3* Db() const { return FDb; }

 private:
  void Check(int rc) const {
    if (rc != SQLITE_OK) throw std::runtime_error(FDb ? sqlite3_errmsg(FDb) : "sqlite3_open failed");
  }
  void Exec(const char* sql) const { Check(sqlite3_exec(FDb, sql, nullptr, nullptr, nullptr)); }

  sqlite3* FDb = nullptr;
};

void SQLiteCount(benchmark::State& state) {
  static SQLiteTable table;
  sqlite3_stmt* query = nullptr;
  const std::string sql = std::string("SELECT count(*) FROM t WHERE ") + kFilter;
  if (sqlite3_prepare_v2(table.Db(), sql.c_str(), -1, &query, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(table.Db()));
    return;
  }
  const int64_t expected = ExpectedCount();
  for (auto _ : state) {
    sqlite3_reset(query);
    if (sqlite3_step(query) != SQLITE_ROW) state.SkipWithError(sqlite3_errmsg(table.Db()));
    const int64_t count = sqlite3_column_int64(query, 0);
    if (count != expected) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(count);
  }
  sqlite3_finalize(query);
  state.counters["rows"] = static_cast<double>(expected);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(SQLiteCount)->Unit(benchmark::kMillisecond);

// ---- Hostile texts ------------------------------------------------------------------------

enum HostileText { htUnknownNames, htLongList, htClosingParens };

String MakeHostileText(HostileText kind) {
  String text;
  switch (kind) {
    case htUnknownNames:
      for (int i = 0; i < 20000; ++i) text += (i ? " OR u" : "u") + std::to_string(i) + " = " + std::to_string(i);
      break;
    case htLongList:  // what the grid writes for a ticked list of values, 10 MB of it
      text = "[name] IN (";
      for (int i = 0; text.size() < 10u * 1024 * 1024; ++i) text += (i ? ", 'Value " : "'Value ") + std::to_string(i) + "'";
      text += ") OR amount > 500";
      break;
    case htClosingParens: text = "amount > 1" + String(1000000, ')'); break;
  }
  return text;
}

const String& HostileTextOf(HostileText kind) {
  static const String texts[] = {MakeHostileText(htUnknownNames), MakeHostileText(htLongList),
                                 MakeHostileText(htClosingParens)};
  return texts[kind];
}

// Parses as the dataset does: the fields are amount and name.
void FilterParseHostile(benchmark::State& state) {
  const String& text = HostileTextOf(static_cast<HostileText>(state.range(0)));
  const TFilterFieldCheck check = [](const String& name) {
    if (!SameText(name, "amount") && !SameText(name, "name")) DatabaseErrorFmt("Field '%s' not found", {name});
  };
  for (auto _ : state) {
    bool refused = false;
    try {
      benchmark::DoNotOptimize(TFilterExpression::Parse(text, {}, U'.', check));
    } catch (const EDatabaseError&) {
      refused = true;
    }
    if (refused != (state.range(0) != htLongList)) state.SkipWithError("unexpected outcome");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(FilterParseHostile)->ArgName("text")->Arg(htUnknownNames)->Arg(htLongList)->Arg(htClosingParens)
    ->Unit(benchmark::kMillisecond);

void WordSplit(benchmark::State& state) {
  const String& text = HostileTextOf(static_cast<HostileText>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string_view> words;
    const std::string_view all(text);
    size_t start = 0;
    while (start < all.size()) {
      size_t end = all.find(' ', start);
      if (end == std::string_view::npos) end = all.size();
      words.push_back(all.substr(start, end - start));
      start = end + 1;
    }
    benchmark::DoNotOptimize(words.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(WordSplit)->ArgName("text")->Arg(htUnknownNames)->Arg(htLongList)->Arg(htClosingParens)
    ->Unit(benchmark::kMillisecond);

}  // namespace
