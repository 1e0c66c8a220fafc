// Sorting by title clicks on 1,000,000 records: a click on the Name title (a text column), then
// a Ctrl+click on the Amount title (a number column), timed from the first click until the
// grid has painted the sorted page. The data: 8-letter names and amounts in cents, as the Qt
// peer benchmark (../shared/peers/qt) generates them (std::mt19937, seed 42).
//
// In-memory sorts, each against StableSortRowIds (std::stable_sort of row ids by name, then by
// name and amount: the two sorts the two clicks ask for), aim: within 1.5x:
//   ClientDataSetClicks  a TClientDataSet sorted through the grid's temporary index;
//   ADOClientSortClicks  a client-cursor TADOQuery sorted through its Sort.
// Re-running the query, against SQLiteFirstPage (SQLite preparing the same two statements and
// stepping to the first page of each), aim: within 1.2x:
//   ADOQueryReopenClicks a server-cursor TADOQuery whose SQL gets the ORDER BY and is reopened.
//
// Each iteration starts from the unsorted data; putting it back is not timed.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "grid/VnDBGrids.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/rtl/UnitInit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Desktop.h"

using namespace vcl;
using benchsupport::TBenchWindow;
using namespace VnDBGrids;

namespace {

constexpr int kRecords = 1000000;
constexpr int kPageRows = 33;  // the rows a full-screen grid shows
const char* const kSelect = "SELECT ID, Name, Amount FROM People";

const benchsupport::TPeerRows& PeopleData() {
  static const benchsupport::TPeerRows data(kRecords);
  return data;
}

// The table People (ID, Name, Amount) in an in-memory database.
TADOConnection* PeopleConnection() {
  auto* connection = TADOConnection::Create(nullptr);
  connection->SetConnectionString(":memory:");
  connection->Open();
  sqlite3* db = connection->Database().Handle();
  auto check = [&](int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
  };
  check(sqlite3_exec(db, "CREATE TABLE People (ID INTEGER PRIMARY KEY, Name TEXT, Amount REAL); BEGIN", nullptr,
                     nullptr, nullptr));
  sqlite3_stmt* insert = nullptr;
  check(sqlite3_prepare_v2(db, "INSERT INTO People VALUES (?, ?, ?)", -1, &insert, nullptr));
  const benchsupport::TPeerRows& data = PeopleData();
  for (int i = 0; i < kRecords; ++i) {
    sqlite3_bind_int(insert, 1, i + 1);
    sqlite3_bind_text(insert, 2, data.Names[i].data(), static_cast<int>(data.Names[i].size()), SQLITE_STATIC);
    sqlite3_bind_double(insert, 3, data.Amounts[i]);
    check(sqlite3_step(insert));
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
  return connection;
}

TClientDataSet* PeopleClientDataSet() {
  auto* ds = TClientDataSet::Create(nullptr);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Name", ftString, 8);
  ds->FieldDefs()->Add("Amount", ftFloat);
  ds->CreateDataSet();
  const benchsupport::TPeerRows& data = PeopleData();
  TField* id = ds->Fields()->Fields(0);
  TField* name = ds->Fields()->Fields(1);
  TField* amount = ds->Fields()->Fields(2);
  ds->DisableControls();
  for (int i = 0; i < kRecords; ++i) {
    ds->Append();
    id->SetAsInteger(i + 1);
    name->SetAsString(data.Names[i]);
    amount->SetAsFloat(data.Amounts[i]);
    ds->Post();
  }
  ds->EnableControls();
  ds->First();
  return ds;
}

TADOQuery* PeopleQuery(TADOConnection* connection, TCursorLocation location) {
  auto* query = TADOQuery::Create(nullptr);
  query->SetConnection(connection);
  query->SetCursorLocation(location);
  query->SQL()->SetText(kSelect);
  query->Open();
  return query;
}

// A full-screen window with a grid that writes its order to the dataset.
struct TSortHost : benchsupport::TBenchGridHost<> {
  explicit TSortHost(TDataSet* dataSet) : TBenchGridHost(dataSet) {
    Grid->SetOptionsEx(Grid->OptionsEx() + dgAutoUpdateOrder);
    Show();
  }

  void ClickNameThenCtrlClickAmount() {
    Grid->TitleButtonClick(Grid->FindColumn("Name"), {});
    Grid->TitleButtonClick(Grid->FindColumn("Amount"), {ssCtrl});
    Desktop().PaintPending();
  }
  void Unsort() {
    Grid->SetOrderFields(String());
    Desktop().PaintPending();
  }
};

struct TSortFixture {
  TSortFixture() {
    InitializeUnits();  // the grid unit and the order adapters register their entries
    Desktop().Reset();
    Connection = PeopleConnection();
    ClientData = PeopleClientDataSet();
    ClientQuery = PeopleQuery(Connection, clUseClient);
    ServerQuery = PeopleQuery(Connection, clUseServer);
  }
  TADOConnection* Connection;
  TClientDataSet* ClientData;
  TADOQuery* ClientQuery;
  TADOQuery* ServerQuery;
};

TSortFixture& Fixture() {
  static TSortFixture fixture;  // lives to the end of the program
  return fixture;
}

// `written` tells whether the dataset holds the order the clicks asked for.
void RunClicks(benchmark::State& state, TDataSet* dataSet, const std::function<bool()>& written) {
  TSortHost host(dataSet);
  for (auto _ : state) {
    state.PauseTiming();
    host.Unsort();
    state.ResumeTiming();
    host.ClickNameThenCtrlClickAmount();
  }
  if (host.Grid->OrderFields() != "Name,Amount" || !written()) state.SkipWithError("not sorted");
  host.Unsort();
}

void ClientDataSetClicks(benchmark::State& state) {
  TClientDataSet* ds = Fixture().ClientData;
  RunClicks(state, ds, [ds] { return ds->IndexName() == "TVnDBGridIndex"; });
}
BENCHMARK(ClientDataSetClicks)->Unit(benchmark::kMillisecond)->Iterations(3);

void ADOClientSortClicks(benchmark::State& state) {
  TADOQuery* query = Fixture().ClientQuery;
  RunClicks(state, query, [query] { return query->Sort() == "Name,Amount"; });
}
BENCHMARK(ADOClientSortClicks)->Unit(benchmark::kMillisecond)->Iterations(3);

void StableSortRowIds(benchmark::State& state) {
  const benchsupport::TPeerRows& data = PeopleData();
  std::vector<int> ids(kRecords);
  for (auto _ : state) {
    state.PauseTiming();
    std::iota(ids.begin(), ids.end(), 0);
    state.ResumeTiming();
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) { return data.Names[a] < data.Names[b]; });
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
      if (const int c = data.Names[a].compare(data.Names[b]); c != 0) return c < 0;
      return data.Amounts[a] < data.Amounts[b];
    });
    benchmark::DoNotOptimize(ids.data());
  }
}
BENCHMARK(StableSortRowIds)->Unit(benchmark::kMillisecond)->Iterations(3);

void ADOQueryReopenClicks(benchmark::State& state) {
  TADOQuery* query = Fixture().ServerQuery;
  RunClicks(state, query, [query] { return Pos("ORDER BY Name,Amount", query->SQL()->Text()) > 0; });
}
BENCHMARK(ADOQueryReopenClicks)->Unit(benchmark::kMillisecond)->Iterations(3);

void SQLiteFirstPage(benchmark::State& state) {
  sqlite3* db = Fixture().Connection->Database().Handle();
  const std::string statements[] = {std::string(kSelect) + "\r\nORDER BY Name",
                                    std::string(kSelect) + "\r\nORDER BY Name,Amount"};
  for (auto _ : state) {
    for (const std::string& sql : statements) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) state.SkipWithError("prepare");
      for (int row = 0; row < kPageRows && sqlite3_step(statement) == SQLITE_ROW; ++row)
        benchmark::DoNotOptimize(sqlite3_column_text(statement, 1));
      sqlite3_finalize(statement);
    }
  }
}
BENCHMARK(SQLiteFirstPage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
