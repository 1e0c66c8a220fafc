/*
 * Shows and sets the Left and Top of a designed form as a hook tells it, falling back to the plain
 * integer editor wherever no hook answers for the form. The hooks live in one shared slot that
 * SetFormPlaceHooks replaces. GetValue reads the first component's point. SetValue checks the
 * text, changes one coordinate and hands the point back before calling Modified.
 */
#include "FormPlaceProperty.h"

#include "platform/ide/Registration.h"
#include "platform/ui/Forms.h"

using namespace vcl;

namespace vnide {

namespace {

// A function-local static, so every editor reads the one set of hooks.
TFormPlaceHooks& Hooks() {
  static TFormPlaceHooks hooks;
  return hooks;
}

}  // namespace

void SetFormPlaceHooks(TFormPlaceHooks hooks) { Hooks() = std::move(hooks); }

bool TFormPlaceProperty::FilePlaceAt(Integer index, TPoint& place) const {
  return Hooks().FilePlace && Hooks().FilePlace(GetComponent(index), place);
}

Integer TFormPlaceProperty::CoordinateOf(TPoint place) const {
  return GetPropInfo()->Name() == "Left" ? place.X : place.Y;
}

String TFormPlaceProperty::GetValue() {
  TPoint place;
  if (!FilePlaceAt(0, place)) return inherited::GetValue();
  return IntToStr(CoordinateOf(place));
}

bool TFormPlaceProperty::AllEqual() {
  TPoint place;
  // With several forms, a first form that has a file place counts as unequal.
  return PropCount() == 1 || (!FilePlaceAt(0, place) && inherited::AllEqual());
}

void TFormPlaceProperty::SetValue(const String& value) {
  TPoint place;
  // Only a single form with a file place goes to the hook.
  if (PropCount() != 1 || !FilePlaceAt(0, place)) {
    inherited::SetValue(value);
    return;
  }
  Int64 number = 0;
  if (!TryStrToInt64(Trim(value), number)) RaiseInvalidPropertyValue(value, "integer");
  // The range is checked before narrowing, so a value above MaxInt raises instead of wrapping.
  if (number < MinInt || number > MaxInt)
    throw EPropertyError("Value must be between " + IntToStr(MinInt) + " and " + IntToStr(MaxInt));
  (GetPropInfo()->Name() == "Left" ? place.X : place.Y) = static_cast<Integer>(number);
  Hooks().SetFilePlace(GetComponent(0), place);
  Modified();
}

void RegisterFormPlaceProperty() {
  for (const char* name : {"Left", "Top"}) {
    const PPropInfo prop = vcl::GetPropInfo(TForm::StaticClass(), name);
    VCL_ASSERT(prop);
    RegisterPropertyEditor(prop->PropType(), TForm::StaticClass(), name, TFormPlaceProperty::StaticClass());
  }
}

}  // namespace vnide
