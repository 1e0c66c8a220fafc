/*
 * Tells whether an Int64 fits a field type: each narrow integer type compares the value with its
 * storage bounds, and every other type takes any value.
 */
#include "platform/db/IntegerFieldRanges.h"

namespace vcl {

bool IntegerFitsFieldType(TFieldType type, Int64 value) {
  switch (type) {
    case ftSmallint: return value >= -32768 && value <= 32767;
    case ftWord: return value >= 0 && value <= 65535;
    case ftShortint: return value >= -128 && value <= 127;
    case ftByte: return value >= 0 && value <= 255;
    case ftLongWord: return value >= 0 && value <= 4294967295LL;
    case ftInteger: case ftAutoInc: return value >= MinInt && value <= MaxInt;
    default: return true;
  }
}

}  // namespace vcl
