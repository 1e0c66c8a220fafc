#include "grid/model/DistinctRecords.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnFieldText.h"
#include "grid/model/NumberSlots.h"
#include "grid/model/TextSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/FieldValues.h"
#include "platform/db/RecordScanScope.h"

namespace VnDBGrids {
using namespace vcl;

TField* ColumnTextSource(TVnColumn* column, TDataSet* dataSet, TField* keyField) {
  TField* field = column ? column->Field() : nullptr;
  // The cells' texts made once per value stand in for ColGetText and the fields' texts asked on
  // each record: only where the pack's and the platform's own rules make them.
  if (!field || !dataSet || !ColumnTextsAreOwn(column) || !FieldTextIsOwn(field) || column->AutoNumber()) return nullptr;
  TField* source = nullptr;
  if (field->FieldKind() == fkData) {
    source = field;
  } else if (field->FieldKind() == fkLookup) {
    source = dataSet->FindField(field->KeyFields());  // nil for several key fields
    if (!source || source->FieldKind() != fkData || !FieldTextIsOwn(source)) return nullptr;
  } else {
    return nullptr;
  }
  if (keyField && keyField != source && keyField != field) return nullptr;
  return source;
}

bool ColumnTextFromDataField(TVnColumn* column, TField* source) {
  return source && column && column->Field() == source && source->FieldKind() == fkData;
}

// The field's values and the group of each distinct value met so far.
struct TDistinctRecords::TGrouping {
  TFieldValues Values;
  uint32_t NullGroup = UINT32_MAX;
  TTextSet SeenTexts;
  TRecentTexts RecentTexts;
  std::optional<TNumberSlots> SeenNumbers;
};

TDistinctRecords::TDistinctRecords() = default;
TDistinctRecords::~TDistinctRecords() = default;

uint32_t TDistinctRecords::NewGroup(size_t record) {
  FFirstRecord.push_back(static_cast<uint32_t>(record));
  return static_cast<uint32_t>(FFirstRecord.size() - 1);
}

bool TDistinctRecords::Read(TDataSet* dataSet, TField* field, size_t grouped) {
  FDataSet = dataSet;
  FGroupOfRecord.clear();
  FFirstRecord.clear();
  FGrouped = 0;
  auto grouping = std::make_unique<TGrouping>();
  if (!dataSet->ReadFieldValues(field, grouping->Values)) return false;
  FGroupOfRecord.resize(grouping->Values.Count());
  // Numbers by their bits: equal values are equal bits (-0 taken as 0).
  if (grouping->Values.Kind() != TFieldValues::vkText) grouping->SeenNumbers.emplace(grouping->Values);
  FGrouping = std::move(grouping);
  GroupUpTo(grouped);
  return true;
}

void TDistinctRecords::GroupUpTo(size_t end) {
  end = std::min(end, FGroupOfRecord.size());
  if (FGrouped >= end) return;
  TGrouping& g = *FGrouping;
  const TFieldValues& values = g.Values;
  for (size_t i = FGrouped; i < end; ++i) {
    if (values.IsNull(i)) {
      FGroupOfRecord[i] = g.NullGroup == UINT32_MAX ? (g.NullGroup = NewGroup(i)) : g.NullGroup;
      continue;
    }
    if (g.SeenNumbers) {
      uint32_t& group = g.SeenNumbers->Of(values, i);
      if (group == TNumberSlots::Unknown) group = NewGroup(i);
      FGroupOfRecord[i] = group;
      continue;
    }
    const std::string_view text = values.AsText(i);
    const bool fewTexts = g.SeenTexts.Count() <= TRecentTexts::Slots;
    if (const int* known = fewTexts ? g.RecentTexts.Find(text) : nullptr) {
      FGroupOfRecord[i] = static_cast<uint32_t>(*known);
      continue;
    }
    int mark = g.SeenTexts.Find(text);
    if (mark < 0) {
      mark = static_cast<int>(NewGroup(i));
      g.SeenTexts.Insert(text, mark);
    }
    if (fewTexts) g.RecentTexts.Keep(text, mark);
    FGroupOfRecord[i] = static_cast<uint32_t>(mark);
  }
  FGrouped = end;
  if (FGrouped == FGroupOfRecord.size()) FGrouping.reset();
}


// What the test answered for each distinct value met so far, by the value.
struct TValueTests::TState {
  TVnCustomDBGrid* Grid = nullptr;
  TVnColumn* Column = nullptr;
  TTest Test;
  TFieldValues Values;
  TNumericField* Numeric = nullptr;  // nil for texts
  // The column shows the lookup texts of whole-number keys shown as their digits: each is
  // found by its number.
  bool LookupNumbers = false;
  Variant Number;
  int NullResult = -1;
  bool NonePasses = false;  // every value was tested, and none passes
  TTextSet SeenTexts;
  TRecentTexts RecentTexts;
  std::optional<TNumberSlots> SeenNumbers;

