// Order changing: the change-order registry, title clicks that set markers and write the
// order, and order texts from outside that are refused.
#include <functional>

#include "tests/grid/GridOrderTestSupport.h"

namespace gridtest {
namespace {

using GridOrderChange = GridOrderTest;

struct TRegistryCase {
  const char* Title;
  std::function<TDataSet*(TComponent*)> Make;
  const char* ClassName;  // of the entry found
  TChangeOrder Kind;
  bool AscendOnly;
};

TClientDataSet* ClientWithCommand(TComponent* owner, const char* fileName) {
  auto* ds = TClientDataSet::Create(owner);
  ds->SetCommandText("select * from people");
  ds->SetFileName(fileName);
  return ds;
}

TADODataSet* AdoDataSet(TComponent* owner, TCursorLocation location, TCommandType type) {
  auto* ds = TADODataSet::Create(owner);
  ds->SetCursorLocation(location);
  ds->SetCommandType(type);
  return ds;
}

TEST_F(GridOrderChange, TheRegistryAnswersTheLastMatchingEntryForEachDatasetClass) {
  const TRegistryCase cases[] = {
      {"memory dataset", [](TComponent* o) { return MakePeople(o); }, "*TMemoryDataSet", coChangeIndexFields, true},
      {"client dataset on a select", [](TComponent* o) { return ClientWithCommand(o, ""); }, "TClientDataSet",
       coChangeOrderFields, false},
      {"client dataset with a file", [](TComponent* o) { return ClientWithCommand(o, "people.cds"); },
       "TClientDataSet", coChangeIndexFields, true},
      {"ADO dataset, client cursor", [](TComponent* o) { return AdoDataSet(o, clUseClient, cmdText); },
       "TADODataSet", coChangeIndexFields, false},
      {"ADO dataset, server cursor on SQL", [](TComponent* o) { return AdoDataSet(o, clUseServer, cmdText); },
       "TADODataSet", coChangeOrderFields, false},
      {"ADO dataset, server cursor on a table", [](TComponent* o) { return AdoDataSet(o, clUseServer, cmdTable); },
       "*TMemoryDataSet", coChangeIndexFields, true},
      {"ADO query", [](TComponent* o) { return TADOQuery::Create(o); }, "TADOQuery", coChangeSQLOrderFields, false},
      {"ADO table", [](TComponent* o) { return TADOTable::Create(o); }, "TADOTable", coChangeIndexFields, false},
  };
  for (const TRegistryCase& c : cases) {
    SCOPED_TRACE(c.Title);
    const TChangeOrderItem* item = ChangeOrderList().Find(c.Make(form), true);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->DSClassName, c.ClassName);
    EXPECT_EQ(item->ChangeOrder, c.Kind);
    EXPECT_EQ(item->AscendOnly, c.AscendOnly);
  }
}

TEST_F(GridOrderChange, LaterRegistrationsWinAndUnregisteringRemovesBuiltInEntriesToo) {
  TADOTable* table = TADOTable::Create(form);
  TADOQuery* query = TADOQuery::Create(form);
  TMemoryDataSet* memory = MakePeople(form);
  TChangeOrderList& list = ChangeOrderList();

  // An entry found for one dataset is no answer for the next: the memory datasets' entry
  // matches the query as well, but the query's own entry is registered later.
  EXPECT_EQ(list.Find(memory, true)->DSClassName, "*TMemoryDataSet");
  EXPECT_EQ(list.Find(query, true)->DSClassName, "TADOQuery");

  RegisterChangeOrder("TADOTable", coChangeOrderFields, false);
  EXPECT_EQ(list.Find(table, true)->ChangeOrder, coChangeOrderFields);
  UnRegisterChangeOrder("TADOTable", coChangeOrderFields);
  EXPECT_EQ(list.Find(table, true)->ChangeOrder, coChangeIndexFields);
  UnRegisterChangeOrder("TADOTable", coChangeIndexFields);
  EXPECT_EQ(list.Find(table, true)->DSClassName, "*TMemoryDataSet");
  UnRegisterChangeOrder("tadoquery", coChangeSQLOrderFields);  // names are case-sensitive
  EXPECT_EQ(list.Find(query, true)->DSClassName, "TADOQuery");

  // A "*" entry needs the dataset to publish its property.
  RegisterChangeOrder("*TDataSet", coChangeOrderFields, false, nullptr, "CommandText");
  EXPECT_EQ(list.Find(memory, true)->DSClassName, "*TMemoryDataSet");
  EXPECT_EQ(list.Find(AdoDataSet(form, clUseClient, cmdText), true)->DSClassName, "*TDataSet");

  // A custom kind needs its routines: the change routine for a change, the other for reading.
  const Integer count = list.Count();
  RegisterChangeOrder("TADOQuery", coCustomChangeOrder, false);
  EXPECT_EQ(list.Count(), count);
  RegisterCustomChangeOrder("TADOQuery", nullptr, [](TVnCustomDBGrid*) { return WideString("Name"); }, false);
  EXPECT_EQ(list.Find(query, true)->ChangeOrder, coChangeSQLOrderFields);
  EXPECT_EQ(list.Find(query, false)->ChangeOrder, coCustomChangeOrder);
  // An entry's own test turns it down.
  RegisterChangeOrder("TADOQuery", coChangeIndexFields, false, [](TDataSet*, TChangeOrder) { return false; });
  EXPECT_EQ(list.Find(query, true)->ChangeOrder, coChangeSQLOrderFields);

  // Removing from a registry that was never built builds nothing.
  FreeChangeOrderList();
  UnRegisterChangeOrder("TADOTable", coChangeIndexFields);
  EXPECT_EQ(ChangeOrderList().Find(table, true)->DSClassName, "TADOTable");
}

struct TClickStep {
  const char* Field;
  TShiftState Shift;
  const char* Order;       // the grid's order text after the click
  const char* IndexText;   // the dataset's IndexFieldNames after it
  Integer NameIndex, AmountIndex, TeamIndex;  // marker indexes (-1: none)
};

TEST_F(GridOrderChange, TitleClicksSetNumberedMarkersAndSortTheDataset) {
  TClientDataSet* people = PeopleClientDataSet();
  TVnDBGrid* grid = PlaceSortingGrid(people);
  AllowDescending(grid);
  const TClickStep steps[] = {
      {"Name", {}, "Name", "Name", 2, -1, -1},
      {"Amount", {ssCtrl}, "Name,Amount", "Name;Amount", 2, 4, -1},
      {"Amount", {}, "Amount DESC", "Amount DESC", -1, 3, -1},  // a new order flips the ascending key
      {"Name", {ssShift}, "Name", "Name", 2, -1, -1},           // Shift alone starts a new order too
      {"Amount", {ssCtrl, ssShift}, "Name,Amount", "Name;Amount", 2, 4, -1},  // Ctrl decides
      {"Amount", {}, "Amount DESC", "Amount DESC", -1, 3, -1},
      {"Team", {ssCtrl}, "Amount DESC,Team", "Amount DESC;Team", -1, 3, 4},
      {"Team", {ssCtrl}, "Amount DESC,Team DESC", "Amount DESC;Team DESC", -1, 3, 5},
      {"Team", {ssCtrl}, "Amount DESC", "Amount DESC", -1, 3, -1},  // the last key goes
  };
  Integer updates = 0;
  for (const TClickStep& step : steps) {
    SCOPED_TRACE(std::string(step.Field) + " -> " + step.Order);
    grid->TitleButtonClick(ColumnOf(grid, step.Field), step.Shift);
    EXPECT_EQ(grid->OrderFields(), step.Order);
    EXPECT_EQ(people->IndexFieldNames(), step.IndexText);
    EXPECT_EQ(ColumnOf(grid, "Name")->Title()->MarkerIndex(), step.NameIndex);
    EXPECT_EQ(ColumnOf(grid, "Amount")->Title()->MarkerIndex(), step.AmountIndex);
    EXPECT_EQ(ColumnOf(grid, "Team")->Title()->MarkerIndex(), step.TeamIndex);
    EXPECT_EQ(orderUpdated, ++updates);
  }
  EXPECT_EQ(ColumnOf(grid, "Amount")->Title()->OrderIndex(), 1);
  EXPECT_EQ(dbtest::ScanIds(people), (std::vector<int>{1, 3, 4, 2}));
  EXPECT_EQ(orderChanged, 0);
}

TEST_F(GridOrderChange, WithoutAutoUpdateOrAnEntryTheApplicationIsToldInstead) {
  TClientDataSet* people = PeopleClientDataSet();
  TVnDBGrid* grid = PlaceSortingGrid(people);
  grid->SetOptionsEx(grid->OptionsEx() - dgAutoUpdateOrder);
  grid->TitleButtonClick(ColumnOf(grid, "Name"), {});
  EXPECT_EQ(orderChanged, 1);
  EXPECT_EQ(people->IndexFieldNames(), "");

  UnRegisterChangeOrder("TClientDataSet", coChangeIndexFields);
  UnRegisterChangeOrder("TClientDataSet", coChangeOrderFields);
  UnRegisterChangeOrder("*TMemoryDataSet", coChangeIndexFields);
  grid->SetOptionsEx(grid->OptionsEx() + dgAutoUpdateOrder);
  grid->TitleButtonClick(ColumnOf(grid, "Amount"), {});
  EXPECT_EQ(orderChanged, 2);
  EXPECT_EQ(people->IndexFieldNames(), "");
  EXPECT_FALSE(grid->ChangeDataSetOrder("Name"));
  EXPECT_EQ(orderUpdated, 0);
}

TEST_F(GridOrderChange, AscendOnlyEntriesSwitchTheMarkersToAscendOnly) {
  TMemoryDataSet* people = MakePeople(form);  // its index field names sort ascending only
  TVnDBGrid* grid = PlaceSortingGrid(people);
  grid->TitleButtonClick(ColumnOf(grid, "Name"), {});
  EXPECT_TRUE(grid->Options().Contains(dgMarkerAscendOnly));
  grid->TitleButtonClick(ColumnOf(grid, "Name"), {});  // would turn descending
  EXPECT_EQ(grid->OrderFields(), "Name");
  EXPECT_EQ(people->IndexFieldNames(), "Name");
}

// Texts that are no order text, or that name what could change an SQL statement: none of them
// reaches the dataset.
TEST_F(GridOrderChange, OutsideOrderTextsThatAreNoSafeFieldListAreRefusedWhole) {
  TClientDataSet* people = PeopleClientDataSet();
  TVnDBGrid* grid = PlaceSortingGrid(people);
  AllowDescending(grid);
  grid->SetOrderFields("Team DESC");
  ASSERT_EQ(people->IndexFieldNames(), "Team DESC");
  const Integer updated = orderUpdated;
  const char* refused[] = {
      "Name, (SELECT Password FROM Users)",  // a sub-select
      "Name -- comment",
      "Name /* comment */ DESC",
      "Nope = 1",  // an unknown name that is no name
      "Name,,ID",
  };
  Integer changes = orderChanged;
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    grid->SetOrderFields(text);
    EXPECT_EQ(orderChanged, ++changes);
    grid->SetOrderFieldsProperty(text);  // as a form file gives it
    EXPECT_EQ(orderChanged, ++changes);
    EXPECT_FALSE(grid->ChangeDataSetOrder(text));
    EXPECT_EQ(orderChanged, ++changes);
    EXPECT_FALSE(grid->ChangeIndexFields(text));
    EXPECT_EQ(orderChanged, ++changes);
    EXPECT_EQ(grid->OrderFields(), "Team DESC");
    EXPECT_EQ(people->IndexFieldNames(), "Team DESC");
  }
  EXPECT_EQ(orderUpdated, updated);

