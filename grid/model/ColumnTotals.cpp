// The total cells of a column: values with a default, field binding, restoring and copying.
#include "grid/model/ColumnTotals.h"

#include "grid/control/ActiveRecordSwitch.h"
#include "grid/control/DBGrid.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/FollowedFont.h"
#include "platform/db/DataSet.h"
#include "platform/stdctrls/Menus.h"

namespace VnDBGrids {

// A text of the form "normal|selected" is split at its first bar. When the grid's totals row is
// Selected, "a|b|c" gives "b|c", and otherwise "a". A text without a bar is returned whole.
String TotalTextPart(TVnColumn* column, const String& text) {
  const size_t bar = text.find('|');
  if (bar == String::npos) return text;
  TVnCustomDBGrid* grid = column ? column->Grid() : nullptr;
  const bool selected = grid && grid->Totals() && grid->Totals()->Selected();
  return selected ? text.substr(bar + 1) : text.substr(0, bar);
}

TVnColumnTotal::TVnColumnTotal(TCollection* collection) : TCollectionItem(collection) {
  // The column is taken from the owning value collection; an item in any other kind of collection
  // learns no column here.
  if (auto* values = dynamic_cast<TVnColumnTotalValues*>(collection)) FColumn = values->Column();
  CreateFont();
}

TVnColumnTotal::TVnColumnTotal(TVnColumn* column) : TCollectionItem(nullptr), FColumn(column) { CreateFont(); }

TVnColumnTotal::~TVnColumnTotal() { vcl::Free(FFont); }

void TVnColumnTotal::CreateFont() {
  FFont = TFont::Create();
  // DefaultFont may be null when there is no column, and the font then starts with its own
  // settings. OnChange is hooked after the copy so the copy does not mark the font as assigned.
  if (TFont* source = DefaultFont()) FFont->Assign(source);
  FFont->OnChange = TNotifyEvent(this, &TVnColumnTotal::FontChanged);
}

// ---- Values with a default ----

TAlignment TVnColumnTotal::DefaultAlignment() { return FColumn ? FColumn->Alignment() : taLeftJustify; }

TColor TVnColumnTotal::DefaultColor() {
  TVnCustomDBGrid* grid = FColumn ? FColumn->Grid() : nullptr;
  // The totals area's color is used when the grid has one, else clBtnFace.
  return grid && grid->Totals() ? grid->Totals()->Color() : clBtnFace;
}

TFont* TVnColumnTotal::DefaultFont() {
  TVnCustomDBGrid* grid = FColumn ? FColumn->Grid() : nullptr;
  if (grid && grid->Totals()) return grid->Totals()->Font();
  // The totals font comes first, then the column font, and null without a column.
  return FColumn ? FColumn->Font() : nullptr;
}

TAlignment TVnColumnTotal::Alignment() {
  // Unlike the title, a total keeps its assigned flags in its own FAssignedValues, so it works
  // without a column.
  return FAssignedValues.Contains(cvTotalAlignment) ? FAlignment : DefaultAlignment();
}

TColor TVnColumnTotal::Color() { return FAssignedValues.Contains(cvTotalColor) ? FColor : DefaultColor(); }

void TVnColumnTotal::CopyDefaultFont() { CopyFollowedFont(FFont, DefaultFont()); }

TFont* TVnColumnTotal::Font() {
  // An unassigned font is refreshed lazily when FollowedFontBehind reports that it lags the
  // default.
  if (!FAssignedValues.Contains(cvTotalFont) && FollowedFontBehind(FFont, DefaultFont())) CopyDefaultFont();
  return FFont;
}

void TVnColumnTotal::RefreshDefaultFont() {
  if (!FAssignedValues.Contains(cvTotalFont)) CopyDefaultFont();
}

void TVnColumnTotal::SetFont(TFont* value) { FFont->Assign(value); }

void TVnColumnTotal::FontChanged(TObject*) {
  // The flag is recorded even for a total without a column, which gets no repaint.
  FAssignedValues.Include(cvTotalFont);
  if (!FColumn) return;
  FColumn->ColumnChanged(true);
  if (TVnCustomDBGrid* grid = FColumn->Grid()) grid->InvalidateEditor();
}

void TVnColumnTotal::TotalChanged() {
  // Each change is reported to the column together with this total.
  if (FColumn) FColumn->TotalChanged(this);
}

void TVnColumnTotal::SetAlignment(TAlignment value) {
  // Setting the current value on an unassigned total still records it as assigned.
  if (FAssignedValues.Contains(cvTotalAlignment) && value == FAlignment) return;
  FAlignment = value;
  FAssignedValues.Include(cvTotalAlignment);
  TotalChanged();
}

void TVnColumnTotal::SetColor(TColor value) {
  if (FAssignedValues.Contains(cvTotalColor) && value == FColor) return;
  FColor = value;
  FAssignedValues.Include(cvTotalColor);
  TotalChanged();
  if (!FColumn) return;
  TVnCustomDBGrid* grid = FColumn->Grid();
  // The whole column is reported only on a themed, transparent grid; TotalChanged above runs in
  // every case.
  FColumn->ColumnChanged(grid && grid->IsGridThemed(false) && grid->IsThemeTransparent());
}

void TVnColumnTotal::SetCaption(const String& value) {
  if (FAssignedValues.Contains(cvTotalCaption) && value == FCaption) return;
  FCaption = value;
  FAssignedValues.Include(cvTotalCaption);
  TotalChanged();
}

bool TVnColumnTotal::IsAlignmentStored() {
  return FAssignedValues.Contains(cvTotalAlignment) && FAlignment != DefaultAlignment();
}
bool TVnColumnTotal::IsColorStored() { return FAssignedValues.Contains(cvTotalColor) && FColor != DefaultColor(); }

void TVnColumnTotal::SetEllipsis(bool value) { ChangeValue(FEllipsis, value); }
void TVnColumnTotal::SetWordWrap(bool value) { ChangeValue(FWordWrap, value); }
void TVnColumnTotal::SetVAlignment(TVAlignment value) { ChangeValue(FVAlignment, value); }
void TVnColumnTotal::SetToolTips(bool value) { ChangeValue(FToolTips, value); }
void TVnColumnTotal::SetToolTipsWidth(TToolTipsWidth value) { ChangeValue(FToolTipsWidth, value); }
void TVnColumnTotal::SetImageIndex(Integer value) { ChangeValue(FImageIndex, value); }
void TVnColumnTotal::SetTotalBox(TTotalBox value) { ChangeValue(FTotalBox, value); }
void TVnColumnTotal::SetVisible(bool value) { ChangeValue(FVisible, value); }

void TVnColumnTotal::SetTotalResult(TTotalResult value) {
  if (value == FTotalResult) return;
  FTotalResult = value;
  // The same name is bound again, because the kind of result decides which dataset Field()
  // searches.
  SetFieldName(FFieldName);
}

void TVnColumnTotal::SetPopupMenu(TPopupMenu* value) {
  if (value == FPopupMenu) return;
  FPopupMenu = value;
  // The grid registers for the menu's free notification only when the column is on a grid.
  if (value && FColumn)
    if (TVnCustomDBGrid* grid = FColumn->Grid()) value->FreeNotification(grid);
}

// ---- Field binding ----

TField* TVnColumnTotal::Field() {
  // A bound field is returned at once. Binding is tried only for a column that belongs to a grid,
  // and a failed lookup leaves FField null, so the next call tries again.
  if (FField || !FColumn || !FColumn->BelongsToGrid()) return FField;
  TVnCustomDBGrid* grid = FColumn->Grid();
  auto bindable = [](TDataLink* link) -> TDataSet* {
    if (!link || !link->Active()) return nullptr;
    TDataSet* dataSet = link->DataSet();
    // A dataset is usable when it is active, or when it is inactive but its fields are not default
    // ones.
    return dataSet && (dataSet->Active() || !dataSet->DefaultFields()) ? dataSet : nullptr;
  };
  if (FTotalResult == trDataField || FTotalResult == trCalcValue) {
    // Data and calculated results bind to the named field on the grid's dataset, or to the
    // column's field when no name is set.
    const String name = FFieldName.empty() ? FColumn->FieldName() : FFieldName;
    if (TDataSet* dataSet = bindable(grid->DataLink()); dataSet && !name.empty()) SetField(dataSet->FindField(name));
  } else if (FTotalResult == trTotalField && !FFieldName.empty()) {
    // A total-field result needs a name and binds on the totals link's dataset.
    if (TDataSet* dataSet = bindable(grid->Totals() ? grid->Totals()->DataLink() : nullptr))
      SetField(dataSet->FindField(FFieldName));
  }
  return FField;
}

void TVnColumnTotal::SetField(TField* value) {
  if (value == FField) return;
  TVnCustomDBGrid* grid = FColumn && FColumn->BelongsToGrid() ? FColumn->Grid() : nullptr;
  // The grid's free notification on the old field is removed only if that field is not being
  // destroyed and the grid needs no notice from it for other reasons.
  if (FField && grid && !FField->ComponentState().Contains(csDestroying) && !grid->NeedsNotification(FField))
    FField->RemoveFreeNotification(grid);
  // A field that is being destroyed is never bound.
  if (value && value->ComponentState().Contains(csDestroying)) value = nullptr;
  FField = value;
  if (value) {
    if (grid) value->FreeNotification(grid);
    // A name set by the user is rewritten to the bound field's FullName; an empty name stays
    // empty, so the column's field keeps being followed.
    if (!FFieldName.empty()) FFieldName = value->FullName();
  }
}

void TVnColumnTotal::SetFieldName(const String& value) {
  FFieldName = value;
  // The old binding is dropped before rebinding with the new name.
  SetField(nullptr);
  Field();
  if (FTotalResult == trCalcValue) {
    // A calculated value is refreshed through the grid's totals update; other results only report
    // the change.
    if (TVnCustomDBGrid* grid = FColumn ? FColumn->Grid() : nullptr) grid->UpdateTotals(true);
  } else {
    TotalChanged();
  }
}

// ---- Texts ----

String TVnColumnTotal::GetCaption() const { return TotalTextPart(FColumn, FCaption); }

String TVnColumnTotal::GetDisplayText() {
  switch (FTotalResult) {
    case trNone: return String();
    // A caption result shows the part for the current selection, while a calculated value shows
    // its whole formatted caption.
    case trCaption: return GetCaption();
    case trCalcValue: return FCaption;
    case trDataField:
      // A data result without a field name shows the column's own display text.
      if (FFieldName.empty()) return FColumn ? FColumn->DisplayText() : String();
      break;
    case trTotalField: break;
  }
  TField* field = Field();
  return field ? field->DisplayText() : String();
}

// ---- Restoring and copying ----

void TVnColumnTotal::RestoreDefaults() {
  const bool hadFont = FAssignedValues.Contains(cvTotalFont);
  FAssignedValues -= TVnColumnValues{cvTotalColor, cvTotalAlignment, cvTotalFont};
  // Because the flags are removed first, the default font is copied in unconditionally. The
  // caption and its flag are kept.
  CopyDefaultFont();
  FEllipsis = FWordWrap = true;
  FVAlignment = tvCenter;
  FHint.clear();
  FToolTips = true;
  FToolTipsWidth = ttAutoWidth;
  FImageIndex = -1;
  FPopupMenu = nullptr;
  FTotalBox = tbAuto;
  FVisible = true;
  // The column gets nullptr instead of this total when an assigned font was dropped.
  if (FColumn) FColumn->TotalChanged(hadFont ? nullptr : this);
}

void TVnColumnTotal::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TVnColumnTotal*>(source);
  if (!other) {
    inherited::Assign(source);
    return;
  }
  // The field name is bound first. SetTotalResult at the end binds it again for the copied kind of
  // result.
  SetFieldName(other->FFieldName);
  if (other->FAssignedValues.Contains(cvTotalAlignment)) SetAlignment(other->Alignment());
  if (other->FAssignedValues.Contains(cvTotalColor)) SetColor(other->Color());
  if (other->FAssignedValues.Contains(cvTotalCaption)) {
    // The raw caption, with both parts, is copied directly, so no change notification is sent for
    // it.
    FCaption = other->FCaption;
    FAssignedValues.Include(cvTotalCaption);
  }
  if (other->FAssignedValues.Contains(cvTotalFont)) SetFont(other->FFont);
  SetEllipsis(other->FEllipsis);
  SetWordWrap(other->FWordWrap);
  SetVAlignment(other->FVAlignment);
  FHint = other->FHint;
  SetToolTips(other->FToolTips);
  SetToolTipsWidth(other->FToolTipsWidth);
  SetImageIndex(other->FImageIndex);
  SetPopupMenu(other->FPopupMenu);
  SetTotalBox(other->FTotalBox);
  SetTotalResult(other->FTotalResult);
  SetVisible(other->FVisible);
}

