// Floats to text and back: FloatToStr, FloatToStrF, StrToFloat, CurrToStr.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/rtl/FloatDecimal.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {
namespace detail {

TDecimal ToDecimal(double value, int precision) {
  TDecimal d;
  if (std::isnan(value)) {
    d.Kind = TDecimal::dkNaN;
    return d;
  }
  d.Negative = std::signbit(value) && value != 0;
  if (std::isinf(value)) {
    d.Kind = TDecimal::dkInfinity;
    return d;
  }
  if (value == 0) return d;
  precision = std::clamp(precision, 1, 17);
  // "d.ddde-xx": to_chars rounds correctly and ignores the C locale. Shorter results round the
  // fifteen reliable digits half away from zero, so 1234.5 to four digits is 1235 as on paper.
  const int generated = std::max(precision, kDoubleDigits);
  // Read in place: a list of many numbers formats each of them.
  char buffer[40];
  const double magnitude = std::fabs(value);
  // The shortest text that reads back as the number is much quicker to make. Where it has at
  // most fifteen digits they are the number rounded to fifteen digits too: a normal double lies
  // nearer to it than half a step of fifteen digits. Subnormal numbers have fewer bits and are
  // read in full.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  const char* e = std::find(buffer, result.ptr, 'e');
  const bool shortest = generated == kDoubleDigits && magnitude >= std::numeric_limits<double>::min() &&
                        e - buffer <= kDoubleDigits + 1;  // the digits and the point
  if (!shortest) {
    result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, generated - 1);
    e = std::find(buffer, result.ptr, 'e');
  }
  char digits[sizeof buffer];
  size_t count = 0;
  for (const char* p = buffer; p < e; ++p)
    if (*p != '.') digits[count++] = *p;
  while (count > 0 && digits[count - 1] == '0') --count;
  d.Digits.assign(digits, count);
  // The exponent's sign, then its digits ("e+05", "e-123").
  int exponent = 0;
  std::from_chars(e + 2, result.ptr, exponent);
  d.Exponent = (e[1] == '-' ? -exponent : exponent) + 1;
  RoundDigits(d, precision);
  return d;
}

TDecimal ToDecimal(Currency value) {
  TDecimal d;
  d.Negative = value.Scaled < 0;
  const UInt64 magnitude = d.Negative ? UInt64(0) - static_cast<UInt64>(value.Scaled) : static_cast<UInt64>(value.Scaled);
  if (magnitude == 0) return d;
  char buffer[24];
  d.Digits.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr);
  d.Exponent = static_cast<int>(d.Digits.size()) - 4;
  while (d.Digits.back() == '0') d.Digits.pop_back();
  return d;
}

void RoundDigits(TDecimal& d, int count) {
  if (d.Kind != TDecimal::dkFinite || count >= static_cast<int>(d.Digits.size())) return;
  if (count < 0) {
    d.Digits.clear();
  } else {
    const bool up = d.Digits[static_cast<size_t>(count)] >= '5';
    d.Digits.resize(static_cast<size_t>(count));
    if (up) {
      int i = count - 1;
      while (i >= 0 && d.Digits[static_cast<size_t>(i)] == '9') d.Digits[static_cast<size_t>(i--)] = '0';
      if (i >= 0) {
        ++d.Digits[static_cast<size_t>(i)];
      } else {
        d.Digits.insert(d.Digits.begin(), '1');
        ++d.Exponent;
      }
    }
    while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  }
  if (d.Digits.empty()) {
    d.Negative = false;
    d.Exponent = 0;
  }
}

