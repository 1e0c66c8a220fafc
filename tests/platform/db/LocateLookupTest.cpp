// Locate and Lookup: options, several keys, Null keys, moving only when found.
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// Five records in arrival order. Record 4 has a Null Name, so Null keys have a row to match.
// "Alpha" and "alphabet" differ in case and length, so the partial and case-insensitive options
// pick different first matches.
TMemoryDataSet* MakeWords() {
  return MakePeople({{1, "Alpha", 1.5}, {2, "alphabet", 2.5}, {3, "Beta", 3.5}, {4, nullptr, 4.5}, {5, "Gamma", 5.5}});
}

struct LocateCase {
  const char* keyFields;
  Variant keys;
  TLocateOptions options;
  // When this is 0, Locate must return false and the cursor must stay on ID 5.
  int found;  // the ID found, 0 for none
};

class LocateTest : public ::testing::TestWithParam<LocateCase> {};

TEST_P(LocateTest, FindsTheFirstMatchOrStays) {
  const LocateCase& c = GetParam();
  Owned<TMemoryDataSet> ds(MakeWords());
  // The cursor starts on the last record (ID 5) so that a failed Locate can be told apart from a
  // move to the first record.
  ds->Last();
  int scrolls = 0;
  ds->AfterScroll = [&](TDataSet*) { ++scrolls; };
  const bool found = ds->Locate(c.keyFields, c.keys, c.options);
  EXPECT_EQ(found, c.found != 0);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), c.found != 0 ? c.found : 5);
  // A successful Locate fires exactly one AfterScroll; a failed one fires none, because it never
  // moves.
  EXPECT_EQ(scrolls, found ? 1 : 0);
}

// "alph" with loPartialKey skips "Alpha" (case differs) and finds "alphabet" (ID 2). "ALPH" with
// both options finds "Alpha" (ID 1) first. "eta" fails because a partial key matches only a
// prefix. The empty partial key matches the first record. Spaces around field names are trimmed.
// {4, Null} finds record 4 because one Null key matches a Null field. The text "3" and the number
// 3.0 match integer ID 3, but the integer 2 does not match the Amount 2.5.
INSTANTIATE_TEST_SUITE_P(
    Keys, LocateTest,
    ::testing::Values(LocateCase{"Name", "Beta", {}, 3},
                      LocateCase{"Name", "beta", {}, 0},
                      LocateCase{"Name", "beta", {loCaseInsensitive}, 3},
                      LocateCase{"Name", "Alp", {}, 0},
                      LocateCase{"Name", "alph", {loPartialKey}, 2},
                      LocateCase{"Name", "ALPH", {loPartialKey, loCaseInsensitive}, 1},
                      LocateCase{"Name", "eta", {loPartialKey, loCaseInsensitive}, 0},
                      LocateCase{"Name", "", {loPartialKey}, 1},
                      LocateCase{"Name", Null(), {}, 0},  // all keys Null: nothing to find
                      LocateCase{" ID ; Name ", VarArrayOf({3, "Beta"}), {}, 3},
                      LocateCase{"ID;Name", VarArrayOf({3, "Alpha"}), {}, 0},
                      LocateCase{"Name;ID", VarArrayOf({"Alp", 1}), {loPartialKey}, 0},
                      LocateCase{"ID;Name", VarArrayOf({2, "ALP"}), {loPartialKey, loCaseInsensitive}, 2},
                      LocateCase{"ID;Name", VarArrayOf({4, Null()}), {}, 4},
                      LocateCase{"ID;Name", VarArrayOf({Null(), Null()}), {}, 0},
                      LocateCase{"ID", "3", {}, 3},
                      LocateCase{"ID", 3.0, {}, 3},
                      LocateCase{"Amount", 2.5, {}, 2},
                      LocateCase{"Amount", 2, {}, 0}));

// Locate first posts the pending edit, so record 1 already holds "Delta" when it is searched and
// the state is back to browse.
TEST(Locate, PostsAPendingEditFirst) {
  Owned<TMemoryDataSet> ds(MakeWords());
  ds->Edit();
  ds->FieldByName("Name")->SetAsString("Delta");
  EXPECT_TRUE(ds->Locate("Name", "Delta", {}));
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 1);
}

// The filter hides ID 3, so "Beta" cannot be found while "Gamma" still can.
TEST(Locate, SeesOnlyRecordsThatPassTheFilter) {
  Owned<TMemoryDataSet> ds(MakeWords());
  ds->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() != 3; });
  ds->SetFiltered(true);
  EXPECT_FALSE(ds->Locate("Name", "Beta", {}));
  EXPECT_TRUE(ds->Locate("Name", "Gamma", {}));
}

// With the index on Name the order is 2 (A), 1 (B), 3 (C). Every Amount is 7, so the first match
// in index order is ID 2, not ID 1.
TEST(Locate, FollowsTheIndexOrder) {
  Owned<TMemoryDataSet> ds(MakePeople({{1, "B", 7}, {2, "A", 7}, {3, "C", 7}}));
  ds->SetIndexFieldNames("Name");
  EXPECT_TRUE(ds->Locate("Amount", 7, {}));
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 2);
}

