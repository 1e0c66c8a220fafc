#include "platform/db/MemoryTable.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <tuple>

#include "platform/db/DBConsts.h"
#include "platform/db/FieldTypeFacts.h"
#include "platform/db/MappedArrays.h"
#include "platform/rtl/Assert.h"

namespace vcl {

namespace {

template <class T>
void Put(void* buffer, T value) {
  std::memcpy(buffer, &value, sizeof(T));
}

// A number into the native buffer of a numeric, Boolean or date field type.
template <class N>
void PutNumber(TFieldType type, N value, void* buffer) {
  switch (FieldTypeInfo(type).Layout) {
    case flInt16: Put(buffer, static_cast<SmallInt>(value)); break;
    case flUInt16: Put(buffer, static_cast<Word>(value)); break;
    case flInt8: Put(buffer, static_cast<ShortInt>(value)); break;
    case flUInt8: Put(buffer, static_cast<Byte>(value)); break;
    case flBoolean: Put(buffer, static_cast<Word>(value != 0 ? 1 : 0)); break;
    case flInt64: Put(buffer, static_cast<Int64>(value)); break;
    case flUInt32: Put(buffer, static_cast<LongWord>(value)); break;
    case flDouble: Put(buffer, static_cast<double>(value)); break;
    case flSingle: Put(buffer, static_cast<Single>(value)); break;
    case flCurrency: Put(buffer, DoubleToCurr(static_cast<double>(value))); break;
    default: Put(buffer, static_cast<Integer>(value)); break;
  }
}

// The longest prefix of at most maxBytes bytes that ends on a character boundary.
size_t Utf8Cut(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end;
}

template <class T>
int Order(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareStamps(const TSQLTimeStamp& a, const TSQLTimeStamp& b) {
  const auto key = [](const TSQLTimeStamp& s) {
    return std::make_tuple(s.Year, s.Month, s.Day, s.Hour, s.Minute, s.Second, s.Fractions);
  };
  return Order(key(a), key(b));
}

}  // namespace

bool TMemoryTable::StorageOf(TFieldType type, TStorage& storage) {
  switch (FieldTypeInfo(type).Layout) {
    case flInt8: case flUInt8: case flInt16: case flUInt16: case flInt32: storage = stInt32; return true;
    case flUInt32: case flInt64: storage = stInt64; return true;
    case flDouble: case flSingle: storage = stDouble; return true;
    case flCurrency: storage = stCurrency; return true;
    case flBoolean: storage = stBoolean; return true;
    case flBcd: storage = stBcd; return true;
    case flStamp: storage = stStamp; return true;
    case flStampOffset: storage = stStampOffset; return true;
    case flText: case flBytes: case flVarBytes: case flString: storage = stText; return true;
    case flNone: break;
  }
  return false;
}

// ---- Structure and rows ------------------------------------------------------------------

void TMemoryTable::Grow(TColumn& column, TRowId rows) {
  column.Present.resize((static_cast<size_t>(rows) + 63) / 64, 0);
  switch (column.Storage) {
    case stInt32: case stBoolean: column.I32.resize(rows); break;
    case stInt64: case stCurrency: column.I64.resize(rows); break;
    case stDouble: column.F64.resize(rows); break;
    case stBcd: column.Bcd.resize(rows); break;
    case stStamp: column.Stamp.resize(rows); break;
    case stStampOffset: column.StampOffset.resize(rows); break;
    case stText:
      column.Offset.resize(rows);
      column.Length.resize(rows);
      break;
  }
}

void TMemoryTable::ClearCell(TColumn& column, TRowId row) {
  switch (column.Storage) {
    case stInt32: case stBoolean: column.I32[row] = 0; break;
    case stInt64: case stCurrency: column.I64[row] = 0; break;
    case stDouble: column.F64[row] = 0; break;
    case stBcd: column.Bcd[row] = TBcd{}; break;
    case stStamp: column.Stamp[row] = TSQLTimeStamp{}; break;
    case stStampOffset: column.StampOffset[row] = TSQLTimeStampOffset{}; break;
    case stText:
      column.Offset[row] = 0;
      column.Length[row] = 0;
      break;
  }
}

void TMemoryTable::ClearCells(TColumn& column, TRowId from, TRowId to) {
  const auto clear = [from, to](auto& cells) {
    std::fill(cells.begin() + from, cells.begin() + to, typename std::decay_t<decltype(cells)>::value_type{});
  };
  switch (column.Storage) {
    case stInt32: case stBoolean: clear(column.I32); break;
    case stInt64: case stCurrency: clear(column.I64); break;
    case stDouble: clear(column.F64); break;
    case stBcd: clear(column.Bcd); break;
    case stStamp: clear(column.Stamp); break;
    case stStampOffset: clear(column.StampOffset); break;
    case stText:
      clear(column.Offset);
      clear(column.Length);
      break;
  }
}

void TMemoryTable::SetColumns(const std::vector<TColumnDef>& defs) {
  size_t liveRows = 0;
  for (TRowId row = 0; row < FRows; ++row) liveRows += FDeleted[row] == 0;
  std::vector<TColumn> columns;
  columns.reserve(defs.size());
  std::vector<bool> taken(FColumns.size(), false);
  for (const TColumnDef& def : defs) {
    TStorage storage;
    if (!StorageOf(def.DataType, storage))
      DatabaseErrorFmt(SUnsupportedFieldType, {FieldTypeName(def.DataType), def.Name});
    size_t match = FColumns.size();
    for (size_t i = 0; i < FColumns.size(); ++i)
      if (!taken[i] && FColumns[i].Storage == storage && AnsiSameText(FColumns[i].Def.Name, def.Name)) {
        match = i;
        break;
      }
    TColumn column;
    if (match < FColumns.size()) {
      taken[match] = true;
      column = std::move(FColumns[match]);
    } else {
      column.Storage = storage;
      column.NullCells = liveRows;
      Grow(column, FSlots);
      ClearCells(column, 0, FRows);
    }
    column.Def = def;
    columns.push_back(std::move(column));
  }
  FColumns = std::move(columns);
}

TMemoryTable::TRowId TMemoryTable::AddRow() {
  if (FRows == std::numeric_limits<TRowId>::max()) DatabaseError("Too many records");
  const TRowId row = FRows++;
  FDeleted.push_back(0);
  if (FRows > FSlots) {
    // Every column array grows at once and by half, so appending stays cheap per row. Within
    // the room made for the rows nothing moves and nothing is written: the arrays grow by
    // small blocks there.
    constexpr uint64_t kBlockRows = 4096;
    uint64_t wanted = std::max<uint64_t>({FRows, uint64_t{FSlots} + FSlots / 2, 64});
    if (FRows <= FReserved) wanted = std::min<uint64_t>({wanted, uint64_t{FSlots} + kBlockRows, FReserved});
    FSlots = static_cast<TRowId>(std::min<uint64_t>(wanted, std::numeric_limits<TRowId>::max()));
    for (TColumn& column : FColumns) Grow(column, FSlots);
  }
  for (TColumn& column : FColumns) {
    ClearCell(column, row);
    ++column.NullCells;
  }
  return row;
}

void TMemoryTable::DeleteRow(TRowId row) {
  if (IsDeleted(row)) return;
  for (TColumn& column : FColumns) {
    if (!column.Unreadable.empty()) column.Unreadable.erase(row);
    if (!Has(column, row)) {
      --column.NullCells;
    } else {
      column.Present[row >> 6] &= ~(uint64_t{1} << (row & 63));
      if (column.Storage == stText) {
        DropText(column, row);
        column.Length[row] = 0;
      }
    }
  }
  FDeleted[row] = 1;
}

void TMemoryTable::Clear() {
  for (TColumn& column : FColumns) {
    TColumn fresh;
    fresh.Def = column.Def;
    fresh.Storage = column.Storage;
    column = std::move(fresh);
  }
  FDeleted.clear();
  FRows = 0;
  FSlots = 0;
  FReserved = 0;
}

void TMemoryTable::ReserveRows(TRowId rows) {
  if (rows <= FReserved) return;
  FReserved = rows;
  FDeleted.reserve(rows);
  for (TColumn& column : FColumns) {
    column.Present.reserve((static_cast<size_t>(rows) + 63) / 64);
    switch (column.Storage) {
      case stInt32: case stBoolean: column.I32.reserve(rows); break;
      case stInt64: case stCurrency: column.I64.reserve(rows); break;
      case stDouble: column.F64.reserve(rows); break;
      case stBcd: column.Bcd.reserve(rows); break;
      case stStamp: column.Stamp.reserve(rows); break;
      case stStampOffset: column.StampOffset.reserve(rows); break;
      case stText:
        column.Offset.reserve(rows);
        column.Length.reserve(rows);
        break;
    }
  }
}

void TMemoryTable::ShrinkToFit() {
  for (TColumn& column : FColumns) {
    if (column.Storage == stText && column.Garbage > 0) CompactArena(column);
    Grow(column, FRows);
    column.Present.shrink_to_fit();
    column.I32.shrink_to_fit();
    column.I64.shrink_to_fit();
    column.F64.shrink_to_fit();
    column.Bcd.shrink_to_fit();
    column.Stamp.shrink_to_fit();
    column.StampOffset.shrink_to_fit();
    column.Arena.shrink_to_fit();
    column.Offset.shrink_to_fit();
    column.Length.shrink_to_fit();
  }
  FDeleted.shrink_to_fit();
  FSlots = FRows;
  FReserved = 0;
}

// ---- Values ------------------------------------------------------------------------------

bool TMemoryTable::IsNull(TRowId row, Integer column) const { return row >= FRows || !Has(Column(column), row); }

void TMemoryTable::Mark(TColumn& column, TRowId row, bool present) {
  if (!column.Unreadable.empty()) column.Unreadable.erase(row);  // whatever is stored replaces it
  const bool had = Has(column, row);
  if (had == present) return;
  const uint64_t bit = uint64_t{1} << (row & 63);
  if (present) {
    column.Present[row >> 6] |= bit;
    if (!FDeleted[row]) --column.NullCells;
  } else {
    column.Present[row >> 6] &= ~bit;
    if (!FDeleted[row]) ++column.NullCells;
  }
}

bool TMemoryTable::Read(TRowId row, Integer columnIndex, TFieldType fieldType, void* buffer, Integer dataSize) const {
  const TColumn& column = Column(columnIndex);
  if (row >= FRows || !Has(column, row)) return false;
  if (!buffer) return true;
  switch (column.Storage) {
    case stInt32: case stBoolean: PutNumber(fieldType, column.I32[row], buffer); break;
    case stInt64: PutNumber(fieldType, column.I64[row], buffer); break;
    case stDouble: PutNumber(fieldType, column.F64[row], buffer); break;
    case stCurrency:
      if (fieldType == ftBCD)
        Put(buffer, Currency::FromScaled(column.I64[row]));
      else
        PutNumber(fieldType, CurrToDouble(Currency::FromScaled(column.I64[row])), buffer);
      break;
    case stBcd: Put(buffer, column.Bcd[row]); break;
    case stStamp: Put(buffer, column.Stamp[row]); break;
    case stStampOffset: Put(buffer, column.StampOffset[row]); break;
    case stText: {
      const std::string_view text = Text(row, columnIndex);
      const size_t size = static_cast<size_t>(std::max(dataSize, 0));
      const TFieldLayout layout = FieldTypeInfo(fieldType).Layout;
      if (layout == flText) {
        if (size == 0) break;
        const size_t length = Utf8Cut(text, size - 1);
        if (length) std::memcpy(buffer, text.data(), length);
        static_cast<char*>(buffer)[length] = '\0';
      } else if (layout == flBytes) {
        const size_t length = std::min(text.size(), size);
        std::memset(buffer, 0, size);
        if (length) std::memcpy(buffer, text.data(), length);
      } else if (layout == flVarBytes) {
        const Word length = static_cast<Word>(std::min(text.size(), size > 2 ? size - 2 : 0));
        Put(buffer, length);
        if (length) std::memcpy(static_cast<char*>(buffer) + sizeof(Word), text.data(), length);
      } else {
        *static_cast<String*>(buffer) = String(text);
      }
      break;
    }
  }
  return true;
}

Variant TMemoryTable::GetValue(TRowId row, Integer columnIndex) const {
  const TColumn& column = Column(columnIndex);
  if (row >= FRows || !Has(column, row)) return Null();
  switch (column.Storage) {
    case stInt32: return Variant(column.I32[row]);
    case stBoolean: return Variant(column.I32[row] != 0);
    case stInt64: return Variant(column.I64[row]);
    case stDouble:
      return IsDateTimeField(column.Def.DataType) ? Variant::FromDate(column.F64[row]) : Variant(column.F64[row]);
    case stCurrency: return Variant(Currency::FromScaled(column.I64[row]));
    case stBcd: return Variant(column.Bcd[row]);
    case stStamp: return Variant(column.Stamp[row]);
    case stStampOffset: return Variant(column.StampOffset[row]);
    case stText: return Variant(String(Text(row, columnIndex)));
  }
  return Null();
}

String TMemoryTable::FitText(const TColumn& column, const String& text) const {
  const TFieldType type = column.Def.DataType;
  if (column.Def.Size <= 0) return text;
  if (IsWideTextField(type)) return WideFieldText(text, column.Def.Size);
  if (IsTextField(type)) return AnsiFieldText(text, column.Def.Size);
  if (IsBytesField(type) && text.size() > static_cast<size_t>(column.Def.Size))
    return text.substr(0, static_cast<size_t>(column.Def.Size));
  return text;
}

void TMemoryTable::SetValue(TRowId row, Integer columnIndex, const Variant& value) {
  if (value.IsNull() || value.IsEmpty()) {
    SetNull(row, columnIndex);
    return;
  }
  TColumn& column = Column(columnIndex);
  switch (column.Storage) {
    case stInt32: case stInt64:
      SetInteger(row, columnIndex, value.AsInt64());
      return;
    case stBoolean:
      SetInteger(row, columnIndex, value.AsBoolean() ? 1 : 0);
      return;
    case stDouble:
      SetFloat(row, columnIndex, IsDateTimeField(column.Def.DataType) ? value.AsDateTime() : value.AsDouble());
      return;
    case stCurrency: {
      const Currency money = value.AsCurrency();
      column.I64[row] = money.Scaled;
      break;
    }
    case stBcd: {
      const TBcd bcd = value.AsBcd();
      column.Bcd[row] = bcd;
      break;
    }
    case stStamp: {
      const TSQLTimeStamp stamp = value.AsSQLTimeStamp();
      column.Stamp[row] = stamp;
      break;
    }
    case stStampOffset: {
      const TSQLTimeStampOffset stamp = value.AsSQLTimeStampOffset();
      column.StampOffset[row] = stamp;
      break;
    }
    case stText: {
      String text;
      if (value.IsArray()) {
        for (Integer i = VarArrayLowBound(value, 1); i <= VarArrayHighBound(value, 1); ++i)
          text += static_cast<char>(value.GetElement(i).AsInteger());
      } else {
        text = value.AsString();
      }
      SetText(row, columnIndex, FitText(column, text));
      return;
    }
  }
  Mark(column, row, true);
}

void TMemoryTable::SetNull(TRowId row, Integer columnIndex) {
  TColumn& column = Column(columnIndex);
  if (column.Storage == stText && Has(column, row)) {
    DropText(column, row);
    column.Length[row] = 0;
  }
  Mark(column, row, false);
}

void TMemoryTable::SetUnreadable(TRowId row, Integer columnIndex, String storedText) {
  SetNull(row, columnIndex);
  Column(columnIndex).Unreadable[row] = std::move(storedText);
}

const String* TMemoryTable::UnreadableText(TRowId row, Integer columnIndex) const {
  const TColumn& column = Column(columnIndex);
  if (column.Unreadable.empty()) return nullptr;
  const auto found = column.Unreadable.find(row);
  return found == column.Unreadable.end() ? nullptr : &found->second;
}

void TMemoryTable::SetInteger(TRowId row, Integer columnIndex, Int64 value) {
  TColumn& column = Column(columnIndex);
  switch (column.Storage) {
    case stInt32: case stInt64: {
      const TFieldTypeInfo& info = FieldTypeInfo(column.Def.DataType);
      const Int64 low = info.MinValue, high = info.MaxValue;
      if (value < low || value > high)
        DatabaseErrorFmt(SFieldRangeError, {IntToStr(value), column.Def.Name, IntToStr(low), IntToStr(high)});
      if (column.Storage == stInt32)
        column.I32[row] = static_cast<int32_t>(value);
      else
        column.I64[row] = value;
      if (column.Def.DataType == ftAutoInc) column.MaxAutoInc = std::max(column.MaxAutoInc, value);
      break;
    }
    case stBoolean: column.I32[row] = value != 0 ? 1 : 0; break;
    case stDouble: column.F64[row] = static_cast<double>(value); break;
    default: SetValue(row, columnIndex, Variant(value)); return;
  }
  Mark(column, row, true);
}

void TMemoryTable::SetFloat(TRowId row, Integer columnIndex, double value) {
  TColumn& column = Column(columnIndex);
  if (column.Storage != stDouble) {
    SetValue(row, columnIndex, Variant(value));
    return;
  }
  column.F64[row] = value;
  Mark(column, row, true);
}

void TMemoryTable::SetCurrency(TRowId row, Integer columnIndex, Currency value) {
  TColumn& column = Column(columnIndex);
  if (column.Storage != stCurrency) {
    SetValue(row, columnIndex, Variant(value));
    return;
  }
  column.I64[row] = value.Scaled;
  Mark(column, row, true);
}

void TMemoryTable::SetText(TRowId row, Integer columnIndex, std::string_view value) {
  TColumn& column = Column(columnIndex);
  if (column.Storage != stText) {
    SetValue(row, columnIndex, Variant(String(value)));
    return;
  }
  StoreText(column, row, value);
  Mark(column, row, true);
}

void TMemoryTable::StoreText(TColumn& column, TRowId row, std::string_view text) {
  // The text may live in this arena (a value copied within the column): keep a copy.
  String copy;
  if (!column.Arena.empty() && text.data() >= column.Arena.data() &&
      text.data() < column.Arena.data() + column.Arena.size()) {
    copy.assign(text);
    text = copy;
  }
  if (Has(column, row)) DropText(column, row);
  AppendText(column, row, text);
  if (column.Garbage > 65536 && column.Garbage * 2 > column.Arena.size()) CompactArena(column);
}

void TMemoryTable::AppendText(TColumn& column, TRowId row, std::string_view text) {
  if (column.Arena.size() + text.size() > std::numeric_limits<uint32_t>::max()) {
    CompactArena(column);
    if (column.Arena.size() + text.size() > std::numeric_limits<uint32_t>::max())
      DatabaseErrorFmt("Column '%s' cannot hold more text", {column.Def.Name});
  }
  if (column.Arena.size() + text.size() > column.Arena.capacity() && row >= 64 && row < FReserved) {
    // Rows are on their way up to the room made for them: the arena grows once, to what texts
    // as long as the ones so far need for all of them, rather than by doubling (and at least by
    // half when the texts turn out longer).
    const double size = static_cast<double>(column.Arena.size() + text.size());
    const double wanted = std::max(size / static_cast<double>(row + 1) * static_cast<double>(FReserved) * 1.125, size * 1.5);
    if (wanted < static_cast<double>(std::numeric_limits<uint32_t>::max())) column.Arena.reserve(static_cast<size_t>(wanted));
  }
  column.Offset[row] = static_cast<uint32_t>(column.Arena.size());
  column.Length[row] = static_cast<uint32_t>(text.size());
  column.Arena.insert(column.Arena.end(), text.begin(), text.end());
}

void TMemoryTable::CompactArena(TColumn& column) {
  TCells<char> arena;
  arena.reserve(column.Arena.size() - std::min(column.Garbage, column.Arena.size()));
  // Cells that shared their bytes share the bytes kept.
  std::unordered_map<uint64_t, uint32_t> kept;
  for (TRowId row = 0; row < FRows; ++row) {
    if (!Has(column, row)) continue;
    const uint32_t offset = static_cast<uint32_t>(arena.size());
    if (column.SharedTexts) {
      const auto [at, added] = kept.try_emplace(uint64_t{column.Offset[row]} << 32 | column.Length[row], offset);
      if (!added) {
        column.Offset[row] = at->second;
        continue;
      }
    }
    arena.insert(arena.end(), column.Arena.begin() + column.Offset[row],
                 column.Arena.begin() + column.Offset[row] + column.Length[row]);
    column.Offset[row] = offset;
  }
  column.Arena = std::move(arena);
  column.Garbage = 0;
}

uint32_t TMemoryTable::AddSharedTexts(Integer columnIndex, std::string_view bytes) {
  TColumn& column = Column(columnIndex);
  VCL_ASSERT(column.Storage == stText);
  if (column.Arena.size() + bytes.size() > std::numeric_limits<uint32_t>::max()) {
    CompactArena(column);
    if (column.Arena.size() + bytes.size() > std::numeric_limits<uint32_t>::max())
      DatabaseErrorFmt("Column '%s' cannot hold more text", {column.Def.Name});
  }
  column.SharedTexts = true;
  const auto at = static_cast<uint32_t>(column.Arena.size());
  column.Arena.insert(column.Arena.end(), bytes.begin(), bytes.end());
  return at;
}

std::string_view TMemoryTable::Text(TRowId row, Integer columnIndex) const {
  const TColumn& column = Column(columnIndex);
  if (column.Length[row] == 0) return std::string_view();
  return std::string_view(column.Arena.data() + column.Offset[row], column.Length[row]);
}

TMemoryTable::TTextColumnView TMemoryTable::TextColumn(Integer columnIndex) const {
  const TColumn& column = Column(columnIndex);
  return TTextColumnView{column.Arena.data(), column.Offset.data(), column.Length.data()};
}

TFieldValues::TColumnArrays TMemoryTable::ColumnArrays(Integer columnIndex) const {
  const TColumn& column = Column(columnIndex);
  TFieldValues::TColumnArrays arrays;
  arrays.Present = column.Present.data();
  if (!column.I32.empty()) arrays.I32 = column.I32.data();
  if (!column.I64.empty()) arrays.I64 = column.I64.data();
  if (!column.F64.empty()) arrays.F64 = column.F64.data();
  arrays.Arena = column.Arena.data();
  arrays.Offset = column.Offset.data();
  arrays.Length = column.Length.data();
  return arrays;
}

// Up to two numeric keys laid out beside the row id, so that the sort compares plain numbers in
// one cache line: per key a presence byte and the value mapped to an unsigned number of the same
// order; a descending key inverts both (its Nulls come last).
// Made in room that is not cleared first: the sort writes every part of it.
struct TMemoryTable::TPackedRow {
  uint64_t Value[2];
  uint8_t Present[2];
  uint32_t Row;
  uint32_t Place;  // the row's place in the rows given: equal keys keep their order by it

