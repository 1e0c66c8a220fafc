// Format: the platform's printf, with argument indexes, run-time widths and locale-aware
// number, money and float specifiers.
#include <charconv>

#include "platform/rtl/FloatDecimal.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

// ReadVariant calls this object's ToInt64, ToExtended and ToString readers for variant arguments.
// Whichever reader is left empty makes a variant argument fail with the format's EConvertError.
TFormatVariantReaders FormatVariantReaders;

namespace {

// Widths and precisions beyond this are taken as a broken format, not as a request for
// gigabytes of blanks.
constexpr Int64 kMaxWidth = 1000000;
// Digits before the point that %f, %n and %m write before switching to an exponent.
constexpr int kFixedPrecision = 19;

// Holds references to the format and settings, so it must not outlive them. FPos and FNextArg are
// never reset, so each object serves one Run.
class TFormatter {
 public:
  TFormatter(const String& format, const TVarRec* args, size_t count, const TFormatSettings& fs)
      : FFormat(format), FArgs(args), FCount(count), FSettings(fs) {}

  // Copies the literal text between '%' signs unchanged. Specifier parses from FPos and leaves
  // FPos just past the type letter. For example, "a%db" with 7 gives "a", then "7", then "b".
  String Run() {
    String out;
    out.reserve(FFormat.size() + 16);
    size_t i = 0;
    while (i < FFormat.size()) {
      const size_t percent = FFormat.find('%', i);
      if (percent == String::npos) {
        out.append(FFormat, i, String::npos);
        break;
      }
      out.append(FFormat, i, percent - i);
      FPos = percent + 1;
      out += Specifier();
      i = FPos;
    }
    return out;
  }

 private:
  const String& FFormat;
  const TVarRec* FArgs;
  size_t FCount;
  const TFormatSettings& FSettings;
  size_t FPos = 0;       // parse position in the format
  // An index "n:" sets this, and NextArg then moves it on. So "%1:d %d" with {1, 2, 3} gives "2
  // 3".
  size_t FNextArg = 0;   // the argument a specifier without index takes

  [[noreturn]] void Invalid() const {
    throw EConvertError("Format '" + FFormat + "' invalid or incompatible with argument");
  }

  const TVarRec& NextArg() {
    if (FNextArg >= FCount) throw EConvertError("No argument for format '" + FFormat + "'");
    return FArgs[FNextArg++];
  }

  // Past the end it yields '\0', so the digit loops stop there; Specifier then reports a missing
  // type as Invalid.
  char Peek() const { return FPos < FFormat.size() ? FFormat[FPos] : '\0'; }

  struct TNumber {
    bool Present = false;
    Int64 Value = 0;
  };

  // Digits, or "*" (the value is taken from the arguments).
  TNumber Number() {
    TNumber n;
    // A '*' takes the next argument as the number. It must be vtInteger or vtInt64, and may be
    // negative.
    if (Peek() == '*') {
      ++FPos;
      const TVarRec& arg = NextArg();
      if (arg.Kind != TVarRec::vtInteger && arg.Kind != TVarRec::vtInt64) Invalid();
      n = {true, arg.VInt64};
    } else {
      while (Peek() >= '0' && Peek() <= '9') {
        n.Present = true;
        n.Value = n.Value * 10 + (Peek() - '0');
        // Checked on each digit, so Value never grows past 10 * kMaxWidth + 9 before the throw.
        if (n.Value > kMaxWidth) Invalid();
        ++FPos;
      }
    }
    // Mainly for '*' values, whose sign Number does not limit; digits alone are never negative.
    if (n.Value > kMaxWidth || n.Value < -kMaxWidth) Invalid();
    return n;
  }