// Four cases raise: an unknown field, an empty field list, two fields with one scalar key, and one
// field with an array of two keys.
TEST(Locate, RaisesForBadKeys) {
  Owned<TMemoryDataSet> ds(MakeWords());
  EXPECT_THROW(ds->Locate("Nope", 1, {}), EDatabaseError);
  EXPECT_THROW(ds->Locate("", 1, {}), EDatabaseError);
  EXPECT_THROW(ds->Locate("ID;Name", 1, {}), EDatabaseError);
  EXPECT_THROW(ds->Locate("ID", VarArrayOf({1, 2}), {}), EDatabaseError);
}

// The calculated field is set up while the dataset is closed, before Open.
TEST(Locate, WorksOnCalculatedFields) {
  Owned<TMemoryDataSet> ds(MakeWords());
  ds->Close();
  TStringField* upper = TStringField::Create(ds.get());
  upper->SetFieldName("Upper");
  upper->SetFieldKind(fkCalculated);
  ds->FieldOptions()->SetAutoCreateMode(acCombineAlways);
  upper->SetDataSet(ds.get());
  ds->OnCalcFields = [](TDataSet* d) {
    d->FieldByName("Upper")->SetAsString(AnsiUpperCase(d->FieldByName("Name")->AsString()));
  };
  ds->Open();
  // Locate compares against the calculated value, so "ALPHABET" finds ID 2 while "alphabet" fails
  // and leaves the cursor on ID 2.
  EXPECT_TRUE(ds->Locate("Upper", "ALPHABET", {}));
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 2);
  EXPECT_FALSE(ds->Locate("Upper", "alphabet", {}));
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 2);
}

TEST(Lookup, GivesValuesWithoutMoving) {
  Owned<TMemoryDataSet> ds(MakeWords());
  // MoveBy(4) from the first record lands on ID 5, the last one.
  ds->MoveBy(4);
  int scrolls = 0;
  ds->BeforeScroll = [&](TDataSet*) { ++scrolls; };
  // A lookup with two result fields gives an array in the order the names were listed. A Null
  // result means either no matching record (ID 99) or a match whose Name is Null (ID 4).
  EXPECT_EQ(ds->Lookup("ID", 3, "Name").AsString(), "Beta");
  const Variant both = ds->Lookup("Name", "Alpha", "ID;Amount");
  ASSERT_TRUE(VarIsArray(both));
  EXPECT_EQ(both.GetElement(0).AsInteger(), 1);
  EXPECT_EQ(both.GetElement(1).AsDouble(), 1.5);
  EXPECT_TRUE(ds->Lookup("ID", 99, "Name").IsNull());
  EXPECT_TRUE(ds->Lookup("ID", 4, "Name").IsNull());
  // No lookup moves the cursor or fires BeforeScroll.
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 5);
  EXPECT_EQ(scrolls, 0);
  ds->Next();  // the cursor still works from where it was
  // Next on the last record stays on ID 5, and Prior reaches ID 4.
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 5);
  ds->Prior();
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 4);
}

TEST(ScanRecords, VisitsTheViewWithoutMoving) {
  Owned<TMemoryDataSet> ds(MakeWords());
  ds->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() != 3; });
  ds->SetFiltered(true);
  // With ID 3 filtered out, MoveBy(2) goes from 1 to 2 to 4, which is why before must equal 4.
  ds->MoveBy(2);
  const Integer before = ds->FieldByName("ID")->AsInteger();
  int scrolls = 0;
  ds->BeforeScroll = [&](TDataSet*) { ++scrolls; };
  std::vector<Integer> visited;
  // ScanRecords visits the filtered view in order and stops as soon as the callback returns false.
  // The second scan returns false after pushing its second ID, so it visits only 1 and 2.
  ds->ScanRecords([&] {
    visited.push_back(ds->FieldByName("ID")->AsInteger());
    return true;
  });
  EXPECT_EQ(visited, (std::vector<Integer>{1, 2, 4, 5}));
  visited.clear();
  ds->ScanRecords([&] {
    visited.push_back(ds->FieldByName("ID")->AsInteger());
    return visited.size() < 2;
  });
  EXPECT_EQ(visited, (std::vector<Integer>{1, 2}));
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), before);
  EXPECT_EQ(scrolls, 0);
  EXPECT_EQ(before, 4);
  ds->Next();  // the cursor still works from where it was
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 5);
}

TEST(FieldValues, ReadAndWriteSeveralFields) {
  Owned<TMemoryDataSet> ds(MakeWords());
  // Several names give an array of values, while a single name gives a plain value.
  const Variant values = ds->FieldValues("ID;Name");
  EXPECT_EQ(values.GetElement(0).AsInteger(), 1);
  EXPECT_EQ(values.GetElement(1).AsString(), "Alpha");
  EXPECT_EQ(ds->FieldValues("Name").AsString(), "Alpha");
  ds->Edit();
  ds->SetFieldValues("Name;Amount", VarArrayOf({"Omega", 9}));
  ds->Post();
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "Omega");
  EXPECT_EQ(ds->FieldByName("Amount")->AsFloat(), 9);
  ds->Edit();
  // Giving fewer values than field names raises.
  EXPECT_THROW(ds->SetFieldValues("Name;Amount", VarArrayOf({"x"})), EDatabaseError);
}

}  // namespace
