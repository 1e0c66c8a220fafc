// TDataSet: the cursor over a set of records that data-aware controls show and edit.
//
// The dataset keeps a window of record buffers (BufferCount of them, as many as its largest data
// link needs, plus one spare): ActiveRecord is the current record's buffer, and the links read
// the records around it. Descendants supply the records through the record-buffer protocol
// (AllocRecordBuffer, GetRecord, GetBookmarkData, InternalGotoBookmark, GetFieldData, ...);
// TDataSet does navigation, editing, events, data events, calculated and lookup fields,
// Locate and Lookup on top of it.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/db/BookmarkArray.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DBTypes.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

namespace vcl {

class TDataSource;
class TDataSetField;
class TDataLink;
class TFieldValues;
class TFieldWrite;
class TStream;
class TStringsBase;

using TDataSetErrorEvent = TEvent<void(TDataSet* DataSet, EDatabaseError& E, TDataAction& Action)>;

// How a dataset makes its fields when it opens.
class TFieldOptions : public TPersistent {
  VCL_CLASS(TFieldOptions, TPersistent)
 public:
  explicit TFieldOptions(TDataSet* dataSet) : FDataSet(dataSet) {}
  TAutoCreateMode AutoCreateMode() const { return FAutoCreateMode; }
  void SetAutoCreateMode(TAutoCreateMode value) { FAutoCreateMode = value; }
  void Assign(TPersistent* source) override;
  TPersistent* GetOwner() override;

 private:
  TDataSet* FDataSet;
  TAutoCreateMode FAutoCreateMode = acExclusive;
};

class TDataSet : public TComponent {
  VCL_CLASS(TDataSet, TComponent)
 public:
  explicit TDataSet(TComponent* owner);
  ~TDataSet() override;
  // Closes (without events), leaves the data sources and frees the fields.
  void BeforeDestruction() override;
  // Opens a dataset that was set active while it was loading.
  void Loaded() override;

  // ---- Opening and state ----
  bool Active() const { return FState != dsInactive && FState != dsOpening; }
  void SetActive(bool value);
  void Open() { SetActive(true); }
  // Cancels a pending edit (with the cancel events) first.
  void Close() { SetActive(false); }
  TDataSetState State() const { return FState; }
  bool Bof() const { return FBOF; }
  bool Eof() const { return FEOF; }
  bool IsEmpty() const { return FRecordCount == 0; }
  bool Modified() const { return FModified; }
  bool CanModify() const { return GetCanModify(); }
  virtual bool IsSequenced() const { return true; }
  virtual bool IsUniDirectional() const { return false; }
  // Records in the current view, -1 when unknown.
  Integer RecordCount() const { return GetRecordCount(); }
  // One-based number of the current record, -1 when unknown (a new record).
  Integer RecNo() const { return GetRecNo(); }
  void SetRecNo(Integer value) { SetRecNoValue(value); }
  Integer RecordSize() const { return GetRecordSize(); }

  // ---- Navigation ----
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  // Moves up to distance records; returns the signed number moved and sets Bof/Eof at the ends.
  Integer MoveBy(Integer distance);
  bool FindFirst();
  bool FindLast();
  bool FindNext();
  bool FindPrior();
  bool Found() const { return FFound; }

  // ---- Bookmarks ----
  TBookmark Bookmark() const;
  void SetBookmark(const TBookmark& value) { GotoBookmark(value); }
  TBookmark GetBookmark() const { return Bookmark(); }
  // Raises SBookmarkNotFound for a bookmark the dataset does not know.
  void GotoBookmark(const TBookmark& bookmark);
  void FreeBookmark(TBookmark& bookmark) { bookmark.clear(); }
  // False for an empty bookmark and for records deleted or outside the current view.
  virtual bool BookmarkValid(const TBookmark& bookmark);
  // Order of two bookmarks in the current scan order (index and filter); empty ones first.
  virtual Integer CompareBookmarks(const TBookmark& a, const TBookmark& b);
  // Goes to the bookmark without scroll events and refills the buffers so that the record
  // lands on buffer row `bufferRow` as far as the records around it allow. False, without
  // moving, for a bookmark that is not valid.
  bool PositionAt(const TBookmark& bookmark, Integer bufferRow);

