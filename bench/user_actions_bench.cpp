// What a user does with the grid on 1,000,000 records, timed through the real grid on the offscreen
// desktop (mouse and keys as synthetic input where they are the user's), each beside the floor
// for the same work (SQLite or the standard library) and Qt 5's figure for the same action where
// the Qt peer benchmark (../shared/peers/qt) has one. Prints one table (see PrintTable).
//
// The data: the Qt peer's rows (ID, Name, Amount, Day, Category; std::mt19937 seed 42) in an
// in-memory SQLite table, shown through a client-cursor TADOQuery (the records are read into
// memory, sorted and filtered there) in a full-screen grid set up as the showcase's order grid:
// title buttons that sort, Ctrl+click for a second key, multi-selection, stripes, a footer with
// the count and the sum of the amounts.
//
//   user_actions_bench [--qt-results FILE] [Google Benchmark options]
//
// --qt-results reads the output of qt_grid_peer run on this machine; without it the table shows
// the peer's recorded figures (results-1000000.txt), marked "rec". The table gives CPU time on
// both sides (the thread's here, the process's in the peer, both single-threaded): on a shared,
// loaded machine the wall time says more about the neighbours than about the work.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/SQLiteRowFloor.h"
#include "bench/UserPath.h"
#include "demo/showcase/GridPage.h"
#include "demo/showcase/SampleDatabase.h"
#include "demo/showcase/ShowcaseForm.h"
#include "grid/VnDBGrids.h"
#include "grid/control/GridDropDownHooks.h"
#include "grid/control/GridUnitVariables.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/UnitInit.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Screen.h"
#include "tools/VnDBToolMenu.h"
#include "tools/VnDBFilter.h"

using namespace vcl;
using namespace VnDBGrids;
using benchsupport::TBenchWindow;

namespace {

constexpr int kUserRecords = 1000000;
constexpr int kCopyEvery = 10;  // 100,000 rows copied
constexpr const char* kAbsentText = "qz#zq";  // in no cell: the search runs through all of them
constexpr const char* kPeopleColumns = "ID, Name, Amount, Day, Category";

const benchsupport::TPeerRows& PeerRows() {
  static const benchsupport::TPeerRows rows(kUserRecords);
  return rows;
}

// Resident memory given back lazily (KiB): pages advised free that the system takes only when it
// runs short; until then they count in the resident memory.
long long LazyFreeKiB() {
  std::ifstream rollup("/proc/self/smaps_rollup");
  for (std::string line; std::getline(rollup, line);)
    if (line.rfind("LazyFree:", 0) == 0) return std::atoll(line.c_str() + 9);
  return 0;
}

// What the heap holds (MiB): the main heap's size, of it free, and the blocks mapped apart. Memory
// an action leaves resident although freed shows as free heap: fragments that no trim hands back;
// or as lazily freed pages: blocks kept for reuse.
std::string HeapText() {
  const struct mallinfo2 info = mallinfo2();
  char text[128];
  std::snprintf(text, sizeof text, "heap %.1f free %.1f mapped %.1f lazy-free %.1f",
                static_cast<double>(info.arena) / 1048576.0, static_cast<double>(info.fordblks) / 1048576.0,
                static_cast<double>(info.hblkhd) / 1048576.0, static_cast<double>(LazyFreeKiB()) / 1024.0);
  return text;
}

// The clipboard's own text after the last copy (KiB): the clipboard's, not what the copy left.
long long ClipboardTextKiB = 0;

// A clipboard whose text the benchmark reads where it is kept, as a system clipboard holds it:
// checking the copy makes no copy of its own that would stay in the heap.
class TBenchClipboard : public TClipboardBackend {
  VCL_CLASS(TBenchClipboard, TClipboardBackend)
 public:
  TBenchClipboard() = default;
  bool HasText() const override { return !Text.empty(); }
  String GetText() const override { return Text; }
  void SetText(String text) override { Text = std::move(text); }
  void Clear() override { String().swap(Text); }
  String Text;
};

long long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
  return -1;
}

// The table People in an in-memory database.
TADOConnection* PeopleConnection() {
  auto* connection = TADOConnection::Create(nullptr);
  connection->SetConnectionString(":memory:");
  connection->Open();
  TSQLiteDatabase& db = connection->Database();
  db.Execute("CREATE TABLE People (ID INTEGER PRIMARY KEY, Name VARCHAR(8), Amount REAL, Day DATE, "
             "Category VARCHAR(10)); BEGIN");
  TSQLiteStatement insert(db, "INSERT INTO People VALUES (?, ?, ?, date('2000-01-01', ? || ' days'), ?)");
  const benchsupport::TPeerRows& rows = PeerRows();
  for (size_t i = 0; i < rows.Count(); ++i) {
    insert.BindInt64(1, static_cast<Int64>(i + 1));
    insert.BindText(2, rows.Names[i]);
    insert.BindDouble(3, rows.Amounts[i]);
    insert.BindInt64(4, rows.Days[i]);
    insert.BindText(5, rows.Category(i));
    insert.Step();
    insert.Reset();
  }
  db.Execute("COMMIT");
  return connection;
}

// A full-screen window with a grid over the dataset, worked by mouse and keys.
struct TUserGridHost : benchsupport::TBenchGridHost<> {
  explicit TUserGridHost(TDataSet* dataSet) : TBenchGridHost(dataSet) {}
  ~TUserGridHost() {
    if (!Form) return;
    Grid->SetParent(Window);  // the window owns the grid and frees it
    vcl::Free(Form);
  }
  TUserGridHost(const TUserGridHost&) = delete;
  TUserGridHost& operator=(const TUserGridHost&) = delete;
  // A full-screen form without a frame that the grid moves onto (ShowOnForm): what the user's
  // path works through, since the grid's search bar takes the keys only on an active form.
  TForm* Form = nullptr;

  // As the showcase's order grid: a title click sorts, Ctrl+click adds a key, rows are selected
  // with the mouse and Ctrl+A, stripes, and a footer counting the records and adding up the
  // amounts a moment after they changed. Joined to the records unless joined is false.
  void SetUpAsShowcase(bool joined = true) {
    Grid->SetOptions(Grid->Options() + dgAlwaysShowSelection + dgMultiSelect + dgExtendedSelect -
                     dgMarkerAscendOnly);
    Grid->SetOptionsEx(Grid->OptionsEx() + dgAutoUpdateOrder - dgAutoAscendOrder + dgTotalFooter +
                       dgAutoUpdateTotals + dgDelayUpdateTotals + dgCalcWholeDataSet + dgCalcSelectedRows);
    Grid->SetStripeColor(static_cast<TColor>(0xF6EEE4));
    if (joined) Grid->SetDataSource(Source);
    TVnDBGridColumns* columns = Grid->Columns();
    columns->Clear();
    for (const char* name : {"ID", "Name", "Amount", "Day", "Category"}) {
      TVnColumn* column = columns->Add();
      column->SetFieldName(name);
      column->SetWidth(name == std::string("ID") ? 90 : 200);
      column->Title()->SetButton(true);
    }
    TVnColumnTotalFooter* count = Grid->FindColumn("ID")->TotalFooter();
    count->SetTotalResult(trCalcValue);
    count->SetCalcValue(cvCount);
    TVnColumnTotalFooter* sum = Grid->FindColumn("Amount")->TotalFooter();
    sum->SetTotalResult(trCalcValue);
    sum->SetCalcValue(cvSum);
  }
  void ShowFocused() {
    Show();
    Grid->SetFocus();
    Desktop().PaintPending();
  }
  void ShowOnForm() {
    Form = TForm::Create(nullptr);
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 1920, 1080);
    Grid->SetDataSource(Source);
    Grid->SetParent(Form);
    Form->Show();
    Grid->SetFocus();
    Desktop().PaintPending();
  }
  // The window the grid shows on.
  TWinControl* Top() const { return Form ? static_cast<TWinControl*>(Form) : Window; }
  // Lets what the grid delays (totals) happen, forgets the last click and gives the grid the keys
  // back, outside the timing.
  void Settle() {
    Input.Wait(2000);
    Input.Reset();
    if (Form && !Form->Active()) Form->SetFocus();
    if (!Grid->Focused()) Grid->SetFocus();
    Desktop().PaintPending();
  }
  void ClickTitle(const char* fieldName, TShiftState shift = {}) {
    const TRect title = Grid->CellRect(Grid->DataToRawColumn(Grid->FindColumn(fieldName)->Index()), 0);
    Input.Click(Grid, TPoint((title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2), mbLeft, shift);
    Desktop().PaintPending();
  }
  void Sort(const String& order) {
    Grid->SetOrderFields(order);
    Settle();
  }
};

// The people's data, the grid over it, and what it cost in memory (measured once, first).
struct TUserFixture {
  TVirtualClockScope Clock;  // delayed work waits for Settle, never runs inside a timing
  TADOConnection* Connection;
  TADOQuery* Query;
  TUserGridHost* Host;
  long long DataSetKiB = 0;  // the records read into memory
  double FirstOpenMs = 0;    // CPU ms of that open, the process's first
  long long BeforeOpenKiB = 0;  // the process's resident memory before it
  long long GridKiB = 0;     // the records with the grid on screen, after a sort, totals, select all
  // What each step added (KiB): the grid shown, the sort, the totals, the selection of all.
  std::vector<std::pair<const char*, long long>> StepKiB;
  TUserFixture() {
    InitializeUnits();
    Desktop().Reset();
    PeerRows();
    Connection = PeopleConnection();
    Query = TADOQuery::Create(nullptr);
    Query->SetConnection(Connection);
    Query->SetCursorLocation(clUseClient);
    Query->SQL()->SetText(std::string("SELECT ") + kPeopleColumns + " FROM People");
    const long long before = ResidentKiB();
    BeforeOpenKiB = before;
    const double openStart = benchsupport::ThreadCpuMs();
    Query->Open();
    FirstOpenMs = benchsupport::ThreadCpuMs() - openStart;
    DataSetKiB = ResidentKiB() - before;
    long long last = ResidentKiB();
    auto step = [&](const char* name) {
      const long long now = ResidentKiB();
      StepKiB.emplace_back(name, now - last);
      last = now;
    };
    Host = new TUserGridHost(Query);
    Host->SetUpAsShowcase();
    Host->ShowOnForm();
    step("grid shown");
    Host->Sort("Name");
    step("sorted by Name");
    Host->Grid->UpdateTotals(false);
    step("totals");
    Host->Grid->SelectAll();
    Desktop().PaintPending();
    step("all selected");
    GridKiB = ResidentKiB() - before;
    Host->Grid->ClearSelection();
    Host->Sort(String());
  }
  sqlite3* Db() const { return Connection->Database().Handle(); }
};

TUserFixture& Fixture() {
  static TUserFixture fixture;  // lives to the end of the program
  return fixture;
}

// Steps through a statement's rows, handing each to row.
template <class TRowFn>
void EachRow(sqlite3* db, const char* sql, TRowFn row) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
  sqlite3_finalize(statement);
}

// ---- Open and first paint ----

void OpenRecords(benchmark::State& state) {
  TUserFixture& f = Fixture();
  for (auto _ : state) {
    state.PauseTiming();
    f.Query->Close();
    f.Host->Settle();
    state.ResumeTiming();
    f.Query->Open();
    Desktop().PaintPending();
  }
  if (f.Query->RecordCount() != kUserRecords) state.SkipWithError("not all records");
}
BENCHMARK(OpenRecords)->Unit(benchmark::kMillisecond)->Iterations(2);

