// Data links: held-back notices, the link window, layout notices, scroll
// distances and the field data link.
#include <functional>

#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// Each test gets ten people (IDs 1..10) reaching one SpyLink through a data source. The buffer
// count and the visual flag are set before the link joins the source. Clear then drops the notices
// that joining sent, so each test's Log holds only what the test itself causes.
struct LinkedTen {
  Owned<TMemoryDataSet> ds{MakeTen()};
  Owned<TDataSource> source{TDataSource::Create(nullptr)};
  SpyLink* link = SpyLink::Create();
  explicit LinkedTen(int bufferCount = 3, bool visual = true) {
    source->SetDataSet(ds.get());
    link->SetBufferCount(bufferCount);
    link->MakeVisual(visual);
    link->SetDataSource(source.get());
    link->Clear();
  }
  // The link is freed in the destructor body, which runs before the members are destroyed, so it
  // leaves the source while the source and the dataset both still exist.
  ~LinkedTen() { link->Free(); }
};

// While controls are disabled visual links hear nothing; the outermost EnableControls sends
// one summary notice, and a notice of the state first when that changed.
struct HeldBackCase {
  // Used only to label failure messages.
  const char* name;
  // Runs between the two DisableControls calls and the first EnableControls.
  std::function<void(TMemoryDataSet*)> work;
  // The exact log the visual link must hold after the outermost EnableControls.
  std::vector<std::string> notice;
};

class HeldBackNotices : public ::testing::TestWithParam<HeldBackCase> {};

TEST_P(HeldBackNotices, OneSummaryNoticeAtTheOutermostEnable) {
  LinkedTen t;
  SpyLink* plain = SpyLink::Create();  // not a visual control: hears everything
  // release is declared after t, so it is destroyed first and plain leaves the source while the
  // source still exists.
  auto release = Finally([&] { plain->Free(); });
  plain->SetDataSource(t.source.get());
  plain->Clear();

  t.ds->DisableControls();
  t.ds->DisableControls();
  EXPECT_TRUE(t.ds->ControlsDisabled());
  GetParam().work(t.ds.get());
  t.ds->EnableControls();
  // The bracket was opened twice, so after one EnableControls it is still held and the visual link
  // must have heard nothing.
  EXPECT_TRUE(t.link->Log.empty()) << GetParam().name;
  t.ds->EnableControls();
  EXPECT_FALSE(t.ds->ControlsDisabled());
  EXPECT_EQ(t.link->Log, GetParam().notice) << GetParam().name;
}

// The summary depends on the state at release. A dataset left in edit sends "editing" before
// "changed". A closed dataset sends only "inactive". Closing and reopening, or hiding a field,
// comes out as "layout" instead of a state pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeldBackNotices,
    ::testing::Values(
        HeldBackCase{"nothing", [](TMemoryDataSet*) {}, {"changed"}},
        HeldBackCase{"moves", [](TMemoryDataSet* ds) { ds->Next(); ds->Next(); ds->Last(); }, {"changed"}},
        HeldBackCase{"edit and post", [](TMemoryDataSet* ds) {
                       ds->Edit();
                       ds->FieldByName("Name")->SetAsString("Q");
                       ds->Post();
                     }, {"changed"}},
        HeldBackCase{"left editing", [](TMemoryDataSet* ds) { ds->Edit(); }, {"editing", "changed"}},
        HeldBackCase{"closed", [](TMemoryDataSet* ds) { ds->Close(); }, {"inactive"}},
        HeldBackCase{"closed and reopened", [](TMemoryDataSet* ds) { ds->Close(); ds->Open(); }, {"layout"}},
        HeldBackCase{"field layout", [](TMemoryDataSet* ds) { ds->FieldByName("ID")->SetVisible(false); },
                     {"layout"}}));

// An edit posted in the bracket and the cursor moved on (a filter or an order applied): the
// links hear of the state and of the records, else a grid keeps the old record's values in its
// editor and writes them into the record it now stands on.
TEST(HeldBackNotices, AnEditPostedInTheBracketAlsoTellsOfTheRecords) {
  // The edit starts before the bracket and Clear drops its notices. After release the log shows
  // only the return to browsing and the record change, and the link's dataset stands on record 2.
  LinkedTen t;
  t.ds->Edit();
  t.ds->FieldByName("Name")->SetAsString("Q");
  t.link->Clear();
  t.ds->DisableControls();
  t.ds->Post();
  t.ds->Next();
  t.ds->EnableControls();
  EXPECT_EQ(t.link->Log, (std::vector<std::string>{"browsing", "changed"}));
  EXPECT_EQ(t.link->DataSet()->FieldByName("ID")->AsInteger(), 2);
}

