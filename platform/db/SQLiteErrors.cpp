#include "platform/db/SQLiteErrors.h"

#include <sqlite3.h>

#include "platform/rtl/SysUtils.h"

namespace vcl {

namespace {

String SQLiteText(sqlite3* handle, int code) {
  const char* message = handle ? sqlite3_errmsg(handle) : nullptr;
  return message ? String(message) : String(sqlite3_errstr(code));
}

}  // namespace

String SQLiteFailureText(sqlite3* handle, int code, const String& fileName) {
  const String text = SQLiteText(handle, code);
  const String file = "'" + fileName + "'";
  String meaning;
  switch (code & 0xFF) {
    case SQLITE_BUSY:
      meaning = "The database " + file + " is locked by another program or connection; try again when it has finished";
      break;
    case SQLITE_READONLY:
      if (code == SQLITE_READONLY_DIRECTORY)
        meaning = "The folder of the database " + file + " is read-only, so no change can be saved";
      else if (handle && sqlite3_db_readonly(handle, "main") == 1)
        meaning = "The database " + file + " is open for reading only (the file or its connection is read-only), so no change can be saved";
      else
        meaning = "The database " + file + " cannot be written, so no change can be saved";
      break;
    case SQLITE_FULL:
      meaning = "The disk is full or the database " + file + " reached its size limit; the change was not saved";
      break;
    case SQLITE_CANTOPEN:
      // Opening the file itself has its own message; this is a journal beside it.
      meaning = "A journal file cannot be created beside the database " + file +
                " (its folder may be read-only or gone)";
      break;
    case SQLITE_IOERR:
      meaning = "The database " + file + " could not be read or written";
      break;
    case SQLITE_CORRUPT: case SQLITE_NOTADB:
      meaning = "The database " + file + " is damaged or is no database";
      break;
    default:
      return text;
  }
  return meaning + " (" + text + ")";
}

}  // namespace vcl
