// The column storage of the in-memory dataset: rows with stable ids, one typed array per
// column, texts and blobs in one byte arena per column.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/CellAllocator.h"
#include "platform/db/DBTypes.h"
#include "platform/db/FieldValues.h"
#include "platform/rtl/Assert.h"
#include "platform/rtl/Variant.h"

namespace vcl {

class TMemoryTable {
 public:
  using TRowId = uint32_t;

  struct TColumnDef {
    String Name;
    TFieldType DataType = ftUnknown;
    Integer Size = 0;
  };

  // How a column keeps its values.
  enum TStorage { stInt32, stInt64, stDouble, stCurrency, stBoolean, stBcd, stStamp, stStampOffset, stText };

  // The storage of a field type; false for types the table cannot keep.
  static bool StorageOf(TFieldType type, TStorage& storage);

  // One key of an ordering of rows.
  struct TSortKey {
    Integer Column = 0;
    bool Descending = false;
    bool CaseInsensitive = false;
  };

  // Compares rows by a list of keys; cheap to call in a sort (the column arrays are looked up
  // once). The table must not change while it is in use.
  class TRowOrder {
   public:
    TRowOrder(const TMemoryTable& table, const std::vector<TSortKey>& keys);
    // < 0, 0 or > 0.
    int Compare(TRowId a, TRowId b) const;
    bool operator()(TRowId a, TRowId b) const { return Compare(a, b) < 0; }

   private:
    struct TKey {
      TSortKey Key;
      TStorage Storage;
      bool Nulls;
      const uint64_t* Present;
      const int32_t* I32;
      const int64_t* I64;
      const double* F64;
      const char* Arena;
      const uint32_t* Offset;
      const uint32_t* Length;
    };
    const TMemoryTable* FTable;
    std::vector<TKey> FKeys;
  };

  // Sets the columns; a column whose name (case-insensitive) and storage match an existing one
  // keeps its values, new columns start Null.
  void SetColumns(const std::vector<TColumnDef>& defs);
  Integer ColumnCount() const { return static_cast<Integer>(FColumns.size()); }
  const TColumnDef& ColumnDef(Integer column) const { return FColumns[static_cast<size_t>(column)].Def; }
  TStorage Storage(Integer column) const { return FColumns[static_cast<size_t>(column)].Storage; }

  // Row ids handed out so far (deleted ones included).
  TRowId RowCapacity() const { return FRows; }
  // A new row whose values are all Null.
  TRowId AddRow();
  void DeleteRow(TRowId row);
  bool IsDeleted(TRowId row) const { return row >= FRows || FDeleted[row] != 0; }
  // Removes every row; ids start again at 0.
  void Clear();
  // Releases spare capacity (after loading).
  void ShrinkToFit();
  // Room for rows in every column array, so that rows up to that count are added without
  // copying the arrays (the room stays untouched until rows take it).
  void ReserveRows(TRowId rows);

  bool IsNull(TRowId row, Integer column) const;
  // Whether any live row of the column is Null.
  bool HasNulls(Integer column) const { return FColumns[static_cast<size_t>(column)].NullCells > 0; }
  // The value in the native layout of fieldType (see Fields.h); false for Null.
  bool Read(TRowId row, Integer column, TFieldType fieldType, void* buffer, Integer dataSize) const;
  Variant GetValue(TRowId row, Integer column) const;
  // Null and Empty store Null; texts are cut to the column's size.
  void SetValue(TRowId row, Integer column, const Variant& value);
  void SetNull(TRowId row, Integer column);
  void SetInteger(TRowId row, Integer column, Int64 value);
  void SetFloat(TRowId row, Integer column, double value);
  void SetCurrency(TRowId row, Integer column, Currency value);
  void SetText(TRowId row, Integer column, std::string_view value);

