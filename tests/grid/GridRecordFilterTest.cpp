// Record filtering through the grid: column filter lists and texts joined with the
// application's own filter, the grid taking over and giving back the dataset's filter, the
// search filter, the filter setting lines, and stored filter texts that are no valid filter.
#include <chrono>
#include <functional>

#include "GridTestSupport.h"
#include "grid/model/GridFilterText.h"
#include "platform/db/DBConsts.h"
#include "platform/rtl/FormFiles.h"
#include "platform/ui/Application.h"

using namespace gridtest;

namespace {

class GridRecordFilter : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    people = dbtest::MakePeople({{1, "Ann", 10}, {2, "Bob", 20}, {3, "Cid", 30}, {4, "Dora, Jr.", 40}}, form);
    grid = PlaceGrid(people);
  }
  TVnColumn* Col(const char* name) { return grid->FindColumn(name); }
  // The IDs the dataset shows, in order.
  std::vector<int> Ids() {
    std::vector<int> ids;
    for (people->First(); !people->Eof(); people->Next()) ids.push_back(people->FieldByName("ID")->AsInteger());
    return ids;
  }
  void CountRecordTests(TDataSet*, bool& accept) {
    ++appTests;
    accept = accept && appAccepts;
  }
  TFilterRecordEvent AppTest() { return TFilterRecordEvent(this, &GridRecordFilter::CountRecordTests); }

  TMemoryDataSet* people = nullptr;
  TVnDBGrid* grid = nullptr;
  int appTests = 0;
  bool appAccepts = true;
};

TEST_F(GridRecordFilter, ColumnTextsAreJoinedAndTheApplicationFilterWrapsThemAsAWhole) {
  people->SetFilter("ID > 1");
  people->SetFiltered(true);
  Col("ID")->SetFilterText("ID < 4 OR ID = 1");
  Col("Name")->SetFilterText("Name <> 'Cid'");
  Col("Amount")->FilterList()->Add("20");  // a list adds no text
  TVnDBGridFilter* filter = grid->FilterGrid();
  EXPECT_EQ(filter->FilterText(), "(ID < 4 OR ID = 1) AND (Name <> 'Cid')");
  EXPECT_EQ(filter->FullFilter(), "(ID > 1) AND ((ID < 4 OR ID = 1) AND (Name <> 'Cid'))");
  EXPECT_EQ(people->Filter(), filter->FullFilter());
  EXPECT_EQ(Ids(), std::vector<int>({2}));  // the application's ID > 1 holds beside the column's OR
  EXPECT_EQ(grid->Filter(), "ID > 1");       // the grid shows the application's own filter

  grid->SetFiltered(false);  // the application's filter off: only the columns' part
  EXPECT_EQ(people->Filter(), "(ID < 4 OR ID = 1) AND (Name <> 'Cid')");
  EXPECT_EQ(Ids(), std::vector<int>({2}));
  Col("Amount")->FilterList()->Clear();
  EXPECT_EQ(Ids(), std::vector<int>({1, 2}));
}

TEST_F(GridRecordFilter, TheDataSetGetsItsOwnFilterBackWhenTheLastColumnFilterGoes) {
  people->SetFilter("ID > 1");
  people->SetOnFilterRecord(AppTest());
  people->SetFiltered(true);
  Col("Name")->FilterList()->SetCommaText("Ann,Bob,Cid");
  EXPECT_TRUE(grid->FilterGrid()->Active());
  EXPECT_EQ(Ids(), std::vector<int>({2, 3}));
  EXPECT_GT(appTests, 0);  // the application's own test still runs after the grid's
  appAccepts = false;
  grid->FilterGrid()->ClearAutoFilter(TFilterStyles{fsFilterList});  // also re-tests: nothing passes now
  EXPECT_FALSE(grid->FilterGrid()->Active());
  EXPECT_EQ(people->Filter(), "ID > 1");
  EXPECT_TRUE(people->Filtered());
  EXPECT_TRUE(people->OnFilterRecord() == AppTest());
  EXPECT_TRUE(Ids().empty());
}

