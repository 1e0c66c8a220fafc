// TVnDBCustomData: posting assigned fields only, inserting and deleting rows, failures while
// posting, the read-only switch and what the data links hear.
#include "tests/editors/CustomDataTestSupport.h"

using namespace customdatatest;

namespace {

// Collects RowText for each of the descendant's rows, in row order, so a test can compare the
// whole table before and after a change; as the expected texts show, a row's values are joined by
// "|" and a null value reads "<null>".
std::vector<std::string> RowTexts(const TRowsData* data) {
  std::vector<std::string> texts;
  for (const TRow& row : data->Rows) texts.push_back(RowText(row));
  return texts;
}

// Record 3 is row index 2. Code is assigned twice and ID once, but Post hands Code only once, with
// its last value Y, and before ID, because Code was assigned first.
TEST(CustomDataPost, HandsOnlyAssignedFieldsInTheOrderOfFirstAssignment) {
  Owned<TRowsData> data(MakeFive());
  data->SetRecNo(3);
  data->Edit();
  data->FieldByName("Code")->SetAsString("X");
  data->FieldByName("ID")->SetAsInteger(30);
  data->FieldByName("Code")->SetAsString("Y");
  (void)data->FieldByName("Name")->AsString();  // read, not assigned
  data->Post();
  // "get 2 Name" comes from the read of Name before Post, since a read fetches the value from the
  // descendant; it is not a sign that Name was posted.
  EXPECT_EQ(data->TakeCalls(), (std::vector<std::string>{"get 2 Name", "set 2 Code=Y", "set 2 ID=30"}));
  EXPECT_EQ(RowText(data->Rows[2]), "30|Gamma|Y");
  EXPECT_EQ(data->RecordCount(), 5);
  EXPECT_EQ(data->RecNo(), 3);

  data->Edit();  // a new edit starts with nothing assigned
  data->Post();
  EXPECT_TRUE(data->TakeCalls().empty());
}

// Where a new record goes: appended after the last row, inserted before the current one, or
// into an empty dataset at index 0.
struct InsertCase {
  const char* Name;
  Integer Rows;        // rows before
  Integer RecNo;       // where the cursor stands (0: do not move)
  bool Append;
  // Index counts from 0 while RecNo counts from 1: for InsertBeforeFourth the cursor stands on
  // record 4, the new row gets index 3, and RecNo afterwards is 3 + 1 = 4.
  Integer Index;       // the index the descendant is given
};

// Lets the test framework print a case by its Name alone.
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.Name; }

class CustomDataInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(CustomDataInsert, CreatesTheRowThenHandsItsValues) {
  const InsertCase& c = GetParam();
  std::vector<TRow> rows;
  for (Integer i = 0; i < c.Rows; ++i) rows.push_back({"r" + std::to_string(i), i});
  Owned<TRowsData> data(MakeData({{"Name", ftString, 10}, {"Number", ftInteger, 0}}, rows));
  data->Open();
  if (c.RecNo > 0) data->SetRecNo(c.RecNo);
  // Empties the call log so only the calls made from the insertion on are compared.
  data->TakeCalls();
  if (c.Append)
    data->Append();
  else
    data->Insert();
  EXPECT_EQ(data->Index(), c.Index);
  data->FieldByName("Name")->SetAsString("new");
  data->Post();
  const std::string index = std::to_string(c.Index);
  // The insert reaches the descendant before any set on the new index; Number is never assigned,
  // so no set is logged for it and the row reads "new|<null>".
  EXPECT_EQ(data->TakeCalls(), (std::vector<std::string>{"insert " + index, "set " + index + " Name=new"}));
  EXPECT_EQ(data->RecordCount(), c.Rows + 1);
  ASSERT_EQ(static_cast<Integer>(data->Rows.size()), c.Rows + 1);
  EXPECT_EQ(RowText(data->Rows[static_cast<size_t>(c.Index)]), "new|<null>");
  EXPECT_EQ(data->FieldByName("Name")->AsString(), "new") << "the new record is current";
  EXPECT_EQ(data->RecNo(), c.Index + 1);
}

