// The grid's in-place editor as a user drives it: typing, Escape, Enter, the button of a list
// column, auto-complete on a lookup column, stepping with the keypad and the arrows.
#include "tests/editors/GridEditorTestSupport.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Desktop.h"
#include "tests/platform/rtl/RtlTestSupport.h"

namespace grideditortest {

TEST_F(GridEditorTest, TheGridEditsWithThePacksEditor) {
  TVnDBGridEditor* editor = Edit(note);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Column(), note);
  EXPECT_EQ(editor->EditorStyle(), edsSimple);
  EXPECT_EQ(GridClassHooks().EditorButtonWidth(editor), 0);
  editor = Edit(status);
  EXPECT_EQ(editor->Column(), status);
  EXPECT_EQ(editor->EditorStyle(), edsDropDownList);
  EXPECT_EQ(GridClassHooks().EditorButtonWidth(editor), editor->ButtonWidth());
  EXPECT_GT(editor->ButtonWidth(), 0);
}

TEST_F(GridEditorTest, TypingEscapeAndEnterInATextCell) {
  grid->SetSelectedColumn(note);
  Input.Type("Zed");
  ASSERT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditor()->Text(), "Zed");
  Input.Key(VK_ESCAPE);
  EXPECT_EQ(grid->InplaceEditor()->Text(), "note1");
  EXPECT_FALSE(grid->EditorMode());
  Input.Type("Amy");
  Input.Key(VK_RETURN);
  EXPECT_FALSE(grid->EditorMode());
  // Enter hands the text to the field; the record stays in edit until the user leaves it, and
  // is posted then (here by the dataset).
  EXPECT_EQ(orders->State(), dsEdit);
  EXPECT_EQ(orders->FieldByName("Note")->AsString(), "Amy");
  orders->Post();
  EXPECT_EQ(Field("Note"), "Amy");
}

// A row copied from the grid ends with CR LF, as spreadsheets take it; pasted into a cell the line
// break is left out, and the cell holds the row's text alone.
TEST_F(GridEditorTest, ARowCopiedAndPastedIntoACellBringsNoLineBreak) {
  grid->SetSelectedColumn(note);
  Clipboard()->SetAsText("note7\r\n");  // the grid's text of one row of one copied cell
  Input.Type("x");
  Input.Key(VK_BACK);
  Input.Key('V', {ssCtrl});
  EXPECT_EQ(grid->InplaceEditor()->Text(), "note7");
  Input.Key(VK_RETURN);
  EXPECT_EQ(Field("Note"), "note7");
  // Line breaks inside the text stay: only the one ending it is the copy's.
  Clipboard()->SetAsText("two\r\nlines\r\n");
  Input.Type("x");
  Input.Key(VK_BACK);
  Input.Key('V', {ssCtrl});
  EXPECT_EQ(grid->InplaceEditor()->Text(), "two\r\nlines");
}

TEST_F(GridEditorTest, TheButtonOpensTheColumnsListAndAChoiceIsWrittenBack) {
  TObject* opened = nullptr;
  TVnColumn* openedFor = nullptr;
  grid->OnListDropDown = [&](TVnColumn* column, TObject* list) {
    openedFor = column;
    opened = list;
  };
  TVnDBGridEditor* editor = Edit(status);
  Input.Click(editor, ButtonCentre(editor));
  ASSERT_NE(editor->DropDownList(), nullptr);
  EXPECT_TRUE(editor->GetListVisible());
  EXPECT_EQ(opened, editor->DropDownList());
  EXPECT_EQ(openedFor, status);
  auto* host = static_cast<TTestPickHost*>(editor->DropDownList());
  // The rows are closed, new, open: a click on "new" chooses it.
  const TTestLookupPopup* list = host->List();
  Input.Click(host->List(), TPoint(20, list->GetTitleHeight() + list->GetRowHeight() * 3 / 2));
  Pump();
  EXPECT_FALSE(editor->GetListVisible());
  EXPECT_EQ(editor->DropDownList(), nullptr);
  EXPECT_EQ(Field("Status"), "new");
  EXPECT_FALSE(grid->EditorMode());  // chosen with the mouse: the cell edit ends
}

