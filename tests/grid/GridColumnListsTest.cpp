// Column lists: lookup settings resolved and validated, lookup-value texts that leave the lookup
// dataset alone, pick lists loaded from a dataset and the pick option rules.
#include <functional>

#include "GridTestSupport.h"

using namespace gridtest;

namespace {

// Orders (OrderNo, CustID) in a grid whose CustID column shows the customer's name.
class GridColumnLists : public GridFormTest {
 protected:
  // Fixture: orders CustID 2, 9 and 1 look up customers by id and show their names, and customer
  // scrolls are counted.
  void SetUp() override {
    GridFormTest::SetUp();
    customers = MakePeople(form);  // 1 Ann, 2 Bob, 3 Cid
    // The counter lets the tests show that a lookup text never moves the customers dataset.
    customers->AfterScroll = [this](TDataSet*) { ++customerScrolls; };
    orders = TMemoryDataSet::Create(form);
    orders->FieldDefs()->Add("OrderNo", ftInteger);
    orders->FieldDefs()->Add("CustID", ftInteger);
    orders->CreateDataSet();
    // The orders become 102, 109 and 101; no customer has key 9, so the second order shows no
    // name.
    for (int key : {2, 9, 1}) orders->AppendRecord({Variant(100 + key), Variant(key)});
    orders->First();
    grid = PlaceGrid(orders);
    // Rebuilding gives one column per field, so column 1 is CustID.
    grid->Columns()->RebuildColumns();
    customer = grid->Columns()->GetColumn(1);
    // The lookup field names are given in lower case so the tests can show they resolve to the
    // dataset's own case.
    customer->SetLookupDataSet(customers);
    customer->SetLookupKeyField("id");
    customer->SetLookupResultField("name");
    // Customers are moved to record 3 so the tests can see that they stay there; the counter is
    // reset after the move because Last itself scrolls.
    customers->Last();
    customerScrolls = 0;
  }
  // The customer texts of every order, in order.
  std::vector<std::string> Shown(TTextKind kind = tkDisplay) {
    std::vector<std::string> texts;
    for (orders->First(); !orders->Eof(); orders->Next())
      texts.push_back(kind == tkDisplay ? customer->DisplayText() : customer->EditText());
    return texts;
  }

  TMemoryDataSet* customers = nullptr;
  TMemoryDataSet* orders = nullptr;
  TVnDBGrid* grid = nullptr;
  TVnColumn* customer = nullptr;
  int customerScrolls = 0;
};

TEST_F(GridColumnLists, LookupSettingsResolveAgainstTheirDatasets) {
  EXPECT_EQ(customer->LookupKeyField(), "ID") << "names take the dataset's letter case";
  EXPECT_EQ(customer->LookupResultField(), "Name");
  EXPECT_EQ(customer->LookupColumn(), lcLookupValueField);
  // Clearing the result field turns the column into a key column, and its result then reads as the
  // key "ID".
  customer->SetLookupResultField("");
  EXPECT_EQ(customer->LookupColumn(), lcLookupKeyField);
  EXPECT_EQ(customer->LookupResultField(), "ID");
  customer->SetLookupResultField("ID");
  EXPECT_EQ(customer->LookupResultField(), "ID") << "the key itself is stored as nothing";
  customer->SetKeyField("custid");
  EXPECT_EQ(customer->KeyField(), "CustID") << "the own field name is stored as nothing";
  customer->SetLookupResultField("Name");
  // List fields resolve to the dataset's letter case just as the key and result fields do.
  customer->SetLookupListFields("name");
  EXPECT_EQ(customer->LookupListFields(), "Name");
  // Orders is the grid's own dataset, so it is refused and the lookup dataset stays customers.
  EXPECT_THROW(customer->SetLookupDataSet(orders), EInvalidGridOperation);
  EXPECT_EQ(customer->LookupDataSet(), customers);
}

TEST_F(GridColumnLists, LookupTextsLeaveTheLookupDatasetAlone) {
  // Keys 2, 9 and 1 give Bob, nothing and Ann, and both the display text and the edit text agree.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Bob", "", "Ann"}));
  EXPECT_EQ(Shown(tkEdit), (std::vector<std::string>{"Bob", "", "Ann"}));
  EXPECT_EQ(customers->RecNo(), 3);
  EXPECT_EQ(customerScrolls, 0);
  // A pending edit of the lookup dataset is neither posted nor lost by painting.
  customers->First();
  // Ann's name is changed in a pending edit; showing and repainting the grid must neither post it
  // nor cancel it.
  customers->Edit();
  customers->FieldByName("Name")->SetAsString("Annie");
  ShowForm();
  grid->Repaint();
  EXPECT_EQ(customers->State(), dsEdit);
  EXPECT_EQ(customers->FieldByName("Name")->AsString(), "Annie");
  customers->Post();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Bob", "", "Annie"})) << "a posted change shows";
}

// Keys the edited record cannot answer stay empty until the edit ends; then the column is
// painted again with every text.
TEST_F(GridColumnLists, AnEditedLookupDatasetAnswersFromItsRecordOnly) {
  // Ann's record is in edit, so only key 1 gets an answer; keys 2 and 9 read empty while the
  // customers dataset stays in edit.
  ShowForm();
  customers->First();
  customers->Edit();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"", "", "Ann"}));
  EXPECT_EQ(customers->State(), dsEdit);
  // Pump finishes the pending paint, so an update region found later comes from Cancel alone.
  Pump();
  TRect pending;
  EXPECT_FALSE(GetUpdateRect(grid->Handle(), &pending, false));
  customers->Cancel();
  // Ending the edit invalidates the grid again, starting at the left edge of the cell at raw
  // column 2, row 1.
  ASSERT_TRUE(GetUpdateRect(grid->Handle(), &pending, false));
  EXPECT_EQ(pending.Left, grid->CellRect(2, 1).Left) << "the customer column";
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Bob", "", "Ann"}));
}