TEST_F(GridRecordFilter, AnApplicationTestThatIsSwitchedOffStaysOff) {
  people->SetOnFilterRecord(AppTest());
  Col("Name")->FilterList()->Add("Bob");
  EXPECT_EQ(Ids(), std::vector<int>({2}));
  EXPECT_EQ(appTests, 0);
  Col("Name")->FilterList()->Clear();
  EXPECT_FALSE(people->Filtered());
  EXPECT_TRUE(people->OnFilterRecord() == AppTest());
}

TEST_F(GridRecordFilter, WithoutAutoUpdateTheApplicationHearsOfTheChangeAndTheDataSetStays) {
  int changed = 0;
  grid->OnFilterChanged = TNotifyEvent([&](TObject*) { ++changed; });
  grid->FilterGrid()->SetAutoUpdate(false);
  Col("Name")->FilterList()->Add("Bob");
  EXPECT_EQ(changed, 1);
  EXPECT_FALSE(people->Filtered());
  EXPECT_EQ(Ids().size(), 4u);
}

TEST_F(GridRecordFilter, FilteringKeepsTheUserOnTheirRecordAndAnnounces) {
  grid->SetKeyFields("ID");
  int updated = 0;
  grid->OnFilterUpdated = TNotifyEvent([&](TObject*) { ++updated; });
  people->Locate("ID", 3, {});
  Col("Name")->FilterList()->SetCommaText("Bob,Cid");
  EXPECT_EQ(people->FieldByName("ID")->AsInteger(), 3);
  EXPECT_EQ(updated, 1);

  // A closed dataset takes the state at once, without announcing.
  Col("Name")->FilterList()->Clear();
  EXPECT_EQ(updated, 2);
  people->Close();
  grid->SetFilter("ID <> 2");
  grid->SetFiltered(true);
  EXPECT_EQ(updated, 2);
  EXPECT_EQ(people->Filter(), "ID <> 2");
  people->Open();
  EXPECT_EQ(Ids(), std::vector<int>({1, 3, 4}));
}

TEST_F(GridRecordFilter, TheSearchFilterShowsOnlyRowsWithAMatch) {
  TVnDBGridSearch* search = grid->Search();
  search->SetOptions(TVnSearchOptions{soFilterRows});
  search->SetText("o");
  EXPECT_EQ(Ids(), std::vector<int>({2, 4}));
  search->SwitchOptions(TVnSearchOptions{soCaseSensitive}, true);
  search->SetText("B");
  EXPECT_EQ(Ids(), std::vector<int>({2}));
  search->SetText("b");
  EXPECT_EQ(Ids(), std::vector<int>({2}));  // Bob ends in b
  search->SetText("Dora, Jr.!");             // longer than every cell text
  EXPECT_TRUE(Ids().empty());
  search->SetText("");
  EXPECT_FALSE(grid->FilterGrid()->Active());
  EXPECT_EQ(Ids().size(), 4u);
}

