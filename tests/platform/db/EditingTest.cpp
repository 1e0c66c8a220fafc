// Editing: CheckBrowseMode, insert and append positions, failed posts, cancelling,
// deleting, events, read-only rules and the layer's messages.
#include <functional>

#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// Walks from First until Eof, collecting the Name field, so it leaves the cursor at the end. Any
// dataset passed in needs a field called Name.
std::vector<std::string> Names(TDataSet* ds) {
  std::vector<std::string> names;
  ds->First();
  while (!ds->Eof()) {
    names.push_back(ds->FieldByName("Name")->AsString());
    ds->Next();
  }
  return names;
}

// What CheckBrowseMode does in each state.
struct BrowseModeCase {
  const char* name;
  // Puts the dataset into the state under test before CheckBrowseMode runs.
  std::function<void(TDataSet*)> prepare;
  // The expected entries from BeforePost and BeforeCancel, in order. Empty means neither event
  // fired.
  std::vector<std::string> events;
  // The record count expected once CheckBrowseMode has returned.
  int recordCount;
};

class CheckBrowseModeTest : public ::testing::TestWithParam<BrowseModeCase> {};

TEST_P(CheckBrowseModeTest, PushesTextThenPostsOrCancels) {
  Owned<TMemoryDataSet> ds(MakePeople({{1, "A", 1}, {2, "B", 2}}));
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  source->SetDataSet(ds.get());
  SpyLink* link = SpyLink::Create();
  auto release = Finally([&] { link->Free(); });
  link->SetDataSource(source.get());
  std::vector<std::string> events;
  ds->BeforePost = [&](TDataSet*) { events.push_back("post"); };
  ds->BeforeCancel = [&](TDataSet*) { events.push_back("cancel"); };
  GetParam().prepare(ds.get());
  // Clearing the link log after prepare leaves only what CheckBrowseMode itself sends.
  link->Clear();

  ds->CheckBrowseMode();
  EXPECT_EQ(ds->State(), dsBrowse) << GetParam().name;
  EXPECT_EQ(events, GetParam().events) << GetParam().name;
  EXPECT_EQ(ds->RecordCount(), GetParam().recordCount) << GetParam().name;
  const bool pushed = !link->Log.empty() && link->Log.front() == "update";
  // An "update" comes first exactly when an edit or insert was left, whether it was posted or
  // cancelled. In browse state no update is sent first.
  EXPECT_EQ(pushed, ds->State() == dsBrowse && !GetParam().events.empty()) << GetParam().name;
}

// Unchanged edits and inserts are cancelled and changed ones posted. Only the posted insert adds a
// record, taking the count from 2 to 3.
INSTANTIATE_TEST_SUITE_P(
    States, CheckBrowseModeTest,
    ::testing::Values(
        BrowseModeCase{"browse", [](TDataSet*) {}, {}, 2},
        BrowseModeCase{"edit unchanged", [](TDataSet* ds) { ds->Edit(); }, {"cancel"}, 2},
        BrowseModeCase{"edit changed", [](TDataSet* ds) {
                         ds->Edit();
                         ds->FieldByName("Name")->SetAsString("Z");
                       }, {"post"}, 2},
        BrowseModeCase{"insert unchanged", [](TDataSet* ds) { ds->Insert(); }, {"cancel"}, 2},
        BrowseModeCase{"insert changed", [](TDataSet* ds) {
                         ds->Insert();
                         ds->FieldByName("ID")->SetAsInteger(3);
                       }, {"post"}, 3}));

TEST(CheckBrowseModeTest, RaisesOnAClosedDataset) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->Close();
  EXPECT_THROW(ds->CheckBrowseMode(), EDatabaseError);
}

// MoveBy(1) stands on B, so Insert puts the new record before it at RecNo 2, and it stays current
// after Post. Append from the first record still adds at the end, giving RecNo 5 of 5.
TEST(Editing, InsertGoesBeforeTheCurrentRecordAndAppendAtTheEnd) {
  Owned<TMemoryDataSet> ds(MakePeople({{1, "A", 0}, {2, "B", 0}, {3, "C", 0}}));
  ds->MoveBy(1);
  ds->Insert();
  ds->FieldByName("Name")->SetAsString("new");
  ds->Post();
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "new");
  EXPECT_EQ(ds->RecNo(), 2);
  ds->First();
  ds->Append();
  ds->FieldByName("Name")->SetAsString("end");
  ds->Post();
  EXPECT_EQ(ds->RecNo(), 5);
  EXPECT_EQ(Names(ds.get()), (std::vector<std::string>{"A", "new", "B", "C", "end"}));
}

