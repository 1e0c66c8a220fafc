// Keeping the user's place around work on the dataset: the record and its screen row come
// back, also when the work deleted or filtered out the held record; the grid holding its
// picture; refreshing the dataset by key fields; managed grids following their manager.
#include "GridFollowTestSupport.h"

using namespace gridtest;

namespace {

class GridFollowPosition : public GridFollowTest {
 protected:
  // Puts the record with that ID on the given row of the window.
  void Place(Integer id, Integer row) {
    people->First();
    people->MoveBy(id - 1);
    ASSERT_TRUE(grid->GotoPosition(row, people->Bookmark()));
    ASSERT_EQ(grid->GetPosition(), row);
    ASSERT_EQ(CurrentId(), id);
  }
  Integer Window() { return grid->DataLink()->RecordCount(); }
};

TEST_F(GridFollowPosition, TheRecordComesBackOnItsScreenRow) {
  Place(20, 3);
  grid->DisablePosition();
  grid->DisablePosition();  // inner pairs only count
  people->Last();
  grid->EnablePosition(false);
  EXPECT_TRUE(people->ControlsDisabled());
  EXPECT_EQ(CurrentId(), 40);
  grid->EnablePosition(false);
  EXPECT_FALSE(people->ControlsDisabled());
  EXPECT_EQ(CurrentId(), 20);
  EXPECT_EQ(grid->GetPosition(), 3);
  EXPECT_TRUE(RowOnRecord());
  EXPECT_EQ(grid->Row(), grid->TitleOffset() + 3);

  // With useCurrentRec the record the work reached stays, shown on the saved row.
  grid->DisablePosition();
  people->First();
  people->MoveBy(29);
  grid->EnablePosition(true);
  EXPECT_EQ(CurrentId(), 30);
  EXPECT_EQ(grid->GetPosition(), 3);
  EXPECT_TRUE(RowOnRecord());

  grid->EnablePosition(false);  // without a matching disable: nothing
  EXPECT_FALSE(people->ControlsDisabled());
  EXPECT_FALSE(grid->PositionDisabled());
}

TEST_F(GridFollowPosition, ARowBeyondTheWindowLandsOnTheLastRow) {
  Place(20, 0);
  ASSERT_TRUE(grid->GotoPosition(Window() + 5, people->Bookmark()));
  EXPECT_EQ(grid->GetPosition(), Window() - 1);
  EXPECT_EQ(CurrentId(), 20);
  EXPECT_TRUE(RowOnRecord());
  ASSERT_TRUE(grid->GotoPosition(-3, TBookmark()));  // the current record on the first row
  EXPECT_EQ(grid->GetPosition(), 0);
  EXPECT_EQ(CurrentId(), 20);
}

TEST_F(GridFollowPosition, WorkThatDeletesOrHidesTheHeldRecordLeavesTheCursorWhereItLands) {
  const struct {
    const char* What;
    Integer Held;
    void (*Work)(TMemoryDataSet*);
    Integer Id;  // where the cursor is afterwards
  } cases[] = {
      {"deleted", 20, [](TMemoryDataSet* d) { d->Delete(); }, 21},
      {"filtered out", 10,
       [](TMemoryDataSet* d) {
         d->SetFilter("ID > 25");
         d->SetFiltered(true);
       },
       26},
  };
  for (const auto& c : cases) {
    Place(c.Held, 2);
    grid->DisablePosition();
    c.Work(people);
    EXPECT_NO_THROW(grid->EnablePosition(false)) << c.What;
    EXPECT_FALSE(people->ControlsDisabled()) << c.What;
    EXPECT_EQ(CurrentId(), c.Id) << c.What;
    EXPECT_TRUE(RowOnRecord()) << c.What;
    EXPECT_EQ(grid->RowCount(), grid->TitleOffset() + Window()) << c.What;
  }
}

TEST_F(GridFollowPosition, ADisabledGridKeepsItsLookAndComesBackToTheRecord) {
  Place(10, 4);
  grid->DisableGrid();
  EXPECT_TRUE(grid->GridDisabled());
  EXPECT_FALSE(grid->Enabled());
  EXPECT_TRUE(grid->DrawEnabled());
  EXPECT_EQ(grid->ChangeLock(), 1);
  for (people->First(); !people->Eof(); people->Next()) people->FieldByName("Amount")->Value();
  grid->EnableGrid();
  EXPECT_TRUE(grid->Enabled());
  EXPECT_EQ(grid->ChangeLock(), 0);
  EXPECT_FALSE(people->ControlsDisabled());
  EXPECT_EQ(CurrentId(), 10);
  EXPECT_EQ(grid->GetPosition(), 4);

  grid->SetEnabled(false);  // a grid that was disabled before stays so, and draws so
  grid->DisableGrid();
  EXPECT_FALSE(grid->DrawEnabled());
  grid->EnableGrid();
  EXPECT_FALSE(grid->Enabled());
  grid->EnableGrid();  // unmatched: nothing
  EXPECT_EQ(grid->ChangeLock(), 0);
}

TEST_F(GridFollowPosition, PositionKeepingOnAClosedDatasetTouchesNothing) {
  people->Close();
  grid->DisablePosition();
  grid->DisableGrid();
  people->Open();  // opened meanwhile: the brackets disabled no controls to enable
  grid->EnableGrid();
  grid->EnablePosition(false);
  EXPECT_FALSE(people->ControlsDisabled());
  EXPECT_FALSE(grid->GotoPosition(0, TBookmark{1, 2, 3}));
  people->Close();
  EXPECT_FALSE(grid->GotoPosition(0, TBookmark()));
  EXPECT_EQ(grid->GetPosition(), 0);
  EXPECT_NO_THROW(grid->RefreshDataSet(""));

  // Closed while the position was held: the controls come back and the grid sees the close.
  people->Open();
  grid->DisablePosition();
  grid->DisableGrid();
  people->Close();
  EXPECT_NO_THROW(grid->EnableGrid());
  EXPECT_NO_THROW(grid->EnablePosition(false));
  EXPECT_FALSE(people->ControlsDisabled());
  EXPECT_FALSE(grid->DataLink()->Active());
  EXPECT_EQ(grid->RowCount(), grid->TitleOffset() + 1);
}

TEST_F(GridFollowPosition, RefreshReturnsToTheRecordByKeyFields) {
  const struct {
    const char* What;
    const char* KeyFields;
    const char* Argument;
    bool Customized;
    Integer Id;
  } cases[] = {
      {"no key fields: the first record", "", "", false, 1},
      {"the grid's KeyFields", "ID", "", false, 17},
      {"the argument", "", "Name", false, 17},
      {"customized columns", "ID", "", true, 17},
  };
  for (const auto& c : cases) {
    grid->Columns()->SetState(c.Customized ? csCustomized : csDefault);
    grid->SetKeyFields(c.KeyFields);
    Place(17, 5);
    grid->RefreshDataSet(c.Argument);
    EXPECT_TRUE(people->Active()) << c.What;
    EXPECT_FALSE(people->ControlsDisabled()) << c.What;
    EXPECT_EQ(CurrentId(), c.Id) << c.What;
    EXPECT_TRUE(RowOnRecord()) << c.What;
    EXPECT_EQ(ColumnNames(grid), (std::vector<std::string>{"ID", "Name", "Amount"})) << c.What;
    EXPECT_EQ(grid->Columns()->GetColumn(1)->Field(), people->FieldByName("Name")) << c.What;
  }
  EXPECT_EQ(grid->GetPosition(), 5);  // customized columns also keep the screen row
}

TEST_F(GridFollowPosition, RefreshPostsTheRecordBeingEditedFirst) {
  grid->SetKeyFields("ID");
  Place(8, 1);
  people->Edit();
  people->FieldByName("Name")->SetAsString("Edited");
  grid->RefreshDataSet("");
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(CurrentId(), 8);
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Edited");

  people->Append();
  people->FieldByName("ID")->SetAsInteger(41);
  people->FieldByName("Name")->SetAsString("Inserted");
  grid->RefreshDataSet("");
  EXPECT_EQ(CurrentId(), 41);
  EXPECT_EQ(people->RecordCount(), 41);
}

TEST_F(GridFollowPosition, ARefreshWhosePostFailsChangesNothing) {
  people->BeforePost = [](TDataSet*) { DatabaseError("Amount must be positive"); };
  Place(8, 1);
  people->Edit();
  people->FieldByName("Name")->SetAsString("Kept");
  EXPECT_THROW(grid->RefreshDataSet("ID"), EDatabaseError);
  EXPECT_EQ(people->State(), dsEdit);  // the user's values are still there to mend
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Kept");
  EXPECT_FALSE(people->ControlsDisabled());
  EXPECT_FALSE(grid->PositionDisabled());
  people->BeforePost = nullptr;
  people->Post();
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Kept");
}

TEST_F(GridFollowPosition, GridsManagingEachOtherSynchroniseOnceEachWay) {
  TVnDBGrid* second = PlaceGrid(people, "Grid2");
  grid->Columns()->RebuildColumns();
  second->Columns()->RebuildColumns();
  grid->SetManageGrid(second);
  second->SetManageGrid(grid);
  grid->Columns()->GetColumn(0)->SetWidth(77);
  grid->Columns()->GetColumn(2)->SetVisible(false);
  grid->SetIndicatorWidth(31);
  second->Columns()->GetColumn(1)->SetWidth(55);  // the way back brings this to the first grid

  grid->Synchronize();
  EXPECT_EQ(second->Columns()->GetColumn(0)->Width(), 77);
  EXPECT_FALSE(second->Columns()->GetColumn(2)->Visible());
  EXPECT_EQ(second->IndicatorWidth(), 31);
  EXPECT_EQ(grid->Columns()->GetColumn(1)->Width(), second->Columns()->GetColumn(1)->Width());
  EXPECT_FALSE(grid->Management());
  EXPECT_FALSE(second->Management());
}

TEST_F(GridFollowPosition, AManagedGridFollowsAnAcceptedColumnDrag) {
  TVnDBGrid* second = PlaceGrid(people, "Grid2");
  second->Columns()->RebuildColumns();
  second->Columns()->GetColumn(2)->Free();  // two columns: ID, Name
  grid->SetManageGrid(second);
  grid->MoveColumn(2, 1);  // Name before ID: both exist in the managed grid
  EXPECT_EQ(ColumnNames(grid), (std::vector<std::string>{"Name", "ID", "Amount"}));
  EXPECT_EQ(ColumnNames(second), (std::vector<std::string>{"Name", "ID"}));
  grid->MoveColumn(3, 1);  // Amount to the front: the managed grid has no third column
  EXPECT_EQ(ColumnNames(grid), (std::vector<std::string>{"Amount", "Name", "ID"}));
  EXPECT_EQ(ColumnNames(second), (std::vector<std::string>{"Name", "ID"}));
}

}  // namespace