TEST_F(GridColumnLists, LoadPickTextKeepsTheFirstTextOfAValue) {
  TMemoryDataSet* rows = TMemoryDataSet::Create(form);
  rows->FieldDefs()->Add("Value", ftInteger);
  rows->FieldDefs()->Add("Caption", ftString, 10);
  rows->CreateDataSet();
  // Persistent fields stay valid after Close, so the second load below can still name them on the
  // closed dataset.
  rows->Fields()->SetLifeCycles(TFieldLifeCycles{lcPersistent});  // the fields outlive Close
  for (auto [value, text] : {std::pair{2, "Two"}, {1, "One"}, {2, "Deux"}})
    rows->AppendRecord({Variant(value), Variant(text)});
  rows->First();
  // Record 2 is made current so the test can show that loading keeps the dataset on it.
  rows->Next();
  customer->SetPickOptions({});
  // Value 2 appears twice and keeps its first text "Two"; "Deux" is dropped, which leaves the
  // pairs 1 One and 2 Two.
  customer->LoadPickText(rows->FieldByName("Value"), rows->FieldByName("Caption"), true);
  EXPECT_EQ(customer->PickList()->CommaText(), "1,2");
  EXPECT_EQ(customer->PickText()->CommaText(), "One,Two");
  EXPECT_EQ(rows->RecNo(), 2) << "the dataset's record stays";
  rows->Close();
  // Appending keeps the present pairs 2 Zwei and 7 Alpha; the loaded 2 is already present, so only
  // 1 One is added, and sorting by text gives Alpha, One, Zwei.
  customer->SetPickOptions({poSortedByText, poAppendToList});
  customer->PickList()->SetCommaText("2,7");
  customer->PickText()->SetCommaText("Zwei,Alpha");
  customer->LoadPickText(rows->FieldByName("Value"), rows->FieldByName("Caption"), true);
  EXPECT_EQ(customer->PickList()->CommaText(), "7,1,2") << "present items win, sorted by text";
  EXPECT_EQ(customer->PickText()->CommaText(), "Alpha,One,Zwei");
  EXPECT_FALSE(rows->Active()) << "a closed dataset is closed again";
}

TEST_F(GridColumnLists, LoadPickListKeepsTheGridOnItsRecord) {
  orders->Last();
  TVnColumn* number = grid->Columns()->GetColumn(0);
  // With no field the column loads its own field's values in record order, and orders stays on
  // record 3.
  number->LoadPickList(nullptr, false);
  EXPECT_EQ(number->PickList()->CommaText(), "102,109,101");
  EXPECT_EQ(orders->RecNo(), 3);
  // Loading from another dataset's field leaves that dataset on its record too.
  customer->LoadPickList(customers->FieldByName("Name"), true);
  EXPECT_EQ(customer->PickList()->CommaText(), "Ann,Bob,Cid");
  EXPECT_EQ(customers->RecNo(), 3);
}