TEST_F(GridEditorTest, AltDownOpensAndEscapeClosesWithoutChoosing) {
  TVnDBGridEditor* editor = Edit(status);
  Input.Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(editor->GetListVisible());
  Input.Key(VK_ESCAPE);
  EXPECT_FALSE(editor->GetListVisible());
  EXPECT_EQ(Field("Status"), "open");
  EXPECT_EQ(editor->Text(), "open");  // no Escape character reached the edit
}

// A list that fails to open (the application refuses it) leaves no host behind, however often
// the user tries: each would otherwise stay a child of the editor for the rest of the session.
TEST_F(GridEditorTest, AListThatFailsToOpenLeavesNoHostBehind) {
  bool refuse = true;
  grid->OnListDropDown = [&](TVnColumn*, TObject*) {
    if (refuse) throw EDatabaseError("No list now");
  };
  TVnDBGridEditor* editor = Edit(status);
  for (Integer attempt = 0; attempt < 5; ++attempt) {
    if (attempt % 2) Input.Key(VK_DOWN, {ssAlt});
    else Input.Click(editor, ButtonCentre(editor));
    Pump();
    EXPECT_FALSE(editor->GetListVisible());
  }
  EXPECT_FALSE(Application->ShownExceptions().empty());
  Application->ClearShownExceptions();
  EXPECT_EQ(editor->DropDownList(), nullptr);
  EXPECT_EQ(editor->ControlCount(), 0);
  // Once the application lets it, the list opens and closes as ever.
  refuse = false;
  Input.Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(editor->GetListVisible());
  EXPECT_EQ(editor->ControlCount(), 1);
  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(editor->ControlCount(), 0);
}

TEST_F(GridEditorTest, TypingOnALookupColumnCompletesFromTheLookupDataset) {
  names->Close();
  Integer opens = 0;
  names->AfterOpen = [&](TDataSet*) { ++opens; };
  TVnDBGridEditor* editor = Edit(customer);
  ASSERT_EQ(editor->EditorStyle(), edsDropDownList);
  Input.Type("bo");
  EXPECT_EQ(editor->Text(), "Bob");
  EXPECT_EQ(editor->SelStart(), 2);
  EXPECT_EQ(editor->SelLength(), 1);
  EXPECT_EQ(orders->FieldByName("CustomerID")->AsInteger(), 7);
  Input.Type("r");
  EXPECT_EQ(editor->Text(), "Boris");
  EXPECT_EQ(orders->FieldByName("CustomerID")->AsInteger(), 8);
  // A closed lookup dataset opens once for the cell, not once per key.
  EXPECT_EQ(opens, 1);
  Input.Type("x");  // no name starts so: the key is ordinary typing in a read-only list, dropped
  EXPECT_EQ(orders->FieldByName("CustomerID")->AsInteger(), 8);
}

// A pick list that shows texts of its own completes the typed letter to the shown text, and the
// editor shows what Enter then writes: the stored value behind that text.
TEST_F(GridEditorTest, TypingOnAPickTextColumnShowsTheCompletedText) {
  status->PickText()->SetText("Fresh\nActive\nDone\n");  // new, open, closed
  status->SwitchPickOptions({poSelectPickText}, true);
  TVnDBGridEditor* editor = Edit(status);
  ASSERT_EQ(editor->Text(), "Active");
  Input.Type("d");
  EXPECT_EQ(editor->Text(), "done");
  EXPECT_EQ(editor->SelStart(), 1);
  EXPECT_EQ(editor->SelLength(), 3);
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_EQ(orders->FieldByName("Status")->AsString(), "closed");
}

