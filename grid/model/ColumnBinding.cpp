// The column's field binding, its texts, its lookup settings and its plain setters.
#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/control/OrderText.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "platform/db/DataSet.h"
#include "platform/gfx/ImageList.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stdctrls/Menus.h"

namespace VnDBGrids {

namespace {
bool IsMemoField(const TField* field) {
  const TFieldType type = field->DataType();
  return type == ftMemo || type == ftFmtMemo || type == ftWideMemo;
}

// The dataset the grid's data link reaches, when it is open or has persistent fields.
TDataSet* BindableDataSet(TVnCustomDBGrid* grid) {
  if (!grid || !grid->DataLink()) return nullptr;
  TDataSet* dataSet = grid->DataLink()->DataSet();
  if (!dataSet) return nullptr;
  if (dataSet->Active() || !dataSet->DefaultFields()) return dataSet;
  return nullptr;
}
}  // namespace

// ---- Field binding ----

bool TVnColumn::BelongsToGrid() const {
  TVnCustomDBGrid* grid = Grid();
  return grid && grid->Columns() == GridColumns();
}

void TVnColumn::SetFieldName(const String& value) {
  TField* field = nullptr;
  TVnCustomDBGrid* grid = BelongsToGrid() ? Grid() : nullptr;
  if (grid && !grid->IsLoading() && !value.empty())
    if (TDataSet* dataSet = grid->DataLink()->DataSet()) field = dataSet->FindField(value);
  FFieldName = value;
  SetField(field);
  Changed(false);
}

TField* TVnColumn::Field() {
  if (!FField && !FFieldName.empty() && BelongsToGrid())
    if (TDataSet* dataSet = BindableDataSet(Grid()))
      if (TField* field = dataSet->FindField(FFieldName)) SetField(field);
  return FField;
}

// The grid keeps hearing of the field while another column or total still uses it.
void TVnColumn::ReleaseFieldNotification(TField* field) {
  TVnCustomDBGrid* grid = Grid();
  if (!grid || !BelongsToGrid() || field->ComponentState().Contains(csDestroying)) return;
  if (!grid->NeedsNotification(field)) field->RemoveFreeNotification(grid);
}

void TVnColumn::SetField(TField* value) {
  if (value == FField) return;
  if (FField) ReleaseFieldNotification(FField);
  if (value && value->ComponentState().Contains(csDestroying)) value = nullptr;
  if (value == FField) return;
  FField = value;
  if (value) {
    if (BelongsToGrid()) value->FreeNotification(Grid());
    FFieldName = value->FullName();
  }
  if (!FStored) {
    if (!value) FFieldName.clear();
    RestoreDefaults();
  }
  SetKeyField(FKeyField);
  SetLookupDataSet(FLookupDataSet);
  Changed(false);
}

// ---- Names and texts ----

String TVnColumn::GetDisplayName() {
  String name = LookupColumn() == lcLookupValueField ? Format("%s[%s]", {LookupResultField(), FFieldName})
                                                     : FFieldName;
  if (name.empty()) {
    String caption = FTitle ? FTitle->Caption() : String();
    if (caption.empty()) return inherited::GetDisplayName();
    if (Length(caption) > 20) caption = Copy(caption, 1, 20) + "...";
    return "(" + caption + ")";
  }
  if (FParentColumn) {
    TField* field = Field();
    if (field && field->ParentField()) name = field->FieldName();
    name = FParentColumn->GetDisplayName() + "." + name;
  }
  return name;
}

String TVnColumn::DisplayText() {
  String text;
  if (TField* field = Field())
    text = FShowBlob && IsMemoField(field) ? field->AsString() : field->DisplayText();
  TVnCustomDBGrid* grid = Grid();
  return grid ? grid->ColGetText(this, text, tkDisplay) : text;
}

String TVnColumn::EditText() {
  TField* field = Field();
  if (!field) return String();
  const String text = FEditMemo && IsMemoField(field) && !field->OnGetText ? field->AsString() : field->Text();
  TVnCustomDBGrid* grid = Grid();
  return grid ? grid->ColGetText(this, text, tkEdit) : text;
}

void TVnColumn::SetEditText(const String& value) {
  if (value == EditText()) return;
  TVnCustomDBGrid* grid = Grid();
  if (grid && grid->EditorMode() && FListOptions.Contains(loAutoCloseEditor) &&
      !grid->Options().Contains(dgAlwaysShowEditor) &&
      !(GetMultiSelectList() && FListOptions.Contains(loAutoApplyList)))
    grid->SetPendingEditText(value);
  String text = grid ? grid->ColSetText(this, value) : value;
  if (TField* field = Field()) {
    if (FEditMemo && IsMemoField(field) && !field->OnSetText)
      field->SetAsString(text);
    else
      field->SetText(text);
  }
  if (grid) grid->ColTextChanged();
}

// ---- Lookup ----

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
  if (field && field->FieldKind() == fkLookup) return field->LookupDataSet();
  return FLookupDataSet;
}

