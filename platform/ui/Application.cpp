#include "platform/ui/Application.h"

#include <unistd.h>

#include <climits>
#include <new>

#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowBackend.h"

namespace vcl {

namespace {

String RunningExecutable() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  return n > 0 ? String(path, static_cast<std::size_t>(n)) : String();
}

TBeepHook& BeepHook() {
  static TBeepHook* hook = new TBeepHook;
  return *hook;
}

}  // namespace

TApplication* Application = TApplication::Create(nullptr);

namespace message_dispatch {
void ReportException(TObject* sender) {
  if (!Application) return;
  try {
    Application->HandleException(sender);
  } catch (const Exception& e) {
    // OnException itself failed: show that failure the plain way.
    Application->ShowException(e);
  } catch (...) {
    // Nothing is left to tell it to.
  }
}
}  // namespace message_dispatch

TApplication::TApplication(TComponent* owner) : TMessageObject(owner), FExeName(RunningExecutable()) {
  FTitle = ChangeFileExt(ExtractFileName(FExeName), "");
  FHandle = AllocateWindowHandle(this);
}

TApplication::~TApplication() {
  vcl::Free(FBackend);
  ReleaseWindowHandle(FHandle);
}

void TApplication::SetMainForm(TComponent* value) {
  if (value == FMainForm) return;
  if (FMainForm) FMainForm->RemoveFreeNotification(this);
  FMainForm = value;
  if (FMainForm) FMainForm->FreeNotification(this);
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FMainForm) FMainForm = nullptr;
}

void TApplication::HandleException(TObject* Sender) {
  const std::exception_ptr current = std::current_exception();
  if (!current) return;
  auto show = [this, Sender](Exception& e) {
    if (OnException)
      OnException(Sender, &e);
    else
      ShowException(e);
  };
  try {
    std::rethrow_exception(current);
  } catch (EAbort&) {
    // Silent by design.
  } catch (Exception& e) {
    show(e);
  } catch (const std::bad_alloc&) {
    EOutOfMemory e("Out of memory");
    show(e);
  } catch (const std::exception& e) {
    Exception wrapped(e.what());
    show(wrapped);
  } catch (...) {
    Exception wrapped("Unknown exception");
    show(wrapped);
  }
}

void TApplication::ShowException(const Exception& E) {
  if (FShowExceptionHook) {
    FShowExceptionHook(E);
    return;
  }
  FShownExceptions.push_back({E.ClassName(), E.Message()});
  // Headless with nobody to answer the box (no dialog hook), a modal box would wait for ever:
  // the record above is all there is then.
  if (!DialogHookInstalled() && !Backend()->IsReal()) return;
  // The character of the key that raised (Enter in a cell) waits in the queue: the box's loop
  // would type it into the control behind the box, which would raise and show the box again.
  TMsg pending;
  while (PeekMessage(pending, 0, WM_CHAR, WM_CHAR, PM_REMOVE)) {
  }
  try {
    MessageBox(E.Message(), FTitle, MB_OK | MB_ICONERROR);
  } catch (const Exception& failed) {
    // The box itself failed (a test's dialog script did not expect it): keep that on record
    // too rather than let it escape the handler of last resort.
    FShownExceptions.push_back({failed.ClassName(), failed.Message()});
  } catch (...) {
    // Nothing is left to tell it to: the record above stays.
  }
}

TShowExceptionHook TApplication::SetShowExceptionHook(TShowExceptionHook hook) {
  std::swap(hook, FShowExceptionHook);
  return hook;
}

Integer TApplication::AddMessagePreprocessor(TMessagePreprocessor preprocessor) {
  const Integer id = FNextPreprocessorId++;
  FPreprocessors.emplace_back(id, std::move(preprocessor));
  return id;
}

void TApplication::RemoveMessagePreprocessor(Integer id) {
  for (auto it = FPreprocessors.begin(); it != FPreprocessors.end(); ++it)
    if (it->first == id) {
      FPreprocessors.erase(it);
      return;
    }
}

bool TApplication::Preprocess(TMsg& msg) {
  if (FPreprocessors.empty()) return false;
  // A copy: a preprocessor may add or remove preprocessors.
  const auto preprocessors = FPreprocessors;
  for (const auto& entry : preprocessors)
    if (entry.second(msg)) return true;
  return false;
}

bool TApplication::ProcessMessage(TMsg& msg) {
  if (!PeekMessage(msg, 0, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    FTerminated = true;
    FExitCode = static_cast<Integer>(msg.wParam);
    return true;
  }
  try {
    bool handled = false;
    if (OnMessage) OnMessage(msg, handled);
    if (!handled && !Preprocess(msg)) DispatchMessage(msg);
  } catch (...) {
    HandleException(this);
  }
  FreeDeferredObjects();
  return true;
}

void TApplication::ProcessMessages() {
  TMsg msg;
  while (ProcessMessage(msg)) {
  }
  FreeDeferredObjects();
}

void TApplication::Idle(const TMsg&) {
  bool done = true;
  if (OnIdle) OnIdle(this, done);
  if (done) WaitMessage();
}

bool TApplication::HandleWaitingMessage() {
  TMsg msg;
  return ProcessMessage(msg);
}

void TApplication::HandleMessage() {
  TMsg msg;
  if (!ProcessMessage(msg)) Idle(msg);
}

TBackend* TApplication::Backend() {
  if (!FBackend) FBackend = CreateChosenBackend();
  return FBackend;
}

void TApplication::SetBackend(TBackend* value) {
  if (value == FBackend) return;
  if (FRunning) {
    vcl::Free(value);  // it was handed over either way
    throw EInvalidOperation("Cannot change the backend while the application runs");
  }
  TBackend* old = FBackend;
  FBackend = value;
  vcl::Free(old);
}

void TApplication::PresentFrame() {
  if (FBackend) FBackend->Present();
}

bool TApplication::SaveScreenshot(const String& fileName) { return Backend()->SaveScreenshot(fileName); }

void TApplication::Run() {
  // A Run inside a handler only loops; the outermost one starts and ends the backend.
  TBackend* backend = Backend();
  const bool outermost = !FRunning;
  if (outermost) {
    backend->BeginRun();
    FRunning = true;
  }
  auto end = Finally([this, backend, outermost] {
    if (!outermost) return;
    FRunning = false;
    backend->EndRun();
  });
  FTerminated = false;
  do {
    try {
      HandleMessage();
    } catch (const ENothingToWaitFor&) {
      throw;  // would otherwise spin here for ever
    } catch (...) {
      HandleException(this);
    }
  } while (!FTerminated);
}

void TApplication::Terminate() { PostQuitMessage(0); }

// ---- Beep ------------------------------------------------------------------------------------

TBeepHook SetBeepHook(TBeepHook hook) {
  std::swap(hook, BeepHook());
  return hook;
}

void Beep() { MessageBeep(0); }

bool MessageBeep(Cardinal type) {
  if (BeepHook()) BeepHook()(type);
  return true;
}

}  // namespace vcl
