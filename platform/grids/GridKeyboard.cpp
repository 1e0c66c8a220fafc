// Keyboard navigation: arrows, Home and End, page keys, their Ctrl forms, Tab between cells
// (with goTabs), F2 and Enter for the editor, Escape to drop an edit, and typing that opens the
// editor. Shift with an arrow extends a range selection.
#include <algorithm>

#include "platform/grids/CustomGrid.h"
#include "platform/grids/InplaceEdit.h"

namespace vcl {

// The default accepts every key; a descendant returns false to swallow one.
bool TCustomGrid::CanGridAcceptKey(Word, TShiftState) { return true; }

Integer TCustomGrid::NextVisibleCol(Integer from, Integer step) const {
  Integer col = from;
  while (col >= FFixedCols && col < FColCount && IsColHidden(col)) col += step;
  if (col < FFixedCols || col >= FColCount) return -1;
  return col;
}

void TCustomGrid::KeyDown(Word& key, TShiftState shift) {
  inherited::KeyDown(key, shift);
  // A key that the base handling (including any key event) zeroed is already consumed.
  if (key == 0) return;
  if (!CanGridAcceptKey(key, shift)) {
    key = 0;
    return;
  }
  // Right-to-left alignment flips which way the horizontal arrows go.
  const Integer rtlFactor = UseRightToLeftAlignment() ? -1 : 1;
  TGridCoord newCurrent = FCurrent, newTopLeft = FTopLeft;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  // A page is the number of fully visible cells beyond the top-left one, at least 1. Example:
  // top-left 2, last full 6 gives 4.
  const Integer pageWidth = std::max(1, info.Horz.LastFullVisibleCell - FTopLeft.X);
  const Integer pageHeight = std::max(1, info.Vert.LastFullVisibleCell - FTopLeft.Y);
  const bool rowSelect = FOptions.Contains(goRowSelect);
  Integer colStep = 0;  // the direction to look for a shown column in
  if (shift.Contains(ssCtrl)) {
    switch (key) {
      // Ctrl+Up and Ctrl+Down scroll by one row without moving the current cell.
      case VK_UP: --newTopLeft.Y; break;
      case VK_DOWN: ++newTopLeft.Y; break;
      case VK_LEFT:
        if (!rowSelect) {
          newCurrent.X -= pageWidth * rtlFactor;
          newTopLeft.X -= pageWidth * rtlFactor;
          colStep = -rtlFactor;
        }
        break;
      case VK_RIGHT:
        if (!rowSelect) {
          newCurrent.X += pageWidth * rtlFactor;
          newTopLeft.X += pageWidth * rtlFactor;
          colStep = rtlFactor;
        }
        break;
      // Ctrl+PgUp and Ctrl+PgDn jump to the top and the last fully visible row of the current
      // view.
      case VK_PRIOR: newCurrent.Y = FTopLeft.Y; break;
      case VK_NEXT: newCurrent.Y = info.Vert.LastFullVisibleCell; break;
      case VK_HOME:
        newCurrent = {FFixedCols, FFixedRows};
        colStep = 1;
        break;
      case VK_END:
        newCurrent = {FColCount - 1, FRowCount - 1};
        colStep = -1;
        break;
      default: break;
    }
  } else {
    switch (key) {
      case VK_UP: --newCurrent.Y; break;
      case VK_DOWN: ++newCurrent.Y; break;
      case VK_LEFT:
        // With row select there is no current column to move, so Left and Right scroll instead.
        if (rowSelect)
          newTopLeft.X -= rtlFactor;
        else {
          newCurrent.X -= rtlFactor;
          colStep = -rtlFactor;
        }
        break;
      case VK_RIGHT:
        if (rowSelect)
          newTopLeft.X += rtlFactor;
        else {
          newCurrent.X += rtlFactor;
          colStep = rtlFactor;
        }
        break;
      case VK_NEXT:
        newCurrent.Y += pageHeight;
        newTopLeft.Y += pageHeight;
        break;
      case VK_PRIOR:
        newCurrent.Y -= pageHeight;
        newTopLeft.Y -= pageHeight;
        break;
      case VK_HOME:
        if (rowSelect)
          newCurrent.Y = FFixedRows;
        else {
          newCurrent.X = FFixedCols;
          colStep = 1;
        }
        break;
      case VK_END:
        if (rowSelect)
          newCurrent.Y = FRowCount - 1;
        else {
          newCurrent.X = FColCount - 1;
          colStep = -1;
        }
        break;
      case VK_TAB:
        if (!shift.Contains(ssAlt) && FOptions.Contains(goTabs)) {
          const bool backward = shift.Contains(ssShift);
          // One full round at most: stop at a tab stop that is shown, or back where we began.
          for (Integer guard = 0; guard < FColCount * 2 + 2; ++guard) {
            if (backward) {
              if (--newCurrent.X < FFixedCols) {
                newCurrent.X = FColCount - 1;
                if (--newCurrent.Y < FFixedRows) newCurrent.Y = FRowCount - 1;
              }
            } else if (++newCurrent.X >= FColCount) {
              newCurrent.X = FFixedCols;
              if (++newCurrent.Y >= FRowCount) newCurrent.Y = FFixedRows;
            }
            if ((TabStops(newCurrent.X) && !IsColHidden(newCurrent.X)) || newCurrent.X == FCurrent.X) break;
          }
          shift.Exclude(ssShift);  // Shift+Tab moves, it does not extend
        }
        break;
      case VK_F2: SetEditorMode(true); break;
      case VK_ESCAPE:
        if (FEditorMode && FInplaceEdit) {
          // Drop the edit: the cell gets back the text it had when the editor opened.
          FInplaceEdit->SetText(FEditOriginal);
          FInplaceEdit->SelectAll();
          // Key is zeroed only when an edit was actually dropped; otherwise Escape passes on.
          if (!FOptions.Contains(goAlwaysShowEditor)) HideEditor();
          key = 0;
        }
        break;
      default: break;
    }
  }
  // The greatest top-left that still fills the view with the last cells. std::max keeps clamp's
  // lower bound from exceeding its upper bound when everything fits.
  const TGridCoord maxTopLeft = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, info);
  newTopLeft.X = std::clamp(newTopLeft.X, FFixedCols, std::max(FFixedCols, maxTopLeft.X));
  newTopLeft.Y = std::clamp(newTopLeft.Y, FFixedRows, std::max(FFixedRows, maxTopLeft.Y));
  if (!(newTopLeft == FTopLeft)) MoveTopLeft(newTopLeft.X, newTopLeft.Y);
  // The current cell is kept inside the non-fixed cells, whatever the key produced.
  newCurrent.X = std::clamp(newCurrent.X, FFixedCols, FColCount - 1);
  newCurrent.Y = std::clamp(newCurrent.Y, FFixedRows, FRowCount - 1);
  // Landing on a hidden column: search on in the key's direction, then back the other way, and
  // stay on the old column if no shown one exists.
  if (colStep != 0 && IsColHidden(newCurrent.X)) {
    Integer col = NextVisibleCol(newCurrent.X, colStep);
    if (col < 0) col = NextVisibleCol(newCurrent.X, -colStep);
    newCurrent.X = col < 0 ? FCurrent.X : col;
  }
  // Shift held keeps the anchor, so the move extends a selection. Shift+Tab already cleared Shift
  // above.
  if (!(newCurrent == FCurrent)) FocusCell(newCurrent.X, newCurrent.Y, !shift.Contains(ssShift));
}

