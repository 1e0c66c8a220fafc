// The SQL datasets against SQLite and plain sorting, on the sample database's 1,000,000 orders:
//   - opening "SELECT * FROM orders" with a server cursor and reading the first 50 records,
//     against SQLite preparing the same query and stepping 50 rows itself;
//   - opening it with a client cursor (every record read into memory), against SQLite stepping
//     every row and reading each column's value in its stored type;
//   - Sort := 'customer, amount DESC' on an open client-cursor query, against SQLite running
//     ORDER BY customer, amount DESC over the table (no index helps it);
//   - a client dataset's AddIndex on customer and amount (descending) plus the IndexName
//     switch, against std::stable_sort of a row-id vector with the same comparison.
// The database is made with the sample generator in a temporary folder, or taken from the file
// that VARNIX_SAMPLE_DB names (made with varnix-sampledb --rows 1000000).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "bench/SQLiteRowFloor.h"
#include "demo/sampledb/SampleData.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"

namespace {
using namespace vcl;
namespace fs = std::filesystem;

constexpr int64_t kOrders = 1000000;

// A client dataset filled straight from the orders table through the bulk interface.
class OrdersDataSet : public TClientDataSet {
  VCL_CLASS(OrdersDataSet, TClientDataSet)
 public:
  using TClientDataSet::TClientDataSet;
  void Load(TSQLiteDatabase& database) {
    FieldDefs()->Add("id", ftInteger);
    FieldDefs()->Add("customer", ftInteger);
    FieldDefs()->Add("amount", ftBCD, 2);
    CreateDataSet();
    TSQLiteStatement select(database, "SELECT id, customer, amount FROM orders");
    BeginBulkLoad();
    while (select.Step()) {
      const TRowId row = AppendRow();
      Table().SetInteger(row, 0, select.ColumnInt64(0));
      Table().SetInteger(row, 1, select.ColumnInt64(1));
      Table().SetValue(row, 2, Variant(DoubleToCurr(select.ColumnDouble(2))));
      Customers.push_back(static_cast<int32_t>(select.ColumnInt64(1)));
      Amounts.push_back(DoubleToCurr(select.ColumnDouble(2)).Scaled);
    }
    EndBulkLoad();
  }
  std::vector<int32_t> Customers;
  std::vector<int64_t> Amounts;
};

struct Shared {
  fs::path Folder;
  String Path;
  TADOConnection* Connection = nullptr;
  sqlite3* Raw = nullptr;
  TADOQuery* ClientQuery = nullptr;
  OrdersDataSet* Orders = nullptr;

  Shared() {
    if (const char* given = std::getenv("VARNIX_SAMPLE_DB"); given && fs::exists(given)) {
      Path = given;
    } else {
      char pattern[] = "/tmp/vnx-sqlbench-XXXXXX";
      Folder = mkdtemp(pattern);
      Path = (Folder / "sample.db").string();
      TSQLiteDatabase database(Path, omCreate, 0);
      sampledb::WriteSampleDatabase(database, sampledb::SizesFor(kOrders), 2024);
    }
    Connection = TADOConnection::Create(nullptr);
    Connection->SetConnectionString("Data Source=" + Path + ";Mode=Read");
    Connection->Open();
    // Opened as the datasets' connection is: used by one thread, without SQLite's mutex.
    sqlite3_open_v2(Path.c_str(), &Raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  ~Shared() {
    vcl::Free(ClientQuery);
    vcl::Free(Orders);
    vcl::Free(Connection);
    sqlite3_close(Raw);
    if (!Folder.empty()) fs::remove_all(Folder);
  }
  TADOQuery* Client() {
    if (!ClientQuery) {
      ClientQuery = TADOQuery::Create(nullptr);
      ClientQuery->SetConnection(Connection);
      ClientQuery->SQL()->SetText("SELECT * FROM orders");
      ClientQuery->Open();
    }
    return ClientQuery;
  }
  OrdersDataSet* ClientDataSet() {
    if (!Orders) {
      Orders = OrdersDataSet::Create(nullptr);
      Orders->Load(Connection->Database());
    }
    return Orders;
  }
};

Shared& Data() {
  static Shared data;
  return data;
}

// ---- Opening a server cursor and reading the first screen --------------------------------

void BM_First50_ServerCursorQuery(benchmark::State& state) {
  Shared& d = Data();
  TADOQuery* q = TADOQuery::Create(nullptr);
  q->SetConnection(d.Connection);
  q->SetCursorLocation(clUseServer);
  q->SQL()->SetText("SELECT * FROM orders");
  for (auto _ : state) {
    q->Open();
    for (int i = 0; i < 50; ++i) {
      for (Integer f = 0; f < q->FieldCount(); ++f) benchmark::DoNotOptimize(q->Fields()->Fields(f)->Value());
      q->Next();
    }
    q->Close();
  }
  q->Free();
}
BENCHMARK(BM_First50_ServerCursorQuery)->Unit(benchmark::kMicrosecond);

void BM_First50_SQLiteBaseline(benchmark::State& state) {
  Shared& d = Data();
  for (auto _ : state) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(d.Raw, "SELECT * FROM orders", -1, &select, nullptr);
    for (int i = 0; i < 50 && sqlite3_step(select) == SQLITE_ROW; ++i) {
      for (int c = 0; c < sqlite3_column_count(select); ++c) {
        switch (sqlite3_column_type(select, c)) {
          case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(select, c)); break;
          case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(select, c)); break;
          case SQLITE_TEXT: {
            std::string text(reinterpret_cast<const char*>(sqlite3_column_text(select, c)),
                             static_cast<size_t>(sqlite3_column_bytes(select, c)));
            benchmark::DoNotOptimize(text);
            break;
          }
          default: break;
        }
      }
    }
    sqlite3_finalize(select);
  }
}
BENCHMARK(BM_First50_SQLiteBaseline)->Unit(benchmark::kMicrosecond);

