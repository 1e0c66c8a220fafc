// The string and header editors: the header rows over a text, and the dialogs driven by keys and
// mouse inside ShowModal, opened from the property editors of a grid's hint and a column's header.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "design/IDELinesDlg.h"
#include "grid/model/ColumnTitle.h"
#include "platform/ide/HeadlessDesigner.h"
#include "base/VktCtrlsButtons.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Dialogs.h"
#include "tests/grid/GridTestSupport.h"
#include "tests/platform/ui/ModalScript.h"

namespace designtest {
namespace {
using namespace vcl;
using namespace IDELinesDlg;
using namespace gridtest;

// A row made of the single cDeleteRowMark character. The cases below show that SetHeaderRow then
// removes the row at the index instead of storing this text.
const String cDelete(1, cDeleteRowMark);

TEST(HeaderRowsTest, RowsAreReadAndWrittenOneLevelAtATime) {
  // Empty text has no rows at all, not one empty row. Reads outside 0 to count-1 give an empty
  // string.
  EXPECT_EQ(HeaderRowCount(""), 0);
  EXPECT_EQ(HeaderRowCount("Alpha|Beta|Gamma"), 3);
  EXPECT_EQ(GetHeaderRow("Alpha|Beta|Gamma", 0), "Alpha");
  EXPECT_EQ(GetHeaderRow("Alpha|Beta|Gamma", 2), "Gamma");
  EXPECT_EQ(GetHeaderRow("Alpha|Beta|Gamma", 3), "");
  EXPECT_EQ(GetHeaderRow("Alpha|Beta|Gamma", -1), "");

  struct Case {
    const char* text;
    Integer index;
    String row;
    const char* expected;
  };
  // Each case runs SetHeaderRow on its own copy of text. Trace of "Alpha|Beta", 0, "A|B": the '|'
  // inside the new row is dropped, giving "AB|Beta", so the row count stays at two.
  const Case cases[] = {
      {"Alpha|Beta|Gamma", 1, "B", "Alpha|B|Gamma"},
      {"Alpha|Beta|Gamma", 3, "Delta", "Alpha|Beta|Gamma|Delta"},  // one past the end appends
      {"Alpha|Beta|Gamma", 3, "", "Alpha|Beta|Gamma"},             // ... but not an empty row
      {"Alpha|Beta|Gamma", 5, "Far", "Alpha|Beta|Gamma"},          // no gaps
      {"Alpha|Beta", 0, "A|B", "AB|Beta"},                         // no separator inside a row
      {"Alpha|Beta", 0, cDelete, "Beta"},
      {"Alpha|Beta", 1, cDelete, "Alpha"},
      {"Alpha|Beta|Gamma", 1, cDelete, "Alpha|Gamma"},
      {"Alpha|Beta", 2, cDelete, "Alpha|Beta"},  // the empty new row
      {"Alpha", 0, cDelete, ""},
      {"", 0, "Q", "Q"},
      {"", 0, cDelete, ""},
      {"Alpha", -1, "X", "Alpha"},
  };
  for (const Case& c : cases) {
    // SetHeaderRow changes its text argument in place, so each case works on a String of its own.
    String text = c.text;
    SetHeaderRow(text, c.index, c.row);
    EXPECT_EQ(text, c.expected) << c.text << " row " << c.index;
  }
}

// Each test gets a shown form with a grid over the People data and a headless designer. The
// designer's ModifiedCount tells whether an edit was reported.
class LinesDlgTest : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    grid = PlaceGrid(MakePeople(form));
    // Rebuilding the columns gives the grid a column 0, whose title the header tests edit.
    grid->Columns()->RebuildColumns();
    ShowForm();
    designer = new THeadlessDesigner(form);
  }
  void TearDown() override {
    // The designer is freed before the base teardown removes the form it was made for.
    delete designer;
    GridFormTest::TearDown();
  }

  // The property editor of the named property of instance, through the registry's choice of class.
  template <class E>
  E* EditorFor(TPersistent* instance, const char* property) {
    // One property entry is created and filled at index 0 with the instance's property info; only
    // then is the editor initialised.
    auto* editor = E::Create(designer, 1);
    editor->SetPropEntry(0, instance, GetPropInfo(instance->ClassType(), property));
    editor->Initialize();
    return editor;
  }

