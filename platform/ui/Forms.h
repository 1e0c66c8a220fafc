// Forms: top-level windows with a caption bar and frame, shown modeless (Show) or modal
// (ShowModal, a nested message loop that ends when ModalResult turns non-zero), closed through
// CloseQuery/OnClose, and the keyboard work of a dialog (Tab, default and cancel buttons).
//
// Stored forms: T::Create(owner) of a form class other than TForm reads the class's stored
// form and its ancestors' (platform/gfx/ComponentResources.h) before OnCreate, and raises
// EResNotFound when none of them has one. A form built in code is made with
// CreateNew<T>(owner), which reads nothing. The C++ constructors run before the form is read:
// work on the stored components belongs in AfterConstruction (after the inherited one) or
// OnCreate.
#pragma once
#include <functional>
#include <type_traits>

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

namespace vcl {

using TModalResult = Integer;
inline constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                              mrYes = 6, mrNo = 7, mrClose = 8, mrHelp = 9, mrTryAgain = 10, mrContinue = 11,
                              mrAll = 12, mrNoToAll = 13, mrYesToAll = 14;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = Set<TBorderIcon>;
enum TPosition {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
  poMainFormCenter, poOwnerFormCenter
};
enum TPopupMode { pmNone, pmAuto, pmExplicit };
enum TFormStateFlag { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = Set<TFormStateFlag>;

VCL_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)
VCL_ENUM(TBorderIcon, biSystemMenu, biMinimize, biMaximize, biHelp)
VCL_SET(TBorderIcons)
VCL_ENUM(TPosition, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
         poMainFormCenter, poOwnerFormCenter)
VCL_ENUM(TPopupMode, pmNone, pmAuto, pmExplicit)

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

namespace forms_detail {
// CreateNew's request, taken by the next form constructed.
bool TakeCreateNew();
class TCreateNewScope {
 public:
  TCreateNewScope();
  ~TCreateNewScope();
  TCreateNewScope(const TCreateNewScope&) = delete;
  TCreateNewScope& operator=(const TCreateNewScope&) = delete;
};
}  // namespace forms_detail

class TCustomForm : public TCustomControl {
  VCL_CLASS(TCustomForm, TCustomControl)
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;
  void AfterConstruction() override;
  void BeforeDestruction() override;

  // ---- Appearance ------------------------------------------------------------------------------
  // A form's text is the one it holds (GetText is final here): its caption is handed out where
  // it is, and form files, the inspector and undo states read a long one without a copy.
  const String& Caption() const { return FText; }
  TBorderStyle BorderStyle() const { return FFormBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition value) { FPosition = value; }
  TPopupMode PopupMode() const { return FPopupMode; }
  void SetPopupMode(TPopupMode value) { FPopupMode = value; }
  // Scaled forms are designed at PixelsPerInch and brought to the screen's density when first
  // shown.
  bool Scaled() const { return FScaled; }
  void SetScaled(bool value) { FScaled = value; }
  Integer PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(Integer value);
  TMonitor* Monitor() const;
  // Moves the form, keeping its size, so that it lies inside the monitor's work area (nil: the
  // form's monitor); a form larger than the area keeps its top-left corner inside.
  void MakeFullyVisible(TMonitor* monitor = nullptr);

  // ---- Keyboard and focus ----------------------------------------------------------------------
  // The form sees its controls' keys (OnKeyDown, OnKeyPress, OnKeyUp) before they do.
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool value) { FKeyPreview = value; }
  // The control that gets the focus when the form is activated.
  TWinControl* ActiveControl() const { return FActiveControl; }
  // Raises EInvalidOperation for a control of another form or one that cannot take the focus
  // while the form is shown.
  void SetActiveControl(TWinControl* control);
  // True while the form's window is the active window.
  bool Active() const { return FActive; }
  bool SetFocusedControl(TWinControl* control);
  void FocusControl(TWinControl* control);
  // A control of the form hidden, disabled or removed: the form forgets it (and what it holds) as
  // its active control, so that activation never focuses it or a freed control.
  void DefocusControl(TWinControl* control, bool removing);
  bool CanFocus() override;
  void SetFocus() override;
  // Before the window of a top-level form exists, the frame its border style will give is left
  // out already, so that a client size set early holds once the window is there.
  TRect ClientRect() override;

