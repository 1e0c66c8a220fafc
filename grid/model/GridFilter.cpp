#include "grid/model/GridFilter.h"

#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "platform/rtl/SysUtils.h"

namespace VnDBGrids {

TVnDBGridFilter::TVnDBGridFilter(TVnCustomDBGrid* grid) : FGrid(grid) {}

TVnDBGridFilter::~TVnDBGridFilter() { vcl::FreeAndNil(FSettings); }

TPersistent* TVnDBGridFilter::GetOwner() { return FGrid; }

void TVnDBGridFilter::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TVnDBGridFilter*>(source);
  if (!other) {
    inherited::Assign(source);
    return;
  }
  SetAutoFilter(other->FAutoFilter);
  SetAutoFilters(other->FAutoFilters);
  SetAutoUpdate(other->FAutoUpdate);
  SetClauses(other->FClauses);
  SetDecimalSeparator(other->FDecimalSeparator);
  SetDropDownRows(other->FDropDownRows);
  SetDropDownWidth(other->FDropDownWidth);
  SetFiltered(other->FFiltered);
  SetOptions(other->FOptions);
  SetPeriods(other->FPeriods);
}

void TVnDBGridFilter::SetAutoFilter(bool value) {
  if (value == FAutoFilter) return;
  FAutoFilter = value;
  if (FGrid) FGrid->InvalidateTitles();
}

void TVnDBGridFilter::SetAutoFilters(TFilterStyles value) {
  if (value == FAutoFilters) return;
  FAutoFilters = value;
  if (FGrid) FGrid->InvalidateTitles();
}

void TVnDBGridFilter::SetAutoUpdate(bool value) {
  if (value == FAutoUpdate) return;
  FAutoUpdate = value;
  if (FGrid) FGrid->UpdateFilter();
}

void TVnDBGridFilter::SetFiltered(bool value) {
  if (value == FFiltered) return;
  FFiltered = value;
  UpdateColumns();
  UpdateFilterText();
  if (FGrid) {
    FGrid->UpdateFilter();
    FGrid->InvalidateTitles();
  }
}

void TVnDBGridFilter::SwitchAutoFilters(TFilterStyles part, bool state) {
  SetAutoFilters(state ? FAutoFilters + part : FAutoFilters - part);
}
void TVnDBGridFilter::SwitchClauses(TVnDBGridFilterClauses part, bool state) {
  SetClauses(state ? FClauses + part : FClauses - part);
}
void TVnDBGridFilter::SwitchOptions(TVnDBGridFilterOptions part, bool state) {
  SetOptions(state ? FOptions + part : FOptions - part);
}
void TVnDBGridFilter::SwitchPeriods(TVnDBGridFilterPeriods part, bool state) {
  SetPeriods(state ? FPeriods + part : FPeriods - part);
}

String TVnDBGridFilter::JoinFilter(bool filtered, const String& filter) const {
  if (!filtered || filter.empty()) return FFilterText;
  if (FFilterText.empty()) return filter;
  return Format("(%s) AND %s", {filter, FFilterText});
}

String TVnDBGridFilter::FullFilter() const {
  return FGrid ? JoinFilter(FGrid->Filtered(), FGrid->Filter()) : FFilterText;
}

void TVnDBGridFilter::UpdateColumns() {
  FColumns.clear();
  if (!FFiltered || !FGrid || !FGrid->Columns()) return;
  TVnDBGridColumns* columns = FGrid->Columns();
  for (Integer i = 0; i < columns->Count(); ++i)
    if (columns->GetColumn(i)->Filtered()) FColumns.push_back(columns->GetColumn(i));
}

void TVnDBGridFilter::UpdateFilterText() {
  FFilterText.clear();
  if (!FFiltered) return;
  for (TVnColumn* column : FColumns) {
    if (column->FilterText().empty()) continue;
    FFilterText = FFilterText.empty() ? Format("(%s)", {column->FilterText()})
                                      : Format("%s AND (%s)", {FFilterText, column->FilterText()});
  }
}

void TVnDBGridFilter::ClearAutoFilter(TFilterStyles part) {
  if (part.Empty() || !FGrid) return;
  BeginFilterChange();
  bool cleared = false;
  TVnDBGridColumns* columns = FGrid->Columns();
  for (Integer i = 0; i < columns->Count(); ++i) {
    TVnColumn* column = columns->GetColumn(i);
    if (!column->Filtered()) continue;
    if (part.Contains(fsFilterList) && column->FilterList()->Count() > 0) {
      column->FilterList()->BeginUpdate();
      column->FilterList()->Clear();
      column->FilterList()->EndUpdate();
      cleared = true;
    }
    if (part.Contains(fsFilterForm) && !column->FilterText().empty()) {
      column->SetFilterText(String());
      cleared = true;
    }
  }
  if (cleared)
    EndFilterChange();
  else
    CancelFilterChange();
}

void TVnDBGridFilter::EndFilterChange() {
  CancelFilterChange();
  FilterChanged();
}

void TVnDBGridFilter::FilterChanged() {
  if (FFilterChangeLock > 0) return;
  UpdateColumns();
  UpdateFilterText();
  if (FGrid) FGrid->FilterChanged();
}

void TVnDBGridFilter::RemoveColumn(TVnColumn* column) {
  FColumns.erase(std::remove(FColumns.begin(), FColumns.end(), column), FColumns.end());
}

TStrings* TVnDBGridFilter::GetSettings() {
  if (!FSettings)
    FSettings = TStringList::Create();
  else
    FSettings->Clear();
  return FSettings;
}

void TVnDBGridFilter::SetSettings(TStrings* value) {
  if (!FSettings) FSettings = TStringList::Create();
  if (value && value != FSettings) FSettings->Assign(value);
}

}  // namespace VnDBGrids
