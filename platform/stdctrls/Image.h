// Images: a picture shown in a control, at its size, stretched, kept in proportion or centred.
#pragma once
#include "platform/gfx/Images.h"
#include "platform/ui/Controls.h"

namespace vcl {

class TImage : public TGraphicControl {
  VCL_CLASS(TImage, TGraphicControl)
 public:
  explicit TImage(TComponent* owner);
  ~TImage() override;

  // Assigning copies the picture; changes to it repaint the image.
  TPicture* Picture() const { return FPicture; }
  void SetPicture(TPicture* value) { FPicture->Assign(value); }
  // Draws on the picture's bitmap (one of the control's size is made when the picture is
  // empty); raises EInvalidOperation when the picture holds another kind of graphic.
  TCanvas* Canvas();
  // The picture fills the control.
  bool Stretch() const { return FStretch; }
  void SetStretch(bool value);
  // The picture sits in the middle of the control.
  bool Center() const { return FCenter; }
  void SetCenter(bool value);
  // With Stretch, or when the picture is larger than the control: scaled to fit, keeping its
  // proportions.
  bool Proportional() const { return FProportional; }
  void SetProportional(bool value);
  // The picture's transparent colour lets the parent show through.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  // Incremental display of loading pictures has nothing to do here; kept for form files.
  bool IncrementalDisplay() const { return FIncrementalDisplay; }
  void SetIncrementalDisplay(bool value) { FIncrementalDisplay = value; }

  // Where the picture is drawn, in client coordinates.
  TRect DestRect();

  TNotifyEvent OnProgress;

 protected:
  void Paint() override;
  bool CanAutoSize(Integer& newWidth, Integer& newHeight) override;
  virtual void PictureChanged(TObject* sender);

 private:
  TPicture* FPicture = nullptr;
  bool FStretch = false;
  bool FCenter = false;
  bool FProportional = false;
  bool FTransparent = false;
  bool FIncrementalDisplay = false;
  bool FDrawing = false;
};

}  // namespace vcl
