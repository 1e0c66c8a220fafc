/*
 * Lays field definitions out as flat table columns and turns memory-table rows into tagged bytes
 * and back. AddColumns recurses through ADT children and array elements, so that only leaf fields
 * become columns, while a nested dataset field stays one column that carries its own layout.
 * WriteRows picks each value's tag from the column's storage. ReadValue requires that same tag and
 * then stores the value into rows that addRow creates, or, without a table, only validates it,
 * decoding nested records recursively. TByteReader bounds every read by its end, and DecodeRows
 * also requires that every byte be consumed.
 */
#include "platform/db/StoredRecords.h"

#include <bit>
#include <limits>

#include "platform/db/FieldTypeFacts.h"

namespace vcl::records {

// Values are copied raw with memcpy, so the little-endian format holds only on a little-endian
// host; elsewhere the build stops here.
static_assert(std::endian::native == std::endian::little, "records are written as the host stores them");

namespace {

// The enumerators' values 0 to 7 are the tag bytes in the stream, so reordering them changes the
// stored format.
enum TValueTag : uint8_t { tagNull, tagInteger, tagFloat, tagText, tagCurrency, tagDecimal, tagStamp, tagStampOffset };

void AddColumns(TFieldDef* def, const String& fullName, std::vector<TColumnLayout>& out) {
  switch (def->DataType()) {
    case ftADT:
      // An ADT without child definitions adds no column at all.
      if (def->HasChildDefs())
        for (Integer i = 0; i < def->ChildDefs()->Count(); ++i) {
          TFieldDef* child = def->ChildDefs()->Items(i);
          AddColumns(child, fullName + "." + child->Name(), out);
        }
      return;
    case ftArray: {
      const std::vector<TFieldDef*> elements = def->ArrayElementDefs();
      for (size_t i = 0; i < elements.size(); ++i)
        AddColumns(elements[i], ArrayElementName(fullName, static_cast<Integer>(i)), out);
      return;
    }
    default:
      break;
  }
  TColumnLayout column;
  column.Name = fullName;
  column.Def = def;
  // A leaf type that the table cannot store raises an error naming both the type and the full
  // dotted or indexed name.
  if (!TMemoryTable::StorageOf(def->DataType(), column.Storage))
    DatabaseErrorFmt(SUnsupportedFieldType, {FieldTypeName(def->DataType()), fullName});
  if (def->DataType() == ftDataSet && def->HasChildDefs()) column.Nested = FlattenFieldDefs(def->ChildDefs());
  out.push_back(std::move(column));
}

// The tag a column of this storage writes.
TValueTag TagOf(TMemoryTable::TStorage storage) {
  switch (storage) {
    // All three integer storages share one tag and are written as i64, so an Int32 or Boolean
    // value takes 8 bytes in the stream.
    case TMemoryTable::stInt32: case TMemoryTable::stInt64: case TMemoryTable::stBoolean: return tagInteger;
    case TMemoryTable::stDouble: return tagFloat;
    case TMemoryTable::stCurrency: return tagCurrency;
    case TMemoryTable::stBcd: return tagDecimal;
    case TMemoryTable::stStamp: return tagStamp;
    case TMemoryTable::stStampOffset: return tagStampOffset;
    default: return tagText;
  }
}

// Writes 16 bytes: a signed year, five u16 parts and u32 fractions, in the order ReadStamp reads
// them back.
void WriteStamp(TByteWriter& out, const TSQLTimeStamp& s) {
  out.Put<int16_t>(s.Year);
  for (Word part : {s.Month, s.Day, s.Hour, s.Minute, s.Second}) out.Put<uint16_t>(part);
  out.Put<uint32_t>(s.Fractions);
}

// Templated so that TSQLTimeStamp and TSQLTimeStampOffset share the same leading 16 bytes.
template <class S>
void ReadStamp(TByteReader& in, S& s) {
  s.Year = in.Get<int16_t>();
  s.Month = in.Get<uint16_t>();
  s.Day = in.Get<uint16_t>();
  s.Hour = in.Get<uint16_t>();
  s.Minute = in.Get<uint16_t>();
  s.Second = in.Get<uint16_t>();
  s.Fractions = in.Get<uint32_t>();
}

// Reads one value; with a table it is stored, otherwise only checked.
void ReadValue(TByteReader& in, const TColumnLayout& column, TMemoryTable* table, TMemoryTable::TRowId row,
               Integer index) {
  const auto tag = static_cast<TValueTag>(in.Get<uint8_t>());
  // Null fits every column and writes nothing, because a row added through addRow is already Null
  // in every column.
  if (tag == tagNull) return;  // new rows start Null
  // Every other tag must be the one its column's storage writes; for example, a float tag read for
  // an integer column raises.
  if (tag != TagOf(column.Storage)) Damaged("a value does not fit its field");
  switch (tag) {
    case tagInteger: {
      const Int64 value = in.Get<int64_t>();
      // The range is checked even when only validating, so a value too large for the field's type
      // is caught before any table is filled.
      if (!IntegerFitsFieldType(column.Def->DataType(), value)) Damaged("a number is out of its field's range");
      if (table) table->SetInteger(row, index, value);
      break;
    }
    case tagFloat: {
      const double value = in.Get<double>();
      if (table) table->SetFloat(row, index, value);
      break;
    }
    case tagText: {
      const std::string_view text = in.GetString();
      // With a table, nested records are stored as their encoded text; without one, the text is
      // decoded against the nested layout so that damaged inner records are reported too.
      if (table)
        table->SetText(row, index, text);
      else if (!column.Nested.empty())
        DecodeRows(std::string(text), column.Nested, nullptr, {});
      break;
    }
    case tagCurrency: {
      // The i64 is the value in ten-thousandths, as WriteRows took it from Currency's Scaled.
      const Currency value = Currency::FromScaled(in.Get<int64_t>());
      if (table) table->SetValue(row, index, Variant(value));
      break;
    }
    case tagDecimal: {
      TBcd value;
      if (!TryStrToBcd(String(in.GetString()), value)) Damaged("a decimal number cannot be read");
      if (table) table->SetValue(row, index, Variant(value));
      break;
    }
    case tagStamp: {
      TSQLTimeStamp value;
      ReadStamp(in, value);
      if (table) table->SetValue(row, index, Variant(value));
      break;
    }
    case tagStampOffset: {
      TSQLTimeStampOffset value;
      ReadStamp(in, value);
      // The two offset parts follow the 16 stamp bytes, as WriteRows writes them.
      value.TimeZoneHour = in.Get<int16_t>();
      value.TimeZoneMinute = in.Get<int16_t>();
      if (table) table->SetValue(row, index, Variant(value));
      break;
    }
    default:
      Damaged("unknown value tag");
  }
}

}  // namespace

std::vector<TColumnLayout> FlattenFieldDefs(TFieldDefs* defs) {
  std::vector<TColumnLayout> columns;
  // Each top-level definition starts the full name with its own name, which AddColumns extends for
  // its children.
  for (Integer i = 0; i < defs->Count(); ++i) AddColumns(defs->Items(i), defs->Items(i)->Name(), columns);
  return columns;
}

std::vector<TMemoryTable::TColumnDef> TableColumns(const std::vector<TColumnLayout>& layout) {
  std::vector<TMemoryTable::TColumnDef> columns;
  columns.reserve(layout.size());
  for (const TColumnLayout& column : layout)
    columns.push_back({column.Name, column.Def->DataType(), column.Def->Size()});
  return columns;
}

void TByteWriter::PutString(std::string_view text) {
  // The u32 byte count comes first, so GetString knows how many bytes to take.
  Put(static_cast<uint32_t>(text.size()));
  Bytes.append(text);
}

std::string_view TByteReader::GetString() {
  const uint32_t size = Get<uint32_t>();
  Need(size);
  // The view points into the reader's source string and stays valid only while that string lives.
  std::string_view text(FBytes.data() + FAt, size);
  FAt += size;
  return text;
}

void TByteReader::Need(size_t count) const {
  // Compared as a difference against the remaining bytes rather than as FAt + count, so a huge
  // count cannot overflow and slip past the check.
  if (count > FEnd - FAt) Damaged("it ends too early");
}

void Damaged(const char* what) { DatabaseErrorFmt("The stored records are damaged: %s", {String(what)}); }

void WriteRows(TByteWriter& out, const TMemoryTable& table, const std::vector<TMemoryTable::TRowId>& rows) {
  // The row count is written as u32, so more rows than it can hold are refused before anything is
  // written.
  if (rows.size() > std::numeric_limits<uint32_t>::max()) DatabaseError("Too many records to store");
  out.Put<uint32_t>(static_cast<uint32_t>(rows.size()));
  for (const TMemoryTable::TRowId row : rows) {
    // Values follow the table's column order, which has to match the layout the reader is given.
    // Example: an Int32 value of 5 then a Null give 01, 05 00 00 00 00 00 00 00, 00.
    for (Integer c = 0; c < table.ColumnCount(); ++c) {
      if (table.IsNull(row, c)) {
        out.Put<uint8_t>(tagNull);
        continue;
      }
      const TMemoryTable::TStorage storage = table.Storage(c);
      out.Put<uint8_t>(TagOf(storage));
      switch (storage) {
        case TMemoryTable::stInt32: case TMemoryTable::stInt64: case TMemoryTable::stBoolean:
          out.Put<int64_t>(table.IntegerAt(row, c));
          break;
        case TMemoryTable::stDouble: out.Put<double>(table.FloatAt(row, c)); break;
        case TMemoryTable::stCurrency: out.Put<int64_t>(table.GetValue(row, c).AsCurrency().Scaled); break;
        case TMemoryTable::stBcd: out.PutString(BcdToStr(table.GetValue(row, c).AsBcd())); break;
        case TMemoryTable::stStamp: WriteStamp(out, table.GetValue(row, c).AsSQLTimeStamp()); break;
        case TMemoryTable::stStampOffset: {
          const TSQLTimeStampOffset stamp = table.GetValue(row, c).AsSQLTimeStampOffset();
          WriteStamp(out, TSQLTimeStamp{stamp.Year, stamp.Month, stamp.Day, stamp.Hour, stamp.Minute, stamp.Second,
                                        stamp.Fractions});
          out.Put<int16_t>(stamp.TimeZoneHour);
          out.Put<int16_t>(stamp.TimeZoneMinute);
          break;
        }
        case TMemoryTable::stText: out.PutString(table.Text(row, c)); break;
      }
    }
  }
}

void ReadRows(TByteReader& in, const std::vector<TColumnLayout>& columns, TMemoryTable* table,
              const std::function<TMemoryTable::TRowId()>& addRow) {
  const uint32_t count = in.Get<uint32_t>();
  // Every value takes at least its tag byte.
  if (static_cast<uint64_t>(count) * columns.size() > in.Remaining()) Damaged("bad record count");
  for (uint32_t r = 0; r < count; ++r) {
    // Row 0 is a placeholder that ReadValue never uses when there is no table.
    const TMemoryTable::TRowId row = table ? addRow() : 0;
    for (size_t c = 0; c < columns.size(); ++c) ReadValue(in, columns[c], table, row, static_cast<Integer>(c));
  }
}

std::string EncodeRows(const TMemoryTable& table, const std::vector<TMemoryTable::TRowId>& rows) {
  TByteWriter out;
  WriteRows(out, table, rows);
  return std::move(out.Bytes);
}

void DecodeRows(const std::string& bytes, const std::vector<TColumnLayout>& columns, TMemoryTable* table,
                const std::function<TMemoryTable::TRowId()>& addRow) {
  // The reader spans the whole string, and bytes left after the rows make the value damaged.
  TByteReader in(bytes, 0, bytes.size());
  ReadRows(in, columns, table, addRow);
  if (in.Remaining() != 0) Damaged("unexpected bytes after the records");
}

}  // namespace vcl::records
