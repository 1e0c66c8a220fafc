// The grid's structure: construction, counts, widths and heights, options and appearance, the
// current cell and the selection, moving rows and columns, and the notices about them.
#include <algorithm>

#include "platform/grids/CustomGrid.h"
#include "platform/grids/GridLimits.h"
#include "platform/grids/InplaceEdit.h"
#include "platform/rtl/Component.h"
#include "platform/styles/StyleServices.h"

namespace vcl {

namespace {

// Maintains the grid's shape and selection: its counts, fixed counts, per-column and per-row
// extents, options and colors, the current cell with its anchor, and the order of rows and
// columns. Column widths, tab stops and row heights stay empty vectors while every entry has its
// default, and are filled on the first non-default write. The selection is the rectangle spanned
// by FCurrent and FAnchor. MoveCurrent consults SelectCell before any change, while SetSelection
// and MoveAnchor's range branch set the corners directly. Setters repaint and refresh the scroll
// range and editor, and the empty virtual notices at the end let descendants follow size changes
// and moves.
[[noreturn]] void IndexOutOfRange() { throw EInvalidGridOperation("Grid index out of range"); }

// What no grid can have is refused, the property named; nothing changes.
void CheckRange(const String& name, Integer value, Integer min, Integer max) {
  // Both bounds are inclusive, so CheckRange("ColCount", 0, 1, max) throws with the property
  // named. Callers check before assigning, so the grid is left untouched.
  if (value < min || value > max)
    throw EInvalidGridOperation(name + " must be from " + IntToStr(min) + " to " + IntToStr(max) + ", not " +
                                IntToStr(value));
}

// Moves one entry of a per-cell list (nothing while the list keeps its defaults).
template <class T>
void MoveExtent(std::vector<T>& list, Integer fromIndex, Integer toIndex) {
  // An empty list means every entry has its default; a filled list holds one entry per column or
  // row, so both indexes fall inside it.
  if (list.empty()) return;
  const auto from = list.begin() + fromIndex, to = list.begin() + toIndex;
  // Rotation moves one entry and shifts the ones between it and the target: for [a,b,c,d,e],
  // moving 1 to 3 gives [a,c,d,b,e] and moving 3 to 1 gives [a,d,b,c,e].
  if (fromIndex < toIndex)
    std::rotate(from, from + 1, to + 1);
  else
    std::rotate(to, from, from + 1);
}

// Maps a position to where it lands after entry fromIndex moves to toIndex. Moving 2 to 5 turns 2
// into 5 and 3..5 into 2..4, and moving 5 to 2 turns 2..4 into 3..5. A position of -1 stays -1,
// because neither range can hold it.
void MoveAdjust(Integer& cellPos, Integer fromIndex, Integer toIndex) {
  if (cellPos == fromIndex)
    cellPos = toIndex;
  else if (cellPos > fromIndex && cellPos <= toIndex)
    --cellPos;
  else if (cellPos < fromIndex && cellPos >= toIndex)
    ++cellPos;
}

}  // namespace

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks, csGestures});
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  SetBorderStyle(bsSingle);
  // The initial client size fits exactly FColCount default-width columns by FRowCount
  // default-height rows.
  SetBounds(Left(), Top(), FColCount * FDefaultColWidth, FRowCount * FDefaultRowHeight);
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::BeforeDestruction() {
  StopTimer();
  // The editor goes first, while the grid it reports to is whole.
  if (FInplaceEdit) {
    // Once detached, the editor's Change and key handlers no longer reach this grid while it is
    // being freed.
    FInplaceEdit->SetGrid(nullptr);
    TInplaceEdit* editor = FInplaceEdit;
    // The field is cleared before Free, so the grid holds no pointer to an editor under
    // destruction.
    FInplaceEdit = nullptr;
    editor->Free();
  }
  inherited::BeforeDestruction();
}

void TCustomGrid::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // When the editor is removed from outside, its column and row are reset to -1, the mark for no
  // editor cell, which MoveColumn and MoveRow leave unchanged.
  if (operation == opRemove && component == FInplaceEdit) {
    FInplaceEdit = nullptr;
    FInplaceCol = FInplaceRow = -1;
  }
}

