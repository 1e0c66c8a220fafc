// GAP: stand-in for the filter data of the filter list (see VnDBFilterDataStandIn.h).
#include "tools/VnDBFilterDataStandIn.h"

#include <cmath>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StringList.h"

namespace VnDBFilter {

String SEmptyFilterItem = "(Empty)";
String SOKButtonCaption = "OK";
String SCancelButtonCaption = "Cancel";

namespace {
// Each separator is one control character plus a space, two characters in all, which is why
// DoOnGetFieldData skips sort + 2 and key + 2 to reach the text after one.
const String SortSeparator = String("\x1A") + " ";
const String KeySeparator = String("\x1B") + " ";
}  // namespace

TVnDBFilterData::TVnDBFilterData(TComponent* owner) : TVnDBCustomData(owner) { SetReadOnly(true); }

TVnDBFilterData* TVnDBFilterData::CreateList(TComponent* owner, TStrings* listInstance) {
  TVnDBFilterData* data = Create(owner);
  data->FListInstance = listInstance;
  return data;
}

void TVnDBFilterData::SetListFieldSize(Integer value) {
  CheckInactive();
  // A size of zero or less falls back to DefaultFieldSize (20); clearing the field defs makes
  // InternalInitFieldDefs build them again with the new size.
  FListFieldSize = value > 0 ? value : DefaultFieldSize;
  FieldDefs()->Clear();
}

void TVnDBFilterData::SetKeyFieldSize(Integer value) {
  CheckInactive();
  FKeyFieldSize = value > 0 ? value : DefaultFieldSize;
  FieldDefs()->Clear();
}

void TVnDBFilterData::InternalInitFieldDefs() {
  if (FieldDefs()->Count() > 0) return inherited::InternalInitFieldDefs();
  FieldDefs()->Add(FListFieldName, ftWideString, FListFieldSize);
  FieldDefs()->Add(FKeyFieldName, ftWideString, FKeyFieldSize);
}

void TVnDBFilterData::DoOnCountRecords(Integer& count) {
  if (FListInstance) count = FListInstance->Count();
}

void TVnDBFilterData::DoOnGetFieldData(Integer index, TField* field, Variant& value) {
  if (!FListInstance) return;
  String line = FListInstance->Strings(index);
  // Pos is 1-based with 0 for not found: for the line S, sort separator, Red, key separator, 5,
  // the sort key is cut off, Item reads Red and Key reads 5; a line without a key separator gives
  // its whole text to both fields.
  const Integer sort = Pos(SortSeparator, line);
  if (sort > 0) line = Copy(line, sort + 2, MaxInt);
  const Integer key = Pos(KeySeparator, line);
  if (key == 0) value = line;
  else if (field->FieldName() == FListFieldName) value = Copy(line, 1, key - 1);
  else if (field->FieldName() == FKeyFieldName) value = Copy(line, key + 2, MaxInt);
}

String FilterOrderKey(const Variant& value) {
  try {
    switch (value.VType()) {
      case varSmallint: case varInteger: case varShortInt:
        // Adding 0x80000000 as unsigned moves the sign bit so that hex text order follows number
        // order: -1 gives 7fffffff, 0 gives 80000000, 1 gives 80000001.
        return Format("%.8x", {static_cast<Int64>(static_cast<Cardinal>(value.AsInteger()) + 0x80000000u)});
      case varByte: case varWord: case varLongWord:
        return Format("%.8x", {value.AsInt64()});
      case varInt64:
        return Format("%.16x", {static_cast<Int64>(static_cast<UInt64>(value.AsInt64()) + 0x8000000000000000ull)});
      case varSingle: case varDouble: case varCurrency: case varFMTBcd: {
        const double d = value.AsDouble();
        return (d >= 0 ? "+" : "-") + Format("%31.15f", {std::fabs(d)});
      }
      case varDate: case varSQLTimeStamp: case varSQLTimeStampOffset:
        // Fixed-width fields from year down to milliseconds make text order follow time order.
        return FormatDateTime("yyyymmddhhnnsszzz", value.AsDateTime());
      case varBoolean: return value.AsBoolean() ? "1" : "0";
      default: return String();
    }
  } catch (const Exception&) {
    return String();
  }
}

String FilterDataLine(const String& sortKey, const String& item, const String& key) {
  String line = item;
  // The key is written only when it differs from the item, matching DoOnGetFieldData, where a line
  // without a key gives the item to both fields.
  if (item != key) line += KeySeparator + key;
  if (!sortKey.empty()) line = sortKey + SortSeparator + line;
  return line;
}

}  // namespace VnDBFilter
