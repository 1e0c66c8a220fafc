// Basic value types of the platform, and VCL_ASSERT for the invariants of every module.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Assert.h"

namespace vcl {

using Integer = int32_t;
using Cardinal = uint32_t;
using Int64 = int64_t;
using UInt64 = uint64_t;
using SmallInt = int16_t;
using ShortInt = int8_t;
using Word = uint16_t;
using LongWord = uint32_t;
using Byte = uint8_t;
using Boolean = bool;
using Double = double;
using Single = float;
using Extended = double;
using NativeInt = intptr_t;
using NativeUInt = uintptr_t;
using Pointer = void*;

// Text is UTF-8. Routines that speak of characters count code points.
using String = std::string;
using WideString = std::string;
using AnsiString = std::string;
// One character (a code point).
using Char = char32_t;
using WideChar = char32_t;

using TBytes = std::vector<Byte>;

// Days since 1899-12-30; the time of day is the fraction.
using TDateTime = double;
using TDate = double;
using TTime = double;

// A fixed-point money value: a 64-bit integer scaled by 10000.
struct Currency {
  Int64 Scaled = 0;
  static constexpr Currency FromScaled(Int64 v) { return Currency{v}; }
  constexpr bool operator==(const Currency&) const = default;
  constexpr auto operator<=>(const Currency&) const = default;
};

constexpr Integer MaxInt = 2147483647;
constexpr Integer MinInt = -2147483647 - 1;

// The platform's line break: CR LF. Readers accept CR, LF and CR LF.
inline constexpr const char* sLineBreak = "\r\n";

}  // namespace vcl
