// The grid's data links: the field map, pending changes, and the buffered totals dataset.
#include "GridTestSupport.h"

using namespace gridtest;

namespace {

// Opens the protected notices of the grid's link to the tests.
class TProbeLink : public TVnGridDataLink {
  VCL_CLASS(TProbeLink, TVnGridDataLink)
 public:
  using TVnGridDataLink::TVnGridDataLink;
  using TVnGridDataLink::RecordChanged;
};

// Tests can inspect this grid: it records, for each layout change, whether the dataset caused it,
// and it counts totals changes. Link() can use a static_cast only because CreateDataLink makes
// each link of this grid a TProbeLink.
class TProbeGrid : public TVnDBGrid {
  VCL_CLASS(TProbeGrid, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;
  TVnGridDataLink* CreateDataLink() override { return TProbeLink::Create(this); }
  void LayoutChanged() override {
    // LayoutFromDataSet is read before the base runs, so the mark is recorded as it stands when
    // the change arrives.
    layoutsFromDataSet.push_back(LayoutFromDataSet());
    TVnDBGrid::LayoutChanged();
  }
  void TotalsChanged(TTotalResult kind, TField* field) override {
    ++totalsChanges;
    TVnDBGrid::TotalsChanged(kind, field);
  }
  // Sets the flag directly, so a test can act as if a totals recalculation were running without
  // running one.
  void SetUpdatingTotals(bool value) { FInUpdateTotals = value; }
  TProbeLink* Link() { return static_cast<TProbeLink*>(DataLink()); }
  std::vector<bool> layoutsFromDataSet;
  int totalsChanges = 0;
};

class GridDataLinks : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    people = MakePeople(form);
    // Every test starts with the grid's default columns over the people dataset.
    grid = PlaceGrid<TProbeGrid>(people);
  }
  TMemoryDataSet* people = nullptr;
  TProbeGrid* grid = nullptr;
};

TEST_F(GridDataLinks, TheFieldMapFollowsTheColumns) {
  TVnGridDataLink* link = grid->DataLink();
  ASSERT_EQ(link->FieldCount(), 3);  // default columns map every visible field
  EXPECT_FALSE(link->SparseMap());
  EXPECT_TRUE(link->DefaultFields());
  EXPECT_EQ(link->Fields(1), people->FieldByName("Name"));
  EXPECT_EQ(link->GetMappedIndex(2), 2);

  // Clearing and re-adding columns by name rebuilds the map. Amount takes slot 0, and Nobody finds
  // no field, so the map turns sparse and keeps a nil slot instead of raising.
  grid->Columns()->Clear();
  grid->Columns()->Add()->SetFieldName("Amount");
  grid->Columns()->Add()->SetFieldName("Nobody");
  ASSERT_EQ(link->FieldCount(), 2);
  EXPECT_TRUE(link->SparseMap());
  EXPECT_EQ(link->Fields(0), people->FieldByName("Amount"));
  EXPECT_EQ(link->Fields(1), nullptr);
  EXPECT_EQ(link->GetMappedIndex(1), -1);
  EXPECT_FALSE(link->DefaultFields());  // a column found no field
  // Indexes below zero, or at or past FieldCount, give nil and -1 instead of failing.
  const Integer outside[] = {-1, 2, 100};
  for (Integer index : outside) {
    EXPECT_EQ(link->Fields(index), nullptr) << index;
    EXPECT_EQ(link->GetMappedIndex(index), -1) << index;
  }
}

TEST_F(GridDataLinks, TheMapGrowsByDoubling) {
  TVnGridDataLink* link = grid->DataLink();
  link->ClearMapping();
  link->SetSparseMap(true);
  EXPECT_EQ(link->MapCapacity(), 0);
  const struct {
    Integer Mappings;
    Integer Capacity;
  } steps[] = {{1, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 32}};
  // done carries over between steps, so each step adds mappings only up to its running total.
  Integer done = 0;
  for (const auto& step : steps) {
    for (; done < step.Mappings; ++done) EXPECT_TRUE(link->AddMapping("Name"));
    EXPECT_EQ(link->MapCapacity(), step.Capacity) << step.Mappings;
  }
  EXPECT_EQ(link->FieldCount(), 17);
}

TEST_F(GridDataLinks, AMissingFieldOutsideSparseModeRaisesAndLeavesTheMap) {
  TVnGridDataLink* link = grid->DataLink();
  link->SetSparseMap(false);
  const Integer before = link->FieldCount();
  // Outside sparse mode an unknown name raises, and FieldCount stays as it was.
  EXPECT_THROW(link->AddMapping("Nobody"), EDatabaseError);
  EXPECT_EQ(link->FieldCount(), before);
}

TEST_F(GridDataLinks, ResetReReadsAChangeOrCancelsTheEdit) {
  TProbeLink* link = grid->Link();
  int cancels = 0;
  Integer lockDuringCancel = -1;
  people->BeforeCancel = [&](TDataSet*) {
    ++cancels;
    lockDuringCancel = grid->ChangeLock();
  };
  people->Edit();
  link->Modified();
  // With a pending modification, Reset only clears the flag and leaves the dataset in edit.
  link->Reset();
  EXPECT_EQ(people->State(), dsEdit);
  EXPECT_FALSE(link->IsModified());
  EXPECT_EQ(cancels, 0);
  // With nothing modified, Reset cancels the edit. The grid's change lock is 1 during the cancel
  // and back to 0 after it.
  link->Reset();
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(lockDuringCancel, 1);
  EXPECT_EQ(grid->ChangeLock(), 0);
}