// What the open asks of SQLite, no more: every row stepped, and each column's value in its
// stored type, its type told apart from Null (the dataset reads the Day text as a date itself).
// The values are read the way the open reads them, one look-up of the column each.
void SQLiteReadAll(benchmark::State& state) {
  const std::string sql = std::string("SELECT ") + kPeopleColumns + " FROM People";
  for (auto _ : state) {
    bench::TSQLiteRowFloor rows;
    EachRow(Fixture().Db(), sql.c_str(), [&](sqlite3_stmt* row) { rows.Read(row, 5); });
    benchmark::DoNotOptimize(rows.Sum);
    benchmark::DoNotOptimize(rows.Characters);
  }
}
BENCHMARK(SQLiteReadAll)->Unit(benchmark::kMillisecond)->Iterations(2);

// A second grid, set up as the showcase's, in a window of its own shown (empty) before the timing,
// then joined to the open records until its first frame: a grid that never painted rows, timed
// as the Qt peer times setModel on a view it showed before its timing. Whatever the setup left
// to paint elsewhere is painted first. The first iteration is also kept apart ("first_ms"): the
// table's first-paint row takes each side's first paint of a fresh process (see main).
struct TFirstPaintHost : TUserGridHost {
  explicit TFirstPaintHost(TDataSet* dataSet) : TUserGridHost(dataSet) {
    SetUpAsShowcase(false);
    Grid->SetParent(Window);
    Window->Show();
    Desktop().PaintPending();
  }
  void Join() {
    Grid->SetDataSource(Source);
    Desktop().PaintPending();
  }
};

void FirstPaint(benchmark::State& state) {
  TUserFixture& f = Fixture();
  double firstMs = -1;
  for (auto _ : state) {
    state.PauseTiming();
    auto* host = new TFirstPaintHost(f.Query);
    state.ResumeTiming();
    const double start = benchsupport::ThreadCpuMs();
    host->Join();
    if (firstMs < 0) firstMs = benchsupport::ThreadCpuMs() - start;
    state.PauseTiming();
    delete host;
    f.Host->Settle();
    state.ResumeTiming();
  }
  state.counters["first_ms"] = firstMs;
}
BENCHMARK(FirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first paint of a fresh process, as the table's first-paint row takes it (the script runs
// this in processes of their own, as it runs the Qt peer for its figure): the records opened, a
// grid over the first 1,000 of them shown first (the peer's paint section shows its 1,000-row view
// before the million's), then the grid over all of them joined as FirstPaint joins it. CPU ms.
double FreshProcessFirstPaint() {
  InitializeUnits();
  Desktop().Reset();
  TVirtualClockScope clock;
  TADOConnection* connection = PeopleConnection();
  auto open = [&](const char* where) {
    auto* query = TADOQuery::Create(connection);
    query->SetConnection(connection);
    query->SetCursorLocation(clUseClient);
    query->SQL()->SetText(std::string("SELECT ") + kPeopleColumns + " FROM People" + where);
    query->Open();
    return query;
  };
  TADOQuery* some = open(" WHERE ID <= 1000");
  TADOQuery* all = open("");
  TFirstPaintHost(some).Join();
  TFirstPaintHost host(all);
  const double start = benchsupport::ThreadCpuMs();
  host.Join();
  const double ms = benchsupport::ThreadCpuMs() - start;
  if (host.Grid->RowCount() < 10) throw std::runtime_error("no rows painted");
  return ms;
}

// ---- Sorting by title clicks ----

void ClickSortOneKey(benchmark::State& state) {
  TUserGridHost& host = *Fixture().Host;
  for (auto _ : state) {
    state.PauseTiming();
    host.Sort(String());
    state.ResumeTiming();
    host.ClickTitle("Name");
  }
  if (host.Grid->OrderFields() != "Name" || Fixture().Query->Sort() != "Name") state.SkipWithError("not sorted");
  host.Sort(String());
}
BENCHMARK(ClickSortOneKey)->Unit(benchmark::kMillisecond)->Iterations(2);

// Row numbers in the order of less, as Qt's proxy sorts (std::stable_sort).
template <class TLess>
void StableSortRows(benchmark::State& state, TLess less) {
  std::vector<int> rows(kUserRecords);
  for (auto _ : state) {
    state.PauseTiming();
    std::iota(rows.begin(), rows.end(), 0);
    state.ResumeTiming();
    std::stable_sort(rows.begin(), rows.end(), less);
    benchmark::DoNotOptimize(rows.data());
  }
}

void StdSortOneKey(benchmark::State& state) {
  const benchsupport::TPeerRows& data = PeerRows();
  StableSortRows(state, [&](int a, int b) { return data.Names[a] < data.Names[b]; });
}
BENCHMARK(StdSortOneKey)->Unit(benchmark::kMillisecond)->Iterations(2);

// From the order by Category, a Ctrl+click on the Amount title adds the second key.
void ClickSortTwoKeys(benchmark::State& state) {
  TUserGridHost& host = *Fixture().Host;
  for (auto _ : state) {
    state.PauseTiming();
    host.Sort(String());
    host.Sort("Category");
    state.ResumeTiming();
    host.ClickTitle("Amount", {ssCtrl});
  }
  if (host.Grid->OrderFields() != "Category,Amount") state.SkipWithError("not sorted by two keys");
  host.Sort(String());
}
BENCHMARK(ClickSortTwoKeys)->Unit(benchmark::kMillisecond)->Iterations(2);

void StdSortTwoKeys(benchmark::State& state) {
  const benchsupport::TPeerRows& data = PeerRows();
  StableSortRows(state, [&](int a, int b) {
    if (const int c = std::strcmp(data.Category(a), data.Category(b)); c != 0) return c < 0;
    return data.Amounts[a] < data.Amounts[b];
  });
}
BENCHMARK(StdSortTwoKeys)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- Search ----

void SearchNotFound(benchmark::State& state) {
  TUserGridHost& host = *Fixture().Host;
  bool found = false;
  for (auto _ : state) {
    found = host.Grid->SearchCell(smFirst, kAbsentText, TVnSearchOptions{soSkipMessage});
    Desktop().PaintPending();
  }
  if (found) state.SkipWithError("found");
}
BENCHMARK(SearchNotFound)->Unit(benchmark::kMillisecond)->Iterations(2);

// The cells' texts as SQLite writes them, searched for the same text.
void SQLiteSearchScan(benchmark::State& state) {
  const std::string sql = std::string("SELECT ID FROM People WHERE instr(ID || ' ' || Name || ' ' || Amount || ' ' || "
                                      "Day || ' ' || Category, '") + kAbsentText + "') > 0 LIMIT 1";
  for (auto _ : state) {
    int found = 0;
    EachRow(Fixture().Db(), sql.c_str(), [&](sqlite3_stmt*) { ++found; });
    if (found) state.SkipWithError("found");
  }
}
BENCHMARK(SQLiteSearchScan)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- Totals, selection, copy ----

// The footer asked again, as after a change: it calculates once the grid's short delay is over
// (the virtual clock lets it pass at once) and paints.
void RunFooterTotals(benchmark::State& state, TVnDBGrid* grid, const char* sumField) {
  TVnColumnTotalValue* sum = grid->FindColumn(sumField)->TotalFooter();
  for (auto _ : state) {
    state.PauseTiming();
    sum->SetValue(Variant());
    state.ResumeTiming();
    grid->UpdateTotals(false);
    Input.Wait(static_cast<Cardinal>(DelayInterval) + 10);
    Desktop().PaintPending();
  }
  if (sum->Failed() || sum->Value().IsEmpty()) state.SkipWithError("no totals");
}

void FooterTotals(benchmark::State& state) { RunFooterTotals(state, Fixture().Host->Grid, "Amount"); }
BENCHMARK(FooterTotals)->Unit(benchmark::kMillisecond)->Iterations(5);

void SQLiteCountSum(benchmark::State& state) {
  for (auto _ : state)
    EachRow(Fixture().Db(), "SELECT count(ID), sum(Amount) FROM People", [](sqlite3_stmt* row) {
      benchmark::DoNotOptimize(sqlite3_column_double(row, 1));
    });
}
BENCHMARK(SQLiteCountSum)->Unit(benchmark::kMillisecond)->Iterations(5);

void CtrlASelectAll(benchmark::State& state) {
  TUserGridHost& host = *Fixture().Host;
  for (auto _ : state) {
    state.PauseTiming();
    host.Grid->ClearSelection();
    host.Settle();
    state.ResumeTiming();
    Input.Key('A', {ssCtrl});
    Desktop().PaintPending();
  }
  if (host.Grid->SelectedRows()->Count() != kUserRecords) state.SkipWithError("not all selected");
  host.Grid->ClearSelection();
  host.Settle();
}
BENCHMARK(CtrlASelectAll)->Unit(benchmark::kMillisecond)->Iterations(5);

// The rowids of the records that sql finds, gathered in a vector.
void RunSQLiteRowIds(benchmark::State& state, const char* sql) {
  std::vector<Int64> ids;
  for (auto _ : state) {
    ids.clear();
    EachRow(Fixture().Db(), sql, [&](sqlite3_stmt* row) { ids.push_back(sqlite3_column_int64(row, 0)); });
    benchmark::DoNotOptimize(ids.data());
  }
}

void SQLiteRowIds(benchmark::State& state) { RunSQLiteRowIds(state, "SELECT rowid FROM People"); }
BENCHMARK(SQLiteRowIds)->Unit(benchmark::kMillisecond)->Iterations(5);

void CtrlCCopyRows(benchmark::State& state) {
  TUserFixture& f = Fixture();
  TVnDBGrid* grid = f.Host->Grid;
  grid->ClearSelection();
  grid->BeginSelect();
  f.Query->DisableControls();
  for (f.Query->First(); !f.Query->Eof(); f.Query->MoveBy(kCopyEvery)) grid->SelectedRows()->SetCurrentRowSelected(true);
  f.Query->First();
  f.Query->EnableControls();
  grid->EndSelect();
  f.Host->Settle();
  auto* clipboard = TBenchClipboard::Create();
  Clipboard()->SetBackend(clipboard);
  for (auto _ : state) Input.Key('C', {ssCtrl});
  {
    const String& text = clipboard->Text;
    if (std::count(text.begin(), text.end(), '\n') != kUserRecords / kCopyEvery) state.SkipWithError("not the rows");
    ClipboardTextKiB = static_cast<long long>(text.size() / 1024);
    state.counters["clipboard_KiB"] = static_cast<double>(ClipboardTextKiB);
  }
  state.counters["rows"] = static_cast<double>(grid->SelectedRows()->Count());
  grid->ClearSelection();
  f.Host->Settle();
}
BENCHMARK(CtrlCCopyRows)->Unit(benchmark::kMillisecond)->Iterations(2);

void SQLiteCopyText(benchmark::State& state) {
  const std::string sql = std::string("SELECT ") + kPeopleColumns + " FROM People WHERE ID % " +
                          std::to_string(kCopyEvery) + " = 1";
  for (auto _ : state) {
    std::string text;
    EachRow(Fixture().Db(), sql.c_str(), [&](sqlite3_stmt* row) {
      for (int column = 0; column < 5; ++column) {
        if (column > 0) text += '\t';
        text += reinterpret_cast<const char*>(sqlite3_column_text(row, column));
      }
      text += "\r\n";
    });
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(SQLiteCopyText)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- Filter lists (when the grid tools install them) ----

// The filter list drops down with the focus; where none is installed the row says so.
bool FilterListInstalled(benchmark::State& state) {
  if (GridClassHooks().FilterListClass && GridDropDownHooks().DropFilterList) return true;
  state.SkipWithError("no filter list installed");
  return false;
}

bool OpenFilterList(TUserGridHost& host, const char* fieldName) {
  const bool opened = host.Grid->DropDownList(host.Grid->FindColumn(fieldName), true);
  Desktop().PaintPending();
  return opened && !host.Grid->Focused();
}

void RunOpenFilterList(benchmark::State& state, const char* fieldName) {
  if (!FilterListInstalled(state)) return;
  TUserGridHost& host = *Fixture().Host;
  bool opened = true;
  for (auto _ : state) {
    opened = OpenFilterList(host, fieldName) && opened;
    state.PauseTiming();
    Input.Key(VK_ESCAPE);
    host.Settle();
    state.ResumeTiming();
  }
  if (!opened) state.SkipWithError("no list dropped down");
}

void OpenFilterListName(benchmark::State& state) { RunOpenFilterList(state, "Name"); }
BENCHMARK(OpenFilterListName)->Unit(benchmark::kMillisecond)->Iterations(2);

// The values a filter list shows: the column's distinct values in order.
void RunSQLiteDistinct(benchmark::State& state, const char* sql) {
  std::vector<std::string> values;
  for (auto _ : state) {
    values.clear();
    EachRow(Fixture().Db(), sql, [&](sqlite3_stmt* row) {
      values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)));
    });
    benchmark::DoNotOptimize(values.data());
  }
}

