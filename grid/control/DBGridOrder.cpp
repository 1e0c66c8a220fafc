// The grid's sort order: the order-update bracket, the order text of the markers, checking
// order texts from outside, reporting a changed order and handing it to the change-order
// registry.
#include <algorithm>

#include "grid/control/ChangeOrder.h"
#include "grid/control/DBGrid.h"
#include "grid/control/OrderText.h"
#include "grid/control/OrderTextStatement.h"
#include "grid/model/ColumnTitle.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/SysUtils.h"

namespace VnDBGrids {

namespace {
// Default columns of a grid without an open dataset have no markers: the last text stands in.
bool OrderHasNoColumns(TVnDBGridColumns* columns, TVnGridDataLink* link) {
  if (columns->State() != csDefault) return false;
  return !link || !link->Active() || !link->DataSet() || !link->DataSet()->Active();
}
}  // namespace

void TVnCustomDBGrid::BeginOrderUpdate() {
  if (++FOrderChangeLock == 1) {
    BeginUpdate();
    FLockOrderFields = GetOrderFields();
  }
}

void TVnCustomDBGrid::EndOrderUpdate() {
  if (FOrderChangeLock == 0) return;
  if (--FOrderChangeLock != 0) return;
  EndUpdate();
  const String orderFields = GetOrderFields();
  if (orderFields == FLockOrderFields) return;
  FLastOrderFields = orderFields;
  if (IsLoading()) return;
  if (FDataLink->Active() && FDataLink->DataSet()) FDataLink->DataSet()->CheckBrowseMode();
  InvalidateTitles();
  OrderChanged();
}

void TVnCustomDBGrid::OrderChanged() {
  const TOrderWrite result = FOptionsEx.Contains(dgAutoUpdateOrder) ? WriteDataSetOrder(String()) : TOrderWrite::NoEntry;
  // A refused text was reported already. A write that failed left the old order on the
  // dataset: the application hears of the order it did not get, as when no entry was found.
  if (result == TOrderWrite::Done || result == TOrderWrite::Refused) return;
  if (OnOrderChanged) OnOrderChanged(this);
}

// ---- Order texts from outside ----

bool TVnCustomDBGrid::CheckOrderItems(const String& text, std::vector<TOrderItem>& checked, TUnknownOrderName unknown) {
  std::vector<TOrderItem> items;
  try {
    items = ParseOrderItems(text);
  } catch (const EDatabaseError&) {
    return false;
  }
  TDataSet* dataSet = FDataLink ? FDataLink->DataSet() : nullptr;
  const bool open = dataSet && dataSet->Active();
  const bool columns = FColumns && FColumns->State() != csDefault;
  // A closed query whose order goes into its SQL: the names must be fields of its statement too.
  std::vector<String> statementNames;
  const bool statement = !open && !items.empty() && ClosedStatementFieldNames(dataSet, statementNames);
  auto statementName = [&](const String& name) {
    for (const String& known : statementNames)
      if (AnsiSameText(known, name)) return known;
    return String();
  };
  for (TOrderItem& item : items) {
    String name;
    if (open) {
      if (const TField* field = dataSet->FindField(item.FieldName)) name = field->FieldName();
    } else if (columns) {
      if (const TVnColumn* column = FindColumn(item.FieldName, 0)) name = column->FieldName();
    } else if (dataSet && dataSet->FieldDefs()->Count() > 0) {
      if (const Integer i = dataSet->FieldDefs()->IndexOf(item.FieldName); i >= 0)
        name = dataSet->FieldDefs()->Items(i)->Name();
    } else if (statement) {
      name = statementName(item.FieldName);
    } else {
      // Nothing to check against yet: the text is checked again when it is written.
      name = item.FieldName;
    }
    if (statement && !name.empty() && statementName(name).empty()) name.clear();
    if (name.empty() && (unknown == TUnknownOrderName::Refuse || !IsSafeOrderName(item.FieldName))) return false;
    item.FieldName = name;
  }
  checked = std::move(items);
  return true;
}

namespace {
// The checked items as order text: "Name" or "Name DESC", the unknown ones left out.
String JoinOrderItems(const std::vector<TOrderItem>& items) {
  String result;
  for (const TOrderItem& item : items) {
    if (item.FieldName.empty()) continue;
    const String text = item.Descending ? item.FieldName + " DESC" : item.FieldName;
    result += result.empty() ? text : "," + text;
  }
  return result;
}
}  // namespace

bool TVnCustomDBGrid::AcceptOrderText(const String& text, String& order, TUnknownOrderName unknown) {
  std::vector<TOrderItem> items;
  if (!CheckOrderItems(text, items, unknown)) return false;
  order = JoinOrderItems(items);
  return true;
}

void TVnCustomDBGrid::OrderTextRefused() {
  if (OnOrderChanged && !IsLoading()) OnOrderChanged(this);
}

// ---- Title clicks ----

void TVnCustomDBGrid::TitleButtonClick(TVnColumn* column, TShiftState shift) {
  if (!column) return;
  if (FOptions.Contains(dgMarkerAutoToggle) && column->Title()->AutoToggle())
    column->Title()->ToggleMarker(!shift.Contains(ssCtrl));
  TitleClick(column);
}

void TVnCustomDBGrid::TitleClick(TVnColumn* column) {
  if (OnTitleClick) OnTitleClick(column);
}

String TVnCustomDBGrid::GetOrderFields() {
  if (!FColumns || OrderHasNoColumns(FColumns, FDataLink)) return FLastOrderFields;
  String result;
  for (TVnColumn* column : FColumns->OrderList()) {
    String item = column->FieldName();
    if (column->Title()->Marker() == tmDescend) item += " DESC";
    result += result.empty() ? item : "," + item;
  }
  return result;
}

void TVnCustomDBGrid::SetOrderFields(const String& text) {
  std::vector<TOrderItem> items;
  if (!CheckOrderItems(text, items, TUnknownOrderName::Skip)) {
    // Outside texts (form files, layouts, callers) that are no order text, or that name what
    // could change an SQL statement, change nothing.
    if (FOrderChangeLock == 0) OrderTextRefused();
    return;
  }
  BeginOrderUpdate();
  auto end = Finally([this] { EndOrderUpdate(); });
  if (OrderHasNoColumns(FColumns, FDataLink)) {
    FLastOrderFields = JoinOrderItems(items);
    return;
  }
  const bool reorder = IsLoading() && !FOptions.Contains(dgMarkerAutoSwitch) && !FOptions.Contains(dgMarkerAutoToggle);
  if (!reorder) FColumns->RemoveMarkers();
  if (FOptions.Contains(dgMarkerAutoSwitch) && items.size() > 1) items.resize(1);
  Integer position = 0;
  // An item naming no field sets no marker but keeps its place.
  for (const TOrderItem& item : items) {
    if (TVnColumn* column = item.FieldName.empty() ? nullptr : FindColumn(item.FieldName, 0)) {
      auto& order = FColumns->OrderList();
      const Integer p = FColumns->OrderIndexOf(column);
      if (reorder) {
        if (p >= position && position < static_cast<Integer>(order.size()))
          std::swap(order[static_cast<size_t>(p)], order[static_cast<size_t>(position)]);
      } else if (p < 0 && order.size() < 9) {
        column->Title()->SetMarkerIndex(2 + 2 * static_cast<Integer>(order.size()) + (item.Descending ? 1 : 0));
      }
    }
    ++position;
  }
  FLastOrderFields = GetOrderFields();
}

void TVnCustomDBGrid::SetupOrderFields(const String& value) {
  ++FOrderChangeLock;
  auto lower = Finally([this] { --FOrderChangeLock; });
  SetOrderFields(value);
}

void TVnCustomDBGrid::SetupCurrentOrder() { SetupOrderFields(CurrentDataSetOrder()); }

// True only when the order was written: a failed write is not reported as done.
bool TVnCustomDBGrid::ChangeDataSetOrder(const String& orderFields) {
  const TOrderWrite result = WriteDataSetOrder(orderFields);
  if (result == TOrderWrite::Refused) OrderTextRefused();
  return result == TOrderWrite::Done;
}

TVnCustomDBGrid::TOrderWrite TVnCustomDBGrid::WriteDataSetOrder(const String& orderFields) {
  TDataSet* dataSet = DataSource() ? DataSource()->DataSet() : nullptr;
  if (!dataSet) return TOrderWrite::NoEntry;
  // Reopening the dataset inside a write brings the grid here again: the write in progress
  // answers for it.
  if (FOrderWriteLock > 0) return TOrderWrite::Done;
  String order;
  if (!AcceptOrderText(orderFields.empty() ? GetOrderFields() : orderFields, order)) return TOrderWrite::Refused;
  const TChangeOrderItem* entry = ChangeOrderList().Find(dataSet, true);
  if (!entry) return TOrderWrite::NoEntry;
  const TChangeOrderItem item = *entry;  // a writer may register or unregister meanwhile
  if (FOptionsEx.Contains(dgAutoAscendOrder) && FOptions.Contains(dgMarkerAscendOnly) != item.AscendOnly) {
    TVnDBGridOptions options = FOptions;
    if (item.AscendOnly)
      options += dgMarkerAscendOnly;
    else
      options -= dgMarkerAscendOnly;
    SetOptions(options);
    // Ascending-only markers may have changed the order.
    if (orderFields.empty() && !AcceptOrderText(GetOrderFields(), order)) return TOrderWrite::Refused;
  }
  bool written = false;
  switch (item.ChangeOrder) {
    case coChangeIndexFields: written = ChangeIndexFields(order, item.PropName, item.Suffix); break;
    case coChangeOrderFields: written = ChangeOrderFields(order, item.PropName); break;
    case coChangeSQLOrderFields: written = ChangeSQLOrderFields(order, item.PropName); break;
    case coCustomChangeOrder: written = item.CustomChangeOrder(this, order); break;
  }
  return written ? TOrderWrite::Done : TOrderWrite::Failed;
}

String TVnCustomDBGrid::CurrentDataSetOrder() {
  TDataSet* dataSet = DataSource() ? DataSource()->DataSet() : nullptr;
  const TChangeOrderItem* entry = ChangeOrderList().Find(dataSet, false);
  if (!entry) return String();
  const TChangeOrderItem item = *entry;
  switch (item.ChangeOrder) {
    case coChangeIndexFields: return CurrentIndexFields(item.PropName, item.Suffix);
    case coChangeOrderFields: return CurrentOrderFields(item.PropName);
    case coChangeSQLOrderFields: return CurrentSQLOrderFields(item.PropName);
    case coCustomChangeOrder: return item.CustomCurrentOrder(this);
  }
  return String();
}

void TVnCustomDBGrid::OrderUpdated() {
  if (FTreeView && FTreeView->Active()) {
    if (FTreeView->InUpdate()) return;
    FTreeView->UpdateTreeView(false);
  }
  if (OnOrderUpdated) OnOrderUpdated(this);
}

void TVnCustomDBGrid::UpdateOrder(bool checkAutoUpdate) {
  if (IsLoading()) return;
  if (checkAutoUpdate) {
    if (FOptionsEx.Contains(dgLoadCurrentOrder)) {
      SetupCurrentOrder();
      return;
    }
    if (!FOptionsEx.Contains(dgAutoUpdateOrder)) return;
  }
  ChangeDataSetOrder(String());
}

}  // namespace VnDBGrids
