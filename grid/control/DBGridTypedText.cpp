// The text typed into the in-place editor across a relayout. A new column width, a font or a
// field the dataset shows or hides lays the grid out again, and the layout reads the editor's
// cell afresh from the record: the text the user typed and has not posted would go. The
// relayouts take it at their outermost begin and give it back at their outermost end.
#include "grid/control/DBGrid.h"
#include "platform/grids/InplaceEdit.h"

namespace VnDBGrids {

void TVnCustomDBGrid::BeginKeepTypedText() {
  if (FKeepTypedTextDepth++ == 0) FKeptTypedText = TakeTypedText();
}

void TVnCustomDBGrid::EndKeepTypedText() {
  if (FKeepTypedTextDepth == 0 || --FKeepTypedTextDepth > 0) return;
  const TTypedText typed = std::move(FKeptTypedText);
  FKeptTypedText = TTypedText();
  RestoreTypedText(typed);
}

TVnCustomDBGrid::TTypedText TVnCustomDBGrid::TakeTypedText() {
  TTypedText typed;
  TDataSet* dataSet = FDataLink->DataSet();
  if (!dataSet || !FDataLink->IsModified() || FEditColumnId < 0) return typed;
  if (dataSet->State() != dsEdit && dataSet->State() != dsInsert) return typed;
  typed.Pending = true;
  typed.State = dataSet->State();
  typed.Edit = dataSet->EditsBegun();
  typed.Text = FEditText;
  typed.ColumnId = FEditColumnId;
  if (TInplaceEdit* editor = InplaceEditor()) {
    typed.SelStart = editor->SelStart();
    typed.SelLength = editor->SelLength();
  }
  return typed;
}

void TVnCustomDBGrid::RestoreTypedText(const TTypedText& typed) {
  if (!typed.Pending || ComponentState().Contains(csDestroying)) return;
  // A post or a cancel inside the relayout settled the edit (the post wrote the text), and the
  // text belongs to no record edited after it.
  TDataSet* dataSet = FDataLink->DataSet();
  if (!dataSet || dataSet->State() != typed.State || dataSet->EditsBegun() != typed.Edit) return;
  auto* column = static_cast<TVnColumn*>(FColumns->FindItemID(typed.ColumnId));
  if (!column || !column->Field()) return;  // the column went, and with it the cell
  // GAP: a relayout that takes the cell from under the editor (a field before it hidden) drops
  // the typed text; writing it into its field is left out until long sessions run clean with it.
  if (!EditorMode() || SelectedColumn() != column) return;
  // The editor is placed on its cell again (the layout may have let go of it), then shows the
  // typed text.
  InvalidateEditor();
  TInplaceEdit* editor = InplaceEditor();
  if (!editor || !editor->Visible()) return;
  if (editor->Text() != typed.Text) {
    editor->SetText(typed.Text);
    editor->SetSelStart(typed.SelStart);
    editor->SetSelLength(typed.SelLength);
  }
  FEditText = typed.Text;
  FEditColumnId = typed.ColumnId;
  FDataLink->Modified();
}

}  // namespace VnDBGrids
