// TVnDBPopupDataList: its size, the choice by keys, clicks and titles, and following the
// columns' widths and the tree's rows.
#include <algorithm>

#include "editors/VnDBDataList.h"
#include "grid/model/GridTreeView.h"
#include "platform/ui/SystemMetrics.h"

namespace VnDBDataList {

namespace {
constexpr Integer TextMargin = 5;
// Automatic widths measure the texts of this many records at most, so that a list over a huge
// lookup dataset opens without reading it whole.
constexpr Integer MaxMeasuredRecords = 1000;
}  // namespace

// ---- Size ----

void TVnDBPopupDataList::CalcSize() {
  const Integer margin = ScaleValue(TextMargin);
  Integer minWidth = 0;
  if (MultiSelectList() && IsPickList()) {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(DataColumn(1)->Title()->Font());
    minWidth = std::max(canvas->TextWidth(SClearAllCaption), canvas->TextWidth(SSelectAllCaption)) + margin;
  }
  if (MultiSelectList()) minWidth += DataColumn(0)->Width() + 1;
  if (!AutoApplyList && FOKButton && FCancelButton)
    minWidth = std::max(minWidth, FOKButton->Width() + FCancelButton->Width() + 3 * margin - 2);
  minWidth += GetSystemMetricsForDpi(SM_CXVSCROLL, CurrentPPI()) + 3;
  Constraints()->SetMinWidth(minWidth);
  FitDataColumns(margin);
  inherited::CalcSize();
}

void TVnDBPopupDataList::FitDataColumns(Integer margin) {
  std::vector<TVnColumn*> fitted;
  TCanvas* canvas = Canvas();
  for (Integer i = 1; i < Columns()->Count(); ++i) {
    TVnColumn* column = DataColumn(i);
    if (column->WidthBase() != 0 && column->WidthMin() != 0) continue;
    column->SetWidthMin(0);
    canvas->Font()->Assign(column->Title()->Font());
    column->SetWidthBase(canvas->TextWidth(column->Title()->Caption()) + margin);
    fitted.push_back(column);
  }
  TDataSet* dataSet = DataLink()->Active() ? DataLink()->DataSet() : nullptr;
  if (fitted.empty() || !dataSet || dataSet->IsEmpty()) return;
  std::vector<Integer> widths;
  for (TVnColumn* column : fitted) widths.push_back(column->WidthBase());
  {
    DisablePosition();
    auto back = Finally([this] { EnablePosition(false); });
    dataSet->First();
    for (Integer n = 0; n < MaxMeasuredRecords && !dataSet->Eof(); ++n, dataSet->Next()) {
      const Integer level = TreeView() && TreeView()->Active() ? TreeView()->Level() : 0;
      for (size_t i = 0; i < fitted.size(); ++i) {
        TField* field = fitted[i]->Field();
        if (!field) continue;
        canvas->Font()->Assign(fitted[i]->Font());
        Integer width = canvas->TextWidth(field->DisplayText()) + margin;
        if (fitted[i]->ImageMargin() > 0) width += (level + 1) * fitted[i]->ImageMargin() + 1;
        widths[i] = std::max(widths[i], width);
      }
    }
  }
  for (size_t i = 0; i < fitted.size(); ++i) fitted[i]->SetWidthBase(widths[i]);
}

void TVnDBPopupDataList::ColWidthsChanged() {
  inherited::ColWidthsChanged();
  if (!ListVisible() || StretchMode()) return;
  const Integer columnsWidth = GetColumnsWidth();
  if (UseRightToLeftAlignment()) SetLeft(Left() + ClientWidth() - columnsWidth);
  SetWidth(columnsWidth + (Width() - ClientWidth()));
}

void TVnDBPopupDataList::ExpandClick(TVnColumn* column) {
  inherited::ExpandClick(column);
  if (ListVisible()) CalcSize();
}

void TVnDBPopupDataList::RowExpand(bool expand) {
  if (ListVisible() && !PositionDisabled()) {
    BeginLayout();
    auto done = Finally([this] { EndLayout(); });
    CalcSize();
  }
  inherited::RowExpand(expand);
}

// ---- The choice ----

void TVnDBPopupDataList::SelectedRowsChanged() {
  if (MultiSelectList() && IsPickList())
    DataColumn(1)->Title()->SetCaption(SelectedRows()->Count() > 0 ? SClearAllCaption : SSelectAllCaption);
  if (AutoApplyList) Apply();
  inherited::SelectedRowsChanged();
}

void TVnDBPopupDataList::TitleClick(TVnColumn* column) {
  if (MultiSelectList() && (column == DataColumn(0) || IsPickList())) {
    if (SelectedRows()->Count() > 0) SelectedRows()->Clear();
    else SelectAll();
  }
  inherited::TitleClick(column);
}

void TVnDBPopupDataList::KeyPress(Char& key) {
  // Space ticks the row, unless it continues a search typed just before.
  if (key == U' ' && MultiSelectList() && (SearchText.empty() || !GetSearchInProgress())) {
    TDataSet* dataSet = DataLink()->Active() ? DataLink()->DataSet() : nullptr;
    if (dataSet && !dataSet->IsEmpty()) SelectedRows()->SetCurrentRowSelected(!SelectedRows()->CurrentRowSelected());
    key = 0;
    return;
  }
  const String searched = SearchText;
  inherited::KeyPress(key);
  // A typed name that a row starts with chooses that row, the first row too: only the key the
  // list opened on leaves it unchosen when no row has it.
  if (!SearchText.empty() && SearchText != searched) SetRowChosen(true);
}

void TVnDBPopupDataList::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  const bool plain = GridState() == gsNormal && !FTracking && !FCellTracking && !MultiSelectList();
  const bool singleClick = FClickPending && !GetMouseDoubleClick();
  auto alive = AliveToken();
  inherited::MouseUp(button, shift, x, y);
  if (!*alive || !plain || button != mbLeft || !singleClick) return;
  // The grid tells at the release whether it fell on the expand box of the row it made current
  // (or, with CellExpand, on the cell of a row with children): that click opened or closed the
  // row and chooses nothing.
  if (FClickInMargin && TreeView() && TreeView()->Active() && TreeView()->IsRowExpandable()) return;
  if (!ClientRect().Contains(TPoint(x, y))) {
    CloseUp(false);
    return;
  }
  if (y >= GetTitleHeight() && y < ClientHeight() - GetTotalHeight()) CloseUp(true);
}

}  // namespace VnDBDataList