// ---- Total values ----

void TVnColumnTotalValue::SetCaption(const String& value) {
  // Emptying the value keeps Reformat from putting the old value back over the new caption.
  FValue = Variant();
  inherited::SetCaption(value);
}

void TVnColumnTotalValue::Reformat() {
  // A stored or calculated value is formatted again; otherwise only the change is reported.
  if ((IsValueStored() || FTotalResult == trCalcValue) && !VarIsEmpty(FValue))
    SetValue(FValue);
  else
    TotalChanged();
}

void TVnColumnTotalValue::SetFormat(const String& value) {
  if (value == FFormat) return;
  FFormat = value;
  Reformat();
}

void TVnColumnTotalValue::SetFormatAsFloat(bool value) {
  if (value == FFormatAsFloat) return;
  FFormatAsFloat = value;
  TVnCustomDBGrid* grid = FColumn ? FColumn->Grid() : nullptr;
  // Changing the float mode clears the format, except while the grid loads, so a format read from
  // the stream is kept.
  if (!grid || !grid->IsLoading()) FFormat.clear();
  Reformat();
}

// Like the caption, the format may hold a "normal|selected" pair.
String TVnColumnTotalValue::GetFormat() const { return TotalTextPart(FColumn, FFormat); }

// Record numbers start at 1, and 0 or a negative number becomes 1.
void TVnColumnTotalValue::SetTotalRecNo(Integer value) { ChangeValue(FTotalRecNo, value < 1 ? 1 : value); }