void SQLiteDistinctName(benchmark::State& state) {
  RunSQLiteDistinct(state, "SELECT DISTINCT Name FROM People ORDER BY Name");
}
BENCHMARK(SQLiteDistinctName)->Unit(benchmark::kMillisecond)->Iterations(2);

void OpenFilterListCategory(benchmark::State& state) { RunOpenFilterList(state, "Category"); }
BENCHMARK(OpenFilterListCategory)->Unit(benchmark::kMillisecond)->Iterations(3);

void SQLiteDistinctCategory(benchmark::State& state) {
  RunSQLiteDistinct(state, "SELECT DISTINCT Category FROM People ORDER BY Category");
}
BENCHMARK(SQLiteDistinctCategory)->Unit(benchmark::kMillisecond)->Iterations(3);

// In the Category list, Space ticks the value under the cursor and Enter applies the list: the
// grid filters the records.
void TickAndRefilter(benchmark::State& state) {
  if (!FilterListInstalled(state)) return;
  TUserFixture& f = Fixture();
  TVnColumn* category = f.Host->Grid->FindColumn("Category");
  Integer shown = kUserRecords;
  for (auto _ : state) {
    state.PauseTiming();
    category->FilterList()->Clear();
    f.Host->Settle();
    OpenFilterList(*f.Host, "Category");
    state.ResumeTiming();
    Input.Key(VK_SPACE);
    Input.Key(VK_RETURN);
    Desktop().PaintPending();
    state.PauseTiming();
    shown = f.Query->RecordCount();
    state.ResumeTiming();
  }
  category->FilterList()->Clear();
  f.Host->Settle();
  if (shown >= kUserRecords) state.SkipWithError("the tick filtered nothing");
}
BENCHMARK(TickAndRefilter)->Unit(benchmark::kMillisecond)->Iterations(2);

void SQLiteFilterRowIds(benchmark::State& state) {
  RunSQLiteRowIds(state, "SELECT rowid FROM People WHERE Category = 'Alpha'");
}
BENCHMARK(SQLiteFilterRowIds)->Unit(benchmark::kMillisecond)->Iterations(3);

// The search panel's "Filter rows": the search text set with soFilterRows, the grid keeps the
// records a cell of which shows it (from the full view: the text set empty between the runs).
void RunSearchFilterRows(benchmark::State& state, TVnDBGrid* grid, TDataSet* dataSet, const String& text,
                         const std::function<void()>& settle) {
  const Integer all = dataSet->RecordCount();
  Integer shown = all;
  grid->Search()->SetOptions({soFilterRows, soSkipMessage});
  for (auto _ : state) {
    state.PauseTiming();
    grid->Search()->SetText(String());
    settle();
    state.ResumeTiming();
    grid->Search()->SetText(text);
    Desktop().PaintPending();
    state.PauseTiming();
    shown = dataSet->RecordCount();
    state.ResumeTiming();
  }
  grid->Search()->SetText(String());
  grid->Search()->SetOptions({});
  settle();
  state.counters["shown"] = shown;
  if (shown == 0 || shown >= all) state.SkipWithError("the search filtered nothing or everything");
}

String PlainNameFirstAt(Integer record);

void SearchFilterRows(benchmark::State& state) {
  TUserFixture& f = Fixture();
  RunSearchFilterRows(state, f.Host->Grid, f.Query, PlainNameFirstAt(kUserRecords / 2), [&] { f.Host->Settle(); });
}
BENCHMARK(SearchFilterRows)->Unit(benchmark::kMillisecond)->Iterations(2);

void SQLiteSearchFilterRowIds(benchmark::State& state) {
  const std::string sql = "SELECT rowid FROM People WHERE instr(ID || ' ' || Name || ' ' || Amount || ' ' || Day || ' ' || "
                          "Category, '" + std::string(PlainNameFirstAt(kUserRecords / 2)) + "') > 0";
  RunSQLiteRowIds(state, sql.c_str());
}
BENCHMARK(SQLiteSearchFilterRowIds)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- More of the plain grid: lists of a number column, the filter form, a search that finds,
// Ctrl+End ----

void OpenFilterListAmount(benchmark::State& state) { RunOpenFilterList(state, "Amount"); }
BENCHMARK(OpenFilterListAmount)->Unit(benchmark::kMillisecond)->Iterations(2);

void SQLiteDistinctAmount(benchmark::State& state) {
  RunSQLiteDistinct(state, "SELECT DISTINCT Amount FROM People ORDER BY Amount");
}
BENCHMARK(SQLiteDistinctAmount)->Unit(benchmark::kMillisecond)->Iterations(2);

// The filter form of a column opens (its lists filled) and is closed at once by the script.
bool OpenFilterForm(TVnDBGrid* grid, const char* fieldName) {
  bool shown = false;
  TModalIdleHook old = SetModalIdleHook([&](TCustomForm* form) {
    shown = true;
    form->SetModalResult(mrCancel);
  });
  auto restore = Finally([&] { SetModalIdleHook(std::move(old)); });
  grid->DropDownForm(grid->FindColumn(fieldName), true);
  Desktop().PaintPending();
  return shown;
}

void RunFilterForm(benchmark::State& state, TVnDBGrid* grid, const char* fieldName, const std::function<void()>& settle) {
  if (!GridClassHooks().FilterFormClass) {
    state.SkipWithError("no filter form installed");
    return;
  }
  bool shown = true;
  for (auto _ : state) {
    shown = OpenFilterForm(grid, fieldName) && shown;
    state.PauseTiming();
    settle();
    state.ResumeTiming();
  }
  if (!shown) state.SkipWithError("no filter form shown");
}

void FilterFormDay(benchmark::State& state) {
  TUserGridHost& host = *Fixture().Host;
  RunFilterForm(state, host.Grid, "Day", [&] { host.Settle(); });
}
BENCHMARK(FilterFormDay)->Unit(benchmark::kMillisecond)->Iterations(2);

// From the top to a text the last record alone shows.
void RunSearchFound(benchmark::State& state, TVnDBGrid* grid, const String& text) {
  bool found = true;
  for (auto _ : state) {
    found = grid->SearchCell(smFirst, text, TVnSearchOptions{soSkipMessage}) && found;
    Desktop().PaintPending();
  }
  if (!found) state.SkipWithError("not found");
  state.counters["record"] = grid->DataSource()->DataSet()->RecNo();
}

struct TFoundTarget;
const TFoundTarget& ShowcaseFound();
String PlainNameFirstAt(Integer record);
Integer FoundRecord(const TFoundTarget& found);


void RunCtrlEnd(benchmark::State& state, TVnDBGrid* grid) {
  for (auto _ : state) {
    state.PauseTiming();
    Input.Key(VK_HOME, {ssCtrl});
    Desktop().PaintPending();
    state.ResumeTiming();
    Input.Key(VK_END, {ssCtrl});
    Desktop().PaintPending();
  }
  if (!grid->DataSource()->DataSet()->Eof()) state.SkipWithError("not at the last record");
  Input.Key(VK_HOME, {ssCtrl});
  Desktop().PaintPending();
}

void CtrlEnd(benchmark::State& state) {
  Fixture().Host->Settle();
  RunCtrlEnd(state, Fixture().Host->Grid);
}
BENCHMARK(CtrlEnd)->Unit(benchmark::kMillisecond)->Iterations(5);

// The actions above work on the plain grid's records alone (the memory they keep is measured
// after each, see PrintMemory); those below make other records (a tree, the showcase's orders).

// The same record on both grids (see ShowcaseFound).
void SearchFound(benchmark::State& state) {
  RunSearchFound(state, Fixture().Host->Grid, PlainNameFirstAt(FoundRecord(ShowcaseFound())));
}
BENCHMARK(SearchFound)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- Tree view ----

TMemoryDataSet* TreeRecords() {
  static TMemoryDataSet* records = [] {
    auto* ds = TMemoryDataSet::Create(nullptr);
    benchsupport::FillTreeDataSet(ds, benchsupport::TTreeRows(kUserRecords));
    return ds;
  }();
  return records;
}

void TreeViewActivation(benchmark::State& state) {
  TUserGridHost host(TreeRecords());
  host.Grid->SetOptionsEx(host.Grid->OptionsEx() + dgAutoUpdateOrder);
  host.ShowFocused();
  host.Grid->TreeView()->SetAutoActive(false);
  host.Grid->TreeView()->SetParentFields("ParentID");
  host.Grid->SetKeyFields("ID");
  // The first activation of the process (fresh memory) is given apart as well.
  double firstMs = -1;
  for (auto _ : state) {
    state.PauseTiming();
    host.Grid->TreeView()->SetAutoActive(false);
    host.Settle();
    state.ResumeTiming();
    const double start = benchsupport::ThreadCpuMs();
    host.Grid->TreeView()->SetAutoActive(true);
    Desktop().PaintPending();
    if (firstMs < 0) firstMs = benchsupport::ThreadCpuMs() - start;
  }
  state.counters["first_ms"] = firstMs;
  if (!host.Grid->TreeView()->Active()) state.SkipWithError("no tree");
  host.Grid->TreeView()->SetAutoActive(false);
}
BENCHMARK(TreeViewActivation)->Unit(benchmark::kMillisecond)->Iterations(2);

void StdSortTreeKeys(benchmark::State& state) { benchsupport::SortTreeKeys(state, kUserRecords); }
BENCHMARK(StdSortTreeKeys)->Unit(benchmark::kMillisecond)->Iterations(2);


// ---- The showcase's own grid ----
//
// The grid page of the showcase (demo/showcase) over its sample database of a million orders:
// the page's query reads the orders alone, the customer's texts and the clerk looked up on the
// client by key, its customer column looks its names up in the customers, its product column looks the product's picture up, its
// state column is calculated from the status and its status column shows a pick list's texts.
// The same actions as on the plain dataset above, each line of the table beside that one.
//
// The database is the one `varnix-demo --rows 1000000` uses (VARNIX_SAMPLE_DB names another),
// made once when missing (about a minute).

constexpr long long kShowcaseOrders = kUserRecords;

std::string ShowcaseDatabasePath() {
  if (const char* path = std::getenv("VARNIX_SAMPLE_DB"); path && *path) return path;
  return showcase::DefaultSampleDatabasePath(".", kShowcaseOrders);
}

// The showcase's main form, as the program shows it (its grid page, switchers and status bar).
showcase::TShowcaseForm* NewShowcaseForm() {
  auto* form = CreateNew<showcase::TShowcaseForm>(nullptr);
  form->SetBounds(0, 0, form->Width(), form->Height());
  form->Show();
  return form;
}

