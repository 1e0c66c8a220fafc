// libFuzzer target for the dataset filter-expression language: any text either parses or raises
// EDatabaseError, and whatever parses evaluates (or raises EDatabaseError) on records whose
// values the input's tail chooses among every value kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/db/DBConsts.h"
#include "platform/db/FilterExpression.h"

namespace {
using namespace vcl;

Variant SampleValue(uint8_t pick) {
  switch (pick % 12) {
    case 0: return Null();
    case 1: return Unassigned();
    case 2: return 5;
    case 3: return Int64{-3};
    case 4: return 2.5;
    case 5: return Currency::FromScaled(15000);
    case 6: return true;
    case 7: return "Anna";
    case 8: return "";
    case 9: return "\xE6\x97\xA5\xE6\x9C\xAC";
    case 10: return Variant::FromDate(45366.6);
    default: return VarArrayOf({1, 2});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the options and the record; the rest is the filter text.
  if (size == 0) return 0;
  const uint8_t control = data[0];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  TFilterOptions options;
  if (control & 1) options.Include(foCaseInsensitive);
  if (control & 2) options.Include(foNoPartialCompare);
  try {
    const auto expression = TFilterExpression::Parse(text, options);
    for (uint8_t record = 0; record < 3; ++record) {
      try {
        expression->Evaluate([&](size_t i) {
          if (i >= expression->FieldNames().size()) __builtin_trap();
          return SampleValue(static_cast<uint8_t>(control / 4 + i * 7 + record * 5));
        });
      } catch (const EDatabaseError&) {
      }
    }
  } catch (const EDatabaseError&) {
  }
  return 0;
}
