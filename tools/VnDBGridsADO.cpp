// Sorting a client-cursor ADO query through its Sort property.
#include "tools/VnDBGridsADO.h"

#include "grid/control/DBGrid.h"
#include "grid/control/OrderText.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/UnitInit.h"

namespace VnDBGridsADO {

namespace {

// Resolves the grid's dataset to a TADOQuery. It returns null when the grid, its DataSource or a
// TADOQuery dataset is absent.
TADOQuery* SortedQueryOf(TVnCustomDBGrid* grid) {
  if (!grid || !grid->DataSource()) return nullptr;
  return dynamic_cast<TADOQuery*>(grid->DataSource()->DataSet());
}

// This is the gate passed at registration, and the change-order kind is ignored. Only an open
// query whose cursor location is clUseClient passes.
bool CanChangeADOQuerySort(TDataSet* dataSet, VnDBGrids::TChangeOrder) {
  auto* query = dynamic_cast<TADOQuery*>(dataSet);
  return query && query->Active() && query->CursorLocation() == clUseClient;
}

// The order text as Sort writes it: a name with blanks or separators in [brackets].
String SortTextOf(const String& orderText) {
  String result;
  for (const TOrderItem& item : ParseOrderItems(orderText)) {
    String name = item.FieldName;
    // Example: "Last Name" becomes "[Last Name]", "City" stays bare, and a descending "Amount"
    // gives "Amount DESC".
    if (name.find_first_of(" \t,;[") != String::npos) name = "[" + name + "]";
    if (item.Descending) name += " DESC";
    // Items are joined with commas and no leading separator, so the example gives "[Last
    // Name],City,Amount DESC". Empty order text yields an empty Sort text.
    result += result.empty() ? name : "," + name;
  }
  return result;
}

}  // namespace

bool ChangeADOQuerySort(TVnCustomDBGrid* grid, const WideString& orderFields) {
  TADOQuery* query = SortedQueryOf(grid);
  // With no query this entry has nothing to write, and it reports success (true), not failure.
  if (!query) return true;
  String order;
  // An empty argument falls back to the grid's current OrderFields. If AcceptOrderText rejects it,
  // false is returned before the query is touched.
  if (!grid->AcceptOrderText(orderFields.empty() ? grid->GetOrderFields() : orderFields, order)) return false;
  const String oldSort = query->Sort();
  // The check against the live Sort skips a write when the order is unchanged.
  if (TVnCustomDBGrid::CompareOrderFields(oldSort, order)) return true;
  // The second lambda undoes the write: it puts back the Sort read above and the grid's markers
  // for that order.
  return grid->RunOrderWrite(
      false, [&] { query->SetSort(SortTextOf(order)); },
      [&] {
        query->SetSort(oldSort);
        grid->RestoreMarkers(oldSort);
      });
}

WideString CurrentADOQuerySort(TVnCustomDBGrid* grid) {
  TADOQuery* query = SortedQueryOf(grid);
  if (!query) return WideString();
  if (!query->Sort().empty()) return query->Sort();
  return VnDBGrids::OrderItemsOfSQL(VnDBGrids::ExtractOrderFields(query->SQL()));
}

void RegisterADOQuerySortChangeOrder() {
  // Registered under the TADOQuery class name, with CanChangeADOQuerySort deciding per dataset
  // whether this entry applies.
  VnDBGrids::RegisterCustomChangeOrder(TADOQuery::StaticClass()->ClassName(), ChangeADOQuerySort,
                                       CurrentADOQuerySort, false, CanChangeADOQuerySort);
}

void UnRegisterADOQuerySortChangeOrder() {
  // Removes the coCustomChangeOrder entry under the same class name that registration used.
  VnDBGrids::UnRegisterChangeOrder(TADOQuery::StaticClass()->ClassName(), VnDBGrids::coCustomChangeOrder);
}

namespace {
// Loading the unit also registers the adapter's class, so that form files can name it.
void InitializeUnit() {
  RegisterClass(TVnDBGridsADO::StaticClass());
  RegisterADOQuerySortChangeOrder();
}

void FinalizeUnit() {
  // Teardown runs in the reverse order of InitializeUnit.
  UnRegisterADOQuerySortChangeOrder();
  UnRegisterClass(TVnDBGridsADO::StaticClass());
}

// Names VnDBGrids as the unit this one depends on, and hands over the load and unload routines.
const TUnitRegistration adoSortUnit("VnDBGridsADO", {"VnDBGrids"}, &InitializeUnit, &FinalizeUnit);
}  // namespace

}  // namespace VnDBGridsADO
