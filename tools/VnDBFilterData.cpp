// TVnDBFilterData: the records of a filter list's lines; the line layout, the sort keys of
// values and the gathering of a column's distinct values.
#include "tools/VnDBFilterData.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/db/DataSet.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace VnDBFilter {

const String FilterSortKeySeparator = String(1, '\x1A') + " ";
const String FilterKeySeparator = String(1, '\x1B') + " ";

String SEmptyFilterItem = "(Empty)";
TFieldKinds FilterFormFieldKinds{fkData, fkLookup, fkInternalCalc};

bool FilterValuesRefused(TFieldType type) {
  switch (type) {
    case ftBytes: case ftVarBytes: case ftBlob: case ftMemo: case ftGraphic: case ftFmtMemo:
    case ftParadoxOle: case ftDBaseOle: case ftTypedBinary: case ftCursor: case ftADT:
    case ftArray: case ftReference: case ftDataSet:
      return true;
    default:
      return false;
  }
}

String FilterDataLine(const String& sortKey, const String& item, const String& key) {
  String line;
  line.reserve(sortKey.size() + item.size() + key.size() + 4);
  if (!sortKey.empty()) line.append(sortKey).append(FilterSortKeySeparator);
  line += item;
  if (key != item) line.append(FilterKeySeparator).append(key);
  return line;
}

namespace {
// The line without its sort key, and where its key text begins (npos: no key of its own).
String LineWithoutSortKey(const String& line) {
  const size_t sortEnd = line.find(FilterSortKeySeparator);
  return sortEnd == String::npos ? line : line.substr(sortEnd + FilterSortKeySeparator.size());
}
}  // namespace

String FilterDataItem(const String& line) {
  const String rest = LineWithoutSortKey(line);
  return rest.substr(0, rest.find(FilterKeySeparator));
}

String FilterDataKey(const String& line) {
  const String rest = LineWithoutSortKey(line);
  const size_t keyAt = rest.find(FilterKeySeparator);
  return keyAt == String::npos ? rest : rest.substr(keyAt + FilterKeySeparator.size());
}

// ---- Sort keys ----

namespace {

String Hex64(UInt64 value) { return IntToHex(static_cast<Int64>(value), 16); }

// The bits of a double turned so that unsigned order is value order: negative values have
// every bit inverted, the others only the sign bit; -0 counts as 0.
String FloatOrderKey(double value) {
  if (value == 0) value = 0;
  const auto bits = std::bit_cast<UInt64>(value);
  return Hex64(std::signbit(value) ? ~bits : bits | (UInt64(1) << 63));
}

}  // namespace

String FilterOrderKey(const Variant& value) {
  try {
    switch (VarType(value) & varTypeMask) {
      case varSmallint: case varInteger: case varShortInt:
        return IntToHex(static_cast<Cardinal>(value.AsInteger()) ^ 0x80000000u, 8);
      case varByte: case varWord: case varLongWord:
        return IntToHex(static_cast<Int64>(value.AsUInt64()), 8);
      case varInt64:
        return Hex64(static_cast<UInt64>(value.AsInt64()) ^ (UInt64(1) << 63));
      case varUInt64:
        return Hex64(value.AsUInt64());
      case varSingle: case varDouble: case varCurrency: case varFMTBcd:
        return FloatOrderKey(value.AsDouble());
      case varDate: case varSQLTimeStamp: case varSQLTimeStampOffset:
        return FormatDateTime("yyyymmddhhnnsszzz", value.AsDateTime());
      case varBoolean:
        return value.AsBoolean() ? "1" : "0";
      default:
        return String();
    }
  } catch (const Exception&) {
    return String();  // sorts by its item text
  }
}

// ---- The dataset ----

TVnDBFilterData::TVnDBFilterData(TComponent* owner) : TVnDBCustomData(owner) { SetReadOnly(true); }

TVnDBFilterData* TVnDBFilterData::CreateList(TComponent* owner, TStrings* listInstance) {
  TVnDBFilterData* data = Create(owner);
  data->FListInstance = listInstance;
  return data;
}

