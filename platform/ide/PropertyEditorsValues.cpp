// The editors of floats, strings and variants.
#include "platform/ide/PropertyEditors.h"

namespace vcl {

// ---- Floats ----------------------------------------------------------------------------------

bool TFloatProperty::AllEqual() {
  return AllSame([this](Integer i) { return GetFloatValueAt(i); });
}

String TFloatProperty::GetValue() {
  // A Single holds about 7 digits: more would show its binary noise ("0.100000001").
  const Integer precision = GetPropType()->Name == "Single" ? 7 : 15;
  return FloatToStrF(GetFloatValue(), ffGeneral, precision, 0);
}

void TFloatProperty::SetValue(const String& value) {
  Extended number = 0;
  if (!TryStrToFloat(value, number)) RaiseInvalidPropertyValue(value, "floating point");
  SetFloatValue(number);
}

// ---- Strings ---------------------------------------------------------------------------------

bool TStringProperty::AllEqual() {
  return AllSame([this](Integer i) { return GetStrValueAt(i); });
}

// ---- Variants --------------------------------------------------------------------------------

bool TVariantProperty::AllEqual() {
  return AllSame([this](Integer i) { return GetVarValueAt(i); }, [](const Variant& a, const Variant& b) { return VarSameValue(a, b); });
}

String TVariantProperty::GetValue() { return VarToStr(GetVarValue()); }

void TVariantProperty::SetValue(const String& value) {
  SetVarValue(value.empty() ? Unassigned() : Variant(value));
}

}  // namespace vcl
