/*
 * Implements TBcd arithmetic and conversions by widening each value into an unbounded working
 * form, computing exactly there, then fitting the result back into at most 64 digits. Digit
 * vectors hold one decimal digit per byte, least significant first, and an empty vector means
 * zero. Parsing, construction from integers, currency and doubles, and every operator all end in
 * BcdAccess::Fit. Fit rounds, strips trailing fraction zeros, makes zero unsigned and raises
 * EBcdOverflowException when the integer part cannot fit. Conversions out go through DropDigits
 * for rounding and SignedOrOverflow for range checks.
 */
#include "platform/rtl/Bcd.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/rtl/SysUtils.h"

namespace vcl {

namespace {

using Digits = std::vector<Byte>;  // least significant first

// Exponents beyond this are refused while parsing so that the scale arithmetic cannot overflow;
// anything near it is far outside the 64 digits anyway.
constexpr Integer MaxExponent = 100000;

// Removes zero digits at the most significant end, so a trimmed zero is the empty vector and the
// helpers below can compare by size.
void TrimTop(Digits& d) {
  while (!d.empty() && d.back() == 0) d.pop_back();
}

// Both trimmed.
int CompareMagnitude(const Digits& a, const Digits& b) {
  // With both trimmed, more digits means larger; equal lengths are compared from the top digit
  // down.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

Digits AddMagnitude(const Digits& a, const Digits& b) {
  // One slot more than the longer operand holds the final carry: 95 + 7 runs 5+7=12 (2, carry 1),
  // then 9+1=10 (0, carry 1), then 1, giving 102.
  Digits r(std::max(a.size(), b.size()) + 1, 0);
  int carry = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    const int s = (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0) + carry;
    r[i] = static_cast<Byte>(s % 10);
    carry = s / 10;
  }
  TrimTop(r);
  return r;
}

// a >= b.
Digits SubtractMagnitude(const Digits& a, const Digits& b) {
  // Because a >= b the last borrow is zero: 100 - 1 borrows through both zeros to give 9, 9, 0,
  // trimmed to 99.
  Digits r(a.size(), 0);
  int borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int s = a[i] - (i < b.size() ? b[i] : 0) - borrow;
    borrow = s < 0 ? 1 : 0;
    if (s < 0) s += 10;
    r[i] = static_cast<Byte>(s);
  }
  TrimTop(r);
  return r;
}

Digits MultiplyMagnitude(const Digits& a, const Digits& b) {
  if (a.empty() || b.empty()) return {};
  // Column sums are gathered in int before carrying; a column holds at most min(a.size(),
  // b.size()) products of at most 81, far inside int for 64-digit operands. 12 × 34 gives columns
  // 8, 10, 3, carried to 408.
  std::vector<int> acc(a.size() + b.size(), 0);
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j) acc[i + j] += a[i] * b[j];
  Digits r(acc.size(), 0);
  int carry = 0;
  for (size_t i = 0; i < acc.size(); ++i) {
    const int s = acc[i] + carry;
    r[i] = static_cast<Byte>(s % 10);
    carry = s / 10;
  }
  TrimTop(r);
  return r;
}

// Multiplies by 10^n.
Digits ShiftUp(const Digits& d, size_t n) {
  // Zero stays empty rather than gaining zero digits, which would break the trimmed form.
  if (d.empty()) return d;
  Digits r(n, 0);
  r.insert(r.end(), d.begin(), d.end());
  return r;
}

// floor(a / b); b is not zero.
Digits DivideMagnitude(const Digits& a, const Digits& b) {
  Digits quotient(a.size(), 0);
  Digits rest;
  // Schoolbook long division from the top digit: rest becomes rest × 10 plus the next digit, and
  // repeated subtraction finds a quotient digit below 10 since rest < 10 × b. For 156 / 12: 1
  // gives 0, 15 gives 1 leaving 3, 36 gives 3, so 13.
  for (size_t i = a.size(); i-- > 0;) {
    rest.insert(rest.begin(), a[i]);
    // Bringing down a 0 onto an empty rest would leave a top zero and upset CompareMagnitude.
    TrimTop(rest);
    Byte q = 0;
    while (CompareMagnitude(rest, b) >= 0) {
      rest = SubtractMagnitude(rest, b);
      ++q;
    }
    quotient[i] = q;
  }
  TrimTop(quotient);
  return quotient;
}

