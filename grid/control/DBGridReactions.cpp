// The grid's reactions: loading, window creation, fonts, the data link's notices, and the
// notices of its columns.
#include "grid/control/DBGrid.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/GridGradient.h"
#include "grid/model/GridHelpers.h"
#include "platform/grids/InplaceEdit.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/Windows.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace VnDBGrids {

void TVnCustomDBGrid::Loaded() {
  inherited::Loaded();
  if (UnicodeData15Available()) SetGridLineWidth(inherited::GridLineWidth());
  if (FColumns->Count() > 0) inherited::SetColCount(FColumns->Count());
  if (!IsDesigning() && FSearch->PanelVisible()) ShowSearchPanel();
  LayoutChanged();
  if (FSettings->Active() && FColumns->State() == csCustomized) FSettings->AutoLoadLayout();
  FFilterGrid->UpdateColumns();
  FFilterGrid->UpdateFilterText();
  if (!FFilterGrid->DroppedFilterTexts().empty()) {
    // A stored column filter that is no valid filter was dropped; loading goes on and the
    // application hears of it.
    FFilterGrid->UpdateColumns();
    try {
      FFilterGrid->RaiseDroppedFilterTexts();
    } catch (...) {
      if (Application) Application->HandleException(this);
    }
  }
  if (!FFilterGrid->Columns().empty() || FSearch->FilterActive() || FTreeView->Active()) FilterChanged();
}

void TVnCustomDBGrid::CreateWnd() {
  BeginUpdate();
  {
    auto end = Finally([this] { EndUpdate(); });
    inherited::CreateWnd();
    const bool themed =
        IsSystemStyle(TSystemStyleElements{sseData}) || (!IsCustomStyleActive() && GetGridLineWidth() > 1);
    SetInternalDrawingStyle(themed ? gdsThemed : gdsClassic);
  }
  UpdateFlatSBMode();
  UpdateRowCount();
  UpdateActive();
  FFlatSBInit = true;
  UpdateScrollBar();
  UpdateHorzFlatSB();
  FOriginalImeName = ImeName();
  FOriginalImeMode = ImeMode();
}

// With ParentFont the title, header and totals fonts follow the grid's font; with
// dgScaleByParentFont the columns grow and shrink with the font's height (the scale change
// leaves them alone then).
void TVnCustomDBGrid::CMParentFontChanged(TMessage& message) {
  const Integer oldHeight = Font()->Height();
  inherited::CMParentFontChanged(message);
  if (!ParentFont()) return;
  {
    FSelfChangingTitleFont = true;
    auto done = Finally([this] { FSelfChangingTitleFont = false; });
    if (FTitleFont) FTitleFont->Assign(Font());
    if (FHeaderFont) FHeaderFont->Assign(Font());
    if (FTotals) FTotals->Font()->Assign(Font());
  }
  const Integer newHeight = Font()->Height();
  if (FOptionsExt.Contains(dgScaleByParentFont) && newHeight != oldHeight) ScaleColumnsBy(newHeight, oldHeight, false);
  LayoutChanged();
  InvalidateEditor();
}

void TVnCustomDBGrid::TitleFontChanged(TObject*) {
  if (!FSelfChangingTitleFont && !IsLoading()) SetParentFont(false);
  if (FOptions.Contains(dgTitles)) LayoutChanged();
}

void TVnCustomDBGrid::GradientChanged(TObject*) {
  LayoutChanged();
  UpdateSearchPanel();
}

void TVnCustomDBGrid::SetTitleFont(TFont* value) {
  BeginKeepTypedText();
  auto typed = Finally([this] { EndKeepTypedText(); });
  FTitleFont->Assign(value);
  if (FOptions.Contains(dgTitles)) InvalidateEditor();
}

void TVnCustomDBGrid::SetHeaderFont(TFont* value) {
  BeginKeepTypedText();
  auto typed = Finally([this] { EndKeepTypedText(); });
  FHeaderFont->Assign(value);
  if (FOptions.Contains(dgTitles) && FOptions.Contains(dgTitleHeaders)) InvalidateEditor();
}

// ---- Owned objects taking values ----

