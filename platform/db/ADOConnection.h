// TADOConnection: one SQLite database for a group of ADO datasets.
//
// ConnectionString names the database: either a bare file name (or ":memory:"), or
// "name=value" pairs separated by ";" (values may be quoted with " or '):
//   Data Source   the file, or ":memory:" (also "Database")
//   Mode          ReadWrite (the file must exist; the default), Read, or Create (made when
//                 missing)
//   Busy Timeout  milliseconds to wait for a lock held by another connection (default 5000)
// Other names (a Provider, for example) are ignored.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/Component.h"

namespace vcl {

class TCustomADODataSet;
class TStringsBase;

// One column of a table as its schema declares it.
struct TADOTableColumn {
  String Name;
  String Type;
  bool NotNull = false;
  bool HasDefault = false;
  Integer KeyPosition = 0;  // 1-based position in the primary key, 0 outside it
};

class TADOConnection : public TComponent {
  VCL_CLASS(TADOConnection, TComponent)
 public:
  explicit TADOConnection(TComponent* owner);
  ~TADOConnection() override;
  // Closes the datasets and the connection, and detaches the datasets.
  void BeforeDestruction() override;
  // Connects when Connected was read as true.
  void Loaded() override;

  const String& ConnectionString() const { return FConnectionString; }
  // Closes an open connection first.
  void SetConnectionString(const String& value);
  bool Connected() const { return FDatabase != nullptr; }
  void SetConnected(bool value);
  void Open() { SetConnected(true); }
  // Closes the datasets that use the connection, then the database.
  void Close() { SetConnected(false); }

  // The parts of ConnectionString.
  String DataSourceName() const;
  TSQLiteOpenMode OpenMode() const;
  Integer BusyTimeout() const;

  // ---- Transactions (nested ones are savepoints) ----
  // Returns the new nesting level.
  Integer BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  bool InTransaction() const { return FTransactionLevel > 0; }
  Integer TransactionLevel() const { return FTransactionLevel; }

  // Runs a command that returns no rows; the values are bound to its placeholders in order
  // (":name" placeholders by position of first appearance, or "?"). Returns the rows changed.
  Integer Execute(const String& commandText, const std::vector<Variant>& parameters = {});
  // User tables (and views), sorted by name.
  void GetTableNames(TStringsBase* list, bool systemTables = false);
  void GetFieldNames(const String& tableName, TStringsBase* list);

  Integer DataSetCount() const { return static_cast<Integer>(FDataSets.size()); }
  TCustomADODataSet* DataSets(Integer index) const { return FDataSets[static_cast<size_t>(index)]; }

  // The open database; connects first when needed (raises EDatabaseError when it cannot).
  TSQLiteDatabase& Database();
  // The open database, ready for a change: raises when its file was deleted or replaced; a file
  // that was read-only when the connection opened it is opened again, as it may be writable now.
  TSQLiteDatabase& DatabaseForWriting();
  // The columns of a table (empty for an unknown one); kept until the schema changes.
  const std::vector<TADOTableColumn>& TableColumns(const String& tableName);

  TNotifyEvent BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;

 private:
  friend class TCustomADODataSet;
  void AttachDataSet(TCustomADODataSet* dataSet);
  void DetachDataSet(TCustomADODataSet* dataSet);
  String Part(const String& name) const;
  void Disconnect();
  // Prepared statements of closed cursors are kept for the next open of the same text, so that
  // reopening a query costs no parse. Take returns nil when none is idle.
  std::unique_ptr<TSQLiteStatement> TakeStatement(const String& sql);
  void ReturnStatement(std::unique_ptr<TSQLiteStatement> statement);

  String FConnectionString;
  std::unique_ptr<TSQLiteDatabase> FDatabase;
  std::unique_ptr<TSQLiteStatement> FSchemaVersion;
  std::vector<std::unique_ptr<TSQLiteStatement>> FIdleStatements;  // oldest first
  Int64 FCachedSchemaVersion = -1;
  std::map<String, std::vector<TADOTableColumn>> FTableColumns;  // by upper-cased name
  std::vector<TCustomADODataSet*> FDataSets;
  Integer FTransactionLevel = 0;
  bool FStreamedConnected = false;
};

}  // namespace vcl
