// Unit VnDBGrids: measuring, cutting, wrapping and drawing the multi-line texts of cells, finding
// a search text in them, and dividing a cell between its image and its text. Every painted text
// of the grid goes through these routines.
//
// Lines are separated by CR, LF or CR LF (one separator); an empty text is one line. Widths are
// measured with the canvas's current font. Positions are 1-based and count characters.
#pragma once
#include "grid/model/ColumnTypes.h"
#include "grid/model/GridSearchMatch.h"
#include "platform/gfx/Canvas.h"
#include "platform/rtl/SysUtils.h"

namespace VnDBGrids {
using namespace vcl;

// The first search match drawn by DrawCellText: its text and its rectangle on the canvas (all
// zeros when there is none). The cell painter reads them right after drawing the cell text.
extern String SearchMatchText;
extern TRect SearchMatchRect;

// Cuts the text so that it fits maxWidth with "..." appended; at least one character stays.
// Texts that fit (and empty ones) stay as they are.
void TrimTextToWidth(String& text, TCanvas* canvas, Integer maxWidth);
// The first line, taken off the text together with its separator.
String ExtractTextLine(String& text);
Integer TextLineCount(const String& text);
// The width of the widest line (0 for an empty text).
Integer MaxTextLineWidth(const String& text, TCanvas* canvas);
bool IsIdeographChar(Char ch);
// Breaks lines wider than maxWidth at their last space (which becomes CR) or after their last
// ideograph (a CR is inserted); a line with neither is never broken. At most maxBreaks lines
// are looked at (-1: all).
void WrapTextToWidth(String& text, TCanvas* canvas, Integer maxWidth, Integer maxBreaks);
// The rectangle with Left and Right exchanged on a right-to-left canvas.
TRect CanvasOrientedRect(TCanvas* canvas, const TRect& rect);
// The 1-based character position of the first accepted match, 0 when none (the flags are those
// of TVnSearchMatcher, which prepares the search text once for many cells).
Integer FindSearchText(const String& searchText, const String& text, Byte flags);

// Draws the text in rect with margins dx, dy: aligned, wrapped at words and cut with "..." as
// asked, as many lines as fit (at least one, top-aligned when not even one fits). A left or
// right alignment is mirrored on a right-to-left canvas unless rightToLeftField. Records the
// first match of searchText (may be nil) in SearchMatchText and SearchMatchRect.
void DrawCellText(TCanvas* canvas, TRect rect, Integer dx, Integer dy, const String& text, TAlignment alignment,
                  bool rightToLeftField, bool ellipsis, bool wordWrap, TVAlignment vAlignment,
                  const String* searchText, Byte searchFlags);

// The part of a cell that holds its image (on the right when atRight, else on the left), after
// an indent of level images; and the part left for its text. No image: the whole cell.
TRect CellImageRect(const TRect& rect, Integer level, Integer imageWidth, bool atRight);
TRect CellTextRect(const TRect& rect, Integer level, Integer imageWidth, bool atRight);

}  // namespace VnDBGrids
