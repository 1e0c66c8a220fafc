// The press watch of popups: an application message preprocessor that never handles a message.
#include "platform/ui/PopupPressWatch.h"

#include "platform/ui/Application.h"

namespace vcl {

namespace {

bool IsWindowOrInside(HWND outer, HWND window) { return outer && (window == outer || IsChild(outer, window)); }

}  // namespace

bool IsMouseButtonPress(Cardinal msg) {
  switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
      return true;
    default:
      return false;
  }
}

void TPopupPressWatch::Start(HWND popup, std::vector<HWND> spared, THandler handler) {
  Stop();
  if (!Application) return;
  spared.push_back(popup);
  FId = Application->AddMessagePreprocessor([spared = std::move(spared), handler = std::move(handler)](TMsg& msg) {
    if (!IsMouseButtonPress(msg.message)) return false;
    for (HWND window : spared)
      if (IsWindowOrInside(window, msg.hwnd)) return false;
    // A copy: the handler may stop this watch, which destroys the closure running now.
    const THandler call = handler;
    if (call) call();
    return false;
  });
}

void TPopupPressWatch::Stop() {
  if (FId && Application) Application->RemoveMessagePreprocessor(FId);
  FId = 0;
}

}  // namespace vcl
