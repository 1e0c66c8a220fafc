#include "platform/ui/Ime.h"

#include <map>

#include "platform/ui/Screen.h"

namespace vcl {

namespace {

struct TImeState {
  TImeName ActiveName;
  std::map<HWND, TImeMode> WindowModes;
  NativeUInt Layout = Screen ? Screen->DefaultKbLayout() : 0;
};

TImeState& ImeState() {
  static TImeState state;
  return state;
}

}  // namespace

void SetImeName(const TImeName& name) { ImeState().ActiveName = name; }

const TImeName& ActiveImeName() { return ImeState().ActiveName; }

void SetImeMode(HWND window, TImeMode mode) {
  if (!window) return;
  // A window left to its default needs no entry (and a later window with the same handle
  // does not inherit one).
  if (mode == imDontCare)
    ImeState().WindowModes.erase(window);
  else
    ImeState().WindowModes[window] = mode;
}

TImeMode WindowImeMode(HWND window) {
  const auto& modes = ImeState().WindowModes;
  const auto it = modes.find(window);
  return it == modes.end() ? imDontCare : it->second;
}

void ActivateKeyboardLayout(NativeUInt layout) { ImeState().Layout = layout; }

NativeUInt ActiveKeyboardLayout() { return ImeState().Layout; }

void ResetImeState() { ImeState() = TImeState(); }

}  // namespace vcl