  // Runs the property's Edit with script acting on the shown editor form.
  template <class E>
  void Edit(E* property, std::function<void(TVnStringEditor*)> script) {
    bool ran = false;
    // The script may be called for more than one shown form. ran lets it act only on the first,
    // which must be the string editor.
    uitest::TFormModalScript modal([&](TCustomForm* shown) {
      if (ran) return;
      ran = true;
      auto* dialog = dynamic_cast<TVnStringEditor*>(shown);
      // A failed ASSERT here returns only from the lambda, not from the test.
      ASSERT_TRUE(dialog);
      script(dialog);
    });
    property->Edit();
    // Shows that Edit really opened a form inside ShowModal.
    EXPECT_TRUE(ran);
  }

  void Key(Word key, TShiftState shift = {}) {
    // Pumping after each key lets the dialog handle it before the next check.
    Input.Key(key, shift);
    Pump();
  }
  void ClickButton(TControl* button) {
    Input.Click(button);
    Pump();
  }

  TVnDBGrid* grid = nullptr;
  THeadlessDesigner* designer = nullptr;
};

TEST_F(LinesDlgTest, StringEditorShowsTheLinesAndStoresThemWithCarriageReturns) {
  grid->SetHint("First\rSecond");
  Owned<TVnStringProperty> hint(EditorFor<TVnStringProperty>(grid, "Hint"));
  EXPECT_TRUE(hint->GetAttributes().Contains(paDialog));
  String label;
  Integer lines = 0;
  Edit(hint.get(), [&](TVnStringEditor* dialog) {
    EXPECT_EQ(dialog->Caption(), "String editor");
    // The Next button walks header rows, so the plain string editor hides it.
    EXPECT_FALSE(dialog->NextButton->Visible());
    lines = dialog->Memo->Lines()->Count();
    label = dialog->LinesLabel->Caption();
    // Ctrl+End puts the caret after "Second", Enter starts a third line, and Ctrl+Enter closes
    // with OK. The stored hint joins the lines with '\r' alone.
    Key(VK_END, {ssCtrl});
    Key(VK_RETURN);
    Input.Type("Third");
    Pump();
    Key(VK_RETURN, {ssCtrl});
  });
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(label, "2 &Lines");
  EXPECT_EQ(grid->Hint(), "First\rSecond\rThird");
  EXPECT_GT(designer->ModifiedCount(), 0);
}

TEST_F(LinesDlgTest, EscapeLeavesTheTextAndTheLabelCountsLines) {
  grid->SetHint("Keep");
  Owned<TVnStringProperty> hint(EditorFor<TVnStringProperty>(grid, "Hint"));
  std::vector<String> labels;
  Edit(hint.get(), [&](TVnStringEditor* dialog) {
    struct Case {
      const char* text;
      const char* label;
    };
    // The label counts memo lines: "" gives 0, "x" gives the singular "1 &Line", and "x\r\n" gives
    // 2, because the final break is followed by an empty line.
    for (const Case& c : {Case{"", "0 &Lines"}, Case{"x", "1 &Line"}, Case{"x\r\n", "2 &Lines"}}) {
      dialog->Memo->SetText(c.text);
      labels.push_back(dialog->LinesLabel->Caption());
      EXPECT_EQ(dialog->LinesLabel->Caption(), c.label) << c.text;
    }
    // Escape cancels, so neither the hint nor the designer's count changes.
    Key(VK_ESCAPE);
  });
  EXPECT_EQ(grid->Hint(), "Keep");
  EXPECT_EQ(designer->ModifiedCount(), 0);
}

TEST_F(LinesDlgTest, HeaderEditorWalksTheRowsAndAppendsOne) {
  TVnColumnTitle* title = grid->Columns()->GetColumn(0)->Title();
  title->SetHeader("Alpha|Beta|Gamma");
  Owned<TVnHeaderProperty> header(EditorFor<TVnHeaderProperty>(title, "Header"));
  Edit(header.get(), [&](TVnStringEditor* dialog) {
    EXPECT_EQ(dialog->Caption(), "Header editor");
    // The editor opens on row 0 and shows one row at a time.
    EXPECT_EQ(dialog->Memo->Text(), "Alpha");
    EXPECT_EQ(dialog->RowNoLabel->Caption(), "Row No. 0");
    ClickButton(dialog->PriorButton);
    EXPECT_EQ(dialog->RowIndex(), 0);  // nothing before the first row
    ClickButton(dialog->NextButton);
    ClickButton(dialog->NextButton);
    EXPECT_EQ(dialog->Memo->Text(), "Gamma");
    // Next may go one past the last row, here to index 3, an empty new row; a further Next stays
    // there.
    ClickButton(dialog->NextButton);
    EXPECT_EQ(dialog->Memo->Text(), "");
    EXPECT_EQ(dialog->RowNoLabel->Caption(), "Row No. 3");
    ClickButton(dialog->NextButton);  // no row beyond the empty new one
    EXPECT_EQ(dialog->RowIndex(), 3);
    Input.Click(dialog->Memo);
    // The '|' keystroke is swallowed, so the typed row is "Delta", and OK appends it as row 3.
    Input.Type("De|lta");  // the separator key does nothing
    Pump();
    ClickButton(dialog->OKButton);
  });
  EXPECT_EQ(title->Header(), "Alpha|Beta|Gamma|Delta");
}