void TVnCustomDBGrid::SetColumns(TVnDBGridColumns* value) { FColumns->Assign(value); }
void TVnCustomDBGrid::SetFilterGrid(TVnDBGridFilter* value) { FFilterGrid->Assign(value); }
void TVnCustomDBGrid::SetSearch(TVnDBGridSearch* value) { FSearch->Assign(value); }
void TVnCustomDBGrid::SetTreeView(TVnDBGridTreeView* value) { FTreeView->Assign(value); }
void TVnCustomDBGrid::SetGridStyle(TVnGridStyle* value) { FGridStyle->Assign(value); }
void TVnCustomDBGrid::SetScrollProp(TVnScrollProp* value) { FScrollProp->Assign(value); }
void TVnCustomDBGrid::SetSettings(TVnDBGridSettings* value) { FSettings->Assign(value); }
void TVnCustomDBGrid::SetGradient(TVnDBGridGradient* value) { FGradient->Assign(value); }
void TVnCustomDBGrid::SetTotals(TVnDBGridTotals* value) { FTotals->Assign(value); }

// ---- Data-link reactions ----

void TVnCustomDBGrid::LinkActive(bool value) {
  if (ComponentState().Contains(csDestroying)) return;
  if (value && !IsDesigning() && FColumns->State() == csDefault && FOptionsExt.Contains(dgForceCustomized)) {
    FColumns->SetState(csCustomized);
    if (FSettings->Active()) FSettings->AutoLoadLayout();
  }
  if (!value) {
    HideEditor();
    if (inherited::RowCount() > FTitleOffset) inherited::SetRow(FTitleOffset);
  }
  FBookmarks->LinkActive(value);
  FUnreadableNoted.clear();
  if (FCellPictures) FCellPictures->Clear();
  ClearSelection();
  {
    auto after = Finally([this, value] {
      // The docked popup-editor grids belong to the records that went.
      for (Integer i = ComponentCount() - 1; i >= 0; --i) {
        auto* docked = dynamic_cast<TVnCustomDBGrid*>(Components(i));
        if (docked && docked->DragKind() == dkDock) vcl::Free(docked);
      }
      UpdateFilter();
      UpdateListItems(false);
      UpdateSequenceValues();
      UpdateScrollBar();
      UpdateHorzFlatSB();
      UpdateRowCount();
      SetStretchActive();
      if (value && FOptionsEx.Contains(dgLoadCurrentOrder)) SetupCurrentOrder();
      FTreeView->CheckActive();
      if (FTreeView->Active() && FDataLink->DataSet()) FDataLink->DataSet()->First();
      if (value) {
        if (!FOptionsEx.Contains(dgLoadCurrentOrder)) {
          if (FOptionsEx.Contains(dgAutoUpdateOrder)) ChangeDataSetOrder(FLastOrderFields);
          if (FColumns->State() == csDefault) SetupOrderFields(FLastOrderFields);
        }
        if (FMasterGrid) FMasterGrid->Synchronize();
        AlwaysShowEditor();
      }
      UpdateTotals(true);
    });
    if (!value && FSettings->Active() && FColumns->State() == csDefault) FSettings->AutoSaveLayout();
    LayoutChanged();
    if (value && FSettings->Active() && FColumns->State() == csDefault) FSettings->AutoLoadLayout();
  }
}

namespace {
// The data rows (title and total rows excluded) repaint.
void InvalidateDataRowsOf(TVnCustomDBGrid* grid) {
  const Integer last = grid->RowCount() - grid->TotalOffset() - 1;
  if (!grid->HandleAllocated() || last < grid->TitleOffset() || grid->ColCount() == 0) return;
  grid->InvalidateRect(TGridRect{0, grid->TitleOffset(), grid->ColCount() - 1, last});
}
}  // namespace

void TVnCustomDBGrid::DataChanged() {
  // The catch-up when the grid shows leaves the totals be: they followed at once.
  const bool totalsFollowed = std::exchange(FTotalsFollowedWithoutWindow, false);
  TDataSet* dataSet = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  const bool settled = dataSet && dataSet->State() == dsBrowse && FChangeLock == 0 &&
                       (FSelectLock == 0 || (!FRowsChanged && !FColsChanged));
  if (!HandleAllocated()) {
    FDataChangedWithoutWindow = dataSet != nullptr;
    // A grid without a window is not showing: its totals follow at once, for a program that
    // reads them or a picture of the grid taken before it shows (PaintTo).
    if (settled && !GetUpdateInProgress()) UpdateTotals(true);
    return;
  }
  FDataChangedWithoutWindow = false;
  if (GetUpdateInProgress()) return;
  if (settled) {
    if (FTreeView->Active())
      FTreeView->CheckUpdate(nullptr);
    else
      FTreeView->CheckActive();
    UpdateListItems(true);
    UpdateSequence(true);
    if (!totalsFollowed) UpdateTotals(true);
  }
  UpdateRowCount();
  UpdateScrollBar();
  UpdateHorzFlatSB();
  UpdateActive();
  InvalidateEditor();
  Invalidate();
}