// AppendAfterLast leaves the cursor on record 2 and still expects index 6, so Append ignores the
// cursor; the last lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Places, CustomDataInsert,
                         ::testing::Values(InsertCase{"AppendAfterLast", 6, 2, true, 6},
                                           InsertCase{"InsertBeforeFourth", 6, 4, false, 3},
                                           InsertCase{"InsertBeforeFirst", 6, 1, false, 0},
                                           InsertCase{"InsertBeforeLast", 6, 6, false, 5},
                                           InsertCase{"InsertIntoEmpty", 0, 0, false, 0},
                                           InsertCase{"AppendToEmpty", 0, 0, true, 0}),
                         [](const ::testing::TestParamInfo<InsertCase>& tested) { return std::string(tested.param.Name); });

// MakeFive has five rows, so the appended row is index 5. The value set in OnNewRecord counts as
// assigned and is posted first, and Clear counts as an assignment handed on as null.
TEST(CustomDataPost, NullAssignedOnInsertIsHandedOnAndOnNewRecordValuesToo) {
  Owned<TRowsData> data(MakeFive());
  data->OnNewRecord = [](TDataSet* d) { d->FieldByName("Code")->SetAsString("N0"); };
  data->Append();
  data->FieldByName("Name")->Clear();
  data->Post();
  EXPECT_EQ(data->TakeCalls(), (std::vector<std::string>{"insert 5", "set 5 Code=N0", "set 5 Name=<null>"}));
  EXPECT_EQ(RowText(data->Rows[5]), "<null>|<null>|N0");
}

// Insert on record 2 gives index 1. FailSet makes the set of Code fail; the insert and the set of
// Name have already reached the descendant, so "delete 1" takes the partial row away and the
// record stays pending in dsInsert.
TEST(CustomDataPost, FailedInsertTakesTheNewRowAwayAndStaysInInsertState) {
  Owned<TRowsData> data(MakeFive());
  const std::vector<std::string> before = RowTexts(data.get());
  data->FailSet = [](Integer, TField* field) { return field->FieldName() == "Code"; };
  data->SetRecNo(2);
  data->Insert();
  data->FieldByName("Name")->SetAsString("Bad");
  data->FieldByName("Code")->SetAsString("B0");
  EXPECT_THROW(data->Post(), Exception);
  EXPECT_EQ(data->TakeCalls(),
            (std::vector<std::string>{"insert 1", "set 1 Name=Bad", "set 1 Code=B0", "delete 1"}));
  EXPECT_EQ(data->State(), dsInsert);
  EXPECT_EQ(data->RecordCount(), 5);
  EXPECT_EQ(RowTexts(data.get()), before);

  data->FailSet = nullptr;
  // With FailSet cleared, the same pending buffer posts. ScanTexts shows the new row between Alpha
  // and Beta.
  data->Post();  // the same record posts once the row takes it
  EXPECT_EQ(data->RecordCount(), 6);
  EXPECT_EQ(RowText(data->Rows[1]), "<null>|Bad|B0");
  EXPECT_EQ(ScanTexts(data.get(), "Name"),
            (std::vector<std::string>{"Alpha", "Bad", "Beta", "Gamma", "Delta", "Epsilon"}));
}

// An edit is not rolled back: Name was handed on before Code failed, so row 0 keeps "First" while
// its Code stays A1, and Cancel shows the stored A1.
TEST(CustomDataPost, FailedEditKeepsWhatWasAlreadyHandedOn) {
  Owned<TRowsData> data(MakeFive());
  data->FailSet = [](Integer, TField* field) { return field->FieldName() == "Code"; };
  data->Edit();
  data->FieldByName("Name")->SetAsString("First");
  data->FieldByName("Code")->SetAsString("F1");
  EXPECT_THROW(data->Post(), Exception);
  EXPECT_EQ(data->State(), dsEdit);
  EXPECT_EQ(RowText(data->Rows[0]), "1|First|A1");
  data->Cancel();
  EXPECT_EQ(data->FieldByName("Code")->AsString(), "A1");
}

