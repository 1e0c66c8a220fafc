#include "grid/model/GridTreeView.h"

#include "grid/control/DBGrid.h"
#include "grid/control/OrderText.h"
#include "grid/model/GridHelpers.h"

namespace VnDBGrids {

TVnDBGridTreeView::TVnDBGridTreeView(TVnCustomDBGrid* grid) : FGrid(grid) {}

TPersistent* TVnDBGridTreeView::GetOwner() { return FGrid; }

void TVnDBGridTreeView::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TVnDBGridTreeView*>(source);
  if (!other) {
    inherited::Assign(source);
    return;
  }
  FAutoUpdate = other->FAutoUpdate;
  FCellExpand = other->FCellExpand;
  FColumnNames = other->FColumnNames;
  FOpenToLevel = other->FOpenToLevel;
  FParentFields = other->FParentFields;
  FRowLevelFieldName = other->FRowLevelFieldName;
  FRowOrderFieldName = other->FRowOrderFieldName;
  FRowOrderFieldSize = other->FRowOrderFieldSize;
  FRowStateFieldName = other->FRowStateFieldName;
  SetAutoActive(other->FAutoActive);
}

void TVnDBGridTreeView::SetAutoActive(bool value) {
  if (value == FAutoActive) return;
  FAutoActive = value;
  CheckActive();
}

void TVnDBGridTreeView::SetAutoUpdate(bool value) {
  if (value == FAutoUpdate) return;
  FAutoUpdate = value;
  if (value) UpdateTreeView(false);
}

namespace {
TDataSet* GridDataSet(TVnCustomDBGrid* grid) { return grid && grid->DataLink() ? grid->DataLink()->DataSet() : nullptr; }
}  // namespace

void TVnDBGridTreeView::SetColumnNames(const String& value) {
  FColumnNames = ValidFieldNames(GridDataSet(FGrid), CommaToSemicolon(value), false);
}

void TVnDBGridTreeView::SetParentFields(const String& value) {
  const String text = ValidFieldNames(GridDataSet(FGrid), CommaToSemicolon(value), false);
  if (text == FParentFields) return;
  FParentFields = text;
  CheckActive();
}

String TVnDBGridTreeView::KeyFields() const { return FGrid ? FGrid->KeyFields() : String(); }

void TVnDBGridTreeView::SetKeyFields(const String& value) {
  if (FGrid) FGrid->SetKeyFields(value);
}

String TVnDBGridTreeView::DefaultOrEmpty(const String& value, const String& defaultName) const {
  return SameFieldName(value, defaultName) ? String() : value;
}

void TVnDBGridTreeView::SetRowLevelFieldName(const String& value) {
  FRowLevelFieldName = DefaultOrEmpty(value, DefaultRowLevelFieldName());
}
void TVnDBGridTreeView::SetRowOrderFieldName(const String& value) {
  FRowOrderFieldName = DefaultOrEmpty(value, DefaultRowOrderFieldName());
}
void TVnDBGridTreeView::SetRowStateFieldName(const String& value) {
  FRowStateFieldName = DefaultOrEmpty(value, DefaultRowStateFieldName());
}

void TVnDBGridTreeView::SetRowOrderFieldSize(Integer value) {
  if (value <= 0)
    value = DefaultRowOrderFieldSize();
  else if (value < 20)
    value = 20;
  FRowOrderFieldSize = value;
}

}  // namespace VnDBGrids