struct TShowcaseFixture {
  TVirtualClockScope Clock;
  showcase::TShowcaseForm* Form;
  showcase::TGridPage* Page;
  std::string Path;
  TShowcaseFixture() {
    InitializeUnits();
    Path = ShowcaseDatabasePath();
    if (showcase::EnsureSampleDatabase(Path, kShowcaseOrders))
      std::fprintf(stderr, "made the sample database %s\n", Path.c_str());
    Form = NewShowcaseForm();
    Page = Form->GridPage();
    std::string message;
    if (!Form->OpenSampleDatabase(Path, message, kShowcaseOrders)) throw std::runtime_error(message);
    // The layout the showcase keeps beside the file is neither loaded again nor written.
    Grid()->Settings()->SetActive(false);
    for (Integer i = 0; i < Grid()->Columns()->Count(); ++i) Grid()->Columns()->GetColumn(i)->FilterList()->Clear();
    Grid()->SetOrderFields(String());
    Grid()->SetFocus();
    Settle();
    if (Query()->RecordCount() != kShowcaseOrders) throw std::runtime_error("the sample database is of another size");
  }
  TVnDBGrid* Grid() const { return Page->Grid(); }
  TADOQuery* Query() const { return Page->Query(); }
  void Settle() {
    Input.Wait(2000);
    Input.Reset();
    if (!Grid()->Focused()) Grid()->SetFocus();
    Desktop().PaintPending();
  }
  sqlite3* Db() const { return Query()->Connection()->Database().Handle(); }
};

TShowcaseFixture& Showcase() {
  static TShowcaseFixture fixture;
  return fixture;
}

// Where a search finds the text on both grids: the showcase's customer whose first order comes
// latest (as near 92 % down as any does), and on the plain grid the name first shown at that
// same record, so that both searches go over as many records.
struct TFoundTarget {
  String Customer;
  Integer Record = 0;  // the record's number, 1 for the first
};
Integer FoundRecord(const TFoundTarget& found) { return found.Record; }

// The query closed and opened again, to the grid's next frame (the products' pictures are read
// again with it, as in the showcase).
void ShowcaseOpen(benchmark::State& state) {
  TShowcaseFixture& f = Showcase();
  for (auto _ : state) {
    state.PauseTiming();
    f.Query()->Close();
    f.Settle();
    state.ResumeTiming();
    f.Query()->Open();
    Desktop().PaintPending();
  }
  if (f.Query()->RecordCount() != kShowcaseOrders) state.SkipWithError("not all orders");
  f.Settle();
}
BENCHMARK(ShowcaseOpen)->Unit(benchmark::kMillisecond)->Iterations(2);

