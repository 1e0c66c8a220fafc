// The grid follows its dataset: opening, closing, scrolling, editing, posting and cancelling
// through the dataset, seen in the grid's rows, current row and in-place editor.
#include "GridFollowTestSupport.h"

using namespace gridtest;

namespace {

class GridFollowDataSet : public GridFollowTest {};

// Starting on the first record, the grid holds one row per record in the link's window beneath its
// title rows, and the current row is the first data row.
TEST_F(GridFollowDataSet, RowsAndCurrentRowFollowOpenScrollAndClose) {
  TVnGridDataLink* link = grid->DataLink();
  const Integer window = link->RecordCount();
  ASSERT_GT(window, 3);
  // A window of more than 3 and fewer than 40 records lets the moves below stay inside it, go past
  // it and reach both ends.
  ASSERT_LT(window, 40);  // the window shows part of the records
  EXPECT_EQ(grid->RowCount(), grid->TitleOffset() + window);
  EXPECT_EQ(grid->Row(), grid->TitleOffset());

  // Each move runs from where the previous one left the cursor, so the expected IDs chain: 1, then
  // Next 2, MoveBy(2) 4, MoveBy(30) 34, Last 40, Prior 39, First 1. Through all of them the row
  // count stays the window size.
  const struct {
    const char* What;
    void (*Move)(TDataSet*);
    Integer Id;
  } moves[] = {
      {"Next", [](TDataSet* d) { d->Next(); }, 2},
      {"MoveBy within the window", [](TDataSet* d) { d->MoveBy(2); }, 4},
      {"MoveBy past the window", [](TDataSet* d) { d->MoveBy(30); }, 34},
      {"Last", [](TDataSet* d) { d->Last(); }, 40},
      {"Prior", [](TDataSet* d) { d->Prior(); }, 39},
      {"First", [](TDataSet* d) { d->First(); }, 1},
  };
  for (const auto& move : moves) {
    move.Move(people);
    Pump();
    EXPECT_EQ(CurrentId(), move.Id) << move.What;
    EXPECT_TRUE(RowOnRecord()) << move.What;
    EXPECT_EQ(grid->RowCount(), grid->TitleOffset() + window) << move.What;
  }
  // Coming from the first record, Last scrolls the window so that record 40 sits on the bottom
  // data row.
  people->Last();
  EXPECT_EQ(grid->Row(), grid->TitleOffset() + window - 1);  // the last record on the last row

  // A closed dataset leaves one empty data row, no editor, no selected field and no field bound to
  // column 0.
  people->Close();
  EXPECT_EQ(grid->Row(), grid->TitleOffset());
  EXPECT_EQ(grid->RowCount(), grid->TitleOffset() + 1);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->SelectedField(), nullptr);
  EXPECT_EQ(grid->GetColField(0), nullptr);
  // Reopening brings the full window back, with the first record's Name in column 1.
  people->Open();
  EXPECT_EQ(grid->RowCount(), grid->TitleOffset() + window);
  EXPECT_EQ(grid->GetFieldValue(1), "N1");
}

// The filter leaves IDs 1 to 3. The appended record gets ID 2, so it passes the filter and adds a
// fourth row. Dropping the filter shows all records, so the rows grow past four.
TEST_F(GridFollowDataSet, AFilteredViewAndNewRecordsChangeTheRows) {
  people->SetFilter("ID <= 3");
  people->SetFiltered(true);
  EXPECT_EQ(grid->RowCount(), grid->TitleOffset() + 3);
  people->Last();
  EXPECT_TRUE(RowOnRecord());
  people->Append();
  people->FieldByName("ID")->SetAsInteger(2);  // stays in the view after posting
  people->Post();
  EXPECT_EQ(grid->RowCount(), grid->TitleOffset() + 4);
  EXPECT_TRUE(RowOnRecord());
  people->SetFiltered(false);
  EXPECT_GT(grid->RowCount(), grid->TitleOffset() + 4);
  EXPECT_TRUE(RowOnRecord());
}