  // ---- Editing ----
  void Edit();
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  // Edit or insert state: the links push their text, then Post when modified, else Cancel.
  void CheckBrowseMode();
  // Asks the links to push pending editor text into the fields.
  void UpdateRecord();
  void Refresh();
  // Sets every field of the record being edited to Null.
  void ClearFields();
  void AppendRecord(std::initializer_list<Variant> values);
  void InsertRecord(std::initializer_list<Variant> values);
  // Positions the cursor of the descendant at the active record (after internal moves).
  void UpdateCursorPos();
  // Marks the cursor position as unknown, so that the next operation positions it again.
  void CursorPosChanged() { FCurrentRecord = -1; }
  // Refills the buffer window around the cursor; rmExact requires the current record to
  // exist, rmCenter puts it in the middle of the window.
  void Resync(TResyncMode mode);

  // ---- Controls ----
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return FDisableCount > 0; }

  // ---- Fields ----
  TFields* Fields() const { return FFields; }
  TFieldList* FieldList() const { return FFieldList; }
  Integer FieldCount() const { return FFields->Count(); }
  TFieldDefs* FieldDefs() const { return FFieldDefs; }
  TFieldOptions* FieldOptions() const { return FFieldOptions; }
  // Case-insensitive; full names ("Address.City") reach child fields; nil when missing.
  TField* FindField(const String& fieldName) const;
  // Raises "Field 'X' not found" (prefixed with the dataset's name).
  TField* FieldByName(const String& fieldName) const;
  TField* FieldByNumber(Integer fieldNo) const { return FFields->FieldByNumber(fieldNo); }
  // The fields named in a ";"-list, in its order; raises for an unknown name.
  void GetFieldList(std::vector<TField*>& list, const String& fieldNames) const;
  std::vector<TField*> GetFieldList(const String& fieldNames) const;
  // The field names, or the definitions' names when there are no field objects yet.
  void GetFieldNames(TStringsBase* list);
  // One name: the field's value; several ("A;B"): a variant array of their values.
  Variant FieldValues(const String& fieldNames) const { return GetFieldValue(fieldNames); }
  virtual Variant GetFieldValue(const String& fieldNames) const;
  void SetFieldValues(const String& fieldNames, const Variant& value);
  // True when the fields were created from the definitions at the last opening.
  bool DefaultFields() const { return FDefaultFields; }
  // Fields holds the top-level fields; child fields live in their object field's Fields and
  // in FieldList. GAP: false is kept, but Fields still holds the top-level fields only.
  bool ObjectView() const { return FObjectView; }
  void SetObjectView(bool value);
  bool AutoCalcFields() const { return FAutoCalcFields; }
  void SetAutoCalcFields(bool value) { FAutoCalcFields = value; }
  // Calculated and lookup fields of the bound field list (their value slots).
  Integer CalcFieldsSize() const { return FCalcFieldsSize; }

  // The field's value in the native layout (Fields.h); false for Null. buffer may be nil.
  virtual bool GetFieldData(TField* field, void* buffer);
  // Stores a native value (nil: Null) into the record that the state selects.
  virtual void SetFieldData(TField* field, const void* buffer);
  // Stores a lookup's value into the record being calculated as it is, where nothing could tell
  // that the field's value setters were skipped; false leaves it to the setters.
  virtual bool StoreCalculatedValue(TField* field, const Variant& value) { return false; }
  // A stream on a blob field's content; the caller frees it (writing is kept when it is freed).
  virtual TStream* CreateBlobStream(TField* field, TBlobStreamMode mode);
  // The first bytes of a blob or memo field's value in the record the state selects, at most
  // maxBytes and never part of a character (the whole value when shorter): what a cell can
  // show of a text of megabytes, without copying all of it where the dataset can avoid that.
  virtual String BlobPrefix(TField* field, size_t maxBytes);
  // The first bytes of a value as BlobPrefix gives them.
  static String PrefixOf(std::string_view bytes, size_t maxBytes);