  // Values for a row just added (all Null, nothing unreadable), as a bulk load writes them: the
  // value must fit the column's type (no range check, cut or conversion is made). Inline: a
  // load calls them for every cell.
  void LoadInt32(TRowId row, Integer columnIndex, int32_t value) {  // stInt32, stBoolean (0 or 1)
    TColumn& column = Column(columnIndex);
    VCL_ASSERT(column.Storage == stInt32 || column.Storage == stBoolean);
    column.I32[row] = value;
    if (column.Def.DataType == ftAutoInc && value > column.MaxAutoInc) column.MaxAutoInc = value;
    MarkLoaded(column, row);
  }
  void LoadInt64(TRowId row, Integer columnIndex, int64_t value) {  // stInt64, stCurrency (scaled)
    TColumn& column = Column(columnIndex);
    VCL_ASSERT(column.Storage == stInt64 || column.Storage == stCurrency);
    column.I64[row] = value;
    MarkLoaded(column, row);
  }
  void LoadFloat(TRowId row, Integer columnIndex, double value) {  // stDouble
    TColumn& column = Column(columnIndex);
    VCL_ASSERT(column.Storage == stDouble);
    column.F64[row] = value;
    MarkLoaded(column, row);
  }
  void LoadText(TRowId row, Integer columnIndex, std::string_view value) {  // stText, from outside the table
    TColumn& column = Column(columnIndex);
    VCL_ASSERT(column.Storage == stText && !Has(column, row));
    const size_t end = column.Arena.size() + value.size();
    if (end <= column.Arena.capacity() && end <= UINT32_MAX) {  // room: nothing else to see to
      column.Offset[row] = static_cast<uint32_t>(column.Arena.size());
      column.Length[row] = static_cast<uint32_t>(value.size());
      column.Arena.insert(column.Arena.end(), value.begin(), value.end());
    } else {
      AppendText(column, row, value);
    }
    MarkLoaded(column, row);
  }

  // Texts that many cells of a text column share (a customer's name on each of its orders): the
  // bytes are kept once in the column and cells refer to them (SetSharedText) instead of each
  // holding a copy. Returns where the bytes begin.
  uint32_t AddSharedTexts(Integer column, std::string_view bytes);
  // The cell's value is the `length` bytes at `at` of texts added by AddSharedTexts.
  void SetSharedText(TRowId row, Integer column, uint32_t at, uint32_t length) {
    TColumn& cells = Column(column);
    VCL_ASSERT(cells.SharedTexts && static_cast<size_t>(at) + length <= cells.Arena.size());
    cells.Offset[row] = at;
    cells.Length[row] = length;
    Mark(cells, row, true);
  }

  // A stored value the column's type cannot hold (a date beyond the calendar, an integer too
  // wide for the column, a text in a number column): the cell is Null and keeps the value's
  // text, until anything is stored in the cell or the row goes.
  void SetUnreadable(TRowId row, Integer column, String storedText);
  // The text of such a value; nil for every other cell.
  const String* UnreadableText(TRowId row, Integer column) const;
  // How many live cells of the column hold such a value.
  size_t UnreadableCount(Integer column) const { return FColumns[static_cast<size_t>(column)].Unreadable.size(); }

  // Direct reads for scans (the cell must hold a value of that storage).
  std::string_view Text(TRowId row, Integer column) const;
  // The arrays of a text column, for tight scans: a Null cell has length 0.
  struct TTextColumnView {
    const char* Arena;
    const uint32_t* Offset;
    const uint32_t* Length;
  };
  TTextColumnView TextColumn(Integer column) const;
  // Every array of a column, for reads of whole columns (those of other storages are nil).
  TFieldValues::TColumnArrays ColumnArrays(Integer column) const;
  // Sorts row ids by the keys; rows with equal keys keep their order.
  void SortRows(std::span<TRowId> rows, const std::vector<TSortKey>& keys) const;
  // SortRows for each run of rows: runEnds holds the end of each run (ascending, the last one
  // rows.size()); rows keep their runs.
  void SortRuns(std::span<TRowId> rows, std::span<const size_t> runEnds, const std::vector<TSortKey>& keys) const;
  // The fast path of SortRows for one or two integer or floating-point keys; false (rows
  // untouched) when the keys or their values (NaN) do not allow it.
  bool SortRowsByNumbers(std::span<TRowId> rows, const std::vector<TSortKey>& keys) const;
  // The fast path of SortRows for one case-sensitive text key; false (rows untouched) for
  // other keys.
  bool SortRowsByText(std::span<TRowId> rows, const std::vector<TSortKey>& keys) const;
  Int64 IntegerAt(TRowId row, Integer column) const;
  double FloatAt(TRowId row, Integer column) const;

