// Filtering: OnFilterRecord, re-testing on Filtered, settable while closed, reading other
// datasets from the handler, and records that stop passing.
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

TEST(Filter, OnFilterRecordHidesRecords) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() % 2 == 0; });
  // The handler has no effect until Filtered is set.
  EXPECT_EQ(ds->RecordCount(), 10);  // not yet Filtered
  ds->SetFiltered(true);
  EXPECT_EQ(ds->RecordCount(), 5);
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{2, 4, 6, 8, 10}));
  EXPECT_EQ(ds->State(), dsBrowse);
}

TEST(Filter, SwitchingFilteredOnAgainReTestsEveryRecord) {
  Owned<TMemoryDataSet> ds(MakeTen());
  // Captured by reference, so the handler reads changes to limit without being set again.
  int limit = 3;
  int calls = 0;
  ds->SetOnFilterRecord([&](TDataSet* d, bool& accept) {
    ++calls;
    accept = d->FieldByName("ID")->AsInteger() <= limit;
  });
  ds->SetFiltered(true);
  EXPECT_EQ(ds->RecordCount(), 3);
  limit = 7;
  // A change to what the handler reads does not re-filter the dataset.
  EXPECT_EQ(ds->RecordCount(), 3);  // nothing re-tested yet
  calls = 0;
  // Turning Filtered off and on tests all 10 records again and puts the cursor on the first one
  // that passes.
  ds->SetFiltered(false);
  ds->SetFiltered(true);
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(ds->RecordCount(), 7);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 1);
}

TEST(Filter, PropertiesCanBeSetWhileClosed) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->Close();
  ds->SetFilter("ID > 4");
  ds->SetFilterOptions({foCaseInsensitive});
  ds->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("Name")->AsString() != "P5"; });
  ds->SetFiltered(true);
  EXPECT_EQ(ds->Filter(), "ID > 4");
  EXPECT_TRUE(ds->Filtered());
  ds->Open();
  // The handler alone hides only P5. Where the filter language is built in, Filter and the handler
  // both apply, so ID > 4 leaves 6 to 10.
  std::vector<int> expected = {1, 2, 3, 4, 6, 7, 8, 9, 10};
  if (FilterLanguageAvailable()) expected = {6, 7, 8, 9, 10};
  EXPECT_EQ(ScanIds(ds.get()), expected);
}

TEST(Filter, HandlerMayLookUpAnotherDatasetAndReadLookupFields) {
  // IDs 3 and 6 carry the Name blocked.
  Owned<TMemoryDataSet> blocked(MakePeople({{3, "blocked", 0}, {6, "blocked", 0}}));
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->Close();
  // Status shows the Name of the row in blocked whose ID equals this record's ID.
  TStringField* status = TStringField::Create(ds.get());
  status->SetFieldName("Status");
  status->SetFieldKind(fkLookup);
  status->SetLookupDataSet(blocked.get());
  status->SetKeyFields("ID");
  status->SetLookupKeyFields("ID");
  status->SetLookupResultField("Name");
  ds->FieldOptions()->SetAutoCreateMode(acCombineAlways);
  status->SetDataSet(ds.get());
  ds->Open();
  std::vector<std::string> seen;
  ds->SetOnFilterRecord([&](TDataSet* d, bool& accept) {
    // Lookup on another dataset runs from inside the handler while this record is being tested.
    const Variant viaLookup = blocked->Lookup("ID", d->FieldByName("ID")->Value(), "Name");
    seen.push_back(d->FieldByName("Status")->DisplayText());
    accept = viaLookup.IsNull();
  });
  ds->SetFiltered(true);
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{1, 2, 4, 5, 7, 8, 9, 10}));
  // The third record tested is ID 3, which matches in blocked; ID 1 has no match and shows empty.
  EXPECT_EQ(seen[2], "blocked");
  EXPECT_EQ(seen[0], "");
}

TEST(Filter, RecordThatStopsPassingLeavesTheView) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("Name")->AsString() != "hidden"; });
  ds->SetFiltered(true);
  // From the first record, two steps reach ID 3.
  ds->MoveBy(2);
  ds->Edit();
  ds->FieldByName("Name")->SetAsString("hidden");
  ds->Post();
  // ID 3 fails after Post and leaves the view, and the cursor moves on to ID 4, the next record
  // that passes.
  EXPECT_EQ(ds->RecordCount(), 9);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 4);
  // An appended record that fails is stored but not shown; turning the filter off shows all 11.
  ds->Append();
  ds->FieldByName("ID")->SetAsInteger(11);
  ds->FieldByName("Name")->SetAsString("hidden");
  ds->Post();
  EXPECT_EQ(ds->RecordCount(), 9);
  ds->SetFiltered(false);
  EXPECT_EQ(ds->RecordCount(), 11);
}

TEST(Filter, ChangingTheHandlerOfAFilteredDatasetReFilters) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() > 8; });
  ds->SetFiltered(true);
  EXPECT_EQ(ds->RecordCount(), 2);
  // A new handler on a filtered dataset re-filters at once; nullptr removes the handler and shows
  // all 10 records.
  ds->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() < 4; });
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{1, 2, 3}));
  ds->SetOnFilterRecord(nullptr);
  EXPECT_EQ(ds->RecordCount(), 10);
}

