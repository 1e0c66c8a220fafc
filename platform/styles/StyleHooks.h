// Style hooks: under a custom style, a hook object per control window sees the control's
// messages before the control does and may paint it in the style, marking a message handled so
// that the control does not process it.
//
// Hook classes are registered per control class with the engine
// (TStyleManager::Engine()->RegisterStyleHook(TButton::StaticClass(), TButtonStyleHook::StaticClass())).
// A control gets the hook of the most recent registration for its class, or else for the
// nearest ancestor class that has one. Hooks are created on the control's first message under
// a custom style and freed with the control, when the style no longer applies, or when their
// registration goes.
//
// A hook handles messages with VCL_MESSAGE handlers like a control (Inherited reaches the base
// hook's handler); a message no handler marks Handled goes on to the control.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/WinControl.h"

namespace vcl {

VCL_EXCEPTION(EStyleEngineException, Exception)

class TStyleHook : public TMessageObject {
  VCL_CLASS(TStyleHook, TMessageObject)
 public:
  // Hook classes are created through their metaclass with the control.
  using TCtorArgs = std::tuple<TWinControl*>;
  explicit TStyleHook(TWinControl* control);

  TWinControl* Control() const { return FControl; }
  // The style services that apply to the control.
  TCustomStyleServices* StyleServices() const { return ::vcl::StyleServices(FControl); }
  bool Handled() const { return FHandled; }
  void SetHandled(bool value) { FHandled = value; }
  // The hook paints the control on WM_PAINT / its background on WM_ERASEBKGND.
  bool OverridePaint() const { return FOverridePaint; }
  void SetOverridePaint(bool value) { FOverridePaint = value; }
  bool OverrideEraseBkgnd() const { return FOverrideEraseBkgnd; }
  void SetOverrideEraseBkgnd(bool value) { FOverrideEraseBkgnd = value; }

  // Runs the hook's handler for the message; true when it marked the message handled.
  bool HandleMessage(TMessage& message);

  // Painting, called by the general WM_PAINT handling with a canvas on the paint DC.
  virtual void PaintBackground(TCanvas* canvas);
  virtual void Paint(TCanvas* canvas);
  // Text in the element's colour (the control's font colour when its StyleElements lack
  // seFont), with the control's font.
  void DrawControlText(TCanvas* canvas, const TThemedElementDetails& details, const String& text, TRect& r,
                       Cardinal flags);

 protected:
  // The control's own processing of the message (without the hook).
  void CallDefaultProc(TMessage& message);
  // The control is under the mouse.
  bool MouseInControl() const;
  // The control's client rectangle.
  TRect ClientRect() const;
  // A canvas on dc with the control's font, for the duration of `paint`.
  void WithCanvas(HDC dc, const std::function<void(TCanvas*)>& paint);
  // The general painting of WM_PAINT: PaintBackground and Paint on the paint DC.
  void PaintMessage(TMessage& message);

  VCL_MESSAGE(WM_PAINT, WMPaint, TMessage)
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TMessage)

 private:
  friend class TCustomStyleEngine;
  TWinControl* FControl;
  bool FHandled = false;
  bool FOverridePaint = false;
  bool FOverrideEraseBkgnd = false;
  TMessage* FDefaultMessage = nullptr;  // the message CallDefaultProc is passing to the control
  Integer FBusy = 0;                    // handlers running
  bool FOrphaned = false;               // dropped by the engine while a handler ran
  bool FControlGone = false;            // ... because the control went
};

using TStyleHookClass = TClass;

// Hooks that repaint the control when the mouse enters or leaves it (hot looks).
class TMouseTrackControlStyleHook : public TStyleHook {
  VCL_CLASS(TMouseTrackControlStyleHook, TStyleHook)
 public:
  explicit TMouseTrackControlStyleHook(TWinControl* control);

 protected:
  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TMessage)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TMessage)
  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)
};

// A push button: the push-button element of its state and the caption.
class TButtonStyleHook : public TMouseTrackControlStyleHook {
  VCL_CLASS(TButtonStyleHook, TMouseTrackControlStyleHook)
 public:
  explicit TButtonStyleHook(TWinControl* control);
  void Paint(TCanvas* canvas) override;
};