template <class Change>
void TVnDBFilterData::ChangeFieldSetting(Change change) {
  CheckInactive();
  change();
  FieldDefs()->Clear();
  if (FieldCount() > 0) Fields()->Clear();
}

void TVnDBFilterData::SetListFieldName(const String& value) {
  ChangeFieldSetting([&] { FListFieldName = value.empty() ? String("Item") : value; });
}

void TVnDBFilterData::SetKeyFieldName(const String& value) {
  ChangeFieldSetting([&] { FKeyFieldName = value.empty() ? String("Key") : value; });
}

void TVnDBFilterData::SetListFieldSize(Integer value) {
  ChangeFieldSetting([&] { FListFieldSize = value > 0 ? value : DefaultFieldSize; });
}

void TVnDBFilterData::SetKeyFieldSize(Integer value) {
  ChangeFieldSetting([&] { FKeyFieldSize = value > 0 ? value : DefaultFieldSize; });
}

void TVnDBFilterData::SetListInstance(TStrings* value) {
  CheckInactive();
  FListInstance = value;
}

void TVnDBFilterData::InitFieldDefsFromList() {
  for (const auto& [name, size] : {std::pair{FListFieldName, FListFieldSize}, std::pair{FKeyFieldName, FKeyFieldSize}}) {
    FieldDefs()->Add(name, ftWideString, size);
    FieldDefs()->Items(FieldDefs()->Count() - 1)->SetAttributes({faReadonly});
  }
}

void TVnDBFilterData::InternalInitFieldDefs() {
  if (FieldDefs()->Count() > 0) inherited::InternalInitFieldDefs();
  else InitFieldDefsFromList();
}

void TVnDBFilterData::DoOnCountRecords(Integer& count) {
  if (FListInstance) count = FListInstance->Count();
}

void TVnDBFilterData::DoOnGetFieldData(Integer index, TField* field, Variant& value) {
  if (!FListInstance || index < 0 || index >= FListInstance->Count()) return;
  const String line = FListInstance->Strings(index);
  if (line.find(FilterKeySeparator) == String::npos) value = FilterDataItem(line);
  else if (field->FieldName() == FListFieldName) value = FilterDataItem(line);
  else if (field->FieldName() == FKeyFieldName) value = FilterDataKey(line);
}

// ---- Gathering the lines ----

namespace {

// The text with every character case-folded; UTF-8 byte order of folded texts is the order of
// the string lists' case-insensitive comparison.
String FoldedText(const String& s) {
  String out;
  out.reserve(s.size());
  size_t len = 1;
  for (size_t i = 0; i < s.size(); i += len) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      len = 1;
      out += static_cast<char>(UnicodeFold(b));
    } else {
      utf8::Append(out, UnicodeFold(utf8::Decode(s, i, len)));
    }
  }
  return out;
}

}  // namespace

void TFilterValueCollector::Add(const String& sortKey, const String& item, const String& key) {
  String line = FilterDataLine(sortKey, item, key);
  if (!FLines.try_emplace(FoldedText(line), std::move(line)).second) return;
  FMaxItemLength = std::max(FMaxItemLength, Length(item));
  FMaxKeyLength = std::max(FMaxKeyLength, Length(key));
}

void TFilterValueCollector::Clear() {
  FLines.clear();
  FMaxItemLength = 0;
  FMaxKeyLength = 0;
}

void TFilterValueCollector::MoveTo(TStrings* list) {
  std::vector<std::pair<const String, String>*> lines;
  lines.reserve(FLines.size());
  for (auto& entry : FLines) lines.push_back(&entry);
  std::sort(lines.begin(), lines.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  list->BeginUpdate();
  auto done = Finally([list] { list->EndUpdate(); });
  list->Clear();
  for (auto* entry : lines) list->Add(std::move(entry->second));
  Clear();
}

}  // namespace VnDBFilter
