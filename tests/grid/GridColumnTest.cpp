// One column: its defaults from the field and the grid, own values, field binding, texts,
// copying and restoring defaults.
#include "GridTestSupport.h"
#include "platform/rtl/TypInfo.h"

using namespace gridtest;

namespace {

class GridColumn : public GridFormTest {};

// A collection created without a grid gives its columns fixed defaults: window colour, left
// alignment, width 64 and a button-face title.
TEST(GridColumnOutsideAGrid, TakesTheNoGridDefaults) {
  Owned<TVnDBGridColumns> columns(TVnDBGridColumns::Create(nullptr, TVnColumn::StaticClass()));
  TVnColumn* column = columns->Add();
  EXPECT_EQ(column->Grid(), nullptr);
  EXPECT_EQ(column->DefaultColor(), clWindow);
  EXPECT_FALSE(column->DefaultReadOnly());
  EXPECT_EQ(column->DefaultAlignment(), taLeftJustify);
  EXPECT_EQ(column->DefaultWidth(), 64);
  EXPECT_EQ(column->Title()->DefaultColor(), clBtnFace);
  EXPECT_EQ(column->Title()->DefaultFont(), column->Font());
  // Without a grid an own value is still recorded, just as on a stored column.
  column->SetReadOnly(true);  // recorded like on a stored column
  EXPECT_TRUE(column->ReadOnly());
}

TEST_F(GridColumn, ANewColumnHasThePublishedDefaults) {
  TVnColumn* c = PlaceGrid()->Columns()->Add();
  EXPECT_TRUE(c->Stored());
  EXPECT_TRUE(c->AssignedValues().Empty());
  EXPECT_EQ(c->ButtonStyle(), cbsAuto);
  EXPECT_EQ(c->CalendarDepth(), cdDecade);
  EXPECT_EQ(c->CheckBoxValues(), "True;False");
  EXPECT_EQ(c->CheckBoxToggle(), ctOnCellClick);
  EXPECT_EQ(c->DelimiterChar(), U',');
  EXPECT_EQ(c->DialogOptions(), (TDialogOptions{doShowColumn, doItemEnabled}));
  EXPECT_TRUE(c->EditMemo());
  EXPECT_TRUE(c->Ellipsis());
  EXPECT_EQ(c->ExpandBoxSize(), ebLarge);
  EXPECT_EQ(c->ImageDraw(), idCenter);
  EXPECT_EQ(c->ListOptions(), (TVnListOptions{loAutoComplete, loAutoCloseEditor, loSelectNextValue, loAllowClearValue,
                                               loShowToday, loAllowChangeOrder, loAllowColumnResize}));
  EXPECT_EQ(c->PickOptions(), (TVnPickOptions{poSelectPickText, poAcceptPickList}));
  EXPECT_EQ(c->MultiSelectText(), mstEllipsis);
  EXPECT_TRUE(c->QuickDraw());
  EXPECT_TRUE(c->ShowBlob());
  EXPECT_TRUE(c->ShowEdit());
  EXPECT_TRUE(c->ToolTips());
  EXPECT_EQ(c->TransparentColor(), clNone);
  EXPECT_EQ(c->VAlignment(), tvCenter);
  EXPECT_TRUE(c->Visible());
  EXPECT_TRUE(c->WordWrap());
  EXPECT_EQ(c->WidthMin(), -1);
  EXPECT_EQ(c->WidthMax(), -1);
  EXPECT_EQ(c->BaseWidth(), 64);
  EXPECT_EQ(c->Title()->MarkerIndex(), -1);
  EXPECT_EQ(c->Title()->ImageIndex(), -1);
  EXPECT_TRUE(c->Report()->Visible());
  EXPECT_EQ(c->TotalFields()->TotalResult(), trTotalField);
  EXPECT_EQ(c->TotalFooter()->TotalResult(), trCaption);
  EXPECT_TRUE(c->CanEditShow());
}

// While the font is not its own, a column follows the grid's font.
TEST_F(GridColumn, FontBecomesOwnOnlyWhenItsObjectIsChanged) {
  TVnDBGrid* grid = PlaceGrid();
  TVnColumn* column = grid->Columns()->Add();
  grid->Font()->SetSize(14);
  EXPECT_EQ(column->Font()->Size(), 14);  // refreshed from the grid's font
  EXPECT_FALSE(column->AssignedValues().Contains(cvFont));
  // Changing the font object itself marks the font as assigned, so later grid font changes pass it
  // by.
  column->Font()->SetSize(9);
  EXPECT_TRUE(column->AssignedValues().Contains(cvFont));
  grid->Font()->SetSize(16);
  EXPECT_EQ(column->Font()->Size(), 9);
  EXPECT_TRUE(IsStoredProp(column, "Font"));
  // Restoring defaults drops the assigned font and takes the grid's present size, 16.
  column->RestoreDefaults();
  EXPECT_FALSE(column->AssignedValues().Contains(cvFont));
  EXPECT_EQ(column->Font()->Size(), 16);
}

TEST_F(GridColumn, OwnValuesAreRecordedAndStoredOnlyWhenTheyDiffer) {
  TVnColumn* column = PlaceGrid()->Columns()->Add();
  // The column records the value but has nothing to write while it equals the grid's colour.
  column->SetColor(clWindow);  // the grid's colour: assigned, but nothing to store
  EXPECT_TRUE(column->AssignedValues().Contains(cvColor));
  EXPECT_FALSE(IsStoredProp(column, "Color"));
  column->SetColor(clRed);
  EXPECT_TRUE(IsStoredProp(column, "Color"));
  EXPECT_FALSE(IsStoredProp(column, "Width"));
  column->SetWidth(64);  // the default width of a column without field: nothing taken
  EXPECT_FALSE(column->AssignedValues().Contains(cvWidth));
  column->SetWidth(100);
  // Width is written once it has been assigned, even when the value equals the default.
  column->SetWidth(64);  // equal to the default width, yet written once assigned
  EXPECT_EQ(column->Width(), 64);
  EXPECT_TRUE(IsStoredProp(column, "Width"));
  EXPECT_FALSE(IsStoredProp(column, "WidthBase"));
  EXPECT_FALSE(IsStoredProp(column, "CheckBoxValues"));
  column->SetCheckBoxValues("Yes;No");
  // Check-box values are written only after they differ from the default.
  EXPECT_TRUE(IsStoredProp(column, "CheckBoxValues"));
}

// A column made by the grid for a field is not stored: its alignment, read-only flag and title
// caption go to the field, and the column records no own values.
TEST_F(GridColumn, DefaultColumnsWriteThroughToTheirField) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  ASSERT_EQ(ColumnNames(grid), (std::vector<std::string>{"ID", "Name", "Amount"}));
  TVnColumn* name = grid->Columns()->GetColumn(1);
  ASSERT_FALSE(name->Stored());
  name->SetAlignment(taRightJustify);
  name->SetReadOnly(true);
  EXPECT_EQ(people->FieldByName("Name")->Alignment(), taRightJustify);
  EXPECT_TRUE(people->FieldByName("Name")->ReadOnly());
  EXPECT_TRUE(grid->Columns()->GetColumn(1)->AssignedValues().Empty());
  EXPECT_EQ(grid->Columns()->GetColumn(1)->Alignment(), taRightJustify);
  grid->Columns()->GetColumn(1)->Title()->SetCaption("Full name");
  EXPECT_EQ(people->FieldByName("Name")->DisplayLabel(), "Full name");
}

