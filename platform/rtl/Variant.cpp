// How two Variants compare. One table serves VarSameValue, VarCompareValue, == and != and the
// orderings < <= > >=:
//
//   operands                         same (==)                            order (< > ...)
//   -------------------------------  -----------------------------------  ---------------------
//   Null and Null                    same                                 raises InvalidOp
//   Empty and Empty                  same                                 raises InvalidOp
//   Null or Empty and anything else  not same                             raises InvalidOp
//   two strings                      exactly, case-sensitive              by code point
//   two numbers: integer kinds,      by value across kinds: exact among   by value
//     Boolean (0, 1), Currency,        integers, Currency and FMTBcd;
//     FMTBcd, Single, Double           through double when Single or
//                                      Double meets an integer or
//                                      Currency; FMTBcd against a float
//                                      takes the float's shortest text
//   a date or time stamp and a       by the moment both stand for (days   by the moment
//     number, date or time stamp       since 1899-12-30; two stamps with
//                                      offset are compared in UTC)
//   a string and a number            the string read as a number          same; raises
//                                      (integer, else locale float);        TypeCast when it
//                                      not same when it does not read       does not read
//   a string and a date              the string read as a locale date     same
//                                      and time, else as a number
//   a string and a Boolean           the string read as "True"/"False"    same
//                                      (any case) or as a number
//   two arrays                       same bounds and every element pair   raises InvalidOp
//                                      same
//   an array and anything else       not same                             raises InvalidOp
//   a NaN and anything               not same                             false
//
// VarCompareValue never raises: it gives vrEqual, vrLessThan or vrGreaterThan, and vrNotEqual
// wherever the table has no order.
//
// Arithmetic (+ - * / and unary minus):
//   - Null in any operand gives Null; an array raises InvalidOp.
//   - + of two strings (or a string and Empty) concatenates.
//   - Otherwise strings are read as numbers (failing: TypeCast), Empty counts as the integer 0
//     and Boolean as 0 or 1; then the result kind is, by the operands:
//       integers only        Integer when both are 32-bit kinds and the result fits, else
//                            UInt64 when an operand is UInt64 and the result fits it, else
//                            Int64; beyond that Overflow
//       Currency and ints    Currency, exact to 4 decimals (halves away from zero); Overflow
//       Single or Double     Double; an infinite result raises Overflow, NaN InvalidOp
//       FMTBcd and any       FMTBcd, exact to 64 digits; Overflow beyond
//   - a date (or time stamp) plus or minus a number moves the moment and stays a date; a date
//     minus a date gives the days between as Double; other operations with dates work on
//     their day numbers and give Double.
//   - / gives Double, except with an FMTBcd operand (FMTBcd).
//   - Division by zero raises InvalidOp.
// Every failure raises an EVariantError.
#include "platform/rtl/Variant.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/rtl/DateUtils.h"

