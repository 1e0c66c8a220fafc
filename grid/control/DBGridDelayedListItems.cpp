// List items: the columns with poAutoLoadList fill their pick lists with the distinct values
// their field takes in the dataset, in sorted order (behind the earlier entries' merge with
// poAppendToList).
#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Timers.h"

namespace VnDBGrids {

namespace {

// Only columns that ask for an automatic load and whose field holds text take part.
bool LoadsListItems(TVnColumn* column) {
  TField* field = column->Field();
  return column->PickOptions().Contains(poAutoLoadList) && field && !NonTextFieldType(field->DataType());
}

}  // namespace

// With no list given it answers at the first such column; with a list it collects every one, in
// column order.
bool TVnCustomDBGrid::AutoLoadListPresent(std::vector<TVnColumn*>* list) const {
  bool present = false;
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    TVnColumn* column = FColumns->GetColumn(i);
    if (!LoadsListItems(column)) continue;
    present = true;
    if (!list) return true;
    list->push_back(column);
  }
  return present;
}

void TVnCustomDBGrid::UpdateListItems(bool checkAutoUpdate) {
  if (IsLoading() || IsDesigning() || GetUpdateInProgress()) return;
  if (checkAutoUpdate && !FOptionsExt.Contains(dgAutoUpdateListItems)) return;
  if (!AutoLoadListPresent(nullptr)) return;
  if (!StartDelayed(FLoaderTimer, FOptionsExt.Contains(dgDelayUpdateListItems),
                    TNotifyEvent(this, &TVnCustomDBGrid::DelayUpdateListItems)))
    LoadListItems();
}

void TVnCustomDBGrid::LoadListItems() {
  // Guards against re-entry while the dataset is being walked.
  if (FInUpdateListItems) return;
  const bool linkActive = FDataLink->Active();
  TDataSet* dataSet = linkActive ? FDataLink->DataSet() : nullptr;
  // An open dataset outside browse state leaves the lists as they are; with an inactive link the
  // lists are still cleared and the update is still announced.
  if (dataSet && dataSet->State() != dsBrowse) return;
  FInUpdateListItems = true;
  auto done = Finally([this] { FInUpdateListItems = false; });
  std::vector<TVnColumn*> columns;
  if (!AutoLoadListPresent(&columns)) return;
  // Sorted while loading, so that the test for a value already listed bisects.
  std::vector<TStringList*> sortable(columns.size(), nullptr);
  for (size_t i = 0; i < columns.size(); ++i) {
    TStrings* list = columns[i]->PickList();
    list->BeginUpdate();
    if (!columns[i]->PickOptions().Contains(poAppendToList)) list->Clear();
    // Only a string list can be sorted; other lists keep their order and are searched entry by
    // entry.
    sortable[i] = dynamic_cast<TStringList*>(list);
    if (sortable[i]) sortable[i]->SetSorted(true);
  }
  {
    // Runs even on a throw: sorting is switched off again, which leaves the entries in sorted
    // order, and each BeginUpdate gets its EndUpdate.
    auto finish = Finally([&] {
      for (size_t i = 0; i < columns.size(); ++i) {
        if (sortable[i]) sortable[i]->SetSorted(false);
        columns[i]->PickList()->EndUpdate();
      }
    });
    if (dataSet && !dataSet->IsEmpty()) {
      dataSet->CheckBrowseMode();
      const TBookmark bookmark = dataSet->Bookmark();
      const Integer position = GetPosition();
      const TDataSetEdges edges{dataSet->Bof(), dataSet->Eof()};
      dataSet->DisableControls();
      // The cursor goes back to where it was and controls are re-enabled, on a throw as well.
      auto back = Finally([&] {
        GotoPosition(position, bookmark, edges);
        dataSet->EnableControls();
      });
      for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
        for (TVnColumn* column : columns) {
          const String text = column->Field()->Text();
          TStrings* list = column->PickList();
          // Empty texts and values already listed are skipped: the texts B, A, B and an empty one
          // leave a sorted list holding A and B.
          if (!text.empty() && list->IndexOf(text) < 0) list->Add(text);
        }
    }
  }
  ListItemsUpdated();
}

void TVnCustomDBGrid::ListItemsUpdated() {
  if (OnListItemsUpdated) OnListItemsUpdated(this);
}

void TVnCustomDBGrid::DelayUpdateListItems(TObject*) {
  // The timer is gone before the load, so a request made during the load starts a new one.
  vcl::FreeAndNil(FLoaderTimer);
  LoadListItems();
}

}  // namespace VnDBGrids