// With visual false the link hears each event as it happens, despite the bracket. Next from record
// 1 stays inside the three-row window, so its scroll distance is 0.
TEST(HeldBackNotices, NonVisualLinksKeepHearingEvents) {
  LinkedTen t(3, false);
  t.ds->DisableControls();
  t.ds->Next();
  t.ds->Close();
  t.ds->Open();
  EXPECT_EQ(t.link->Log, (std::vector<std::string>{"scrolled 0", "inactive", "active"}));
  t.ds->EnableControls();
}

// The Close and Open inside the bracket reach the visual link as a single "layout", with no
// inactive/active pair, and the link ends active.
TEST(HeldBackNotices, ReopenedInBracketDoesNotReachTheGridAsInactive) {
  LinkedTen t;
  t.ds->DisableControls();
  t.ds->Close();
  t.ds->Open();
  t.ds->EnableControls();
  EXPECT_TRUE(t.link->Active());
  EXPECT_EQ(t.link->Log, (std::vector<std::string>{"layout"}));
}

// Scroll notices tell how far the link's window moved.
TEST(LinkWindow, ScrollDistanceFollowsTheWindow) {
  LinkedTen t(3);
  t.ds->Next();
  t.ds->Next();  // rows 0..2 hold records 1..3, the cursor on row 2
  t.ds->Next();
  t.ds->MoveBy(2);
  t.ds->MoveBy(-4);  // back to the top row of the window
  t.ds->Prior();
  // Trace with a three-row window. Next to records 2 and 3 moves the cursor inside rows 0..2 (0,
  // 0). Next to record 4 shifts the window to 2..4 (1). MoveBy(2) to record 6 shifts it to 4..6
  // (2). MoveBy(-4) to record 2 puts record 2 on the top row (-2). Prior to record 1 moves it once
  // more (-1).
  EXPECT_EQ(t.link->Log, (std::vector<std::string>{"scrolled 0", "scrolled 0", "scrolled 1", "scrolled 2",
                                                   "scrolled -2", "scrolled -1"}));
  EXPECT_EQ(t.ds->FieldByName("ID")->AsInteger(), 1);
  EXPECT_EQ(t.link->ActiveRecord(), 0);
}

// Reading rows of the window without moving, and beyond it.
TEST(LinkWindow, ActiveRecordSelectsBufferedRowsAndReadsNullOutside) {
  // With four buffered rows, rows 0..3 read records 1..4 without moving the cursor. Row 4, row 17,
  // negative rows and the integer extremes read null instead of failing.
  LinkedTen t(4);
  EXPECT_EQ(t.link->RecordCount(), 4);
  std::vector<std::string> seen;
  for (Integer row : {0, 1, 2, 3, 4, 17, -1, MaxInt, MinInt}) {
    t.link->SetActiveRecord(row);
    TField* id = t.ds->FieldByName("ID");
    seen.push_back(id->IsNull() ? "null" : id->AsString());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "4", "null", "null", "null", "null", "null"}));
  // Row 0 is selected again before moving, so Next goes from record 1 to record 2.
  t.link->SetActiveRecord(0);
  t.ds->Next();  // still moves from a sane position
  EXPECT_EQ(t.ds->FieldByName("ID")->AsInteger(), 2);
  EXPECT_EQ(t.ds->Bookmark().size(), 4u);
}

// The window asks for five rows but only two records exist, so RecordCount is 2. Row 3 reads a
// null Name, an empty display text and RecNo -1.
TEST(LinkWindow, RowsBeyondTheRecordsOfASmallDatasetReadNull) {
  Owned<TMemoryDataSet> ds(MakePeople({{1, "A", 1}, {2, "B", 2}}));
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  source->SetDataSet(ds.get());
  SpyLink* link = SpyLink::Create();
  auto release = Finally([&] { link->Free(); });
  link->SetBufferCount(5);
  link->SetDataSource(source.get());
  EXPECT_EQ(link->RecordCount(), 2);
  link->SetActiveRecord(3);
  EXPECT_TRUE(ds->FieldByName("Name")->IsNull());
  EXPECT_EQ(ds->FieldByName("Name")->DisplayText(), "");
  EXPECT_EQ(ds->RecNo(), -1);
}

