// The items of multi-value cells and the cached texts of lookup-value columns.
#include "grid/model/ColumnLists.h"

#include <algorithm>

#include "grid/model/ColumnFieldText.h"
#include "grid/model/NumberSlots.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldTypeFacts.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/FieldValues.h"
#include "platform/rtl/SysUtils.h"

namespace VnDBGrids {

// ---- Items of multi-value cells ----

String QuoteListValue(const String& item, const String& delimiter) {
  const bool needs = (!delimiter.empty() && item.find(delimiter) != String::npos) ||
                     (!item.empty() && item.front() == ListValueQuote);
  return needs ? AnsiQuotedStr(item, ListValueQuote) : item;
}

String ScanListValue(String& text, const String& delimiter) {
  const size_t delimiterSize = delimiter.empty() ? 1 : delimiter.size();
  if (text.empty() || text.front() != ListValueQuote) {
    const size_t end = delimiter.empty() ? String::npos : text.find(delimiter);
    String item = text.substr(0, end);
    text = end == String::npos ? String() : text.substr(end + delimiterSize);
    return item;
  }
  String item;
  size_t i = 1;
  for (; i < text.size(); ++i) {
    if (text[i] != ListValueQuote) {
      item += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == ListValueQuote) {
      item += ListValueQuote;
      ++i;
    } else {
      break;
    }
  }
  // Anything between the closing quote and the next delimiter belongs to the item as typed.
  String rest = i < text.size() ? text.substr(i + 1) : String();
  const size_t end = delimiter.empty() ? String::npos : rest.find(delimiter);
  item += rest.substr(0, end);
  text = end == String::npos ? String() : rest.substr(end + delimiterSize);
  return item;
}

// ---- Texts of a lookup-value column ----

// Forgets the texts when the lookup dataset's data or fields change; scrolling keeps them.
class TVnLookupTexts::TChangeLink : public TDataLink {
  VCL_CLASS(TChangeLink, TDataLink)
 public:
  explicit TChangeLink(TVnLookupTexts* owner) : FOwner(owner) {}

 protected:
  void ActiveChanged() override {
    FOwner->Clear();
    if (Active() && FOwner->OnOpened) FOwner->OnOpened();
  }
  void DataSetChanged() override { FOwner->Clear(); }
  void LayoutChanged() override { FOwner->Clear(); }
  void DataSetScrolled(Integer) override {}
  // Field edits show once they are posted (a data set change).
  void RecordChanged(TField*) override {}