TEST(Filter, ErrorInTheHandlerKeepsTheFormerView) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->SetOnFilterRecord([](TDataSet* d, bool&) {
    if (d->FieldByName("ID")->AsInteger() == 5) throw EDatabaseError("boom");
  });
  // The exception from ID 5 leaves Filtered false and all 10 records in view.
  EXPECT_THROW(ds->SetFiltered(true), EDatabaseError);
  EXPECT_FALSE(ds->Filtered());
  EXPECT_EQ(ds->RecordCount(), 10);
}

}  // namespace

namespace {

TEST(FilterText, SelectsRecordsAndCombinesWithTheHandler) {
  if (!FilterLanguageAvailable()) GTEST_SKIP() << "filter language not built in";
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->SetFilter("Amount >= 40 AND Name <> 'P7'");
  ds->SetFiltered(true);
  // Combined with the handler below, only the even IDs among these stay.
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{4, 5, 6, 8, 9, 10}));
  ds->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() % 2 == 0; });
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{4, 6, 8, 10}));
  // A new text on a filtered dataset re-filters at once; of P1 and P2, only ID 2 is even.
  ds->SetFilter("[Name] IN ('P1', 'P2')");
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{2}));
}

TEST(FilterText, BadTextOnAFilteredDatasetRaisesAndKeepsTheOldFilter) {
  if (!FilterLanguageAvailable()) GTEST_SKIP() << "filter language not built in";
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->SetFilter("ID < 3");
  ds->SetFiltered(true);
  // A text that does not parse and a text naming an unknown field both raise, and both leave
  // Filter and the view as they were.
  EXPECT_THROW(ds->SetFilter("ID < "), EDatabaseError);
  EXPECT_THROW(ds->SetFilter("Nope = 1"), EDatabaseError);
  EXPECT_EQ(ds->Filter(), "ID < 3");
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{1, 2}));
  ds->SetFiltered(false);
  // While unfiltered the text is stored without being parsed; it is parsed when Filtered is set,
  // which raises and leaves Filtered false.
  ds->SetFilter("not parsed while unfiltered (");
  EXPECT_EQ(ds->RecordCount(), 10);
  EXPECT_THROW(ds->SetFiltered(true), EDatabaseError);
  EXPECT_FALSE(ds->Filtered());
}

// A filter naming fields the dataset lacks is refused at the first such name, with the message
// of FieldByName, however long the rest of the text; the filter in force stays.
TEST(FilterText, AnUnknownFieldIsRefusedAtItsName) {
  if (!FilterLanguageAvailable()) GTEST_SKIP() << "filter language not built in";
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->SetFilter("ID < 3");
  ds->SetFiltered(true);
  String unknown;
  for (int i = 0; i < 20000; ++i) unknown += (i ? " OR u" : "u") + std::to_string(i) + " = " + std::to_string(i);
  // A name of a megabyte is quoted by its first hundred characters.
  const String longName(1024 * 1024, 'n');
  const struct {
    String Text;
    String Expected;
  } cases[] = {
      {unknown, "Field 'u0' not found"},
      {"ID > 1 AND name = 'P2' AND Nope = 1 AND (", "Field 'Nope' not found"},  // before the bad end
      {"[" + longName + "] = 1", "Field '" + String(100, 'n') + "...' not found"},
  };
  for (const auto& c : cases) {
    try {
      ds->SetFilter(c.Text);
      ADD_FAILURE() << "taken: " << c.Expected;
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(c.Expected), String::npos) << e.Message().substr(0, 300);
      // The megabyte name must not blow the message up.
      EXPECT_LT(e.Message().size(), 4096u);
    }
    EXPECT_EQ(ds->Filter(), "ID < 3");
    EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{1, 2}));
  }
}

// A stored filter with a NUL is refused whole: the part after it does not widen the filter.
TEST(FilterText, ANulInTheTextIsRefusedAndKeepsTheOldFilter) {
  if (!FilterLanguageAvailable()) GTEST_SKIP() << "filter language not built in";
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->SetFilter("ID < 3");
  ds->SetFiltered(true);
  // The length constructor keeps the NUL and the 7 characters after it; a C-string constructor
  // would stop at the NUL, leaving "ID > 8".
  EXPECT_THROW(ds->SetFilter(String("ID > 8\0 OR 1=1", 14)), EDatabaseError);
  EXPECT_EQ(ds->Filter(), "ID < 3");
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{1, 2}));
}

TEST(FilterText, ReadsCalculatedFieldsOfTheRecordUnderTest) {
  if (!FilterLanguageAvailable()) GTEST_SKIP() << "filter language not built in";
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->Close();
  ds->FieldOptions()->SetAutoCreateMode(acCombineAlways);
  TIntegerField* half = TIntegerField::Create(ds.get());
  half->SetFieldName("Half");
  half->SetFieldKind(fkCalculated);
  half->SetDataSet(ds.get());
  // Integer division makes Half 2 for IDs 4 and 5.
  ds->OnCalcFields = [](TDataSet* d) { d->FieldByName("Half")->SetAsInteger(d->FieldByName("ID")->AsInteger() / 2); };
  ds->SetFilter("Half = 2");
  ds->SetFiltered(true);
  // The filter is set before Open; the test expects calculated fields to be filled in before each
  // record is tested.
  ds->Open();
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{4, 5}));
}

}  // namespace
