// The messages of failed SQLite calls: SQLite's own text, with what it means for the user put in
// front of it for the failures users meet (a lock, a read-only file or folder, a full disk, a
// journal that cannot be made).
#pragma once
#include "platform/rtl/Types.h"

struct sqlite3;

namespace vcl {

// The message for the connection's failure `code`; fileName names the database in it.
String SQLiteFailureText(sqlite3* handle, int code, const String& fileName);

// The database file as a connection found it when it opened it.
struct TDatabaseFileAtOpen {
  bool Known = false;  // a file on disk (not ":memory:", and it was there)
  Int64 Size = 0;
  bool Writable = false;
};
TDatabaseFileAtOpen DatabaseFileAtOpen(const String& fileName);

// What became of the file since it was opened, when that explains failure `code` better than
// SQLite can: marked immutable, made read-only, emptied by another program; each its own
// message, and what a journal left beside the file is there for. Empty when none applies.
String DatabaseFileChange(int code, const String& fileName, const TDatabaseFileAtOpen& atOpen);

}  // namespace vcl
