// Unit VktCtrls, style hooks: under a custom style the pack's controls keep their own painting
// where it matters (owner-drawn buttons, group boxes), and controls inside the pack's
// double-buffered panels and group boxes show their parent's gradient or style background.
// The hooks are registered for the pack's classes and, once, for the platform's plain button,
// bitmap button, check box, radio button, static text and track bar.
#pragma once
#include "platform/stdctrls/StdCtrlsStyleHooks.h"
#include "platform/styles/StyleHooks.h"

namespace VktCtrls {
using namespace vcl;

class TVkButtonStyleHook : public TButtonStyleHook {
  VCL_CLASS(TVkButtonStyleHook, TButtonStyleHook)
 public:
  explicit TVkButtonStyleHook(TWinControl* control) : TButtonStyleHook(control) {}
  void PaintBackground(TCanvas* canvas) override;

 protected:
  // An owner-drawn button paints itself.
  VCL_MESSAGE(WM_PAINT, WMPaint, TMessage)
};

class TVkBitBtnStyleHook : public TBitBtnStyleHook {
  VCL_CLASS(TVkBitBtnStyleHook, TBitBtnStyleHook)
 public:
  explicit TVkBitBtnStyleHook(TWinControl* control) : TBitBtnStyleHook(control) {}
  void PaintBackground(TCanvas* canvas) override;

 protected:
  VCL_MESSAGE(WM_PAINT, WMPaint, TMessage)
};

class TVkCheckBoxStyleHook : public TCheckBoxStyleHook {
  VCL_CLASS(TVkCheckBoxStyleHook, TCheckBoxStyleHook)
 public:
  explicit TVkCheckBoxStyleHook(TWinControl* control) : TCheckBoxStyleHook(control) {}
  void PaintBackground(TCanvas* canvas) override;
};

class TVkRadioButtonStyleHook : public TRadioButtonStyleHook {
  VCL_CLASS(TVkRadioButtonStyleHook, TRadioButtonStyleHook)
 public:
  explicit TVkRadioButtonStyleHook(TWinControl* control) : TRadioButtonStyleHook(control) {}
  void PaintBackground(TCanvas* canvas) override;
};

class TVkStaticTextStyleHook : public TStaticTextStyleHook {
  VCL_CLASS(TVkStaticTextStyleHook, TStaticTextStyleHook)
 public:
  explicit TVkStaticTextStyleHook(TWinControl* control) : TStaticTextStyleHook(control) {}
  void Paint(TCanvas* canvas) override;
};

// Leaves erasing and painting to the group box, whose own handlers know the style.
class TVkGroupBoxStyleHook : public TGroupBoxStyleHook {
  VCL_CLASS(TVkGroupBoxStyleHook, TGroupBoxStyleHook)
 public:
  explicit TVkGroupBoxStyleHook(TWinControl* control) : TGroupBoxStyleHook(control) {}

 protected:
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TMessage)
  VCL_MESSAGE(WM_PAINT, WMPaint, TMessage)
};

// Also paints the status bar's child controls (the pack's status bar accepts controls).
class TVkStatusBarStyleHook : public TStatusBarStyleHook {
  VCL_CLASS(TVkStatusBarStyleHook, TStatusBarStyleHook)
 public:
  explicit TVkStatusBarStyleHook(TWinControl* control) : TStatusBarStyleHook(control) {}
  void Paint(TCanvas* canvas) override;
};

class TVkTrackBarStyleHook : public TTrackBarStyleHook {
  VCL_CLASS(TVkTrackBarStyleHook, TTrackBarStyleHook)
 public:
  explicit TVkTrackBarStyleHook(TWinControl* control) : TTrackBarStyleHook(control) {}
  void PaintBackground(TCanvas* canvas) override;
};

// Whether the control shows its parent's background under a style: the style is active, and
// the parent is one of the pack's double-buffered panels or group boxes.
bool ParentTakesBackground(TStyleHook* hook);

// The class constructors and destructors of the pack's styled classes. Each class counts: the
// first construction registers its hook, the matching last destruction unregisters it; the
// panel's and the group box's also register the platform classes' hooks, once. They run with
// the unit's initialization and finalization (vcl::InitializeUnits / FinalizeUnits).
void ConstructStyleHookClasses();
void DestructStyleHookClasses();
// The platform classes carry the pack's hooks.
bool PlatformStyleHooksRegistered();

}  // namespace VktCtrls
