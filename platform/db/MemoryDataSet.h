// TMemoryDataSet: a dataset whose records live in memory (column storage), with stable row ids
// as bookmarks, IndexFieldNames ordering and filtering. Its records stay when it is closed and
// opened again; EmptyDataSet removes them.
//
// Object fields: the members of ADT fields and the elements of array fields are stored as
// columns of their own ("Address.City", "Tags[0]"); a nested dataset field keeps the records of
// its nested dataset (a TMemoryDataSet of the same class) in the record.
//
// Master and detail: with MasterSource and MasterFields set, the dataset shows only the
// records whose detail fields (the leading fields of its order, else the fields named like
// MasterFields) equal the master's current MasterFields values; new records take those values.
// An empty master has no detail records.
#pragma once
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/db/FilterBinding.h"
#include "platform/db/MappedArrays.h"
#include "platform/db/MemoryTable.h"

namespace vcl {

// One item of an order text.
struct TOrderItem {
  String FieldName;
  bool Descending = false;
};
// Items separated by "," or ";": a field name (in [brackets] when it holds blanks or
// separators) optionally followed by ASC or DESC. Raises EDatabaseError for an empty item or
// any other word; the names are not checked against a dataset here.
std::vector<TOrderItem> ParseOrderItems(const String& text);

class TMemoryDataSet : public TDataSet {
  VCL_CLASS(TMemoryDataSet, TDataSet)
 public:
  using TRowId = TMemoryTable::TRowId;
  // Rows in an order (the scan order, the rows that pass): made afresh by every sort and filter.
  using TRowList = TMappedArray<TRowId>;

  explicit TMemoryDataSet(TComponent* owner);
  ~TMemoryDataSet() override;

  // Starts a new, empty table from FieldDefs (or from the persistent fields) and opens it.
  void CreateDataSet();
  // Removes every record.
  void EmptyDataSet();

  // ";"-separated fields that order the records (ascending, case-sensitive); empty: the order
  // of arrival. Setting it re-sorts an open dataset and keeps the current record.
  const String& IndexFieldNames() const { return FIndexFieldNames; }
  virtual void SetIndexFieldNames(const String& value);
  // The order the next sort of the view will give, known ahead by the caller (every record's
  // bookmark, and the indexes of the bookmarks in that order): the next rebuild of the view under sort keys takes it as it
  // is when it holds exactly the records that pass and each follows the one before it under the
  // keys (one pass, no sort), and sorts as always otherwise. For work that knows the order it
  // makes, such as a tree listed depth first.
  void ExpectViewOrder(const TBookmarkArray& bookmarks, const std::vector<Integer>& order);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value) { FReadOnly = value; }
  // Bytes held by the records and the orderings.
  size_t MemoryBytes() const;

  // ---- Master and detail ----
  TDataSource* MasterSource() const { return FMasterLink->DataSource(); }
  // Raises SCircularDataLink for a source that shows this dataset or one of its details.
  void SetMasterSource(TDataSource* value);
  // ";"-separated key fields of the master.
  const String& MasterFields() const { return FMasterLink->FieldNames(); }
  void SetMasterFields(const String& value);
  TDataSource* DataSource() const override { return MasterSource(); }

  bool BookmarkValid(const TBookmark& bookmark) override;
  Integer CompareBookmarks(const TBookmark& a, const TBookmark& b) override;
  bool GetFieldData(TField* field, void* buffer) override;
  void SetFieldData(TField* field, const void* buffer) override;
  bool StoreCalculatedValue(TField* field, const Variant& value) override;
  TStream* CreateBlobStream(TField* field, TBlobStreamMode mode) override;
  void SetFilterText(const String& value) override;
  void SetFiltered(bool value) override;
  void SetFilterOptions(TFilterOptions value) override;
  void SetOnFilterRecord(const TFilterRecordEvent& value) override;
  void SetFilterLocaleDecimalSeparator(bool value) override;
  // Data fields of the kinds the table keeps as the field reads them (not bytes, BCD or time
  // stamps), in browse state.
  bool ReadFieldValues(TField* field, TFieldValues& values, const TBookmarkArray* bookmarks = nullptr) override;
  // In browse state.
  bool ReadViewBookmarks(TBookmarkArray& bookmarks, const std::vector<uint32_t>* places = nullptr) override;
  bool BookmarksInScanOrder(const TBookmarkArray& bookmarks) override;
  void RefilterRecords(const TBookmarkArray& bookmarks,
                       const std::function<void(size_t index)>& change = {}) override;
  // Integer and text columns whose fields take the values as they are.
  bool WriteFieldValues(const TBookmarkArray& bookmarks, const std::vector<TFieldWrite>& writes) override;
  // Stored columns (data and internal-calculated fields), where ColumnChangesInPlace allows.
  bool ChangesInPlace(const TField* field) const override;
  // The cells the table keeps as unreadable (TMemoryTable::SetUnreadable), while the record
  // holds no edit of the field.
  bool UnreadableValue(const TField* field, String& storedText) const override;
  // Straight from the table, without copying the rest of the value.
  String BlobPrefix(TField* field, size_t maxBytes) override;
  Integer UnreadableValueCount(const TField* field) const override;

