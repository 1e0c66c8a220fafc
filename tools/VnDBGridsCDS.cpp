// Sorting the client datasets through a temporary index of the grid's own.
#include "tools/VnDBGridsCDS.h"

#include "grid/control/DBGrid.h"
#include "grid/control/OrderText.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/FieldDefs.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/UnitInit.h"

namespace VnDBGridsCDS {

namespace {

// In the order they are registered; unregistered the other way round.
const char* const ClientDataSetClasses[] = {"TpFIBClientDataSet", "TBDEClientDataSet", "TSQLClientDataSet",
                                            "TIBClientDataSet",   "TSimpleDataSet",    "TClientDataSet"};

// Resolves the grid's dataset to a TCustomClientDataSet. It returns null when the grid, its
// DataSource or a client dataset is absent.
TCustomClientDataSet* IndexedDataSetOf(TVnCustomDBGrid* grid) {
  if (!grid || !grid->DataSource()) return nullptr;
  return dynamic_cast<TCustomClientDataSet*>(grid->DataSource()->DataSet());
}

// IndexDefs is read as a published property, so this works on any dataset that publishes it. It
// returns null when that object is not a TIndexDefs.
TIndexDefs* IndexDefsOf(TDataSet* dataSet) { return dynamic_cast<TIndexDefs*>(GetObjectProp(dataSet, "IndexDefs")); }

// The dataset's order as order text, read through its published properties.
String GetCDSIndexFields(TDataSet* dataSet) {
  const String indexName = GetStrProp(dataSet, "IndexName");
  // With no named index, the order comes from IndexFieldNames, passed through SemicolonToComma.
  if (indexName.empty()) return VnDBGrids::SemicolonToComma(GetStrProp(dataSet, "IndexFieldNames"));
  const TIndexDef* def = IndexDefsOf(dataSet)->Find(indexName);
  // For a named index, the field list, the descending-field list and the whole-index ixDescending
  // flag are merged into one order text.
  return VnDBGrids::UnifyOrderFields(def->Fields(), def->DescFields(), def->Options().Contains(ixDescending));
}

void SetCDSIndexFields(TCustomClientDataSet* dataSet, const String& orderFields) {
  // The grid's index is unselected first, so it is no longer the current index when it is deleted
  // below.
  if (GetStrProp(dataSet, "IndexName") == GridIndexName) SetStrProp(dataSet, "IndexName", String());
  // An index of an earlier order (left behind while the dataset was closed) makes way.
  if (TIndexDefs* defs = IndexDefsOf(dataSet); defs && defs->IndexOf(GridIndexName) >= 0)
    dataSet->DeleteIndex(GridIndexName);
  String fields, descending;
  // Splits the order into the field list and the descending-field list, in the form AddIndex takes
  // them.
  VnDBGrids::SplitOrderFields(orderFields, fields, descending);
  // A closed dataset or an empty order leaves IndexName empty and builds no index.
  if (!dataSet->Active() || fields.empty()) {
    SetStrProp(dataSet, "IndexName", String());
    return;
  }
  // AddIndex gets the name, the fields, no options, the descending fields, no case-insensitive
  // fields and grouping level 0.
  dataSet->AddIndex(GridIndexName, fields, TIndexOptions{}, descending, String(), 0);
  // The defs are refreshed so that Find in GetCDSIndexFields can see the new index by name.
  if (TIndexDefs* defs = IndexDefsOf(dataSet)) defs->Update();
  SetStrProp(dataSet, "IndexName", GridIndexName);
}

}  // namespace

bool ChangeCDSIndexFields(TVnCustomDBGrid* grid, const WideString& orderFields) {
  TCustomClientDataSet* dataSet = IndexedDataSetOf(grid);
  if (!dataSet) return true;
  String order;
  if (!grid->AcceptOrderText(orderFields.empty() ? grid->GetOrderFields() : orderFields, order)) return false;
  const String oldOrder = GetCDSIndexFields(dataSet);
  // The old order is read before any write, because the undo below needs it.
  if (TVnCustomDBGrid::CompareOrderFields(oldOrder, order)) return true;
  return grid->RunOrderWrite(
      false, [&] { SetCDSIndexFields(dataSet, order); },
      [&] {
        // The undo rebuilds from the old order text. An earlier IndexFieldNames or other named
        // index therefore comes back as the grid's own index with the same order.
        SetCDSIndexFields(dataSet, oldOrder);
        grid->RestoreMarkers(oldOrder);
      });
}

WideString CurrentCDSIndexFields(TVnCustomDBGrid* grid) {
  TCustomClientDataSet* dataSet = IndexedDataSetOf(grid);
  // Returns an empty WideString when the grid's dataset is not a client dataset.
  return dataSet ? GetCDSIndexFields(dataSet) : WideString();
}

void RegisterCDSIndexFieldsChangeOrder() {
  // Every class name in the array gets the same change and current-order functions.
  for (const char* className : ClientDataSetClasses)
    VnDBGrids::RegisterCustomChangeOrder(className, ChangeCDSIndexFields, CurrentCDSIndexFields, false);
}

void UnRegisterCDSIndexFieldsChangeOrder() {
  // std::rbegin walks the array from TClientDataSet back to the first name.
  for (auto it = std::rbegin(ClientDataSetClasses); it != std::rend(ClientDataSetClasses); ++it)
    VnDBGrids::UnRegisterChangeOrder(*it, VnDBGrids::coCustomChangeOrder);
}

namespace {
// Loading the unit also registers the adapter's class, so that form files can name it.
void InitializeUnit() {
  RegisterClass(TVnDBGridsCDS::StaticClass());
  RegisterCDSIndexFieldsChangeOrder();
}

void FinalizeUnit() {
  UnRegisterCDSIndexFieldsChangeOrder();
  UnRegisterClass(TVnDBGridsCDS::StaticClass());
}

// Names VnDBGrids as the unit this one depends on, and hands over the load and unload routines.
const TUnitRegistration cdsIndexUnit("VnDBGridsCDS", {"VnDBGrids"}, &InitializeUnit, &FinalizeUnit);
}  // namespace

}  // namespace VnDBGridsCDS
