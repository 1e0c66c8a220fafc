// Bringing the window up to date: only the parts of the desktop that changed are composed again
// and copied to the window.
#include <algorithm>

#include "platform/backend/SdlState.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Forms.h"
#include "platform/ui/WindowMoving.h"

namespace vcl {

namespace sdl_backend {

namespace {
std::vector<TTopLevelPlace> CurrentPlaces() {
  std::vector<TTopLevelPlace> places;
  for (HWND h : Desktop().TopLevelWindows()) {
    TTopLevelPlace place;
    place.Window = h;
    place.Visible = IsWindowVisible(h);
    GetWindowRect(h, place.Rect);
    places.push_back(place);
  }
  return places;
}

// What moving, showing or hiding top-level windows uncovered or covered; false when the
// z-order changed (everything is redrawn then).
bool AddMovedWindows(const std::vector<TTopLevelPlace>& before, const std::vector<TTopLevelPlace>& now,
                     TRegion& dirty) {
  auto order = [](const std::vector<TTopLevelPlace>& places) {
    std::vector<HWND> shown;
    for (const auto& p : places)
      if (p.Visible) shown.push_back(p.Window);
    return shown;
  };
  auto find = [](const std::vector<TTopLevelPlace>& places, HWND h) -> const TTopLevelPlace* {
    for (const auto& p : places)
      if (p.Window == h) return &p;
    return nullptr;
  };
  const std::vector<HWND> shownBefore = order(before), shownNow = order(now);
  // Windows appearing or going keep the order of the others; a window jumping ahead does not.
  std::vector<HWND> commonBefore, commonNow;
  for (HWND h : shownBefore)
    if (std::find(shownNow.begin(), shownNow.end(), h) != shownNow.end()) commonBefore.push_back(h);
  for (HWND h : shownNow)
    if (std::find(shownBefore.begin(), shownBefore.end(), h) != shownBefore.end()) commonNow.push_back(h);
  if (commonBefore != commonNow) return false;
  for (const auto& p : before) {
    const TTopLevelPlace* q = find(now, p.Window);
    if (q && *q == p) continue;
    if (p.Visible) dirty.Union(p.Rect);
    if (q && q->Visible) dirty.Union(q->Rect);
  }
  for (const auto& q : now)
    if (!find(before, q.Window) && q.Visible) dirty.Union(q.Rect);
  return true;
}

// The main form fills the window, and the window follows it: sized by its own frame (where no
// window manager frames the window, as on a bare X server), kept within its constraints, or set
// by the program, the form takes the window with it once no drag runs.
void FollowMainForm(TSdlBackend::TState& state) {
  auto* main = Application ? dynamic_cast<TCustomForm*>(Application->MainForm()) : nullptr;
  if (!main || !main->Visible() || WindowMoving()) return;
  const TRect r = main->BoundsRect();
  if (r == Desktop().BoundsRect() || r.Width() < 1 || r.Height() < 1 || r.Width() > 16384 || r.Height() > 16384) return;
  if (r.Left != 0 || r.Top != 0) {
    int x = 0, y = 0;
    SDL_GetWindowPosition(state.Window, &x, &y);
    SDL_SetWindowPosition(state.Window, x + r.Left, y + r.Top);
  }
  SDL_SetWindowSize(state.Window, r.Width(), r.Height());
  Desktop().SetSize(r.Width(), r.Height());
  main->SetBounds(0, 0, r.Width(), r.Height());
  InvalidateFrame(state);
}

void UpdateTitle(TSdlBackend::TState& state) {
  const String title = WindowTitle();
  if (title == state.LastTitle) return;
  state.LastTitle = title;
  SDL_SetWindowTitle(state.Window, title.c_str());
}
}  // namespace

String WindowTitle() {
  auto* main = Application ? dynamic_cast<TCustomForm*>(Application->MainForm()) : nullptr;
  if (main && !main->Caption().empty()) return main->Caption();
  return Application ? Application->Title() : String();
}

void InvalidateFrame(TSdlBackend::TState& state) { state.FullRedraw = true; }

bool MainFormSizeable() {
  auto* main = Application ? dynamic_cast<TCustomForm*>(Application->MainForm()) : nullptr;
  if (!main) return true;
  const TBorderStyle style = main->BorderStyle();
  return style == bsSizeable || style == bsSizeToolWin;
}

void FitWindowSizing(TSdlBackend::TState& state) {
  const bool sizeable = MainFormSizeable();
  if (((SDL_GetWindowFlags(state.Window) & SDL_WINDOW_RESIZABLE) != 0) != sizeable)
    SDL_SetWindowResizable(state.Window, sizeable ? SDL_TRUE : SDL_FALSE);
}

void FitDesktopToWindow(TSdlBackend::TState& state) {
  int w = 0, h = 0;
  SDL_GetWindowSize(state.Window, &w, &h);
  w = std::clamp(w, 1, 16384);
  h = std::clamp(h, 1, 16384);
  if (Desktop().Width() != w || Desktop().Height() != h) Desktop().SetSize(w, h);
  if (auto* main = Application ? dynamic_cast<TCustomForm*>(Application->MainForm()) : nullptr)
    main->SetBounds(0, 0, w, h);
  InvalidateFrame(state);
}

}  // namespace sdl_backend

void TSdlBackend::Present() {
  TState& s = *F;
  if (!s.Window) return;
  sdl_backend::FollowMainForm(s);
  sdl_backend::FitWindowSizing(s);
  sdl_backend::UpdateTitle(s);
  Desktop().PaintPending();
  // The cursor changes once the frame it belongs to is on the screen: a busy cursor gives way to
  // the arrow only with the result of the work.
  auto showCursor = Finally([&s] { sdl_backend::ShowPlatformCursor(s); });
  TRegion dirty = Desktop().TakeDirtyRegion();
  const std::vector<TTopLevelPlace> places = sdl_backend::CurrentPlaces();
  if (!sdl_backend::AddMovedWindows(s.LastPlaces, places, dirty)) s.FullRedraw = true;
  s.LastPlaces = places;

  const TRect bounds = Desktop().BoundsRect();
  std::lock_guard<std::mutex> frameLock(s.FrameLock);
  if (s.Frame && (cairo_image_surface_get_width(s.Frame) != bounds.Width() ||
                  cairo_image_surface_get_height(s.Frame) != bounds.Height())) {
    cairo_surface_destroy(s.Frame);
    s.Frame = nullptr;
  }
  if (!s.Frame) {
    s.Frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bounds.Width(), bounds.Height());
    s.FullRedraw = true;
  }
  SDL_Surface* target = SDL_GetWindowSurface(s.Window);
  if (!target) return;  // the window cannot show anything now; try again next time
  if (s.FullRedraw) dirty.Assign(bounds);
  s.FullRedraw = false;
  dirty.Intersect(bounds);
  dirty.Intersect(TRect(0, 0, target->w, target->h));
  std::vector<SDL_Rect> rects;
  if (!dirty.IsEmpty()) {
    for (const TRect& r : dirty.Rects()) Desktop().ComposeArea(s.Frame, r);
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(s.Frame), bounds.Width(), bounds.Height(),
                                           32, cairo_image_surface_get_stride(s.Frame), SDL_PIXELFORMAT_RGB888);
    if (!frame) {
      s.FullRedraw = true;
      return;
    }
    for (const TRect& r : dirty.Rects()) {
      SDL_Rect from{r.Left, r.Top, r.Width(), r.Height()};
      SDL_Rect to = from;
      SDL_BlitSurface(frame, &from, target, &to);
      rects.push_back(from);
      s.PresentedPixels += static_cast<Int64>(r.Width()) * r.Height();
    }
    SDL_FreeSurface(frame);
  }
  if (s.Exposed) {
    // The window's own copy is whole: show it again as it is.
    s.Exposed = false;
    SDL_UpdateWindowSurface(s.Window);
  } else if (!rects.empty()) {
    SDL_UpdateWindowSurfaceRects(s.Window, rects.data(), static_cast<int>(rects.size()));
  }
}

}  // namespace vcl