void TVnColumnTotalValue::SetValue(const Variant& value) {
  FValue = value;
  // The caption is now produced from the value, so it no longer counts as assigned. This makes
  // IsValueStored true for results that are not calculated.
  FAssignedValues.Exclude(cvTotalCaption);
  FCaption = FormatValue(value);
  TotalChanged();
}

void TVnColumnTotalValue::CalcSettingChanged() {
  // Calculation settings matter only to calculated results; other results ignore them.
  if (FTotalResult != trCalcValue) return;
  if (TVnCustomDBGrid* grid = FColumn ? FColumn->Grid() : nullptr) grid->UpdateTotals(true);
}

void TVnColumnTotalValue::SetCalcApply(TCalcApply value) {
  if (value == FCalcApply) return;
  FCalcApply = value;
  CalcSettingChanged();
}

void TVnColumnTotalValue::SetCalcValue(TCalcValue value) {
  if (value == FCalcValue) return;
  FCalcValue = value;
  CalcSettingChanged();
}

void TVnColumnTotalValue::SetNullValue(TNullValue value) {
  if (value == FNullValue) return;
  FNullValue = value;
  CalcSettingChanged();
}

bool TVnColumnTotalValue::IsValueStored() const {
  return !FAssignedValues.Contains(cvTotalCaption) && FTotalResult != trCalcValue;
}

