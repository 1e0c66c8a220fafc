// The grid's columns editor on a headless desktop: Add All Fields with each answer, Restore
// Defaults, Delete, dragging rows among top-level columns and among the sub-columns of an expanded
// one, and its position kept in the registry.
#include <gtest/gtest.h>

#include "design/IDEGridsDlg.h"
#include "design/IDEGridsDlgProps.h"
#include "platform/ide/HeadlessDesigner.h"
#include "platform/ide/IdeImageList.h"
#include "platform/rtl/Registry.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"
#include "tests/grid/GridSampleQuery.h"
#include "tests/grid/GridTestSupport.h"

namespace designtest {
namespace {
using namespace vcl;
using namespace IDEGridsDlg;
using namespace gridtest;

// Each test places its own grid and designer. The editor's stored place goes to a memory registry,
// switched in at SetUp and again after the base teardown.
class ColumnsEditorTest : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    UseMemoryRegistry();
  }
  void TearDown() override {
    // Every editor still open is freed before the designer it was shown with is deleted. A test
    // that closes its editor leaves nothing here.
    for (TCollectionEditor* editor : OpenCollectionEditors()) editor->Free();
    // Tests that never build a designer leave it null, and deleting a null pointer does nothing.
    delete designer;
    GridFormTest::TearDown();
    UseMemoryRegistry();
  }
  // The grid over people, shown, with its designer.
  void PlacePeople() {
    // The people dataset gives the default columns ID, Name and Amount, the three rows the later
    // tests expect.
    grid = PlaceGrid(MakePeople(form));
    ShowForm();
    designer = new THeadlessDesigner(form);
  }
  TVnDBGridColumnsEditor* Open() {
    // Pumping after the show lets the editor fill ListView1 before a test reads its rows.
    TVnDBGridColumnsEditor* editor = ShowVnDBGridColumnsEditor(designer, grid);
    Pump();
    return editor;
  }
  TPoint RowPoint(TVnDBGridColumnsEditor* editor, Integer index) {
    // The point is 8 pixels into the row's label and halfway down it, then turned into screen
    // coordinates for Input. For example, a label at Left 20, Top 40 and 18 high gives client
    // point (28, 49).
    const TRect r = editor->ListView1->Items()->Item(index)->DisplayRect(drLabel);
    return editor->ListView1->ClientToScreen(TPoint(r.Left + 8, r.Top + r.Height() / 2));
  }
  void SelectRows(TVnDBGridColumnsEditor* editor, Integer first, Integer last) {
    // The pause keeps this click from pairing with an earlier one into a double click. A shift
    // click on the last row then selects the whole range first..last.
    Input.Wait(1000);
    Input.Click(RowPoint(editor, first));
    if (last != first) Input.Click(RowPoint(editor, last), mbLeft, {ssShift});
    Pump();
  }
  void DragRow(TVnDBGridColumnsEditor* editor, Integer from, Integer to) {
    Input.Wait(1000);  // no double click: the press starts a drag
    // The drag is made in 8 steps from the centre of one row's label to the other's.
    Input.Drag(RowPoint(editor, from), RowPoint(editor, to), 8);
    Pump();
  }
  // Custom columns, named after the people's fields and then by letter.
  void Customize(std::initializer_list<const char*> fields) {
    // Clearing and adding makes every column a stored one that holds only a field name. For
    // example, Customize({"Name"}) leaves the single column Name.
    grid->Columns()->Clear();
    for (const char* field : fields) grid->Columns()->Add()->SetFieldName(field);
    Pump();
  }
  std::vector<std::string> Names() { return ColumnNames(grid); }
  void RunAddAllFields(TVnDBGridColumnsEditor* editor) {
    // Action updates are run first so Enabled reflects the grid's current columns. A failed ASSERT
    // here returns only from this helper, not from the test.
    editor->ActionList1->UpdateActions();
    ASSERT_TRUE(editor->AddAllFieldsCmd->Enabled());
    // Clicking the button runs the command as a user would. The toolbar test below checks that
    // button 6 carries AddAllFieldsCmd.
    Input.Click(editor->ToolBar1->Buttons(6));  // after the base's five and the hidden separator
    Pump();
  }

  TVnDBGrid* grid = nullptr;
  THeadlessDesigner* designer = nullptr;
};

