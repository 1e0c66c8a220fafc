// TVnDBFilterData: the records of a filter list's lines; the line layout, the sort keys of
// values and the gathering of a column's distinct values.
#include "tools/VnDBFilterData.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/db/DataSet.h"
#include "platform/rtl/Assert.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/LargeBlocks.h"
#include "platform/rtl/PackedStrings.h"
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

namespace {
// Appends a line of the layout, its sort key written by writeSortKey(out) straight into it.
template <class WriteSortKey>
void AppendLineOf(String& out, WriteSortKey writeSortKey, const String& item, const String& key) {
  const size_t lineAt = out.size();
  writeSortKey(out);
  if (out.size() > lineAt) out += FilterSortKeySeparator;
  out += item;
  if (key != item) out.append(FilterKeySeparator).append(key);
}
}  // namespace

void AppendFilterDataLine(String& out, const String& sortKey, const String& item, const String& key) {
  AppendLineOf(out, [&](String& text) { text += sortKey; }, item, key);
}

String FilterDataLine(const String& sortKey, const String& item, const String& key) {
  String line;
  line.reserve(sortKey.size() + item.size() + key.size() + 4);
  AppendFilterDataLine(line, sortKey, item, key);
  return line;
}

namespace {
// The line without its sort key.
std::string_view LineWithoutSortKey(std::string_view line) {
  const size_t sortEnd = line.find(FilterSortKeySeparator);
  return sortEnd == String::npos ? line : line.substr(sortEnd + FilterSortKeySeparator.size());
}
}  // namespace

std::string_view FilterDataItemOf(std::string_view line) {
  const std::string_view rest = LineWithoutSortKey(line);
  return rest.substr(0, rest.find(FilterKeySeparator));
}

String FilterDataItem(const String& line) { return String(FilterDataItemOf(line)); }

String FilterDataKey(const String& line) {
  const std::string_view rest = LineWithoutSortKey(line);
  const size_t keyAt = rest.find(FilterKeySeparator);
  return String(keyAt == String::npos ? rest : rest.substr(keyAt + FilterKeySeparator.size()));
}

// ---- Sort keys ----

namespace {

// The value's 16 hexadecimal digits, upper case, written straight after the text (a key is made
// per line of a list of up to a million lines).
void AppendHex64(String& out, UInt64 value) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  const size_t at = out.size();
  out.resize(at + 16);
  for (size_t i = 16; i-- > 0; value >>= 4) out[at + i] = Digits[value & 0xF];
}

// The bits of a double turned so that unsigned order is value order: negative values have
// every bit inverted, the others only the sign bit; -0 counts as 0.
UInt64 FloatOrderBits(double value) {
  if (value == 0) value = 0;
  const auto bits = std::bit_cast<UInt64>(value);
  return std::signbit(value) ? ~bits : bits | (UInt64(1) << 63);
}

}  // namespace

void AppendFilterOrderKey(String& out, const Variant& value) {
  const size_t at = out.size();
  try {
    switch (VarType(value) & varTypeMask) {
      case varSmallint: case varInteger: case varShortInt:
        out += IntToHex(static_cast<Cardinal>(value.AsInteger()) ^ 0x80000000u, 8);
        break;
      case varByte: case varWord: case varLongWord:
        out += IntToHex(static_cast<Int64>(value.AsUInt64()), 8);
        break;
      case varInt64:
        AppendHex64(out, static_cast<UInt64>(value.AsInt64()) ^ (UInt64(1) << 63));
        break;
      case varUInt64:
        AppendHex64(out, value.AsUInt64());
        break;
      case varSingle: case varDouble: case varCurrency: case varFMTBcd:
        AppendHex64(out, FloatOrderBits(value.AsDouble()));
        break;
      case varDate: case varSQLTimeStamp: case varSQLTimeStampOffset:
        out += FormatDateTime("yyyymmddhhnnsszzz", value.AsDateTime());
        break;
      case varBoolean:
        out += value.AsBoolean() ? '1' : '0';
        break;
      default:
        break;
    }
  } catch (const Exception&) {
    out.resize(at);  // sorts by its item text
  }
}

