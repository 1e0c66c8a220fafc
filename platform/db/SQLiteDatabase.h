// A small RAII layer over SQLite: a connection and its prepared statements. Every failure raises
// EDatabaseError carrying SQLite's own message. Values reach SQL only through bound parameters.
#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "platform/db/DBConsts.h"
#include "platform/db/SQLiteErrors.h"
#include "platform/rtl/Variant.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vcl {

// How a connection opens its file.
enum TSQLiteOpenMode { omReadWrite, omReadOnly, omCreate };

class TSQLiteDatabase {
 public:
  // fileName is a path or ":memory:"; it is never read as a URI. omReadWrite and omReadOnly
  // need the file to exist.
  TSQLiteDatabase(const String& fileName, TSQLiteOpenMode mode, Integer busyTimeoutMs);
  ~TSQLiteDatabase();
  TSQLiteDatabase(const TSQLiteDatabase&) = delete;
  TSQLiteDatabase& operator=(const TSQLiteDatabase&) = delete;

  sqlite3* Handle() const { return FHandle; }
  const String& FileName() const { return FFileName; }
  // Runs statements that return no rows (several may be separated by ";").
  void Execute(const String& sql);
  Int64 LastInsertRowId() const;
  // Rows changed by the last INSERT, UPDATE or DELETE.
  Integer Changes() const;
  bool InTransaction() const;
  // Raises EDatabaseError when the file the connection opened is no longer the one at its path
  // (deleted, renamed or replaced by another program).
  void CheckFileInPlace() const;
  // True when the file is open for reading only (asked for, or the file could not be written when
  // it was opened).
  bool ReadOnly() const;
  // The tables and views a statement names itself (not those read through a view or a
  // trigger), in the order SQLite reads them; raises for a statement SQLite cannot prepare.
  std::vector<String> NamesRead(const String& sql);
  // Raises EDatabaseError with SQLite's message for the connection's last error.
  [[noreturn]] void RaiseLastError(const String& context = String()) const;
  // The message for failure `code`: what became of the file when that explains it (immutable,
  // read-only, emptied), else SQLite's meaning of it.
  String FailureText(int code) const;

 private:
  sqlite3* FHandle = nullptr;
  String FFileName;
  bool FMemory = false;
  TDatabaseFileAtOpen FAtOpen;
};

// The kinds of value SQLite stores.
enum TSQLiteValueType { svInteger = 1, svFloat = 2, svText = 3, svBlob = 4, svNull = 5 };

// A result column's value as SQLite holds it, read without conversion.
struct TSQLiteCell {
  TSQLiteValueType Type = svNull;
  Int64 Integer = 0;       // svInteger
  double Float = 0;        // svFloat
  std::string_view Bytes;  // svText, svBlob: valid until the next Step or Reset
};

class TSQLiteStatement {
 public:
  TSQLiteStatement(TSQLiteDatabase& database, const String& sql);
  ~TSQLiteStatement();
  TSQLiteStatement(const TSQLiteStatement&) = delete;
  TSQLiteStatement& operator=(const TSQLiteStatement&) = delete;

  // True when a row is ready, false when the statement is done; raises on failure.
  bool Step();
  // Back to the start (bindings stay).
  void Reset();
  // Sets every parameter back to Null.
  void ClearBindings();
  // Releases the statement's locks and memory early; the object stays usable only for
  // destruction.
  void Finalize();
  bool Finalized() const { return FHandle == nullptr; }
  const String& SQL() const { return FSQL; }
  // True for a statement that does not write (a query).
  bool ReadOnly() const;

  // ---- Parameters (1-based) ----
  Integer ParameterCount() const;
  // The name with its prefix (":id", "@id", "$id"); "" for a "?" parameter.
  String ParameterName(Integer index) const;
  void BindNull(Integer index);
  void BindInt64(Integer index, Int64 value);
  void BindDouble(Integer index, double value);
  void BindText(Integer index, std::string_view value);
  void BindBlob(Integer index, std::string_view value);
  // Null/Empty, Booleans (0/1), integers, floats, Currency (as a float), dates (ISO text),
  // strings, byte arrays (as a blob).
  void Bind(Integer index, const Variant& value);

  // ---- Result columns (0-based) ----
  Integer ColumnCount() const;
  String ColumnName(Integer column) const;
  // The declared type of a column that comes straight from a table; "" for expressions.
  String ColumnDeclType(Integer column) const;
  // The table and the column a result column comes from; "" for expressions.
  String ColumnTableName(Integer column) const;
  String ColumnOriginName(Integer column) const;
  TSQLiteValueType ColumnType(Integer column) const;
  bool ColumnIsNull(Integer column) const { return ColumnType(column) == svNull; }
  Int64 ColumnInt64(Integer column) const;
  double ColumnDouble(Integer column) const;
  // Valid until the next Step, Reset or another read of the same column.
  std::string_view ColumnText(Integer column) const;
  std::string_view ColumnBlob(Integer column) const;
  // The value as a Variant: Int64, Double, String or Null (blobs as strings of bytes).
  Variant ColumnValue(Integer column) const;
  // The value in its stored type, with one look-up of the column.
  TSQLiteCell Cell(Integer column) const;
  // The first cells.size() columns' values in their stored types: a whole row at once.
  void ReadRow(std::span<TSQLiteCell> cells) const;

 private:
  void Check(int code) const;
  TSQLiteDatabase* FDatabase;
  sqlite3_stmt* FHandle = nullptr;
  String FSQL;
};

// Prepares the statement without running it, reading double-quoted words as names only (SQLite
// otherwise takes one that names no column for a text constant); raises EDatabaseError for a
// statement it refuses so, as for a name that is no column.
void CheckStatementNames(TSQLiteDatabase& database, const String& sql);

// "name" with inner quotes doubled: a safe SQL identifier.
String QuoteSQLIdentifier(const String& name);

// ISO 8601 texts as SQLite's date functions write them, and back.
String SQLiteDateText(TDateTime value);      // "YYYY-MM-DD"
String SQLiteTimeText(TDateTime value);      // "HH:MM:SS" (".SSS" when there are milliseconds)
String SQLiteDateTimeText(TDateTime value);  // "YYYY-MM-DD HH:MM:SS[.SSS]"
// Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]" (also with "T"), or "HH:MM[:SS[.fff]]";
// false for anything else.
bool TryParseSQLiteDateTime(std::string_view text, TDateTime& value);
// A Julian day number (SQLite's numeric dates) as a TDateTime.
TDateTime JulianDayToDateTime(double julianDay);

}  // namespace vcl
