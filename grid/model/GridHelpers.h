// Unit VnDBGrids: the small routines and abstract enumerators that the column model, the grid
// and the cell editors share: colour resolution, field-name comparison, variant equality, the
// platform tests, flat scroll-bar wrappers that keep a styled frame current, the grid's
// exception and a routine that takes one queued message out of a window's queue.
#pragma once
#include "platform/db/DBTypes.h"
#include "platform/grids/GridTypes.h"
#include "platform/gfx/Colors.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/ScrollBars.h"

namespace VnDBGrids {
using namespace vcl;

class TVnColumn;

// Misuse of a grid, its columns or its lists: the platform grid's exception class.
using vcl::EInvalidGridOperation;

// Walks columns; each kind of column loop (collection, selection, current column) derives.
class TVnColumnEnumerator : public TObject {
  VCL_CLASS(TVnColumnEnumerator, TObject)
 public:
  TVnColumnEnumerator() = default;
  virtual TVnColumn* GetCurrent();
  virtual bool MoveNext();
  virtual void Restart();
  TVnColumn* Current() { return GetCurrent(); }
};

// Walks dataset bookmarks (selected rows, all rows, the current row).
class TVnBookmarkEnumerator : public TObject {
  VCL_CLASS(TVnBookmarkEnumerator, TObject)
 public:
  TVnBookmarkEnumerator() = default;
  virtual TBookmark GetCurrent();
  virtual bool MoveNext();
  virtual void Restart();
  TBookmark Current() { return GetCurrent(); }
};

// Equal values; two variant arrays are equal when their high bounds and their elements from
// index 0 are; an array never equals a single value.
bool SameVariantValue(const Variant& a, const Variant& b);
// The common-controls library is 6.0 or later.
bool ComCtl6Available();
// The run-time library's Unicode data is 15.0.0 or later (it then scales line widths). Read
// once per process; the unit's finalization forgets the answer.
bool UnicodeData15Available();
// clDefault gives defaultColor; clNone gives noneColor (defaultColor when noneColor is itself
// clDefault); any other colour stays.
TColor GetTrueColor(TColor color, TColor defaultColor, TColor noneColor);
// A dataset as a message names it: its name, or its class for one without a name.
String DataSetTitle(const TDataSet* dataSet);
// Field names equal without regard to letter case.
bool SameFieldName(const String& a, const String& b);
bool SameFieldText(const String& a, const String& b);
// Binary, memo and structured fields: the grid lists, filters and edits none of their values
// as a text.
bool NonTextFieldType(TFieldType type);

// The flat scroll-bar calls, followed by a frame repaint of a visible window under a custom style.
Integer FlatSBSetScrollPos(HWND window, Integer bar, Integer pos, bool redraw);
Integer FlatSBSetScrollInfo(HWND window, Integer bar, const TScrollInfo& info, bool redraw);
Integer FlatSBSetScrollRange(HWND window, Integer bar, Integer minPos, Integer maxPos, bool redraw);

[[noreturn]] void RaiseGridError(const String& message);

// Takes the first queued message of that number for the window out of the queue; a quit
// request taken out on the way is posted again.
void DiscardQueuedMessage(HWND window, Cardinal message);

}  // namespace VnDBGrids