// ---- Opening a client cursor: every record read into memory ------------------------------

void BM_OpenAll_ClientCursorQuery(benchmark::State& state) {
  Shared& d = Data();
  TADOQuery* q = TADOQuery::Create(nullptr);
  q->SetConnection(d.Connection);
  q->SetCursorLocation(clUseClient);
  q->SQL()->SetText("SELECT * FROM orders");
  for (auto _ : state) {
    q->Open();
    benchmark::DoNotOptimize(q->RecordCount());
    state.PauseTiming();
    q->Close();
    state.ResumeTiming();
  }
  q->Free();
}
BENCHMARK(BM_OpenAll_ClientCursorQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the open asks of SQLite, no more: every row stepped, each column's value in its stored
// type, told apart from Null (dates, amounts and flags are the dataset's to convert).
void BM_OpenAll_SQLiteBaseline(benchmark::State& state) {
  Shared& d = Data();
  for (auto _ : state) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(d.Raw, "SELECT * FROM orders", -1, &select, nullptr);
    const int columns = sqlite3_column_count(select);
    bench::TSQLiteRowFloor rows;
    while (sqlite3_step(select) == SQLITE_ROW) rows.Read(select, columns);
    sqlite3_finalize(select);
    benchmark::DoNotOptimize(rows.Sum);
    benchmark::DoNotOptimize(rows.Characters);
  }
}
BENCHMARK(BM_OpenAll_SQLiteBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Sorting an open client cursor -------------------------------------------------------

void BM_Sort_ClientCursorQuery(benchmark::State& state) {
  TADOQuery* q = Data().Client();
  for (auto _ : state) {
    state.PauseTiming();
    q->SetSort("");
    state.ResumeTiming();
    q->SetSort("customer, amount DESC");
  }
  q->SetSort("");
}
BENCHMARK(BM_Sort_ClientCursorQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Sort_SQLiteOrderByFirstRow(benchmark::State& state) {
  Shared& d = Data();
  for (auto _ : state) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(d.Raw, "SELECT * FROM orders ORDER BY customer, amount DESC", -1, &select, nullptr);
    benchmark::DoNotOptimize(sqlite3_step(select));
    sqlite3_finalize(select);
  }
}
BENCHMARK(BM_Sort_SQLiteOrderByFirstRow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Sort_SQLiteOrderByAllRows(benchmark::State& state) {
  Shared& d = Data();
  for (auto _ : state) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(d.Raw, "SELECT * FROM orders ORDER BY customer, amount DESC", -1, &select, nullptr);
    int64_t rows = 0;
    while (sqlite3_step(select) == SQLITE_ROW) ++rows;
    benchmark::DoNotOptimize(rows);
    sqlite3_finalize(select);
  }
}
BENCHMARK(BM_Sort_SQLiteOrderByAllRows)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- A client dataset's index ------------------------------------------------------------

void BM_Index_AddIndexAndSwitch(benchmark::State& state) {
  OrdersDataSet* cds = Data().ClientDataSet();
  for (auto _ : state) {
    state.PauseTiming();
    cds->SetIndexName("");
    if (cds->IndexDefs()->IndexOf("ByCustomer") >= 0) cds->DeleteIndex("ByCustomer");
    cds->First();
    state.ResumeTiming();
    cds->AddIndex("ByCustomer", "customer;amount", {}, "amount");
    cds->SetIndexName("ByCustomer");
  }
  cds->SetIndexName("");
}
BENCHMARK(BM_Index_AddIndexAndSwitch)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Index_StableSortBaseline(benchmark::State& state) {
  OrdersDataSet* cds = Data().ClientDataSet();
  const std::vector<int32_t>& customers = cds->Customers;
  const std::vector<int64_t>& amounts = cds->Amounts;
  std::vector<uint32_t> rows(customers.size());
  for (auto _ : state) {
    std::iota(rows.begin(), rows.end(), 0u);
    std::stable_sort(rows.begin(), rows.end(), [&](uint32_t a, uint32_t b) {
      if (customers[a] != customers[b]) return customers[a] < customers[b];
      return amounts[a] > amounts[b];
    });
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_Index_StableSortBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
