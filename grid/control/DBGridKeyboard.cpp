// The grid's keyboard: the current record and column follow the cursor keys, Ctrl reaches the
// ends and the visible edges, Tab runs through the cells across records, Insert and Delete
// change the dataset (Delete asks first), Escape drops what is pending, Enter and Space toggle
// check and expand boxes, and typing can filter the rows through the incremental search.
//
// In scroll-grid mode the grid counts the records itself and moves through its own MoveBy so
// that the window of records never passes the first or last one.
#include <climits>

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridSearchMatch.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/DBConsts.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace VnDBGrids {

namespace {

constexpr Integer kWholeWay = INT_MAX;  // a distance that reaches the first or last record

bool IsRowMovementKey(Word key) {
  return key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME || key == VK_UP || key == VK_DOWN;
}

bool ExactlyCtrl(TShiftState shift) { return shift == TShiftState{ssCtrl}; }

// The text without its last character (UTF-8).
String DropLastSearchChar(String text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
  return text;
}

// A record being inserted that nobody has typed into yet counts as no record: stepping off it
// drops it.
bool UntouchedInsert(TVnGridDataLink* link) {
  TDataSet* dataSet = link->DataSet();
  return dataSet->State() == dsInsert && !dataSet->Modified() && !link->IsModified();
}

}  // namespace

// ---- Steps of the key table ----

void TVnCustomDBGrid::KeyResetSelection(bool force) {
  if (!FOptions.Contains(dgMultiSelect)) return;
  if (force || !FOptions.Contains(dgAutoUnselectOff)) ClearSelection();
  FSelectionAnchor = TBookmark();
  FSelecting = false;
}

// With Shift a step extends the rows selection from its anchor, or shrinks it when it goes back
// toward the anchor (the row left gets back the state it had before the extension).
Integer TVnCustomDBGrid::KeyRowStep(bool select, Integer direction) {
  BeginSelect();
  auto close = Finally([this] { EndSelect(); });
  bool keep = false;
  const bool cellsAllowed = FMultiSelectOptions.Contains(msCells) && !FOptions.Contains(dgRowSelect);
  if (FOptions.Contains(dgMultiSelect) && FDataLink->Active() && (RowsSelection() || cellsAllowed)) {
    if (select && LastShiftState().Contains(ssShift)) {
      if (FSelecting) {
        keep = CompareRows() != -direction;
        if (!keep) FBookmarks->SetCurrentRowSelected(FSelectUnselect);
      } else {
        if (!RowsSelection()) {
          SetSelectionColumn(false);
          if (ColsSelection())
            InvalidateData();
          else
            SetSelectionBegCol(SelectedIndex());
        }
        CheckIsAnyColSelected();
        CheckIsAnchorSelected();
        FSelectUnselect =
            FOptions.Contains(dgAutoUnselectOff) && RowsSelection() && FBookmarks->CurrentRowSelected();
        FBookmarks->SetCurrentRowSelected(!FSelectUnselect);
        FSelecting = true;
        keep = true;
      }
    } else if (FMultiSelect != msCols) {
      KeyResetSelection(false);
    }
  }
  const Integer moved = MoveBy(direction, false);
  if (keep) FBookmarks->SetCurrentRowSelected(!FSelectUnselect);
  return moved;
}

Integer TVnCustomDBGrid::KeyNextRow(bool select, bool allowAppend) {
  Integer moved;
  if (UntouchedInsert(FDataLink)) {
    // The untouched new record at the end stays as it is: nothing to step to, nothing to append.
    if (FDataLink->Eof()) return 1;
    FDataLink->Cancel();
    moved = 1;
  } else {
    moved = KeyRowStep(select, 1);
  }
  if (allowAppend && !FOptions.Contains(dgAllowInsertOff) && FDataLink->Eof() && FDataLink->DataSet()->CanModify() &&
      !FReadOnly && FOptions.Contains(dgEditing)) {
    PerformDelayed();
    FDataLink->DataSet()->Append();
  }
  return moved;
}

Integer TVnCustomDBGrid::KeyPriorRow(bool select) {
  if (UntouchedInsert(FDataLink) && FDataLink->Eof()) {
    FDataLink->Cancel();
    return -1;
  }
  return KeyRowStep(select, -1);
}

// With Shift a step extends the columns selection (whole columns while no row is selected,
// else a block of cells).
void TVnCustomDBGrid::KeyColumnStep(Integer rawCol, Integer direction) {
  if (FDataLink->DataSet()->State() != dsBrowse) {
    MoveCol(rawCol, direction);
    return;
  }
  BeginSelect();
  auto close = Finally([this] { EndSelect(); });
  const bool noRows = FBookmarks->Count() == 0;
  if (FOptions.Contains(dgMultiSelect) && FDataLink->Active() && (noRows || FMultiSelectOptions.Contains(msCells))) {
    if (LastShiftState().Contains(ssShift)) {
      if (!ColsSelection() && (FMultiSelectOptions.Contains(msCols) || FMultiSelectOptions.Contains(msCells))) {
        SetSelectionColumn(FMultiSelectOptions.Contains(msCols) && noRows);
        SetSelectionBegCol(SelectedIndex());
      }
      MoveCol(rawCol, direction);
      SetSelectionEndCol(SelectedIndex());
      CheckIsAnyRowSelected();
      return;
    }
    if (FMultiSelect != msRows) KeyResetSelection(false);
  }
  MoveCol(rawCol, direction);
}

void TVnCustomDBGrid::KeyTab(bool forward) {
  BeginUpdate();
  auto end = Finally([this] { EndUpdate(); });
  const Integer firstCol = FIndicatorOffset + FFixedCols;
  const Integer start = Col();
  Integer aCol = start;
  // One round through the columns at most: back at the start means no other tab stop.
  for (Integer guard = 0; guard <= 2 * inherited::ColCount() + 2; ++guard) {
    aCol += forward ? 1 : -1;
    if (aCol >= inherited::ColCount()) {
      KeyNextRow(false, true);
      aCol = firstCol;
    } else if (aCol < firstCol) {
      KeyPriorRow(false);
      aCol = inherited::ColCount() - 1;
    }
    if (aCol == start) return;
    if (TabStops(aCol)) {
      MoveCol(aCol, 0);
      return;
    }
  }
}

bool TVnCustomDBGrid::KeyConfirmDelete() {
  if (!FOptions.Contains(dgConfirmDelete)) return true;
  const String& message = FBookmarks->Count() < 2 ? SDeleteRecordQuestion : SDeleteMultipleRecordsQuestion;
  return MessageDlg(message, mtConfirmation, TMsgDlgButtons{mbOK, mbCancel}, 0) != mrCancel;
}

void TVnCustomDBGrid::KeyHorzScroll(Integer code) {
  Perform(WM_HSCROLL, static_cast<WPARAM>(code), 0);
  Perform(WM_HSCROLL, SB_ENDSCROLL, 0);
}

// ---- KeyDown ----

void TVnCustomDBGrid::KeyDown(Word& key, TShiftState shift) {
  FLastShiftState = shift;
  FHintPause = 0;
  // The window's own handling fires OnKeyDown; the base grid's cell moves are replaced here.
  TCustomControl::KeyDown(key, shift);
  if (key == 0 || !FDataLink->Active() || !CanGridAcceptKey(key, shift)) return;
  if (UseRightToLeftAlignment()) {
    if (key == VK_LEFT)
      key = VK_RIGHT;
    else if (key == VK_RIGHT)
      key = VK_LEFT;
  }
  const bool extendedSelect = FOptions.Contains(dgMultiSelect) && FOptions.Contains(dgExtendedSelect);
  const bool rowsSelection = FMultiSelect == msRows || FMultiSelect == msCells;
  if (extendedSelect && rowsSelection && shift.Contains(ssShift) &&
      (key == VK_PRIOR || key == VK_NEXT ||
       (shift.Contains(ssCtrl) && (key == VK_END || key == VK_HOME || key == VK_UP || key == VK_DOWN)))) {
    BeginSelect();
    auto close = Finally([this] { EndSelect(); });
    KeyShiftExtension(key, shift);
    key = 0;
    return;
  }
  const bool handled = shift.Contains(ssCtrl) ? KeyCtrl(key, shift) : KeyPlain(key, shift);
  if (handled) key = 0;
}

// Shift with the page keys, or Ctrl+Shift with the vertical keys, moves through the rows one by
// one so that each row on the way is marked.
void TVnCustomDBGrid::KeyShiftExtension(Word key, TShiftState shift) {
  const Integer vrc = GetVisibleRowCount();
  const bool gridMode = ScrollGridMode();
  const bool tracking = gridMode && FOptionsExt.Contains(dgMouseTracking);
  // One step that goes on through the data link when the grid's own window is at its edge.
  auto step = [&](bool down) -> Integer {
    Integer moved = down ? KeyNextRow(true, false) : KeyPriorRow(true);
    if (moved == 0 && tracking && FDataLink->MoveBy(down ? 1 : -1) != 0)
      moved = down ? KeyNextRow(true, false) : KeyPriorRow(true);
    return moved;
  };
  auto atEdge = [&](bool down) { return down ? FDataLink->Eof() : FDataLink->Bof(); };
  auto repeat = [&](bool down, Integer times) {
    for (Integer i = 0; i < times; ++i) {
      if (!gridMode && atEdge(down)) return;
      if (step(down) == 0 && gridMode) return;
    }
  };
  switch (key) {
    case VK_PRIOR: repeat(false, vrc); break;
    case VK_NEXT: repeat(true, vrc); break;
    case VK_UP:
      if (gridMode)
        repeat(false, 1);
      else
        repeat(false, FDataLink->ActiveRecord());
      break;
    case VK_DOWN:
      if (gridMode)
        repeat(true, 1);
      else
        repeat(true, FDataLink->BufferCount() - FDataLink->ActiveRecord() - 1);
      break;
    case VK_HOME:
    case VK_END: repeat(key == VK_END, INT_MAX); break;
    default: break;
  }
  (void)shift;
}

bool TVnCustomDBGrid::KeyCtrl(Word key, TShiftState shift) {
  const bool rowsSelection = FMultiSelect == msRows || FMultiSelect == msCells;
  const bool extendedSelect = FOptions.Contains(dgMultiSelect) && FOptions.Contains(dgExtendedSelect);
  TDataSet* dataSet = FDataLink->DataSet();
  if (rowsSelection && IsRowMovementKey(key))
    KeyResetSelection(false);
  else if (FMultiSelect == msCols && (key == VK_LEFT || key == VK_RIGHT))
    KeyResetSelection(false);
  if (ScrollGridMode() && (key == VK_END || key == VK_HOME || key == VK_UP || key == VK_DOWN)) {
    switch (key) {
      // The ends are reached with First and Last: the same place as a walk, without the walk.
      case VK_END: ScrollGridToLast(!FOptionsExt.Contains(dgMouseTracking)); break;
      case VK_HOME: ScrollGridToFirst(!FOptionsExt.Contains(dgMouseTracking)); break;
      case VK_UP:
        if (dataSet->Eof() && dataSet->State() == dsInsert)
          KeyPriorRow(true);
        else
          FDataLink->MoveBy(-1);
        break;
      default:
        if (RecNumber() != RecCount() && dataSet->State() != dsInsert)
          FDataLink->MoveBy(1);
        else
          KeyNextRow(true, true);
        break;
    }
    return true;
  }
  switch (key) {
    case VK_UP:
    case VK_PRIOR: FDataLink->MoveBy(-FDataLink->ActiveRecord()); return true;
    case VK_DOWN:
    case VK_NEXT: FDataLink->MoveBy(FDataLink->BufferCount() - FDataLink->ActiveRecord() - 1); return true;
    case VK_LEFT:
      if (RowScroll())
        KeyHorzScroll(SB_PAGELEFT);
      else
        KeyColumnStep(FIndicatorOffset, 1);
      return true;
    case VK_RIGHT:
      if (RowScroll())
        KeyHorzScroll(SB_PAGERIGHT);
      else
        KeyColumnStep(inherited::ColCount() - 1, -1);
      return true;
    case VK_HOME: dataSet->First(); return true;
    case VK_END: dataSet->Last(); return true;
    case VK_DELETE:
      if (!FOptions.Contains(dgAllowDeleteOff) && !ColsSelection() && !FReadOnly && !dataSet->IsEmpty() &&
          dataSet->CanModify() && KeyConfirmDelete()) {
        if (FBookmarks->Count() > 0) {
          FBookmarks->Delete();
        } else {
          // The tree is built again once the record is gone (the data-changed reaction).
          if (FTreeView && FTreeView->Active()) FTreeView->SetDoUpdate(true);
          dataSet->Delete();
        }
      }
      return true;
    case 'A':
      if (extendedSelect && ExactlyCtrl(shift)) SelectAll();
      return extendedSelect && ExactlyCtrl(shift);
    case 'C':
    case VK_INSERT:
      // Ctrl+Shift copies with the line of captions.
      if (!extendedSelect || !(ExactlyCtrl(shift) || shift == TShiftState{ssShift, ssCtrl})) return false;
      CopyToClipboard(shift.Contains(ssShift));
      return true;
    case 'F':
      if (!FSearch->Active() || !ExactlyCtrl(shift)) return false;
      ShowSearchPanel();
      return true;
    case 'Z':
      if (extendedSelect && ExactlyCtrl(shift)) KeyResetSelection(true);
      return true;
    case VK_F3:
      KeySearch(smFirst);
      return true;
    default: return false;
  }
}

bool TVnCustomDBGrid::KeyPlain(Word key, TShiftState shift) {
  TDataSet* dataSet = FDataLink->DataSet();
  const Integer vrc = GetVisibleRowCount();
  const bool rowsSelection = FMultiSelect == msRows || FMultiSelect == msCells;
  if (ScrollGridMode() && IsRowMovementKey(key)) {
    switch (key) {
      case VK_UP:
        if (KeyPriorRow(true) == 0) FDataLink->MoveBy(-1);
        break;
      case VK_DOWN:
        if (KeyNextRow(true, true) == 0) FDataLink->MoveBy(1);
        break;
      case VK_NEXT:
        if (MoveBy(vrc, false) == 0) FDataLink->MoveBy(vrc);
        break;
      case VK_PRIOR:
        if (MoveBy(-vrc, false) == 0) FDataLink->MoveBy(-vrc);
        break;
      case VK_HOME: ScrollGridToFirst(false); break;
      default: ScrollGridToLast(false); break;
    }
    return true;
  }
  const bool singleColumn = inherited::ColCount() == FIndicatorOffset + 1;
  const bool rowSelect = FOptions.Contains(dgRowSelect);
  switch (key) {
    case VK_UP: KeyPriorRow(true); return true;
    case VK_DOWN: KeyNextRow(true, true); return true;
    case VK_LEFT:
      if (RowScroll())
        KeyHorzScroll(SB_LINELEFT);
      else if (rowSelect)
        KeyPriorRow(false);
      else
        KeyColumnStep(Col() - 1, -1);
      return true;
    case VK_RIGHT:
      if (RowScroll())
        KeyHorzScroll(SB_LINERIGHT);
      else if (rowSelect)
        KeyNextRow(false, true);
      else
        KeyColumnStep(Col() + 1, 1);
      return true;
    case VK_HOME:
      if (RowScroll()) {
        KeyHorzScroll(SB_LEFT);
      } else if (singleColumn || rowSelect) {
        KeyResetSelection(false);
        dataSet->First();
      } else {
        KeyColumnStep(FIndicatorOffset, 1);
      }
      return true;
    case VK_END:
      if (RowScroll()) {
        KeyHorzScroll(SB_RIGHT);
      } else if (singleColumn || rowSelect) {
        KeyResetSelection(false);
        dataSet->Last();
      } else {
        KeyColumnStep(inherited::ColCount() - 1, -1);
      }
      return true;
    case VK_NEXT:
      if (rowsSelection) KeyResetSelection(false);
      MoveBy(vrc, false);
      return true;
    case VK_PRIOR:
      if (rowsSelection) KeyResetSelection(false);
      MoveBy(-vrc, false);
      return true;
    case VK_INSERT:
      if (!FOptions.Contains(dgAllowInsertOff) && dataSet->CanModify() && !FReadOnly && FOptions.Contains(dgEditing)) {
        KeyResetSelection(false);
        PerformDelayed();
        dataSet->Insert();
      }
      return true;
    case VK_TAB:
      if (shift.Contains(ssAlt)) return false;
      if (FMultiSelect == msCols) KeyResetSelection(false);
      KeyTab(!shift.Contains(ssShift));
      return true;
    case VK_ESCAPE:
      if (SysLocale.PriLangID == LANG_KOREAN) FIsESCKey = true;
      if (SearchPanelVisible() && !FSearch->Permanent() && !FDataLink->Editing() && !EditorMode() &&
          !MultiSelected())
        CloseSearchPanel();
      FDataLink->Reset();
      KeyResetSelection(false);
      if (!FOptions.Contains(dgAlwaysShowEditor)) HideEditor();
      return true;
    case VK_F2: {
      TVnColumn* column = SelectedColumn();
      if (column && column->CanEditShow()) SetEditorMode(true);
      return true;
    }
    case VK_F3:
      KeySearch(ShiftStateToSearchMode(shift));
      return true;
    case VK_F4:
      // Alt+F4 is no key of the grid's: it closes the form.
      if (shift.Contains(ssAlt)) return false;
      KeyFilterDropDown(shift);
      return true;
    default: return false;
  }
}

// F3: without a search text the panel opens to take one.
void TVnCustomDBGrid::KeySearch(TVnSearchMode searchMode) {
  if (!FSearch->Active()) return;
  if (FSearch->Text().empty())
    ShowSearchPanel();
  else
    SearchGrid(searchMode);
}

// F4: the selected column's filter list, or with Shift (or without a list) its filter form.
void TVnCustomDBGrid::KeyFilterDropDown(TShiftState shift) {
  TVnColumn* column = SelectedColumn();
  if (!column || !Visible() || shift.Contains(ssAlt) || !FFilterGrid->Filtered()) return;
  const TFilterStyles styles = FFilterGrid->AutoFilters() * column->Title()->AutoFilters();
  TField* field = column->Field();
  if (styles.Empty() || !field || NonTextFieldType(field->DataType())) return;
  if (!shift.Contains(ssShift) && styles.Contains(fsFilterList)) {
    DropDownList(column, true);
    return;
  }
  const TFieldKind kind = field->FieldKind();
  if (styles.Contains(fsFilterForm) && (kind == fkData || kind == fkLookup || kind == fkInternalCalc))
    DropDownForm(column, true);
}

void TVnCustomDBGrid::KeyUp(Word& key, TShiftState shift) {
  FLastShiftState = shift;
  inherited::KeyUp(key, shift);
}

// ---- KeyPress ----

void TVnCustomDBGrid::KeyPress(Char& key) {
  FIsESCKey = false;
  if (TVnColumn* column = SelectedColumn()) {
    const bool toggleKey = key == 13 || key == 32;
    if (column->CheckBox() && column->CheckBoxToggle() != ctCustomToggle && toggleKey &&
        (!column->Field() || FOptions.Contains(dgEditing)) && column->ShowEdit()) {
      column->ToggleCheckBoxValue();
      key = 0;
      return;
    }
    if (column->ExpandBox() && column->ExpandBoxToggle() != etCustomToggle && toggleKey && !EditorMode()) {
      column->ToggleExpandBox();
      key = 0;
      return;
    }
  }
  if (!FOptions.Contains(dgAlwaysShowEditor) && key == 13) FDataLink->UpdateRecord();
  const bool typingOpensEditor =
      FOptions.Contains(dgEditing) && !(FOptionsEx.Contains(dgShowEditorByCharOff) && !EditorMode());
  if (FDataLink->Active() && FSearch->Incremental() && FSearch->Options().Contains(soFilterRows) &&
      !typingOpensEditor && (key == 8 || key == 27 || key >= 32)) {
    const String old = FSearch->Text();
    String text = old;
    if (key == 27)
      text.clear();
    else if (key == 8)
      text = DropLastSearchChar(text);
    else
      text += CharToString(key);
    FSearch->SetText(text);
    // A text that no row passes is refused: the rows stay as they were.
    if (FDataLink->Bof() && FDataLink->Eof()) FSearch->SetText(old);
    key = 0;
    return;
  }
  inherited::KeyPress(key);
}

}  // namespace VnDBGrids