// Deleting Beta (record 2) shows Gamma. The rows are then Alpha, Gamma, Delta, Epsilon; Last
// stands on index 3, and deleting it leaves Delta current as record 3.
TEST(CustomDataDelete, RemovesTheCurrentRowAndShowsTheNextOne) {
  Owned<TRowsData> data(MakeFive());
  data->SetRecNo(2);
  data->Delete();
  EXPECT_EQ(data->FieldByName("Name")->AsString(), "Gamma");
  data->Last();
  data->Delete();
  EXPECT_EQ(data->FieldByName("Name")->AsString(), "Delta") << "after the last row the one before";
  EXPECT_EQ(data->RecNo(), 3);
  std::vector<std::string> deletes;
  // Reads add get entries to the log, so only the delete calls are kept.
  for (const std::string& call : data->TakeCalls())
    if (call.rfind("delete", 0) == 0) deletes.push_back(call);
  EXPECT_EQ(deletes, (std::vector<std::string>{"delete 1", "delete 3"}));
  EXPECT_EQ(data->RecordCount(), 3);
  EXPECT_EQ(ScanTexts(data.get(), "Name"), (std::vector<std::string>{"Alpha", "Gamma", "Delta"}));
}

// A read-only list refuses every change and its rows stay as they were.
TEST(CustomDataReadOnly, RefusesEditInsertAppendAndDelete) {
  // Each action is paired with its name so that one loop can try all four and report which one was
  // allowed.
  const std::pair<const char*, void (TDataSet::*)()> actions[] = {
      {"Edit", &TDataSet::Edit}, {"Insert", &TDataSet::Insert}, {"Append", &TDataSet::Append},
      {"Delete", &TDataSet::Delete}};
  Owned<TRowsData> data(MakeFive());
  data->SetReadOnly(true);
  EXPECT_FALSE(data->CanModify());
  EXPECT_FALSE(data->FieldByName("Name")->CanModify());
  const std::vector<std::string> before = RowTexts(data.get());
  // Every action must raise EDatabaseError with SDataSetReadOnly and leave the state at dsBrowse.
  for (const auto& [name, action] : actions) {
    try {
      (data.get()->*action)();
      ADD_FAILURE() << name << " was allowed";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), SDataSetReadOnly) << name;
    }
    EXPECT_EQ(data->State(), dsBrowse) << name;
  }
  EXPECT_EQ(data->RecordCount(), 5);
  EXPECT_EQ(RowTexts(data.get()), before);
  // Any logged call must start with "get", so no insert, set or delete reached the descendant.
  for (const std::string& call : data->TakeCalls()) EXPECT_EQ(call.rfind("get", 0), 0u) << call;
}

TEST(CustomDataLinks, HearOpeningScrollingEditingAndPosting) {
  Owned<TRowsData> data(MakeData({{"Name", ftString, 10}}, {{"a"}, {"b"}, {"c"}}));
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  source->SetDataSet(data.get());
  SpyLink* link = SpyLink::Create();
  // Declared after data and source, so it runs first on leaving the test and frees the link before
  // they are destroyed.
  auto release = Finally([&] { link->Free(); });
  link->SetDataSource(source.get());
  data->Open();
  data->Next();
  data->Edit();
  data->FieldByName("Name")->SetAsString("B");
  data->Post();
  data->Delete();
  data->Close();
  // The log is compared whole, so an extra, missing or reordered notification fails the test.
  EXPECT_EQ(link->Log, (std::vector<std::string>{"active", "scrolled 1", "editing", "record *", "record Name",
                                                  "update", "browsing", "changed", "changed", "inactive"}));
  EXPECT_EQ(RowTexts(data.get()), (std::vector<std::string>{"a", "c"}));
}

// Moving a field while in dsEdit posts Z1 first; afterwards the fields read Code, ID, Name in that
// order, with the posted values.
TEST(CustomDataLinks, MovingAFieldWhileEditingPostsTheRightValues) {
  Owned<TRowsData> data(MakeFive());
  data->Edit();
  data->FieldByName("Code")->SetAsString("Z1");
  data->FieldByName("Code")->SetIndex(0);
  EXPECT_EQ(data->State(), dsBrowse) << "a new layout posts the pending edit";
  EXPECT_EQ(RowText(data->Rows[0]), "1|Alpha|Z1");
  EXPECT_EQ(data->Fields()->Fields(0)->FieldName(), "Code");
  EXPECT_EQ(data->Fields()->Fields(0)->AsString(), "Z1");
  EXPECT_EQ(data->Fields()->Fields(1)->AsInteger(), 1);
  EXPECT_EQ(data->Fields()->Fields(2)->AsString(), "Alpha");
}

}  // namespace
