// Unit VktCtrls, check part: the pack's check box and radio button. Both are transparent by
// default: unthemed, they ask the parent to paint its background behind box and caption.
#pragma once
#include "platform/stdctrls/CheckBox.h"

namespace VktCtrls {
using namespace vcl;

// The transparency the check box and the radio button share: each holds one and forwards its
// handlers to it.
class TButtonTransparency {
 public:
  static bool Transparent(const TControl* control) { return !control->ControlStyle().Contains(csOpaque); }
  static void SetTransparent(TButtonControl* control, bool value);
  // CN_CTLCOLORSTATIC: true when answered here, false to leave it to the platform.
  bool AnswerColorRequest(TWinControl* control, TWMCtlColorStatic& message) const;
  // WM_ERASEBKGND: true when answered here (the parent's background shows instead).
  static bool AnswerErase(TWinControl* control, TWMEraseBkgnd& message);
  // WM_MOVE, after the platform: a transparent button shows another part of its parent now.
  static void Moved(TWinControl* control);
  // Runs the platform's WndProc, with the parent's background kept out while the button
  // repaints itself over its old pixels.
  template <class WndProc>
  void Dispatch(TWinControl* control, const TMessage& message, WndProc inheritedWndProc);

 private:
  static bool Active(TWinControl* control);
  static bool RepaintsItself(const TMessage& message);
  // Set while the button repaints itself over what it drew before (focus, check and push
  // state changes): the parent's background must not be painted over it then.
  bool FEraseLocked = false;
};

template <class WndProc>
void TButtonTransparency::Dispatch(TWinControl* control, const TMessage& message, WndProc inheritedWndProc) {
  if (!(Active(control) && RepaintsItself(message))) {
    inheritedWndProc();
    return;
  }
  const bool saved = FEraseLocked;
  FEraseLocked = true;
  auto alive = control->AliveToken();
  auto unlock = Finally([&] {
    if (*alive) FEraseLocked = saved;
  });
  inheritedWndProc();
}

class TVkCustomCheckBox : public TCustomCheckBox {
  VCL_CLASS(TVkCustomCheckBox, TCustomCheckBox)
 public:
  explicit TVkCustomCheckBox(TComponent* owner);

  bool Transparent() const { return GetTransparent(); }
  void SetTransparent(bool value) { TButtonTransparency::SetTransparent(this, value); }

 protected:
  bool GetTransparent() const { return TButtonTransparency::Transparent(this); }
  void WndProc(TMessage& message) override;

  VCL_MESSAGE(CN_CTLCOLORSTATIC, CNCtlColorStatic, TWMCtlColorStatic)
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  VCL_MESSAGE(WM_MOVE, WMMove, TWMMove)

 private:
  TButtonTransparency FTransparency;
};

class TVkCheckBox : public TVkCustomCheckBox {
  VCL_CLASS(TVkCheckBox, TVkCustomCheckBox)
 public:
  using TVkCustomCheckBox::TVkCustomCheckBox;
};

class TVkRadioButton : public TRadioButton {
  VCL_CLASS(TVkRadioButton, TRadioButton)
 public:
  explicit TVkRadioButton(TComponent* owner);

  bool Transparent() const { return GetTransparent(); }
  void SetTransparent(bool value) { TButtonTransparency::SetTransparent(this, value); }

 protected:
  bool GetTransparent() const { return TButtonTransparency::Transparent(this); }
  void WndProc(TMessage& message) override;

  VCL_MESSAGE(CN_CTLCOLORSTATIC, CNCtlColorStatic, TWMCtlColorStatic)
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  VCL_MESSAGE(WM_MOVE, WMMove, TWMMove)

 private:
  TButtonTransparency FTransparency;
};

}  // namespace VktCtrls
