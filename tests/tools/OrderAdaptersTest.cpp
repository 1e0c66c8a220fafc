// The order adapters: a client-cursor ADO query sorted through Sort, client datasets sorted
// through the grid's temporary index; their registry entries; failed writes undone and reported.
#include <algorithm>

#include "platform/rtl/UnitInit.h"
#include "tests/grid/GridOrderTestSupport.h"
#include "tools/VnDBGridsADO.h"
#include "tools/VnDBGridsCDS.h"

namespace gridtest {
namespace {

using namespace VnDBGridsADO;
using namespace VnDBGridsCDS;

// The registry as the loaded units leave it, fresh for each test.
class OrderAdapters : public GridOrderTest {
 protected:
  void SetUp() override {
    GridOrderTest::SetUp();
    RegisterAdapters();
  }
  void TearDown() override {
    GridOrderTest::TearDown();
    RegisterAdapters();
  }
  static void RegisterAdapters() {
    RegisterADOQuerySortChangeOrder();
    RegisterCDSIndexFieldsChangeOrder();
  }

 public:
  TADOQuery* PeopleQuery(TCursorLocation location = clUseClient) {
    auto* query = TADOQuery::Create(form);
    query->SetConnection(PeopleDatabase());
    query->SetCursorLocation(location);
    query->SQL()->SetText("SELECT ID, Name, Amount, Team FROM People\nORDER BY ID");
    query->AfterOpen = [this](TDataSet*) { ++opened; };
    query->Open();
    return query;
  }
  // A calculated field: in the dataset, but no stored value to sort by.
  static void AddCalculatedField(TDataSet* ds) {
    ds->FieldOptions()->SetAutoCreateMode(acCombineAlways);
    TStringField* field = TStringField::Create(ds);
    field->SetFieldName("Shout");
    field->SetFieldKind(fkCalculated);
    field->SetDataSet(ds);
  }