// Adds one unit to the lowest digit.
void Increment(Digits& d) {
  // Nines become zeros while the carry runs; a value of all nines, or zero, gains a new top digit
  // 1.
  for (auto& digit : d) {
    if (digit < 9) {
      ++digit;
      return;
    }
    digit = 0;
  }
  d.push_back(1);
}

// Drops the `count` lowest digits. halfEven: halves go to the even neighbour; otherwise away
// from zero.
void DropDigits(Digits& d, size_t count, bool halfEven) {
  if (count == 0) return;
  // Dropping more digits than exist leaves less than half a unit, so the result is zero.
  if (count > d.size()) {
    d.clear();
    return;
  }
  // first is the highest dropped digit and decides the direction; only an exact 5 in half-even
  // mode looks further.
  const Byte first = d[count - 1];
  bool roundUp = first > 5 || (first == 5 && !halfEven);
  // A 5 with any nonzero digit below it is over half and rounds up; an exact half rounds up only
  // to make the kept digit even: 25 drops to 2, 35 to 4, and 5 alone (kept digit 0) to 0.
  if (first == 5 && halfEven) {
    bool tail = false;
    for (size_t i = 0; i + 1 < count; ++i) tail = tail || d[i] != 0;
    const Byte kept = count < d.size() ? d[count] : 0;
    roundUp = tail || kept % 2 == 1;
  }
  d.erase(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(count));
  // Rounding acts on the magnitude, so a negative value rounds the same way as its positive twin.
  if (roundUp) Increment(d);
  TrimTop(d);
}

// The working form of the arithmetic: an unbounded coefficient and a scale that may be
// negative.
struct WideDecimal {
  // Value = Coefficient × 10^-Scale; a negative Scale stands for trailing integer zeros, as after
  // parsing 5E3 (coefficient 5, scale -3).
  Digits Coefficient;
  Integer Scale = 0;
  bool Negative = false;
};

// Brings both to the larger scale.
void Align(WideDecimal& a, WideDecimal& b) {
  // The smaller-scale side gains zeros: 1.5 (15, scale 1) and 2 (2, scale 0) become 15 and 20 at
  // scale 1, so coefficients line up digit for digit.
  if (a.Scale < b.Scale) {
    a.Coefficient = ShiftUp(a.Coefficient, static_cast<size_t>(b.Scale - a.Scale));
    a.Scale = b.Scale;
  } else if (b.Scale < a.Scale) {
    b.Coefficient = ShiftUp(b.Coefficient, static_cast<size_t>(a.Scale - b.Scale));
    b.Scale = a.Scale;
  }
}

WideDecimal AddSigned(WideDecimal a, WideDecimal b) {
  Align(a, b);
  WideDecimal r;
  r.Scale = a.Scale;
  // Unlike signs subtract the smaller magnitude from the larger and keep the larger's sign; equal
  // magnitudes give an empty coefficient, which Fit turns into unsigned zero.
  if (a.Negative == b.Negative) {
    r.Coefficient = AddMagnitude(a.Coefficient, b.Coefficient);
    r.Negative = a.Negative;
  } else if (CompareMagnitude(a.Coefficient, b.Coefficient) >= 0) {
    r.Coefficient = SubtractMagnitude(a.Coefficient, b.Coefficient);
    r.Negative = a.Negative;
  } else {
    r.Coefficient = SubtractMagnitude(b.Coefficient, a.Coefficient);
    r.Negative = b.Negative;
  }
  return r;
}

[[noreturn]] void RaiseOverflow() { throw EBcdOverflowException("BCD overflow"); }

