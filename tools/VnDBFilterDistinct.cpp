// The distinct texts of a column read where its dataset keeps them, for the filter lists.
#include <unordered_set>

#include "platform/db/DataSet.h"
#include "platform/db/FieldValues.h"
#include "tools/VnDBFilterData.h"

namespace VnDBFilter {

namespace {
// Texts kept to hand each value on once. A column with more distinct values hardly repeats
// them, and the caller's own merging of equal lines costs less than a larger set.
constexpr size_t MaxKeptTexts = size_t(1) << 16;
}  // namespace

bool ForEachDistinctText(TDataSet* dataSet, TField* field, const std::function<void(std::string_view text, bool null)>& add) {
  TFieldValues values;
  if (!dataSet->ReadFieldValues(field, values) || values.Kind() != TFieldValues::vkText) return false;
  std::unordered_set<std::string_view> seen;
  bool nullSeen = false;
  for (size_t i = 0; i < values.Count(); ++i) {
    if (values.IsNull(i)) {
      if (!nullSeen) add(std::string_view(), true);
      nullSeen = true;
      continue;
    }
    const std::string_view text = values.AsText(i);
    if (seen.size() < MaxKeptTexts ? !seen.insert(text).second : seen.count(text) > 0) continue;
    add(text, false);
  }
  return true;
}

}  // namespace VnDBFilter
