// The column collection: its state, rebuilding from the fields, the automatic columns, the
// order list and the notices to the grid.
#include "grid/model/Columns.h"

#include <algorithm>
#include <utility>

#include "grid/control/DBGrid.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/model/ColumnTitle.h"
#include "platform/db/DataSet.h"

namespace VnDBGrids {

// The grid's column collection. Columns are added either as stored (Add) or as default
// (InternalAdd), and State follows the flag of the last column. Each add or delete goes through
// Notify, which passes it on to the grid and marks the list as changed. Update then sends the grid
// ColumnChanged for a single column, ColumnListChanged after such a mark, or otherwise
// LayoutChanged, and EndUpdate clears the mark at the end of the outermost batch. RebuildColumns
// creates stored columns from the dataset's fields plus the automatic columns, and FOrder holds
// the sort columns whose title markers UpdateMarkers sets.
TVnDBGridColumns::TVnDBGridColumns(TVnCustomDBGrid* grid, TClass columnClass) : TCollection(columnClass), FGrid(grid) {
  SetPropName("Columns");
}

// The columns are freed by the inherited destruction after the order list is gone: they find
// no list to leave.
TVnDBGridColumns::~TVnDBGridColumns() { vcl::FreeAndNil(FSettings); }

TPersistent* TVnDBGridColumns::GetOwner() { return FGrid; }

TVnColumn* TVnDBGridColumns::GetColumn(Integer index) const {
  return static_cast<TVnColumn*>(TCollection::Items(index));
}

void TVnDBGridColumns::SetColumn(Integer index, TVnColumn* value) { GetColumn(index)->Assign(value); }

TVnColumn* TVnDBGridColumns::Add() { return static_cast<TVnColumn*>(TCollection::Add()); }

TVnColumn* TVnDBGridColumns::InternalAdd() {
  TVnColumn* column = Add();
  column->FStored = false;
  return column;
}

TDBGridColumnsState TVnDBGridColumns::State() const {
  // Only the last column is checked: automatic columns at the front followed by default columns
  // give csDefault, and so does an empty collection.
  return Count() > 0 && GetColumn(Count() - 1)->Stored() ? csCustomized : csDefault;
}

void TVnDBGridColumns::SetState(TDBGridColumnsState value) {
  if (value == State()) return;
  if (value == csCustomized)
    RebuildColumns();
  else
    Clear();
}

namespace {
void AddFieldColumns(TVnDBGridColumns* columns, TFields* fields) {
  for (TField* field : *fields) {
    columns->Add()->SetFieldName(field->FullName());
    // The child fields of an ADT or array field follow it directly, at every level, which gives
    // the contiguous runs that the column trees rely on.
    if (auto* object = dynamic_cast<TObjectField*>(field))
      if (field->DataType() == ftADT || field->DataType() == ftArray) AddFieldColumns(columns, object->Fields());
  }
}
}  // namespace

void TVnDBGridColumns::RebuildColumns() {
  TDataSet* dataSet = FGrid && FGrid->DataSource() ? FGrid->DataSource()->DataSet() : nullptr;
  if (!dataSet) {
    Clear();
    return;
  }
  FGrid->BeginLayout();
  auto end = Finally([this] { FGrid->EndLayout(); });
  Clear();
  AddFieldColumns(this, dataSet->Fields());
  if (Count() == 0) return;
  const TVnDBGridOptionsExt options = FGrid->OptionsExt();
  // Each automatic column is inserted at index 0, so the one added last comes first: number, then
  // select, then expand, then the fields.
  if (options.Contains(dgAutoExpandColumn)) AddAutoExpand();
  if (options.Contains(dgAutoSelectColumn)) AddAutoSelect();
  if (options.Contains(dgAutoNumberColumn)) AddAutoNumber();
}

void TVnDBGridColumns::RestoreDefaults() {
  // Everything runs in one batch, so the grid is laid out once at its end.
  BeginUpdate();
  auto end = Finally([this] { EndUpdate(); });
  for (Integer i = 0; i < Count(); ++i) GetColumn(i)->RestoreDefaults();
}

void TVnDBGridColumns::Customize() {
  if (State() == csCustomized) return;
  // Only the flag changes: every setting a default column takes from its field stays a default.
  for (Integer i = 0; i < Count(); ++i) GetColumn(i)->FStored = true;
}

// ---- Automatic columns ----

TVnColumn* TVnDBGridColumns::AddAutoColumn(TAlignment alignment, const String& caption, Integer width) {
  TVnColumn* column = Add();
  column->SetIndex(0);
  column->SetAlignment(alignment);
  column->SetSuppressRTL(true);
  column->Title()->SetAlignment(alignment);
  column->Title()->SetCaption(caption);
  column->SetWidth(FGrid && FGrid->DataLink()->Active() ? width : column->DefaultWidth());
  return column;
}

TVnColumn* TVnDBGridColumns::AddAutoNumber() {
  TVnColumn* column = AddAutoColumn(taRightJustify, DefAutoNumberTitle, DefAutoNumberWidth);
  column->SetAutoNumber(true);
  return column;
}

TVnColumn* TVnDBGridColumns::AddAutoSelect() {
  TVnColumn* column = AddAutoColumn(taCenter, DefAutoSelectTitle, DefAutoSelectWidth);
  column->SetCheckBox(true);
  return column;
}

TVnColumn* TVnDBGridColumns::AddAutoExpand() {
  TVnColumn* column = AddAutoColumn(taCenter, DefAutoExpandTitle, DefAutoExpandWidth);
  column->SetExpandBox(true);
  column->SetExpandBoxSize(ebLarge);
  column->SetTransparent(true);
  return column;
}

// ---- Copying and design updates ----

void TVnDBGridColumns::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TCollection*>(source);
  if (!other || !FGrid) {
    inherited::Assign(source);
    return;
  }
  FGrid->BeginLayout();
  auto end = Finally([this] { FGrid->EndLayout(); });
  // Stretch mode is off during the copy and is then restored to its old value. The Finallys run in
  // reverse order, so stretch mode is restored before EndLayout.
  const bool stretch = FGrid->StretchMode();
  FGrid->SetStretchMode(false);
  auto restore = Finally([this, stretch] { FGrid->SetStretchMode(stretch); });
  inherited::Assign(source);
}

