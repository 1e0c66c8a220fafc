// TVnDBCustomData: Locate and Lookup over the rows, OnFilterRecord filtering, and errors met
// while scanning.
#include "tests/editors/CustomDataTestSupport.h"

using namespace customdatatest;

namespace {

// Installs a dataset exception handler for one test and puts the old one back.
struct HandlerScope {
  // Keeps the handler that was installed before, so the destructor can put it back.
  std::function<void(TDataSet*)> Saved = DataSetExceptionHandler;
  std::vector<std::string> Heard;
  HandlerScope() {
    // The handler rethrows the exception being handled, so it only works when called from inside a
    // catch. It records an Exception's message, or "?" for anything else.
    DataSetExceptionHandler = [this](TDataSet*) {
      try {
        throw;
      } catch (const Exception& e) {
        Heard.push_back(e.Message());
      } catch (...) {
        Heard.push_back("?");
      }
    };
  }
  ~HandlerScope() { DataSetExceptionHandler = Saved; }
};

struct LocateCase {
  const char* Name;
  const char* Fields;
  Variant Keys;
  TLocateOptions Options;
  Integer Found;  // RecNo of the match, 0 for none
};

void PrintTo(const LocateCase& c, std::ostream* os) { *os << c.Name; }

class CustomDataLocate : public ::testing::TestWithParam<LocateCase> {};

// Rows: 1 Alpha A1, 2 Beta B2, 3 Gamma C3, 4 Delta D4, 5 Epsilon E5, 6 beta <null>.
TEST_P(CustomDataLocate, FindsTheFirstMatchingRowOrStays) {
  const LocateCase& c = GetParam();
  Owned<TRowsData> data(MakeFive());
  data->Close();
  // The sixth row is added while closed, so reopening counts six rows. It gives a lower-case
  // "beta" and a Null Code to search for.
  data->Rows.push_back({6, "beta", Null()});
  data->Open();
  // The search starts at record 5. A failed Locate must leave the cursor there, and matches before
  // it show the scan begins at the first row.
  data->SetRecNo(5);
  EXPECT_EQ(data->Locate(c.Fields, c.Keys, c.Options), c.Found != 0);
  EXPECT_EQ(data->RecNo(), c.Found != 0 ? c.Found : 5);
}

const TLocateOptions CaseInsensitive{loCaseInsensitive};
const TLocateOptions Partial{loPartialKey};
const TLocateOptions Both{loCaseInsensitive, loPartialKey};

// Keys must match the field list one to one: an array for one field, or a single value for two,
// finds nothing. With loPartialKey only the last key field is matched as a prefix. Integers also
// match their text, and Null matches Null.
INSTANTIATE_TEST_SUITE_P(
    Searches, CustomDataLocate,
    ::testing::Values(
        LocateCase{"Exact", "Name", "Beta", {}, 2},
        LocateCase{"ExactIsCaseSensitive", "Name", "BETA", {}, 0},
        LocateCase{"ExactSecondSpelling", "Name", "beta", {}, 6},
        LocateCase{"CaseInsensitive", "Name", "BETA", CaseInsensitive, 2},
        LocateCase{"CaseInsensitiveWholeText", "Name", "BET", CaseInsensitive, 0},
        LocateCase{"PartialPrefix", "Name", "Gam", Partial, 3},
        LocateCase{"PartialIsCaseSensitive", "Name", "gam", Partial, 0},
        LocateCase{"PartialNotInside", "Name", "amm", Partial, 0},
        LocateCase{"PartialCaseInsensitive", "Name", "eps", Both, 5},
        LocateCase{"PartialEmptyKeyMatchesFirst", "Name", "", Partial, 1},
        LocateCase{"Integer", "ID", 4, {}, 4},
        LocateCase{"IntegerAsText", "ID", "4", {}, 4},
        LocateCase{"NullMatchesNull", "Code", Null(), {}, 6},
        LocateCase{"TwoFields", "ID;Name", VarArrayOf({3, "Gamma"}), {}, 3},
        LocateCase{"TwoFieldsSpaced", " ID ; Name ", VarArrayOf({3, "Gamma"}), {}, 3},
        LocateCase{"TwoFieldsOneWrong", "ID;Name", VarArrayOf({3, "Delta"}), {}, 0},
        LocateCase{"TwoFieldsLastPartial", "ID;Name", VarArrayOf({3, "Ga"}), Partial, 3},
        LocateCase{"TwoFieldsOnlyLastPartial", "Name;Code", VarArrayOf({"Ga", "C3"}), Partial, 0},
        LocateCase{"TwoFieldsCaseInsensitive", "Name;Code", VarArrayOf({"DELTA", "d4"}), CaseInsensitive, 4},
        LocateCase{"TooFewKeys", "ID;Name", VarArrayOf({3}), {}, 0},
        LocateCase{"ArrayForOneField", "ID", VarArrayOf({3}), {}, 0},
        LocateCase{"SingleForTwoFields", "ID;Name", 3, {}, 0}),
    [](const ::testing::TestParamInfo<LocateCase>& tested) { return std::string(tested.param.Name); });

TEST(CustomDataLocateScan, ReadsOnlyTheKeyFieldsRowByRow) {
  Owned<TRowsData> data(MakeFive());
  EXPECT_TRUE(data->Locate("Code", "C3", {}));
  // The scan reads Code row by row from row 0 and stops at the match in row 2.
  const std::vector<std::string> scan{"get 0 Code", "get 1 Code", "get 2 Code"};
  std::vector<std::string> calls = data->TakeCalls();
  ASSERT_GE(calls.size(), scan.size());
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3), scan);
  // Every recorded call concerns Code, so no other field is read during the scan.
  for (const std::string& call : calls) EXPECT_NE(call.find("Code"), std::string::npos) << call;
  EXPECT_EQ(data->FieldByName("Name")->AsString(), "Gamma");
}

