// The number fields: integers of every width, floats, BCD and FMTBcd.
#include <algorithm>
#include <cmath>

#include "platform/db/FieldTypes.h"
#include "platform/rtl/Math.h"

namespace vcl {

namespace {

bool IsNumberChar(Char c) { return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-'; }

bool IsFloatChar(Char c) {
  return IsNumberChar(c) || c == FormatSettings.DecimalSeparator || c == U'E' || c == U'e';
}

// A float rounded to the nearest integer (halves to even), or a range error for the field.
Int64 RoundToInt64(const TField* field, double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
    DatabaseErrorFmt(SFieldRangeError, {FloatToStr(value), field->DisplayName(), "-9.2E18", "9.2E18"});
  return Round(value);
}

Integer CheckedInteger(const TField* field, Int64 value) {
  if (value < MinInt || value > MaxInt)
    DatabaseErrorFmt(SFieldRangeError, {IntToStr(value), field->DisplayName(), IntToStr(MinInt),
                                        IntToStr(MaxInt)});
  return static_cast<Integer>(value);
}

String FormatNumber(double value, const String& format) { return FormatFloat(format, value); }

// Currency rounded to `scale` decimals (0..4), halves away from zero.
Currency RoundCurrency(Currency value, Integer scale) {
  if (scale >= 4 || scale < 0) return value;
  Int64 unit = 1;
  for (Integer i = scale; i < 4; ++i) unit *= 10;
  Int64 rest = value.Scaled % unit;
  Int64 base = value.Scaled - rest;
  if (rest * 2 >= unit) base += unit;
  else if (rest * 2 <= -unit) base -= unit;
  return Currency::FromScaled(base);
}

}  // namespace

// ---- TNumericField -----------------------------------------------------------------------

TNumericField::TNumericField(TComponent* owner) : TField(owner) { FAlignment = taRightJustify; }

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

// ---- TIntegerField and the narrower integers ---------------------------------------------

TIntegerField::TIntegerField(TComponent* owner) : TNumericField(owner) { SetDataType(ftInteger); }

bool TIntegerField::IsValidChar(Char c) const { return IsNumberChar(c); }

bool TIntegerField::ReadValue(Int64& value) const {
  Integer v = 0;
  if (!GetData(&v)) return false;
  value = v;
  return true;
}

void TIntegerField::WriteValue(Int64 value) {
  const Integer v = static_cast<Integer>(value);
  SetData(&v);
}

void TIntegerField::StoreValue(Int64 value) {
  Int64 low = FTypeMin, high = FTypeMax;
  if (FMinValue != 0 || FMaxValue != 0) {
    low = std::max<Int64>(low, FMinValue);
    high = std::min<Int64>(high, FMaxValue);
  }
  if (value < low || value > high)
    DatabaseErrorFmt(SFieldRangeError, {IntToStr(value), DisplayName(), IntToStr(low), IntToStr(high)});
  WriteValue(value);
}

void TIntegerField::SetAsFloat(double value) { StoreValue(RoundToInt64(this, value)); }

void TIntegerField::SetAsCurrency(Currency value) { StoreValue(RoundToInt64(this, CurrToDouble(value))); }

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
  return ReadValue(v) ? static_cast<Integer>(v) : 0;
}

Int64 TIntegerField::GetAsLargeInt() const {
  Int64 v = 0;
  return ReadValue(v) ? v : 0;
}

double TIntegerField::GetAsFloat() const { return static_cast<double>(GetAsLargeInt()); }

Currency TIntegerField::GetAsCurrency() const { return Currency::FromScaled(GetAsLargeInt() * 10000); }

bool TIntegerField::GetAsBoolean() const { return GetAsLargeInt() != 0; }

String TIntegerField::GetAsString() const {
  Int64 v = 0;
  return ReadValue(v) ? IntToStr(v) : String();
}

Variant TIntegerField::GetAsVariant() const {
  Int64 v = 0;
  if (!ReadValue(v)) return Null();
  return Variant(static_cast<Integer>(v));
}

void TIntegerField::GetText(String& text, bool displayText) const {
  Int64 v = 0;
  if (!ReadValue(v)) {
    text.clear();
    return;
  }
  const String& format = displayText ? FDisplayFormat : FEditFormat;
  text = format.empty() ? IntToStr(v) : FormatNumber(static_cast<double>(v), format);
}

TSmallintField::TSmallintField(TComponent* owner) : TIntegerField(owner) {
  SetDataType(ftSmallint);
  FTypeMin = -32768;
  FTypeMax = 32767;
}

bool TSmallintField::ReadValue(Int64& value) const {
  SmallInt v = 0;
  if (!GetData(&v)) return false;
  value = v;
  return true;
}

void TSmallintField::WriteValue(Int64 value) {
  const SmallInt v = static_cast<SmallInt>(value);
  SetData(&v);
}

TShortintField::TShortintField(TComponent* owner) : TIntegerField(owner) {
  SetDataType(ftShortint);
  FTypeMin = -128;
  FTypeMax = 127;
}

bool TShortintField::ReadValue(Int64& value) const {
  ShortInt v = 0;
  if (!GetData(&v)) return false;
  value = v;
  return true;
}

void TShortintField::WriteValue(Int64 value) {
  const ShortInt v = static_cast<ShortInt>(value);
  SetData(&v);
}

TWordField::TWordField(TComponent* owner) : TIntegerField(owner) {
  SetDataType(ftWord);
  FTypeMin = 0;
  FTypeMax = 65535;
}

bool TWordField::ReadValue(Int64& value) const {
  Word v = 0;
  if (!GetData(&v)) return false;
  value = v;
  return true;
}

void TWordField::WriteValue(Int64 value) {
  const Word v = static_cast<Word>(value);
  SetData(&v);
}

TByteField::TByteField(TComponent* owner) : TIntegerField(owner) {
  SetDataType(ftByte);
  FTypeMin = 0;
  FTypeMax = 255;
}

bool TByteField::ReadValue(Int64& value) const {
  Byte v = 0;
  if (!GetData(&v)) return false;
  value = v;
  return true;
}

void TByteField::WriteValue(Int64 value) {
  const Byte v = static_cast<Byte>(value);
  SetData(&v);
}

TAutoIncField::TAutoIncField(TComponent* owner) : TIntegerField(owner) { SetDataType(ftAutoInc); }

// ---- TLargeintField ----------------------------------------------------------------------

TLargeintField::TLargeintField(TComponent* owner) : TNumericField(owner) { SetDataType(ftLargeint); }

bool TLargeintField::IsValidChar(Char c) const { return IsNumberChar(c); }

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

Integer TLargeintField::GetAsInteger() const { return CheckedInteger(this, GetAsLargeInt()); }

Currency TLargeintField::GetAsCurrency() const { return DoubleToCurr(static_cast<double>(GetAsLargeInt())); }

String TLargeintField::GetAsString() const {
  Int64 v = 0;
  return GetData(&v) ? IntToStr(v) : String();
}

Variant TLargeintField::GetAsVariant() const {
  Int64 v = 0;
  if (!GetData(&v)) return Null();
  return Variant(v);
}

void TLargeintField::GetText(String& text, bool displayText) const {
  Int64 v = 0;
  if (!GetData(&v)) {
    text.clear();
    return;
  }
  const String& format = displayText ? FDisplayFormat : FEditFormat;
  text = format.empty() ? IntToStr(v) : FormatNumber(static_cast<double>(v), format);
}

// ---- TLongWordField ----------------------------------------------------------------------

TLongWordField::TLongWordField(TComponent* owner) : TNumericField(owner) { SetDataType(ftLongWord); }

bool TLongWordField::IsValidChar(Char c) const { return (c >= U'0' && c <= U'9') || c == U'+'; }

void TLongWordField::SetAsLargeInt(Int64 value) {
  if (value < 0 || value > 4294967295LL)
    DatabaseErrorFmt(SFieldRangeError, {IntToStr(value), DisplayName(), "0", "4294967295"});
  const LongWord v = static_cast<LongWord>(value);
  SetData(&v);
}

void TLongWordField::SetAsFloat(double value) { SetAsLargeInt(RoundToInt64(this, value)); }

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
  return GetData(&v) ? static_cast<Int64>(v) : 0;
}