 protected:
  // One key of an ordering; Column is the table column (the field definition's index).
  using TSortKey = TMemoryTable::TSortKey;

  // ---- Storage and ordering for descendants ----
  TMemoryTable& Table() { return FTable; }
  const TMemoryTable& Table() const { return FTable; }
  // The table column of a data or internal-calculated field, -1 for others.
  Integer ColumnOf(const TField* field) const;
  // Orders the records by the keys (stable; no keys: the order of arrival). On an open
  // dataset the current record stays current.
  void SetSortKeys(std::vector<TSortKey> keys);
  const std::vector<TSortKey>& SortKeys() const { return FSortKeys; }
  // The keys of a ";"-list of field names (ascending, case-sensitive); raises for unknown names.
  std::vector<TSortKey> SortKeysFor(const String& fieldNames) const;
  // The keys of an order text (ParseOrderItems: ASC and DESC, "," or ";").
  std::vector<TSortKey> SortKeysForOrder(const String& text) const;
  // Whether RefilterRecords may write the column without a post: its values live here alone.
  virtual bool ColumnChangesInPlace(Integer column) const { return column >= 0; }
  // A data or internal-calculated field's value went into the record, before its change is
  // announced: what a descendant notes of the edit holds even when a listener raises.
  virtual void StoredValueWritten(TField*) {}
  // The keys of an IndexFieldNames text (here SortKeysFor; descendants read their own forms).
  virtual std::vector<TSortKey> IndexFieldNamesKeys(const String& text) const { return SortKeysFor(text); }
  // Bulk loading: AppendRow adds a row at the end of the arrival order (fill it through
  // Table()); the scan order is rebuilt once by EndBulkLoad. Works open or closed; an open
  // dataset must be in browse state.
  void BeginBulkLoad();
  TRowId AppendRow();
  // Room for rows appended after these, without copying (a count known or estimated ahead).
  void ReserveRows(size_t rows);
  void EndBulkLoad();
  // Rebuilds the scan order from the arrival order, the sort keys and the filter. viewKeys: the
  // keys the current view was sorted by, when the sort keys only add keys after them (a second
  // sort key): the view is then sorted within its runs of equal leading keys, where it allows.
  void RebuildView(const std::vector<TSortKey>& viewKeys = {});
  // Every live row in the order of arrival (a record inserted mid-table where it was inserted).
  const std::vector<TRowId>& ArrivalOrder() const { return FNatural; }
  // Whether a row belongs to the view: inside the master's range and passing Filter and
  // OnFilterRecord (when Filtered; recordTest false: OnFilterRecord is not asked).
  bool RowPasses(TRowId row, bool recordTest = true);
  // The rows that pass, in their order: OnFilterRecords first tests them all in one pass, then
  // RowPasses each one it left.
  TRowList PassingRows(std::span<const TRowId> rows);
  // The fields that match the master's key fields (raises when there are too few).
  virtual std::vector<TField*> DetailFields() const;
  // The master's key values changed (or the link went): the view follows.
  virtual void MasterChanged();
  TMasterDataLink* MasterLink() const { return FMasterLink; }
  // The order of a dataset that opens: IndexFieldNames (descendants: their own index).
  virtual std::vector<TSortKey> OpeningSortKeys() const;

  // ---- Nested datasets ----
  TDataSet* CreateNestedDataSet(TDataSetField* field) override;
  void ParentChanged() override;
  void DoOnNewRecord() override;

