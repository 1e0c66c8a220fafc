// How the memory engine keeps records outside its tables (private to the engine and the
// client dataset): field definitions laid out as table columns, and rows written as bytes, for
// the values of nested dataset fields and for client dataset files.
//
// Rows are written as a u32 count, then per row one value per column: a tag u8 and its data
//   0 Null; 1 integer i64; 2 float f64; 3 text, bytes or records str (u32 byte count + bytes);
//   4 currency i64 (ten-thousandths); 5 decimal str (FMTBcd text);
//   6 time stamp: year i16, month, day, hour, minute, second u16, fractions u32;
//   7 time stamp with offset: as 6, then offset hours i16 and minutes i16
// (numbers little-endian).
#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/FieldDefs.h"
#include "platform/db/MemoryTable.h"

namespace vcl::records {

// One table column of a flattened list of field definitions.
struct TColumnLayout {
  String Name;        // the full name ("Address.City", "Tags[0]")
  TFieldDef* Def = nullptr;
  TMemoryTable::TStorage Storage = TMemoryTable::stText;
  // A nested dataset column: the columns of its records.
  std::vector<TColumnLayout> Nested;
};

// The stored columns of the definitions, in order: ADT children and array elements stand in
// for their parent; a nested dataset field is one column that holds its records. Raises for a
// type the table cannot keep and for a bad array definition.
std::vector<TColumnLayout> FlattenFieldDefs(TFieldDefs* defs);
// The table's column definitions of a layout.
std::vector<TMemoryTable::TColumnDef> TableColumns(const std::vector<TColumnLayout>& layout);

class TByteWriter {
 public:
  std::string Bytes;
  template <class T>
  void Put(T value) {
    Bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
  }
  void PutString(std::string_view text);
};

class TByteReader {
 public:
  TByteReader(const std::string& bytes, size_t at, size_t end) : FBytes(bytes), FAt(at), FEnd(end) {}
  template <class T>
  T Get() {
    Need(sizeof(T));
    T value;
    std::memcpy(&value, FBytes.data() + FAt, sizeof(T));
    FAt += sizeof(T);
    return value;
  }
  std::string_view GetString();
  // Raises Damaged("it ends too early") when fewer bytes are left.
  void Need(size_t count) const;
  size_t Position() const { return FAt; }
  size_t Remaining() const { return FEnd - FAt; }

 private:
  const std::string& FBytes;
  size_t FAt;
  size_t FEnd;
};

// Raises EDatabaseError "The stored records are damaged: <what>".
[[noreturn]] void Damaged(const char* what);

// Writes the rows (in this order) of the table's columns.
void WriteRows(TByteWriter& out, const TMemoryTable& table, const std::vector<TMemoryTable::TRowId>& rows);
// Reads rows written by WriteRows for these columns. With a table, each row is added through
// addRow and filled; without one the values are only checked, nested records included.
void ReadRows(TByteReader& in, const std::vector<TColumnLayout>& columns, TMemoryTable* table,
              const std::function<TMemoryTable::TRowId()>& addRow);

// The rows as one value, and back (the whole value must be read).
std::string EncodeRows(const TMemoryTable& table, const std::vector<TMemoryTable::TRowId>& rows);
void DecodeRows(const std::string& bytes, const std::vector<TColumnLayout>& columns, TMemoryTable* table,
                const std::function<TMemoryTable::TRowId()>& addRow);

}  // namespace vcl::records
