/*
 * Fills TFieldValues from a dataset's column arrays and row list, and reads those rows for the
 * text-buffer rule and the integer range. Assign sets the kind, the arrays and a borrowed row
 * list; AssignOwned swaps in only a row list it keeps, so it relies on an earlier Assign for the
 * kind and arrays.
 */
#include "platform/db/FieldValues.h"

#include <algorithm>
#include <cstdint>

#include "platform/rtl/Assert.h"

namespace vcl {

void TFieldValues::Assign(TKind kind, const TColumnArrays& arrays, const uint32_t* rows, size_t count,
                          size_t textLimit) {
  FKind = kind;
  FPresent = arrays.Present;
  FI32 = arrays.I32;
  FI64 = arrays.I64;
  FF64 = arrays.F64;
  FArena = arrays.Arena;
  FOffset = arrays.Offset;
  FLength = arrays.Length;
  FTextLimit = textLimit;
  // Drops any row list an earlier AssignOwned kept, since FRows now points at the caller's rows.
  FOwnRows.clear();
  FSourceIndexes.clear();
  FRows = rows;
  FRowCount = count;
}

void TFieldValues::AssignOwned(std::vector<uint32_t> rows, std::vector<size_t> sourceIndexes) {
  FOwnRows = std::move(rows);
  FSourceIndexes = std::move(sourceIndexes);
  FRows = FOwnRows.data();
  FRowCount = FOwnRows.size();
}

void TFieldValues::Clear() {
  Assign(vkNone, TColumnArrays(), nullptr, 0);
}

std::string_view TFieldValues::Terminated(std::string_view text) const {
  // As the field's zero-terminated buffer gives it: up to a zero byte, at most limit - 1 bytes
  // ending on a character boundary.
  if (const void* zero = std::memchr(text.data(), 0, text.size()))
    text = text.substr(0, static_cast<size_t>(static_cast<const char*>(zero) - text.data()));
  // FieldText calls this only when FTextLimit is nonzero, so the subtraction cannot wrap.
  const size_t maxBytes = FTextLimit - 1;
  if (text.size() <= maxBytes) return text;
  size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

namespace {

template <class Number>
bool RangeOf(const Number* values, const uint64_t* present, const uint32_t* rows, size_t count, Int64& low, Int64& high) {
  Int64 lowest = INT64_MAX, highest = INT64_MIN;
  // Stays false when every row is Null; low and high are then left untouched.
  bool any = false;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t row = rows[i];
    // Bit per row id, 64 to a word: row 70 is bit 6 of word 1.
    if (((present[row >> 6] >> (row & 63)) & 1U) == 0) continue;
    const Int64 value = values[row];
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
    any = true;
  }
  if (any) {
    low = lowest;
    high = highest;
  }
  return any;
}

}  // namespace

bool TFieldValues::IntegerRange(Int64& low, Int64& high) const {
  VCL_ASSERT(FKind == vkInteger || FKind == vkBoolean || FKind == vkCurrency);
  return FI32 ? RangeOf(FI32, FPresent, FRows, FRowCount, low, high) : RangeOf(FI64, FPresent, FRows, FRowCount, low, high);
}

}  // namespace vcl