 private:
  TVnLookupTexts* FOwner;
};

namespace {

// Whether the result field's own class makes its texts of the value alone (ColumnFieldText.h):
// then a value read with Lookup stands in for reading the texts on the value's record.
bool TextsFollowValue(TField* field) { return FieldValueTextIsOwn(field) || FieldTextIsStored(field); }

// The text the result field shows on a record holding the value (TextsFollowValue).
String ValueText(TField* field, const Variant& value, bool display) {
  if (value.IsNull() || value.IsEmpty()) return String();
  if (auto* numeric = dynamic_cast<TNumericField*>(field)) return numeric->ValueText(value, display);
  return value.AsString();
}

bool IsIntegerKey(TField* keyField) { return IsIntegerField(keyField->DataType()); }

// Integer and text keys compare as the texts below, so that one pass over the lookup dataset
// answers every key; other key types are looked up one by one.
bool IsScannableKey(TField* keyField) {
  if (IsIntegerKey(keyField)) return true;
  switch (keyField->DataType()) {
    case ftString: case ftWideString: case ftFixedChar: case ftFixedWideChar:
      return true;
    default:
      return false;
  }
}

// A lookup dataset up to this size is read in one pass on the first key it has to answer.
constexpr Integer MaxScannedRecords = 250000;

// The key text as a value of the key field's type, so that the dataset compares natively; a
// text that does not convert is searched as it is.
Variant LookupKeyValue(TField* keyField, const String& key) {
  Int64 number = 0;
  if (IsIntegerKey(keyField) && TryStrToInt64(Trim(key), number)) return Variant(number);
  return Variant(key);
}

// Whether the texts the result field's own class makes of a value read the same under both
// settings: a date or time by the date and time parts, any other value by the number parts.
bool SameTextSettings(TField* field, const TFormatSettings& a, const TFormatSettings& b) {
  if (a.DecimalSeparator != b.DecimalSeparator || a.ThousandSeparator != b.ThousandSeparator ||
      a.CurrencyString != b.CurrencyString || a.CurrencyFormat != b.CurrencyFormat ||
      a.NegCurrFormat != b.NegCurrFormat || a.CurrencyDecimals != b.CurrencyDecimals)
    return false;
  switch (field->DataType()) {
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: case ftTimeStampOffset:
      break;
    default:
      return true;
  }
  if (a.DateSeparator != b.DateSeparator || a.TimeSeparator != b.TimeSeparator ||
      a.ShortDateFormat != b.ShortDateFormat || a.LongDateFormat != b.LongDateFormat ||
      a.ShortTimeFormat != b.ShortTimeFormat || a.LongTimeFormat != b.LongTimeFormat ||
      a.TimeAMString != b.TimeAMString || a.TimePMString != b.TimePMString ||
      a.TwoDigitYearCenturyWindow != b.TwoDigitYearCenturyWindow)
    return false;
  return std::equal(std::begin(a.ShortMonthNames), std::end(a.ShortMonthNames), std::begin(b.ShortMonthNames)) &&
         std::equal(std::begin(a.LongMonthNames), std::end(a.LongMonthNames), std::begin(b.LongMonthNames)) &&
         std::equal(std::begin(a.ShortDayNames), std::end(a.ShortDayNames), std::begin(b.ShortDayNames)) &&
         std::equal(std::begin(a.LongDayNames), std::end(a.LongDayNames), std::begin(b.LongDayNames));
}

}  // namespace

bool TVnLookupTexts::FollowTextSource(TField* result) {
  const TTextSource source = FieldTextIsStored(result) ? tsStored : FieldTextIsOwn(result) ? tsOwn : tsHooked;
  if (source != FTextSource || (source == tsOwn && !SameTextSettings(result, FSettings, FormatSettings))) {
    ForgetEntries();
    FTextSource = source;
    FSettings = FormatSettings;
  }
  return source != tsHooked;
}

// Integer keys are kept by their number, so "7" and " 7" are one entry and no text is made of
// a number to look it up.
TVnLookupTexts::TKey TVnLookupTexts::CacheKey(TField* keyField, const String& key) {
  TKey cacheKey;
  cacheKey.ByNumber = IsIntegerKey(keyField) && TryStrToInt64(Trim(key), cacheKey.Number);
  if (!cacheKey.ByNumber) cacheKey.Text = key;
  return cacheKey;
}

void TVnLookupTexts::IndexDensely() {
  FDense.Clear();
  if (FNumberEntries.empty()) return;
  Int64 low = FNumberEntries.front().Number, high = low;
  for (const TEntry& entry : FNumberEntries) {
    low = std::min(low, entry.Number);
    high = std::max(high, entry.Number);
  }
  if (!FDense.Cover(low, high, FNumberEntries.size(), 0)) return;
  for (size_t i = 0; i < FNumberEntries.size(); ++i) FDense.Of(FNumberEntries[i].Number) = static_cast<uint32_t>(i + 1);
}

TVnLookupTexts::TEntry* TVnLookupTexts::Cached(const TKey& key) {
  if (key.ByNumber) {
    if (const uint32_t* dense = FDense.Find(key.Number); dense && *dense != 0) return &FNumberEntries[*dense - 1];
    const uint32_t index = FNumberIndex.Find(static_cast<uint64_t>(key.Number));
    return index == TNumberGroups::None ? nullptr : &FNumberEntries[index];
  }
  const auto found = FEntries.find(key.Text);
  return found == FEntries.end() ? nullptr : &found->second;
}

TVnLookupTexts::TEntry& TVnLookupTexts::Keep(const TKey& key, TEntry entry) {
  if (!key.ByNumber) return FEntries.insert_or_assign(key.Text, std::move(entry)).first->second;
  entry.Number = key.Number;
  uint32_t& index = FNumberIndex.GroupOf(static_cast<uint64_t>(key.Number));
  if (index != TNumberGroups::None) return FNumberEntries[index] = std::move(entry);
  index = static_cast<uint32_t>(FNumberEntries.size());
  FNumberEntries.push_back(std::move(entry));
  if (uint32_t* dense = FDense.Find(key.Number)) *dense = index + 1;
  return FNumberEntries.back();
}

TVnLookupTexts::TVnLookupTexts() {
  FSource = TDataSource::Create(nullptr);
  FLink = TChangeLink::Create(this);
  FLink->SetDataSource(FSource);
}

TVnLookupTexts::~TVnLookupTexts() {
  OnForget = nullptr;
  OnOpened = nullptr;
  vcl::FreeAndNil(FLink);
  vcl::FreeAndNil(FSource);
}

void TVnLookupTexts::ForgetEntries() {
  FEntries.clear();
  FNumberEntries.clear();
  FNumberIndex.Clear();
  FDense.Clear();
  FComplete = false;
}

void TVnLookupTexts::Watch(TDataSet* dataSet) {
  if (FSource->DataSet() == dataSet) return;
  ForgetEntries();
  FSource->SetDataSet(dataSet);
}

void TVnLookupTexts::Clear() {
  const bool shown = Count() > 0 || FUnanswered;
  ForgetEntries();
  FUnanswered = false;
  if (shown && OnForget) OnForget();
}

bool TVnLookupTexts::Find(TDataSet* dataSet, const String& keyField, const String& resultField, const String& key,
                          TTextKind kind, String& text) {
  if (FSource->DataSet() != dataSet || FKeyField != keyField || FResultField != resultField) {
    ForgetEntries();
    FKeyField = keyField;
    FResultField = resultField;
    FSource->SetDataSet(dataSet);
  }
  const bool display = kind != tkEdit;
  TField* keyOfRecord = dataSet->FieldByName(keyField);
  TField* result = dataSet->FieldByName(resultField);
  FResult = result;
  FByNumber = IsIntegerKey(keyOfRecord);
  const TKey cacheKey = CacheKey(keyOfRecord, key);
  const bool textsFollowValue = TextsFollowValue(result);
  const bool keep = FollowTextSource(result);
  TEntry* found = keep ? Cached(cacheKey) : nullptr;
  if (!found && keep && dataSet->State() == dsBrowse && !FComplete && IsScannableKey(keyOfRecord)) {
    // Texts only their records can tell are read in one pass whatever the size: a look per key
    // would walk the records to each key's record.
    const Integer count = dataSet->RecordCount();
    if (!textsFollowValue || (count >= 0 && count <= MaxScannedRecords)) {
      ReadAll(dataSet, keyOfRecord, result);
      found = Cached(cacheKey);
    }
  }
  if (!found && FComplete) found = &Keep(cacheKey, TEntry());
  TEntry asked;
  if (!found) {
    if (dataSet->State() != dsBrowse) {
      // Lookup would post an edit (or end another state) first: only the current record can
      // answer now; the others are read once the dataset browses again.
      if (keyOfRecord->IsNull() || keyOfRecord->AsString() != key) {
        FUnanswered = true;
        return false;
      }
      text = display ? result->DisplayText() : result->Text();
      return true;
    }
    TEntry entry;
    if (textsFollowValue) {
      const Variant value = dataSet->Lookup(keyField, LookupKeyValue(keyOfRecord, key), resultField);
      entry.Found = !value.IsNull();
      entry.EditText = ValueText(result, value, false);
      entry.DisplayText = ValueText(result, value, true);
    } else {
      // The first record of the key, as Locate finds it, tells its result field's texts; the
      // cursor stays.
      const Variant keyValue = LookupKeyValue(keyOfRecord, key);
      dataSet->ScanRecords([&] {
        if (!TDataSet::KeyValueMatches(keyOfRecord->Value(), keyValue, false, false)) return true;
        entry.Found = true;
        entry.EditText = result->Text();
        entry.DisplayText = result->DisplayText();
        return false;
      });
    }
    found = keep ? &Keep(cacheKey, std::move(entry)) : &(asked = std::move(entry));
  }
  if (!found->Found) return false;
  text = display ? found->DisplayText : found->EditText;
  return true;
}

bool TVnLookupTexts::FindNumber(TDataSet* dataSet, const String& keyField, const String& resultField, Int64 key,
                                TTextKind kind, const String*& text, String& buffer) {
  // Every record read for these fields (cleared when the data or the fields change): a key not
  // kept has no record, as Find would answer after its first look.
  if (FComplete && FByNumber && FSource->DataSet() == dataSet && FKeyField == keyField && FResultField == resultField &&
      FollowTextSource(FResult)) {
    const TEntry* found = Cached(TKey{true, key, String()});
    if (!found || !found->Found) return false;
    text = kind != tkEdit ? &found->DisplayText : &found->EditText;
    return true;
  }
  text = &buffer;
  return Find(dataSet, keyField, resultField, IntToStr(key), kind, buffer);
}

void TVnLookupTexts::ReadAll(TDataSet* dataSet, TField* keyField, TField* resultField) {
  // A result whose texts are its stored texts (FieldTextIsStored): where the dataset keeps both
  // columns, they are read as columns instead of record by record. The lookup dataset's cursor
  // moves (a Locate of another control) make it read again, so this must be quick.
  TFieldValues keys, results;
  if (FieldTextIsStored(resultField) && dataSet->ReadFieldValues(keyField, keys) &&
      ((keys.Kind() == TFieldValues::vkInteger && IsIntegerKey(keyField)) ||
       (keys.Kind() == TFieldValues::vkText && Is<TStringField>(keyField))) &&
      dataSet->ReadFieldValues(resultField, results) && results.Kind() == TFieldValues::vkText) {
    const bool integers = keys.Kind() == TFieldValues::vkInteger;
    if (!integers) FEntries.reserve(keys.Count());
    // Number keys are kept in ascending order: keys looked up in order (a column's distinct
    // values) then read their entries one after another. Equal keys keep the records' order.
    std::vector<uint32_t> order(keys.Count());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
    if (integers)
      std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return !keys.IsNull(b) && (keys.IsNull(a) || keys.AsInteger(a) < keys.AsInteger(b));
      });
    for (const uint32_t i : order) {
      if (keys.IsNull(i)) continue;
      const TKey key{integers, integers ? keys.AsInteger(i) : 0, integers ? String() : String(keys.AsText(i))};
      if (Cached(key)) continue;  // the first record of a key answers it, as Lookup would
      TEntry entry;
      entry.Found = !results.IsNull(i);
      if (entry.Found) {
        entry.EditText = String(results.AsText(i));
        entry.DisplayText = entry.EditText;
      }
      Keep(key, std::move(entry));
    }
    IndexDensely();
    FComplete = true;
    return;
  }
  // The first record of a key answers it, as Locate would: the result field's own texts, read
  // with the record current (its OnGetText, display format and class all apply).
  const bool byNumber = IsIntegerKey(keyField);
  const bool textsFollowValue = TextsFollowValue(resultField);
  dataSet->ScanRecords([&] {
    if (keyField->IsNull()) return true;
    const TKey key{byNumber, byNumber ? keyField->AsLargeInt() : 0, byNumber ? String() : keyField->AsString()};
    if (Cached(key)) return true;
    TEntry entry;
    entry.Found = !textsFollowValue || !resultField->IsNull();
    if (entry.Found) {
      entry.EditText = resultField->Text();
      entry.DisplayText = resultField->DisplayText();
    }
    Keep(key, std::move(entry));
    return true;
  });
  IndexDensely();
  FComplete = true;
}

}  // namespace VnDBGrids