TEST(CustomDataLocateScan, UnknownKeyFieldsAndClosedDatasetsRaise) {
  Owned<TRowsData> data(MakeFive());
  // An unknown key field, an empty field list, or an unknown result field in Lookup all raise
  // EDatabaseError.
  EXPECT_THROW(data->Locate("Nope", 1, {}), EDatabaseError);
  EXPECT_THROW(data->Locate("", 1, {}), EDatabaseError);
  EXPECT_THROW((void)data->Lookup("ID", 1, "Nope"), EDatabaseError);
  data->Close();
  EXPECT_THROW(data->Locate("ID", 1, {}), EDatabaseError);
}

TEST(CustomDataLocateScan, PostsAPendingEditFirst) {
  Owned<TRowsData> data(MakeFive());
  // Edit on record 1 renames Alpha to Omega. Locate posts this edit first, so the scan finds Omega
  // in row 0.
  data->Edit();
  data->FieldByName("Name")->SetAsString("Omega");
  EXPECT_TRUE(data->Locate("Name", "Omega", {}));
  EXPECT_EQ(data->State(), dsBrowse);
  EXPECT_EQ(data->RecNo(), 1);
}

TEST(CustomDataLookup, GivesValuesWithoutMoving) {
  Owned<TRowsData> data(MakeFive());
  data->SetRecNo(2);
  EXPECT_EQ(data->Lookup("ID", 4, "Name").AsString(), "Delta");
  // Two result fields give a Variant array in the order listed. One result field gives a single
  // value, and no match gives Null.
  const Variant both = data->Lookup("Name", "Epsilon", "ID;Code");
  ASSERT_TRUE(both.IsArray());
  EXPECT_EQ(both.GetElement(0).AsInteger(), 5);
  EXPECT_EQ(both.GetElement(1).AsString(), "E5");
  EXPECT_TRUE(data->Lookup("Name", "epsilon", "ID").IsNull()) << "no options: case-sensitive";
  EXPECT_TRUE(data->Lookup("Name", "Eps", "ID").IsNull()) << "no options: whole values";
  // Lookup neither moves the cursor nor changes the current record's field values.
  EXPECT_EQ(data->RecNo(), 2);
  EXPECT_EQ(data->FieldByName("Name")->AsString(), "Beta");
}

