/*
 * Wraps an SQLite connection and the statements prepared on it, and converts between TDateTime and
 * SQLite's date texts. TSQLiteDatabase opens the file, refusing non-regular files and names SQLite
 * would read as URIs, and words each failure through FailureText. TSQLiteStatement prepares
 * exactly one statement on a database, binds Variants, steps, and reads columns as Variants or
 * TSQLiteCell views. A statement keeps a pointer to its database to word its own failures, so the
 * database must outlive it.
 */
#include "platform/db/SQLiteDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/db/SQLiteErrors.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FileChecks.h"

namespace vcl {

namespace {

// SQLite answers nil for names and types it does not know.
String TextOrEmpty(const char* text) { return text ? String(text) : String(); }

// The connection's own message when there is a handle; with none, SQLite's generic text for the
// code.
String SQLiteMessage(sqlite3* handle, int code) {
  const char* message = handle ? sqlite3_errmsg(handle) : nullptr;
  return message ? String(message) : String(sqlite3_errstr(code));
}

}  // namespace

// ---- TSQLiteDatabase -----------------------------------------------------------------------

TSQLiteDatabase::TSQLiteDatabase(const String& fileName, TSQLiteOpenMode mode, Integer busyTimeoutMs)
    : FFileName(fileName), FMemory(fileName == ":memory:") {
  // Checked first because SQLite would take an empty name as a private temporary database.
  if (fileName.empty()) DatabaseError("No database file name is given");
  // The library reads "file:" names as URIs; a plain path keeps the name a name.
  String path = fileName;
  // A prefix test: "file:data.db" becomes "./file:data.db", a relative path SQLite opens as named.
  if (path != ":memory:" && path.rfind("file:", 0) == 0) path = "./" + path;
  // Opened without SQLite's serializing mutex, so the connection and its statements must be used
  // by one thread at a time.
  int flags = SQLITE_OPEN_NOMUTEX;
  switch (mode) {
    case omReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case omReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case omCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
  }
  // An in-memory database is opened read-write and created, and has no file to check below.
  if (path == ":memory:") flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  // A FIFO or a device under the name would block the library or feed it without end.
  else
    try {
      // Checked under the name as given; its open error becomes a database error naming the file.
      CheckRegularFileIfThere(fileName);
    } catch (const EFOpenError& e) {
      DatabaseErrorFmt("Cannot open database '%s': %s", {fileName, e.Message()});
    }
  // A failed open can still leave a handle carrying the message: the message is read before
  // closing, and FHandle is cleared so the destructor does not close it again.
  const int code = sqlite3_open_v2(path.c_str(), &FHandle, flags, nullptr);
  if (code != SQLITE_OK) {
    const String message = SQLiteMessage(FHandle, code);
    sqlite3_close_v2(FHandle);
    FHandle = nullptr;
    DatabaseErrorFmt("Cannot open database '%s': %s", {fileName, message});
  }
  sqlite3_extended_result_codes(FHandle, 1);
  // The file's state at open, later compared by DatabaseFileChange in FailureText.
  FAtOpen = DatabaseFileAtOpen(path);
  // A zero or negative timeout becomes 0, which turns waiting off: a locked database fails at
  // once.
  sqlite3_busy_timeout(FHandle, busyTimeoutMs > 0 ? busyTimeoutMs : 0);
}

TSQLiteDatabase::~TSQLiteDatabase() {
  // close_v2 waits for statements still alive instead of failing.
  if (FHandle) sqlite3_close_v2(FHandle);
}

void TSQLiteDatabase::Execute(const String& sql) {
  char* error = nullptr;
  // Unlike TSQLiteStatement, sqlite3_exec runs every statement in the text, one after another.
  const int code = sqlite3_exec(FHandle, sql.c_str(), nullptr, nullptr, &error);
  if (code != SQLITE_OK) {
    // SQLite's allocated message is freed before the throw, which would otherwise leak it; the
    // text is built again from the code.
    sqlite3_free(error);
    DatabaseError(FailureText(code));
  }
}

// When DatabaseFileChange finds the file changed since open, that explanation leads and SQLite's
// message follows in brackets; otherwise SQLiteFailureText words the code.
String TSQLiteDatabase::FailureText(int code) const {
  const String change = DatabaseFileChange(code, FFileName, FAtOpen);
  if (change.empty()) return SQLiteFailureText(FHandle, code, FFileName);
  return change + " (" + SQLiteMessage(FHandle, code) + ")";
}

Int64 TSQLiteDatabase::LastInsertRowId() const { return sqlite3_last_insert_rowid(FHandle); }

Integer TSQLiteDatabase::Changes() const { return sqlite3_changes(FHandle); }

// Table names the statement would read, unique and in the order first met, found by preparing it
// under an authorizer; nothing is run.
std::vector<String> TSQLiteDatabase::NamesRead(const String& sql) {
  std::vector<String> names;
  auto record = [](void* data, int action, const char* table, const char*, const char*, const char* through) {
    auto& read = *static_cast<std::vector<String>*>(data);
    // Reads done for a trigger or view (through set) are skipped, as are names already recorded.
    if (action == SQLITE_READ && table && !through && std::find(read.begin(), read.end(), table) == read.end())
      read.emplace_back(table);
    return SQLITE_OK;
  };
  sqlite3_set_authorizer(FHandle, record, &names);
  // Removed even when the prepare throws, so later prepares do not call back into this ended
  // vector.
  auto unset = Finally([&] { sqlite3_set_authorizer(FHandle, nullptr, nullptr); });
  // Preparing alone calls the authorizer; the statement is finalized unstepped at scope end.
  TSQLiteStatement statement(*this, sql);
  return names;
}

void TSQLiteDatabase::CheckFileInPlace() const {
  // In-memory and closed connections have no file to check; a failing file control counts as not
  // moved.
  if (FMemory || !FHandle) return;
  int moved = 0;
  if (sqlite3_file_control(FHandle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || !moved) return;
  // The connection still holds the old file: what it wrote now would be lost with it.
  DatabaseErrorFmt("The database file '%s' was deleted, moved or replaced while it was open; nothing was read or "
                   "written. Connect again to work on the file that is there now",
                   {FFileName});
}

// sqlite3_db_readonly gives -1 for an unknown schema, so only 1 counts; no handle means false.
bool TSQLiteDatabase::ReadOnly() const { return FHandle && sqlite3_db_readonly(FHandle, "main") == 1; }

bool TSQLiteDatabase::InTransaction() const { return sqlite3_get_autocommit(FHandle) == 0; }

void TSQLiteDatabase::RaiseLastError(const String& context) const {
  // The extended code of the connection's last failed call, as text, prefixed by context and ": "
  // when one is given.
  const String message = FailureText(sqlite3_extended_errcode(FHandle));
  DatabaseError(context.empty() ? message : context + ": " + message);
}

// ---- TSQLiteStatement ----------------------------------------------------------------------

TSQLiteStatement::TSQLiteStatement(TSQLiteDatabase& database, const String& sql)
    : FDatabase(&database), FSQL(sql) {
  // SQLite stops reading at a NUL: the statement run would not be the text that was given.
  if (sql.find('\0') != String::npos) DatabaseError("The SQL text holds a NUL byte");
  const char* tail = nullptr;
  // The byte length is passed, and tail is set just past the first statement for the check below.
  const int code = sqlite3_prepare_v2(database.Handle(), sql.c_str(), static_cast<int>(sql.size()), &FHandle, &tail);
  if (code != SQLITE_OK) {
    // The message is taken before finalizing; FHandle is normally null here, and finalizing null
    // does nothing.
    const String message = database.FailureText(code);
    sqlite3_finalize(FHandle);
    FHandle = nullptr;
    DatabaseError(message);
  }
  // Text of only blanks or comments prepares with SQLITE_OK but no statement.
  if (!FHandle) DatabaseError("The SQL text holds no statement");
  // A second statement would be silently ignored: refuse it instead.
  while (tail && *tail) {
    const unsigned char c = static_cast<unsigned char>(*tail);
    // Semicolons, spaces and control characters are skipped, so "SELECT 1; -- done" passes while
    // "SELECT 1; SELECT 2" is refused.
    if (c == ';' || c <= ' ') {
      ++tail;
      continue;
    }
    if (tail[0] == '-' && tail[1] == '-') {
      while (*tail && *tail != '\n') ++tail;
      continue;
    }
    if (tail[0] == '/' && tail[1] == '*') {
      const char* end = std::strstr(tail + 2, "*/");
      // An unclosed block comment runs to the end of the text.
      tail = end ? end + 2 : tail + std::strlen(tail);
      continue;
    }
    sqlite3_finalize(FHandle);
    FHandle = nullptr;
    DatabaseError("Only one SQL statement may be given at a time");
  }
}

TSQLiteStatement::~TSQLiteStatement() { Finalize(); }

// Clears the handle, so a second call or the destructor does nothing and Step then reports the
// statement finished.
void TSQLiteStatement::Finalize() {
  if (FHandle) sqlite3_finalize(FHandle);
  FHandle = nullptr;
}

// Turns a failed bind code into a database error worded like the connection's other failures.
void TSQLiteStatement::Check(int code) const {
  if (code == SQLITE_OK) return;
  DatabaseError(FDatabase->FailureText(code));
}

bool TSQLiteStatement::Step() {
  if (!FHandle) DatabaseError("The statement is finished");
  const int code = sqlite3_step(FHandle);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  // The message is read before the reset, which leaves the statement ready to step again after the
  // error.
  const String message = FDatabase->FailureText(code);
  sqlite3_reset(FHandle);
  DatabaseError(message);
}

void TSQLiteStatement::Reset() {
  if (FHandle) sqlite3_reset(FHandle);
}

void TSQLiteStatement::ClearBindings() {
  if (FHandle) sqlite3_clear_bindings(FHandle);
}

// True for a statement that writes nothing to the database; false once finalized.
bool TSQLiteStatement::ReadOnly() const { return FHandle && sqlite3_stmt_readonly(FHandle) != 0; }

// Parameter indexes start at 1; SQLite gives the largest index, so "?5" alone counts 5.
Integer TSQLiteStatement::ParameterCount() const { return FHandle ? sqlite3_bind_parameter_count(FHandle) : 0; }

// Empty for a nameless "?" parameter or an index out of range.
String TSQLiteStatement::ParameterName(Integer index) const {
  return TextOrEmpty(sqlite3_bind_parameter_name(FHandle, index));
}

void TSQLiteStatement::BindNull(Integer index) { Check(sqlite3_bind_null(FHandle, index)); }

void TSQLiteStatement::BindInt64(Integer index, Int64 value) { Check(sqlite3_bind_int64(FHandle, index, value)); }

void TSQLiteStatement::BindDouble(Integer index, double value) { Check(sqlite3_bind_double(FHandle, index, value)); }

void TSQLiteStatement::BindText(Integer index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need only live through the call.
  Check(sqlite3_bind_text64(FHandle, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void TSQLiteStatement::BindBlob(Integer index, std::string_view value) {
  Check(sqlite3_bind_blob64(FHandle, index, value.data(), value.size(), SQLITE_TRANSIENT));
}

void TSQLiteStatement::Bind(Integer index, const Variant& value) {
  // Both Null and Empty bind SQL NULL.
  if (value.IsNull() || value.IsEmpty()) return BindNull(index);
  // An array over its first dimension binds as a blob, each element's integer cut to its low byte,
  // so 321 gives byte 65.
  if (value.IsArray()) {
    String bytes;
    for (Integer i = VarArrayLowBound(value, 1); i <= VarArrayHighBound(value, 1); ++i)
      bytes += static_cast<char>(value.GetElement(i).AsInteger());
    return BindBlob(index, bytes);
  }
  switch (VarType(value)) {
    // Booleans go in as 1 and 0.
    case varBoolean: return BindInt64(index, value.AsBoolean() ? 1 : 0);
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord: case varLongWord:
    case varInt64:
      return BindInt64(index, value.AsInt64());
    case varUInt64: {
      const UInt64 number = value.AsUInt64();
      // Above INT64_MAX the value goes in as a double and loses exactness: 2^64-1 binds as about
      // 1.8447e19.
      if (number > static_cast<UInt64>(INT64_MAX)) return BindDouble(index, static_cast<double>(number));
      return BindInt64(index, static_cast<Int64>(number));
    }
    case varSingle: case varDouble: case varCurrency: return BindDouble(index, value.AsDouble());
    case varDate: {
      const TDateTime date = value.AsDateTime();
      // A whole-day value binds as "YYYY-MM-DD", others with a time: 1.5 gives "1899-12-31
      // 12:00:00".
      if (date == std::trunc(date)) return BindText(index, SQLiteDateText(date));
      return BindText(index, SQLiteDateTimeText(date));
    }
    default:
      // FMTBcd binds as its text, keeping digits a double would drop.
      if (VarIsFMTBcd(value)) return BindText(index, value.AsString());
      if (VarIsSQLTimeStamp(value)) return BindText(index, SQLiteDateTimeText(value.AsDateTime()));
      return BindText(index, value.AsString());
  }
}

Integer TSQLiteStatement::ColumnCount() const { return FHandle ? sqlite3_column_count(FHandle) : 0; }

String TSQLiteStatement::ColumnName(Integer column) const {
  return TextOrEmpty(sqlite3_column_name(FHandle, column));
}

String TSQLiteStatement::ColumnDeclType(Integer column) const {
  return TextOrEmpty(sqlite3_column_decltype(FHandle, column));
}

String TSQLiteStatement::ColumnTableName(Integer column) const {
  return TextOrEmpty(sqlite3_column_table_name(FHandle, column));
}

String TSQLiteStatement::ColumnOriginName(Integer column) const {
  return TextOrEmpty(sqlite3_column_origin_name(FHandle, column));
}

// Relies on TSQLiteValueType matching SQLite's type codes one for one; ReadCell does the same.
TSQLiteValueType TSQLiteStatement::ColumnType(Integer column) const {
  return static_cast<TSQLiteValueType>(sqlite3_column_type(FHandle, column));
}

Int64 TSQLiteStatement::ColumnInt64(Integer column) const { return sqlite3_column_int64(FHandle, column); }

double TSQLiteStatement::ColumnDouble(Integer column) const { return sqlite3_column_double(FHandle, column); }

std::string_view TSQLiteStatement::ColumnText(Integer column) const {
  // Text is fetched before its byte count, the order in which the count matches the converted
  // text; the view lives until the statement steps, resets or finishes.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FHandle, column));
  // A NULL column gives an empty view.
  if (!text) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(FHandle, column))};
}

std::string_view TSQLiteStatement::ColumnBlob(Integer column) const {
  const auto* data = static_cast<const char*>(sqlite3_column_blob(FHandle, column));
  if (!data) return {};
  return {data, static_cast<size_t>(sqlite3_column_bytes(FHandle, column))};
}

Variant TSQLiteStatement::ColumnValue(Integer column) const {
  switch (ColumnType(column)) {
    case svInteger: return Variant(ColumnInt64(column));
    case svFloat: return Variant(ColumnDouble(column));
    case svText: return Variant(String(ColumnText(column)));
    case svBlob: return Variant(String(ColumnBlob(column)));
    default: return Null();
  }
}

namespace {

// The connection is never shared between threads (it is opened without SQLite's mutex), so a
// column's value is read straight, without a look-up of the column for each part of it.
void ReadCell(sqlite3_stmt* statement, int column, TSQLiteCell& cell) {
  sqlite3_value* value = sqlite3_column_value(statement, column);
  cell.Type = static_cast<TSQLiteValueType>(sqlite3_value_type(value));
  // Every part is reset first, so a cell reused across rows keeps nothing from its last value.
  cell.Integer = 0;
  cell.Float = 0;
  cell.Bytes = {};
  switch (cell.Type) {
    case svInteger: cell.Integer = sqlite3_value_int64(value); break;
    case svFloat: cell.Float = sqlite3_value_double(value); break;
    case svText:
      if (const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value)))
        cell.Bytes = {text, static_cast<size_t>(sqlite3_value_bytes(value))};
      break;
    case svBlob:
      if (const auto* data = static_cast<const char*>(sqlite3_value_blob(value)))
        cell.Bytes = {data, static_cast<size_t>(sqlite3_value_bytes(value))};
      break;
    default: cell.Type = svNull; break;
  }
}

}  // namespace

TSQLiteCell TSQLiteStatement::Cell(Integer column) const {
  TSQLiteCell cell;
  ReadCell(FHandle, column, cell);
  return cell;
}

void TSQLiteStatement::ReadRow(std::span<TSQLiteCell> cells) const {
  // Cell c is read from column c, for as many cells as the span holds.
  for (size_t c = 0; c < cells.size(); ++c) ReadCell(FHandle, static_cast<int>(c), cells[c]);
}

void CheckStatementNames(TSQLiteDatabase& database, const String& sql) {
  sqlite3* handle = database.Handle();
  // The current setting is read first (-1 only queries it) and restored by Finally even if the
  // prepare throws.
  int quotedTexts = 1;
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, -1, &quotedTexts);
  // With double-quoted texts off, a quoted name that matches nothing fails to prepare instead of
  // becoming a text: SELECT "nme" FROM t errors when t has no nme.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  auto restore = Finally([&] { sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, quotedTexts, nullptr); });
  TSQLiteStatement statement(database, sql);
}

