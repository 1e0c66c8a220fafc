// How SQLite values become field values and back.
#pragma once
#include "platform/db/Fields.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/SQLiteDatabase.h"

namespace vcl {

struct TADOColumnType {
  TFieldType DataType = ftUnknown;
  Integer Size = 0;
  Integer Precision = 0;
};

// The field type of a result column: from its declared type ("VARCHAR(40)", "INTEGER",
// "DATETIME", "NUMERIC(10,2)", "BLOB", ...), or, for an expression or an unknown type name,
// from the kind of its first value.
TADOColumnType ColumnFieldType(const String& declType, TSQLiteValueType firstValue);

// One converted value, ready to be stored (Text may point into the statement's row).
struct TADOCell {
  enum TKind { ckNull, ckInteger, ckFloat, ckMoney, ckText, ckVariant, ckUnreadable };
  TKind Kind = ckNull;
  Int64 Integer = 0;  // ckMoney: ten-thousandths
  double Float = 0;
  std::string_view Text;
  String Owned;  // ckUnreadable: the stored value's text, cut for showing
  Variant Value;
};

// Converts one result column to the column's field type (dates from ISO text, Julian days or
// Unix seconds). A value that does not convert, or does not fit the type (a date beyond the
// calendar, an integer too wide, a text that is no finite number), becomes an unreadable cell
// (TMemoryTable::SetUnreadable) holding the stored value's text: the records open whatever the
// table holds, and such a value is written back only when the user changes it. Store never
// fails.
struct TADOColumnLoader {
  enum TKind { lkInteger, lkFloat, lkDate, lkBoolean, lkNumber, lkText, lkBlob };
  TKind Kind = lkText;
  Integer Column = 0;  // the memory table column and the statement column
  TFieldType DataType = ftUnknown;
  Integer Size = 0;
  String FieldName;

  static TADOColumnLoader For(Integer column, TFieldType dataType, Integer size, const String& fieldName);
  void Read(const TSQLiteStatement& statement, TADOCell& cell) const;
  static void Store(const TADOCell& cell, TMemoryTable& table, TMemoryTable::TRowId row, Integer column);

 private:
  static void Unreadable(const TSQLiteStatement& statement, Integer column, TADOCell& cell);
};

// A value exactly as SQLite holds it: its type and its bytes.
struct TSQLiteStoredValue {
  TSQLiteValueType Type = svNull;
  Int64 Integer = 0;
  double Float = 0;
  String Bytes;  // svText, svBlob
};
// Copies a result column's value; call it before the column is read as another type.
TSQLiteStoredValue ColumnStoredValue(const TSQLiteStatement& statement, Integer column);
void BindStoredValue(TSQLiteStatement& statement, Integer index, const TSQLiteStoredValue& value);
// Whether a stored value reads into a field of the type and size as a value that BindFieldValue
// binds back as the same type and bytes (an integer in an integer field, a text of valid UTF-8
// without NUL that fits the field, ...). Null does; a date, whose text has many stored forms,
// never does.
bool ReadsBackExactly(const TSQLiteStatement& statement, Integer column, TFieldType dataType, Integer size);

// Binds dates and times as ISO text and binary values given as texts as blobs; false (nothing
// bound) for other types and values.
bool BindDateOrBinary(TSQLiteStatement& statement, Integer index, TFieldType dataType, const Variant& value);
// Binds a field value as SQLite keeps values of the field's type.
void BindFieldValue(TSQLiteStatement& statement, Integer index, TFieldType dataType, const Variant& value);
// A value read from SQLite as a Variant of the field's type (Null stays Null; a value the type
// cannot take comes as SQLite holds it).
Variant ColumnFieldValue(const TSQLiteStatement& statement, Integer column, TFieldType dataType);

}  // namespace vcl