// ---- Counts ------------------------------------------------------------------------------------

void TCustomGrid::SetColCount(Integer value) {
  if (value == FColCount) return;
  CheckRange("ColCount", value, 1, grid_limits::MaxCellCount);
  // Fixed columns must stay fewer than the columns, so they are cut first while the old, larger
  // count still allows it: 5 columns with 3 fixed, set to 2, leaves 1 fixed.
  if (value <= FFixedCols) SetFixedCols(value - 1);
  ChangeSize(value, FRowCount);
  if (FOptions.Contains(goRowSelect)) {
    FAnchor.X = FColCount - 1;
    Invalidate();
  }
}

void TCustomGrid::SetRowCount(Integer value) {
  if (value == FRowCount) return;
  CheckRange("RowCount", value, 1, grid_limits::MaxCellCount);
  if (value <= FFixedRows) SetFixedRows(value - 1);
  ChangeSize(FColCount, value);
}

void TCustomGrid::ChangeSize(Integer newColCount, Integer newRowCount) {
  const Integer oldColCount = FColCount, oldRowCount = FRowCount;
  FColCount = newColCount;
  FRowCount = newRowCount;
  // Only filled lists are resized, and new entries take the default: growing from 5 to 8 columns
  // appends three default widths and three true tab stops.
  if (!FColWidths.empty()) FColWidths.resize(FColCount, FDefaultColWidth);
  if (!FTabStops.empty()) FTabStops.resize(FColCount, true);
  if (!FRowHeights.empty()) FRowHeights.resize(FRowCount, FDefaultRowHeight);
  // A top-left cell past the end moves to the last cell, but never into the fixed area.
  if (FTopLeft.X >= FColCount) FTopLeft.X = std::max(FFixedCols, FColCount - 1);
  if (FTopLeft.Y >= FRowCount) FTopLeft.Y = std::max(FFixedRows, FRowCount - 1);
  TGridCoord coord = FCurrent;
  // The current cell is clamped to the new last cell, so cutting 10 columns to 5 moves column 7 to
  // column 4.
  coord.X = std::min(coord.X, FColCount - 1);
  coord.Y = std::min(coord.Y, FRowCount - 1);
  if (!(coord == FCurrent)) MoveCurrent(coord.X, coord.Y, true, true);
  FCurrent = coord;  // even when SelectCell refused: the old cell is gone
  // A change of size ends a range selection.
  if (!(FAnchor == coord)) MoveAnchor(coord);
  // The anchor can still be out of range if SelectCell refused the move inside MoveAnchor, so it
  // is clamped here either way.
  FAnchor.X = std::min(FAnchor.X, FColCount - 1);
  FAnchor.Y = std::min(FAnchor.Y, FRowCount - 1);
  InvalidateGrid();
  UpdateScrollRange();
  UpdateEdit();
  // Descendants hear of the change only after repaint, scroll range and editor already follow the
  // new counts.
  SizeChanged(oldColCount, oldRowCount);
}

void TCustomGrid::SetFixedCols(Integer value) {
  if (value == FFixedCols) return;
  CheckRange("FixedCols", value, 0, grid_limits::MaxCellCount);
  // Zero fixed columns is allowed, but at least one column must stay scrollable.
  if (value >= FColCount) throw EInvalidGridOperation("Fixed column count must be less than column count");
  FFixedCols = value;
  // The top-left, current and anchor columns all jump to the first scrollable column, without
  // consulting SelectCell.
  FTopLeft.X = FCurrent.X = FAnchor.X = value;
  if (FOptions.Contains(goRowSelect)) FAnchor.X = FColCount - 1;
  UpdateScrollRange();
  InvalidateGrid();
}

