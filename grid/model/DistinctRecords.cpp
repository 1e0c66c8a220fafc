#include "grid/model/DistinctRecords.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/TextSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/FieldValues.h"
#include "platform/db/RecordScanScope.h"

namespace VnDBGrids {
using namespace vcl;

namespace {

// The group of each distinct number, in one open table: a million records of as many distinct
// amounts made a million nodes of a node-based map, most of the grouping's time.
class TNumberGroups {
 public:
  static constexpr uint32_t None = UINT32_MAX;
  // The group of the key, None when the key is new (the caller sets it).
  uint32_t& GroupOf(uint64_t key) {
    if ((FUsed + 1) * 2 > FSlots.size()) Grow();
    size_t at = SlotOf(key);
    while (FSlots[at].Group != None && FSlots[at].Key != key) at = (at + 1) & (FSlots.size() - 1);
    if (FSlots[at].Group == None) {
      FSlots[at].Key = key;
      ++FUsed;
    }
    return FSlots[at].Group;
  }

 private:
  struct TSlot {
    uint64_t Key = 0;
    uint32_t Group = None;
  };
  size_t SlotOf(uint64_t key) const {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> FShift) & (FSlots.size() - 1);
  }
  void Grow() {
    std::vector<TSlot> old = std::move(FSlots);
    FSlots.assign(old.empty() ? 1024 : old.size() * 2, TSlot());
    FShift = 64 - static_cast<unsigned>(std::countr_zero(FSlots.size()));
    for (const TSlot& slot : old) {
      if (slot.Group == None) continue;
      size_t at = SlotOf(slot.Key);
      while (FSlots[at].Group != None) at = (at + 1) & (FSlots.size() - 1);
      FSlots[at] = slot;
    }
  }
  std::vector<TSlot> FSlots;
  size_t FUsed = 0;
  unsigned FShift = 64;
};

// A number (a group, a result) for each distinct number of a column read: a table over the
// values' range where it is small (keys numbered from 1, codes), else the hash of numbers.
class TNumberSlots {
 public:
  explicit TNumberSlots(const TFieldValues& values) {
    const size_t count = values.Count();
    bool any = false;
    Int64 low = 0, high = 0;
    if (values.Kind() != TFieldValues::vkFloat)
      for (size_t i = 0; i < count; ++i) {
        if (values.IsNull(i)) continue;
        const Int64 value = values.AsInteger(i);
        low = any ? std::min(low, value) : value;
        high = any ? std::max(high, value) : value;
        any = true;
      }
    // The table holds at most four slots per record.
    FDense = any && static_cast<uint64_t>(high) - static_cast<uint64_t>(low) < 4 * count + 1024;
    if (FDense) {
      FLow = low;
      FTable.assign(static_cast<size_t>(static_cast<uint64_t>(high) - static_cast<uint64_t>(low)) + 1, Unknown);
    }
  }
  static constexpr uint32_t Unknown = TNumberGroups::None;
  static constexpr uint32_t Present = Unknown - 1;  // a value met, its slot not set yet
  bool Dense() const { return FDense; }
  // With the table over the range: sets each slot marked Present to what fill answers for its
  // value, in ascending order of the values.
  template <class Fill>
  void FillInOrder(Fill fill) {
    for (size_t k = 0; k < FTable.size(); ++k)
      if (FTable[k] == Present) FTable[k] = fill(static_cast<Int64>(static_cast<uint64_t>(FLow) + k));
  }
  // The slot of the value at i (Unknown until set).
  uint32_t& Of(const TFieldValues& values, size_t i) {
    if (FDense) return FTable[static_cast<size_t>(static_cast<uint64_t>(values.AsInteger(i)) - static_cast<uint64_t>(FLow))];
    if (values.Kind() != TFieldValues::vkFloat) return FHashed.GroupOf(static_cast<uint64_t>(values.AsInteger(i)));
    const double value = values.AsFloat(i);
    return FHashed.GroupOf(std::bit_cast<uint64_t>(value == 0 ? 0.0 : value));
  }

 private:
  bool FDense = false;
  Int64 FLow = 0;
  std::vector<uint32_t> FTable;
  TNumberGroups FHashed;
};

}  // namespace

TField* ColumnTextSource(TVnColumn* column, TDataSet* dataSet, TField* keyField) {
  TField* field = column ? column->Field() : nullptr;
  TVnCustomDBGrid* grid = column ? column->Grid() : nullptr;
  if (!field || !grid || !dataSet || grid->OnColGetText || field->OnGetText || column->AutoNumber()) return nullptr;
  TField* source = nullptr;
  if (field->FieldKind() == fkData) {
    source = field;
  } else if (field->FieldKind() == fkLookup) {
    source = dataSet->FindField(field->KeyFields());  // nil for several key fields
    if (!source || source->FieldKind() != fkData || source->OnGetText) return nullptr;
  } else {
    return nullptr;
  }
  if (keyField && keyField != source && keyField != field) return nullptr;
  return source;
}

bool ColumnTextFromDataField(TVnColumn* column, TField* source) {
  return source && column && column->Field() == source && source->FieldKind() == fkData;
}