void TVnCustomDBGrid::RecordChanged(TField* field) {
  if (!HandleAllocated()) return;
  if (field) {
    FTreeView->CheckUpdate(field);
    for (Integer i = 0; i < FColumns->Count(); ++i) {
      TVnColumn* column = FColumns->GetColumn(i);
      TField* shown = column->Showing() ? column->Field() : nullptr;
      if (!shown) continue;
      const bool lookupOfField = shown->FieldKind() == fkLookup && SameText(shown->KeyFields(), field->FieldName());
      if (shown == field || lookupOfField) {
        if (DataToRawColumn(i) < inherited::ColCount()) InvalidateCol(DataToRawColumn(i));
        TotalsChanged(trDataField, field);
      }
    }
  } else {
    InvalidateDataRowsOf(this);
    TotalsChanged(trDataField, nullptr);
  }
  TVnColumn* selected = SelectedColumn();
  if ((!field || field == SelectedField()) && selected) ReloadEditorOf(selected);
  if (field)
    for (Integer i = 0; i < FColumns->Count(); ++i) {
      TVnColumn* column = FColumns->GetColumn(i);
      if (column->LookupColumn() == lcLookupResultField && SameText(column->KeyField(), field->FieldName()))
        CopyLookupResult(column, field);
    }
}

// The editor shows what the field holds after a change of the field that was not typed in it. A
// choice in the column's list sets the grid's pending text to the new text before the field takes
// it, so an editor whose text lags behind the pending text loads too. An editor left on view
// while the focus is elsewhere (in a record form bound to the same field) is not loaded by the
// grid's editing, which waits for the focus: it takes the field's text here.
void TVnCustomDBGrid::ReloadEditorOf(TVnColumn* selected) {
  TInplaceEdit* editor = InplaceEditor();
  const String text = selected->EditText();
  const bool editorBehind = editor && EditorMode() && editor->Visible() && editor->Text() != FEditText;
  if (text == FEditText && !editorBehind) return;
  // A Korean composition in the editor survives a change that the Escape key did not cause.
  if (SysLocale.PriLangID == LangKorean && !FIsESCKey) return;
  InvalidateEditor();
  if (!editor) return;
  if (EditorMode() && editor->Visible() && editor->Text() != text) editor->UpdateContents();
  editor->Deselect();
}

// The result column of a lookup shows the lookup dataset's value for the new key. The value is
// read with Lookup, which leaves the lookup dataset's cursor (and the controls that show it)
// where it was.
void TVnCustomDBGrid::CopyLookupResult(TVnColumn* column, TField* keyField) {
  TField* target = column->Field();
  if (!target || !target->CanModify() || !FDataLink->Edit()) return;
  if (keyField->IsNull()) {
    target->Clear();
    return;
  }
  TDataSet* lookup = column->LookupDataSet();
  if (!lookup) return;
  // Looking up in a dataset that is being edited would post that edit first (and, where the
  // lookup dataset is the grid's own, the record being edited here). The result is not read
  // then: it is cleared rather than left with the previous key's value, and the grid beeps.
  if (lookup->State() == dsEdit || lookup->State() == dsInsert) {
    target->Clear();
    Beep();
    return;
  }
  const bool opened = !lookup->Active();
  if (opened) lookup->Open();
  auto close = Finally([lookup, opened] {
    if (opened) lookup->Close();
  });
  const Variant value = lookup->Lookup(column->LookupKeyField(), keyField->Value(), column->LookupResultField());
  target->SetValue(value);
}

