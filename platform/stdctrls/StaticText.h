// Static text: a caption in a window of its own. Like the system's static control it asks its
// parent for its colours (WM_CTLCOLORSTATIC, reflected back as CN_CTLCOLORSTATIC), so that a
// descendant or a style decides the background.
#pragma once
#include "platform/ui/Controls.h"

namespace vcl {

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };
VCL_ENUM(TStaticBorderStyle, sbsNone, sbsSingle, sbsSunken)

class TCustomStaticText : public TWinControl {
  VCL_CLASS(TCustomStaticText, TWinControl)
 public:
  explicit TCustomStaticText(TComponent* owner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TStaticBorderStyle value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool value);
  // A transparent static text shows its parent's background behind the text.
  bool Transparent() const { return !FControlStyle.Contains(csOpaque); }
  void SetTransparent(bool value);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* value);
  void SetAutoSize(bool value) override;

  // Fits the bounds to the text (and border) when AutoSize is on.
  virtual void AdjustBounds();

 protected:
  void CreateParams(TCreateParams& params) override;
  void DefaultHandler(TMessage& message) override;
  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;
  // The window's own drawing: background from the colour request, border, text.
  void DrawStaticWindow(HDC dc);

  VCL_MESSAGE(CM_TEXTCHANGED, CMTextChanged, TMessage)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar, TCMDialogChar)

 private:
  Integer BorderSize() const;
  Cardinal TextFlags();

  TAlignment FAlignment = taLeftJustify;
  TStaticBorderStyle FBorderStyle = sbsNone;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
};

class TStaticText : public TCustomStaticText {
  VCL_CLASS(TStaticText, TCustomStaticText)
 public:
  using TCustomStaticText::TCustomStaticText;
};

}  // namespace vcl
