// Ctrl+End then Ctrl+Home on a 1,000,000-record dataset through the grid's keyboard, against
// the dataset's own Last then First in the same run. Aim: the keys within 2x the dataset.
//
//   <Kind>CtrlEndHome      the two keys on a full-screen grid (its reactions included, the
//                          repaint not: painting one page costs the same whatever the dataset);
//   <Kind>LastFirst        Last then First on the dataset with its controls disabled;
//   <Kind>LinkedLastFirst  Last then First with the grid following (the same reactions).
// Kinds: ClientDataSet (TClientDataSet) and ADOQuery (a client-cursor TADOQuery over SQLite).
// ScrollGridCtrlEndHome: the keys in the grid's scroll-grid mode on the client dataset.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "grid/VnDBGrids.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/rtl/UnitInit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Keys.h"

using namespace vcl;
using benchsupport::TBenchWindow;
using namespace VnDBGrids;

namespace {

constexpr int kKeysRecords = 1000000;

// A grid whose key handling the benchmark calls as the window's key message would.
class TKeysBenchGrid : public TVnDBGrid {
  VCL_CLASS(TKeysBenchGrid, TVnDBGrid)
 public:
  explicit TKeysBenchGrid(TComponent* owner) : TVnDBGrid(owner) {}
  void PressKey(Word key, TShiftState shift) { KeyDown(key, shift); }
};

std::string KeysBenchName(int i) {
  std::string name(8, 'a');
  for (size_t k = 0; k < name.size(); ++k, i /= 26) name[name.size() - 1 - k] = static_cast<char>('a' + i % 26);
  return name;
}

// The table People (ID, Name, Amount) in an in-memory database, filled by one statement.
TADOConnection* KeysConnection() {
  auto* connection = TADOConnection::Create(nullptr);
  connection->SetConnectionString(":memory:");
  connection->Open();
  connection->Execute("CREATE TABLE People (ID INTEGER PRIMARY KEY, Name TEXT, Amount REAL)");
  connection->Execute(
      "INSERT INTO People WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(kKeysRecords) + ") SELECT i, printf('P%07d', i), i * 0.5 FROM n");
  return connection;
}

TClientDataSet* KeysClientDataSet() {
  auto* ds = TClientDataSet::Create(nullptr);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Name", ftString, 8);
  ds->FieldDefs()->Add("Amount", ftFloat);
  ds->CreateDataSet();
  TField* id = ds->Fields()->Fields(0);
  TField* name = ds->Fields()->Fields(1);
  TField* amount = ds->Fields()->Fields(2);
  ds->DisableControls();
  for (int i = 0; i < kKeysRecords; ++i) {
    ds->Append();
    id->SetAsInteger(i + 1);
    name->SetAsString(KeysBenchName(i));
    amount->SetAsFloat(i * 0.5);
    ds->Post();
  }
  ds->EnableControls();
  ds->First();
  return ds;
}

struct TKeysFixture {
  TKeysFixture() {
    InitializeUnits();
    Desktop().Reset();
    ClientData = KeysClientDataSet();
    Connection = KeysConnection();
    Query = TADOQuery::Create(nullptr);
    Query->SetConnection(Connection);
    Query->SetCursorLocation(clUseClient);
    Query->SQL()->SetText("SELECT ID, Name, Amount FROM People");
    Query->Open();
  }
  TClientDataSet* ClientData;
  TADOConnection* Connection;
  TADOQuery* Query;
};

TKeysFixture& KeysFixture() {
  static TKeysFixture fixture;  // lives to the end of the program
  return fixture;
}

// A full-screen window with a grid over the dataset.
struct TKeysHost {
  TBenchWindow* Window;
  TKeysBenchGrid* Grid;
  explicit TKeysHost(TDataSet* dataSet, bool scrollGrid = false) {
    Window = TBenchWindow::Create(nullptr);
    Window->SetBounds(0, 0, 1920, 1080);
    auto* source = TDataSource::Create(Window);
    source->SetDataSet(dataSet);
    Grid = TKeysBenchGrid::Create(Window);
    Grid->SetBounds(0, 0, 1920, 1080);
    Grid->SetDataSource(source);
    Grid->SetParent(Window);
    Window->Show();
    Desktop().PaintPending();
    if (scrollGrid) {
      Grid->SetOptions(Grid->Options() + dgForceSequence);
      Grid->SetOptionsExt(Grid->OptionsExt() + dgScrollGridMode);
      Grid->SetupRecCount(dataSet->RecordCount());
      Grid->SetupRecNumber(1);
    }
  }
  ~TKeysHost() { Window->Free(); }
};

Integer CurrentKeysId(TDataSet* dataSet) { return dataSet->FieldByName("ID")->AsInteger(); }

void RunCtrlEndHome(benchmark::State& state, TDataSet* dataSet, bool scrollGrid) {
  TKeysHost host(dataSet, scrollGrid);
  bool reached = true;
  for (auto _ : state) {
    host.Grid->PressKey(VK_END, {ssCtrl});
    reached = reached && CurrentKeysId(dataSet) > kKeysRecords - 100;
    host.Grid->PressKey(VK_HOME, {ssCtrl});
    reached = reached && CurrentKeysId(dataSet) < 100;
  }
  if (!reached) state.SkipWithError("the keys did not reach the ends");
}

void RunLastFirst(benchmark::State& state, TDataSet* dataSet, bool linked) {
  TKeysHost host(dataSet);
  if (!linked) dataSet->DisableControls();
  for (auto _ : state) {
    dataSet->Last();
    dataSet->First();
  }
  if (!linked) dataSet->EnableControls();
}

void ClientDataSetCtrlEndHome(benchmark::State& state) { RunCtrlEndHome(state, KeysFixture().ClientData, false); }
void ClientDataSetLastFirst(benchmark::State& state) { RunLastFirst(state, KeysFixture().ClientData, false); }
void ClientDataSetLinkedLastFirst(benchmark::State& state) { RunLastFirst(state, KeysFixture().ClientData, true); }
void ScrollGridCtrlEndHome(benchmark::State& state) { RunCtrlEndHome(state, KeysFixture().ClientData, true); }
void ADOQueryCtrlEndHome(benchmark::State& state) { RunCtrlEndHome(state, KeysFixture().Query, false); }
void ADOQueryLastFirst(benchmark::State& state) { RunLastFirst(state, KeysFixture().Query, false); }
void ADOQueryLinkedLastFirst(benchmark::State& state) { RunLastFirst(state, KeysFixture().Query, true); }

BENCHMARK(ClientDataSetCtrlEndHome)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClientDataSetLastFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClientDataSetLinkedLastFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrollGridCtrlEndHome)->Unit(benchmark::kMicrosecond);
BENCHMARK(ADOQueryCtrlEndHome)->Unit(benchmark::kMicrosecond);
BENCHMARK(ADOQueryLastFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK(ADOQueryLinkedLastFirst)->Unit(benchmark::kMicrosecond);

}  // namespace