  // ---- The record-buffer protocol ----
  TRecordBuffer AllocRecordBuffer() override;
  void FreeRecordBuffer(TRecordBuffer& buffer) override;
  TGetResult GetRecord(TRecordBuffer buffer, TGetMode getMode, bool doCheck) override;
  Integer GetRecordSize() const override;
  void InternalInitRecord(TRecordBuffer buffer) override;
  void ClearCalcFields(TRecordBuffer buffer) override;
  void GetBookmarkData(TRecordBuffer buffer, Byte* data) const override;
  void SetBookmarkData(TRecordBuffer buffer, const Byte* data) override;
  TBookmarkFlag GetBookmarkFlag(TRecordBuffer buffer) const override;
  void SetBookmarkFlag(TRecordBuffer buffer, TBookmarkFlag value) override;
  void InternalGotoBookmark(const Byte* bookmark) override;
  bool ReadBookmarkRecord(const TBookmark& bookmark, TRecordBuffer buffer) override;
  void InternalSetToRecord(TRecordBuffer buffer) override;
  void InternalFirst() override;
  void InternalLast() override;
  void InternalOpen() override;
  void InternalClose() override;
  bool IsCursorOpen() const override { return FCursorOpen; }
  void InternalInitFieldDefs() override;
  void InternalEdit() override;
  void InternalInsert() override;
  void InternalPost() override;
  void InternalCancel() override;
  void InternalDelete() override;
  void InternalAddRecord(TRecordBuffer buffer, bool append) override;
  void InternalRefresh() override;
  Integer GetRecordCount() const override;
  Integer GetRecNo() const override;
  void SetRecNoValue(Integer value) override;
  bool GetCanModify() const override { return !FReadOnly; }
  bool LocateRecord(const String& keyFields, const Variant& keyValues, TLocateOptions options) override;

 private:
  // A record buffer: the row it shows, where that row stood in the scan order when read, the
  // values of calculated fields and, while editing, the changed values per column.
  struct TRecord {
    TRowId Row = 0xFFFFFFFFu;
    Integer Hint = -1;
    uint32_t Generation = 0;
    TBookmarkFlag Flag = bfCurrent;
    std::vector<Variant> Calc;
    std::vector<Variant> Edits;  // Empty: unchanged
  };
  static TRecord* RecordOf(TRecordBuffer buffer) { return reinterpret_cast<TRecord*>(buffer); }
  // The record's edit of the column in the current state; nil while the stored value stands.
  const Variant* PendingEdit(const TRecord* record, Integer column) const;
  // The position of a row in the scan order, -1 when it is not there.
  Integer PositionOf(TRowId row) const;
  Integer PositionOf(const TRecord* record) const;
  void InvalidatePositions();
  // Where a row goes in the scan order under the sort keys; equal keys keep the order of
  // arrival, as a fresh sort would.
  Integer SortedPosition(TRowId row) const;
  bool RowLess(TRowId a, TRowId b) const;
  // The position of a row in the arrival order, -1 when it is not there.
  Integer NaturalPosition(TRowId row) const;
  // How positions in the arrival order are found: from the row ids themselves while the order
  // is that of the ids, else from a map of them.
  enum class TArrivalOrder : uint8_t { Unknown, ByRowId, Mapped };
  TArrivalOrder KnowArrivalOrder() const {
    return FArrivalOrder != TArrivalOrder::Unknown ? FArrivalOrder : FindArrivalOrder();
  }
  TArrivalOrder FindArrivalOrder() const;
  // After the arrival order changed.
  void ForgetArrivalOrder() { FArrivalOrder = TArrivalOrder::Unknown; }
  // Whether live row a arrived before live row b.
  bool ArrivedBefore(TRowId a, TRowId b) const {
    if (KnowArrivalOrder() == TArrivalOrder::ByRowId) return a < b;
    return MappedPosition(a) < MappedPosition(b);
  }
  Integer MappedPosition(TRowId row) const { return row < FNaturalPos.size() ? FNaturalPos[row] : -1; }
  // The rows (the arrival order, filtered) sorted by the sort keys from the current view, which
  // is sorted by viewKeys, a prefix of them: only the runs of equal leading keys are sorted.
  // False (rows untouched) when the view holds other rows or is not in that order.
  bool SortFromView(TRowList& rows, const std::vector<TSortKey>& viewKeys) const;
  // The rows (the records that pass, in arrival order) in the order ExpectViewOrder gave, where
  // that is the order a sort would give; false (rows untouched) otherwise. Forgets the order.
  bool TakeExpectedOrder(TRowList& rows);
  struct TPreparedFilter {
    std::unique_ptr<TCompiledFilter> Filter;
    std::vector<TField*> Fields;
    bool NeedsRecord = false;
  };
  // Compiles a filter text and finds its fields (raises for bad text or unknown fields).
  TPreparedFilter PrepareFilter(const String& text, TFilterOptions options, bool filtered,
                                bool localeDecimalSeparator) const;
  // Recompiles the filter with changed settings (the settings are applied by `apply`, which
  // runs only when the text compiles) and rebuilds the view.
  template <class Apply>
  void ReapplyFilter(const String& text, TFilterOptions options, bool localeDecimalSeparator, Apply apply);
  void ApplyFilter(TPreparedFilter prepared);
  // A field's values over the given rows as ReadFieldValues reads them (false where it cannot),
  // in any state: the rows' stored values.
  bool ReadColumnValues(TField* field, TFieldValues& values, const uint32_t* rows, size_t count);
  Variant FilterValue(TRowId row, size_t index);
  // Tests the rows again against the filter and the range after a change in place: each shows,
  // hides or moves in the scan order; the current record stays where it can; one resync.
  void RetestRows(const std::vector<TRowId>& rows);
  // Runs change with the fields reading the row (dsFilter) and writes what it set into the row;
  // raises for a column that may not change in place.
  void ChangeRowInPlace(TRowId row, const std::function<void()>& change);
  // Writes a record's changed values into a row; on failure the row keeps its old values.
  void WriteRow(TRowId row, const TRecord* record, bool assignAutoInc);
  void PlaceInsertedRow(TRowId row, const TRecord* record);
  // Adds a row with the record's values and places it; a failed write leaves no row behind.
  void InsertRecordRow(const TRecord* record);
  void RepositionEditedRow(TRowId row);
  // The table's columns from the field definitions (object fields flattened).
  void SyncTableColumns();
  // Finds the columns of the bound child fields.
  void MapChildColumns();
  void RestorePosition(TRowId row);
  // The row a bookmark names, false for a bookmark of another size or of a deleted row.
  bool LiveRowOf(std::span<const Byte> bookmark, TRowId& row) const;
  // A nested dataset: its definitions come from the parent's, its rows from the parent's field.
  void TakeNestedDefs();
  void LoadNestedRecords();
  // Writes the rows into the parent's dataset field (the parent is in edit state).
  void StoreNestedRecords();
  // Takes the master's current key values (no range without an active master link).
  void UpdateRange();
  bool InRange(TRowId row) const;
  void MasterLinkChanged(TObject* sender);
  void MasterLinkDisabled(TObject* sender);

