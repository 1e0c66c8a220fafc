// Column geometry: default widths measured from fields and titles, own widths and their limits,
// stretching's base widths, column trees that expand and collapse, and moving with subtrees.
#include "GridTestSupport.h"

using namespace gridtest;

namespace {

using Names = std::vector<std::string>;

class GridColumnWidths : public GridFormTest {
 protected:
  // Stored columns P (heading the next two), C1, C2 and D, on the people dataset.
  TVnDBGrid* TreeGrid() {
    TVnDBGrid* grid = PlaceGrid(MakePeople(form));
    TVnDBGridColumns* c = grid->Columns();
    c->Clear();
    for (const char* name : {"P", "C1", "C2", "D"}) {
      TVnColumn* column = c->Add();
      column->Title()->SetCaption(name);
      column->SetWidth(40);
    }
    c->GetColumn(0)->SetExpandCols(2);
    return grid;
  }
  static Names Captions(TVnCustomDBGrid* grid) {
    Names names;
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) names.push_back(grid->Columns()->GetColumn(i)->Title()->Caption());
    return names;
  }
};

TEST_F(GridColumnWidths, DefaultWidthsComeFromTheFieldAndTheTitle) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  TVnColumn* name = grid->Columns()->GetColumn(1);
  people->FieldByName("Name")->SetDisplayWidth(2);
  EXPECT_EQ(name->DefaultWidth(), 2 * 6 + 4);  // the fixed metrics make a digit 6 pixels wide
  EXPECT_EQ(name->Width(), name->DefaultWidth());
  people->FieldByName("Name")->SetDisplayLabel("A long caption");
  EXPECT_EQ(name->DefaultWidth(), 16);  // titles do not widen while dgTitleWidthOff is on
  grid->SwitchOptions(TVnDBGridOptions{dgTitleWidthOff}, false);
  const Integer caption = 14 * 6 + 4 + 2 * grid->GridStyle()->TitleColMargin();
  EXPECT_EQ(name->DefaultWidth(), caption);
  grid->SetDefaultWidthMin(100);
  EXPECT_EQ(name->DefaultWidth(), 100);
  grid->SetDefaultWidthMin(-1);
  grid->SetDefaultWidthMax(50);
  grid->SetDefaultWidthMin(100);  // lowered to the maximum
  EXPECT_EQ(grid->DefaultWidthMin(), 50);
  EXPECT_EQ(name->DefaultWidth(), 50);
  TVnColumn* loose = grid->Columns()->Add();
  EXPECT_EQ(loose->DefaultWidth(), grid->TCustomGrid::DefaultColWidth());  // no field
}

TEST_F(GridColumnWidths, LimitsHoldTheWidth) {
  TVnColumn* column = PlaceGrid()->Columns()->Add();
  column->SetWidth(60);
  column->SetWidthMin(80);
  EXPECT_EQ(column->Width(), 80);
  column->SetWidthMax(50);
  EXPECT_EQ(column->WidthMax(), 80);
  column->SetWidthMax(-5);  // ignored
  EXPECT_EQ(column->WidthMax(), 80);
  column->SetWidthMax(-1);
  column->SetWidthMin(-1);
  column->SetWidthMax(70);
  column->SetWidth(90);
  EXPECT_EQ(column->Width(), 70);
  column->SetWidthMin(100);  // lowered to the maximum
  EXPECT_EQ(column->WidthMin(), 70);
}

