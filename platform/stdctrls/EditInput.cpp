// What the keyboard and the mouse do in an edit.
#include <algorithm>

#include "platform/stdctrls/Edit.h"
#include "platform/ui/Application.h"

namespace vcl {

void TCustomEdit::MoveLines(Integer delta, bool extend) {
  const Integer caret = FBuffer.Caret();
  const Integer line = RowOf(caret);
  const Integer target = std::clamp(line + delta, 0, RowCount() - 1);
  // A negative FCaretX means no column is remembered; KeyDown sets it to -1 after any key other
  // than the vertical moves and bare Shift or Ctrl.
  if (FCaretX < 0) FCaretX = PosFromChar(caret).X;
  const TRect r = FormattingRect();
  // Rows are drawn from FTopLine, so the target row's y is its distance from the top row times the
  // row height.
  const Integer y = r.Top + (target - FTopLine) * LineHeight();
  const Integer wanted = FCaretX;
  // CharFromPos reads lines from FTopLine: aim inside the target line.
  const Integer pos = target == line && delta != 0 ? (delta < 0 ? 0 : FBuffer.Size()) : CharFromPos(TPoint(wanted, y));
  FBuffer.MoveCaret(pos, extend);
  CaretMoved();
  // Set again after CaretMoved so that repeated Up or Down presses keep aiming at the same x.
  FCaretX = wanted;
}

void TCustomEdit::KeyDown(Word& key, TShiftState shift) {
  inherited::KeyDown(key, shift);
  // A key that an ancestor handler set to zero is treated as consumed.
  if (key == 0) return;
  const bool extend = shift.Contains(ssShift);
  const bool ctrl = shift.Contains(ssCtrl);
  const Integer caret = FBuffer.Caret();
  const Integer line = RowOf(caret);
  const bool keepsColumn = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
  // In a row drawn in another order than it is stored (runs read right to left), the arrows
  // move the caret the way they point.
  const TRowLayout layout = key == VK_LEFT || key == VK_RIGHT ? RowLayout(line) : TRowLayout();
  // Slot is filled only for a row whose drawn order differs from its stored order, so plain rows
  // and Ctrl+arrow use the logical moves below.
  const bool visualStep = !ctrl && !layout.Slot.empty();
  if (visualStep) {
    const Integer start = RowStart(line), towards = key == VK_RIGHT ? 1 : -1;
    auto x = [&](Integer pos) { return layout.CaretX[static_cast<size_t>(pos - start)]; };
    Integer target = caret;
    if (!extend && FBuffer.SelLength() > 0) {
      const Integer a = FBuffer.SelStart(), b = a + FBuffer.SelLength();
      const bool bothInRow = a >= start && b <= start + static_cast<Integer>(layout.CaretX.size()) - 1;
      // With a selection, the caret collapses to the end whose x lies the way the key points, if
      // both ends are in this row; otherwise it goes to the selection start.
      target = bothInRow && (x(b) - x(a)) * towards > 0 ? b : a;
    } else {
      const Integer last = start + static_cast<Integer>(layout.CaretX.size()) - 1;
      // Steps to the stored neighbour whose caret x lies in the key's direction: inside a
      // right-to-left run x(caret+1) is left of x(caret), so Right takes caret-1.
      if (caret < last && (x(caret + 1) - x(caret)) * towards > 0) target = caret + 1;
      else if (caret > start && (x(caret - 1) - x(caret)) * towards > 0) target = caret - 1;
    }
    MoveCaretTo(target, extend);
  }
  // After a visual step the switch receives 0, so no case runs.
  switch (visualStep ? 0 : key) {
    case VK_LEFT:
      if (!extend && FBuffer.SelLength() > 0 && !ctrl) MoveCaretTo(FBuffer.SelStart(), false);
      else MoveCaretTo(ctrl ? FBuffer.WordLeft(caret) : caret - 1, extend);
      break;
    case VK_RIGHT:
      if (!extend && FBuffer.SelLength() > 0 && !ctrl) MoveCaretTo(FBuffer.SelStart() + FBuffer.SelLength(), false);
      else {
        Integer next = caret + 1;
        // From a CR, caret+1 would fall between the CR and LF and be clamped back to caret, so the
        // step covers both.
        if (caret + 1 < FBuffer.Size() && FBuffer.Chars()[caret] == U'\r' && FBuffer.Chars()[caret + 1] == U'\n')
          next = caret + 2;
        MoveCaretTo(ctrl ? FBuffer.WordRight(caret) : next, extend);
      }
      break;
    case VK_HOME:
      MoveCaretTo(ctrl || !FMultiline ? 0 : RowStart(line), extend);
      break;
    case VK_END:
      MoveCaretTo(ctrl || !FMultiline ? FBuffer.Size() : RowEnd(line), extend);
      break;
    case VK_UP:
    case VK_DOWN:
      if (FMultiline) MoveLines(key == VK_UP ? -1 : 1, extend);
      break;
    case VK_PRIOR:
    case VK_NEXT:
      if (FMultiline) {
        // A page is the number of rows that fit the formatting rectangle, at least one: a height
        // of 100 with rows of 16 gives 6.
        const Integer page = std::max(1, FormattingRect().Height() / LineHeight());
        MoveLines(key == VK_PRIOR ? -page : page, extend);
      }
      break;
    case VK_DELETE:
      // Shift+Delete cuts, Ctrl+Insert copies and Shift+Insert pastes.
      if (extend && !ctrl) CutToClipboard();
      else DeleteChars(false, ctrl);
      break;
    case VK_INSERT:
      if (ctrl && !extend) CopyToClipboard();
      else if (extend && !ctrl) PasteFromClipboard();
      break;
    default:
      break;
  }
  if (!keepsColumn && key != VK_SHIFT && key != VK_CONTROL) FCaretX = -1;
}

void TCustomEdit::KeyPress(Char& key) {
  inherited::KeyPress(key);
  switch (key) {
    case 0: return;
    case 1: SelectAll(); return;            // Ctrl+A
    case 3: CopyToClipboard(); return;      // Ctrl+C
    case 22: PasteFromClipboard(); return;  // Ctrl+V
    case 24: CutToClipboard(); return;      // Ctrl+X
    case 26: Undo(); return;                // Ctrl+Z
    case 8: DeleteChars(true, false); return;
    case 127: DeleteChars(true, true); return;  // Ctrl+Backspace
    case 13:
      // Enter inserts CR LF as its own undo step, while a tab continues a typing run.
      if (FMultiline && FWantReturns) InsertChars(U"\r\n", false);
      return;
    case 9:
      if (FMultiline && FWantTabs) InsertChars(U"\t", true);
      return;
    default:
      break;
  }
  if (key < 32) return;
  // The beep sounds only when the insert failed and the edit cannot be modified; other control
  // characters were dropped above.
  if (!InsertChars(std::u32string(1, key), true) && !EditCanModify()) MessageBeep(0);
}

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft) {
    if (!Focused() && CanFocus()) {
      // The token lets the handler stop at once if the control did not survive SetFocus.
      auto alive = AliveToken();
      FMouseFocusing = true;
      SetFocus();
      if (!*alive) return;
      FMouseFocusing = false;
    }
    // A double click leaves the caret where the first press put it; DblClick then selects the word
    // there.
    if (!shift.Contains(ssDouble)) {
      MoveCaretTo(CharFromPos(TPoint(x, y)), shift.Contains(ssShift));
      FSelecting = true;
    }
  }
  inherited::MouseDown(button, shift, x, y);
}

void TCustomEdit::MouseMove(TShiftState shift, Integer x, Integer y) {
  if (FSelecting && shift.Contains(ssLeft)) {
    const TRect r = FormattingRect();
    // Above or below the text: scroll a line that way.
    if (FMultiline && y < r.Top && FTopLine > 0) --FTopLine;
    if (FMultiline && y >= r.Bottom) ++FTopLine;
    FTopLine = std::clamp(FTopLine, 0, std::max(0, RowCount() - 1));
    FBuffer.MoveCaret(CharFromPos(TPoint(x, y)), true);
    CaretMoved();
  }
  inherited::MouseMove(shift, x, y);
}

void TCustomEdit::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft) FSelecting = false;
  inherited::MouseUp(button, shift, x, y);
}

void TCustomEdit::DblClick() {
  Integer start, end;
  // The caret was placed by the preceding MouseDown, so this selects the word under the click.
  FBuffer.WordAt(FBuffer.Caret(), start, end);
  FBuffer.Select(start, end);
  FSelecting = false;
  CaretMoved();
  inherited::DblClick();
}

}  // namespace vcl
