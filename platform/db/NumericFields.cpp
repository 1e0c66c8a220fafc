// The number fields: integers of every width, floats, BCD and FMTBcd.
#include <algorithm>
#include <cmath>

#include "platform/db/FieldNativeValues.h"
#include "platform/db/FieldTypeFacts.h"
#include "platform/db/FieldTypes.h"
#include "platform/db/FieldValues.h"
#include "platform/rtl/Math.h"

namespace vcl {

namespace {

// Accepts digits and either sign anywhere in the text; it filters single keystrokes, so the
// position of a sign is not checked here.
bool IsNumberChar(Char c) { return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-'; }

// Reads the decimal separator from FormatSettings on every call, so a change to that setting
// changes which keys float fields accept.
bool IsFloatChar(Char c) {
  return IsNumberChar(c) || c == FormatSettings.DecimalSeparator || c == U'E' || c == U'e';
}

// A float rounded to the nearest integer (halves to even), or a range error for the field.
Int64 RoundToInt64(const TField* field, double value) {
  // 9.2e18 sits just under the Int64 maximum (about 9.223e18), so Round cannot overflow. NaN and
  // both infinities fail isfinite and raise. For example, 1e19 raises with the bounds shown as
  // "-9.2E18" and "9.2E18".
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
    DatabaseErrorFmt(SFieldRangeError, {FloatToStr(value), field->DisplayName(), "-9.2E18", "9.2E18"});
  return Round(value);
}

// Narrows to 32 bits by raising instead of truncating. For example, 3000000000 raises rather than
// wrapping to a negative number.
Integer CheckedInteger(const TField* field, Int64 value) {
  if (value < MinInt || value > MaxInt)
    DatabaseErrorFmt(SFieldRangeError, {IntToStr(value), field->DisplayName(), IntToStr(MinInt),
                                        IntToStr(MaxInt)});
  return static_cast<Integer>(value);
}

// Only swaps the argument order for FormatFloat, which takes the format first.
String FormatNumber(double value, const String& format) { return FormatFloat(format, value); }

// The format that applies to the text asked for.
const String& TextFormat(const TNumericField* field, bool displayText) {
  return displayText ? field->DisplayFormat() : field->EditFormat();
}

// An integer through the field's display or edit format, else in plain digits.
String IntegerText(const TNumericField* field, Int64 value, bool displayText) {
  const String& format = TextFormat(field, displayText);
  // With a format, the value passes through double, so digits beyond 2^53 are not exact in
  // formatted text. Only the plain IntToStr path keeps every digit.
  return format.empty() ? IntToStr(value) : FormatNumber(static_cast<double>(value), format);
}

// A decimal through the field's display or edit format, else as money (display) or fixed digits
// (edit) for currency fields, else in the field's plain text.
template <typename PlainText>
String DecimalText(const TNumericField* field, double value, bool displayText, bool currency, Integer digits,
                   PlainText plainText) {
  // An empty format means none is set. The plainText callable runs only when neither a format nor
  // currency applies, which lets each field type supply its own plain rendering.
  const String& format = TextFormat(field, displayText);
  if (!format.empty()) return FormatNumber(value, format);
  // Display text gets the currency form and edit text the fixed form. Both use CurrencyDecimals
  // places, and `digits` is the precision.
  if (currency) return FloatToStrF(value, displayText ? ffCurrency : ffFixed, digits, FormatSettings.CurrencyDecimals);
  return plainText();
}

// Currency rounded to `scale` decimals (0..4), halves away from zero.
Currency RoundCurrency(Currency value, Integer scale) {
  // Currency already holds exactly four decimals, so a scale of 4 or more needs no rounding. A
  // negative scale is left as it is.
  if (scale >= 4 || scale < 0) return value;
  Int64 unit = 1;
  // unit is 10^(4-scale), the step of the last kept decimal. For example, scale 2 gives unit 100.
  for (Integer i = scale; i < 4; ++i) unit *= 10;
  // C++ % truncates toward zero, so rest has the sign of the value. For example, 1.2350 (Scaled
  // 12350) at scale 2 gives rest 50 and base 12300, then rounds up to 12400 (1.24). The value
  // -1.2350 gives rest -50 and rounds to -12400.
  Int64 rest = value.Scaled % unit;
  Int64 base = value.Scaled - rest;
  if (rest * 2 >= unit) base += unit;
  else if (rest * 2 <= -unit) base -= unit;
  return Currency::FromScaled(base);
}

}  // namespace

// ---- TNumericField -----------------------------------------------------------------------

TNumericField::TNumericField(TComponent* owner) : TField(owner) { FAlignment = taRightJustify; }

// Notifies only on a real change, so setting the same format again raises no property change.
void TNumericField::SetDisplayFormat(const String& value) {
  if (value == FDisplayFormat) return;
  FDisplayFormat = value;
  PropertyChanged(false);
}

void TNumericField::SetEditFormat(const String& value) {
  if (value == FEditFormat) return;
  FEditFormat = value;
  PropertyChanged(false);
}

// The base accepts no column value kind. Subclasses override this for the kind their storage
// matches.
bool TNumericField::ColumnValue(TFieldValues::TKind, Int64, double, Variant&) const { return false; }

// Ignores the display and edit formats and uses the variant's own string conversion. Null gives
// empty text.
String TNumericField::ValueText(const Variant& value, bool) const { return value.IsNull() ? String() : value.AsString(); }

// ---- TIntegerField and the narrower integers ---------------------------------------------

TIntegerField::TIntegerField(TComponent* owner) : TNumericField(owner) { SetDataType(ftInteger); }

bool TIntegerField::IsValidChar(Char c) const { return IsNumberChar(c); }

// The stored width comes from the data type's Layout. Every narrower width is widened into Int64,
// and types not listed, such as ftInteger and ftAutoInc, are read as 32-bit. A false result means
// nothing was read, and the getters turn that into 0 or empty.
bool TIntegerField::ReadValue(Int64& value) const {
  switch (FieldTypeInfo(DataType()).Layout) {
    case flInt16: return ReadNative<SmallInt>(this, value);
    case flInt8: return ReadNative<ShortInt>(this, value);
    case flUInt16: return ReadNative<Word>(this, value);
    case flUInt8: return ReadNative<Byte>(this, value);
    default: return ReadNative<Integer>(this, value);
  }
}

// StoreValue checks the range first, so the narrowing cast inside WriteNative always gets a value
// that fits the chosen width.
void TIntegerField::WriteValue(Int64 value) {
  switch (FieldTypeInfo(DataType()).Layout) {
    case flInt16: WriteNative<SmallInt>(this, value); break;
    case flInt8: WriteNative<ShortInt>(this, value); break;
    case flUInt16: WriteNative<Word>(this, value); break;
    case flUInt8: WriteNative<Byte>(this, value); break;
    default: WriteNative<Integer>(this, value); break;
  }
}

// Starts from the limits of the data type. MinValue and MaxValue both 0 means the field has no
// bounds of its own; otherwise the two ranges are intersected, so a bound can only narrow the
// type's range.
void TIntegerField::StoreValue(Int64 value) {
  const TFieldTypeInfo& type = FieldTypeInfo(DataType());
  Int64 low = type.MinValue, high = type.MaxValue;
  if (FMinValue != 0 || FMaxValue != 0) {
    low = std::max<Int64>(low, FMinValue);
    high = std::min<Int64>(high, FMaxValue);
  }
  if (value < low || value > high)
    DatabaseErrorFmt(SFieldRangeError, {IntToStr(value), DisplayName(), IntToStr(low), IntToStr(high)});
  WriteValue(value);
}

// Floats are rounded to an integer first, then checked against the width and the field's bounds
// like any other value.
void TIntegerField::SetAsFloat(double value) { StoreValue(RoundToInt64(this, value)); }

void TIntegerField::SetAsCurrency(Currency value) { StoreValue(RoundToInt64(this, CurrToDouble(value))); }

// Empty text sets the field to null, not 0. Text that is not a whole number, such as "1.5", raises
// a conversion error.
void TIntegerField::SetAsString(const String& value) {
  if (value.empty()) {
    Clear();
    return;
  }
  Int64 v;
  if (!TryStrToInt64(value, v)) ConversionError(SInvalidIntegerValue, value);
  StoreValue(v);
}

Integer TIntegerField::GetAsInteger() const {
  Int64 v = 0;
  // Null reads give 0. The cast cannot lose bits because every layout read here is at most 32 bits
  // wide.
  return ReadValue(v) ? static_cast<Integer>(v) : 0;
}

Int64 TIntegerField::GetAsLargeInt() const {
  Int64 v = 0;
  return ReadValue(v) ? v : 0;
}

double TIntegerField::GetAsFloat() const { return static_cast<double>(GetAsLargeInt()); }

// Currency keeps four decimals as a scaled integer, so 7 is stored as 70000.
Currency TIntegerField::GetAsCurrency() const { return Currency::FromScaled(GetAsLargeInt() * 10000); }

// A null value reads as 0 and so gives false.
bool TIntegerField::GetAsBoolean() const { return GetAsLargeInt() != 0; }

String TIntegerField::GetAsString() const {
  Int64 v = 0;
  return ReadValue(v) ? IntToStr(v) : String();
}

Variant TIntegerField::GetAsVariant() const {
  Int64 v = 0;
  // An Integer variant holds every width this class reads, and a null value gives a Null variant.
  return ReadValue(v) ? Variant(static_cast<Integer>(v)) : Null();
}

void TIntegerField::GetText(String& text, bool displayText) const {
  Int64 v = 0;
  text = ReadValue(v) ? IntegerText(this, v, displayText) : String();
}

// Only integer column values are taken. Any other kind returns false so the caller can handle it
// another way.
bool TIntegerField::ColumnValue(TFieldValues::TKind kind, Int64 integer, double, Variant& value) const {
  if (kind != TFieldValues::vkInteger) return false;
  value = Variant(static_cast<Integer>(integer));
  return true;
}

String TIntegerField::ValueText(const Variant& value, bool displayText) const {
  return value.IsNull() ? String() : IntegerText(this, value.AsInt64(), displayText);
}

// These subclasses only set the data type; the stored width follows from that type's Layout in
// ReadValue and WriteValue.
TSmallintField::TSmallintField(TComponent* owner) : TIntegerField(owner) { SetDataType(ftSmallint); }

TShortintField::TShortintField(TComponent* owner) : TIntegerField(owner) { SetDataType(ftShortint); }

TWordField::TWordField(TComponent* owner) : TIntegerField(owner) { SetDataType(ftWord); }

TByteField::TByteField(TComponent* owner) : TIntegerField(owner) { SetDataType(ftByte); }

TAutoIncField::TAutoIncField(TComponent* owner) : TIntegerField(owner) { SetDataType(ftAutoInc); }

// ---- TLargeintField ----------------------------------------------------------------------

TLargeintField::TLargeintField(TComponent* owner) : TNumericField(owner) { SetDataType(ftLargeint); }

bool TLargeintField::IsValidChar(Char c) const { return IsNumberChar(c); }

// Both bounds 0 means unbounded. Without bounds no check is needed, because the value is stored as
// a full 8-byte Int64.
void TLargeintField::SetAsLargeInt(Int64 value) {
  if ((FMinValue != 0 || FMaxValue != 0) && (value < FMinValue || value > FMaxValue))
    DatabaseErrorFmt(SFieldRangeError, {IntToStr(value), DisplayName(), IntToStr(FMinValue), IntToStr(FMaxValue)});
  SetData(&value);
}

void TLargeintField::SetAsFloat(double value) { SetAsLargeInt(RoundToInt64(this, value)); }

void TLargeintField::SetAsCurrency(Currency value) { SetAsLargeInt(RoundToInt64(this, CurrToDouble(value))); }

void TLargeintField::SetAsString(const String& value) {
  if (value.empty()) {
    Clear();
    return;
  }
  Int64 v;
  if (!TryStrToInt64(value, v)) ConversionError(SInvalidIntegerValue, value);
  SetAsLargeInt(v);
}

Int64 TLargeintField::GetAsLargeInt() const {
  Int64 v = 0;
  return GetData(&v) ? v : 0;
}

// Values outside the 32-bit range raise instead of being truncated.
Integer TLargeintField::GetAsInteger() const { return CheckedInteger(this, GetAsLargeInt()); }

// Goes through double, so values beyond 2^53 lose their lowest digits on the way to Currency.
Currency TLargeintField::GetAsCurrency() const { return DoubleToCurr(static_cast<double>(GetAsLargeInt())); }

String TLargeintField::GetAsString() const {
  Int64 v = 0;
  return GetData(&v) ? IntToStr(v) : String();
}

Variant TLargeintField::GetAsVariant() const { return NativeVariant<Int64>(this); }

void TLargeintField::GetText(String& text, bool displayText) const {
  Int64 v = 0;
  text = GetData(&v) ? IntegerText(this, v, displayText) : String();
}

bool TLargeintField::ColumnValue(TFieldValues::TKind kind, Int64 integer, double, Variant& value) const {
  if (kind != TFieldValues::vkInteger) return false;
  // Keeps the full 64-bit value, unlike TIntegerField, which narrows to Integer.
  value = Variant(integer);
  return true;
}

String TLargeintField::ValueText(const Variant& value, bool displayText) const {
  return value.IsNull() ? String() : IntegerText(this, value.AsInt64(), displayText);
}

// ---- TLongWordField ----------------------------------------------------------------------

TLongWordField::TLongWordField(TComponent* owner) : TNumericField(owner) { SetDataType(ftLongWord); }

// No minus sign is accepted because the stored value is unsigned.
bool TLongWordField::IsValidChar(Char c) const { return (c >= U'0' && c <= U'9') || c == U'+'; }

// The range is the fixed unsigned 32-bit span, 0 to 4294967295; MinValue and MaxValue are not
// consulted. For example, -1 or 4294967296 raises.
void TLongWordField::SetAsLargeInt(Int64 value) {
  if (value < 0 || value > 4294967295LL)
    DatabaseErrorFmt(SFieldRangeError, {IntToStr(value), DisplayName(), "0", "4294967295"});
  WriteNative<LongWord>(this, value);
}

void TLongWordField::SetAsFloat(double value) { SetAsLargeInt(RoundToInt64(this, value)); }

// Parses as Int64 so that values above MaxInt and negative input both reach the range check in
// SetAsLargeInt.
void TLongWordField::SetAsString(const String& value) {
  if (value.empty()) {
    Clear();
    return;
  }
  Int64 v;
  if (!TryStrToInt64(value, v)) ConversionError(SInvalidIntegerValue, value);
  SetAsLargeInt(v);
}

Int64 TLongWordField::GetAsLargeInt() const {
  LongWord v = 0;
  // Widening to Int64 keeps values above 2^31 positive.
  return GetData(&v) ? static_cast<Int64>(v) : 0;
}

// Values above MaxInt, such as 3000000000, raise here.
Integer TLongWordField::GetAsInteger() const { return CheckedInteger(this, GetAsLargeInt()); }

String TLongWordField::GetAsString() const {
  LongWord v = 0;
  // UIntToStr prints the stored value as unsigned.
  return GetData(&v) ? UIntToStr(v) : String();
}

Variant TLongWordField::GetAsVariant() const { return NativeVariant<LongWord>(this); }

void TLongWordField::GetText(String& text, bool displayText) const {
  Int64 v = 0;
  text = ReadNative<LongWord>(this, v) ? IntegerText(this, v, displayText) : String();
}

bool TLongWordField::ColumnValue(TFieldValues::TKind kind, Int64 integer, double, Variant& value) const {
  if (kind != TFieldValues::vkInteger) return false;
  // The column integer is narrowed to LongWord, matching what the field stores.
  value = Variant(static_cast<LongWord>(integer));
  return true;
}

String TLongWordField::ValueText(const Variant& value, bool displayText) const {
  return value.IsNull() ? String() : IntegerText(this, value.AsInt64(), displayText);
}

// ---- TFloatField and its variants ---------------------------------------------------------

TFloatField::TFloatField(TComponent* owner) : TNumericField(owner) { SetDataType(ftFloat); }

// The precision is clamped into 2..15 before the change test. For example, 20 becomes 15 and 0
// becomes 2.
void TFloatField::SetPrecision(Integer value) {
  value = std::clamp(value, 2, 15);
  if (value == FPrecision) return;
  FPrecision = value;
  PropertyChanged(false);
}

// With currency set and no format, display text shows the currency form and edit text the fixed
// form (see DecimalText).
void TFloatField::SetCurrency(bool value) {
  if (value == FCurrency) return;
  FCurrency = value;
  PropertyChanged(false);
}

bool TFloatField::IsValidChar(Char c) const { return IsFloatChar(c); }

// ReadFloat and WriteFloat are the only storage access for float fields. TSingleField overrides
// both to store 4 bytes while every getter and setter keeps working in double.
bool TFloatField::ReadFloat(double& value) const { return GetData(&value); }

void TFloatField::WriteFloat(double value) { SetData(&value); }

// Both bounds 0 means unbounded; otherwise a value outside MinValue..MaxValue raises before
// anything is stored.
void TFloatField::SetAsFloat(double value) {
  if ((FMinValue != 0 || FMaxValue != 0) && (value < FMinValue || value > FMaxValue))
    DatabaseErrorFmt(SFieldRangeError, {FloatToStr(value), DisplayName(), FloatToStr(FMinValue), FloatToStr(FMaxValue)});
  WriteFloat(value);
}

void TFloatField::SetAsString(const String& value) {
  if (value.empty()) {
    Clear();
    return;
  }
  // Parsed at Extended precision and then narrowed to double when passed to SetAsFloat.
  Extended v;
  if (!TryStrToFloat(value, v)) ConversionError(SInvalidFloatValue, value);
  SetAsFloat(v);
}

double TFloatField::GetAsFloat() const {
  double v = 0;
  return ReadFloat(v) ? v : 0;
}

// Two checks apply: the Int64 bound in RoundToInt64, then the 32-bit bound. For example, 1e10
// passes the first and raises at the second.
Integer TFloatField::GetAsInteger() const { return CheckedInteger(this, RoundToInt64(this, GetAsFloat())); }

Int64 TFloatField::GetAsLargeInt() const { return RoundToInt64(this, GetAsFloat()); }

vcl::Currency TFloatField::GetAsCurrency() const { return DoubleToCurr(GetAsFloat()); }

TBcd TFloatField::GetAsBCD() const { return TBcd::FromDouble(GetAsFloat()); }

String TFloatField::GetAsString() const {
  double v = 0;
  // General format with FPrecision significant digits, so the default precision and the Single
  // precision of 7 give different lengths.
  return ReadFloat(v) ? FloatToStrF(v, ffGeneral, FPrecision, 0) : String();
}

Variant TFloatField::GetAsVariant() const {
  double v = 0;
  return ReadFloat(v) ? Variant(v) : Null();
}

void TFloatField::GetText(String& text, bool displayText) const {
  double v = 0;
  // The lambda captures v by reference and runs only when no format or currency form applies.
  text = ReadFloat(v) ? DecimalText(this, v, displayText, FCurrency, FPrecision,
                                    [&] { return FloatToStrF(v, ffGeneral, FPrecision, 0); })
                      : String();
}

bool TFloatField::ColumnValue(TFieldValues::TKind kind, Int64, double number, Variant& value) const {
  if (kind != TFieldValues::vkFloat) return false;
  value = Variant(number);
  return true;
}

// A currency field without a DisplayFormat shows different display (currency) and edit (fixed)
// texts, so the texts are not alike even when the base says they are.
bool TFloatField::TextsAlike() const { return TNumericField::TextsAlike() && (!FDisplayFormat.empty() || !FCurrency); }

String TFloatField::ValueText(const Variant& value, bool displayText) const {
  if (value.IsNull()) return String();
  const double v = value.AsDouble();
  // Formats a variant the same way GetText formats the stored value.
  return DecimalText(this, v, displayText, FCurrency, FPrecision, [&] { return FloatToStrF(v, ffGeneral, FPrecision, 0); });
}

TCurrencyField::TCurrencyField(TComponent* owner) : TFloatField(owner) {
  SetDataType(ftCurrency);
  // Currency fields show money formatting by default, with no format set.
  SetCurrency(true);
}

TExtendedField::TExtendedField(TComponent* owner) : TFloatField(owner) { SetDataType(ftExtended); }

TSingleField::TSingleField(TComponent* owner) : TFloatField(owner) {
  SetDataType(ftSingle);
  // Single holds about 7 significant digits, so the general format uses 7 instead of the default.
  SetPrecision(7);
}

// Stored as a 4-byte Single, widened to double on read and narrowed on write.
bool TSingleField::ReadFloat(double& value) const { return ReadNative<Single>(this, value); }

void TSingleField::WriteFloat(double value) { WriteNative<Single>(this, value); }

// ---- TBCDField ---------------------------------------------------------------------------

TBCDField::TBCDField(TComponent* owner) : TNumericField(owner) {
  SetDataType(ftBCD);
  // Size is the number of decimals kept. 4 is the Currency maximum, so by default nothing is
  // rounded.
  FSize = 4;
}

void TBCDField::SetCurrency(bool value) {
  if (value == FCurrency) return;
  FCurrency = value;
  PropertyChanged(false);
}

bool TBCDField::IsValidChar(Char c) const { return IsNumberChar(c) || c == FormatSettings.DecimalSeparator; }

void TBCDField::CheckTypeSize(Integer value) const {
  // More than 4 decimals cannot exist in Currency, so Size is limited to 0..4.
  if (value < 0 || value > 4) DatabaseError(SInvalidFieldSize);
}

// Every setter ends here, rounding to Size decimals with halves away from zero. For example, with
// Size 2, 1.235 is stored as 1.24.
void TBCDField::SetAsCurrency(vcl::Currency value) { WriteNative<vcl::Currency>(this, RoundCurrency(value, Size())); }

// Int64{value} widens before the multiply, so large Integers do not overflow 32 bits.
void TBCDField::SetAsInteger(Integer value) { SetAsCurrency(vcl::Currency::FromScaled(Int64{value} * 10000)); }

void TBCDField::SetAsLargeInt(Int64 value) {
  // 922337203685477 is the Int64 maximum divided by 10000 and rounded down, so scaling by 10000
  // below cannot overflow.
  if (value > 922337203685477LL || value < -922337203685477LL)
    DatabaseErrorFmt(SFieldRangeError, {IntToStr(value), DisplayName(), "-922337203685477", "922337203685477"});
  SetAsCurrency(vcl::Currency::FromScaled(value * 10000));
}

void TBCDField::SetAsString(const String& value) {
  if (value.empty()) {
    Clear();
    return;
  }
  TBcd v;
  // Parsed as BCD and converted to Currency, then rounded by SetAsCurrency to Size decimals.
  if (!TryStrToBcd(value, v)) ConversionError(SInvalidFloatValue, value);
  SetAsCurrency(v.ToCurrency());
}

vcl::Currency TBCDField::GetAsCurrency() const {
  vcl::Currency v;
  return GetData(&v) ? v : vcl::Currency();
}

// Rounds the value to an integer, then narrows it with a range check.
Integer TBCDField::GetAsInteger() const { return CheckedInteger(this, RoundToInt64(this, GetAsFloat())); }

Int64 TBCDField::GetAsLargeInt() const { return RoundToInt64(this, GetAsFloat()); }

String TBCDField::GetAsString() const {
  vcl::Currency v;
  return GetData(&v) ? CurrToStr(v) : String();
}

Variant TBCDField::GetAsVariant() const { return NativeVariant<vcl::Currency>(this); }

void TBCDField::GetText(String& text, bool displayText) const {
  vcl::Currency v;
  // Uses 18 digits of precision for the currency form; the plain form is CurrToStr of the stored
  // value.
  text = GetData(&v) ? DecimalText(this, CurrToDouble(v), displayText, FCurrency, 18, [&] { return CurrToStr(v); })
                     : String();
}

bool TBCDField::ColumnValue(TFieldValues::TKind kind, Int64 integer, double, Variant& value) const {
  if (kind != TFieldValues::vkCurrency) return false;
  // The column integer is the Currency scaled value, so 12345 becomes 1.2345.
  value = Variant(vcl::Currency::FromScaled(integer));
  return true;
}

bool TBCDField::TextsAlike() const { return TNumericField::TextsAlike() && (!FDisplayFormat.empty() || !FCurrency); }

String TBCDField::ValueText(const Variant& value, bool displayText) const {
  if (value.IsNull()) return String();
  const vcl::Currency v = value.AsCurrency();
  return DecimalText(this, CurrToDouble(v), displayText, FCurrency, 18, [&] { return CurrToStr(v); });
}

// ---- TFMTBCDField ------------------------------------------------------------------------

TFMTBCDField::TFMTBCDField(TComponent* owner) : TNumericField(owner) {
  SetDataType(ftFMTBcd);
  // Size is the scale (decimals kept), 8 by default, and is limited to TBcd::MaxDigits.
  FSize = 8;
}

void TFMTBCDField::SetCurrency(bool value) {
  if (value == FCurrency) return;
  FCurrency = value;
  PropertyChanged(false);
}

bool TFMTBCDField::IsValidChar(Char c) const { return IsNumberChar(c) || c == FormatSettings.DecimalSeparator; }

void TFMTBCDField::CheckTypeSize(Integer value) const {
  if (value < 0 || value > TBcd::MaxDigits) DatabaseError(SInvalidFieldSize);
}

void TFMTBCDField::SetAsBCD(const TBcd& value) {
  // Rounds to Size decimals before the precision check, so the check sees the value that will be
  // stored.
  const TBcd v = value.RoundTo(Size());
  // FPrecision 0 means no limit on integer digits.
  if (FPrecision > 0) {
    const Integer integerDigits = v.Precision() - v.Scale();
    // At most FPrecision - Size integer digits are allowed. For example, with precision 10 and
    // Size 4, 1234567.5 has 7 integer digits and raises with bounds -999999..999999.
    if (integerDigits > FPrecision - Size()) {
      const Integer digits = FPrecision - Size();
      // When the scale leaves no room for integer digits, the reported bound is "0".
      const String high = digits > 0 ? String(static_cast<size_t>(digits), '9') : String(1, '0');
      String low(1, '-');
      low += high;
      // The error quotes the value as given, not the rounded one.
      DatabaseErrorFmt(SFieldRangeError, {BcdToStr(value), DisplayName(), low, high});
    }
  }
  SetData(&v);
}

void TFMTBCDField::SetAsString(const String& value) {
  if (value.empty()) {
    Clear();
    return;
  }
  TBcd v;
  if (!TryStrToBcd(value, v)) ConversionError(SInvalidFloatValue, value);
  SetAsBCD(v);
}

TBcd TFMTBCDField::GetAsBCD() const {
  TBcd v;
  return GetData(&v) ? v : TBcd();
}

// Converts through Int64 and raises outside the 32-bit range.
Integer TFMTBCDField::GetAsInteger() const { return CheckedInteger(this, GetAsBCD().ToInt64()); }

String TFMTBCDField::GetAsString() const {
  TBcd v;
  return GetData(&v) ? BcdToStr(v) : String();
}

Variant TFMTBCDField::GetAsVariant() const { return NativeVariant<TBcd>(this); }

bool TFMTBCDField::TextsAlike() const { return TNumericField::TextsAlike() && (!FDisplayFormat.empty() || !FCurrency); }

void TFMTBCDField::GetText(String& text, bool displayText) const {
  TBcd v;
  // The format and currency paths go through double; the plain path uses BcdToStr, which keeps all
  // BCD digits.
  text = GetData(&v) ? DecimalText(this, v.ToDouble(), displayText, FCurrency, 18, [&] { return BcdToStr(v); })
                     : String();
}

}  // namespace vcl