String TVnColumnTotalValue::GetDisplayName() {
  String name;
  // The name comes from the bound field, then the set field name, then the column's field, and
  // then the column's caption for a data result.
  if (FField)
    name = FField->FieldName();
  else if (!FFieldName.empty())
    name = FFieldName;
  else if (FColumn && !FColumn->FieldName().empty())
    name = FColumn->FieldName();
  else if (FTotalResult == trDataField && FColumn)
    name = "(" + FColumn->Title()->Caption() + ")";
  else
    name = "<Unknown>";
  switch (FTotalResult) {
    case trNone: return "<None>";
    case trCaption:
      if (!FCaption.empty()) return FCaption;
      return VarIsNull(FValue) ? "<Null>" : "<Empty>";
    case trDataField: return (FFieldName.empty() ? "ColumnData: " : "DataField: ") + name;
    case trTotalField:
      return FFieldName.empty() ? String("TotalField: <Unknown>") : "TotalField: " + name + "[" + IntToStr(FTotalRecNo) + "]";
    case trCalcValue: break;
  }
  static const char* const kinds[] = {"Sum(", "Avg(", "Count(", "Max(", "Min(", "First(", "Last(", "Unique(", "Custom("};
  // A calculated result indexes the kinds by FCalcValue. For example, the first kind over a field
  // named Amount reads "Sum(Amount)".
  return kinds[FCalcValue] + name + ")";
}

