// TVnDBGridFilterList: the values of a column, the ticks of its filter list and the actions of
// the popup's entries.
#include <malloc.h>

#include <typeinfo>

#include "grid/model/Column.h"
#include "grid/model/ColumnFieldText.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridSearch.h"
#include "grid/model/SelectionLists.h"
#include "platform/db/DataSet.h"
#include "platform/ui/BusyCursor.h"
#include "tools/VnDBFilterList.h"

namespace VnDBFilter {

TVnDBGridFilterList::TVnDBGridFilterList(TComponent* owner) : TVnDBGridDropDownList(owner) {
  // Not a sorted string list: the gathering of the values puts them in that order at once and
  // hands its text over whole.
  FFilterDataList = TPackedStrings::Create();
  FFilterData = TVnDBFilterData::CreateList(nullptr, FFilterDataList);
}

TVnDBGridFilterList::~TVnDBGridFilterList() {
  if (TVnDBPopupList* popup = inherited::PopupList()) popup->ListSource()->SetDataSet(nullptr);
  FreeAndNil(FFilterData);
  FreeAndNil(FFilterDataList);
}

void TVnDBGridFilterList::InitGridList(TVnColumn* column) {
  SetupColumn(column);
  SetupPopupList(TVnDBPopupFilterList::StaticClass());
}

namespace {
// The field whose text the grid's filter compares with the column's filter list: the key field
// of a lookup field, else the column's own field (a column that looks its text up itself
// filters by the text it holds).
TField* FilterKeyField(TVnColumn* column, TDataSet* dataSet) {
  TField* field = column->Field();
  if (!field || !dataSet) return nullptr;
  return field->Lookup() ? dataSet->FindField(column->KeyField()) : field;
}
}  // namespace

TDataSet* TVnDBGridFilterList::GridDataSet() const {
  TDataSet* dataSet = DBGrid() && DBGrid()->DataSource() ? DBGrid()->DataSource()->DataSet() : nullptr;
  return dataSet && dataSet->Active() ? dataSet : nullptr;
}

// ---- Events of the host ----

void TVnDBGridFilterList::DoCloseUp(bool& accept) {
  if (!ListRefresh()) inherited::DoCloseUp(accept);
}

void TVnDBGridFilterList::DoDropDown() {
  if (!ListRefresh()) inherited::DoDropDown();
}

// ---- The values ----

String TVnDBGridFilterList::GetFilterOrder(const Variant& value) { return FilterOrderKey(value); }

void TVnDBGridFilterList::LoadFilterData() {
  FFilterData->SetKeyFieldSize(TVnDBFilterData::DefaultFieldSize);
  FFilterData->SetListFieldSize(TVnDBFilterData::DefaultFieldSize);
  FFilterDataList->Clear();
  TVnColumn* column = Column();
  TField* field = column ? column->Field() : nullptr;
  TDataSet* dataSet = GridDataSet();
  if (!field || FilterValuesRefused(field->DataType()) || !dataSet) return;
  TField* keyField = FilterKeyField(column, dataSet);
  TField* orderField = field;
  if (column->LookupColumn() == lcLookupValueField && column->LookupDataSet())
    orderField = column->LookupDataSet()->FindField(column->LookupResultField());
  TStrings* filterList = column->FilterList();
  TVnDBPopupFilterList* popup = PopupList();
  const bool checkedFirst = popup && popup->CheckedFirst;

  const TBusyCursor busy;
  TFilterValueCollector values;
  TVnDBGrid* grid = DBGrid();
  TVnDBGridFilter* gridFilter = grid->FilterGrid();
  const bool loadAll = popup && popup->LoadAllItems;
  // The grid's filter goes back to what it was, also when it was already off.
  const bool wasFiltered = gridFilter->Filtered();
  grid->DisablePosition();
  {
    // The controls come on again also when putting the filter back fails (a post the dataset
    // refuses): left off, the grid would hear of nothing the dataset does from then on.
    auto enable = Finally([grid] { grid->EnablePosition(false); });
    auto refilter = Finally([&] {
      if (loadAll) gridFilter->SetFiltered(wasFiltered);
    });
    if (loadAll) gridFilter->SetFiltered(false);
    // Unless a descendant makes its own sort keys, each is written straight into its line.
    const bool ownOrder = typeid(*this) == typeid(TVnDBGridFilterList);
    auto add = [&](const String& key, const String& item, const Variant& orderValue, bool merge = true) {
      // Whole keys, compared as the grid's filter compares them.
      const std::string_view ticked = !checkedFirst ? "" : filterList->IndexOf(key) >= 0 ? "0" : "1";
      const String& shown = item.empty() ? SEmptyFilterItem : item;
      if (ownOrder) {
        static const Variant noOrder;
        values.AddValue(ticked, orderField ? orderValue : noOrder, shown, key, merge);
        return;
      }
      String order = orderField ? GetFilterOrder(orderValue) : String();
      order.insert(0, ticked);
      if (merge)
        values.Add(order, shown, key);
      else
        values.AddUnmerged(order, shown, key);
    };
    // At most a line per record: the lines' room is made once.
    values.Reserve(static_cast<size_t>(std::max(dataSet->RecordCount(), 0)));
    // A column that shows its field's stored text has one line per distinct text: the texts
    // are read as one column where the dataset keeps them.
    const bool byStoredText = keyField == field && orderField == field && ColumnShowsStoredText(column);
    if (!byStoredText || !ForEachDistinctText(dataSet, field, [&](std::string_view text, bool null, bool checked) {
          const String value(text);
          // A text, as Null, has no order key of its own (its line sorts by its item text): no
          // variant of it is made unless a descendant keys the values itself.
          static const Variant noKey;
          add(value, value, ownOrder ? noKey : null ? Null() : Variant(value), checked);
        }))
      ForEachColumnValue(dataSet, column, keyField, orderField, [&](const TColumnValue& value) {
        add(value.Key, value.Item, value.Order, !value.Distinct);
      });
  }
  FFilterData->SetKeyFieldSize(std::max(TVnDBFilterData::DefaultFieldSize, values.MaxKeyLength()));
  FFilterData->SetListFieldSize(std::max(TVnDBFilterData::DefaultFieldSize, values.MaxItemLength()));
  values.MoveTo(FFilterDataList);
}

// ---- The ticks ----

void TVnDBGridFilterList::LoadFilterList() {
  TVnDBPopupFilterList* popup = PopupList();
  TStrings* filterList = Column()->FilterList();
  if (!popup || filterList->Count() == 0 || !FFilterData->Active()) return;
  TField* key = FFilterData->FieldByName(FFilterData->KeyFieldName());
  TVnBookmarkList* ticks = popup->SelectedRows();
  popup->DisablePosition();
  auto done = Finally([popup] { popup->EnablePosition(false); });
  for (FFilterData->First(); !FFilterData->Eof(); FFilterData->Next())
    ticks->SetCurrentRowSelected(filterList->IndexOf(key->AsString()) >= 0);
}

void TVnDBGridFilterList::SaveFilterList() {
  TVnDBPopupFilterList* popup = PopupList();
  TVnColumn* column = Column();
  if (!popup || !column) return;
  TStrings* filterList = column->FilterList();
  if (!popup->AnyTicked()) {
    if (filterList->Count() > 0) filterList->Clear();
    return;
  }
  TStringList* keys = TStringList::Create(dupIgnore, true, false);
  auto freeKeys = Finally([keys] { keys->Free(); });
  {
    TField* key = FFilterData->FieldByName(FFilterData->KeyFieldName());
    TVnBookmarkList* ticks = popup->SelectedRows();
    popup->DisablePosition();
    auto done = Finally([popup] { popup->EnablePosition(false); });
    for (FFilterData->First(); !FFilterData->Eof(); FFilterData->Next())
      if (ticks->CurrentRowSelected()) keys->Add(key->AsString());
  }
  if (keys->Equals(filterList)) return;
  filterList->BeginUpdate();
  auto done = Finally([filterList] { filterList->EndUpdate(); });
  filterList->Assign(keys);
}

void TVnDBGridFilterList::LoadSelectList() {
  TVnDBGrid* grid = DBGrid();
  TVnDBPopupFilterList* popup = PopupList();
  TDataSet* dataSet = GridDataSet();
  if (!grid || !popup || !dataSet || grid->SelectedRows()->Count() == 0) return;
  TField* keyField = FilterKeyField(Column(), dataSet);
  if (!keyField) return;
  const bool autoApply = popup->AutoApplyList();
  grid->DisablePosition();
  {
    auto enable = Finally([grid] { grid->EnablePosition(false); });
    auto apply = Finally([&] {
      popup->SetAutoApplyList(autoApply);
      if (autoApply) popup->Apply();
    });
    popup->SetAutoApplyList(false);
    TVnBookmarkList* selected = grid->SelectedRows();
    for (Integer i = 0; i < selected->Count(); ++i) {
      dataSet->GotoBookmark(selected->Items(i));
      if (FFilterData->Locate(FFilterData->KeyFieldName(), keyField->Text(), {}))
        popup->SelectedRows()->SetCurrentRowSelected(true);
    }
  }
}

// ---- The entries ----

void TVnDBGridFilterList::ApplyFilterList() {
  SaveFilterList();
  if (PopupList() && Column()->FilterList()->Count() == 0 && PopupList()->Row() <= 1) Refresh(false);
}

void TVnDBGridFilterList::ClearFilterText() {
  Column()->SetFilterText(String());
  Refresh(false);
}

void TVnDBGridFilterList::ShowFilterForm() {
  if (DBGrid()) DBGrid()->DropDownForm(Column(), true);
}

// ---- Binding the data ----

void TVnDBGridFilterList::UpdateListData(bool opening) {
  TVnDBPopupFilterList* popup = PopupList();
  TVnColumn* column = Column();
  if (!popup || !column) return;
  if (!opening) {
    popup->OnApply = nullptr;
    popup->OnRefresh = nullptr;
    popup->OnAddSelected = nullptr;
    popup->OnSelectFilter = nullptr;
    popup->OnRemoveFilter = nullptr;
    popup->PerformDelayed();
    if (Accept()) SaveFilterList();
    popup->Search()->SetText(String());
    FFilterData->Close();
    FFilterDataList->Clear();
    popup->ListSource()->SetDataSet(nullptr);
    // A list of a million lines leaves as much freed memory in the heap: it goes back to the
    // system rather than staying with the process until the next big list.
    malloc_trim(0);
    return;
  }
  popup->ListSource()->SetDataSet(FFilterData);
  popup->ValueColumn()->SetFieldName(FFilterData->ListFieldName());
  popup->ValueColumn()->SetAlignment(column->Alignment());
  popup->SetSearchField(FFilterData->ListFieldName());
  popup->SetCheckListBox(true);
  LoadFilterData();
  FFilterData->Open();
  LoadFilterList();
  TVnDBGridFilter* gridFilter = DBGrid() ? DBGrid()->FilterGrid() : nullptr;
  popup->Search()->SetIncremental((gridFilter && gridFilter->Options().Contains(foIncrementalList)) ||
                                  column->ListOptions().Contains(loIncrementalList));
  popup->Search()->SetOptions(TVnSearchOptions{soSkipMessage, soFilterRows});
  popup->PerformDelayed();
  popup->OnRemoveFilter = TNotifyFilterEvent(this, &TVnDBGridFilterList::ClearFilterText);
  popup->OnSelectFilter = TNotifyFilterEvent(this, &TVnDBGridFilterList::ShowFilterForm);
  popup->OnAddSelected = TNotifyFilterEvent(this, &TVnDBGridFilterList::LoadSelectList);
  popup->OnRefresh = [this](bool accept) { Refresh(accept); };
  popup->OnApply = TApplyEvent(this, &TVnDBGridFilterList::ApplyFilterList);
}

}  // namespace VnDBFilter