// A program that only steps the page's query, reading each column as the dataset does.
void SQLiteStepShowcaseQuery(benchmark::State& state) {
  for (auto _ : state) {
    size_t bytes = 0;
    EachRow(Showcase().Db(), showcase::GridPageSql, [&](sqlite3_stmt* row) {
      for (int column = 0, count = sqlite3_column_count(row); column < count; ++column)
        bytes += static_cast<size_t>(sqlite3_column_bytes(row, column));
    });
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(SQLiteStepShowcaseQuery)->Unit(benchmark::kMillisecond)->Iterations(2);

// The grid joined to the orders again, to its first frame.
void ShowcaseFirstPaint(benchmark::State& state) {
  TShowcaseFixture& f = Showcase();
  TDataSource* source = f.Grid()->DataSource();
  for (auto _ : state) {
    state.PauseTiming();
    f.Grid()->SetDataSource(nullptr);
    Desktop().PaintPending();
    state.ResumeTiming();
    f.Grid()->SetDataSource(source);
    Desktop().PaintPending();
  }
  f.Settle();
}
BENCHMARK(ShowcaseFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

void ShowcaseClickTitle(const char* fieldName) {
  TVnDBGrid* grid = Showcase().Grid();
  const TRect title = grid->CellRect(grid->DataToRawColumn(grid->FindColumn(fieldName)->Index()), grid->TitleOffset() - 1);
  Input.Click(grid, TPoint((title.Left + title.Right) / 2 - 10, (title.Top + title.Bottom) / 2));
  Desktop().PaintPending();
}

// A click on the customer's title sorts the orders by the customers' names.
void ShowcaseClickSort(benchmark::State& state) {
  TShowcaseFixture& f = Showcase();
  for (auto _ : state) {
    state.PauseTiming();
    f.Grid()->SetOrderFields(String());
    f.Settle();
    state.ResumeTiming();
    ShowcaseClickTitle("customer");
  }
  if (f.Query()->Sort() != "customer_name") state.SkipWithError(("not sorted: " + f.Query()->Sort()).c_str());
  f.Grid()->SetOrderFields(String());
  f.Settle();
}
BENCHMARK(ShowcaseClickSort)->Unit(benchmark::kMillisecond)->Iterations(2);

// The lines of the grid's filter list while it is dropped down.
Integer DroppedFilterListLines(TVnDBGrid* grid) {
  for (Integer i = 0; i < grid->ComponentCount(); ++i)
    if (auto* list = dynamic_cast<VnDBFilter::TVnDBGridFilterList*>(grid->Components(i)))
      if (list->ListVisible() && list->PopupList()) return list->PopupList()->DataLink()->DataSet()->RecordCount();
  return -1;
}

void RunShowcaseFilterList(benchmark::State& state, const char* fieldName) {
  if (!FilterListInstalled(state)) return;
  TShowcaseFixture& f = Showcase();
  bool opened = true;
  Integer lines = 0;
  for (auto _ : state) {
    opened = f.Grid()->DropDownList(f.Grid()->FindColumn(fieldName), true) && opened;
    Desktop().PaintPending();
    state.PauseTiming();
    lines = DroppedFilterListLines(f.Grid());
    Input.Key(VK_ESCAPE);
    f.Settle();
    state.ResumeTiming();
  }
  if (!opened) state.SkipWithError("no list dropped down");
  state.counters["lines"] = lines;
}

void ShowcaseFilterListName(benchmark::State& state) { RunShowcaseFilterList(state, "customer"); }
BENCHMARK(ShowcaseFilterListName)->Unit(benchmark::kMillisecond)->Iterations(2);
void ShowcaseFilterListStatus(benchmark::State& state) { RunShowcaseFilterList(state, "status"); }
BENCHMARK(ShowcaseFilterListStatus)->Unit(benchmark::kMillisecond)->Iterations(2);
void ShowcaseFilterListAmount(benchmark::State& state) { RunShowcaseFilterList(state, "amount"); }
BENCHMARK(ShowcaseFilterListAmount)->Unit(benchmark::kMillisecond)->Iterations(2);

// In the Status list, Space ticks the first value and Enter applies: the orders are filtered.
void ShowcaseTickAndRefilter(benchmark::State& state) {
  if (!FilterListInstalled(state)) return;
  TShowcaseFixture& f = Showcase();
  TVnColumn* status = f.Grid()->FindColumn("status");
  Integer shown = kShowcaseOrders;
  for (auto _ : state) {
    state.PauseTiming();
    status->FilterList()->Clear();
    f.Settle();
    f.Grid()->DropDownList(status, true);
    Desktop().PaintPending();
    state.ResumeTiming();
    Input.Key(VK_SPACE);
    Input.Key(VK_RETURN);
    Desktop().PaintPending();
    state.PauseTiming();
    shown = f.Query()->RecordCount();
    state.ResumeTiming();
  }
  status->FilterList()->Clear();
  f.Settle();
  if (shown >= kShowcaseOrders) state.SkipWithError("the tick filtered nothing");
}
BENCHMARK(ShowcaseTickAndRefilter)->Unit(benchmark::kMillisecond)->Iterations(2);

// Ctrl+F "Harbor" with "Filter rows": the orders of the customers so named stay.
void ShowcaseSearchFilterRows(benchmark::State& state) {
  TShowcaseFixture& f = Showcase();
  RunSearchFilterRows(state, f.Grid(), f.Query(), "Harbor", [&] { f.Settle(); });
}
BENCHMARK(ShowcaseSearchFilterRows)->Unit(benchmark::kMillisecond)->Iterations(2);

void ShowcaseFilterForm(benchmark::State& state) {
  TShowcaseFixture& f = Showcase();
  RunFilterForm(state, f.Grid(), "order_date", [&] { f.Settle(); });
}
BENCHMARK(ShowcaseFilterForm)->Unit(benchmark::kMillisecond)->Iterations(2);

void ShowcaseSearchNotFound(benchmark::State& state) {
  TShowcaseFixture& f = Showcase();
  bool found = false;
  for (auto _ : state) {
    found = f.Grid()->SearchCell(smFirst, kAbsentText, TVnSearchOptions{soSkipMessage});
    Desktop().PaintPending();
  }
  if (found) state.SkipWithError("found");
}
BENCHMARK(ShowcaseSearchNotFound)->Unit(benchmark::kMillisecond)->Iterations(2);

// The last order's customer, from the top: found at that customer's first order.
void ShowcaseSearchFound(benchmark::State& state) { RunSearchFound(state, Showcase().Grid(), ShowcaseFound().Customer); }
BENCHMARK(ShowcaseSearchFound)->Unit(benchmark::kMillisecond)->Iterations(2);

void ShowcaseCtrlEnd(benchmark::State& state) {
  Showcase().Settle();
  RunCtrlEnd(state, Showcase().Grid());
}
BENCHMARK(ShowcaseCtrlEnd)->Unit(benchmark::kMillisecond)->Iterations(5);

void ShowcaseTotals(benchmark::State& state) { RunFooterTotals(state, Showcase().Grid(), "amount"); }
BENCHMARK(ShowcaseTotals)->Unit(benchmark::kMillisecond)->Iterations(5);

// Ctrl+A, then Ctrl+C: every order selected and copied to the clipboard as the grid's columns
// show them. The selection is made once (Ctrl+A is timed above); the copy is timed.
void SelectAllOrders(TShowcaseFixture& f) {
  if (f.Grid()->SelectedRows()->Count() == kShowcaseOrders) return;
  f.Settle();
  Input.Key('A', {ssCtrl});
  f.Settle();
}

// The floor of the copy: a loop over the orders (all of them are selected, in their order) that
// appends the texts the copy gives for the same cells, read from the fields by hand (the status's
// shown text, the customer's name the query holds, nothing for a picture). Next reads the one
// record it moves to, as a plain loop reads them.
String ShowcasePlainCopyTextOf(TShowcaseFixture& f) {
  TDataSet* data = f.Query();
  TVnDBGridColumns* columns = f.Grid()->Columns();
  enum TCellText { ctText, ctStatus, ctCustomer, ctNone };
  std::vector<std::pair<TField*, TCellText>> cells;
  for (Integer i = 0; i < columns->Count(); ++i) {
    const String name = columns->GetColumn(i)->FieldName();
    if (name == "status") cells.emplace_back(data->FieldByName(name), ctStatus);
    else if (name == "customer") cells.emplace_back(data->FieldByName("customer_name"), ctCustomer);
    else if (name == "product") cells.emplace_back(data->FieldByName(name), ctNone);
    else cells.emplace_back(data->FieldByName(name), ctText);
  }
  String text;
  const TBookmark current = data->GetBookmark();
  data->DisableControls();
  for (data->First(); !data->Eof(); data->Next()) {
    for (size_t k = 0; k < cells.size(); ++k) {
      if (k > 0) text += '\t';
      TField* field = cells[k].first;
      switch (cells[k].second) {
        case ctText: text += field->Text(); break;
        case ctCustomer: text += field->AsString(); break;
        case ctNone: break;
        case ctStatus: {
          const String status = field->AsString();
          text += status == "shipped" ? "Shipped" : status == "open" ? "Open" : status == "cancelled" ? "Cancelled" : status;
          break;
        }
      }
    }
    text += "\r\n";
  }
  data->GotoBookmark(current);
  data->EnableControls();
  return text;
}

void ShowcaseCopyAll(benchmark::State& state) {
  TShowcaseFixture& f = Showcase();
  SelectAllOrders(f);
  auto* clipboard = TBenchClipboard::Create();
  Clipboard()->SetBackend(clipboard);
  for (auto _ : state) Input.Key('C', {ssCtrl});
  if (f.Grid()->SelectedRows()->Count() != kShowcaseOrders) state.SkipWithError("not all selected");
  else if (clipboard->Text != ShowcasePlainCopyTextOf(f)) state.SkipWithError("not the floor's text");
  state.counters["clipboard_KiB"] = static_cast<double>(clipboard->Text.size() / 1024);
  Clipboard()->SetBackend(nullptr);
  f.Grid()->ClearSelection();
  f.Settle();
}
BENCHMARK(ShowcaseCopyAll)->Unit(benchmark::kMillisecond)->Iterations(2);

void ShowcasePlainCopyText(benchmark::State& state) {
  TShowcaseFixture& f = Showcase();
  SelectAllOrders(f);
  for (auto _ : state) {
    String text = ShowcasePlainCopyTextOf(f);
    benchmark::DoNotOptimize(text.data());
  }
  f.Grid()->ClearSelection();
  f.Settle();
}
BENCHMARK(ShowcasePlainCopyText)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- The user's path: from input to the frame that shows the result ----
//
// The same actions as a user makes them in the window, on the plain grid and on the showcase's
// main form: each input step delivered as the real window delivers its events, the loop run as
// the program runs it until the frame that shows the result (bench/UserPath.h). Wall: what the
// user waits, the grid's designed pauses (its short delays before totals and notices, which
// pass at once on the virtual clock here) counted in; CPU: the process's.

// One grid as a user works it: which of its columns each action uses.
struct TPathTarget {
  TVnDBGrid* Grid;
  TDataSet* Data;
  Integer Records;
  std::function<void()> Settle;  // outside the timing: delayed work done, keys back to the grid
  const char* CountField;        // its footer counts the records
  const char* SumField;          // its footer adds them up; edited for the totals
  const char* NameField;         // a name: the list ticked, the title clicked
  const char* ShortListField;    // a list of a few values
  const char* NumberField;       // a list of many numbers
  const char* DateField;         // the filter form
  String Found;                  // a text first shown about 92 % down
  String FoundField;
};

TPoint CellMiddle(TVnDBGrid* grid, const char* fieldName, Integer dataRow) {
  const TRect r = grid->CellRect(grid->DataToRawColumn(grid->FindColumn(fieldName)->Index()), grid->TitleOffset() + dataRow);
  return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

TPoint TitleButton(TVnDBGrid* grid, const char* fieldName) {
  const TRect title = grid->CellRect(grid->DataToRawColumn(grid->FindColumn(fieldName)->Index()), grid->TitleOffset() - 1);
  return TPoint(title.Right - 5, (title.Top + title.Bottom) / 2);
}

TPoint TitleText(TVnDBGrid* grid, const char* fieldName) {
  const TRect title = grid->CellRect(grid->DataToRawColumn(grid->FindColumn(fieldName)->Index()), grid->TitleOffset() - 1);
  return TPoint((title.Left + title.Right) / 2 - 10, (title.Top + title.Bottom) / 2);
}

VnDBFilter::TVnDBPopupFilterList* DroppedPopup(TVnDBGrid* grid) {
  for (Integer i = 0; i < grid->ComponentCount(); ++i)
    if (auto* list = dynamic_cast<VnDBFilter::TVnDBGridFilterList*>(grid->Components(i)))
      if (list->ListVisible() && list->PopupList()) return list->PopupList();
  return nullptr;
}

TCustomForm* ModalForm() {
  auto* form = dynamic_cast<TCustomForm*>(Screen ? Screen->ActiveForm() : nullptr);
  return form && form->FormState().Contains(fsModal) ? form : nullptr;
}

Variant FooterValue(TVnDBGrid* grid, const char* fieldName) { return grid->FindColumn(fieldName)->TotalFooter()->Value(); }

bool FooterCounts(TVnDBGrid* grid, const char* fieldName, Integer count) {
  const Variant value = FooterValue(grid, fieldName);
  return !value.IsEmpty() && !value.IsNull() && value.AsInteger() == count;
}

// A step a user takes a second after the one before (never half of a double click).
userpath::TInputStep Click(TControl* control, TPoint at, TShiftState shift = {}) {
  return [=] { Input.Click(control, at, mbLeft, shift); };
}
userpath::TInputStep Key(Word key, TShiftState shift = {}) {
  return [=] { Input.Key(key, shift); };
}
userpath::TInputStep Type(const String& text) {
  return [=] { Input.Type(text); };
}

// Runs untimed steps (the way to the action) to the frame.
void Prepare(const std::vector<userpath::TInputStep>& steps, const std::function<bool()>& shown = nullptr) {
  userpath::TUserPath path;
  path.Run(steps, shown);
}

// Counts the grid's totals calculations while it lives; the grid's own handler still runs.
class TTotalsCount {
 public:
  explicit TTotalsCount(TVnDBGrid* grid) : FGrid(grid) {
    if (!FGrid) return;
    FSaved = FGrid->OnTotalsUpdated;
    FGrid->OnTotalsUpdated = TNotifyEvent([this](TObject* sender) {
      ++FCount;
      if (FSaved) FSaved(sender);
    });
  }
  ~TTotalsCount() {
    if (FGrid) FGrid->OnTotalsUpdated = FSaved;
  }
  TTotalsCount(const TTotalsCount&) = delete;
  TTotalsCount& operator=(const TTotalsCount&) = delete;
  int Count() const { return FCount; }

 private:
  TVnDBGrid* FGrid;
  TNotifyEvent FSaved;
  int FCount = 0;
};

// Times steps to the frame where shown() holds; the other figures go in counters. With
// totalsOf, the steps change the grid's data: the path ends only at a frame after the grid's
// footer was calculated again (the grid delays that calculation a moment, DelayInterval ms,
// counted in the wall time as the loop's wait).
void TimePath(benchmark::State& state, const std::vector<userpath::TInputStep>& steps,
              const std::function<bool()>& shown = nullptr, const std::function<void()>& done = nullptr,
              TVnDBGrid* totalsOf = nullptr) {
  if (state.error_occurred()) return;
  TTotalsCount totals(totalsOf);
  const std::function<bool()> result = [&] { return (!totalsOf || totals.Count() > 0) && (!shown || shown()); };
  state.ResumeTiming();
  userpath::TUserPath path;
  const userpath::TPathTime t = path.Run(steps, result, done, 30000);
  state.PauseTiming();
  state.SetIterationTime(t.WallMs / 1000.0);
  state.counters["waited_ms"] = t.WaitedMs;
  state.counters["path_cpu_ms"] = t.CpuMs;
  state.counters["frames"] = t.Frames;
  if (!t.Shown) {
    std::fprintf(stderr, "the result never showed in %.0f ms\n", t.WallMs);
    state.SkipWithError("the result never showed");
  }
}

// Runs body once per iteration with the timing paused around everything but TimePath.
template <class TBody>
void PathLoop(benchmark::State& state, const TPathTarget& t, TBody body) {
  for (auto _ : state) {
    state.PauseTiming();
    Input.Wait(1000);
    t.Settle();
    body();
    if (state.error_occurred()) break;
    t.Settle();
    state.ResumeTiming();
  }
}

void PathTick(benchmark::State& state, const TPathTarget& t) {
  if (!FilterListInstalled(state)) return;
  Integer ticked = 0;
  PathLoop(state, t, [&] {
    Prepare({Click(t.Grid, TitleButton(t.Grid, t.NameField))}, [&] { return DroppedPopup(t.Grid) != nullptr; });
    VnDBFilter::TVnDBPopupFilterList* popup = DroppedPopup(t.Grid);
    if (!popup) {
      state.SkipWithError("no list dropped down");
      return;
    }
    const TRect box = popup->CellRect(popup->DataToRawColumn(VnDBFilter::TVnDBPopupFilterList::CheckCol), popup->TitleOffset());
    // The list applies its ticks itself: the grid shows the ticked name's records under it.
    TimePath(
        state, {Click(popup, TPoint((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2))},
        [&] { return t.Data->RecordCount() < t.Records && FooterCounts(t.Grid, t.CountField, t.Data->RecordCount()); },
        nullptr, t.Grid);
    ticked = t.Grid->FindColumn(t.NameField)->FilterList()->Count();
    Prepare({Key(VK_ESCAPE)});
    t.Grid->FilterGrid()->ClearAutoFilter({fsFilterList, fsFilterForm});
  });
  state.counters["ticked"] = ticked;
}

void PathOpenList(benchmark::State& state, const TPathTarget& t, const char* field) {
  if (!FilterListInstalled(state)) return;
  PathLoop(state, t, [&] {
    TimePath(state, {Click(t.Grid, TitleButton(t.Grid, field))}, [&] { return DroppedPopup(t.Grid) != nullptr; });
    Prepare({Key(VK_ESCAPE)});
  });
}

void PathFilterForm(benchmark::State& state, const TPathTarget& t) {
  if (!GridClassHooks().FilterFormClass) {
    state.SkipWithError("no filter form installed");
    return;
  }
  TVnColumnTitle* title = t.Grid->FindColumn(t.DateField)->Title();
  const auto filters = title->AutoFilters();
  title->SetAutoFilters({fsFilterForm});
  PathLoop(state, t, [&] {
    TimePath(state, {Click(t.Grid, TitleButton(t.Grid, t.DateField))}, [] { return ModalForm() != nullptr; },
             [] { ModalForm()->SetModalResult(mrCancel); });
  });
  title->SetAutoFilters(filters);
}

void PathSearchAbsent(benchmark::State& state, const TPathTarget& t) {
  PathLoop(state, t, [&] {
    Prepare({Key(VK_HOME, {ssCtrl})});
    // Not found, from the top after the last record: the message says so.
    TimePath(state, {Key('F', {ssCtrl}), Type(kAbsentText), Key(VK_F3)}, [] { return ModalForm() != nullptr; },
             [] { ModalForm()->SetModalResult(mrOk); });
    if (std::getenv("PATH_TRACE"))
      std::fprintf(stderr, "search: panel %d focused %d record %d\n", t.Grid->SearchPanelVisible(), t.Grid->SearchPanelFocused(),
                   t.Data->RecNo());
    Prepare({Key(VK_ESCAPE)});
  });
}

void PathSearchFound(benchmark::State& state, const TPathTarget& t) {
  Integer record = 0;
  PathLoop(state, t, [&] {
    Prepare({Key(VK_HOME, {ssCtrl}), Key('F', {ssCtrl}), Type(t.Found)});
    TimePath(state, {Key(VK_F3)}, [&] { return t.Data->FieldByName(t.FoundField)->AsString() == t.Found; });
    record = t.Data->RecNo();
    Prepare({Key(VK_ESCAPE)});
  });
  state.counters["record"] = record;
}

void PathSort(benchmark::State& state, const TPathTarget& t, const std::function<String()>& sort) {
  PathLoop(state, t, [&] {
    t.Grid->SetOrderFields(String());
    t.Settle();
    TimePath(state, {Click(t.Grid, TitleText(t.Grid, t.NameField))}, [&] { return !sort().empty(); }, nullptr, t.Grid);
  });
  t.Grid->SetOrderFields(String());
  t.Settle();
}

void PathCtrlEnd(benchmark::State& state, const TPathTarget& t) {
  PathLoop(state, t, [&] {
    Prepare({Key(VK_HOME, {ssCtrl})});
    TimePath(state, {Key(VK_END, {ssCtrl})}, [&] { return t.Data->Eof(); });
  });
  Prepare({Key(VK_HOME, {ssCtrl})});
}

// The column selected, which scrolls it into view, and painted.
void ShowColumn(TVnDBGrid* grid, const char* fieldName) {
  grid->SetSelectedField(grid->DataSource()->DataSet()->FieldByName(fieldName));
  Desktop().PaintPending();
}

// The first record's amount typed over, Enter and Down: the record is posted (the plain grid
// posts when the row is left, the showcase already on Enter; Down ends the path the same way on
// both) and the footer adds up again. Put back untimed.
void PathTotalsAfterEdit(benchmark::State& state, const TPathTarget& t) {
  TVnColumnTotalValue* sum = t.Grid->FindColumn(t.SumField)->TotalFooter();
  PathLoop(state, t, [&] {
    Prepare({Key(VK_HOME, {ssCtrl})});
    const String old = t.Data->FieldByName(t.SumField)->AsString();
    const Variant before = sum->Value();
    // The amount's column selected first, which scrolls it into view: in the showcase's window its
    // cell ends at the grid's right edge, and a press there scrolls on and selects the next column.
    ShowColumn(t.Grid, t.SumField);
    Prepare({Click(t.Grid, CellMiddle(t.Grid, t.SumField, 0))});
    if (std::getenv("PATH_TRACE")) {
      TWinControl* active = Screen->ActiveControl();
      std::fprintf(stderr, "totals: clicked, column '%s' editing %d read-only %d active %s grid %d,%d %dx%d\n",
                   t.Grid->SelectedField() ? t.Grid->SelectedField()->FieldName().c_str() : "-", t.Grid->EditorMode(),
                   t.Grid->ReadOnly(), active ? active->ClassName().c_str() : "-", static_cast<int>(t.Grid->Left()), static_cast<int>(t.Grid->Top()), static_cast<int>(t.Grid->Width()), static_cast<int>(t.Grid->Height()));
    }
    TimePath(
        state, {Type("7"), Key(VK_RETURN), Key(VK_DOWN)},
        [&] { return t.Data->State() == dsBrowse && !sum->Value().IsEmpty() && !VarSameValue(sum->Value(), before); },
        nullptr, t.Grid);
    if (std::getenv("PATH_TRACE"))
      std::fprintf(stderr, "totals: state %d field '%s' was '%s' sum before '%s' now '%s' editing %d focused %d record %d\n",
                   static_cast<int>(t.Data->State()), t.Data->FieldByName(t.SumField)->AsString().c_str(), old.c_str(),
                   VarToStr(before).c_str(), VarToStr(sum->Value()).c_str(), t.Grid->EditorMode(), t.Grid->Focused(),
                   t.Data->RecNo());
    Prepare({Key(VK_HOME, {ssCtrl})});
    if (std::getenv("PATH_TRACE"))
      std::fprintf(stderr, "totals: first record now '%s', footer '%s'\n", t.Data->FieldByName(t.SumField)->AsString().c_str(),
                   VarToStr(sum->Value()).c_str());
    ShowColumn(t.Grid, t.SumField);
    Prepare({Click(t.Grid, CellMiddle(t.Grid, t.SumField, 0))});
    Prepare({Type(old), Key(VK_RETURN), Key(VK_DOWN)});
    if (t.Data->State() != dsBrowse) t.Data->Post();
  });
}

void PathClearAutoFilter(benchmark::State& state, const TPathTarget& t) {
  if (!FilterListInstalled(state)) return;
  TVnColumn* column = t.Grid->FindColumn(t.ShortListField);
  PathLoop(state, t, [&] {
    // One value of the short list ticked and applied.
    Prepare({Click(t.Grid, TitleButton(t.Grid, t.ShortListField))}, [&] { return DroppedPopup(t.Grid) != nullptr; });
    if (VnDBFilter::TVnDBPopupFilterList* popup = DroppedPopup(t.Grid)) {
      const TRect box = popup->CellRect(popup->DataToRawColumn(VnDBFilter::TVnDBPopupFilterList::CheckCol), popup->TitleOffset());
      Prepare({Click(popup, TPoint((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2))},
              [&] { return t.Data->RecordCount() < t.Records; });
      Prepare({Key(VK_ESCAPE)});
    }
    if (column->FilterList()->Count() == 0) {
      state.SkipWithError("nothing filtered");
      return;
    }
    // The tool menu by a right click on a row, then Auto Filter > Clear.
    auto menu = [&] { return dynamic_cast<VnDBToolMenu::TVnDBGridToolMenu*>(t.Grid->GetToolMenu()); };
    Prepare({[&] { Input.Click(t.Grid, CellMiddle(t.Grid, t.NameField, 0), mbRight); }},
            [&] { return menu() && menu()->IsShowing(); });
    if (!menu() || !menu()->IsShowing()) {
      // The next actions must find every record again.
      t.Grid->FilterGrid()->ClearAutoFilter({fsFilterList, fsFilterForm});
      state.SkipWithError("no tool menu");
      return;
    }
    auto middle = [](const TRect& r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); };
    TMenuItem* clear = menu()->AutoFilterClearMenuItem();
    TimePath(state,
             {[&] { Input.MoveTo(middle(menu()->ItemScreenRect(clear->Parent()))); },
              [&] { Input.Click(middle(menu()->ItemScreenRect(clear))); }},
             [&] { return t.Data->RecordCount() == t.Records && FooterCounts(t.Grid, t.CountField, t.Records); },
             nullptr, t.Grid);
  });
}

// The tool menu by a right click on the first row, then one of its commands: the records read
// again (Refresh), or read after the menu's Close (Open), to the frame with the rows and the
// footer's new totals.
void PathToolMenuRead(benchmark::State& state, const TPathTarget& t, bool refresh) {
  using VnDBToolMenu::TVnDBGridToolMenu;
  auto menu = [&] { return dynamic_cast<TVnDBGridToolMenu*>(t.Grid->GetToolMenu()); };
  auto middle = [](const TRect& r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); };
  auto openMenu = [&] {
    Prepare({[&] { Input.Click(t.Grid, CellMiddle(t.Grid, t.NameField, 0), mbRight); }},
            [&] { return menu() && menu()->IsShowing(); });
    return menu() && menu()->IsShowing();
  };
  PathLoop(state, t, [&] {
    if (!refresh) {
      if (!openMenu() || !menu()->CloseMenuItem()->Enabled()) {
        state.SkipWithError("no Close in the tool menu");
        return;
      }
      Prepare({[&] { Input.Click(middle(menu()->ItemScreenRect(menu()->CloseMenuItem()))); }},
              [&] { return !t.Data->Active(); });
    }
    TMenuItem* item = openMenu() ? (refresh ? menu()->RefreshMenuItem() : menu()->OpenMenuItem()) : nullptr;
    if (!item || !item->Enabled() || !item->Visible()) {
      state.SkipWithError(refresh ? "no Refresh in the tool menu" : "no Open in the tool menu");
      if (!t.Data->Active()) t.Data->Open();
      return;
    }
    TimePath(state, {[&] { Input.Click(middle(menu()->ItemScreenRect(item))); }},
             [&] { return t.Data->Active() && FooterCounts(t.Grid, t.CountField, t.Records); }, nullptr, t.Grid);
  });
}

const TFoundTarget& ShowcaseFound() {
  static const TFoundTarget found = [] {
    TFoundTarget target;
    EachRow(Showcase().Db(),
            "SELECT c.name, o.first FROM customers c JOIN (SELECT customer, min(id) AS first FROM orders GROUP BY customer) o "
            "ON o.customer = c.id ORDER BY abs(o.first - 920000) LIMIT 1",
            [&](sqlite3_stmt* row) {
              target.Customer = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
              target.Record = static_cast<Integer>(sqlite3_column_int64(row, 1));  // orders run by number from 1
            });
    return target;
  }();
  return found;
}

// The plain grid's name first shown at the record (the names are random: nearly all first shown).
String PlainNameFirstAt(Integer record) {
  const std::vector<std::string>& names = PeerRows().Names;
  for (size_t at = static_cast<size_t>(std::max<Integer>(record, 1)) - 1; at < names.size(); ++at)
    if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(at), names[at]) ==
        names.begin() + static_cast<std::ptrdiff_t>(at))
      return names[at];
  return names.back();
}

TPathTarget& PlainPath() {
  static TPathTarget target = [] {
    TUserFixture& f = Fixture();
    TPathTarget t{f.Host->Grid, f.Query, kUserRecords, [] {}, "ID", "Amount", "Name", "Category", "Amount", "Day",
                  PlainNameFirstAt(ShowcaseFound().Record), "Name"};
    t.Settle = [&f] {
      f.Host->Top()->BringToFront();
      f.Host->Settle();
    };
    // Filter buttons in the titles and F3 going on from the top after the last record, as in the
    // showcase.
    f.Host->Grid->FilterGrid()->SetAutoFilter(true);
    f.Host->Grid->Search()->SetOptions({soWrapAround});
    f.Host->Grid->SetPopupToolMenu(true);  // a right click opens the tool menu
    return t;
  }();
  return target;
}

TPathTarget& ShowcasePath() {
  static TPathTarget target = [] {
    TShowcaseFixture& f = Showcase();
    TPathTarget t{f.Grid(), f.Query(), kShowcaseOrders, [] {}, "order_no", "amount", "customer", "status", "amount",
                  "order_date", String(), "customer_name"};
    t.Settle = [&f] {
      f.Form->BringToFront();
      f.Settle();
    };
    t.Found = ShowcaseFound().Customer;
    return t;
  }();
  return target;
}

#define PATH_BENCHMARK(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime()

void PathPlainTick(benchmark::State& state) { PathTick(state, PlainPath()); }
PATH_BENCHMARK(PathPlainTick);
void PathShowcaseTick(benchmark::State& state) { PathTick(state, ShowcasePath()); }
PATH_BENCHMARK(PathShowcaseTick);
void PathPlainSearchAbsent(benchmark::State& state) { PathSearchAbsent(state, PlainPath()); }
PATH_BENCHMARK(PathPlainSearchAbsent);
void PathShowcaseSearchAbsent(benchmark::State& state) { PathSearchAbsent(state, ShowcasePath()); }
PATH_BENCHMARK(PathShowcaseSearchAbsent);
void PathPlainSearchFound(benchmark::State& state) { PathSearchFound(state, PlainPath()); }
PATH_BENCHMARK(PathPlainSearchFound);
void PathShowcaseSearchFound(benchmark::State& state) { PathSearchFound(state, ShowcasePath()); }
PATH_BENCHMARK(PathShowcaseSearchFound);
void PathPlainListNumber(benchmark::State& state) { PathOpenList(state, PlainPath(), "Amount"); }
PATH_BENCHMARK(PathPlainListNumber);
void PathShowcaseListNumber(benchmark::State& state) { PathOpenList(state, ShowcasePath(), "amount"); }
PATH_BENCHMARK(PathShowcaseListNumber);
void PathPlainClear(benchmark::State& state) { PathClearAutoFilter(state, PlainPath()); }
PATH_BENCHMARK(PathPlainClear);
void PathShowcaseClear(benchmark::State& state) { PathClearAutoFilter(state, ShowcasePath()); }
PATH_BENCHMARK(PathShowcaseClear);
void PathPlainListName(benchmark::State& state) { PathOpenList(state, PlainPath(), "Name"); }
PATH_BENCHMARK(PathPlainListName);
void PathShowcaseListName(benchmark::State& state) { PathOpenList(state, ShowcasePath(), "customer"); }
PATH_BENCHMARK(PathShowcaseListName);
void PathPlainListShort(benchmark::State& state) { PathOpenList(state, PlainPath(), "Category"); }
PATH_BENCHMARK(PathPlainListShort);
void PathShowcaseListShort(benchmark::State& state) { PathOpenList(state, ShowcasePath(), "status"); }
PATH_BENCHMARK(PathShowcaseListShort);
void PathPlainFilterForm(benchmark::State& state) { PathFilterForm(state, PlainPath()); }
PATH_BENCHMARK(PathPlainFilterForm);
void PathShowcaseFilterForm(benchmark::State& state) { PathFilterForm(state, ShowcasePath()); }
PATH_BENCHMARK(PathShowcaseFilterForm);
void PathPlainSort(benchmark::State& state) { PathSort(state, PlainPath(), [] { return Fixture().Query->Sort(); }); }
PATH_BENCHMARK(PathPlainSort);
void PathShowcaseSort(benchmark::State& state) { PathSort(state, ShowcasePath(), [] { return Showcase().Query()->Sort(); }); }
PATH_BENCHMARK(PathShowcaseSort);
void PathPlainMenuOpen(benchmark::State& state) { PathToolMenuRead(state, PlainPath(), false); }
PATH_BENCHMARK(PathPlainMenuOpen);
void PathShowcaseMenuOpen(benchmark::State& state) { PathToolMenuRead(state, ShowcasePath(), false); }
PATH_BENCHMARK(PathShowcaseMenuOpen);
void PathPlainMenuRefresh(benchmark::State& state) { PathToolMenuRead(state, PlainPath(), true); }
PATH_BENCHMARK(PathPlainMenuRefresh);
void PathShowcaseMenuRefresh(benchmark::State& state) { PathToolMenuRead(state, ShowcasePath(), true); }
PATH_BENCHMARK(PathShowcaseMenuRefresh);
void PathPlainCtrlEnd(benchmark::State& state) { PathCtrlEnd(state, PlainPath()); }
PATH_BENCHMARK(PathPlainCtrlEnd);
void PathShowcaseCtrlEnd(benchmark::State& state) { PathCtrlEnd(state, ShowcasePath()); }
PATH_BENCHMARK(PathShowcaseCtrlEnd);
void PathPlainTotals(benchmark::State& state) { PathTotalsAfterEdit(state, PlainPath()); }
PATH_BENCHMARK(PathPlainTotals);
void PathShowcaseTotals(benchmark::State& state) { PathTotalsAfterEdit(state, ShowcasePath()); }
PATH_BENCHMARK(PathShowcaseTotals);

// The program's start: the main form made and shown over the million orders, to the frame with
// the grid's rows and the footer's count of them (a second form beside the benchmark's own, freed
// afterwards).
void PathShowcaseStart(benchmark::State& state) {
  TShowcaseFixture& f = Showcase();
  for (auto _ : state) {
    state.PauseTiming();
    showcase::TShowcaseForm* form = nullptr;
    std::string message;
    bool opened = false;
    TimePath(state, {[&] {
               form = NewShowcaseForm();
               opened = form->OpenSampleDatabase(f.Path, message, kShowcaseOrders);
             }},
             [&] {
               return form && form->GridPage()->Grid()->HandleAllocated() &&
                      FooterCounts(form->GridPage()->Grid(), "order_no", kShowcaseOrders);
             });
    if (!opened && !state.error_occurred()) state.SkipWithError(message.c_str());
    if (form) {
      form->GridPage()->Grid()->Settings()->SetActive(false);  // its layout file left as it was
      vcl::Free(form);
    }
    f.Settle();
    if (state.error_occurred()) break;
    state.ResumeTiming();
  }
}
PATH_BENCHMARK(PathShowcaseStart)->Iterations(1);

// ---- The table ----

// One line of the table: our benchmark on the plain dataset, the same action on the showcase's
// grid, the floor, and the Qt peer's figure with the value it recorded on this kind of machine
// (CPU ms in results-1000000.txt; 0: the peer has none).
constexpr const char* kFirstFrameFigure = "h_view_setmodel_first_frame_n1000000";

struct TActionLine {
  const char* Action;
  const char* Ours;
  const char* Showcase;
  const char* Floor;
  const char* FloorName;
  const char* QtFigure;
  double QtRecorded;
};

const TActionLine kActionLines[] = {
    {"open 1,000,000 records", "OpenRecords", "ShowcaseOpen", "SQLiteReadAll", "SQLite read all", nullptr, 0},
    {"showcase query stepped", nullptr, "SQLiteStepShowcaseQuery", nullptr, nullptr, nullptr, 0},
    {"first paint", "FirstPaint", "ShowcaseFirstPaint", nullptr, nullptr, kFirstFrameFigure, 27.553},
    {"title click, 1 key", "ClickSortOneKey", "ShowcaseClickSort", "StdSortOneKey", "std::stable_sort", "h_click_sort_name_frame_n1000000", 4758.170},
    {"Ctrl+click, 2nd key", "ClickSortTwoKeys", nullptr, "StdSortTwoKeys", "std::stable_sort", "c_sort_cat_amountdesc_lessthan", 3451.972},
    {"search, not found", "SearchNotFound", "ShowcaseSearchNotFound", "SQLiteSearchScan", "SQLite instr scan", "g_match_absent_from0_wrap", 39.518},
    {"search, found", "SearchFound", "ShowcaseSearchFound", nullptr, nullptr, nullptr, 0},
    {"footer totals", "FooterTotals", "ShowcaseTotals", "SQLiteCountSum", "SQLite count, sum", "f_total_amount_model_data", 18.862},
    {"Ctrl+End", "CtrlEnd", "ShowcaseCtrlEnd", nullptr, nullptr, nullptr, 0},
    {"Ctrl+A select all", "CtrlASelectAll", nullptr, "SQLiteRowIds", "SQLite rowids", nullptr, 0},
    {"Ctrl+C 100,000 rows", "CtrlCCopyRows", nullptr, "SQLiteCopyText", "SQLite rows as text", nullptr, 0},
    {"filter list, Name (lookup)", "OpenFilterListName", "ShowcaseFilterListName", "SQLiteDistinctName", "SQLite DISTINCT", "e_distinct_name_qset_sorted_list", 1866.088},
    {"filter list, Category (Status: pick list)", "OpenFilterListCategory", "ShowcaseFilterListStatus", "SQLiteDistinctCategory", "SQLite DISTINCT", "e_distinct_category_qset", 59.463},
    {"filter list, Amount", "OpenFilterListAmount", "ShowcaseFilterListAmount", "SQLiteDistinctAmount", "SQLite DISTINCT", nullptr, 0},
    {"tick and refilter", "TickAndRefilter", "ShowcaseTickAndRefilter", "SQLiteFilterRowIds", "SQLite WHERE", "d_filter_custom_live_invalidate", 47.538},
    {"search panel, filter rows", "SearchFilterRows", "ShowcaseSearchFilterRows", "SQLiteSearchFilterRowIds", "SQLite instr WHERE", nullptr, 0},
    {"filter form (Day / Date)", "FilterFormDay", "ShowcaseFilterForm", nullptr, nullptr, nullptr, 0},
    {"tree view activation", "TreeViewActivation", nullptr, "StdSortTreeKeys", "std::sort keys", nullptr, 0},
};

struct TFigure {
  double Ms = 0;      // CPU time
  double WallMs = 0;
  double Load = 0;    // the one-minute load average when the figure was taken
  double WaitedMs = 0;  // the user's path: of the wall time, the loop waiting for the grid's pauses
  bool Median = false;
  std::string Error;  // the run was skipped: why
};

double OneMinuteLoad() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

// Keeps every benchmark's time per iteration (ms) under its name. With --benchmark_repetitions the
// median stands for the benchmark; the other aggregates (mean, stddev, cv) are not its time.
class TFigureCollector : public benchmark::BenchmarkReporter {
 public:
  std::map<std::string, TFigure> Figures;
  std::map<std::string, long long> ResidentAfterKiB;  // the process's resident memory after each benchmark
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // The clipboard's text is counted apart: the resident memory an action leaves is measured
      // without it.
      ResidentAfterKiB[run.run_name.function_name] = ResidentKiB() - ClipboardTextKiB;
      const bool aggregate = run.run_type == Run::RT_Aggregate;
      if (aggregate && run.aggregate_name != "median") continue;
      TFigure& figure = Figures[run.run_name.function_name];  // without "/iterations:N"
      if (figure.Median && !aggregate) continue;
      if (run.error_occurred)
        figure.Error = run.error_message;
      else {
        figure.Ms = run.GetAdjustedCPUTime();
        figure.WallMs = run.GetAdjustedRealTime();
        if (const auto waited = run.counters.find("waited_ms"); waited != run.counters.end())
          figure.WaitedMs = waited->second.value;
      }
      figure.Median = aggregate;
      figure.Load = OneMinuteLoad();
      std::fprintf(stderr, "%-34s cpu %10.3f ms  wall %10.3f ms  load %.2f  rss %.0f MiB (%s) %s", run.benchmark_name().c_str(),
                   figure.Ms, figure.WallMs, figure.Load, static_cast<double>(ResidentAfterKiB[run.run_name.function_name]) / 1024.0,
                   HeapText().c_str(), run.error_message.c_str());
      for (const auto& [name, counter] : run.counters) std::fprintf(stderr, " %s %.1f", name.c_str(), counter.value);
      std::fprintf(stderr, "\n");
    }
    // A floor's own leftovers (std::stable_sort's buffer, SQLite's result texts) stay in the heap
    // as free room once its figure is taken: handed back, they are not counted as the next
    // action's.
    if (!runs.empty() && IsFloor(runs.front().run_name.function_name)) malloc_trim(0);
  }

 private:
  static bool IsFloor(const std::string& name) {
    if (name == "SQLiteStepShowcaseQuery") return true;
    return std::any_of(std::begin(kActionLines), std::end(kActionLines),
                       [&](const TActionLine& line) { return line.Floor && name == line.Floor; });
  }
};

