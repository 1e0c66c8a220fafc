// Unit VktCtrls, check part: the pack's check box and radio button. Both are transparent by
// default: unthemed, they ask the parent to paint its background behind box and caption.
#pragma once
#include "platform/stdctrls/CheckBox.h"

namespace VktCtrls {
using namespace vcl;

class TVkCustomCheckBox : public TCustomCheckBox {
  VCL_CLASS(TVkCustomCheckBox, TCustomCheckBox)
 public:
  explicit TVkCustomCheckBox(TComponent* owner);

  bool Transparent() const { return GetTransparent(); }
  void SetTransparent(bool value);

 protected:
  bool GetTransparent() const;
  void WndProc(TMessage& message) override;

  VCL_MESSAGE(CN_CTLCOLORSTATIC, CNCtlColorStatic, TWMCtlColorStatic)
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  VCL_MESSAGE(WM_MOVE, WMMove, TWMMove)

 private:
  // Set while the button repaints itself over what it drew before (focus, check and push
  // state changes): the parent's background must not be painted over it then.
  bool FEraseLocked = false;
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
  void SetTransparent(bool value);

 protected:
  bool GetTransparent() const;
  void WndProc(TMessage& message) override;

  VCL_MESSAGE(CN_CTLCOLORSTATIC, CNCtlColorStatic, TWMCtlColorStatic)
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  VCL_MESSAGE(WM_MOVE, WMMove, TWMMove)

 private:
  bool FEraseLocked = false;
};

}  // namespace VktCtrls
