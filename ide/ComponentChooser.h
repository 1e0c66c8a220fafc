// The component chooser above the object inspector: a box that names the selected component
// ("Button1: TButton", a selected column by its path, or how many are selected) and lists the form and its components by name,
// so that one can be selected without finding it on the form. Choosing an item, or typing a name
// and pressing Enter, selects that component; a name the form does not have is an error and the
// box names the selection again.
#pragma once
#include <functional>

#include "platform/stdctrls/ComboBox.h"

namespace vnide {

class TFormDesigner;

class TComponentChooser : public vcl::TComboBox {
  VCL_CLASS(TComponentChooser, vcl::TComboBox)
 public:
  explicit TComponentChooser(vcl::TComponent* owner);

  // The surface whose components it lists (nil: none). Call Refresh after the selection or the
  // components change.
  void SetSurface(TFormDesigner* surface);
  void Refresh();
  // Selects the component of that name on the surface; false when the form has none.
  bool ChooseName(const vcl::String& name);

  // A typed name the form does not have: the message.
  std::function<void(const vcl::String& message)> OnError;

 protected:
  void KeyDown(vcl::Word& key, vcl::TShiftState shift) override;

 private:
  void ItemChosen(vcl::TObject*);

  TFormDesigner* FSurface = nullptr;
};

// How the chooser names a component: "Button1: TButton".
vcl::String ChooserText(vcl::TComponent* component);

}  // namespace vnide