// Parses into `w`; false when the text is not a decimal number.
bool ParseWide(const String& text, Char decimalSeparator, WideDecimal& w) {
  // The separator is matched as text, so a separator whose text spans several bytes is still
  // recognised.
  const String separator = CharToString(decimalSeparator);
  size_t i = 0, end = text.size();
  while (i < end && static_cast<unsigned char>(text[i]) <= ' ') ++i;
  while (end > i && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  // A sign is taken only at the front; Negative may stay set on a failed parse, which callers then
  // discard.
  if (i < end && (text[i] == '+' || text[i] == '-')) w.Negative = text[i++] == '-';
  Digits mostSignificantFirst;
  Integer fractionDigits = 0;
  bool seenSeparator = false, seenDigit = false;
  while (i < end) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      mostSignificantFirst.push_back(static_cast<Byte>(c - '0'));
      if (seenSeparator) ++fractionDigits;
      seenDigit = true;
      ++i;
    } else if (!seenSeparator && !separator.empty() && text.compare(i, separator.size(), separator) == 0) {
      seenSeparator = true;
      i += separator.size();
    } else {
      break;
    }
  }
  // At least one digit is required, so "", "-" and "." fail while ".5" and "5." parse.
  if (!seenDigit) return false;
  Integer exponent = 0;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    // An exponent marker must be followed by digits: "1e" fails here, and "1ex" fails below
    // because i stops short of end.
    if (i == end) return false;
    while (i < end && text[i] >= '0' && text[i] <= '9') {
      exponent = exponent * 10 + (text[i++] - '0');
      if (exponent > MaxExponent) return false;
    }
    if (negativeExponent) exponent = -exponent;
  }
  // Trailing text, including a second separator, rejects the whole input.
  if (i != end) return false;
  w.Coefficient.assign(mostSignificantFirst.rbegin(), mostSignificantFirst.rend());
  TrimTop(w.Coefficient);
  // Fraction digits raise the scale and the exponent lowers it: "1.5E-3" gives coefficient 15 and
  // scale 1 - (-3) = 4, that is 0.0015.
  w.Scale = fractionDigits - exponent;
  return true;
}

}  // namespace

// Builds normalised TBcd values from the working form.
struct BcdAccess {
  // Normalises a working value into TBcd, raising EBcdOverflowException when it cannot be held in
  // 64 digits without cutting integer digits.
  static TBcd Fit(WideDecimal w) {
    Digits& d = w.Coefficient;
    TrimTop(d);
    if (d.empty()) return TBcd();
    if (w.Scale < 0) {
      // Expanding must itself fit: 5 at scale -3 becomes 5000 at scale 0, using 4 digits.
      if (d.size() + static_cast<size_t>(-w.Scale) > static_cast<size_t>(TBcd::MaxDigits)) RaiseOverflow();
      d = ShiftUp(d, static_cast<size_t>(-w.Scale));
      w.Scale = 0;
    }
    const Integer size = static_cast<Integer>(d.size());
    // Excess length and excess scale both go from the bottom: 70 digits at scale 10 drop 6 to
    // scale 4, and 3 digits at scale 70 drop 6 to scale 64.
    const Integer drop = std::max({size - TBcd::MaxDigits, w.Scale - TBcd::MaxDigits, 0});
    // Dropping more than the scale would cut integer digits: 66 digits at scale 1 must drop 2, so
    // this overflows.
    if (drop > w.Scale) RaiseOverflow();
    DropDigits(d, static_cast<size_t>(drop), false);
    w.Scale -= drop;
    // Trailing fraction zeros go so equal numbers share one representation (1.50 becomes 1.5);
    // integer zeros at scale 0 stay in the coefficient.
    while (w.Scale > 0 && !d.empty() && d.front() == 0) {
      d.erase(d.begin());
      --w.Scale;
    }
    // Rounding to scale 64 can leave nothing, as for 1E-70, whose single digit lies below the kept
    // range, so it becomes zero.
    if (d.empty()) return TBcd();
    // A round-up carry can add a digit: sixty-four nines followed by .9 round to 1 and 64 zeros,
    // 65 digits at scale 0.
    if (d.size() > static_cast<size_t>(TBcd::MaxDigits)) RaiseOverflow();
    TBcd r;
    // r starts as zero, so the unused FDigits stay 0 and the defaulted operator== compares whole
    // values.
    for (size_t i = 0; i < d.size(); ++i) r.FDigits[i] = d[i];
    r.FCount = static_cast<Byte>(d.size());
    r.FScale = static_cast<Byte>(w.Scale);
    r.FNegative = w.Negative;
    return r;
  }