// How the grid repaints a scroll of its record window: a short scroll moves the pixels of the
// data rows, a long one or one over striped rows repaints them.
TEST_F(GridFollowDataSet, AScrollMovesThePixelsOfTheDataRowsOrRepaintsThem) {
  const Integer window = grid->DataLink()->RecordCount();
  // Collects only the scroll entries logged for the grid's window; the entries in the log are in
  // the order they were made.
  auto scrolls = [&] {
    std::vector<TInvalidationEntry> found;
    for (const TInvalidationEntry& e : Desktop().InvalidationLogOf(grid->Handle()))
      if (e.Kind == ikScroll) found.push_back(e);
    return found;
  };
  // One record of scroll shifts the pixels by a row plus its grid line. The Delta.Y below is
  // negative because the rows move up.
  const Integer rowHeight = grid->DefaultRowHeight() + grid->GetRowLineWidth();
  // The first data row's top is where a scroll must start, so the title rows above it are never
  // moved.
  const TRect dataTop = grid->CellRect(0, grid->TitleOffset());

  // From the first record, window - 1 records down is the bottom visible row. With a window of 10,
  // record 10 lands on the last row and nothing scrolls.
  people->MoveBy(window - 1);  // to the last row: the window does not move
  Pump();
  // Clearing the log here leaves only what the single Next produces.
  Desktop().ClearInvalidationLog();
  people->Next();  // the window moves by one record
  auto found = scrolls();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Delta.Y, -rowHeight);
  EXPECT_EQ(found[0].Rect.Top, dataTop.Top);  // titles stay
  EXPECT_TRUE(RowOnRecord());

  // Each case expects no pixel scroll at all, but an invalidation that covers every data row. A
  // jump of two windows passes every visible record, and with stripes even a one-record move
  // repaints.
  const struct {
    const char* What;
    TColor Stripe;
    Integer Distance;
  } repaints[] = {{"more rows than visible", clNone, 2 * window}, {"striped rows", clYellow, 1}};
  for (const auto& c : repaints) {
    // The first case sets no stripes, so only the distance of the jump decides how the grid
    // repaints.
    grid->SetStripeColor(c.Stripe);
    // Each case starts again from the bottom row of the first window, as in the single-scroll
    // check above.
    people->First();
    people->MoveBy(window - 1);
    Pump();
    Desktop().ClearInvalidationLog();
    people->MoveBy(c.Distance);
    EXPECT_TRUE(scrolls().empty()) << c.What;
    const TRect dataBottom = grid->CellRect(grid->ColCount() - 1, grid->RowCount() - 1);
    bool dataRepainted = false;
    // A single invalidation must span from the first data row's top to the bottom of the last
    // cell.
    for (const TInvalidationEntry& e : Desktop().InvalidationLogOf(grid->Handle()))
      dataRepainted |= e.Kind == ikInvalidate && e.Rect.Top <= dataTop.Top && e.Rect.Bottom >= dataBottom.Bottom;
    EXPECT_TRUE(dataRepainted) << c.What;
    EXPECT_TRUE(RowOnRecord()) << c.What;
  }
}

// The user types into the Name cell; the dataset posts or cancels.
class GridFollowEditing : public GridFollowTest {
 protected:
  // Selects the Name column and the third record before focusing the grid, so typed keys reach the
  // in-place editor on the N3 cell.
  void SetUp() override {
    GridFollowTest::SetUp();
    grid->SetSelectedField(people->FieldByName("Name"));
    people->MoveBy(2);  // N3
    grid->SetFocus();
    Pump();
  }
};

// The typed text stays in the editor until Post copies it into the field. The cursor stays on
// record 3 throughout.
TEST_F(GridFollowEditing, TypingEditsTheRecordAndPostWritesTheField) {
  Input.Type("Zed");
  ASSERT_TRUE(EditorShown());
  EXPECT_EQ(people->State(), dsEdit);  // the grid put the dataset into edit state
  EXPECT_EQ(grid->InplaceEditor()->Text(), "Zed");
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "N3");  // not written before the post
  people->Post();
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Zed");
  EXPECT_EQ(grid->InplaceEditor()->Text(), "Zed");
  EXPECT_EQ(CurrentId(), 3);
  EXPECT_TRUE(RowOnRecord());
}

