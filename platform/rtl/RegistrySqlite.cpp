#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/rtl/RegistrySqliteImpl.h"

namespace vcl::registry {

namespace {
thread_local int lastFailure = SQLITE_OK;
}

int LastFailure() { return lastFailure; }
void SetLastFailure(int code) { lastFailure = code; }

String SqliteError(sqlite3* db, int code) {
  if (String refused = TakeJournalRefusal(); !refused.empty() && (code & 0xFF) == SQLITE_CANTOPEN) return refused;
  String message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  const int error = db ? sqlite3_system_errno(db) : 0;
  // The system's reason says more than "disk I/O error" or "unable to open database file".
  if (error != 0 && (code & 0xFF) != SQLITE_BUSY) message += String(" (") + std::strerror(error) + ")";
  return message;
}

TStatement::TStatement(sqlite3* db, const char* sql, const String& storeName) : FDb(db), FStoreName(storeName) {
  Check(sqlite3_prepare_v2(db, sql, -1, &FStmt, nullptr));
}

void TStatement::Check(int code) {
  if (code != SQLITE_OK) lastFailure = sqlite3_extended_errcode(FDb);
  if (code != SQLITE_OK) throw ERegistryException("The registry " + FStoreName + ": " + SqliteError(FDb, code));
}

void TStatement::CheckSize(int code, size_t size) {
  if (code == SQLITE_TOOBIG)
    throw ERegistryException("The registry " + FStoreName + ": a value of " + std::to_string(size) +
                             " bytes is more than a registry value may hold (" +
                             std::to_string(sqlite3_limit(FDb, SQLITE_LIMIT_LENGTH, -1)) + " bytes); nothing was written");
  Check(code);
}

namespace {
// A write past the file size limit fails with EFBIG, which SQLite reports as an I/O error or a
// full disk, and raises SIGXFSZ, held pending while the registry writes: either says it.
String FileSizeLimitPassed(sqlite3* db, int code) {
  if ((code & 0xFF) != SQLITE_IOERR && (code & 0xFF) != SQLITE_FULL) return String();
  sigset_t pending;
  const bool signalled = ::sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
  rlimit limit {};
  if (!(signalled || sqlite3_system_errno(db) == EFBIG) || ::getrlimit(RLIMIT_FSIZE, &limit) != 0 ||
      limit.rlim_cur == RLIM_INFINITY)
    return String();
  return "the file size limit of this process (" + std::to_string(limit.rlim_cur) +
         " bytes) does not let the store grow; nothing was written";
}

// A writer waits for the locks of the others (WaitForLocks): a writer's, and at its commit the read
// locks of readers still in a read (new ones are kept out meanwhile). The pack's own readers hold
// theirs for one statement only, so a lock held past the wait is another program's.
String FailureMessage(sqlite3* db, int code, const String& storeName) {
  const String message = SqliteError(db, code);
  if ((code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED) {
    const int seconds = (BusyWaitMs() + 999) / 1000;
    const String holder = LockHolderOf(sqlite3_db_filename(db, "main"));
    return "The registry " + storeName + " is locked by another program" + (holder.empty() ? "" : " (" + holder + ")") +
           ", which did not let it go within " +
           (seconds == 1 ? String("a second") : std::to_string(seconds) + " seconds") + " (" + message + ")";
  }
  if (const String limit = FileSizeLimitPassed(db, code); !limit.empty())
    return "The registry " + storeName + ": " + limit + " (" + message + ")";
  return "The registry " + storeName + ": " + message;
}
}  // namespace

bool TStatement::Step() {
  const int code = sqlite3_step(FStmt);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  lastFailure = sqlite3_extended_errcode(FDb);
  const String message = FailureMessage(FDb, code, FStoreName);
  sqlite3_reset(FStmt);
  throw ERegistryException(message);
}

void Execute(sqlite3* db, const char* sql, const String& storeName) {
  const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) return;
  lastFailure = sqlite3_extended_errcode(db);
  throw ERegistryException(FailureMessage(db, code, storeName));
}

}  // namespace vcl::registry
