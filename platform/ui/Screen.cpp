/*
 * Creates the global Screen and Mouse objects. TMonitor and TScreen pass their size and pixel
 * density on to Desktop(), so they describe a single monitor that covers the whole desktop.
 * TScreen owns four fonts and the monitor. ResetFonts sets the fonts to the default font at the
 * desktop's density. The list of font families is built through fontconfig on the first call to
 * Fonts() and kept after that. TMouse holds the drag and wheel settings itself and passes cursor
 * position and capture on to the platform calls.
 */
#include "platform/ui/Screen.h"

#include <fontconfig/fontconfig.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <set>

#include "platform/ui/Desktop.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinControl.h"

namespace vcl {

TScreen* Screen = TScreen::Create(nullptr);
TMouse* Mouse = TMouse::Create();

// ---- TMonitor ------------------------------------------------------------------------------------

Integer TMonitor::Width() const { return Desktop().Width(); }
Integer TMonitor::Height() const { return Desktop().Height(); }
TRect TMonitor::BoundsRect() const { return Desktop().BoundsRect(); }
TRect TMonitor::WorkareaRect() const { return Desktop().WorkArea(); }
Integer TMonitor::PixelsPerInch() const { return Desktop().PixelsPerInch(); }

// ---- TScreen -------------------------------------------------------------------------------------

TScreen::TScreen(TComponent* owner) : TComponent(owner) {
  FHintFont = TFont::Create();
  FIconFont = TFont::Create();
  FMenuFont = TFont::Create();
  FMessageFont = TFont::Create();
  FMonitor = TMonitor::Create();
  // This must run after all four fonts exist, because ResetFonts uses each of them without a
  // check.
  ResetFonts();
}

TScreen::~TScreen() {
  FreeAndNil(FHintFont);
  FreeAndNil(FIconFont);
  FreeAndNil(FMenuFont);
  FreeAndNil(FMessageFont);
  FreeAndNil(FFonts);
  FreeAndNil(FMonitor);
}

void TScreen::ResetFonts() {
  const Integer ppi = Desktop().PixelsPerInch();
  // Each font gets the same name, density, 9-point size and window-text colour.
  for (TFont* f : {FHintFont, FIconFont, FMenuFont, FMessageFont}) {
    f->SetName(DefaultFontName);
    f->SetPixelsPerInch(ppi);
    f->SetSize(9);
    f->SetColor(clWindowText);
  }
  // This comes after the loop, so the loop's clWindowText does not overwrite the hint colour.
  FHintFont->SetColor(clInfoText);
}

Integer TScreen::Width() const { return Desktop().Width(); }
Integer TScreen::Height() const { return Desktop().Height(); }
Integer TScreen::PixelsPerInch() const { return Desktop().PixelsPerInch(); }

// Only the first call builds the list. Later calls return the same cached list, so families
// installed after that never show up.
TStrings* TScreen::Fonts() {
  if (FFonts) return FFonts;
  FFonts = TStringList::Create();
  // The set keeps the names sorted and drops repeated family names before they reach the list.
  std::set<String> names;
  // fontconfig keeps parts of its configuration unreachable for the life of the process; they
  // are not ours to free, so the leak checker looks away while it loads.
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
  // If fontconfig fails to start, the list holds only DefaultFontName.
  if (FcInit()) {
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
      for (int i = 0; i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        // Only the first family name of each font (index 0) is taken.
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
          names.insert(reinterpret_cast<const char*>(family));
      }
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
  }
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
  // DefaultFontName is always listed, even when fontconfig does not report it. The set keeps it
  // from appearing twice.
  names.insert(DefaultFontName);
  for (const String& n : names) FFonts->Add(n);
  return FFonts;
}

void TScreen::SetCursor(TCursor value) {
  if (value == FCursor) return;
  FCursor = value;
  // A cursor other than crDefault is applied straight away and applies everywhere.
  if (value != crDefault) {
    vcl::SetCursor(CursorHandle(value));
    return;
  }
  // Back to the cursor of whatever is under the mouse.
  TPoint p;
  GetCursorPos(p);
  if (HWND h = WindowFromPoint(p)) {
    // The hit test runs first, so the window's WM_SETCURSOR handler gets the area under the mouse
    // in the low word and WM_MOUSEMOVE in the high word, as on a real move.
    const LRESULT hit = SendMessage(h, WM_NCHITTEST, 0, PointToLParam(p));
    SendMessage(h, WM_SETCURSOR, h, MakeLParam(static_cast<Word>(hit), WM_MOUSEMOVE));
  } else {
    vcl::SetCursor(CursorHandle(crArrow));
  }
}

TWinControl* TScreen::ActiveForm() const {
  HWND active = GetActiveWindow();
  return active ? FindControl(active) : nullptr;
}

TWinControl* TScreen::ActiveControl() const { return FocusedControl(); }

TMonitor* TScreen::Monitors(Integer index) const {
  // Only index 0 is valid. Any other index throws.
  if (index != 0) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FMonitor;
}

// ---- TMouse --------------------------------------------------------------------------------------

TPoint TMouse::CursorPos() const {
  TPoint p;
  GetCursorPos(p);
  return p;
}

void TMouse::SetCursorPos(TPoint value) { vcl::SetCursorPos(value.X, value.Y); }

// Worked values: -1 turns on page mode and keeps the old line count; 0 becomes 1 line with page
// mode off; 5 gives 5 lines with page mode off.
void TMouse::SetWheelScrollLines(Integer value) {
  // -1 is the platform's "a page per notch": kept as a flag, the line count stays positive.
  if (value < 0) {
    FWheelScrollsPage = true;
    return;
  }
  FWheelScrollsPage = false;
  FWheelScrollLines = value == 0 ? 1 : value;
}

void TMouse::SetCapture(HWND value) {
  if (value) vcl::SetCapture(value);
  else ReleaseCapture();
}

TControl* TMouse::ControlAt(TPoint screenPoint) const { return FindDragTarget(screenPoint, false); }

}  // namespace vcl