  // ---- Search ----
  // Finds the first record (scan order, current filter) whose key fields match; moves only
  // when found. A Null key matches only a Null field; all-Null keys find nothing.
  virtual bool Locate(const String& keyFields, const Variant& keyValues, TLocateOptions options);
  // The result fields' values (a variant array for several) of the first matching record,
  // without moving; Null when none matches.
  virtual Variant Lookup(const String& keyFields, const Variant& keyValues,
                         const String& resultFields);
  // Visits every record of the view (scan order, current filter) without moving: while visit
  // runs, the fields read the visited record. Stops when visit answers false. For caches that
  // would otherwise call Lookup once per key.
  void ScanRecords(const std::function<bool()>& visit);
  // Visits the records of the bookmarks in the list's order, as ScanRecords visits the view:
  // the cursor does not move, the data links hear nothing, and while visit runs (given the
  // bookmark's index) the fields read the visited record. Bookmarks the dataset does not know
  // (deleted records, records outside the view) are skipped, as RefilterRecords skips them.
  // Stops when visit answers false. For work over a selection of records, such as its totals.
  void ScanBookmarks(const TBookmarkArray& bookmarks, const std::function<bool(size_t index)>& visit);
  // One field's values over the view (bookmarks nil) or over the records of the bookmarks
  // (unknown ones left out), read where the dataset keeps its records (FieldValues.h): no
  // cursor move, no Variants. False where the dataset cannot (the base never can): the caller
  // walks the records instead.
  virtual bool ReadFieldValues(TField* field, TFieldValues& values, const TBookmarkArray* bookmarks = nullptr);
  // The bookmarks of the view's records in scan order, made where the dataset keeps its records
  // (no cursor move); false where it cannot (the base never can). With places, only those of the
  // records at these places of the view (0-based), in the order given; false for a place past
  // the view's end.
  virtual bool ReadViewBookmarks(TBookmarkArray& bookmarks, const std::vector<uint32_t>* places = nullptr);
  // Whether every bookmark names a record of the view and the list follows the scan order
  // (CompareBookmarks), told in one pass where the dataset keeps its records, without a copy
  // per bookmark; false also where the dataset cannot tell so (the base never can). A list
  // found so needs no dropping nor sorting before a pass over it.
  virtual bool BookmarksInScanOrder(const TBookmarkArray& bookmarks);
  // Tests the records of the bookmarks again against the filter (and a detail's range), those
  // shown and those the filter hides alike, and shows, hides or moves each in the scan order;
  // no other record is tested. For a change the filter depends on but cannot see, such as rows
  // of a tree hidden below a closed parent. `change`, when given, first runs for each record
  // (its index in bookmarks) while the fields read that record, and may set the fields whose
  // values the dataset keeps itself (ChangesInPlace); unknown bookmarks are skipped. The
  // current record stays current while it shows, else the one after it (before it at the
  // end), on the same buffer row; the links get one deDataSetChange, no scroll events.
  // Descendants without a view of their own (filtering as they read) edit and post each record
  // they can reach and read the buffers again.
  virtual void RefilterRecords(const TBookmarkArray& bookmarks,
                               const std::function<void(size_t index)>& change = {});
  // The same for changes known as columns: each field's values (TFieldWrite) go into their
  // records in place, then the records of the bookmarks are tested again as RefilterRecords
  // tests them. One write per field instead of a change per record, for changes to many
  // records. False, with nothing written, where the dataset cannot (the base never can; a
  // field that does not change in place, has OnValidate or OnChange, or would refuse or alter
  // a value): the caller takes RefilterRecords with a change.
  virtual bool WriteFieldValues(const TBookmarkArray& bookmarks, const std::vector<TFieldWrite>& writes);
  // Whether RefilterRecords' change may set the field: its values live in this dataset only.
  virtual bool ChangesInPlace(const TField* field) const;

  // A value the dataset's store holds for the field in the active record that the field's type
  // cannot take (a date beyond the calendar, an integer too wide for the field, a text in a
  // number column): the field reads as Null, shows SUnreadableValueText with the stored text,
  // is no missing required value, and stays as stored unless the user sets the field. False
  // (the base always) for every other value.
  virtual bool UnreadableValue(const TField* field, String& storedText) const;
  // How many records hold such a value of the field (the base: none).
  virtual Integer UnreadableValueCount(const TField* field) const;

