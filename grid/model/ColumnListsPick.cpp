// The column's pick lists (stored values with the texts shown for them), their loading from a
// dataset, multi-value cells, the editor list settings and the filter lists.
#include "grid/control/DBGrid.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnLists.h"
#include "grid/model/PickListLoad.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stdctrls/Menus.h"

namespace VnDBGrids {

namespace {

// Only text and memo types can hold several delimited values in one cell.
bool IsMultiValueType(TFieldType type) {
  return type == ftString || type == ftWideString || type == ftMemo || type == ftFmtMemo || type == ftWideMemo;
}

// Each list reports every change to the given column handler.
TStringList* NewPickList(TVnColumn* column, void (TVnColumn::*handler)(TObject*)) {
  TStringList* list = TStringList::Create();
  list->OnChange = TNotifyEvent(column, handler);
  return list;
}

// A column takes a value once whatever its letter case, keeps a present list as it is and
// sorts like texts by their values; reading its own dataset, it keeps the grid's place.
TPickLoadRules ColumnPickLoadRules(TVnColumn* column, TField* field) {
  TField* own = column->Field();
  // The grid is passed only when the field read comes from the same dataset as the column's own
  // field; that is the case where the grid's place must be kept.
  TVnCustomDBGrid* grid = field && own && own->DataSet() == field->DataSet() ? column->Grid() : nullptr;
  return {.IgnoreCase = true, .KeepPresentRepeats = true, .OrderTiesByOtherPart = true, .Grid = grid};
}

}  // namespace

// ---- Pick lists ----

TStrings* TVnColumn::PickList() {
  // Created on first use, with changes freeing the formatted cache.
  if (!FPickList) FPickList = NewPickList(this, &TVnColumn::PickDataChanged);
  return FPickList;
}

TStrings* TVnColumn::PickText() {
  if (!FPickText) FPickText = NewPickList(this, &TVnColumn::PickDataChanged);
  return FPickText;
}

// Any edit of the values or texts drops the formatted texts. PickData and PickDataList rebuild
// them on demand.
void TVnColumn::PickDataChanged(TObject*) { vcl::FreeAndNil(FPickData); }

// Calls Changed only when one of the listed options makes the lists' contents matter to the
// column.
void TVnColumn::PickListsChanged() {
  if (FPickOptions.Contains(poListItemsOnly) || FPickOptions.Contains(poSelectPickText) ||
      FPickOptions.Contains(poStoreItemIndex))
    Changed(false);
}

// Passing null frees the list and the formatted cache; the next PickList call makes a fresh empty
// list.
void TVnColumn::SetPickList(TStrings* value) {
  if (!value) {
    vcl::FreeAndNil(FPickList);
    vcl::FreeAndNil(FPickData);
    return;
  }
  PickList()->Assign(value);
  PickListsChanged();
}

void TVnColumn::SetPickText(TStrings* value) {
  if (!value) {
    vcl::FreeAndNil(FPickText);
    vcl::FreeAndNil(FPickData);
    return;
  }
  PickText()->Assign(value);
  PickListsChanged();
}

void TVnColumn::SetPickTextFormat(const String& value) {
  if (value == FPickTextFormat) return;
  FPickTextFormat = value;
  vcl::FreeAndNil(FPickData);
  if (FPickOptions.Contains(poSelectPickText) && FPickOptions.Contains(poFormatPickText) &&
      !FPickOptions.Contains(poFormatListOnly))
    Changed(false);
}

void TVnColumn::SetPickOptions(TVnPickOptions value) {
  // Auto-loading excludes selecting by pick text. Storing the item index always implies accepting
  // it.
  if (value.Contains(poSelectPickText) && value.Contains(poAutoLoadList)) value.Exclude(poSelectPickText);
  if (value.Contains(poStoreItemIndex)) value.Include(poAcceptItemIndex);
  if (value == FPickOptions) return;
  // The grid reloads list items only when auto-loading is switched on, not when it was already on.
  const bool autoLoadOn = value.Contains(poAutoLoadList) && !FPickOptions.Contains(poAutoLoadList);
  FPickOptions = value;
  vcl::FreeAndNil(FPickData);
  if (autoLoadOn && Grid()) Grid()->UpdateListItems(true);
  Changed(false);
}

void TVnColumn::SwitchPickOptions(TVnPickOptions options, bool state) {
  SetPickOptions(state ? FPickOptions + options : FPickOptions - options);
}

// With poFormatListOnly, the cell uses the raw pick texts, while PickDataList gives the formatted
// ones for the drop-down list.
TStrings* TVnColumn::PickData() {
  if (!PickTextActive()) return PickList();
  if (!FPickOptions.Contains(poFormatPickText) || FPickOptions.Contains(poFormatListOnly)) return FPickText;
  if (!FPickData) UpdatePickData();
  return FPickData;
}

TStrings* TVnColumn::PickDataList() {
  if (!PickTextActive()) return PickList();
  if (!FPickOptions.Contains(poFormatPickText)) return FPickText;
  if (!FPickData) UpdatePickData();
  return FPickData;
}

// The formatted texts count as many as the pick texts, so no list is made to answer this.
bool TVnColumn::PickDataActive() { return PickTextActive() || PickListActive(); }

Integer TVnColumn::PickIndex() {
  if (!PickDataActive()) return -1;
  TField* field = Field();
  if (FPickOptions.Contains(poStoreItemIndex) && field) {
    // The field's text is read as an index. For example, " 2 " with three items gives 2;
    // non-numbers and out-of-range values give -1.
    const Integer index = StrToIntDef(Trim(field->Text()), -1);
    return index >= 0 && index < PickDataList()->Count() ? index : -1;
  }
  // Without stored indexes, the position is found by matching the edit text against the list.
  return PickDataList()->IndexOf(EditText());
}

String TVnColumn::FormatPickText(Integer listIndex) {
  if (listIndex < 0) return String();
  auto entry = [listIndex](TStrings* list) {
    return list && listIndex < list->Count() ? list->Strings(listIndex) : String();
  };
  const String& format = FPickTextFormat.empty() ? DefPickTextFormat : FPickTextFormat;
  // The format receives the pick text, the stored value and the index, in that order. An index
  // beyond either list gives an empty string for that list.
  return Format(format, {entry(FPickText), entry(FPickList), listIndex});
}

// There is one formatted line per pick text, so a pick list longer than its texts gets no extra
// lines.
void TVnColumn::UpdatePickData() {
  if (!FPickData)
    FPickData = TStringList::Create();
  else
    FPickData->Clear();
  const Integer count = FPickText ? FPickText->Count() : 0;
  FPickData->BeginUpdate();
  for (Integer i = 0; i < count; ++i) FPickData->Add(FormatPickText(i));
  FPickData->EndUpdate();
}

// ---- Loading pick lists from a dataset ----

void TVnColumn::LoadPickList(TField* pickListField, bool sorted) {
  // Defaults to the column's own field. It loads values only, so any texts are cleared.
  if (!pickListField) pickListField = Field();
  TVnPickListLoad load(FPickOptions, FPickList, FPickText, ColumnPickLoadRules(this, pickListField));
  load.ReadValues(pickListField, sorted);
  SetPickList(load.Values());
  SetPickText(nullptr);
}

void TVnColumn::LoadPickText(TField* pickListField, TField* pickTextField, bool sorted) {
  TVnPickListLoad load(FPickOptions, FPickList, FPickText, ColumnPickLoadRules(this, pickListField));
  // Values and texts are loaded together from a pair of fields, keeping them aligned by index.
  load.ReadPairs(pickListField, pickTextField, sorted);
  SetPickList(load.Values());
  SetPickText(load.Texts());
}

// ---- Multi-value cells ----

bool TVnColumn::CalendarActive() {
  TField* field = Field();
  if (!field) return false;
  const TFieldType type = field->DataType();
  // Only date, date-time and timestamp fields get a calendar.
  return type == ftDate || type == ftDateTime || type == ftTimeStamp;
}

bool TVnColumn::GetMultiSelectList() {
  if (!FListOptions.Contains(loMultiSelectList)) return false;
  TField* field = Field();
  if (!field || !IsMultiValueType(field->DataType())) return false;
  // Needs the option, a text or memo field, and either a lookup-key column or pick data.
  return LookupColumn() == lcLookupKeyField || PickDataActive();
}

String TVnColumn::GetDelimiter() {
  // Precedence is line break first, then delimiter text, then the single delimiter character.
  if (FDelimiterLine) return "\r\n";
  if (!FDelimiterText.empty()) return FDelimiterText;
  return CharToString(FDelimiterChar);
}

String TVnColumn::FormatText(const String& text) {
  if (FMultiSelectText != mstEllipsis || !GetMultiSelectList()) return text;
  // In ellipsis mode an empty multi-value cell shows "..."; a text without the delimiter shows
  // whole.
  if (text.empty()) return "...";
  const String delimiter = GetDelimiter();
  if (text.find(delimiter) == String::npos) return text;
  String rest = text;
  const String first = ScanListValue(rest, delimiter);
  // A quoted value may hold the delimiter itself: a single value still shows whole.
  const bool more = !rest.empty() || (text.size() >= delimiter.size() &&
                                      text.compare(text.size() - delimiter.size(), delimiter.size(), delimiter) == 0);
  // For example, "a,b" with delimiter "," shows "a ...". "a," also shows "a ..." because it ends
  // with the delimiter.
  return more ? first + " ..." : first;
}

// ---- Editor list settings ----

void TVnColumn::SetListOptions(TVnListOptions value) {
  if (value == FListOptions) return;
  const bool wasMultiSelect = GetMultiSelectList();
  FListOptions = value;
  // Cells are repainted only when the column moves into or out of multi-select mode.
  if (GetMultiSelectList() != wasMultiSelect) Changed(false);
}

void TVnColumn::SwitchListOptions(TVnListOptions options, bool state) {
  SetListOptions(state ? FListOptions + options : FListOptions - options);
}

void TVnColumn::SetButtonStyle(TVnColumnButtonStyle value) {
  if (value == FButtonStyle) return;
  FButtonStyle = value;
  Changed(false);
}

void TVnColumn::SetDropDownMenu(TPopupMenu* value) {
  if (value == FDropDownMenu) return;
  FDropDownMenu = value;
  if (value)
    if (TVnCustomDBGrid* grid = Grid()) value->FreeNotification(grid);
  // The button style follows the menu: auto becomes drop-down menu when a menu is set, and
  // drop-down menu falls back to auto when it is cleared. Other styles are left alone.
  if (value && FButtonStyle == cbsAuto)
    SetButtonStyle(cbsDropDownMenu);
  else if (!value && FButtonStyle == cbsDropDownMenu)
    SetButtonStyle(cbsAuto);
}

void TVnColumn::SetDropDownRows(Integer value) {
  // Negative values become 0.
  value = std::max(value, 0);
  if (value == FDropDownRows) return;
  FDropDownRows = value;
  Changed(false);
}

void TVnColumn::SetDropDownWidth(Integer value) {
  value = std::max(value, 0);
  if (value == FDropDownWidth) return;
  FDropDownWidth = value;
  Changed(false);
}

void TVnColumn::SetDelimiterChar(Char value) {
  // A zero character becomes a comma, so there is always a delimiter character.
  if (value == 0) value = U',';
  if (value == FDelimiterChar) return;
  FDelimiterChar = value;
  // The delimiter matters to cells only in multi-select mode.
  if (GetMultiSelectList()) Changed(false);
}

void TVnColumn::SetDelimiterLine(bool value) {
  if (value == FDelimiterLine) return;
  FDelimiterLine = value;
  if (GetMultiSelectList()) Changed(false);
}

void TVnColumn::SetDelimiterText(const String& value) {
  if (value == FDelimiterText) return;
  FDelimiterText = value;
  if (GetMultiSelectList()) Changed(false);
}

void TVnColumn::SetMultiSelectText(TMultiSelectText value) {
  if (value == FMultiSelectText) return;
  FMultiSelectText = value;
  if (GetMultiSelectList()) Changed(false);
}

// ---- Filter lists ----

TStrings* TVnColumn::FilterList() {
  // The list is sorted and split only at the delimiter, and it reports changes through
  // FilterListChanged.
  if (!FFilterList) {
    auto* list = TStringList::Create();
    list->SetSorted(true);
    list->SetStrictDelimiter(true);
    list->OnChange = TNotifyEvent(this, &TVnColumn::FilterListChanged);
    FFilterList = list;
  }
  return FFilterList;
}

void TVnColumn::SetFilterList(TStrings* value) {
  if (!value) {
    // Null empties the list but keeps the object.
    if (FFilterList && FFilterList->Count() > 0) FFilterList->Clear();
    return;
  }
  FilterList()->Assign(value);
}

TStrings* TVnColumn::FilterData() {
  // Unlike FilterList, no change handler is attached, so edits here do not go through
  // FilterListChanged.
  if (!FFilterData) {
    auto* list = TStringList::Create();
    list->SetSorted(true);
    list->SetStrictDelimiter(true);
    FFilterData = list;
  }
  return FFilterData;
}

void TVnColumn::SetFilterData(TStrings* value) {
  if (!value) {
    if (FFilterData) FFilterData->Clear();
    return;
  }
  FilterData()->Assign(value);
}

void TVnColumn::SetFilterText(const String& value) {
  if (value == FFilterText) return;
  FFilterText = value;
  FilterChanged();
}

// Filtered by a filter text or a non-empty filter list. FilterData is not consulted.
bool TVnColumn::Filtered() { return !FFilterText.empty() || (FFilterList && FFilterList->Count() > 0); }

}  // namespace VnDBGrids
