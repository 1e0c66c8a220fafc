// Closing a popup when the user presses a mouse button anywhere else.
//
// A drop-down (a list, a calendar, a menu) goes away when the user presses outside it. Presses
// on controls already tell the focused control through CM_CANCELMODE; a press on a window
// frame, on another top-level window or on a control of another form does not always. A
// TPopupPressWatch looks at every button press the application takes from its queue and calls
// its handler for one that falls outside the popup's window and the windows it spares (the
// control that opened the popup handles its own presses). The press then goes on to its
// window as usual: the user's click is never swallowed.
#pragma once
#include <functional>
#include <vector>

#include "platform/ui/Windows.h"

namespace vcl {

// A press of any mouse button, in the client or the non-client area, double clicks included.
bool IsMouseButtonPress(Cardinal msg);

class TPopupPressWatch {
 public:
  using THandler = std::function<void()>;
  TPopupPressWatch() = default;
  ~TPopupPressWatch() { Stop(); }
  TPopupPressWatch(const TPopupPressWatch&) = delete;
  TPopupPressWatch& operator=(const TPopupPressWatch&) = delete;

  // Starts watching for presses outside popup (and its child windows) and outside the spared
  // windows (and theirs); a running watch is replaced. The handler may stop the watch or free
  // whoever holds it. Nothing happens without an application object.
  void Start(HWND popup, std::vector<HWND> spared, THandler handler);
  void Stop();
  bool Active() const { return FId != 0; }

 private:
  Integer FId = 0;
};

}  // namespace vcl
