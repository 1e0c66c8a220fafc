// What the form surface draws over the designed form: the grab handles of the selection, the
// rubber band and the icons of non-visual components. None of them has an owner, so the form
// file never holds them.
#pragma once
#include "platform/gfx/Images.h"
#include "platform/ui/CustomControl.h"

namespace vnide {

// A handle (a filled square, black, or grey on the second and later controls of a
// multi-selection) or, framed, the rubber band.
class TGrabHandle : public vcl::TCustomControl {
  VCL_CLASS(TGrabHandle, vcl::TCustomControl)
 public:
  explicit TGrabHandle(vcl::TComponent* owner);
  bool Framed = false;
  // A mark of a control selected with others, after the first: grey.
  bool Grey() const { return FGrey; }
  void SetGrey(bool value);

 protected:
  void Paint() override;

 private:
  bool FGrey = false;
};

// A non-visual component on the form: its palette icon in a square at the top left with the
// component's name under it; the corners of the square carry marks while the component is
// selected. Only the square is the component's place for the mouse: the name may reach over a
// neighbour.
class TComponentIcon : public vcl::TCustomControl {
  VCL_CLASS(TComponentIcon, vcl::TCustomControl)
 public:
  explicit TComponentIcon(vcl::TComponent* owner);
  ~TComponentIcon() override;
  vcl::TComponent* Component = nullptr;
  bool Selected() const { return FSelected; }
  void SetSelected(bool value);
  // The square (client coordinates).
  vcl::TRect SquareRect() const;

 protected:
  void Paint() override;

 private:
  bool FSelected = false;
  vcl::TBitmap* FGlyph = nullptr;  // the palette icon, drawn on first paint
};

// The icon's size: a 28-pixel square and a line of text.
inline constexpr vcl::Integer cIconWidth = 56;
inline constexpr vcl::Integer cIconHeight = 44;
inline constexpr vcl::Integer cIconSquare = 28;
inline constexpr vcl::Integer cHandleSize = 6;

}  // namespace vnide
