/*
 * Keeps one SQLite database handle opened from an ADO-style connection string and serves the data
 * sets attached to it. The string is parsed again on each lookup, which gives the file, the open
 * mode and the busy timeout. SetConnected opens and closes the handle with its event hooks, and
 * while loading it defers the request to Loaded. Database() connects on first use, and writing
 * commands may swap a handle that was opened read-only. Idle prepared statements and per-table
 * column lists are cached against the handle and dropped whenever it goes, and transactions nest
 * through numbered savepoints.
 */
#include "platform/db/ADOConnection.h"

#include <algorithm>
#include <iterator>

#include "platform/db/ADOCustomDataSet.h"
#include "platform/rtl/StringList.h"

namespace vcl {

namespace {

// The "name=value" items of a connection string; quotes protect ";" inside values.
std::vector<std::pair<String, String>> ConnectionItems(const String& text) {
  // Items without "=" are dropped. For example, `Data Source="a;b.db"; Mode=Read` gives ("Data
  // Source", "a;b.db") and ("Mode", "Read"). An unclosed quote runs to the end of the text.
  std::vector<std::pair<String, String>> items;
  String item;
  char quote = 0;
  auto flush = [&] {
    const size_t equals = item.find('=');
    if (equals != String::npos) {
      String value = Trim(item.substr(equals + 1));
      // Only one pair of matching outer quotes is removed. The quote characters were kept in the
      // item so that this step can see them.
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      items.emplace_back(Trim(item.substr(0, equals)), value);
    }
    item.clear();
  };
  for (char c : text) {
    if (quote) {
      // Quote characters fall through and are appended, so the ';' test only ever sees text
      // outside quotes.
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      flush();
      continue;
    }
    item += c;
  }
  flush();
  return items;
}

}  // namespace

TADOConnection::TADOConnection(TComponent* owner) : TComponent(owner) {}

TADOConnection::~TADOConnection() = default;

void TADOConnection::BeforeDestruction() {
  // SetConnected may raise, for example from a hook. The data sets are still detached and the
  // handle freed below.
  try {
    SetConnected(false);
  } catch (...) {  // nothing may leave a destruction; the database is closed below in any case
  }
  // This walks a copy, because detaching a data set may change FDataSets while the loop runs.
  for (TCustomADODataSet* dataSet : std::vector<TCustomADODataSet*>(FDataSets)) dataSet->SetConnection(nullptr);
  Disconnect();
  inherited::BeforeDestruction();
}

void TADOConnection::Loaded() {
  inherited::Loaded();
  if (FStreamedConnected) {
    FStreamedConnected = false;
    SetConnected(true);
  }
}

// The first item whose key matches, ignoring case, wins. A missing key gives an empty string.
String TADOConnection::Part(const String& name) const {
  for (const auto& [key, value] : ConnectionItems(FConnectionString))
    if (SameText(key, name)) return value;
  return String();
}

String TADOConnection::DataSourceName() const {
  // A string with no "=" at all is taken as the file name itself.
  if (FConnectionString.find('=') == String::npos) return Trim(FConnectionString);
  const String source = Part("Data Source");
  return source.empty() ? Part("Database") : source;
}

TSQLiteOpenMode TADOConnection::OpenMode() const {
  const String mode = Part("Mode");
  // A missing Mode opens read-write. Any word outside these raises.
  if (mode.empty() || SameText(mode, "ReadWrite")) return omReadWrite;
  if (SameText(mode, "Read") || SameText(mode, "ReadOnly")) return omReadOnly;
  if (SameText(mode, "Create") || SameText(mode, "ReadWriteCreate")) return omCreate;
  DatabaseErrorFmt("Unknown connection mode '%s'", {mode}, this);
}

Integer TADOConnection::BusyTimeout() const {
  const String text = Part("Busy Timeout");
  // The default is 5000 when no value is given. Text that is not a number, or a negative number,
  // raises.
  if (text.empty()) return 5000;
  Integer value = 0;
  if (!TryStrToInt(text, value) || value < 0) DatabaseErrorFmt("Bad busy timeout '%s'", {text}, this);
  return value;
}

void TADOConnection::SetConnectionString(const String& value) {
  if (value == FConnectionString) return;
  // While loading nothing is connected yet: a Connected read before stays to be done in Loaded.
  if (Connected()) Close();
  FConnectionString = value;
}

void TADOConnection::SetConnected(bool value) {
  if (ComponentState().Contains(csLoading)) {
    FStreamedConnected = value;
    return;
  }
  if (value == Connected()) return;
  if (value) {
    // BeforeConnect runs before the string is read, so it can still change it. AfterConnect only
    // runs once the handle is open.
    if (BeforeConnect) BeforeConnect(this);
    const String source = DataSourceName();
    if (source.empty()) DatabaseError("The connection string names no database", this);
    FDatabase = std::make_unique<TSQLiteDatabase>(source, OpenMode(), BusyTimeout());
    FTransactionLevel = 0;
    if (AfterConnect) AfterConnect(this);
    return;
  }
  if (BeforeDisconnect) BeforeDisconnect(this);
  // Data sets are closed before the handle goes. The loop walks a copy because closing may change
  // the list.
  for (TCustomADODataSet* dataSet : std::vector<TCustomADODataSet*>(FDataSets)) dataSet->Close();
  Disconnect();  // an open transaction is rolled back by SQLite
  if (AfterDisconnect) AfterDisconnect(this);
}

void TADOConnection::Disconnect() {
  // Cached statements are dropped before the handle they were prepared on. Setting the version to
  // -1 makes the next TableColumns query the schema again.
  FIdleStatements.clear();
  FSchemaVersion.reset();
  FTableColumns.clear();
  FCachedSchemaVersion = -1;
  FDatabase.reset();
  FTransactionLevel = 0;
}

const std::vector<TADOTableColumn>& TADOConnection::TableColumns(const String& tableName) {
  TSQLiteDatabase& database = Database();
  if (!FSchemaVersion) FSchemaVersion = std::make_unique<TSQLiteStatement>(database, "PRAGMA schema_version");
  FSchemaVersion->Step();
  const Int64 version = FSchemaVersion->ColumnInt64(0);
  FSchemaVersion->Reset();
  if (version != FCachedSchemaVersion) {
    FTableColumns.clear();
    FCachedSchemaVersion = version;
  }
  const String key = UpperCase(tableName);
  auto found = FTableColumns.find(key);
  if (found != FTableColumns.end()) return found->second;
  std::vector<TADOTableColumn> columns;
  TSQLiteStatement info(database, "SELECT name, type, \"notnull\", dflt_value IS NOT NULL, pk FROM pragma_table_info(?)");
  info.BindText(1, tableName);
  while (info.Step()) {
    TADOTableColumn column;
    column.Name = String(info.ColumnText(0));
    column.Type = String(info.ColumnText(1));
    column.NotNull = info.ColumnInt64(2) != 0;
    column.HasDefault = info.ColumnInt64(3) != 0;
    // SQLite's pk is 0 for a column outside the primary key, and otherwise its 1-based place in
    // the key.
    column.KeyPosition = static_cast<Integer>(info.ColumnInt64(4));
    columns.push_back(std::move(column));
  }
  return FTableColumns.emplace(key, std::move(columns)).first->second;
}

std::unique_ptr<TSQLiteStatement> TADOConnection::TakeStatement(const String& sql) {
  // The search runs from the newest entry. std::next(it).base() is the forward iterator to the
  // same element, so exactly the statement taken is erased.
  for (auto it = FIdleStatements.rbegin(); it != FIdleStatements.rend(); ++it) {
    if ((*it)->SQL() != sql) continue;
    std::unique_ptr<TSQLiteStatement> statement = std::move(*it);
    FIdleStatements.erase(std::next(it).base());
    return statement;
  }
  return nullptr;
}

void TADOConnection::ReturnStatement(std::unique_ptr<TSQLiteStatement> statement) {
  constexpr size_t MaxIdleStatements = 16;
  if (!statement || statement->Finalized() || !FDatabase) return;
  statement->Reset();  // also releases the read lock of an unfinished cursor
  statement->ClearBindings();
  // With 16 statements already idle, the oldest (the front) is evicted to make room.
  if (FIdleStatements.size() >= MaxIdleStatements) FIdleStatements.erase(FIdleStatements.begin());
  FIdleStatements.push_back(std::move(statement));
}

TSQLiteDatabase& TADOConnection::Database() {
  if (!FDatabase) Open();
  return *FDatabase;
}

TSQLiteDatabase& TADOConnection::DatabaseForWriting() {
  TSQLiteDatabase& database = Database();
  database.CheckFileInPlace();
  // A reopen is tried only for a handle opened read-only when the mode asks for writing. It is
  // skipped inside a transaction, which a new handle would lose.
  if (!database.ReadOnly() || OpenMode() == omReadOnly || FTransactionLevel > 0 || database.InTransaction())
    return database;
  // A cursor still reading holds a statement of this handle: the handle stays.
  for (const TCustomADODataSet* dataSet : FDataSets)
    if (dataSet->FStatement) return database;
  auto reopened = std::make_unique<TSQLiteDatabase>(database.FileName(), OpenMode(), BusyTimeout());
  // The handle stays as it is when the new open is no more writable than the old one.
  if (reopened->ReadOnly()) return database;
  // The old handle's statements and schema statement go with it.
  FIdleStatements.clear();
  FSchemaVersion.reset();
  FCachedSchemaVersion = -1;
  FDatabase = std::move(reopened);
  return *FDatabase;
}

Integer TADOConnection::BeginTrans() {
  TSQLiteDatabase& database = Database();
  // Level 1 is a real transaction, and deeper levels are savepoints named after the new level. The
  // first call sends BEGIN and returns 1, and the second sends SAVEPOINT vnx_trans_2 and returns
  // 2.
  if (FTransactionLevel == 0)
    database.Execute("BEGIN");
  else
    database.Execute("SAVEPOINT vnx_trans_" + IntToStr(FTransactionLevel + 1));
  return ++FTransactionLevel;
}

void TADOConnection::CommitTrans() {
  if (FTransactionLevel == 0) DatabaseError("No transaction is active", this);
  if (FTransactionLevel == 1)
    FDatabase->Execute("COMMIT");
  else
    FDatabase->Execute("RELEASE vnx_trans_" + IntToStr(FTransactionLevel));
  // The level drops only after Execute succeeds, so a failed commit leaves it unchanged.
  --FTransactionLevel;
}

void TADOConnection::RollbackTrans() {
  if (FTransactionLevel == 0) DatabaseError("No transaction is active", this);
  if (FTransactionLevel == 1) {
    FDatabase->Execute("ROLLBACK");
  } else {
    const String name = "vnx_trans_" + IntToStr(FTransactionLevel);
    // ROLLBACK TO keeps the savepoint open, so it is released as well. This pairs each level with
    // exactly one savepoint.
    FDatabase->Execute("ROLLBACK TO " + name + "; RELEASE " + name);
  }
  --FTransactionLevel;
}

Integer TADOConnection::Execute(const String& commandText, const std::vector<Variant>& parameters) {
  std::unique_ptr<TSQLiteStatement> statement = std::make_unique<TSQLiteStatement>(Database(), commandText);
  if (!statement->ReadOnly()) {
    // The read-only statement is freed first, because DatabaseForWriting may replace the handle it
    // was prepared on.
    statement.reset();
    statement = std::make_unique<TSQLiteStatement>(DatabaseForWriting(), commandText);
  }
  if (static_cast<size_t>(statement->ParameterCount()) != parameters.size())
    DatabaseErrorFmt("The command has %d parameters but %d values are given",
                     {statement->ParameterCount(), static_cast<Integer>(parameters.size())}, this);
  // Parameters are bound 1-based in order. Every row is stepped through and thrown away.
  for (size_t i = 0; i < parameters.size(); ++i) statement->Bind(static_cast<Integer>(i + 1), parameters[i]);
  while (statement->Step()) {
  }
  // Only writing statements report SQLite's count of changed rows. Reads give 0.
  return statement->ReadOnly() ? 0 : FDatabase->Changes();
}

void TADOConnection::GetTableNames(TStringsBase* list, bool systemTables) {
  TSQLiteStatement statement(Database(),
                             "SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') ORDER BY name");
  list->BeginUpdate();
  // EndUpdate runs even when a step raises.
  auto end = Finally([&] { list->EndUpdate(); });
  list->Clear();
  while (statement.Step()) {
    const String name(statement.ColumnText(0));
    // Names starting with "sqlite_" are left out unless systemTables is set.
    if (systemTables || name.rfind("sqlite_", 0) != 0) list->Add(name);
  }
}

void TADOConnection::GetFieldNames(const String& tableName, TStringsBase* list) {
  TSQLiteStatement statement(Database(), "SELECT name FROM pragma_table_info(?) ORDER BY cid");
  statement.BindText(1, tableName);
  list->BeginUpdate();
  auto end = Finally([&] { list->EndUpdate(); });
  list->Clear();
  while (statement.Step()) list->Add(String(statement.ColumnText(0)));
  // An unknown table yields no columns, and that is raised as "not found" with the list left
  // empty.
  if (list->Count() == 0) DatabaseErrorFmt("Table '%s' not found", {tableName}, this);
}

void TADOConnection::AttachDataSet(TCustomADODataSet* dataSet) {
  // A data set is listed once however often it attaches. Detaching removes it wherever it appears.
  if (std::find(FDataSets.begin(), FDataSets.end(), dataSet) == FDataSets.end()) FDataSets.push_back(dataSet);
}

void TADOConnection::DetachDataSet(TCustomADODataSet* dataSet) {
  FDataSets.erase(std::remove(FDataSets.begin(), FDataSets.end(), dataSet), FDataSets.end());
}

}  // namespace vcl
