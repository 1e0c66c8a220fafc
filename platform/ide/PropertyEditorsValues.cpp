// The editors of floats, strings and variants.
#include "platform/ide/PropertyEditors.h"

namespace vcl {

// ---- Floats ----------------------------------------------------------------------------------

bool TFloatProperty::AllEqual() {
  const Extended first = GetFloatValue();
  for (Integer i = 1; i < PropCount(); ++i)
    if (GetFloatValueAt(i) != first) return false;
  return true;
}

String TFloatProperty::GetValue() {
  // A Single holds about 7 digits: more would show its binary noise ("0.100000001").
  const Integer precision = GetPropType()->Name == "Single" ? 7 : 15;
  return FloatToStrF(GetFloatValue(), ffGeneral, precision, 0);
}

void TFloatProperty::SetValue(const String& value) {
  Extended number = 0;
  if (!TryStrToFloat(value, number)) throw EPropertyError("'" + value + "' is not a valid floating point value");
  SetFloatValue(number);
}

// ---- Strings ---------------------------------------------------------------------------------

bool TStringProperty::AllEqual() {
  const String first = GetStrValue();
  for (Integer i = 1; i < PropCount(); ++i)
    if (GetStrValueAt(i) != first) return false;
  return true;
}

// ---- Variants --------------------------------------------------------------------------------

bool TVariantProperty::AllEqual() {
  const Variant first = GetVarValue();
  for (Integer i = 1; i < PropCount(); ++i)
    if (!VarSameValue(GetVarValueAt(i), first)) return false;
  return true;
}

String TVariantProperty::GetValue() { return VarToStr(GetVarValue()); }

void TVariantProperty::SetValue(const String& value) {
  SetVarValue(value.empty() ? Unassigned() : Variant(value));
}

}  // namespace vcl