Integer TLongWordField::GetAsInteger() const { return CheckedInteger(this, GetAsLargeInt()); }

String TLongWordField::GetAsString() const {
  LongWord v = 0;
  return GetData(&v) ? UIntToStr(v) : String();
}

Variant TLongWordField::GetAsVariant() const {
  LongWord v = 0;
  if (!GetData(&v)) return Null();
  return Variant(v);
}

void TLongWordField::GetText(String& text, bool displayText) const {
  LongWord v = 0;
  if (!GetData(&v)) {
    text.clear();
    return;
  }
  const String& format = displayText ? FDisplayFormat : FEditFormat;
  text = format.empty() ? UIntToStr(v) : FormatNumber(static_cast<double>(v), format);
}

// ---- TFloatField and its variants ---------------------------------------------------------

TFloatField::TFloatField(TComponent* owner) : TNumericField(owner) { SetDataType(ftFloat); }

void TFloatField::SetPrecision(Integer value) {
  value = std::clamp(value, 2, 15);
  if (value == FPrecision) return;
  FPrecision = value;
  PropertyChanged(false);
}

void TFloatField::SetCurrency(bool value) {
  if (value == FCurrency) return;
  FCurrency = value;
  PropertyChanged(false);
}

bool TFloatField::IsValidChar(Char c) const { return IsFloatChar(c); }