// 0, -1 and MinInt are each clamped to one row. After that the cursor still moves normally from
// record 1 to 2.
TEST(LinkWindow, BufferCountBelowOneCountsAsOne) {
  LinkedTen t(3);
  for (Integer count : {0, -1, MinInt}) {
    t.link->SetBufferCount(count);
    EXPECT_EQ(t.link->BufferCount(), 1);
    EXPECT_EQ(t.link->RecordCount(), 1);
  }
  t.ds->Next();
  EXPECT_EQ(t.ds->FieldByName("ID")->AsInteger(), 2);
}

// Field property setters tell the links; the base LayoutChanged calls DataSetChanged.
struct LayoutCase {
  const char* name;
  std::function<void(TField*)> change;
  const char* notice;
};

class FieldNotices : public ::testing::TestWithParam<LayoutCase> {};

// ASSERT stops the test before back() is called on an empty log. Only the last notice is compared.
TEST_P(FieldNotices, PropertySettersNotifyTheLinks) {
  LinkedTen t;
  GetParam().change(t.ds->FieldByName("Amount"));
  ASSERT_FALSE(t.link->Log.empty()) << GetParam().name;
  EXPECT_EQ(t.link->Log.back(), GetParam().notice) << GetParam().name;
}

// Every setter here ends in "layout" except DisplayFormat, which ends in "changed". The cast holds
// because MakePeople gives Amount the type ftFloat.
INSTANTIATE_TEST_SUITE_P(
    Setters, FieldNotices,
    ::testing::Values(LayoutCase{"Alignment", [](TField* f) { f->SetAlignment(taCenter); }, "layout"},
                      LayoutCase{"ReadOnly", [](TField* f) { f->SetReadOnly(true); }, "layout"},
                      LayoutCase{"DisplayLabel", [](TField* f) { f->SetDisplayLabel("Sum"); }, "layout"},
                      LayoutCase{"DisplayWidth", [](TField* f) { f->SetDisplayWidth(33); }, "layout"},
                      LayoutCase{"Visible", [](TField* f) { f->SetVisible(false); }, "layout"},
                      LayoutCase{"Index", [](TField* f) { f->SetIndex(0); }, "layout"},
                      LayoutCase{"DisplayFormat",
                                 [](TField* f) { static_cast<TFloatField*>(f)->SetDisplayFormat("0.00"); },
                                 "changed"}));

// With BaseLayout set, SpyLink also runs TDataLink::LayoutChanged after logging "layout", which
// adds "changed".
TEST(FieldNotices, BaseLayoutChangedCallsDataSetChanged) {
  LinkedTen t;
  t.link->BaseLayout = true;
  t.ds->FieldByName("Name")->SetDisplayWidth(7);
  EXPECT_EQ(t.link->Log, (std::vector<std::string>{"layout", "changed"}));
}

// SetIndex(0) moves Amount to the front of both Fields and FieldList.
TEST(FieldNotices, IndexMovesTheFieldAmongFields) {
  LinkedTen t;
  t.ds->FieldByName("Amount")->SetIndex(0);
  EXPECT_EQ(t.ds->Fields()->Fields(0)->FieldName(), "Amount");
  EXPECT_EQ(t.ds->FieldList()->Fields(0)->FieldName(), "Amount");
  EXPECT_EQ(t.ds->FieldByName("Amount")->Index(), 0);
}

// Edit logs check, editing and a whole-record change ("record *"). The assignment logs "record
// Name". Post pulls the control's data ("update"), checks again and returns to browsing with
// "changed". Close logs "inactive".
TEST(LinkNotices, EditingPostingAndFieldChanges) {
  LinkedTen t;
  t.link->LogChecks = true;
  t.ds->Edit();
  t.ds->FieldByName("Name")->SetAsString("New");
  t.ds->Post();
  t.ds->Close();
  EXPECT_EQ(t.link->Log, (std::vector<std::string>{"check", "editing", "record *", "record Name", "update",
                                                   "check", "browsing", "changed", "inactive"}));
}

