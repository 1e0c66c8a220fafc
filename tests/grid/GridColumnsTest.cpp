// The column collection: its state, default columns that follow the fields, stored columns,
// automatic columns and sort markers.
#include "GridTestSupport.h"
#include <functional>

#include "platform/db/FieldTypes.h"

using namespace gridtest;

namespace {

class GridColumns : public GridFormTest {};

using Names = std::vector<std::string>;

// The collection's State stays csDefault after the number column is switched on, and switching
// csCustomized on and back off keeps the same four columns, with the number column at index 0.
TEST_F(GridColumns, StateIsDecidedByTheLastColumn) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  TVnDBGridColumns* columns = grid->Columns();
  EXPECT_EQ(columns->State(), csDefault);
  // Automatic columns are stored but stand at the front: the state stays default.
  grid->SwitchOptionsExt(TVnDBGridOptionsExt{dgAutoNumberColumn}, true);
  EXPECT_EQ(ColumnNames(grid), (Names{"", "ID", "Name", "Amount"}));
  EXPECT_TRUE(columns->GetColumn(0)->AutoNumber());
  EXPECT_EQ(columns->State(), csDefault);
  // Setting csCustomized only changes the state; the column list is left exactly as it was.
  columns->SetState(csCustomized);
  EXPECT_EQ(columns->State(), csCustomized);
  EXPECT_EQ(ColumnNames(grid), (Names{"", "ID", "Name", "Amount"}));
  columns->SetState(csDefault);
  EXPECT_EQ(columns->State(), csDefault);
  EXPECT_EQ(ColumnNames(grid), (Names{"", "ID", "Name", "Amount"}));  // rebuilt by the layout
}

// Three automatic options and an explicit rebuild give six columns: number, select and expand in
// that order, then ID, Name and Amount. Unlike the single number column in the test above, the
// state ends as csCustomized.
TEST_F(GridColumns, RebuildingAddsTheAutomaticColumnsInFront) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  grid->SetOptionsExt(grid->OptionsExt() + TVnDBGridOptionsExt{dgAutoNumberColumn, dgAutoSelectColumn, dgAutoExpandColumn});
  grid->Columns()->RebuildColumns();
  TVnDBGridColumns* c = grid->Columns();
  ASSERT_EQ(c->Count(), 6);
  EXPECT_TRUE(c->GetColumn(0)->AutoNumber());
  EXPECT_EQ(c->GetColumn(0)->Title()->Caption(), "No.");
  EXPECT_EQ(c->GetColumn(0)->Alignment(), taRightJustify);
  EXPECT_TRUE(c->GetColumn(1)->CheckBox());
  EXPECT_EQ(c->GetColumn(1)->Title()->Caption(), "Select");
  EXPECT_TRUE(c->GetColumn(2)->ExpandBox());
  EXPECT_EQ(c->GetColumn(2)->Title()->Caption(), "Expand");
  EXPECT_EQ(c->GetColumn(2)->Width(), 48);  // the link is active: the unit variable's width
  EXPECT_EQ(ColumnNames(grid), (Names{"", "", "", "ID", "Name", "Amount"}));
  EXPECT_EQ(c->State(), csCustomized);
}

// Each automatic number column reads DefAutoNumberTitle when it is added, so the first keeps "No."
// after the variable becomes "#". Finally restores the variable so later tests still see "No.".
TEST_F(GridColumns, AnAutomaticColumnTakesTheTitleOfItsTime) {
  TVnDBGrid* grid = PlaceGrid();
  const String saved = DefAutoNumberTitle;
  auto restore = Finally([&] { DefAutoNumberTitle = saved; });
  TVnColumn* first = grid->Columns()->AddAutoNumber();
  DefAutoNumberTitle = "#";
  TVnColumn* second = grid->Columns()->AddAutoNumber();
  EXPECT_EQ(first->Title()->Caption(), "No.");
  EXPECT_EQ(second->Title()->Caption(), "#");
}

