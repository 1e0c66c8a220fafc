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

TADOColumnType FromValueKind(TSQLiteValueType kind) {
  switch (kind) {
    case svInteger: return {ftLargeint, 0, 0};
    case svFloat: return {ftFloat, 0, 0};
    case svBlob: return {ftBlob, 0, 0};
    default: return {ftWideString, 255, 0};
  }
}

constexpr Integer kLongestString = 8000;

// Bytes and binary blobs: SQLite keeps them as blobs.
bool IsBinaryType(TFieldType type) { return IsBytesField(type) || FieldTypeFamily(type) == tfBlob; }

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

template <class N>
bool TextToNumber(std::string_view text, N& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// False also for a number beyond the calendar (years 1 to 9999), which no date text can show.
bool ColumnToDate(const TSQLiteStatement& statement, Integer column, TDateTime& value) {
  switch (statement.ColumnType(column)) {
    case svText:
      if (!TryParseSQLiteDateTime(statement.ColumnText(column), value)) return false;
      break;
    case svFloat: value = JulianDayToDateTime(statement.ColumnDouble(column)); break;
    case svInteger: value = 25569.0 + static_cast<double>(statement.ColumnInt64(column)) / 86400.0; break;
    default: return false;
  }
  return value >= MinDateTime && value < std::floor(MaxDateTime) + 1.0;  // false for NaN too
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (lead >= 0xF5 || length == 0 || i + length > text.size()) return false;
    const unsigned char second = static_cast<unsigned char>(text[i + 1]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F))
      return false;  // overlong forms, surrogates, beyond U+10FFFF
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace

TSQLiteStoredValue ColumnStoredValue(const TSQLiteStatement& statement, Integer column) {
  TSQLiteStoredValue value;
  value.Type = statement.ColumnType(column);
  switch (value.Type) {
    case svInteger: value.Integer = statement.ColumnInt64(column); break;
    case svFloat: value.Float = statement.ColumnDouble(column); break;
    case svText: value.Bytes = String(statement.ColumnText(column)); break;
    case svBlob: value.Bytes = String(statement.ColumnBlob(column)); break;
    default: break;
  }
  return value;
}

void BindStoredValue(TSQLiteStatement& statement, Integer index, const TSQLiteStoredValue& value) {
  switch (value.Type) {
    case svInteger: return statement.BindInt64(index, value.Integer);
    case svFloat: return statement.BindDouble(index, value.Float);
    case svText: return statement.BindText(index, value.Bytes);
    case svBlob: return statement.BindBlob(index, value.Bytes);
    default: return statement.BindNull(index);
  }
}

bool ReadsBackExactly(const TSQLiteStatement& statement, Integer column, TFieldType dataType, Integer size) {
  const TSQLiteValueType type = statement.ColumnType(column);
  if (type == svNull) return true;
  if (IsBooleanField(dataType) || IsDateTimeField(dataType)) return false;
  if (IsIntegerField(dataType)) return type == svInteger && IntegerFitsFieldType(dataType, statement.ColumnInt64(column));
  if (dataType == ftFloat) return type == svFloat;
  if (IsBinaryType(dataType)) return type == svBlob;
  if (type != svText || (dataType != ftString && dataType != ftWideString)) return false;
  const std::string_view text = statement.ColumnText(column);
  return (size <= 0 || text.size() <= static_cast<size_t>(size)) && text.find('\0') == std::string_view::npos &&
         IsValidUtf8(text);
}

TADOColumnType ColumnFieldType(const String& declType, TSQLiteValueType firstValue) {
  const String decl = UpperCase(Trim(declType));
  if (decl.empty()) return FromValueKind(firstValue);
  Integer first = 0, second = 0;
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
  if (Has(decl, "TEXT") || Has(decl, "CLOB") || Has(decl, "MEMO")) {
    if (sized && first <= kLongestString && !Has(decl, "CLOB")) return {ftWideString, first, 0};
    return {ftWideMemo, 0, 0};
  }
  if (Has(decl, "CHAR") || Has(decl, "STRING")) {
    if (!sized) return {ftWideString, 255, 0};
    return first <= kLongestString ? TADOColumnType{ftWideString, first, 0} : TADOColumnType{ftWideMemo, 0, 0};
  }
  if (Has(decl, "REAL") || Has(decl, "FLOA") || Has(decl, "DOUB")) return {ftFloat, 0, 0};
  if (Has(decl, "MONEY") || Has(decl, "CURRENCY")) return {ftCurrency, 0, 0};
  if (Has(decl, "NUMERIC") || Has(decl, "DECIMAL")) {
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
  TMemoryTable::TStorage storage = TMemoryTable::stText;
  TMemoryTable::StorageOf(dataType, storage);
  switch (storage) {
    case TMemoryTable::stInt32: case TMemoryTable::stInt64: loader.Kind = lkInteger; break;
    case TMemoryTable::stBoolean: loader.Kind = lkBoolean; break;
    case TMemoryTable::stDouble: loader.Kind = IsDateTimeField(dataType) ? lkDate : lkFloat; break;
    case TMemoryTable::stText:
      loader.Kind = IsBinaryType(dataType) ? lkBlob : lkText;
      break;
    default: loader.Kind = lkNumber; break;
  }
  return loader;
}

void TADOColumnLoader::Unreadable(const TSQLiteStatement& statement, Integer column, TADOCell& cell) {
  cell.Kind = TADOCell::ckUnreadable;
  if (statement.ColumnType(column) == svBlob) {
    cell.Owned = Format("%d bytes of binary data", {static_cast<Integer>(statement.ColumnBlob(column).size())});
    return;
  }
  // Only a prefix is shown: a value of megabytes in a number column must not be copied whole.
  const std::string_view text = statement.ColumnText(column);
  cell.Owned = TextForMessage(String(text.substr(0, static_cast<size_t>(MaxQuotedChars) * 4 + 4)));
}

void TADOColumnLoader::Read(const TSQLiteStatement& statement, TADOCell& cell) const {
  const TSQLiteValueType type = statement.ColumnType(Column);
  cell.Kind = TADOCell::ckNull;
  if (type == svNull) return;
  switch (Kind) {
    case lkInteger: {
      Int64 value = 0;
      if (type == svInteger) {
        value = statement.ColumnInt64(Column);
      } else if (type == svFloat) {
        const double number = statement.ColumnDouble(Column);
        if (number != std::trunc(number) || std::fabs(number) > 9.2e18) return Unreadable(statement, Column, cell);
        value = static_cast<Int64>(number);
      } else if (type != svText || !TextToNumber(statement.ColumnText(Column), value)) {
        return Unreadable(statement, Column, cell);
      }
      if (!IntegerFitsFieldType(DataType, value)) return Unreadable(statement, Column, cell);
      cell.Kind = TADOCell::ckInteger;
      cell.Integer = value;
      return;
    }
    case lkFloat: {
      double value = 0;
      if (type == svInteger || type == svFloat)
        value = statement.ColumnDouble(Column);
      else if (type != svText || !TextToNumber(statement.ColumnText(Column), value) || !std::isfinite(value))
        return Unreadable(statement, Column, cell);  // a text 'NaN' or 'Inf' is no stored number
      cell.Kind = TADOCell::ckFloat;
      cell.Float = value;
      return;
    }
    case lkDate: {
      TDateTime value = 0;
      if (!ColumnToDate(statement, Column, value)) return Unreadable(statement, Column, cell);
      cell.Kind = TADOCell::ckFloat;
      cell.Float = value;
      return;
    }
    case lkBoolean: {
      bool value = false;
      if (type == svInteger || type == svFloat)
        value = statement.ColumnDouble(Column) != 0;
      else if (type != svText || !TextToBoolean(statement.ColumnText(Column), value))
        return Unreadable(statement, Column, cell);
      cell.Kind = TADOCell::ckInteger;
      cell.Integer = value ? 1 : 0;
      return;
    }
    case lkNumber: {
      if (DataType == ftBCD && (type == svFloat || type == svInteger)) {
        const double number = statement.ColumnDouble(Column);
        if (!(std::fabs(number) < 922337203685477.0)) return Unreadable(statement, Column, cell);
        cell.Integer = DoubleToCurr(number).Scaled;
        cell.Kind = TADOCell::ckMoney;
        return;
      }
      try {
        const Variant value = statement.ColumnValue(Column);
        cell.Value = DataType == ftFMTBcd ? Variant(value.AsBcd()) : Variant(value.AsCurrency());
      } catch (const Exception&) {
        return Unreadable(statement, Column, cell);
      }
      cell.Kind = TADOCell::ckVariant;
      return;
    }
    case lkText: {
      cell.Kind = TADOCell::ckText;
      cell.Text = statement.ColumnText(Column);
      if (Size > 0 && cell.Text.size() > static_cast<size_t>(Size)) {
        cell.Owned = WideFieldText(String(cell.Text), Size);
        cell.Text = cell.Owned;
      }
      return;
    }
    case lkBlob:
      cell.Kind = TADOCell::ckText;
      cell.Text = statement.ColumnBlob(Column);
      return;
  }
}

void TADOColumnLoader::Store(const TADOCell& cell, TMemoryTable& table, TMemoryTable::TRowId row, Integer column) {
  switch (cell.Kind) {
    case TADOCell::ckNull: return;  // new rows start Null
    case TADOCell::ckInteger: table.SetInteger(row, column, cell.Integer); return;
    case TADOCell::ckFloat: table.SetFloat(row, column, cell.Float); return;
    case TADOCell::ckMoney: table.SetCurrency(row, column, Currency::FromScaled(cell.Integer)); return;
    case TADOCell::ckText: table.SetText(row, column, cell.Text); return;
    case TADOCell::ckVariant: table.SetValue(row, column, cell.Value); return;
    case TADOCell::ckUnreadable: table.SetUnreadable(row, column, cell.Owned); return;
  }
}

bool BindDateOrBinary(TSQLiteStatement& statement, Integer index, TFieldType dataType, const Variant& value) {
  switch (dataType) {
    case ftDate: statement.BindText(index, SQLiteDateText(value.AsDateTime())); return true;
    case ftTime: statement.BindText(index, SQLiteTimeText(value.AsDateTime())); return true;
    case ftDateTime: statement.BindText(index, SQLiteDateTimeText(value.AsDateTime())); return true;
    default: break;
  }
  if (IsBinaryType(dataType) && VarIsStr(value)) {
    statement.BindBlob(index, value.AsString());
    return true;
  }
  return false;
}

void BindFieldValue(TSQLiteStatement& statement, Integer index, TFieldType dataType, const Variant& value) {
  if (value.IsNull() || value.IsEmpty()) return statement.BindNull(index);
  if (BindDateOrBinary(statement, index, dataType, value)) return;
  if (IsBooleanField(dataType)) return statement.BindInt64(index, value.AsBoolean() ? 1 : 0);
  if (IsIntegerField(dataType)) return statement.BindInt64(index, value.AsInt64());
  if (IsFloatField(dataType) || dataType == ftBCD) return statement.BindDouble(index, value.AsDouble());
  if (IsBinaryType(dataType)) return statement.Bind(index, value);
  statement.BindText(index, value.AsString());
}

Variant ColumnFieldValue(const TSQLiteStatement& statement, Integer column, TFieldType dataType) {
  if (statement.ColumnIsNull(column)) return Null();
  if (IsDateTimeField(dataType) && FieldTypeInfo(dataType).Layout == flDouble) {
    TDateTime value = 0;
    if (ColumnToDate(statement, column, value)) return Variant::FromDate(value);
  }
  if (dataType == ftBoolean) {
    bool value = false;
    if (statement.ColumnType(column) == svText) {
      if (TextToBoolean(statement.ColumnText(column), value)) return Variant(value);
    } else {
      return Variant(statement.ColumnDouble(column) != 0);
    }
  }
  return statement.ColumnValue(column);
}

}  // namespace vcl
