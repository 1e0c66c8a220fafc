// Unit VnDBGrids: the grid's bitmap strips (row indicators, sort markers, check boxes, expand
// boxes), loaded in the variant that suits the pixel density, rescaled to it exactly and cut
// into image lists of square frames; and the looks of the markers and check boxes that follow
// the grid's fixed style.
//
// Strips are resources of the pack's module: 16 colours, square frames side by side (the frame
// side is the strip's height), olive transparent. Variants "_125", "_150", "_175" and "_200" are
// drawn for 120, 144, 168 and 192 pixels per inch; the plain strip for 96.
#pragma once
#include "grid/control/GridOptions.h"
#include "grid/model/ColumnTypes.h"
#include "platform/gfx/Images.h"

namespace vcl {
class TCustomImageList;
}

namespace VnDBGrids {
using namespace vcl;

// Frames of the indicator strip that the grid paints itself.
enum TIndicatorFrame {
  ifCurrentRow, ifEditRow, ifInsertRow, ifSelectedRow, ifSelectedCurrentRow, ifFillerGlyph
};

// The variant of a strip for a pixel density: its name suffix and the density it is drawn for.
struct TStripVariant {
  const char* Suffix;
  Integer NominalPPI;
};
TStripVariant StripVariantFor(Integer ppi);

// Rescales a strip from oldPPI to newPPI keeping its frames square and their count; nothing
// happens for a nil bitmap, equal densities or a density that is not positive.
void ScaleImageStrip(TBitmap* bitmap, Integer newPPI, Integer oldPPI);
// Loads the strip's variant for ppi from the pack's module and rescales it to ppi.
void LoadImageStrip(TBitmap* bitmap, const String& resourceName, Integer ppi);
// Frees list and replaces it by a new list of the strip's frames (olive masked).
void CreateImageStripList(TCustomImageList*& list, const String& resourceName, Integer ppi);
// A new list of the frames of a strip already loaded (olive masked); the caller owns it.
TCustomImageList* ImageStripList(TBitmap* strip, bool oliveBackground);

// The marker look of a marker style: the automatic styles follow the theme and the fixed style.
TMarkerStyle ResolveMarkerStyle(TMarkerStyle style, bool themed, TFixedStyle fixedStyle);
// Whether markers of a look are drawn transparent.
bool ResolveMarkerTransparent(TMarkerTransparent transparent, TMarkerStyle look);
// The key under which marker lists are built: equal keys give equal lists.
Integer MarkerLookKey(TMarkerStyle look, bool transparent, bool systemMarker);

// The check-box look of a check-box style: the automatic styles follow the fixed style.
TCheckBoxStyle ResolveCheckBoxStyle(TCheckBoxStyle style, TFixedStyle fixedStyle);
// Draws the frame edges of a check box of a resolved look (the automatic looks draw nothing).
void DrawCheckBoxFrame(TCanvas* canvas, const TRect& rect, TCheckBoxStyle look);

}  // namespace VnDBGrids