bool TFloatField::ReadFloat(double& value) const { return GetData(&value); }

void TFloatField::WriteFloat(double value) { SetData(&value); }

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
  Extended v;
  if (!TryStrToFloat(value, v)) ConversionError(SInvalidFloatValue, value);
  SetAsFloat(v);
}

double TFloatField::GetAsFloat() const {
  double v = 0;
  return ReadFloat(v) ? v : 0;
}

Integer TFloatField::GetAsInteger() const { return CheckedInteger(this, RoundToInt64(this, GetAsFloat())); }

Int64 TFloatField::GetAsLargeInt() const { return RoundToInt64(this, GetAsFloat()); }

vcl::Currency TFloatField::GetAsCurrency() const { return DoubleToCurr(GetAsFloat()); }

TBcd TFloatField::GetAsBCD() const { return TBcd::FromDouble(GetAsFloat()); }

String TFloatField::GetAsString() const {
  double v = 0;
  return ReadFloat(v) ? FloatToStrF(v, ffGeneral, FPrecision, 0) : String();
}

Variant TFloatField::GetAsVariant() const {
  double v = 0;
  if (!ReadFloat(v)) return Null();
  return Variant(v);
}

void TFloatField::GetText(String& text, bool displayText) const {
  double v = 0;
  if (!ReadFloat(v)) {
    text.clear();
    return;
  }
  const String& format = displayText ? FDisplayFormat : FEditFormat;
  if (!format.empty())
    text = FormatNumber(v, format);
  else if (FCurrency)
    text = FloatToStrF(v, displayText ? ffCurrency : ffFixed, FPrecision, FormatSettings.CurrencyDecimals);
  else
    text = FloatToStrF(v, ffGeneral, FPrecision, 0);
}

TCurrencyField::TCurrencyField(TComponent* owner) : TFloatField(owner) {
  SetDataType(ftCurrency);
  SetCurrency(true);
}

TExtendedField::TExtendedField(TComponent* owner) : TFloatField(owner) { SetDataType(ftExtended); }

TSingleField::TSingleField(TComponent* owner) : TFloatField(owner) {
  SetDataType(ftSingle);
  SetPrecision(7);
}

bool TSingleField::ReadFloat(double& value) const {
  Single v = 0;
  if (!GetData(&v)) return false;
  value = v;
  return true;
}

