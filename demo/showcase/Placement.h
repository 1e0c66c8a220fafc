// Creating a control at its place in one call.
#pragma once
#include "platform/ui/Controls.h"

namespace showcase {

template <class T>
T* Place(vcl::TWinControl* parent, vcl::Integer left, vcl::Integer top, vcl::Integer width, vcl::Integer height,
         const vcl::String& caption = "") {
  T* control = T::Create(parent);  // the parent owns it, so it goes with the form
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  if (!caption.empty()) control->SetCaption(caption);
  return control;
}

}  // namespace showcase