TEST_F(GridEditorTest, PlusAndMinusStepThroughThePickListAndWrap) {
  TVnDBGridEditor* editor = Edit(status);
  struct Step {
    Word key;
    const char* expected;
  };
  const Step steps[] = {{VK_ADD, "closed"}, {VK_ADD, "new"}, {VK_SUBTRACT, "closed"}, {VK_SUBTRACT, "open"}};
  for (const Step& step : steps) {
    Input.Key(step.key);
    EXPECT_EQ(Field("Status"), step.expected) << "after key " << step.key;
    EXPECT_EQ(editor->Text(), step.expected);
  }
}

TEST_F(GridEditorTest, SteppingStaysWithinTheShorterOfTheTextsAndTheValues) {
  // Four texts for three values: stepping past the third value wraps instead of failing.
  status->PickList()->Clear();
  for (const char* v : {"N", "O", "C"}) status->PickList()->Add(v);
  for (const char* t : {"New", "Open", "Closed", "Archived"}) status->PickText()->Add(t);
  status->SwitchPickOptions({poSelectPickText}, true);
  orders->Edit();
  orders->FieldByName("Status")->SetAsString("C");
  orders->Post();
  TVnDBGridEditor* editor = Edit(status);
  editor->SetText("Closed");
  EXPECT_NO_THROW(editor->SelectNextItem(true, false));
  EXPECT_EQ(Field("Status"), "N");
  editor->SetText("Archived");  // a text without a value counts as none
  EXPECT_NO_THROW(editor->SelectNextItem(false, false));
  EXPECT_EQ(Field("Status"), "C");
}

TEST_F(GridEditorTest, SteppingALookupWrapsThroughItsRecords) {
  TVnDBGridEditor* editor = Edit(customer);
  Input.Key(VK_SUBTRACT);  // from Ada, the first, to Walt, the last
  EXPECT_EQ(orders->FieldByName("CustomerID")->AsInteger(), 30);
  Input.Key(VK_ADD);
  EXPECT_EQ(orders->FieldByName("CustomerID")->AsInteger(), 1);
  EXPECT_EQ(editor->Text(), "Ada");
}

}  // namespace grideditortest

namespace grideditortest {

TEST_F(GridEditorTest, ArrowsInTheOpenListAndEnterChooseWhileTheEditorStaysOpen) {
  TVnDBGridEditor* editor = Edit(status);
  Input.Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(editor->GetListVisible());
  // The list starts on "closed": two steps down reach "open", one back "new".
  Input.Key(VK_DOWN);
  Input.Key(VK_DOWN);
  Input.Key(VK_UP);
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(editor->GetListVisible());
  EXPECT_EQ(Field("Status"), "new");
  EXPECT_TRUE(grid->EditorMode());  // closed with Enter: the cell edit goes on
}

TEST_F(GridEditorTest, DeleteClearsALookupValueOnlyWhenAllOfItIsSelected) {
  TVnDBGridEditor* editor = Edit(customer);
  ASSERT_EQ(editor->Text(), "Ada");
  editor->SetSelStart(1);
  editor->SetSelLength(1);
  Input.Key(VK_DELETE);
  EXPECT_EQ(orders->FieldByName("CustomerID")->AsInteger(), 1);
  EXPECT_EQ(editor->Text(), "Ada");
  editor->SelectAll();
  Input.Key(VK_DELETE);
  EXPECT_TRUE(orders->FieldByName("CustomerID")->IsNull());
}

TEST_F(GridEditorTest, BackspaceShortensTheTypedPrefixOfAReadOnlyList) {
  TVnDBGridEditor* editor = Edit(customer);
  ASSERT_TRUE(editor->ReadOnly());
  Input.Type("bor");
  ASSERT_EQ(editor->Text(), "Boris");
  Input.Key(VK_BACK);
  EXPECT_EQ(editor->Text(), "Boris");  // nothing deleted
  EXPECT_EQ(editor->SelStart(), 2);
  EXPECT_EQ(editor->SelLength(), 3);
  Input.Type("b");  // "Bob" now
  EXPECT_EQ(editor->Text(), "Bob");
  EXPECT_EQ(orders->FieldByName("CustomerID")->AsInteger(), 7);
}

TEST_F(GridEditorTest, ListOptionsOfTheColumnDecideAutoDropDownAndStepping) {
  status->SwitchListOptions({loAutoDropDown}, true);
  status->SwitchListOptions({loSelectNextValue}, false);
  TVnDBGridEditor* editor = Edit(status);
  EXPECT_TRUE(editor->GetListVisible());  // opened by itself on entering the cell
  Input.Key(VK_ESCAPE);
  ASSERT_FALSE(editor->GetListVisible());
  Input.Key(VK_ADD);  // stepping is off: the key is no step
  EXPECT_EQ(Field("Status"), "open");
}

}  // namespace grideditortest

