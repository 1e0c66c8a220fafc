// Hints: the hint window, the hint record the controls may change, the custom hint (title,
// description and image) and the application's hint manager.
//
// The manager follows the mouse. When it rests on a control whose ShowHint is on, the control
// is asked for the pause (CM_HINTSHOWPAUSE: the application's HintPause, or HintShortPause while
// a hint was just showing); when the pause is over it is asked with CM_HINTSHOW and a THintInfo
// it may change (text, position, window class, cursor rectangle, hide timeout); a Result of 1
// suppresses the hint. Then Application->OnShowHint may change or cancel it, a window of
// HintWindowClass measures the text (CalcHintRect) and shows at HintPos. It hides after
// HideTimeout (MaxInt: never), and the control is asked again once the mouse leaves CursorRect.
// Clicks, keys and the wheel cancel the hint. Timers run on the one clock (Timers.h).
#pragma once
#include <memory>

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

namespace vcl {

class THintWindow;

struct THintInfo {
  TControl* HintControl = nullptr;
  TClass HintWindowClass = nullptr;  // a THintWindow class
  TPoint HintPos;                    // screen coordinates of the window's top-left corner
  Integer HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  TRect CursorRect;                  // HintControl's client coordinates
  TPoint CursorPos;                  // HintControl's client coordinates
  Integer ReshowTimeout = 0;         // > 0: ask again after this many ms
  Integer HideTimeout = 0;           // ms; MaxInt or <= 0: stays until the mouse moves on
  String HintStr;
  void* HintData = nullptr;
};

// The text before the first "|" and the text after it.
String GetShortHint(const String& hint);
String GetLongHint(const String& hint);

// A borderless top-most window that shows a hint without taking activation.
class THintWindow : public TCustomControl {
  VCL_CLASS(THintWindow, TCustomControl)
 public:
  explicit THintWindow(TComponent* owner);
  // The window's size for the text (wrapped at maxWidth) at (0, 0).
  virtual TRect CalcHintRect(Integer maxWidth, const String& hint, void* data);
  // Shows the window with the text at a screen rectangle.
  virtual void ActivateHint(const TRect& rect, const String& hint);
  virtual void ActivateHintData(const TRect& rect, const String& hint, void* data);
  // Hides the window.
  void ReleaseHandle();
  bool IsHintShowing() const { return Visible(); }

 protected:
  void Paint() override;
  void CreateParams(TCreateParams& params) override;
  bool CanShowWithoutParent() const override { return true; }
  VCL_MESSAGE(WM_NCHITTEST, WMNCHitTest, TWMNCHitTest)
};

// A hint with a title, a description and an image, shown by a program (or for controls whose
// CustomHint it is) in a hint window of its own.
class TCustomHint : public TComponent {
  VCL_CLASS(TCustomHint, TComponent)
 public:
  explicit TCustomHint(TComponent* owner);
  ~TCustomHint() override;
  const String& Title() const { return FTitle; }
  void SetTitle(const String& value) { FTitle = value; }
  const String& Description() const { return FDescription; }
  void SetDescription(const String& value) { FDescription = value; }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer value) { FImageIndex = value; }
  TComponent* Images() const { return FImages; }
  void SetImages(TComponent* value);
  // Shows below a screen point, over a screen rectangle's bottom edge, or below a control.
  virtual void ShowHint(TPoint screenPoint);
  virtual void ShowHint(const TRect& screenRect);
  virtual void ShowHint(TControl* control);
  virtual void HideHint();
  bool ShowingHint() const;
  // The text the window shows: the title, and the description on the next line.
  String HintText() const;
  THintWindow* HintWindow() const { return FWindow; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  String FTitle;
  String FDescription;
  Integer FImageIndex = -1;
  TComponent* FImages = nullptr;
  THintWindow* FWindow = nullptr;
};

// The class of the windows the manager makes when a control does not pick one.
extern TClass HintWindowClass;

// The application's hint manager.
class THintManager {
 public:
  // Starts following the mouse (once; forms do it when created).
  static void Install();
  // Hides the hint and forgets the control.
  static void CancelHint();
  // Hides the hint window, keeping the control (as the hide timeout does).
  static void HideHint();
  // The control under the mouse that hints are asked from (nil when none).
  static TControl* HintControl();
  // The window showing the hint (nil when none shows).
  static THintWindow* ActiveHintWindow();
  // The last record the manager used (after CM_HINTSHOW and OnShowHint).
  static const THintInfo& LastHintInfo();
  // The mouse moved to a screen point (the installed step calls it for every mouse move).
  static void MouseMoved(TPoint screenPoint);
};

}  // namespace vcl