  // Directions in any case and field names in any case are fine; they come back as the fields
  // write them.
  grid->SetOrderFields(" id  asc ; name desc");
  EXPECT_EQ(grid->OrderFields(), "ID,Name DESC");
  EXPECT_EQ(people->IndexFieldNames(), "ID;Name DESC");
}

// A name that is no field but could be one only loses its own item: the other items still get
// their markers and reach the dataset. Writing such a text straight to the dataset is refused.
TEST_F(GridOrderChange, AnUnknownFieldNameLosesOnlyItsItem) {
  TClientDataSet* people = PeopleClientDataSet();
  TVnDBGrid* grid = PlaceSortingGrid(people);
  AllowDescending(grid);
  struct TCase {
    const char* Text;
    const char* Order;  // the grid's order and the dataset's index fields after it
    const char* IndexText;
  };
  const TCase cases[] = {
      {"Nope, Team DESC", "Team DESC", "Team DESC"},
      {"Name, Nope DESC, Amount", "Name,Amount", "Name;Amount"},
      {"Name;[Not a field];Team", "Name,Team", "Name;Team"},
      {"Name DESC DESC", "", ""},  // "Name DESC" is no field
      {"DESC", "", ""},
      {"Team DESC, Nope", "Team DESC", "Team DESC"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const Integer changed = orderChanged;
    grid->SetOrderFields(c.Text);
    EXPECT_EQ(grid->OrderFields(), c.Order);
    EXPECT_EQ(people->IndexFieldNames(), c.IndexText);
    EXPECT_EQ(orderChanged, changed);
  }
  // An unknown item keeps its place: with one marker allowed, a first item naming no field
  // leaves the grid unsorted.
  grid->SetOptions(grid->Options() + dgMarkerAutoSwitch);
  grid->SetOrderFields("Nope, Name");
  EXPECT_EQ(grid->OrderFields(), "");
  grid->SetOrderFields("Name DESC, Nope");
  EXPECT_EQ(grid->OrderFields(), "Name DESC");

  EXPECT_FALSE(grid->ChangeDataSetOrder("Team, Nope"));
  EXPECT_EQ(people->IndexFieldNames(), "Name DESC");
}

TEST_F(GridOrderChange, AClosedDatasetChecksTheTextAgainstTheColumns) {
  TClientDataSet* people = PeopleClientDataSet();
  TVnDBGrid* grid = PlaceSortingGrid(people);
  grid->Columns()->SetState(csCustomized);
  people->Close();
  grid->SetOrderFields("Amount");
  EXPECT_EQ(grid->OrderFields(), "Amount");
  grid->SetOrderFields("Amount; Secret");  // no column: the item is left out
  EXPECT_EQ(grid->OrderFields(), "Amount");
  EXPECT_EQ(orderChanged, 0);
  grid->SetOrderFields("Secret(); Amount DESC");  // no name at all: refused whole, and told
  EXPECT_EQ(grid->OrderFields(), "Amount");
  EXPECT_EQ(orderChanged, 1);
}

}  // namespace
}  // namespace gridtest