// The CPU times of a qt_grid_peer run: "<name> <wall ms> cpu=<ms> ..." lines; "#" lines and the
// JSON line are skipped.
std::map<std::string, double> ReadQtResults(const std::string& path) {
  std::map<std::string, double> figures;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line[0] == '{') continue;
    std::istringstream words(line);
    std::string name, wall, cpu;
    if (words >> name >> wall >> cpu && cpu.rfind("cpu=", 0) == 0) figures[name] = std::atof(cpu.c_str() + 4);
  }
  return figures;
}

std::string Ms(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, ms >= 100 ? "%.0f" : ms >= 10 ? "%.1f" : "%.2f", ms);
  return text;
}

std::string Ratio(double a, double b) {
  if (a <= 0 || b <= 0) return "";
  char text[32];
  const double ratio = a / b;
  std::snprintf(text, sizeof text, ratio >= 10 ? "%.0fx" : ratio >= 1 ? "%.1fx" : "%.2fx", ratio);
  return text;
}

void PrintTable(const std::map<std::string, TFigure>& figures, const std::map<std::string, double>& qt, bool qtLive) {
  auto figure = [&](const char* name) -> const TFigure* {
    if (!name) return nullptr;
    const auto found = figures.find(name);
    return found == figures.end() ? nullptr : &found->second;
  };
  auto ran = [](const TFigure* f) { return f && f->Error.empty(); };
  auto shown = [&](const TFigure* f) {
    if (!f) return std::string("-");
    return f->Error.empty() ? Ms(f->Ms) : "n/a (" + f->Error + ")";
  };
  std::printf("| action | plain ms | showcase ms | showcase/plain | floor | floor ms | plain/floor | Qt 5 ms | Qt/plain | load |\n");
  std::printf("|---|---:|---:|---:|---|---:|---:|---:|---:|---:|\n");
  for (const TActionLine& line : kActionLines) {
    const TFigure* ours = figure(line.Ours);
    const TFigure* mine = figure(line.Showcase);
    const TFigure* floor = figure(line.Floor);
    if (!ours && !mine) continue;  // left out by --benchmark_filter
    std::string qtText = "n/a";
    double qtMs = 0;
    if (line.QtFigure) {
      const auto found = qt.find(line.QtFigure);
      if (qtLive && found != qt.end()) {
        qtMs = found->second;
        qtText = Ms(qtMs);
      } else if (line.QtRecorded > 0) {
        qtMs = line.QtRecorded;
        qtText = Ms(qtMs) + " rec";
      }
    }
    std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %.2f |\n", line.Action, shown(ours).c_str(),
                shown(mine).c_str(), ran(ours) && ran(mine) ? Ratio(mine->Ms, ours->Ms).c_str() : "",
                line.FloorName ? line.FloorName : "-", ran(floor) ? Ms(floor->Ms).c_str() : "-",
                ran(ours) && ran(floor) ? Ratio(ours->Ms, floor->Ms).c_str() : "", qtText.c_str(),
                ran(ours) ? Ratio(qtMs, ours->Ms).c_str() : "", (ours ? ours : mine)->Load);
  }
  const TFigure* open = figure("ShowcaseOpen");
  const TFigure* stepped = figure("SQLiteStepShowcaseQuery");
  if (ran(open) && ran(stepped))
    std::printf("\nThe showcase's open against stepping its query alone: %s\n", Ratio(open->Ms, stepped->Ms).c_str());
  const TFigure* copy = figure("ShowcaseCopyAll");
  const TFigure* copyFloor = figure("ShowcasePlainCopyText");
  if (ran(copy) && ran(copyFloor))
    std::printf("The showcase's Ctrl+C of all its orders: %s, its plain loop %s: %s\n", Ms(copy->Ms).c_str(),
                Ms(copyFloor->Ms).c_str(), Ratio(copy->Ms, copyFloor->Ms).c_str());
}