  // Whether a field value matches a key value of Locate: a Null key only a Null value;
  // caseInsensitive and partial (prefix) apply to texts; other values compare by value.
  static bool KeyValueMatches(const Variant& fieldValue, const Variant& keyValue,
                              bool caseInsensitive, bool partial);
  // The key values as one value per key field (raises for a count that does not fit).
  static std::vector<Variant> KeyValueList(const Variant& keyValues, size_t fieldCount);

  // ---- Filtering ----
  const String& Filter() const { return FFilterText; }
  void SetFilter(const String& value) { SetFilterText(value); }
  bool Filtered() const { return FFiltered; }
  TFilterOptions FilterOptions() const { return FFilterOptions; }
  const TFilterRecordEvent& OnFilterRecord() const { return FOnFilterRecord; }
  virtual void SetFilterText(const String& value);
  virtual void SetFiltered(bool value);
  virtual void SetFilterOptions(TFilterOptions value);
  virtual void SetOnFilterRecord(const TFilterRecordEvent& value);
  // A test of all the records of a filter pass at once (filtering switched on, the view made
  // again), run before Filter and OnFilterRecord where the dataset keeps its records in memory
  // (FieldValues.h: TFilterCandidates). Only a companion of OnFilterRecord that answers as it
  // would, in less time: records tested one by one (a posted record, RefilterRecords) and other
  // datasets go through OnFilterRecord alone. Setting it tests nothing again.
  const TFilterRecordsEvent& OnFilterRecords() const { return FOnFilterRecords; }
  void SetOnFilterRecords(const TFilterRecordsEvent& value) { FOnFilterRecords = value; }
  // Whether numbers in Filter texts may also use the locale's decimal separator
  // (FormatSettings.DecimalSeparator), as the filters of the client and BDE dataset families
  // do; "." is read in any case. With "," as the separator a digit after it belongs to the
  // number: "IN (1,5, 2,5)" lists 1.5 and 2.5, and "IN (1,2)" is the one number 1.2.
  bool FilterLocaleDecimalSeparator() const { return FFilterLocaleDecimalSeparator; }
  virtual void SetFilterLocaleDecimalSeparator(bool value);

  // ---- Nested datasets ----
  // The parent's dataset field whose records this dataset shows (nil: none); see
  // TDataSetField. Set it while this dataset is closed.
  TDataSetField* DataSetField() const { return FDataSetField; }
  void SetDataSetField(TDataSetField* value);
  // The dataset that holds DataSetField (nil: none).
  TDataSet* ParentDataSet() const;
  // The datasets that show the records of this dataset's dataset fields now.
  std::vector<TDataSet*> NestedDataSets() const;

  // ---- Data sources ----
  bool IsLinkedTo(TDataSource* dataSource) const;
  // The data source of a detail dataset's master (nil: none).
  virtual TDataSource* DataSource() const { return nullptr; }

  // Sends a data event to the dataset's own bookkeeping and then to its data sources.
  virtual void DataEvent(TDataEvent event, NativeInt info);

  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
  TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
  TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
  TDataSetNotifyEvent BeforeRefresh, AfterRefresh;
  TDataSetNotifyEvent OnCalcFields, OnNewRecord;
  TDataSetErrorEvent OnEditError, OnPostError, OnDeleteError;

 protected:
  friend class TDataSource;
  friend class TDataLink;
  friend class TField;
  friend class TFields;
  friend class TFieldDefs;
  friend class TIndexDefs;
  friend class TFieldList;
  friend class TDataSetField;

  // ---- Nested datasets (descendants) ----
  // A new, closed dataset for the records of a dataset field of this dataset (nil: this class
  // keeps none). The field owns it.
  virtual TDataSet* CreateNestedDataSet(TDataSetField* field) { return nullptr; }
  // The parent's current record changed (it scrolled, was refreshed, cancelled, inserted):
  // show its records.
  virtual void ParentChanged() {}
  // Puts the parent into edit state before this nested dataset changes its records.
  void CheckParentState();