  // ---- Showing and closing ---------------------------------------------------------------------
  // Shows the form and brings it to the front (activating it).
  void Show();
  // Asks CloseQuery, then OnClose decides: hide (the default), free (after the current
  // message), minimize (hides here) or nothing. Inside ShowModal, closing only sets
  // ModalResult to mrCancel; the loop ends the form.
  void Close();
  virtual bool CloseQuery();
  // Frees the form after the messages now waiting (posts CM_RELEASE).
  void Release();
  // Shows the form modal: the other forms are disabled and a nested loop runs until
  // ModalResult is non-zero and OnClose lets the form go. Raises EInvalidOperation for a form
  // that is visible already, disabled or modal. An exception from a handler goes to
  // Application->HandleException and the form stays open.
  virtual TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }
  TFormState FormState() const { return FFormState; }

  // ---- Events ----------------------------------------------------------------------------------
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  // Asked first for help while the form is active (Application->HelpContext).
  THelpEvent OnHelp;
  // The user ended moving or sizing the form by its frame. Not published (no form file holds
  // it): the design host hears through it that a designed form was moved or sized.
  TNotifyEvent OnSizeMoveEnd;

 protected:
  String GetText() final { return FText; }
  virtual void DoCreate();
  virtual void DoDestroy();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& action);
  virtual void Activate();
  virtual void Deactivate();
  void Paint() override;
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  bool CanShowWithoutParent() const override { return true; }
  void Notification(TComponent* component, TOperation operation) override;
  // Ends a modal loop: OnClose decides whether the form goes (the loop then hides it) or
  // ModalResult is reset.
  void CloseModal();
  // Places the form by Position (the first time it is shown).
  void ApplyPosition();

  // True for a form made by CreateNew: it reads no stored form. Forms of the platform that are
  // always built in code set it in their constructor.
  bool FCreatedNew = forms_detail::TakeCreateNew();

  VCL_MESSAGE(WM_CLOSE, WMClose, TWMClose)
  VCL_MESSAGE(WM_ACTIVATE, WMActivate, TWMActivate)
  VCL_MESSAGE(WM_SYSCOMMAND, WMSysCommand, TWMSysCommand)
  // A press on the close box closes the form; a second press soon after the first (a form that
  // refused to close, clicked again) arrives as a double click and asks again.
  VCL_MESSAGE(WM_NCLBUTTONDOWN, WMNCLButtonDown, TWMMouse)
  VCL_MESSAGE_ENTRY(WM_NCLBUTTONDBLCLK, WMNCLButtonDown, TWMMouse)
  VCL_MESSAGE(WM_NCPAINT, WMNCPaint, TWMNCPaint)
  VCL_MESSAGE(CM_RELEASE, CMRelease, TMessage)
  VCL_MESSAGE(CM_DIALOGKEY, CMDialogKey, TCMDialogKey)
  VCL_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged, TMessage)
  VCL_MESSAGE(CM_FOCUSCHANGED, CMFocusChanged, TCMFocusChanged)
  VCL_MESSAGE(WM_GETMINMAXINFO, WMGetMinMaxInfo, TMessage)
  VCL_MESSAGE(WM_EXITSIZEMOVE, WMExitSizeMove, TMessage)

 private:
  // Reads the stored forms of the class (unless made by CreateNew or a plain TForm).
  void ReadStoredForm();
  // The key preview step of the message loop (installed with the first form).
  static bool PreviewKey(TMsg& msg);
  static void InstallKeyPreview();

  TBorderStyle FFormBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TPosition FPosition = poDesigned;
  TPopupMode FPopupMode = pmNone;
  bool FScaled = true;
  Integer FPixelsPerInch = 96;
  bool FKeyPreview = false;
  TWinControl* FActiveControl = nullptr;
  bool FActive = false;
  TModalResult FModalResult = mrNone;
  TFormState FFormState{fsCreating};
  bool FPositioned = false;
};

class TForm : public TCustomForm {
  VCL_CLASS(TForm, TCustomForm)
 public:
  explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

// A form of class T built in code: created without reading a stored form.
template <class T>
T* CreateNew(TComponent* owner) {
  static_assert(std::is_base_of_v<TCustomForm, T>, "CreateNew makes forms");
  forms_detail::TCreateNewScope scope;
  return T::Create(owner);
}

// The window a control floats in (its FloatingDockSiteClass, see TControl::ManualFloat): a
// sizeable tool window built in code that holds its dock client, hides when closed (the client
// stays docked in it, to be shown again) and frees itself, after the current message, when its
// last dock client leaves it or is freed.
class TCustomDockForm : public TCustomForm {
  VCL_CLASS(TCustomDockForm, TCustomForm)
 public:
  explicit TCustomDockForm(TComponent* owner);

 protected:
  VCL_MESSAGE(CM_CONTROLLISTCHANGE, CMControlListChange, TMessage)
};

// The form a control sits on (nil when its top-most parent is not a form).
TCustomForm* ParentFormOf(TControl* control);

// Runs whenever a modal loop has handled every waiting message and would wait; tests answer
// modal forms here as a user would (Input clicks and keys). Returns the previous hook.
using TModalIdleHook = std::function<void(TCustomForm* form)>;
TModalIdleHook SetModalIdleHook(TModalIdleHook hook);

}  // namespace vcl