void TVnCustomDBGrid::Scroll(Integer distance) {
  if (!HandleAllocated()) return;
  const Integer oldRow = Row();
  const Integer lastCol = inherited::ColCount() - 1;
  Integer firstCol = 0;
  if (!FOptions.Contains(dgIndicator))
    while (firstCol < lastCol && !(RawToDataColumn(firstCol) >= 0 && RawToDataColumn(firstCol) < FColumns->Count() &&
                                   FColumns->GetColumn(RawToDataColumn(firstCol))->Showing()))
      ++firstCol;
  const bool growLine = FOptions.Contains(dgRowLines) && FDataRowLineColor == clNone;
  auto rowBox = [&](Integer row) {
    TRect box = BoxRect(firstCol, row, lastCol, row);
    if (growLine) box.Bottom += GetGridLineWidth();
    return box;
  };
  const TRect oldRect = rowBox(oldRow);
  if (FDataLink->ActiveRecord() >= inherited::RowCount() - FTitleOffset - FTotalOffset) UpdateRowCount();
  UpdateActive();
  SetupRecNumber(FRecNumber + distance + Row() - oldRow);
  UpdateScrollBar();
  const TRect newRect = rowBox(Row());
  ValidateRect(Handle(), &oldRect);
  vcl::InvalidateRect(Handle(), &oldRect, false);
  vcl::InvalidateRect(Handle(), &newRect, false);
  if (distance != 0) {
    HideEditor();
    auto show = Finally([this] { AlwaysShowEditor(); });
    // A picture tiled down a column would tear if its cells were scrolled: it repaints whole.
    if (InvalidateTile(idTileCol)) return;
    if (std::abs(distance) > VisibleRowCount() || FStripeColor != clNone) {
      InvalidateDataRowsOf(this);
      TotalsChanged(trDataField, nullptr);
      return;
    }
    const Integer rowHeight = DefaultRowHeight() + GetRowLineWidth();
    if (FOptions.Contains(dgIndicator)) InvalidateRow(std::clamp(FSelRow, 0, inherited::RowCount() - 1));
    const Integer lastRow = FTotalOffset > 0 ? inherited::RowCount() - FTotalOffset - 1 : 1000;
    const TRect area = BoxRect(firstCol, FTitleOffset, lastCol, lastRow);
    ScrollWindowEx(Handle(), 0, -rowHeight * distance, &area, &area, 0, nullptr, SW_INVALIDATE);
    if (FOptions.Contains(dgIndicator)) InvalidateRow(Row());
  }
  TotalsChanged(trDataField, nullptr);
  if (FUpdateLock == 0) Update();
}

void TVnCustomDBGrid::EditingChanged() {
  if (FOptions.Contains(dgIndicator) && HandleAllocated() && FSelRow >= 0 && FSelRow < inherited::RowCount())
    InvalidateCell(0, FSelRow);
  // The record's edit ended while the focus was elsewhere (completed in a record form beside the
  // grid after a refusal sent the grid's editor to the missing field): the editor the grid left
  // open closes, and the row shows what was posted.
  TInplaceEdit* editor = InplaceEditor();
  if (FDataLink && FDataLink->Active() && FDataLink->DataSet()->State() == dsBrowse && EditorMode() && HandleAllocated() &&
      !FOptions.Contains(dgAlwaysShowEditor)) {
    const HWND focus = GetFocus();
    if (focus != Handle() && !(editor && editor->HandleAllocated() && focus == editor->Handle())) HideEditor();
  }
}

void TVnCustomDBGrid::UpdateData() {
  // The text goes into the field of the cell it was typed in, although the columns may have
  // moved under the editor since (a layout loaded, a column moved by the program); the column
  // being gone, it has no field to go into. Its grid link calls only while the edit the text
  // was typed in goes on (TVnGridDataLink::IsModified), and a relayout keeps the text
  // (DBGridTypedText.cpp).
  TVnColumn* column = SelectedColumn();
  if (FEditColumnId >= 0) column = static_cast<TVnColumn*>(FColumns->FindItemID(FEditColumnId));
  if (!column || !column->Field()) return;
  try {
    column->SetEditText(FEditText);
  } catch (...) {
    // The field refused the text (the user is shown why): it stays in the editor, selected, so
    // that typing corrects it and Esc gives the stored value back.
    TInplaceEdit* editor = InplaceEditor();
    if (editor && editor->Visible() && column == SelectedColumn()) editor->SelectAll();
    throw;
  }
}