// GAP: the checks of a lookup dataset against the grid's dataset come with the column lists.
void TVnColumn::SetLookupDataSet(TDataSet* value) {
  if (value == FLookupDataSet) return;
  FLookupDataSet = value;
  if (value)
    if (TVnCustomDBGrid* grid = Grid()) value->FreeNotification(grid);
  Changed(false);
}

String TVnColumn::KeyField() {
  TField* field = Field();
  if (field && field->FieldKind() == fkLookup) return field->KeyFields();
  return FKeyField.empty() ? FFieldName : FKeyField;
}

void TVnColumn::SetKeyField(const String& value) {
  if (value == FKeyField) return;
  FKeyField = value;
  Changed(false);
}

String TVnColumn::LookupKeyField() {
  TField* field = Field();
  if (field && field->FieldKind() == fkLookup) return field->LookupKeyFields();
  return FLookupKeyField;
}

void TVnColumn::SetLookupKeyField(const String& value) {
  if (value == FLookupKeyField) return;
  FLookupKeyField = value;
  Changed(false);
}

String TVnColumn::LookupResultField() {
  TField* field = Field();
  if (field && field->FieldKind() == fkLookup) return field->LookupResultField();
  if (FLookupResultField.empty() && SameFieldName(KeyField(), FFieldName)) return FLookupKeyField;
  return FLookupResultField;
}

void TVnColumn::SetLookupResultField(const String& value) {
  if (value == FLookupResultField) return;
  FLookupResultField = value;
  Changed(false);
}

String TVnColumn::LookupListFields() { return FLookupListFields.empty() ? LookupResultField() : FLookupListFields; }

void TVnColumn::SetLookupListFields(const String& value) {
  if (SameFieldName(value, LookupResultField()))
    FLookupListFields.clear();
  else
    FLookupListFields = ValidFieldNames(LookupDataSet(), value, false);
}

TField* TVnColumn::MeasuredField() {
  if (LookupColumn() == lcLookupValueField)
    if (TDataSet* lookup = LookupDataSet()) return lookup->FindField(LookupResultField());
  return Field();
}

bool TVnColumn::CalendarActive() {
  TField* field = Field();
  if (!field) return false;
  const TFieldType type = field->DataType();
  return type == ftDate || type == ftDateTime || type == ftTimeStamp;
}

bool TVnColumn::GetMultiSelectList() {
  if (!FListOptions.Contains(loMultiSelectList)) return false;
  TField* field = Field();
  if (!field) return false;
  const TFieldType type = field->DataType();
  const bool text = type == ftString || type == ftMemo || type == ftFmtMemo || type == ftWideString || type == ftWideMemo;
  // GAP: pick data joins with the column lists.
  return text && LookupColumn() == lcLookupKeyField;
}

// ---- Lists ----

TStrings* TVnColumn::PickList() {
  if (!FPickList) FPickList = TStringList::Create();
  return FPickList;
}

void TVnColumn::SetPickList(TStrings* value) {
  if (!value) {
    vcl::FreeAndNil(FPickList);
    return;
  }
  PickList()->Assign(value);
}

TStrings* TVnColumn::PickText() {
  if (!FPickText) FPickText = TStringList::Create();
  return FPickText;
}

void TVnColumn::SetPickText(TStrings* value) {
  if (!value) {
    vcl::FreeAndNil(FPickText);
    return;
  }
  PickText()->Assign(value);
}

