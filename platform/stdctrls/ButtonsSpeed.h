// Speed buttons: windowless tool buttons with a glyph. Buttons of the same parent with the same
// non-zero GroupIndex stay down one at a time; AllowAllUp lets the down one come back up.
#pragma once
#include "platform/stdctrls/ButtonsGlyph.h"

namespace vcl {

class TCustomImageList;
class TTimer;

class TSpeedButton : public TGraphicControl {
  VCL_CLASS(TSpeedButton, TGraphicControl)
 public:
  explicit TSpeedButton(TComponent* owner);
  ~TSpeedButton() override;

  bool Down() const { return FDown; }
  void SetDown(bool value);
  Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer value);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool value);
  // A flat button shows its edge only under the mouse or while down.
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  TBitmap* Glyph() const { return FGlyph; }
  void SetGlyph(TBitmap* value) { FGlyph->Assign(value); }
  // Frames side by side in the glyph: up, disabled, down, exclusive.
  Integer NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(Integer value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout value);
  Integer Margin() const { return FMargin; }
  void SetMargin(Integer value);
  Integer Spacing() const { return FSpacing; }
  void SetSpacing(Integer value);

  // An image of the list drawn in place of the glyph while ImageIndex names one (greyed when
  // the button is disabled). The list is not owned; freeing it clears the reference.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer value);
  // The images of the other states (-1: ImageIndex's): under the mouse, pressed, disabled, and
  // down in a group (exclusive).
  Integer HotImageIndex() const { return FHotImageIndex; }
  void SetHotImageIndex(Integer value);
  Integer PressedImageIndex() const { return FPressedImageIndex; }
  void SetPressedImageIndex(Integer value);
  Integer DisabledImageIndex() const { return FDisabledImageIndex; }
  void SetDisabledImageIndex(Integer value);
  Integer SelectedImageIndex() const { return FSelectedImageIndex; }
  void SetSelectedImageIndex(Integer value);
  // Held down with the left button, the button clicks again after AutoRepeatDelay ms and then
  // every AutoRepeatInterval ms while the mouse stays on it; releasing it clicks once more.
  bool AutoRepeat() const { return FAutoRepeat; }
  void SetAutoRepeat(bool value);
  static constexpr Cardinal AutoRepeatDelay = 400;
  static constexpr Cardinal AutoRepeatInterval = 100;

  TButtonState State() const { return FState; }
  bool MouseInControl() const { return FMouseInControl; }
  void Click() override;

 protected:
  // Descendants that paint themselves bring the state in line with Enabled and Down.
  void SetState(TButtonState value) { FState = value; }
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void Notification(TComponent* component, TOperation operation) override;
  // Whether an image of Images is drawn in place of the glyph.
  bool HasImage() const;
  // The index of the image the button shows in its state.
  Integer StateImageIndex() const;
  // The mouse coming and going changes the image.
  bool HasHotImage() const;

  VCL_MESSAGE(CM_BUTTONPRESSED, CMButtonPressed, TMessage)
  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TCMMouseEnter)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)
  VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar, TCMDialogChar)
  // A new caption is drawn, and moves the glyph beside it.
  VCL_MESSAGE(CM_TEXTCHANGED, CMTextChanged, TMessage)

 private:
  void UpdateExclusive();
  void GlyphChanged(TObject* sender);
  void RepeatTimerExpired(TObject* sender);
  void StopRepeat();
  void SetImageValue(Integer& field, Integer value);

  TButtonState FState = bsUp;
  bool FDown = false;
  bool FDragging = false;
  bool FMouseInControl = false;
  Integer FGroupIndex = 0;
  bool FAllowAllUp = false;
  bool FFlat = false;
  bool FTransparent = true;
  TBitmap* FGlyph = nullptr;
  Integer FNumGlyphs = 1;
  TButtonLayout FLayout = blGlyphLeft;
  Integer FMargin = -1;
  Integer FSpacing = 4;
  TCustomImageList* FImages = nullptr;
  Integer FImageIndex = -1;
  Integer FHotImageIndex = -1;
  Integer FPressedImageIndex = -1;
  Integer FDisabledImageIndex = -1;
  Integer FSelectedImageIndex = -1;
  bool FAutoRepeat = false;
  TTimer* FRepeatTimer = nullptr;
};

}  // namespace vcl