// A layout that reorders the columns under the open editor (a stored layout loaded, a column
// moved by the program) writes the typed text into no other column's field.
TEST_F(GridFollowEditing, ColumnsMovedUnderTheEditorTakeNoTextTypedForAnother) {
  // The post comes before EndUpdate, while the columns have been reordered but the batch is still
  // open.
  Input.Type("Zed");
  ASSERT_EQ(people->State(), dsEdit);
  // A batch of column changes, as a stored layout's load makes, with a post inside it (the
  // layout's sort order): the editor's cell now belongs to the ID column.
  grid->Columns()->BeginUpdate();
  grid->FindColumn("Name")->MoveTo(0);
  EXPECT_NO_THROW(people->Post());
  grid->Columns()->EndUpdate();
  EXPECT_EQ(CurrentId(), 3);
  // Record 3 keeps its ID and the Amount the fixture gave it, so the typed text went into no other
  // field.
  EXPECT_EQ(people->FieldByName("Amount")->AsFloat(), 4.5);
}

// Cancel resets the field, the editor text and the grid's pending edit text to the stored value.
TEST_F(GridFollowEditing, CancelShowsTheStoredValueAgain) {
  Input.Type("Zed");
  ASSERT_EQ(people->State(), dsEdit);
  people->Cancel();
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "N3");
  EXPECT_EQ(grid->InplaceEditor()->Text(), "N3");
  EXPECT_EQ(grid->PendingEditText(), "N3");
  // A post after a fresh Edit writes nothing typed before the cancel.
  people->Edit();
  people->Post();  // nothing typed since: the stored value stays
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "N3");
}

// A value set from code while the dataset is in edit state is shown in the open editor, and the
// post then stores it.
TEST_F(GridFollowEditing, AChangeOfTheFieldElsewhereReachesTheEditor) {
  Input.Type("Zed");
  people->Cancel();
  people->Edit();
  people->FieldByName("Name")->SetAsString("From code");
  EXPECT_EQ(grid->InplaceEditor()->Text(), "From code");
  people->Post();
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "From code");
}

// Moving the cursor posts the pending edit and hides the editor. Coming back with Prior shows that
// the post stored the typed name.
TEST_F(GridFollowEditing, ScrollingAwayPostsAndTheEditorFollowsTheRecord) {
  Input.Type("Zed");
  people->Next();  // posts the edit
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(CurrentId(), 4);
  EXPECT_TRUE(RowOnRecord());
  EXPECT_FALSE(EditorShown());
  people->Prior();
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Zed");
}

// With the editor always shown, it stays open on each new record and shows that record's Name: N4
// after MoveBy(3) from record 1, then N40 after Last.
TEST_F(GridFollowDataSet, AlwaysShowEditorKeepsTheEditorAcrossScrolls) {
  grid->SwitchOptions({dgEditing, dgAlwaysShowEditor}, true);
  grid->SetSelectedField(people->FieldByName("Name"));
  grid->SetFocus();
  Pump();
  people->MoveBy(3);
  EXPECT_TRUE(EditorShown());
  EXPECT_EQ(grid->InplaceEditor()->Text(), "N4");
  people->Last();
  EXPECT_TRUE(EditorShown());
  EXPECT_EQ(grid->InplaceEditor()->Text(), "N40");
  EXPECT_TRUE(RowOnRecord());
}