// The grid's own number column (dgAutoNumberColumn) takes the title of the moment it is added:
// a later change of the unit's title leaves it alone, also through a new layout, while a number
// column added after the change (another grid's, or the columns built again) gets the new title.
TEST_F(GridColumns, TheNumberColumnOfTheGridKeepsTheTitleItWasAddedWith) {
  const String saved = DefAutoNumberTitle;
  auto restore = Finally([&] { DefAutoNumberTitle = saved; });
  // Returns the caption of the first AutoNumber column, or "(none)" when there is none, so a
  // missing column fails the comparison instead of crashing.
  auto numberTitle = [](TVnDBGrid* grid) -> String {
    for (Integer i = 0; i < grid->Columns()->Count(); ++i)
      if (grid->Columns()->GetColumn(i)->AutoNumber()) return grid->Columns()->GetColumn(i)->Title()->Caption();
    return "(none)";
  };
  // Builds a two-row grid on the form under the given name, switches on the number column and
  // rebuilds, so that grid's number column is added at this moment.
  auto numberedGrid = [&](const char* name) {
    TVnDBGrid* grid = PlaceGrid(dbtest::MakePeople({{1, "Ann", 10}, {2, "Bob", 20}}, form), name);
    grid->SwitchOptionsExt(TVnDBGridOptionsExt{dgAutoNumberColumn}, true);
    grid->Columns()->RebuildColumns();
    return grid;
  };
  TVnDBGrid* before = numberedGrid("Before");
  ShowForm();
  EXPECT_EQ(numberTitle(before), "No.");

  DefAutoNumberTitle = "#";
  // LayoutChanged and Pump let the grid redo its layout after the title changed; the next check
  // shows a new layout does not re-read the title.
  before->LayoutChanged();
  Pump();
  EXPECT_EQ(numberTitle(before), "No.") << "added before the change";
  TVnDBGrid* after = numberedGrid("After");
  EXPECT_EQ(numberTitle(after), "#") << "added after the change";
  // Only rebuilding creates a new number column, which then reads the current "#".
  before->Columns()->RebuildColumns();
  EXPECT_EQ(numberTitle(before), "#") << "the columns built again";
}

// P is an object field whose children A and B are attached through SetParentField rather than
// SetDataSet, and Q follows as a plain field. Rebuilding gives each child its own column, named
// "P.A" and "P.B" and placed right after P.
TEST_F(GridColumns, RebuildingFollowsObjectFieldsWithTheirChildren) {
  TMemoryDataSet* ds = TMemoryDataSet::Create(form);
  auto* parent = TADTField::Create(ds);
  parent->SetFieldName("P");
  parent->SetDataSet(ds);
  for (const char* name : {"A", "B"}) {
    auto* child = TStringField::Create(ds);
    child->SetFieldName(name);
    child->SetParentField(parent);
  }
  auto* last = TIntegerField::Create(ds);
  last->SetFieldName("Q");
  last->SetDataSet(ds);
  TVnDBGrid* grid = PlaceGrid(ds);
  grid->Columns()->RebuildColumns();
  EXPECT_EQ(ColumnNames(grid), (Names{"P", "P.A", "P.B", "Q"}));
  TVnDBGridColumns* c = grid->Columns();
  EXPECT_TRUE(c->GetColumn(0)->Expandable());
  // Parent links and ExpandIndex are checked after LayoutChanged. Here P's ExpandIndex is 2, the
  // index of its last child column P.B, and Q at index 3 has no parent.
  grid->LayoutChanged();
  EXPECT_EQ(c->GetColumn(1)->ParentColumn(), c->GetColumn(0));
  EXPECT_EQ(c->GetColumn(1)->DisplayName(), "P.A");
  EXPECT_EQ(c->GetColumn(0)->ExpandIndex(), 2);
  EXPECT_EQ(c->GetColumn(3)->ParentColumn(), nullptr);
}

