// Record filtering: the grid takes over the dataset's Filter, Filtered and OnFilterRecord while
// column filters, the search filter or the tree view need a record test of its own, joins its
// column filters with the application's filter, and gives the dataset its own values back when
// nothing needs them. Every change keeps the user's record and screen row.
#include <typeinfo>
#include <unordered_set>

#include "grid/control/DBGrid.h"
#include "grid/control/GridSearchColumns.h"
#include "grid/control/PackGridClass.h"
#include "grid/model/Column.h"
#include "grid/model/GridSearchMatch.h"
#include "grid/model/TextSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/FieldValues.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace VnDBGrids {

bool TVnCustomDBGrid::NeedsOwnFilter() const {
  if (FSearch->FilterActive() || FTreeView->Active()) return true;
  return FFilterGrid->AutoUpdate() && FDataLink->Active() && !FFilterGrid->Columns().empty();
}

void TVnCustomDBGrid::FilterChanged() {
  if (FSearch->FilterActive() || FTreeView->Active() || FFilterGrid->AutoUpdate())
    UpdateFilter();
  else if (OnFilterChanged)
    OnFilterChanged(this);
}

void TVnCustomDBGrid::UpdateFilter() {
  if (IsLoading()) return;
  const TFilterRecordEvent ownTest(this, &TVnCustomDBGrid::FilterRecord);
  AdoptLateRecordTest();
  if (!NeedsOwnFilter()) {
    if (!FFilterGrid->Active()) return;
    FFilterGrid->SetActive(false);
    const bool filtered = FFiltered;
    const String filter = FFilter;
    const TFilterRecordEvent onFilterRecord = FOnFilterRecord;
    FFiltered = false;
    FOnFilterRecord = TFilterRecordEvent();
    FFilter.clear();
    ChangeDataSetFilter(filtered, filter, onFilterRecord, String());
    return;
  }
  if (!FFilterGrid->Active()) {
    FFilterGrid->SetActive(true);
    TDataSet* dataSet = FDataLink->DataSet();
    if (dataSet && !FFiltered && FFilter.empty() && !FOnFilterRecord && !(dataSet->OnFilterRecord() == ownTest)) {
      FFilter = dataSet->Filter();
      FOnFilterRecord = dataSet->OnFilterRecord();
      FFiltered = dataSet->Filtered() && (!FFilter.empty() || FOnFilterRecord);
    }
  }
  ChangeDataSetFilter(true, FFilterGrid->FullFilter(), ownTest, String());
}

void TVnCustomDBGrid::AdoptLateRecordTest() {
  TDataSet* dataSet = FDataLink ? FDataLink->DataSet() : nullptr;
  if (!FFilterGrid->Active() || !dataSet || !dataSet->OnFilterRecord() ||
      dataSet->OnFilterRecord() == TFilterRecordEvent(this, &TVnCustomDBGrid::FilterRecord))
    return;
  // Set on the dataset while the grid held its filter: the application's record test from now
  // on, joined with the grid's filter and given back to the dataset when the grid lets go.
  FOnFilterRecord = dataSet->OnFilterRecord();
  FFiltered = true;
}

void TVnCustomDBGrid::SetFilterPass(TDataSet* dataSet, const TFilterRecordEvent& onFilterRecord) {
  // The grid's own record test comes with its pass over whole columns, which may answer for it:
  // only where FilterRecord is the pack's own, as a descendant's may accept what the lists reject.
  const TFilterRecordsEvent ownPass(this, &TVnCustomDBGrid::FilterRecords);
  if (onFilterRecord == TFilterRecordEvent(this, &TVnCustomDBGrid::FilterRecord) && IsPackGridClass(*this))
    dataSet->SetOnFilterRecords(ownPass);
  else if (dataSet->OnFilterRecords() == ownPass)
    dataSet->SetOnFilterRecords(TFilterRecordsEvent());
}