  // Orders two rows by one column: Null first, then by value; texts by code point or, with
  // caseInsensitive, by the platform's collation.
  int Compare(TRowId a, TRowId b, Integer column, bool caseInsensitive) const;

  // The next number for an auto-increment column (one above the largest stored).
  Int64 NextAutoInc(Integer column);

  // Bytes held by the columns.
  size_t MemoryBytes() const;

 private:
  // The arrays of numbers, text places and text bytes (see CellAllocator.h).
  template <class T>
  using TCells = std::vector<T, TCellAllocator<T>>;

  struct TColumn {
    TColumnDef Def;
    TStorage Storage = stInt32;
    std::vector<uint64_t> Present;  // one bit per row: the cell has a value
    TCells<int32_t> I32;
    TCells<int64_t> I64;
    TCells<double> F64;
    std::vector<TBcd> Bcd;
    std::vector<TSQLTimeStamp> Stamp;
    std::vector<TSQLTimeStampOffset> StampOffset;
    TCells<char> Arena;
    TCells<uint32_t> Offset;
    TCells<uint32_t> Length;
    size_t Garbage = 0;  // arena bytes no cell refers to any more (not counted with SharedTexts)
    bool SharedTexts = false;  // cells may refer to the same bytes (AddSharedTexts)
    Int64 MaxAutoInc = 0;
    size_t NullCells = 0;  // live rows without a value
    std::unordered_map<TRowId, String> Unreadable;  // Null cells that hold an unreadable value
  };

  // Sizes the column's arrays for rows: room added is absent and, in the arrays of numbers and
  // text places, unwritten (ClearCells writes it).
  static void Grow(TColumn& column, TRowId rows);
  // Zero values (and empty texts) in the cells of the rows [from, to), or of one row.
  static void ClearCells(TColumn& column, TRowId from, TRowId to);
  static void ClearCell(TColumn& column, TRowId row);
  static bool Has(const TColumn& column, TRowId row) { return (column.Present[row >> 6] >> (row & 63)) & 1U; }
  void Mark(TColumn& column, TRowId row, bool present);
  // Marks a cell of a row just added present.
  static void MarkLoaded(TColumn& column, TRowId row) {
    column.Present[row >> 6] |= uint64_t{1} << (row & 63);
    --column.NullCells;
  }
  // The cell's text is no longer referred to by the cell (its bytes become garbage, unless
  // other cells may share them).
  static void DropText(TColumn& column, TRowId row) {
    if (!column.SharedTexts) column.Garbage += column.Length[row];
  }
  void StoreText(TColumn& column, TRowId row, std::string_view text);
  // Puts the text at the arena's end as the cell's value (the text must not be in the arena).
  void AppendText(TColumn& column, TRowId row, std::string_view text);
  void CompactArena(TColumn& column);
  String FitText(const TColumn& column, const String& text) const;
  // A row's number keys, packed for SortRowsByNumbers (see MemoryTable.cpp).
  struct TPackedRow;
  // Whether SortRowsByNumbers takes the keys: one or two integer or floating-point ones.
  bool NumberKeys(const std::vector<TSortKey>& keys) const;
  // SortRowsByNumbers for number keys, in room for rows.size() packed rows (anything written
  // there before is written over).
  bool SortPackedNumbers(std::span<TRowId> rows, const std::vector<TSortKey>& keys, TPackedRow* packed) const;
  // SortRowsByText for a column whose texts repeat (a customer's name on each of its orders);
  // false (rows untouched) where they hardly do.
  static bool SortRowsByRepeatedText(std::span<TRowId> rows, const TColumn& column, bool descending);
  TColumn& Column(Integer column) { return FColumns[static_cast<size_t>(column)]; }
  const TColumn& Column(Integer column) const { return FColumns[static_cast<size_t>(column)]; }

  std::vector<TColumn> FColumns;
  std::vector<uint8_t> FDeleted;
  TRowId FRows = 0;
  // Rows the column arrays have room for (>= FRows); the cells past FRows are absent and may
  // hold anything.
  TRowId FSlots = 0;
  TRowId FReserved = 0;  // rows ReserveRows made room for
};

}  // namespace vcl
