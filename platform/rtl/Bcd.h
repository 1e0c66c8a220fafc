// TBcd: the exact decimal number of data access (FMTBcd fields and variants).
//
// A value is a sign, up to 64 significant decimal digits and a scale (digits after the decimal
// point, at most 64). Values are kept normalised: no leading zeros, no trailing zeros after the
// point, and zero is never negative, so equal numbers have equal representations (1.50 and 1.5
// are the same value). Addition, subtraction and multiplication are exact as long as the result
// fits in 64 digits; beyond that the lowest fraction digits are rounded off (halves away from
// zero), and a result whose integer part alone needs more than 64 digits raises
// EBcdOverflowException. Division keeps 64 significant digits.
#pragma once
#include <array>
#include <compare>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

namespace vcl {

struct TFormatSettings;

VCL_EXCEPTION(EBcdException, Exception)
VCL_EXCEPTION(EBcdOverflowException, EBcdException)

class TBcd {
 public:
  static constexpr Integer MaxDigits = 64;

  TBcd() = default;  // zero
  explicit TBcd(Int64 value);
  static TBcd FromUInt64(UInt64 value);
  static TBcd FromCurrency(Currency value);
  // The shortest decimal text that reads back as the same double (0.1 gives exactly 0.1).
  // NaN and infinities raise EBcdException.
  static TBcd FromDouble(double value);
  // Optional blanks, sign, digits with the given decimal separator, optional exponent
  // ("1.5E-3"). Bad text raises EBcdException naming it.
  static TBcd FromString(const String& text, Char decimalSeparator);
  static bool TryFromString(const String& text, Char decimalSeparator, TBcd& value);

  // Plain decimal text without exponent or thousands separators: "-1234.5".
  String ToString(Char decimalSeparator) const;
  double ToDouble() const;
  // Rounds halves to the even neighbour, like Round; out of range raises EBcdOverflowException.
  Int64 ToInt64() const;
  // Rounds to 4 decimals (halves away from zero); out of range raises EBcdOverflowException.
  Currency ToCurrency() const;

  bool IsZero() const { return FCount == 0; }
  bool IsNegative() const { return FNegative; }
  // Significant digits (at least 1) and digits after the decimal point.
  Integer Precision() const;
  Integer Scale() const { return FScale; }
  // The value rounded to `places` decimals (halves away from zero).
  TBcd RoundTo(Integer places) const;

  TBcd operator-() const;
  friend TBcd operator+(const TBcd& a, const TBcd& b);
  friend TBcd operator-(const TBcd& a, const TBcd& b);
  friend TBcd operator*(const TBcd& a, const TBcd& b);
  // Division by zero raises EZeroDivide.
  friend TBcd operator/(const TBcd& a, const TBcd& b);
  TBcd& operator+=(const TBcd& b) { return *this = *this + b; }
  TBcd& operator-=(const TBcd& b) { return *this = *this - b; }
  TBcd& operator*=(const TBcd& b) { return *this = *this * b; }
  TBcd& operator/=(const TBcd& b) { return *this = *this / b; }

  bool operator==(const TBcd&) const = default;
  friend std::strong_ordering operator<=>(const TBcd& a, const TBcd& b);

 private:
  friend struct BcdAccess;
  // Coefficient digits, least significant first; unused digits stay 0.
  std::array<Byte, MaxDigits> FDigits{};
  Byte FCount = 0;  // used digits; 0 for zero
  Byte FScale = 0;
  bool FNegative = false;
};

// The platform's routine names. Text follows the locale's decimal separator.
TBcd StrToBcd(const String& text);
TBcd StrToBcd(const String& text, const TFormatSettings& fs);
bool TryStrToBcd(const String& text, TBcd& value);
String BcdToStr(const TBcd& value);
String BcdToStr(const TBcd& value, const TFormatSettings& fs);
double BcdToDouble(const TBcd& value);
TBcd DoubleToBcd(double value);
TBcd IntegerToBcd(Integer value);
Currency BcdToCurr(const TBcd& value);
TBcd CurrToBcd(Currency value);
// -1, 0 or 1.
Integer BcdCompare(const TBcd& a, const TBcd& b);

}  // namespace vcl
