// Unit VktCtrls, labels part: the label and the static text of the pack. Both are transparent
// by default, so that the gradient or style background of the pack's panels and group boxes
// shows behind their text.
#pragma once
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/StaticText.h"

namespace VktCtrls {
using namespace vcl;

// The platform's label, transparent from the start.
class TVkLabel : public TLabel {
  VCL_CLASS(TVkLabel, TLabel)
 public:
  explicit TVkLabel(TComponent* owner);
};

// Static text whose transparency asks the parent to paint the background behind the text.
class TVkCustomStaticText : public TCustomStaticText {
  VCL_CLASS(TVkCustomStaticText, TCustomStaticText)
 public:
  explicit TVkCustomStaticText(TComponent* owner);

  bool Transparent() const { return GetTransparent(); }
  void SetTransparent(bool value);

 protected:
  // Transparent while the control style lacks csOpaque.
  bool GetTransparent() const;

  VCL_MESSAGE(CN_CTLCOLORSTATIC, CNCtlColorStatic, TWMCtlColorStatic)
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  VCL_MESSAGE(WM_MOVE, WMMove, TWMMove)
};

class TVkStaticText : public TVkCustomStaticText {
  VCL_CLASS(TVkStaticText, TVkCustomStaticText)
 public:
  using TVkCustomStaticText::TVkCustomStaticText;
};

}  // namespace VktCtrls
