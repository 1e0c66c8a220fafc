// The grid's delayed work (one-shot timers on the virtual clock), its own sequence numbers,
// the pick lists loaded from the dataset, and copying the selection to the clipboard.
#include <string>
#include <vector>

#include "platform/gfx/ImageList.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Timers.h"
#include "tests/grid/GridKeysSupport.h"

namespace gridtest {
namespace {

class GridDelayTest : public GridKeysTest {
 public:
  // Numbered people with a grid that counts the notices of interest.
  TVnDBGrid* CountingGrid(TDataSet* ds) {
    TVnDBGrid* grid = FocusedGrid(ds);
    grid->OnSelectedRowsChanged = [this](TObject*) { ++rowNotices; };
    grid->OnSequenceUpdated = [this](TObject*) { ++sequenceRuns; };
    grid->OnListItemsUpdated = [this](TObject*) { ++listRuns; };
    return grid;
  }
  static void Goto(TDataSet* ds, Integer id) { ASSERT_TRUE(ds->Locate("ID", Variant(id), {})); }

  Integer rowNotices = 0;
  Integer sequenceRuns = 0;
  Integer listRuns = 0;
};

// ---- One-shot timers ----

TEST_F(GridDelayTest, ABurstOfSelectionChangesEndsInOneNoticeAfterTheLastChange) {
  TCountingPeople* ds = MakeCounted(10);
  TVnDBGrid* grid = CountingGrid(ds);
  ASSERT_TRUE(grid->OptionsEx().Contains(dgDelaySelectedRows));
  for (Integer id = 1; id <= 5; ++id) {
    Goto(ds, id);
    grid->SelectedRows()->SetCurrentRowSelected(true);
    AdvanceTime(150);  // each change comes before the previous one's delay is over
  }
  EXPECT_EQ(rowNotices, 0);
  EXPECT_EQ(grid->SelectedRows()->Count(), 5);
  AdvanceTime(49);
  EXPECT_EQ(rowNotices, 0);
  AdvanceTime(1);
  EXPECT_EQ(rowNotices, 1);
  AdvanceTime(1000);  // one-shot: the timer is gone
  EXPECT_EQ(rowNotices, 1);
  EXPECT_EQ(ActiveTimerCount(), 0);

  // PerformDelayed runs a pending notice at once; with nothing pending it only posts an edit.
  grid->SelectedRows()->Clear();
  grid->PerformDelayed();
  EXPECT_EQ(rowNotices, 2);
  ds->Edit();
  ds->FieldByName("Name")->SetAsString("Edited");
  grid->PerformDelayed();
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_EQ(rowNotices, 2);
}

TEST_F(GridDelayTest, WithoutTheDelayOptionOrATimerOrWhenHiddenTheWorkRunsAtOnce) {
  TCountingPeople* ds = MakeCounted(3);
  TVnDBGrid* grid = CountingGrid(ds);
  struct Case {
    const char* name;
    bool delayOption;
    bool hidden;
    Integer timerLimit;
    Integer interval;
  };
  const Case cases[] = {{"option off", false, false, -1, 200},
                        {"hidden", true, true, -1, 200},
                        {"no timer left", true, false, 0, 200},
                        {"no delay interval", true, false, -1, 0}};
  const Integer limit = TimerLimit();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->SwitchOptionsEx(TVnDBGridOptionsEx{dgDelaySelectedRows}, c.delayOption);
    if (c.hidden) grid->Hide();
    if (c.timerLimit >= 0) SetTimerLimit(ActiveTimerCount() + c.timerLimit);
    DelayInterval = c.interval;
    const Integer before = rowNotices;
    grid->SelectedRows()->SetCurrentRowSelected(!grid->SelectedRows()->CurrentRowSelected());
    EXPECT_EQ(rowNotices, before + 1);
    EXPECT_EQ(ActiveTimerCount(), 0);
    SetTimerLimit(limit);
    DelayInterval = 200;
    grid->Show();
  }
}

// ---- Sequence numbers ----

TEST_F(GridDelayTest, SequenceNumbersFollowSortAndFilterAfterTheDelay) {
  TCountingPeople* ds = MakeCounted(8);
  ds->Sequenced = false;
  TVnDBGrid* grid = CountingGrid(ds);
  Goto(ds, 3);
  grid->SwitchOptions(TVnDBGridOptions{dgForceSequence}, true);
  EXPECT_EQ(sequenceRuns, 0) << "delayed";
  AdvanceTime(DelayInterval);
  EXPECT_EQ(sequenceRuns, 1);
  EXPECT_EQ(grid->RecCount(), 8);
  EXPECT_EQ(grid->RecNumber(), 3);
  EXPECT_EQ(CurrentId(ds), 3) << "the walk puts the cursor back";

  ds->Edit();
  ds->FieldByName("Name")->SetAsString("Zed");
  ds->Post();
  ds->SetIndexFieldNames("Name");  // ID 3 is now the last record
  AdvanceTime(DelayInterval);
  EXPECT_EQ(CurrentId(ds), 3);
  EXPECT_EQ(grid->RecNumber(), 8);

  ds->SetFilter("ID <= 5");
  ds->SetFiltered(true);
  AdvanceTime(DelayInterval);
  EXPECT_EQ(grid->RecCount(), 5);
  const Integer positionOf[] = {0, 1, 2, 5, 3, 4};  // by ID: P1, P2, P4, P5, Zed
  EXPECT_EQ(grid->RecNumber(), positionOf[CurrentId(ds)]);
  Key(VK_HOME, {ssCtrl});
  Key(VK_DOWN);
  EXPECT_EQ(CurrentId(ds), 2);
  EXPECT_EQ(grid->RecNumber(), 2) << "the number follows the cursor between walks";

  // Ten changes within the delay: one walk, DelayInterval after the last one.
  const Integer runs = sequenceRuns;
  for (Integer i = 0; i < 10; ++i) {
    ds->Edit();
    ds->FieldByName("Name")->SetAsString("N" + std::to_string(i));
    ds->Post();
    AdvanceTime(15);
  }
  EXPECT_EQ(sequenceRuns, runs);
  AdvanceTime(DelayInterval - 15);
  EXPECT_EQ(sequenceRuns, runs + 1);
}

TEST_F(GridDelayTest, SequenceWalkOnAnEmptyOrEditedDataSet) {
  TCountingPeople* ds = MakeCounted(4);
  TVnDBGrid* grid = CountingGrid(ds);
  grid->SwitchOptions(TVnDBGridOptions{dgForceSequence}, true);
  grid->PerformDelayed();
  EXPECT_EQ(grid->RecCount(), 4);
  ds->Edit();
  EXPECT_FALSE(grid->UpdateSequenceValues()) << "not while editing";
  ds->Cancel();
  ds->EmptyDataSet();
  grid->PerformDelayed();
  const Integer runs = sequenceRuns;
  EXPECT_TRUE(grid->UpdateSequenceValues());
  EXPECT_EQ(sequenceRuns, runs + 1);
  EXPECT_EQ(grid->RecCount(), 0);
  EXPECT_EQ(grid->RecNumber(), 0);
  EXPECT_FALSE(grid->InUpdateSequence());
}

// ---- List items ----

TEST_F(GridDelayTest, ListItemsAreTheDistinctValuesOfTheField) {
  auto* ds = TMemoryDataSet::Create(form);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("City", ftString, 20);
  ds->FieldDefs()->Add("Notes", ftMemo);
  ds->CreateDataSet();
  const char* cities[] = {"Oslo", "bergen", "", "Oslo", "Alta", "OSLO"};
  for (Integer i = 0; i < 6; ++i) ds->AppendRecord({Variant(i + 1), Variant(String(cities[i])), Variant("memo")});
  ds->First();
  TVnDBGrid* grid = CountingGrid(ds);
  TVnColumn* city = grid->FindColumn("City");
  TVnColumn* notes = grid->FindColumn("Notes");
  notes->SetPickOptions(notes->PickOptions() + poAutoLoadList);
  EXPECT_FALSE(grid->AutoLoadListPresent(nullptr)) << "a memo field takes no part";
  ds->Next();
  city->PickList()->Add("Zeta");
  city->SetPickOptions(city->PickOptions() + poAutoLoadList);  // loads, after the delay
  EXPECT_EQ(listRuns, 0);
  grid->PerformDelayed();
  EXPECT_EQ(listRuns, 1);
  EXPECT_EQ(city->PickList()->CommaText(), "Alta,bergen,Oslo") << "sorted, distinct without regard to case";
  EXPECT_EQ(CurrentId(ds), 2);
  EXPECT_TRUE(notes->PickList()->Count() == 0);

  city->PickList()->Clear();
  city->PickList()->Add("Zeta");
  city->SetPickOptions(city->PickOptions() + poAppendToList);
  grid->UpdateListItems(false);
  AdvanceTime(DelayInterval);
  EXPECT_EQ(city->PickList()->CommaText(), "Alta,bergen,Oslo,Zeta") << "earlier entries merged in";

  ds->Edit();
  grid->LoadListItems();
  EXPECT_EQ(listRuns, 2) << "nothing while editing";
  ds->Cancel();
}

// ---- Clipboard ----

class GridCopyTest : public GridDelayTest {
 public:
  void SetUp() override {
    GridDelayTest::SetUp();
    Clipboard()->SetAsText("before");
  }
  TVnDBGrid* CopyGrid(TDataSet* ds) {
    TVnDBGrid* grid = CountingGrid(ds);
    grid->SwitchOptions(TVnDBGridOptions{dgMultiSelect, dgExtendedSelect}, true);
    return grid;
  }
  void Select(TVnDBGrid* grid, TDataSet* ds, std::initializer_list<Integer> ids) {
    for (Integer id : ids) {
      Goto(ds, id);
      grid->SelectedRows()->SetCurrentRowSelected(true);
    }
  }
  static std::string Copied() { return Clipboard()->AsText(); }
};

TEST_F(GridCopyTest, SelectedRowsAsTabSeparatedLines) {
  TCountingPeople* ds = MakeCounted(4);
  Goto(ds, 3);
  ds->Edit();
  ds->FieldByName("Name")->Clear();  // a field without a value
  ds->Post();
  Goto(ds, 4);
  ds->Edit();
  ds->FieldByName("Name")->SetAsString("a\tb");
  ds->Post();
  TVnDBGrid* grid = CopyGrid(ds);
  Select(grid, ds, {4, 1, 3});
  Goto(ds, 2);

  grid->CopyToClipboard(true);
  EXPECT_EQ(Copied(), "ID\tName\tAmount\r\n1\tP1\t10\r\n3\t\t30\r\n4\ta b\t40\r\n");
  EXPECT_EQ(CurrentId(ds), 2);

  // Ctrl+C without captions, Ctrl+Shift+C with them; a hidden last column adds no empty cell.
  grid->FindColumn("Amount")->SetVisible(false);
  Key('C', {ssCtrl});
  EXPECT_EQ(Copied(), "1\tP1\r\n3\t\r\n4\ta b\r\n");
  Key(VK_INSERT, {ssCtrl, ssShift});
  EXPECT_EQ(Copied(), "ID\tName\r\n1\tP1\r\n3\t\r\n4\ta b\r\n");
  grid->FindColumn("ID")->SetVisible(false);
  Key(VK_INSERT, {ssCtrl});
  EXPECT_EQ(Copied(), "P1\r\n\r\na b\r\n") << "a hidden first column adds no empty cell either";
}

// A clipboard that cannot take the copy (the system refused it): the user is told why, and the
// grid, its selection and the program go on; the next copy that can be handed over is whole.
class TRefusingClipboard : public TClipboardBackend {
  VCL_CLASS(TRefusingClipboard, TClipboardBackend)
 public:
  TRefusingClipboard() = default;
  bool HasText() const override { return false; }
  String GetText() const override { return String(); }
  void SetText(String) override { throw EInvalidOperation("The copy could not be put on the clipboard: refused."); }
  void Clear() override {}
};

TEST_F(GridCopyTest, ACopyTheClipboardRefusesIsReportedAndTheGridGoesOn) {
  TCountingPeople* ds = MakeCounted(3);
  TVnDBGrid* grid = CopyGrid(ds);
  Clipboard()->SetBackend(TRefusingClipboard::Create());
  auto restore = Finally([] { Clipboard()->SetBackend(nullptr); });
  Application->ClearShownExceptions();
  Key('A', {ssCtrl});
  Key('C', {ssCtrl});
  ASSERT_EQ(Application->ShownExceptions().size(), 1u);
  EXPECT_NE(Application->ShownExceptions()[0].Message.find("could not be put on the clipboard"), String::npos);
  EXPECT_EQ(grid->SelectedRows()->Count(), 3);
  Application->ClearShownExceptions();
  Clipboard()->SetBackend(nullptr);
  Key('C', {ssCtrl});
  EXPECT_TRUE(Application->ShownExceptions().empty());
  EXPECT_EQ(Copied(), "1\tP1\t10\r\n2\tP2\t20\r\n3\tP3\t30\r\n");
}

TEST_F(GridCopyTest, WithoutASelectionTheClipboardKeepsItsText) {
  TCountingPeople* ds = MakeCounted(3);
  TVnDBGrid* grid = CopyGrid(ds);
  Goto(ds, 2);
  grid->SetSelectedIndex(1);
  Clipboard()->SetAsText("kept");
  Key('C', {ssCtrl, ssShift});
  EXPECT_EQ(Copied(), "kept");
  // Without dgExtendedSelect Ctrl+C is not the grid's.
  grid->SwitchOptions(TVnDBGridOptions{dgExtendedSelect}, false);
  Key('C', {ssCtrl});
  EXPECT_EQ(Copied(), "kept");
  // An empty dataset copies nothing.
  ds->EmptyDataSet();
  grid->CopyToClipboard(false);
  EXPECT_EQ(Copied(), "kept");
}

// A cell copies what it shows. Bytes are no text: a drawn picture copies as nothing, a picture
// shown as its placeholder (none drawn, or pictures not shown) and other binary blobs as that
// placeholder, a memo as its text.
TEST_F(GridCopyTest, BinaryBlobsCopyAsWhatTheCellShowsAndMemosAsTheirText) {
  auto* ds = TMemoryDataSet::Create(form);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Picture", ftGraphic);
  ds->FieldDefs()->Add("Data", ftBlob);
  ds->FieldDefs()->Add("Note", ftMemo);
  ds->CreateDataSet();
  const std::string bytes("\x89PNG\r\n\x1A\n\0\0\tx", 12);
  ds->AppendRecord({Variant(1), Variant(bytes), Variant(bytes), Variant(String("a note"))});
  ds->AppendRecord({Variant(2), Null(), Null(), Null()});
  TVnDBGrid* grid = CopyGrid(ds);
  grid->SelectAll();
  grid->CopyToClipboard(false);
  EXPECT_EQ(Copied(), "1\t\t(BLOB)\ta note\r\n2\t(graphic)\t(blob)\t\r\n");
  grid->FindColumn("Picture")->SetShowBlob(false);
  grid->CopyToClipboard(false);
  EXPECT_EQ(Copied(), "1\t(GRAPHIC)\t(BLOB)\ta note\r\n2\t(graphic)\t(blob)\t\r\n");
}

// A row copied and pasted into the cell editor of a memo column: the cell takes the row's text
// without the line break that ends every copied row, however long the text.
TEST_F(GridCopyTest, ARowPastedIntoAMemoCellLeavesOutTheCopysLineEnd) {
  auto* ds = TMemoryDataSet::Create(form);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Note", ftMemo);
  ds->CreateDataSet();
  String note(200000, 'n');
  note.replace(note.size() - 4, 4, "last");
  ds->AppendRecord({Variant(1), Variant(note)});
  ds->AppendRecord({Variant(2), Null()});
  ds->First();
  TVnDBGrid* grid = CopyGrid(ds);
  grid->FindColumn("ID")->SetVisible(false);
  ASSERT_TRUE(grid->FindColumn("Note")->EditMemo());
  grid->SelectedRows()->SetCurrentRowSelected(true);
  Key('C', {ssCtrl});
  ASSERT_EQ(Copied(), note + "\r\n");
  grid->ClearSelection();

  Key(VK_DOWN);
  ASSERT_EQ(CurrentId(ds), 2);
  Key(VK_F2);
  ASSERT_TRUE(grid->EditorMode());
  Key('V', {ssCtrl});
  Key(VK_UP);  // leaving the row posts it
  Goto(ds, 2);
  EXPECT_EQ(ds->FieldByName("Note")->AsString().size(), note.size());
  EXPECT_EQ(ds->FieldByName("Note")->AsString(), note);
}

// A column that shows its values as pictures of its images copies the text of each value: the
// pick text the value stands for, else the value itself.
TEST_F(GridCopyTest, ImageCellsCopyTheTextTheirValueStandsFor) {
  auto* ds = TMemoryDataSet::Create(form);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("State", ftInteger);
  ds->CreateDataSet();
  for (Integer state : {0, 2, 1}) ds->AppendRecord({Variant(state + 1), Variant(state)});
  TVnDBGrid* grid = CopyGrid(ds);
  Owned<TCustomImageList> images(TCustomImageList::CreateSize(8, 8));
  Owned<TBitmap> strip(TBitmap::Create());
  strip->SetSize(8 * 3, 8);
  images->AddMasked(strip.get(), clOlive);
  TVnColumn* state = grid->FindColumn("State");
  state->SetImages(images.get());
  grid->SelectAll();
  grid->CopyToClipboard(false);
  EXPECT_EQ(Copied(), "1\t0\r\n3\t2\r\n2\t1\r\n");
  for (const char* value : {"0", "1", "2"}) state->PickList()->Add(value);
  for (const char* text : {"Shipped", "Open", "Cancelled"}) state->PickText()->Add(text);
  state->SetPickOptions(state->PickOptions() + poSelectPickText);
  grid->CopyToClipboard(false);
  EXPECT_EQ(Copied(), "1\tShipped\r\n3\tCancelled\r\n2\tOpen\r\n");
  state->SetImages(nullptr);
}

// A grid whose cell visit is driven by the test: the cells of a block of rows and columns, in
// the order and with the flags of the grid's walk over a selection.
class TBlockCopyGrid : public TVnDBGrid {
  VCL_CLASS(TBlockCopyGrid, TVnDBGrid)
 public:
  explicit TBlockCopyGrid(TComponent* owner) : TVnDBGrid(owner) {}
  void CopyBlock(const std::vector<Integer>& ids, const std::vector<TVnColumn*>& columns, bool captions) {
    FAddCaptions = captions;
    TDataSet* ds = DataLink()->DataSet();
    for (size_t r = 0; r < ids.size(); ++r) {
      ds->Locate("ID", Variant(ids[r]), {});
      for (size_t c = 0; c < columns.size(); ++c) {
        TForEachCellFlags flags;
        if (c == 0) flags.Include(feFirstCol);
        if (c + 1 == columns.size()) flags.Include(feLastCol);
        if (r == 0) flags.Include(feFirstRow);
        if (r + 1 == ids.size()) flags.Include(feLastRow);
        DoCopyToClipboard(columns[c], flags);
      }
    }
  }
  void Cell(TVnColumn* column, TForEachCellFlags flags) { DoCopyToClipboard(column, flags); }
};

TEST_F(GridCopyTest, CellBlocksNumberTheirRowsAndSkipColumnsWithoutCells) {
  TCountingPeople* ds = MakeCounted(5);
  TBlockCopyGrid* grid = PlaceGrid<TBlockCopyGrid>(ds);
  ShowForm();
  TVnDBGridColumns* columns = grid->Columns();
  columns->Clear();
  TVnColumn* number = columns->AddAutoNumber();
  TVnColumn* name = columns->Add();
  name->SetFieldName("Name");
  name->Title()->SetCaption("Full\tname");
  TVnColumn* unbound = columns->Add();  // no field
  TVnColumn* amount = columns->Add();
  amount->SetFieldName("Amount");
  struct Case {
    const char* name;
    std::vector<Integer> ids;
    std::vector<TVnColumn*> cols;
    bool captions;
    std::string expected;
  };
  const Case cases[] = {
      {"numbered by the copy", {4, 2}, {number, name}, true, "No.\tFull name\r\n1.\tP4\r\n2.\tP2\r\n"},
      {"unbound column in the middle", {1}, {name, unbound, amount}, false, "P1\t10\r\n"},
      {"unbound column last", {5, 3}, {amount, unbound}, true, "Amount\r\n50\r\n30\r\n"},
      {"one cell", {2}, {amount}, false, "20\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->CopyBlock(c.ids, c.cols, c.captions);
    EXPECT_EQ(Copied(), c.expected);
  }
  // A copy that stopped after its first cell leaves nothing behind for the next one.
  grid->Cell(amount, TForEachCellFlags{feFirstCol, feFirstRow});
  grid->CopyBlock({1, 2}, {name}, false);
  EXPECT_EQ(Copied(), "P1\r\nP2\r\n");
}

}  // namespace
}  // namespace gridtest
