// The records of a dataset's view grouped by one field's stored value: the values are read as
// one column (TDataSet::ReadFieldValues), each distinct value (Null is one) is a group, and work
// that depends only on that value runs once per group, on the group's first record, with the
// fields reading that record and the cursor still. For lists and searches over columns whose
// texts are looked up, picked from a list or formatted from one field's value.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/db/BookmarkArray.h"
#include "platform/rtl/Types.h"

namespace vcl {
class TDataSet;
class TField;
}  // namespace vcl

namespace VnDBGrids {
class TVnColumn;

// The field whose stored value alone decides what the column's cells show and the key text its
// filter compares (keyField, when given, must be that field or the column's own): the column's
// field for a data field, the key field of a lookup field. Nil where something else can change
// a cell's text: a text event of the grid or of the fields, numbering, a calculated field.
vcl::TField* ColumnTextSource(TVnColumn* column, vcl::TDataSet* dataSet, vcl::TField* keyField = nullptr);
// Whether the column's texts read its own data field alone (ColumnTextSource is the column's
// field): no calculated or lookup field of the record is needed to show them.
bool ColumnTextFromDataField(TVnColumn* column, vcl::TField* source);

// Works out for each of the view's records whether the column's text passes the test, the test
// run once per distinct value of the column's own data field, on the text the column makes of
// it (the field's text through the grid's column texts: pick lists, lookups, formatting), with
// no record visited: the values are read as one column. results gets one entry per record.
// False (nothing tested) where the column's text follows something else than its data field's
// value (see ColumnTextSource) or the field's values cannot be read so.
bool TestRecordsByValue(vcl::TDataSet* dataSet, TVnColumn* column, const std::function<bool(const vcl::String& text)>& test,
                        std::vector<char>& results);

class TDistinctRecords {
 public:
  // Groups the view's records by the field's values; false (nothing read) where the dataset
  // cannot read the field as a column.
  bool Read(vcl::TDataSet* dataSet, vcl::TField* field);
  size_t RecordCount() const { return FGroupOfRecord.size(); }
  size_t GroupCount() const { return FFirstRecord.size(); }
  // The group of the view's record at index (RecNo - 1); groups are numbered in the order of
  // their first records.
  uint32_t GroupOf(size_t record) const { return FGroupOfRecord[record]; }
  // Calls visit for each group in order, on its first record; stops when visit answers false.
  // With dataFieldsOnly the records' calculated and lookup fields are not worked out (the visit
  // reads none of them). False where the dataset cannot visit records by bookmark (nothing was
  // visited).
  bool VisitGroups(const std::function<bool(size_t group)>& visit, bool dataFieldsOnly = false);

 private:
  vcl::TDataSet* FDataSet = nullptr;
  std::vector<uint32_t> FGroupOfRecord;
  std::vector<uint32_t> FFirstRecord;
};

}  // namespace VnDBGrids