// ---- Identifiers and dates -----------------------------------------------------------------

String QuoteSQLIdentifier(const String& name) {
  // SQLite stops reading at a NUL, so the quoted name would not be the name given.
  if (name.find('\0') != String::npos) DatabaseError("An SQL name may not hold a zero character");
  String quoted = "\"";
  for (char c : name) {
    // Each quote is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

namespace {

// Days from 1899-12-30 of a civil date (proleptic Gregorian).
Int64 DaysFromCivil(Int64 year, unsigned month, unsigned day) {
  // Years start in March, so January and February count in the year before and a leap day falls at
  // its end.
  year -= month <= 2;
  const Int64 era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  // Day of the March-based year: March gives 0 to 30, April starts at 31.
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Example: 1970-01-01 gives 25569, and 1899-12-30 gives 0.
  return era * 146097 + static_cast<Int64>(dayOfEra) - 719468 + 25569;  // 25569: 1899-12-30 to 1970-01-01
}

bool Digits(std::string_view text, size_t at, size_t count, unsigned& value) {
  // Exactly count ASCII digits from at; false past the end or at any non-digit, with value then
  // partly written.
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return true;
}

// "HH:MM[:SS[.fff]]" from position at to the end; the fraction of a day.
bool ParseTime(std::string_view text, size_t at, double& fraction) {
  unsigned hour, minute, second = 0;
  if (!Digits(text, at, 2, hour) || at + 2 >= text.size() || text[at + 2] != ':' || !Digits(text, at + 3, 2, minute))
    return false;
  size_t p = at + 5;
  double millis = 0;
  if (p < text.size() && text[p] == ':') {
    if (!Digits(text, p + 1, 2, second)) return false;
    p += 3;
    if (p < text.size() && text[p] == '.') {
      ++p;
      // Fraction digits weigh 100, 10, 1, 0.1 milliseconds and so on: ".5" gives 500, ".1234"
      // gives 123.4, rounded to 123.
      double scale = 100;
      const size_t start = p;
      while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
        millis += (text[p] - '0') * scale;
        scale /= 10;
        ++p;
      }
      if (p == start) return false;
    }
  }
  while (p < text.size() && text[p] == ' ') ++p;
  // Only trailing spaces may follow; 24:00 or a minute of 60 is refused.
  if (p != text.size() || hour > 23 || minute > 59 || second > 59) return false;
  // Example: "12:30:00" gives 45000 / 86400 = 0.520833.
  fraction = ((hour * 60.0 + minute) * 60.0 + second + std::round(millis) / 1000.0) / 86400.0;
  return true;
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" (also with "T") and nothing else, the forms SQLite's
// date() and datetime() write: read in one pass without a branch per character, as a date
// column holds them in nearly every row. False leaves every other form to the general reading.
bool ParsePlainDateTime(std::string_view text, TDateTime& value) {
  const bool withTime = text.size() == 19;
  // The || stops at the length test, so text[4] and text[7] are read only for 10 or 19 bytes.
  if ((text.size() != 10 && !withTime) || text[4] != '-' || text[7] != '-') return false;
  if (withTime && ((text[10] != ' ' && text[10] != 'T') || text[13] != ':' || text[16] != ':')) return false;
  // Unsigned subtraction turns any character below '0' into a huge number, so one > 9 test refuses
  // all non-digits.
  const auto digit = [&](size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(text[at])) - '0'; };
  const unsigned y0 = digit(0), y1 = digit(1), y2 = digit(2), y3 = digit(3);
  const unsigned m0 = digit(5), m1 = digit(6), d0 = digit(8), d1 = digit(9);
  if ((y0 > 9) | (y1 > 9) | (y2 > 9) | (y3 > 9) | (m0 > 9) | (m1 > 9) | (d0 > 9) | (d1 > 9)) return false;
  const unsigned year = y0 * 1000 + y1 * 100 + y2 * 10 + y3, month = m0 * 10 + m1, day = d0 * 10 + d1;
  static constexpr unsigned kDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > kDays[month]) return false;
  if (month == 2 && day == 29 && !(year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))) return false;
  const double days = static_cast<double>(DaysFromCivil(year, month, day));
  if (!withTime) {
    value = days;
    return true;
  }
  const unsigned h0 = digit(11), h1 = digit(12), n0 = digit(14), n1 = digit(15), s0 = digit(17), s1 = digit(18);
  if ((h0 > 9) | (h1 > 9) | (n0 > 9) | (n1 > 9) | (s0 > 9) | (s1 > 9)) return false;
  const unsigned hour = h0 * 10 + h1, minute = n0 * 10 + n1, second = s0 * 10 + s1;
  if (hour > 23 || minute > 59 || second > 59) return false;
  // ParseTime's arithmetic, so that both readings give the same bits.
  const double fraction = ((hour * 60.0 + minute) * 60.0 + second) / 86400.0;
  // A negative TDateTime keeps its time fraction moving away from zero: 1899-12-29 06:00:00 gives
  // -1 - 0.25 = -1.25.
  value = days >= 0 ? days + fraction : days - fraction;
  return true;
}

}  // namespace