TEST(Editing, InsertIntoAnEmptyDataset) {
  Owned<TMemoryDataSet> ds(MakePeople({}));
  ds->Edit();  // an empty dataset inserts
  EXPECT_EQ(ds->State(), dsInsert);
  ds->FieldByName("Name")->SetAsString("first");
  ds->Post();
  EXPECT_EQ(ds->RecordCount(), 1);
  // Bof and Eof not both being true means the dataset is no longer empty.
  EXPECT_FALSE(ds->Bof() && ds->Eof());
}

// Name is required but never set, so the post fails. The insert state and the values already typed
// survive, and a second Post after filling Name adds record 11.
TEST(Editing, FailedPostKeepsTheStateAndTheValues) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->FieldByName("Name")->SetRequired(true);
  ds->Append();
  ds->FieldByName("ID")->SetAsInteger(77);
  ds->FieldByName("Amount")->SetAsFloat(1.25);
  try {
    ds->Post();
    FAIL() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field 'Name' must have a value");
  }
  EXPECT_EQ(ds->State(), dsInsert);
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 77);
  EXPECT_EQ(ds->FieldByName("Amount")->AsFloat(), 1.25);
  ds->FieldByName("Name")->SetAsString("now");
  ds->Post();
  EXPECT_EQ(ds->RecordCount(), 11);
  EXPECT_TRUE(ds->Locate("ID", 77, {}));
}

TEST(Editing, PostErrorHandlerMayRetryOrAbort) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->FieldByName("Name")->SetRequired(true);
  // Setting daRetry after filling Name makes the dataset try the post again, and the retry then
  // succeeds.
  ds->OnPostError = [&](TDataSet* d, EDatabaseError&, TDataAction& action) {
    d->FieldByName("Name")->SetAsString("fixed");
    action = daRetry;
  };
  ds->Append();
  ds->Post();
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "fixed");

  // daAbort turns the required-field error into an EAbort and leaves the new record in insert
  // state.
  ds->OnPostError = [](TDataSet*, EDatabaseError&, TDataAction& action) { action = daAbort; };
  ds->Append();
  EXPECT_THROW(ds->Post(), EAbort);
  EXPECT_EQ(ds->State(), dsInsert);
}

TEST(Editing, CancelRestoresTheRecord) {
  Owned<TMemoryDataSet> ds(MakeTen());
  // From the first record, MoveBy(2) reaches ID 3, named P3.
  ds->MoveBy(2);
  ds->Edit();
  ds->FieldByName("Name")->SetAsString("changed");
  ds->Cancel();
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "P3");
  // Cancelling an insert returns to the record it was to go before, ID 3, and adds nothing.
  ds->Insert();
  ds->Cancel();
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3);
  EXPECT_EQ(ds->RecordCount(), 10);
}

TEST(Editing, CloseInEditStateCancelsWithTheCancelEvents) {
  Owned<TMemoryDataSet> ds(MakeTen());
  std::vector<std::string> events;
  ds->BeforeCancel = [&](TDataSet*) { events.push_back("before cancel"); };
  ds->AfterCancel = [&](TDataSet*) { events.push_back("after cancel"); };
  ds->BeforePost = [&](TDataSet*) { events.push_back("post"); };
  ds->BeforeClose = [&](TDataSet*) { events.push_back("before close"); };
  ds->Edit();
  ds->FieldByName("Name")->SetAsString("lost");
  // Closing while editing cancels the change, firing both cancel events and no post before
  // BeforeClose. Reopening shows the stored P1.
  ds->Close();
  EXPECT_EQ(events, (std::vector<std::string>{"before cancel", "after cancel", "before close"}));
  ds->Open();
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "P1");
}