TEST_F(GridColumn, RebindingResetsADefaultColumnButNotAStoredOne) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  TVnColumn* fallback = grid->Columns()->GetColumn(0);
  // Rebinding a default column drops its own colour.
  fallback->SetColor(clRed);
  fallback->SetField(people->FieldByName("Amount"));
  EXPECT_FALSE(fallback->AssignedValues().Contains(cvColor));

  // A stored column keeps its colour and takes the new field's name.
  TVnColumn* stored = grid->Columns()->Add();
  stored->SetFieldName("ID");
  stored->SetColor(clRed);
  stored->SetField(people->FieldByName("Amount"));
  EXPECT_EQ(stored->Color(), clRed);
  EXPECT_EQ(stored->FieldName(), "Amount");
}

// A name set while the dataset is closed binds once the dataset opens; 10 is the Amount of the
// first person.
TEST_F(GridColumn, BindsItsFieldByNameOnceTheDatasetOpens) {
  TMemoryDataSet* people = MakePeople(form);
  people->Close();
  TVnDBGrid* grid = PlaceGrid(people);
  TVnColumn* column = grid->Columns()->Add();
  column->SetFieldName("Amount");
  EXPECT_EQ(column->Field(), nullptr);
  people->Open();
  EXPECT_EQ(column->Field(), people->FieldByName("Amount"));
  EXPECT_EQ(column->DisplayText(), "10");
  column->SetFieldName("Missing");  // a name the dataset lacks leaves it unbound
  EXPECT_EQ(column->Field(), nullptr);
  EXPECT_EQ(column->DisplayText(), "");
}