  // Copies the used digits into the unbounded form, where length and scale may grow freely during
  // arithmetic.
  static WideDecimal Widen(const TBcd& b) {
    WideDecimal w;
    w.Coefficient.assign(b.FDigits.begin(), b.FDigits.begin() + b.FCount);
    w.Scale = b.FScale;
    w.Negative = b.FNegative;
    return w;
  }
};

namespace {

// The magnitude of an unsigned value as digits.
Digits DigitsOf(UInt64 value) {
  // Zero yields the empty vector, the trimmed form of zero.
  Digits d;
  for (; value != 0; value /= 10) d.push_back(static_cast<Byte>(value % 10));
  return d;
}

// The magnitude as UInt64; false when it does not fit.
bool ToUInt64(const Digits& d, UInt64& value) {
  // Reads from the most significant digit; the compiler builtins report when multiplying by 10 or
  // adding a digit leaves 64 bits.
  value = 0;
  for (size_t i = d.size(); i-- > 0;) {
    if (__builtin_mul_overflow(value, UInt64{10}, &value)) return false;
    if (__builtin_add_overflow(value, UInt64{d[i]}, &value)) return false;
  }
  return true;
}

// Signed value of a magnitude that must fit Int64.
Int64 SignedOrOverflow(const Digits& magnitude, bool negative) {
  UInt64 m;
  if (!ToUInt64(magnitude, m)) RaiseOverflow();
  // A negative value may reach 2^63 because Int64's minimum has that magnitude; a positive one
  // stops at 2^63 - 1.
  const UInt64 limit = negative ? UInt64{1} << 63 : (UInt64{1} << 63) - 1;
  if (m > limit) RaiseOverflow();
  // Negating in unsigned arithmetic keeps 2^63 representable until the final conversion yields
  // Int64's minimum.
  return negative ? static_cast<Int64>(0 - m) : static_cast<Int64>(m);
}

}  // namespace

TBcd::TBcd(Int64 value) {
  WideDecimal w;
  w.Negative = value < 0;
  // Negating after the conversion to UInt64 covers the Int64 minimum, whose magnitude has no
  // positive Int64.
  w.Coefficient = DigitsOf(value < 0 ? 0 - static_cast<UInt64>(value) : static_cast<UInt64>(value));
  *this = BcdAccess::Fit(std::move(w));
}

TBcd TBcd::FromUInt64(UInt64 value) {
  WideDecimal w;
  w.Coefficient = DigitsOf(value);
  return BcdAccess::Fit(std::move(w));
}

TBcd TBcd::FromCurrency(Currency value) {
  WideDecimal w;
  // Scaled carries four implied decimals, so it is the coefficient at scale 4: Scaled 15000
  // becomes 1.5 once Fit strips the zeros.
  w.Negative = value.Scaled < 0;
  w.Coefficient = DigitsOf(value.Scaled < 0 ? 0 - static_cast<UInt64>(value.Scaled)
                                            : static_cast<UInt64>(value.Scaled));
  w.Scale = 4;
  return BcdAccess::Fit(std::move(w));
}

TBcd TBcd::FromDouble(double value) {
  if (!std::isfinite(value)) throw EBcdException("Invalid BCD value: not a finite number");
  char buffer[64];
  // std::to_chars without a format gives the shortest text that reads back as the same double,
  // possibly in exponent form such as 1e+20, which ParseWide accepts with '.' as separator.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  WideDecimal w;
  if (!ParseWide(String(buffer, result.ptr), U'.', w)) throw EBcdException("Invalid BCD value");
  return BcdAccess::Fit(std::move(w));
}

