// What the form surface draws over the designed form: the grab handles of the selection, the
// rubber band and the icons of non-visual components. None of them has an owner, so the form
// file never holds them.
#pragma once
#include "platform/ui/CustomControl.h"

namespace vnide {
using namespace vcl;

// A handle (a filled square) or, framed, the rubber band.
class TGrabHandle : public TCustomControl {
  VCL_CLASS(TGrabHandle, TCustomControl)
 public:
  explicit TGrabHandle(TComponent* owner);
  bool Framed = false;

 protected:
  void Paint() override;
};

// A non-visual component on the form: a generic icon with the component's name under it.
class TComponentIcon : public TCustomControl {
  VCL_CLASS(TComponentIcon, TCustomControl)
 public:
  explicit TComponentIcon(TComponent* owner);
  TComponent* Component = nullptr;

 protected:
  void Paint() override;
};

// The icon's size: a 28-pixel square and a line of text.
inline constexpr Integer cIconWidth = 56;
inline constexpr Integer cIconHeight = 44;
inline constexpr Integer cHandleSize = 6;

}  // namespace vnide