void TVnColumn::SetPickTextFormat(const String& value) {
  if (value == FPickTextFormat) return;
  FPickTextFormat = value;
  vcl::FreeAndNil(FPickData);
  Changed(false);
}

void TVnColumn::SetPickOptions(TVnPickOptions value) {
  if (value == FPickOptions) return;
  FPickOptions = value;
  vcl::FreeAndNil(FPickData);
  Changed(false);
}

void TVnColumn::SetListOptions(TVnListOptions value) { FListOptions = value; }

void TVnColumn::SwitchListOptions(TVnListOptions options, bool state) {
  SetListOptions(state ? FListOptions + options : FListOptions - options);
}

TStrings* TVnColumn::FilterList() {
  if (!FFilterList) {
    auto* list = TStringList::Create();
    list->SetSorted(true);
    list->SetStrictDelimiter(true);
    list->OnChange = TNotifyEvent(this, &TVnColumn::FilterListChanged);
    FFilterList = list;
  }
  return FFilterList;
}

void TVnColumn::SetFilterList(TStrings* value) {
  if (!value) {
    if (FFilterList && FFilterList->Count() > 0) FFilterList->Clear();
    return;
  }
  FilterList()->Assign(value);
}

TStrings* TVnColumn::FilterData() {
  if (!FFilterData) {
    auto* list = TStringList::Create();
    list->SetSorted(true);
    FFilterData = list;
  }
  return FFilterData;
}

void TVnColumn::SetFilterData(TStrings* value) {
  if (!value) {
    if (FFilterData) FFilterData->Clear();
    return;
  }
  FilterData()->Assign(value);
}

void TVnColumn::SetFilterText(const String& value) {
  if (value == FFilterText) return;
  FFilterText = value;
  FilterChanged();
}

bool TVnColumn::Filtered() { return !FFilterText.empty() || (FFilterList && FFilterList->Count() > 0); }

// ---- Plain setters ----

void TVnColumn::SetAutoNumber(bool value) {
  if (value == FAutoNumber) return;
  FAutoNumber = value;
  Changed(false);
}

void TVnColumn::SetButtonStyle(TVnColumnButtonStyle value) {
  if (value == FButtonStyle) return;
  FButtonStyle = value;
  Changed(false);
}

void TVnColumn::SetCharCase(TEditCharCase value) {
  if (value == FCharCase) return;
  FCharCase = value;
  Changed(false);
}

void TVnColumn::SetCheckBox(bool value) {
  if (value == FCheckBox) return;
  FCheckBox = value;
  if (value && FImageDraw > idCenter) FImageDraw = idCenter;
  Changed(false);
}

void TVnColumn::SetCheckBoxKind(TCheckBoxKind value) {
  if (value == FCheckBoxKind) return;
  FCheckBoxKind = value;
  Changed(false);
}

void TVnColumn::SetCheckBoxStyle(TCheckBoxStyle value) {
  if (value == FCheckBoxStyle) return;
  FCheckBoxStyle = value;
  Changed(false);
}

void TVnColumn::SetCheckBoxThemed(bool value) {
  if (value == FCheckBoxThemed) return;
  FCheckBoxThemed = value;
  Changed(false);
}

void TVnColumn::SetCheckBoxValues(const String& value) {
  if (value == FCheckBoxValues) return;
  FCheckBoxValues = value;
  Changed(false);
}

void TVnColumn::SetDelimiterChar(Char value) {
  if (value == FDelimiterChar) return;
  FDelimiterChar = value;
  Changed(false);
}

void TVnColumn::SetDelimiterLine(bool value) {
  if (value == FDelimiterLine) return;
  FDelimiterLine = value;
  Changed(false);
}

void TVnColumn::SetDelimiterText(const String& value) {
  if (value == FDelimiterText) return;
  FDelimiterText = value;
  Changed(false);
}

void TVnColumn::SetDropDownMenu(TPopupMenu* value) {
  if (value == FDropDownMenu) return;
  FDropDownMenu = value;
  if (value)
    if (TVnCustomDBGrid* grid = Grid()) value->FreeNotification(grid);
}

