// Unit VnDBGrids: the cell image painter. DrawCellImage places a picture in a cell by an
// image-draw mode, DrawClippedImage draws an image-list image clipped to a rectangle, and
// MapMarkerColors recolours the grid's marker and indicator strips for a marker look.
//
// Pictures are composed off screen in a bitmap of the cell's size and copied to the canvas in
// one step; on a right-to-left canvas that copy is mirrored, so a picture keeps its look. The
// geometry (where the picture goes, where tiles start, which colours map to which) is kept in
// pure routines so that it can be checked without drawing.
#pragma once
#include <vector>

#include "grid/control/GridOptions.h"
#include "grid/model/ColumnTypes.h"
#include "platform/gfx/Images.h"
#include "platform/styles/Themes.h"

namespace vcl {
class TCustomImageList;
class TCustomStyleServices;
}  // namespace vcl

namespace VnDBGrids {
using namespace vcl;

// A themed or styled element of a known size: the painter draws the element itself through the
// style services, never the bitmap's pixels.
class TThemedBitmap : public TBitmap {
  VCL_CLASS(TThemedBitmap, TBitmap)
 public:
  TThemedElementDetails Details;
};

// An image of an image list, also drawn into the bitmap's pixels (on clWindow) for painters
// that cannot draw from the list. The list is not owned.
class TImagesBitmap : public TBitmap {
  VCL_CLASS(TImagesBitmap, TBitmap)
 public:
  TCustomImageList* Images = nullptr;
  Integer ImagesIndex = -1;
  bool Enabled = true;
  // The list holds the image.
  bool HasImageSource() const;
};

// ---- Geometry ----------------------------------------------------------------------------------

// The placement left after reducing idOpposite (alignments exchanged) and idCenter (centred both
// ways) to idAlignment.
struct TCellImagePlacement {
  TImageDraw Mode = idAlignment;
  TAlignment Alignment = taLeftJustify;
  TVAlignment VAlignment = tvTopJustify;
};
TCellImagePlacement ReduceImageDraw(TImageDraw mode, TAlignment alignment, TVAlignment vAlignment);

// Where a picture of pictureSize goes in a cell of cellSize (cell coordinates). idScaled keeps
// the aspect ratio; a picture without width or height gives an empty rectangle there.
TRect CellPictureRect(const TCellImagePlacement& placement, TSize cellSize, TSize pictureSize, Integer offsetX,
                      Integer offsetY);

// The horizontal tile offset of a rectangle for tiles tileWidth wide.
Integer TileOffsetOf(const TRect& rect, Integer tileWidth, bool rightToLeft);
// The tiling origins (U, V) of a tile mode for the cell rect on the canvas.
TPoint TileOrigins(TImageDraw mode, const TRect& rect, Integer tileWidth, bool rightToLeft);
// The top-left corners of the tiles that cover area, in the area's coordinates.
std::vector<TPoint> TilePositions(const TRect& area, TPoint origins, Integer offsetX, Integer offsetY,
                                  TSize tileSize);

// ---- Drawing -----------------------------------------------------------------------------------

// Draws graphic (nil, any picture, a TThemedBitmap or a TImagesBitmap) into rect. Without a
// picture the rectangle still gets the brush fill (or, with copyBackground, keeps what is there).
void DrawCellImage(TCanvas* canvas, const TRect& rect, TGraphic* graphic, TAlignment alignment,
                   bool useRightToLeftAlignment, TVAlignment vAlignment, TImageDraw imageDraw, Integer offsetX,
                   Integer offsetY, bool quickDraw, bool transparent, bool copyBackground,
                   TCustomStyleServices* styleServices, Integer pixelsPerInch);

// Draws image index of images at (imageLeft, imageTop), clipped to clipRect and to the clip the
// canvas already has, which it gets back afterwards.
void DrawClippedImage(TCustomImageList* images, TCanvas* canvas, const TRect& clipRect, Integer imageLeft,
                      Integer imageTop, Integer index, bool drawDirect, bool copyBackground);

// ---- Marker colours ----------------------------------------------------------------------------

// The colours of the active VCL style that the marker strips take.
struct TMarkerStyleColors {
  TColor Font = clBlack;              // fixed cell text: the glyph
  TColor GradientBase = cl3DLight;    // light shading
  TColor GradientEnd = clBtnShadow;   // dark shading
};

// The template colours of the strips (aqua, teal, blue, navy, lime, black) and what they become.
struct TMarkerColorMap {
  std::vector<TColor> Old;
  std::vector<TColor> New;
};
// style must be resolved (not msAuto nor msAutoGray); styleColors nil: no VCL style.
TMarkerColorMap MarkerColorMap(TMarkerStyle style, bool transparent, bool systemMarker,
                               const TMarkerStyleColors* styleColors);
// Recolours bitmap in place; with styleColors the colours come from styleServices.
void MapMarkerColors(TBitmap* bitmap, TMarkerStyle style, bool transparent, bool systemMarker, bool styleColors,
                     TCustomStyleServices* styleServices);

}  // namespace VnDBGrids
