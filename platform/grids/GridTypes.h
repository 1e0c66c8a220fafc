// The small types of the grid unit: cell coordinates and ranges, options, draw states, the
// grid's mouse states, scroll directions and the draw information one layout pass computes.
#pragma once
#include <functional>

#include "platform/gfx/Geometry.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Sets.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/ScrollBars.h"

namespace vcl {

// Raised for a request the grid cannot carry out (an index out of range, too many fixed cells).
VCL_EXCEPTION(EInvalidGridOperation, Exception)

struct TGridCoord {
  Integer X = 0;
  Integer Y = 0;
  constexpr bool operator==(const TGridCoord&) const = default;
};

// An inclusive range of cells: Left..Right columns, Top..Bottom rows.
struct TGridRect {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
  constexpr TGridCoord TopLeft() const { return {Left, Top}; }
  constexpr TGridCoord BottomRight() const { return {Right, Bottom}; }
  constexpr bool Contains(Integer col, Integer row) const {
    return col >= Left && col <= Right && row >= Top && row <= Bottom;
  }
  constexpr bool operator==(const TGridRect&) const = default;
};

// The rectangle spanned by two corners, whatever their order.
constexpr TGridRect GridRect(TGridCoord a, TGridCoord b) {
  return {a.X < b.X ? a.X : b.X, a.Y < b.Y ? a.Y : b.Y, a.X > b.X ? a.X : b.X, a.Y > b.Y ? a.Y : b.Y};
}

enum TGridOption {
  goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
  goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect,
  goAlwaysShowEditor, goThumbTracking, goFixedColClick, goFixedRowClick, goFixedHotTrack
};
using TGridOptions = Set<TGridOption>;
VCL_ENUM(TGridOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
         goDrawFocusSelected, goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs,
         goRowSelect, goAlwaysShowEditor, goThumbTracking, goFixedColClick, goFixedRowClick, goFixedHotTrack)
VCL_SET(TGridOptions)

inline constexpr TGridOptions DefaultGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                                 goRangeSelect};

enum TGridDrawStates { gdSelected, gdFocused, gdFixed, gdRowSelected, gdHotTrack, gdPressed };
using TGridDrawState = Set<TGridDrawStates>;

enum TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

enum TGridScrollDirectionItem { sdLeft, sdRight, sdUp, sdDown };
using TGridScrollDirection = Set<TGridScrollDirectionItem>;

enum TGridDrawingStyle { gdsClassic, gdsThemed, gdsGradient };
VCL_ENUM(TGridDrawingStyle, gdsClassic, gdsThemed, gdsGradient)

// One axis of a layout pass. Boundaries are pixels from the client area's leading edge, in the
// grid's own (left-to-right) orientation.
struct TGridAxisDrawInfo {
  Integer EffectiveLineWidth = 0;
  Integer FixedBoundary = 0;      // where the fixed cells end (their last line included)
  Integer GridBoundary = 0;       // where the drawn cells end (at most GridExtent)
  Integer GridExtent = 0;         // the client width or height
  Integer LastFullVisibleCell = 0;
  Integer FullVisBoundary = 0;    // where the last fully visible cell ends (line included)
  Integer FixedCellCount = 0;
  Integer FirstGridCell = 0;      // the first scrollable cell shown (LeftCol or TopRow)
  Integer GridCellCount = 0;
  // The cell's width or height as stored (may be 0 or negative: see CellSpan).
  std::function<Integer(Integer)> GetExtent;
};

struct TGridDrawInfo {
  TGridAxisDrawInfo Horz;
  TGridAxisDrawInfo Vert;
};

class TCustomGrid;
using TSelectCellEvent = TEvent<void(TObject* sender, Integer aCol, Integer aRow, bool& canSelect)>;
using TDrawCellEvent = TEvent<void(TObject* sender, Integer aCol, Integer aRow, TRect rect, TGridDrawState state)>;
using TGetEditEvent = TEvent<void(TObject* sender, Integer aCol, Integer aRow, String& value)>;
using TSetEditEvent = TEvent<void(TObject* sender, Integer aCol, Integer aRow, const String& value)>;
using TMovedEvent = TEvent<void(TObject* sender, Integer fromIndex, Integer toIndex)>;

}  // namespace vcl
