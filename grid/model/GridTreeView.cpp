/*
 * The grid's tree view options: setters tidy field-name lists and sizes and recheck activation,
 * and CheckActive decides whether the tree can be on. CheckActive needs the grid's key fields, the
 * parent fields and a linked, non-empty dataset. It then finds the level, order and state fields,
 * adding any that are missing by closing and reopening the dataset when no records would be lost,
 * and checks their types before calling SetActive. SetActive(true) rebuilds through
 * UpdateTreeView, while SetActive(false) frees the index, bookmarks and states and restores the
 * grid's order. Every failure goes through Refuse, which reports a message only when it differs
 * from the last one reported.
 */
#include "grid/model/GridTreeView.h"

#include "grid/control/DBGrid.h"
#include "grid/control/OrderText.h"
#include "grid/model/Column.h"
#include "grid/model/Columns.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/BusyCursor.h"

namespace VnDBGrids {

TVnDBGridTreeView::TVnDBGridTreeView(TVnCustomDBGrid* grid) : FGrid(grid) {}
TVnDBGridTreeView::~TVnDBGridTreeView() = default;

TPersistent* TVnDBGridTreeView::GetOwner() { return FGrid; }

void TVnDBGridTreeView::Assign(TPersistent* source) {
  // Options are copied straight into the fields, so no rebuild happens per option; only AutoActive
  // goes through its setter, so activation is rechecked once, after every other option is in
  // place.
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
  // Switching on asks the grid to update the tree at once; switching off rebuilds nothing.
  if (value && FGrid) FGrid->UpdateTreeView(false);
}

namespace {
TDataSet* GridDataSet(TVnCustomDBGrid* grid) { return grid && grid->DataLink() ? grid->DataLink()->DataSet() : nullptr; }
}  // namespace

void TVnDBGridTreeView::SetColumnNames(const String& value) {
  // The list is compared in its semicolon form, so a value that differs only in its separators
  // counts as unchanged.
  const String text = ValidFieldNames(GridDataSet(FGrid), CommaToSemicolon(value), false);
  if (text == FColumnNames) return;
  // While active, the expand boxes come off the old columns before the names change and go on the
  // new ones after; the reverse order would leave boxes on columns no longer named.
  if (FActive) SetTreeViewColumns(false);
  FColumnNames = text;
  if (FActive) SetTreeViewColumns(true);
}

void TVnDBGridTreeView::SetOpenToLevel(Integer value) {
  // Anything below -1 becomes -1 (all open), so -5 stores -1. ShowToLevel runs even when the value
  // is unchanged.
  FOpenToLevel = value < -1 ? -1 : value;
  ShowToLevel(FOpenToLevel);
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
  // A name equal to the default, as SameFieldName judges it, is stored empty: the getter then
  // falls back to the default, and the IsXStored check reports nothing to store.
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
  // Zero or less takes the default (80 unless overridden), and 1 to 19 is raised to 20: 0 gives
  // 80, 5 gives 20, 30 stays 30.
  if (value <= 0)
    value = DefaultRowOrderFieldSize();
  else if (value < 20)
    value = 20;
  FRowOrderFieldSize = value;
}

// ---- Activation ----

TDataSet* TVnDBGridTreeView::LinkedDataSet() const {
  return FGrid && FGrid->DataLink() && FGrid->DataLink()->Active() ? FGrid->DataLink()->DataSet() : nullptr;
}

void TVnDBGridTreeView::Refuse(const String& message) {
  // The error is raised and caught at once, so it reaches the application's handler without
  // unwinding the caller; a message equal to the last one is not shown again.
  if (FActive) SetActive(false);
  if (message == FLastError) return;
  FLastError = message;
  try {
    DatabaseError(message);
  } catch (const Exception&) {
    Application->HandleException(FGrid);
  }
}

bool TVnDBGridTreeView::CanReopenForFields(TDataSet* dataSet) const {
  // Records filled by code or changed and not applied exist only in the dataset's memory.
  return !dynamic_cast<TMemoryDataSet*>(dataSet);
}

namespace {
// Whole-number types, which the level and state fields must have.
bool IsTreeNumberField(const TField* field) {
  switch (field->DataType()) {
    case ftSmallint: case ftInteger: case ftWord: case ftLargeint: case ftShortint: case ftLongWord: return true;
    default: return false;
  }
}
bool IsTreeTextField(const TField* field) {
  return field->DataType() == ftString || field->DataType() == ftWideString || field->DataType() == ftFixedChar ||
         field->DataType() == ftFixedWideChar;
}
}  // namespace

String TVnDBGridTreeView::TreeFieldsProblem() const {
  if (!IsTreeNumberField(FRowLevel)) return "The tree view's level field " + FRowLevel->FieldName() + " must hold whole numbers.";
  if (!IsTreeNumberField(FRowState)) return "The tree view's state field " + FRowState->FieldName() + " must hold whole numbers.";
  if (!IsTreeTextField(FRowOrder)) return "The tree view's order field " + FRowOrder->FieldName() + " must hold text.";
  return String();
}

void TVnDBGridTreeView::CheckActive() {
  // At design time the tree never activates.
  if (!FGrid || FGrid->IsDesigning()) return;
  TDataSet* dataSet = LinkedDataSet();
  // A missing prerequisite clears the last error, so the same failure is reported again once
  // everything else is set up.
  if (!FAutoActive || KeyFields().empty() || FParentFields.empty() || !dataSet || dataSet->IsEmpty()) {
    FLastError.clear();
    if (FActive) {
      FRowLevel = FRowOrder = FRowState = nullptr;
      SetActive(false);
    }
    return;
  }
  auto find = [&] {
    FRowLevel = dataSet->FindField(RowLevelFieldName());
    FRowOrder = dataSet->FindField(RowOrderFieldName());
    FRowState = dataSet->FindField(RowStateFieldName());
  };
  find();
  if (!FRowLevel || !FRowOrder || !FRowState) {
    String missing;
    // Builds the names of the missing fields, e.g. "RowOrder, RowState" when only the level field
    // was found.
    for (const auto& [field, name] : {std::pair{FRowLevel, RowLevelFieldName()}, std::pair{FRowOrder, RowOrderFieldName()},
                                      std::pair{FRowState, RowStateFieldName()}})
      if (!field) missing += (missing.empty() ? "" : ", ") + name;
    // A memory dataset would lose its records on closing, so the fields are not added and the tree
    // is refused.
    if (!CanReopenForFields(dataSet)) {
      FRowLevel = FRowOrder = FRowState = nullptr;
      Refuse("The tree view needs the fields " + missing + " in " + DataSetTitle(dataSet) +
             ", and adding them would close the dataset and lose its records. Add them before the dataset is "
             "filled (TreeView.BeforeOpen in its BeforeOpen event, or internal-calculated field definitions).");
      return;
    }
    const TBusyCursor busy;  // the records are read again
    // The grid's position is disabled while the dataset is closed. The Finally guards run in
    // reverse order, so the dataset is reopened before the position is enabled again, even when
    // AddTreeFields throws.
    FGrid->DisablePosition();
    {
      auto enable = Finally([this] { FGrid->EnablePosition(true); });
      if (!dataSet->Fields()->LifeCycles().Contains(lcPersistent)) dataSet->Fields()->SetLifeCycles(TFieldLifeCycles{lcPersistent});
      dataSet->Close();
      auto reopen = Finally([dataSet] { dataSet->Open(); });
      AddTreeFields(dataSet);
    }
    // The lookup runs again because the field objects were recreated by the reopen.
    find();
    if (!FRowLevel || !FRowOrder || !FRowState) {
      FRowLevel = FRowOrder = FRowState = nullptr;
      Refuse("The tree view could not add the fields " + missing + " to " + DataSetTitle(dataSet) + ".");
      return;
    }
  }
  // Fields that exist but have the wrong type are refused rather than used.
  if (const String problem = TreeFieldsProblem(); !problem.empty()) {
    FRowLevel = FRowOrder = FRowState = nullptr;
    Refuse(problem);
    return;
  }
  SetActive(true);
}

void TVnDBGridTreeView::BeforeOpen(TDataSet* dataSet) { AddTreeFields(dataSet); }

void TVnDBGridTreeView::AddTreeFields(TDataSet* dataSet) {
  // Fields can only be added to a closed dataset.
  if (!dataSet || dataSet->Active()) return;
  if (dataSet->Fields()->Count() == 0) dataSet->FieldOptions()->SetAutoCreateMode(acCombineAlways);
  auto add = [&](const String& name, TFieldType type, Integer size) {
    // A field that already exists is left alone. An existing field definition is reused; a new one
    // is an internal-calculated field of the given type and size. The field is owned by the
    // dataset's owner, or by the dataset itself, and is hidden from the grid.
    if (dataSet->FindField(name)) return;
    TFieldDef* def = dataSet->FieldDefs()->IndexOf(name) >= 0 ? dataSet->FieldDefs()->Find(name) : nullptr;
    if (!def) {
      def = dataSet->FieldDefs()->AddFieldDef();
      def->SetName(name);
      def->SetDataType(type);
      def->SetSize(size);
      def->SetInternalCalcField(true);
    }
    TField* field = def->CreateField(dataSet->Owner() ? dataSet->Owner() : dataSet);
    field->SetVisible(false);
  };
  add(RowLevelFieldName(), ftInteger, 0);
  add(RowOrderFieldName(), ftString, FRowOrderFieldSize);
  add(RowStateFieldName(), ftInteger, 0);
}

void TVnDBGridTreeView::SetActive(bool value) {
  if (value == FActive) return;
  const TBusyCursor busy;  // a large dataset is ordered as a tree, or back
  // A pending rebuild is dropped, because activation either rebuilds now or discards the tree.
  FDoUpdate = false;
  if (value) {
    FActive = true;
    UpdateTreeView(true);
    // UpdateTreeView may refuse the tree and clear FActive, so the open level, columns and filter
    // are then left untouched.
    if (!FActive) return;  // the tree was refused
    FLastError.clear();
    if (FOpenToLevel >= 0) ShowToLevel(FOpenToLevel);
    SetTreeViewColumns(true);
    FGrid->FilterChanged();
    return;
  }
  FActive = false;
  // Nothing sized by the records stays once the tree is off.
  FIndex.Clear();
  // Swapping with empty containers hands back their memory, not just their contents.
  TBookmarkArray().swap(FBookmarks);
  TTreeArray<Integer>().swap(FStates);
  // Without an OnOrderChanged handler the grid restores its own order; with one, the grid's
  // order-changed path runs instead.
  if (!FGrid->OnOrderChanged)
    FGrid->UpdateOrder(false);
  else
    FGrid->OrderChanged();
  SetTreeViewColumns(false);
  FGrid->FilterChanged();
}

void TVnDBGridTreeView::SetTreeViewColumns(bool viewColumns) {
  if (FColumnNames.empty() || !FGrid) return;
  const String names = WideUpperCase(FColumnNames);
  TVnDBGridColumns* columns = FGrid->Columns();
  for (Integer i = 0; i < columns->Count(); ++i) {
    TVnColumn* column = columns->GetColumn(i);
    // A case-insensitive search for the column's field name within the upper-cased list.
    if (!column->FieldName().empty() && Pos(WideUpperCase(column->FieldName()), names) > 0)
      column->SetExpandBoxTree(viewColumns);
  }
}

// Two-phase: a call with a field marks a rebuild as pending when that field appears in the parent,
// key or order field lists; a later call with no field performs the pending rebuild, so a posted
// edit to the parent field rebuilds the tree once.
void TVnDBGridTreeView::CheckUpdate(TField* field) {
  if (!FActive || !FAutoUpdate) return;
  if (field) {
    const String name = WideUpperCase(field->FieldName());
    if (Pos(name, WideUpperCase(FParentFields)) > 0 || Pos(name, WideUpperCase(KeyFields())) > 0 ||
        Pos(name, WideUpperCase(FGrid->GetOrderFields())) > 0)
      FDoUpdate = true;
  } else if (FDoUpdate) {
    FGrid->UpdateTreeView(true);
  }
}

}  // namespace VnDBGrids