void TCustomGrid::SetFixedRows(Integer value) {
  if (value == FFixedRows) return;
  CheckRange("FixedRows", value, 0, grid_limits::MaxCellCount);
  if (value >= FRowCount) throw EInvalidGridOperation("Fixed row count must be less than row count");
  FFixedRows = value;
  FTopLeft.Y = FCurrent.Y = FAnchor.Y = value;
  UpdateScrollRange();
  InvalidateGrid();
}

// ---- Widths and heights ----------------------------------------------------------------------

void TCustomGrid::SetDefaultColWidth(Integer value) {
  CheckRange("DefaultColWidth", value, 0, grid_limits::MaxCellExtent);
  // The same default still clears any custom widths; only an unchanged default with no custom
  // widths returns early.
  if (value == FDefaultColWidth && FColWidths.empty()) return;
  FColWidths.clear();  // the custom widths go with the old default
  FDefaultColWidth = value;
  ColWidthsChanged();
  InvalidateGrid();
}

void TCustomGrid::SetDefaultRowHeight(Integer value) {
  CheckRange("DefaultRowHeight", value, 0, grid_limits::MaxCellExtent);
  if (value == FDefaultRowHeight && FRowHeights.empty()) return;
  FRowHeights.clear();
  FDefaultRowHeight = value;
  RowHeightsChanged();
  InvalidateGrid();
}

Integer TCustomGrid::ColWidths(Integer index) const {
  SettleLayout();
  if (index < 0 || index >= FColCount) IndexOutOfRange();
  // An empty list stands for every column at the default width.
  return FColWidths.empty() ? FDefaultColWidth : FColWidths[index];
}

void TCustomGrid::SetColWidths(Integer index, Integer value) {
  if (index < 0 || index >= FColCount) IndexOutOfRange();
  // The lower bound comes from MinCellExtent, while the default width may be 0.
  CheckRange("ColWidths[" + IntToStr(index) + "]", value, MinCellExtent(), grid_limits::MaxCellExtent);
  // Comparing through ColWidths keeps the list empty for a write that changes nothing.
  if (value == ColWidths(index)) return;
  // The first custom width fills the list with the default for each column before one entry
  // changes.
  if (FColWidths.empty()) FColWidths.assign(FColCount, FDefaultColWidth);
  FColWidths[index] = value;
  InvalidateGrid();
  ColWidthsChanged();
}

Integer TCustomGrid::RowHeights(Integer index) const {
  SettleLayout();
  if (index < 0 || index >= FRowCount) IndexOutOfRange();
  return FRowHeights.empty() ? FDefaultRowHeight : FRowHeights[index];
}

void TCustomGrid::SetRowHeights(Integer index, Integer value) {
  if (index < 0 || index >= FRowCount) IndexOutOfRange();
  CheckRange("RowHeights[" + IntToStr(index) + "]", value, MinCellExtent(), grid_limits::MaxCellExtent);
  if (value == RowHeights(index)) return;
  if (FRowHeights.empty()) FRowHeights.assign(FRowCount, FDefaultRowHeight);
  FRowHeights[index] = value;
  InvalidateGrid();
  RowHeightsChanged();
}

bool TCustomGrid::TabStops(Integer index) const {
  SettleLayout();
  if (index < 0 || index >= FColCount) IndexOutOfRange();
  // While the list is empty, every column is a tab stop.
  return FTabStops.empty() ? true : FTabStops[index];
}

void TCustomGrid::SetTabStops(Integer index, bool value) {
  if (index < 0 || index >= FColCount) IndexOutOfRange();
  if (FTabStops.empty()) {
    // Turning a stop on while all are on changes nothing; only a false value fills the list.
    if (value) return;
    FTabStops.assign(FColCount, true);
  }
  FTabStops[index] = value;
}

void TCustomGrid::SetGridLineWidth(Integer value) {
  CheckRange("GridLineWidth", value, 0, grid_limits::MaxCellExtent);
  if (value == FGridLineWidth) return;
  FGridLineWidth = value;
  // Not a change of widths: no notice, only the new layout.
  UpdateScrollRange();
  UpdateEdit();
  InvalidateGrid();
}

// ---- Options and appearance ------------------------------------------------------------------