// The base width is scaled by the last stretch's results; wide grids need 64 bits for that.
TEST_F(GridColumnWidths, StretchBaseWidthsSurviveLargeProducts) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  grid->Columns()->SetState(csCustomized);
  grid->SetStretchMode(true);
  ASSERT_TRUE(grid->StretchActive());
  for (Integer i = 0; i < 3; ++i) grid->Columns()->GetColumn(i)->SetWidthBase(60000);
  const Integer gridWidth = grid->StretchBaseGridWidth();
  const Integer colsWidth = grid->StretchBaseColsWidth();
  ASSERT_GT(gridWidth, 0);
  ASSERT_EQ(colsWidth, 180000);
  TVnColumn* column = grid->Columns()->GetColumn(0);
  column->SetWidth(40000);
  const Int64 expected = Int64{40000} * colsWidth / gridWidth;
  EXPECT_EQ(column->WidthBase(), expected);
  EXPECT_GT(column->WidthBase(), 0);
  // Stretched widths fill the client width.
  Integer sum = 0;
  for (Integer i = 0; i < 3; ++i) sum += grid->Columns()->GetColumn(i)->Width() + grid->GetColLineWidth();
  EXPECT_EQ(sum + grid->IndicatorWidth() + grid->GetColLineWidth(), grid->ClientWidth());
}

TEST_F(GridColumnWidths, StretchingRespectsLimitsAndReleasesMinimumsOnce) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  grid->Columns()->SetState(csCustomized);
  TVnDBGridColumns* c = grid->Columns();
  grid->SetStretchMode(true);
  for (Integer i = 0; i < 3; ++i) c->GetColumn(i)->SetWidthBase(100);
  const Integer room = grid->ClientWidth() - grid->IndicatorWidth() - 4 * grid->GetColLineWidth();
  auto total = [&] { return c->GetColumn(0)->Width() + c->GetColumn(1)->Width() + c->GetColumn(2)->Width(); };
  EXPECT_EQ(total(), room);

  c->GetColumn(0)->SetWidthMin(300);  // above its share: held at the minimum
  EXPECT_EQ(c->GetColumn(0)->Width(), 300);
  EXPECT_EQ(c->GetColumn(0)->LockWidth(), 1);
  EXPECT_EQ(total(), room);

  // Every column held while width is left: the minimums are let go once.
  c->GetColumn(1)->SetWidthMax(50);
  c->GetColumn(2)->SetWidthMax(50);
  EXPECT_EQ(c->GetColumn(1)->Width(), 50);
  EXPECT_EQ(c->GetColumn(0)->Width(), room - 100);
  EXPECT_EQ(c->GetColumn(0)->LockWidth(), 0);

  grid->SetStretchMode(false);  // back to the base widths, within the limits
  EXPECT_FALSE(grid->StretchActive());
  EXPECT_EQ(c->GetColumn(0)->Width(), 300);
  EXPECT_EQ(c->GetColumn(1)->Width(), c->GetColumn(1)->BaseWidth());
}

TEST_F(GridColumnWidths, ExpandedTreesShowTheirChildren) {
  TVnDBGrid* grid = TreeGrid();
  TVnDBGridColumns* c = grid->Columns();
  TVnColumn* p = c->GetColumn(0);
  TVnColumn* child = c->GetColumn(1);
  EXPECT_TRUE(p->Expandable());
  EXPECT_EQ(child->ParentColumn(), p);
  EXPECT_EQ(c->GetColumn(3)->ParentColumn(), nullptr);
  EXPECT_EQ(p->ExpandIndex(), 2);
  EXPECT_EQ(child->Depth(), 1);
  EXPECT_TRUE(p->Expanded());
  EXPECT_FALSE(p->Showing());
  EXPECT_TRUE(child->Showing());
  EXPECT_EQ(p->ExpandWidth(), 2 * (40 + grid->GetColLineWidth()));
  EXPECT_EQ(grid->TitleOffset(), 2);  // one header level above the children

  p->SetExpanded(false);
  EXPECT_TRUE(p->Showing());
  EXPECT_FALSE(child->Showing());
  EXPECT_TRUE(child->Visible());
  EXPECT_EQ(child->Width(), -grid->GetColLineWidth());
  grid->SwitchOptions(TVnDBGridOptions{dgColLines}, false);
  EXPECT_EQ(child->Width(), 0);
  EXPECT_EQ(grid->TitleOffset(), 1);

  p->SetVisible(false);
  EXPECT_FALSE(child->Visible());
  EXPECT_TRUE(child->Visibility());
}