  // "%" [index ":"] ["-"] [width] ["." precision] type
  String Specifier() {
    if (Peek() == '%') {
      ++FPos;
      return "%";
    }
    // Digits are read as a width until a ':' shows they were an index. In "%2:5d" the 2 selects
    // argument 2, and then 5 is read as the width.
    TNumber width = Number();
    if (Peek() == ':') {  // what we read was the argument index
      ++FPos;
      // A '*' index is allowed but must not be negative; an index at or past count is the same
      // error NextArg gives.
      if (!width.Present || width.Value < 0) Invalid();
      if (width.Value >= static_cast<Int64>(FCount)) throw EConvertError("No argument for format '" + FFormat + "'");
      FNextArg = static_cast<size_t>(width.Value);
      width = TNumber();
    }
    bool left = false;
    // A '-' is taken only when no width came first. In "%5-d" the '-' would be read as the type
    // and fail.
    if (!width.Present) {
      if (Peek() == '-') {
        left = true;
        ++FPos;
      }
      width = Number();
    }
    // "%*d" with -4 and 7 gives "7   ". Width only pads and never cuts text.
    if (width.Value < 0) {  // a negative run-time width left-justifies
      left = true;
      width.Value = -width.Value;
    }
    int precision = -1;
    if (Peek() == '.') {
      ++FPos;
      const TNumber p = Number();
      precision = p.Value < 0 ? -1 : static_cast<int>(p.Value);  // a negative run-time precision: none
    }
    const char type = Peek();
    if (type == '\0') Invalid();
    ++FPos;
    String text = Convert(type, precision);
    if (width.Value > 0) {
      const Integer length = Length(text);
      if (width.Value > length) {
        const size_t blanks = static_cast<size_t>(width.Value - length);
        if (left) text.append(blanks, ' ');
        else text.insert(0, blanks, ' ');
      }
    }
    return text;
  }

  String Convert(char type, int precision) {
    // Only upper- and lower-case forms of these letters reach a case; every other character goes
    // to Invalid.
    switch (type | 0x20) {  // letters in either case
      case 'd': return Decimal(precision);
      case 'u': return Unsigned(precision);
      case 'x': return Hex(precision);
      // For %e and %g the specifier's precision is passed as FormatDecimal's precision, 15 when
      // absent. For %f, %n and %m it is passed as the digits argument instead, with
      // kFixedPrecision as precision.
      case 'e': return Float(ffExponent, precision < 0 ? 15 : precision, 3);
      case 'f': return Float(ffFixed, kFixedPrecision, precision < 0 ? 2 : precision);
      case 'g': return Float(ffGeneral, precision < 0 ? 15 : precision, 0);
      case 'n': return Float(ffNumber, kFixedPrecision, precision < 0 ? 2 : precision);
      case 'm': return Float(ffCurrency, kFixedPrecision, precision < 0 ? FSettings.CurrencyDecimals : precision);
      case 's': return Text(precision);
      case 'p': return Address();
      // Invalid never returns, so this path needs no return value.
      default: Invalid();
    }
  }

  // Runs a Variant reader; a value that does not convert is a format mismatch.
  template <class R>
  auto ReadVariant(R reader, const TVarRec& arg) {
    if (!reader) Invalid();
    // Only Exception-derived failures of the reader become a format error; anything else
    // propagates.
    try {
      return reader(*arg.VVariant);
    } catch (const Exception&) {
      Invalid();
    }
  }

  // For integers precision is a minimum digit count, applied to the magnitude. "%.5d" of -42 pads
  // "42" to "00042", and Decimal puts the "-" in front.
  static String ZeroPadded(String digits, int precision) {
    if (precision > static_cast<int>(digits.size())) digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
    return digits;
  }

  template <class T>
  static String Digits(T value, int base) {
    // 24 bytes hold any 64-bit value: at most 20 decimal or 16 hex digits, with no sign since
    // callers pass unsigned values.
    char buffer[24];
    String text(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, base).ptr);
    for (char& c : text)
      if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
    return text;
  }