TEST_F(GridColumnLists, LoadedPickValuesRepeatWithoutRegardToCase) {
  auto rowsOf = [this](std::initializer_list<std::pair<const char*, const char*>> pairs) {
    TMemoryDataSet* rows = TMemoryDataSet::Create(form);
    rows->FieldDefs()->Add("Value", ftString, 10);
    rows->FieldDefs()->Add("Caption", ftString, 10);
    rows->CreateDataSet();
    for (auto [value, text] : pairs) rows->AppendRecord({Variant(value), Variant(text)});
    return rows;
  };
  // Values repeat without regard to case, so "B" and "A" are dropped after "b" and "a", and the
  // empty value is left out.
  TMemoryDataSet* rows = rowsOf({{"b", "Same"}, {"a", "Zed"}, {"B", "Other"}, {"A", "same"}, {"", ""}});
  customer->SetPickOptions({});
  customer->LoadPickList(rows->FieldByName("Value"), false);
  EXPECT_EQ(customer->PickList()->CommaText(), "b,a");
  customer->SetPickOptions({poAppendToList});
  // The present items, their repeat included, stay as they are; "a" matches the present "A" and is
  // skipped, which leaves only "b" to add.
  customer->PickList()->SetCommaText("x,x,A");
  customer->LoadPickList(rows->FieldByName("Value"), false);
  EXPECT_EQ(customer->PickList()->CommaText(), "x,x,A,b") << "the present items stay as they are";

  // "A" repeats "a" and is dropped. The texts "same" and "Same" sort as equal, so their values B
  // and c decide the order, and "Zed" comes last.
  rows = rowsOf({{"c", "Same"}, {"a", "Zed"}, {"B", "same"}, {"A", "Other"}});
  customer->SetPickOptions({poSortedByText});
  customer->LoadPickText(rows->FieldByName("Value"), rows->FieldByName("Caption"), true);
  EXPECT_EQ(customer->PickList()->CommaText(), "B,c,a") << "like texts go by their values";
  EXPECT_EQ(customer->PickText()->CommaText(), "same,Same,Zed");

  // Sorting by text puts "One\rline" before "Two", so the value "a" comes first.
  rows = rowsOf({{"b\r2", "Two"}, {"a", "One\rline"}});
  customer->LoadPickText(rows->FieldByName("Value"), rows->FieldByName("Caption"), true);
  EXPECT_EQ(customer->PickList()->Strings(0), "a") << "a carriage return within a value or text stays there";
  EXPECT_EQ(customer->PickText()->Strings(0), "One\rline");
  EXPECT_EQ(customer->PickList()->Strings(1), "b\r2");
  EXPECT_EQ(customer->PickText()->Strings(1), "Two");
}

// Settings the editors and popups read when they open change nothing on screen; a setting the
// cells show repaints the column.
TEST_F(GridColumnLists, SettingsReadByTheEditorsRepaintNothing) {
  ShowForm();
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    bool Repaints;
  };
  // The first four settings are read only when an editor or list opens and leave no update region;
  // DropDownRows changes what the cells show and repaints.
  const TCase cases[] = {
      {"CharCase", [&] { customer->SetCharCase(ecUpperCase); }, false},
      {"EditorHint", [&] { customer->SetEditorHint("Who ordered"); }, false},
      {"CalendarDepth", [&] { customer->SetCalendarDepth(cdYear); }, false},
      {"LookupListTitles", [&] { customer->SetLookupListTitles("Name"); }, false},
      {"DropDownRows", [&] { customer->SetDropDownRows(3); }, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Pumping before each change empties the update region, so GetUpdateRect sees that one change
    // only.
    Pump();
    c.Change();
    TRect pending;
    EXPECT_EQ(GetUpdateRect(grid->Handle(), &pending, false), c.Repaints);
  }
  EXPECT_EQ(customer->CharCase(), ecUpperCase);
}

// The filter lists split a delimited text only at the delimiter: blanks stay inside items.
TEST_F(GridColumnLists, FilterListsSplitOnlyAtTheDelimiter) {
  // Both lists are sorted and split at the comma alone, so "Bob Lee" stays one item.
  for (TStrings* list : {customer->FilterList(), customer->FilterData()}) {
    list->SetDelimitedText("Bob Lee,Ann");
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Strings(0), "Ann");  // sorted
    EXPECT_EQ(list->Strings(1), "Bob Lee");
  }
}

TEST_F(GridColumnLists, PickOptionsFollowTheirRules) {
  // With poAutoLoadList on, poSelectPickText is dropped from the options.
  customer->SetPickOptions({poSelectPickText, poAutoLoadList});
  EXPECT_EQ(customer->PickOptions(), (TVnPickOptions{poAutoLoadList}));
  EXPECT_GT(customer->PickList()->Count(), 0) << "switching poAutoLoadList on loads the list from the data";
  customer->PickList()->Clear();
  // poStoreItemIndex brings in poAcceptItemIndex along with it.
  customer->SetPickOptions({poStoreItemIndex});
  EXPECT_EQ(customer->PickOptions(), (TVnPickOptions{poStoreItemIndex, poAcceptItemIndex}));
  customer->PickList()->AddStrings({"M", "F"});
  customer->PickText()->AddStrings({"Male", "Female"});
  // The default format joins each value and its text as "value - text".
  customer->SetPickOptions({poSelectPickText, poFormatPickText});
  EXPECT_EQ(customer->PickDataList()->CommaText(), "\"M - Male\",\"F - Female\"");
  customer->PickText()->SetStrings(1, "Woman");
  EXPECT_EQ(customer->PickData()->Strings(1), "F - Woman") << "a list change rebuilds the formatted texts";
  // Under this format argument 2 is the item's index and argument 1 its value, so item 0 gives
  // "0=M"; index -1 gives an empty text.
  customer->SetPickTextFormat("%2:d=%1:s");
  EXPECT_EQ(customer->FormatPickText(0), "0=M");
  EXPECT_EQ(customer->FormatPickText(-1), "");
}

}  // namespace
