/*
 * Builds the messages for failed SQLite calls. SQLiteFailureText puts a sentence for the user in
 * front of SQLite's own text for the primary result codes users meet, and returns SQLite's text
 * alone for the rest. DatabaseFileAtOpen records the file's size and writability when a connection
 * opens it. DatabaseFileChange later compares the file on disk with that record, so a failure can
 * be explained by what happened to the file, with a note added when a journal sits beside it.
 */
#include "platform/db/SQLiteErrors.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/rtl/SysUtils.h"

namespace vcl {

namespace {

// Prefers the connection's message, which sqlite3_errmsg keeps for the last failed call; without a
// handle only the code's generic text from sqlite3_errstr is left.
String SQLiteText(sqlite3* handle, int code) {
  const char* message = handle ? sqlite3_errmsg(handle) : nullptr;
  return message ? String(message) : String(sqlite3_errstr(code));
}

bool IsImmutable(const String& fileName) {
  // Opened non-blocking and without taking a controlling terminal, so probing a special file at
  // the path cannot hang.
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  int flags = 0;
  // Any failure to open the file or to read its inode flags, such as a file system without this
  // ioctl, counts as not immutable.
  const bool immutable = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL) != 0;
  ::close(fd);
  return immutable;
}

}  // namespace

TDatabaseFileAtOpen DatabaseFileAtOpen(const String& fileName) {
  struct stat st {};
  // A file that cannot be stat'ed leaves Known false, just as ":memory:" does, so
  // DatabaseFileChange later explains nothing for it.
  if (fileName == ":memory:" || ::stat(fileName.c_str(), &st) != 0) return TDatabaseFileAtOpen();
  return TDatabaseFileAtOpen{true, static_cast<Int64>(st.st_size), ::access(fileName.c_str(), W_OK) == 0};
}

String DatabaseFileChange(int code, const String& fileName, const TDatabaseFileAtOpen& atOpen) {
  struct stat st {};
  if (!atOpen.Known || ::stat(fileName.c_str(), &st) != 0) return String();
  // The low byte is the primary result code, so an extended code such as SQLITE_IOERR_WRITE counts
  // here as SQLITE_IOERR.
  const int kind = code & 0xFF;
  const bool writeFailure = kind == SQLITE_IOERR || kind == SQLITE_READONLY || kind == SQLITE_CANTOPEN ||
                            kind == SQLITE_PERM || kind == SQLITE_CORRUPT || kind == SQLITE_NOTADB;
  const String file = "'" + fileName + "'";
  String change;
  // An emptied file can still be written: SQLite rolls the change back and removes its journal
  // right after this, so no journal is named.
  if (atOpen.Size > 0 && st.st_size == 0 && (writeFailure || kind == SQLITE_ERROR))
    return "The database file " + file + " was emptied by another program while it was open; nothing was read or written";
  // Checked before the read-only test because access(W_OK) also fails on an immutable file, and
  // the immutable message names the real cause; read-only counts as a change only when the file
  // was writable at open.
  if (writeFailure && IsImmutable(fileName))
    change = "The database file " + file + " was made immutable (chattr +i), so no change can be saved";
  else if (writeFailure && atOpen.Writable && ::access(fileName.c_str(), W_OK) != 0)
    change = "The database file " + file + " became read-only while it was open, so no change can be saved";
  if (change.empty()) return change;
  // The journal holds what undoes the unfinished change; SQLite plays it back once it can write
  // (the file cannot be written now, so the journal stays).
  const String journal = fileName + "-journal";
  if (::access(journal.c_str(), F_OK) == 0)
    change += ". The journal '" + journal + "' stays beside it until the file can be written again: it undoes the unfinished change then";
  return change;
}

String SQLiteFailureText(sqlite3* handle, int code, const String& fileName) {
  const String text = SQLiteText(handle, code);
  const String file = "'" + fileName + "'";
  String meaning;
  // Switches on the primary code, but SQLITE_READONLY_DIRECTORY is an extended code, so it is
  // compared with the whole code; sqlite3_db_readonly gives 1 only when "main" is open read-only.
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
