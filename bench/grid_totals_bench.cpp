// Column totals of one numeric column: sum, average, count, minimum and maximum (a header, three
// value rows and a footer of the Amount column), calculated by the grid.
//
//   WholeDataSetTotals   the five totals over 1,000,000 records of a TClientDataSet, against
//   SQLiteAggregate      SELECT sum, avg, count, min, max of the same column in an in-memory
//                        SQLite table holding the same data; aim: within 3x.
//   SelectionTotals      the five totals over 100,000 selected rows (every tenth record),
//                        against
//   VectorAggregate      the same five aggregates over the selected rows' values gathered in a
//                        std::vector beforehand; aim: within 3x.
//   BookmarkAggregate    the same five aggregates over the values read by visiting the selected
//                        rows' bookmarks on the dataset, as code without the grid would gather
//                        them: what the visit itself costs.
//   ScanAggregate        the same, visiting the bookmarks with TDataSet::ScanBookmarks (what the
//                        grid's selection pass does): the visit and the field reads without the
//                        totals' own steps.
//   SelectionCheck       the selection's check before each calculation (TVnBookmarkList::Refresh:
//                        every bookmark still valid, the list in scan order).
//   BookmarkColumnRead   the Amount column read at the selected bookmarks
//                        (TDataSet::ReadFieldValues): each bookmark translated to its record
//                        and tested, without the totals' steps.
//
// The data: amounts in cents as the sorting benchmark generates them (std::mt19937, seed 42),
// every hundredth one Null.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "bench/BenchSupport.h"
#include "grid/VnDBGrids.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/FieldValues.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/UnitInit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Desktop.h"

using namespace vcl;
using namespace VnDBGrids;

namespace {

constexpr int kTotalsRecords = 1000000;
constexpr int kSelectEvery = 10;  // 100,000 selected rows

bool AmountIsNull(int i) { return i % 100 == 99; }

const std::vector<double>& Amounts() {
  static const std::vector<double> amounts = [] {
    std::mt19937 random(42);
    std::vector<double> values;
    values.reserve(kTotalsRecords);
    for (int i = 0; i < kTotalsRecords; ++i) values.push_back(static_cast<double>(random() % 10000001) / 100.0);
    return values;
  }();
  return amounts;
}

using benchsupport::TBenchWindow;

TClientDataSet* AmountsClientDataSet() {
  auto* ds = TClientDataSet::Create(nullptr);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Amount", ftFloat);
  ds->CreateDataSet();
  TField* id = ds->Fields()->Fields(0);
  TField* amount = ds->Fields()->Fields(1);
  const std::vector<double>& amounts = Amounts();
  ds->DisableControls();
  for (int i = 0; i < kTotalsRecords; ++i) {
    ds->Append();
    id->SetAsInteger(i + 1);
    if (!AmountIsNull(i)) amount->SetAsFloat(amounts[static_cast<size_t>(i)]);
    ds->Post();
  }
  ds->EnableControls();
  ds->First();
  return ds;
}

TSQLiteDatabase* AmountsDatabase() {
  auto* db = new TSQLiteDatabase(":memory:", omCreate, 0);
  db->Execute("CREATE TABLE Amounts (ID INTEGER PRIMARY KEY, Amount REAL); BEGIN");
  TSQLiteStatement insert(*db, "INSERT INTO Amounts VALUES (?, ?)");
  const std::vector<double>& amounts = Amounts();
  for (int i = 0; i < kTotalsRecords; ++i) {
    insert.BindInt64(1, i + 1);
    if (AmountIsNull(i))
      insert.BindNull(2);
    else
      insert.BindDouble(2, amounts[static_cast<size_t>(i)]);
    insert.Step();
    insert.Reset();
  }
  db->Execute("COMMIT");
  return db;
}

// A full-screen grid whose Amount column has the five totals.
struct TTotalsHost {
  TBenchWindow* Window;
  TDataSource* Source;
  TVnDBGrid* Grid;
  std::vector<TVnColumnTotalValue*> Totals;
  explicit TTotalsHost(TDataSet* dataSet) {
    Window = TBenchWindow::Create(nullptr);
    Window->SetBounds(0, 0, 1920, 1080);
    Source = TDataSource::Create(Window);
    Source->SetDataSet(dataSet);
    Grid = TVnDBGrid::Create(Window);
    Grid->SetBounds(0, 0, 1920, 1080);
    // Calculated when asked, at once.
    Grid->SetOptionsEx(Grid->OptionsEx() - dgSelectedAutoHidden - dgAutoUpdateTotals - dgDelayUpdateTotals -
                       dgCalcSelectedRows + dgTotalHeader + dgTotalValues + dgTotalFooter + dgCalcWholeDataSet);
    Grid->SetDataSource(Source);
    Grid->SetParent(Window);
    TVnColumn* amount = Grid->FindColumn("Amount");
    Totals.push_back(amount->TotalHeader());
    for (int i = 0; i < 3; ++i) Totals.push_back(amount->TotalValues()->Add());
    Totals.push_back(amount->TotalFooter());
    const TCalcValue kinds[] = {cvSum, cvAvg, cvCount, cvMin, cvMax};
    for (size_t i = 0; i < Totals.size(); ++i) {
      Totals[i]->SetTotalResult(trCalcValue);
      Totals[i]->SetCalcValue(kinds[i]);
    }
    Window->Show();
    Desktop().PaintPending();
  }
  ~TTotalsHost() { Window->Free(); }