void TSingleField::WriteFloat(double value) {
  const Single v = static_cast<Single>(value);
  SetData(&v);
}

// ---- TBCDField ---------------------------------------------------------------------------

TBCDField::TBCDField(TComponent* owner) : TNumericField(owner) {
  SetDataType(ftBCD);
  FSize = 4;
}

void TBCDField::SetCurrency(bool value) {
  if (value == FCurrency) return;
  FCurrency = value;
  PropertyChanged(false);
}

bool TBCDField::IsValidChar(Char c) const { return IsNumberChar(c) || c == FormatSettings.DecimalSeparator; }

void TBCDField::CheckTypeSize(Integer value) const {
  if (value < 0 || value > 4) DatabaseError(SInvalidFieldSize);
}

void TBCDField::SetAsCurrency(vcl::Currency value) {
  const vcl::Currency v = RoundCurrency(value, Size());
  SetData(&v);
}

void TBCDField::SetAsInteger(Integer value) { SetAsCurrency(vcl::Currency::FromScaled(Int64{value} * 10000)); }

void TBCDField::SetAsLargeInt(Int64 value) {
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
  if (!TryStrToBcd(value, v)) ConversionError(SInvalidFloatValue, value);
  SetAsCurrency(v.ToCurrency());
}

vcl::Currency TBCDField::GetAsCurrency() const {
  vcl::Currency v;
  return GetData(&v) ? v : vcl::Currency();
}

Integer TBCDField::GetAsInteger() const { return CheckedInteger(this, RoundToInt64(this, GetAsFloat())); }

Int64 TBCDField::GetAsLargeInt() const { return RoundToInt64(this, GetAsFloat()); }

String TBCDField::GetAsString() const {
  vcl::Currency v;
  return GetData(&v) ? CurrToStr(v) : String();
}

Variant TBCDField::GetAsVariant() const {
  vcl::Currency v;
  if (!GetData(&v)) return Null();
  return Variant(v);
}

void TBCDField::GetText(String& text, bool displayText) const {
  vcl::Currency v;
  if (!GetData(&v)) {
    text.clear();
    return;
  }
  const String& format = displayText ? FDisplayFormat : FEditFormat;
  const double d = CurrToDouble(v);
  if (!format.empty())
    text = FormatNumber(d, format);
  else if (FCurrency)
    text = FloatToStrF(d, displayText ? ffCurrency : ffFixed, 18, FormatSettings.CurrencyDecimals);
  else
    text = CurrToStr(v);
}

// ---- TFMTBCDField ------------------------------------------------------------------------

TFMTBCDField::TFMTBCDField(TComponent* owner) : TNumericField(owner) {
  SetDataType(ftFMTBcd);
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
  const TBcd v = value.RoundTo(Size());
  if (FPrecision > 0) {
    const Integer integerDigits = v.Precision() - v.Scale();
    if (integerDigits > FPrecision - Size()) {
      const Integer digits = FPrecision - Size();
      const String high = digits > 0 ? String(static_cast<size_t>(digits), '9') : String(1, '0');
      String low(1, '-');
      low += high;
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

Integer TFMTBCDField::GetAsInteger() const { return CheckedInteger(this, GetAsBCD().ToInt64()); }

String TFMTBCDField::GetAsString() const {
  TBcd v;
  return GetData(&v) ? BcdToStr(v) : String();
}

Variant TFMTBCDField::GetAsVariant() const {
  TBcd v;
  if (!GetData(&v)) return Null();
  return Variant(v);
}

void TFMTBCDField::GetText(String& text, bool displayText) const {
  TBcd v;
  if (!GetData(&v)) {
    text.clear();
    return;
  }
  const String& format = displayText ? FDisplayFormat : FEditFormat;
  if (!format.empty())
    text = FormatNumber(v.ToDouble(), format);
  else if (FCurrency)
    text = FloatToStrF(v.ToDouble(), displayText ? ffCurrency : ffFixed, 18, FormatSettings.CurrencyDecimals);
  else
    text = BcdToStr(v);
}

}  // namespace vcl
