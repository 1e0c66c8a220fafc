// The distinct texts of a column read where its dataset keeps them, for the filter lists.
#include <functional>

#include "grid/model/DistinctRecords.h"
#include "grid/model/TextSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldValues.h"
#include "tools/VnDBFilterData.h"

namespace VnDBFilter {

namespace {

// Texts kept to hand each value on once. A column with more distinct values hardly repeats
// them, and the caller's own merging of equal lines costs less than a larger set.
constexpr size_t MaxKeptTexts = size_t(1) << 16;
// Past that, values are still looked up among the kept ones while a quarter of the looks find
// theirs; below that the looks cost more than the merging they spare.
constexpr size_t LooksTried = size_t(1) << 16;

}  // namespace

bool ForEachDistinctText(TDataSet* dataSet, TField* field,
                         const std::function<void(std::string_view text, bool null, bool checked)>& add) {
  TFieldValues values;
  if (!dataSet->ReadFieldValues(field, values) || values.Kind() != TFieldValues::vkText) return false;
  VnDBGrids::TTextSet seen;
  bool nullSeen = false;
  size_t looks = 0, found = 0;  // past the kept texts
  for (size_t i = 0; i < values.Count(); ++i) {
    if (values.IsNull(i)) {
      if (!nullSeen) add(std::string_view(), true, true);
      nullSeen = true;
      continue;
    }
    const std::string_view text = values.AsText(i);
    const bool keep = seen.Count() < MaxKeptTexts;
    if (keep || looks < LooksTried || found * 4 >= looks) {
      looks += keep ? 0 : 1;
      if (!seen.Insert(text, 0, keep)) {
        found += keep ? 0 : 1;
        continue;
      }
    }
    add(text, false, keep);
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
  if (source && groups.Read(dataSet, source) && groups.VisitGroups(
                                                    [&](size_t) {
                                                      visit(true);
                                                      return true;
                                                    },
                                                    dataFieldsOnly))
    return;
  for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) visit(false);
}

}  // namespace VnDBFilter
