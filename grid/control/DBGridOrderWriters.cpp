// Writing the grid's order to its dataset and reading it back: an index-field-names text, the
// "ORDER BY " of a command text, or the "ORDER BY " of a SQL string list; and the frame that
// keeps the user's record, screen row and selection across a write and undoes a failed one.
#include "grid/control/ChangeOrder.h"
#include "grid/control/DBGrid.h"
#include "grid/control/OrderText.h"
#include "grid/control/OrderTextStatement.h"
#include "grid/model/Columns.h"
#include "grid/model/GridSettings.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/BusyCursor.h"

namespace VnDBGrids {

namespace {

TDataSet* OrderDataSetOf(TVnCustomDBGrid* grid) {
  return grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
}

String OrPropName(const String& propName, const char* defaultName) {
  return propName.empty() ? String(defaultName) : propName;
}

bool HasAssignedObjectProp(TDataSet* dataSet, const char* name) {
  const PPropInfo prop = GetPropInfo(dataSet, name);
  return prop && prop->Kind() == tkClass && GetObjectProp(dataSet, prop) != nullptr;
}

}  // namespace

// Item by item between the commas, ignoring case and the blanks around items; blanks inside
// an item count, so "Name  DESC" is not "Name DESC".
bool TVnCustomDBGrid::CompareOrderFields(const String& f1, const String& f2) {
  String a = WideUpperCase(Trim(f1));
  String b = WideUpperCase(Trim(f2));
  auto cut = [](String& text) {
    const size_t comma = text.find(',');
    const String item = Trim(text.substr(0, comma));
    text = comma == String::npos ? String() : Trim(text.substr(comma + 1));
    return item;
  };
  while (a != b)
    if (cut(a) != cut(b)) return false;
  return true;
}

bool TVnCustomDBGrid::KeepSelection() const {
  return !FKeyFields.empty() && FOptionsEx.Contains(dgAutoKeepSelection);
}

// ---- Detail datasets ----

bool TVnCustomDBGrid::IsDetailDataSet() {
  TDataSet* dataSet = OrderDataSetOf(this);
  if (!dataSet || FDetailFields.empty()) return false;
  if (!HasPathProp(dataSet, "MasterFields") || GetStrProp(dataSet, "MasterFields").empty()) return false;
  return HasAssignedObjectProp(dataSet, "MasterSource") || HasAssignedObjectProp(dataSet, "DataSource");
}

// The order without the detail fields that lead it, compared item by item (a field whose name
// merely begins like a detail field stays).
String TVnCustomDBGrid::WithoutDetailFields(const String& orderFields) {
  std::vector<TOrderItem> items, detail;
  try {
    items = ParseOrderItems(orderFields);
    detail = ParseOrderItems(FDetailFields);
  } catch (const EDatabaseError&) {
    return orderFields;
  }
  if (detail.size() > items.size()) return orderFields;
  for (size_t i = 0; i < detail.size(); ++i)
    if (!AnsiSameText(items[i].FieldName, detail[i].FieldName)) return orderFields;
  String result;
  for (size_t i = detail.size(); i < items.size(); ++i) {
    const String item = items[i].Descending ? items[i].FieldName + " DESC" : items[i].FieldName;
    result += result.empty() ? item : "," + item;
  }
  return result;
}

// ---- The frame ----

// An order the markers cannot show (an expression, a qualified name) leaves none.
void TVnCustomDBGrid::RestoreMarkers(const String& oldOrder) {
  String order;
  if (!AcceptOrderText(oldOrder, order)) order.clear();
  SetupOrderFields(order);
}

bool TVnCustomDBGrid::RunOrderWrite(bool clearClosed, const std::function<void()>& write,
                                    const std::function<void()>& recover) {
  TDataSet* dataSet = OrderDataSetOf(this);
  if (!dataSet) return false;
  const TBusyCursor busy;
  // A pending edit is posted before the dataset is re-sorted, closed or reopened.
  if (dataSet->Active()) dataSet->CheckBrowseMode();
  // Default columns are made again for the reopened dataset. A plain close and open keeps their
  // lines through the settings when those are active (saved at the close, loaded at the open);
  // the write's reopen, which the data link does not see, keeps them the same way.
  TStringList* columnLines = nullptr;
  auto freeLines = Finally([&columnLines] { vcl::Free(columnLines); });
  if (dataSet->Active() && FColumns->State() == csDefault && FSettings && FSettings->Active()) {
    columnLines = TStringList::Create();
    columnLines->Assign(FColumns->GetSettings());
  }
  bool written = true;
  DisablePosition();
  {
    auto enable = Finally([this] { EnablePosition(true); });
    // Reopening the dataset brings the grid back to its order; the write in progress answers.
    ++FOrderWriteLock;
    auto unlock = Finally([this] { --FOrderWriteLock; });
    const bool wasOpen = dataSet->Active();
    const bool keepPosition = wasOpen && KeepPosition();
    const Variant keyValues = keepPosition ? dataSet->FieldValues(FKeyFields) : Variant();
    const bool keepSelection = wasOpen && KeepSelection();
    if (keepSelection) SaveSelection();
    if (wasOpen || clearClosed) ClearSelection();
    try {
      BeginUpdate();
      auto endUpdate = Finally([this] { EndUpdate(); });
      write();
    } catch (...) {
      // The old order goes back and the markers with it: the user sees the sort stay as it was
      // and hears the beep, and the title click goes on without an error box in the way.
      written = false;
      recover();
      Beep();
    }
    if (keepSelection && dataSet->Active()) RestoreSelection();
    if (keepPosition && dataSet->Active()) dataSet->Locate(FKeyFields, keyValues, TLocateOptions{});
  }
  if (columnLines && dataSet->Active() && FColumns->State() == csDefault) FColumns->SetSettings(columnLines);
  if (written && dataSet->Active()) {
    try {
      for (const TOrderItem& item : ParseOrderItems(OrderFields())) NoteUnreadableValues(dataSet->FindField(item.FieldName));
    } catch (const EDatabaseError&) {  // an order the markers cannot show names no field to check
    }
  }
  // Also after a failed write: the dataset's order is settled again (the old one), and handlers
  // of OnOrderUpdated read it back from there.
  OrderUpdated();
  return written;
}

// ---- Writers ----

bool TVnCustomDBGrid::ChangeIndexFields(const String& orderFields, const String& propName, const String& suffix) {
  TDataSet* dataSet = OrderDataSetOf(this);
  if (!dataSet) return true;
  String order;
  if (!AcceptOrderText(orderFields.empty() ? GetOrderFields() : orderFields, order)) {
    OrderTextRefused();
    return false;
  }
  if (IsDetailDataSet()) {
    const String detail = SemicolonToComma(FDetailFields);
    order = order.empty() ? detail : detail + "," + order;
  }
  const String prop = OrPropName(propName, "IndexFieldNames");
  const String oldIndex = GetPathStrProp(dataSet, prop);
  if (CompareOrderFields(IndexFieldsToOrderFields(oldIndex, suffix), order)) return true;
  const bool wasOpen = dataSet->Active();
  return RunOrderWrite(
      true, [&] { SetPathStrProp(dataSet, prop, OrderFieldsToIndexFields(order, suffix)); },
      [&] {
        SetPathStrProp(dataSet, prop, oldIndex);
        if (wasOpen && !dataSet->Active()) dataSet->Open();
        // Without the leading detail fields, as CurrentIndexFields reads them: markers on them
        // would put them into the next order a second time.
        RestoreMarkers(WithoutDetailFields(IndexFieldsToOrderFields(oldIndex, suffix)));
      });
}

bool TVnCustomDBGrid::ChangeOrderFields(const String& orderFields, const String& propName) {
  TDataSet* dataSet = OrderDataSetOf(this);
  if (!dataSet) return true;
  String order;
  if (!AcceptOrderText(orderFields.empty() ? GetOrderFields() : orderFields, order)) {
    OrderTextRefused();
    return false;
  }
  const String prop = OrPropName(propName, "CommandText");
  const String oldText = GetPathStrProp(dataSet, prop);
  TStringList lines;
  lines.SetText(oldText);
  if (CompareOrderFields(OrderItemsOfSQL(ExtractOrderFields(&lines)), order)) return true;
  const bool wasOpen = dataSet->Active();
  return RunOrderWrite(
      false,
      [&] {
        if (wasOpen) dataSet->Close();
        ModifyOrderFields(&lines, SQLOrderItems(order));
        CheckOrderedStatement(dataSet, lines.Text());
        SetPathStrProp(dataSet, prop, lines.Text());
        if (wasOpen) dataSet->Open();
      },
      [&] {
        SetPathStrProp(dataSet, prop, oldText);
        if (wasOpen && !dataSet->Active()) dataSet->Open();
        lines.SetText(oldText);
        RestoreMarkers(OrderItemsOfSQL(ExtractOrderFields(&lines)));
      });
}

bool TVnCustomDBGrid::ChangeSQLOrderFields(const String& orderFields, const String& propName) {
  TDataSet* dataSet = OrderDataSetOf(this);
  if (!dataSet) return true;
  String order;
  if (!AcceptOrderText(orderFields.empty() ? GetOrderFields() : orderFields, order)) {
    OrderTextRefused();
    return false;
  }
  TObject* object = GetObjectProp(dataSet, OrPropName(propName, "SQL"));
  auto* lines = dynamic_cast<TStrings*>(object);
  auto* wideLines = lines ? nullptr : dynamic_cast<TWideStrings*>(object);
  TStringsBase* list = lines ? static_cast<TStringsBase*>(lines) : wideLines;
  if (!list) return true;
  auto modify = [&](const String& text) {
    if (lines)
      ModifyOrderFields(lines, text);
    else
      ModifyOrderFields(wideLines, text);
  };
  auto extract = [&] { return OrderItemsOfSQL(lines ? ExtractOrderFields(lines) : ExtractOrderFields(wideLines)); };
  if (CompareOrderFields(extract(), order)) return true;
  const String oldText = list->Text();
  const bool wasOpen = dataSet->Active();
  return RunOrderWrite(
      false,
      [&] {
        if (wasOpen) dataSet->Close();
        modify(SQLOrderItems(order));
        CheckOrderedStatement(dataSet, list->Text());
        if (wasOpen) dataSet->Open();
      },
      [&] {
        list->SetText(oldText);
        if (wasOpen && !dataSet->Active()) dataSet->Open();
        RestoreMarkers(extract());
      });
}

// ---- Readers ----

String TVnCustomDBGrid::CurrentIndexFields(const String& propName, const String& suffix) {
  TDataSet* dataSet = OrderDataSetOf(this);
  if (!dataSet) return String();
  const String order = IndexFieldsToOrderFields(GetPathStrProp(dataSet, OrPropName(propName, "IndexFieldNames")), suffix);
  return IsDetailDataSet() ? WithoutDetailFields(order) : order;
}

String TVnCustomDBGrid::CurrentOrderFields(const String& propName) {
  TDataSet* dataSet = OrderDataSetOf(this);
  if (!dataSet) return String();
  TStringList lines;
  lines.SetText(GetPathStrProp(dataSet, OrPropName(propName, "CommandText")));
  return OrderItemsOfSQL(ExtractOrderFields(&lines));
}

String TVnCustomDBGrid::CurrentSQLOrderFields(const String& propName) {
  TDataSet* dataSet = OrderDataSetOf(this);
  if (!dataSet) return String();
  TObject* object = GetObjectProp(dataSet, OrPropName(propName, "SQL"));
  if (auto* lines = dynamic_cast<TStrings*>(object)) return OrderItemsOfSQL(ExtractOrderFields(lines));
  if (auto* wideLines = dynamic_cast<TWideStrings*>(object)) return OrderItemsOfSQL(ExtractOrderFields(wideLines));
  return String();
}

}  // namespace VnDBGrids