String FilterOrderKey(const Variant& value) {
  String key;
  AppendFilterOrderKey(key, value);
  return key;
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

// Appends the text of s from the given offset with every character case-folded; UTF-8 byte
// order of folded texts is the order of the string lists' case-insensitive comparison.
void AppendFolded(String& out, const String& s, size_t from) {
  size_t len = 1;
  for (size_t i = from; i < s.size(); i += len) {
    // A run of ASCII characters folds byte by byte in place (UnicodeFold's rule for them).
    size_t run = i;
    while (run < s.size() && static_cast<unsigned char>(s[run]) < 0x80) ++run;
    if (run > i) {
      const size_t at = out.size();
      out.append(s, i, run - i);
      for (size_t k = at; k < out.size(); ++k)
        if (out[k] >= 'A' && out[k] <= 'Z') out[k] = static_cast<char>(out[k] + ('a' - 'A'));
      len = run - i;
      continue;
    }
    utf8::Append(out, UnicodeFold(utf8::Decode(s, i, len)));
  }
}

}  // namespace

String FoldedFilterText(const String& text) {
  String folded;
  folded.reserve(text.size());
  AppendFolded(folded, text, 0);
  return folded;
}

void TFilterValueCollector::NoteLengths(const String& item, const String& key) {
  // A text has no more characters than bytes: only a longer one is counted.
  if (item.size() > static_cast<size_t>(FMaxItemLength)) FMaxItemLength = std::max(FMaxItemLength, Length(item));
  if (key.size() > static_cast<size_t>(FMaxKeyLength)) FMaxKeyLength = std::max(FMaxKeyLength, Length(key));
}

void TFilterValueCollector::PlaceLine(size_t lineAt, const String& item, const String& key, bool merge) {
  const size_t lineLength = FLineTexts.size() - lineAt;
  if (merge) {
    if ((FHashed + 1) * 2 > FSlots.size()) GrowSlots();
    const size_t foldedAt = FFoldedTexts.size();
    AppendFolded(FFoldedTexts, FLineTexts, lineAt);
    const std::string_view folded = std::string_view(FFoldedTexts).substr(foldedAt);
    const size_t hash = std::hash<std::string_view>{}(folded);
    TSlot& slot = FSlots[FindSlot(folded, hash)];
    if (slot.Entry != 0) {  // the first line met stays
      FLineTexts.resize(lineAt);
      FFoldedTexts.resize(foldedAt);
      return;
    }
    slot = {hash, static_cast<Cardinal>(FEntries.size() + 1)};
    ++FHashed;
    FEntries.push_back({lineAt, lineLength, foldedAt, folded.size()});
  } else {
    const auto* line = reinterpret_cast<const unsigned char*>(FLineTexts.data() + lineAt);
    const bool ascii = std::all_of(line, line + lineLength, [](unsigned char c) { return c < 0x80; });
    if (ascii) {
      FEntries.push_back({lineAt, lineLength, Lowered, lineLength});
    } else {
      const size_t foldedAt = FFoldedTexts.size();
      AppendFolded(FFoldedTexts, FLineTexts, lineAt);
      FEntries.push_back({lineAt, lineLength, foldedAt, FFoldedTexts.size() - foldedAt});
    }
    FUnmerged = true;
  }
  NoteLengths(item, key);
}

void TFilterValueCollector::Add(const String& sortKey, const String& item, const String& key) {
  const size_t lineAt = FLineTexts.size();
  AppendFilterDataLine(FLineTexts, sortKey, item, key);
  PlaceLine(lineAt, item, key, true);
}

void TFilterValueCollector::AddUnmerged(const String& sortKey, const String& item, const String& key) {
  const size_t lineAt = FLineTexts.size();
  AppendFilterDataLine(FLineTexts, sortKey, item, key);
  PlaceLine(lineAt, item, key, false);
}

