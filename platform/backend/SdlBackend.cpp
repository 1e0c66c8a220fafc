#include "platform/backend/SdlBackend.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>

#include "platform/backend/SdlClipboard.h"
#include "platform/backend/SdlKeys.h"
#include "platform/backend/X11Clipboard.h"
#include "platform/backend/SdlSignals.h"
#include "platform/backend/SdlState.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/PendingInput.h"
#include "platform/ui/WindowMoving.h"

namespace vcl {

namespace {
constexpr Cardinal WM_SDL_EVENTS = WM_USER + 1;
constexpr Integer DefaultWidth = 800, DefaultHeight = 600;

TCustomForm* MainForm() { return Application ? dynamic_cast<TCustomForm*>(Application->MainForm()) : nullptr; }

// The end of the program's run in a real window: the forms the application owns go with it, as
// they would when the application ends. A form made with another owner, or with none, is its
// owner's to free: the program may still hold it (and free it) after Run returns.
void FreeApplicationForms() {
  if (!Application) return;
  for (Integer i = Application->ComponentCount() - 1; i >= 0; --i)
    if (i < Application->ComponentCount())
      if (auto* form = dynamic_cast<TCustomForm*>(Application->Components(i))) form->Free();
  FreeDeferredObjects();
}
}  // namespace

TSdlBackend::TSdlBackend() : F(std::make_unique<TState>()) {
  // The program keeps its own signal handling; a click that focuses the window also clicks.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The close box comes as the window's close event alone (a quit besides would close twice).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The desktop is drawn in memory and copied to the window as it is: no renderer is wanted,
  // and asking for one would make SDL replace the new window by another (a close box clicked on
  // the first one would be lost).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw EBackendError(Format("Cannot start SDL video: %s", {String(SDL_GetError())}));
  // Once started, video stays up for the rest of the process: starting it again is slow, and
  // the X libraries it loads leak a little each time they are loaded.
  static bool keptForProcess = false;
  if (!keptForProcess) keptForProcess = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

TSdlBackend::~TSdlBackend() {
  try {
    Close();
  } catch (...) {
    // Nothing is left to tell it to.
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TSdlBackend* TSdlBackend::TryCreate() {
  try {
    return TSdlBackend::Create();
  } catch (const EBackendError&) {
    return nullptr;
  }
}

bool TSdlBackend::IsOpen() const { return F->Window != nullptr; }

void TSdlBackend::Open() {
  if (F->Window) return;
  Integer width = DefaultWidth, height = DefaultHeight;
  TCustomForm* main = MainForm();
  if (main && main->Width() > 0 && main->Height() > 0) {
    width = main->Width();
    height = main->Height();
  }
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  const TPosition position = main ? main->Position() : poScreenCenter;
  if (position == poDefault || position == poDefaultPosOnly) x = y = SDL_WINDOWPOS_UNDEFINED;
  SDL_Rect usable;
  const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
  if (known) {
    width = std::min<Integer>(width, usable.w);
    height = std::min<Integer>(height, usable.h);
  }
  if (main && (position == poDesigned || position == poDefaultSizeOnly)) {
    // The place the form was designed at, brought onto the display (a form designed on a larger
    // one is not lost off it).
    x = main->Left();
    y = main->Top();
    if (known) {
      x = std::clamp(x, usable.x, usable.x + usable.w - width);
      y = std::clamp(y, usable.y, usable.y + usable.h - height);
    }
  }
  F->LastTitle = sdl_backend::WindowTitle();
  // Before the window appears: a signal sent once it is seen asks it to close.
  sdl_backend::WatchCloseSignals();
  // A main form of fixed size makes a window of fixed size (see FitWindowSizing).
  const Uint32 sizing = sdl_backend::MainFormSizeable() ? SDL_WINDOW_RESIZABLE : 0;
  F->Window = SDL_CreateWindow(F->LastTitle.c_str(), x, y, width, height, sizing | SDL_WINDOW_SHOWN);
  if (!F->Window) {
    sdl_backend::StopWatchingCloseSignals();
    throw EBackendError(Format("Cannot open the window: %s", {String(SDL_GetError())}));
  }
  auto failed = Finally([this] {
    if (!F->Dispatcher) Close();
  });
  SDL_StartTextInput();
  sdl_backend::FitDesktopToWindow(*F);
  TState* state = F.get();
  F->Dispatcher = AllocateHWnd(TWndMethod([state](TMessage& m) {
    if (m.Msg != WM_SDL_EVENTS) return;
    state->DispatchPosted = false;
    sdl_backend::HandlePendingEvents(*state);
  }));
  // Work that holds the loop leaves a window that shows it is busy and still repaints.
  F->Watch = TSdlBusyWatch::Start(F->Window, F->FrameLock, F->Frame);
  SetMessageWaitHook([this](Cardinal timeoutMs) {
    Present();
    if (F->Watch) F->Watch->LoopWaits();
    PumpEvents(timeoutMs);
    if (F->Watch) F->Watch->LoopWorks();
  });
  // Long work that gives way to the user looks at the keys pressed meanwhile: SDL is asked
  // for new events at most every few milliseconds, as asking costs a trip to the X server.
  SetPendingKeysSource([this, asked = std::chrono::steady_clock::time_point()](std::vector<Word>& pressed) mutable {
    const auto now = std::chrono::steady_clock::now();
    if (now - asked >= std::chrono::milliseconds(5)) {
      asked = now;
      PumpEvents(0);
    }
    for (const SDL_Event& event : F->Pending) {
      if (event.type == SDL_KEYDOWN)
        pressed.push_back(VirtualKeyOfSdlKey(event.key.keysym.sym, (event.key.keysym.mod & KMOD_NUM) != 0));
      else if (event.type == SDL_TEXTINPUT) pressed.push_back(0);
    }
  });
  // The main form's frame sizes the window both ways: where the desktop ends, the window system
  // is asked for a larger window once the drag ends (the window follows the main form).
  SetDesktopFollowsWindow([](HWND window) {
    TCustomForm* form = MainForm();
    return form && form->HandleAllocated() && form->Handle() == window;
  });
  // On X11 a clipboard of the backend's own carries copies of any size (and X errors no longer
  // end the program); elsewhere SDL's.
  TClipboardBackend* system = TX11Clipboard::StartFor(F->Window);
  Clipboard()->SetBackend(system ? static_cast<TClipboardBackend*>(system) : TSdlClipboard::Create());
  sdl_backend::FollowPlatformCursor(*F);
  F->PresentedPixels = 0;
  try {
    if (main && !main->Visible()) main->Show();
  } catch (...) {
    Application->HandleException(main);
  }
}

void TSdlBackend::Close() {
  if (!F->Window) return;
  sdl_backend::StopWatchingCloseSignals();
  SetMessageWaitHook(nullptr);
  SetPendingKeysSource(nullptr);
  F->Watch.reset();
  SetDesktopFollowsWindow(nullptr);
  // What was copied stays pasteable after the window is gone. Another program's text that
  // cannot be read whole (its owner stalls, or offers too much, or the user presses Escape while
  // it is read) is not kept: the reading has deadlines, and the window closes all the same.
  bool hadText = false;
  String text;
  try {
    hadText = Clipboard()->HasFormat(CF_TEXT);
    if (hadText) text = Clipboard()->AsText();
  } catch (const EInvalidOperation&) {
    hadText = false;
  } catch (const EAbort&) {
    hadText = false;  // the user called the reading off with Escape
  }
  Clipboard()->SetBackend(nullptr);
  if (hadText) Clipboard()->SetAsText(text);
  DeallocateHWnd(F->Dispatcher);
  F->Dispatcher = 0;
  F->DispatchPosted = false;
  F->Pending.clear();
  F->TypedKeys.clear();
  F->LastPlaces.clear();
  if (F->Frame) cairo_surface_destroy(F->Frame);
  F->Frame = nullptr;
  sdl_backend::StopFollowingPlatformCursor(*F);
  sdl_backend::FreeCursors(*F);
  SDL_StopTextInput();
  SDL_DestroyWindow(F->Window);
  F->Window = nullptr;
}

void TSdlBackend::BeginRun() { Open(); }

void TSdlBackend::EndRun() {
  try {
    FreeApplicationForms();
  } catch (...) {
    if (Application) Application->HandleException(Application);
  }
  try {
    Close();
  } catch (...) {
    if (Application) Application->HandleException(Application);
  }
}

void TSdlBackend::PumpEvents(Cardinal timeoutMs) {
  if (!F->Window) return;
  SDL_Event event;
  if (timeoutMs != 0 && F->Pending.empty()) {
    const int wait = timeoutMs == 0xFFFFFFFFu ? -1 : static_cast<int>(std::min<Cardinal>(timeoutMs, INT_MAX));
    if (SDL_WaitEventTimeout(&event, wait)) F->Pending.push_back(event);
  }
  while (SDL_PollEvent(&event)) F->Pending.push_back(event);
  if (!F->Pending.empty() && !F->DispatchPosted) F->DispatchPosted = PostMessage(F->Dispatcher, WM_SDL_EVENTS);
}

void TSdlBackend::ProcessEvents() {
  PumpEvents(0);
  if (Application) Application->ProcessMessages();
  Present();
}

TSize TSdlBackend::WindowSize() const {
  if (!F->Window) return TSize();
  int w = 0, h = 0;
  SDL_GetWindowSize(F->Window, &w, &h);
  return TSize(w, h);
}

TPoint TSdlBackend::WindowPosition() const {
  if (!F->Window) return TPoint();
  int x = 0, y = 0;
  SDL_GetWindowPosition(F->Window, &x, &y);
  return TPoint(x, y);
}

void TSdlBackend::SetWindowSize(Integer width, Integer height) {
  if (width < 1 || height < 1 || width > 16384 || height > 16384)
    throw EInvalidOperation(Format("Invalid window size %d x %d", {width, height}));
  if (F->Window) SDL_SetWindowSize(F->Window, width, height);
}

Cardinal TSdlBackend::WindowId() const { return F->Window ? SDL_GetWindowID(F->Window) : 0; }

Int64 TSdlBackend::PresentedPixels() const { return F->PresentedPixels; }

SmallInt TSdlBackend::ShownCursor() const { return F->ShownCursor; }

bool TSdlBackend::BusyShown() const { return F->Watch && F->Watch->Showing(); }

TColorRef TSdlBackend::WindowPixel(TPoint point) const {
  if (!F->Window) return CLR_INVALID;
  SDL_Surface* surface = SDL_GetWindowSurface(F->Window);
  if (!surface || point.X < 0 || point.Y < 0 || point.X >= surface->w || point.Y >= surface->h) return CLR_INVALID;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return CLR_INVALID;
  const int bpp = surface->format->BytesPerPixel;
  const Uint8* at = static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(point.Y) * surface->pitch +
                    static_cast<size_t>(point.X) * bpp;
  Uint32 pixel = 0;
  if (bpp == 4) {
    std::memcpy(&pixel, at, 4);
  } else if (bpp == 2) {
    Uint16 p16;
    std::memcpy(&p16, at, 2);
    pixel = p16;
  } else if (bpp == 3) {
    pixel = static_cast<Uint32>(at[0]) | static_cast<Uint32>(at[1]) << 8 | static_cast<Uint32>(at[2]) << 16;
  } else {
    pixel = at[0];
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(pixel, surface->format, &r, &g, &b);
  return RGB(r, g, b);
}

bool TSdlBackend::SaveScreenshot(const String& fileName) {
  if (fileName.empty()) return false;
  if (!F->Window) return Desktop().SaveToPng(fileName);
  Present();
  SDL_Surface* shown = SDL_GetWindowSurface(F->Window);
  if (!shown) return false;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_RGB888, 0);
  if (!rgb) return false;
  bool ok = false;
  if (rgb->pitch == cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, rgb->w)) {
    cairo_surface_t* image = cairo_image_surface_create_for_data(static_cast<unsigned char*>(rgb->pixels),
                                                                 CAIRO_FORMAT_RGB24, rgb->w, rgb->h, rgb->pitch);
    ok = cairo_surface_write_to_png(image, fileName.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
  }
  SDL_FreeSurface(rgb);
  return ok;
}

}  // namespace vcl