TEST_F(ColumnsEditorTest, StoredFormAddsTheGridsCommandsAndHidesMoving) {
  PlacePeople();
  TVnDBGridColumnsEditor* editor = Open();
  EXPECT_EQ(editor->Caption(), "Editing Grid1.Columns");
  EXPECT_EQ(editor->CollectionClassName(), "TVnDBGridColumns");
  // Eight buttons: the base's five, the hidden separator, Add All Fields and Restore Defaults.
  EXPECT_EQ(editor->ToolBar1->ButtonCount(), 8);
  EXPECT_EQ(editor->ToolBar1->Buttons(6)->Action(), editor->AddAllFieldsCmd);
  EXPECT_EQ(editor->ToolBar1->Buttons(7)->Action(), editor->RestoreDefaultsCmd);
  EXPECT_EQ(editor->ImageList1->Count(), 6);
  EXPECT_FALSE(editor->MoveUpCmd->Visible());
  EXPECT_FALSE(editor->MoveDownCmd->Visible());
  ASSERT_TRUE(editor->RestoreDefaults1);
  EXPECT_EQ(editor->AddAllFieldsCmd->Caption(), "Add All &Fields");
  // One row for each default column of the people dataset: ID, Name, Amount.
  EXPECT_EQ(editor->ListView1->Items()->Count(), 3);
  // Default columns follow the dataset: no restoring, no adding by hand.
  editor->ActionList1->UpdateActions();
  EXPECT_TRUE(editor->AddAllFieldsCmd->Enabled());
  EXPECT_FALSE(editor->RestoreDefaultsCmd->Enabled());
  EXPECT_FALSE(editor->AddCmd->Enabled());
  // The editor takes only a grid; handing it the form is a failed cast.
  EXPECT_THROW(ShowVnDBGridColumnsEditor(designer, form), EInvalidCast);
}