// The column lists are tested on the stored texts of every record at once when the filter comes
// on; the answer is the record test's, which still tests records one by one (a posted record):
// the list's case rule, blanks, Null values, several values, other columns, the application's
// filter and test, a text handler and the search filter.
TEST_F(GridRecordFilter, ListTicksFilterEveryRecordAsTheRecordTestDoes) {
  struct TCase {
    const char* Name;
    std::vector<const char*> Ticked;
    std::function<void(TMemoryDataSet*, TVnDBGrid*)> SetUp;
    std::vector<int> Ids;
  };
  auto appTest = [this](TDataSet* ds, bool& accept) { accept = accept && ds->FieldByName("ID")->AsInteger() % 2 == 1; };
  const TCase cases[] = {
      {"case folded as the list compares", {"ANN"}, nullptr, {1, 2}},
      {"case kept by a case-sensitive list", {"Ann"},
       [](TMemoryDataSet*, TVnDBGrid* g) { static_cast<TStringList*>(g->FindColumn("Name")->FilterList())->SetCaseSensitive(true); },
       {1}},
      {"a blank tick: Null and empty", {""}, nullptr, {3, 4}},
      {"blanks around a value are its own", {"Ann ", " Bob"}, nullptr, {5, 7}},
      {"several values", {"Bob", "Cid", "Zed"}, nullptr, {6, 8}},
      {"another column's list", {"Ann", "Bob"},
       [](TMemoryDataSet*, TVnDBGrid* g) { g->FindColumn("Amount")->FilterList()->Add("10"); }, {1}},
      {"the application's filter", {"Ann", "Bob"},
       [](TMemoryDataSet* ds, TVnDBGrid*) {
         ds->SetFilter("ID > 1");
         ds->SetFiltered(true);
       },
       {2, 6}},
      {"the application's test", {"Ann", "Bob"},
       [&](TMemoryDataSet* ds, TVnDBGrid*) {
         ds->SetOnFilterRecord(TFilterRecordEvent(appTest));
         ds->SetFiltered(true);
       },
       {1}},
      {"a text handler", {"<Ann>"},
       [](TMemoryDataSet* ds, TVnDBGrid*) {
         ds->FieldByName("Name")->OnGetText =
             TFieldGetTextEvent([](TField* f, String& text, bool) { text = "<" + f->AsString() + ">"; });
       },
       {1, 2}},
      {"the search filter", {"Ann", "Bob"},
       [](TMemoryDataSet*, TVnDBGrid* g) {
         g->Search()->SetOptions(TVnSearchOptions{soFilterRows});
         g->Search()->SetText("b");
       },
       {6}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemoryDataSet* ds = dbtest::MakePeople({{1, "Ann", 10}, {2, "ann", 20}, {3, nullptr, 30}, {4, "", 40},
                                             {5, "Ann ", 10}, {6, "Bob", 20}, {7, " Bob", 30}, {8, "Cid", 40}},
                                            form);
    auto* g = PlaceGrid(ds, "Cases");
    if (c.SetUp) c.SetUp(ds, g);
    TStrings* list = g->FindColumn("Name")->FilterList();
    list->BeginUpdate();
    for (const char* value : c.Ticked) list->Add(value);
    list->EndUpdate();
    EXPECT_TRUE(ds->OnFilterRecords());
    EXPECT_EQ(dbtest::ScanIds(ds), c.Ids);
    // The same records from the record test alone.
    ds->SetFiltered(false);
    ds->SetOnFilterRecords(TFilterRecordsEvent());
    ds->SetFiltered(true);
    EXPECT_EQ(dbtest::ScanIds(ds), c.Ids);
    list->Clear();
    g->FindColumn("Amount")->FilterList()->Clear();
    FreeAndNil(g);
    FreeAndNil(source);
    FreeAndNil(ds);
  }
}

// Column texts that are no complete filter expression on their own are dropped with an error
// naming the column; the application's filter and the other columns hold.
TEST_F(GridRecordFilter, AnInvalidColumnTextIsDroppedAndTheApplicationFilterHolds) {
  grid->SetFilter("ID > 1");
  grid->SetFiltered(true);
  Col("Name")->SetFilterText("Name <> 'Cid'");
  for (const char* invalid : {"ID = 1) OR (1 = 1", "ID = 1) OR (TRUE", "ID =", "(ID = 1", "Name = 'open",
                              "ID = 1 OR", "ID = 1 ; DROP"}) {
    SCOPED_TRACE(invalid);
    try {
      Col("ID")->SetFilterText(invalid);
      ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find("'ID'"), String::npos) << e.Message();
      EXPECT_NE(e.Message().find(invalid), String::npos) << e.Message();
    }
    EXPECT_EQ(Col("ID")->FilterText(), "");
    EXPECT_EQ(people->Filter(), "(ID > 1) AND ((Name <> 'Cid'))");
    EXPECT_EQ(Ids(), std::vector<int>({2, 4}));
  }
}

