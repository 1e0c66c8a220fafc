// Unit VnDBCustData: TVnDBCustomData, a dataset that keeps no rows of its own.
//
// A descendant says how many rows there are and gives, takes, inserts and deletes rows by a
// zero-based row index; record buffers, bookmarks, record numbers, navigation, OnFilterRecord
// filtering, Locate, Lookup, posting and the read-only switch are done here once.
//
// Each record buffer holds the row index it shows, its bookmark flag and one cached Variant per
// field: Empty means "not asked for yet", Null "asked for, no value". A row's value is fetched
// from the descendant the first time a field of a freshly read record is read.
// Bookmarks are the row index (4 bytes); rows keep their order, so comparing two indexes
// compares the scan order.
#pragma once
#include <vector>

#include "platform/db/DB.h"

namespace VnDBCustData {
using namespace vcl;

class TVnDBCustomData : public TDataSet {
  VCL_CLASS(TVnDBCustomData, TDataSet)
 public:
  explicit TVnDBCustomData(TComponent* owner);
  ~TVnDBCustomData() override;

  // When set the dataset cannot be modified (Edit, Insert and Delete raise).
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value) { FReadOnly = value; }
  // The number of rows; it can be assigned only while the dataset is closed (negative: 0).
  virtual void SetRecordCount(Integer value);
  // The row index of the current record (of the record being calculated in calc-fields state);
  // RecordCount for an appended record, -1 when there is none.
  Integer RecordIndex() const { return GetRecordIndex(); }

  bool GetFieldData(TField* field, void* buffer) override;
  void SetFieldData(TField* field, const void* buffer) override;
  bool BookmarkValid(const TBookmark& bookmark) override;
  Integer CompareBookmarks(const TBookmark& a, const TBookmark& b) override;
  void DataEvent(TDataEvent event, NativeInt info) override;
  void SetFiltered(bool value) override;

 protected:
  // ---- What descendants supply ----
  // Counts the rows once per opening (DoOnCountRecords starting from 0).
  virtual Integer CountRecords();
  virtual void DoOnCountRecords(Integer& count) {}
  // Removes the row at the index.
  virtual void DoOnDeleteRecord(Integer index) {}
  // Puts the field's value of the row into value, which arrives as Null. Called only for data
  // fields of rows read from the descendant, at most once per field and buffered record.
  virtual void DoOnGetFieldData(Integer index, TField* field, Variant& value) {}
  // Inserts an empty row at the index; the rows from it on move up by one.
  virtual void DoOnInsertRecord(Integer index) {}
  // Stores the field's value of the row (called only while posting).
  virtual void DoOnSetFieldData(Integer index, TField* field, const Variant& value) {}

  // ---- Positions ----
  // The row index a record buffer stands for: 0 for BOF, RecordCount for EOF, else its record
  // number (an appended record gets the index after the last row).
  virtual Integer GetIndex(TRecordBuffer buffer) const;
  virtual Integer GetRecordIndex() const;
  // The cursor: -1 before the first row, RecordCount after the last.
  virtual Integer GetRecordNumber() const { return FRecordNumber; }
  virtual void SetRecordNumber(Integer value) { FRecordNumber = value; }
  // Whether the record being examined matches the search in progress.
  virtual void LocateFilter(bool& accept);

  // ---- The record-buffer protocol ----
  void DefChanged(TObject* sender) override;
  void InternalInitFieldDefs() override;
  bool IsCursorOpen() const override { return FCursorOpen; }
  void InternalOpen() override;
  void InternalClose() override;
  Integer GetRecordSize() const override { return FRecordSize; }
  TRecordBuffer AllocRecordBuffer() override;
  void FreeRecordBuffer(TRecordBuffer& buffer) override;
  void InternalInitRecord(TRecordBuffer buffer) override;
  void ClearCalcFields(TRecordBuffer buffer) override;
  TGetResult GetRecord(TRecordBuffer buffer, TGetMode getMode, bool doCheck) override;
  void InternalSetToRecord(TRecordBuffer buffer) override;
  Integer GetRecordCount() const override { return FRecordCount; }
  Integer GetRecNo() const override;
  void SetRecNoValue(Integer value) override;
  void InternalFirst() override { FRecordNumber = -1; }
  void InternalLast() override { FRecordNumber = FRecordCount; }
  void InternalGotoBookmark(const Byte* bookmark) override;
  void GetBookmarkData(TRecordBuffer buffer, Byte* data) const override;
  void SetBookmarkData(TRecordBuffer buffer, const Byte* data) override;
  TBookmarkFlag GetBookmarkFlag(TRecordBuffer buffer) const override;
  void SetBookmarkFlag(TRecordBuffer buffer, TBookmarkFlag value) override;
  bool GetCanModify() const override { return !FReadOnly; }
  void InternalAddRecord(TRecordBuffer buffer, bool append) override;
  void DoOnNewRecord() override;
  void InternalEdit() override;
  void InternalPost() override;
  void InternalDelete() override;
  bool LocateRecord(const String& keyFields, const Variant& keyValues, TLocateOptions options) override;

  // Reads the row next to, before or at the cursor into the buffer, unfiltered.
  TGetResult InternalGetRecord(TRecordBuffer buffer, TGetMode getMode, bool doCheck);
  // The buffer that field operations use in the current state; nil when there is none.
  TRecordBuffer GetRecordBuffer() const;
  // Recomputes the signature of the field objects; true when it changed.
  bool FieldListChanged();
  // Whether the field definitions were changed since the dataset was created.
  bool StoreDefs() const { return FStoreDefs; }

 private:
  // The layout behind a TRecordBuffer.
  struct TRecordData {
    Integer RecordNumber = 0;
    Byte BookmarkFlag = bfCurrent;
    std::vector<Variant> Values;  // one per field of FSlotFields
  };
  static TRecordData* RecordOf(TRecordBuffer buffer) { return reinterpret_cast<TRecordData*>(buffer); }
  // The cached value of a field in a buffer; nil for a field without a slot.
  static Variant* SlotOf(TRecordData* record, Integer slot);
  // The field's slot: its place in the flat field list as it was when the dataset opened.
  Integer SlotIndex(const TField* field) const;
  bool FilteringActive() const;
  // Variant to native field buffer and back, by the field's data type.
  void ValueToBuffer(TField* field, const Variant& value, void* buffer) const;
  Variant BufferToValue(TField* field, const void* buffer) const;
  void PostModifiedFields(TRecordBuffer buffer, Integer index, bool inserting);

  bool FReadOnly = false;
  bool FStoreDefs = false;
  bool FCursorOpen = false;
  Integer FRecordSize = 0;
  Integer FRecordCount = 0;
  Integer FRecordNumber = -1;
  Cardinal FFieldListSum = 0;
  std::vector<TField*> FModifiedFields;
  std::vector<TField*> FSlotFields;
  TLocateOptions FLocateOptions;
  bool FLocateFilter = false;
  String FLocateFields;
  Variant FLocateValues;
};

}  // namespace VnDBCustData