TEST(Editing, DeleteMovesToTheNextRecord) {
  Owned<TMemoryDataSet> ds(MakePeople({{1, "A", 0}, {2, "B", 0}, {3, "C", 0}}));
  // On B, a middle record, Delete moves to the next one, C. Deleting C, now the last record, moves
  // back to A, and deleting A empties the dataset.
  ds->MoveBy(1);
  ds->Delete();
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "C");
  ds->Delete();
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "A");
  ds->Delete();
  EXPECT_TRUE(ds->IsEmpty());
  EXPECT_TRUE(ds->Bof() && ds->Eof());
  // Delete on an empty dataset raises.
  EXPECT_THROW(ds->Delete(), EDatabaseError);
}

TEST(Editing, EventsOfInsertAndPostComeInOrder) {
  Owned<TMemoryDataSet> ds(MakeTen());
  std::vector<std::string> events;
  ds->BeforeInsert = [&](TDataSet*) { events.push_back("before insert"); };
  ds->BeforeScroll = [&](TDataSet*) { events.push_back("before scroll"); };
  ds->OnNewRecord = [&](TDataSet* d) {
    events.push_back("new record");
    d->FieldByName("Amount")->SetAsFloat(5);
  };
  ds->AfterInsert = [&](TDataSet*) { events.push_back("after insert"); };
  ds->AfterScroll = [&](TDataSet*) { events.push_back("after scroll"); };
  ds->BeforePost = [&](TDataSet*) { events.push_back("before post"); };
  ds->AfterPost = [&](TDataSet*) { events.push_back("after post"); };
  ds->Insert();
  // Amount set in OnNewRecord does not count as a change. Only the ID set afterwards marks the
  // record as modified.
  EXPECT_FALSE(ds->Modified());
  ds->FieldByName("ID")->SetAsInteger(99);
  EXPECT_TRUE(ds->Modified());
  ds->Post();
  // Insert is wrapped in a scroll: BeforeInsert comes before BeforeScroll, and AfterScroll comes
  // after AfterInsert.
  EXPECT_EQ(events, (std::vector<std::string>{"before insert", "before scroll", "new record", "after insert",
                                              "after scroll", "before post", "after post"}));
  EXPECT_EQ(ds->FieldByName("Amount")->AsFloat(), 5);
}

TEST(Editing, AppendRecordAndInsertRecordFillFieldsInOrder) {
  Owned<TMemoryDataSet> ds(MakePeople({{1, "A", 0}}));
  // The values go to the fields in order: ID, Name, Amount.
  ds->AppendRecord({2, "B", 2.5});
  ds->First();
  // InsertRecord on the first record puts Z before A, and an empty Variant leaves Amount Null.
  ds->InsertRecord({0, "Z", Variant()});
  EXPECT_EQ(Names(ds.get()), (std::vector<std::string>{"Z", "A", "B"}));
  ds->First();
  EXPECT_TRUE(ds->FieldByName("Amount")->IsNull());
  // A text that cannot go into ID raises. The failed append returns to browse state with no record
  // added.
  EXPECT_THROW(ds->AppendRecord({"not a number"}), EDatabaseError);
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_EQ(ds->RecordCount(), 3);
}

// Dataset-level messages start with the dataset's name and a colon, while the field-level
// read-only message does not.
TEST(Editing, ReadOnlyRulesRaiseTheLayersErrors) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->SetName("People");
  struct Case {
    std::function<void()> action;
    std::string message;
  };
  // The cases run in order on one dataset. The read-only-field case leaves it in edit state, since
  // Edit succeeded before the assignment failed, so the last case cancels first to reach Edit
  // again.
  const std::vector<Case> cases = {
      {[&] { ds->FieldByName("Name")->SetAsString("x"); }, "People: Dataset not in edit or insert mode"},
      {[&] { ds->Post(); }, "People: Dataset not in edit or insert mode"},
      {[&] { ds->FieldByName("Nope"); }, "People: Field 'Nope' not found"},
      {[&] { ds->FieldValues("ID;Nope"); }, "People: Field 'Nope' not found"},
      {[&] {
         ds->FieldByName("ID")->SetReadOnly(true);
         ds->Edit();
         ds->FieldByName("ID")->SetAsInteger(5);
       },
       "Field 'ID' cannot be modified"},
      {[&] {
         ds->Cancel();
         ds->SetReadOnly(true);
         ds->Edit();
       },
       "People: Cannot modify a read-only dataset"},
  };
  // ADD_FAILURE is used instead of FAIL so that a case which does not raise still lets the later
  // cases run.
  for (const Case& c : cases) {
    try {
      c.action();
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(Editing, ClearFieldsSetsTheRecordToNull) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->Edit();
  // ClearFields makes every field of the edit buffer Null. After Post the stored record holds
  // those Nulls, so OldValue is Null too.
  ds->ClearFields();
  EXPECT_TRUE(ds->FieldByName("Name")->IsNull());
  ds->Post();
  EXPECT_TRUE(ds->FieldByName("Amount")->IsNull());
  EXPECT_EQ(ds->FieldByName("Amount")->OldValue().IsNull(), true);
}

TEST(Editing, OldValueIsTheStoredRecord) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->Edit();
  ds->FieldByName("Name")->SetAsString("edited");
  // OldValue reads the stored record, P1, while AsString reads the edit buffer.
  EXPECT_EQ(ds->FieldByName("Name")->OldValue().AsString(), "P1");
  EXPECT_EQ(ds->FieldByName("Name")->AsString(), "edited");
  EXPECT_TRUE(ds->Modified());
}

