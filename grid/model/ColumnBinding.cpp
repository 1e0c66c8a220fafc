// The column's field binding, its texts and its plain setters.
#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/control/GridUnitVariables.h"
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
// Only the three memo types count, and DisplayText, EditText and SetEditText take raw string
// access for them instead of the field's display or edit text.
bool IsMemoField(const TField* field) {
  const TFieldType type = field->DataType();
  return type == ftMemo || type == ftFmtMemo || type == ftWideMemo;
}

// The dataset the grid's data link reaches, when it is open or has persistent fields.
TDataSet* BindableDataSet(TVnCustomDBGrid* grid) {
  // A closed dataset is still returned when it has persistent fields (DefaultFields false), so a
  // column can bind to them without the dataset being open.
  if (!grid || !grid->DataLink()) return nullptr;
  TDataSet* dataSet = grid->DataLink()->DataSet();
  if (!dataSet) return nullptr;
  if (dataSet->Active() || !dataSet->DefaultFields()) return dataSet;
  return nullptr;
}
}  // namespace

// ---- Field binding ----

bool TVnColumn::BelongsToGrid() const {
  // The column belongs only when the grid's own Columns collection is the one holding it; only
  // then does it register or drop free notifications with the grid.
  TVnCustomDBGrid* grid = Grid();
  return grid && grid->Columns() == GridColumns();
}

void TVnColumn::SetFieldName(const String& value) {
  TField* field = nullptr;
  TVnCustomDBGrid* grid = BelongsToGrid() ? Grid() : nullptr;
  // Lookup is skipped while the grid loads or for an empty name; Field() resolves the stored name
  // lazily later.
  if (grid && !grid->IsLoading() && !value.empty())
    if (TDataSet* dataSet = grid->DataLink()->DataSet()) field = dataSet->FindField(value);
  // The name is stored before SetField, which may replace it with the bound field's FullName, or
  // clear it for a column that is not stored when a bound field is dropped.
  FFieldName = value;
  SetField(field);
  Changed(false);
}

TField* TVnColumn::Field() {
  // Binding is lazy: while no field matches, FField stays null and every call searches again.
  if (!FField && !FFieldName.empty() && BelongsToGrid())
    if (TDataSet* dataSet = BindableDataSet(Grid()))
      if (TField* field = dataSet->FindField(FFieldName)) SetField(field);
  return FField;
}

// The grid keeps hearing of the field while another column or total still uses it.
void TVnColumn::ReleaseFieldNotification(TField* field) {
  TVnCustomDBGrid* grid = Grid();
  // Nothing to release when the field is already being destroyed or the column is outside the
  // grid's collection.
  if (!grid || !BelongsToGrid() || field->ComponentState().Contains(csDestroying)) return;
  if (!grid->NeedsNotification(field)) field->RemoveFreeNotification(grid);
}

void TVnColumn::SetField(TField* value) {
  if (value == FField) return;
  if (FField) ReleaseFieldNotification(FField);
  // A field being destroyed is bound as no field; the second comparison then stops a rebinding of
  // null to null.
  if (value && value->ComponentState().Contains(csDestroying)) value = nullptr;
  if (value == FField) return;
  FField = value;
  if (value) {
    if (BelongsToGrid()) value->FreeNotification(Grid());
    // The name follows the bound field's FullName, so a nested field keeps its qualified name.
    FFieldName = value->FullName();
  }
  // A column that is not stored loses its name when unbound and takes its defaults again from the
  // new field.
  if (!FStored) {
    if (!value) FFieldName.clear();
    RestoreDefaults();
  }
  // The key field and lookup dataset setters run again with their current values, now with the new
  // field bound.
  SetKeyField(FKeyField);
  SetLookupDataSet(FLookupDataSet);
  Changed(false);
}

// ---- Names and texts ----

String TVnColumn::GetDisplayName() {
  // A lookup value column is named result field first: result "Name" and field "CustID" give
  // "Name[CustID]".
  String name = LookupColumn() == lcLookupValueField ? Format("%s[%s]", {LookupResultField(), FFieldName})
                                                     : FFieldName;
  if (name.empty()) {
    String caption = FTitle ? FTitle->Caption() : String();
    if (caption.empty()) return inherited::GetDisplayName();
    // A 25-character caption shows as its first 20 characters plus "...", all in parentheses.
    if (Length(caption) > 20) caption = Copy(caption, 1, 20) + "...";
    return "(" + caption + ")";
  }
  // Child names are prefixed recursively by the parent's name, e.g. "Address.Street"; a field with
  // a parent field contributes its short FieldName.
  if (FParentColumn) {
    TField* field = Field();
    if (field && field->ParentField()) name = field->FieldName();
    name = FParentColumn->GetDisplayName() + "." + name;
  }
  return name;
}

String TVnColumn::DisplayText() {
  String text;
  if (TField* field = Field()) {
    // A memo shows what a cell can hold of it: a text of megabytes is not copied on every paint.
    if (FShowBlob && IsMemoField(field))
      text = field->DataSet() ? field->DataSet()->BlobPrefix(field, static_cast<size_t>(std::max(MaxCellTextBytes, 0))) : field->AsString();
    else
      text = field->DisplayText();
  }
  TVnCustomDBGrid* grid = Grid();
  // The grid's ColGetText has the last word on the shown text.
  return grid ? grid->ColGetText(this, text, tkDisplay) : text;
}

