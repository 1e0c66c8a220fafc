// TVnDBGridDataList: the check list of a multi-select list, from the edited text to the ticked
// rows and back.
//
// Loading ticks the rows in one walk of the list's dataset with a hash of the chosen keys, and
// saving reads the keys of the ticked rows only (their bookmarks keep the dataset's order), so a
// choice of k keys over n records costs O(n + k) to load and O(k) to save. After an automatic
// apply the ticks are read again only when the stored text differs from what was written.
#include <unordered_set>

#include "editors/DataListHosts.h"
#include "grid/model/DataSetWalk.h"
#include "grid/model/SelectionLists.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Application.h"

namespace VnDBDataList {

String CheckListTooLongMessage(const String& fieldName, Integer needed, Integer size) {
  return Format("The chosen values need %d characters, but the field \"%s\" holds at most %d. "
                "Choose fewer values.",
                {needed, fieldName, size});
}

namespace {

// The popup's dataset when it is open.
TDataSet* ListDataSet(TVnDBPopupDataList* list) {
  return list && list->DataLink()->Active() ? list->DataLink()->DataSet() : nullptr;
}

// The popup dataset's key field (the list's KeyFields name one field in a multi-select list).
TField* ListKeyField(TVnDBPopupDataList* list) {
  TDataSet* dataSet = ListDataSet(list);
  return dataSet && !list->KeyFields().empty() ? dataSet->FindField(list->KeyFields()) : nullptr;
}

// The size of a text field in characters; 0 for any other field (no limit).
Integer TextFieldSize(TField* field) {
  if (!field) return 0;
  switch (field->DataType()) {
    case ftString:
    case ftWideString:
    case ftFixedChar:
    case ftFixedWideChar: return field->Size();
    default: return 0;
  }
}

}  // namespace

// ---- Reading the edited text ----

void TVnDBGridDataList::LoadCheckListText(bool sorted) {
  TDataListSettings settings;
  GetListSettings(settings);
  FCheckList->BeginUpdate();
  auto done = Finally([this] { FCheckList->EndUpdate(); });
  FCheckList->Clear();
  FCheckList->SetSorted(false);
  // Lookup keys that differ in letter case are different keys.
  FCheckList->SetCaseSensitive(true);
  FCheckList->SetSorted(sorted);
  FCheckList->SetDelimiter(settings.DelimiterChar);
  FCheckList->SetDelimiterText(settings.DelimiterText);
  FCheckList->SetDelimitedText(settings.DelimiterLine, GetFieldText());
}

void TVnDBGridDataList::InitCheckList() { LoadCheckListText(true); }

// ---- Ticks ----

void TVnDBGridDataList::LoadCheckList() {
  TVnDBPopupDataList* list = PopupList();
  TDataSet* dataSet = ListDataSet(list);
  // Nothing to load, or nowhere to load it: the ticks stay as they are.
  if (FCheckList->Count() == 0 || !dataSet) return;
  TVnBookmarkList* rows = list->SelectedRows();
  list->BeginSelect();
  auto endSelect = Finally([list] { list->EndSelect(); });
  rows->Clear();
  TField* key = ListKeyField(list);
  if (!key) return;
  std::unordered_set<String> chosen;
  chosen.reserve(static_cast<size_t>(FCheckList->Count()));
  for (Integer i = 0; i < FCheckList->Count(); ++i) chosen.insert(FCheckList->Strings(i));
  TVnDataSetWalk walk(dataSet, list);
  for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
    if (chosen.count(key->Text())) rows->SetCurrentRowSelected(true);
}

void TVnDBGridDataList::SaveCheckList() {
  TVnDBPopupDataList* list = PopupList();
  TDataSet* dataSet = ListDataSet(list);
  if (!list) return;
  TVnBookmarkList* rows = list->SelectedRows();
  if (rows->Count() == 0) {
    FCheckList->Clear();
    SetupCheckList();
    return;
  }
  // Ticks without an open dataset to read their keys from leave the value as it is.
  if (!dataSet) return;
  TVnDBCheckList* chosen = TVnDBCheckList::Create();
  auto freeChosen = Finally([&chosen] { FreeAndNil(chosen); });
  chosen->SetCaseSensitive(FCheckList->CaseSensitive());
  chosen->SetSorted(FCheckList->Sorted());
  chosen->SetDelimiter(FCheckList->Delimiter());
  chosen->SetDelimiterText(FCheckList->DelimiterText());
  if (TField* key = ListKeyField(list)) {
    TVnDataSetWalk walk(dataSet, list);
    for (Integer i = 0; i < rows->Count(); ++i) {
      dataSet->GotoBookmark(rows->Items(i));
      chosen->Add(key->Text());
    }
  }
  if (chosen->Equals(FCheckList)) return;
  TVnDBCheckList* last = TVnDBCheckList::Create();
  auto freeLast = Finally([&last] { FreeAndNil(last); });
  last->Assign(FCheckList);
  FCheckList->BeginUpdate();
  {
    auto done = Finally([this] { FCheckList->EndUpdate(); });
    FCheckList->Clear();
    FCheckList->Assign(chosen);
  }
  try {
    SetupCheckList();
  } catch (...) {
    // The field keeps its value, and so does the list.
    FCheckList->Clear();
    FCheckList->Assign(last);
    throw;
  }
}

bool TVnDBGridDataList::TrySaveCheckList() {
  try {
    SaveCheckList();
    return true;
  } catch (const EVnCheckListError&) {
    Application->HandleException(this);
    return false;
  }
}

void TVnDBGridDataList::SetupCheckList() {
  TDataListSettings settings;
  GetListSettings(settings);
  const Integer size = TextFieldSize(EditedField());
  const String text = FCheckList->GetDelimitedText(settings.DelimiterLine, 0);
  if (size > 0 && Length(text) > size) {
    TField* field = EditedField();
    throw EVnCheckListError(CheckListTooLongMessage(field ? field->DisplayName() : String(), Length(text), size));
  }
  WriteListValue(Variant(text));
}

void TVnDBGridDataList::ApplyCheckList() {
  TVnDBPopupDataList* list = PopupList();
  if (!list) return;
  list->OnApply = nullptr;
  LockCloseUp = true;
  auto restore = Finally([this, list] {
    LockCloseUp = false;
    list->OnApply = VnDBDropDown::TApplyEvent(this, &TVnDBGridDataList::ApplyCheckList);
  });
  TDataListSettings settings;
  GetListSettings(settings);
  const bool saved = TrySaveCheckList();
  // The ticks show what was written unless the write was refused or the field stores the text
  // in another form.
  if (saved && GetFieldText() == FCheckList->GetDelimitedText(settings.DelimiterLine, 0)) return;
  InitCheckList();
  LoadCheckList();
}

// ---- Opening and closing ----

void TVnDBGridDataList::OpenCheckList(const TDataListSettings& settings) {
  TVnDBPopupDataList* list = PopupList();
  list->SetAutoApplyList(settings.ListOptions.Contains(loAutoApplyList));
  InitCheckList();
  LoadCheckList();
  list->OnApply = VnDBDropDown::TApplyEvent(this, &TVnDBGridDataList::ApplyCheckList);
  if (TDataSet* dataSet = ListDataSet(list)) dataSet->First();
}

void TVnDBGridDataList::CloseCheckList() {
  PopupList()->OnApply = nullptr;
  if (Accept()) TrySaveCheckList();
}

}  // namespace VnDBDataList
