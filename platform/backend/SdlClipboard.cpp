/*
 * Moves text between String and the system clipboard through SDL.
 */
#include "platform/backend/SdlClipboard.h"

#include <SDL.h>

#include "platform/rtl/SysUtils.h"

namespace vcl {

bool TSdlClipboard::HasText() const { return SDL_HasClipboardText() == SDL_TRUE; }

String TSdlClipboard::GetText() const {
  // SDL's buffer is the caller's to free with SDL_free, so it is copied first; null gives empty
  // text.
  char* text = SDL_GetClipboardText();
  if (!text) return String();
  String result(text);
  SDL_free(text);
  return result;
}

void TSdlClipboard::SetText(String text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    throw EInvalidOperation(Format("Cannot set the clipboard: %s", {String(SDL_GetError())}));
}

void TSdlClipboard::Clear() { SDL_SetClipboardText(""); }

}  // namespace vcl
