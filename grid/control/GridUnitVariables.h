// Unit VnDBGrids: the variables through which applications adjust all grids and their column
// defaults at once. Code reads each variable at the moment of use, so a change takes effect
// from the next use on. Main thread only, like the rest of the grid.
#pragma once
#include "platform/rtl/Types.h"

namespace VnDBGrids {
using namespace vcl;

// Milliseconds every delayed update (selection end, list items, sequence numbers, totals)
// waits after the last request.
extern Integer DelayInterval;
// The text of a null total value.
extern String NullValueString;

// Drop-down lists: the most rows shown when a list sets no row count (also the page step of
// the editors' next-value keys), the widest a list grows when it sets no width, and the pause
// per row while an animated list opens.
extern Integer MaxDropDownRows;
extern Integer MaxDropDownWidth;
extern Integer ListDropDownDelay;
// Whether the row under the mouse follows the mouse in lookup, data and filter lists.
extern bool ListMouseTracking;

// The automatic columns: the row-number format (see AutoNumberStr), titles and widths.
extern String DefAutoNumberFormat;
extern String DefAutoNumberTitle;
extern Integer DefAutoNumberWidth;
extern String DefAutoSelectTitle;
extern Integer DefAutoSelectWidth;
extern String DefAutoExpandTitle;
extern Integer DefAutoExpandWidth;

// The text of a pick item when its column has no format of its own.
extern String DefPickTextFormat;
// The delimiter of multi-value texts and setting lines when none is given.
extern String DefaultDelimiter;
// Where stored layouts go when none is given: the INI file (empty: derived from the program
// file) and the registry key below HKEY_CURRENT_USER.
extern String DefaultIniFileName;
extern String DefaultRegistryKey;

// The most bytes of a memo a cell shows (and its searches and hints read): the start of a
// longer text, cut between characters.
extern Integer MaxCellTextBytes;
// The most decoded bytes (4 a pixel) a picture of a graphic field may take in a cell; a larger
// picture leaves its cell empty, and is not decoded. 256 MB: up to 8192 x 8192 pixels.
extern Int64 CellPictureMaxBytes;

}  // namespace VnDBGrids
