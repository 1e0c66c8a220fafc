// Group boxes: a frame with a caption around child controls.
#pragma once
#include "platform/styles/Themes.h"
#include "platform/ui/Controls.h"

namespace vcl {

class TCustomGroupBox : public TCustomControl {
  VCL_CLASS(TCustomGroupBox, TCustomControl)
 public:
  explicit TCustomGroupBox(TComponent* owner);
  ~TCustomGroupBox() override;

  // The caption's font. While DefaultHeaderFont is true it follows Font; assigning it turns
  // DefaultHeaderFont off.
  TFont* HeaderFont() const { return FHeaderFont; }
  void SetHeaderFont(TFont* value);
  bool DefaultHeaderFont() const { return FDefaultHeaderFont; }
  void SetDefaultHeaderFont(bool value);
  // Form files keep the caption's font only when it is its own.
  bool IsHeaderFontStored() const { return !FDefaultHeaderFont; }
  bool ShowFrame() const { return FShowFrame; }
  void SetShowFrame(bool value);

  void ChangeScale(Integer m, Integer d, bool isDpiChange) override;

 protected:
  // The children's area: below the caption line and inside the frame.
  void AdjustClientRect(TRect& rect) override;
  // The frame and the caption; the background is the erase's.
  void Paint() override;
  // Where the caption goes (empty without one), on a canvas holding HeaderFont.
  virtual TRect CaptionRect();
  // The frame around rect, leaving out captionRect.
  virtual void PaintFrame(const TRect& frameRect, const TRect& captionRect);
  virtual void PaintCaption(const TRect& captionRect);
  // The themed element of the frame in the current state.
  TThemedElementDetails FrameDetails();
  void CreateParams(TCreateParams& params) override;

  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  VCL_MESSAGE(WM_SIZE, WMSize, TWMSize)
  VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar, TCMDialogChar)
  VCL_MESSAGE(CM_TEXTCHANGED, CMTextChanged, TMessage)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged, TMessage)

 private:
  void HeaderFontChanged(TObject* sender);
  // The height of "0" in the header font.
  Integer HeaderTextHeight();

  TFont* FHeaderFont = nullptr;
  bool FDefaultHeaderFont = true;
  bool FShowFrame = true;
  bool FSyncingHeaderFont = false;
};

class TGroupBox : public TCustomGroupBox {
  VCL_CLASS(TGroupBox, TCustomGroupBox)
 public:
  using TCustomGroupBox::TCustomGroupBox;
};

}  // namespace vcl
