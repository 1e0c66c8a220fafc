// Integer, Boolean and Currency conversions.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/rtl/SysUtils.h"

namespace vcl {
namespace {

// Parses an optional sign, then decimal digits or hexadecimal after "$" or "0x". Unsigned hex
// texts may use the whole width of the type ("$FFFFFFFF" is -1 as an Integer), the way colour
// and flag values are written; signed texts must fit the signed range.
template <class T>
bool ParseInteger(const String& s, T& value) {
  using U = std::make_unsigned_t<T>;
  size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  const bool sign = !s.empty() && (s[0] == '-' || s[0] == '+');
  if (sign) ++i;
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return false;
  U magnitude = 0;
  const char* first = s.data() + i;
  const char* last = s.data() + s.size();
  const auto [end, error] = std::from_chars(first, last, magnitude, base);
  if (error != std::errc() || end != last) return false;
  constexpr U maxPositive = static_cast<U>(std::numeric_limits<T>::max());
  if (base == 16 && !sign) {
    value = static_cast<T>(magnitude);
    return true;
  }
  if (negative) {
    if (magnitude > maxPositive + 1) return false;
    value = static_cast<T>(U(0) - magnitude);
  } else {
    if (magnitude > maxPositive) return false;
    value = static_cast<T>(magnitude);
  }
  return true;
}

[[noreturn]] void RaiseNotInteger(const String& s) {
  throw EConvertError("'" + s + "' is not a valid integer value");
}

template <class T>
String DecimalText(T value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return String(buffer, result.ptr);
}

}  // namespace

String IntToStr(Integer value) { return DecimalText(value); }
String IntToStr(Int64 value) { return DecimalText(value); }
String UIntToStr(UInt64 value) { return DecimalText(value); }

String IntToHex(Int64 value, Integer digits) {
  char buffer[17];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<UInt64>(value), 16);
  String text(buffer, result.ptr);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Padding beyond the 16 digits of a 64-bit value is not a meaningful request.
  const Integer width = std::min(digits, 16);
  if (width > static_cast<Integer>(text.size())) text.insert(0, static_cast<size_t>(width) - text.size(), '0');
  return text;
}

bool TryStrToInt(const String& s, Integer& value) { return ParseInteger(s, value); }
bool TryStrToInt64(const String& s, Int64& value) { return ParseInteger(s, value); }

Integer StrToInt(const String& s) {
  Integer value;
  if (!ParseInteger(s, value)) RaiseNotInteger(s);
  return value;
}

Int64 StrToInt64(const String& s) {
  Int64 value;
  if (!ParseInteger(s, value)) RaiseNotInteger(s);
  return value;
}

Integer StrToIntDef(const String& s, Integer def) {
  Integer value;
  return ParseInteger(s, value) ? value : def;
}

Int64 StrToInt64Def(const String& s, Int64 def) {
  Int64 value;
  return ParseInteger(s, value) ? value : def;
}

// ---- Boolean -----------------------------------------------------------------------------

String BoolToStr(bool value, bool useBoolStrs) {
  if (useBoolStrs) return value ? "True" : "False";
  return value ? "-1" : "0";
}

bool StrToBool(const String& s) {
  if (SameText(s, "True")) return true;
  if (SameText(s, "False")) return false;
  Int64 number;
  if (ParseInteger(s, number)) return number != 0;
  throw EConvertError("'" + s + "' is not a valid boolean value");
}

// ---- Currency ----------------------------------------------------------------------------

double CurrToDouble(Currency value) { return static_cast<double>(value.Scaled) / 10000.0; }

Currency DoubleToCurr(double value) {
  if (std::isnan(value)) throw EInvalidOp("Invalid floating point operation");
  const double scaled = std::nearbyint(value * 10000.0);
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  if (!(std::fabs(scaled) < 9223372036854775808.0)) throw EOverflow("Floating point overflow");
  return Currency::FromScaled(static_cast<Int64>(scaled));
}

}  // namespace vcl
