// A thin hold on SQLite for the registry's store: a connection and prepared statements that raise
// ERegistryException naming the store. The registry sits below the database layer, so it keeps
// its own few lines here instead of the db layer's classes. Only the registry sources include this.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string_view>

#include "platform/rtl/Registry.h"

namespace vcl::registry {

// The result code of the last statement that failed in this thread: a store rewritten in place
// by another program ("not a database") is opened again.
int LastFailure();
void SetLastFailure(int code);

// SQLite's message for the connection's last error, with the system's reason when it has one;
// the reason a store's journal was refused when that was the error.
String SqliteError(sqlite3* db, int code);
// Why the journal SQLite last opened in this thread was refused (taken: empty after); empty when
// it was not. RegistryVfs.cpp.
String TakeJournalRefusal();

class TStatement {
 public:
  TStatement(sqlite3* db, const char* sql, const String& storeName);
  ~TStatement() { sqlite3_finalize(FStmt); }
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;

  TStatement& Bind(int at, int64_t value) {
    Check(sqlite3_bind_int64(FStmt, at, value));
    return *this;
  }
  // Names and strings keep their bytes as they are (NULs and bytes of no character included).
  // One past the store's largest value (about a gigabyte) is refused by its size.
  TStatement& Bind(int at, std::string_view text) {
    CheckSize(sqlite3_bind_text64(FStmt, at, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8), text.size());
    return *this;
  }
  // True while a row is there; raises on an error (a busy store past its wait included).
  bool Step();
  // Steps through a statement that returns no rows and resets it for the next use.
  void Run() {
    while (Step()) {
    }
    Reset();
  }
  void Reset() {
    sqlite3_reset(FStmt);
    sqlite3_clear_bindings(FStmt);
  }
  int64_t Int(int column) const { return sqlite3_column_int64(FStmt, column); }
  String Text(int column) const {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(FStmt, column));
    return text ? String(text, static_cast<size_t>(sqlite3_column_bytes(FStmt, column))) : String();
  }

 private:
  void Check(int code);
  void CheckSize(int code, size_t size);
  sqlite3* FDb;
  sqlite3_stmt* FStmt = nullptr;
  const String& FStoreName;
};

// A statement in use: reset when the use ends, so that no read lock of the store outlives the
// call that read.
class TStatementUse {
 public:
  explicit TStatementUse(TStatement& statement) : FStatement(&statement) {}
  ~TStatementUse() { FStatement->Reset(); }
  TStatementUse(const TStatementUse&) = delete;
  TStatementUse& operator=(const TStatementUse&) = delete;
  TStatement* operator->() const { return FStatement; }
  TStatement& operator*() const { return *FStatement; }

 private:
  TStatement* FStatement;
};

// How long a statement waits for a lock that stays with one holder, in milliseconds: a few
// seconds, as a user may be waiting; a test shortens it. RegistryFiles.cpp.
int& BusyWaitMs();
// Makes db's statements wait for the locks of other processes: BusyWaitMs while one holder keeps
// the store unchanged, longer (to a bound) while other writers keep committing. RegistryLocks.cpp.
void WaitForLocks(sqlite3* db);
// The program and process that hold a lock on the file at path ("varnix-demo, process 1234");
// empty when none is found.
String LockHolderOf(const char* path);

// Runs sql (statements without parameters) on db; raises naming the store on an error, one that
// says another program keeps the store busy when it held its lock past the wait.
void Execute(sqlite3* db, const char* sql, const String& storeName);

}  // namespace vcl::registry
