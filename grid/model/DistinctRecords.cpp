#include "grid/model/DistinctRecords.h"

#include <bit>
#include <optional>
#include <unordered_map>

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/TextSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldValues.h"
#include "platform/db/RecordScanScope.h"

namespace VnDBGrids {
using namespace vcl;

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
    for (size_t i = 0; i < count; ++i) {
      if (values.IsNull(i)) {
        FGroupOfRecord[i] = nullGroup == UINT32_MAX ? (nullGroup = newGroup(i)) : nullGroup;
        continue;
      }
      const std::string_view text = values.AsText(i);
      const int mark = seen.Find(text);
      if (mark >= 0) {
        FGroupOfRecord[i] = static_cast<uint32_t>(mark);
        continue;
      }
      const uint32_t group = newGroup(i);
      seen.Insert(text, static_cast<int>(group));
      FGroupOfRecord[i] = group;
    }
    return true;
  }
  // Numbers by their bits: equal values are equal bits (-0 taken as 0).
  const bool floats = values.Kind() == TFieldValues::vkFloat;
  std::unordered_map<uint64_t, uint32_t> seen;
  for (size_t i = 0; i < count; ++i) {
    if (values.IsNull(i)) {
      FGroupOfRecord[i] = nullGroup == UINT32_MAX ? (nullGroup = newGroup(i)) : nullGroup;
      continue;
    }
    uint64_t key = 0;
    if (floats) {
      const double value = values.AsFloat(i);
      key = std::bit_cast<uint64_t>(value == 0 ? 0.0 : value);
    } else {
      key = static_cast<uint64_t>(values.AsInteger(i));
    }
    const auto [at, added] = seen.try_emplace(key, 0);
    if (added) at->second = newGroup(i);
    FGroupOfRecord[i] = at->second;
  }
  return true;
}

bool TDistinctRecords::VisitGroups(const std::function<bool(size_t group)>& visit, bool dataFieldsOnly) {
  if (FFirstRecord.empty()) return true;
  TBookmarkArray view;
  if (!FDataSet->ReadViewBookmarks(view) || view.size() != FGroupOfRecord.size()) return false;
  TBookmarkArray firsts;
  for (const uint32_t record : FFirstRecord) firsts.push_back(view[record]);
  std::optional<TRecordScanWithoutCalcFields> withoutCalcFields;
  if (dataFieldsOnly) withoutCalcFields.emplace(FDataSet);
  FDataSet->ScanBookmarks(firsts, visit);
  return true;
}

}  // namespace VnDBGrids