// The steps run in order on one dataset, so each expectation includes every earlier change. For
// example, after Amount is moved to index 0 and ID is freed, the columns are "Amount", "Name".
// After every step the state must still be csDefault.
TEST_F(GridColumns, DefaultColumnsFollowTheFields) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  people->Fields()->SetLifeCycles(TFieldLifeCycles{lcPersistent});
  const struct {
    const char* What;
    std::function<void()> Change;
    Names Expected;
  } steps[] = {
      {"hidden field", [&] { people->FieldByName("Name")->SetVisible(false); }, {"ID", "Amount"}},
      {"shown again", [&] { people->FieldByName("Name")->SetVisible(true); }, {"ID", "Name", "Amount"}},
      {"moved field", [&] { people->FieldByName("Amount")->SetIndex(0); }, {"Amount", "ID", "Name"}},
      {"removed field",
       [&] {
         // Fields are removed and added only while the dataset is closed, and the grid picks up
         // the new field list when it reopens.
         people->Close();
         people->FieldByName("ID")->Free();
         people->Open();
       },
       {"Amount", "Name"}},
      {"added field",
       [&] {
         people->Close();
         auto* extra = TIntegerField::Create(people);
         extra->SetFieldName("Extra");
         extra->SetFieldKind(fkCalculated);
         extra->SetDataSet(people);
         people->Open();
       },
       {"Amount", "Name", "Extra"}},
      {"closed", [&] { people->Close(); }, {""}},
      {"opened", [&] { people->Open(); }, {"Amount", "Name", "Extra"}},
  };
  // SCOPED_TRACE tags any failure with the name of the step it came from.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.What);
    step.Change();
    EXPECT_EQ(ColumnNames(grid), step.Expected);
    EXPECT_EQ(grid->Columns()->State(), csDefault);
  }
}

// Without persistent life cycles, closing the dataset leaves a single column with an empty field
// name, and reopening brings back all three field columns.
TEST_F(GridColumns, DefaultColumnsOfAutomaticFieldsGoWhenTheDatasetCloses) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  EXPECT_EQ(ColumnNames(grid), (Names{"ID", "Name", "Amount"}));
  people->Close();
  EXPECT_EQ(ColumnNames(grid), (Names{""}));
  people->Open();
  EXPECT_EQ(ColumnNames(grid), (Names{"ID", "Name", "Amount"}));
}

// Stored columns survive a close and open. While closed their Field() is null; on opening each is
// bound again by its field name and keeps its colour and caption.
TEST_F(GridColumns, CustomizedColumnsSurviveReopening) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  grid->Columns()->Clear();
  TVnColumn* amount = grid->Columns()->Add();
  amount->SetFieldName("Amount");
  amount->SetColor(clYellow);
  amount->Title()->SetCaption("Sum");
  TVnColumn* name = grid->Columns()->Add();
  name->SetFieldName("name");  // found without regard to letter case, then named as the field is
  people->Close();
  EXPECT_EQ(amount->Field(), nullptr);
  people->Open();
  EXPECT_EQ(ColumnNames(grid), (Names{"Amount", "Name"}));
  EXPECT_EQ(amount->Field(), people->FieldByName("Amount"));
  EXPECT_EQ(name->Field(), people->FieldByName("Name"));
  EXPECT_EQ(amount->Color(), clYellow);
  EXPECT_EQ(amount->Title()->Caption(), "Sum");
  // ColCount is 3: two data columns plus the indicator column, as the index test in
  // GridConstructionTest shows.
  EXPECT_EQ(grid->ColCount(), 3);
}

// Adding one stored column after the default ones drops the defaults, leaving only "Name", and the
// state becomes csCustomized.
TEST_F(GridColumns, StoredColumnsAfterDefaultOnesReplaceThem) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  ASSERT_EQ(ColumnNames(grid), (Names{"ID", "Name", "Amount"}));
  grid->Columns()->Add()->SetFieldName("Name");
  EXPECT_EQ(ColumnNames(grid), (Names{"Name"}));
  EXPECT_EQ(grid->Columns()->State(), csCustomized);
}

