// The messages of failed SQLite calls: SQLite's own text, with what it means for the user put in
// front of it for the failures users meet (a lock, a read-only file or folder, a full disk, a
// journal that cannot be made).
#pragma once
#include "platform/rtl/Types.h"

struct sqlite3;

namespace vcl {

// The message for the connection's failure `code`; fileName names the database in it.
String SQLiteFailureText(sqlite3* handle, int code, const String& fileName);

}  // namespace vcl
