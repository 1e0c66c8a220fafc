// Integer scaling and rounding with the platform's rules, and float checks.
#include "platform/rtl/Math.h"

#include <cmath>
#include <limits>

#include "platform/rtl/Exceptions.h"

namespace vcl {
namespace {

[[noreturn]] void RaiseInvalidFloatOp() { throw EInvalidOp("Invalid floating point operation"); }

// True when a whole-valued double fits an Int64 (2^63 itself does not).
bool FitsInt64(double whole) { return whole >= -9223372036854775808.0 && whole < 9223372036854775808.0; }

}  // namespace

Integer MulDiv(Integer a, Integer b, Integer c) {
  if (c == 0) return -1;
  const Int64 product = static_cast<Int64>(a) * b;  // |a * b| <= 2^62: no overflow
  const bool negative = (product < 0) != (c < 0);
  const UInt64 p = static_cast<UInt64>(product < 0 ? -product : product);
  const UInt64 d = static_cast<UInt64>(c < 0 ? -static_cast<Int64>(c) : static_cast<Int64>(c));
  const UInt64 q = (p + d / 2) / d;  // halves away from zero
  const Int64 result = negative ? -static_cast<Int64>(q) : static_cast<Int64>(q);
  // Like the system routine, a result that does not fit an Integer gives -1.
  if (result > std::numeric_limits<Integer>::max() || result < std::numeric_limits<Integer>::min()) return -1;
  return static_cast<Integer>(result);
}

Int64 Round(double value) {
  if (!std::isfinite(value)) RaiseInvalidFloatOp();
  double whole = std::round(value);  // halves away from zero...
  if (std::fabs(value - std::trunc(value)) == 0.5 && std::fmod(whole, 2.0) != 0)
    whole -= std::copysign(1.0, value);  // ...then back to the even neighbour
  if (!FitsInt64(whole)) RaiseInvalidFloatOp();
  return static_cast<Int64>(whole);
}

Int64 Trunc(double value) {
  if (!std::isfinite(value)) RaiseInvalidFloatOp();
  const double whole = std::trunc(value);
  if (!FitsInt64(whole)) RaiseInvalidFloatOp();
  return static_cast<Int64>(whole);
}

double CheckedResult(double value) {
  if (std::isnan(value)) RaiseInvalidFloatOp();
  if (std::isinf(value)) throw EOverflow("Floating point overflow");
  return value;
}

double CheckedDivide(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) RaiseInvalidFloatOp();
  if (b == 0) {
    if (a == 0) RaiseInvalidFloatOp();  // 0/0 has no value
    throw EZeroDivide("Floating point division by zero");
  }
  return CheckedResult(a / b);
}

}  // namespace vcl
