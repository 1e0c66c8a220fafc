/*
 * Splits and rebuilds "|"-separated header texts, and runs the modal editor form that shows either
 * a whole multi-line text or one header row at a time. In rows mode the form keeps the full header
 * in FText and the shown row's index. Every row change first writes the memo back into FText with
 * SetHeaderRow, then loads the new row with GetHeaderRow, so Text() goes through that same step to
 * include edits not yet stored. Each load and store converts between the stored lone carriage
 * returns and the memo's CR LF pairs. The two property editors open the form modally and write its
 * text back only on OK.
 */
#include "design/IDELinesDlg.h"

#include <algorithm>

#include "base/VktCtrlsButtons.h"
#include "platform/rtl/Published.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/Menus.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/Dialogs.h"

using namespace vcl;

namespace IDELinesDlg {

namespace {

// The delete mark as a whole row; SetHeaderRow deletes only when the row equals exactly this, and
// DeleteClick puts it in the memo so the ordinary store step removes the row.
const String cDeleteRow(1, cDeleteRowMark);
const char* const cTextFilter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";

// The byte offset of the row's first character and the number of separators passed on the way
// (fewer than index when the text has fewer rows).
struct TRowStart {
  size_t Offset;
  Integer Passed;
};
// Walks separators from the start: for "a|b|c" and index 2 it passes two bars and answers offset 4
// with Passed 2; for index 5 it stops at the end, still with Passed 2.
TRowStart FindRow(const String& text, Integer index) {
  TRowStart at{0, 0};
  while (at.Passed < index) {
    const size_t bar = text.find('|', at.Offset);
    if (bar == String::npos) break;
    at.Offset = bar + 1;
    ++at.Passed;
  }
  return at;
}

size_t RowEnd(const String& text, size_t start) {
  const size_t bar = text.find('|', start);
  return bar == String::npos ? text.size() : bar;
}

}  // namespace

// ---- Header rows -----------------------------------------------------------------------------

Integer HeaderRowCount(const String& text) {
  // Without this, "" would count as one row; "|" counts as two empty rows.
  if (text.empty()) return 0;
  return static_cast<Integer>(std::count(text.begin(), text.end(), '|')) + 1;
}

String GetHeaderRow(const String& text, Integer index) {
  if (index < 0) return String();
  const TRowStart at = FindRow(text, index);
  // Past the end: index 3 in "a|b|c" finds only 2 separators and answers an empty row.
  if (at.Passed < index) return String();
  return text.substr(at.Offset, RowEnd(text, at.Offset) - at.Offset);
}

void SetHeaderRow(String& text, Integer index, String row) {
  if (index < 0) return;
  // Bars are dropped before the mark test, so a row can never become two rows.
  std::erase(row, '|');
  const bool remove = row == cDeleteRow;
  const TRowStart at = FindRow(text, index);
  // Passed equals index - 1 only when the text has exactly index rows; for "a" and index 1, "b"
  // makes "a|b". For an empty text and index 0, this test fails and the code below inserts the row
  // into the empty text.
  if (at.Passed == index - 1) {
    // One past the last row: a new row, unless there is nothing to add.
    if (!row.empty() && !remove) text += "|" + row;
    return;
  }
  // Two or more rows past the end: nothing changes.
  if (at.Passed < index) return;
  const size_t end = RowEnd(text, at.Offset);
  text.erase(at.Offset, end - at.Offset);
  if (!remove) {
    text.insert(at.Offset, row);
  } else if (index > 0) {
    text.erase(at.Offset - 1, 1);  // the separator before the row
  } else if (!text.empty()) {
    // For "a|b", deleting row 0 leaves "|b" after the erase, and this step turns it into "b".
    text.erase(0, 1);  // the first row: the separator after it
  }
}

// ---- The editor form -------------------------------------------------------------------------

TVnStringEditor::TVnStringEditor(TComponent* owner) : TForm(owner) {}

void TVnStringEditor::AfterConstruction() {
  inherited::AfterConstruction();
  // The form file's loading must have set these published fields before anything below uses them.
  VCL_ASSERT(Memo && LinesLabel && RowNoLabel && OKButton && CancelButton);
  // The memo's form-file entries cover only its place.
  Memo->SetScrollBars(ssBoth);
  Memo->SetTabOrder(0);
  Memo->OnChange = TNotifyEvent(this, &TVnStringEditor::MemoChange);
  Memo->OnKeyDown = TKeyEvent(this, &TVnStringEditor::MemoKeyDown);
  Memo->OnKeyPress = TKeyPressEvent(this, &TVnStringEditor::MemoKeyPress);
  SetActiveControl(Memo);
  // Both dialogs are owned by the form and are freed with it.
  OpenDialog = TOpenDialog::Create(this);
  OpenDialog->SetTitle("Load text");
  OpenDialog->SetDefaultExt("txt");
  OpenDialog->SetFilter(cTextFilter);
  OpenDialog->SetOptions({ofHideReadOnly, ofPathMustExist, ofFileMustExist});
  SaveDialog = TSaveDialog::Create(this);
  SaveDialog->SetTitle("Save text");
  SaveDialog->SetDefaultExt("txt");
  SaveDialog->SetFilter(cTextFilter);
  SaveDialog->SetOptions({ofOverwritePrompt, ofHideReadOnly, ofPathMustExist});
}

TVnStringEditor* TVnStringEditor::CreateEditor(bool rowsMode, const String& text) {
  auto* editor = Create(Application);
  // A throw while the form is being set up frees the half-built form before passing the error on.
  try {
    editor->FRowsMode = rowsMode;
    if (rowsMode) {
      editor->SetCaption("Header editor");
      const std::initializer_list<TControl*> rowControls{editor->RowNoLabel, editor->PriorButton, editor->NextButton,
                                                         editor->DeleteButton};
      for (TControl* control : rowControls) control->SetVisible(true);
    }
    editor->SetText(text);
  } catch (...) {
    editor->Free();
    throw;
  }
  return editor;
}

// Collapsing CR LF first keeps pairs from doubling: "a\rb\r\nc" becomes "a\r\nb\r\nc".
void TVnStringEditor::SetMemoText(const String& value) {
  // Lone carriage returns, as stored, break lines too.
  Memo->SetText(StringReplace(StringReplace(value, "\r\n", "\r", {rfReplaceAll}), "\r", "\r\n", {rfReplaceAll}));
}

String TVnStringEditor::MemoText() { return StringReplace(Memo->Text(), "\r\n", "\r", {rfReplaceAll}); }

String TVnStringEditor::Text() {
  if (!FRowsMode) return MemoText();
  // Storing and reloading the same row puts the memo's unsaved edits into FText.
  SetRowIndex(FRowIndex);
  return FText;
}

void TVnStringEditor::SetText(const String& value) {
  if (!FRowsMode) {
    SetMemoText(value);
    return;
  }
  // The memo must already hold row 0 here, because SetRowIndex first writes the memo back into the
  // current row; otherwise the memo's old contents would overwrite row 0.
  FText = value;
  FRowIndex = 0;
  SetMemoText(GetHeaderRow(FText, 0));
  SetRowIndex(0);
}

void TVnStringEditor::SetRowIndex(Integer value) {
  SetHeaderRow(FText, FRowIndex, MemoText());
  // The count is the upper bound, so one empty row follows the last one: "a|b" allows index 2, and
  // text typed there is appended at the next store. An empty header allows only row 0.
  FRowIndex = std::clamp(value, 0, HeaderRowCount(FText));
  SetMemoText(GetHeaderRow(FText, FRowIndex));
  RowNoLabel->SetCaption(Format("Row No. %d", {FRowIndex}));
}

void TVnStringEditor::MemoChange(TObject*) {
  const String text = Memo->Text();
  Integer count = Memo->Lines()->Count();
  // A text ending in a line break also counts the empty line after it.
  if (!text.empty() && text.back() == '\n') ++count;
  LinesLabel->SetCaption(Format("%d %s", {count, count == 1 ? "&Line" : "&Lines"}));
}

void TVnStringEditor::MemoKeyDown(TObject*, Word& key, TShiftState shift) {
  if (key == VK_ESCAPE) {
    CancelButton->Click();
  } else if (key == VK_RETURN && shift == TShiftState{ssCtrl}) {
    // Clearing the key stops the memo from inserting a line break.
    key = 0;  // no line break on the way out
    OKButton->Click();
  }
}

void TVnStringEditor::MemoKeyPress(TObject*, Char& key) {
  // A typed bar would become a separator; pasted bars are dropped later by SetHeaderRow.
  if (FRowsMode && key == U'|') key = 0;
}

void TVnStringEditor::PriorClick(TObject*) { SetRowIndex(FRowIndex - 1); }

void TVnStringEditor::NextClick(TObject*) { SetRowIndex(FRowIndex + 1); }

void TVnStringEditor::DeleteClick(TObject*) {
  Memo->SetText(cDeleteRow);
  // Storing the mark deletes the row, and reloading the same index shows the row that moved into
  // its place.
  SetRowIndex(FRowIndex);
}

void TVnStringEditor::LoadClick(TObject*) {
  if (OpenDialog->Execute()) Memo->Lines()->LoadFromFile(OpenDialog->FileName());
}

void TVnStringEditor::SaveClick(TObject*) {
  // The save dialog starts at the name of the last loaded file.
  SaveDialog->SetFileName(OpenDialog->FileName());
  if (SaveDialog->Execute()) Memo->Lines()->SaveToFile(SaveDialog->FileName());
}

// ---- Property editors ------------------------------------------------------------------------

namespace {

void EditText(TPropertyEditor* property, bool rowsMode) {
  TVnStringEditor* editor = TVnStringEditor::CreateEditor(rowsMode, property->GetValue());
  // The form is freed however ShowModal ends; the value is written only on OK, through Text(),
  // which includes the shown row in rows mode.
  auto release = Finally([&] { editor->Free(); });
  if (editor->ShowModal() == mrOk) property->SetValue(editor->Text());
}

}  // namespace

void TVnStringProperty::Edit() { EditText(this, false); }

TPropertyAttributes TVnStringProperty::GetAttributes() { return inherited::GetAttributes() + TPropertyAttributes{paDialog}; }

void TVnHeaderProperty::Edit() { EditText(this, true); }

TPropertyAttributes TVnHeaderProperty::GetAttributes() { return inherited::GetAttributes() + TPropertyAttributes{paDialog}; }

// Binds the form file's component and handler names to these members.
VCL_PUBLISHED(TVnStringEditor,
  field("Panel", &TVnStringEditor::Panel),
  field("LinesLabel", &TVnStringEditor::LinesLabel),
  field("RowNoLabel", &TVnStringEditor::RowNoLabel),
  field("Memo", &TVnStringEditor::Memo),
  field("PriorButton", &TVnStringEditor::PriorButton),
  field("NextButton", &TVnStringEditor::NextButton),
  field("DeleteButton", &TVnStringEditor::DeleteButton),
  field("OKButton", &TVnStringEditor::OKButton),
  field("CancelButton", &TVnStringEditor::CancelButton),
  field("PopupMenu", &TVnStringEditor::PopupMenu),
  field("LoadItem", &TVnStringEditor::LoadItem),
  field("SaveItem", &TVnStringEditor::SaveItem),
  method("MemoChange", &TVnStringEditor::MemoChange),
  method("MemoKeyDown", &TVnStringEditor::MemoKeyDown),
  method("MemoKeyPress", &TVnStringEditor::MemoKeyPress),
  method("PriorClick", &TVnStringEditor::PriorClick),
  method("NextClick", &TVnStringEditor::NextClick),
  method("DeleteClick", &TVnStringEditor::DeleteClick),
  method("LoadClick", &TVnStringEditor::LoadClick),
  method("SaveClick", &TVnStringEditor::SaveClick));

}  // namespace IDELinesDlg