String TVnColumnTotalValue::GetDisplayText() {
  if (FTotalResult != trTotalField) return inherited::GetDisplayText();
  // The cell shows a record of the totals link's buffer; one beyond it shows nothing.
  TField* field = Field();
  TVnCustomDBGrid* grid = FColumn ? FColumn->Grid() : nullptr;
  TDataLink* link = grid && grid->Totals() ? grid->Totals()->DataLink() : nullptr;
  if (!field || !link || !link->Active()) return String();
  // TotalRecNo 1 reads buffer row 0. With RecordCount 2, TotalRecNo 3 gives row 2 and shows
  // nothing.
  const Integer row = FTotalRecNo - 1;
  if (row < 0 || row >= link->RecordCount()) return String();
  // The switch object stays in scope across the DisplayText call below.
  TActiveRecordSwitch record(link, row);
  return field->DisplayText();
}

void TVnColumnTotalValue::Assign(TPersistent* source) {
  // The base copy runs first, including the field name and result kind. A source of any other type
  // stops after it.
  inherited::Assign(source);
  auto* other = dynamic_cast<TVnColumnTotalValue*>(source);
  if (!other) return;
  FCalcApply = other->FCalcApply;
  FCalcValue = other->FCalcValue;
  FFormat = other->FFormat;
  FFormatAsFloat = other->FFormatAsFloat;
  FNullValue = other->FNullValue;
  SetTotalRecNo(other->FTotalRecNo);
  // The value is copied only when the source stores it; otherwise its caption came through the
  // base copy.
  if (other->IsValueStored()) SetValue(other->FValue);
}

// ---- The value collection ----

TVnColumnTotalValuesEnumerator::TVnColumnTotalValuesEnumerator(TVnColumnTotalValues* values)
    : TCollectionEnumerator(values) {}

TVnColumnTotalValue* TVnColumnTotalValuesEnumerator::GetCurrent() {
  // The cast holds only while the collection's item class is TVnColumnTotalValue or one derived
  // from it.
  return static_cast<TVnColumnTotalValue*>(TCollectionEnumerator::GetCurrent());
}

TVnColumnTotalValues::TVnColumnTotalValues(TVnColumn* column, TClass itemClass)
    : TCollection(itemClass), FColumn(column) {}

TPersistent* TVnColumnTotalValues::GetOwner() { return FColumn; }

TVnColumnTotalValue* TVnColumnTotalValues::Items(Integer index) const {
  return static_cast<TVnColumnTotalValue*>(TCollection::Items(index));
}

// The existing item is assigned into; it is not replaced.
void TVnColumnTotalValues::SetItems(Integer index, TVnColumnTotalValue* value) { Items(index)->Assign(value); }

// The new item is of the item class given to the constructor, which the cast assumes.
TVnColumnTotalValue* TVnColumnTotalValues::Add() { return static_cast<TVnColumnTotalValue*>(TCollection::Add()); }

void TVnColumnTotalValues::RestoreDefaults() {
  // The resets run inside one update bracket, closed by the guard on every return.
  BeginUpdate();
  auto end = Finally([this] { EndUpdate(); });
  for (Integer i = 0; i < Count(); ++i) Items(i)->RestoreDefaults();
}

void TVnColumnTotalValues::Update(TCollectionItem*) {
  // Any change to the collection is reported to the column with nullptr instead of an item.
  if (FColumn) FColumn->TotalChanged(nullptr);
}

}  // namespace VnDBGrids
