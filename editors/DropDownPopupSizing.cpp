// TVnDBPopupList: the popup's size from its rows and columns.
#include <algorithm>

#include "editors/VnDBDropDown.h"

namespace VnDBDropDown {

Integer TVnDBPopupList::RowsToShow(Integer recordCount) const {
  const Integer wanted = DropDownRows;
  Integer rows;
  if (wanted > 0 && wanted < recordCount) rows = wanted;
  else if (wanted != 0) rows = recordCount;
  else rows = std::min(recordCount, MaxDropDownRows);
  return std::max(rows, 1);
}

void TVnDBPopupList::CalcSize() {
  if (!AutoCalcSize) return;
  SetStretchMode(false);
  UpdateSequenceValues();
  const Integer count = RecCount();
  const Integer scrollBar = count > MaxDropDownRows ? GetSystemMetricsForDpi(SM_CXHSCROLL, CurrentPPI()) : 0;
  const Integer rows = RowsToShow(count);
  if (FitColumns) FitColumnWidths(rows);
  const Integer totals = GetTotalHeight();
  const Integer height = GetTitleHeight() + rows * GetRowHeight() + totals + (totals > 0 ? 1 : 0) + 2;

  const Integer needed = GetColumnsWidth() + scrollBar + 2;
  const Integer wanted = DropDownWidth;
  Integer width;
  if (wanted > 0 && wanted < needed) width = wanted;
  else if (wanted != 0) width = needed;
  else width = std::min(needed, MaxDropDownWidth);
  if (ListAlignment && Parent()) width = std::max(width, Parent()->Width());

  SetBounds(Left(), Top(), width, height);
  SetStretchMode(GetColumnsWidth() != ClientWidth());
  // A list that changed its size while open is placed again.
  if (FListVisible)
    if (auto* host = dynamic_cast<TVnDBDropDownList*>(Parent())) ShowList(host->DropDownPoint());
}

// Only the rows the popup shows are measured, from the current record on, and only once: a
// lookup list over a million records opens as fast as one over a thousand, and typing to
// search does not measure again.
void TVnDBPopupList::FitColumnWidths(Integer rows) {
  TDataSet* dataSet = DataLink()->Active() ? DataLink()->DataSet() : nullptr;
  const Integer count = dataSet ? dataSet->RecordCount() : 0;
  if (FColumnsFitted && dataSet == FFittedDataSet && count == FFittedCount) return;
  FColumnsFitted = true;
  FFittedDataSet = dataSet;
  FFittedCount = count;
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  std::vector<Integer> widths;
  for (Integer i = 0; i < Columns()->Count(); ++i) {
    TVnColumn* column = Columns()->GetColumn(i);
    canvas->Font()->Assign(column->Title()->Font());
    widths.push_back(canvas->TextWidth(column->Title()->Caption()));
  }
  if (dataSet && !dataSet->IsEmpty()) {
    canvas->Font()->Assign(Font());
    const TBookmark mark = dataSet->GetBookmark();
    dataSet->DisableControls();
    auto back = Finally([dataSet, &mark] {
      dataSet->GotoBookmark(mark);
      dataSet->EnableControls();
    });
    for (Integer row = 0; row < rows && !dataSet->Eof(); ++row, dataSet->Next())
      for (Integer i = 0; i < Columns()->Count(); ++i)
        if (TField* field = Columns()->GetColumn(i)->Field())
          widths[i] = std::max(widths[i], canvas->TextWidth(field->DisplayText()));
  }
  BeginLayout();
  auto done = Finally([this] { EndLayout(); });
  const Integer margin = 4 + 2 * GetGridLineWidth();
  for (Integer i = 0; i < Columns()->Count(); ++i) Columns()->GetColumn(i)->SetWidth(widths[i] + margin);
}

}  // namespace VnDBDropDown
