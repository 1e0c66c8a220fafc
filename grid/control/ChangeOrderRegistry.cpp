// The change-order registry: its built-in entries, the lookup and the unit routines that
// register and remove entries.
#include <memory>

#include "grid/control/ChangeOrder.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/SysUtils.h"

namespace VnDBGrids {

namespace {

// The unit's registry; ChangeOrderList builds it on first use and FreeChangeOrderList resets it,
// so the next use starts again from the built-in entries only.
std::unique_ptr<TChangeOrderList> changeOrderRegistry;

// The property an entry writes when its PropName is empty; a custom kind writes through its own
// routines and gets an empty name.
String DefaultOrderProperty(TChangeOrder changeOrder) {
  switch (changeOrder) {
    case coChangeIndexFields: return "IndexFieldNames";
    case coChangeOrderFields: return "CommandText";
    case coChangeSQLOrderFields: return "SQL";
    case coCustomChangeOrder: break;
  }
  return String();
}

// The class or one of its ancestors is named so.
bool ClassOrAncestorNamed(TClass cls, const String& name) {
  // Climbs the class chain until ClassParent gives nil, so the dataset's own class is tested first
  // and every ancestor after it.
  for (; cls; cls = cls->ClassParent())
    if (cls->ClassName() == name) return true;
  return false;
}

// An exact class name matches with no further test. A "*" name also matches descendants, but for
// the built-in kinds only when the dataset publishes the property that would be written, so a
// descendant without it falls through to an earlier entry.
bool MatchesClass(const TChangeOrderItem& item, TDataSet* dataSet) {
  if (item.DSClassName == dataSet->ClassName()) return true;
  // The empty check keeps [0] from reading past an empty name.
  if (item.DSClassName.empty() || item.DSClassName[0] != '*') return false;
  if (!ClassOrAncestorNamed(dataSet->ClassType(), item.DSClassName.substr(1))) return false;
  if (item.ChangeOrder == coCustomChangeOrder) return true;
  return HasPathProp(dataSet, item.PropName.empty() ? DefaultOrderProperty(item.ChangeOrder) : item.PropName);
}

// A custom entry must also carry the routine for the side asked: with forChange,
// CustomChangeOrder, else CustomCurrentOrder. An entry with only one of them is skipped for the
// other, and an earlier entry may answer. An empty IsValid accepts.
bool Matches(const TChangeOrderItem& item, TDataSet* dataSet, bool forChange) {
  if (!MatchesClass(item, dataSet)) return false;
  if (item.ChangeOrder == coCustomChangeOrder &&
      !(forChange ? static_cast<bool>(item.CustomChangeOrder) : static_cast<bool>(item.CustomCurrentOrder)))
    return false;
  return !item.IsValid || item.IsValid(dataSet, item.ChangeOrder);
}

// Pos counts from 1 and gives 0 when there is no match, so any "SELECT " in the upper-cased
// command text counts. A dataset without CommandText raises EPropertyError from GetPathStrProp.
bool CommandSelects(TDataSet* dataSet) {
  return Pos("SELECT ", WideUpperCase(GetPathStrProp(dataSet, "CommandText"))) > 0;
}

}  // namespace

// ---- The list ----

TChangeOrderList::TChangeOrderList() {
  // The platform's memory dataset is where the datasets of this platform keep their records
  // (the client and ADO datasets derive from it), and it sorts by its published IndexFieldNames,
  // ascending only. A program's own memory tables sort through this entry; first in the list,
  // it is found last, so every entry for a class name of its descendants, built in or
  // registered, and the custom-data entry after it, are found before it.
  Add("*TMemoryDataSet", coChangeIndexFields, true, nullptr, String(), String());
  // The order of these calls matters. Find scans from the end, so for each class with two entries
  // the order-field entry is tried before the index entry. When its acceptance test refuses, the
  // index entry answers.
  Add("*TVnDBCustomData", coChangeIndexFields, false, nullptr, String(), String());
  Add("TBDEClientDataSet", coChangeIndexFields, true, nullptr, String(), String());
  Add("TBDEClientDataSet", coChangeOrderFields, false, ValidClientDataSetOrder, String(), String());
  Add("TSQLClientDataSet", coChangeIndexFields, true, nullptr, String(), String());
  Add("TSQLClientDataSet", coChangeOrderFields, false, ValidSQLClientDataSetOrder, String(), String());
  Add("TSimpleDataSet", coChangeIndexFields, true, nullptr, String(), String());
  // The order is written into the inner dataset's command text, a dotted path that the
  // property-path routines resolve.
  Add("TSimpleDataSet", coChangeOrderFields, false, ValidSimpleDataSetOrder, "DataSet.CommandText", String());
  Add("TClientDataSet", coChangeIndexFields, true, nullptr, String(), String());
  Add("TClientDataSet", coChangeOrderFields, false, ValidClientDataSetOrder, String(), String());
  Add("TIBClientDataSet", coChangeIndexFields, true, nullptr, String(), String());
  Add("TIBClientDataSet", coChangeOrderFields, false, ValidClientDataSetOrder, String(), String());
  // This dataset keeps its query in SelectSQL rather than in the kind's default SQL property.
  Add("TIBDataSet", coChangeSQLOrderFields, false, nullptr, "SelectSQL", String());
  Add("TIBQuery", coChangeSQLOrderFields, false, nullptr, String(), String());
  Add("TIBTable", coChangeIndexFields, true, nullptr, String(), String());
  Add("TADODataSet", coChangeOrderFields, false, ValidADODataSetOrder, String(), String());
  // Both ADO entries share one test. It accepts the index kind only with clUseClient and the order
  // kind only with clUseServer, so the cursor location chooses the entry.
  Add("TADODataSet", coChangeIndexFields, false, ValidADODataSetOrder, String(), String());
  Add("TADOQuery", coChangeSQLOrderFields, false, nullptr, String(), String());
  Add("TADOTable", coChangeIndexFields, false, nullptr, String(), String());
  Add("TQuery", coChangeSQLOrderFields, false, nullptr, String(), String());
  Add("TTable", coChangeIndexFields, true, nullptr, String(), String());
  // These datasets take a per-field direction suffix, written as ascending, descending and other.
  Add("TFDQuery", coChangeIndexFields, false, nullptr, String(), ":A;:D;:N");
  Add("TFDTable", coChangeIndexFields, false, nullptr, String(), ":A;:D;:N");
  Add("TFDMemTable", coChangeIndexFields, false, nullptr, String(), ":A;:D;:N");
}

// The returned reference lasts only until the next Add or Remove, since the vector may move its
// items. After any change CacheIndex reads -1 until the next Find.
TChangeOrderItem& TChangeOrderList::Add(const String& className, TChangeOrder changeOrder, bool ascendOnly,
                                        const TValidChangeOrder& isValid, const String& propName,
                                        const String& suffix) {
  TChangeOrderItem item;
  item.DSClassName = className;
  item.ChangeOrder = changeOrder;
  item.AscendOnly = ascendOnly;
  item.IsValid = isValid;
  item.PropName = propName;
  item.Suffix = suffix;
  FItems.push_back(std::move(item));
  FCacheIndex = -1;
  return FItems.back();
}

// Always the last matching entry: an entry found earlier is no shortcut, since a later one may
// match the next dataset (or this one in another state) as well.
const TChangeOrderItem* TChangeOrderList::Find(TDataSet* dataSet, bool forChange) {
  if (!dataSet) return nullptr;
  // Scanning backwards gives the most recent registration priority over the built-in entries.
  for (Integer i = Count() - 1; i >= 0; --i) {
    if (Matches(FItems[static_cast<size_t>(i)], dataSet, forChange)) {
      FCacheIndex = i;
      return &FItems[static_cast<size_t>(i)];
    }
  }
  return nullptr;
}

void TChangeOrderList::Remove(const String& className, TChangeOrder changeOrder) {
  // Erasing while walking backwards leaves the indexes still to be visited unchanged, so adjacent
  // duplicates are all removed.
  for (Integer i = Count() - 1; i >= 0; --i) {
    const TChangeOrderItem& item = FItems[static_cast<size_t>(i)];
    if (item.DSClassName != className || item.ChangeOrder != changeOrder) continue;
    FItems.erase(FItems.begin() + i);
    FCacheIndex = -1;
  }
}

// ---- Unit routines ----

TChangeOrderList& ChangeOrderList() {
  if (!changeOrderRegistry) changeOrderRegistry = std::make_unique<TChangeOrderList>();
  return *changeOrderRegistry;
}

void FreeChangeOrderList() { changeOrderRegistry.reset(); }

void RegisterChangeOrder(const String& className, TChangeOrder changeOrder, bool ascendOnly,
                         const TValidChangeOrder& isValid, const String& propName, const String& suffix) {
  // A custom kind needs its routines, which only RegisterCustomChangeOrder supplies.
  if (changeOrder == coCustomChangeOrder) return;
  ChangeOrderList().Add(className, changeOrder, ascendOnly, isValid, propName, suffix);
}

void RegisterCustomChangeOrder(const String& className, const TCustomChangeOrder& changeOrder,
                               const TCustomCurrentOrder& currentOrder, bool ascendOnly,
                               const TValidChangeOrder& isValid) {
  // The routines are set on the reference Add returns, before any other Add could invalidate it.
  TChangeOrderItem& item =
      ChangeOrderList().Add(className, coCustomChangeOrder, ascendOnly, isValid, String(), String());
  item.CustomChangeOrder = changeOrder;
  item.CustomCurrentOrder = currentOrder;
}

void UnRegisterChangeOrder(const String& className, TChangeOrder changeOrder) {
  // Removing from a registry that was never built would otherwise create it with all the built-in
  // entries.
  if (changeOrderRegistry) changeOrderRegistry->Remove(className, changeOrder);
}

// ---- Built-in acceptance tests ----

bool ValidADODataSetOrder(TDataSet* dataSet, TChangeOrder changeOrder) {
  // Enumerated properties are compared by the names of their members. Any kind other than the
  // index and order-field kinds is refused.
  const String location = GetPathEnumProp(dataSet, "CursorLocation");
  if (changeOrder == coChangeIndexFields) return location == "clUseClient";
  if (changeOrder != coChangeOrderFields || location != "clUseServer") return false;
  const String commandType = GetPathEnumProp(dataSet, "CommandType");
  // With cmdUnknown the command text has to contain a SELECT.
  return commandType == "cmdText" || (commandType == "cmdUnknown" && CommandSelects(dataSet));
}

bool ValidClientDataSetOrder(TDataSet* dataSet, TChangeOrder changeOrder) {
  if (changeOrder == coChangeIndexFields) return true;
  // An order write needs a SELECT command and an empty FileName.
  return changeOrder == coChangeOrderFields && CommandSelects(dataSet) &&
         GetPathStrProp(dataSet, "FileName").empty();
}

bool ValidSimpleDataSetOrder(TDataSet* dataSet, TChangeOrder changeOrder) {
  if (changeOrder == coChangeIndexFields) return true;
  // The simple dataset also refuses the order write while IndexFieldNames is set.
  return changeOrder == coChangeOrderFields && GetPathEnumProp(dataSet, "DataSet.CommandType") == "ctQuery" &&
         GetPathStrProp(dataSet, "FileName").empty() && GetPathStrProp(dataSet, "IndexFieldNames").empty();
}

bool ValidSQLClientDataSetOrder(TDataSet* dataSet, TChangeOrder changeOrder) {
  if (changeOrder == coChangeIndexFields) return true;
  return changeOrder == coChangeOrderFields && GetPathEnumProp(dataSet, "CommandType") == "ctQuery" &&
         GetPathStrProp(dataSet, "FileName").empty();
}

}  // namespace VnDBGrids
