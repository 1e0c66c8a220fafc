// TInplaceEdit: the grid's cell editor; it loads from the grid, hands every change back and
// passes the keys that leave the cell to the grid.
#include <algorithm>

#include "platform/grids/InplaceEdit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/WindowStyles.h"

namespace vcl {

// Edits the grid's current cell in place. UpdateContents loads the text, mask and length limit
// from the grid; Change sends each edit back through UpdateText; and Move, UpdateLoc and Hide
// place the editor over the cell. Key, mouse-wheel and double-click input goes to the grid first,
// and the grid decides which keys leave the cell and which edits are allowed. With FGrid null,
// every handler falls back to the plain mask edit. FLoading is set while contents load, so the
// loaded text is not echoed back to the grid.
TInplaceEdit::TInplaceEdit(TComponent* owner) : TCustomMaskEdit(owner) {
  SetParentCtl3D(false);
  SetCtl3D(false);
  SetTabStop(false);
  SetBorderStyle(bsNone);
  SetDoubleBuffered(false);
  // Multi-line, so that cell texts with line breaks show and edit as lines; the keys that
  // would move between lines in a plain memo go to the grid (KeyDown).
  SetMultiline(true);
  FVisible = false;
}

void TInplaceEdit::PasteFromClipboard() {
  if (!Clipboard()->HasFormat(CF_TEXT)) return;
  String text = Clipboard()->AsText();
  // One trailing break is dropped, so "a\r\n" pastes as "a" and "a\n\n" as "a\n".
  if (text.ends_with("\r\n"))
    text.resize(text.size() - 2);
  else if (text.ends_with('\n') || text.ends_with('\r'))
    text.pop_back();
  InsertChars(ToUtf32(text), false);
}

void TInplaceEdit::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  // Cleared after the inherited params, so the window gets no border.
  params.Style &= ~WS_BORDER;
}

void TInplaceEdit::UpdateContents() {
  if (!FGrid) return;
  FLoading = true;
  // The guard resets FLoading however the function leaves, including by an exception.
  struct TDone {
    bool& flag;
    ~TDone() { flag = false; }
  } done{FLoading};
  // The text is emptied before the mask changes, so the old cell's text is never held under the
  // new mask.
  SetText("");
  SetEditMask(FGrid->GetEditMask(FGrid->Col(), FGrid->Row()));
  SetText(FGrid->GetEditText(FGrid->Col(), FGrid->Row()));
  // A negative limit from the grid becomes 0.
  SetMaxLength(std::max(0, FGrid->GetEditLimit()));
}

void TInplaceEdit::InternalMove(const TRect& loc, bool redraw) {
  if (loc.IsEmpty()) {
    Hide();
    return;
  }
  // A first showing always repaints, while UpdateLoc skips the repaint for an editor that is
  // already visible.
  if (redraw || !Visible()) Invalidate();
  SetBounds(loc.Left, loc.Top, loc.Width(), loc.Height());
  if (!Visible()) SetVisible(true);
  BringToFront();
  BoundsChanged();
  // The editor takes the focus only when the grid has it.
  if (FGrid && FGrid->Focused() && CanFocus() && HandleAllocated()) SetFocus();
}

void TInplaceEdit::Move(const TRect& loc) { InternalMove(loc, true); }

void TInplaceEdit::UpdateLoc(const TRect& loc) { InternalMove(loc, false); }

bool TInplaceEdit::PosEqual(const TRect& rect) { return Visible() && BoundsRect() == rect; }

void TInplaceEdit::Hide() {
  if (!Visible()) return;
  const bool hadFocus = Focused();
  // Focus returns to the grid only if the editor held it and the grid's window is visible and can
  // take focus.
  if (hadFocus && FGrid && FGrid->CanFocus() && FGrid->HandleAllocated() && IsWindowVisible(FGrid->Handle()))
    FGrid->SetFocus();
  SetVisible(false);
}

void TInplaceEdit::BoundsChanged() {
  if (!HandleAllocated()) return;
  // The text area is inset 2 pixels from the left, top and right. EM_SETRECTNP sets it without
  // repainting, and then the caret is scrolled into view.
  TRect r(2, 2, Width() - 2, Height());
  Perform(EM_SETRECTNP, 0, &r);
  Perform(EM_SCROLLCARET);
}

void TInplaceEdit::Change() {
  inherited::Change();
  // Every change reaches the grid at once, so the cell follows the typing.
  if (FGrid && !FLoading) FGrid->UpdateText();
}

bool TInplaceEdit::EditCanModify() { return FGrid ? FGrid->CanEditModify() : true; }