void TCustomGrid::SetOptions(TGridOptions value) {
  // goRowSelect and goAlwaysShowEditor never stay together: the editor option is dropped before
  // the comparison.
  if (value.Contains(goRowSelect)) value.Exclude(goAlwaysShowEditor);
  if (value == FOptions) return;
  FOptions = value;
  // An open editor is left alone; otherwise the editor is shown or hidden to match
  // goAlwaysShowEditor.
  if (!FEditorMode) {
    if (value.Contains(goAlwaysShowEditor))
      ShowEditor();
    else
      HideEditor();
  }
  // With 5 columns, 1 of them fixed, and the current cell at (3,4), this sets the anchor to (4,4)
  // and the current cell to (1,4), selecting {1,4,4,4}. If SelectCell refuses, the corners stay as
  // they were.
  if (value.Contains(goRowSelect)) MoveCurrent(FCurrent.X, FCurrent.Y, true, false);
  UpdateScrollRange();
  InvalidateGrid();
}

void TCustomGrid::SetScrollBars(TScrollStyle value) {
  if (value == FScrollBars) return;
  FScrollBars = value;
  // Without a handle, only the field changes.
  if (HandleAllocated()) RecreateWnd();
}

void TCustomGrid::SetFixedColor(TColor value) {
  if (value == FFixedColor) return;
  FFixedColor = value;
  InvalidateGrid();
}

void TCustomGrid::SetDrawingStyle(TGridDrawingStyle value) {
  if (value == FDrawingStyle) return;
  FDrawingStyle = value;
  // Clearing FInternalStyleSet makes InternalDrawingStyle derive the style from FDrawingStyle
  // again.
  FInternalStyleSet = false;
  InvalidateGrid();
}

TGridDrawingStyle TCustomGrid::InternalDrawingStyle() const {
  if (FInternalStyleSet) return FInternalDrawingStyle;
  // Themed drawing needs themes; without them the grid draws classic.
  if (FDrawingStyle == gdsThemed && !ThemeControl(const_cast<TCustomGrid*>(this))) return gdsClassic;
  return FDrawingStyle;
}

void TCustomGrid::SetGradientStartColor(TColor value) {
  if (value == FGradientStartColor) return;
  FGradientStartColor = value;
  InvalidateGrid();
}

void TCustomGrid::SetGradientEndColor(TColor value) {
  if (value == FGradientEndColor) return;
  FGradientEndColor = value;
  InvalidateGrid();
}

void TCustomGrid::SetDefaultDrawing(bool value) {
  if (value == FDefaultDrawing) return;
  FDefaultDrawing = value;
  InvalidateGrid();
}

// ---- Current cell, scrolling and selection --------------------------------------------------

void TCustomGrid::SetCol(Integer value) {
  // Going through FocusCell means SelectCell may refuse, the anchor follows, the editor updates
  // and Click fires.
  if (value != FCurrent.X) FocusCell(value, FCurrent.Y, true);
}

void TCustomGrid::SetRow(Integer value) {
  if (value != FCurrent.Y) FocusCell(FCurrent.X, value, true);
}

void TCustomGrid::SetLeftCol(Integer value) {
  // MaxTopLeft never returns less than the fixed counts, so the clamp's bounds stay ordered.
  value = std::clamp(value, FFixedCols, MaxTopLeft().X);
  if (value != FTopLeft.X) MoveTopLeft(value, FTopLeft.Y);
}

void TCustomGrid::SetTopRow(Integer value) {
  value = std::clamp(value, FFixedRows, MaxTopLeft().Y);
  if (value != FTopLeft.Y) MoveTopLeft(FTopLeft.X, value);
}

TGridCoord TCustomGrid::MaxTopLeft() {
  // Without a window there is no client size to fit: any cell may come first.
  if (!HandleAllocated()) return {FColCount - 1, FRowCount - 1};
  TGridDrawInfo info;
  CalcDrawInfo(info);
  const TGridCoord result = CalcMaxTopLeft({FColCount - 1, FRowCount - 1}, info);
  // The result is raised to the fixed counts, so a fixed cell never becomes the top-left.
  return {std::max(result.X, FFixedCols), std::max(result.Y, FFixedRows)};
}