TEST_F(GridRecordFilter, SettingsLinesRoundTripQuotedValues) {
  Col("ID")->SetFilterText("ID > 0");
  Col("Name")->SetFilterText("Name IN ('Ann', 'Bob')");  // holds the delimiter
  Col("Name")->FilterList()->SetCommaText("Ann,\"Dora, Jr.\"");
  TStrings* lines = grid->FilterGrid()->Settings();
  ASSERT_EQ(lines->Count(), 3);
  EXPECT_EQ(lines->Strings(0), "Filters=2");
  EXPECT_EQ(lines->Strings(1), "Filter1=ID,ID > 0,");
  EXPECT_EQ(lines->Strings(2), "Filter2=Name,\"Name IN ('Ann', 'Bob')\",Ann,\"Dora, Jr.\"");

  Owned<TStringList> copyOwner(TStringList::Create());
  TStringList* copy = copyOwner.get();
  copy->Assign(lines);
  grid->FilterGrid()->ClearAutoFilter(TFilterStyles{fsFilterList, fsFilterForm});
  EXPECT_EQ(Col("Name")->FilterText(), "");
  grid->FilterGrid()->SetSettings(copy);
  EXPECT_EQ(Col("ID")->FilterText(), "ID > 0");
  EXPECT_EQ(Col("Name")->FilterText(), "Name IN ('Ann', 'Bob')");
  EXPECT_EQ(Col("Name")->FilterList()->Count(), 2);
  EXPECT_EQ(Col("Name")->FilterList()->Strings(1), "Dora, Jr.");
  EXPECT_EQ(Ids(), std::vector<int>({1}));
}

TEST_F(GridRecordFilter, SettingsLinesThatAreDamagedOrMissing) {
  Owned<TStringList> linesOwner(TStringList::Create());
  TStringList* lines = linesOwner.get();
  Col("Amount")->FilterList()->Add("30");

  // A count beyond the lines present applies those there are, at once.
  lines->SetText("Filters=2147483647\nFilter1=Name,,Bob\n");
  const auto start = std::chrono::steady_clock::now();
  grid->FilterGrid()->SetSettings(lines);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(Col("Amount")->FilterList()->Count(), 0);  // columns not named end unfiltered
  EXPECT_EQ(Ids(), std::vector<int>({2}));

  lines->SetText("Filters=2\nFilter1=Unknown,ID = 1,\nFilter3=ID,ID = 3,\n");
  grid->FilterGrid()->SetSettings(lines);
  EXPECT_EQ(Ids().size(), 4u);

  lines->SetText("Filters=many\nFilter1=ID,ID = 3,\n");
  grid->FilterGrid()->SetSettings(lines);
  EXPECT_FALSE(grid->FilterGrid()->Active());

  // An invalid stored text is dropped with an error; the valid lines and the application's
  // filter hold.
  grid->SetFilter("ID <> 2");
  grid->SetFiltered(true);
  lines->SetText("Filters=2\nFilter1=ID,\"ID > 0) OR (ID > 0\",\nFilter2=Name,\"Name <> 'Ann'\",\n");
  EXPECT_THROW(grid->FilterGrid()->SetSettings(lines), EDatabaseError);
  EXPECT_EQ(Col("ID")->FilterText(), "");
  EXPECT_EQ(Col("Name")->FilterText(), "Name <> 'Ann'");
  EXPECT_EQ(Ids(), std::vector<int>({3, 4}));

  grid->FilterGrid()->SetFiltered(false);
  ASSERT_EQ(grid->FilterGrid()->Settings()->Count(), 1);
  EXPECT_EQ(grid->FilterGrid()->Settings()->Strings(0), "Filters=0");
  EXPECT_EQ(people->Filter(), "ID <> 2");
}

