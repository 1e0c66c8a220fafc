/*
 * Holds the process-wide gradient switch and the invalidate hook. It answers each Windows version
 * question once through small caches that ResetVersionCache clears, and decides whether a control
 * is styled or themed. It also provides the background helpers: erasing through the parent or the
 * ordinary path, toggling csParentBackground, and TCanvasOnDC, which points a canvas at another
 * device context for one scope.
 */
#include "base/VktGraphThemes.h"

#include "platform/rtl/TypInfo.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/styles/StyleManager.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/WinControl.h"

namespace VktGraph {

bool GradientEnabled = true;
// Starts as ControlNeedsInvalidate, defined below.
TControlNeedsInvalidate NeedsInvalidate = &ControlNeedsInvalidate;

namespace {

struct TVersionCache {
  bool Tested = false;
  bool Answer = false;
};

TVersionCache VistaCache;
TVersionCache Win08Cache;
TVersionCache Win11Cache;

// The answer is marked as tested only after test returns, so a test that raises is tried again on
// the next call.
template <class Test>
bool Cached(TVersionCache& cache, Test test) {
  if (!cache.Tested) {
    cache.Answer = test();
    cache.Tested = true;
  }
  return cache.Answer;
}

// Ordinal kinds count as set when nonzero (true, or any enum value past its first); class kinds
// count as set when an object is assigned; every other kind counts as not set.
bool OrdinalIsSet(TControl* control, PPropInfo prop) {
  const TTypeKind kind = prop->Kind();
  if (tkOrdinals.Contains(kind)) return GetOrdProp(control, prop) != 0;
  if (kind == tkClass) return GetObjectProp(control, prop) != nullptr;
  return false;
}

}  // namespace

// The platform tells Vista and later by the kernel's "GetLocaleInfoEx" export.
bool IsVista() { return Cached(VistaCache, [] { return HasGetLocaleInfoEx(); }); }
bool IsWin08() { return Cached(Win08Cache, [] { return CheckWin32Version(6, 2); }); }
bool IsWin11() {
  return Cached(Win11Cache, [] { return CheckWin32Version(10, 0) && Win32BuildNumber() >= 22000; });
}

void ResetVersionCache() {
  VistaCache = {};
  Win08Cache = {};
  Win11Cache = {};
}

bool StylesEnabled(TControl* control) {
  if (control) return control->IsCustomStyleActive();
  return TStyleManager::IsCustomStyleActive();
}

bool ThemesEnabled(TControl* control) {
  if (control) return ThemeControl(control);
  return StyleServices()->Enabled();
}

// A nil control, or a themed control without a parent, gets no erase at all; the null brush is
// returned in every case.
HBRUSH ClearBackground(TWinControl* control, HDC dc) {
  if (control) {
    if (!ThemesEnabled(control))
      PerformEraseBackground(control, dc);
    else if (TWinControl* parent = control->Parent()) {
      if (parent->DoubleBuffered())
        PerformEraseBackground(control, dc);
      else
        StyleServices()->DrawParentBackground(control->Handle(), dc, nullptr, false, nullptr);
    }
  }
  return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void SetupParentBackground(TControl* control, bool value) {
  if (!control) return;
  TControlStyle style = control->ControlStyle();
  if (value)
    style.Include(csParentBackground);
  else
    style.Exclude(csParentBackground);
  control->SetControlStyle(style);
}

bool ControlNeedsInvalidate(TControl* control) {
  if (!control || ThemesEnabled(control)) return false;
  PPropInfo prop = GetPropInfo(control, "Transparent");
  // ParentBackground is consulted only for a control that has no Transparent property but does
  // have a Gradient property.
  if (!prop && GetPropInfo(control, "Gradient")) prop = GetPropInfo(control, "ParentBackground");
  return prop && OrdinalIsSet(control, prop);
}

// A canvas without an allocated handle stores 0, so the destructor hands it back without a handle;
// SelectObject returns the previous font, which is kept for the destructor.
TCanvasOnDC::TCanvasOnDC(TCanvas* canvas, TFont* font, HDC dc)
    : FCanvas(canvas),
      FDC(dc),
      FCanvasHandle(canvas->HandleAllocated() ? canvas->Handle() : 0),
      FFont(SelectObject(dc, font->Handle())),
      FTextColor(GetTextColor(dc)),
      FBkMode(GetBkMode(dc)) {
  canvas->SetHandle(dc);
}

// Undoes the setup in reverse order: the canvas handle first, then the background mode and text
// colour, and the original font last.
TCanvasOnDC::~TCanvasOnDC() {
  FCanvas->SetHandle(FCanvasHandle);
  SetBkMode(FDC, FBkMode);
  SetTextColor(FDC, FTextColor);
  SelectObject(FDC, FFont);
}

}  // namespace VktGraph
