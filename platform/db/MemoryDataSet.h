// TMemoryDataSet: a dataset whose records live in memory (column storage), with stable row ids
// as bookmarks, IndexFieldNames ordering and filtering. Its records stay when it is closed and
// opened again; EmptyDataSet removes them.
#pragma once
#include <memory>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/FilterBinding.h"
#include "platform/db/MemoryTable.h"

namespace vcl {

class TMemoryDataSet : public TDataSet {
  VCL_CLASS(TMemoryDataSet, TDataSet)
 public:
  using TRowId = TMemoryTable::TRowId;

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
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value) { FReadOnly = value; }
  // Bytes held by the records and the orderings.
  size_t MemoryBytes() const;

  bool BookmarkValid(const TBookmark& bookmark) override;
  Integer CompareBookmarks(const TBookmark& a, const TBookmark& b) override;
  bool GetFieldData(TField* field, void* buffer) override;
  void SetFieldData(TField* field, const void* buffer) override;
  TStream* CreateBlobStream(TField* field, TBlobStreamMode mode) override;
  void SetFilterText(const String& value) override;
  void SetFiltered(bool value) override;
  void SetFilterOptions(TFilterOptions value) override;
  void SetOnFilterRecord(const TFilterRecordEvent& value) override;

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
  // Bulk loading: AppendRow adds a row at the end of the arrival order (fill it through
  // Table()); the scan order is rebuilt once by EndBulkLoad. Works open or closed; an open
  // dataset must be in browse state.
  void BeginBulkLoad();
  TRowId AppendRow();
  void EndBulkLoad();
  // Rebuilds the scan order from the arrival order, the sort keys and the filter.
  void RebuildView();
  // Every live row in the order of arrival (a record inserted mid-table where it was inserted).
  const std::vector<TRowId>& ArrivalOrder() const { return FNatural; }
  // Whether a row passes Filter and OnFilterRecord (true when not Filtered).
  bool RowPasses(TRowId row);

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
  // The position of a row in the scan order, -1 when it is not there.
  Integer PositionOf(TRowId row) const;
  Integer PositionOf(const TRecord* record) const;
  void InvalidatePositions();
  // Where a row goes in the scan order under the sort keys; equal keys keep the order of
  // arrival, as a fresh sort would.
  Integer SortedPosition(TRowId row) const;
  bool RowLess(TRowId a, TRowId b) const;
  Integer NaturalPosition(TRowId row) const;
  struct TPreparedFilter {
    std::unique_ptr<TCompiledFilter> Filter;
    std::vector<TField*> Fields;
    bool NeedsRecord = false;
  };
  // Compiles a filter text and finds its fields (raises for bad text or unknown fields).
  TPreparedFilter PrepareFilter(const String& text, TFilterOptions options, bool filtered) const;
  void ApplyFilter(TPreparedFilter prepared);
  Variant FilterValue(TRowId row, size_t index);
  // Writes a record's changed values into a row; on failure the row keeps its old values.
  void WriteRow(TRowId row, const TRecord* record, bool assignAutoInc);
  void PlaceInsertedRow(TRowId row, const TRecord* record);
  // Adds a row with the record's values and places it; a failed write leaves no row behind.
  void InsertRecordRow(const TRecord* record);
  void RepositionEditedRow(TRowId row);
  void SyncTableColumns();
  void RestorePosition(TRowId row);

  TMemoryTable FTable;
  std::vector<TRowId> FNatural;  // every live row, in the order of arrival
  mutable std::vector<Integer> FNaturalPos;  // row -> position in FNatural
  mutable bool FNaturalPosValid = false;
  std::vector<TRowId> FView;     // the scan order: sorted, filtered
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
