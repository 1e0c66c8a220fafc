// TVnDBEditor and TVnDBColumn: the setters of the properties they publish, which apply only
// while no grid or data source supplies the value, and the rules of what goes to form files.
#include "editors/VnDBEditor.h"

namespace VnDBEditor {

// ---- TVnDBEditor ----

void TVnDBEditor::SetAlignment(TAlignment value) {
  // Outside that case the call is ignored, so the alignment stays whatever the grid or the field
  // supplies.
  if (!DBGrid() && !HasDataSource()) TCustomEdit::SetAlignment(value);
}

void TVnDBEditor::SetEditMask(const TEditMask& value) {
  if (!DBGrid() && !HasDataSource()) TCustomMaskEdit::SetEditMask(value);
}

void TVnDBEditor::SetEditText(const String& value) {
  if (!DBGrid() && !HasDataSource()) TVnDBCustomEditor::SetEditText(value);
}

void TVnDBEditor::SetText(const String& value) {
  if (!DBGrid() && !HasDataSource()) TVnDBCustomEditor::SetText(value);
}

// Only a grid blocks this; with just a data source the value still reaches the data link's
// read-only switch.
void TVnDBEditor::SetReadOnly(bool value) {
  if (!DBGrid()) TVnDBDataEditor::SetReadOnly(value);
}

// Nothing is written while a grid or data source supplies the alignment, nor for the default left
// justification.
bool TVnDBEditor::IsAlignmentStored() { return !DBGrid() && !HasDataSource() && Alignment() != taLeftJustify; }

bool TVnDBEditor::IsEditMaskStored() { return !DBGrid() && !HasDataSource() && !EditMask().empty(); }

bool TVnDBEditor::IsTextStored() { return !DBGrid() && !HasDataSource() && !Text().empty(); }

// MaxLength is written only for an unmasked editor with a nonzero limit.
bool TVnDBEditor::IsMaxLengthStored() { return !IsMasked() && MaxLength() != 0; }

// ---- TVnDBColumn ----

void TVnDBColumn::SetAlignment(TAlignment value) {
  if (!DBGrid() && !HasDataSource()) TCustomEdit::SetAlignment(value);
}

void TVnDBColumn::SetEditMask(const TEditMask& value) {
  if (!DBGrid() && !HasDataSource()) TCustomMaskEdit::SetEditMask(value);
}

void TVnDBColumn::SetEditText(const String& value) {
  // TVnDBColumn derives from TVnDBLabeledEditor, so the text goes straight to TVnDBDataEditor
  // without TVnDBCustomEditor's own conversion.
  if (!DBGrid() && !HasDataSource()) TVnDBDataEditor::SetEditText(value);
}

void TVnDBColumn::SetText(const String& value) {
  if (!DBGrid() && !HasDataSource()) TVnDBDataEditor::SetText(value);
}

void TVnDBColumn::SetReadOnly(bool value) {
  if (!DBGrid()) TVnDBDataEditor::SetReadOnly(value);
}

// Empty text is never written, and nothing is written while a grid or data source supplies the
// value.
bool TVnDBColumn::IsTextStored() { return !DBGrid() && !HasDataSource() && !Text().empty(); }

}  // namespace VnDBEditor
