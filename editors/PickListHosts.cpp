// TVnDBGridPickList and TVnDBEditorPickList: the pick-list hosts, and their places in the
// grid's hooks and the editors' drop-down table.
#include "editors/VnDBDataList.h"
#include "platform/db/DataSet.h"

namespace VnDBDataList {

namespace {
// This runs during static initialisation and installs both host classes into the grid's hooks and
// the editors' list table; the bool only exists to run the lambda.
const bool PickListHostsInstalled = [] {
  GridClassHooks().PickListClass = TVnDBGridPickList::StaticClass();
  VnDBEditor::EditorListClasses().PickListClass = TVnDBEditorPickList::StaticClass();
  return true;
}();

// The popup lets its dataset go before the dataset is freed.
void FreeListData(VnDBDropDown::TVnDBDropDownList* host, TVnDBPickListData*& data) {
  // If the popup is not a TVnDBPopupDataList, the cast gives null and the data is freed without
  // being detached.
  if (auto* list = dynamic_cast<TVnDBPopupDataList*>(host->PopupList())) list->ListSource()->SetDataSet(nullptr);
  FreeAndNil(data);
}
}  // namespace

// ---- What both hosts do ----

void TVnDBGridDataList::OpenPickList(TVnDBPickListData* data) {
  TDataListSettings settings;
  TVnDBPopupDataList* list = PopupList();
  if (!list || !GetListSettings(settings)) return;
  // The data is closed first because each of the setters below calls CheckInactive.
  data->Close();
  // Keys come from settings.PickList and shown texts from settings.PickDataList. Each field is
  // sized to the longest string in its list.
  data->SetKeyInstance(settings.PickList);
  data->SetListInstance(settings.PickDataList);
  data->SetKeyFieldSize(GetMaxLength(settings.PickList));
  data->SetListFieldSize(GetMaxLength(settings.PickDataList));
  list->ListSource()->SetDataSet(data);
  list->SetKeyFields(data->KeyFieldName());
  list->SetListFields(data->ListFieldName());
  list->SetSearchField(data->ListFieldName());
  // Column 1 is the first data column; column 0 is the check-box select column.
  TVnColumn* column = list->Columns()->GetColumn(1);
  column->SetAlignment(settings.Alignment);
  if (settings.ListOptions.Contains(loShowImages) && settings.Images) SetupListImages(column, settings);
  // The data is opened only after the names and sizes are set, since their setters cleared the
  // field definitions that opening rebuilds.
  data->Open();
  list->Search()->SetIncremental(settings.Incremental);
  list->Search()->SetOptions({soSkipMessage, soFilterRows});
  list->SetMultiSelectList(settings.MultiSelect);
  // A multi-select list opens its check list. Otherwise the key at PickIndex is preselected if
  // that index is in range, else settings.Value. A key that is not found leaves no row chosen.
  if (settings.MultiSelect) {
    list->SetListTitles(SSelectAllCaption);
    OpenCheckList(settings);
  } else if (settings.PickList && settings.PickIndex >= 0 && settings.PickIndex < settings.PickList->Count()) {
    list->SetKeyValue(Variant(settings.PickList->Strings(settings.PickIndex)));
  } else {
    list->SetKeyValue(settings.Value);
  }
}

void TVnDBGridDataList::ClosePickList(TVnDBPickListData* data) {
  TDataListSettings settings;
  TVnDBPopupDataList* list = PopupList();
  if (!list || !GetListSettings(settings)) return;
  // The cleanup runs even if CloseCheckList or WriteListValue throws: it clears the search text,
  // closes the data and detaches it from the popup.
  auto cleanUp = Finally([list, data] {
    list->SearchText.clear();
    data->Close();
    list->ListSource()->SetDataSet(nullptr);
  });
  if (settings.MultiSelect) CloseCheckList();
  else if (Accept() && list->RowChosen()) WriteListValue(ListValue);
}

void TVnDBGridDataList::SetupPickListView() {
  TVnDBPopupDataList* list = PopupList();
  TDataListSettings settings;
  if (!list || !GetListSettings(settings)) return;
  list->SetResizeOptions({});
  // Titles are switched off for every list first, then back on only for a multi-select list.
  list->SwitchOptions({dgTitles, dgTitleButtons, dgMarkerAutoToggle}, false);
  list->SwitchOptionsEx({dgLoadCurrentOrder, dgAutoUpdateOrder}, false);
  // Only a multi-select list shows its title: the Select All / Clear All button.
  list->SwitchOptions({dgTitles, dgTitleButtons}, settings.ListOptions.Contains(loMultiSelectList));
}

// ---- The grid column's pick list ----

TVnDBGridPickList::TVnDBGridPickList(TComponent* owner) : TVnDBGridDataList(owner) {
  // The data is created without an owner, so the destructor frees it through FreeListData.
  FListData = TVnDBPickListData::Create(nullptr);
}

TVnDBGridPickList::~TVnDBGridPickList() { FreeListData(this, FListData); }

void TVnDBGridPickList::UpdateListData(bool opening) {
  // Without a column and its field there is nothing to read or write, so neither opening nor
  // closing does anything.
  if (!Column() || !Column()->Field()) return;
  if (opening) OpenPickList(FListData);
  else ClosePickList(FListData);
}

void TVnDBGridPickList::UpdateListView(bool opening) {
  inherited::UpdateListView(opening);
  if (opening) SetupPickListView();
}

// ---- The stand-alone editor's pick list ----

TVnDBEditorPickList::TVnDBEditorPickList(TComponent* owner) : TVnDBEditorDataList(owner) {
  FListData = TVnDBPickListData::Create(nullptr);
}

TVnDBEditorPickList::~TVnDBEditorPickList() { FreeListData(this, FListData); }

void TVnDBEditorPickList::UpdateListData(bool opening) {
  // Without an editor, opening and closing are skipped.
  if (!Editor()) return;
  if (opening) OpenPickList(FListData);
  else ClosePickList(FListData);
}

void TVnDBEditorPickList::UpdateListView(bool opening) {
  inherited::UpdateListView(opening);
  if (opening) SetupPickListView();
}

}  // namespace VnDBDataList
