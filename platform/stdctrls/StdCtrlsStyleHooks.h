// The platform's style hooks for its edits, memos, up-downs and static texts, registered by the
// platform itself for its own classes when its units initialize: under a custom style these
// controls take the style as the pack's do. (A registration for a more derived class, such as
// the pack's for TStaticText, takes precedence for that class.)
#pragma once
#include "platform/styles/StyleHooks.h"

namespace vcl {

// An edit: the field and its text in the style's edit colours (the answer to the colour
// request the edit makes before it paints), the frame in the edit element of its state (hot,
// focused, disabled, read-only).
class TEditStyleHook : public TMouseTrackControlStyleHook {
  VCL_CLASS(TEditStyleHook, TMouseTrackControlStyleHook)
 public:
  explicit TEditStyleHook(TWinControl* control);
  ~TEditStyleHook() override;

 protected:
  TThemedElementDetails FieldDetails();
  // Scroll bars in the frame: nothing for an edit (the memo's hook draws them).
  virtual void PaintScrollBars(HDC windowDC);

  VCL_MESSAGE(CN_CTLCOLOREDIT, CNCtlColorEdit, TMessage)
  VCL_MESSAGE(CN_CTLCOLORSTATIC, CNCtlColorStatic, TMessage)
  VCL_MESSAGE(WM_NCPAINT, WMNCPaint, TMessage)
  VCL_MESSAGE(WM_SETFOCUS, WMSetFocus, TMessage)
  VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus, TMessage)
  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TMessage)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TMessage)
  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)

 private:
  void AnswerColors(TMessage& message);
  void RedrawFrame();

  TBrush* FBrush;
};

// A memo: an edit whose scroll bars take the style too (arrow buttons, track, thumb).
class TMemoStyleHook : public TEditStyleHook {
  VCL_CLASS(TMemoStyleHook, TEditStyleHook)
 public:
  explicit TMemoStyleHook(TWinControl* control);

 protected:
  void PaintScrollBars(HDC windowDC) override;
};

// An up-down: the style's spin buttons in their hot, pressed and disabled looks.
class TUpDownStyleHook : public TMouseTrackControlStyleHook {
  VCL_CLASS(TUpDownStyleHook, TMouseTrackControlStyleHook)
 public:
  explicit TUpDownStyleHook(TWinControl* control);
  void PaintBackground(TCanvas* canvas) override;
  void Paint(TCanvas* canvas) override;
};

// Static text: its frame (single or sunken) in the style's colours and the caption in the
// text-label colour.
class TStaticTextStyleHook : public TStyleHook {
  VCL_CLASS(TStaticTextStyleHook, TStyleHook)
 public:
  explicit TStaticTextStyleHook(TWinControl* control);
  void Paint(TCanvas* canvas) override;

 protected:
  // The frame of a static text with a border; r shrinks to the inside of it.
  void PaintFrame(TCanvas* canvas, TRect& r);
};

}  // namespace vcl
