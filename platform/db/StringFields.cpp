// TStringField, TWideStringField and TGuidField.
#include <array>
#include <vector>

#include "platform/db/FieldTypes.h"
#include "platform/rtl/DateUtils.h"

namespace vcl {

namespace {
// Most string fields are short: their buffer lives on the stack.
class TTextBuffer {
 public:
  explicit TTextBuffer(Integer size) {
    // Sizes up to 256 use the array; a larger one allocates the vector. Example: a DataSize of 300
    // gives a 300-byte vector, and FData points at whichever one holds the text.
    if (size > static_cast<Integer>(FSmall.size())) FLarge.resize(static_cast<size_t>(size));
    FData = FLarge.empty() ? FSmall.data() : FLarge.data();
  }
  char* Data() { return FData; }

 private:
  std::array<char, 256> FSmall{};
  std::vector<char> FLarge;
  char* FData;
};
}  // namespace

TStringField::TStringField(TComponent* owner) : TField(owner) {
  SetDataType(ftString);
  FSize = 20;
}

void TStringField::CheckTypeSize(Integer value) const {
  // Only a negative size is refused, so zero passes.
  if (value < 0) DatabaseError(SInvalidFieldSize);
}

String TStringField::GetAsString() const {
  TTextBuffer buffer(DataSize());
  buffer.Data()[0] = '\0';
  // A field without data gives "" just as an empty value does; GetAsVariant tells the two apart by
  // returning Null.
  if (!GetData(buffer.Data())) return String();
  return String(buffer.Data());
}

void TStringField::SetAsString(const String& value) {
  const String text = FitText(value);
  SetData(text.c_str());
}

Integer TStringField::GetAsInteger() const {
  const String text = GetAsString();
  if (text.empty()) return 0;
  Integer value;
  // Trims before parsing, so " 42 " reads 42, while the error carries the untrimmed text; empty
  // text reads 0 instead of failing.
  if (!TryStrToInt(Trim(text), value)) ConversionError(SInvalidIntegerValue, text);
  return value;
}

Int64 TStringField::GetAsLargeInt() const {
  const String text = GetAsString();
  if (text.empty()) return 0;
  Int64 value;
  if (!TryStrToInt64(Trim(text), value)) ConversionError(SInvalidIntegerValue, text);
  return value;
}

double TStringField::GetAsFloat() const {
  const String text = GetAsString();
  if (text.empty()) return 0;
  Extended value;
  // Parsed as Extended and narrowed to double on return.
  if (!TryStrToFloat(Trim(text), value)) ConversionError(SInvalidFloatValue, text);
  return value;
}

bool TStringField::GetAsBoolean() const {
  const String text = GetAsString();
  if (text.empty()) return false;
  // Only the first character decides, after case folding, so "yes" and "t" read true; apart from
  // those only the exact text "1" is true, so "10" and "no" read false.
  const Char first = UnicodeUpper(CharAt(text, 1));
  return first == U'T' || first == U'Y' || text == "1";
}

TDateTime TStringField::GetAsDateTime() const {
  const String text = GetAsString();
  if (text.empty()) return 0;
  return StrToDateTime(text);
}

void TStringField::SetAsDateTime(TDateTime value) { SetAsString(DateTimeToStr(value)); }

Variant TStringField::GetAsVariant() const {
  TTextBuffer buffer(DataSize());
  buffer.Data()[0] = '\0';
  if (!GetData(buffer.Data())) return Null();
  return Variant(String(buffer.Data()));
}

// displayText is ignored: display text and edit text are both GetAsString.
void TStringField::GetText(String& text, bool displayText) const { text = GetAsString(); }

TWideStringField::TWideStringField(TComponent* owner) : TStringField(owner) { SetDataType(ftWideString); }

TGuidField::TGuidField(TComponent* owner) : TStringField(owner) {
  SetDataType(ftGuid);
  FSize = 38;
}

void TGuidField::CheckTypeSize(Integer value) const {
  // Only 38, the size the constructor sets, is accepted; any other size raises SInvalidFieldSize.
  if (value != 38) DatabaseError(SInvalidFieldSize);
}

}  // namespace vcl