  // With the place last, a total order: an unstable sort, which needs no buffer of its own,
  // gives the stable result.
  bool operator<(const TPackedRow& other) const {
    for (int k = 0; k < 2; ++k) {
      if (Present[k] != other.Present[k]) return Present[k] < other.Present[k];
      if (Value[k] != other.Value[k]) return Value[k] < other.Value[k];
    }
    return Place < other.Place;
  }
};

namespace {

// A double's bits as an unsigned number of the same order (-0 and +0 alike; no NaN).
uint64_t DoubleOrderBits(double value) {
  if (value == 0) value = 0;  // -0 sorts as +0
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits >> 63 ? ~bits : bits | (uint64_t{1} << 63);
}

}  // namespace

bool TMemoryTable::NumberKeys(const std::vector<TSortKey>& keys) const {
  if (keys.empty() || keys.size() > 2) return false;
  for (const TSortKey& key : keys) {
    const TStorage storage = Column(key.Column).Storage;
    if (storage != stInt32 && storage != stBoolean && storage != stInt64 && storage != stCurrency &&
        storage != stDouble)
      return false;
  }
  return true;
}

bool TMemoryTable::SortRowsByNumbers(std::span<TRowId> rows, const std::vector<TSortKey>& keys) const {
  if (!NumberKeys(keys)) return false;
  TMappedArray<TPackedRow> packed(rows.size());
  return SortPackedNumbers(rows, keys, packed.data());
}

bool TMemoryTable::SortPackedNumbers(std::span<TRowId> rows, const std::vector<TSortKey>& keys, TPackedRow* packed) const {
  for (size_t k = 0; k < keys.size(); ++k) {
    const TColumn& column = Column(keys[k].Column);
    const bool wide = column.Storage == stInt64 || column.Storage == stCurrency;
    const bool floating = column.Storage == stDouble;
    const bool descending = keys[k].Descending;
    for (size_t i = 0; i < rows.size(); ++i) {
      const TRowId row = rows[i];
      TPackedRow& p = packed[i];
      p.Row = row;
      p.Place = static_cast<uint32_t>(i);
      const bool present = Has(column, row);
      uint64_t value = 0;
      if (present && floating) {
        const double v = column.F64[row];
        if (v != v) return false;  // NaN orders with nothing: the general comparison decides
        value = DoubleOrderBits(v);
      } else if (present) {
        const Int64 v = wide ? column.I64[row] : column.I32[row];
        value = static_cast<uint64_t>(v) ^ (uint64_t{1} << 63);  // signed order as unsigned
      }
      p.Present[k] = static_cast<uint8_t>(descending ? !present : present);
      p.Value[k] = descending ? ~value : value;
      if (keys.size() == 1) {  // the second key's room is equal in every row
        p.Present[1] = 0;
        p.Value[1] = 0;
      }
    }
  }
  std::sort(packed, packed + rows.size());
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = packed[i].Row;
  return true;
}

namespace {

// Eight bytes of a text from the given offset as a big-endian number (zeros past its end).
uint64_t TextWordAt(const char* text, size_t length, size_t from) {
  uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    if (from < length) std::memcpy(&word, text + from, std::min<size_t>(8, length - from));
    return __builtin_bswap64(word);
  } else {
    for (size_t i = from; i < from + 8; ++i) word = (word << 8) | (i < length ? static_cast<unsigned char>(text[i]) : 0u);
    return word;
  }
}

}  // namespace

namespace {

// A row and sixteen bytes of its text from some offset, with how many bytes follow there (up to
// 17: more than sixteen), made so that ascending order of these is the wanted order.
// Place is the row's place in the rows given: equal texts keep their order by it. Where the
// text lies is kept for the passes after the first, which read the texts in sorted order.
struct TPackedText {
  uint64_t Head;
  uint64_t Next;
  uint32_t Place;
  uint32_t Offset;
  uint32_t Length;
  uint8_t Present;
  uint8_t Rest;
};

// With the place last, a total order: an unstable sort gives the stable result.
bool PackedTextLess(const TPackedText& a, const TPackedText& b) {
  if (a.Present != b.Present) return a.Present < b.Present;
  if (a.Head != b.Head) return a.Head < b.Head;
  if (a.Next != b.Next) return a.Next < b.Next;
  if (a.Rest != b.Rest) return a.Rest < b.Rest;
  return a.Place < b.Place;
}

bool PackedTextEqual(const TPackedText& a, const TPackedText& b) {
  return a.Present == b.Present && a.Head == b.Head && a.Next == b.Next && a.Rest == b.Rest;
}

}  // namespace

bool TMemoryTable::SortRowsByRepeatedText(std::span<TRowId> rows, const TColumn& column, bool descending) {
  // Each distinct text is found once through a hash of the texts, the distinct texts alone are
  // sorted, and the rows are dealt by their text's place, equal texts in the order given. The
  // texts are read once, in the rows' order, however long the beginnings they share.
  const size_t count = rows.size();
  const size_t maxTexts = count / 4 + 1024;
  // Rows read before the texts are known to repeat enough: an eighth, by when a text of each
  // twentieth row (a customer of twenty orders) has been met about twice.
  const size_t tried = std::max<size_t>(16384, count / 8);
  constexpr uint32_t kNull = UINT32_MAX;
  size_t slotCount = 64;
  while (slotCount < maxTexts * 2) slotCount *= 2;
  TMappedArray<uint32_t> slots(slotCount, 0);  // a text's index + 1; 0: free
  struct TText {
    uint32_t Offset, Length;
    size_t Hash;
  };
  TMappedArray<TText> texts;
  TMappedArray<uint32_t> textOf(count);
  const char* const arena = column.Arena.data();
  auto view = [arena](const TText& text) { return std::string_view(arena + text.Offset, text.Length); };
  for (size_t i = 0; i < count; ++i) {
    if (i == tried && texts.size() * 2 > tried) return false;
    const TRowId row = rows[i];
    if (!Has(column, row)) {
      textOf[i] = kNull;
      continue;
    }
    const TText text{column.Offset[row], column.Length[row], 0};
    const std::string_view chars = view(text);
    const size_t hash = std::hash<std::string_view>{}(chars);
    size_t at = hash & (slotCount - 1);
    while (slots[at] != 0 && (texts[slots[at] - 1].Hash != hash || view(texts[slots[at] - 1]) != chars))
      at = (at + 1) & (slotCount - 1);
    if (slots[at] == 0) {
      if (texts.size() == maxTexts) return false;
      texts.push_back({text.Offset, text.Length, hash});
      slots[at] = static_cast<uint32_t>(texts.size());
    }
    textOf[i] = slots[at] - 1;
  }
  // The place of each distinct text (Null before every text, after them descending).
  TMappedArray<uint32_t> order(texts.size());
  for (uint32_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const int c = view(texts[a]).compare(view(texts[b]));
    return descending ? c > 0 : c < 0;
  });
  TMappedArray<uint32_t> placeOf(texts.size() + 1);  // past the texts: Null's
  const uint32_t nullPlace = descending ? static_cast<uint32_t>(texts.size()) : 0;
  placeOf[texts.size()] = nullPlace;
  for (uint32_t k = 0; k < order.size(); ++k) placeOf[order[k]] = descending ? k : k + 1;
  TMappedArray<uint32_t> starts(texts.size() + 2, 0);
  auto placeAt = [&](size_t i) { return placeOf[textOf[i] == kNull ? texts.size() : textOf[i]]; };
  for (size_t i = 0; i < count; ++i) ++starts[placeAt(i) + 1];
  for (size_t k = 1; k < starts.size(); ++k) starts[k] += starts[k - 1];
  const TMappedArray<TRowId> given(rows.begin(), rows.end());
  for (size_t i = 0; i < count; ++i) rows[starts[placeAt(i)]++] = given[i];
  return true;
}