namespace {

String ExponentText(int exponent, int minDigits, bool alwaysSign) {
  String text = exponent < 0 ? "-" : (alwaysSign ? "+" : "");
  String number = std::to_string(std::abs(exponent));
  if (static_cast<int>(number.size()) < minDigits) number.insert(0, static_cast<size_t>(minDigits) - number.size(), '0');
  return text + number;
}

// Digits before the point (at least "0"), with thousands separators when asked.
String IntegerPart(const TDecimal& d, Char thousands) {
  if (d.Exponent <= 0) return "0";
  String digits = d.Digits.substr(0, static_cast<size_t>(d.Exponent));
  digits.append(static_cast<size_t>(d.Exponent) - digits.size(), '0');
  if (thousands == 0) return digits;
  const String separator = CharToString(thousands);
  String out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

// `count` digits after the point, padded with zeros.
String FractionPart(const TDecimal& d, int count) {
  String out;
  for (int i = 0; i < count; ++i) {
    const int index = d.Exponent + i;  // index into Digits of the i-th decimal
    out += (index >= 0 && index < static_cast<int>(d.Digits.size())) ? d.Digits[static_cast<size_t>(index)] : '0';
  }
  return out;
}

String ExponentFormat(TDecimal d, int precision, int digits, const TFormatSettings& fs) {
  RoundDigits(d, precision);
  String mantissa = d.Digits.empty() ? "0" : d.Digits;
  mantissa.append(static_cast<size_t>(precision) - std::min<size_t>(mantissa.size(), static_cast<size_t>(precision)), '0');
  String text = d.Negative ? "-" : "";
  text += mantissa[0];
  if (precision > 1) text += CharToString(fs.DecimalSeparator) + mantissa.substr(1);
  return text + "E" + ExponentText(d.IsZero() ? 0 : d.Exponent - 1, std::clamp(digits, 0, 4), true);
}

String GeneralFormat(TDecimal d, int precision, int digits, const TFormatSettings& fs) {
  RoundDigits(d, precision);
  if (d.IsZero()) return "0";
  String text = d.Negative ? "-" : "";
  if (d.Exponent > precision || d.Exponent < -3) {
    text += d.Digits[0];
    if (d.Digits.size() > 1) text += CharToString(fs.DecimalSeparator) + d.Digits.substr(1);
    return text + "E" + ExponentText(d.Exponent - 1, std::clamp(digits, 0, 4), false);
  }
  text += IntegerPart(d, 0);
  const int decimals = static_cast<int>(d.Digits.size()) - d.Exponent;
  if (decimals > 0) text += CharToString(fs.DecimalSeparator) + FractionPart(d, decimals);
  return text;
}

// The platform's currency patterns: positive by CurrencyFormat, negative by NegCurrFormat.
String CurrencyText(const String& number, bool negative, const TFormatSettings& fs) {
  const String& c = fs.CurrencyString;
  if (!negative) {
    switch (fs.CurrencyFormat) {
      case 1: return number + c;
      case 2: return c + " " + number;
      case 3: return number + " " + c;
      default: return c + number;
    }
  }
  switch (fs.NegCurrFormat) {
    case 1: return "-" + c + number;
    case 2: return c + "-" + number;
    case 3: return c + number + "-";
    case 4: return "(" + number + c + ")";
    case 5: return "-" + number + c;
    case 6: return number + "-" + c;
    case 7: return number + c + "-";
    case 8: return "-" + number + " " + c;
    case 9: return "-" + c + " " + number;
    case 10: return number + " " + c + "-";
    case 11: return c + " " + number + "-";
    case 12: return c + " -" + number;
    case 13: return number + "- " + c;
    case 14: return "(" + c + " " + number + ")";
    case 15: return "(" + number + " " + c + ")";
    default: return "(" + c + number + ")";
  }
}

}  // namespace

String FormatDecimal(TDecimal d, TFloatFormat format, int precision, int digits, const TFormatSettings& fs) {
  if (d.Kind == TDecimal::dkNaN) return "NAN";
  if (d.Kind == TDecimal::dkInfinity) return d.Negative ? "-INF" : "INF";
  precision = std::clamp(precision, 1, 19);
  switch (format) {
    case ffGeneral: return GeneralFormat(d, precision, digits, fs);
    case ffExponent: return ExponentFormat(d, precision, digits, fs);
    default: break;
  }
  RoundDigits(d, precision);
  // Too many digits before the point for the precision: scientific, as the platform does.
  if (d.Exponent > precision) return ExponentFormat(d, precision, 0, fs);
  const int decimals = std::clamp(digits, 0, 18);
  RoundAt(d, decimals);
  const Char thousands = format == ffFixed ? 0 : fs.ThousandSeparator;
  String number = IntegerPart(d, thousands);
  if (decimals > 0) number += CharToString(fs.DecimalSeparator) + FractionPart(d, decimals);
  if (format == ffCurrency) return CurrencyText(number, d.Negative, fs);
  return d.Negative ? "-" + number : number;
}

}  // namespace detail

