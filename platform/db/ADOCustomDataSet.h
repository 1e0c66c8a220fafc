// TCustomADODataSet: the records of an SQL command on SQLite, kept in the memory engine.
//
// CursorLocation clUseClient fetches every row when the dataset opens; Sort then re-sorts
// them in memory without running the command again. clUseServer steps rows from SQLite as the
// cursor moves, so the first records show without fetching the rest (RecordCount is -1 until
// the last row was read; Last, Locate and a posted insert read everything). Until its last row
// is read a server cursor holds SQLite's read lock, so in a rollback-journal database other
// connections cannot commit meanwhile (their writes wait, then raise "database is locked").
//
// Editing is written back when every data column comes from one table that has a primary key
// and the key columns are in the result (to the view the command reads them through when that
// view has triggers, so that they run; SQLite counts no row such a trigger writes, so whether it
// wrote is read from the view): Post runs a parameterised INSERT or UPDATE (only the
// changed columns) and Delete a DELETE, each inside a savepoint, and the values the database
// stored (defaults, generated keys; after an update only the changed and generated columns, so
// that other values, however large or unreadable, are never read again) come back into the
// record. A write counts as done only when the database reports a changed row: a table turned
// into a view by another program raises and keeps the record in its editing state. A failing write raises
// EDatabaseError with SQLite's message (after what it means for the user, for a lock, a read-only
// file or folder or a full disk) and leaves the record and the state as they were. A database
// file that another program deleted or replaced while it was open is reported when the dataset
// opens, refreshes or writes, and nothing is read from or written to the old file.
// Other results are read-only.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/db/ADOConnection.h"
#include "platform/db/ADOFieldMapping.h"
#include "platform/db/ADOParameters.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/TypInfo.h"

namespace vcl {

// Texts of the errors of writing a record back (translatable): the row to change or delete is
// gone, an insert the database took without storing a row (table name), and a record whose
// stored key its field cannot read (what was not done, field, stored text, table name), a key
// that more than one row holds (what, how many rows, table name), a view that does not show a
// change its triggers were given (what, view name).
extern String SRecordNotFoundForWriting;
extern String SRecordNotAdded;
extern String SRecordKeyUnreadable;
extern String SRecordKeyNotUnique;
extern String SRecordChangeNotShown;

enum TCursorLocation { clUseServer, clUseClient };
VCL_ENUM(TCursorLocation, clUseServer, clUseClient)

enum TCommandType { cmdUnknown, cmdText, cmdTable, cmdStoredProc, cmdFile, cmdTableDirect };
VCL_ENUM(TCommandType, cmdUnknown, cmdText, cmdTable, cmdStoredProc, cmdFile, cmdTableDirect)

class TCustomADODataSet : public TMemoryDataSet {
  VCL_CLASS(TCustomADODataSet, TMemoryDataSet)
 public:
  explicit TCustomADODataSet(TComponent* owner);
  ~TCustomADODataSet() override;

  TADOConnection* Connection() const { return FConnection; }
  void SetConnection(TADOConnection* value);
  // Only while the dataset is closed.
  TCursorLocation CursorLocation() const { return FCursorLocation; }
  void SetCursorLocation(TCursorLocation value);
  const String& CommandText() const { return FCommandText; }
  // Closes an open dataset.
  virtual void SetCommandText(const String& value);
  TCommandType CommandType() const { return FCommandType; }
  void SetCommandType(TCommandType value);
  TParameters* Parameters() const { return FParameters; }
  void SetParameters(TParameters* value);
  // Whether changing the command text rebuilds Parameters from its ":name" placeholders.
  bool ParamCheck() const { return FParamCheck; }
  void SetParamCheck(bool value) { FParamCheck = value; }

  // "field [ASC|DESC], ..." (names in [brackets] when they hold blanks). On an open client
  // cursor the records are re-sorted at once, keeping the current record; a field the
  // dataset lacks, a bad direction or a server cursor raise EDatabaseError and change
  // nothing. "" restores the order of the command.
  const String& Sort() const { return FSort; }
  void SetSort(const String& value);
  // Sort with ";" between the fields.
  const String& IndexFieldNames() const { return FIndexFieldNames; }
  void SetIndexFieldNames(const String& value) override;

  // The names the fields of a statement's records get, found by preparing the statement without
  // running it, so the dataset may be closed: the command's own statement when sql is empty.
  // Connects when needed; raises EDatabaseError for a statement SQLite cannot prepare.
  std::vector<String> PreparedFieldNames(const String& sql = String());

  // Runs the command again (closes and opens), returning to the record with the same key
  // when the dataset has one.
  void Requery();
  // Whether posted changes are written to the database.
  bool Updatable() const { return !FUpdateTable.empty(); }
  // The table changes are written to ("" for a read-only result).
  const String& UpdateTableName() const { return FUpdateTable; }

  // A server cursor reads them once its last row is fetched.
  bool ReadFieldValues(TField* field, TFieldValues& values, const TBookmarkArray* bookmarks = nullptr) override;
  bool ReadViewBookmarks(TBookmarkArray& bookmarks, const std::vector<uint32_t>* places = nullptr) override;

 protected:
  // The statement the dataset runs; raises for a command SQLite cannot run.
  virtual String SelectSQL() const;
  // With a master (DataSource): parameters named like the master's fields take its current
  // values and the command runs again; MasterFields restricts the rows as for every memory
  // dataset.
  void MasterChanged() override;
  // Closes the dataset when the command changes (descendants call it).
  void CommandChanged();