TEST(CustomDataFilter, OnFilterRecordHidesRowsFromNavigationAndSearch) {
  Owned<TRowsData> data(MakeFive());
  data->SetRecNo(4);
  // Only rows with an odd ID pass: Alpha, Gamma and Epsilon.
  data->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() % 2 == 1; });
  data->SetFiltered(true);
  EXPECT_EQ(data->RecNo(), 1) << "switching the filter goes to the first record";
  EXPECT_EQ(ScanTexts(data.get(), "Name"), (std::vector<std::string>{"Alpha", "Gamma", "Epsilon"}));
  // Filtered-out rows are invisible to Locate and Lookup, as they are to navigation.
  EXPECT_FALSE(data->Locate("Name", "Delta", {}));
  EXPECT_TRUE(data->Lookup("Name", "Beta", "ID").IsNull());
  EXPECT_TRUE(data->Locate("Name", "Gamma", {}));
  // Gamma keeps RecNo 3, its row number, although it is the second visible record.
  EXPECT_EQ(data->RecNo(), 3) << "record numbers stay row numbers";
  EXPECT_EQ(data->RecordCount(), 5) << "the count is the descendant's";
  data->Last();
  EXPECT_EQ(data->FieldByName("Name")->AsString(), "Epsilon");
  // FindPrior skips the hidden Delta and lands on Gamma.
  EXPECT_TRUE(data->FindPrior());
  EXPECT_EQ(data->FieldByName("Name")->AsString(), "Gamma");

  data->SetRecNo(4);  // a hidden row: the nearest visible one instead
  // An odd ID shows that a visible row was chosen instead of the hidden row 4.
  EXPECT_NE(data->FieldByName("ID")->AsInteger() % 2, 0);

  // Switching the filter off also goes to the first record, and all five rows become visible
  // again.
  data->SetFiltered(false);
  EXPECT_EQ(data->RecNo(), 1);
  EXPECT_EQ(ScanTexts(data.get(), "Name").size(), 5u);
}

TEST(CustomDataFilter, SwitchingWhileClosedOnlyStoresTheFlag) {
  Owned<TRowsData> data(MakeData({{"ID", ftInteger, 0}}, {{1}, {2}, {3}}));
  data->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() > 1; });
  // While closed, only the flag is stored. The filter takes effect on Open, which starts on ID 2
  // because ID 1 is rejected.
  data->SetFiltered(true);
  EXPECT_TRUE(data->Filtered());
  data->Open();
  EXPECT_EQ(data->FieldByName("ID")->AsInteger(), 2);
  data->Edit();
  data->FieldByName("ID")->SetAsInteger(9);
  data->SetFiltered(false);  // posts first
  // The edit reached row index 1 before the filter switched.
  EXPECT_EQ(data->Rows[1][0].AsInteger(), 9);
  EXPECT_EQ(data->State(), dsBrowse);
}

TEST(CustomDataScanErrors, GoToTheHandlerAndFindNothing) {
  HandlerScope handler;
  Owned<TRowsData> data(MakeFive());
  data->SetOnFilterRecord([](TDataSet* d, bool& accept) {
    // The filter raises on row 4 and accepts every other row.
    if (d->FieldByName("ID")->AsInteger() == 4) throw Exception("row 4 is broken");
    accept = true;
  });
  data->SetFiltered(true);
  // Both searches meet the raising row. Each passes the error to the handler once and reports no
  // match, so two messages are heard.
  EXPECT_FALSE(data->Locate("Name", "Delta", {}));
  EXPECT_TRUE(data->Lookup("Name", "Delta", "ID").IsNull());
  EXPECT_EQ(handler.Heard, (std::vector<std::string>{"row 4 is broken", "row 4 is broken"}));
  EXPECT_TRUE(data->Locate("Name", "Epsilon", {})) << "the filter sees only rows with the key";
}

TEST(CustomDataScanErrors, WithoutAHandlerLocateStillReportsNotFound) {
  Owned<TRowsData> data(MakeData({{"Name", ftString, 10}}, {{"a"}, {"b"}}));
  data->CountOverride = [] { return 4; };  // rows 2 and 3 cannot be read
  data->Open();
  // No handler is installed, so reading the unreadable rows has nowhere to report.
  ASSERT_FALSE(static_cast<bool>(DataSetExceptionHandler));
  // "b" is found in row 1, before the scan reaches the rows that cannot be read.
  EXPECT_TRUE(data->Locate("Name", "b", {}));
  // The scan for "z" fails on the rows past the vector. Locate still returns false, keeps the
  // cursor on record 2 and stays in dsBrowse.
  EXPECT_FALSE(data->Locate("Name", "z", {}));
  EXPECT_EQ(data->RecNo(), 2);
  EXPECT_EQ(data->State(), dsBrowse);
}

}  // namespace
