// The date and time fields and the SQL time stamp fields.
#include "platform/db/FieldNativeValues.h"
#include "platform/db/FieldTypes.h"
#include "platform/rtl/DateUtils.h"

namespace vcl {

namespace {

// A stored time stamp's text: through the display format when the display asks for one, else
// the plain text; empty for Null.
template <typename Stamp>
String StampText(const TField* field, const String& displayFormat, bool displayText,
                 TDateTime (*toDateTime)(const Stamp&), String (*plainText)(const Stamp&)) {
  Stamp v;
  if (!field->GetData(&v)) return String();
  // Example: with displayText false, or with an empty format, the plain text is used even for
  // display.
  return displayText && !displayFormat.empty() ? FormatDateTime(displayFormat, toDateTime(v)) : plainText(v);
}

}  // namespace

// ---- TDateTimeField and its date-only and time-only forms --------------------------------

TDateTimeField::TDateTimeField(TComponent* owner) : TField(owner) { SetDataType(ftDateTime); }

void TDateTimeField::SetDisplayFormat(const String& value) {
  // An unchanged format returns early, so PropertyChanged is not raised.
  if (value == FDisplayFormat) return;
  FDisplayFormat = value;
  PropertyChanged(false);
}

bool TDateTimeField::IsValidChar(Char c) const {
  // Accepts digits, letters, spaces, and the current date and time separators from FormatSettings.
  return IsDigit(c) || IsLetter(c) || c == U' ' || c == FormatSettings.DateSeparator ||
         c == FormatSettings.TimeSeparator;
}

void TDateTimeField::SetAsDateTime(TDateTime value) {
  // Normalize lets TDateField keep only the date part (DateOf) and TTimeField only the time part
  // (TimeOf) before the value is stored.
  const TDateTime v = Normalize(value);
  SetData(&v);
}

void TDateTimeField::SetAsSQLTimeStamp(const TSQLTimeStamp& value) {
  // The stamp passes through TDateTime, so the same Normalize applies.
  SetAsDateTime(SQLTimeStampToDateTime(value));
}

void TDateTimeField::SetAsString(const String& value) {
  // Empty text clears the field to Null. Any other text is parsed by the class's ParseText, and
  // bad text raises SInvalidDateTimeValue.
  if (value.empty()) {
    Clear();
    return;
  }
  SetAsDateTime(ParseText(value));
}

TDateTime TDateTimeField::GetAsDateTime() const {
  TDateTime v = 0;
  // A Null field reads as 0.
  return GetData(&v) ? v : 0;
}

TSQLTimeStamp TDateTimeField::GetAsSQLTimeStamp() const {
  TDateTime v = 0;
  return GetData(&v) ? DateTimeToSQLTimeStamp(v) : TSQLTimeStamp();
}

String TDateTimeField::GetAsString() const {
  String text;
  // GetAsString always uses the plain DefaultText form and ignores DisplayFormat.
  GetText(text, false);
  return text;
}

Variant TDateTimeField::GetAsVariant() const {
  TDateTime v = 0;
  // A Null field gives a Null variant; otherwise the value becomes a date variant.
  if (!GetData(&v)) return Null();
  return Variant::FromDate(v);
}

void TDateTimeField::GetText(String& text, bool displayText) const {
  TDateTime v = 0;
  if (!GetData(&v)) {
    text.clear();
    return;
  }
  // The plain form comes from DefaultText: DateTimeToStr here, DateToStr in TDateField and
  // TimeToStr in TTimeField.
  text = displayText && !FDisplayFormat.empty() ? FormatDateTime(FDisplayFormat, v) : DefaultText(v);
}

String TDateTimeField::DefaultText(TDateTime value) const { return DateTimeToStr(value); }

TDateTime TDateTimeField::ParseText(const String& text) const {
  TDateTime v;
  if (!TryStrToDateTime(text, v)) ConversionError(SInvalidDateTimeValue, text);
  return v;
}

TDateField::TDateField(TComponent* owner) : TDateTimeField(owner) { SetDataType(ftDate); }

String TDateField::DefaultText(TDateTime value) const { return DateToStr(value); }

TDateTime TDateField::ParseText(const String& text) const {
  TDateTime v;
  // Only date text is accepted, through TryStrToDate.
  if (!TryStrToDate(text, v)) ConversionError(SInvalidDateTimeValue, text);
  return v;
}

TDateTime TDateField::Normalize(TDateTime value) const { return DateOf(value); }

TTimeField::TTimeField(TComponent* owner) : TDateTimeField(owner) { SetDataType(ftTime); }

String TTimeField::DefaultText(TDateTime value) const { return TimeToStr(value); }

TDateTime TTimeField::ParseText(const String& text) const {
  TDateTime v;
  // Only time text is accepted, through TryStrToTime.
  if (!TryStrToTime(text, v)) ConversionError(SInvalidDateTimeValue, text);
  return v;
}

TDateTime TTimeField::Normalize(TDateTime value) const { return TimeOf(value); }

// ---- TSQLTimeStampField ------------------------------------------------------------------

TSQLTimeStampField::TSQLTimeStampField(TComponent* owner) : TField(owner) { SetDataType(ftTimeStamp); }

void TSQLTimeStampField::SetDisplayFormat(const String& value) {
  if (value == FDisplayFormat) return;
  FDisplayFormat = value;
  PropertyChanged(false);
}

void TSQLTimeStampField::SetAsSQLTimeStamp(const TSQLTimeStamp& value) {
  if (!IsValidSQLTimeStamp(value)) SQLTimeStampToDateTime(value);  // raises with the platform's text
  // A valid stamp is stored as given, without passing through TDateTime.
  SetData(&value);
}

void TSQLTimeStampField::SetAsString(const String& value) {
  if (value.empty()) {
    Clear();
    return;
  }
  TDateTime v;
  // The text is parsed as a TDateTime and then converted into a stamp before it is stored.
  if (!TryStrToDateTime(value, v)) ConversionError(SInvalidDateTimeValue, value);
  SetAsSQLTimeStamp(DateTimeToSQLTimeStamp(v));
}

TSQLTimeStamp TSQLTimeStampField::GetAsSQLTimeStamp() const {
  TSQLTimeStamp v;
  // A Null field reads as a default-constructed TSQLTimeStamp.
  return GetData(&v) ? v : TSQLTimeStamp();
}

TDateTime TSQLTimeStampField::GetAsDateTime() const {
  TSQLTimeStamp v;
  // A Null field reads as 0.
  return GetData(&v) ? SQLTimeStampToDateTime(v) : 0;
}

String TSQLTimeStampField::GetAsString() const {
  TSQLTimeStamp v;
  return GetData(&v) ? SQLTimeStampToStr(v) : String();
}

Variant TSQLTimeStampField::GetAsVariant() const { return NativeVariant<TSQLTimeStamp>(this); }

void TSQLTimeStampField::GetText(String& text, bool displayText) const {
  text = StampText(this, FDisplayFormat, displayText, SQLTimeStampToDateTime, SQLTimeStampToStr);
}

// ---- TSQLTimeStampOffsetField ------------------------------------------------------------

TSQLTimeStampOffsetField::TSQLTimeStampOffsetField(TComponent* owner) : TField(owner) {
  SetDataType(ftTimeStampOffset);
}

void TSQLTimeStampOffsetField::SetDisplayFormat(const String& value) {
  if (value == FDisplayFormat) return;
  FDisplayFormat = value;
  PropertyChanged(false);
}

void TSQLTimeStampOffsetField::SetAsSQLTimeStampOffset(const TSQLTimeStampOffset& value) {
  if (!IsValidSQLTimeStampOffset(value)) SQLTimeStampOffsetToDateTime(value);  // raises
  // A valid offset stamp is stored as given.
  SetData(&value);
}

void TSQLTimeStampOffsetField::SetAsSQLTimeStamp(const TSQLTimeStamp& value) {
  // A plain stamp becomes a TDateTime first and then an offset stamp through SetAsDateTime.
  SetAsDateTime(SQLTimeStampToDateTime(value));
}

void TSQLTimeStampOffsetField::SetAsDateTime(TDateTime value) {
  SetAsSQLTimeStampOffset(DateTimeToSQLTimeStampOffset(value));
}

void TSQLTimeStampOffsetField::SetAsString(const String& value) {
  if (value.empty()) {
    Clear();
    return;
  }
  TDateTime v;
  if (!TryStrToDateTime(value, v)) ConversionError(SInvalidDateTimeValue, value);
  SetAsDateTime(v);
}

void TSQLTimeStampOffsetField::SetVarValue(const Variant& value) {
  // Offset-stamp variants are stored directly; any other variant is read as a TDateTime.
  if (VarIsSQLTimeStampOffset(value))
    SetAsSQLTimeStampOffset(value.AsSQLTimeStampOffset());
  else
    SetAsDateTime(value.AsDateTime());
}

TSQLTimeStampOffset TSQLTimeStampOffsetField::GetAsSQLTimeStampOffset() const {
  TSQLTimeStampOffset v;
  return GetData(&v) ? v : TSQLTimeStampOffset();
}

TSQLTimeStamp TSQLTimeStampOffsetField::GetAsSQLTimeStamp() const {
  TSQLTimeStampOffset v;
  // The stored offset stamp is converted with SQLTimeStampOffsetToSQLTimeStamp; a Null field gives
  // a default stamp.
  return GetData(&v) ? SQLTimeStampOffsetToSQLTimeStamp(v) : TSQLTimeStamp();
}

TDateTime TSQLTimeStampOffsetField::GetAsDateTime() const {
  TSQLTimeStampOffset v;
  return GetData(&v) ? SQLTimeStampOffsetToDateTime(v) : 0;
}

String TSQLTimeStampOffsetField::GetAsString() const {
  TSQLTimeStampOffset v;
  return GetData(&v) ? SQLTimeStampOffsetToStr(v) : String();
}

Variant TSQLTimeStampOffsetField::GetAsVariant() const { return NativeVariant<TSQLTimeStampOffset>(this); }

void TSQLTimeStampOffsetField::GetText(String& text, bool displayText) const {
  text = StampText(this, FDisplayFormat, displayText, SQLTimeStampOffsetToDateTime, SQLTimeStampOffsetToStr);
}

}  // namespace vcl
