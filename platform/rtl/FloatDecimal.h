// Decimal digits of a number, the common ground of FloatToStr, FloatToStrF, FormatFloat and
// Format. Internal to the run-time library.
#pragma once
#include "platform/rtl/SysUtils.h"

namespace vcl::detail {

struct TDecimal {
  enum TKind { dkFinite, dkNaN, dkInfinity };
  TKind Kind = dkFinite;
  bool Negative = false;
  String Digits;     // significant digits without leading or trailing zeros; empty for zero
  int Exponent = 0;  // value = 0.Digits x 10^Exponent

  bool IsZero() const { return Kind == dkFinite && Digits.empty(); }
};

// The value rounded to `precision` significant digits (1..17), as the nearest decimal.
TDecimal ToDecimal(double value, int precision);
// The exact value of a Currency.
TDecimal ToDecimal(Currency value);
// Keeps `count` significant digits, rounding half away from zero.
void RoundDigits(TDecimal& d, int count);
// Keeps `decimals` digits after the decimal point, rounding half away from zero.
inline void RoundAt(TDecimal& d, int decimals) { RoundDigits(d, d.Exponent + decimals); }

// FloatToStrF on decimal digits: precision 1..19; digits are decimals for the fixed formats and
// the minimum exponent digits (0..4) for ffGeneral and ffExponent.
String FormatDecimal(TDecimal d, TFloatFormat format, int precision, int digits, const TFormatSettings& fs);

// Significant digits a double gives out of FloatToStr and Format.
inline constexpr int kDoubleDigits = 15;

}  // namespace vcl::detail
