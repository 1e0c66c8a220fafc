#include "platform/ui/PendingInput.h"

#include <algorithm>

#include "platform/ui/Keys.h"
#include "platform/ui/MessageQueueImpl.h"

namespace vcl {

namespace {

TPendingKeysSource& Source() {
  static TPendingKeysSource source;
  return source;
}

bool IsKeyPress(const TMsg& msg) {
  return msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN || msg.message == WM_CHAR;
}

// The keys pressed that wait at the backend, then those posted.
bool AnyPressed(const std::function<bool(Word key)>& wanted) {
  if (Source()) {
    std::vector<Word> pressed;
    Source()(pressed);
    if (std::any_of(pressed.begin(), pressed.end(), wanted)) return true;
  }
  return queue_detail::AnyPosted([&](const TMsg& msg) {
    if (!IsKeyPress(msg)) return false;
    return wanted(msg.message == WM_CHAR ? Word(0) : static_cast<Word>(msg.wParam));
  });
}

}  // namespace

// Shift, Ctrl and Alt alone ask for nothing yet: the key they go with does.
bool KeyPressPending() {
  return AnyPressed([](Word key) {
    return key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU && key != VK_LSHIFT && key != VK_RSHIFT &&
           key != VK_LCONTROL && key != VK_RCONTROL && key != VK_LMENU && key != VK_RMENU;
  });
}

bool EscapePending() {
  return AnyPressed([](Word key) { return key == VK_ESCAPE; });
}

void SetPendingKeysSource(TPendingKeysSource source) { Source() = std::move(source); }

}  // namespace vcl
