// A cached lookup of a picture on 1,000,000 records: each record read works out its lookup, as a
// grid's search, copy or totals over a hooked column read every record. The picture (3 KB, one of
// 20 products) is shared by the records when nothing hooks the field's value setters; a field
// with OnValidate hears each record's value through them. Floors: the same scan without the
// lookup field, and SQLite stepping the orders joined to their products' pictures. Aim: the
// shared picture within 2x of the scan without it (the record's calculation is the rest).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "platform/db/DB.h"

namespace {
using namespace vcl;

constexpr int kRecords = 1000000;
constexpr int kProducts = 20;
constexpr size_t kPictureBytes = 3000;

class BenchDataSet : public TMemoryDataSet {
  VCL_CLASS(BenchDataSet, TMemoryDataSet)
 public:
  using TMemoryDataSet::TMemoryDataSet;
  void Load() {
    BeginBulkLoad();
    for (int i = 0; i < kRecords; ++i) {
      const TRowId row = AppendRow();
      Table().SetInteger(row, 0, i + 1);
      Table().SetInteger(row, 1, i * 7 % kProducts + 1);
    }
    EndBulkLoad();
  }
};

std::string Picture(int product) { return std::string(kPictureBytes, static_cast<char>('A' + product)); }

// The orders, with the product's picture looked up or without it; the products.
struct Data {
  TMemoryDataSet* products = nullptr;
  BenchDataSet* plain = nullptr;     // a lookup nobody hooks
  BenchDataSet* hooked = nullptr;    // a lookup with OnValidate
  BenchDataSet* without = nullptr;   // no lookup field
  sqlite3* db = nullptr;

  BenchDataSet* Orders(bool lookup, bool validate) {
    auto* orders = BenchDataSet::Create(nullptr);
    orders->FieldDefs()->Add("id", ftInteger);
    orders->FieldDefs()->Add("product_id", ftInteger);
    if (lookup) {
      orders->FieldOptions()->SetAutoCreateMode(acCombineAlways);
      auto* picture = TGraphicField::Create(orders);
      picture->SetFieldName("product");
      picture->SetFieldKind(fkLookup);
      picture->SetKeyFields("product_id");
      picture->SetLookupDataSet(products);
      picture->SetLookupKeyFields("id");
      picture->SetLookupResultField("picture");
      picture->SetLookupCache(true);
      picture->SetDataSet(orders);
      if (validate) picture->OnValidate = [](TField*) {};
    }
    orders->CreateDataSet();
    orders->Load();
    return orders;
  }

  Data() {
    products = TMemoryDataSet::Create(nullptr);
    products->FieldDefs()->Add("id", ftInteger);
    products->FieldDefs()->Add("picture", ftBlob);
    products->CreateDataSet();
    for (int p = 1; p <= kProducts; ++p) {
      products->Append();
      products->FieldByName("id")->SetAsInteger(p);
      products->FieldByName("picture")->SetAsString(Picture(p));
      products->Post();
    }
    plain = Orders(true, false);
    hooked = Orders(true, true);
    without = Orders(false, false);

    if (sqlite3_open(":memory:", &db) != SQLITE_OK) throw std::runtime_error("sqlite open");
    sqlite3_exec(db, "CREATE TABLE products (id INTEGER PRIMARY KEY, picture BLOB);"
                     "CREATE TABLE orders (id INTEGER PRIMARY KEY, product_id INTEGER); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO products VALUES (?, ?)", -1, &insert, nullptr);
    for (int p = 1; p <= kProducts; ++p) {
      const std::string picture = Picture(p);
      sqlite3_bind_int(insert, 1, p);
      sqlite3_bind_blob(insert, 2, picture.data(), static_cast<int>(picture.size()), SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_prepare_v2(db, "INSERT INTO orders VALUES (?, ?)", -1, &insert, nullptr);
    for (int i = 0; i < kRecords; ++i) {
      sqlite3_bind_int(insert, 1, i + 1);
      sqlite3_bind_int(insert, 2, i * 7 % kProducts + 1);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
};

Data& Shared() {
  static Data data;
  return data;
}

// Every record read, with whether it has a picture (what a cell of the column asks first).
void Scan(benchmark::State& state, TDataSet* orders) {
  TField* id = orders->FieldByName("id");
  TField* picture = orders->FindField("product");
  for (auto _ : state) {
    Int64 sum = 0;
    for (orders->First(); !orders->Eof(); orders->Next()) sum += id->AsInteger() + (picture && !picture->IsNull() ? 1 : 0);
    benchmark::DoNotOptimize(sum);
  }
}

void LookupScan_SharedPicture(benchmark::State& state) { Scan(state, Shared().plain); }
BENCHMARK(LookupScan_SharedPicture)->Unit(benchmark::kMillisecond);

void LookupScan_HookedSetters(benchmark::State& state) { Scan(state, Shared().hooked); }
BENCHMARK(LookupScan_HookedSetters)->Unit(benchmark::kMillisecond);

void LookupScan_NoLookupFloor(benchmark::State& state) { Scan(state, Shared().without); }
BENCHMARK(LookupScan_NoLookupFloor)->Unit(benchmark::kMillisecond);

void LookupScan_SQLiteJoinFloor(benchmark::State& state) {
  sqlite3* db = Shared().db;
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT o.id, p.picture FROM orders o LEFT JOIN products p ON p.id = o.product_id", -1,
                     &select, nullptr);
  for (auto _ : state) {
    Int64 sum = 0;
    while (sqlite3_step(select) == SQLITE_ROW) sum += sqlite3_column_int(select, 0) + (sqlite3_column_blob(select, 1) ? 1 : 0);
    sqlite3_reset(select);
    benchmark::DoNotOptimize(sum);
  }
  sqlite3_finalize(select);
}
BENCHMARK(LookupScan_SQLiteJoinFloor)->Unit(benchmark::kMillisecond);

}  // namespace