// A bitmap button: painted as a push button (its glyph is the control's own business).
class TBitBtnStyleHook : public TButtonStyleHook {
  VCL_CLASS(TBitBtnStyleHook, TButtonStyleHook)
 public:
  explicit TBitBtnStyleHook(TWinControl* control);
};

// A check box: the box of its check state (BM_GETCHECK) and the caption beside it.
class TCheckBoxStyleHook : public TMouseTrackControlStyleHook {
  VCL_CLASS(TCheckBoxStyleHook, TMouseTrackControlStyleHook)
 public:
  explicit TCheckBoxStyleHook(TWinControl* control);
  void Paint(TCanvas* canvas) override;

 protected:
  // The element for a check state (BST_*) in the control's current state.
  virtual TThemedElementDetails BoxDetails(Integer checkState);
};

class TRadioButtonStyleHook : public TCheckBoxStyleHook {
  VCL_CLASS(TRadioButtonStyleHook, TCheckBoxStyleHook)
 public:
  explicit TRadioButtonStyleHook(TWinControl* control);

 protected:
  TThemedElementDetails BoxDetails(Integer checkState) override;
};

// A group box: the frame below the caption's middle and the caption over it.
class TGroupBoxStyleHook : public TStyleHook {
  VCL_CLASS(TGroupBoxStyleHook, TStyleHook)
 public:
  explicit TGroupBoxStyleHook(TWinControl* control);
  void Paint(TCanvas* canvas) override;
};

// A status bar: the pane's fill, the caption, and the size grip in the corner.
class TStatusBarStyleHook : public TStyleHook {
  VCL_CLASS(TStatusBarStyleHook, TStyleHook)
 public:
  explicit TStatusBarStyleHook(TWinControl* control);
  void Paint(TCanvas* canvas) override;
};

// A track bar: the groove and the thumb at the position the control answers (TBM_GETPOS within
// TBM_GETRANGEMIN..TBM_GETRANGEMAX).
class TTrackBarStyleHook : public TStyleHook {
  VCL_CLASS(TTrackBarStyleHook, TStyleHook)
 public:
  explicit TTrackBarStyleHook(TWinControl* control);
  void Paint(TCanvas* canvas) override;
};

// The engine: registrations and the hooks of the control windows.
class TCustomStyleEngine : public TObject {
  VCL_CLASS(TCustomStyleEngine, TObject)
 public:
  TCustomStyleEngine();
  ~TCustomStyleEngine() override;

  // Raises EStyleEngineException when the pair is registered already or a class is not a
  // windowed control class or a style hook class.
  void RegisterStyleHook(TClass controlClass, TStyleHookClass hookClass);
  // Removes the pair (nothing when it is not registered) and frees the hooks it made.
  void UnRegisterStyleHook(TClass controlClass, TStyleHookClass hookClass);
  // The hook classes registered for exactly this control class, oldest first.
  std::vector<TStyleHookClass> RegisteredHooks(TClass controlClass) const;
  // The hook class that applies to a control class (its own latest registration, else its
  // nearest ancestor's); nil when none.
  TStyleHookClass HookClassFor(TClass controlClass) const;

  // The window layer's entry (StyleEngineHandleMessage, installed by StylesUnit.cpp).
  bool HandleMessage(TWinControl* control, TMessage& message);
  // The hook of a control (nil when it has none yet).
  TStyleHook* Hook(TWinControl* control) const;
  Integer HookCount() const { return static_cast<Integer>(FHooks.size()); }

 private:
  class TKeeper;
  void ControlGoing(TComponent* control);
  void FreeHook(TWinControl* control, bool controlGoing);

  std::vector<std::pair<TClass, TStyleHookClass>> FRegistrations;
  std::map<TWinControl*, TStyleHook*> FHooks;
  TKeeper* FKeeper = nullptr;
};

// Lets the style hook of a windowed control (when a custom style applies to it and a hook class
// is registered for its class) see a message before the control. True when the hook handled it:
// the control must then not process it.
bool StyleEngineHandleMessage(TWinControl* control, TMessage& message);

}  // namespace vcl