  // ---- The record-buffer protocol (descendants) ----
  virtual TRecordBuffer AllocRecordBuffer() { return nullptr; }
  virtual void FreeRecordBuffer(TRecordBuffer& buffer) { buffer = nullptr; }
  // Reads the current, next or prior record into the buffer. With doCheck errors raise;
  // without it they give grError.
  virtual TGetResult GetRecord(TRecordBuffer buffer, TGetMode getMode, bool doCheck) = 0;
  virtual Integer GetRecordSize() const { return 0; }
  virtual void InternalInitRecord(TRecordBuffer buffer) {}
  // InternalInitRecord, ClearCalcFields and the inserted flag.
  virtual void InitRecord(TRecordBuffer buffer);
  virtual void ClearCalcFields(TRecordBuffer buffer) {}
  // data has BookmarkSize() bytes.
  virtual void GetBookmarkData(TRecordBuffer buffer, Byte* data) const {}
  virtual void SetBookmarkData(TRecordBuffer buffer, const Byte* data) {}
  virtual TBookmarkFlag GetBookmarkFlag(TRecordBuffer buffer) const { return bfCurrent; }
  virtual void SetBookmarkFlag(TRecordBuffer buffer, TBookmarkFlag value) {}
  virtual void InternalGotoBookmark(const Byte* bookmark) {}
  // Reads the record of the bookmark into the buffer for ScanBookmarks, leaving the
  // descendant's cursor anywhere; false, without reading, for a bookmark that is not valid. The
  // base goes through BookmarkValid, InternalGotoBookmark and GetRecord(gmCurrent).
  virtual bool ReadBookmarkRecord(const TBookmark& bookmark, TRecordBuffer buffer);
  virtual void InternalSetToRecord(TRecordBuffer buffer) {}
  virtual void InternalFirst() {}
  virtual void InternalLast() {}
  virtual void InternalOpen() = 0;
  virtual void InternalClose() = 0;
  virtual bool IsCursorOpen() const = 0;
  virtual void InternalInitFieldDefs() = 0;
  // Called inside a catch block for errors that must not escape (filter scans); the default
  // passes the error to the DataSetExceptionHandler hook, or lets it go on without one.
  virtual void InternalHandleException();
  virtual void InternalEdit() {}
  virtual void InternalInsert() {}
  // The base checks required fields.
  virtual void InternalPost();
  virtual void InternalCancel() {}
  virtual void InternalDelete() {}
  virtual void InternalAddRecord(TRecordBuffer buffer, bool append) {}
  virtual void InternalRefresh() {}
  virtual Integer GetRecordCount() const { return -1; }
  virtual Integer GetRecNo() const { return -1; }
  virtual void SetRecNoValue(Integer value) {}
  virtual bool GetCanModify() const { return true; }
  virtual bool FindRecord(bool restart, bool goForward);
  // Called when the field definitions change.
  virtual void DefChanged(TObject* sender) {}
  // Refreshes index definitions (datasets that have them).
  virtual void UpdateIndexDefs() {}
  virtual void DoOnNewRecord();
  virtual void DoOnCalcFields();
  // ClearCalcFields (outside internal calculation), lookup values, OnCalcFields.
  virtual void CalculateFields(TRecordBuffer buffer);
  virtual void SetBufferCount(Integer value);

  virtual void DoBeforeOpen() { if (BeforeOpen) BeforeOpen(this); }
  virtual void DoAfterOpen() { if (AfterOpen) AfterOpen(this); }
  virtual void DoBeforeClose() { if (BeforeClose) BeforeClose(this); }
  virtual void DoAfterClose() { if (AfterClose) AfterClose(this); }
  virtual void DoBeforeInsert() { if (BeforeInsert) BeforeInsert(this); }
  virtual void DoAfterInsert() { if (AfterInsert) AfterInsert(this); }
  virtual void DoBeforeEdit() { if (BeforeEdit) BeforeEdit(this); }
  virtual void DoAfterEdit() { if (AfterEdit) AfterEdit(this); }
  virtual void DoBeforePost() { if (BeforePost) BeforePost(this); }
  virtual void DoAfterPost() { if (AfterPost) AfterPost(this); }
  virtual void DoBeforeCancel() { if (BeforeCancel) BeforeCancel(this); }
  virtual void DoAfterCancel() { if (AfterCancel) AfterCancel(this); }
  virtual void DoBeforeDelete() { if (BeforeDelete) BeforeDelete(this); }
  virtual void DoAfterDelete() { if (AfterDelete) AfterDelete(this); }
  virtual void DoBeforeScroll() { if (BeforeScroll) BeforeScroll(this); }
  virtual void DoAfterScroll() { if (AfterScroll) AfterScroll(this); }
  virtual void DoBeforeRefresh() { if (BeforeRefresh) BeforeRefresh(this); }
  virtual void DoAfterRefresh() { if (AfterRefresh) AfterRefresh(this); }