TEST_F(GridColumn, DisplayNames) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  TVnColumn* column = grid->Columns()->Add();
  column->SetFieldName("Name");
  EXPECT_EQ(column->DisplayName(), "Name");
  column->SetFieldName("");
  column->Title()->SetCaption("A caption of 25 letters..");
  // A caption gives "(caption)", and one longer than 20 letters is cut to its first 20 with "..."
  // added: "A caption of 25 lett...".
  EXPECT_EQ(column->DisplayName(), "(A caption of 25 lett...)");
  column->Title()->SetCaption("Short");
  EXPECT_EQ(column->DisplayName(), "(Short)");
  column->Title()->SetCaption("");
  // With no field name and no caption the name is the class name.
  EXPECT_EQ(column->DisplayName(), "TVnColumn");

  // A lookup-value column names its lookup result field first.
  TMemoryDataSet* lookup = dbtest::MakeTen(form);
  column->SetFieldName("ID");
  column->SetLookupDataSet(lookup);
  column->SetLookupKeyField("ID");
  column->SetLookupResultField("Name");
  EXPECT_EQ(column->LookupColumn(), lcLookupValueField);
  // The name reads result field, then key field in brackets.
  EXPECT_EQ(column->DisplayName(), "Name[ID]");
  EXPECT_EQ(column->DefaultAlignment(), lookup->FieldByName("Name")->Alignment());
}

TEST_F(GridColumn, TextsPassThroughTheGridsHooks) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  TVnColumn* column = grid->Columns()->Add();
  column->SetFieldName("Name");
  std::vector<std::string> log;
  // The get hook logs the kind and the raw text, then wraps the text in angle brackets; the set
  // hook appends "!" before the field is written.
  grid->OnColGetText = [&](TVnColumn*, String& text, TTextKind kind) {
    log.push_back((kind == tkDisplay ? "display " : "edit ") + text);
    text = "<" + text + ">";
  };
  grid->OnColSetText = [&](TVnColumn*, String& text) { text += "!"; };
  grid->OnColTextChanged = [&](TObject*) { log.push_back("changed"); };
  // Trace of the log: the display and edit reads log "display Ann" and "edit Ann"; the first
  // SetEditText reads the edit text once more ("edit Ann"), writes "Eve!" and logs "changed"; the
  // second reads "edit Eve!", finds "<Eve!>" equal and writes nothing.
  EXPECT_EQ(column->DisplayText(), "<Ann>");
  EXPECT_EQ(column->EditText(), "<Ann>");
  people->Edit();
  column->SetEditText("Eve");
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Eve!");
  column->SetEditText("<Eve!>");  // equal to the current edit text: nothing happens
  EXPECT_EQ(log, (std::vector<std::string>{"display Ann", "edit Ann", "edit Ann", "changed", "edit Eve!"}));
}