// Lines apply in the order of their numbers wherever they stand: the first line of a number
// counts, and a later number naming the same column replaces its filter.
TEST_F(GridRecordFilter, SettingsLinesApplyInTheOrderOfTheirNumbers) {
  Owned<TStringList> lines(TStringList::Create());
  lines->SetText("Filters=3\nFilter3=Name,\"Name <> 'Cid'\",\nFilter2=Nobody,ID = 1,\n"
                 "Filter1=Name,\"Name <> 'Ann'\",\nFilter1=ID,ID = 2,\n");
  grid->FilterGrid()->SetSettings(lines.get());
  EXPECT_EQ(Col("Name")->FilterText(), "Name <> 'Cid'");
  EXPECT_EQ(Col("ID")->FilterText(), "");
  EXPECT_EQ(Ids(), std::vector<int>({1, 2, 4}));
}

// A form file whose column filter is no valid filter: loading goes on, the application hears of
// it, and the valid column filter and the application's filter hold.
TEST_F(GridRecordFilter, AnInvalidFilterTextInAFormFileIsDroppedOnLoading) {
  RegisterClasses({TVnDBGrid::StaticClass()});
  auto unregister = Finally([] { UnRegisterClasses({TVnDBGrid::StaticClass()}); });
  Owned<TForm> source(TForm::Create(nullptr));
  source->SetName("Form2");
  TVnDBGrid* stored = TVnDBGrid::Create(source.get());
  stored->SetName("Grid1");
  stored->SetParent(source.get());
  stored->Columns()->Add()->SetFieldName("ID");
  stored->Columns()->Add()->SetFieldName("Name");
  stored->FindColumn("ID")->SetFilterText("ID > 0");
  stored->FindColumn("Name")->SetFilterText("Name <> 'Ann'");
  String text = ComponentToText(source.get());
  const String valid = "FilterText = 'ID > 0'";
  ASSERT_NE(text.find(valid), String::npos) << text;
  text.replace(text.find(valid), valid.size(), "FilterText = 'ID > 0) OR (ID > 0'");

  std::vector<String> reported;
  auto saved = Application->OnException;
  auto restore = Finally([&] { Application->OnException = saved; });
  Application->OnException = [&](TObject*, Exception* e) { reported.push_back(e->Message()); };
  Owned<TForm> copy(TForm::Create(nullptr));
  ReadComponentFromText(text, copy.get());
  auto* loaded = dynamic_cast<TVnDBGrid*>(copy->FindComponent("Grid1"));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("'ID'"), String::npos) << reported[0];
  EXPECT_EQ(loaded->FindColumn("ID")->FilterText(), "");
  EXPECT_EQ(loaded->FindColumn("Name")->FilterText(), "Name <> 'Ann'");
  EXPECT_EQ(loaded->FilterGrid()->FilterText(), "(Name <> 'Ann')");
}

// A list of values written as a filter text: quotes and operators in a value stay inside it.
TEST(GridFilterText, ListValuesCannotChangeWhatTheFilterDoes) {
  TMemoryDataSet* people = dbtest::MakePeople({{1, "Ann", 10}, {2, "x' OR 'a' = 'a", 20}, {3, "Bob", 30}});
  Owned<TMemoryDataSet> own(people);
  Owned<TStringList> valuesOwner(TStringList::Create());
  TStringList* values = valuesOwner.get();
  values->Add("x' OR 'a' = 'a");
  values->Add("Bob') OR (ID > 0");
  values->Add("Bob");
  EXPECT_EQ(FilterListText("Name", values), "[Name] IN ('x'' OR ''a'' = ''a', 'Bob'') OR (ID > 0', 'Bob')");
  EXPECT_EQ(FilterFieldName("Odd] OR [ID"), "[Odd]] OR [ID]");
  EXPECT_EQ(FilterTextError(FilterListText("Name", values), nullptr), "");
  people->SetFilter(FilterListText("Name", values));
  people->SetFiltered(true);
  std::vector<int> ids;
  for (people->First(); !people->Eof(); people->Next()) ids.push_back(people->FieldByName("ID")->AsInteger());
  EXPECT_EQ(ids, std::vector<int>({2, 3}));
  people->SetFilter(FilterListText("Name", values, true));
  people->First();
  EXPECT_EQ(people->FieldByName("ID")->AsInteger(), 1);
  EXPECT_EQ(people->RecordCount(), 1);
}

}  // namespace