  // The integer argument as an unsigned bit pattern of its own width.
  UInt64 Bits(const TVarRec& arg) {
    switch (arg.Kind) {
      // A vtInteger is reinterpreted as 32 bits, so %x of an integer -1 gives "FFFFFFFF", while as
      // an Int64 it gives sixteen F's.
      case TVarRec::vtInteger: return static_cast<uint32_t>(arg.VInt64);
      case TVarRec::vtInt64: return static_cast<UInt64>(arg.VInt64);
      case TVarRec::vtVariant: return static_cast<UInt64>(ReadVariant(FormatVariantReaders.ToInt64, arg));
      default: Invalid();
    }
  }

  String Decimal(int precision) {
    const TVarRec& arg = NextArg();
    Int64 value;
    switch (arg.Kind) {
      case TVarRec::vtInteger:
      case TVarRec::vtInt64: value = arg.VInt64; break;
      case TVarRec::vtVariant: value = ReadVariant(FormatVariantReaders.ToInt64, arg); break;
      default: Invalid();
    }
    // Negated in unsigned arithmetic so the most negative Int64 works: 0 - 2^63 wraps to 2^63.
    const UInt64 magnitude = value < 0 ? UInt64(0) - static_cast<UInt64>(value) : static_cast<UInt64>(value);
    return (value < 0 ? "-" : "") + ZeroPadded(Digits(magnitude, 10), precision);
  }

  String Unsigned(int precision) { return ZeroPadded(Digits(Bits(NextArg()), 10), precision); }
  String Hex(int precision) { return ZeroPadded(Digits(Bits(NextArg()), 16), precision); }

  String Float(TFloatFormat format, int precision, int digits) {
    const TVarRec& arg = NextArg();
    detail::TDecimal value;
    switch (arg.Kind) {
      case TVarRec::vtExtended: value = detail::ToDecimal(arg.VExtended, detail::kDoubleDigits); break;
      case TVarRec::vtCurrency: value = detail::ToDecimal(arg.VCurrency); break;
      case TVarRec::vtVariant:
        value = detail::ToDecimal(ReadVariant(FormatVariantReaders.ToExtended, arg), detail::kDoubleDigits);
        break;
      default: Invalid();
    }
    return detail::FormatDecimal(value, format, precision, digits, FSettings);
  }

  String Text(int precision) {
    const TVarRec& arg = NextArg();
    String text;
    switch (arg.Kind) {
      // Uses VString when set, otherwise VCString, otherwise empty text.
      case TVarRec::vtString: text = arg.VString ? *arg.VString : (arg.VCString ? arg.VCString : ""); break;
      case TVarRec::vtChar: text = CharToString(arg.VChar); break;
      case TVarRec::vtVariant: text = ReadVariant(FormatVariantReaders.ToString, arg); break;
      default: Invalid();
    }
    // A precision keeps at most that many characters from the start: "%.3s" of "abcdef" gives
    // "abc".
    return precision >= 0 ? Copy(text, 1, precision) : text;
  }

  String Address() {
    const TVarRec& arg = NextArg();
    if (arg.Kind != TVarRec::vtPointer && arg.Kind != TVarRec::vtObject) Invalid();
    const void* p = arg.Kind == TVarRec::vtPointer ? arg.VPointer : static_cast<const void*>(arg.VObject);
    // Padded to two hex digits per pointer byte, which is 16 digits where pointers are 8 bytes.
    return ZeroPadded(Digits(reinterpret_cast<uintptr_t>(p), 16), 2 * sizeof(void*));
  }
};

}  // namespace

// A fresh TFormatter per call, so parse state is never shared between calls.
String Format(const String& format, const TVarRec* args, size_t count, const TFormatSettings& fs) {
  return TFormatter(format, args, count, fs).Run();
}

String Format(const String& format, std::initializer_list<TVarRec> args, const TFormatSettings& fs) {
  return Format(format, args.begin(), args.size(), fs);
}

// Uses the global FormatSettings.
String Format(const String& format, std::initializer_list<TVarRec> args) {
  return Format(format, args.begin(), args.size(), FormatSettings);
}

}  // namespace vcl
