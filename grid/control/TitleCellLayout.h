// Unit VnDBGrids: how a title cell is divided: the title button at its right end, the title
// image and the sort marker beside the caption, the small sort arrow of the system look, and
// the glyphs of the title buttons. Pure geometry, in left-to-right cell coordinates.
#pragma once
#include "grid/model/ColumnTypes.h"
#include "platform/gfx/Geometry.h"

namespace VnDBGrids {
using namespace vcl;

// Takes the title button off the right of textRect when the text is at least buttonWidth wide:
// the button reaches from there to fullRect's right edge. Empty when there is no room.
TRect SplitTitleButton(TRect& textRect, const TRect& fullRect, Integer buttonWidth);

// Takes a title image off the left of textRect (distance: the gap to the caption). centred: the
// image stands alone (no caption, no marker) and goes to the middle; textRect becomes empty.
TRect PlaceTitleImage(TRect& textRect, Integer imageWidth, Integer distance, bool centred);

// What the marker placement needs to know about the caption.
struct TTitleMarkerInput {
  Integer MarkerWidth = 0;
  Integer Distance = 2;  // the gap to the caption
  Integer Margin = 2;    // the cell's text margin
  bool AutoAlign = false;
  TAlignment Alignment = taLeftJustify;
  Integer CaptionWidth = 0;  // of the widest caption line
  bool RightToLeft = false;
};
// Takes the sort marker off textRect: at the right end, or with auto-alignment right after a
// left-aligned or centred caption.
TRect PlaceTitleMarker(TRect& textRect, const TTitleMarkerInput& input);
// True when the marker beside the caption would take most of the room of a caption that needs
// it (a narrow title): the caption keeps its room then, and the sort shows as a small arrow at the
// middle of the title's top edge (see SortArrowAboveRect). CaptionWidth must be given.
bool TitleMarkerAbove(const TRect& textRect, const TTitleMarkerInput& input);
// The band at the title's top edge where that small arrow is drawn, over the middle of textRect.
TRect SortArrowAboveRect(const TRect& textRect, Integer cellTop, Integer arrowWidth, Integer arrowHeight);
// Where the marker glyph is drawn in its rectangle (its vertical centre is the caller's).
inline Integer TitleMarkerLeft(const TRect& markerRect, Integer margin) { return markerRect.Left - margin + 2; }

// The band of the small sort arrow of the system marker look over the marker glyph of frame
// markerIndex drawn in markerRect at glyphTop; centreY: the cell's vertical centre. Unnumbered
// markers have the arrow in the middle, numbered ones above (ascending) or below the number.
TRect SortArrowRect(const TRect& markerRect, Integer glyphTop, TSize markerSize, Integer markerIndex, Integer centreY,
                    Integer margin, bool rightToLeft);

// The indicator frame that a title button shows: the funnel (with a dot when filtered) for a
// filter button, the small down triangle for a drop-down button, else a triangle pointing the
// way the column opens or closes (mirrored on a right-to-left canvas).
Integer TitleButtonGlyph(bool filterButton, bool filtered, bool dropDownButton, bool expanded, bool mirrored);

}  // namespace VnDBGrids