  // The column's text of a stored value, as a record holding it would show it.
  int Passes(const String& fieldText) { return Test(Grid->ColGetText(Column, fieldText, tkDisplay)) ? 1 : 0; }
  int PassesNumber(Int64 integer, double number) {
    if (LookupNumbers) {
      String buffer;
      const String* text = nullptr;
      if (!Column->FindLookupNumberText(integer, tkDisplay, text, buffer)) text = &buffer;
      // FormatText changes multi-value cells only: others are tested as found.
      return Test(Column->MultiSelectList() ? Column->FormatText(*text) : *text) ? 1 : 0;
    }
    Numeric->ColumnValue(Values.Kind(), integer, number, Number);
    return Passes(Numeric->ValueText(Number, true));
  }
  int PassesNumber(size_t i) {
    const bool floats = Values.Kind() == TFieldValues::vkFloat;
    return PassesNumber(floats ? 0 : Values.AsInteger(i), floats ? Values.AsFloat(i) : 0);
  }
  int Result(size_t i) {
    if (Values.IsNull(i)) {
      if (NullResult < 0) NullResult = Passes(String());
      return NullResult;
    }
    if (!Numeric) {
      // By the stored text: the field's text is made of the texts not met before only.
      const std::string_view text = Values.StoredText(i);
      int* known = RecentTexts.Find(text);
      int result = known ? *known : SeenTexts.Find(text);
      if (result < 0) SeenTexts.Insert(text, result = Passes(String(Values.FieldText(text))));
      if (!known) RecentTexts.Keep(text, result);
      return result;
    }
    uint32_t& result = SeenNumbers->Of(Values, i);
    if (result == TNumberSlots::Unknown) result = static_cast<uint32_t>(PassesNumber(i));
    return static_cast<int>(result);
  }
};

TValueTests::TValueTests() = default;
TValueTests::~TValueTests() = default;

bool TValueTests::Read(TDataSet* dataSet, TVnColumn* column, TTest test) {
  return Read(dataSet, column, std::move(test),
              [dataSet](TField* field, TFieldValues& values) { return dataSet->ReadFieldValues(field, values); });
}

bool TValueTests::Read(TDataSet* dataSet, TVnColumn* column, TTest test, const TReader& read) {
  FState.reset();
  TField* source = ColumnTextSource(column, dataSet);
  TVnCustomDBGrid* grid = column ? column->Grid() : nullptr;
  if (!grid || !ColumnTextFromDataField(column, source)) return false;
  // A value's text made with no record current: its field's own ValueText or stored text.
  auto* numeric = FieldValueTextIsOwn(source) ? dynamic_cast<TNumericField*>(source) : nullptr;
  if (!numeric && !FieldTextIsStored(source)) return false;
  auto state = std::make_unique<TState>();
  if (!read(source, state->Values)) return false;
  const TFieldValues& values = state->Values;
  if ((values.Kind() == TFieldValues::vkText) != !numeric) return false;
  if (numeric && !numeric->ColumnValue(values.Kind(), 0, 0, state->Number)) return false;
  state->Grid = grid;
  state->Column = column;
  state->Test = std::move(test);
  state->Numeric = numeric;
  if (numeric) {
    state->SeenNumbers.emplace(values);
    // The key's text is its digits (ColGetText would look that text up by its number).
    state->LookupNumbers = values.Kind() == TFieldValues::vkInteger &&
                           (Is<TIntegerField>(source) || Is<TLargeintField>(source)) &&
                           numeric->DisplayFormat().empty() && column->LookupColumn() == lcLookupValueField &&
                           !(column->MultiSelectList() && column->PickDataActive());
    // Keys close together (numbered from 1) are tested at once, in ascending order: a lookup
    // reads its texts where they lie one after another rather than at random.
    // A column none of whose values passes then needs no walk through its records.
    TNumberSlots& seen = *state->SeenNumbers;
    if (seen.Dense()) {
      bool anyPasses = false;
      const auto testNumber = [&](Int64 value) {
        const int result = state->PassesNumber(value, 0);
        anyPasses = anyPasses || result != 0;
        return static_cast<uint32_t>(result);
      };
      if (seen.RangeSize() <= values.Count()) {
        // No more keys in the range than records: every key of the range is tested up front,
        // with no pass to find the ones the records hold (a search that stops early reads only
        // the records before its match). The empty text is tested as well, in case of Nulls.
        state->NullResult = state->Passes(String());
        anyPasses = state->NullResult > 0;
        seen.FillAll(testNumber);
      } else {
        bool nulls = false;
        for (size_t i = 0; i < values.Count(); ++i)
          if (values.IsNull(i))
            nulls = true;
          else
            seen.Of(values, i) = TNumberSlots::Present;
        if (nulls) state->NullResult = state->Passes(String());
        anyPasses = state->NullResult > 0;
        seen.FillInOrder(testNumber);
      }
      state->NonePasses = !anyPasses;
    }
  }
  FState = std::move(state);
  return true;
}

size_t TValueTests::RecordCount() const { return FState ? FState->Values.Count() : 0; }

size_t TValueTests::NextPassing(size_t from, size_t end) {
  if (FState->NonePasses) return end;
  for (size_t r = from; r < end; ++r)
    if (FState->Result(r) != 0) return r;
  return end;
}

bool TDistinctRecords::VisitGroups(size_t first, size_t end, const std::function<bool(size_t group)>& visit,
                                   bool dataFieldsOnly) {
  end = std::min(end, FFirstRecord.size());
  if (first >= end) return true;
  // Only the groups' first records: the view may hold a million.
  const std::vector<uint32_t> places(FFirstRecord.begin() + static_cast<std::ptrdiff_t>(first),
                                     FFirstRecord.begin() + static_cast<std::ptrdiff_t>(end));
  TBookmarkArray firsts;
  if (!FDataSet->ReadViewBookmarks(firsts, &places) ||
      FDataSet->RecordCount() != static_cast<Integer>(FGroupOfRecord.size()))
    return false;
  std::optional<TRecordScanWithoutCalcFields> withoutCalcFields;
  if (dataFieldsOnly) withoutCalcFields.emplace(FDataSet);
  FDataSet->ScanBookmarks(firsts, [&](size_t index) { return visit(first + index); });
  return true;
}

}  // namespace VnDBGrids
