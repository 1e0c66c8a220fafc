// Labels: captions without a window of their own, drawn in the parent's window, with an
// accelerator that focuses another control. TBoundLabel is the label a labelled control keeps
// beside itself.
#pragma once
#include "platform/ui/Controls.h"

namespace vcl {

enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TEllipsisPosition { epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis };
enum TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };
VCL_ENUM(TTextLayout, tlTop, tlCenter, tlBottom)
VCL_ENUM(TEllipsisPosition, epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis)
VCL_ENUM(TLabelPosition, lpAbove, lpBelow, lpLeft, lpRight)

class TCustomLabel : public TGraphicControl {
  VCL_CLASS(TCustomLabel, TGraphicControl)
 public:
  explicit TCustomLabel(TComponent* owner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout value);
  TEllipsisPosition EllipsisPosition() const { return FEllipsisPosition; }
  void SetEllipsisPosition(TEllipsisPosition value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  // A transparent label leaves its parent's background showing; an opaque one fills its
  // colour.
  bool Transparent() const { return !FControlStyle.Contains(csOpaque); }
  void SetTransparent(bool value);
  // '&' marks the accelerator ("&&" shows one ampersand) while true.
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool value);
  // The control the accelerator focuses.
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* value);
  void SetAutoSize(bool value) override;

  // Fits the bounds to the text when AutoSize is on (keeping the edge the alignment names).
  virtual void AdjustBounds();

 protected:
  // The DT_* flags of the caption's drawing.
  Cardinal TextFlags();
  // The text as drawn ("&" doubled when accelerators are off is not needed: DT_NOPREFIX).
  virtual String GetLabelText() { return Caption(); }
  virtual void DoDrawText(TRect& rect, Cardinal flags);
  void Paint() override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

  VCL_MESSAGE(CM_TEXTCHANGED, CMTextChanged, TMessage)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar, TCMDialogChar)

 private:
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  TEllipsisPosition FEllipsisPosition = epNone;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
  bool FAdjusting = false;
};

class TLabel : public TCustomLabel {
  VCL_CLASS(TLabel, TCustomLabel)
 public:
  using TCustomLabel::TCustomLabel;
};

// The label of a labelled control: a sub-component placed by its owner control.
class TBoundLabel : public TCustomLabel {
  VCL_CLASS(TBoundLabel, TCustomLabel)
 public:
  explicit TBoundLabel(TComponent* owner);
  // Moves the label beside control at position, spacing pixels away.
  void PlaceBeside(TControl* control, TLabelPosition position, Integer spacing);
};

}  // namespace vcl
