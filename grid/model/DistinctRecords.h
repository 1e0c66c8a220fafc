// The records of a dataset's view grouped by one field's stored value: the values are read as
// one column (TDataSet::ReadFieldValues), each distinct value (Null is one) is a group, and work
// that depends only on that value runs once per group, on the group's first record, with the
// fields reading that record and the cursor still. For lists and searches over columns whose
// texts are looked up, picked from a list or formatted from one field's value.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/BookmarkArray.h"
#include "platform/rtl/Assert.h"
#include "platform/rtl/Types.h"

namespace vcl {
class TDataSet;
class TField;
class TFieldValues;
}  // namespace vcl

namespace VnDBGrids {
class TVnColumn;

// The field whose stored value alone decides what the column's cells show and the key text its
// filter compares (keyField, when given, must be that field or the column's own): the column's
// field for a data field, the key field of a lookup field. Nil where something else can change
// a cell's text: a text event or a text method of the grid's, the column's or the fields' own
// classes (ColumnFieldText.h), numbering, a calculated field.
vcl::TField* ColumnTextSource(TVnColumn* column, vcl::TDataSet* dataSet, vcl::TField* keyField = nullptr);
// Whether the column's texts read its own data field alone (ColumnTextSource is the column's
// field): no calculated or lookup field of the record is needed to show them.
bool ColumnTextFromDataField(TVnColumn* column, vcl::TField* source);

// Whether the column's text of each of the view's records passes a test, the test run once per
// distinct value of the column's own data field, on the text the column makes of it (the
// field's text through the grid's column texts: pick lists, lookups, formatting), with no
// record visited: the values are read as one column. A value is tested when a record holding
// it is first asked about, so that a search that stops early tests only the values before it.
class TValueTests {
 public:
  using TTest = std::function<bool(const vcl::String& text)>;
  TValueTests();
  ~TValueTests();
  TValueTests(const TValueTests&) = delete;
  TValueTests& operator=(const TValueTests&) = delete;
  // False (nothing read) where the column's text follows something else than its data field's
  // value (see ColumnTextSource) or the field's values cannot be read so.
  bool Read(vcl::TDataSet* dataSet, TVnColumn* column, TTest test);
  // The same over other records (the candidates of a filter pass): read gives the data field's
  // values over them.
  using TReader = std::function<bool(vcl::TField* field, vcl::TFieldValues& values)>;
  bool Read(vcl::TDataSet* dataSet, TVnColumn* column, TTest test, const TReader& read);
  size_t RecordCount() const;
  // The first record from `from` on and before `end` whose text passes; end when none does.
  size_t NextPassing(size_t from, size_t end);
  bool Passes(size_t record) { return NextPassing(record, record + 1) == record; }

 private:
  struct TState;
  std::unique_ptr<TState> FState;
};

class TDistinctRecords {
 public:
  TDistinctRecords();
  ~TDistinctRecords();
  TDistinctRecords(const TDistinctRecords&) = delete;
  TDistinctRecords& operator=(const TDistinctRecords&) = delete;
  // Groups the view's records by the field's values, the first `grouped` of them for a start
  // (all by default: see GroupUpTo); false (nothing read) where the dataset cannot read the
  // field as a column.
  bool Read(vcl::TDataSet* dataSet, vcl::TField* field, size_t grouped = SIZE_MAX);
  // Groups the records before end not grouped yet: a search that stops early groups the
  // records before its match only.
  void GroupUpTo(size_t end);
  size_t RecordCount() const { return FGroupOfRecord.size(); }
  size_t GroupedCount() const { return FGrouped; }
  // The groups of the records grouped so far.
  size_t GroupCount() const { return FFirstRecord.size(); }
  // The group of the view's record at index (RecNo - 1), grouped; groups are numbered in the
  // order of their first records.
  uint32_t GroupOf(size_t record) const {
    VCL_ASSERT(record < FGrouped);
    return FGroupOfRecord[record];
  }
  // Calls visit for each group in order, on its first record; stops when visit answers false.
  // With dataFieldsOnly the records' calculated and lookup fields are not worked out (the visit
  // reads none of them). False where the dataset cannot visit records by bookmark (nothing was
  // visited).
  bool VisitGroups(const std::function<bool(size_t group)>& visit, bool dataFieldsOnly = false) {
    return VisitGroups(0, GroupCount(), visit, dataFieldsOnly);
  }
  // The same for the groups from first on and before end.
  bool VisitGroups(size_t first, size_t end, const std::function<bool(size_t group)>& visit, bool dataFieldsOnly = false);

 private:
  struct TGrouping;
  uint32_t NewGroup(size_t record);
  vcl::TDataSet* FDataSet = nullptr;
  std::vector<uint32_t> FGroupOfRecord;
  std::vector<uint32_t> FFirstRecord;
  size_t FGrouped = 0;
  std::unique_ptr<TGrouping> FGrouping;  // the values and the groups by value, while some records wait
};

}  // namespace VnDBGrids
