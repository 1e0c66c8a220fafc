// The grid's sort order: the order-update bracket, the order text of the markers, and
// reporting a changed order.
#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/control/OrderText.h"
#include "grid/model/ColumnTitle.h"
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
  if (FOptionsEx.Contains(dgAutoUpdateOrder) && ChangeDataSetOrder(String())) return;
  if (OnOrderChanged) OnOrderChanged(this);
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
  String value = SemicolonToComma(text);
  BeginOrderUpdate();
  auto end = Finally([this] { EndOrderUpdate(); });
  if (OrderHasNoColumns(FColumns, FDataLink)) {
    FLastOrderFields = value;
    return;
  }
  const bool reorder = IsLoading() && !FOptions.Contains(dgMarkerAutoSwitch) && !FOptions.Contains(dgMarkerAutoToggle);
  if (!reorder) FColumns->RemoveMarkers();
  value = Trim(value);
  Integer position = 0;
  while (!value.empty()) {
    String item;
    const size_t comma = value.find(',');
    if (comma == String::npos) {
      item = Trim(value);
      value.clear();
    } else {
      item = Trim(value.substr(0, comma));
      value = FOptions.Contains(dgMarkerAutoSwitch) ? String() : Trim(value.substr(comma + 1));
    }
    if (FOptions.Contains(dgMarkerAutoSwitch)) value.clear();
    bool descending = false;
    String name = item;
    const String upper = UpperCase(item);
    if (Integer p = Pos(" DESC", upper); p > 0) {
      descending = true;
      name = Trim(Copy(item, 1, p - 1));
    } else if (Integer q = Pos(" ASC", upper); q > 0) {
      name = Trim(Copy(item, 1, q - 1));
    }
    if (TVnColumn* column = FindColumn(name, 0)) {
      auto& order = FColumns->OrderList();
      const Integer p = FColumns->OrderIndexOf(column);
      if (reorder) {
        if (p >= position && position < static_cast<Integer>(order.size()))
          std::swap(order[static_cast<size_t>(p)], order[static_cast<size_t>(position)]);
      } else if (p < 0 && order.size() < 9) {
        column->Title()->SetMarkerIndex(2 + 2 * static_cast<Integer>(order.size()) + (descending ? 1 : 0));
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

// GAP: the change-order registry and the order writers come with order changing.
bool TVnCustomDBGrid::ChangeDataSetOrder(const String&) { return false; }
String TVnCustomDBGrid::CurrentDataSetOrder() { return String(); }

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