// A disabled source makes the link inactive although the dataset stays open.
TEST(DataSources, DisabledSourceShowsAnInactiveDataset) {
  LinkedTen t;
  t.source->SetEnabled(false);
  EXPECT_FALSE(t.link->Active());
  t.source->SetEnabled(true);
  EXPECT_TRUE(t.link->Active());
  EXPECT_EQ(t.link->Log, (std::vector<std::string>{"inactive", "active"}));
}

// The dataset is freed directly, with no Owned wrapper. The source then forgets it and the link
// turns inactive.
TEST(DataSources, FreedDatasetLeavesLinksInactive) {
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  SpyLink* link = SpyLink::Create();
  auto release = Finally([&] { link->Free(); });
  TMemoryDataSet* ds = MakeTen();
  source->SetDataSet(ds);
  link->SetDataSource(source.get());
  ds->Free();
  EXPECT_EQ(source->DataSet(), nullptr);
  EXPECT_FALSE(link->Active());
}

// A detail dataset reports its master's data source.
class DetailSet : public TMemoryDataSet {
  VCL_CLASS(DetailSet, TMemoryDataSet)
 public:
  using TMemoryDataSet::TMemoryDataSet;
  // Null until set, so DataSource returns null by default.
  TDataSource* Master = nullptr;
  TDataSource* DataSource() const override { return Master; }
};

// Making detail the source's dataset would link detail's master source back to itself. SetDataSet
// throws EDatabaseError with SCircularDataLink and leaves the source without a dataset.
TEST(DataSources, RefuseCircularLinks) {
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  Owned<DetailSet> detail(DetailSet::Create(nullptr));
  detail->Master = source.get();
  try {
    source->SetDataSet(detail.get());
    FAIL() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), SCircularDataLink);
  }
  EXPECT_EQ(source->DataSet(), nullptr);
}

TEST(FieldDataLinks, FollowTheirFieldAndPushEdits) {
  LinkedTen t;
  TFieldDataLink* link = TFieldDataLink::Create();
  auto release = Finally([&] { link->Free(); });
  String shown;
  String pending;
  // Shows "-" whenever the link has no field, as after Close.
  link->OnDataChange = [&](TObject*) { shown = link->Field() ? link->Field()->AsString() : String("-"); };
  link->OnUpdateData = [&](TObject*) { link->Field()->SetAsString(pending); };
  // The field name is set before the data source, so attaching fires OnDataChange with P1.
  link->SetFieldName("Name");
  link->SetDataSource(t.source.get());
  EXPECT_EQ(shown, "P1");
  t.ds->Next();
  EXPECT_EQ(shown, "P2");
  EXPECT_TRUE(link->Edit());
  EXPECT_TRUE(link->Editing());
  pending = "Typed";
  // Modified marks the control's text as pending, so Post calls OnUpdateData and writes "Typed"
  // into the record.
  link->Modified();
  t.ds->Post();  // the link pushes its text first
  EXPECT_EQ(t.ds->FieldByName("Name")->AsString(), "Typed");
  t.ds->Close();
  // Closing unbinds the field and reopening binds the new Name field object.
  EXPECT_EQ(link->Field(), nullptr);
  t.ds->Open();
  EXPECT_EQ(link->Field(), t.ds->FieldByName("Name"));
  t.ds->FieldByName("Name")->SetReadOnly(true);
  // A read-only field refuses Edit.
  EXPECT_FALSE(link->Edit());
  // A walk under disabled controls reaches the control once, at the end.
  int changes = 0;
  link->OnDataChange = [&](TObject*) {
    ++changes;
    if (link->Field()) shown = link->Field()->AsString();
  };
  t.ds->DisableControls();
  // The loop ends at Eof, on the last record. Under disabled controls it sends nothing, and the
  // release sends one change showing P10.
  for (t.ds->First(); !t.ds->Eof(); t.ds->Next()) {
  }
  EXPECT_EQ(changes, 0);
  t.ds->EnableControls();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(shown, "P10");
}

}  // namespace