void TInplaceEdit::KeyDown(Word& key, TShiftState shift) {
  if (!FGrid) {
    inherited::KeyDown(key, shift);
    return;
  }
  auto sendToGrid = [&] {
    FGrid->KeyDown(key, shift);
    key = 0;
  };
  auto gridEvent = [&] {
    if (FGrid->OnKeyDown) FGrid->OnKeyDown(FGrid, key, shift);
  };
  // With goAlwaysShowEditor the arrows leave the cell once the caret is at the text's end.
  const bool forwardMovement = FGrid->Options().Contains(goAlwaysShowEditor);
  const bool ctrl = shift.Contains(ssCtrl);
  const Integer length = static_cast<Integer>(Length(Text()));
  const Integer selStart = SelStart(), selEnd = SelStart() + SelLength();
  const bool leftSide = selStart == 0 && (selEnd == 0 || selEnd == length);
  // For the text "abc", a caret at 0 is leftSide, a caret at 3 is rightSide, and a full selection
  // is both.
  const bool rightSide = (selStart == 0 || selEnd == selStart) && selEnd == length;
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_ESCAPE: sendToGrid(); break;
    case VK_INSERT:
      // Insert alone goes to the grid. Shift+Insert is dropped when the cell cannot be modified.
      if (shift.Empty())
        sendToGrid();
      else if (shift == TShiftState{ssShift} && !FGrid->CanEditModify())
        key = 0;
      break;
    case VK_LEFT:
    case VK_HOME:
      if (forwardMovement && (ctrl || leftSide)) sendToGrid();
      break;
    case VK_RIGHT:
    case VK_END:
      if (forwardMovement && (ctrl || rightSide)) sendToGrid();
      break;
    case VK_F2:
      gridEvent();
      // If the grid's OnKeyDown left F2 untouched, the selection is dropped and the key goes no
      // further.
      if (key == VK_F2) {
        Deselect();
        return;
      }
      break;
    case VK_TAB:
      if (!shift.Contains(ssAlt)) sendToGrid();
      break;
    case VK_DELETE:
      // Ctrl+Delete goes to the grid. Plain Delete is dropped for a cell that cannot be modified.
      if (ctrl)
        sendToGrid();
      else if (!FGrid->CanEditModify())
        key = 0;
      break;
    default: break;
  }
  // A key still set reaches the grid's OnKeyDown, and then the edit if the handler did not clear
  // it.
  if (key != 0) {
    gridEvent();
    if (key != 0) inherited::KeyDown(key, shift);
  }
}

void TInplaceEdit::KeyPress(Char& key) {
  if (!FGrid) {
    inherited::KeyPress(key);
    return;
  }
  // The grid's KeyPress may free the editor, so the token shows whether this object still exists.
  auto alive = AliveToken();
  FGrid->KeyPress(key);
  if (!*alive) return;
  // Printable characters pass only if the grid accepts them for the cell.
  if (key >= 32 && !FGrid->CanEditAcceptKey(key)) key = 0;
  switch (key) {
    // Tab (9) and Escape (27) are handled as keys in KeyDown, so their characters are dropped
    // here.
    case 9:
    case 27: key = 0; break;
    // Enter (13) toggles between selecting the whole text and deselecting it.
    case 13:
      if (SelStart() == 0 && SelLength() == static_cast<Integer>(Length(Text())))
        Deselect();
      else
        SelectAll();
      key = 0;
      break;
    default:
      // These codes change the text, so they are dropped when the cell cannot be modified.
      if ((key == 8 || key == 22 || key == 24 || key >= 32) && !FGrid->CanEditModify()) key = 0;
      break;
  }
  if (key != 0) inherited::KeyPress(key);
}

void TInplaceEdit::KeyUp(Word& key, TShiftState shift) {
  // The grid sees the key first and can stop it by clearing it.
  if (FGrid) FGrid->KeyUp(key, shift);
  if (key != 0) inherited::KeyUp(key, shift);
}

void TInplaceEdit::DblClick() {
  if (FGrid) FGrid->DblClick();
}

bool TInplaceEdit::DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) {
  return FGrid ? FGrid->DoMouseWheel(shift, wheelDelta, mousePos) : inherited::DoMouseWheel(shift, wheelDelta, mousePos);
}

void TInplaceEdit::WMGetDlgCode(TWMGetDlgCode& message) {
  Inherited(message);
  // Tab and the dialog keys stay the form's unless the grid takes Tab itself.
  message.Result &= ~DLGC_WANTALLKEYS;
  message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
  // Tab is requested only when the grid itself moves between cells with it.
  if (FGrid && FGrid->Options().Contains(goTabs)) message.Result |= DLGC_WANTTAB;
}

}  // namespace vcl