void TCustomGrid::KeyPress(Char& key) {
  inherited::KeyPress(key);
  // Enter toggles the editor unless it is always shown. The key is zeroed so it goes no further.
  if (key == '\r' && !FOptions.Contains(goAlwaysShowEditor)) {
    if (FEditorMode)
      HideEditor();
    else
      ShowEditor();
    key = 0;
  }
}

void TCustomGrid::KeyUp(Word& key, TShiftState shift) { inherited::KeyUp(key, shift); }

void TCustomGrid::WMGetDlgCode(TWMGetDlgCode& message) {
  // Arrows are always wanted; with row select, Tab and characters are left to the dialog.
  message.Result = DLGC_WANTARROWS;
  if (FOptions.Contains(goRowSelect)) return;
  if (FOptions.Contains(goTabs)) message.Result |= DLGC_WANTTAB;
  if (FOptions.Contains(goEditing)) message.Result |= DLGC_WANTCHARS;
}

void TCustomGrid::WMChar(TWMChar& message) {
  const Char ch = message.CharCode();
  // Typing a character (or Backspace) into a cell opens the editor, which takes the character.
  if (FOptions.Contains(goEditing) && (ch == 8 || ch >= 32) && ch != 127) {
    ShowEditor();
    // The original message is forwarded only if the editor actually came up with a window.
    if (FInplaceEdit && FInplaceEdit->Visible() && FInplaceEdit->HandleAllocated())
      FInplaceEdit->Perform(WM_CHAR, message.WParam, message.LParam);
    message.Result = 0;
    return;
  }
  Inherited(message);
}

}  // namespace vcl
