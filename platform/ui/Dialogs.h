// Message boxes and the common dialogs, all through one dialog service.
//
// Without a hook, each dialog is a modal form of our own built in code (keyboard and mouse
// work as in any form). With a hook installed (SetDialogHook, or a TDialogScript in tests), no
// form is shown: the hook reads what is asked and gives the answer.
#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "platform/rtl/StringList.h"
#include "platform/ui/Forms.h"

namespace vcl {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,
                  mbClose };
using TMsgDlgButtons = Set<TMsgDlgBtn>;
VCL_ENUM(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)
VCL_ENUM(TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,
         mbClose)
VCL_SET(TMsgDlgButtons)

// The modal result a message-dialog button gives.
TModalResult ModalResultOf(TMsgDlgBtn button);
// The caption of a button ("&Yes", "OK", ...) and of a dialog type ("Confirm", ...).
String ButtonCaption(TMsgDlgBtn button);
String DialogTypeCaption(TMsgDlgType type);

// MessageBox flags and answers (the platform's values).
inline constexpr Cardinal MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
                          MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
                          MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40, MB_DEFBUTTON1 = 0x0,
                          MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200;
inline constexpr Integer IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// Shows a message with the given buttons; returns the modal result of the button chosen
// (mrCancel when the dialog was closed another way). Without a default button, the first of
// OK, Yes is the default (else the first button); Esc chooses Cancel, else No, else OK.
// An empty button set raises EInvalidOperation.
Integer MessageDlg(const String& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, Integer helpCtx);
Integer MessageDlg(const String& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, Integer helpCtx,
                   TMsgDlgBtn defaultButton);
// A message with an OK button and the application's title.
void ShowMessage(const String& msg);
// The platform's message box: answers IDOK, IDCANCEL, IDYES, ...; unknown button flags raise
// EInvalidOperation.
Integer MessageBox(const String& text, const String& caption, Cardinal flags);

// ---- The dialog service ------------------------------------------------------------------------

enum TDialogKind { dkMessage, dkOpen, dkSave, dkColor, dkFont };

// What a dialog asks; the hook (or the form) fills in the answer fields.
struct TDialogCall {
  TDialogKind Kind = dkMessage;
  String Caption;
  // dkMessage
  String Text;
  TMsgDlgType DlgType = mtInformation;
  TMsgDlgButtons Buttons;
  TMsgDlgBtn DefaultButton = mbOK;
  Integer HelpContext = 0;
  // dkOpen, dkSave: in and out
  String FileName;
  String Filter;
  Integer FilterIndex = 1;
  String InitialDir;
  String DefaultExt;
  // dkColor: in and out
  TColor Color = clBlack;
  // dkColor: the dialog's custom colours ("ColorA=FFFFFF" lines), in and out; nil for none
  TStrings* CustomColors = nullptr;
  // dkFont: the font shown; the answer is assigned to it
  TFont* Font = nullptr;
  // The answer: a modal result (mrOk/mrCancel for the common dialogs).
  TModalResult Result = mrNone;
};

// Answers dialogs instead of showing forms. Returns the previous hook.
using TDialogHook = std::function<void(TDialogCall& call)>;
TDialogHook SetDialogHook(TDialogHook hook);
// True while a hook answers the dialogs.
bool DialogHookInstalled();
// Asks the hook, or shows the built-in form for the call, and returns call.Result.
TModalResult RunDialog(TDialogCall& call);

// The form that shows calls of a kind when no hook answers them. A module above this one puts
// in a fuller form at unit initialization (the controls module: the file dialogs with folders,
// filter and recent folders); an empty form brings the built-in one back. Returns the previous.
using TDialogForm = std::function<TModalResult(TDialogCall& call)>;
TDialogForm SetDialogForm(TDialogKind kind, TDialogForm form);

// The folders of the file dialogs confirmed lately, the most recent first (at most
// cRecentFolderCount); the file dialogs offer them. A program may add its own (the design host
// adds the folders of its recent files).
inline constexpr size_t cRecentFolderCount = 8;
const std::vector<String>& RecentFolders();
void AddRecentFolder(const String& folder);

// Scripted answers for tests: installs itself as the dialog hook for its lifetime and answers the
// calls in order, checking the text when told to. A dialog nobody scripted, or a text that
// differs, raises EInvalidOperation naming the text, so a test fails plainly.
class TDialogScript {
 public:
  TDialogScript();
  ~TDialogScript();
  TDialogScript(const TDialogScript&) = delete;
  TDialogScript& operator=(const TDialogScript&) = delete;