// One line of the user's path table: the call-level figure of the showcase, the path on the
// showcase's main form and on the plain grid.
struct TPathLine {
  const char* Action;
  const char* Call;
  const char* Showcase;
  const char* Plain;
};

const TPathLine kPathLines[] = {
    {"tick one name in the Name list, OK, to rows and footer", "ShowcaseTickAndRefilter", "PathShowcaseTick", "PathPlainTick"},
    {"Ctrl+F a name that does not exist, F3", "ShowcaseSearchNotFound", "PathShowcaseSearchAbsent", "PathPlainSearchAbsent"},
    {"F3 for a name first shown about 92 % down", "ShowcaseSearchFound", "PathShowcaseSearchFound", "PathPlainSearchFound"},
    {"Amount filter list opens", "ShowcaseFilterListAmount", "PathShowcaseListNumber", "PathPlainListNumber"},
    {"Auto Filter > Clear", nullptr, "PathShowcaseClear", "PathPlainClear"},
    {"Name filter list opens", "ShowcaseFilterListName", "PathShowcaseListName", "PathPlainListName"},
    {"Status (Category) filter list opens", "ShowcaseFilterListStatus", "PathShowcaseListShort", "PathPlainListShort"},
    {"filter form opens", "ShowcaseFilterForm", "PathShowcaseFilterForm", "PathPlainFilterForm"},
    {"title click sorts by the name", "ShowcaseClickSort", "PathShowcaseSort", "PathPlainSort"},
    {"Ctrl+End", "ShowcaseCtrlEnd", "PathShowcaseCtrlEnd", "PathPlainCtrlEnd"},
    {"amount typed, Enter, Down, to the footer's new sum", "ShowcaseTotals", "PathShowcaseTotals", "PathPlainTotals"},
    {"tool menu Open, to rows and footer", "ShowcaseOpen", "PathShowcaseMenuOpen", "PathPlainMenuOpen"},
    {"tool menu Refresh, to rows and footer", nullptr, "PathShowcaseMenuRefresh", "PathPlainMenuRefresh"},
    {"start to the footer's count (plain: tool menu Open)", "ShowcaseOpen", "PathShowcaseStart", "PathPlainMenuOpen"},
};