// With inserting barred, the base grid's goEditing follows whether the dataset has records. The
// cast reads the base grid's own Options.
TEST_F(GridFollowDataSet, InsertingCanBeBarredOnAnEmptyDataset) {
  grid->SwitchOptions({dgEditing, dgAllowInsertOff}, true);
  EXPECT_TRUE(static_cast<TCustomGrid*>(grid)->Options().Contains(goEditing));
  while (!people->IsEmpty()) people->Delete();
  EXPECT_FALSE(static_cast<TCustomGrid*>(grid)->Options().Contains(goEditing));
  // The values go in field order: ID, Name, Amount.
  people->AppendRecord({Variant(1), Variant("One"), Variant(1.0)});
  EXPECT_TRUE(static_cast<TCustomGrid*>(grid)->Options().Contains(goEditing));
}

// ---- Editing hooks ----

TEST_F(GridFollowDataSet, WhetherACellMayBeModified) {
  TMemoryDataSet* notes = TMemoryDataSet::Create(form);
  notes->FieldDefs()->Add("Title", ftString, 12);
  notes->FieldDefs()->Add("Body", ftMemo);
  notes->FieldDefs()->Add("Data", ftBlob);
  notes->FieldDefs()->Add("Code", ftString, 5);
  notes->CreateDataSet();
  notes->AppendRecord({Variant("t"), Variant("b"), Variant(), Variant("c")});
  notes->FieldByName("Code")->SetEditMask("LLL;0;_");
  // Switching the source to another open dataset rebuilds the columns from its four fields.
  grid->DataSource()->SetDataSet(notes);  // from one open dataset to another
  EXPECT_EQ(ColumnNames(grid), (std::vector<std::string>{"Title", "Body", "Data", "Code"}));
  TVnColumn* body = grid->Columns()->GetColumn(1);

  const struct {
    const char* What;
    const char* Field;
    void (*Setup)(TVnDBGrid*, TMemoryDataSet*);
    bool Modifiable;
  } cases[] = {
      {"a text field", "Title", nullptr, true},
      {"a memo shown as text", "Body", nullptr, true},
      {"a memo without memo editing", "Body", [](TVnDBGrid* g, TMemoryDataSet*) { g->Columns()->GetColumn(1)->SetEditMemo(false); }, false},
      {"a blob", "Data", nullptr, false},
      {"a read-only grid", "Title", [](TVnDBGrid* g, TMemoryDataSet*) { g->SetReadOnly(true); }, false},
      {"a read-only column", "Title", [](TVnDBGrid* g, TMemoryDataSet*) { g->Columns()->GetColumn(0)->SetReadOnly(true); }, false},
      {"a read-only field", "Title", [](TVnDBGrid*, TMemoryDataSet* d) { d->FieldByName("Title")->SetReadOnly(true); }, false},
  };
  // Every case first resets each read-only and memo flag the cases change, and cancels the edit
  // the previous case started, so no case sees another's setup.
  for (const auto& c : cases) {
    grid->SetReadOnly(false);
    body->SetEditMemo(true);
    grid->Columns()->GetColumn(0)->SetReadOnly(false);
    notes->FieldByName("Title")->SetReadOnly(false);
    notes->Cancel();
    if (c.Setup) c.Setup(grid, notes);
    grid->SetSelectedField(notes->FieldByName(c.Field));
    ASSERT_EQ(grid->SelectedField(), notes->FieldByName(c.Field)) << c.What;
    // When CanEditModify answers true it has also put the dataset into edit state; a refusal
    // leaves it browsing.
    EXPECT_EQ(grid->CanEditModify(), c.Modifiable) << c.What;
    EXPECT_EQ(notes->State(), c.Modifiable ? dsEdit : dsBrowse) << c.What;
  }
  notes->Cancel();

  grid->SetSelectedField(notes->FieldByName("Title"));
  // The limit is the string field's declared size.
  EXPECT_EQ(grid->GetEditLimit(), 12);
  EXPECT_EQ(grid->GetEditMask(grid->Col(), grid->Row()), "");
  grid->SetSelectedField(notes->FieldByName("Code"));
  EXPECT_EQ(grid->GetEditMask(grid->Col(), grid->Row()), "LLL;0;_");
  EXPECT_TRUE(grid->CanEditAcceptKey('x'));
  // Index 1 is the Body memo column.
  grid->SetSelectedIndex(1);
  EXPECT_EQ(grid->GetEditLimit(), 0);  // a memo has no limit
  EXPECT_FALSE(grid->CanColumnModify(body));  // as a question the memo exception does not apply
  EXPECT_FALSE(grid->CanColumnModify(nullptr));
}

