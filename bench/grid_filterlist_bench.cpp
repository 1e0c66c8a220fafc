// The grid filter list on 1,000,000 records.
//
// LoadDistinctValues: the list of the Name column, whose 1,000,000 records hold 1,000,000
// distinct texts in shuffled order, gathers its values (one pass, a hash of folded texts, one
// sort). StdSortDistinct sorts a copy of the same texts with std::sort (the aim: within 3x).
//
// OpenFewValues: the list of the Code column (20 values over 1,000,000 records) drops down and
// closes: gathering, the filter data, the ticks, the popup's size. SQLiteSelectDistinct runs
// SELECT DISTINCT code ... ORDER BY code over the same values in an in-memory SQLite table (the
// aim: within 2x).
//
// OpenAmountList: the list of the Amount column (currency shown as "0.00", about 632,000
// distinct amounts and some Nulls over 1,000,000 records) drops down and closes: the distinct
// numbers read as a column, each formatted once, and the lines sorted. SQLiteDistinctAmounts
// runs SELECT DISTINCT amount ... ORDER BY amount over the same amounts (the aim: under 1 s, and
// within 2x).
//
// TickAndRefilter: with the Code list open, a value is ticked and applied, then unticked and
// applied: two refilters of the 1,000,000 records through the grid's record test. GridRefilter
// applies a column filter list of one value twice, as grid_filter_bench does (the figure to
// compare with).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bench/SQLiteMemory.h"
#include "grid/model/Column.h"
#include "grid/model/GridFilter.h"
#include "grid/model/SelectionLists.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Forms.h"
#include "platform/rtl/UnitInit.h"
#include "tools/VnDBFilter.h"

using namespace vcl;
using namespace VnDBFilter;

