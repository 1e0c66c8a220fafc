// The designed form's Left and Top in the object inspector: the place its form file keeps and the
// program opens it at, which the host keeps apart from where the design surface shows the form
// (beside the host's own tools). A host that designs a form answers for its place through the
// hooks below; any other form's Left and Top are its bounds, as for every control.
#pragma once
#include <functional>

#include "platform/ide/PropertyEditors.h"

namespace vnide {

struct TFormPlaceHooks {
  // The file's place of the form, false when the host designs no such form.
  std::function<bool(vcl::TPersistent* form, vcl::TPoint& place)> FilePlace;
  // Sets it (the form stays where the surface shows it).
  std::function<void(vcl::TPersistent* form, vcl::TPoint place)> SetFilePlace;
};

// The hooks of the host that designs forms now (empty: none).
void SetFormPlaceHooks(TFormPlaceHooks hooks);

class TFormPlaceProperty : public vcl::TIntegerProperty {
  VCL_CLASS(TFormPlaceProperty, vcl::TIntegerProperty)
 public:
  using TIntegerProperty::TIntegerProperty;
  vcl::String GetValue() override;
  void SetValue(const vcl::String& value) override;
  bool AllEqual() override;

 private:
  // The file's place of entry index's form; false when no host holds one for it.
  bool FilePlaceAt(vcl::Integer index, vcl::TPoint& place) const;
  vcl::Integer CoordinateOf(vcl::TPoint place) const;
};

// Puts the editor on the Left and Top of forms.
void RegisterFormPlaceProperty();

}  // namespace vnide