// Both cbsAuto and cbsNone give a simple editor. Calendar and calculator buttons both map to a
// drop-down list.
TEST_F(GridFollowDataSet, EditorStyleFollowsTheButtonStyle) {
  TVnColumn* column = grid->Columns()->GetColumn(1);
  const struct {
    TVnColumnButtonStyle Style;
    TEditorStyle Expected;
  } cases[] = {{cbsAuto, edsSimple},          {cbsEllipsis, edsEllipsis},      {cbsNone, edsSimple},
               {cbsDropDown, edsDropDown},    {cbsDropDownMenu, edsDropDownMenu}, {cbsCalendar, edsDropDownList},
               {cbsCalculator, edsDropDownList}};
  for (const auto& c : cases) {
    column->SetButtonStyle(c.Style);
    EXPECT_EQ(grid->GetEditorStyle(column), c.Expected) << c.Style;
  }
  grid->SetSelectedIndex(1);
  // A null column means the selected one, column 1. Its last style was cbsCalculator, hence a
  // drop-down list.
  EXPECT_EQ(grid->GetEditorStyle(nullptr), edsDropDownList);  // the selected column
  column->SetButtonStyle(cbsAuto);
  // A pick list turns cbsAuto into a drop-down list, and a read-only column falls back to a simple
  // editor.
  column->PickList()->Add("N1");
  EXPECT_EQ(grid->GetEditorStyle(column), edsDropDownList);
  column->SetReadOnly(true);
  EXPECT_EQ(grid->GetEditorStyle(column), edsSimple);
}

// The first ask on a cell returns true and later asks on the same cell return false. A new record
// makes a new cell.
TEST_F(GridFollowDataSet, TheAutomaticDropDownHappensOncePerCell) {
  grid->SetSelectedIndex(1);
  EXPECT_TRUE(grid->AllowAutoDropDown());
  EXPECT_FALSE(grid->AllowAutoDropDown());  // the same cell again
  people->Next();
  EXPECT_TRUE(grid->AllowAutoDropDown());
  grid->AutoDropDownState(-2);  // suppressed until re-armed
  people->Next();
  EXPECT_FALSE(grid->AllowAutoDropDown());
  // After re-arming, the current cell counts as already asked, so only the next record's cell
  // answers true.
  grid->AutoDropDownState(-3);  // re-armed on the current cell
  EXPECT_FALSE(grid->AllowAutoDropDown());
  people->Next();
  EXPECT_TRUE(grid->AllowAutoDropDown());
}

// The themed grid starts with a mild list border. After the theme is removed, the border follows
// the fixed style, except that it is lbDefault without row lines or when set explicitly.
TEST_F(GridFollowDataSet, ListBorderAndFocusRectDefaults) {
  EXPECT_EQ(grid->ListBorderStyle(), lbMild);  // themed
  grid->SetFixedTheme(ftNone);
  EXPECT_EQ(grid->FocusRectStyle(), frDefault);
  grid->SetFocusRect(frMild);
  EXPECT_EQ(grid->FocusRectStyle(), frMild);
  const struct {
    TFixedStyle Fixed;
    TListBorder Expected;
  } cases[] = {{fsDefault, lbDefault}, {fsFine, lbMild}, {fsMild, lbMild}, {fsSoft, lbGray},
               {fsGreat, lbGray},      {fsGray, lbGray}, {fsFlat, lbDefault}};
  for (const auto& c : cases) {
    grid->SetFixedStyle(c.Fixed);
    EXPECT_EQ(grid->ListBorderStyle(), c.Expected) << c.Fixed;
  }
  grid->SwitchOptions({dgRowLines}, false);
  EXPECT_EQ(grid->ListBorderStyle(), lbDefault);
  grid->SetListBorder(lbGray);
  EXPECT_EQ(grid->ListBorderStyle(), lbGray);
}