void TVnCustomDBGrid::ChangeDataSetFilter(bool filtered, const String& filter, const TFilterRecordEvent& onFilterRecord,
                                          const String& keyFields) {
  TDataSet* dataSet = FDataLink ? FDataLink->DataSet() : nullptr;
  if (!dataSet) return;
  if (!dataSet->Active() || ComponentState().Contains(csDestroying)) {
    const TBookmark bookmark = dataSet->Active() ? dataSet->Bookmark() : TBookmark();
    SetFilterPass(dataSet, onFilterRecord);
    dataSet->SetOnFilterRecord(onFilterRecord);
    dataSet->SetFilter(filter);
    dataSet->SetFiltered(filtered);
    if (!bookmark.empty() && dataSet->Active() && dataSet->BookmarkValid(bookmark)) dataSet->GotoBookmark(bookmark);
    return;
  }
  if (!dataSet->Filtered() && !filtered && dataSet->Filter() == filter && dataSet->OnFilterRecord() == onFilterRecord)
    return;
  const String keys = keyFields.empty() ? FKeyFields : keyFields;
  DisablePosition();
  {
    auto enable = Finally([this] { EnablePosition(true); });
    const Variant keyValues = keys.empty() ? Variant() : dataSet->FieldValues(keys);
    const bool keepSelection = !keys.empty() && FOptionsEx.Contains(dgAutoKeepSelection);
    if (keepSelection) SaveSelection(keys);
    ClearSelection();
    // Off and on again, so that every record is tested anew.
    if (dataSet->Filtered() && filtered) dataSet->SetFiltered(false);
    SetFilterPass(dataSet, onFilterRecord);
    if (!(dataSet->OnFilterRecord() == onFilterRecord)) dataSet->SetOnFilterRecord(onFilterRecord);
    if (dataSet->Filter() != filter) dataSet->SetFilter(filter);
    dataSet->SetFiltered(filtered);
    if (keepSelection) RestoreSelection(keys);
    if (!keys.empty() && !dataSet->IsEmpty()) {
      try {
        dataSet->Locate(keys, keyValues, TLocateOptions{});
      } catch (const Exception&) {
        dataSet->First();
      }
    }
  }
  FilterUpdated();
}

void TVnCustomDBGrid::FilterUpdated() {
  if (OnFilterUpdated) OnFilterUpdated(this);
}

void TVnCustomDBGrid::FilterListCloseUp(TObject* sender, bool& accept) {
  Variant value = Null();
  ListCloseUp(sender, value, accept);
}

void TVnCustomDBGrid::FilterRecord(TDataSet* dataSet, bool& accept) {
  accept = false;
  if (FTreeView->Active()) {
    // Rows under a collapsed parent are hidden: bit 0 of the row state clear (0 counts as shown).
    if (TField* state = FTreeView->RowStateField()) {
      const Integer value = state->IsNull() ? 0 : state->AsInteger();
      if (value != 0 && (value & 1) == 0) return;
    }
  }
  for (TVnColumn* column : FFilterGrid->Columns()) {
    TStrings* list = column->FilterList();
    if (list->Count() == 0) continue;
    TField* field = column->Field();
    if (!field) continue;
    TField* tested = field->Lookup() ? dataSet->FindField(column->KeyField()) : field;
    if (!tested || list->IndexOf(tested->Text()) < 0) return;
  }
  if (FSearch->FilterActive() && !FilterSearchRecord(dataSet)) return;
  accept = true;
  if (FFilterGrid->Active() && FFiltered && FOnFilterRecord) FOnFilterRecord(dataSet, accept);
}