  void Notification(TComponent* component, TOperation operation) override;

  // ---- Services for descendants ----
  void CheckActive() const;
  // Raises the open-dataset error when active.
  void CheckInactive() const;
  void CheckCanModify() const;
  // Creates default fields for the definitions that have no field yet.
  virtual void CreateFields();
  // Frees the default fields; persistent ones stay.
  virtual void DestroyFields();
  // Connects fields to definitions (FieldNo), numbers calculated slots, binds lookups.
  void BindFields(bool binding);
  // Builds definitions from persistent data fields when there are none.
  void InitFieldDefsFromFields();
  // Runs InternalInitFieldDefs (the definitions' Update calls it).
  virtual void InitFieldDefs();
  // Switches to a temporary state without data events; returns the state to restore.
  TDataSetState SetTempState(TDataSetState value);
  void RestoreState(TDataSetState value);
  // Calculates the calculated and lookup fields of the buffer (in dsCalcFields).
  void GetCalcFields(TRecordBuffer buffer);
  // Runs OnCalcFields in dsInternalCalc for the buffer when there are internal-calculated
  // fields (descendants call it while posting).
  virtual void RefreshInternalCalcFields(TRecordBuffer buffer);
  bool HasInternalCalcFields() const { return FInternalCalcFields; }
  void SetState(TDataSetState value);
  void SetModified(bool value) { FModified = value; }
  void SetBookmarkSize(Integer value) { FBookmarkSize = value; }
  Integer BookmarkSize() const { return FBookmarkSize; }

  // The buffer window.
  Integer BufferCount() const { return FBufferCount; }
  // Records held in the window.
  Integer BufferedRecords() const { return FRecordCount; }
  Integer ActiveRecord() const { return FActiveRecord; }
  Integer CurrentRecord() const { return FCurrentRecord; }
  // The current record's buffer; nil when the active row lies outside the filled window.
  TRecordBuffer ActiveBuffer() const;
  // The buffer whose calculated fields are being computed.
  TRecordBuffer CalcBuffer() const { return FCalcBuffer; }
  // The spare buffer after the filled ones.
  TRecordBuffer TempBuffer() const { return FBuffers.empty() ? nullptr : FBuffers[FRecordCount]; }
  TRecordBuffer Buffers(Integer index) const { return FBuffers[index]; }
  // The record under test while filtering (state dsFilter).
  TRecordBuffer FilterBuffer() const { return FFilterBuffer; }
  void SetFilterBuffer(TRecordBuffer value) { FFilterBuffer = value; }
  // The buffer field operations use in the current state (see StateRecordBuffer in the
  // implementation): browse the active one (nil when empty), edit and insert the active one,
  // calculation the calc buffer, filter the filter buffer.
  TRecordBuffer StateRecordBuffer() const;

  void ClearBuffers();
  void ActivateBuffers();
  bool GetNextRecord();
  bool GetPriorRecord();
  Integer GetNextRecords();
  Integer GetPriorRecords();
  void SetCurrentRecord(Integer index);
  // Moves the buffer at curIndex to newIndex; the ones in between shift by one.
  void MoveBuffer(Integer curIndex, Integer newIndex);
  void UpdateBufferCount();

  // The opening of every LocateRecord: brings the dataset to browse mode, resolves the key
  // fields (raising for unknown ones) and gives one key value per field. False when every key
  // is Null: such a search finds nothing.
  bool PrepareLocate(const String& keyFields, const Variant& keyValues, std::vector<TField*>& fields,
                     std::vector<Variant>& keys);
  // Scans the view from the first record for one whose key fields match; leaves the
  // descendant's cursor on it (true) or nowhere in particular (false). Does not move the
  // buffers; calls CursorPosChanged.
  virtual bool LocateRecord(const String& keyFields, const Variant& keyValues,
                            TLocateOptions options);