bool TryParseSQLiteDateTime(std::string_view text, TDateTime& value) {
  // The fast reading first; the rest accepts leading spaces, a time alone, fraction seconds and
  // spaces around the time.
  if (ParsePlainDateTime(text, value)) return true;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  double fraction = 0;
  // A colon at index 2 means a time alone, as "08:15", read as that fraction of day 0.
  if (text.size() >= 5 && text[2] == ':') {
    if (!ParseTime(text, 0, fraction)) return false;
    value = fraction;
    return true;
  }
  unsigned year, month, day;
  if (!Digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, month) ||
      text[7] != '-' || !Digits(text, 8, 2, day))
    return false;
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(static_cast<Word>(year), static_cast<Word>(month)))
    return false;
  if (text.size() > 10) {
    if (text[10] != ' ' && text[10] != 'T') return false;
    size_t p = 11;
    while (p < text.size() && text[p] == ' ') ++p;
    if (p < text.size() && !ParseTime(text, p, fraction)) return false;
  }
  const double days = static_cast<double>(DaysFromCivil(year, month, day));
  value = days >= 0 ? days + fraction : days - fraction;
  return true;
}

// Julian day 2415018.5 is TDateTime 0; 2440587.5 gives 25569.
TDateTime JulianDayToDateTime(double julianDay) { return julianDay - 2415018.5; }

String SQLiteDateText(TDateTime value) {
  Word year, month, day;
  DecodeDate(value, year, month, day);
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{year}, unsigned{month}, unsigned{day});
  return text;
}

String SQLiteTimeText(TDateTime value) {
  Word hour, minute, second, millis;
  DecodeTime(value, hour, minute, second, millis);
  char text[32];
  // Milliseconds are written only when not zero: 0.5 gives "12:00:00".
  if (millis)
    std::snprintf(text, sizeof text, "%02u:%02u:%02u.%03u", unsigned{hour}, unsigned{minute}, unsigned{second},
                  unsigned{millis});
  else
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", unsigned{hour}, unsigned{minute}, unsigned{second});
  return text;
}

String SQLiteDateTimeText(TDateTime value) { return SQLiteDateText(value) + " " + SQLiteTimeText(value); }

}  // namespace vcl