// The result is normalized: current (5,2) and anchor (1,7) give {1,2,5,7}.
TGridRect TCustomGrid::Selection() const { return GridRect(FCurrent, FAnchor); }

void TCustomGrid::SetSelection(const TGridRect& value) {
  if (value.Left < FFixedCols || value.Top < FFixedRows || value.Right >= FColCount || value.Bottom >= FRowCount ||
      value.Left > value.Right || value.Top > value.Bottom)
    IndexOutOfRange();
  const TGridRect oldSel = Selection();
  // The anchor takes the top-left and the current cell the bottom-right, so {2,3,5,7} gives anchor
  // (2,3) and current (5,7). SelectCell and the editor are not involved.
  FAnchor = value.TopLeft();
  FCurrent = value.BottomRight();
  SelectionMoved(oldSel);
}

void TCustomGrid::MoveColRow(Integer aCol, Integer aRow, bool moveAnchor, bool show) {
  MoveCurrent(aCol, aRow, moveAnchor, show);
}

void TCustomGrid::MoveCurrent(Integer aCol, Integer aRow, bool moveAnchor, bool show) {
  // The range check comes first. A SelectCell refusal returns before any state changes.
  if (aCol < 0 || aRow < 0 || aCol >= FColCount || aRow >= FRowCount) IndexOutOfRange();
  if (!SelectCell(aCol, aRow)) return;
  const TGridRect oldSel = Selection();
  const TGridCoord oldCurrent = FCurrent;
  FCurrent = {aCol, aRow};
  if (!FOptions.Contains(goAlwaysShowEditor)) HideEditor();
  // The anchor stays put only when a range is being extended, that is, with goRangeSelect set and
  // moveAnchor false.
  if (moveAnchor || !FOptions.Contains(goRangeSelect)) {
    FAnchor = FCurrent;
    if (FOptions.Contains(goRowSelect)) FAnchor.X = FColCount - 1;
  }
  // Under goRowSelect the current column is pinned to the first scrollable column and the anchor
  // to the last, so the whole row is selected.
  if (FOptions.Contains(goRowSelect)) FCurrent.X = FFixedCols;
  if (show) ClampInView(FCurrent);
  SelectionMoved(oldSel);
  // The requested cell is repainted as well as the old one, because under goRowSelect it can
  // differ from FCurrent.
  InvalidateCell(oldCurrent.X, oldCurrent.Y);
  InvalidateCell(aCol, aRow);
}

void TCustomGrid::MoveAnchor(TGridCoord newAnchor) {
  // The anchor moves alone only with goRangeSelect set and goEditing clear. Otherwise the move
  // becomes a MoveCurrent that carries the anchor along and checks SelectCell.
  if ((FOptions * TGridOptions{goRangeSelect, goEditing}) == TGridOptions{goRangeSelect}) {
    const TGridRect oldSel = Selection();
    FAnchor = newAnchor;
    if (FOptions.Contains(goRowSelect)) FAnchor.X = FColCount - 1;
    ClampInView(newAnchor);
    SelectionMoved(oldSel);
  } else {
    MoveCurrent(newAnchor.X, newAnchor.Y, true, true);
  }
}

void TCustomGrid::FocusCell(Integer aCol, Integer aRow, bool moveAnchor) {
  MoveCurrent(aCol, aRow, moveAnchor, true);
  UpdateEdit();
  // UpdateEdit and Click run even when SelectCell refused the move.
  Click();
}

void TCustomGrid::SelectionMoved(const TGridRect& oldSel) {
  const TGridRect newSel = Selection();
  // An unchanged selection repaints nothing. Otherwise both rectangles are repainted, covering the
  // cells that left and the cells that joined.
  if (oldSel == newSel) return;
  InvalidateRect(oldSel);
  InvalidateRect(newSel);
}

// The base accepts any cell. A false return makes MoveCurrent return without moving.
bool TCustomGrid::SelectCell(Integer, Integer) { return true; }

