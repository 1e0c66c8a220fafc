// Push buttons and the base of every button-like control.
//
// TButtonControl plays the part of the system's button window: it tracks the mouse and the
// Space key, keeps the check and pushed states (BM_GETCHECK/BM_SETCHECK/BM_GETSTATE/BM_SETSTATE),
// paints itself (owner-drawn buttons through WM_DRAWITEM, reflected back as CN_DRAWITEM; check
// boxes and radio buttons ask their colours with WM_CTLCOLORSTATIC, reflected as
// CN_CTLCOLORSTATIC) and tells its parent about clicks with WM_COMMAND (reflected as
// CN_COMMAND). Descendants react to the reflected messages, as on the platform.
#pragma once
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

namespace vcl {

// Button kinds of the window style (the low four bits) and the other button styles.
inline constexpr Cardinal BS_PUSHBUTTON = 0, BS_DEFPUSHBUTTON = 1, BS_CHECKBOX = 2, BS_AUTOCHECKBOX = 3,
                          BS_RADIOBUTTON = 4, BS_3STATE = 5, BS_AUTO3STATE = 6, BS_GROUPBOX = 7,
                          BS_USERBUTTON = 8, BS_AUTORADIOBUTTON = 9, BS_OWNERDRAW = 11, BS_TYPEMASK = 0xF,
                          BS_LEFTTEXT = 0x20, BS_MULTILINE = 0x2000, BS_NOTIFY = 0x4000;

class TButtonControl : public TWinControl {
  VCL_CLASS(TButtonControl, TWinControl)
 public:
  explicit TButtonControl(TComponent* owner);

  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);

  // What the button window shows: BST_* check state and whether it is pushed in.
  Integer CheckState() const { return FCheckState; }
  bool Pushed() const { return FPushed; }
  bool Hot() const { return FHot; }

 protected:
  // Set while the control changes its own check state (no click then).
  bool ClicksDisabled() const { return FClicksDisabled; }
  void SetClicksDisabled(bool value) { FClicksDisabled = value; }
  virtual bool GetChecked() { return false; }
  virtual void SetChecked(bool) {}
  // Also follows the action's check state (which is no click).
  void ActionChange(TBasicAction* sender, bool checkDefaults) override;

  void CreateParams(TCreateParams& params) override;
  void DefaultHandler(TMessage& message) override;

  // The button window's own look, by its kind; the classic, themed and styled forms.
  void DrawButtonWindow(HDC dc);
  void DrawPushButton(HDC dc, Cardinal style);
  void DrawCheckButton(HDC dc, Cardinal style);
  void DrawOwnerButton(HDC dc);
  // Paints at once into the window (the platform's buttons do so on a state change).
  void PaintNow();

  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TCMMouseEnter)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
  // A themed button that shows its parent's background (csParentBackground) has the parent
  // paint behind it, so that a gradient or picture of the parent runs on behind box and text.
  VCL_MESSAGE(CN_CTLCOLORSTATIC, CNCtlColorStatic, TWMCtlColorStatic)

 private:
  Cardinal ButtonKind();
  void Notify(Word code);
  void MouseDownTracking(const TMessage& message, bool isDouble);
  void SetPushedState(bool value);

  bool FWordWrap = false;
  bool FClicksDisabled = false;
  Integer FCheckState = BST_UNCHECKED;
  bool FPushed = false;
  bool FTracking = false;
  bool FSpaceDown = false;
  bool FHot = false;
};

class TButton : public TButtonControl {
  VCL_CLASS(TButton, TButtonControl)
 public:
  explicit TButton(TComponent* owner);

  // Enter clicks the default button (the focused button while one has the focus); Esc clicks
  // the cancel button.
  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }
  // The result the button gives its form when clicked (mrNone: none).
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }
  // True while Enter would click this button.
  bool Active() const { return FActive; }

  void Click() override;

 protected:
  // Shows the button as the default one or not (BM_SETSTYLE).
  virtual void SetButtonStyle(bool isDefault);
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

  VCL_MESSAGE(CM_DIALOGKEY, CMDialogKey, TCMDialogKey)
  VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar, TCMDialogChar)
  VCL_MESSAGE(CM_FOCUSCHANGED, CMFocusChanged, TCMFocusChanged)
  VCL_MESSAGE(CN_COMMAND, CNCommand, TWMCommand)

 private:
  bool FDefault = false;
  bool FCancel = false;
  bool FActive = false;
  TModalResult FModalResult = mrNone;
};

}  // namespace vcl