  void InternalOpen() override;
  void InternalClose() override;
  void InternalInitFieldDefs() override;
  TGetResult GetRecord(TRecordBuffer buffer, TGetMode getMode, bool doCheck) override;
  void InternalLast() override;
  void InternalRefresh() override;
  Integer GetRecordCount() const override;
  void SetRecNoValue(Integer value) override;
  bool LocateRecord(const String& keyFields, const Variant& keyValues, TLocateOptions options) override;
  std::vector<TSortKey> OpeningSortKeys() const override;
  // Nested records are kept in a plain memory dataset (SQLite has no such columns).
  TDataSet* CreateNestedDataSet(TDataSetField* field) override;
  bool GetCanModify() const override;
  // Computed columns and internal-calculated fields; never a column of a table.
  bool ColumnChangesInPlace(Integer column) const override;
  void StoredValueWritten(TField* field) override;
  void InternalEdit() override;
  void InternalInsert() override;
  void InternalCancel() override;
  void InternalPost() override;
  void InternalDelete() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TADOConnection;
  struct TKeyColumn {
    TField* Field;
    String Column;
  };
  TADOConnection& CheckConnection() const;
  // Raises why an UPDATE or DELETE statement (the record "changed", "deleted"; the changed fields
  // and their columns) wrote no row; returns when the target is a view that shows the change.
  void CheckNothingWritten(TSQLiteDatabase& database, bool view, const char* statement, const char* what,
                           const std::vector<TField*>& changed, const std::vector<String>& columns);
  // Whether the table written to has a row with the active record's key.
  bool KeyFound(TSQLiteDatabase& database, bool oldValues);
  // For a view with triggers on the statement ("UPDATE", "DELETE"), whose writes SQLite does not
  // count, the record is looked for before the write (raises when it is gone); false otherwise.
  bool CheckViewShowsRecord(TSQLiteDatabase& database, const char* statement, bool oldValues);
  bool ViewShowsChange(TSQLiteDatabase& database, const std::vector<TField*>& changed, const std::vector<String>& columns);
  // Raises when a key field of the active record holds a stored value its type cannot take: the
  // key reads as Null and would find no row, or another row (the record "changed", "deleted").
  void CheckKeyReadable(const char* what);
  // Gives the parameters named like the master's fields its values; false when none is.
  bool AssignMasterParams();
  // Prepares and binds the command and steps to its first row.
  std::unique_ptr<TSQLiteStatement> PrepareStatement();
  // Hands a statement back to the connection for reuse (or frees it); leaves it nil.
  void ReleaseStatement(std::unique_ptr<TSQLiteStatement>& statement);
  // FieldDefs from the statement's columns; finds the table edits are written to.
  void DescribeColumns(TSQLiteStatement& statement, bool rowReady);
  // Reads up to count more rows (all when count < 0) and puts them in the scan order.
  void FetchRows(Int64 count);
  void FetchAll() { FetchRows(-1); }
  bool MoreRows() const;
  std::vector<TSortKey> SortKeysOf(const String& text) const;
  void ApplySort(const String& text);
  TField* FieldOfColumn(Integer column) const;
  Int64 BatchSize() const;
  // The row of the memory table the active record shows.
  TRowId ActiveRow();
  // Binds the active record's key from index on: as the database stored it when that differs
  // from what its fields bind, else the fields' values (the old ones while editing).
  void BindKey(TSQLiteStatement& statement, Integer index, bool oldValues);
  void BindKeyColumn(TSQLiteStatement& statement, Integer index, size_t key, bool oldValues);
  // Whether the key columns of the statement's row from column first on read into their fields
  // as values that bind back exactly; when not, key gets them as stored.
  bool StoredKeyOf(const TSQLiteStatement& statement, Integer first, std::vector<TSQLiteStoredValue>& key) const;
  // Raises that a write found more rows than its record's (rolled back by the savepoint).
  [[noreturn]] void SeveralRowsFound(Int64 rows, const char* what);
  String KeyCondition() const;
  String ReturningClause(bool inserting, std::vector<TField*>& fields) const;
  static std::vector<Variant> ReturnedValues(const TSQLiteStatement& statement, const std::vector<TField*>& fields);
  void WriteReturnedValues(const std::vector<Variant>& values, const std::vector<TField*>& fields);
  void ReadBackWorkedOutColumns(TSQLiteDatabase& database);
  void SetFieldVariant(TField* field, const Variant& value);
  template <class F>
  void InSavepoint(F&& action);

  TADOConnection* FConnection = nullptr;
  TCursorLocation FCursorLocation = clUseClient;
  String FCommandText;
  TCommandType FCommandType = cmdText;
  TParameters* FParameters;
  bool FParamCheck = true;
  String FSort;
  String FIndexFieldNames;

  std::unique_ptr<TSQLiteStatement> FStatement;
  bool FRowReady = false;  // FStatement holds a stepped row not yet stored
  std::vector<TADOColumnLoader> FLoaders;
  std::vector<TSQLiteCell> FCells;  // the row being read
  Int64 FFetched = 0;

  String FUpdateTable;
  std::vector<String> FColumnOrigins;  // per field definition: the table column, "" for none
  std::vector<bool> FLocalColumns;     // per field definition: its values live in the records alone
  Integer FCommandColumns = 0;         // the field definitions read from the command
  std::vector<TKeyColumn> FKeyColumns;
  std::vector<Integer> FKeyDefs;       // the field definitions of the primary key (while opening)
  std::vector<bool> FChanged;          // per field definition: set during this edit
  std::vector<bool> FGeneratedColumns; // per field definition: a column the table computes
  // Per row whose key its fields do not read back exactly (a blob in a text key, a text with a
  // NUL, a date in another form): the key columns as stored, so that a write finds that row.
  std::unordered_map<TRowId, std::vector<TSQLiteStoredValue>> FStoredKeys;
};

}  // namespace vcl
