// TApplication: the message loop, the exception handler of last resort, application-wide
// settings; and the beep service.
#pragma once
#include <functional>
#include <vector>

#include "platform/ui/MessageQueue.h"

namespace vcl {

class TBackend;

using TExceptionEvent = TEvent<void(TObject* Sender, Exception* E)>;
using TMessageEvent = TEvent<void(TMsg& Msg, bool& Handled)>;
using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;
using TShowHintEvent = TEvent<void(String& HintStr, bool& CanShow, THintInfo& HintInfo)>;
// Command: HELP_CONTEXT or HELP_KEY (Help.h); CallHelp false keeps the request from the help
// viewer; the answer is what HelpContext or HelpKeyword return then.
using THelpEvent = TEvent<bool(Word Command, NativeInt Data, bool& CallHelp)>;

// An exception as it was shown to the user.
struct TShownException {
  String ClassName;
  String Message;
};
// Shows an exception to the user in place of the application's error box.
using TShowExceptionHook = std::function<void(const Exception& e)>;
// Looks at a message before it is dispatched; true = handled, do not dispatch.
using TMessagePreprocessor = std::function<bool(TMsg& msg)>;

class TApplication : public TMessageObject {
  VCL_CLASS(TApplication, TMessageObject)
 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  // The application's hidden window (messages posted to the application go there).
  HWND Handle() const { return FHandle; }

  // The program file; defaults to the running executable's path.
  const String& ExeName() const { return FExeName; }
  void SetExeName(const String& value) { FExeName = value; }
  // Defaults to the executable's name without its extension.
  const String& Title() const { return FTitle; }
  void SetTitle(const String& value) { FTitle = value; }
  // The main form (nil when none; cleared when it is freed).
  TComponent* MainForm() const { return FMainForm; }
  void SetMainForm(TComponent* value);

  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value) { FShowHint = value; }
  Integer HintPause() const { return FHintPause; }
  void SetHintPause(Integer value) { FHintPause = value; }
  Integer HintShortPause() const { return FHintShortPause; }
  void SetHintShortPause(Integer value) { FHintShortPause = value; }
  Integer HintHidePause() const { return FHintHidePause; }
  void SetHintHidePause(Integer value) { FHintHidePause = value; }

  // Call from a catch block: the exception being handled goes to OnException when assigned,
  // else to ShowException; EAbort is silent. Outside a catch block it does nothing.
  void HandleException(TObject* Sender);
  // Shows the exception through the show hook when one is set; else records it
  // (ShownExceptions) and shows the error box: its message, the error icon, OK, with the
  // application's title. The box goes through the dialog service, so a dialog hook or a test's
  // script answers it; headless with no dialog hook nobody could answer it: the record is all.
  virtual void ShowException(const Exception& E);
  TShowExceptionHook SetShowExceptionHook(TShowExceptionHook hook);  // returns the old one
  const std::vector<TShownException>& ShownExceptions() const { return FShownExceptions; }
  void ClearShownExceptions() { FShownExceptions.clear(); }

  // Handles every message waiting now (and those posted meanwhile), then frees deferred
  // objects. Re-entrant: a handler may call it.
  void ProcessMessages();
  // Handles one message, or idles (OnIdle, then WaitMessage) when there is none.
  void HandleMessage();
  // Handles one message waiting now; false when none waits (nothing idles, nothing waits).
  bool HandleWaitingMessage();
  // Handles messages until the loop takes a WM_QUIT, on the backend (chosen now when none was
  // set): in a real window the forms are freed when the loop ends.
  void Run();
  // The window system Run drives (WindowBackend.h); chosen on first use. Owned.
  TBackend* Backend();
  // Takes ownership; the old backend is freed (nil: choose again on next use). Raises
  // EInvalidOperation while Run is running (the value given is freed then).
  void SetBackend(TBackend* value);
  // Brings the screen up to date with the desktop now, before work that holds the loop: what
  // closed (a menu) is gone from the screen while the work runs. Nothing before a backend was
  // chosen.
  void PresentFrame();
  // Saves what the screen shows as PNG (see vcl::SaveScreenshot); false when it cannot be written.
  bool SaveScreenshot(const String& fileName);
  // Posts the quit; Terminated turns true when the loop takes it.
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // The exit code of the last quit taken.
  Integer ExitCode() const { return FExitCode; }

  // Help on a context number or a keyword (Help.h): the active form's OnHelp, else the
  // application's, may answer; unless it clears CallHelp the help viewer shows the topic, and
  // without a viewer or a topic the user is told that no help is available. True when a topic
  // was shown or a handler answered true.
  bool HelpContext(Integer context);
  bool HelpKeyword(const String& keyword);

  Integer AddMessagePreprocessor(TMessagePreprocessor preprocessor);
  void RemoveMessagePreprocessor(Integer id);

  TExceptionEvent OnException;
  TMessageEvent OnMessage;
  TIdleEvent OnIdle;
  TShowHintEvent OnShowHint;
  THelpEvent OnHelp;

 protected:
  // Takes and handles one message; false when there was none.
  bool ProcessMessage(TMsg& msg);
  void Idle(const TMsg& msg);
  void Notification(TComponent* component, TOperation operation) override;

 private:
  bool Preprocess(TMsg& msg);
  bool InvokeHelp(Word command, NativeInt data, Integer context, const String& keyword);

  HWND FHandle = 0;
  String FExeName;
  String FTitle;
  TComponent* FMainForm = nullptr;
  bool FShowHint = true;
  Integer FHintPause = 500;
  Integer FHintShortPause = 50;
  Integer FHintHidePause = 2500;
  bool FTerminated = false;
  Integer FExitCode = 0;
  TBackend* FBackend = nullptr;
  bool FRunning = false;
  TShowExceptionHook FShowExceptionHook;
  std::vector<TShownException> FShownExceptions;
  std::vector<std::pair<Integer, TMessagePreprocessor>> FPreprocessors;
  Integer FNextPreprocessorId = 1;
};

// The process's application object.
extern TApplication* Application;

// ---- Beep ------------------------------------------------------------------------------------
// Sounds go through a hook so they can be observed; without one they are silent.
using TBeepHook = std::function<void(Cardinal type)>;
TBeepHook SetBeepHook(TBeepHook hook);  // returns the old one
// MessageBeep(0).
void Beep();
bool MessageBeep(Cardinal type);

}  // namespace vcl