TEST(Editing, RefreshKeepsTheCurrentRecord) {
  Owned<TMemoryDataSet> ds(MakeTen());
  // From the first record, MoveBy(6) reaches ID 7, and Refresh must keep that record current.
  ds->MoveBy(6);
  int refreshes = 0;
  ds->AfterRefresh = [&](TDataSet*) { ++refreshes; };
  ds->Refresh();
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 7);
  EXPECT_EQ(refreshes, 1);
}

}  // namespace

namespace {

// An error in an event leaves the dataset in a state the user can continue from.
struct FailureCase {
  const char* name;
  std::function<void(TDataSet*)> arm;  // installs the failing event
  std::function<void(TDataSet*)> act;
  // The state expected right after the failing call.
  TDataSetState state;
  // The ID of the current record after the failure; the cursor starts on ID 3.
  int currentId;
  int recordCount;
};

class EventFailures : public ::testing::TestWithParam<FailureCase> {};

// Each case raises from its event while on record ID 3, and the state, current record and count
// must then match. Cancel is called in every case, browse included, so it must not raise in browse
// state.
TEST_P(EventFailures, LeaveAUsableState) {
  const FailureCase& c = GetParam();
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->MoveBy(2);
  c.arm(ds.get());
  EXPECT_THROW(c.act(ds.get()), EDatabaseError) << c.name;
  EXPECT_EQ(ds->State(), c.state) << c.name;
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), c.currentId) << c.name;
  EXPECT_EQ(ds->RecordCount(), c.recordCount) << c.name;
  ds->Cancel();
  ds->Next();  // still navigates
  EXPECT_FALSE(ds->Eof()) << c.name;
}

// Throws an EDatabaseError, which each case expects to reach the caller unchanged.
auto Fail = [](TDataSet*) { throw EDatabaseError("refused"); };

// A refused BeforePost keeps edit state with 33 in the buffer. A failing OnNewRecord undoes the
// insert back to browse on ID 3. Refused BeforeEdit and BeforeDelete stay in browse with all 10
// records.
INSTANTIATE_TEST_SUITE_P(
    Events, EventFailures,
    ::testing::Values(
        FailureCase{"BeforePost", [](TDataSet* ds) { ds->BeforePost = Fail; },
                    [](TDataSet* ds) {
                      ds->Edit();
                      ds->FieldByName("ID")->SetAsInteger(33);
                      ds->Post();
                    },
                    dsEdit, 33, 10},
        FailureCase{"OnNewRecord", [](TDataSet* ds) { ds->OnNewRecord = Fail; },
                    [](TDataSet* ds) { ds->Insert(); }, dsBrowse, 3, 10},
        FailureCase{"BeforeEdit", [](TDataSet* ds) { ds->BeforeEdit = Fail; }, [](TDataSet* ds) { ds->Edit(); },
                    dsBrowse, 3, 10},
        FailureCase{"BeforeDelete", [](TDataSet* ds) { ds->BeforeDelete = Fail; },
                    [](TDataSet* ds) { ds->Delete(); }, dsBrowse, 3, 10}));

}  // namespace