TEST_F(ColumnsEditorTest, AddAllFieldsAsksOnlyOverCustomColumnsAndFollowsTheAnswer) {
  PlacePeople();
  struct Case {
    bool customize;
    TModalResult answer;  // mrNone: nothing is asked
    std::vector<std::string> expected;
    bool modified;
  };
  const std::vector<std::string> all{"ID", "Name", "Amount"};
  // With default columns nothing is asked and all fields are added. Over one stored Name column,
  // Yes replaces it with all fields, and No keeps it and appends them (Name, ID, Name, Amount).
  // Cancel leaves Name and no modification.
  const Case cases[] = {
      {false, mrNone, all, true},
      {true, mrYes, all, true},
      {true, mrNo, {"Name", "ID", "Name", "Amount"}, true},
      {true, mrCancel, {"Name"}, false},  // nothing changes, nothing is reported
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh state: either one stored Name column or the dataset's default
    // columns.
    if (c.customize)
      Customize({"Name"});
    else
      grid->Columns()->RestoreDefaults();
    Pump();
    TVnDBGridColumnsEditor* editor = Open();
    // The count is read after opening, so only the command's own changes are compared.
    const Integer modified = designer->ModifiedCount();
    {
      // The script is scoped so it ends before the checks. Done() is true once every expected
      // message has been answered; with mrNone none was expected.
      TDialogScript script;
      if (c.answer != mrNone) script.ExpectMessage("Delete existing columns?", c.answer);
      RunAddAllFields(editor);
      EXPECT_TRUE(script.Done());
      if (c.answer != mrNone) {
        ASSERT_EQ(script.Calls().size(), 1u);
        EXPECT_EQ(script.Calls()[0].Buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
        EXPECT_EQ(script.Calls()[0].DlgType, mtConfirmation);
      }
    }
    EXPECT_EQ(Names(), c.expected) << "answer " << c.answer;
    // Only whether the count grew is compared, since one command may report several modifications.
    EXPECT_EQ(designer->ModifiedCount() > modified, c.modified) << "answer " << c.answer;
    EXPECT_EQ(editor->ListView1->Items()->Count(), grid->Columns()->Count());
    // Freeing the editor here means the next case's Open builds a new window over the rebuilt
    // columns.
    editor->Free();
  }
}

TEST_F(ColumnsEditorTest, WithoutADatasetAddAllFieldsIsOffAndYesDropsTheStoredColumns) {
  grid = PlaceGrid();
  ShowForm();
  designer = new THeadlessDesigner(form);
  // One stored column on a grid without a dataset.
  grid->Columns()->Add();
  TVnDBGridColumnsEditor* editor = Open();
  editor->ActionList1->UpdateActions();
  EXPECT_FALSE(editor->AddAllFieldsCmd->Enabled());
  TDialogScript script;
  script.ExpectMessage("Delete existing columns?", mrNo);
  // The action is disabled, so the handler is called directly to reach the question.
  editor->AddAllFieldsClick(nullptr);
  // No keeps the stored column.
  EXPECT_EQ(grid->Columns()->Count(), 1);
  script.ExpectMessage("Delete existing columns?", mrYes);
  // Yes drops it, and with no fields to add the columns fall back to the default state.
  editor->AddAllFieldsClick(nullptr);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(grid->Columns()->State(), VnDBGrids::csDefault) << "no stored column is left";
}

TEST_F(ColumnsEditorTest, RestoreDefaultsResetsTheSelectedColumnsOnly) {
  PlacePeople();
  Customize({"ID", "Name"});
  // Distinct widths show which column was reset: only the selected row 1 loses its 112, and column
  // 0 keeps 111.
  grid->Columns()->GetColumn(0)->SetWidth(111);
  grid->Columns()->GetColumn(1)->SetWidth(112);
  TVnDBGridColumnsEditor* editor = Open();
  editor->ActionList1->UpdateActions();
  EXPECT_TRUE(editor->RestoreDefaultsCmd->Enabled());
  SelectRows(editor, 1, 1);
  const Integer modified = designer->ModifiedCount();
  Input.Click(editor->ToolBar1->Buttons(7));
  Pump();
  EXPECT_EQ(grid->Columns()->GetColumn(0)->Width(), 111);
  EXPECT_NE(grid->Columns()->GetColumn(1)->Width(), 112);
  EXPECT_GT(designer->ModifiedCount(), modified);
}

TEST_F(ColumnsEditorTest, DeleteSelectsTheRowThatTakesThePlaceOrTheNewLast) {
  PlacePeople();
  // Four stored columns, the last repeating ID, so deleting row 3 leaves ID, Name, Amount.
  Customize({"ID", "Name", "Amount", "ID"});
  TVnDBGridColumnsEditor* editor = Open();
  SelectRows(editor, 3, 3);
  Input.Key(VK_DELETE);
  Pump();
  EXPECT_EQ(Names(), (std::vector<std::string>{"ID", "Name", "Amount"}));
  TDesignerSelections selection;
  designer->GetSelections(selection);
  // With the last row gone, the selection moves to the new last column at index 2.
  EXPECT_EQ(selection, TDesignerSelections{grid->Columns()->GetColumn(2)}) << "the new last column";

  // Rows 0 to 1 (ID, Name) deleted together leave Amount, which moves to index 0 and is selected.
  SelectRows(editor, 0, 1);
  Input.Key(VK_DELETE);
  Pump();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Amount"}));
  designer->GetSelections(selection);
  EXPECT_EQ(selection, TDesignerSelections{grid->Columns()->GetColumn(0)});

  // The last stored column gone, the grid's default columns follow the dataset again.
  SelectRows(editor, 0, 0);
  Input.Key(VK_DELETE);
  Pump();
  EXPECT_EQ(grid->Columns()->State(), VnDBGrids::csDefault);
  // The list view is rebuilt to match the default columns that come back.
  EXPECT_EQ(editor->ListView1->Items()->Count(), grid->Columns()->Count());
}

// On default columns, a delete or a drop first makes the columns customized: the columns left, or
// moved, are kept as they were, in the order the editor shows.
TEST_F(ColumnsEditorTest, ADeleteOrADropOnDefaultColumnsKeepsTheOthers) {
  PlacePeople();
  ASSERT_EQ(grid->Columns()->State(), VnDBGrids::csDefault);
  const std::vector<std::string> fields = Names();
  ASSERT_GE(fields.size(), 3u);
  TVnDBGridColumnsEditor* editor = Open();
  SelectRows(editor, 0, 0);
  // Deleting row 0 of the default columns turns the rest into stored columns, in the same order.
  Input.Key(VK_DELETE);
  Pump();
  EXPECT_EQ(grid->Columns()->State(), VnDBGrids::csCustomized);
  EXPECT_EQ(Names(), std::vector<std::string>(fields.begin() + 1, fields.end()));
  // And from the default columns again, a drop of the first row onto the last.
  grid->Columns()->SetState(VnDBGrids::csDefault);
  Pump();
  editor->UpdateListbox();
  ASSERT_EQ(Names(), fields);
  // For example, ID, Name, Amount with row 0 dropped on row 2 becomes Name, Amount, ID.
  DragRow(editor, 0, static_cast<Integer>(fields.size()) - 1);
  EXPECT_EQ(grid->Columns()->State(), VnDBGrids::csCustomized);
  std::vector<std::string> moved(fields.begin() + 1, fields.end());
  moved.push_back(fields.front());
  EXPECT_EQ(Names(), moved);
}

// Columns A, B (expanded over B1 and B2), C: rows 0 to 4.
class ColumnsEditorDragTest : public ColumnsEditorTest {
 protected:
  // Five stored columns with captions A, B, B1, B2 and C. Setting B's ExpandCols to 2 and
  // expanding it makes columns 2 and 3 its children, which the ASSERTs confirm before the editor
  // opens.
  void SetUp() override {
    ColumnsEditorTest::SetUp();
    PlacePeople();
    Customize({"ID", "Name", "Amount", "ID", "Name"});
    const char* captions[] = {"A", "B", "B1", "B2", "C"};
    for (Integer i = 0; i < 5; ++i) grid->Columns()->GetColumn(i)->Title()->SetCaption(captions[i]);
    TVnColumn* b = grid->Columns()->GetColumn(1);
    b->SetExpandCols(2);
    b->SetExpanded(true);
    Pump();
    ASSERT_EQ(grid->Columns()->GetColumn(2)->ParentColumn(), b);
    ASSERT_EQ(grid->Columns()->GetColumn(3)->ParentColumn(), b);
    editor = Open();
  }
  std::string Captions() {
    // Captions in grid order, joined by commas, for example "A,B,B1,B2,C".
    std::string order;
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) {
      if (i) order += ",";
      order += grid->Columns()->GetColumn(i)->Title()->Caption();
    }
    return order;
  }
  bool Accepts(Integer from, Integer to) {
    SelectRows(editor, from, from);
    // The drag-over handler takes client coordinates, so the target row's screen point is
    // converted back.
    const TPoint p = editor->ListView1->ScreenToClient(RowPoint(editor, to));
    // The handler is called directly with accept starting true, so a false result means the
    // handler refused the drop.
    bool accept = true;
    editor->ListView1DragOver(editor->ListView1, editor->ListView1, p.X, p.Y, dsDragMove, accept);
    return accept;
  }
  TVnDBGridColumnsEditor* editor = nullptr;
};

