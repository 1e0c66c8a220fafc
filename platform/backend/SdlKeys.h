// SDL key codes and mouse buttons in the platform's terms.
#pragma once
#include "platform/rtl/Types.h"
#include "platform/ui/ControlTypes.h"

namespace vcl {

// The virtual-key code (Keys.h) of an SDL key code, 0 for keys the platform has no code for.
// Without Num Lock the keypad's digit keys are its navigation keys.
Word VirtualKeyOfSdlKey(Integer sdlKeycode, bool numLock);
// The sided modifier keys go down and up as their generic key (VK_LSHIFT as VK_SHIFT...).
Word GenericVirtualKey(Word key);
// The mouse button of an SDL button number; false for buttons the platform does not know.
bool MouseButtonOfSdlButton(Integer sdlButton, TMouseButton& button);
// The SDL key code of a virtual-key code (the keypad's digits as with Num Lock), 0 for none.
Integer SdlKeyOfVirtualKey(Word key);

}  // namespace vcl