  static constexpr TRowId kNoRow = 0xFFFFFFFFu;

  TMemoryTable FTable;
  std::vector<Integer> FDefColumns;  // per top-level field definition: its column, -1 for none
  std::unordered_map<const TField*, Integer> FChildColumns;  // child fields of object fields
  String FNestedPacket;              // the parent's value the rows were last read from or written to
  TMasterDataLink* FMasterLink;
  bool FRangeActive = false;
  std::vector<Integer> FRangeColumns;  // the detail fields' columns
  std::vector<Variant> FRangeValues;   // the master's key values
  std::vector<TRowId> FNatural;  // every live row, in the order of arrival
  // Rows are appended with growing ids, so that the arrival order is mostly that of the ids;
  // only where a record was inserted before another are the positions kept per row.
  mutable TArrivalOrder FArrivalOrder = TArrivalOrder::Unknown;
  mutable std::vector<Integer> FNaturalPos;  // Mapped: row -> position in FNatural
  TRowList FView;     // the scan order: sorted, filtered
  TRowList FExpectedOrder;  // ExpectViewOrder's rows, until the next rebuild
  mutable std::vector<Integer> FViewPos;  // row -> position in FView (-1: not there)
  mutable bool FViewPosValid = false;
  uint32_t FGeneration = 1;      // changes whenever positions in FView change
  Integer FCursor = -1;          // position in FView; -1 before the first, size after the last
  bool FCursorOpen = false;
  bool FReadOnly = false;
  Integer FBulkLoad = 0;
  String FIndexFieldNames;
  std::vector<TSortKey> FSortKeys;
  std::unique_ptr<TCompiledFilter> FFilter;
  std::vector<TField*> FFilterFields;  // the fields the filter text reads
  bool FFilterNeedsRecord = false;     // the filter reads calculated or lookup fields
  TRecordBuffer FFilterRecord = nullptr;
};

}  // namespace vcl