namespace {
// Distinct texts remembered with the list's answer: a column of more hardly repeats them.
constexpr size_t MaxListedTexts = size_t(1) << 16;

// Whether a field's Text is the text its dataset keeps: a string field of the record without a
// text handler. The classes are compared as such: a descendant may make its texts its own way.
bool TextIsStored(TField* field) {
  const std::type_info& type = typeid(*field);
  return (type == typeid(TStringField) || type == typeid(TWideStringField)) && field->FieldKind() == fkData &&
         !field->OnGetText;
}

// Whether a field's Text is its whole number in plain decimal: an integer field of the record
// (of the platform's own classes) without a text handler or a format (the key of a lookup-value
// column, say).
bool TextIsPlainInteger(TField* field) {
  const std::type_info& type = typeid(*field);
  const bool integer = type == typeid(TIntegerField) || type == typeid(TSmallintField) ||
                       type == typeid(TShortintField) || type == typeid(TWordField) || type == typeid(TByteField) ||
                       type == typeid(TAutoIncField) || type == typeid(TLargeintField);
  if (!integer || field->FieldKind() != fkData || field->OnGetText) return false;
  auto* number = static_cast<TNumericField*>(field);
  return number->DisplayFormat().empty() && number->EditFormat().empty();
}

// Rejects the candidates whose whole number's text is not in the list, as FilterRecord compares
// the field's Text (a Null value's is empty): the list's texts that are such numbers, read once.
void RejectIntegersNotListed(const TFieldValues& numbers, TStrings* list, TFilterCandidates& candidates) {
  std::unordered_set<Int64> listed;
  for (Integer i = 0; i < list->Count(); ++i) {
    Int64 value = 0;
    const String& text = list->Strings(i);
    if (TryStrToInt64(text, value) && IntToStr(value) == text) listed.insert(value);
  }
  const bool nullListed = list->IndexOf(String()) >= 0;
  for (size_t i = 0; i < numbers.Count(); ++i) {
    if (candidates.Rejected(i)) continue;
    const bool passes = numbers.IsNull(i) ? nullListed : listed.count(numbers.AsInteger(i)) > 0;
    if (!passes) candidates.Reject(i);
  }
}
}  // namespace

void TVnCustomDBGrid::FilterRecords(TDataSet* dataSet, TFilterCandidates& candidates) {
  // The pass stands in for the grid's own record test alone: an OnFilterRecord the application
  // put on the dataset since then decides every record by itself.
  if (!(dataSet->OnFilterRecord() == TFilterRecordEvent(this, &TVnCustomDBGrid::FilterRecord))) return;
  // The tree's hidden rows as FilterRecord finds them, read from the state column.
  bool treeAnswered = !FTreeView->Active() || !FTreeView->RowStateField();
  if (!treeAnswered) {
    TFieldValues states;
    if (candidates.ReadFieldValues(FTreeView->RowStateField(), states) && states.Kind() == TFieldValues::vkInteger) {
      for (size_t i = 0; i < states.Count(); ++i) {
        if (candidates.Rejected(i) || states.IsNull(i)) continue;
        const Int64 state = states.AsInteger(i);
        if (state != 0 && (state & 1) == 0) candidates.Reject(i);
      }
      treeAnswered = true;
    }
  }
  // FilterRecord has nothing to add for the candidates left when the lists and the search are
  // all it tests.
  bool listsOnly = treeAnswered && !(FFilterGrid->Active() && FFiltered && FOnFilterRecord);
  for (TVnColumn* column : FFilterGrid->Columns()) {
    TStrings* list = column->FilterList();
    if (list->Count() == 0 || !column->Field()) continue;
    TField* field = column->Field();
    TField* tested = field->Lookup() ? dataSet->FindField(column->KeyField()) : field;
    TFieldValues texts;
    if (tested && TextIsPlainInteger(tested) && candidates.ReadFieldValues(tested, texts) &&
        texts.Kind() == TFieldValues::vkInteger) {
      RejectIntegersNotListed(texts, list, candidates);
      continue;
    }
    if (!tested || !TextIsStored(tested) || !candidates.ReadFieldValues(tested, texts) ||
        texts.Kind() != TFieldValues::vkText) {
      listsOnly = false;
      continue;
    }
    // Each distinct text looked up in the list once, as FilterRecord looks up the field's Text
    // (a Null value's is empty).
    TTextSet listed;
    for (size_t i = 0; i < texts.Count(); ++i) {
      if (candidates.Rejected(i)) continue;
      const std::string_view text = texts.IsNull(i) ? std::string_view() : texts.AsText(i);
      int mark = listed.Find(text);
      if (mark < 0) {
        mark = list->IndexOf(String(text)) >= 0 ? 1 : 0;
        listed.Insert(text, mark, listed.Count() < MaxListedTexts);
      }
      if (mark == 0) candidates.Reject(i);
    }
  }
  if (FSearch->FilterActive() && !FilterSearchCandidates(this, dataSet, candidates)) listsOnly = false;
  if (listsOnly) candidates.SkipRecordTest();
}

}  // namespace VnDBGrids
