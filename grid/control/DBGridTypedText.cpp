// The text typed into the in-place editor and not yet written, across a relayout. A new column
// width, a font or a field the dataset shows or hides lays the grid out again, and the layout
// reads the editor's cell afresh from the record: the text the user typed would go. The
// relayouts take it at their outermost begin and give it back at their outermost end, while
// the edit it was typed in goes on; once that edit ended (posted, cancelled, the record gone)
// the text belongs to no record and goes nowhere.
#include "grid/control/DBGrid.h"
#include "platform/db/DataSet.h"
#include "platform/grids/InplaceEdit.h"
#include "platform/ui/Application.h"

namespace VnDBGrids {

Integer TVnCustomDBGrid::TypedTextEdit() const { return FTypedTextLink ? FTypedTextLink->EditNumber() : 0; }

void TVnCustomDBGrid::BeginKeepTypedText() {
  if (FKeepTypedTextDepth++ == 0) FKeptTypedText = TakeTypedText();
}

void TVnCustomDBGrid::EndKeepTypedText() {
  if (FKeepTypedTextDepth == 0 || --FKeepTypedTextDepth > 0) return;
  const TKeptTypedText typed = std::move(FKeptTypedText);
  FKeptTypedText = TKeptTypedText();
  RestoreTypedText(typed);
}

TVnCustomDBGrid::TKeptTypedText TVnCustomDBGrid::TakeTypedText() {
  TKeptTypedText typed;
  if (!FDataLink || !FDataLink->IsModified() || FEditColumnId < 0) return typed;
  auto* column = static_cast<TVnColumn*>(FColumns->FindItemID(FEditColumnId));
  if (!column || !column->Field()) return typed;
  typed.Pending = true;
  typed.Text = FEditText;
  typed.ColumnId = FEditColumnId;
  typed.FieldName = column->Field()->FieldName();
  typed.Edit = TypedTextEdit();
  if (TInplaceEdit* editor = InplaceEditor(); editor && editor->Visible()) {
    typed.SelStart = editor->SelStart();
    typed.SelLength = editor->SelLength();
  }
  return typed;
}

void TVnCustomDBGrid::RestoreTypedText(const TKeptTypedText& typed) {
  if (!typed.Pending || ComponentState().Contains(csDestroying)) return;
  // The edit it was typed in ended inside the relayout: a post wrote the text, a cancel or the
  // record's end dropped it, and no other record takes it.
  TDataSet* dataSet = FDataLink->DataSet();
  if (!dataSet || !dsEditModes.Contains(dataSet->State()) || TypedTextEdit() != typed.Edit) return;
  auto* column = static_cast<TVnColumn*>(FColumns->FindItemID(typed.ColumnId));
  TField* field = column ? column->Field() : nullptr;
  // The editor stands on the text's cell again: it shows the typed text, and typing goes on.
  if (column && field && column->Showing() && SelectedColumn() == column && EditorMode()) {
    InvalidateEditor();
    TInplaceEdit* editor = InplaceEditor();
    if (editor && editor->Visible()) {
      if (editor->Text() != typed.Text) {
        editor->SetText(typed.Text);
        editor->SetSelStart(typed.SelStart);
        editor->SetSelLength(typed.SelLength);
      }
      FEditText = typed.Text;
      FEditColumnId = typed.ColumnId;
      FDataLink->Modified();
      return;
    }
  }
  // The relayout took the cell from under the editor (its column moved, went or hid): the text
  // goes into its field of the record it was typed into. A text the field refuses is shown as
  // any refused entry is; the layout itself is done.
  try {
    if (column && field)
      column->SetEditText(typed.Text);
    else if (TField* named = dataSet->FindField(typed.FieldName); named && named->CanModify())
      named->SetText(typed.Text);
  } catch (const Exception&) {
    if (Application) Application->HandleException(this);
  }
}

}  // namespace VnDBGrids
