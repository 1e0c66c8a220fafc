// The mouse cursor the platform asks for, shown as the nearest of the system's cursors.
#include "platform/backend/SdlState.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/CursorListener.h"

namespace vcl {
namespace sdl_backend {

namespace {
struct TCursorPair {
  TCursor Cursor;
  SDL_SystemCursor System;
};
constexpr TCursorPair SystemCursors[] = {
    {crCross, SDL_SYSTEM_CURSOR_CROSSHAIR}, {crIBeam, SDL_SYSTEM_CURSOR_IBEAM},
    {crSizeNESW, SDL_SYSTEM_CURSOR_SIZENESW}, {crSizeNS, SDL_SYSTEM_CURSOR_SIZENS},
    {crSizeNWSE, SDL_SYSTEM_CURSOR_SIZENWSE}, {crSizeWE, SDL_SYSTEM_CURSOR_SIZEWE},
    {crHourGlass, SDL_SYSTEM_CURSOR_WAIT},   {crSQLWait, SDL_SYSTEM_CURSOR_WAIT},
    {crAppStart, SDL_SYSTEM_CURSOR_WAITARROW}, {crNo, SDL_SYSTEM_CURSOR_NO},
    {crNoDrop, SDL_SYSTEM_CURSOR_NO},         {crHandPoint, SDL_SYSTEM_CURSOR_HAND},
    {crSizeAll, SDL_SYSTEM_CURSOR_SIZEALL},   {crHSplit, SDL_SYSTEM_CURSOR_SIZEWE},
    {crVSplit, SDL_SYSTEM_CURSOR_SIZENS}};

SDL_SystemCursor SystemCursorOf(TCursor cursor) {
  for (const auto& c : SystemCursors)
    if (c.Cursor == cursor) return c.System;
  return SDL_SYSTEM_CURSOR_ARROW;
}

// The open window's state while it follows the platform's cursor (one window at a time).
TSdlBackend::TState* Following = nullptr;

// With a busy watch, the watch shows work that lasts and the next frame the cursor it leaves:
// a short piece of work under a busy cursor shows none, and the arrow comes back with the
// result, not before it.
void ShowAtOnce(HCURSOR) {
  if (Following && !Following->Watch) ShowPlatformCursor(*Following);
}
}  // namespace

void FollowPlatformCursor(TSdlBackend::TState& state) {
  Following = &state;
  SetCursorListener(ShowAtOnce);
  ShowPlatformCursor(state);
}

void StopFollowingPlatformCursor(TSdlBackend::TState& state) {
  if (Following != &state) return;
  Following = nullptr;
  SetCursorListener(nullptr);
}

void ShowPlatformCursor(TSdlBackend::TState& state) {
  const TCursor cursor = CursorOfHandle(GetCursor());
  if (cursor == state.ShownCursor) return;
  state.ShownCursor = cursor;
  if (cursor == crNone) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  SDL_ShowCursor(SDL_ENABLE);
  const SDL_SystemCursor id = SystemCursorOf(cursor);
  SDL_Cursor*& shape = state.Cursors[id];
  if (!shape) shape = SDL_CreateSystemCursor(id);
  if (shape) SDL_SetCursor(shape);
}

void FreeCursors(TSdlBackend::TState& state) {
  SDL_SetCursor(SDL_GetDefaultCursor());
  SDL_ShowCursor(SDL_ENABLE);
  for (SDL_Cursor*& shape : state.Cursors) {
    if (shape) SDL_FreeCursor(shape);
    shape = nullptr;
  }
  state.ShownCursor = crDefault;
}

}  // namespace sdl_backend
}  // namespace vcl