  Integer opened = 0;
};

TEST(OrderAdapterUnits, LoadAfterTheGridUnitAndRegisterTheirEntries) {
  const std::vector<String> units = Units().InitializedUnits();
  const auto at = [&](const char* name) { return std::find(units.begin(), units.end(), name) - units.begin(); };
  EXPECT_LT(at("VnDBGrids"), at("VnDBGridsADO"));
  EXPECT_LT(at("VnDBGrids"), at("VnDBGridsCDS"));
  EXPECT_LT(at("VnDBGridsCDS"), static_cast<long>(units.size()));
  Integer custom = 0;
  for (Integer i = 0; i < ChangeOrderList().Count(); ++i)
    custom += ChangeOrderList().Items(i).ChangeOrder == coCustomChangeOrder;
  EXPECT_EQ(custom, 7);  // the query class and six client dataset classes
}

TEST_F(OrderAdapters, TheirEntriesComeBeforeTheGridsOwnWhileTheirTestsPass) {
  TChangeOrderList& list = ChangeOrderList();
  EXPECT_EQ(list.Find(PeopleClientDataSet(), true)->ChangeOrder, coCustomChangeOrder);
  EXPECT_EQ(list.Find(PeopleClientDataSet("people.cds"), false)->ChangeOrder, coCustomChangeOrder);
  TADOQuery* query = PeopleQuery();
  EXPECT_EQ(list.Find(query, true)->ChangeOrder, coCustomChangeOrder);
  query->Close();
  EXPECT_EQ(list.Find(query, true)->ChangeOrder, coChangeSQLOrderFields);
  EXPECT_EQ(list.Find(PeopleQuery(clUseServer), true)->ChangeOrder, coChangeSQLOrderFields);

  UnRegisterCDSIndexFieldsChangeOrder();
  UnRegisterADOQuerySortChangeOrder();
  EXPECT_EQ(list.Find(PeopleClientDataSet(), true)->ChangeOrder, coChangeIndexFields);
  EXPECT_EQ(list.Find(PeopleQuery(), true)->ChangeOrder, coChangeSQLOrderFields);
}

TEST_F(OrderAdapters, AClientCursorQueryIsSortedWithoutRunningAgain) {
  TADOQuery* query = PeopleQuery();
  TVnDBGrid* grid = PlaceSortingGrid(query);
  grid->SetKeyFields("ID");
  EXPECT_EQ(grid->OrderFields(), "ID");  // read from the SQL while Sort is empty
  ASSERT_TRUE(query->Locate("ID", 3, TLocateOptions{}));
  const String sql = query->SQL()->Text();

  grid->TitleButtonClick(ColumnOf(grid, "Name"), {});
  EXPECT_EQ(query->Sort(), "Name");
  grid->TitleButtonClick(ColumnOf(grid, "Team"), {ssCtrl});
  grid->TitleButtonClick(ColumnOf(grid, "Team"), {ssCtrl});  // descending: the entry allows it
  EXPECT_EQ(query->Sort(), "Name,Team DESC");
  EXPECT_EQ(grid->CurrentDataSetOrder(), "Name,Team DESC");
  EXPECT_EQ(dbtest::ScanIds(query), (std::vector<int>{2, 3, 1, 4}));
  EXPECT_EQ(query->SQL()->Text(), sql);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(orderUpdated, 3);

  EXPECT_TRUE(ChangeADOQuerySort(grid, "name , team desc"));  // the same order
  EXPECT_EQ(orderUpdated, 3);
  grid->SetOrderFields("");
  EXPECT_EQ(query->Sort(), "");
  EXPECT_EQ(orderUpdated, 4);
}

TEST_F(OrderAdapters, AClientDatasetGetsTheGridsIndexAndKeepsItsOwn) {
  TClientDataSet* people = PeopleClientDataSet();
  people->AddIndex("ByTeam", "Team", TIndexOptions{});
  people->SetIndexName("ByTeam");
  TVnDBGrid* grid = PlaceSortingGrid(people);
  grid->SetKeyFields("ID");
  EXPECT_EQ(grid->OrderFields(), "Team");
  ASSERT_TRUE(people->Locate("ID", 3, TLocateOptions{}));

  grid->SetOrderFields("Amount DESC,Name");
  EXPECT_EQ(people->IndexName(), GridIndexName);
  const TIndexDef* def = people->IndexDefs()->Find(GridIndexName);
  EXPECT_EQ(def->Fields(), "Amount;Name");
  EXPECT_EQ(def->DescFields(), "Amount");
  EXPECT_GE(people->IndexDefs()->IndexOf("ByTeam"), 0);
  EXPECT_EQ(grid->CurrentDataSetOrder(), "Amount DESC,Name");
  EXPECT_EQ(people->FieldByName("ID")->AsInteger(), 3);
  EXPECT_EQ(dbtest::ScanIds(people), (std::vector<int>{1, 3, 4, 2}));

  // Closed, the grid's index is detached and deleted too: a leftover index of that name would
  // make the AddIndex of the next order fail. Opened again, a new order builds it afresh.
  people->Close();
  EXPECT_TRUE(ChangeCDSIndexFields(grid, "Name"));
  EXPECT_EQ(people->IndexName(), "");
  EXPECT_LT(people->IndexDefs()->IndexOf(GridIndexName), 0);
  people->Open();
  EXPECT_TRUE(ChangeCDSIndexFields(grid, "Team,Name"));
  EXPECT_EQ(people->IndexName(), GridIndexName);
  EXPECT_EQ(dbtest::ScanIds(people), (std::vector<int>{2, 4, 3, 1}));
  EXPECT_EQ(ShownErrors(), 0);
}

// Each adapter refuses to sort by a calculated field: the old order and markers come back and
// the grid beeps.
TEST_F(OrderAdapters, AFailedSortPutsTheOldOrderBackAndBeeps) {
  struct TCase {
    const char* Title;
    std::function<TDataSet*(OrderAdapters&)> Make;
    std::function<String(TDataSet*)> Stored;
  };
  const TCase cases[] = {
      {"ADO query",
       [](OrderAdapters& t) {
         TADOQuery* query = t.PeopleQuery();
         query->Close();
         AddCalculatedField(query);
         query->Open();
         return query;
       },
       [](TDataSet* ds) { return static_cast<TADOQuery*>(ds)->Sort(); }},
      {"client dataset",
       [](OrderAdapters& t) {
         TClientDataSet* people = t.PeopleClientDataSet();
         people->Close();
         AddCalculatedField(people);
         people->Open();
         return people;
       },
       [](TDataSet* ds) { return static_cast<TClientDataSet*>(ds)->IndexName(); }},
  };
  Integer n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Title);
    TDataSet* ds = c.Make(*this);
    TVnDBGrid* grid = PlaceSortingGrid(ds, ("Failing" + std::to_string(++n)).c_str());
    grid->SetOrderFields("Name");
    const String stored = c.Stored(ds);
    orderUpdated = orderChanged = beeps = 0;

    grid->TitleButtonClick(ColumnOf(grid, "Shout"), {});
    EXPECT_EQ(c.Stored(ds), stored);
    EXPECT_EQ(grid->OrderFields(), "Name");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(ShownErrors(), 0);
    EXPECT_EQ(orderUpdated, 1);  // the old order is settled again
    EXPECT_EQ(orderChanged, 1);
    EXPECT_FALSE(grid->ChangeDataSetOrder("Shout"));
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(c.Stored(ds), stored);
    vcl::Free(grid);
  }
}

}  // namespace
}  // namespace gridtest