// A change of another field writes the editor's pending text first, unless the change is of
// the selected field, of a field that is not data, or of a fixed column.
TEST_F(GridDataLinks, RecordChangesWriteThePendingTextFirst) {
  grid->Columns()->Clear();
  // The columns are ID, Amount and Name, so index 2 selects Name.
  for (const char* name : {"ID", "Amount", "Name"}) grid->Columns()->Add()->SetFieldName(name);
  TProbeLink* link = grid->Link();
  grid->SetSelectedIndex(2);  // Name
  ASSERT_EQ(grid->SelectedField(), people->FieldByName("Name"));
  const struct {
    const char* What;
    const char* Field;
    Integer FixedCols;
    bool Writes;
  } cases[] = {
      {"another field", "Amount", 0, true},
      {"the selected field", "Name", 0, false},
      {"a fixed column's field", "Amount", 2, false},
      {"a field without column", "Nobody", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // With two fixed columns, ID and Amount are fixed, so a change of Amount then comes from a
    // fixed column.
    grid->SetFixedCols(c.FixedCols);
    people->Edit();
    people->FieldByName("Name")->SetAsString("Ann");
    grid->SetPendingEditText("Zed");
    link->Modified();
    // FindField gives nil for Nobody, which is the case of a field without a column.
    link->RecordChanged(people->FindField(c.Field));
    EXPECT_EQ(people->FieldByName("Name")->AsString(), c.Writes ? "Zed" : "Ann");
    // In every case the modified flag ends cleared, whether or not the pending text was written.
    EXPECT_FALSE(link->IsModified());
    people->Cancel();
  }
}

TEST_F(GridDataLinks, LayoutsCausedByTheDatasetAreMarked) {
  // With persistent fields, hiding one makes the dataset report a layout change. The first
  // recorded change is marked, and the mark is off again afterwards.
  people->Fields()->SetLifeCycles(TFieldLifeCycles{lcPersistent});
  grid->layoutsFromDataSet.clear();
  people->FieldByName("Name")->SetVisible(false);
  ASSERT_FALSE(grid->layoutsFromDataSet.empty());
  EXPECT_TRUE(grid->layoutsFromDataSet.front());
  EXPECT_FALSE(grid->LayoutFromDataSet());
  grid->layoutsFromDataSet.clear();
  // A direct call is not marked.
  grid->LayoutChanged();
  ASSERT_FALSE(grid->layoutsFromDataSet.empty());
  for (bool marked : grid->layoutsFromDataSet) EXPECT_FALSE(marked);
}

TEST_F(GridDataLinks, TheTotalsLinkBuffersUpToDataMaxRow) {
  const struct {
    Integer Records;
    Integer MaxRow;
    Integer Buffer;
  } cases[] = {{3, 5, 3}, {12, 5, 5}, {12, 0, 12}, {0, 5, 1}, {12, -1, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Records << " records, at most " << c.MaxRow);
    TMemoryDataSet* totals = TMemoryDataSet::Create(form);
    totals->FieldDefs()->Add("Sum", ftInteger);
    totals->CreateDataSet();
    for (Integer i = 0; i < c.Records; ++i) totals->AppendRecord({Variant(i)});
    TDataSource* source = TDataSource::Create(form);
    source->SetDataSet(totals);
    grid->Totals()->SetDataMaxRow(c.MaxRow);
    grid->Totals()->SetDataSource(source);
    EXPECT_EQ(grid->Totals()->DataLink()->BufferCount(), c.Buffer);
    grid->Totals()->SetDataSource(nullptr);
  }
  // The last case set -1, yet DataMaxRow reads 0 afterwards.
  EXPECT_EQ(grid->Totals()->DataMaxRow(), 0);
}

TEST_F(GridDataLinks, ChangingDataMaxRowResizesTheBuffer) {
  TMemoryDataSet* totals = dbtest::MakeTen(form);
  TDataSource* source = TDataSource::Create(form);
  source->SetDataSet(totals);
  grid->Totals()->SetDataSource(source);
  // Before DataMaxRow is set here, the buffer holds 5 records; raising the cap to 8 resizes it at
  // once.
  EXPECT_EQ(grid->Totals()->DataLink()->BufferCount(), 5);
  grid->Totals()->SetDataMaxRow(8);
  EXPECT_EQ(grid->Totals()->DataLink()->BufferCount(), 8);
}

TEST_F(GridDataLinks, TotalsChangesDuringARecalculationLayOutNothing) {
  TMemoryDataSet* totals = dbtest::MakeTen(form);
  TDataSource* source = TDataSource::Create(form);
  source->SetDataSet(totals);
  grid->Totals()->SetDataSource(source);
  grid->totalsChanges = 0;
  // While the flag is set, a refresh reaches no TotalsChanged; once it is cleared, the same
  // refresh does.
  grid->SetUpdatingTotals(true);
  totals->Refresh();
  EXPECT_EQ(grid->totalsChanges, 0);
  grid->SetUpdatingTotals(false);
  totals->Refresh();
  EXPECT_GT(grid->totalsChanges, 0);
}

// A dataset that can only go forward.
class TForwardOnly : public TMemoryDataSet {
  VCL_CLASS(TForwardOnly, TMemoryDataSet)
 public:
  using TMemoryDataSet::TMemoryDataSet;
  bool IsUniDirectional() const override { return true; }
};

TEST_F(GridDataLinks, AForwardOnlyDatasetBehindTheSourceIsRefused) {
  TForwardOnly* forward = TForwardOnly::Create(form);
  forward->FieldDefs()->Add("ID", ftInteger);
  forward->CreateDataSet();
  forward->Close();
  // Attaching while closed raises nothing. The refusal comes at Open, with SDataSetUnidirectional
  // as its message.
  source->SetDataSet(forward);  // closed: the link stays inactive
  try {
    forward->Open();
    // Reached only if Open returned without raising.
    FAIL() << "accepted";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), SDataSetUnidirectional);
  }
}

}  // namespace