// ---- Invalidation ------------------------------------------------------------------------------

void TCustomGrid::InvalidateRect(const TGridRect& rect) {
  if (!HandleAllocated()) return;
  TRect r = BoxRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  if (r.IsEmpty()) return;
  // The lines after the cells belong to them.
  if (UseRightToLeftAlignment())
    r.Left -= FGridLineWidth;
  else
    r.Right += FGridLineWidth;
  // A one-cell box 64 pixels wide with a line width of 1 grows to 65 across and by 1 downward.
  r.Bottom += FGridLineWidth;
  ::vcl::InvalidateRect(Handle(), &r, false);
}

void TCustomGrid::InvalidateCell(Integer aCol, Integer aRow) { InvalidateRect({aCol, aRow, aCol, aRow}); }

void TCustomGrid::InvalidateCol(Integer aCol) { InvalidateRect({aCol, 0, aCol, FRowCount - 1}); }

void TCustomGrid::InvalidateRow(Integer aRow) { InvalidateRect({0, aRow, FColCount - 1, aRow}); }

void TCustomGrid::InvalidateGrid() { Invalidate(); }

// ---- Moving rows and columns -------------------------------------------------------------------

void TCustomGrid::MoveColumn(Integer fromIndex, Integer toIndex) {
  // Moving a column onto itself returns before the range check.
  if (fromIndex == toIndex) return;
  if (fromIndex < 0 || toIndex < 0 || fromIndex >= FColCount || toIndex >= FColCount) IndexOutOfRange();
  // This is recorded before the move, so ColWidthsChanged is sent only when custom widths exist.
  const bool customWidths = !FColWidths.empty();
  MoveExtent(FColWidths, fromIndex, toIndex);
  MoveExtent(FTabStops, fromIndex, toIndex);
  MoveAdjust(FCurrent.X, fromIndex, toIndex);
  MoveAdjust(FAnchor.X, fromIndex, toIndex);
  MoveAdjust(FInplaceCol, fromIndex, toIndex);
  InvalidateGrid();
  // Descendants reorder their own per-column data here, after the grid's indexes have already
  // moved.
  ColumnMoved(fromIndex, toIndex);
  if (customWidths) ColWidthsChanged();
  UpdateEdit();
}

void TCustomGrid::MoveRow(Integer fromIndex, Integer toIndex) {
  if (fromIndex == toIndex) return;
  if (fromIndex < 0 || toIndex < 0 || fromIndex >= FRowCount || toIndex >= FRowCount) IndexOutOfRange();
  // Rows carry no tab stops, so only the heights move.
  const bool customHeights = !FRowHeights.empty();
  MoveExtent(FRowHeights, fromIndex, toIndex);
  MoveAdjust(FCurrent.Y, fromIndex, toIndex);
  MoveAdjust(FAnchor.Y, fromIndex, toIndex);
  MoveAdjust(FInplaceRow, fromIndex, toIndex);
  InvalidateGrid();
  RowMoved(fromIndex, toIndex);
  if (customHeights) RowHeightsChanged();
  UpdateEdit();
}

// ---- Notices -----------------------------------------------------------------------------------

void TCustomGrid::ColWidthsChanged() {
  UpdateScrollRange();
  UpdateEdit();
}

void TCustomGrid::RowHeightsChanged() {
  UpdateScrollRange();
  UpdateEdit();
}

void TCustomGrid::TopLeftChanged() {
  // Only an open editor follows scrolling, and UpdateLoc moves it without a forced repaint.
  if (FEditorMode && FInplaceEdit) FInplaceEdit->UpdateLoc(CellRect(FCurrent.X, FCurrent.Y));
}

// These hooks are empty in the base; TStringGrid moves and trims its cells in them.
void TCustomGrid::ColumnMoved(Integer, Integer) {}

void TCustomGrid::RowMoved(Integer, Integer) {}

void TCustomGrid::SizeChanged(Integer, Integer) {}

void TCustomGrid::UpdateDesigner() {}

}  // namespace vcl