void TVnDBGridColumns::BeginDesignUpdate() {
  // This counts nested design batches; SetIndex lets tree columns move at design time only while
  // the count is nonzero.
  ++FDesignUpdate;
  BeginUpdate();
}

void TVnDBGridColumns::EndDesignUpdate() {
  EndUpdate();
  // The check keeps the count from going below zero on an unmatched call.
  if (FDesignUpdate > 0) --FDesignUpdate;
}

// ---- Notices ----

void TVnDBGridColumns::Notify(TCollectionItem* item, TCollectionNotification action) {
  inherited::Notify(item, action);
  // The grid hears of a deletion before the item is freed, and every notice, whatever its action,
  // marks the list as changed.
  if (action == cnDeleting && FGrid) FGrid->ColumnDeleting(static_cast<TVnColumn*>(item));
  if (action == cnAdded && FGrid) FGrid->ColumnAdded(static_cast<TVnColumn*>(item));
  FListChanged = true;
}

void TVnDBGridColumns::EndUpdate() {
  // At the outermost end the mark is cleared first, so the Update that the inherited EndUpdate
  // sends produces LayoutChanged rather than ColumnListChanged.
  if (UpdateCount() == 1) FListChanged = false;
  inherited::EndUpdate();
}

void TVnDBGridColumns::Update(TCollectionItem* item) {
  // The mark is taken and cleared before the loading check, so a change made while loading is
  // never reported later.
  const bool listChanged = std::exchange(FListChanged, false);
  if (!FGrid || FGrid->IsLoading()) return;
  if (item)
    FGrid->ColumnChanged(static_cast<TVnColumn*>(item));
  else if (listChanged)
    FGrid->ColumnListChanged();
  else
    FGrid->LayoutChanged();
}

// ---- Sort markers ----

Integer TVnDBGridColumns::OrderIndexOf(const TVnColumn* column) const {
  auto found = std::find(FOrder.begin(), FOrder.end(), column);
  return found == FOrder.end() ? -1 : static_cast<Integer>(found - FOrder.begin());
}

void TVnDBGridColumns::OrderRemove(const TVnColumn* column) {
  // This removes every occurrence, not only the first.
  FOrder.erase(std::remove(FOrder.begin(), FOrder.end(), column), FOrder.end());
}

void TVnDBGridColumns::RemoveMarkers() {
  if (!FGrid) return;
  FGrid->BeginOrderUpdate();
  auto end = Finally([this] { FGrid->EndOrderUpdate(); });
  for (Integer i = 0; i < Count(); ++i) GetColumn(i)->Title()->SetMarker(tmNone);
}

void TVnDBGridColumns::UpdateMarkers() {
  if (!FGrid) return;
  FGrid->BeginOrderUpdate();
  auto end = Finally([this] { FGrid->EndOrderUpdate(); });
  const TVnDBGridOptions options = FGrid->Options();
  const bool ascendOnly = options.Contains(dgMarkerAscendOnly);
  // With AutoSwitch, only the first order column keeps a marker: index 1 when it is descending
  // (unless the grid is ascend only), otherwise 0.
  if (options.Contains(dgMarkerAutoSwitch) && !FOrder.empty()) {
    TVnColumnTitle* title = FOrder.front()->Title();
    const TMarker marker = title->Marker();
    RemoveMarkers();
    title->SetMarkerIndex(marker == tmDescend && !ascendOnly ? 1 : 0);
  } else if (options.Contains(dgMarkerAutoToggle)) {
    // With AutoToggle, the index encodes both position and direction: 2p+2 for ascending and 2p+3
    // for descending, so the second order column, when descending, gets 5. The loop walks a copy
    // of the list.
    const std::vector<TVnColumn*> order = FOrder;
    for (size_t p = 0; p < order.size(); ++p) {
      TVnColumnTitle* title = order[p]->Title();
      const Integer descending = title->Marker() == tmDescend && !ascendOnly ? 1 : 0;
      title->SetMarkerIndex(2 * static_cast<Integer>(p) + descending + 2);
    }
  } else if (ascendOnly) {
    const std::vector<TVnColumn*> order = FOrder;
    // When neither option is set, ascend only turns the marker of every order column to ascending.
    for (TVnColumn* column : order) column->Title()->SetMarker(tmAscend);
  }
}

// ---- Enumeration ----

TVnDBGridColumnsEnumerator* TVnDBGridColumns::GetEnumerator() { return TVnDBGridColumnsEnumerator::Create(this); }

TVnColumn* TVnDBGridColumnsEnumerator::GetCurrent() { return FColumns->GetColumn(FIndex); }

bool TVnDBGridColumnsEnumerator::MoveNext() {
  // FIndex starts at -1, so the first call moves to 0; on an empty collection the first call
  // returns false at once.
  if (FIndex >= FColumns->Count() - 1) return false;
  ++FIndex;
  return true;
}

}  // namespace VnDBGrids