namespace vcl {

// The elements of a variant array.
struct VariantArrayData {
  Integer Low = 0;
  TVarType ElementType = varVariant;
  std::vector<Variant> Items;
};
using ArrayData = VariantArrayData;

namespace {

__extension__ typedef __int128 Int128;

// Arrays larger than this are refused rather than risking an allocation the process cannot
// survive.
constexpr Int64 MaxArrayLength = Int64{1} << 24;

}  // namespace

struct Variant::Payload {
  std::variant<String, TBcd, TSQLTimeStamp, TSQLTimeStampOffset, ArrayData> Value;
};

// Private access for the routines of this file.
struct VariantAccess {
  static Int64 Int(const Variant& v) { return v.FInt; }
  static UInt64 UInt(const Variant& v) { return v.FUInt; }
  static float Single(const Variant& v) { return v.FSingle; }
  static double Double(const Variant& v) { return v.FDouble; }
  static const Variant::Payload& Data(const Variant& v) { return *v.FPayload; }
  static Variant Make(TVarType type, Int64 value) {
    Variant v;
    v.Set(type, value);
    return v;
  }
  static Variant MakeUInt(UInt64 value) {
    Variant v;
    v.FType = varUInt64;
    v.FUInt = value;
    return v;
  }
  template <class T>
  static Variant MakePayload(TVarType type, T&& value) {
    Variant v;
    v.FType = type;
    v.FPayload = std::make_shared<Variant::Payload>(Variant::Payload{std::forward<T>(value)});
    return v;
  }
  // The array data for writing; copied first while other Variants share it.
  static ArrayData& MutableArray(Variant& v) {
    if (v.FPayload.use_count() > 1) v.FPayload = std::make_shared<Variant::Payload>(*v.FPayload);
    return std::get<ArrayData>(v.FPayload->Value);
  }
};

namespace {

// ---- Kinds ------------------------------------------------------------------------------------

bool IsStringType(TVarType t) { return t == varUString || t == varString || t == varOleStr; }
bool IsSmallIntegerType(TVarType t) {
  return t == varSmallint || t == varInteger || t == varShortInt || t == varByte || t == varWord ||
         t == varLongWord || t == varBoolean;
}
bool IsIntegerType(TVarType t) {
  return IsSmallIntegerType(t) || t == varInt64 || t == varUInt64;
}
bool IsDateType(TVarType t) { return t == varDate || t == varSQLTimeStamp || t == varSQLTimeStampOffset; }
bool IsFloatType(TVarType t) { return t == varSingle || t == varDouble; }
bool IsNumberType(TVarType t) {
  return IsIntegerType(t) || IsFloatType(t) || t == varCurrency || t == varFMTBcd || IsDateType(t);
}

const String& StringOf(const Variant& v) { return std::get<String>(VariantAccess::Data(v).Value); }
const TBcd& BcdOf(const Variant& v) { return std::get<TBcd>(VariantAccess::Data(v).Value); }
const ArrayData& ArrayOf(const Variant& v) { return std::get<ArrayData>(VariantAccess::Data(v).Value); }
const TSQLTimeStamp& StampOf(const Variant& v) { return std::get<TSQLTimeStamp>(VariantAccess::Data(v).Value); }
const TSQLTimeStampOffset& StampOffsetOf(const Variant& v) {
  return std::get<TSQLTimeStampOffset>(VariantAccess::Data(v).Value);
}

// ---- Errors -----------------------------------------------------------------------------------

[[noreturn]] void RaiseCast(TVarType from, TVarType to) {
  throw EVariantTypeCastError("Could not convert variant of type (" + VarTypeAsText(from) +
                              ") into type (" + VarTypeAsText(to) + ")");
}
[[noreturn]] void RaiseOverflow(TVarType from, TVarType to) {
  throw EVariantOverflowError("Overflow while converting variant of type (" + VarTypeAsText(from) +
                              ") into type (" + VarTypeAsText(to) + ")");
}
[[noreturn]] void RaiseArithmeticOverflow() { throw EVariantOverflowError("Variant overflow"); }
[[noreturn]] void RaiseInvalidVariantOp() { throw EVariantInvalidOpError("Invalid variant operation"); }
[[noreturn]] void RaiseDivisionByZero() { throw EVariantInvalidOpError("Division by zero"); }
[[noreturn]] void RaiseNotArray() { throw EVariantInvalidArgError("Variant is not an array"); }
[[noreturn]] void RaiseBadIndex() { throw EVariantBadIndexError("Variant or safe array index out of bounds"); }

// Runs a conversion from `from` to `to`, turning the errors of the routines it uses (date,
// decimal and number conversions) into the variant errors.
template <class F>
auto Converting(TVarType from, TVarType to, F&& convert) -> decltype(convert()) {
  try {
    return convert();
  } catch (const EVariantError&) {
    throw;
  } catch (const EBcdOverflowException&) {
    RaiseOverflow(from, to);
  } catch (const EOverflow&) {
    RaiseOverflow(from, to);
  } catch (const EIntOverflow&) {
    RaiseOverflow(from, to);
  } catch (const EBcdException&) {
    RaiseCast(from, to);
  } catch (const EConvertError&) {
    RaiseCast(from, to);
  } catch (const EMathError&) {
    RaiseCast(from, to);
  }
}

// ---- Dates ------------------------------------------------------------------------------------

// TDateTime before 1899-12-30 counts the time of day away from zero (-1.25 is 29 December,
// 06:00). The linear form counts it forwards (-0.75) so that moments order and move like
// numbers.
double ToLinear(TDateTime value) {
  if (value >= 0 || std::isnan(value)) return value;
  const double day = std::trunc(value);
  return day + std::fabs(value - day);
}
TDateTime FromLinear(double linear) {
  if (linear >= 0 || std::isnan(linear)) return linear;
  const double day = std::floor(linear);
  return day - (linear - day);
}

TDateTime DateOfVariant(const Variant& v) {
  switch (v.VType()) {
    case varSQLTimeStamp: return SQLTimeStampToDateTime(StampOf(v));
    case varSQLTimeStampOffset: return SQLTimeStampOffsetToDateTime(StampOffsetOf(v));
    default: return VariantAccess::Double(v);
  }
}

// ---- Text -------------------------------------------------------------------------------------

bool TryTextToInt64(const String& text, Int64& value) { return TryStrToInt64(Trim(text), value); }

bool TryTextToBoolean(const String& text, bool& value) {
  const String t = Trim(text);
  if (SameText(t, "True") || SameText(t, "False")) {
    value = SameText(t, "True");
    return true;
  }
  double number;
  if (!TryStrToFloat(t, number)) return false;
  value = number != 0;
  return true;
}

bool TryTextToDate(const String& text, TDateTime& value) {
  const String t = Trim(text);
  return TryStrToDateTime(t, value) || TryStrToFloat(t, value);
}

// ---- Numbers ----------------------------------------------------------------------------------

// A numeric operand, in the class that decides how it combines (the order matters: the larger
// class of two operands wins in arithmetic).
struct Number {
  enum Class { Int, Money, Float, Decimal } Kind = Int;
  Int128 I = 0;     // Int
  Int64 Scaled = 0;  // Money (Currency scaled by 10000)
  double F = 0;     // Float
  TBcd B;           // Decimal
  bool Small = false;     // Int from a 32-bit kind
  bool Unsigned = false;  // Int from UInt64
};

Number IntNumber(Int128 value, bool small = false, bool isUnsigned = false) {
  Number n;
  n.I = value;
  n.Small = small;
  n.Unsigned = isUnsigned;
  return n;
}
Number FloatNumber(double value) {
  Number n;
  n.Kind = Number::Float;
  n.F = value;
  return n;
}

bool TryTextToNumber(const String& text, Number& n) {
  Int64 i;
  double d;
  if (TryTextToInt64(text, i))
    n = IntNumber(i);
  else if (TryStrToFloat(Trim(text), d))
    n = FloatNumber(d);
  else
    return false;
  return true;
}

// The operand as a number: Empty is 0, Boolean 0 or 1, dates their day number; strings are
// read (raising TypeCast towards `target` when they do not read).
Number NumberOf(const Variant& v, TVarType target) {
  const TVarType t = v.VType();
  Number n;
  if (t == varEmpty) return IntNumber(0, true);
  if (t == varUInt64) return IntNumber(VariantAccess::UInt(v), false, true);
  if (IsIntegerType(t)) return IntNumber(VariantAccess::Int(v), IsSmallIntegerType(t));
  if (t == varSingle) return FloatNumber(VariantAccess::Single(v));
  if (t == varDouble || IsDateType(t)) return FloatNumber(DateOfVariant(v));
  if (t == varCurrency) {
    n.Kind = Number::Money;
    n.Scaled = VariantAccess::Int(v);
    return n;
  }
  if (t == varFMTBcd) {
    n.Kind = Number::Decimal;
    n.B = BcdOf(v);
    return n;
  }
  if (IsStringType(t) && TryTextToNumber(StringOf(v), n)) return n;
  RaiseCast(t, target);
}

TBcd BcdOfInt(Int128 value) {
  if (value < 0) return TBcd(static_cast<Int64>(value));
  return TBcd::FromUInt64(static_cast<UInt64>(value));
}

// Both operands' classes must be at most Decimal; floats convert by their shortest text.
TBcd ToBcd(const Number& n) {
  switch (n.Kind) {
    case Number::Int: return BcdOfInt(n.I);
    case Number::Money: return TBcd::FromCurrency(Currency::FromScaled(n.Scaled));
    case Number::Float: return TBcd::FromDouble(n.F);
    case Number::Decimal: return n.B;
  }
  return TBcd();
}

double ToDouble(const Number& n) {
  switch (n.Kind) {
    case Number::Int: return static_cast<double>(n.I);
    case Number::Money: return static_cast<double>(n.Scaled) / 10000.0;
    case Number::Float: return n.F;
    case Number::Decimal: return n.B.ToDouble();
  }
  return 0;
}

// ---- Conversions ------------------------------------------------------------------------------

constexpr double TwoPow63 = 9223372036854775808.0;
constexpr double TwoPow64 = 18446744073709551616.0;

// The value as an integer in 128 bits (fractions round half to even), raising towards `target`.
Int128 WholeOf(const Variant& v, TVarType target) {
  if (v.IsNull() || v.IsArray()) RaiseCast(v.VType(), target);
  const Number n = NumberOf(v, target);
  switch (n.Kind) {
    case Number::Int: return n.I;
    case Number::Money: {
      Int64 q = n.Scaled / 10000, r = n.Scaled % 10000;
      if (r > 5000 || (r == 5000 && q % 2 != 0)) ++q;
      if (r < -5000 || (r == -5000 && q % 2 != 0)) --q;
      return q;
    }
    case Number::Float: {
      if (std::isnan(n.F)) RaiseCast(v.VType(), target);
      const double rounded = std::nearbyint(n.F);
      if (!(rounded >= -TwoPow63 && rounded < TwoPow64)) RaiseOverflow(v.VType(), target);
      return rounded < 0 ? Int128(static_cast<Int64>(rounded)) : Int128(static_cast<UInt64>(rounded));
    }
    case Number::Decimal: {
      const TBcd& b = n.B;
      return Converting(v.VType(), target, [&]() -> Int128 {
        const TBcd half = TBcd::FromUInt64(UInt64{1} << 63);
        if (b >= half) return Int128((b - half).ToInt64()) + (Int128(1) << 63);
        return b.ToInt64();
      });
    }
  }
  return 0;
}

Int128 WholeInRange(const Variant& v, TVarType target, Int128 low, Int128 high) {
  const Int128 value = WholeOf(v, target);
  if (value < low || value > high) RaiseOverflow(v.VType(), target);
  return value;
}

double DoubleOf(const Variant& v, TVarType target) {
  if (v.IsNull() || v.IsArray()) RaiseCast(v.VType(), target);
  return ToDouble(NumberOf(v, target));
}

Currency CurrencyOf(const Variant& v) {
  if (v.IsNull() || v.IsArray()) RaiseCast(v.VType(), varCurrency);
  const Number n = NumberOf(v, varCurrency);
  if (n.Kind == Number::Money) return Currency::FromScaled(n.Scaled);
  if (n.Kind == Number::Float && !std::isfinite(n.F)) {
    if (std::isnan(n.F)) RaiseCast(v.VType(), varCurrency);
    RaiseOverflow(v.VType(), varCurrency);
  }
  return Converting(v.VType(), varCurrency, [&] { return ToBcd(n).ToCurrency(); });
}

bool BooleanOf(const Variant& v) {
  const TVarType t = v.VType();
  if (t == varEmpty) return false;
  if (t == varBoolean) return VariantAccess::Int(v) != 0;
  if (IsStringType(t)) {
    bool value;
    if (!TryTextToBoolean(StringOf(v), value)) RaiseCast(t, varBoolean);
    return value;
  }
  if (v.IsNull() || v.IsArray()) RaiseCast(t, varBoolean);
  const Number n = NumberOf(v, varBoolean);
  switch (n.Kind) {
    case Number::Int: return n.I != 0;
    case Number::Money: return n.Scaled != 0;
    case Number::Float: return n.F != 0;
    case Number::Decimal: return !n.B.IsZero();
  }
  return false;
}

TDateTime DateTimeOf(const Variant& v) {
  const TVarType t = v.VType();
  if (v.IsNull() || v.IsArray() || t == varBoolean) RaiseCast(t, varDate);
  if (IsDateType(t)) return Converting(t, varDate, [&] { return DateOfVariant(v); });
  if (IsStringType(t)) {
    TDateTime value;
    if (!TryTextToDate(StringOf(v), value)) RaiseCast(t, varDate);
    return value;
  }
  return DoubleOf(v, varDate);
}

String StringOfValue(const Variant& v, TVarType target) {
  const TVarType t = v.VType();
  return Converting(t, target, [&]() -> String {
    switch (t) {
      case varEmpty: return String();
      case varBoolean: return VariantAccess::Int(v) != 0 ? "True" : "False";
      case varUInt64: return UIntToStr(VariantAccess::UInt(v));
      case varSingle: return FloatToStrF(VariantAccess::Single(v), ffGeneral, 7, 0);
      case varDouble: return FloatToStr(VariantAccess::Double(v));
      case varCurrency: return CurrToStr(Currency::FromScaled(VariantAccess::Int(v)));
      case varDate: return DateTimeToStr(VariantAccess::Double(v));
      case varFMTBcd: return BcdToStr(BcdOf(v));
      case varSQLTimeStamp: return SQLTimeStampToStr(StampOf(v));
      case varSQLTimeStampOffset: return SQLTimeStampOffsetToStr(StampOffsetOf(v));
      default: break;
    }
    if (IsIntegerType(t)) return IntToStr(VariantAccess::Int(v));
    if (IsStringType(t)) return StringOf(v);
    RaiseCast(t, target);
  });
}

TBcd BcdOfValue(const Variant& v) {
  const TVarType t = v.VType();
  if (v.IsNull() || v.IsArray()) RaiseCast(t, varFMTBcd);
  if (t == varFMTBcd) return BcdOf(v);
  return Converting(t, varFMTBcd, [&] {
    TBcd value;
    if (IsStringType(t) && TryStrToBcd(StringOf(v), value)) return value;
    return ToBcd(NumberOf(v, varFMTBcd));
  });
}

void CheckValidStamp(bool valid) {
  if (!valid) throw EVariantInvalidArgError("Invalid SQL time stamp");
}

// ---- Comparison -------------------------------------------------------------------------------

enum class Order { Less, Equal, Greater, None };

template <class T>
Order OrderOf(const T& a, const T& b) {
  if (a < b) return Order::Less;
  if (b < a) return Order::Greater;
  if (a == b) return Order::Equal;
  return Order::None;  // NaN
}

Order CompareNumbers(const Number& a, const Number& b) {
  const bool anyFloat = a.Kind == Number::Float || b.Kind == Number::Float;
  const bool anyDecimal = a.Kind == Number::Decimal || b.Kind == Number::Decimal;
  if (anyFloat && anyDecimal && std::isfinite(a.Kind == Number::Float ? a.F : b.F))
    return OrderOf(ToBcd(a), ToBcd(b));
  if (anyFloat) return OrderOf(ToDouble(a), ToDouble(b));
  if (a.Kind == Number::Int && b.Kind == Number::Int) return OrderOf(a.I, b.I);
  return OrderOf(ToBcd(a), ToBcd(b));
}

// Compares by the table above. `strict` (the orderings): raise instead of answering None for
// Null, Empty, arrays and strings that do not convert.
Order Compare(const Variant& a, const Variant& b, bool strict);

Order CompareArrays(const Variant& a, const Variant& b) {
  const ArrayData& x = ArrayOf(a);
  const ArrayData& y = ArrayOf(b);
  if (x.Low != y.Low || x.Items.size() != y.Items.size()) return Order::None;
  for (size_t i = 0; i < x.Items.size(); ++i)
    if (Compare(x.Items[i], y.Items[i], false) != Order::Equal) return Order::None;
  return Order::Equal;
}

// A string against a value of kind `other`: the string read for that kind.
bool TryStringAs(const String& text, TVarType other, Number& n) {
  if (other == varBoolean) {
    bool value;
    if (!TryTextToBoolean(text, value)) return false;
    n = IntNumber(value ? 1 : 0, true);
    return true;
  }
  if (IsDateType(other)) {
    TDateTime value;
    if (!TryTextToDate(text, value)) return false;
    n = FloatNumber(value);
    return true;
  }
  return TryTextToNumber(text, n);
}

Order Compare(const Variant& a, const Variant& b, bool strict) {
  const TVarType ta = a.VType(), tb = b.VType();
  if (a.IsArray() || b.IsArray()) {
    if (strict) RaiseInvalidVariantOp();
    return a.IsArray() && b.IsArray() ? CompareArrays(a, b) : Order::None;
  }
  if (ta <= varNull || tb <= varNull) {
    if (strict) RaiseInvalidVariantOp();
    return ta == tb ? Order::Equal : Order::None;
  }
  const bool sa = IsStringType(ta), sb = IsStringType(tb);
  if (sa && sb) {
    const int c = StringOf(a).compare(StringOf(b));
    return c < 0 ? Order::Less : c > 0 ? Order::Greater : Order::Equal;
  }
  if (sa || sb) {
    const TVarType other = sa ? tb : ta;
    if (!IsNumberType(other)) return Order::None;
    Number text;
    if (!TryStringAs(StringOf(sa ? a : b), other, text)) {
      if (strict) RaiseCast(sa ? ta : tb, other);
      return Order::None;
    }
    const Number value = NumberOf(sa ? b : a, other);
    if (IsDateType(other)) {
      const double x = ToLinear(ToDouble(text)), y = ToLinear(ToDouble(value));
      return sa ? OrderOf(x, y) : OrderOf(y, x);
    }
    return sa ? CompareNumbers(text, value) : CompareNumbers(value, text);
  }
  if (!IsNumberType(ta) || !IsNumberType(tb)) return Order::None;
  if (ta == varSQLTimeStampOffset && tb == varSQLTimeStampOffset)
    return OrderOf(ToLinear(SQLTimeStampOffsetToUtc(StampOffsetOf(a))),
                   ToLinear(SQLTimeStampOffsetToUtc(StampOffsetOf(b))));
  if (IsDateType(ta) || IsDateType(tb))
    return OrderOf(ToLinear(ToDouble(NumberOf(a, varDate))), ToLinear(ToDouble(NumberOf(b, varDate))));
  return CompareNumbers(NumberOf(a, varDouble), NumberOf(b, varDouble));
}

// ---- Arithmetic -------------------------------------------------------------------------------

enum class Op { Add, Subtract, Multiply, Divide };

Variant IntegerResult(Int128 value, bool small, bool isUnsigned) {
  if (small && value >= std::numeric_limits<Integer>::min() && value <= std::numeric_limits<Integer>::max())
    return Variant(static_cast<Integer>(value));
  if (isUnsigned && value >= 0 && value <= std::numeric_limits<UInt64>::max())
    return Variant(static_cast<UInt64>(value));
  if (value >= std::numeric_limits<Int64>::min() && value <= std::numeric_limits<Int64>::max())
    return Variant(static_cast<Int64>(value));
  RaiseArithmeticOverflow();
}

Variant DoubleResult(double value, bool operandsFinite) {
  if (std::isnan(value)) RaiseInvalidVariantOp();
  if (std::isinf(value) && operandsFinite) RaiseArithmeticOverflow();
  return Variant(value);
}

Variant CombineIntegers(const Number& a, const Number& b, Op op) {
  Int128 r = 0;
  bool overflow = false;
  switch (op) {
    case Op::Add: overflow = __builtin_add_overflow(a.I, b.I, &r); break;
    case Op::Subtract: overflow = __builtin_sub_overflow(a.I, b.I, &r); break;
    case Op::Multiply: overflow = __builtin_mul_overflow(a.I, b.I, &r); break;
    case Op::Divide: break;  // division always gives a float (CombineNumbers)
  }
  if (overflow) RaiseArithmeticOverflow();
  return IntegerResult(r, a.Small && b.Small, a.Unsigned || b.Unsigned);
}

TBcd CombineDecimals(const TBcd& a, const TBcd& b, Op op) {
  switch (op) {
    case Op::Add: return a + b;
    case Op::Subtract: return a - b;
    case Op::Multiply: return a * b;
    case Op::Divide:
      if (b.IsZero()) RaiseDivisionByZero();
      return a / b;
  }
  return TBcd();
}

Variant CombineDoubles(double a, double b, Op op) {
  const bool finite = std::isfinite(a) && std::isfinite(b);
  switch (op) {
    case Op::Add: return DoubleResult(a + b, finite);
    case Op::Subtract: return DoubleResult(a - b, finite);
    case Op::Multiply: return DoubleResult(a * b, finite);
    case Op::Divide:
      if (b == 0) RaiseDivisionByZero();
      return DoubleResult(a / b, finite);
  }
  return Variant();
}

Variant CombineNumbers(const Number& a, const Number& b, Op op) {
  const Number::Class kind = std::max(a.Kind, b.Kind);
  try {
    if (kind == Number::Decimal) return Variant(CombineDecimals(ToBcd(a), ToBcd(b), op));
    if (op == Op::Divide || kind == Number::Float) return CombineDoubles(ToDouble(a), ToDouble(b), op);
    if (kind == Number::Money) return Variant(CombineDecimals(ToBcd(a), ToBcd(b), op).ToCurrency());
    return CombineIntegers(a, b, op);
  } catch (const EBcdOverflowException&) {
    RaiseArithmeticOverflow();
  } catch (const EBcdException&) {
    RaiseInvalidVariantOp();  // a NaN or infinity meeting an FMTBcd
  }
}

// A date and a number or date: moments move by days; other combinations work on day numbers.
Variant CombineDates(const Variant& a, const Variant& b, Op op) {
  auto dayNumber = [](const Variant& v, bool isDate) {
    if (isDate || !IsStringType(v.VType())) return ToDouble(NumberOf(v, varDate));
    TDateTime value;
    if (!TryTextToDate(StringOf(v), value)) RaiseCast(v.VType(), varDate);
    return value;
  };
  const bool da = IsDateType(a.VType()), db = IsDateType(b.VType());
  const double x = Converting(a.VType(), varDate, [&] { return dayNumber(a, da); });
  const double y = Converting(b.VType(), varDate, [&] { return dayNumber(b, db); });
  if (op == Op::Subtract && da && db) return DoubleResult(ToLinear(x) - ToLinear(y), true);
  if ((op == Op::Add && da != db) || (op == Op::Subtract && da && !db)) {
    const double moved = op == Op::Add ? ToLinear(da ? x : y) + (da ? y : x) : ToLinear(x) - y;
    if (!std::isfinite(moved)) RaiseArithmeticOverflow();
    return Variant::FromDate(FromLinear(moved));
  }
  return CombineDoubles(x, y, op);
}

Variant Arithmetic(const Variant& a, const Variant& b, Op op) {
  if (a.IsArray() || b.IsArray()) RaiseInvalidVariantOp();
  if (a.IsNull() || b.IsNull()) return Null();
  const TVarType ta = a.VType(), tb = b.VType();
  const bool sa = IsStringType(ta), sb = IsStringType(tb);
  if (op == Op::Add && (sa || sb) && (sa || ta == varEmpty) && (sb || tb == varEmpty))
    return Variant((sa ? StringOf(a) : String()) + (sb ? StringOf(b) : String()));
  if (IsDateType(ta) || IsDateType(tb)) return CombineDates(a, b, op);
  return CombineNumbers(NumberOf(a, varDouble), NumberOf(b, varDouble), op);
}

bool IsValidElementType(TVarType t) {
  return t == varVariant || IsNumberType(t) || IsStringType(t);
}

const ArrayData& CheckedArray(const Variant& v, Integer dim) {
  if (!v.IsArray()) RaiseNotArray();
  if (dim != 1) throw EVariantInvalidArgError("Invalid variant array dimension");
  return ArrayOf(v);
}

size_t ElementSlot(const ArrayData& data, Integer index) {
  const Int64 slot = Int64{index} - data.Low;
  if (slot < 0 || slot >= static_cast<Int64>(data.Items.size())) RaiseBadIndex();
  return static_cast<size_t>(slot);
}

}  // namespace

// ---- Variant ----------------------------------------------------------------------------------

Variant::Variant(const String& value) : Variant(String(value)) {}
Variant::Variant(String&& value) : Variant(VariantAccess::MakePayload(varUString, std::move(value))) {}
Variant::Variant(const char* value) : Variant(String(value ? value : "")) {}
Variant::Variant(const TBcd& value) : Variant(VariantAccess::MakePayload(varFMTBcd, TBcd(value))) {}
Variant::Variant(const TSQLTimeStamp& value)
    : Variant((CheckValidStamp(IsValidSQLTimeStamp(value)),
               VariantAccess::MakePayload(varSQLTimeStamp, TSQLTimeStamp(value)))) {}
Variant::Variant(const TSQLTimeStampOffset& value)
    : Variant((CheckValidStamp(IsValidSQLTimeStampOffset(value)),
               VariantAccess::MakePayload(varSQLTimeStampOffset, TSQLTimeStampOffset(value)))) {}

Variant Variant::FromDate(TDateTime value) noexcept {
  Variant v(value);
  v.FType = varDate;
  return v;
}

namespace {
// The kinds that keep a whole number in FInt as it is (Boolean as 0 or 1): read without converting.
bool HoldsWholeInt(TVarType t) {
  return t == varInteger || t == varInt64 || t == varSmallint || t == varShortInt || t == varByte || t == varWord ||
         t == varLongWord || t == varBoolean;
}
}  // namespace

Integer Variant::AsInteger() const {
  if (HoldsWholeInt(FType) && FInt >= std::numeric_limits<Integer>::min() && FInt <= std::numeric_limits<Integer>::max())
    return static_cast<Integer>(FInt);
  return static_cast<Integer>(
      WholeInRange(*this, varInteger, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}
Int64 Variant::AsInt64() const {
  if (HoldsWholeInt(FType)) return FInt;
  return static_cast<Int64>(
      WholeInRange(*this, varInt64, std::numeric_limits<Int64>::min(), std::numeric_limits<Int64>::max()));
}
UInt64 Variant::AsUInt64() const {
  return static_cast<UInt64>(WholeInRange(*this, varUInt64, 0, std::numeric_limits<UInt64>::max()));
}
double Variant::AsDouble() const { return DoubleOf(*this, varDouble); }
Currency Variant::AsCurrency() const { return CurrencyOf(*this); }
bool Variant::AsBoolean() const { return BooleanOf(*this); }
TDateTime Variant::AsDateTime() const { return DateTimeOf(*this); }
String Variant::AsString() const { return StringOfValue(*this, varUString); }
TBcd Variant::AsBcd() const { return BcdOfValue(*this); }

TSQLTimeStamp Variant::AsSQLTimeStamp() const {
  if (FType == varSQLTimeStamp) return StampOf(*this);
  if (FType == varSQLTimeStampOffset) return SQLTimeStampOffsetToSQLTimeStamp(StampOffsetOf(*this));
  const TDateTime value = DateTimeOf(*this);
  return Converting(FType, varSQLTimeStamp, [&] { return DateTimeToSQLTimeStamp(value); });
}

TSQLTimeStampOffset Variant::AsSQLTimeStampOffset() const {
  if (FType == varSQLTimeStampOffset) return StampOffsetOf(*this);
  if (FType == varSQLTimeStamp) {
    const TSQLTimeStamp& s = StampOf(*this);
    return TSQLTimeStampOffset{s.Year, s.Month, s.Day, s.Hour, s.Minute, s.Second, s.Fractions, 0, 0};
  }
  const TDateTime value = DateTimeOf(*this);
  return Converting(FType, varSQLTimeStampOffset, [&] { return DateTimeToSQLTimeStampOffset(value); });
}

Variant Variant::GetElement(Integer index) const {
  const ArrayData& data = CheckedArray(*this, 1);
  return data.Items[ElementSlot(data, index)];
}

void Variant::PutElement(Integer index, const Variant& value) {
  const ArrayData& current = CheckedArray(*this, 1);
  const size_t slot = ElementSlot(current, index);
  Variant element = current.ElementType == varVariant ? value : VarAsType(value, current.ElementType);
  VariantAccess::MutableArray(*this).Items[slot] = std::move(element);
}

bool operator==(const Variant& a, const Variant& b) { return Compare(a, b, false) == Order::Equal; }
bool operator<(const Variant& a, const Variant& b) { return Compare(a, b, true) == Order::Less; }
bool operator>(const Variant& a, const Variant& b) { return Compare(a, b, true) == Order::Greater; }
bool operator<=(const Variant& a, const Variant& b) {
  const Order o = Compare(a, b, true);
  return o == Order::Less || o == Order::Equal;
}
bool operator>=(const Variant& a, const Variant& b) {
  const Order o = Compare(a, b, true);
  return o == Order::Greater || o == Order::Equal;
}

Variant operator+(const Variant& a, const Variant& b) { return Arithmetic(a, b, Op::Add); }
Variant operator-(const Variant& a, const Variant& b) { return Arithmetic(a, b, Op::Subtract); }
Variant operator*(const Variant& a, const Variant& b) { return Arithmetic(a, b, Op::Multiply); }
Variant operator/(const Variant& a, const Variant& b) { return Arithmetic(a, b, Op::Divide); }

Variant Variant::operator-() const {
  if (IsArray()) RaiseInvalidVariantOp();
  if (IsNull()) return *this;
  switch (FType) {
    case varSingle: return Variant(-FSingle);
    case varDouble: return Variant(-FDouble);
    case varCurrency:
      if (FInt == std::numeric_limits<Int64>::min()) RaiseArithmeticOverflow();
      return Variant(Currency::FromScaled(-FInt));
    case varFMTBcd: return Variant(-BcdOf(*this));
    default: break;
  }
  if (IsDateType(FType)) return Variant(-DateOfVariant(*this));
  const Number n = NumberOf(*this, varDouble);
  if (n.Kind == Number::Int) return IntegerResult(-n.I, n.Small, false);
  return CombineNumbers(IntNumber(0, true), n, Op::Subtract);
}

// ---- Queries ----------------------------------------------------------------------------------

Variant Null() { return VariantAccess::Make(varNull, 0); }
Variant Unassigned() { return Variant(); }

TVarType VarType(const Variant& v) { return v.VType(); }

String VarTypeAsText(TVarType type) {
  if (type & varArray) return "Array " + VarTypeAsText(type & varTypeMask);
  switch (type) {
    case varEmpty: return "Empty";
    case varNull: return "Null";
    case varSmallint: return "Smallint";
    case varInteger: return "Integer";
    case varSingle: return "Single";
    case varDouble: return "Double";
    case varCurrency: return "Currency";
    case varDate: return "Date";
    case varOleStr: return "OleStr";
    case varBoolean: return "Boolean";
    case varVariant: return "Variant";
    case varShortInt: return "ShortInt";
    case varByte: return "Byte";
    case varWord: return "Word";
    case varLongWord: return "LongWord";
    case varInt64: return "Int64";
    case varUInt64: return "UInt64";
    case varString: return "String";
    case varUString: return "UnicodeString";
    case varFMTBcd: return "FMTBcd";
    case varSQLTimeStamp: return "SQLTimeStamp";
    case varSQLTimeStampOffset: return "SQLTimeStampOffset";
    default: return "$" + IntToHex(type, 4);
  }
}

bool VarIsNull(const Variant& v) { return v.IsNull(); }
bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
bool VarIsClear(const Variant& v) { return v.IsEmpty(); }
bool VarIsArray(const Variant& v) { return v.IsArray(); }
bool VarIsOrdinal(const Variant& v) { return IsIntegerType(v.VType()); }
bool VarIsFloat(const Variant& v) { return IsFloatType(v.VType()) || v.VType() == varCurrency; }
bool VarIsNumeric(const Variant& v) { return VarIsOrdinal(v) || VarIsFloat(v); }
bool VarIsStr(const Variant& v) { return IsStringType(v.VType()); }
const String* VarStrData(const Variant& v) {
  return IsStringType(v.VType()) ? std::get_if<String>(&VariantAccess::Data(v).Value) : nullptr;
}
bool VarIsType(const Variant& v, TVarType type) { return v.VType() == type; }
bool VarIsType(const Variant& v, std::initializer_list<TVarType> types) {
  for (TVarType t : types)
    if (v.VType() == t) return true;
  return false;
}

TVarType VarFMTBcd() { return varFMTBcd; }
TVarType VarSQLTimeStamp() { return varSQLTimeStamp; }
TVarType VarSQLTimeStampOffset() { return varSQLTimeStampOffset; }
bool VarIsFMTBcd(const Variant& v) { return v.VType() == varFMTBcd; }
bool VarIsSQLTimeStamp(const Variant& v) { return v.VType() == varSQLTimeStamp; }
bool VarIsSQLTimeStampOffset(const Variant& v) { return v.VType() == varSQLTimeStampOffset; }

// ---- Conversion routines ----------------------------------------------------------------------

String VarToStr(const Variant& v) { return v.IsNull() ? String() : v.AsString(); }

String VarToStrDef(const Variant& v, const String& def) {
  return v.IsNull() || v.IsEmpty() ? def : v.AsString();
}

TDateTime VarToDateTime(const Variant& v) { return v.AsDateTime(); }

Variant VarAsType(const Variant& v, TVarType type) {
  if (type == varEmpty) return Variant();
  if (type == varNull) return Null();
  if (type == varVariant || type == v.VType()) return v;
  if (v.IsNull() || v.IsArray() || (type & ~varTypeMask) != 0) RaiseCast(v.VType(), type);
  switch (type) {
    case varSmallint:
      return VariantAccess::Make(type, static_cast<Int64>(WholeInRange(v, type, -32768, 32767)));
    case varInteger: return Variant(v.AsInteger());
    case varShortInt: return VariantAccess::Make(type, static_cast<Int64>(WholeInRange(v, type, -128, 127)));
    case varByte: return VariantAccess::Make(type, static_cast<Int64>(WholeInRange(v, type, 0, 255)));
    case varWord: return VariantAccess::Make(type, static_cast<Int64>(WholeInRange(v, type, 0, 65535)));
    case varLongWord:
      return VariantAccess::Make(type, static_cast<Int64>(WholeInRange(v, type, 0, 4294967295u)));
    case varInt64: return Variant(v.AsInt64());
    case varUInt64: return VariantAccess::MakeUInt(v.AsUInt64());
    case varSingle: {
      const double d = DoubleOf(v, type);
      if (std::isfinite(d) && std::fabs(d) > FLT_MAX) RaiseOverflow(v.VType(), type);
      return Variant(static_cast<float>(d));
    }
    case varDouble: return Variant(v.AsDouble());
    case varCurrency: return Variant(v.AsCurrency());
    case varDate: return Variant::FromDate(v.AsDateTime());
    case varBoolean: return Variant(v.AsBoolean());
    case varOleStr:
    case varString:
    case varUString: return VariantAccess::MakePayload(type, StringOfValue(v, type));
    case varFMTBcd: return Variant(v.AsBcd());
    case varSQLTimeStamp: return Variant(v.AsSQLTimeStamp());
    case varSQLTimeStampOffset: return Variant(v.AsSQLTimeStampOffset());
    default: throw EVariantInvalidArgError("Invalid variant type: " + VarTypeAsText(type));
  }
}

bool VarSameValue(const Variant& a, const Variant& b) { return a == b; }

TVariantRelationship VarCompareValue(const Variant& a, const Variant& b) {
  switch (Compare(a, b, false)) {
    case Order::Less: return vrLessThan;
    case Order::Equal: return vrEqual;
    case Order::Greater: return vrGreaterThan;
    case Order::None: break;
  }
  return vrNotEqual;
}

// ---- Arrays -----------------------------------------------------------------------------------

Variant VarArrayCreate(Integer low, Integer high, TVarType elementType) {
  if (!IsValidElementType(elementType))
    throw EVariantInvalidArgError("Invalid variant array element type: " + VarTypeAsText(elementType));
  const Int64 length = Int64{high} - low + 1;
  if (length < 0 || length > MaxArrayLength) throw EVariantInvalidArgError("Invalid variant array bounds");
  const Variant initial = elementType == varVariant  ? Variant()
                          : IsStringType(elementType) ? VariantAccess::MakePayload(elementType, String())
                                                      : VarAsType(Variant(0), elementType);
  ArrayData data{low, elementType, std::vector<Variant>(static_cast<size_t>(length), initial)};
  return VariantAccess::MakePayload(varArray | elementType, std::move(data));
}

Variant VarArrayOf(std::initializer_list<Variant> values) {
  return VariantAccess::MakePayload(varArray | varVariant, ArrayData{0, varVariant, std::vector<Variant>(values)});
}

Integer VarArrayDimCount(const Variant& v) { return v.IsArray() ? 1 : 0; }

Integer VarArrayLowBound(const Variant& v, Integer dim) { return CheckedArray(v, dim).Low; }

Integer VarArrayHighBound(const Variant& v, Integer dim) {
  const ArrayData& data = CheckedArray(v, dim);
  return static_cast<Integer>(Int64{data.Low} + static_cast<Int64>(data.Items.size()) - 1);
}

Variant VarArrayGet(const Variant& v, Integer index) { return v.GetElement(index); }

void VarArrayPut(Variant& v, const Variant& value, Integer index) { v.PutElement(index, value); }

// ---- Format ----------------------------------------------------------------------------------

namespace {

// Format reads Variant arguments through these. A UInt64 gives its bit pattern, so that %u and
// %x show it whole.
Int64 FormatReadInt64(const Variant& v) {
  return v.VType() == varUInt64 ? static_cast<Int64>(v.AsUInt64()) : v.AsInt64();
}
Extended FormatReadExtended(const Variant& v) { return v.AsDouble(); }
String FormatReadString(const Variant& v) { return v.AsString(); }

// Installed when the library loads: the readers are plain pointers in a constant-initialised
// table, so no other static initialiser can see it half set.
const bool FormatReadersInstalled = [] {
  FormatVariantReaders = {&FormatReadInt64, &FormatReadExtended, &FormatReadString};
  return true;
}();

}  // namespace

}  // namespace vcl
