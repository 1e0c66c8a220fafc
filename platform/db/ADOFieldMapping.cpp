/*
 * Converts between the values SQLite stores and field values. ColumnFieldType picks a field type
 * from a column's declared type text. TADOColumnLoader::For decides once per column how its cells
 * reach TMemoryTable storage, and Load converts each cell; when the conversion fails, it stores an
 * unreadable cell that holds the value's text. ReadsBackExactly tells whether a loaded value would
 * bind back with the same type and bytes. BindFieldValue, BindDateOrBinary and ColumnFieldValue
 * carry values the other way, between Variants and statement parameters or columns.
 */
#include "platform/db/ADOFieldMapping.h"
#include "platform/db/FieldTypeFacts.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/TextFaults.h"

#include <charconv>
#include <cmath>

namespace vcl {

namespace {

bool Has(const String& text, const char* part) { return text.find(part) != String::npos; }

// The numbers in "NAME(a)" or "NAME(a, b)"; false when there are none.
bool TypeArguments(const String& decl, Integer& first, Integer& second) {
  // Only the numbers after the first '(' are read: "NUMERIC(10,2)" gives 10 and 2, and
  // "VARCHAR(40)" gives 40 with second left at 0. A missing or unparsable second number leaves it
  // at 0, and the result is true only when first is positive.
  const size_t open = decl.find('(');
  if (open == String::npos) return false;
  first = second = 0;
  const char* p = decl.c_str() + open + 1;
  const char* end = decl.c_str() + decl.size();
  while (p < end && *p == ' ') ++p;
  auto [next, error] = std::from_chars(p, end, first);
  if (error != std::errc()) return false;
  p = next;
  while (p < end && *p == ' ') ++p;
  if (p < end && *p == ',') {
    ++p;
    while (p < end && *p == ' ') ++p;
    std::from_chars(p, end, second);
  }
  return first > 0;
}

// Used when the declared type says nothing: the storage class of the first value decides, and
// text, null or anything else become a 255-character wide string.
TADOColumnType FromValueKind(TSQLiteValueType kind) {
  switch (kind) {
    case svInteger: return {ftLargeint, 0, 0};
    case svFloat: return {ftFloat, 0, 0};
    case svBlob: return {ftBlob, 0, 0};
    default: return {ftWideString, 255, 0};
  }
}

// Sized text up to this length stays a wide string; anything longer becomes a wide memo.
constexpr Integer kLongestString = 8000;

// Bytes and binary blobs: SQLite keeps them as blobs.
bool IsBinaryType(TFieldType type) { return IsBytesField(type) || FieldTypeFamily(type) == tfBlob; }

// Accepts 1/TRUE/T/YES/Y and 0/FALSE/F/NO/N, ignoring case and surrounding blanks; any other text
// returns false and leaves value unchanged.
bool TextToBoolean(std::string_view text, bool& value) {
  const String upper = UpperCase(Trim(String(text)));
  if (upper == "1" || upper == "TRUE" || upper == "T" || upper == "YES" || upper == "Y") {
    value = true;
    return true;
  }
  if (upper == "0" || upper == "FALSE" || upper == "F" || upper == "NO" || upper == "N") {
    value = false;
    return true;
  }
  return false;
}

// The whole text must be the number once spaces and one leading '+' are removed. For example,
// '12abc' fails because end stops short. from_chars itself rejects '+', which is why the '+' is
// stripped first.
template <class N>
bool TextToNumber(std::string_view text, N& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// False also for a number beyond the calendar (years 1 to 9999), which no date text can show.
bool CellToDate(const TSQLiteCell& cell, TDateTime& value) {
  // Text goes through the ISO parser and a float counts as a Julian day. An integer counts as Unix
  // seconds: it is divided by 86400 and added to 25569, the TDateTime of 1970-01-01, so 86400
  // gives 25570.
  switch (cell.Type) {
    case svText:
      if (!TryParseSQLiteDateTime(cell.Bytes, value)) return false;
      break;
    case svFloat: value = JulianDayToDateTime(cell.Float); break;
    case svInteger: value = 25569.0 + static_cast<double>(cell.Integer) / 86400.0; break;
    default: return false;
  }
  // The upper bound is the start of the day after MaxDateTime's day, so any time on the last day
  // passes.
  return value >= MinDateTime && value < std::floor(MaxDateTime) + 1.0;  // false for NaN too
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // A lead byte of 0xC2-0xDF takes 2 bytes, 0xE0-0xEF takes 3 and 0xF0-0xF4 takes 4; 0x80-0xC1
    // get length 0 and fail.
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    // The length check comes before text[i + 1] is read, so a multi-byte lead at the very end
    // fails instead of reading past the text.
    if (lead >= 0xF5 || length == 0 || i + length > text.size()) return false;
    const unsigned char second = static_cast<unsigned char>(text[i + 1]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F))
      return false;  // overlong forms, surrogates, beyond U+10FFFF
    // Each continuation byte must have the form 10xxxxxx.
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

// The bytes go into a String of the stored value's own, apart from the cell.
TSQLiteStoredValue StoredValueOf(const TSQLiteCell& value) {
  TSQLiteStoredValue stored;
  stored.Type = value.Type;
  stored.Integer = value.Integer;
  stored.Float = value.Float;
  stored.Bytes = String(value.Bytes);
  return stored;
}

// Binds by the stored type, so the original kind and bytes go back; svNull and any other type bind
// Null.
void BindStoredValue(TSQLiteStatement& statement, Integer index, const TSQLiteStoredValue& value) {
  switch (value.Type) {
    case svInteger: return statement.BindInt64(index, value.Integer);
    case svFloat: return statement.BindDouble(index, value.Float);
    case svText: return statement.BindText(index, value.Bytes);
    case svBlob: return statement.BindBlob(index, value.Bytes);
    default: return statement.BindNull(index);
  }
}

bool ReadsBackExactly(const TSQLiteCell& value, TFieldType dataType, Integer size) {
  const TSQLiteValueType type = value.Type;
  if (type == svNull) return true;
  // These types are converted on load: a text 'YES' in a boolean field loads as true and binds
  // back as integer 1.
  if (IsBooleanField(dataType) || IsDateTimeField(dataType)) return false;
  if (IsIntegerField(dataType)) return type == svInteger && IntegerFitsFieldType(dataType, value.Integer);
  if (dataType == ftFloat) return type == svFloat;
  if (IsBinaryType(dataType)) return type == svBlob;
  // From here only text in a string field qualifies; for example, integer 5 in a string field
  // loads as '5' but BindFieldValue binds it back as text.
  if (type != svText || (dataType != ftString && dataType != ftWideString)) return false;
  const std::string_view text = value.Bytes;
  // A size of 0 or less means no length limit; text with a NUL or invalid UTF-8 never qualifies.
  return (size <= 0 || text.size() <= static_cast<size_t>(size)) && text.find('\0') == std::string_view::npos &&
         IsValidUtf8(text);
}

// Checks run in order and match substrings, so earlier tests win: "BIGINT" is tested before "INT",
// and "DATETIME" before "DATE" and "TIME".
TADOColumnType ColumnFieldType(const String& declType, TSQLiteValueType firstValue) {
  const String decl = UpperCase(Trim(declType));
  if (decl.empty()) return FromValueKind(firstValue);
  Integer first = 0, second = 0;
  // Parsed before matching so that the sized text, char and numeric cases can use the numbers.
  const bool sized = TypeArguments(decl, first, second);
  if (Has(decl, "BOOL")) return {ftBoolean, 0, 0};
  if (Has(decl, "BIGINT") || Has(decl, "INT8") || Has(decl, "INT64") || Has(decl, "LARGEINT")) return {ftLargeint, 0, 0};
  if (Has(decl, "SMALLINT") || Has(decl, "TINYINT")) return {ftSmallint, 0, 0};
  if (Has(decl, "INT")) return {ftInteger, 0, 0};
  if (Has(decl, "DATETIME") || Has(decl, "TIMESTAMP")) return {ftDateTime, 0, 0};
  if (Has(decl, "DATE")) return {ftDate, 0, 0};
  if (Has(decl, "TIME")) return {ftTime, 0, 0};
  if (Has(decl, "IMAGE") || Has(decl, "GRAPHIC") || Has(decl, "PICTURE") || Has(decl, "PHOTO")) return {ftGraphic, 0, 0};
  if (Has(decl, "BLOB") || Has(decl, "BINARY") || Has(decl, "BYTEA")) return {ftBlob, 0, 0};
  // TEXT(100) becomes a 100-wide string; plain TEXT, TEXT(9000) or any CLOB becomes a wide memo.
  if (Has(decl, "TEXT") || Has(decl, "CLOB") || Has(decl, "MEMO")) {
    if (sized && first <= kLongestString && !Has(decl, "CLOB")) return {ftWideString, first, 0};
    return {ftWideMemo, 0, 0};
  }
  // VARCHAR(40) gives width 40, VARCHAR alone gives 255, and VARCHAR(9000) gives a memo.
  if (Has(decl, "CHAR") || Has(decl, "STRING")) {
    if (!sized) return {ftWideString, 255, 0};
    return first <= kLongestString ? TADOColumnType{ftWideString, first, 0} : TADOColumnType{ftWideMemo, 0, 0};
  }
  if (Has(decl, "REAL") || Has(decl, "FLOA") || Has(decl, "DOUB")) return {ftFloat, 0, 0};
  if (Has(decl, "MONEY") || Has(decl, "CURRENCY")) return {ftCurrency, 0, 0};
  if (Has(decl, "NUMERIC") || Has(decl, "DECIMAL")) {
    // NUMERIC(10,2) becomes ftBCD with Size 2 (the scale) and Precision 10. More than 18 digits,
    // more than 4 decimals or no size falls back to float.
    if (sized && first <= 18 && second >= 0 && second <= 4) return {ftBCD, second, first};
    return {ftFloat, 0, 0};
  }
  return FromValueKind(firstValue);
}

TADOColumnLoader TADOColumnLoader::For(Integer column, TFieldType dataType, Integer size, const String& fieldName) {
  TADOColumnLoader loader;
  loader.Column = column;
  loader.DataType = dataType;
  loader.Size = size;
  loader.FieldName = fieldName;
  // Low and High come from the type's info table. The storage class then picks Kind: double
  // storage splits into dates and floats, currency storage into BCD money and other numbers, and
  // text storage into blobs and text.
  const TFieldTypeInfo& info = FieldTypeInfo(dataType);
  loader.Low = info.MinValue;
  loader.High = info.MaxValue;
  TMemoryTable::TStorage storage = TMemoryTable::stText;
  TMemoryTable::StorageOf(dataType, storage);
  switch (storage) {
    case TMemoryTable::stInt32: loader.Kind = lkInt32; break;
    case TMemoryTable::stInt64: loader.Kind = lkInt64; break;
    case TMemoryTable::stBoolean: loader.Kind = lkBoolean; break;
    case TMemoryTable::stDouble: loader.Kind = IsDateTimeField(dataType) ? lkDate : lkFloat; break;
    case TMemoryTable::stCurrency: loader.Kind = dataType == ftBCD ? lkMoney : lkNumber; break;
    case TMemoryTable::stText: loader.Kind = IsBinaryType(dataType) ? lkBlob : lkText; break;
    default: loader.Kind = lkNumber; break;
  }
  return loader;
}

bool TADOColumnLoader::ReadsBackExactly(const TSQLiteCell& value) const {
  // An svInteger in an integer column needs only the range check; every other case goes to the
  // general rule.
  if ((Kind == lkInt32 || Kind == lkInt64) && value.Type == svInteger) return value.Integer >= Low && value.Integer <= High;
  return vcl::ReadsBackExactly(value, DataType, Size);
}

void TADOColumnLoader::LoadUnreadable(const TSQLiteCell& value, const TSQLiteStatement& statement,
                                      TMemoryTable& table, TMemoryTable::TRowId row) const {
  String shown;
  if (value.Type == svBlob) {
    // A blob is described by its length, not by its bytes.
    shown = Format("%d bytes of binary data", {static_cast<Integer>(value.Bytes.size())});
  } else {
    // Only a prefix is shown: a value of megabytes in a number column must not be copied whole.
    // A number is shown as SQLite writes it.
    const std::string_view text = value.Type == svText ? value.Bytes : statement.ColumnText(Column);
    // Keeps at most MaxQuotedChars * 4 + 4 bytes: room for that many characters of up to four
    // UTF-8 bytes each, plus four bytes.
    shown = TextForMessage(String(text.substr(0, static_cast<size_t>(MaxQuotedChars) * 4 + 4)));
  }
  table.SetUnreadable(row, Column, std::move(shown));
}

bool TADOColumnLoader::LoadInteger(const TSQLiteCell& value, TMemoryTable& table, TMemoryTable::TRowId row) const {
  Int64 number = value.Integer;
  if (value.Type == svFloat) {
    // A float loads only when it is whole and below about 9.2e18 in size, just inside Int64. So
    // 3.0 loads as 3, while 3.5 becomes unreadable.
    if (value.Float != std::trunc(value.Float) || std::fabs(value.Float) > 9.2e18) return false;
    number = static_cast<Int64>(value.Float);
  } else if (value.Type == svText) {
    // Text such as ' +42 ' loads as 42; '4.2' fails.
    if (!TextToNumber(value.Bytes, number)) return false;
  } else if (value.Type != svInteger) {
    return false;
  }
  // The field's range is checked last, so a value too wide for a 32-bit column becomes unreadable
  // instead of being truncated.
  if (number < Low || number > High) return false;
  if (Kind == lkInt32)
    table.LoadInt32(row, Column, static_cast<int32_t>(number));
  else
    table.LoadInt64(row, Column, number);
  return true;
}

// BCD amounts from numbers, and the types read through a Variant.
bool TADOColumnLoader::LoadNumber(const TSQLiteCell& value, TMemoryTable& table, TMemoryTable::TRowId row) const {
  if (Kind == lkMoney && (value.Type == svFloat || value.Type == svInteger)) {
    const double number = value.Type == svFloat ? value.Float : static_cast<double>(value.Integer);
    // Below 922337203685477 in size, the amount scaled by Currency's 10000 still fits Int64. The
    // negated test also rejects NaN.
    if (!(std::fabs(number) < 922337203685477.0)) return false;
    table.LoadInt64(row, Column, DoubleToCurr(number).Scaled);
    return true;
  }
  // Other cases convert through a Variant, and a failed conversion to BCD or Currency raises,
  // which is caught below.
  Variant stored;
  switch (value.Type) {
    case svInteger: stored = Variant(value.Integer); break;
    case svFloat: stored = Variant(value.Float); break;
    default: stored = Variant(String(value.Bytes)); break;
  }
  try {
    table.SetValue(row, Column, DataType == ftFMTBcd ? Variant(stored.AsBcd()) : Variant(stored.AsCurrency()));
  } catch (const Exception&) {
    return false;
  }
  return true;
}

void TADOColumnLoader::Load(const TSQLiteCell& value, const TSQLiteStatement& statement, TMemoryTable& table,
                            TMemoryTable::TRowId row) const {
  // Leaving the cell Null depends on the row having just been added.
  if (value.Type == svNull) return;  // new rows start Null
  bool loaded = false;
  switch (Kind) {
    case lkInt32: case lkInt64: loaded = LoadInteger(value, table, row); break;
    case lkFloat: {
      // Integers widen to double, and text must parse completely and be finite ('1e3' loads as
      // 1000). Blobs and other text become unreadable.
      double number = value.Float;
      if (value.Type == svInteger)
        number = static_cast<double>(value.Integer);
      else if (value.Type != svFloat && (value.Type != svText || !TextToNumber(value.Bytes, number) || !std::isfinite(number)))
        break;  // a text 'NaN' or 'Inf' is no stored number
      table.LoadFloat(row, Column, number);
      loaded = true;
      break;
    }
    case lkDate: {
      TDateTime date = 0;
      if (!CellToDate(value, date)) break;
      table.LoadFloat(row, Column, date);
      loaded = true;
      break;
    }
    case lkBoolean: {
      // Any nonzero number is true; text goes through TextToBoolean, so 'yes' is true and 'maybe'
      // becomes unreadable.
      bool truth = false;
      if (value.Type == svInteger)
        truth = value.Integer != 0;
      else if (value.Type == svFloat)
        truth = value.Float != 0;
      else if (value.Type != svText || !TextToBoolean(value.Bytes, truth))
        break;
      table.LoadInt32(row, Column, truth ? 1 : 0);
      loaded = true;
      break;
    }
    case lkMoney: case lkNumber: loaded = LoadNumber(value, table, row); break;
    case lkText: {
      // A value of another type reads as SQLite writes it.
      const std::string_view text = value.Type == svText ? value.Bytes : statement.ColumnText(Column);
      // Text longer than Size goes through WideFieldText with that size, for example a 300-byte
      // value in a 255 column.
      if (Size > 0 && text.size() > static_cast<size_t>(Size))
        table.LoadText(row, Column, WideFieldText(String(text), Size));
      else
        table.LoadText(row, Column, text);
      loaded = true;
      break;
    }
    case lkBlob:
      // Blob bytes are stored through LoadText; a value of another type is read as a blob first.
      table.LoadText(row, Column, value.Type == svBlob ? value.Bytes : statement.ColumnBlob(Column));
      loaded = true;
      break;
  }
  // Every kind that could not convert the value ends here as an unreadable cell.
  if (!loaded) LoadUnreadable(value, statement, table, row);
}

bool BindDateOrBinary(TSQLiteStatement& statement, Integer index, TFieldType dataType, const Variant& value) {
  switch (dataType) {
    case ftDate: statement.BindText(index, SQLiteDateText(value.AsDateTime())); return true;
    case ftTime: statement.BindText(index, SQLiteTimeText(value.AsDateTime())); return true;
    case ftDateTime: statement.BindText(index, SQLiteDateTimeText(value.AsDateTime())); return true;
    default: break;
  }
  // A binary field given a string binds as a blob; other binary Variants return false here.
  if (IsBinaryType(dataType) && VarIsStr(value)) {
    statement.BindBlob(index, value.AsString());
    return true;
  }
  return false;
}

void BindFieldValue(TSQLiteStatement& statement, Integer index, TFieldType dataType, const Variant& value) {
  // Null and Empty both bind NULL before any type check.
  if (value.IsNull() || value.IsEmpty()) return statement.BindNull(index);
  if (BindDateOrBinary(statement, index, dataType, value)) return;
  // Booleans bind as 0 or 1, the numbers the boolean loader reads back.
  if (IsBooleanField(dataType)) return statement.BindInt64(index, value.AsBoolean() ? 1 : 0);
  if (IsIntegerField(dataType)) return statement.BindInt64(index, value.AsInt64());
  // BCD binds as a double.
  if (IsFloatField(dataType) || dataType == ftBCD) return statement.BindDouble(index, value.AsDouble());
  if (IsBinaryType(dataType)) return statement.Bind(index, value);
  // Everything else, strings and memos included, binds as text.
  statement.BindText(index, value.AsString());
}

Variant ColumnFieldValue(const TSQLiteStatement& statement, Integer column, TFieldType dataType) {
  if (statement.ColumnIsNull(column)) return Null();
  // Only dates stored as doubles convert here; a value that CellToDate rejects falls through to
  // the raw value.
  if (IsDateTimeField(dataType) && FieldTypeInfo(dataType).Layout == flDouble) {
    TDateTime value = 0;
    if (CellToDate(statement.Cell(column), value)) return Variant::FromDate(value);
  }
  if (dataType == ftBoolean) {
    bool value = false;
    // Text uses TextToBoolean, and any other value compares as a number with 0; text that is no
    // boolean word falls through to the raw value.
    if (statement.ColumnType(column) == svText) {
      if (TextToBoolean(statement.ColumnText(column), value)) return Variant(value);
    } else {
      return Variant(statement.ColumnDouble(column) != 0);
    }
  }
  return statement.ColumnValue(column);
}

}  // namespace vcl
