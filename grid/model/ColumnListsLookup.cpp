// The column's lookup into another dataset: the settings resolved against a lookup field, the
// setters that keep the field names valid for their datasets, and the cached result texts.
#include "grid/control/DBGrid.h"
#include "grid/control/OrderText.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnLists.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/DataSet.h"

namespace VnDBGrids {

namespace {
bool IsLookupField(TField* field) { return field && field->FieldKind() == fkLookup; }
}  // namespace

TVnLookupColumn TVnColumn::LookupColumn() {
  TField* field = Field();
  if (!field) return lcNotDefined;
  if (field->FieldKind() == fkLookup) return lcLookupField;
  if (!FLookupDataSet || FLookupKeyField.empty()) return lcNotDefined;
  if (!SameFieldName(KeyField(), FFieldName)) return FLookupResultField.empty() ? lcNotDefined : lcLookupResultField;
  return SameFieldName(FLookupKeyField, LookupResultField()) ? lcLookupKeyField : lcLookupValueField;
}

TDataSet* TVnColumn::LookupDataSet() {
  TField* field = Field();
  if (IsLookupField(field)) return field->LookupDataSet();
  return FLookupDataSet;
}

void TVnColumn::SetLookupDataSet(TDataSet* value) {
  if (IsLookupField(Field())) value = nullptr;
  if (value == FLookupDataSet) return;
  TVnCustomDBGrid* grid = Grid();
  if (value && grid && value == grid->DataLink()->DataSet()) {
    if (grid->IsLoading()) return;
    RaiseGridError(SCircularDataLink);
  }
  FLookupDataSet = value;
  if (value && grid) value->FreeNotification(grid);
  if (FLookupTexts) FLookupTexts->Clear();
  ReapplyLookupFields();
}

// The lookup key and result fields are checked again against the (new) lookup dataset.
void TVnColumn::ReapplyLookupFields() {
  SetLookupKeyField(FLookupKeyField);
  SetLookupResultField(FLookupResultField);
}

String TVnColumn::KeyField() {
  TField* field = Field();
  if (IsLookupField(field)) return field->KeyFields();
  if (!field) return FKeyField;
  return FKeyField.empty() ? FFieldName : FKeyField;
}

void TVnColumn::SetKeyField(const String& value) {
  String key = value;
  TField* field = Field();
  if (field && !key.empty() && (IsLookupField(field) || SameFieldName(key, FFieldName))) key.clear();
  TVnCustomDBGrid* grid = Grid();
  FKeyField = ValidFieldNames(grid ? grid->DataLink()->DataSet() : nullptr, key, true);
  SetLookupResultField(FLookupResultField);
}

String TVnColumn::LookupKeyField() {
  TField* field = Field();
  if (IsLookupField(field)) return field->LookupKeyFields();
  return FLookupKeyField;
}

void TVnColumn::SetLookupKeyField(const String& value) {
  FLookupKeyField = IsLookupField(Field()) ? String() : ValidFieldNames(FLookupDataSet, value, true);
  Changed(false);
}

String TVnColumn::LookupResultField() {
  TField* field = Field();
  if (IsLookupField(field)) return field->LookupResultField();
  if (FLookupResultField.empty() && SameFieldName(KeyField(), FFieldName)) return FLookupKeyField;
  return FLookupResultField;
}

void TVnColumn::SetLookupResultField(const String& value) {
  String result = value;
  TField* field = Field();
  if (field && !result.empty() &&
      (IsLookupField(field) ||
       (SameFieldName(KeyField(), FFieldName) && SameFieldName(result, FLookupKeyField))))
    result.clear();
  FLookupResultField = ValidFieldNames(FLookupDataSet, result, true);
  SetLookupListFields(FLookupListFields);
  Changed(false);
}

String TVnColumn::LookupListFields() { return FLookupListFields.empty() ? LookupResultField() : FLookupListFields; }

void TVnColumn::SetLookupListFields(const String& value) {
  if (SameFieldName(value, LookupResultField()))
    FLookupListFields.clear();
  else
    FLookupListFields = ValidFieldNames(LookupDataSet(), value, false);
}

void TVnColumn::SetLookupParentField(const String& value) {
  FLookupParentField = ValidFieldNames(LookupDataSet(), value, true);
  Changed(false);
}

void TVnColumn::SetLookupTreeViewField(const String& value) {
  FLookupTreeViewField = ValidFieldNames(LookupDataSet(), value, true);
  Changed(false);
}

namespace {

// The column's texts, made on first use: cells that showed forgotten texts are painted again, and
// a width measured on the lookup dataset while it was closed is measured again once it opens.
TVnLookupTexts* OwnLookupTexts(TVnColumn* column, TVnLookupTexts*& texts) {
  if (texts) return texts;
  texts = new TVnLookupTexts();
  texts->OnForget = [column] {
    TVnCustomDBGrid* grid = column->Grid();
    if (grid && grid->HandleAllocated()) grid->InvalidateCol(grid->DataToRawColumn(column->Index()));
  };
  texts->OnOpened = [column] {
    TVnCustomDBGrid* grid = column->Grid();
    if (grid && !column->AssignedValues().Contains(cvWidth) && !grid->ComponentState().Contains(csDestroying))
      grid->LayoutChanged();
  };
  return texts;
}

}  // namespace

TField* TVnColumn::MeasuredField() {
  if (LookupColumn() == lcLookupValueField)
    if (TDataSet* lookup = LookupDataSet()) {
      // A form whose lookup dataset opens after the grid's own one (read after it) has the grid
      // laid out before there are names to measure: it is laid out again as the names come.
      if (!lookup->Active()) OwnLookupTexts(this, FLookupTexts)->Watch(lookup);
      return lookup->FindField(LookupResultField());
    }
  return Field();
}

bool TVnColumn::FindLookupText(const String& key, TTextKind kind, String& text) {
  TVnLookupTexts* texts = LookupTexts();
  return texts && texts->Find(LookupDataSet(), LookupKeyField(), LookupResultField(), key, kind, text);
}

bool TVnColumn::FindLookupNumberText(Int64 key, TTextKind kind, const String*& text, String& buffer) {
  TVnLookupTexts* texts = LookupTexts();
  return texts && texts->FindNumber(LookupDataSet(), LookupKeyField(), LookupResultField(), key, kind, text, buffer);
}

TVnLookupTexts* TVnColumn::LookupTexts() {
  TDataSet* lookup = LookupDataSet();
  if (!lookup) return nullptr;
  if (!lookup->Active()) lookup->Open();
  return OwnLookupTexts(this, FLookupTexts);
}

}  // namespace VnDBGrids
