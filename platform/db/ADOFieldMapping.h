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

// Reads one result column into the memory table's column of the same index, converted to the
// column's field type (dates from ISO text, Julian days or Unix seconds). A value that does not
// convert, or does not fit the type (a date beyond the calendar, an integer too wide, a text
// that is no finite number), becomes an unreadable cell (TMemoryTable::SetUnreadable) holding
// the stored value's text: the records open whatever the table holds, and such a value is
// written back only when the user changes it. Load never fails for a value.
struct TADOColumnLoader {
  // How values reach the column, decided once from its field type and storage.
  enum TKind { lkInt32, lkInt64, lkFloat, lkDate, lkBoolean, lkMoney, lkNumber, lkText, lkBlob };
  TKind Kind = lkText;
  Integer Column = 0;  // the memory table column and the statement column
  TFieldType DataType = ftUnknown;
  Integer Size = 0;
  String FieldName;

  static TADOColumnLoader For(Integer column, TFieldType dataType, Integer size, const String& fieldName);
  // ReadsBackExactly for the column's field, an integer that fits it answered at once.
  bool ReadsBackExactly(const TSQLiteCell& value) const;
  // Stores value, the column's value in the statement's current row, in a row just added to the
  // table (all Null).
  void Load(const TSQLiteCell& value, const TSQLiteStatement& statement, TMemoryTable& table,
            TMemoryTable::TRowId row) const;

 private:
  Int64 Low = 0, High = 0;  // the range of an integer field
  bool LoadInteger(const TSQLiteCell& value, TMemoryTable& table, TMemoryTable::TRowId row) const;
  bool LoadNumber(const TSQLiteCell& value, TMemoryTable& table, TMemoryTable::TRowId row) const;
  void LoadUnreadable(const TSQLiteCell& value, const TSQLiteStatement& statement, TMemoryTable& table,
                      TMemoryTable::TRowId row) const;
};

// A value exactly as SQLite holds it: its type and its bytes.
struct TSQLiteStoredValue {
  TSQLiteValueType Type = svNull;
  Int64 Integer = 0;
  double Float = 0;
  String Bytes;  // svText, svBlob
};
// Copies a result column's value read in its stored type.
TSQLiteStoredValue StoredValueOf(const TSQLiteCell& value);
void BindStoredValue(TSQLiteStatement& statement, Integer index, const TSQLiteStoredValue& value);
// Whether a stored value reads into a field of the type and size as a value that BindFieldValue
// binds back as the same type and bytes (an integer in an integer field, a text of valid UTF-8
// without NUL that fits the field, ...). Null does; a date, whose text has many stored forms,
// never does.
bool ReadsBackExactly(const TSQLiteCell& value, TFieldType dataType, Integer size);

// Binds dates and times as ISO text and binary values given as texts as blobs; false (nothing
// bound) for other types and values.
bool BindDateOrBinary(TSQLiteStatement& statement, Integer index, TFieldType dataType, const Variant& value);
// Binds a field value as SQLite keeps values of the field's type.
void BindFieldValue(TSQLiteStatement& statement, Integer index, TFieldType dataType, const Variant& value);
// A value read from SQLite as a Variant of the field's type (Null stays Null; a value the type
// cannot take comes as SQLite holds it).
Variant ColumnFieldValue(const TSQLiteStatement& statement, Integer column, TFieldType dataType);

}  // namespace vcl