  void SelectEveryTenth() {
    TDataSet* dataSet = Source->DataSet();
    dataSet->DisableControls();
    Grid->BeginSelect();
    for (dataSet->First(); !dataSet->Eof(); dataSet->MoveBy(kSelectEvery))
      Grid->SelectedRows()->SetCurrentRowSelected(true);
    Grid->EndSelect();
    dataSet->First();
    dataSet->EnableControls();
  }
  void Forget() {
    for (TVnColumnTotalValue* total : Totals) total->SetValue(Variant());
  }
  bool Calculated() const {
    for (TVnColumnTotalValue* total : Totals)
      if (total->Failed() || total->Value().IsEmpty()) return false;
    return true;
  }
};

struct TTotalsFixture {
  TTotalsFixture() {
    InitializeUnits();
    Desktop().Reset();
    ClientData = AmountsClientDataSet();
    Database = AmountsDatabase();
  }
  TClientDataSet* ClientData;
  TSQLiteDatabase* Database;
};

TTotalsFixture& TotalsFixture() {
  static TTotalsFixture fixture;  // lives to the end of the program
  return fixture;
}

void WholeDataSetTotals(benchmark::State& state) {
  TTotalsHost host(TotalsFixture().ClientData);
  host.Forget();
  for (auto _ : state) host.Grid->UpdateTotals(false);
  if (!host.Calculated()) state.SkipWithError("no totals");
}
BENCHMARK(WholeDataSetTotals)->Unit(benchmark::kMillisecond)->Iterations(5);

void SQLiteAggregate(benchmark::State& state) {
  TSQLiteDatabase& db = *TotalsFixture().Database;
  for (auto _ : state) {
    TSQLiteStatement query(db, "SELECT sum(Amount), avg(Amount), count(Amount), min(Amount), max(Amount) FROM Amounts");
    if (!query.Step()) state.SkipWithError("no row");
    for (int column = 0; column < 5; ++column) benchmark::DoNotOptimize(query.ColumnDouble(column));
  }
}
BENCHMARK(SQLiteAggregate)->Unit(benchmark::kMillisecond)->Iterations(5);

void SelectionTotals(benchmark::State& state) {
  TTotalsHost host(TotalsFixture().ClientData);
  host.Grid->SetOptionsEx(host.Grid->OptionsEx() - dgCalcWholeDataSet + dgCalcSelectedRows);
  host.SelectEveryTenth();
  if (host.Grid->SelectedRows()->Count() != kTotalsRecords / kSelectEvery) state.SkipWithError("not selected");
  host.Forget();
  for (auto _ : state) host.Grid->UpdateTotals(false);
  if (!host.Calculated()) state.SkipWithError("no totals");
}
BENCHMARK(SelectionTotals)->Unit(benchmark::kMillisecond)->Iterations(5);

void VectorAggregate(benchmark::State& state) {
  std::vector<double> values;
  std::vector<bool> nulls;
  const std::vector<double>& amounts = Amounts();
  for (int i = 0; i < kTotalsRecords; i += kSelectEvery) {
    values.push_back(amounts[static_cast<size_t>(i)]);
    nulls.push_back(AmountIsNull(i));
  }
  for (auto _ : state) {
    double sum = 0, low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
    int count = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      if (nulls[i]) continue;
      sum += values[i];
      low = std::min(low, values[i]);
      high = std::max(high, values[i]);
      ++count;
    }
    benchmark::DoNotOptimize(sum / count);
    benchmark::DoNotOptimize(low);
    benchmark::DoNotOptimize(high);
  }
}
BENCHMARK(VectorAggregate)->Unit(benchmark::kMillisecond)->Iterations(5);

