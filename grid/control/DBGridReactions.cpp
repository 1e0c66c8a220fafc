// The grid's reactions: loading, window creation, fonts, the data link's notices, and the
// notices of its columns.
#include "grid/control/DBGrid.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/GridGradient.h"
#include "platform/ui/Application.h"

namespace VnDBGrids {

void TVnCustomDBGrid::Loaded() {
  inherited::Loaded();
  if (UnicodeData15Available()) SetGridLineWidth(inherited::GridLineWidth());
  if (FColumns->Count() > 0) inherited::SetColCount(FColumns->Count());
  // GAP: the search panel is shown after loading once the grid tools provide it.
  LayoutChanged();
  if (FSettings->Active() && FColumns->State() == csCustomized) FSettings->AutoLoadLayout();
  FFilterGrid->UpdateColumns();
  FFilterGrid->UpdateFilterText();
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
  // GAP: the flat scroll bars come with scrolling.
  UpdateRowCount();
  UpdateActive();
  FFlatSBInit = true;
  UpdateScrollBar();
  UpdateHorzFlatSB();
  FOriginalImeName = ImeName();
  FOriginalImeMode = ImeMode();
}

// With ParentFont the title, header and totals fonts follow the grid's font.
void TVnCustomDBGrid::CMParentFontChanged(TMessage& message) {
  inherited::CMParentFontChanged(message);
  if (!ParentFont()) return;
  FSelfChangingTitleFont = true;
  auto done = Finally([this] { FSelfChangingTitleFont = false; });
  if (FTitleFont) FTitleFont->Assign(Font());
  if (FHeaderFont) FHeaderFont->Assign(Font());
  if (FTotals) FTotals->Font()->Assign(Font());
  LayoutChanged();
}

void TVnCustomDBGrid::TitleFontChanged(TObject*) {
  if (!FSelfChangingTitleFont && !IsLoading()) SetParentFont(false);
  if (FOptions.Contains(dgTitles)) LayoutChanged();
}

void TVnCustomDBGrid::GradientChanged(TObject*) {
  LayoutChanged();
  // GAP: the search panel follows the gradient once the grid tools provide it.
}

void TVnCustomDBGrid::SetTitleFont(TFont* value) {
  FTitleFont->Assign(value);
  if (FOptions.Contains(dgTitles)) InvalidateEditor();
}

void TVnCustomDBGrid::SetHeaderFont(TFont* value) {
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
  ClearSelection();
  {
    auto after = Finally([this, value] {
      // GAP: list items, sequence numbers, the tree view and totals follow with their Parts.
      UpdateFilter();
      UpdateScrollBar();
      UpdateHorzFlatSB();
      UpdateRowCount();
      SetStretchActive();
      if (value && FOptionsEx.Contains(dgLoadCurrentOrder)) SetupCurrentOrder();
      if (value && !FOptionsEx.Contains(dgLoadCurrentOrder)) {
        if (FOptionsEx.Contains(dgAutoUpdateOrder)) ChangeDataSetOrder(FLastOrderFields);
        if (FColumns->State() == csDefault) SetupOrderFields(FLastOrderFields);
      }
      if (value && FMasterGrid) FMasterGrid->Synchronize();
      UpdateTotals(true);
    });
    if (!value && FSettings->Active() && FColumns->State() == csDefault) FSettings->AutoSaveLayout();
    LayoutChanged();
    if (value && FSettings->Active() && FColumns->State() == csDefault) FSettings->AutoLoadLayout();
  }
}

// GAP: the finer reactions (selection, totals, tree view, position) come with the data-link
// reactions; the grid repaints and follows the record window.
void TVnCustomDBGrid::DataChanged() {
  if (!HandleAllocated()) return;
  UpdateRowCount();
  UpdateActive();
  InvalidateEditor();
  Invalidate();
}

void TVnCustomDBGrid::RecordChanged(TField*) {
  if (!HandleAllocated()) return;
  Invalidate();
}

void TVnCustomDBGrid::Scroll(Integer) {
  if (!HandleAllocated()) return;
  UpdateActive();
  Invalidate();
}

void TVnCustomDBGrid::EditingChanged() {
  if (HandleAllocated()) Invalidate();
}

void TVnCustomDBGrid::UpdateData() {
  TVnColumn* column = SelectedColumn();
  if (column && column->Field()) column->SetEditText(FEditText);
}

void TVnCustomDBGrid::TotalsChanged(TTotalResult kind, TField*) {
  // GAP: repainting only the cells of one field comes with the totals.
  if (kind == trCaption)
    LayoutChanged();
  else if (HandleAllocated())
    Invalidate();
}

bool TVnCustomDBGrid::GetUpdateInProgress() const {
  return FInUpdateListItems || FInUpdateSequence || FInUpdateTotals || (FTreeView && FTreeView->InUpdate());
}

bool TVnCustomDBGrid::AcquireFocus() {
  if (!FAcquireFocus || !CanFocus()) return false;
  SetFocus();
  return Focused();
}

// ---- Column notices ----

void TVnCustomDBGrid::ColumnChanged(TVnColumn* column) {
  const Integer raw = DataToRawColumn(column->Index());
  if (raw < 0 || raw >= inherited::ColCount()) return;
  InvalidateCol(raw);
  const Integer width = column->Width();
  if (inherited::ColWidths(raw) != width) inherited::SetColWidths(raw, width);
}

void TVnCustomDBGrid::ColumnDeleting(TVnColumn* column) {
  if (FDragCol == column) FDragCol = nullptr;
  if (FTrackCol == column) FTrackCol = nullptr;
  if (FSizingCol == column) FSizingCol = nullptr;
  if (FSelectedCols) FSelectedCols->Remove(column);
  std::erase(FVisibleColumns, column);
}

void TVnCustomDBGrid::ColumnMovedBy(TVnColumn*, Integer, Integer) {}

void TVnCustomDBGrid::InvalidateBox(Integer dataCol, Integer firstRow, Integer lastRow) {
  if (!HandleAllocated()) return;
  const Integer raw = DataToRawColumn(dataCol);
  for (Integer row = firstRow; row <= lastRow; ++row)
    if (row >= 0 && row < inherited::RowCount() && raw < inherited::ColCount()) InvalidateCell(raw, row);
}

void TVnCustomDBGrid::ClearSelection() {
  // GAP: the selection bracket and its notices come with the multi-selection.
  if (FBookmarks) FBookmarks->Clear();
  if (FSelectedCols) FSelectedCols->Clear();
  FSelectionAnchor.clear();
  FSelectionBegCol = FSelectionEndCol = FSelectionMinCol = FSelectionMaxCol = -1;
}

void TVnCustomDBGrid::UpdateDesigner() { inherited::UpdateDesigner(); }

String TVnCustomDBGrid::ColGetText(TVnColumn* column, const String& text, TTextKind kind) {
  String result = text;
  if (OnColGetText) OnColGetText(column, result, kind);
  return result;
}

String TVnCustomDBGrid::ColSetText(TVnColumn* column, const String& text) {
  String result = text;
  if (OnColSetText) OnColSetText(column, result);
  return result;
}

void TVnCustomDBGrid::ColExpand(TVnColumn* column) {
  if (OnColExpand) OnColExpand(column);
}

void TVnCustomDBGrid::ColTextChanged() {
  if (OnColTextChanged) OnColTextChanged(this);
}

}  // namespace VnDBGrids