void PrintPathTable(const std::map<std::string, TFigure>& figures) {
  auto figure = [&](const char* name) -> const TFigure* {
    if (!name) return nullptr;
    const auto found = figures.find(name);
    return found == figures.end() ? nullptr : &found->second;
  };
  auto ran = [](const TFigure* f) { return f && f->Error.empty(); };
  auto cell = [&](const TFigure* f, double ms) {
    if (!f) return std::string("-");
    return f->Error.empty() ? Ms(ms) : "n/a (" + f->Error + ")";
  };
  bool any = false;
  for (const TPathLine& line : kPathLines) any = any || figure(line.Showcase) || figure(line.Plain);
  if (!any) return;
  std::printf("\nThe user's path: input to the frame that shows the result (wall ms, the grid's pauses counted in; "
              "CPU ms of the process)\n\n");
  std::printf("| action | call-level showcase CPU | path showcase wall | of it pauses | path showcase CPU | path plain wall "
              "| showcase/plain | load |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const TPathLine& line : kPathLines) {
    const TFigure* call = figure(line.Call);
    const TFigure* mine = figure(line.Showcase);
    const TFigure* plain = figure(line.Plain);
    if (!mine && !plain) continue;
    const bool plainIsCall = std::strncmp(line.Plain, "Path", 4) != 0;
    const double plainMs = plain ? (plainIsCall ? plain->Ms : plain->WallMs) : 0;
    std::printf("| %s | %s | %s | %s | %s | %s | %s | %.2f |\n", line.Action, cell(call, call ? call->Ms : 0).c_str(),
                cell(mine, mine ? mine->WallMs : 0).c_str(), cell(mine, mine ? mine->WaitedMs : 0).c_str(),
                cell(mine, mine ? mine->Ms : 0).c_str(), cell(plain, plainMs).c_str(),
                ran(mine) && ran(plain) ? Ratio(mine->WallMs, plainMs).c_str() : "", (mine ? mine : plain)->Load);
  }
}

// The process's first open (the fixture's), beside the floor of this run.
void PrintFirstOpen(const std::map<std::string, TFigure>& figures, double load) {
  const auto floor = figures.find("SQLiteReadAll");
  const bool ran = floor != figures.end() && floor->second.Error.empty();
  std::printf("| open, the process's first | %s | | | SQLite read all | %s | %s | n/a | | %.2f |\n",
              Ms(Fixture().FirstOpenMs).c_str(), ran ? Ms(floor->second.Ms).c_str() : "-",
              ran ? Ratio(Fixture().FirstOpenMs, floor->second.Ms).c_str() : "", load);
}

// The actions on the plain grid's records (their memory is the records' and the grid's alone).
const char* const kPlainActions[] = {"OpenRecords", "FirstPaint", "ClickSortOneKey", "ClickSortTwoKeys", "SearchNotFound",
                                     "FooterTotals", "CtrlASelectAll", "CtrlCCopyRows", "OpenFilterListName",
                                     "OpenFilterListCategory", "TickAndRefilter", "SearchFilterRows", "OpenFilterListAmount", "FilterFormDay",
                                     "CtrlEnd"};

void PrintMemory(double load, const std::map<std::string, long long>& residentAfter) {
  const TUserFixture& f = Fixture();
  const double dataSet = static_cast<double>(f.DataSetKiB) / 1024.0;
  const double grid = static_cast<double>(f.GridKiB) / 1024.0;
  std::printf("| resident memory, MiB | %.0f | | | dataset alone | %.0f | %s | n/a | | %.2f |\n", grid, dataSet,
              Ratio(grid, dataSet).c_str(), load);
  // After each action on the plain grid: what it left held (buffers it made and kept).
  double most = 0;
  const char* mostAfter = nullptr;
  for (const char* name : kPlainActions)
    if (const auto found = residentAfter.find(name); found != residentAfter.end()) {
      const double mib = static_cast<double>(found->second - f.BeforeOpenKiB) / 1024.0;
      if (mib > most) {
        most = mib;
        mostAfter = name;
      }
    }
  if (mostAfter)
    std::printf("| resident memory after the actions, the most, MiB | %.0f (after %s) | | | dataset alone | %.0f | %s | n/a | | "
                "%.2f |\n",
                most, mostAfter, dataSet, Ratio(most, dataSet).c_str(), load);
  std::fprintf(stderr, "the clipboard's text after the copy, counted apart from what the actions leave: %.1f MiB\n",
               static_cast<double>(ClipboardTextKiB) / 1024.0);
  std::fprintf(stderr, "resident memory added (MiB):");
  for (const auto& [name, kib] : f.StepKiB) std::fprintf(stderr, " %s %.1f;", name, static_cast<double>(kib) / 1024.0);
  std::fprintf(stderr, "\n");
}

// The numbers of a list like "3.1,2.9,3.4".
std::vector<double> Numbers(const std::string& list) {
  std::vector<double> numbers;
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) numbers.push_back(std::atof(item.c_str()));
  return numbers;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string qtResults;
  std::vector<double> firstPaints, qtFirstPaints;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--qt-results") == 0 && i + 1 < argc)
      qtResults = argv[++i];
    else if (std::strcmp(argv[i], "--first-paints") == 0 && i + 1 < argc)
      firstPaints = Numbers(argv[++i]);
    else if (std::strcmp(argv[i], "--qt-first-paints") == 0 && i + 1 < argc)
      qtFirstPaints = Numbers(argv[++i]);
    else if (std::strcmp(argv[i], "--first-paint-process") == 0) {
      std::printf("first_paint_cpu_ms %.3f\n", FreshProcessFirstPaint());
      return 0;
    } else
      args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  std::string load;
  std::getline(std::ifstream("/proc/loadavg"), load);
  std::fprintf(stderr, "load average at start: %s\n", load.c_str());
  Fixture();  // the memory is measured before the benchmarks add their own
  std::fprintf(stderr, "the records and the grid: rss %.0f MiB (%s)\n", static_cast<double>(ResidentKiB()) / 1024.0,
               HeapText().c_str());
  const double memoryLoad = OneMinuteLoad();
  TFigureCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  std::map<std::string, double> qt = qtResults.empty() ? std::map<std::string, double>() : ReadQtResults(qtResults);
  // The first-paint row: each side's first paint of a fresh process, the median of the processes.
  const bool freshFirstPaints = !firstPaints.empty();
  if (freshFirstPaints) {
    TFigure& figure = collector.Figures["FirstPaint"];
    figure.Ms = Median(firstPaints);
    figure.Error.clear();
    if (!qtFirstPaints.empty()) qt[kFirstFrameFigure] = Median(qtFirstPaints);
  }
  std::printf("User actions on %d records (CPU ms per action, the median with --benchmark_repetitions; \"rec\": the "
              "Qt peer's recorded figure; load: the one-minute load average when the action was measured)\n\n",
              kUserRecords);
  PrintTable(collector.Figures, qt, !qtResults.empty());
  if (freshFirstPaints)
    std::printf("\nfirst paint: each side's first paint of a fresh process, the median of %zu processes of ours "
                "and %zu of the Qt peer's (CPU ms)\n",
                firstPaints.size(), qtFirstPaints.size());
  PrintFirstOpen(collector.Figures, memoryLoad);
  PrintMemory(memoryLoad, collector.ResidentAfterKiB);
  PrintPathTable(collector.Figures);
  benchmark::Shutdown();
  return 0;
}
