/*
 * Answers questions about field types from one constant table indexed by the enum value. Lookups
 * with a value outside the enum fall back to the ftUnknown row. FieldDataSize derives buffer bytes
 * from a row's layout and the field's Size, and VarTypeFamily sorts Variant types into the same
 * families.
 */
#include "platform/db/FieldTypeFacts.h"

#include <algorithm>
#include <limits>

namespace vcl {

namespace {

// Non-integer rows use the full Int64 range, so IntegerFitsFieldType accepts any value for them.
constexpr Int64 kLow = std::numeric_limits<Int64>::min();
constexpr Int64 kHigh = std::numeric_limits<Int64>::max();
// Rows with struct layouts take the struct's size as their fixed buffer size.
constexpr Integer kStamp = sizeof(TSQLTimeStamp);
constexpr Integer kStampOffset = sizeof(TSQLTimeStampOffset);
constexpr Integer kBcd = sizeof(TBcd);

// One row per TFieldType, in its order.
const TFieldTypeInfo kFacts[FieldTypeCount] = {
    /* ftUnknown */ {tfOther, flNone, 0, kLow, kHigh, ftUnknown, false},
    /* ftString */ {tfText, flText, 0, kLow, kHigh, ftString, false},
    /* ftSmallint */ {tfInteger, flInt16, 2, -32768, 32767, ftSmallint, false},
    /* ftInteger */ {tfInteger, flInt32, 4, MinInt, MaxInt, ftInteger, false},
    /* ftWord */ {tfInteger, flUInt16, 2, 0, 65535, ftWord, false},
    /* ftBoolean */ {tfBoolean, flBoolean, 2, kLow, kHigh, ftBoolean, false},
    /* ftFloat */ {tfFloat, flDouble, 8, kLow, kHigh, ftFloat, false},
    /* ftCurrency */ {tfFloat, flDouble, 8, kLow, kHigh, ftFloat, false},
    /* ftBCD */ {tfBCD, flCurrency, 8, kLow, kHigh, ftBCD, false},
    /* ftDate */ {tfDateTime, flDouble, 8, kLow, kHigh, ftDate, false},
    /* ftTime */ {tfDateTime, flDouble, 8, kLow, kHigh, ftTime, false},
    /* ftDateTime */ {tfDateTime, flDouble, 8, kLow, kHigh, ftDateTime, false},
    /* ftBytes */ {tfBytes, flBytes, 0, kLow, kHigh, ftBytes, true},
    /* ftVarBytes */ {tfBytes, flVarBytes, 0, kLow, kHigh, ftVarBytes, true},
    /* ftAutoInc */ {tfInteger, flInt32, 4, MinInt, MaxInt, ftInteger, false},
    /* ftBlob */ {tfBlob, flString, 0, kLow, kHigh, ftBlob, true},
    /* ftMemo */ {tfMemo, flString, 0, kLow, kHigh, ftBlob, true},
    /* ftGraphic */ {tfBlob, flString, 0, kLow, kHigh, ftBlob, true},
    /* ftFmtMemo */ {tfMemo, flString, 0, kLow, kHigh, ftBlob, true},
    /* ftParadoxOle */ {tfBlob, flString, 0, kLow, kHigh, ftBlob, true},
    /* ftDBaseOle */ {tfBlob, flString, 0, kLow, kHigh, ftBlob, true},
    /* ftTypedBinary */ {tfBlob, flString, 0, kLow, kHigh, ftBlob, true},
    /* ftCursor */ {tfOther, flNone, 0, kLow, kHigh, ftCursor, true},
    /* ftFixedChar */ {tfText, flText, 0, kLow, kHigh, ftString, false},
    /* ftWideString */ {tfText, flText, 0, kLow, kHigh, ftString, false},
    /* ftLargeint */ {tfInteger, flInt64, 8, kLow, kHigh, ftLargeint, false},
    /* ftADT */ {tfObject, flNone, 0, kLow, kHigh, ftADT, true},
    /* ftArray */ {tfObject, flNone, 0, kLow, kHigh, ftArray, true},
    /* ftReference */ {tfObject, flNone, 0, kLow, kHigh, ftReference, true},
    /* ftDataSet */ {tfObject, flString, 0, kLow, kHigh, ftDataSet, true},
    /* ftOraBlob */ {tfBlob, flString, 0, kLow, kHigh, ftBlob, false},
    /* ftOraClob */ {tfMemo, flString, 0, kLow, kHigh, ftBlob, false},
    /* ftGuid */ {tfText, flText, 0, kLow, kHigh, ftString, false},
    /* ftTimeStamp */ {tfDateTime, flStamp, kStamp, kLow, kHigh, ftTimeStamp, false},
    /* ftFMTBcd */ {tfBCD, flBcd, kBcd, kLow, kHigh, ftFMTBcd, false},
    /* ftFixedWideChar */ {tfText, flText, 0, kLow, kHigh, ftString, false},
    /* ftWideMemo */ {tfMemo, flString, 0, kLow, kHigh, ftBlob, true},
    /* ftTimeStampOffset */ {tfDateTime, flStampOffset, kStampOffset, kLow, kHigh, ftTimeStampOffset, false},
    /* ftLongWord */ {tfInteger, flUInt32, 4, 0, 4294967295LL, ftLongWord, false},
    /* ftShortint */ {tfInteger, flInt8, 1, -128, 127, ftShortint, false},
    /* ftByte */ {tfInteger, flUInt8, 1, 0, 255, ftByte, false},
    /* ftExtended */ {tfFloat, flDouble, 8, kLow, kHigh, ftFloat, false},
    /* ftSingle */ {tfFloat, flSingle, 4, kLow, kHigh, ftSingle, false},
};

}  // namespace

const TFieldTypeInfo& FieldTypeInfo(TFieldType type) {
  const int index = static_cast<int>(type);
  // An out-of-range value reads row 0 (ftUnknown) instead of reading past the table.
  return kFacts[index >= 0 && index < FieldTypeCount ? index : 0];
}

Integer FieldDataSize(TFieldType type, Integer size) {
  const TFieldTypeInfo& info = FieldTypeInfo(type);
  switch (info.Layout) {
    // Four bytes per character plus a terminator: Size 10 gives 41 bytes. A negative Size counts
    // as 0 and gives 1 byte.
    case flText: return std::max(size, 0) * 4 + 1;
    case flBytes: return std::max(size, 0);
    // A two-byte length precedes the data: Size 10 gives 12 bytes.
    case flVarBytes: return std::max(size, 0) + 2;
    // Fixed layouts ignore Size (ftInteger is always 4). Object and blob layouts have FixedSize 0,
    // so they report no buffer bytes.
    default: return info.FixedSize;
  }
}

TFieldTypeFamily VarTypeFamily(TVarType type) {
  switch (type) {
    case varString: case varUString: case varOleStr:
      return tfText;
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord: case varLongWord:
    // Unsigned 64-bit values are also counted as integers, although no field type's row holds that
    // full range.
    case varInt64: case varUInt64:
      return tfInteger;
    case varSingle: case varDouble:
      return tfFloat;
    case varCurrency: case varFMTBcd:
      return tfBCD;
    case varDate: case varSQLTimeStamp: case varSQLTimeStampOffset:
      return tfDateTime;
    case varBoolean:
      return tfBoolean;
    default:
      // Null, Empty, arrays and every type not listed fall into tfOther.
      return tfOther;
  }
}

}  // namespace vcl