TEST_F(GridFollowDataSet, ColumnEventsFire) {
  std::vector<std::string> fired;
  grid->OnColExit = [&](TObject*) { fired.push_back("exit"); };
  grid->OnColEnter = [&](TObject*) { fired.push_back("enter"); };
  grid->OnCellDblClick = [&](TVnColumn* c) { fired.push_back("dbl " + std::string(c->FieldName())); };
  grid->Search()->SetIncremental(true);
  grid->Search()->SetText("N1");
  grid->Search()->SwitchOptions({soCurrentCol}, false);
  // Leaving a column clears the incremental search text only when the search is bound to the
  // current column.
  grid->ColExit();
  EXPECT_EQ(grid->Search()->Text(), "N1");  // a search over all columns stays
  grid->Search()->SwitchOptions({soCurrentCol}, true);
  grid->ColExit();
  EXPECT_EQ(grid->Search()->Text(), "");
  grid->ColEnter();
  grid->CellDblClick(grid->Columns()->GetColumn(1));
  // Both ColExit calls fire OnColExit, whether or not the search text was cleared.
  EXPECT_EQ(fired, (std::vector<std::string>{"exit", "exit", "enter", "dbl Name"}));
}

TEST_F(GridFollowDataSet, FieldAccessByColumn) {
  EXPECT_EQ(grid->FieldCount(), 3);
  EXPECT_EQ(grid->Fields(2), people->FieldByName("Amount"));
  EXPECT_TRUE(grid->ValidFieldIndex(0));
  EXPECT_FALSE(grid->ValidFieldIndex(3));
  // The lookup by name ignores case. An unknown name throws instead of returning null.
  EXPECT_EQ(grid->ColumnNames("name"), grid->Columns()->GetColumn(1));
  EXPECT_THROW(grid->ColumnNames("Nobody"), EInvalidGridOperation);
  grid->SetSelectedColumn(grid->Columns()->GetColumn(2));
  EXPECT_EQ(grid->SelectedIndex(), 2);
  // A null column leaves the selected index unchanged.
  grid->SetSelectedColumn(nullptr);
  EXPECT_EQ(grid->SelectedIndex(), 2);
  EXPECT_EQ(grid->GetColField(1), people->FieldByName("Name"));
  // Index 3 is past the last of the three columns, so no field comes back.
  EXPECT_EQ(grid->GetColField(3), nullptr);
  EXPECT_EQ(grid->GetFieldValue(0), "1");
  EXPECT_EQ(grid->GetFieldValue(-1), "");
}

// MoveColumn takes grid indices one above the column indices: grid 1 to 3 is column 0 (ID) to
// column 2. A refused move leaves the order and the field bindings unchanged and fires no
// OnColumnMoved. An accepted move reports the column indices (0, 2).
TEST_F(GridFollowDataSet, ARefusedColumnDragMovesTheColumnBack) {
  bool accept = false;
  std::vector<std::pair<Integer, Integer>> moved;
  grid->OnColumnMoving = [&](TObject*, Integer, Integer, bool& a) { a = accept; };
  grid->OnColumnMoved = [&](TObject*, Integer from, Integer to) { moved.emplace_back(from, to); };
  grid->MoveColumn(1, 3);  // as a drag of the ID column behind Amount
  EXPECT_EQ(ColumnNames(grid), (std::vector<std::string>{"ID", "Name", "Amount"}));
  EXPECT_EQ(grid->Columns()->GetColumn(0)->Field(), people->FieldByName("ID"));
  EXPECT_TRUE(moved.empty());
  accept = true;
  grid->MoveColumn(1, 3);
  EXPECT_EQ(ColumnNames(grid), (std::vector<std::string>{"Name", "Amount", "ID"}));
  EXPECT_EQ(moved, (std::vector<std::pair<Integer, Integer>>{{0, 2}}));
}

}  // namespace