TEST_F(GridColumn, MemoColumnsEditTheWholeTextUnlessTheFieldConvertsIt) {
  TMemoryDataSet* notes = TMemoryDataSet::Create(form);
  notes->FieldDefs()->Add("Note", ftMemo);
  notes->CreateDataSet();
  notes->AppendRecord({Variant("a long note")});
  TVnDBGrid* grid = PlaceGrid(notes);
  TVnColumn* column = grid->Columns()->Add();
  column->SetFieldName("Note");
  EXPECT_EQ(column->EditText(), "a long note");
  EXPECT_EQ(column->DisplayText(), "a long note");
  // Without ShowBlob the display text is the field's own display text and not the memo's content.
  column->SetShowBlob(false);
  EXPECT_EQ(column->DisplayText(), notes->FieldByName("Note")->DisplayText());
  // Once the field converts its text, the edit text is the field's converted text and not the
  // whole memo.
  notes->FieldByName("Note")->OnGetText = [](TField*, String& text, bool) { text = "converted"; };
  EXPECT_EQ(column->EditText(), "converted");
}

TEST_F(GridColumn, AssignCopiesOwnValuesTitleListsAndTotals) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  TVnColumn* source = grid->Columns()->Add();
  source->SetFieldName("Name");
  source->SetColor(clRed);
  source->SetWidth(120);
  source->SetCheckBox(true);
  source->SetHint("hint");
  source->PickList()->Add("one");
  source->Title()->SetCaption("Who");
  // "People|Names" gives the title two header rows.
  source->Title()->SetHeader("People|Names");
  source->TotalValues()->Add()->SetCaption("Sum");
  source->TotalFooter()->SetCaption("End");
  source->Report()->SetVisible(false);
  TVnColumn* copy = grid->Columns()->Add();
  copy->Assign(source);
  EXPECT_EQ(copy->FieldName(), "Name");
  EXPECT_EQ(copy->Color(), clRed);
  EXPECT_EQ(copy->Width(), 120);
  EXPECT_TRUE(copy->CheckBox());
  EXPECT_EQ(copy->Hint(), "hint");
  EXPECT_EQ(copy->PickList()->Text(), source->PickList()->Text());
  EXPECT_EQ(copy->Title()->Caption(), "Who");
  EXPECT_EQ(copy->Title()->HeaderRowCount(), 2);
  ASSERT_EQ(copy->TotalValues()->Count(), 1);
  EXPECT_EQ(copy->TotalValues()->Items(0)->Caption(), "Sum");
  EXPECT_EQ(copy->TotalFooter()->Caption(), "End");
  EXPECT_FALSE(copy->Report()->Visible());
  // The copy gets the same set of own values as the source.
  EXPECT_EQ(copy->AssignedValues(), source->AssignedValues());
}

TEST_F(GridColumn, RestoreDefaultsKeepsTheBindingAndDropsTheRest) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  TVnColumn* column = grid->Columns()->Add();
  column->SetFieldName("Name");
  column->SetColor(clRed);
  column->SetCheckBox(true);
  column->SetHint("x");
  TMemoryDataSet* lookup = dbtest::MakePeople({{1, "Ann", 10}}, form);  // the grid's own dataset is refused
  column->SetLookupDataSet(lookup);
  column->FilterList()->Add("Ann");
  column->Title()->SetCaption("Caption");
  // An ascending marker makes the column an order field; restoring defaults clears the marker and
  // with it the grid's order fields.
  column->Title()->SetMarker(tmAscend);
  column->RestoreDefaults();
  EXPECT_TRUE(column->AssignedValues().Empty());
  EXPECT_FALSE(column->CheckBox());
  EXPECT_EQ(column->Hint(), "");
  EXPECT_EQ(column->LookupDataSet(), nullptr);
  EXPECT_FALSE(column->Filtered());
  EXPECT_EQ(column->Title()->Caption(), "Name");
  EXPECT_EQ(column->Title()->Marker(), tmNone);
  EXPECT_EQ(grid->GetOrderFields(), "");
  // Only the field binding survives, so the caption falls back to the field's name.
  EXPECT_EQ(column->Field(), people->FieldByName("Name"));
}

}  // namespace
