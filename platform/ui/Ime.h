// Input methods and keyboard layouts. There are no input methods here: the routines keep the
// state a system with them would switch (the active input method, each window's conversion
// mode, the active keyboard layout) so that controls switch them as they would there and tests
// can read what was switched. Main thread only.
#pragma once
#include "platform/ui/ControlTypes.h"
#include "platform/ui/Windows.h"

namespace vcl {

// Activates the input method of that name (empty: none).
void SetImeName(const TImeName& name);
const TImeName& ActiveImeName();
// The conversion mode asked for a window; imDontCare for a window never asked.
void SetImeMode(HWND window, TImeMode mode);
TImeMode WindowImeMode(HWND window);
// Activates a keyboard layout (Screen->DefaultKbLayout() at start).
void ActivateKeyboardLayout(NativeUInt layout);
NativeUInt ActiveKeyboardLayout();
// Back to the state at start: no input method, no window modes, the default layout.
void ResetImeState();

}  // namespace vcl
