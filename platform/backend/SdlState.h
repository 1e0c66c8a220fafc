// Inside the SDL backend: its state and the steps its sources share. Only platform/backend
// includes this.
#pragma once
#include <SDL.h>
#include <cairo.h>

#include <deque>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "platform/backend/SdlBackend.h"
#include "platform/backend/SdlBusyWatch.h"
#include "platform/ui/Messages.h"

namespace vcl {

// Where a top-level window was when the window was last brought up to date.
struct TTopLevelPlace {
  HWND Window = 0;
  TRect Rect;
  bool Visible = false;
  bool operator==(const TTopLevelPlace&) const = default;
};

struct TSdlBackend::TState {
  SDL_Window* Window = nullptr;
  // The desktop as the window shows it (an RGB image of the desktop's size); the busy watch reads
  // it under FrameLock while work holds the loop.
  cairo_surface_t* Frame = nullptr;
  std::mutex FrameLock;
  std::unique_ptr<TSdlBusyWatch> Watch;
  bool FullRedraw = true;
  // The window system lost what the window showed; the frame is still right.
  bool Exposed = false;
  std::vector<TTopLevelPlace> LastPlaces;
  String LastTitle;
  Int64 PresentedPixels = 0;
  // The platform's cursor now shown, and the system cursors made for it so far.
  SmallInt ShownCursor = 0;
  SDL_Cursor* Cursors[SDL_NUM_SYSTEM_CURSORS] = {};

  // SDL events taken but not handled yet, oldest first; a message to Dispatcher handles them
  // inside the application's loop.
  HWND Dispatcher = 0;
  bool DispatchPosted = false;
  std::deque<SDL_Event> Pending;
  // Keys whose press typed text: the text stands for the press and its release.
  std::unordered_set<SDL_Keycode> TypedKeys;
};

namespace sdl_backend {
// The window's title: the main form's caption, else the application's title.
String WindowTitle();
// Handles the pending events one by one (a handler may run a modal loop that handles the rest).
void HandlePendingEvents(TSdlBackend::TState& state);
// Makes the desktop the window's size and lets the main form fill it.
void FitDesktopToWindow(TSdlBackend::TState& state);
// Whether the window is to be sizeable: as the main form is (a sizing frame); true without one.
bool MainFormSizeable();
// A window of fixed size tells the window system so (its size hints hold min = max = its size,
// kept as the program sizes it), so that no window manager enlarges it; a sizeable one sizes.
void FitWindowSizing(TSdlBackend::TState& state);
// Shows the cursor the platform asks for now; FreeCursors gives the system's arrow back.
void ShowPlatformCursor(TSdlBackend::TState& state);
void FreeCursors(TSdlBackend::TState& state);
// While the window is open, a cursor the platform sets reaches the screen as it is set (SDL
// sends it to the window system at once), not with the next frame: a busy cursor shows while
// the work that set it holds the loop.
void FollowPlatformCursor(TSdlBackend::TState& state);
void StopFollowingPlatformCursor(TSdlBackend::TState& state);
// The desktop's picture is no longer right: the next present composes it all again.
void InvalidateFrame(TSdlBackend::TState& state);
}  // namespace sdl_backend

}  // namespace vcl