using detail::FormatDecimal;
using detail::ToDecimal;

String FloatToStr(Extended value, const TFormatSettings& fs) {
  return FormatDecimal(ToDecimal(value, detail::kDoubleDigits), ffGeneral, detail::kDoubleDigits, 0, fs);
}

String FloatToStr(Extended value) { return FloatToStr(value, FormatSettings); }

String FloatToStrF(Extended value, TFloatFormat format, Integer precision, Integer digits, const TFormatSettings& fs) {
  return FormatDecimal(ToDecimal(value, std::clamp(precision, 1, 17)), format, precision, digits, fs);
}

String FloatToStrF(Extended value, TFloatFormat format, Integer precision, Integer digits) {
  return FloatToStrF(value, format, precision, digits, FormatSettings);
}

String CurrToStr(Currency value) {
  return FormatDecimal(ToDecimal(value), ffGeneral, 19, 0, FormatSettings);
}

// ---- Text to float -----------------------------------------------------------------------

namespace {

// Roughly the power of ten of a neutral number text (only its sign matters): positive for
// values of 1 and more.
long DecimalMagnitude(const String& neutral) {
  const size_t e = neutral.find('e');
  const String mantissa = neutral.substr(0, e);
  long exponent = 0;
  if (e != String::npos) {
    const bool negative = neutral[e + 1] == '-';
    const size_t first = neutral.find_first_not_of("+-0", e + 1);
    const size_t count = first == String::npos ? 0 : neutral.size() - first;
    // Clamped: only the sign of the result matters, and the digits may be many.
    exponent = count == 0 ? 0 : count > 9 ? 1000000000L : std::stol(neutral.substr(first));
    if (negative) exponent = -exponent;
  }
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_of("123456789");
  if (first == String::npos) return -1000000000L;  // zero
  const long position = first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point - 1);
  return position + exponent;
}

}  // namespace

bool TryStrToFloat(const String& s, Extended& value, const TFormatSettings& fs) {
  const String text = Trim(s);
  const String separator = CharToString(fs.DecimalSeparator);
  // Rewrite into the neutral form from_chars reads: [-]digits[.digits][e[+-]digits].
  String neutral;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') neutral += '-';
    ++i;
  }
  size_t mantissaDigits = 0;
  auto takeDigits = [&](size_t& counter) {
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      neutral += text[i++];
      ++counter;
    }
  };
  takeDigits(mantissaDigits);
  if (text.compare(i, separator.size(), separator) == 0) {
    neutral += '.';
    i += separator.size();
    takeDigits(mantissaDigits);
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    neutral += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) neutral += text[i++];
    size_t exponentDigits = 0;
    takeDigits(exponentDigits);
    if (exponentDigits == 0) return false;
  }
  if (i != text.size()) return false;

  double parsed = 0;
  const auto [end, error] = std::from_chars(neutral.data(), neutral.data() + neutral.size(), parsed);
  if (end != neutral.data() + neutral.size()) return false;
  if (error == std::errc::result_out_of_range) {
    // Too small to represent is zero; too large is not a value.
    if (DecimalMagnitude(neutral) > 0) return false;
    parsed = 0;
  } else if (error != std::errc()) {
    return false;
  }
  if (!std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

bool TryStrToFloat(const String& s, Extended& value) { return TryStrToFloat(s, value, FormatSettings); }

Extended StrToFloat(const String& s, const TFormatSettings& fs) {
  Extended value;
  if (!TryStrToFloat(s, value, fs)) throw EConvertError("'" + s + "' is not a valid floating point value");
  return value;
}

Extended StrToFloat(const String& s) { return StrToFloat(s, FormatSettings); }

Extended StrToFloatDef(const String& s, Extended def) {
  Extended value;
  return TryStrToFloat(s, value) ? value : def;
}

}  // namespace vcl
