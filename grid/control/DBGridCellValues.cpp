// Between a field's stored text and the text a cell shows stand the column's conversions: the
// auto number, the lookup result, the pick lists (values with texts, or item indexes) and
// multi-value cells. Painting, editing, filtering and copying all pass through these.
#include "grid/control/DBGrid.h"
#include "grid/control/OrderText.h"
#include "grid/model/ColumnLists.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/TextFaults.h"

namespace VnDBGrids {

namespace {

// The text read as an item index; -1 when it is none.
Integer CellItemIndex(const String& text) { return StrToIntDef(Trim(text), -1); }

// The index as the field stores it: a string field gets it right-aligned to its size.
String CellIndexText(TVnColumn* column, Integer index) {
  String text = IntToStr(index);
  TField* field = column->Field();
  if (field && field->DataType() == ftString && Length(text) < field->Size())
    text.insert(0, static_cast<size_t>(field->Size() - Length(text)), ' ');
  return text;
}

// Converts every item of a multi-value text; empty items and empty results are dropped.
template <class Convert>
String ConvertCellItems(const String& text, const String& delimiter, Convert convert) {
  String rest = text;
  String joined;
  bool first = true;
  while (!rest.empty()) {
    const String item = ScanListValue(rest, delimiter);
    if (item.empty()) continue;
    const String converted = convert(item);
    if (converted.empty()) continue;
    if (!first) joined += delimiter;
    joined += QuoteListValue(converted, delimiter);
    first = false;
  }
  return joined;
}

}  // namespace

String TVnCustomDBGrid::ColGetItem(TVnColumn* column, const String& text, TTextKind kind) {
  String result = text;
  if (column->AutoNumber() && kind != tkReport) result = AutoNumberStr(RecNumber());
  const TVnPickOptions options = column->PickOptions();
  if (column->LookupColumn() == lcLookupValueField && !result.empty()) {
    String found;
    result = column->FindLookupText(result, kind, found) ? std::move(found) : String();
  } else if (column->PickTextActive()) {
    Integer i = column->PickListActive() ? column->PickList()->IndexOf(result) : column->PickText()->IndexOf(result);
    if (i < 0 && options.Contains(poStoreItemIndex)) {
      i = CellItemIndex(result);
      if (i >= 0) result = IntToStr(i);
    }
    if (i >= 0 && i < column->PickDataList()->Count() && options.Contains(poFormatPickText) &&
        !options.Contains(poFormatListOnly))
      result = column->FormatPickText(i);
    else if (i >= 0 && i < column->PickText()->Count())
      result = column->PickText()->Strings(i);
    else if (options.Contains(poListItemsOnly))
      result.clear();
  } else if (column->PickListActive()) {
    Integer i = column->PickList()->IndexOf(result);
    if (i < 0 && options.Contains(poStoreItemIndex)) {
      i = CellItemIndex(result);
      if (i >= 0) result = IntToStr(i);
    }
    if (i >= 0 && i < column->PickList()->Count())
      result = column->PickList()->Strings(i);
    else if (options.Contains(poListItemsOnly))
      result.clear();
  }
  return result;
}

// Pick texts: a typed index that names no text is no position.
String TVnCustomDBGrid::ColSetItem(TVnColumn* column, const String& text) {
  String result = text;
  const TVnPickOptions options = column->PickOptions();
  if (column->PickTextActive()) {
    TStrings* pickText = column->PickText();
    Integer i = -1;
    if (options.Contains(poFormatPickText)) i = column->PickDataList()->IndexOf(result);
    if (i < 0) i = pickText->IndexOf(result);
    if (i < 0 && options.Contains(poAcceptPickList) && column->PickListActive()) i = column->PickList()->IndexOf(result);
    if (i < 0 && options.Contains(poAcceptItemIndex)) i = CellItemIndex(result);
    if (i >= pickText->Count()) i = -1;
    if (i >= 0) {
      if (options.Contains(poStoreItemIndex))
        result = CellIndexText(column, i);
      else if (!column->PickListActive())
        result = pickText->Strings(i);
      else if (i < column->PickList()->Count())
        result = column->PickList()->Strings(i);
      else
        i = -1;
    }
    if (i < 0 && options.Contains(poListItemsOnly)) result.clear();
  } else if (column->PickListActive()) {
    TStrings* pickList = column->PickList();
    Integer i = pickList->IndexOf(result);
    if (i < 0 && options.Contains(poAcceptItemIndex)) i = CellItemIndex(result);
    // A typed index beyond the list is stored even so: the stored indexes may name items that
    // the list offers later.
    if (i >= 0 && options.Contains(poStoreItemIndex))
      result = CellIndexText(column, i);
    else if (i >= 0 && i < pickList->Count())
      result = pickList->Strings(i);
    else if (options.Contains(poListItemsOnly))
      result.clear();
  }
  return result;
}

String TVnCustomDBGrid::ColGetText(TVnColumn* column, const String& text, TTextKind kind) {
  String result = text;
  if (!column) return result;
  if (column->MultiSelectList() && column->PickDataActive())
    result = ConvertCellItems(text, column->Delimiter(),
                              [&](const String& item) { return ColGetItem(column, item, kind); });
  else
    result = ColGetItem(column, text, kind);
  if (kind == tkDisplay) result = column->FormatText(result);
  if (OnColGetText) OnColGetText(column, result, kind);
  return result;
}

String TVnCustomDBGrid::ColSetText(TVnColumn* column, const String& text) {
  String result = text;
  if (!column) return result;
  if (OnColSetText) OnColSetText(column, result);
  if (column->MultiSelectList() && column->PickDataActive())
    return ConvertCellItems(result, column->Delimiter(), [&](const String& item) { return ColSetItem(column, item); });
  return ColSetItem(column, result);
}

TVnColumn* TVnCustomDBGrid::ColumnByName(const String& fieldName, Integer fromIndex) const {
  TVnColumn* column = FindColumn(fieldName, fromIndex);
  if (!column) RaiseGridError(Format(SFieldNotFound, {TextForMessage(fieldName)}));
  return column;
}

}  // namespace VnDBGrids
