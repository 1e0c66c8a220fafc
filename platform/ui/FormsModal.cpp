// The modal loop of TCustomForm.
#include <vector>

#include "platform/ui/Forms.h"

namespace vcl {

namespace {
TModalIdleHook& ModalIdleHook() {
  static TModalIdleHook hook;
  return hook;
}

bool MessageWaiting() {
  TMsg msg;
  return PeekMessage(msg, 0, 0, 0, PM_NOREMOVE);
}

// Disables every enabled, visible top-level window but one; gives back what it disabled.
std::vector<HWND> DisableOtherWindows(HWND keep) {
  std::vector<HWND> disabled;
  for (HWND w : ChildWindows(0))
    if (w != keep && IsWindowVisible(w) && IsWindowEnabled(w)) {
      EnableWindow(w, false);
      disabled.push_back(w);
    }
  return disabled;
}
}  // namespace

TModalIdleHook SetModalIdleHook(TModalIdleHook hook) {
  TModalIdleHook old = std::move(ModalIdleHook());
  ModalIdleHook() = std::move(hook);
  return old;
}

void TCustomForm::CloseModal() {
  try {
    TCloseAction action = caNone;
    if (CloseQuery()) {
      action = caHide;
      DoClose(action);
    }
    if (action == caNone) FModalResult = mrNone;
    else if (action == caFree) Release();
  } catch (...) {
    // The form stays open and usable; the user sees what went wrong.
    FModalResult = mrNone;
    if (Application) Application->HandleException(this);
  }
}

TModalResult TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || FFormState.Contains(fsModal))
    throw EInvalidOperation("Cannot make a visible window modal");
  if (!Application) throw EInvalidOperation("ShowModal needs the application object");
  if (GetCapture()) SendMessage(GetCapture(), WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  auto alive = AliveToken();
  // A quit taken before (a program asking questions while it shuts down) does not end the loop.
  const bool terminatedBefore = Application->Terminated();
  const HWND activeBefore = GetActiveWindow();
  FFormState.Include(fsModal);
  FModalResult = mrNone;
  std::vector<HWND> disabled = DisableOtherWindows(HandleAllocated() ? Handle() : 0);
  auto restore = Finally([&] {
    for (HWND w : disabled)
      if (IsWindow(w)) EnableWindow(w, true);
    if (*alive) {
      FFormState.Exclude(fsModal);
      try {
        if (Visible()) Hide();
      } catch (...) {
        Application->HandleException(this);
      }
    }
    if (activeBefore && IsWindow(activeBefore) && IsWindowVisible(activeBefore)) SetActiveWindow(activeBefore);
  });
  Show();
  // The hook may be asked again while it keeps the form busy without answering; after this
  // many idle rounds without an answer the loop waits as usual (or raises when nothing can come).
  constexpr Integer MaxIdleRounds = 100;
  Integer idleRounds = 0;
  for (;;) {
    if (!*alive) return mrCancel;  // freed by a handler while modal
    if (FModalResult == mrNone && ModalIdleHook() && idleRounds < MaxIdleRounds && !MessageWaiting()) {
      ++idleRounds;
      TModalIdleHook hook = ModalIdleHook();  // a copy: the hook may replace itself
      hook(this);
    } else if (FModalResult == mrNone) {
      Application->HandleMessage();
    }
    if (!*alive) return mrCancel;
    if (Application->Terminated() && !terminatedBefore) FModalResult = mrCancel;
    else if (FModalResult != mrNone) {
      CloseModal();
      idleRounds = 0;  // the user answered; a refused answer lets the script go on
    }
    if (!*alive) return mrCancel;
    if (FModalResult != mrNone) break;
  }
  return FModalResult;
}

}  // namespace vcl