void BookmarkAggregate(benchmark::State& state) {
  TTotalsHost host(TotalsFixture().ClientData);
  host.SelectEveryTenth();
  TVnBookmarkList* rows = host.Grid->SelectedRows();
  TDataSet* dataSet = TotalsFixture().ClientData;
  TField* amount = dataSet->FieldByName("Amount");
  for (auto _ : state) {
    const TBookmark current = dataSet->Bookmark();
    dataSet->DisableControls();
    double sum = 0, low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
    int count = 0;
    for (Integer i = 0; i < rows->Count(); ++i) {
      dataSet->GotoBookmark(rows->Items(i));
      if (amount->IsNull()) continue;
      const double value = amount->AsFloat();
      sum += value;
      low = std::min(low, value);
      high = std::max(high, value);
      ++count;
    }
    dataSet->GotoBookmark(current);
    dataSet->EnableControls();
    benchmark::DoNotOptimize(sum / count);
    benchmark::DoNotOptimize(low);
    benchmark::DoNotOptimize(high);
  }
}
BENCHMARK(BookmarkAggregate)->Unit(benchmark::kMillisecond)->Iterations(5);

void ScanAggregate(benchmark::State& state) {
  TTotalsHost host(TotalsFixture().ClientData);
  host.SelectEveryTenth();
  const TBookmarkArray& rows = host.Grid->SelectedRows()->List();
  TDataSet* dataSet = TotalsFixture().ClientData;
  TField* amount = dataSet->FieldByName("Amount");
  for (auto _ : state) {
    double sum = 0, low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
    int count = 0;
    dataSet->ScanBookmarks(rows, [&](size_t) {
      double value = 0;
      if (!amount->GetData(&value)) return true;
      sum += value;
      low = std::min(low, value);
      high = std::max(high, value);
      ++count;
      return true;
    });
    benchmark::DoNotOptimize(sum / count);
    benchmark::DoNotOptimize(low);
    benchmark::DoNotOptimize(high);
  }
}
BENCHMARK(ScanAggregate)->Unit(benchmark::kMillisecond)->Iterations(5);

void SelectionCheck(benchmark::State& state) {
  TTotalsHost host(TotalsFixture().ClientData);
  host.SelectEveryTenth();
  TVnBookmarkList* rows = host.Grid->SelectedRows();
  for (auto _ : state) benchmark::DoNotOptimize(rows->Refresh());
  if (rows->Count() != kTotalsRecords / kSelectEvery) state.SkipWithError("selection changed");
}
BENCHMARK(SelectionCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

void BookmarkColumnRead(benchmark::State& state) {
  TTotalsHost host(TotalsFixture().ClientData);
  host.SelectEveryTenth();
  const TBookmarkArray& rows = host.Grid->SelectedRows()->List();
  TDataSet* dataSet = TotalsFixture().ClientData;
  TField* amount = dataSet->FieldByName("Amount");
  TFieldValues values;
  for (auto _ : state)
    if (!dataSet->ReadFieldValues(amount, values, &rows)) state.SkipWithError("no column read");
  if (values.Count() != rows.size()) state.SkipWithError("bookmarks left out");
}
BENCHMARK(BookmarkColumnRead)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