namespace grideditortest {

TEST_F(GridEditorTest, AnEllipsisCellsButtonReportsToTheGrid) {
  Integer clicks = 0;
  grid->OnEditButtonClick = [&](TObject* sender) {
    EXPECT_EQ(sender, grid);
    ++clicks;
  };
  note->SetButtonStyle(cbsEllipsis);
  TVnDBGridEditor* editor = Edit(note);
  ASSERT_EQ(editor->EditorStyle(), edsEllipsis);
  Input.Click(editor, ButtonCentre(editor));
  EXPECT_EQ(clicks, 1);
  Input.Key(VK_RETURN, {ssCtrl});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(editor->Text(), "note1");
  // The text leaves room for the button.
  EXPECT_LE(editor->FormattingRect().Right, editor->ButtonRect().Left);
}

}  // namespace grideditortest

namespace grideditortest {

// The editor's own lists, as the grid's hooks hold them when no test host replaces them.
TEST_F(GridEditorTest, TheEditorsOwnListsChooseAPickValueAndALookupKey) {
  GridClassHooks().PickListClass = savedHooks.PickListClass;
  ASSERT_NE(GridClassHooks().DataListClass, nullptr);
  TVnDBGridEditor* editor = Edit(status);
  Input.Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(editor->GetListVisible());
  ASSERT_EQ(editor->DropDownList()->ListValue, Variant());  // nothing read before the close
  Input.Key(VK_DOWN);  // from "open" to "closed"
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(editor->GetListVisible());
  EXPECT_EQ(Field("Status"), "closed");

  editor = Edit(customer);
  Input.Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(editor->GetListVisible());
  Input.Key(VK_DOWN);  // from Ada to Alan
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_EQ(orders->FieldByName("CustomerID")->AsInteger(), 2);
  EXPECT_EQ(editor->Text(), "Alan");
}

// A layout loaded while a lookup value is typed posts the record and, its filter hiding it,
// puts the grid on another record: the editor shows that record's value, and the typed customer
// goes nowhere but into the record it was typed for.
TEST_F(GridEditorTest, ALayoutThatMovesTheGridDropsTheEditorsTextOfTheRecordLeft) {
  vcltest::TempDir dir;
  form->SetName("Form1");
  grid->SetName("Grid1");
  TVnDBGridSettings* settings = grid->Settings();
  settings->SetIniFile(true);
  settings->SetFileName(dir.File("layout.ini"));
  settings->SetOptions(settings->Options() + TVnSettingsOptions{soFilters, soFiltered});
  note->SetFilterText("Note <> 'note1'");
  settings->SaveLayout();
  note->SetFilterText("");
  orders->First();
  TVnDBGridEditor* editor = Edit(customer);
  Input.Type("bo");
  ASSERT_EQ(orders->FieldByName("CustomerID")->AsInteger(), 7);

  settings->LoadLayout();
  Pump();
  ASSERT_EQ(Field("ID"), "2");
  EXPECT_EQ(editor->Text(), "Ada");
  // The user edits another cell of this record and posts it.
  Input.Key(VK_TAB, {ssShift});
  Input.Type("c");
  Input.Key(VK_RETURN);
  Pump();
  note->SetFilterText("");
  Pump();
  std::vector<String> customers;
  for (orders->First(); !orders->Eof(); orders->Next()) customers.push_back(Field("ID") + ":" + Field("CustomerID"));
  EXPECT_EQ(customers, (std::vector<String>{"1:7", "2:1", "3:1"}));
}

}  // namespace grideditortest

