// The editors of ordinal properties: integers, characters, enumerations, Booleans and sets.
#include "platform/ide/PropertyEditors.h"

namespace vcl {

namespace {

// The type's range, or the Int64 range for a type that declares none.
void RangeOf(PTypeInfo type, Int64& low, Int64& high) {
  low = type->MinValue;
  high = type->MaxValue;
  // Both bounds 0 count as no declared range, so a type whose range is exactly 0..0 is also
  // treated as unbounded.
  if (low == 0 && high == 0) {
    low = INT64_MIN;
    high = INT64_MAX;
  }
}

void CheckRange(PTypeInfo type, Int64 value) {
  Int64 low, high;
  RangeOf(type, low, high);
  // For example, range 0..255 and value 300 raises "Value must be between 0 and 255". Nothing is
  // set, because callers check before they write.
  if (value < low || value > high)
    throw EPropertyError("Value must be between " + IntToStr(low) + " and " + IntToStr(high));
}

}  // namespace

bool TOrdinalProperty::AllEqual() {
  // Compares the ordinal value of each selected object.
  return AllSame([this](Integer i) { return GetOrdValueAt(i); });
}

// ---- Integers --------------------------------------------------------------------------------

String TIntegerProperty::GetValue() { return IntToStr(GetOrdValue()); }

void TIntegerProperty::SetValue(const String& value) {
  Int64 number = 0;
  // The text is trimmed, so " 42 " parses. A value outside the type's range raises in CheckRange
  // before SetOrdValue runs.
  if (!TryStrToInt64(Trim(value), number)) RaiseInvalidPropertyValue(value, "integer");
  CheckRange(GetPropType(), number);
  SetOrdValue(number);
}

bool TInt64Property::AllEqual() {
  return AllSame([this](Integer i) { return GetInt64ValueAt(i); });
}

String TInt64Property::GetValue() { return IntToStr(GetInt64Value()); }

void TInt64Property::SetValue(const String& value) {
  Int64 number = 0;
  if (!TryStrToInt64(Trim(value), number)) RaiseInvalidPropertyValue(value, "integer");
  // Unlike TIntegerProperty, there is no CheckRange here: any value TryStrToInt64 parses is
  // written.
  SetInt64Value(number);
}

// ---- Characters ------------------------------------------------------------------------------

String TCharProperty::GetValue() {
  const Int64 code = GetOrdValue();
  // The character itself is shown for printable ASCII 33..126 and for code points from 160 up,
  // surrogates excluded. Space, control codes and 127..159 show as "#" plus the decimal code, e.g.
  // 9 gives "#9" and 32 gives "#32".
  if ((code > 32 && code < 127) || (code >= 160 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)))
    return CharToString(static_cast<Char>(code));
  return "#" + IntToStr(code);
}

void TCharProperty::SetValue(const String& value) {
  Int64 code = -1;
  const std::u32string chars = ToUtf32(value);
  // A single character is its own code. "#65" reads as decimal 65. "#" alone has size 1, so it is
  // taken as the character '#' itself.
  if (chars.size() == 1) {
    code = static_cast<Int64>(chars[0]);
  } else if (chars.size() > 1 && chars[0] == U'#') {
    if (!TryStrToInt64(value.substr(1), code) || code < 0) InvalidValue(value);
  } else {
    InvalidValue(value);
  }
  // The code is still checked against the type, so "#300" raises for a type whose range is 0..255.
  CheckRange(GetPropType(), code);
  SetOrdValue(code);
}

// ---- Enumerations and Booleans ---------------------------------------------------------------

String TEnumProperty::GetValue() {
  const Int64 value = GetOrdValue();
  String name = GetEnumName(GetPropType(), value);
  // An ordinal with no name, such as one out of the enumeration, shows as its number.
  return name.empty() ? IntToStr(value) : name;
}

void TEnumProperty::GetValues(const TGetStrProc& proc) {
  PTypeInfo type = GetPropType();
  // Offers every ordinal from MinValue through MaxValue in order.
  for (Int64 v = type->MinValue; v <= type->MaxValue; ++v) proc(GetEnumName(type, v));
}

void TEnumProperty::SetValue(const String& value) {
  const Integer ordinal = GetEnumValue(GetPropType(), Trim(value));
  // A negative result from GetEnumValue means no enumeration name matched the text.
  if (ordinal < 0) InvalidValue(value);
  SetOrdValue(ordinal);
}

String TBoolProperty::GetValue() { return GetOrdValue() ? "True" : "False"; }

void TBoolProperty::GetValues(const TGetStrProc& proc) {
  proc("False");
  proc("True");
}

void TBoolProperty::SetValue(const String& value) {
  const String text = Trim(value);
  // The match ignores case, so "true" is accepted. GetValue always writes "True" or "False".
  if (SameText(text, "True"))
    SetOrdValue(1);
  else if (SameText(text, "False"))
    SetOrdValue(0);
  else
    InvalidValue(value);
}

// ---- Sets ------------------------------------------------------------------------------------

String TSetProperty::GetValue() { return SetToString(GetPropType(), GetOrdValue(), true); }

void TSetProperty::GetProperties(const TGetPropProc& proc) {
  PTypeInfo elementType = GetPropType()->CompType;
  // A set type without an element type has no element sub-properties.
  if (!elementType) return;
  for (Int64 e = elementType->MinValue; e <= elementType->MaxValue; ++e) {
    // Each element gets its own sub-editor carrying all PropCount entries, so a change reaches
    // every selected object.
    auto* element = TSetElementProperty::Create(Designer(), PropCount());
    for (Integer i = 0; i < PropCount(); ++i) element->SetPropEntry(i, GetComponent(i), GetPropInfoAt(i));
    element->SetElement(static_cast<Integer>(e));
    proc(element);
  }
}

bool TSetElementProperty::HasElement(Integer index) const {
  // Tests bit FElement of that object's set value. For example, value 0b1010 with FElement 1 gives
  // true, and with FElement 2 gives false.
  return (static_cast<UInt64>(GetOrdValueAt(index)) >> FElement) & 1u;
}

String TSetElementProperty::GetName() {
  PTypeInfo elementType = GetPropType()->CompType;
  // Uses the element's enumeration name, or its number when the set has no element type.
  return elementType ? GetEnumName(elementType, FElement) : IntToStr(FElement);
}

// Shows the state in the first object. AllEqual reports whether the others agree.
String TSetElementProperty::GetValue() { return HasElement(0) ? "True" : "False"; }

void TSetElementProperty::GetValues(const TGetStrProc& proc) {
  proc("False");
  proc("True");
}

bool TSetElementProperty::AllEqual() {
  return AllSame([this](Integer i) { return HasElement(i); });
}

void TSetElementProperty::SetValue(const String& value) {
  const String text = Trim(value);
  if (!SameText(text, "True") && !SameText(text, "False")) InvalidValue(value);
  const bool include = SameText(text, "True");
  // Each object keeps its other elements: the sets may differ between the objects.
  const UInt64 bit = UInt64{1} << FElement;
  for (Integer i = 0; i < PropCount(); ++i) {
    UInt64 mask = static_cast<UInt64>(GetOrdValueAt(i));
    mask = include ? (mask | bit) : (mask & ~bit);
    // Writes each object through SetOrdProp directly, then calls Modified once after all objects
    // are written.
    SetOrdProp(GetComponent(i), GetPropInfoAt(i), static_cast<Int64>(mask));
  }
  Modified();
}

}  // namespace vcl
