// The editors of floats, strings and variants.
#include "platform/ide/PropertyEditors.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/ui/Control.h"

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
  // One object's value is its own: not read (a long text is a copy) to be compared with nothing.
  if (PropCount() <= 1) return true;
  return AllSame([this](Integer i) { return GetStrValueAt(i); });
}

String TStringProperty::GetVisualValuePart(size_t room) {
  // A descendant may show a value of its own making (GetValue): it is asked for it.
  if (typeid(*this) != typeid(TStringProperty) || !AllEqual()) return inherited::GetVisualValuePart(room);
  String made;
  return TextStart(GetStrPropRef(GetComponent(0), GetPropInfo(), made), room);
}

void TStringProperty::SetValue(const String& value) {
  if (!SameText(GetName(), "Name")) {
    SetStrValue(value);
    return;
  }
  std::vector<std::pair<TControl*, String>> following;
  for (Integer i = 0; i < PropCount(); ++i)
    if (auto* control = dynamic_cast<TControl*>(GetComponent(i));
        control && control->Name() != value && control->ControlStyle().Contains(csSetCaption) &&
        control->Text() == control->Name())
      following.emplace_back(control, control->Text());
  // The caption first, so that the designer hears of one change with both.
  for (auto& [control, text] : following) control->SetText(value);
  try {
    SetStrValue(value);
  } catch (...) {
    for (auto& [control, text] : following) control->SetText(text);
    throw;
  }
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