 private:
  void OpenCursor();
  void CloseCursor();
  // Puts "Opening <name>: " before the message of an error that stopped the dataset opening.
  void NameOpenFailure(Exception& e) const;
  void DoInternalOpen();
  void FreeBuffers();
  void BeginInsertAppend();
  void EndInsertAppend();
  void UpdateCalcFields();
  // Fields were added, removed or moved: the flat list and what is known of it are stale.
  void FieldListChanged();
  void CheckOperation(void (TDataSet::*operation)(), const TDataSetErrorEvent& errorEvent);
  void CheckRequiredFields();
  // Resync keeping the current record on buffer row `row` when the records allow it.
  void ResyncAt(TResyncMode mode, Integer row);
  // First and Last: refills the buffers from one end of the records; the end's flag (FBOF or
  // FEOF) is set even when filling fails.
  template <typename Fill>
  void ScrollToEnd(bool& endFlag, Fill fill);
  // The walk of ScanRecords and ScanBookmarks: `next` reads the next record to visit into the
  // spare buffer (false: none left); the fields read it while visit runs.
  template <typename ReadNext, typename VisitRecord>
  void ScanInSpareBuffer(ReadNext next, VisitRecord visit);
  // Reads a record into the spare buffer after the buffered ones; false at the end of the
  // records. At the end and on an error the cursor position is marked lost.
  bool FetchIntoSpareBuffer(TGetMode mode);
  // Runs CalculateFields for the buffer in a temporary state (dsCalcFields or dsInternalCalc).
  void CalculateFieldsIn(TDataSetState state, TRecordBuffer buffer);
  // Sends a data event while another error is on its way; errors of the links are dropped.
  void NotifyAfterFailure(TDataEvent event, NativeInt info) noexcept;
  // Keeps a link's out-of-window ActiveRecord from reaching the buffer arithmetic.
  void NormalizeActiveRecord();
  void AddDataSource(TDataSource* dataSource);
  void RemoveDataSource(TDataSource* dataSource);
  void InsertRecordValues(std::initializer_list<Variant> values, bool append);

  TFields* FFields = nullptr;
  TFieldList* FFieldList = nullptr;
  TDataSetField* FDataSetField = nullptr;
  mutable int FHasDataSetFields = -1;  // whether FieldList holds dataset fields; -1: not known
  TFieldDefs* FFieldDefs = nullptr;
  TFieldOptions* FFieldOptions = nullptr;
  std::vector<TDataSource*> FDataSources;

  std::vector<TRecordBuffer> FBuffers;  // FBufferCount + 1 while open
  TRecordBuffer FCalcBuffer = nullptr;   // not owned: one of the buffers, while calculating
  TRecordBuffer FFilterBuffer = nullptr;
  Integer FBufferCount = 0;
  Integer FRecordCount = 0;
  Integer FActiveRecord = 0;
  Integer FCurrentRecord = -1;
  Integer FBookmarkSize = 0;
  Integer FCalcFieldsSize = 0;

  TDataSetState FState = dsInactive;
  bool FBOF = true;
  bool FEOF = true;
  bool FModified = false;
  bool FFound = false;
  bool FStreamedActive = false;
  bool FInternalOpenComplete = false;
  bool FDefaultFields = false;
  bool FAutoCalcFields = true;
  bool FInternalCalcFields = false;
  bool FObjectView = true;

  Integer FDisableCount = 0;
  Integer FTempStateCount = 0;  // temporary states send no data events
  TDataSetState FDisableState = dsInactive;
  TDataEvent FEnableEvent = deDataSetChange;

  String FFilterText;
  bool FFiltered = false;
  TFilterOptions FFilterOptions;
  bool FFilterLocaleDecimalSeparator = false;
  TFilterRecordEvent FOnFilterRecord;
  TFilterRecordsEvent FOnFilterRecords;
};

// Receives errors that a dataset must not let escape (filter and search scans); called inside
// the catch block. Without a handler the error goes on to the caller.
extern std::function<void(TDataSet* dataSet)> DataSetExceptionHandler;

}  // namespace vcl