bool TBcd::TryFromString(const String& text, Char decimalSeparator, TBcd& value) {
  WideDecimal w;
  if (!ParseWide(text, decimalSeparator, w)) return false;
  // Only overflow is caught, so a value too large to fit returns false like bad text; value is
  // left untouched on either failure.
  try {
    value = BcdAccess::Fit(std::move(w));
  } catch (const EBcdOverflowException&) {
    return false;
  }
  return true;
}

TBcd TBcd::FromString(const String& text, Char decimalSeparator) {
  WideDecimal w;
  // Overflow from Fit passes through as EBcdOverflowException rather than this message.
  if (!ParseWide(text, decimalSeparator, w)) throw EBcdException("'" + text + "' is not a valid BCD value");
  return BcdAccess::Fit(std::move(w));
}

String TBcd::ToString(Char decimalSeparator) const {
  if (FCount == 0) return "0";
  String text;
  if (FNegative) text += '-';
  // Writes at least FScale + 1 digits so a fraction gets its leading 0 and padding zeros; the
  // separator follows the units digit at position FScale. 15 at scale 3 prints 0, separator, 0, 1,
  // 5: 0.015.
  for (Integer i = std::max<Integer>(FCount, FScale + 1); i-- > 0;) {
    text += static_cast<char>('0' + (i < FCount ? FDigits[static_cast<size_t>(i)] : 0));
    if (i == FScale && i > 0) text += CharToString(decimalSeparator);
  }
  return text;
}

double TBcd::ToDouble() const {
  if (FCount == 0) return 0.0;
  String text;
  for (Integer i = FCount; i-- > 0;) text += static_cast<char>('0' + FDigits[static_cast<size_t>(i)]);
  // Digits with a decimal exponent let std::from_chars do the correctly rounded conversion: 15 at
  // scale 1 becomes "15e-1", read as 1.5.
  text += "e-" + std::to_string(FScale);
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return FNegative ? -value : value;
}

Int64 TBcd::ToInt64() const {
  Digits d(FDigits.begin(), FDigits.begin() + FCount);
  // Half-even on the magnitude: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  DropDigits(d, FScale, true);
  return SignedOrOverflow(d, FNegative);
}

Currency TBcd::ToCurrency() const {
  // After RoundTo(4) the scale is at most 4; shifting by the difference gives the scaled integer:
  // 1.5 (15, scale 1) becomes 15000, and 1.23456 rounds to 12346.
  WideDecimal w = BcdAccess::Widen(RoundTo(4));
  w.Coefficient = ShiftUp(w.Coefficient, static_cast<size_t>(4 - w.Scale));
  return Currency::FromScaled(SignedOrOverflow(w.Coefficient, w.Negative));
}

// Zero counts as one digit; otherwise the larger of digit count and scale, so 0.015 has precision
// 3.
Integer TBcd::Precision() const { return FCount == 0 ? 1 : std::max<Integer>(FCount, FScale); }

TBcd TBcd::RoundTo(Integer places) const {
  if (places < 0 || places > MaxDigits) throw EBcdException("Invalid number of BCD decimal places");
  // Nothing to drop when the value already has no more decimals than asked.
  if (places >= FScale) return *this;
  WideDecimal w = BcdAccess::Widen(*this);
  // Fit then strips zeros that rounding exposes: 1.96 to one place carries to 2.0, stored as 2 at
  // scale 0.
  DropDigits(w.Coefficient, static_cast<size_t>(FScale - places), false);
  w.Scale = places;
  return BcdAccess::Fit(std::move(w));
}

TBcd TBcd::operator-() const {
  TBcd r = *this;
  // Zero keeps its sign unset so it stays equal to TBcd().
  if (r.FCount != 0) r.FNegative = !r.FNegative;
  return r;
}

TBcd operator+(const TBcd& a, const TBcd& b) {
  return BcdAccess::Fit(AddSigned(BcdAccess::Widen(a), BcdAccess::Widen(b)));
}