TEST_F(LinesDlgTest, HeaderEditorDeletesRows) {
  TVnColumnTitle* title = grid->Columns()->GetColumn(0)->Title();
  struct Case {
    const char* header;
    Integer next;  // Next clicks before Delete
    const char* shownAfter;
    const char* stored;
  };
  // Trace of "Alpha|Beta" with one Next: Beta is deleted, and row 1 now lies past the end, so the
  // memo shows the empty new row and "Alpha" is stored. With two Next clicks the empty new row is
  // deleted and nothing changes.
  for (const Case& c : {Case{"Alpha|Beta", 0, "Beta", "Beta"}, Case{"Alpha|Beta", 1, "", "Alpha"},
                        Case{"Alpha|Beta", 2, "", "Alpha|Beta"}}) {
    title->SetHeader(c.header);
    // A new property editor is made for each case, after the header is reset.
    Owned<TVnHeaderProperty> header(EditorFor<TVnHeaderProperty>(title, "Header"));
    Edit(header.get(), [&](TVnStringEditor* dialog) {
      for (Integer i = 0; i < c.next; ++i) ClickButton(dialog->NextButton);
      ClickButton(dialog->DeleteButton);
      EXPECT_EQ(dialog->Memo->Text(), c.shownAfter) << c.header << " " << c.next;
      ClickButton(dialog->OKButton);
    });
    EXPECT_EQ(title->Header(), c.stored) << c.header << " " << c.next;
  }
}

TEST_F(LinesDlgTest, EmptyHeaderTakesTheFirstRowTyped) {
  TVnColumnTitle* title = grid->Columns()->GetColumn(0)->Title();
  // With no rows, row 0 is already the new row, so the first text typed becomes the whole header
  // with no separator.
  title->SetHeader("");
  Owned<TVnHeaderProperty> header(EditorFor<TVnHeaderProperty>(title, "Header"));
  Edit(header.get(), [&](TVnStringEditor* dialog) {
    EXPECT_EQ(dialog->RowNoLabel->Caption(), "Row No. 0");
    Input.Click(dialog->Memo);
    Input.Type("Q");
    Pump();
    Key(VK_RETURN, {ssCtrl});
  });
  EXPECT_EQ(title->Header(), "Q");
}

TEST_F(LinesDlgTest, TextFilesAreLoadedAndSavedThroughTheContextMenuDialogs) {
  const std::string path = ::testing::TempDir() + "lines_dlg_test.txt";
  // Two lines, the second holding a separator.
  std::ofstream(path) << "one\ntwo|three\n";
  TVnColumnTitle* title = grid->Columns()->GetColumn(0)->Title();
  title->SetHeader("Old");
  Owned<TVnHeaderProperty> header(EditorFor<TVnHeaderProperty>(title, "Header"));
  const std::string saved = ::testing::TempDir() + "lines_dlg_saved.txt";
  Edit(header.get(), [&](TVnStringEditor* dialog) {
    TDialogScript script;
    // The script answers the file dialogs in order: the first Load gets path and the Save gets
    // saved. A third answer is added below for the second Load.
    script.AnswerFile(path).AnswerFile(saved);
    dialog->LoadItem->Click();
    EXPECT_EQ(dialog->Memo->Lines()->Count(), 2);
    dialog->SaveItem->Click();
    // Calls() records each dialog shown. Entry 1 is the save dialog, whose starting file name is
    // the file just loaded.
    EXPECT_EQ(script.Calls()[1].FileName, path);  // the save dialog starts on the loaded file
    // A missing file loads nothing; the memo keeps its content.
    script.AnswerFile(path + ".missing");
    dialog->LoadItem->Click();
    EXPECT_EQ(dialog->Memo->Lines()->Count(), 2);
    ClickButton(dialog->OKButton);
  });
  // The loaded separator is dropped when the row is stored.
  EXPECT_EQ(title->Header(), "one\rtwothree\r");
  std::ifstream in(saved);
  std::string first;
  std::getline(in, first);
  // Only the presence of the first line is checked, not its line ending.
  EXPECT_NE(first.find("one"), std::string::npos);
  std::remove(path.c_str());
  std::remove(saved.c_str());
}

}  // namespace
}  // namespace designtest