bool TMemoryTable::SortRowsByText(std::span<TRowId> rows, const std::vector<TSortKey>& keys) const {
  if (keys.size() != 1 || keys[0].CaseInsensitive) return false;
  const TColumn& column = Column(keys[0].Column);
  if (column.Storage != stText) return false;
  const bool descending = keys[0].Descending;
  if (SortRowsByRepeatedText(rows, column, descending)) return true;
  // Sixteen bytes at a time (bytes in UTF-8 order as code points, a text before its
  // continuations): the rows are sorted by their leading ones, then each run of rows whose
  // texts agree there and go on by the next sixteen, and so on. Texts that share long
  // beginnings (numbered paths) are never compared whole, and each pass reads the texts once.
  constexpr uint8_t kMore = 17;
  const uint8_t presentMark = descending ? 0 : 1;
  const uint8_t moreMark = descending ? 0 : kMore;
  auto pack = [&](TPackedText& p, size_t at) {
    const char* text = column.Arena.data() + p.Offset;
    const auto rest = static_cast<uint8_t>(p.Length > at ? std::min<size_t>(p.Length - at, kMore) : 0);
    p.Head = TextWordAt(text, p.Length, at);
    p.Next = TextWordAt(text, p.Length, at + 8);
    p.Rest = rest;
    if (descending) {
      p.Head = ~p.Head;
      p.Next = ~p.Next;
      p.Rest = static_cast<uint8_t>(kMore - rest);
    }
  };
  // The rows are counted by their leading two bytes (and presence) first, then each key is made
  // straight in its share's place: each share is sorted alone, a few thousand keys in the cache
  // instead of a million. The keys live for this sort only.
  constexpr size_t kShares = 65537;  // Null (or, descending, present) apart, then by two bytes
  const auto shareOfRow = [&](TRowId row) -> size_t {
    const bool present = Has(column, row);
    if (present == descending) return 0;
    const uint32_t length = present ? column.Length[row] : 0;
    const auto* text = reinterpret_cast<const unsigned char*>(column.Arena.data() + column.Offset[row]);
    size_t lead = (length > 0 ? size_t{text[0]} << 8 : 0) | (length > 1 ? text[1] : 0);
    if (descending) lead = 0xFFFF - lead;
    return 1 + lead;
  };
  TMappedArray<uint32_t> shareStart(kShares + 1, 0);
  for (const TRowId row : rows) ++shareStart[shareOfRow(row) + 1];
  for (size_t k = 0; k < kShares; ++k) shareStart[k + 1] += shareStart[k];
  struct TRun {
    size_t Begin, End, At;
  };
  TMappedArray<TRun> runs;
  for (size_t k = kShares; k-- > 0;)
    if (shareStart[k + 1] - shareStart[k] > 1) runs.push_back({shareStart[k], shareStart[k + 1], 0});
  // Every key is written before it is read: the room is not cleared first, and it goes back to
  // the system when the sort is done.
  TMappedArray<TPackedText> buffer(rows.size());
  TPackedText* const packed = buffer.data();
  for (size_t i = 0; i < rows.size(); ++i) {
    const TRowId row = rows[i];
    TPackedText& p = packed[shareStart[shareOfRow(row)]++];
    const bool present = Has(column, row);
    p.Place = static_cast<uint32_t>(i);
    p.Present = static_cast<uint8_t>(descending ? !present : present);
    p.Offset = column.Offset[row];
    p.Length = present ? column.Length[row] : 0;
    pack(p, 0);
  }
  const auto less = [](const TPackedText& a, const TPackedText& b) { return PackedTextLess(a, b); };
  while (!runs.empty()) {
    const TRun run = runs.back();
    runs.pop_back();
    TPackedText* const begin = packed + run.Begin;
    TPackedText* const end = packed + run.End;
    if (run.At > 0)
      for (TPackedText* it = begin; it != end; ++it) pack(*it, run.At);
    std::sort(begin, end, less);
    for (size_t i = run.Begin; i < run.End;) {
      size_t j = i + 1;
      while (j < run.End && PackedTextEqual(packed[i], packed[j])) ++j;
      if (j - i > 1 && packed[i].Present == presentMark && packed[i].Rest == moreMark) runs.push_back({i, j, run.At + 16});
      i = j;
    }
  }
  // Each key's place was taken from the rows given: the rows are put in order through a copy
  // of them made now, the keys' order read from them.
  const TMappedArray<TRowId> given(rows.begin(), rows.end());
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = given[packed[i].Place];
  return true;
}

