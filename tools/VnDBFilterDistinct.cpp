// The distinct values of a column read where its dataset keeps them, for the filter lists.
#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <utility>

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnFieldText.h"
#include "grid/model/DistinctRecords.h"
#include "grid/model/TextSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldValues.h"
#include "platform/rtl/LargeBlocks.h"
#include "tools/VnDBFilterData.h"

namespace VnDBFilter {

namespace {

// Texts kept to hand each value on once. A column with more distinct values hardly repeats
// them, and the caller's own merging of equal lines costs less than a larger set.
constexpr size_t MaxKeptTexts = size_t(1) << 16;
// Past that, values are still looked up among the kept ones while a quarter of the looks find
// theirs; below that the looks cost more than the merging they spare.
constexpr size_t LooksTried = size_t(1) << 16;

constexpr uint64_t SignBit = uint64_t(1) << 63;

// The key of a number: its unsigned order is the numbers' order, equal numbers have equal keys
// (-0 is 0, as the grouping of records has it).
uint64_t NumberKey(const TFieldValues& values, size_t i) {
  if (values.Kind() != TFieldValues::vkFloat) return static_cast<uint64_t>(values.AsInteger(i)) ^ SignBit;
  const double value = values.AsFloat(i);
  const auto bits = std::bit_cast<uint64_t>(value == 0 ? 0.0 : value);
  return bits & SignBit ? ~bits : bits | SignBit;
}

// The number of a key, read back from it rather than from the column (the keys are sorted: the
// column would be read at random).
Int64 IntegerOfKey(uint64_t key) { return static_cast<Int64>(key ^ SignBit); }
double FloatOfKey(uint64_t key) { return std::bit_cast<double>(key & SignBit ? key & ~SignBit : ~key); }

}  // namespace

// Sixteen bits at a time from the lowest, passes over bits every key shares left out (most
// columns' numbers lie in a narrow range).
void SortByKeys(std::vector<TKeyAt>& items) {
  constexpr size_t Digits = size_t(1) << 16;
  std::vector<TKeyAt> sorted;
  sorted.reserve(items.size());
  AdviseLargePages(sorted.data(), items.size() * sizeof(TKeyAt));
  sorted.resize(items.size());
  std::vector<uint32_t> starts(Digits);
  for (unsigned shift = 0; shift < 64; shift += 16) {
    const auto digitOf = [shift](const TKeyAt& item) { return static_cast<size_t>((item.Key >> shift) & (Digits - 1)); };
    std::fill(starts.begin(), starts.end(), 0);
    for (const TKeyAt& item : items) ++starts[digitOf(item)];
    if (items.empty() || starts[digitOf(items.front())] == items.size()) continue;
    uint32_t at = 0;
    for (uint32_t& start : starts) at += std::exchange(start, at);
    for (const TKeyAt& item : items) sorted[starts[digitOf(item)]++] = item;
    items.swap(sorted);
  }
}

bool ForEachDistinctText(TDataSet* dataSet, TField* field,
                         const std::function<void(std::string_view text, bool null, bool checked)>& add) {
  TFieldValues values;
  if (!VnDBGrids::DataSetWalkUnheard(dataSet) || !dataSet->ReadFieldValues(field, values) ||
      values.Kind() != TFieldValues::vkText)
    return false;
  VnDBGrids::TTextSet seen;
  VnDBGrids::TRecentTexts recent;
  bool nullSeen = false;
  size_t looks = 0, found = 0;  // past the kept texts
  for (size_t i = 0; i < values.Count(); ++i) {
    if (values.IsNull(i)) {
      if (!nullSeen) add(std::string_view(), true, true);
      nullSeen = true;
      continue;
    }
    const std::string_view text = values.AsText(i);
    // A column of a few short values (statuses, codes) finds nearly each one among the last
    // met, without hashing it; only texts handed on once are remembered there.
    const bool fewTexts = seen.Count() <= VnDBGrids::TRecentTexts::Slots;
    if (fewTexts && recent.Find(text)) continue;
    const bool keep = seen.Count() < MaxKeptTexts;
    bool added = true;  // a text not looked for is handed on
    if (keep || looks < LooksTried || found * 4 >= looks) {
      looks += keep ? 0 : 1;
      added = seen.Insert(text, 0, keep);
      if (!added) found += keep ? 0 : 1;
    }
    if (fewTexts) recent.Keep(text, 0);
    if (added) add(text, false, keep);
  }
  return true;
}

void ForEachColumnValueRecord(TDataSet* dataSet, VnDBGrids::TVnColumn* column, TField* keyField,
                              const std::function<void(bool distinct)>& visit) {
  VnDBGrids::TDistinctRecords groups;
  TField* source = VnDBGrids::ColumnTextSource(column, dataSet, keyField);
  // The key field, when it is not the column's, is the one its texts are looked up by.
  const bool dataFieldsOnly =
      VnDBGrids::ColumnTextFromDataField(column, source) && (!keyField || keyField == source);
  if (source && VnDBGrids::DataSetWalkUnheard(dataSet) && groups.Read(dataSet, source) && groups.VisitGroups(
                                                    [&](size_t) {
                                                      visit(true);
                                                      return true;
                                                    },
                                                    dataFieldsOnly))
    return;
  for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) visit(false);
}