TBcd operator-(const TBcd& a, const TBcd& b) { return a + (-b); }

TBcd operator*(const TBcd& a, const TBcd& b) {
  WideDecimal r;
  const WideDecimal wa = BcdAccess::Widen(a), wb = BcdAccess::Widen(b);
  r.Coefficient = MultiplyMagnitude(wa.Coefficient, wb.Coefficient);
  // Scales add, so 1.5 × 0.2 is 15 × 2 = 30 at scale 2, which Fit reduces to 0.3.
  r.Scale = wa.Scale + wb.Scale;
  r.Negative = wa.Negative != wb.Negative;
  return BcdAccess::Fit(std::move(r));
}

TBcd operator/(const TBcd& a, const TBcd& b) {
  if (b.IsZero()) throw EZeroDivide("Division by zero");
  // A zero dividend returns unsigned zero before any digits are built.
  if (a.IsZero()) return TBcd();
  const WideDecimal wa = BcdAccess::Widen(a), wb = BcdAccess::Widen(b);
  // Enough quotient digits for the 64 kept and one to round with.
  const Integer extra = std::max<Integer>(
      0, TBcd::MaxDigits + 2 + static_cast<Integer>(wb.Coefficient.size()) -
             static_cast<Integer>(wa.Coefficient.size()));
  WideDecimal r;
  // For 1 / 3, extra is 64 + 2 + 1 - 1 = 66, so 10^66 / 3 gives 66 threes at scale 66, and Fit
  // rounds that to 64 threes at scale 64.
  r.Coefficient = DivideMagnitude(ShiftUp(wa.Coefficient, static_cast<size_t>(extra)), wb.Coefficient);
  r.Scale = wa.Scale - wb.Scale + extra;
  r.Negative = wa.Negative != wb.Negative;
  return BcdAccess::Fit(std::move(r));
}

std::strong_ordering operator<=>(const TBcd& a, const TBcd& b) {
  // Zero is never negative, so differing signs settle the order at once.
  if (a.IsNegative() != b.IsNegative()) return a.IsNegative() ? std::strong_ordering::less : std::strong_ordering::greater;
  WideDecimal wa = BcdAccess::Widen(a), wb = BcdAccess::Widen(b);
  Align(wa, wb);
  const int magnitude = CompareMagnitude(wa.Coefficient, wb.Coefficient);
  // For negatives the larger magnitude is the smaller number: -2 against -3 compares 2 < 3 and
  // flips to greater.
  const int signedResult = a.IsNegative() ? -magnitude : magnitude;
  return signedResult < 0 ? std::strong_ordering::less
         : signedResult > 0 ? std::strong_ordering::greater
                            : std::strong_ordering::equal;
}

// The overloads without settings read the global FormatSettings' decimal separator.
TBcd StrToBcd(const String& text) { return StrToBcd(text, FormatSettings); }
TBcd StrToBcd(const String& text, const TFormatSettings& fs) {
  return TBcd::FromString(text, fs.DecimalSeparator);
}
bool TryStrToBcd(const String& text, TBcd& value) {
  return TBcd::TryFromString(text, FormatSettings.DecimalSeparator, value);
}
String BcdToStr(const TBcd& value) { return value.ToString(FormatSettings.DecimalSeparator); }
String BcdToStr(const TBcd& value, const TFormatSettings& fs) { return value.ToString(fs.DecimalSeparator); }
double BcdToDouble(const TBcd& value) { return value.ToDouble(); }
TBcd DoubleToBcd(double value) { return TBcd::FromDouble(value); }
TBcd IntegerToBcd(Integer value) { return TBcd(Int64{value}); }
Currency BcdToCurr(const TBcd& value) { return value.ToCurrency(); }
TBcd CurrToBcd(Currency value) { return TBcd::FromCurrency(value); }
Integer BcdCompare(const TBcd& a, const TBcd& b) {
  const auto order = a <=> b;
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace vcl