void TMemoryTable::SortRows(std::span<TRowId> rows, const std::vector<TSortKey>& keys) const {
  if (SortRowsByNumbers(rows, keys) || SortRowsByText(rows, keys)) return;
  // Sorting here lets the compiler inline the comparison into the sort.
  std::stable_sort(rows.begin(), rows.end(), TRowOrder(*this, keys));
}

void TMemoryTable::SortRuns(std::span<TRowId> rows, std::span<const size_t> runEnds,
                            const std::vector<TSortKey>& keys) const {
  // Short runs (many distinct leading values) share one comparison; the packed integer sort
  // pays for its copy only on long runs, whose keys share one buffer, made for the longest.
  constexpr size_t kPackedRun = 4096;
  const TRowOrder order(*this, keys);
  size_t longest = 0;
  if (NumberKeys(keys)) {
    size_t start = 0;
    for (const size_t end : runEnds) {
      if (end - start >= kPackedRun) longest = std::max(longest, end - start);
      start = end;
    }
  }
  TMappedArray<TPackedRow> packed(longest);
  size_t start = 0;
  for (const size_t end : runEnds) {
    VCL_ASSERT(start <= end && end <= rows.size());
    const std::span<TRowId> run(rows.data() + start, end - start);
    if (run.size() >= kPackedRun && longest > 0 ? !SortPackedNumbers(run, keys, packed.data()) : run.size() > 1)
      std::stable_sort(run.begin(), run.end(), order);
    start = end;
  }
}

