// The cost of painting a page of lookup-value and pick-list cells.
//
// A 1200 x 800 TVnDBGrid shows 100,000 orders in three columns: the order number, the
// customer's name (a lookup-value column over a customers dataset of 1,000 or 100,000 records)
// and the status (stored codes A to E shown through pick texts).
//
// BM_LookupPageRepaint/1000 and /100000: the page of data cells is invalidated and painted
// again; its names have been read before. The cost must not follow the lookup dataset's size:
// the two figures stay within 10% of each other.
//
// BM_LookupPageScroll/1000 and /100000: the orders move one page down (back to the top at the
// end), the grid follows and paints. The orders' customers are spread over the whole lookup
// dataset, so with 100,000 customers most names on a new page have not been read before, and
// each costs one Lookup: a scan of the lookup dataset. This figure still follows its size.
//
// BM_PlainPageRepaint: the same page with the customer key shown as it is stored and no pick
// texts, the floor of the two above.
//
// BM_LookupSearchAbsent/1000 and /100000: a search from the first record for a text no cell
// shows, through every order's customer name and status text (each distinct key's text looked
// up and tested once). BM_PlainSearchAbsent: the same search with the keys and codes shown as
// stored, the floor (the keys are numbers, left out of a search for letters).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "grid/VnDBGrids.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Desktop.h"

using namespace vcl;
using benchsupport::TBenchWindow;
using namespace VnDBGrids;

namespace {

constexpr int kLookupBenchOrders = 100000;

TMemoryDataSet* MakeLookupBenchCustomers(int count) {
  TMemoryDataSet* ds = TMemoryDataSet::Create(nullptr);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Name", ftString, 30);
  ds->CreateDataSet();
  ds->DisableControls();
  for (int i = 0; i < count; ++i) {
    ds->Append();
    ds->Fields()->Fields(0)->SetAsInteger(i);
    ds->Fields()->Fields(1)->SetAsString("Customer number " + std::to_string(i));
    ds->Post();
  }
  ds->EnableControls();
  ds->First();
  return ds;
}

// Order i belongs to a customer spread over the whole customer range.
TMemoryDataSet* MakeLookupBenchOrders(int customers) {
  TMemoryDataSet* ds = TMemoryDataSet::Create(nullptr);
  ds->FieldDefs()->Add("OrderNo", ftInteger);
  ds->FieldDefs()->Add("CustID", ftInteger);
  ds->FieldDefs()->Add("Status", ftString, 1);
  ds->CreateDataSet();
  static const char* codes[] = {"A", "B", "C", "D", "E"};
  ds->DisableControls();
  unsigned seed = 11;
  for (int i = 0; i < kLookupBenchOrders; ++i) {
    seed = seed * 1103515245u + 12345u;
    ds->Append();
    ds->Fields()->Fields(0)->SetAsInteger(i);
    ds->Fields()->Fields(1)->SetAsInteger(static_cast<int>((seed >> 8) % static_cast<unsigned>(customers)));
    ds->Fields()->Fields(2)->SetAsString(codes[i % 5]);
    ds->Post();
  }
  ds->EnableControls();
  ds->First();
  return ds;
}

struct TLookupGrid {
  TVirtualClockScope Clock;
  TMemoryDataSet* Customers;
  TMemoryDataSet* Orders;
  TDataSource* Source;
  TBenchWindow* Window;
  TVnDBGrid* Grid;

  TLookupGrid(int customers, bool lists) {
    Desktop().Reset();
    Customers = MakeLookupBenchCustomers(customers);
    Orders = MakeLookupBenchOrders(customers);
    Source = TDataSource::Create(nullptr);
    Source->SetDataSet(Orders);
    Window = TBenchWindow::Create(nullptr);
    Window->SetBounds(0, 0, 1200, 800);
    Grid = TVnDBGrid::Create(Window);
    Grid->SetBounds(0, 0, 1200, 800);
    Grid->SetParent(Window);
    Grid->SetDataSource(Source);
    Grid->Columns()->RebuildColumns();
    if (lists) {
      TVnColumn* customer = Grid->Columns()->GetColumn(1);
      customer->SetLookupDataSet(Customers);
      customer->SetLookupKeyField("ID");
      customer->SetLookupResultField("Name");
      customer->SetWidth(260);
      TVnColumn* status = Grid->Columns()->GetColumn(2);
      status->PickList()->AddStrings({"A", "B", "C", "D", "E"});
      status->PickText()->AddStrings({"Open", "Paid", "Shipped", "Returned", "Closed"});
    }
    Window->Show();
    Desktop().PaintPending();
  }
  ~TLookupGrid() {
    Window->Free();
    Source->Free();
    Orders->Free();
    Customers->Free();
    Desktop().Reset();
  }
};

void LookupBenchPageRepaint(benchmark::State& state, bool lists) {
  TLookupGrid host(static_cast<int>(state.range(0)), lists);
  if (lists && host.Grid->Columns()->GetColumn(1)->LookupColumn() != lcLookupValueField)
    state.SkipWithError("the customer column is no lookup-value column");
  for (auto _ : state) {
    host.Grid->InvalidateData();
    Desktop().PaintPending();
  }
  state.counters["rows/page"] = host.Grid->VisibleRowCount();
}

void BM_LookupPageRepaint(benchmark::State& state) { LookupBenchPageRepaint(state, true); }
BENCHMARK(BM_LookupPageRepaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PlainPageRepaint(benchmark::State& state) { LookupBenchPageRepaint(state, false); }
BENCHMARK(BM_PlainPageRepaint)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_LookupPageScroll(benchmark::State& state) {
  TLookupGrid host(static_cast<int>(state.range(0)), true);
  const Integer page = host.Grid->VisibleRowCount();
  Int64 moved = 0;
  for (auto _ : state) {
    const Integer before = host.Orders->RecNo();
    host.Orders->MoveBy(page);
    moved += host.Orders->RecNo() - before;
    if (host.Orders->Eof()) host.Orders->First();
    Desktop().PaintPending();
  }
  state.counters["rows/page"] = host.Grid->VisibleRowCount();
  state.counters["moved/page"] = static_cast<double>(moved) / static_cast<double>(state.iterations());
  if (host.Grid->Columns()->GetColumn(1)->DisplayText().empty()) state.SkipWithError("no customer name shown");
}
BENCHMARK(BM_LookupPageScroll)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void LookupBenchSearchAbsent(benchmark::State& state, bool lists) {
  TLookupGrid host(static_cast<int>(state.range(0)), lists);
  for (auto _ : state)
    if (host.Grid->SearchCell(smFirst, "qz#zq", TVnSearchOptions{soSkipMessage})) state.SkipWithError("found");
  state.SetItemsProcessed(state.iterations() * kLookupBenchOrders);
}

void BM_LookupSearchAbsent(benchmark::State& state) { LookupBenchSearchAbsent(state, true); }
BENCHMARK(BM_LookupSearchAbsent)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PlainSearchAbsent(benchmark::State& state) { LookupBenchSearchAbsent(state, false); }
BENCHMARK(BM_PlainSearchAbsent)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