  // The next message must read text exactly; it is answered with result.
  TDialogScript& ExpectMessage(const String& text, TModalResult result);
  // The next dialog, whatever it asks, is answered with result.
  TDialogScript& Answer(TModalResult result);
  // The next file dialog confirms this file name.
  TDialogScript& AnswerFile(const String& fileName);
  // The next colour dialog confirms this colour.
  TDialogScript& AnswerColor(TColor color);
  // The next font dialog confirms a font with this name and size.
  TDialogScript& AnswerFont(const String& name, Integer size);

  const std::vector<TDialogCall>& Calls() const { return FCalls; }
  bool Done() const { return FSteps.empty(); }

 private:
  struct Step {
    bool CheckText = false;
    String Text;
    TModalResult Result = mrOk;
    std::function<void(TDialogCall&)> Fill;
  };
  void Run(TDialogCall& call);

  std::deque<Step> FSteps;
  std::vector<TDialogCall> FCalls;
  TDialogHook FOld;
};

// ---- Common dialogs ------------------------------------------------------------------------------

enum TOpenOption {
  ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate, ofAllowMultiSelect,
  ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn,
  ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks,
  ofEnableIncludeNotify, ofEnableSizing, ofDontAddToRecent, ofForceShowHidden
};
using TOpenOptions = Set<TOpenOption>;
enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = Set<TColorDialogOption>;

class TCommonDialog : public TComponent {
  VCL_CLASS(TCommonDialog, TComponent)
 public:
  explicit TCommonDialog(TComponent* owner) : TComponent(owner) {}
  // Shows the dialog; true when the user confirmed it.
  virtual bool Execute() = 0;
  Integer HelpContext() const { return FHelpContext; }
  void SetHelpContext(Integer value) { FHelpContext = value; }
  TNotifyEvent OnShow;
  TNotifyEvent OnClose;

 protected:
  bool Run(TDialogCall& call);

 private:
  Integer FHelpContext = 0;
};

class TOpenDialog : public TCommonDialog {
  VCL_CLASS(TOpenDialog, TCommonDialog)
 public:
  explicit TOpenDialog(TComponent* owner) : TCommonDialog(owner) {}
  const String& Title() const { return FTitle; }
  void SetTitle(const String& value) { FTitle = value; }
  // Without a dot ("csv"); added to a confirmed name that has no extension.
  const String& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const String& value);
  // "Text files|*.txt|All files|*.*"
  const String& Filter() const { return FFilter; }
  void SetFilter(const String& value) { FFilter = value; }
  Integer FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(Integer value) { FFilterIndex = value; }
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& value) { FFileName = value; }
  const String& InitialDir() const { return FInitialDir; }
  void SetInitialDir(const String& value) { FInitialDir = value; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions value) { FOptions = value; }
  bool Execute() override;

 protected:
  virtual TDialogKind Kind() const { return dkOpen; }
  // True when the name passes the options' checks (existing file, existing folder).
  virtual bool Acceptable(const String& fileName) const;

 private:
  String FTitle;
  String FDefaultExt;
  String FFilter;
  Integer FFilterIndex = 1;
  String FFileName;
  String FInitialDir;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
};

class TSaveDialog : public TOpenDialog {
  VCL_CLASS(TSaveDialog, TOpenDialog)
 public:
  explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) {}

 protected:
  TDialogKind Kind() const override { return dkSave; }
  bool Acceptable(const String& fileName) const override;
};

class TColorDialog : public TCommonDialog {
  VCL_CLASS(TColorDialog, TCommonDialog)
 public:
  explicit TColorDialog(TComponent* owner);
  ~TColorDialog() override;
  TColor Color() const { return FColor; }
  void SetColor(TColor value) { FColor = value; }
  // "ColorA=808080" lines (A to P).
  TStrings* CustomColors() const { return FCustomColors; }
  void SetCustomColors(TStrings* value) { FCustomColors->Assign(value); }
  TColorDialogOptions Options() const { return FOptions; }
  void SetOptions(TColorDialogOptions value) { FOptions = value; }
  bool Execute() override;

 private:
  TColor FColor = clBlack;
  TStringList* FCustomColors;
  TColorDialogOptions FOptions;
};

class TFontDialog : public TCommonDialog {
  VCL_CLASS(TFontDialog, TCommonDialog)
 public:
  explicit TFontDialog(TComponent* owner);
  ~TFontDialog() override;
  TFont* Font() const { return FFont; }
  void SetFont(TFont* value) { FFont->Assign(value); }
  bool Execute() override;

 private:
  TFont* FFont;
};

}  // namespace vcl