Int64 TMemoryTable::IntegerAt(TRowId row, Integer columnIndex) const {
  const TColumn& column = Column(columnIndex);
  return column.Storage == stInt32 || column.Storage == stBoolean ? column.I32[row] : column.I64[row];
}

double TMemoryTable::FloatAt(TRowId row, Integer columnIndex) const { return Column(columnIndex).F64[row]; }

int TMemoryTable::Compare(TRowId a, TRowId b, Integer columnIndex, bool caseInsensitive) const {
  const TColumn& column = Column(columnIndex);
  const bool hasA = Has(column, a), hasB = Has(column, b);
  if (!hasA || !hasB) return hasA == hasB ? 0 : (hasA ? 1 : -1);
  switch (column.Storage) {
    case stInt32: case stBoolean: return Order(column.I32[a], column.I32[b]);
    case stInt64: case stCurrency: return Order(column.I64[a], column.I64[b]);
    case stDouble: return Order(column.F64[a], column.F64[b]);
    case stBcd: return BcdCompare(column.Bcd[a], column.Bcd[b]);
    case stStamp: return CompareStamps(column.Stamp[a], column.Stamp[b]);
    case stStampOffset:
      return Order(SQLTimeStampOffsetToUtc(column.StampOffset[a]), SQLTimeStampOffsetToUtc(column.StampOffset[b]));
    case stText: {
      const std::string_view x = Text(a, columnIndex), y = Text(b, columnIndex);
      if (caseInsensitive) {
        const int order = AnsiCompareText(String(x), String(y));
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
      }
      const int order = x.compare(y);
      return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
  }
  return 0;
}

// ---- Orderings ---------------------------------------------------------------------------

TMemoryTable::TRowOrder::TRowOrder(const TMemoryTable& table, const std::vector<TSortKey>& keys) : FTable(&table) {
  for (const TSortKey& key : keys) {
    const TColumn& column = table.Column(key.Column);
    FKeys.push_back(TKey{key, column.Storage, column.NullCells > 0, column.Present.data(), column.I32.data(),
                         column.I64.data(), column.F64.data(), column.Arena.data(), column.Offset.data(),
                         column.Length.data()});
  }
}

int TMemoryTable::TRowOrder::Compare(TRowId a, TRowId b) const {
  for (const TKey& key : FKeys) {
    int order = 0;
    if (key.Nulls) {
      const bool hasA = (key.Present[a >> 6] >> (a & 63)) & 1U;
      const bool hasB = (key.Present[b >> 6] >> (b & 63)) & 1U;
      if (!hasA || !hasB) {
        order = hasA == hasB ? 0 : (hasA ? 1 : -1);
        if (order != 0) return key.Key.Descending ? -order : order;
        continue;
      }
    }
    switch (key.Storage) {
      case stInt32: case stBoolean: order = Order(key.I32[a], key.I32[b]); break;
      case stInt64: case stCurrency: order = Order(key.I64[a], key.I64[b]); break;
      case stDouble: order = Order(key.F64[a], key.F64[b]); break;
      case stText:
        if (!key.Key.CaseInsensitive) {
          const uint32_t lengthA = key.Length[a], lengthB = key.Length[b];
          const uint32_t common = std::min(lengthA, lengthB);
          const int bytes = common ? std::memcmp(key.Arena + key.Offset[a], key.Arena + key.Offset[b], common) : 0;
          order = bytes != 0 ? (bytes < 0 ? -1 : 1) : Order(lengthA, lengthB);
          break;
        }
        [[fallthrough]];
      default:
        order = FTable->Compare(a, b, key.Key.Column, key.Key.CaseInsensitive);
        break;
    }
    if (order != 0) return key.Key.Descending ? -order : order;
  }
  return 0;
}

Int64 TMemoryTable::NextAutoInc(Integer columnIndex) { return ++Column(columnIndex).MaxAutoInc; }

size_t TMemoryTable::MemoryBytes() const {
  size_t bytes = FDeleted.capacity();
  for (const TColumn& column : FColumns) {
    bytes += column.Present.capacity() * sizeof(uint64_t) + column.I32.capacity() * sizeof(int32_t) +
             column.I64.capacity() * sizeof(int64_t) + column.F64.capacity() * sizeof(double) +
             column.Bcd.capacity() * sizeof(TBcd) + column.Stamp.capacity() * sizeof(TSQLTimeStamp) +
             column.StampOffset.capacity() * sizeof(TSQLTimeStampOffset) + column.Arena.capacity() +
             column.Offset.capacity() * sizeof(uint32_t) + column.Length.capacity() * sizeof(uint32_t);
  }
  return bytes;
}

}  // namespace vcl