bool ForEachDistinctNumber(TDataSet* dataSet, TNumericField* field, const std::function<void(const Variant& value)>& add) {
  TFieldValues values;
  if (!VnDBGrids::DataSetWalkUnheard(dataSet) || !dataSet->ReadFieldValues(field, values)) return false;
  const TFieldValues::TKind kind = values.Kind();
  if (kind != TFieldValues::vkInteger && kind != TFieldValues::vkCurrency && kind != TFieldValues::vkFloat) return false;
  std::vector<TKeyAt> numbers;
  numbers.reserve(values.Count());
  AdviseLargePages(numbers.data(), numbers.capacity() * sizeof(TKeyAt));
  bool nullSeen = false;
  for (size_t i = 0; i < values.Count(); ++i) {
    if (values.IsNull(i))
      nullSeen = true;
    else
      numbers.push_back({NumberKey(values, i), static_cast<uint32_t>(i)});
  }
  Variant value;
  if (!numbers.empty() && !field->ColumnValue(kind, 0, 0, value)) return false;
  SortByKeys(numbers);
  if (nullSeen) add(Null());
  for (size_t at = 0; at < numbers.size(); ++at) {
    const uint64_t key = numbers[at].Key;
    if (at > 0 && key == numbers[at - 1].Key) continue;
    double number = kind == TFieldValues::vkFloat ? FloatOfKey(key) : 0;
    // The first record of the number reads it: a -0 stays as it is stored.
    if (kind == TFieldValues::vkFloat && number == 0) number = values.AsFloat(numbers[at].Index);
    field->ColumnValue(kind, IntegerOfKey(key), number, value);
    add(value);
  }
  return true;
}

void ForEachColumnValue(TDataSet* dataSet, VnDBGrids::TVnColumn* column, TField* keyField, TField* orderField,
                        const std::function<void(const TColumnValue& value)>& add) {
  TField* field = column ? column->Field() : nullptr;
  auto* numeric = dynamic_cast<TNumericField*>(field);
  VnDBGrids::TVnCustomDBGrid* grid = column ? column->Grid() : nullptr;
  // The texts of a number follow its field alone: its display text goes through the grid's
  // column texts as a record's would. The field's ValueText stands in for its texts on a record.
  if (numeric && grid && keyField == field && orderField == field && VnDBGrids::FieldValueTextIsOwn(numeric) &&
      VnDBGrids::ColumnTextFromDataField(column, VnDBGrids::ColumnTextSource(column, dataSet, keyField))) {
    TColumnValue line;
    line.Distinct = true;
    const bool textsAlike = numeric->TextsAlike();
    if (ForEachDistinctNumber(dataSet, numeric, [&](const Variant& number) {
          line.Key = numeric->ValueText(number, false);
          line.Item = grid->ColGetText(column, textsAlike ? line.Key : numeric->ValueText(number, true), VnDBGrids::tkDisplay);
          line.Order = number;
          add(line);
        }))
      return;
  }
  ForEachColumnValueRecord(dataSet, column, keyField, [&](bool distinct) {
    add({keyField ? keyField->Text() : String(), column->DisplayText(), orderField ? orderField->Value() : Variant(),
         distinct});
  });
}

}  // namespace VnDBFilter