String TVnColumn::EditText() {
  TField* field = Field();
  if (!field) return String();
  // A field with an OnGetText handler is read through Text even when memo editing is on, so the
  // handler still applies.
  const String text = FEditMemo && IsMemoField(field) && !field->OnGetText ? field->AsString() : field->Text();
  TVnCustomDBGrid* grid = Grid();
  return grid ? grid->ColGetText(this, text, tkEdit) : text;
}

void TVnColumn::SetEditText(const String& value) {
  // Equal text returns early, so no pending text, write or change notice happens.
  if (value == EditText()) return;
  TVnCustomDBGrid* grid = Grid();
  // The pending text is kept only in editor mode with loAutoCloseEditor, without
  // dgAlwaysShowEditor and unless a multi-select list auto-applies.
  if (grid && grid->EditorMode() && FListOptions.Contains(loAutoCloseEditor) &&
      !grid->Options().Contains(dgAlwaysShowEditor) &&
      !(GetMultiSelectList() && FListOptions.Contains(loAutoApplyList)))
    grid->SetPendingEditText(value);
  String text = grid ? grid->ColSetText(this, value) : value;
  // Without a bound field nothing is written, yet ColTextChanged still runs.
  if (TField* field = Field()) {
    if (FEditMemo && IsMemoField(field) && !field->OnSetText)
      field->SetAsString(text);
    else
      field->SetText(text);
  }
  if (grid) grid->ColTextChanged();
}

// ---- Plain setters ----

void TVnColumn::SetAutoNumber(bool value) {
  if (value == FAutoNumber) return;
  FAutoNumber = value;
  Changed(true);
}

void TVnColumn::SetCheckBox(bool value) {
  if (value == FCheckBox) return;
  FCheckBox = value;
  // Check box and expand box exclude each other: turning the check box on clears both expand
  // flags, then the image draw mode is clamped.
  if (value) FExpandBox = FExpandBoxTree = false;
  ReapplyImageDraw();
  Changed(true);
}

void TVnColumn::SetShowEdit(bool value) {
  if (value == FShowEdit) return;
  FShowEdit = value;
  Changed(true);
}

void TVnColumn::SetToolTips(bool value) {
  if (value == FToolTips) return;
  FToolTips = value;
  Changed(false);
}

void TVnColumn::SetToolTipsWidth(TToolTipsWidth value) {
  if (value == FToolTipsWidth) return;
  FToolTipsWidth = value;
  Changed(false);
}

// Box columns draw their picture aligned, opposite or centred only.
void TVnColumn::ReapplyImageDraw() {
  // While a box is shown, any draw mode past idCenter becomes idCenter.
  if ((FCheckBox || FExpandBox) && FImageDraw > idCenter) FImageDraw = idCenter;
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
  // An empty value becomes DefaultCheckBoxValues before the comparison, so clearing values that
  // are already the default does nothing.
  const String values = value.empty() ? DefaultCheckBoxValues() : value;
  if (values == FCheckBoxValues) return;
  FCheckBoxValues = values;
  Changed(false);
}

void TVnColumn::SetEllipsis(bool value) {
  if (value == FEllipsis) return;
  FEllipsis = value;
  Changed(false);
}

void TVnColumn::SetExpandBox(bool value) {
  if (value == FExpandBox) return;
  FExpandBox = value;
  // Turning the expand box off also ends tree mode; turning it on clears the check box and forces
  // transparency.
  if (!value) FExpandBoxTree = false;
  if (value) {
    FCheckBox = false;
    FTransparent = true;
    ReapplyImageDraw();
  }
  Changed(true);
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
  // Tree mode and the expand box switch together, so turning tree mode off also removes the expand
  // box.
  FExpandBoxTree = FExpandBox = value;
  if (!value) {
    FImageMargin = 0;
  } else if (FImageMargin == 0) {
    TVnCustomDBGrid* grid = Grid();
    // The default margin is 20 px scaled to the grid's PPI: at 144 PPI MulDiv(20, 144, 96) gives
    // 30; without a grid it stays 20.
    FImageMargin = MulDiv(20, grid ? grid->CurrentPPI() : 96, 96);
  }
  if (FExpandBox) {
    FCheckBox = false;
    FTransparent = true;
    ReapplyImageDraw();
  }
  Changed(true);
}

void TVnColumn::SetExpandCols(Integer value) {
  // Negative counts are clamped to 0 before the comparison.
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
  // The clamp comes before the comparison, so asking for a clamped mode already in force is a
  // no-op.
  if ((FCheckBox || FExpandBox) && value > idCenter) value = idCenter;
  if (value == FImageDraw) return;
  FImageDraw = value;
  Changed(false);
}

void TVnColumn::SetImageMargin(Integer value) {
  value = std::max(value, 0);
  if (value == FImageMargin) return;
  FImageMargin = value;
  // A zero margin ends tree mode but leaves the expand box itself on.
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
  TVnCustomDBGrid* grid = Grid();
  if (value && grid) {
    // The grid is notified when the list is freed.
    value->FreeNotification(grid);
    // A list without a background colour is meant to be drawn over the cell.
    if (grid->IsDesigning() && !grid->IsLoading() && value->BkColor() == clNone) FTransparent = true;
  }
  Changed(false);
}

void TVnColumn::SetPopupMenu(TPopupMenu* value) {
  // Assigned without an equality check and without Changed, since the menu plays no part in
  // drawing the column.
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
  // DisplayText reads this flag to choose the blob prefix for memo fields.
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
