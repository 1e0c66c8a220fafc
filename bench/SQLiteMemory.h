// An in-memory SQLite database for the benchmarks that measure SQLite side by side: open while
// the object lives, each failing call thrown with SQLite's message.
#pragma once

#include <sqlite3.h>

#include <stdexcept>

namespace bench {

class TSQLiteMemory {
 public:
  TSQLiteMemory() { Check(sqlite3_open(":memory:", &FDb)); }
  ~TSQLiteMemory() { sqlite3_close(FDb); }
  TSQLiteMemory(const TSQLiteMemory&) = delete;
  TSQLiteMemory& operator=(const TSQLiteMemory&) = delete;

  void Exec(const char* sql) { Check(sqlite3_exec(FDb, sql, nullptr, nullptr, nullptr)); }
  // The caller finalizes the statement before the database closes.
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(FDb, sql, -1, &statement, nullptr));
    return statement;
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(FDb));
  }
  sqlite3* FDb = nullptr;
};

}  // namespace bench