namespace grideditortest {

// In a right-to-left grid the editor and the column's list read as the column does: a column
// that suppresses right-to-left reading edits and lists left to right.
TEST_F(GridEditorTest, RightToLeftColumnsReachTheEditorAndTheirList) {
  grid->SetBiDiMode(bdRightToLeft);
  note->SetSuppressRTL(true);
  Pump();
  EXPECT_EQ(Edit(note)->BiDiMode(), bdLeftToRight);
  TVnDBGridEditor* editor = Edit(customer);
  EXPECT_EQ(editor->BiDiMode(), bdRightToLeft);
  Input.Key(VK_F2);
  Pump();
  auto* host = dynamic_cast<VnDBDropDown::TVnDBDropDownList*>(editor->ActiveList());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->PopupList()->BiDiMode(), bdRightToLeft);
  Input.Key(VK_ESCAPE);
}

}  // namespace grideditortest

namespace grideditortest {

// The editor takes the input method of each column it edits: a column's own, else the grid's.
TEST_F(GridEditorTest, TheEditorTakesTheInputMethodOfItsColumn) {
  grid->SetImeMode(imClose);
  note->SetImeMode(imOpen);
  note->SetImeName("Pinyin");
  TVnDBGridEditor* editor = Edit(note);
  EXPECT_EQ(editor->ImeMode(), imOpen);
  EXPECT_EQ(editor->ImeName(), "Pinyin");
  editor = Edit(status);
  EXPECT_EQ(editor->ImeMode(), status->ImeMode());
  EXPECT_EQ(editor->ImeName(), status->ImeName());
  EXPECT_NE(editor->ImeMode(), imOpen);
}

}  // namespace grideditortest

namespace grideditortest {

// The editor opened over a cell paints in the grid's editor colour (the default one for
// clDefault, the cell's column colour for clNone) with the column's font colour; the same editor
// opened again over another column takes that column's colours.
TEST_F(GridEditorTest, TheEditorTakesTheColoursOfTheCellItOpensOver) {
  note->SetColor(clYellow);
  note->Font()->SetColor(clMaroon);
  status->SetColor(clAqua);
  status->Font()->SetColor(clNavy);
  struct TCase {
    const char* Title;
    TColor EditorColor;
    TColor OverNote, OverStatus;
  };
  const TCase cases[] = {
      {"the default editor colour", clDefault, clInfoBk, clInfoBk},
      {"none: the column's colour", clNone, clYellow, clAqua},
      {"the grid's own", clLime, clLime, clLime},
  };
  auto open = [&](TVnColumn* column) {
    grid->SetSelectedColumn(column);
    Input.Key(VK_F2);
    Pump();
    EXPECT_TRUE(grid->EditorMode());
    return dynamic_cast<TVnDBGridEditor*>(grid->InplaceEditor());
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Title);
    grid->SetEditorColor(c.EditorColor);
    TVnDBGridEditor* editor = open(note);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Color(), c.OverNote);
    EXPECT_EQ(editor->Font()->Color(), clMaroon);
    // Right of the text, where only the editor's background shows.
    const TPoint blank(editor->ClientWidth() - 3, editor->ClientHeight() / 2);
    EXPECT_EQ(Desktop().PixelAt(editor->ClientToScreen(blank)), ColorToRGB(c.OverNote));
    Input.Key(VK_ESCAPE);
    ASSERT_EQ(open(status), editor);
    EXPECT_EQ(editor->Color(), c.OverStatus);
    EXPECT_EQ(editor->Font()->Color(), clNavy);
    Input.Key(VK_ESCAPE);
  }
}

}  // namespace grideditortest
