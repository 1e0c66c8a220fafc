// TVnCustomDBGrid: the image lists built from the bitmap strips, and the check-box frames.
#include "grid/control/CellImages.h"
#include "grid/control/DBGrid.h"
#include "grid/control/GridStrips.h"
#include "platform/gfx/ImageList.h"
#include "platform/styles/StyleManager.h"
#include "platform/styles/StyleServices.h"

namespace VnDBGrids {

namespace {

// A strip recoloured for a marker look, cut into a new list (olive masked).
TCustomImageList* RecolouredStripList(const String& resourceName, Integer ppi, TMarkerStyle look, bool transparent,
                                      bool systemMarker, bool styleColors, TCustomStyleServices* services) {
  // The strip is freed on every path, a throw from loading or recolouring included; the list cut
  // from it is returned and the caller owns it.
  TBitmap* strip = TBitmap::Create();
  auto release = Finally([strip] { strip->Free(); });
  LoadImageStrip(strip, resourceName, ppi);
  MapMarkerColors(strip, look, transparent, systemMarker, styleColors, services);
  return ImageStripList(strip, false);
}

}  // namespace

void TVnCustomDBGrid::RecreateMarkers() {
  TMarkerStyle look = ResolveMarkerStyle(FMarkerStyle, IsGridThemed(false), FFixedStyle);
  bool transparent = ResolveMarkerTransparent(FMarkerTransparent, look);
  bool systemMarker = FOptionsExt.Contains(dgForceSystemMarker);
  String styleName;
  // Under a custom style, or a system style for fixed cells, the look and transparency worked out
  // above are overridden, and a style name, when one is found, makes the recolouring use style
  // colours.
  if (IsCustomStyleActive() || IsSystemStyle(TSystemStyleElements{sseFixed})) {
    if (IsSystemStyle(TSystemStyleElements{sseFixed, sseMarker})) systemMarker = true;
    styleName = StyleName();
    if (styleName.empty() && TStyleManager::ActiveStyle()) styleName = TStyleManager::ActiveStyle()->Name();
    look = msRaisedMild;
    transparent = true;
  }
  const Integer key = MarkerLookKey(look, transparent, systemMarker);
  const Integer ppi = CurrentPPI();
  // The lists are rebuilt only when the look key, style name or PPI changed, so ChangeScale may
  // call this freely.
  if (key == FLoadedStyle && styleName == FLoadedStyleName && ppi == FLoadedMarkerPPI) return;

  TCustomStyleServices* services = StyleServices(this);
  const bool styleColors = !styleName.empty();
  // Built first and swapped in together, so that a failed load leaves the old lists.
  TCustomImageList* markers =
      RecolouredStripList("VNDBMARKERS", ppi, look, transparent, systemMarker, styleColors, services);
  TCustomImageList* indicators = nullptr;
  TCustomImageList* checkBoxes = nullptr;
  TCustomImageList* expandBoxes = nullptr;
  try {
    // Indicators are always flat, transparent and system-coloured, whatever the marker look.
    indicators = RecolouredStripList("VNDBINDICATORS", ppi, msFlat, true, true, styleColors, services);
    CreateImageStripList(checkBoxes, "VNDBCHECKBOXES", ppi);
    CreateImageStripList(expandBoxes, "VNDBEXPANDBOXES", ppi);
  } catch (...) {
    vcl::Free(markers);
    vcl::Free(indicators);
    vcl::Free(checkBoxes);
    throw;
  }
  // After the swaps the locals hold the old lists, which are freed; the cache fields are set only
  // once all lists are in place.
  std::swap(FMarkers, markers);
  std::swap(FIndicators, indicators);
  std::swap(FCheckBoxes, checkBoxes);
  std::swap(FExpandBoxes, expandBoxes);
  vcl::Free(markers);
  vcl::Free(indicators);
  vcl::Free(checkBoxes);
  vcl::Free(expandBoxes);
  FLoadedStyle = key;
  FLoadedStyleName = styleName;
  FLoadedMarkerPPI = ppi;
}

// Resolved against FFixedStyle; DrawCheckBox draws the frame with the resolved style.
TCheckBoxStyle TVnCustomDBGrid::CheckBoxStyle(TCheckBoxStyle style) { return ResolveCheckBoxStyle(style, FFixedStyle); }

void TVnCustomDBGrid::DrawCheckBox(TCanvas* canvas, const TRect& rect, TCheckBoxStyle style) {
  DrawCheckBoxFrame(canvas, rect, CheckBoxStyle(style));
}

}  // namespace VnDBGrids
