// The design surface: the host's area beside its tools where the designed form stands. The form
// is a window of its own that the surface keeps within itself: it shows and takes the mouse only
// on the surface, and a drag of its caption or frame stops at the surface's top and left edges,
// so that the command bar, the palette and the inspector stay in sight and the caption stays
// within reach. A form larger than the surface scrolls with the surface's bars and the wheel.
//
// Surface places are in the surface's scrolled area: (0, 0) is its top-left corner, shown when
// both bars stand at their start.
#pragma once
#include "platform/stdctrls/ScrollBox.h"
#include "platform/ui/Forms.h"

namespace vnide {

class TFormSpot;

class TDesignSurface : public vcl::TScrollBox {
  VCL_CLASS(TDesignSurface, vcl::TScrollBox)
 public:
  explicit TDesignSurface(vcl::TComponent* owner);

  // The form it shows (nil: none), put at the place with the surface scrolled to its start.
  void SetForm(vcl::TForm* form, vcl::TPoint place);
  vcl::TForm* Form() const { return FForm; }
  // Where the form stands on the surface, and puts it there (kept on the surface).
  vcl::TPoint FormPlace() const;
  void SetFormPlace(vcl::TPoint place);
  // The form's window moved or sized by other means than the surface (a drag of its frame, an
  // undo, its Width typed): the surface takes the new place and size, kept on the surface.
  void FormBoundsChanged();
  // Puts the form's window where the surface holds it and limits it to the surface's visible
  // part (the surface scrolled, sized or moved on the screen).
  void FollowSurface();
  // The rectangle the form's frame is being dragged to (screen coordinates), kept so that its
  // top-left corner, and with it the caption, stays on the surface's visible part: a move
  // shifts it, a size stops the dragged left or top edge. On a scrolled surface a form whose
  // top or left lies out of sight keeps it there: nothing jumps by the scroll position.
  void KeepOnSurface(vcl::TRect& r, bool sizing);
  // The visible part of the surface on the screen (its client area, less its bars).
  vcl::TRect ScreenArea();
  // While held, the form's window moves without the surface following it (a place it takes for
  // a moment, as while its file is written).
  void SetHeld(bool value) { FFollowing = value; }

 protected:
  void Resize() override;

 private:
  friend class TFormSpot;
  // The surface's scrolled area's top-left corner on the screen.
  vcl::TPoint ScreenOrigin();
  // How far up and left a drag of the form's frame may take its top-left corner (screen
  // coordinates): the visible part's edge, or where the form stood when it lies beyond it.
  vcl::TPoint LeastTopLeft();

  vcl::TForm* FForm = nullptr;
  // Stands where the form does and as large: the scroll ranges follow it, and a scroll moves it.
  TFormSpot* FSpot = nullptr;
  bool FFollowing = false;
};

// The room left around the form on the surface.
inline constexpr vcl::Integer cSurfaceMargin = 16;

}  // namespace vnide