TEST_F(GridColumns, MarkersFormTheOrderText) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  grid->Columns()->SetState(csCustomized);
  int changes = 0;
  grid->OnOrderChanged = [&](TObject*) { ++changes; };
  grid->SetOrderFields("Name;Amount DESC;ID ASC");
  // Input uses ';' but the text is written back with ',', and "ASC" is dropped because ascending
  // is the default.
  EXPECT_EQ(grid->GetOrderFields(), "Name,Amount DESC,ID");
  EXPECT_EQ(changes, 1);
  // A name that is no field sets no marker; the others still get theirs.
  grid->SetOrderFields("Missing;Name");
  EXPECT_EQ(grid->GetOrderFields(), "Name");
  EXPECT_EQ(changes, 2);
  // A text that is no order text is refused whole: the order stays, the change is reported.
  grid->SetOrderFields("Name;Amount DESC;ID ASC");
  grid->SetOrderFields("Name;;ID");
  EXPECT_EQ(grid->GetOrderFields(), "Name,Amount DESC,ID");
  // Two more changes are counted: one for reapplying the three-field text and one for the refused
  // "Name;;ID", which is reported even though the order stays.
  EXPECT_EQ(changes, 4);
  TVnDBGridColumns* c = grid->Columns();
  EXPECT_EQ(c->GetColumn(1)->Title()->MarkerIndex(), 2);
  EXPECT_EQ(c->GetColumn(2)->Title()->MarkerIndex(), 5);
  EXPECT_EQ(c->GetColumn(0)->Title()->MarkerIndex(), 6);

  // A Ctrl click adds at the end, a plain click starts a new order.
  c->GetColumn(1)->Title()->ToggleMarker(false);  // Name ascending -> descending
  EXPECT_EQ(grid->GetOrderFields(), "Name DESC,Amount DESC,ID");
  c->GetColumn(0)->Title()->ToggleMarker(true);
  EXPECT_EQ(grid->GetOrderFields(), "ID DESC");  // it was ascending: a new order flips it
  // Each ToggleMarker call is reported once, taking the count from 4 to 6.
  EXPECT_EQ(changes, 6);

  // A bracket that ends where it began reports nothing.
  grid->BeginOrderUpdate();
  c->GetColumn(0)->Title()->SetMarker(tmNone);
  c->GetColumn(0)->Title()->SetMarker(tmDescend);
  grid->EndOrderUpdate();
  // Inside the bracket ID goes from descending to none and back to descending, so EndOrderUpdate
  // finds no difference and the count stays 6.
  EXPECT_EQ(changes, 6);
}

// Order text set before the dataset opens is kept in its normalised form, with spaces and ';'
// turned into "Name,Amount DESC". It is applied once the fields exist, so Amount, at column 2,
// gets the descending marker.
TEST_F(GridColumns, DefaultColumnsOfAClosedDatasetKeepTheOrderText) {
  TMemoryDataSet* people = MakePeople(form);
  people->Close();
  TVnDBGrid* grid = PlaceGrid(people);
  grid->SetOrderFields("Name ; Amount DESC");
  EXPECT_EQ(grid->GetOrderFields(), "Name,Amount DESC");  // kept in the checked form
  people->Open();
  EXPECT_EQ(grid->GetOrderFields(), "Name,Amount DESC");
  EXPECT_EQ(grid->Columns()->GetColumn(2)->Title()->Marker(), tmDescend);
}

// With dgMarkerAscendOnly, a request for a descending marker is stored as ascending, and
// MarkerIndex 5 reads back as 2. After switching to dgMarkerAutoSwitch, the text "ID,Name" keeps
// only ID.
TEST_F(GridColumns, AscendOnlyAndAutoSwitchShapeTheMarkers) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  TVnColumnTitle* title = grid->Columns()->GetColumn(2)->Title();
  grid->SwitchOptions(TVnDBGridOptions{dgMarkerAscendOnly}, true);
  title->SetMarker(tmDescend);
  EXPECT_EQ(title->Marker(), tmAscend);
  title->SetMarkerIndex(5);
  EXPECT_EQ(title->MarkerIndex(), 2);  // 4, numbered as the first ordered column
  grid->SetOptions(grid->Options() - dgMarkerAscendOnly + dgMarkerAutoSwitch);
  grid->SetOrderFields("ID,Name");
  EXPECT_EQ(grid->GetOrderFields(), "ID");
}

// The caller owns the enumerator through Owned. It walks the columns in order, answers false once
// past the end, and Restart returns it to before the first column.
TEST_F(GridColumns, EnumeratorWalksTheColumns) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  Owned<TVnDBGridColumnsEnumerator> e(grid->Columns()->GetEnumerator());
  std::vector<std::string> names;
  while (e->MoveNext()) names.push_back(e->Current()->FieldName());
  EXPECT_EQ(names, (Names{"ID", "Name", "Amount"}));
  EXPECT_FALSE(e->MoveNext());
  e->Restart();
  ASSERT_TRUE(e->MoveNext());
  EXPECT_EQ(e->Current()->FieldName(), "ID");
}

}  // namespace