namespace {

constexpr int kRecords = 1000000;
constexpr int kCodes = 20;

String CodeOf(int i) { return "C" + std::to_string(i % kCodes); }

constexpr Int64 kNullAmount = std::numeric_limits<Int64>::min();

// Amounts in cents (kNullAmount: Null), about 632,000 distinct ones.
std::vector<Int64> AmountCents() {
  std::vector<Int64> cents(kRecords);
  std::mt19937 random(11);
  for (Int64& c : cents) c = random() % 64 == 0 ? kNullAmount : static_cast<Int64>(random() % 1000000) - 20000;
  return cents;
}

std::vector<String> DistinctNames() {
  std::vector<String> names;
  names.reserve(kRecords);
  for (int i = 0; i < kRecords; ++i) names.push_back("name " + std::to_string(1000000 + i));
  std::shuffle(names.begin(), names.end(), std::mt19937(7));
  return names;
}

struct ListFixture {
  ListFixture() {
    InitializeUnits();
    Desktop().Reset();
    Names = DistinctNames();
    Amounts = AmountCents();
    Records = TMemoryDataSet::Create(nullptr);
    Records->FieldDefs()->Add("Name", ftString, 20);
    Records->FieldDefs()->Add("Code", ftString, 10);
    Records->FieldDefs()->Add("Amount", ftBCD, 2);
    Records->CreateDataSet();
    TField* amount = Records->FieldByName("Amount");
    // As the showcase's amounts: cells and editors alike.
    static_cast<TNumericField*>(amount)->SetDisplayFormat("0.00");
    static_cast<TNumericField*>(amount)->SetEditFormat("0.00");
    Records->DisableControls();
    for (int i = 0; i < kRecords; ++i) {
      Records->Append();
      Records->Fields()->Fields(0)->SetAsString(Names[i]);
      Records->Fields()->Fields(1)->SetAsString(CodeOf(i));
      if (Amounts[i] != kNullAmount) amount->SetAsCurrency(Currency::FromScaled(Amounts[i] * 100));
      Records->Post();
    }
    Records->EnableControls();
    Records->First();
    Form = TForm::Create(nullptr);
    Form->SetBounds(0, 0, 600, 400);
    Source = TDataSource::Create(Form);
    Source->SetDataSet(Records);
    Grid = TVnDBGrid::Create(Form);
    Grid->SetBounds(0, 0, 580, 380);
    Grid->SetParent(Form);
    Grid->SetDataSource(Source);
    Form->Show();
  }
  // A list host of the column, as the grid makes one for a drop-down.
  TVnDBGridFilterList* MakeList(const char* fieldName) {
    return static_cast<TVnDBGridFilterList*>(TVnDBGridDropDownList::CreateGridList(
        TVnDBGridFilterList::StaticClass(), Grid, Grid, Grid->FindColumn(fieldName)));
  }
  std::vector<String> Names;
  std::vector<Int64> Amounts;
  TMemoryDataSet* Records;
  TForm* Form;
  TDataSource* Source;
  TVnDBGrid* Grid;
};

ListFixture& Fixture() {
  static ListFixture fixture;  // lives to the end of the program
  return fixture;
}

void LoadDistinctValues(benchmark::State& state) {
  ListFixture& f = Fixture();
  TVnDBGridFilterList* list = f.MakeList("Name");
  for (auto _ : state) {
    list->LoadFilterData();
    if (list->FilterDataList()->Count() != kRecords) state.SkipWithError("wrong count");
  }
  list->Free();
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(LoadDistinctValues)->Unit(benchmark::kMillisecond);

void StdSortDistinct(benchmark::State& state) {
  const std::vector<String>& names = Fixture().Names;
  for (auto _ : state) {
    std::vector<String> copy = names;
    std::sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(StdSortDistinct)->Unit(benchmark::kMillisecond);

// The list of the column drops down and closes, each time with its lines (the count checked).
void OpenAndClose(benchmark::State& state, const char* fieldName, Integer lines) {
  TVnDBGridFilterList* list = Fixture().MakeList(fieldName);
  for (auto _ : state) {
    list->DropDown();
    if (list->FilterDataList()->Count() != lines) state.SkipWithError("wrong count");
    list->CloseUp(false);
  }
  list->Free();
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void OpenFewValues(benchmark::State& state) { OpenAndClose(state, "Code", kCodes); }
BENCHMARK(OpenFewValues)->Unit(benchmark::kMillisecond);

void SQLiteSelectDistinct(benchmark::State& state) {
  bench::TSQLiteMemory db;
  db.Exec("CREATE TABLE t (name TEXT, code TEXT); BEGIN");
  sqlite3_stmt* insert = db.Prepare("INSERT INTO t VALUES (?, ?)");
  const std::vector<String>& names = Fixture().Names;
  for (int i = 0; i < kRecords; ++i) {
    const std::string code = CodeOf(i);
    sqlite3_bind_text(insert, 1, names[i].data(), static_cast<int>(names[i].size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, code.data(), static_cast<int>(code.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  db.Exec("COMMIT");
  sqlite3_stmt* query = db.Prepare("SELECT DISTINCT code FROM t ORDER BY code");
  for (auto _ : state) {
    sqlite3_reset(query);
    int count = 0;
    while (sqlite3_step(query) == SQLITE_ROW) ++count;
    if (count != kCodes) state.SkipWithError("wrong count");
  }
  sqlite3_finalize(query);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(SQLiteSelectDistinct)->Unit(benchmark::kMillisecond);

size_t DistinctAmounts() {
  std::vector<Int64> amounts = Fixture().Amounts;
  std::sort(amounts.begin(), amounts.end());
  return static_cast<size_t>(std::unique(amounts.begin(), amounts.end()) - amounts.begin());
}

void OpenAmountList(benchmark::State& state) {
  OpenAndClose(state, "Amount", static_cast<Integer>(DistinctAmounts()));  // the Null one among them
}
BENCHMARK(OpenAmountList)->Unit(benchmark::kMillisecond);

void SQLiteDistinctAmounts(benchmark::State& state) {
  bench::TSQLiteMemory db;
  db.Exec("CREATE TABLE t (amount NUMERIC); BEGIN");
  sqlite3_stmt* insert = db.Prepare("INSERT INTO t VALUES (?)");
  for (const Int64 cents : Fixture().Amounts) {
    if (cents == kNullAmount)
      sqlite3_bind_null(insert, 1);
    else
      sqlite3_bind_double(insert, 1, static_cast<double>(cents) / 100);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  db.Exec("COMMIT");
  sqlite3_stmt* query = db.Prepare("SELECT DISTINCT amount FROM t ORDER BY amount");
  const int lines = static_cast<int>(DistinctAmounts());
  for (auto _ : state) {
    sqlite3_reset(query);
    int count = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_text(query, 0));
      ++count;
    }
    if (count != lines) state.SkipWithError("wrong count");
  }
  sqlite3_finalize(query);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(SQLiteDistinctAmounts)->Unit(benchmark::kMillisecond);

void TickAndRefilter(benchmark::State& state) {
  ListFixture& f = Fixture();
  TVnDBGridFilterList* list = f.MakeList("Code");
  list->DropDown();
  TVnDBPopupFilterList* popup = list->PopupList();
  TVnDBFilterData* data = list->FilterData();
  for (auto _ : state) {
    for (bool tick : {true, false}) {
      data->Locate("Key", "C7", {});
      popup->SelectedRows()->SetCurrentRowSelected(tick);
      list->ApplyFilterList();
    }
    if (f.Records->RecordCount() != kRecords) state.SkipWithError("wrong count");
  }
  list->CloseUp(false);
  list->Free();
  state.SetItemsProcessed(state.iterations() * 2 * kRecords);
}
BENCHMARK(TickAndRefilter)->Unit(benchmark::kMillisecond);

void GridRefilter(benchmark::State& state) {
  ListFixture& f = Fixture();
  TStrings* filter = f.Grid->FindColumn("Code")->FilterList();
  for (auto _ : state) {
    filter->Add("C7");
    filter->Clear();
    if (f.Records->RecordCount() != kRecords) state.SkipWithError("wrong count");
  }
  state.SetItemsProcessed(state.iterations() * 2 * kRecords);
}
BENCHMARK(GridRefilter)->Unit(benchmark::kMillisecond);

}  // namespace
