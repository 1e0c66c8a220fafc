// A host that serves a grid column writes the chosen value into the grid's dataset: the value
// itself into the column's field, a key into the lookup's key field.
#include "tests/editors/DropDownTestSupport.h"
#include "tests/platform/db/DbTestSupport.h"

namespace dropdowntest {

// Adds to the drop-down fixture a grid over a three-record people dataset, with one column on
// Name, so a host can be made for that column.
class GridDropDownTest : public DropDownTest {
 protected:
  void SetUp() override {
    DropDownTest::SetUp();
    people = dbtest::MakePeople({{1, "Ann", 10}, {2, "Bob", 20}, {3, "Cid", 30}}, form);
    auto* source = TDataSource::Create(form);
    source->SetDataSet(people);
    grid = VnDBGrids::TVnDBGrid::Create(form);
    grid->SetBounds(200, 100, 400, 200);
    grid->SetParent(form);
    grid->SetDataSource(source);
    column = grid->Columns()->Add();
    column->SetFieldName("Name");
    Pump();
  }
  TVnDBGridDropDownList* MakeGridHost() {
    // The grid is both owner and parent here, and the class passed must be a grid list, as the
    // throwing call in the first test shows.
    return TVnDBGridDropDownList::CreateGridList(TVnDBGridDropDownList::StaticClass(), grid, grid, column);
  }
  TMemoryDataSet* people = nullptr;
  VnDBGrids::TVnDBGrid* grid = nullptr;
  TVnColumn* column = nullptr;
};

TEST_F(GridDropDownTest, TheHostKnowsItsColumnAndGrid) {
  TVnDBGridDropDownList* gridHost = MakeGridHost();
  EXPECT_EQ(gridHost->Column(), column);
  EXPECT_EQ(gridHost->DBGrid(), grid);
  EXPECT_EQ(gridHost->Parent(), grid);
  EXPECT_FALSE(gridHost->Visible());
  EXPECT_EQ(VnDBGrids::GridClassHooks().DropDownColumn(gridHost), column);
  // The fixture's plain host, made on the edit, has no column, so the hook gives nullptr.
  EXPECT_EQ(VnDBGrids::GridClassHooks().DropDownColumn(host), nullptr);
  // Clearing the column also drops the grid, so DBGrid goes back to nullptr.
  gridHost->SetupColumn(nullptr);
  EXPECT_EQ(gridHost->DBGrid(), nullptr);
  EXPECT_THROW(TVnDBGridDropDownList::CreateGridList(TVnDBDropDownList::StaticClass(), grid, grid, column),
               EInvalidOperation);
}

TEST_F(GridDropDownTest, AChosenValueGoesIntoTheColumnsField) {
  TVnDBGridDropDownList* gridHost = MakeGridHost();
  // Moving to the second record shows the value lands on the current record, whose ID of 2 stays.
  people->Next();
  gridHost->SetupListValue(String("Zed"));
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Zed");
  EXPECT_EQ(people->FieldByName("ID")->AsInteger(), 2);
}

// The column shows Name and stores its key in Amount (a lookup over the names dataset).
TEST_F(GridDropDownTest, AChosenKeyGoesIntoTheLookupsKeyFieldAndAnEmptyOneClearsIt) {
  column->SetKeyField("Amount");
  column->SetLookupDataSet(names);
  column->SetLookupKeyField("ID");
  column->SetLookupResultField("Name");
  ASSERT_EQ(column->LookupColumn(), lcLookupResultField);
  TVnDBGridDropDownList* gridHost = MakeGridHost();
  // The names dataset numbers its records from 1 in SomeNames order, so key 4 is Alice.
  gridHost->SetupListValue(4);
  EXPECT_EQ(people->FieldByName("Amount")->AsInteger(), 4);
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Alice");  // the grid copies the result
  // An empty string, not a key, sets the key field to null.
  gridHost->SetupListValue(String(""));
  EXPECT_TRUE(people->FieldByName("Amount")->IsNull());
}

TEST_F(GridDropDownTest, TheLongestStringSizesPickLists) {
  TStringList list;
  EXPECT_EQ(TVnDBGridDropDownList::GetMaxLength(nullptr), 0);
  EXPECT_EQ(TVnDBGridDropDownList::GetMaxLength(&list), 0);
  list.Add("ab");
  list.Add("abcd");
  // The longest entry is abcd, four characters, so the one-character entry leaves the result at 4.
  list.Add("é");
  EXPECT_EQ(TVnDBGridDropDownList::GetMaxLength(&list), 4);
}

}  // namespace dropdowntest
