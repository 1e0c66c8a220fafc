// TVnDBDataEditor's input: focus with its alignment switch, committing on leaving, the mouse,
// the keys that post, restore or step, and the clipboard.
#include "editors/VnDBEditor.h"
#include "platform/db/Fields.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keys.h"

namespace VnDBEditor {

// ---- Focus ----

void TVnDBDataEditor::WMSetFocus(TWMSetFocus& message) {
  Inherited(message);
  if (FAligning || TCustomEdit::Alignment() == taLeftJustify) return;
  FAligning = true;
  auto done = Finally([this] { FAligning = false; });
  FAlignment = TCustomEdit::Alignment();
  // Text is edited left-aligned; the alignment comes back when the editor is left.
  if (!FDataLink->ReadOnly() && !GetWindowListButton()) {
    TCustomEdit::SetAlignment(taLeftJustify);
    SelectAll();
  }
}

void TVnDBDataEditor::CMEnter(TCMEnter& message) {
  if (FAligning) return;
  SetFocused(true);
  Inherited(message);
  if (GetKeyState(VK_LBUTTON) < 0 && FEditorStyle == edsDropDownList) SelectAll();
}

void TVnDBDataEditor::CMGetDataLink(TMessage& message) { message.Result = reinterpret_cast<LRESULT>(FDataLink); }

void TVnDBDataEditor::CMExit(TCMExit& message) {
  if (FAligning) return;
  SetSelStart(0);
  SetSelLength(0);
  // A write that fails keeps the focus here, all text selected, and the error goes on.
  auto keepFocus = [this] {
    SelectAll();
    if (CanFocus()) SetFocus();
  };
  if (HasDataSource()) {
    try {
      UpdateEditor();
      FDataLink->UpdateRecord();
    } catch (...) {
      keepFocus();
      throw;
    }
    SetFocused(false);
    CheckCursor();
    if (OnExit) OnExit(this);
    return;
  }
  try {
    UpdateEditor();
    ValidateEdit();
  } catch (...) {
    if (IsMasked()) keepFocus();
    throw;
  }
  Inherited(message);
  SetFocused(false);
  if (FAlignment != taLeftJustify) {
    TCustomEdit::SetAlignment(FAlignment);
    FAlignment = taLeftJustify;
  }
}

// ---- Mouse ----

void TVnDBDataEditor::WMLButtonDown(TWMLButtonDown& message) {
  const bool listStyle = FEditorStyle == edsDropDownList;
  if (listStyle && OverButton(TPoint(message.XPos(), message.YPos()))) {
    SetSelStart(Length(ShownText()));
    SetSelLength(0);
  }
  auto alive = AliveToken();
  Inherited(message);
  if (!*alive) return;
  if (!listStyle && SelStart() == Length(ShownText())) Deselect();
}

// ---- Keys ----

void TVnDBDataEditor::KeyDown(Word& key, TShiftState shift) {
  if (FEditorStyle == edsDropDownList && !shift.Contains(ssAlt) &&
      (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT)) {
    const bool forward = key == VK_DOWN || key == VK_NEXT;
    const bool byPage = key == VK_PRIOR || key == VK_NEXT;
    if (SelectNextItem(forward, byPage)) {
      key = 0;
      return;
    }
  }
  inherited::KeyDown(key, shift);
  if (key == 0 || !HasDataSource()) return;
  const bool shiftInsert = key == VK_INSERT && shift.Contains(ssShift);
  if ((key == VK_DELETE || shiftInsert) && !FDataLink->Edit()) key = 0;
}

void TVnDBDataEditor::KeyPress(Char& key) {
  // Keys that would change a field the dataset cannot edit are dropped without a beep.
  const bool changing = key == 8 || key == 22 || key == 24 || key >= 32;
  if (HasDataSource() && changing && !FDataLink->Edit()) {
    key = 0;
    return;
  }
  // The grid editor's completion first; typed characters then meet the field's check
  // (InsertChars).
  inherited::KeyPress(key);
  switch (key) {
    case 13:
    case 10:
      UpdateEditor();
      try {
        UpdateRecord();
      } catch (...) {
        // Refused (the user is shown why): the text stays, selected for correction.
        SelectAll();
        throw;
      }
      SelectAll();
      key = 0;
      break;
    case 1:
      SelectAll();
      key = 0;
      break;
    case 27:
      if (HasDataSource()) FDataLink->Reset();
      SelectAll();
      key = 0;
      break;
    default: break;
  }
}

bool TVnDBDataEditor::InsertChars(std::u32string chars, bool typing) {
  TField* field = HasDataSource() ? Field() : nullptr;
  if (typing && field)
    for (const char32_t c : chars)
      if (c >= 32 && !field->IsValidChar(static_cast<Char>(c))) {
        MessageBeep(0);
        return false;
      }
  return inherited::InsertChars(std::move(chars), typing);
}

// ---- Clipboard and undo ----

void TVnDBDataEditor::WMClear(TMessage& message) {
  if (MayEditField()) Inherited(message);
}

void TVnDBDataEditor::WMCut(TMessage& message) {
  if (MayEditField()) Inherited(message);
}

void TVnDBDataEditor::WMPaste(TMessage& message) {
  if (MayEditField()) Inherited(message);
}

void TVnDBDataEditor::WMUndo(TMessage& message) {
  if (MayEditField()) Inherited(message);
}

}  // namespace VnDBEditor