void TVnColumn::SetDropDownRows(Integer value) { FDropDownRows = std::max(value, 0); }
void TVnColumn::SetDropDownWidth(Integer value) { FDropDownWidth = std::max(value, 0); }

void TVnColumn::SetEllipsis(bool value) {
  if (value == FEllipsis) return;
  FEllipsis = value;
  Changed(false);
}

void TVnColumn::SetExpandBox(bool value) {
  if (value == FExpandBox) return;
  FExpandBox = value;
  if (value && FImageDraw > idCenter) FImageDraw = idCenter;
  Changed(false);
}

void TVnColumn::SetExpandBoxSize(TExpandBoxSize value) {
  if (value == FExpandBoxSize) return;
  FExpandBoxSize = value;
  Changed(false);
}

void TVnColumn::SetExpandBoxThemed(bool value) {
  if (value == FExpandBoxThemed) return;
  FExpandBoxThemed = value;
  Changed(false);
}

void TVnColumn::SetExpandBoxTree(bool value) {
  if (value == FExpandBoxTree) return;
  FExpandBoxTree = value;
  if (value) {
    if (FImageMargin <= 0) {
      TVnCustomDBGrid* grid = Grid();
      FImageMargin = grid ? MulDiv(20, grid->CurrentPPI(), 96) : 20;
    }
    FCheckBox = false;
    FTransparent = true;
  }
  Changed(false);
}

void TVnColumn::SetExpandCols(Integer value) {
  value = std::max(value, 0);
  if (value == FExpandCols) return;
  FExpandCols = value;
  Changed(true);
}

void TVnColumn::SetExpandStyle(TVnColumnExpandStyle value) {
  if (value == FExpandStyle) return;
  FExpandStyle = value;
  Changed(true);
}

void TVnColumn::SetImageDraw(TImageDraw value) {
  if ((FCheckBox || FExpandBox) && value > idCenter) value = idCenter;
  if (value == FImageDraw) return;
  FImageDraw = value;
  Changed(false);
}

void TVnColumn::SetImageMargin(Integer value) {
  value = std::max(value, 0);
  if (value == FImageMargin) return;
  FImageMargin = value;
  if (value == 0) FExpandBoxTree = false;
  Changed(false);
}

void TVnColumn::SetImageOffsetX(Integer value) {
  if (value == FImageOffsetX) return;
  FImageOffsetX = value;
  Changed(false);
}

void TVnColumn::SetImageOffsetY(Integer value) {
  if (value == FImageOffsetY) return;
  FImageOffsetY = value;
  Changed(false);
}

void TVnColumn::SetImages(TCustomImageList* value) {
  if (value == FImages) return;
  FImages = value;
  if (value)
    if (TVnCustomDBGrid* grid = Grid()) value->FreeNotification(grid);
  Changed(false);
}

void TVnColumn::SetMultiSelectText(TMultiSelectText value) {
  if (value == FMultiSelectText) return;
  FMultiSelectText = value;
  Changed(false);
}

void TVnColumn::SetPopupMenu(TPopupMenu* value) {
  FPopupMenu = value;
  if (value)
    if (TVnCustomDBGrid* grid = Grid()) value->FreeNotification(grid);
}

void TVnColumn::SetQuickDraw(bool value) {
  if (value == FQuickDraw) return;
  FQuickDraw = value;
  Changed(false);
}

void TVnColumn::SetShowBlob(bool value) {
  if (value == FShowBlob) return;
  FShowBlob = value;
  Changed(false);
}

void TVnColumn::SetSuppressRTL(bool value) {
  if (value == FSuppressRTL) return;
  FSuppressRTL = value;
  Changed(false);
}

void TVnColumn::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  Changed(false);
}

void TVnColumn::SetTransparentColor(TColor value) {
  if (value == FTransparentColor) return;
  FTransparentColor = value;
  Changed(false);
}

void TVnColumn::SetVAlignment(TVAlignment value) {
  if (value == FVAlignment) return;
  FVAlignment = value;
  Changed(false);
}

void TVnColumn::SetWallpaper(bool value) {
  if (value == FWallpaper) return;
  FWallpaper = value;
  Changed(false);
}

void TVnColumn::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  Changed(false);
}

}  // namespace VnDBGrids
