// The component palette: a tab per registered palette page, a button per component class with
// its palette icon (PaletteIcons.h) and the
// class name as its hint. Pressing a button arms the class; the form surface places it on the
// next click.
#pragma once
#include <functional>

#include "platform/stdctrls/ButtonsSpeed.h"
#include "platform/stdctrls/PageControl.h"

namespace vnide {

class TComponentPalette : public vcl::TPageControl {
  VCL_CLASS(TComponentPalette, vcl::TPageControl)
 public:
  explicit TComponentPalette(vcl::TComponent* owner);
  // Builds the tabs again from the registry (after packages load or unload).
  void Rebuild();
  // The button of a class, nil when it is not on the palette.
  vcl::TSpeedButton* ButtonOf(vcl::TClass cls) const;
  // Lets every button up again (after the class was placed).
  void Release();

  std::function<void(vcl::TClass cls)> OnChoose;

 private:
  void ButtonClick(vcl::TObject* sender);
};

}  // namespace vnide
