// Title buttons: which button a column's title shows at its right end. The title painting and
// the mouse handling ask these tests.
#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/DataSet.h"

namespace VnDBGrids {

namespace {

TVnDBGridFilter* TitleButtonFilter(TVnColumn* column) {
  TVnCustomDBGrid* grid = column->Grid();
  return grid ? grid->FilterGrid() : nullptr;
}

}  // namespace

bool TVnColumn::HasExpandableButton() { return Expandable() && FExpandStyle == cesAuto; }

bool TVnColumn::HasDropDownButton() { return FExpandStyle == cesDropDown || FExpandStyle == cesDropDownMenu; }

bool TVnColumn::HasAutoFilterButton() {
  if (HasExpandableButton()) return false;
  TVnDBGridFilter* filter = TitleButtonFilter(this);
  if (!filter || !filter->AutoFilter() || !FTitle->AutoFilter() || !filter->Filtered()) return false;
  const TFilterStyles common = filter->AutoFilters() * FTitle->AutoFilters();
  if (common.Empty()) return false;
  TField* field = Field();
  if (!field || NonTextFieldType(field->DataType())) return false;  // no values to pick or type
  // The filter form alone needs a field whose values the dataset holds.
  if (common == TFilterStyles{fsFilterForm}) {
    const TFieldKind kind = field->FieldKind();
    if (kind != fkData && kind != fkLookup && kind != fkInternalCalc) return false;
  }
  return true;
}

bool TVnColumn::HasFilterButton() {
  TVnDBGridFilter* filter = TitleButtonFilter(this);
  if (!filter || !filter->Filtered()) return false;
  return FExpandStyle == cesFilterList || FExpandStyle == cesFilterForm || HasAutoFilterButton();
}

bool TVnColumn::HasExpandButton() { return HasExpandableButton() || HasDropDownButton() || HasFilterButton(); }

}  // namespace VnDBGrids
