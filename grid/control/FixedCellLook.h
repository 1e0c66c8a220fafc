// Unit VnDBGrids: the look of the grid's fixed cells (titles, the indicator column with its
// filler, fixed data columns and totals): the flags the cell painting works out once per cell,
// and the pure rules behind the fixed-cell painting, kept apart so that tables can check them.
#pragma once
#include "grid/control/GridOptions.h"
#include "grid/model/ColumnTypes.h"
#include "platform/db/DBTypes.h"
#include "platform/grids/GridTypes.h"
#include "platform/styles/Themes.h"

namespace VnDBGrids {
using namespace vcl;

// How the fixed cell being painted looks. Themed and Gradient hold only for fixed cells of a
// grid with both line options (without them fixed cells are flat); the style flags hold for
// every fixed cell.
struct TFixedCellLook {
  bool CustomStyle = false;   // a custom VCL style paints the grid
  bool Themed = false;        // themed or styled backgrounds
  bool Gradient = false;      // gradient backgrounds (never together with Themed)
  bool SystemFixed = false;   // the system style paints the fixed cells
  bool SystemText = false;    // ... and their text colour
  bool SystemButton = false;  // title buttons are drawn as system (styled) buttons
  bool SystemMarker = false;  // sort markers are drawn as system sort arrows
  bool Raised3D = false;      // the soft, great, gray, fine and mild looks: raised outer edges
  bool GradientFlat = false;  // gradient cells without inner edges
  Cardinal SoftEdge = 0;         // BF_SOFT for the flat, gray and mild looks
  Cardinal FlatEdge = 0;         // BF_FLAT for the nice look and those after it
  Integer Margin = 2;         // the text margin of the cell
  // The first themed piece of a cell with the button look keeps its top line (the title
  // painting clears it for nested columns, every themed background once it is drawn).
  bool FirstPiece = false;
};

// The state of a fixed cell in the themed, styled and gradient looks.
enum TFixedCellState { fcsNormal, fcsPressed, fcsHot, fcsDisabled };

// The indicator frame of a record row: the current row by the dataset's state, a selected row
// with a dot; the anchor of an extended selection gets its own frames unless a custom style
// draws the indicators.
Integer IndicatorFrameOf(bool currentRow, TDataSetState state, bool multiSelected, bool anchor, bool customStyle);
// The grid element of a styled fixed cell for a drawing style (disabled draws as normal).
TThemedGrid StyledFixedCellElement(TGridDrawingStyle style, TFixedCellState state);
// Whether a pressed title or filler moves its content by one pixel.
bool PressedOffsetApplies(bool styled, TGridDrawingStyle style, bool themed, bool gradient, bool gradientHotTrack);
// The hot-button look that hbAuto stands for under a fixed style.
THotButtons ResolveHotButtons(THotButtons hotButtons, TFixedStyle fixedStyle);
// Fixed styles with raised outer edges; and those whose gradient cells have no inner edges.
bool IsRaised3DFixedStyle(TFixedStyle style);
bool IsSoftEdgeFixedStyle(TFixedStyle style);

}  // namespace VnDBGrids