TEST_F(ColumnsEditorDragTest, ColumnsMoveOnlyAmongTheirSiblings) {
  EXPECT_FALSE(Accepts(0, 2)) << "a top-level column onto a sub-column";
  EXPECT_FALSE(Accepts(2, 4)) << "a sub-column onto a top-level column";
  EXPECT_TRUE(Accepts(2, 3)) << "sub-columns of one parent";
  EXPECT_TRUE(Accepts(4, 0)) << "top-level columns";
  const std::string before = Captions();
  SelectRows(editor, 0, 0);
  // A top-level row dropped on a sub-column is refused, so the order stays as it was.
  DragRow(editor, 0, 2);
  EXPECT_EQ(Captions(), before) << "a refused drop changes nothing";
}

TEST_F(ColumnsEditorDragTest, DownOntoAnExpandedColumnLandsAfterItsSubColumns) {
  SelectRows(editor, 0, 0);
  DragRow(editor, 0, 1);
  // A, dropped down onto the expanded B, lands after B1 and B2 rather than between B and its
  // children.
  EXPECT_EQ(Captions(), "B,B1,B2,A,C");
  EXPECT_GT(designer->ModifiedCount(), 0);
}

TEST_F(ColumnsEditorDragTest, SubColumnsSwapAndUpwardDropsKeepTheirOrder) {
  SelectRows(editor, 3, 3);
  DragRow(editor, 3, 2);
  // Sub-columns of one parent trade places: B2 now comes before B1.
  EXPECT_EQ(Captions(), "A,B,B2,B1,C");
  // Two top-level columns dragged up onto the first keep their order before it.
  grid->Columns()->GetColumn(1)->SetExpandCols(0);
  Pump();
  SelectRows(editor, 3, 4);
  // Rows B1 and C dropped up onto A go before it in their own order, giving "B1,C,A,B,B2".
  DragRow(editor, 4, 0);
  EXPECT_EQ(Captions(), "B1,C,A,B,B2");
}

