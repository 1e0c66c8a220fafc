// The stand-alone data editor as a user drives it: it shows one field, writes it back on Enter
// and on leaving, restores it on Escape, follows its grid and that grid's column.
#include "grid/model/Columns.h"
#include "tests/editors/EditorTestSupport.h"

namespace editortest {

using DataEditorTest = EditorTest;

// The expectations read the fixture's orders dataset as standing on a record whose Note is
// "first", followed by one whose Note is "second".
TEST_F(DataEditorTest, ShowsTheFieldAndWritesItBackOnEnter) {
  auto* editor = Make<TVnDBLabeledEditor>();
  editor->SetDataSource(source);
  editor->SetDataField("Note");
  EXPECT_EQ(editor->Field(), orders->FieldByName("Note"));
  EXPECT_EQ(editor->ShownText(), "first");
  EXPECT_EQ(editor->MaxLength(), 20);  // the string field's size limits typing
  // Pump lets the focus change settle before any key is typed, so the focus can select the whole
  // text first.
  editor->SetFocus();
  Pump();
  Input.Type("Zed");
  EXPECT_EQ(editor->ShownText(), "Zed");  // focus selected all: typing replaced it
  // Typing alone puts the dataset into edit state; the record is written only by the Post below.
  EXPECT_EQ(orders->State(), dsEdit);
  Input.Key(VK_RETURN);
  orders->Post();
  EXPECT_EQ(Field("Note"), "Zed");
  // Scrolling shows the next record.
  orders->Next();
  EXPECT_EQ(editor->ShownText(), "second");
}

TEST_F(DataEditorTest, ADoubleClickReachesTheEditorsHandler) {
  auto* editor = Make<TVnDBLabeledEditor>();
  editor->SetDataSource(source);
  editor->SetDataField("Note");
  Integer doubled = 0;
  editor->OnDblClick = [&](TObject*) { ++doubled; };
  // x = 6 lies just inside the text area at the left, and half the client height gives the
  // vertical middle of the editor.
  Input.DoubleClick(editor, TPoint(6, editor->ClientHeight() / 2));
  Pump();
  EXPECT_EQ(doubled, 1);
}

TEST_F(DataEditorTest, EscapeRestoresTheFieldAndSelectsIt) {
  auto* editor = Make<TVnDBLabeledEditor>();
  editor->SetDataSource(source);
  editor->SetDataField("Note");
  editor->SetFocus();
  Pump();
  Input.Type("oops");
  Input.Key(VK_ESCAPE);
  EXPECT_EQ(editor->ShownText(), "first");
  // All five characters of "first" are selected after Escape.
  EXPECT_EQ(editor->SelLength(), 5);
  // Leaving after Escape writes nothing back, so the field still holds "first".
  Leave();
  EXPECT_EQ(Field("Note"), "first");
}

TEST_F(DataEditorTest, LeavingWritesThePendingText) {
  auto* editor = Make<TVnDBLabeledEditor>();
  editor->SetDataSource(source);
  editor->SetDataField("Note");
  editor->SetFocus();
  Pump();
  Input.Type("left");
  Leave();
  EXPECT_EQ(orders->FieldByName("Note")->AsString(), "left");
}

TEST_F(DataEditorTest, AReadOnlyEditorOrDatasetTakesNoTyping) {
  auto* editor = Make<TVnDBLabeledEditor>();
  editor->SetDataSource(source);
  editor->SetDataField("Note");
  editor->SetReadOnly(true);
  editor->SetFocus();
  Pump();
  Input.Type("x");
  Input.Key(VK_DELETE);
  EXPECT_EQ(editor->ShownText(), "first");
  // The dataset stays in browse state: neither typing nor Delete started an edit.
  EXPECT_EQ(orders->State(), dsBrowse);
}

TEST_F(DataEditorTest, ACharacterTheFieldRejectsIsDropped) {
  auto* editor = Make<TVnDBLabeledEditor>();
  editor->SetDataSource(source);
  editor->SetDataField("ID");
  editor->SetFocus();
  Pump();
  // The field takes the digit and rejects the letter, so "7x" leaves only "7".
  Input.Type("7x");
  EXPECT_EQ(editor->ShownText(), "7");
}

TEST_F(DataEditorTest, ARightAlignedFieldEditsLeftAligned) {
  auto* editor = Make<TVnDBLabeledEditor>();
  editor->SetDataSource(source);
  editor->SetDataField("Amount");
  // Unfocused, the editor shows the field's alignment; it edits left-aligned and returns to the
  // field's alignment on leaving.
  EXPECT_EQ(editor->Alignment(), taRightJustify);
  editor->SetFocus();
  Pump();
  EXPECT_EQ(editor->Alignment(), taLeftJustify);
  Leave();
  EXPECT_EQ(editor->Alignment(), taRightJustify);
}

TEST_F(DataEditorTest, TextEventsConvertWithoutAGridOnly) {
  auto* editor = Make<TVnDBLabeledEditor>();
  // OnGetText wraps the text in angle brackets for display, and OnSetText undoes that wrapping
  // when the text is written back.
  editor->OnGetText = [](TObject*, String& text, bool) { text = "<" + text + ">"; };
  editor->OnSetText = [](TObject*, String& text) {
    // Only the first character is checked, and one character is cut from each end: "<abc>" (size
    // 5) gives substr(1, 3) = "abc".
    if (text.size() >= 2 && text.front() == '<') text = text.substr(1, text.size() - 2);
  };
  editor->SetText("abc");
  EXPECT_EQ(editor->ShownText(), "<abc>");
  EXPECT_EQ(editor->Text(), "abc");
  // Written to the field: the converted text.
  editor->SetDataSource(source);
  editor->SetDataField("Note");
  editor->SetFocus();
  Pump();
  // Edit, Modified and UpdateRecord together write the editor's text to the field without typing
  // or leaving the editor.
  orders->Edit();
  editor->SetText("new");
  editor->DataLink()->Modified();
  editor->UpdateRecord();
  EXPECT_EQ(Field("Note"), "new");
  // With a grid the texts pass unchanged.
  auto* grid = TVnDBGrid::Create(form);
  grid->SetParent(form);
  grid->SetDataSource(source);
  editor->SetDBGrid(grid);
  // Once a grid is set, neither event applies, so "plain" shows without brackets.
  editor->SetText("plain");
  EXPECT_EQ(editor->ShownText(), "plain");
}

TEST_F(DataEditorTest, AFailingWriteKeepsTheFocusAndTheError) {
  // Validation throws for "bad", so the write on leaving fails.
  orders->FieldByName("Note")->OnValidate = [](TField* field) {
    if (field->AsString() == "bad") throw EDatabaseError("Note may not be bad");
  };
  auto* editor = Make<TVnDBLabeledEditor>();
  editor->SetDataSource(source);
  editor->SetDataField("Note");
  editor->SetFocus();
  Pump();
  Input.Type("bad");
  Leave();
  // The failed write keeps the focus in the editor and selects its three characters, and the
  // application records the error.
  EXPECT_TRUE(editor->Focused());
  EXPECT_EQ(editor->SelLength(), 3);
  // Application is checked before it is dereferenced on the next line.
  ASSERT_TRUE(Application);
  EXPECT_FALSE(Application->ShownExceptions().empty());
}

// ---- Bound to a grid ----

class DataEditorGridTest : public EditorTest {
 protected:
  // The grid is bound to the same source as the editors and starts with default columns until
  // AddColumn is called.
  void SetUp() override {
    EditorTest::SetUp();
    grid = TVnDBGrid::Create(form);
    grid->SetBounds(20, 200, 600, 200);
    grid->SetParent(form);
    grid->SetDataSource(source);
  }
  // Adding a column makes the grid's columns customized, which the case test below relies on.
  TVnColumn* AddColumn(const char* field, const char* caption) {
    TVnColumn* column = grid->Columns()->Add();
    column->SetFieldName(field);
    column->Title()->SetCaption(caption);
    return column;
  }
  TVnDBGrid* grid = nullptr;
};

TEST_F(DataEditorGridTest, TheGridsDataSourceWinsOverTheEditorsOwn) {
  auto* elsewhere = TDataSource::Create(form);
  elsewhere->SetDataSet(names);
  auto* editor = Make<TVnDBLabeledEditor>();
  editor->SetDataSource(elsewhere);
  editor->SetDBGrid(grid);
  // Once the editor is bound to a grid, the grid's source replaces the editor's own, even when the
  // editor's source is set again afterwards.
  EXPECT_EQ(editor->DataSource(), source);
  editor->SetDataSource(elsewhere);
  EXPECT_EQ(editor->DataSource(), source);
  // A later change of the grid's source is followed when the property is read.
  auto* third = TDataSource::Create(form);
  third->SetDataSet(orders);
  grid->SetDataSource(third);
  EXPECT_EQ(editor->DataSource(), third);
}

TEST_F(DataEditorGridTest, BindsToTheColumnOfItsFieldAndTakesItsSettings) {
  AddColumn("Note", "Remark");
  TVnColumn* status = AddColumn("Status", "State");
  status->PickList()->Add("N");
  status->PickList()->Add("E");
  auto* editor = Make<TVnDBLabeledEditor>();
  editor->SetDBGrid(grid);
  editor->SetDataField("Status");
  EXPECT_EQ(editor->Column(), status);
  EXPECT_EQ(editor->DataColumn(), "Status");
  // The column's pick list turns the editor into a drop-down list.
  EXPECT_EQ(editor->EditorStyle(), edsDropDownList);
  EXPECT_EQ(editor->ShownText(), "N");
  // Unbinding.
  editor->SetDBGrid(nullptr);
  EXPECT_EQ(editor->Column(), nullptr);
  EXPECT_EQ(editor->DBGrid(), nullptr);
}

// Both columns show CustomerID; the lookup column's display name is built from its result field
// and its key field.
TEST_F(DataEditorGridTest, DataColumnChoosesAmongColumnsOfOneField) {
  TVnColumn* plain = AddColumn("CustomerID", "Number");
  TVnColumn* named = AddColumn("CustomerID", "Customer");
  named->SetLookupDataSet(names);
  named->SetLookupKeyField("ID");
  named->SetLookupResultField("Name");
  ASSERT_EQ(named->DisplayName(), "Name[CustomerID]");
  auto* editor = Make<TVnDBLabeledEditor>();
  editor->SetDBGrid(grid);
  // The column is matched regardless of case, and DataField is then taken from the matched column.
  editor->SetDataColumn("name[customerid]");
  EXPECT_EQ(editor->DataColumn(), "Name[CustomerID]");  // the column's own spelling
  EXPECT_EQ(editor->DataField(), "CustomerID");
  EXPECT_EQ(editor->Column(), named);
  EXPECT_EQ(editor->ShownText(), "Ada");
  editor->SetDataColumn("CUSTOMERID");
  // "CUSTOMERID" matches the plain column, which shows the key 1 instead of the lookup name "Ada".
  EXPECT_EQ(editor->Column(), plain);
  EXPECT_EQ(editor->ShownText(), "1");
}

TEST_F(DataEditorGridTest, AnUnknownDataColumnIsDroppedOnlyWithCustomizedColumns) {
  AddColumn("Note", "Remark");
  auto* editor = Make<TVnDBLabeledEditor>();
  editor->SetDBGrid(grid);
  editor->SetDataColumn("Nothing");
  // With customized columns, a name that matches no column is cleared.
  EXPECT_EQ(editor->DataColumn(), "");
  grid->Columns()->Clear();
  ASSERT_EQ(grid->Columns()->State(), csDefault);
  editor->SetDataColumn("Nothing");
  // With default columns, the name is kept even though no column matches it.
  EXPECT_EQ(editor->DataColumn(), "Nothing");
}

TEST_F(DataEditorGridTest, DefaultColumnsOfAClosedDatasetKeepTheFieldUntilTheyAppear) {
  orders->Close();
  auto* editor = Make<TVnDBLabeledEditor>();
  editor->SetDBGrid(grid);
  editor->SetDataField("Note");
  // A closed dataset has no default columns yet, so the editor stays unbound but keeps its field
  // name; it binds to the field once the dataset opens and messages are pumped.
  EXPECT_EQ(editor->Column(), nullptr);
  EXPECT_EQ(editor->DataField(), "Note");
  orders->Open();
  Pump();
  ASSERT_NE(editor->Column(), nullptr);
  EXPECT_EQ(editor->Column()->FieldName(), "Note");
  EXPECT_EQ(editor->ShownText(), "first");
}

// A field that no column of the grid shows unbinds the editor (its DataField is cleared), unless
// the columns are the default ones of a closed dataset, which show the field once it opens.
TEST_F(DataEditorGridTest, AFieldWithoutAColumnIsDroppedUnlessDefaultColumnsAreToCome) {
  struct TCase {
    const char* Title;
    // Customized adds only a Note column, so Amount has no column in those cases.
    bool Customized;
    bool OpenedLater;  // the dataset is closed while the editor is bound
    bool Hidden;       // the field is left out of default columns
    bool Kept;
  };
  // Only the third case keeps Amount, because its default columns appear when the dataset opens.
  const TCase cases[] = {
      {"customized columns", true, false, false, false},
      {"customized columns of a closed dataset", true, true, false, false},
      {"default columns of a closed dataset", false, true, false, true},
      {"default columns without the field", false, false, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Title);
    grid->Columns()->Clear();
    if (c.Customized) AddColumn("Note", "Remark");
    // The dataset is closed for the cases that open it later, and open for the others.
    orders->SetActive(!c.OpenedLater);
    // Visibility is set on every case with an open dataset, which also restores Amount for any
    // case that follows a hidden one.
    if (!c.OpenedLater) orders->FieldByName("Amount")->SetVisible(!c.Hidden);
    Pump();
    ASSERT_EQ(grid->Columns()->State(), c.Customized ? csCustomized : csDefault);
    auto* editor = Make<TVnDBLabeledEditor>();
    editor->SetDBGrid(grid);
    editor->SetDataField("Amount");
    if (c.OpenedLater) {
      orders->Open();
      Pump();
    }
    if (c.Kept) {
      ASSERT_NE(editor->Column(), nullptr);
      EXPECT_EQ(editor->Column()->FieldName(), "Amount");
      EXPECT_EQ(editor->DataField(), "Amount");
    } else {
      EXPECT_EQ(editor->Column(), nullptr);
      EXPECT_EQ(editor->DataField(), "");
      EXPECT_EQ(editor->ShownText(), "");
    }
    // Each case frees its editor; the grid's columns and the dataset's state are reset at the top
    // of the loop.
    vcl::Free(editor);
  }
}

TEST_F(DataEditorGridTest, ALookupValueColumnIsNotLimitedByTheKeyFieldsSize) {
  TVnColumn* customer = AddColumn("CustomerID", "Customer");
  customer->SetLookupDataSet(names);
  customer->SetLookupKeyField("ID");
  customer->SetLookupResultField("Name");
  ASSERT_EQ(customer->LookupColumn(), lcLookupValueField);
  auto* editor = Make<TVnDBLabeledEditor>();
  editor->SetDBGrid(grid);
  editor->SetDataField("CustomerID");
  // A lookup value column makes the editor unlimited and clears its mask, even though the key
  // field has a size.
  EXPECT_TRUE(editor->GetUnlimited());
  EXPECT_EQ(editor->EditMask(), "");
  EXPECT_EQ(editor->ShownText(), "Ada");
}

}  // namespace editortest