TEST_F(GridColumnWidths, CollapsingMovesTheCurrentColumnLeft) {
  TVnDBGrid* grid = TreeGrid();
  ShowForm();
  int expands = 0;
  grid->OnColExpand = [&](TVnColumn*) { ++expands; };
  grid->SetSelectedIndex(2);  // C2
  ASSERT_EQ(grid->SelectedIndex(), 2);
  grid->Columns()->GetColumn(0)->SetExpanded(false);
  EXPECT_EQ(grid->SelectedIndex(), 0);
  EXPECT_EQ(expands, 1);
  grid->Columns()->GetColumn(0)->SetExpanded(true);
  EXPECT_EQ(grid->SelectedIndex(), 1);  // expanding moves right
}

TEST_F(GridColumnWidths, MovingATreeMovesItsSubtree) {
  TVnDBGrid* grid = TreeGrid();
  grid->Columns()->GetColumn(0)->SetIndex(3);
  EXPECT_EQ(Captions(grid), (Names{"D", "P", "C1", "C2"}));
  grid->LayoutChanged();
  grid->Columns()->GetColumn(1)->SetIndex(0);
  EXPECT_EQ(Captions(grid), (Names{"P", "C1", "C2", "D"}));
  grid->LayoutChanged();
  grid->Columns()->GetColumn(0)->SetIndex(1);  // inside its own subtree: nothing
  EXPECT_EQ(Captions(grid), (Names{"P", "C1", "C2", "D"}));
}

TEST_F(GridColumnWidths, ADefaultColumnMovesItsField) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  grid->Columns()->GetColumn(2)->SetIndex(0);
  EXPECT_EQ(ColumnNames(grid), (Names{"Amount", "ID", "Name"}));
  EXPECT_EQ(people->Fields()->Fields(0)->FieldName(), "Amount");
}

TEST_F(GridColumnWidths, MovesAndWidthsReachTheManagedGrid) {
  TVnDBGrid* master = TreeGrid();
  TVnDBGrid* managed = PlaceGrid(nullptr, "Managed");
  managed->Columns()->Assign(master->Columns());
  managed->SetMasterGrid(master);
  master->Columns()->GetColumn(3)->MoveTo(0);
  EXPECT_EQ(Captions(managed), Captions(master));
  master->Columns()->GetColumn(0)->SetWidth(77);
  EXPECT_EQ(managed->Columns()->GetColumn(0)->Width(), 77);
}

}  // namespace

namespace {

TEST_F(GridColumnWidths, ResizedCellsGiveTheirWidthsToTheColumns) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  grid->Columns()->SetState(csCustomized);
  int resizes = 0;
  TVnColumn* resized = nullptr;
  grid->OnColumnResize = [&](TObject*) {
    ++resizes;
    resized = grid->GetResizedColumn();
  };
  grid->SetColWidths(2, 111);  // the Name column, as a drag of its border does
  EXPECT_EQ(grid->Columns()->GetColumn(1)->Width(), 111);
  EXPECT_EQ(resized, grid->Columns()->GetColumn(1));
  EXPECT_GE(resizes, 1);
  EXPECT_EQ(grid->LastResizedCol(), -1);
}

// A resize handler that sets another cell width on the grid: that width still goes to its column.
TEST_F(GridColumnWidths, AWidthSetOnTheGridWhileAColumnResizesReachesItsColumn) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  ShowForm();
  grid->Columns()->RebuildColumns();
  Pump();
  TVnColumn* name = grid->Columns()->GetColumn(1);
  TVnColumn* amount = grid->Columns()->GetColumn(2);
  grid->OnColumnResize = [&](TObject*) {
    if (grid->GetResizedColumn() == name) grid->SetColWidths(grid->DataToRawColumn(2), 123);
  };
  name->SetWidth(77);
  EXPECT_EQ(name->Width(), 77);
  EXPECT_EQ(amount->Width(), 123);
  EXPECT_TRUE(amount->AssignedValues().Contains(cvWidth));
}

}  // namespace
