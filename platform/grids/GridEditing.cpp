// Editing: the in-place editor's life (created on first use, loaded from the grid's hooks,
// placed over the current cell, its text handed back on every change) and the hooks a
// descendant answers; plus the focus and font reactions that concern the editor.
#include "platform/grids/CustomGrid.h"
#include "platform/grids/InplaceEdit.h"
#include "platform/rtl/Component.h"

namespace vcl {

TInplaceEdit* TCustomGrid::CreateEditor() { return TInplaceEdit::Create(this); }

bool TCustomGrid::CanEditShow() {
  const bool active = Focused() || (FInplaceEdit && FInplaceEdit->Focused());
  // The intersection with {goRowSelect, goEditing} equals {goEditing} only when editing is on and
  // row select is off. Editor mode, run time, a window handle, and either goAlwaysShowEditor or
  // focus on the grid or its editor are needed as well.
  return (FOptions * TGridOptions{goRowSelect, goEditing}) == TGridOptions{goEditing} && FEditorMode &&
         !ComponentState().Contains(csDesigning) && HandleAllocated() &&
         (FOptions.Contains(goAlwaysShowEditor) || active);
}

// Set by UpdateEdit each time a cell is loaded: a negative GetEditLimit turns modification off for
// that cell.
bool TCustomGrid::CanEditModify() { return FCanEditModify; }

bool TCustomGrid::CanEditAcceptKey(Char) { return true; }

String TCustomGrid::GetEditText(Integer, Integer) { return String(); }

void TCustomGrid::SetEditText(Integer, Integer, const String&) {}

String TCustomGrid::GetEditMask(Integer, Integer) { return String(); }

Integer TCustomGrid::GetEditLimit() { return 0; }

void TCustomGrid::SetEditorMode(bool value) {
  if (value)
    ShowEditor();
  else
    HideEditor();
}

void TCustomGrid::ShowEditor() {
  FEditorMode = true;
  UpdateEdit();
}

void TCustomGrid::HideEditor() {
  FEditorMode = false;
  HideEdit();
}

void TCustomGrid::InvalidateEditor() {
  // Forgetting the loaded cell makes UpdateEdit treat the current cell as new, so the editor
  // reloads even when the cursor has not moved.
  FInplaceCol = -1;
  FInplaceRow = -1;
  UpdateEdit();
}

void TCustomGrid::UpdateEdit() {
  if (!CanEditShow()) return;
  // Records the cell being edited, pulls its text through the hooks, and keeps that text as
  // FEditOriginal for Escape to restore. It then re-reads the limit and selects all the text.
  auto load = [this] {
    FInplaceCol = FCurrent.X;
    FInplaceRow = FCurrent.Y;
    FInplaceEdit->UpdateContents();
    FEditOriginal = FInplaceEdit->Text();
    FCanEditModify = GetEditLimit() >= 0;
    FInplaceEdit->SelectAll();
  };
  if (!FInplaceEdit) {
    FInplaceEdit = CreateEditor();
    FInplaceEdit->SetGrid(this);
    FInplaceEdit->SetParent(this);
    load();
  } else if (FCurrent.X != FInplaceCol || FCurrent.Y != FInplaceRow) {
    HideEdit();
    load();
  }
  // Asked again because the hooks run above may change the conditions. The editor is placed over
  // the current cell on every call, so it follows scrolling too.
  if (CanEditShow()) FInplaceEdit->Move(CellRect(FCurrent.X, FCurrent.Y));
}

void TCustomGrid::UpdateText() {
  // A cell that left the grid (the grid shrank under the editor) takes no text.
  if (FInplaceEdit && FInplaceCol >= 0 && FInplaceRow >= 0 && FInplaceCol < FColCount && FInplaceRow < FRowCount)
    SetEditText(FInplaceCol, FInplaceRow, FInplaceEdit->Text());
}

void TCustomGrid::HideEdit() {
  if (!FInplaceEdit) return;
  // The destructor runs after UpdateText even if SetEditText throws, so the editor is always
  // hidden and the loaded cell always cleared.
  struct THide {
    TCustomGrid* grid;
    ~THide() {
      grid->FInplaceCol = -1;
      grid->FInplaceRow = -1;
      if (grid->FInplaceEdit) grid->FInplaceEdit->Hide();
    }
  } hide{this};
  UpdateText();
}

void TCustomGrid::WMSetFocus(TWMSetFocus& message) {
  Inherited(message);
  // Focus arriving from the grid's own editor changes nothing. Any other arrival repaints the
  // selection and restores the editor.
  if (!FInplaceEdit || !FInplaceEdit->HandleAllocated() || message.FocusedWnd() != FInplaceEdit->Handle()) {
    InvalidateRect(Selection());
    UpdateEdit();
  }
}

void TCustomGrid::WMKillFocus(TWMKillFocus& message) {
  Inherited(message);
  InvalidateRect(Selection());
}

void TCustomGrid::CMFontChanged(TMessage& message) {
  // The editor takes the grid's font before the base handling runs.
  if (FInplaceEdit) FInplaceEdit->SetFont(Font());
  Inherited(message);
}

void TCustomGrid::CMShowingChanged(TMessage& message) {
  Inherited(message);
  if (Showing()) UpdateScrollRange();
}

void TCustomGrid::CMCtl3DChanged(TMessage& message) {
  Inherited(message);
  InvalidateGrid();
}

}  // namespace vcl