void TFilterValueCollector::AddValue(std::string_view prefix, const Variant& order, const String& item,
                                     const String& key, bool merge) {
  const auto writeSortKey = [&](String& out) {
    out += prefix;
    AppendFilterOrderKey(out, order);
  };
  const size_t lineAt = FLineTexts.size();
  AppendLineOf(FLineTexts, writeSortKey, item, key);
  PlaceLine(lineAt, item, key, merge);
}

size_t TFilterValueCollector::FindSlot(std::string_view folded, size_t hash) const {
  const size_t mask = FSlots.size() - 1;
  size_t at = hash & mask;
  for (;;) {
    const TSlot& slot = FSlots[at];
    if (slot.Entry == 0) return at;
    if (slot.Hash == hash) {
      const TEntry& entry = FEntries[slot.Entry - 1];
      VCL_ASSERT(entry.FoldedAt != Lowered);  // only Add hashes lines, and keeps their folded texts
      if (std::string_view(FFoldedTexts).substr(entry.FoldedAt, entry.FoldedLength) == folded) return at;
    }
    at = (at + 1) & mask;
  }
}

void TFilterValueCollector::GrowSlots() {
  std::vector<TSlot> old(std::max<size_t>(64, FSlots.size() * 2));
  old.swap(FSlots);
  const size_t mask = FSlots.size() - 1;
  for (const TSlot& slot : old) {
    if (slot.Entry == 0) continue;
    size_t at = slot.Hash & mask;
    while (FSlots[at].Entry != 0) at = (at + 1) & mask;
    FSlots[at] = slot;
  }
}

void TFilterValueCollector::Reserve(size_t lines) {
  // Room the lines hardly outgrow (most values are short, a number's line with its sort key
  // about 40 bytes); memory not written is not taken.
  FEntries.reserve(lines);
  FLineTexts.reserve(lines * 48);
  FFoldedTexts.reserve(lines * 16);
  AdviseLargePages(FEntries.data(), FEntries.capacity() * sizeof(TEntry));
  AdviseLargePages(FLineTexts.data(), FLineTexts.capacity());
}

void TFilterValueCollector::Clear() {
  FLineTexts = String();
  FFoldedTexts = String();
  FEntries = {};
  FSlots = {};
  FUnmerged = false;
  FHashed = 0;
  FMaxItemLength = 0;
  FMaxKeyLength = 0;
}

void TFilterValueCollector::MoveTo(TStrings* list) {
  const std::vector<TKeyAt> order = LinesInOrder();
  const size_t kept = order.size();
  list->BeginUpdate();
  auto done = Finally([&] {
    Clear();
    list->EndUpdate();
  });
  // The lines are read in sorted order, at random places in the texts: each one's entry and
  // text are asked for ahead of their turn, so that their reads overlap instead of queueing.
  constexpr size_t Ahead = 16;
  const auto lineOf = [&](size_t i) {
    if (i + 2 * Ahead < kept) __builtin_prefetch(&FEntries[order[i + 2 * Ahead].Index]);
    if (i + Ahead < kept) __builtin_prefetch(FLineTexts.data() + FEntries[order[i + Ahead].Index].LineAt);
    return LineOf(FEntries[order[i].Index]);
  };
  list->Clear();
  if (auto* packed = dynamic_cast<TPackedStrings*>(list)) {
    // The list takes the gathered text over as it is: only the places of its lines are made.
    std::vector<TPackedStrings::TLine> lines;
    lines.reserve(kept);
    AdviseLargePages(lines.data(), kept * sizeof(TPackedStrings::TLine));
    for (size_t i = 0; i < kept; ++i) {
      const TEntry& entry = FEntries[order[i].Index];
      lines.push_back({entry.LineAt, entry.LineLength});
    }
    packed->TakeText(std::move(FLineTexts), std::move(lines));
  } else if (auto* stringList = dynamic_cast<TStringList*>(list))
    stringList->AddLines(kept, lineOf);
  else
    for (size_t i = 0; i < kept; ++i) list->Add(String(lineOf(i)));
}

}  // namespace VnDBFilter