void TVnCustomDBGrid::UpdateActive() {
  if (FDataLink->Active() && HandleAllocated() && !IsLoading()) {
    const Integer newRow = FDataLink->ActiveRecord() + FTitleOffset;
    if (newRow != Row()) {
      if (!FOptions.Contains(dgAlwaysShowEditor)) HideEditor();
      if (newRow >= inherited::RowCount()) UpdateRowCount();
      if (newRow < inherited::RowCount()) MoveColRow(Col(), newRow, false, false);
      InvalidateEditor();
    }
    if (TVnColumn* column = SelectedColumn(); column && column->EditText() != FEditText) InvalidateEditor();
    if (FOptions.Contains(dgEditing) && FOptions.Contains(dgAllowInsertOff)) {
      const TGridOptions base = inherited::Options();
      const bool empty = FDataLink->DataSet()->IsEmpty();
      if (empty && base.Contains(goEditing)) TCustomGrid::SetOptions(base - goEditing);
      if (!empty && !base.Contains(goEditing)) TCustomGrid::SetOptions(base + goEditing);
    }
  }
  // The flat vertical scroll bar of a closed dataset shows no position.
  if (FFlatSBMode && !FDataLink->Active() && HandleAllocated() && !IsLoading()) {
    auto covers = [](TScrollStyle style) { return style == ssVertical || style == ssBoth; };
    if (covers(FScrollProp->AutoHidden())) {
      FlatSBSetScrollRange(Handle(), SB_VERT, 0, 0, true);
    } else if (FFlatSBInit) {
      FlatSBSetScrollPos(Handle(), SB_VERT, 0, true);
    } else {
      TScrollInfo info;
      info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
      const bool thumb = covers(FScrollProp->ThumbBar());
      info.nMax = thumb ? 5 : 4;
      info.nPage = thumb ? 2 : 0;
      FlatSBSetScrollInfo(Handle(), SB_VERT, info, true);
    }
  }
}

bool TVnCustomDBGrid::GetUpdateInProgress() const {
  return FInUpdateListItems || FInUpdateSequence || FInUpdateTotals || (FTreeView && FTreeView->InUpdate());
}

bool TVnCustomDBGrid::AcquireFocus() {
  // A grid that does not take the focus (a popup list, a grid told not to) still acts.
  if (!FAcquireFocus || !CanFocus() || ComponentState().Contains(csDesigning)) return true;
  SetFocus();
  TInplaceEdit* editor = InplaceEditor();
  return Focused() || (editor && editor->Focused());
}

// ---- Column notices ----

void TVnCustomDBGrid::ColumnDeleting(TVnColumn* column) {
  if (FDragCol == column) FDragCol = nullptr;
  if (FTrackCol == column) FTrackCol = nullptr;
  if (FSizingCol == column) FSizingCol = nullptr;
  if (FSelectedCols) FSelectedCols->Remove(column);
  std::erase(FVisibleColumns, column);
  if (FAddedColumn == column) FAddedColumn = nullptr;
}

void TVnCustomDBGrid::ColumnAdded(TVnColumn* column) {
  ++FColumnsAdded;
  FAddedColumn = column;
}

void TVnCustomDBGrid::InvalidateBox(Integer dataCol, Integer firstRow, Integer lastRow) {
  if (!HandleAllocated()) return;
  const Integer raw = DataToRawColumn(dataCol);
  for (Integer row = firstRow; row <= lastRow; ++row)
    if (row >= 0 && row < inherited::RowCount() && raw < inherited::ColCount()) InvalidateCell(raw, row);
}

void TVnCustomDBGrid::ClearSelection() {
  BeginSelect();
  auto close = Finally([this] { EndSelect(); });
  if (FBookmarks) FBookmarks->Clear();
  SetSelectionAnchor(TBookmark());
  if (FSelectedCols) FSelectedCols->Clear();
  SetSelectionColumn(false);
  SetSelectionBegCol(-1);
  SetSelectionEndCol(-1);
}

void TVnCustomDBGrid::UpdateDesigner() { inherited::UpdateDesigner(); }

void TVnCustomDBGrid::ColExpand(TVnColumn* column) {
  if (OnColExpand) OnColExpand(column);
}

void TVnCustomDBGrid::ColTextChanged() {
  if (OnColTextChanged) OnColTextChanged(this);
}

}  // namespace VnDBGrids
