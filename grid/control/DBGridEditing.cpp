// How the grid serves its in-place editor: whether and how a cell may be edited, the editor's
// text, mask and limit, its style and drop-down list, the automatic drop-down; the field access
// by column; and the small firing operations of the cell, column and list events.
#include "grid/control/DBGrid.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/DataSet.h"

namespace VnDBGrids {

// The %s receives the field name; ColumnNames raises this text when no column shows the field.
String SColumnForFieldNotFound = "No column shows the field '%s'";

namespace {

// The memo types that EditingColumnModifiable lets an EditMemo column edit as text.
bool EditingMemoType(TFieldType type) { return type == ftMemo || type == ftFmtMemo || type == ftWideMemo; }

// Whether the column's field may be changed through the grid; memoAsText: a memo column with
// EditMemo on is edited as text.
bool EditingColumnModifiable(TVnCustomDBGrid* grid, TVnColumn* column, bool memoAsText) {
  TVnGridDataLink* link = grid->DataLink();
  if (grid->ReadOnly() || !link->Active() || link->ReadOnly()) return false;
  if (!column || column->ReadOnly()) return false;
  TField* field = column->Field();
  if (!field || !field->CanModify()) return false;
  // A field whose values are no text is changed only through its OnSetText.
  if (!NonTextFieldType(field->DataType()) || field->OnSetText) return true;
  // CanColumnModify passes memoAsText false and CanEditModify passes true, so only the in-place
  // editor treats a memo column as editable text.
  return memoAsText && column->EditMemo() && EditingMemoType(field->DataType());
}

bool EditingPickTextActive(TVnColumn* column) { return column->PickTextActive(); }
bool EditingPickDataActive(TVnColumn* column) { return column->PickDataActive(); }

}  // namespace

// ---- Field access ----

void TVnCustomDBGrid::SetSelectedColumn(TVnColumn* value) {
  // Moves to the raw grid column of the given column's data index; null is ignored.
  if (value) MoveCol(DataToRawColumn(value->Index()), 0);
}

// Returns null for an index outside the columns or while the data link is inactive.
TField* TVnCustomDBGrid::GetColField(Integer index) {
  if (index < 0 || index >= FColumns->Count() || !FDataLink->Active()) return nullptr;
  return FColumns->GetColumn(index)->Field();
}

String TVnCustomDBGrid::GetFieldValue(Integer index) {
  // Returns an empty string under the same conditions in which GetColField returns null.
  if (index < 0 || index >= FColumns->Count() || !FDataLink->Active()) return String();
  return FColumns->GetColumn(index)->DisplayText();
}

TVnColumn* TVnCustomDBGrid::ColumnNames(const String& fieldName) const {
  TVnColumn* column = FindColumn(fieldName, 0);
  // Raises a grid error naming the field when no column shows it.
  if (!column) RaiseGridError(Format(SColumnForFieldNotFound, {fieldName}));
  return column;
}

bool TVnCustomDBGrid::UseRightToLeftAlignmentForField(TField* field, TAlignment alignment) {
  // Right-to-left alignment applies only if the grid itself uses it, the field exists, and
  // OkToChangeFieldAlignment allows it.
  return UseRightToLeftAlignment() && field && OkToChangeFieldAlignment(field, alignment);
}

bool TVnCustomDBGrid::UseRightToLeftAlignmentForColumn(TVnColumn* column) {
  // A column with SuppressRTL set keeps left-to-right alignment.
  return column && !column->SuppressRTL() && UseRightToLeftAlignmentForField(column->Field(), column->Alignment());
}

// ---- Editing hooks ----

bool TVnCustomDBGrid::CanEditShow() {
  // Asked again right after each load of the editor, before the editor is placed over the
  // cell: the pack's editor takes the loaded cell's colours here.
  const TGridClassHooks& hooks = GridClassHooks();
  TInplaceEdit* editor = InplaceEditor();
  if (editor && hooks.EditorClass && hooks.UpdateEditorColor && editor->InheritsFrom(hooks.EditorClass))
    hooks.UpdateEditorColor(editor);
  // A nonzero FLayoutLock blocks the editor first; then the base test applies, and finally the
  // selected column's own test.
  if (FLayoutLock != 0 || !inherited::CanEditShow()) return false;
  TVnColumn* column = SelectedColumn();
  return column && column->CanEditShow();
}

bool TVnCustomDBGrid::CanColumnModify(TVnColumn* column) { return EditingColumnModifiable(this, column, false); }

bool TVnCustomDBGrid::CanEditModify() {
  if (!EditingColumnModifiable(this, SelectedColumn(), true)) return false;
  // Edit puts the dataset into edit state through the link. If the link did not reach editing,
  // modification is refused, and Modified is never called on a record that is not in edit state.
  FDataLink->Edit();
  if (!FDataLink->Editing()) return false;
  FDataLink->Modified();
  return true;
}

bool TVnCustomDBGrid::CanEditAcceptKey(Char key) {
  // A key is accepted only while the link is active and the selected field takes that character.
  TField* field = FDataLink->Active() ? SelectedField() : nullptr;
  return field && field->IsValidChar(key);
}

String TVnCustomDBGrid::GetEditText(Integer aCol, Integer) {
  String text;
  const Integer index = RawToDataColumn(aCol);
  // Reset before the lookup so that a column that cannot be found leaves no stale editing column
  // id behind.
  FEditColumnId = -1;
  if (FDataLink->Active() && index >= 0 && index < FColumns->Count()) {
    TVnColumn* column = FColumns->GetColumn(index);
    text = column->EditText();
    FEditColumnId = column->ID();
  }
  // FEditText caches the text last loaded into the editor; SetEditText updates only this cache and
  // never writes to the field.
  FEditText = text;
  return text;
}

void TVnCustomDBGrid::SetEditText(Integer, Integer, const String& value) { FEditText = value; }

String TVnCustomDBGrid::GetEditMask(Integer aCol, Integer) {
  const Integer index = RawToDataColumn(aCol);
  if (!FDataLink->Active() || index < 0 || index >= FColumns->Count()) return String();
  TVnColumn* column = FColumns->GetColumn(index);
  TField* field = column->Field();
  // An active pick-text list drops the field's edit mask so the list's texts are not held to it.
  return field && !EditingPickTextActive(column) ? field->EditMask() : String();
}

Integer TVnCustomDBGrid::GetEditLimit() {
  TVnColumn* column = SelectedColumn();
  TField* field = column ? column->Field() : nullptr;
  if (!field || EditingPickTextActive(column)) return 0;
  // Only string fields limit the length, by their Size; for example, an ftString of Size 20 gives
  // 20. Every other case returns 0.
  return field->DataType() == ftString || field->DataType() == ftWideString ? field->Size() : 0;
}

TEditorStyle TVnCustomDBGrid::GetEditorStyle(TVnColumn* column) {
  if (!column) column = SelectedColumn();
  if (!column) return edsSimple;
  // Every explicit button style maps straight to an editor style; only cbsAuto derives the style
  // from the field below.
  switch (column->ButtonStyle()) {
    case cbsEllipsis: return edsEllipsis;
    case cbsNone: return edsSimple;
    case cbsDropDown: return edsDropDown;
    case cbsDropDownMenu: return edsDropDownMenu;
    case cbsCalendar:
    case cbsCalculator: return edsDropDownList;
    case cbsAuto: break;
  }
  TField* field = column->Field();
  if (!field) return edsSimple;
  if (column->LookupActive()) {
    TDataSet* dataSet = FDataLink->DataSet();
    TField* key = field->DataSet() ? field->DataSet()->FindField(column->KeyField()) : nullptr;
    // A column's ReadOnly counts here only when it was set explicitly (cvReadOnly among its
    // assigned values).
    const bool explicitlyReadOnly = column->AssignedValues().Contains(cvReadOnly) && column->ReadOnly();
    const bool editable = key && key->CanModify() && !explicitlyReadOnly && !FReadOnly && dataSet &&
                          dataSet->Active() && !FDataLink->ReadOnly();
    // For example, a lookup column whose key field can be modified, in an active dataset that
    // neither the grid nor the link makes read-only, gets a drop-down list; otherwise it gets a
    // plain editor.
    return editable ? edsDropDownList : edsSimple;
  }
  if ((EditingPickDataActive(column) || column->CalendarActive()) && !column->ReadOnly()) return edsDropDownList;
  // Reference and nested-dataset fields get an ellipsis, whose click reaches EditButtonClick and
  // so ShowPopupEditor.
  if (field->DataType() == ftReference || field->DataType() == ftDataSet) return edsEllipsis;
  return edsSimple;
}

TVnDBGridDropDownListClass TVnCustomDBGrid::GetEditorListClass(TVnColumn* column) {
  if (!column) column = SelectedColumn();
  if (!column) return nullptr;
  // List classes come from the class hooks; null means the column has no drop-down list.
  const TGridClassHooks& hooks = GridClassHooks();
  switch (column->ButtonStyle()) {
    case cbsAuto:
      if (column->LookupActive()) return hooks.DataListClass;
      if (EditingPickDataActive(column)) return hooks.PickListClass;
      if (column->CalendarActive()) return hooks.CalendarClass;
      return nullptr;
    case cbsCalendar: return hooks.CalendarClass;
    case cbsCalculator: return hooks.CalculatorClass;
    default: return nullptr;
  }
}

bool TVnCustomDBGrid::AllowAutoDropDown() {
  // Allows the automatic drop-down once per cell: a repeat for the remembered cell is refused, and
  // so is any request while FLastCol is -2 or more than one update lock is held.
  if (FLastCol == Col() && FLastRow == Row()) return false;
  if (FLastCol == -2 || FUpdateLock > 1) return false;
  if (FOptionsEx.Contains(dgClickSelectOff) && FSelectLock == 1 && (FRowsChanged || FColsChanged)) return false;
  // Remembering the cell makes the next call for the same cell return false.
  FLastCol = Col();
  FLastRow = Row();
  return true;
}

void TVnCustomDBGrid::AutoDropDownState(Integer state) {
  // -1 and -2 are stored in FLastCol; -2 blocks drop-downs until -3 re-arms them. For example, a
  // -3 at cell (3,5) records that cell, so only a move away from it, say to (4,5), drops down.
  if (state == -1 || state == -2) {
    FLastCol = state;
  } else if (state == -3 && FLastCol == -2) {
    FLastCol = Col();
    FLastRow = Row();
  }
}

bool TVnCustomDBGrid::HighlightCell(Integer dataCol, Integer, const String&, TGridDrawState state) {
  // Fixed cells show their multi-selection only when they can be selected (msFixed).
  if ((!state.Contains(gdFixed) || FMultiSelectOptions.Contains(msFixed)) && IsCellMultiSelected(dataCol)) return true;
  if (!state.Contains(gdSelected)) return false;
  // A selected cell is highlighted only with dgAlwaysShowSelection, a visible search, or focus;
  // during updates it is highlighted only in row select.
  if (!FOptions.Contains(dgAlwaysShowSelection) && !FSearch->Visible() && !Focused()) return false;
  return FUpdateLock == 0 || FOptions.Contains(dgRowSelect);
}

// frAuto resolves to frDefault; any other style is used as set.
TFocusRect TVnCustomDBGrid::FocusRectStyle() { return FFocusRect == frAuto ? frDefault : FFocusRect; }

TListBorder TVnCustomDBGrid::ListBorderStyle() {
  // An active custom style wins over everything, then an explicit border, and only lbAuto is
  // derived from the lines and the fixed style.
  if (IsCustomStyleActive()) return lbDefault;
  if (FListBorder != lbAuto) return FListBorder;
  if (!FOptions.Contains(dgColLines) || !FOptions.Contains(dgRowLines)) return lbDefault;
  if (IsGridThemed(false) || FFixedStyle == fsFine || FFixedStyle == fsMild) return lbMild;
  if (FFixedStyle == fsSoft || FFixedStyle == fsGreat || FFixedStyle == fsGray) return lbGray;
  return lbDefault;
}

void TVnCustomDBGrid::AlwaysShowEditor() {
  if (FOptions.Contains(dgAlwaysShowEditor)) ShowEditor();
}

// ---- Cell, column and list events ----

void TVnCustomDBGrid::CellClick(TVnColumn* column) {
  if (column) {
    // An existing FSelectedCell makes this a click on an already selected cell, which
    // ctSelectClick and etSelectClick require.
    const bool selectedClick = FSelectedCell.X >= 0;
    // A check box toggles when the column has no field or editing is allowed, and the column shows
    // its editor.
    if (column->CheckBox() && (!column->Field() || FOptions.Contains(dgEditing)) && column->ShowEdit() &&
        (column->CheckBoxToggle() == ctOnCellClick || (column->CheckBoxToggle() == ctSelectClick && selectedClick)))
      column->ToggleCheckBoxValue();
    if (column->ExpandBox() && (FClickInMargin || column->ImageMargin() <= 0) &&
        (column->ExpandBoxToggle() == etOnCellClick || (column->ExpandBoxToggle() == etSelectClick && selectedClick))) {
      column->ToggleExpandBox();
      // Toggling the expand box returns early, so OnCellClick is not fired for that click.
      return;
    }
  }
  if (OnCellClick) OnCellClick(column);
}

void TVnCustomDBGrid::CellDblClick(TVnColumn* column) {
  // A handler for OnCellDblClick replaces the grid's plain DblClick.
  if (OnCellDblClick)
    OnCellDblClick(column);
  else
    DblClick();
}

void TVnCustomDBGrid::CellExpand(TVnColumn* column) {
  if (OnCellExpand) OnCellExpand(column);
}

void TVnCustomDBGrid::ColEnter() {
  if (FOptions.Contains(dgAlwaysShowEditor)) {
    TVnColumn* column = SelectedColumn();
    // When the new column cannot show the editor, it is hidden first before ShowEditor is called.
    if (!column || !column->CanEditShow()) HideEditor();
    ShowEditor();
  }
  UpdateIme();
  if (OnColEnter) OnColEnter(this);
}

void TVnCustomDBGrid::ColExit() {
  // A search in the current column ends when the user leaves it.
  if (FSearch->Visible() && FSearch->Options().Contains(soCurrentCol)) {
    FSearch->SetText(String());
    // Checks the column range before invalidating, because the column may have left the grid.
    if (Col() >= 0 && Col() < inherited::ColCount()) InvalidateCol(Col());
  }
  if (OnColExit) OnColExit(this);
}

void TVnCustomDBGrid::DrawDataCell(const TRect& rect, TField* field, TGridDrawState state) {
  if (OnDrawDataCell) OnDrawDataCell(this, rect, field, state);
}

void TVnCustomDBGrid::DrawColumnCell(const TRect& rect, Integer dataCol, TVnColumn* column, TGridDrawState state) {
  if (OnDrawColumnCell) OnDrawColumnCell(this, rect, dataCol, column, state);
}

void TVnCustomDBGrid::EditButtonClick() {
  if (OnEditButtonClick)
    OnEditButtonClick(this);
  else
    ShowPopupEditor(SelectedColumn(), NoCoordinate, NoCoordinate);
}

void TVnCustomDBGrid::ListCloseUp(TObject* sender, Variant& value, bool& accept) {
  if (!OnListCloseUp) return;
  // The DropDownColumn hook maps the sending list to its column; without the hook, the event gets
  // a null column.
  auto column = GridClassHooks().DropDownColumn;
  OnListCloseUp(column ? column(sender) : nullptr, sender, value, accept);
}

void TVnCustomDBGrid::ListDropDown(TObject* sender) {
  if (!OnListDropDown) return;
  auto column = GridClassHooks().DropDownColumn;
  OnListDropDown(column ? column(sender) : nullptr, sender);
}

void TVnCustomDBGrid::ColumnMoved(Integer fromIndex, Integer toIndex) {
  // FManagement stops re-entry: the reversing MoveColumn and the mirrored call on the managed grid
  // both come back here. Finally clears it on every exit.
  if (FManagement) return;
  bool accept = true;
  ColumnMoving(fromIndex, toIndex, accept);
  FManagement = true;
  auto clear = Finally([this] { FManagement = false; });
  if (!accept) {
    // A refused move is undone by moving the column back from toIndex to fromIndex.
    inherited::MoveColumn(toIndex, fromIndex);
    return;
  }
  // The raw indexes are converted to data indexes, which are what OnColumnMoved receives.
  const Integer from = RawToDataColumn(fromIndex);
  const Integer to = RawToDataColumn(toIndex);
  if (from >= 0 && from < FColumns->Count() && to >= 0 && to < FColumns->Count())
    FColumns->GetColumn(from)->SetIndex(to);
  // Indexes moved: a column selection is cleared as a whole, else the column list is emptied.
  if (ColsSelection())
    ClearSelection();
  else if (FSelectedCols)
    FSelectedCols->Clear();
  if (OnColumnMoved) OnColumnMoved(this, from, to);
  TVnCustomDBGrid* managed = FManageGrid;
  // The move is mirrored on the managed grid only when both indexes fit its columns. For example,
  // a move from 2 to 0 is mirrored on a managed grid with 3 columns but not on one with 2.
  if (managed && std::max(from, to) < managed->FColumns->Count())
    managed->ColumnMoved(managed->DataToRawColumn(from), managed->DataToRawColumn(to));
}

}  // namespace VnDBGrids