bool TDistinctRecords::Read(TDataSet* dataSet, TField* field) {
  FDataSet = dataSet;
  FGroupOfRecord.clear();
  FFirstRecord.clear();
  TFieldValues values;
  if (!dataSet->ReadFieldValues(field, values)) return false;
  const size_t count = values.Count();
  FGroupOfRecord.resize(count);
  uint32_t nullGroup = UINT32_MAX;
  auto newGroup = [&](size_t record) {
    FFirstRecord.push_back(static_cast<uint32_t>(record));
    return static_cast<uint32_t>(FFirstRecord.size() - 1);
  };
  if (values.Kind() == TFieldValues::vkText) {
    TTextSet seen;
    TRecentTexts recent;
    for (size_t i = 0; i < count; ++i) {
      if (values.IsNull(i)) {
        FGroupOfRecord[i] = nullGroup == UINT32_MAX ? (nullGroup = newGroup(i)) : nullGroup;
        continue;
      }
      const std::string_view text = values.AsText(i);
      const bool fewTexts = seen.Count() <= TRecentTexts::Slots;
      if (const int* known = fewTexts ? recent.Find(text) : nullptr) {
        FGroupOfRecord[i] = static_cast<uint32_t>(*known);
        continue;
      }
      int mark = seen.Find(text);
      if (mark < 0) {
        mark = static_cast<int>(newGroup(i));
        seen.Insert(text, mark);
      }
      if (fewTexts) recent.Keep(text, mark);
      FGroupOfRecord[i] = static_cast<uint32_t>(mark);
    }
    return true;
  }
  // Numbers by their bits: equal values are equal bits (-0 taken as 0).
  TNumberSlots seen(values);
  for (size_t i = 0; i < count; ++i) {
    if (values.IsNull(i)) {
      FGroupOfRecord[i] = nullGroup == UINT32_MAX ? (nullGroup = newGroup(i)) : nullGroup;
      continue;
    }
    uint32_t& group = seen.Of(values, i);
    if (group == TNumberSlots::Unknown) group = newGroup(i);
    FGroupOfRecord[i] = group;
  }
  return true;
}


bool TestRecordsByValue(TDataSet* dataSet, TVnColumn* column, const std::function<bool(const String& text)>& test,
                        std::vector<char>& results) {
  TField* source = ColumnTextSource(column, dataSet);
  TVnCustomDBGrid* grid = column ? column->Grid() : nullptr;
  if (!grid || !ColumnTextFromDataField(column, source)) return false;
  auto* numeric = dynamic_cast<TNumericField*>(source);
  if (!numeric && !Is<TStringField>(source)) return false;
  TFieldValues values;
  if (!dataSet->ReadFieldValues(source, values)) return false;
  const size_t count = values.Count();
  const bool texts = values.Kind() == TFieldValues::vkText;
  if (texts != !numeric) return false;
  Variant number;
  const bool floats = values.Kind() == TFieldValues::vkFloat;
  if (numeric && !numeric->ColumnValue(values.Kind(), 0, 0, number)) return false;
  // The column's text of a stored value, as a record holding it would show it.
  auto passes = [&](const String& fieldText) { return test(grid->ColGetText(column, fieldText, tkDisplay)) ? 1 : 0; };
  results.resize(count);
  int nullResult = -1;
  if (texts) {
    TTextSet seen;
    TRecentTexts recent;
    for (size_t i = 0; i < count; ++i) {
      if (values.IsNull(i)) {
        if (nullResult < 0) nullResult = passes(String());
        results[i] = static_cast<char>(nullResult);
        continue;
      }
      const std::string_view text = values.AsText(i);
      int* known = recent.Find(text);
      int result = known ? *known : seen.Find(text);
      if (result < 0) seen.Insert(text, result = passes(String(text)));
      if (!known) recent.Keep(text, result);
      results[i] = static_cast<char>(result);
    }
    return true;
  }
  TNumberSlots seen(values);
  if (seen.Dense()) {
    // The values are tested in ascending order: a lookup reads its texts where they lie one
    // after another rather than at random.
    for (size_t i = 0; i < count; ++i)
      if (!values.IsNull(i)) seen.Of(values, i) = TNumberSlots::Present;
    seen.FillInOrder([&](Int64 value) {
      numeric->ColumnValue(values.Kind(), value, 0, number);
      return static_cast<uint32_t>(passes(numeric->ValueText(number, true)));
    });
  }
  for (size_t i = 0; i < count; ++i) {
    if (values.IsNull(i)) {
      if (nullResult < 0) nullResult = passes(String());
      results[i] = static_cast<char>(nullResult);
      continue;
    }
    uint32_t& result = seen.Of(values, i);
    if (result == TNumberSlots::Unknown) {
      numeric->ColumnValue(values.Kind(), floats ? 0 : values.AsInteger(i), floats ? values.AsFloat(i) : 0, number);
      result = static_cast<uint32_t>(passes(numeric->ValueText(number, true)));
    }
    results[i] = static_cast<char>(result);
  }
  return true;
}

bool TDistinctRecords::VisitGroups(const std::function<bool(size_t group)>& visit, bool dataFieldsOnly) {
  if (FFirstRecord.empty()) return true;
  // Only the groups' first records: the view may hold a million.
  TBookmarkArray firsts;
  if (!FDataSet->ReadViewBookmarks(firsts, &FFirstRecord) ||
      FDataSet->RecordCount() != static_cast<Integer>(FGroupOfRecord.size()))
    return false;
  std::optional<TRecordScanWithoutCalcFields> withoutCalcFields;
  if (dataFieldsOnly) withoutCalcFields.emplace(FDataSet);
  FDataSet->ScanBookmarks(firsts, visit);
  return true;
}

}  // namespace VnDBGrids
