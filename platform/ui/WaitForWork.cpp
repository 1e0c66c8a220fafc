#include "platform/ui/WaitForWork.h"

#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageNumbers.h"

namespace vcl {

namespace {

// How long the loop waits for the window's events before it looks at the work again.
constexpr Cardinal LookEveryMs = 20;

bool IsInput(Cardinal message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

}  // namespace

bool WaitForWork(const std::function<bool()>& done, const std::function<void()>& cancel) {
  if (done()) return true;
  if (!Application) {
    while (!done()) WaitOutsideInput(LookEveryMs);
    return true;
  }
  TBusyCursor busy;
  bool cancelled = false;
  std::vector<TMsg> closes;
  const Integer id = Application->AddMessagePreprocessor([&](TMsg& msg) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
      if (!cancelled) {
        cancelled = true;
        cancel();
      }
      return true;
    }
    if (msg.message == WM_CLOSE) {
      closes.push_back(msg);
      return true;
    }
    return IsInput(msg.message);
  });
  try {
    // One message at a time: a message that posts itself again must not keep the wait from
    // seeing the work done.
    // The window's events are looked at between any two messages.
    while (!done()) {
      const bool handled = Application->HandleWaitingMessage();
      if (!done()) WaitOutsideInput(handled ? 0 : LookEveryMs);
    }
  } catch (...) {
    Application->RemoveMessagePreprocessor(id);
    throw;
  }
  Application->RemoveMessagePreprocessor(id);
  for (const TMsg& msg : closes) PostMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  return !cancelled;
}

}  // namespace vcl