TEST_F(ColumnsEditorTest, ThePositionComesBackFullyOnTheDesktop) {
  PlacePeople();
  TVnDBGridColumnsEditor* editor = Open();
  const TSize designed(editor->Width(), editor->Height());
  // Both moved and resized, so the stored values can show which of the two is kept.
  editor->SetBounds(130, 90, designed.cx + 40, designed.cy + 30);
  editor->Close();
  Pump();
  // Closing frees the editor, so no collection editor is left open.
  EXPECT_TRUE(OpenCollectionEditors().empty());
  // What the window stores: its place alone; it opens again at its designed size, whatever size
  // an older store holds.
  {
    auto* ini = TRegistryIniFile::Create(BaseRegistryKey() + "\\Property Editors\\Collection Editor");
    // The ini is freed at the end of this block, before the editor is opened again.
    auto freeIni = Finally([&] { ini->Free(); });
    EXPECT_EQ(ini->ReadInteger("TVnDBGridColumns", "Left", -1), 130);
    EXPECT_EQ(ini->ReadInteger("TVnDBGridColumns", "Top", -1), 90);
    EXPECT_FALSE(ini->ValueExists("TVnDBGridColumns", "Width"));
    EXPECT_FALSE(ini->ValueExists("TVnDBGridColumns", "Height"));
    // Width and Height are written by hand to show that a stored size is not applied.
    ini->WriteInteger("TVnDBGridColumns", "Width", 700);
    ini->WriteInteger("TVnDBGridColumns", "Height", 500);
  }
  editor = Open();
  // Opens at the stored Left and Top but at its designed size, not at 700 by 500.
  EXPECT_EQ(editor->BoundsRect(), TRect(130, 90, 130 + designed.cx, 90 + designed.cy));
  editor->Close();
  Pump();
  // A place off this desktop (saved on a larger one) is brought back onto it.
  auto* ini = TRegistryIniFile::Create(BaseRegistryKey() + "\\Property Editors\\Collection Editor");
  // A Left 500 pixels past the screen's width stands for a place saved on a larger desktop.
  ini->WriteInteger("TVnDBGridColumns", "Left", Screen->Width() + 500);
  ini->Free();
  editor = Open();
  // The editor is moved back so its right edge is within the screen.
  EXPECT_LE(editor->Left() + editor->Width(), Screen->Width());
}

TEST_F(ColumnsEditorTest, TheObjectInspectorsColumnsOpenTheColumnsEditor) {
  PlacePeople();
  // A property editor over one instance; entry 0 is bound to the grid's published Columns.
  Owned<TVnDBGridColumnsProperty> columns(TVnDBGridColumnsProperty::Create(designer, 1));
  columns->SetPropEntry(0, grid, GetPropInfo(grid->ClassType(), "Columns"));
  EXPECT_TRUE(columns->GetAttributes().Contains(paDialog));
  // Edit shows the columns editor through the designer, as a click in the inspector would.
  columns->Edit();
  Pump();
  ASSERT_EQ(OpenCollectionEditors().size(), 1u);
  auto* editor = dynamic_cast<TVnDBGridColumnsEditor*>(OpenCollectionEditors()[0]);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->Collection, grid->Columns());
  // Asking again for the same grid returns the window already open rather than a second one.
  EXPECT_EQ(ShowVnDBGridColumnsEditor(designer, grid), editor) << "one window per grid";
}

// A grid over the sample database: all fields added, one column dragged, the grid's columns follow.
TEST_F(ColumnsEditorTest, SampleDatabaseColumnsAreAddedAndReorderedByDragging) {
  TADOConnection* connection = nullptr;
  // The query's connection is returned through connection.
  TADOQuery* customers = SampleCustomersQuery(form, connection, 7, "SELECT * FROM Customers");
  customers->Open();
  grid = PlaceGrid(customers);
  ShowForm();
  designer = new THeadlessDesigner(form);
  TVnDBGridColumnsEditor* editor = Open();
  // The sample columns start as defaults, so nothing is asked and all fields become stored
  // columns.
  RunAddAllFields(editor);
  std::vector<std::string> fields;
  for (Integer i = 0; i < customers->FieldCount(); ++i) fields.push_back(customers->Fields()->Fields(i)->FieldName());
  ASSERT_GE(fields.size(), 3u);
  EXPECT_EQ(Names(), fields);
  EXPECT_EQ(grid->Columns()->State(), VnDBGrids::csCustomized);

  SelectRows(editor, 0, 0);
  DragRow(editor, 0, 2);
  std::vector<std::string> expected = fields;
  // Row 0 dropped on row 2 rotates the first three names. For example, a, b, c, d becomes b, c, a,
  // d.
  std::rotate(expected.begin(), expected.begin() + 1, expected.begin() + 3);
  EXPECT_EQ(Names(), expected);
  TDesignerSelections selection;
  designer->GetSelections(selection);
  EXPECT_EQ(selection, TDesignerSelections{grid->Columns()->GetColumn(2)}) << "the dragged column stays selected";
}

}  // namespace
}  // namespace designtest
