// TCustomGrid: a scrollable table of cells with fixed (title) rows and columns at the top and
// left. It lays the cells out from per-column widths and per-row heights, paints them through
// the virtual DrawCell, keeps a current cell and a rectangular selection, moves them with the
// keyboard, the mouse and the wheel, lets the user size rows and columns and move columns by
// dragging, and edits the current cell in an in-place editor (TInplaceEdit) that it asks for
// text, mask and limit through overridable hooks.
//
// Extents: a cell occupies its width (height) plus the grid line after it. A column whose width
// is 0 or less is hidden (it takes no room at all); a row takes max(0, height + line width), so
// a row of height -GridLineWidth has no room, its line included.
//
// Right to left: the layout is computed left to right; CellRect, BoxRect and MouseCoord speak
// client coordinates and mirror them, and painting mirrors the canvas (ChangeGridOrientation).
#pragma once
#include <vector>

#include "platform/grids/GridTypes.h"
#include "platform/ui/CustomControl.h"

namespace vcl {

class TInplaceEdit;
class TFiler;

class TCustomGrid : public TCustomControl {
  VCL_CLASS(TCustomGrid, TCustomControl)
  friend class TInplaceEdit;

 public:
  explicit TCustomGrid(TComponent* owner);
  ~TCustomGrid() override;
  void BeforeDestruction() override;

  // ---- Structure -------------------------------------------------------------------------------
  Integer ColCount() const {
    SettleLayout();
    return FColCount;
  }
  void SetColCount(Integer value);
  Integer RowCount() const {
    SettleLayout();
    return FRowCount;
  }
  void SetRowCount(Integer value);
  Integer FixedCols() const {
    SettleLayout();
    return FFixedCols;
  }
  void SetFixedCols(Integer value);
  Integer FixedRows() const { return FFixedRows; }
  void SetFixedRows(Integer value);
  Integer DefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(Integer value);
  Integer DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(Integer value);
  // Raise EInvalidGridOperation for an index outside the columns or rows.
  Integer ColWidths(Integer index) const;
  // Virtual: descendants note which column the user resized.
  virtual void SetColWidths(Integer index, Integer value);
  Integer RowHeights(Integer index) const;
  virtual void SetRowHeights(Integer index, Integer value);
  bool TabStops(Integer index) const;
  void SetTabStops(Integer index, bool value);
  Integer GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(Integer value);
  // The smallest width or height one cell takes: minus its line width, a hidden column or a row
  // without room, line included. Anything smaller means nothing more and is refused.
  virtual Integer MinCellExtent() const { return -FGridLineWidth; }
  // The grid's size in pixels, lines included.
  Integer GridWidth();
  Integer GridHeight();

  // ---- Current cell, scrolling and selection ----------------------------------------------------
  Integer Col() const { return FCurrent.X; }
  void SetCol(Integer value);
  Integer Row() const { return FCurrent.Y; }
  void SetRow(Integer value);
  Integer LeftCol() const { return FTopLeft.X; }
  void SetLeftCol(Integer value);
  Integer TopRow() const { return FTopLeft.Y; }
  void SetTopRow(Integer value);
  // Scrollable columns (rows) that are fully visible from LeftCol (TopRow) on, from the actual
  // widths (heights) and the client size.
  Integer VisibleColCount();
  Integer VisibleRowCount();
  TGridRect Selection() const;
  // Raises EInvalidGridOperation when the rectangle lies outside the scrollable cells.
  void SetSelection(const TGridRect& value);

  // ---- Appearance and behaviour ---------------------------------------------------------------
  TGridOptions Options() const { return FOptions; }
  void SetOptions(TGridOptions value);
  // Added to Options while the grid is being designed.
  TGridOptions DesignOptionsBoost() const { return FDesignOptionsBoost; }
  void SetDesignOptionsBoost(TGridOptions value) { FDesignOptionsBoost = value; }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle value);
  TColor FixedColor() const { return FFixedColor; }
  void SetFixedColor(TColor value);
  TGridDrawingStyle DrawingStyle() const { return FDrawingStyle; }
  void SetDrawingStyle(TGridDrawingStyle value);
  // How the cells and lines are drawn now: DrawingStyle, classic while themes are off.
  TGridDrawingStyle InternalDrawingStyle() const;
  void SetInternalDrawingStyle(TGridDrawingStyle value) { FInternalDrawingStyle = value; FInternalStyleSet = true; Invalidate(); }
  TColor GradientStartColor() const { return FGradientStartColor; }
  void SetGradientStartColor(TColor value);
  TColor GradientEndColor() const { return FGradientEndColor; }
  void SetGradientEndColor(TColor value);
  // When set, the grid fills each cell's background (and marks selection and focus) around
  // DrawCell; descendants that paint everything themselves turn it off.
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool value);
  // Kept for form files: whether custom widths and heights are written.
  bool SaveCellExtents() const { return FSaveCellExtents; }
  void SetSaveCellExtents(bool value) { FSaveCellExtents = value; }
  // Rows are laid out only as far as the client area reaches, whatever RowCount is.
  bool VirtualView() const { return FVirtualView; }
  void SetVirtualView(bool value) { FVirtualView = value; }

  // ---- Geometry ---------------------------------------------------------------------------------
  // The cell's rectangle in client coordinates, lines excluded; empty when it is not visible.
  TRect CellRect(Integer aCol, Integer aRow);
  // The visible part of a block of cells (client coordinates); rows beyond RowCount are taken
  // as ending at the last row.
  TRect BoxRect(Integer aLeft, Integer aTop, Integer aRight, Integer aBottom);
  void CalcDrawInfo(TGridDrawInfo& drawInfo);
  // The cell at a client point. Each coordinate on its own is -1 beyond the last column (row)
  // and left of (above) the client area: a point right of the last column in a real row gives
  // (-1, row).
  TGridCoord MouseCoord(Integer x, Integer y);
  // The mouse to grid-cell mapping of a point with given draw information.
  TGridCoord CalcCoordFromPoint(Integer x, Integer y, const TGridDrawInfo& drawInfo);
  // True when (x, y) lies on a row or column border that a press would start sizing.
  bool Sizing(Integer x, Integer y);

  // ---- Editing ----------------------------------------------------------------------------------
  TInplaceEdit* InplaceEditor() const { return FInplaceEdit; }
  bool EditorMode() const { return FEditorMode; }
  void SetEditorMode(bool value);
  void ShowEditor();
  void HideEditor();
  // Loads the editor again from the grid and puts it over the current cell.
  void InvalidateEditor();

  // ---- Invalidation -----------------------------------------------------------------------------
  void InvalidateCell(Integer aCol, Integer aRow);
  void InvalidateCol(Integer aCol);
  void InvalidateRow(Integer aRow);
  void InvalidateGrid();
  void InvalidateRect(const TGridRect& rect);

  // ---- Moving rows and columns ------------------------------------------------------------------
  // Moves a column with its width and tab stop; the current cell and the editor follow.
  void MoveColumn(Integer fromIndex, Integer toIndex);
  void MoveRow(Integer fromIndex, Integer toIndex);
  // Makes (aCol, aRow) current; moveAnchor collapses the selection onto it, show scrolls it into
  // view. Raises EInvalidGridOperation for a cell outside the grid.
  void MoveColRow(Integer aCol, Integer aRow, bool moveAnchor, bool show);

  // The grid's mouse state and the moving corner of the selection.
  TGridState GridState() const { return FGridState; }
  void SetGridState(TGridState value) { FGridState = value; }
  TGridCoord Anchor() const { return FAnchor; }
  void SetAnchor(TGridCoord value) { FAnchor = value; }

 protected:
  // A descendant that leaves its layout owed after a change lays it out here. Every read of the
  // structure (counts, widths, heights, tab stops) and of the geometry (CellRect, BoxRect,
  // MouseCoord, the visible counts, the painting) asks first, whatever class the caller holds.
  virtual void SettleLayout() const {}

  // ---- Painting ---------------------------------------------------------------------------------
  void Paint() override;
  // Draws one cell into rect (canvas coordinates, lines excluded). The base draws nothing.
  virtual void DrawCell(Integer aCol, Integer aRow, const TRect& rect, TGridDrawState state);
  // Mirrors the canvas for right-to-left painting, or back.
  virtual void ChangeGridOrientation(bool rightToLeftOrientation);
  // The cell backgrounds of the default drawing (fixed, selected, normal).
  virtual void DrawCellBackground(const TRect& rect, TColor color, TGridDrawState state, Integer aCol, Integer aRow);
  virtual void DrawCellHighlight(const TRect& rect, TGridDrawState state, Integer aCol, Integer aRow);
  // Whether the paint loop draws the cell under an open in-place editor too; the base leaves
  // that cell to the editor.
  virtual bool PaintsEditorCell() const { return false; }
  // Lines between the cells of one region.
  // The sizing line or the drop marker while the user sizes or moves.
  void PaintFeedback(const TGridDrawInfo& info);

  // ---- Notices (descendants may react; call the base version for its own reaction) ------------
  virtual void ColWidthsChanged();
  virtual void RowHeightsChanged();
  virtual void TopLeftChanged();
  virtual void ColumnMoved(Integer fromIndex, Integer toIndex);
  virtual void RowMoved(Integer fromIndex, Integer toIndex);
  virtual void SizeChanged(Integer oldColCount, Integer oldRowCount);
  // After the selection changed (the old one is given so that both can be repainted).
  virtual void SelectionMoved(const TGridRect& oldSel);
  // May the cell become current? The base answers true.
  virtual bool SelectCell(Integer aCol, Integer aRow);
  // Marks the designed form modified; nothing at run time.
  virtual void UpdateDesigner();

  // ---- Editing hooks ---------------------------------------------------------------------------
  virtual TInplaceEdit* CreateEditor();
  virtual bool CanEditShow();
  virtual bool CanEditModify();
  virtual bool CanEditAcceptKey(Char key);
  virtual bool CanGridAcceptKey(Word key, TShiftState shift);
  virtual String GetEditText(Integer aCol, Integer aRow);
  virtual void SetEditText(Integer aCol, Integer aRow, const String& value);
  virtual String GetEditMask(Integer aCol, Integer aRow);
  // The most characters the editor takes; 0: no limit; negative: the text cannot be changed.
  virtual Integer GetEditLimit();
  // Puts the editor over the current cell (creating it first) when CanEditShow holds.
  void UpdateEdit();
  // Hands the editor's text to SetEditText.
  void UpdateText();
  void HideEdit();

  // ---- Input ------------------------------------------------------------------------------------
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;
  void KeyUp(Word& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  bool DoMouseWheelDown(TShiftState shift, TPoint mousePos) override;
  bool DoMouseWheelUp(TShiftState shift, TPoint mousePos) override;
  // Moves the selection's moving corner one cell towards the given sides (drag outside).
  virtual void TimedScroll(TGridScrollDirection direction);
  virtual void CalcSizingState(Integer x, Integer y, TGridState& state, Integer& index, Integer& sizingPos,
                               Integer& sizingOfs, TGridDrawInfo& fixedInfo);
  virtual bool BeginColumnDrag(Integer& origin, Integer& destination, const TPoint& mousePt);
  virtual bool CheckColumnDrag(Integer& origin, Integer& destination, const TPoint& mousePt);
  virtual bool EndColumnDrag(Integer& origin, Integer& destination, const TPoint& mousePt);
  virtual bool BeginRowDrag(Integer& origin, Integer& destination, const TPoint& mousePt);
  virtual bool CheckRowDrag(Integer& origin, Integer& destination, const TPoint& mousePt);
  virtual bool EndRowDrag(Integer& origin, Integer& destination, const TPoint& mousePt);
  // Makes a cell current as the keyboard does (the editor follows, OnClick fires).
  void FocusCell(Integer aCol, Integer aRow, bool moveAnchor);
  void MoveCurrent(Integer aCol, Integer aRow, bool moveAnchor, bool show);
  void MoveAnchor(TGridCoord newAnchor);
  void MoveTopLeft(Integer aLeft, Integer aTop);
  // Scrolls so that the cell is fully visible.
  void ClampInView(TGridCoord coord);
  // The top-left cell that shows coord as the last fully visible cell.
  TGridCoord CalcMaxTopLeft(TGridCoord coord, const TGridDrawInfo& drawInfo);
  // The furthest the top-left cell can go (the last row and column still fully shown).
  TGridCoord MaxTopLeft();
  // A scroll request (SB_* code) on one bar, as WM_HSCROLL and WM_VSCROLL carry it.
  void ModifyScrollBar(Integer scrollBar, Integer scrollCode, Integer pos, bool useRightToLeft);
  void UpdateScrollRange();
  void UpdateScrollPos();
  // Is the column (row) taking no room?
  bool IsColHidden(Integer aCol) const { return ColSpan(aCol) <= 0; }
  bool IsRowHidden(Integer aRow) const { return RowSpan(aRow) <= 0; }
  // The room a column (row) takes, its line included; the width (height) drawn.
  Integer ColSpan(Integer aCol) const;
  Integer RowSpan(Integer aRow) const;
  Integer ColExtent(Integer aCol) const;
  Integer RowExtent(Integer aRow) const;
  // The line width after each column (row): 0 when no vertical (horizontal) line is drawn.
  Integer ColLineWidth() const;
  Integer RowLineWidth() const;

  // ---- Window -----------------------------------------------------------------------------------
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Loaded() override;
  void Resize() override;
  void Notification(TComponent* component, TOperation operation) override;
  // Form files keep custom widths and heights as ColWidths and RowHeights lists (while
  // SaveCellExtents is on).
  virtual void DefineProperties(TFiler* filer);

  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)
  VCL_MESSAGE(WM_CHAR, WMChar, TWMChar)
  VCL_MESSAGE(WM_HSCROLL, WMHScroll, TWMHScroll)
  VCL_MESSAGE(WM_VSCROLL, WMVScroll, TWMVScroll)
  VCL_MESSAGE(WM_TIMER, WMTimer, TWMTimer)
  VCL_MESSAGE(WM_SETCURSOR, WMSetCursor, TWMSetCursor)
  VCL_MESSAGE(WM_CANCELMODE, WMCancelMode, TWMCancelMode)
  VCL_MESSAGE(WM_SETFOCUS, WMSetFocus, TWMSetFocus)
  VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus, TWMKillFocus)
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  VCL_MESSAGE(CM_DESIGNHITTEST, CMDesignHitTest, TCMDesignHitTest)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged, TMessage)
  VCL_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged, TMessage)

  TInplaceEdit* FInplaceEdit = nullptr;
  TGridState FGridState = gsNormal;
  TGridCoord FCurrent{1, 1};
  TGridCoord FAnchor{1, 1};
  TGridCoord FTopLeft{1, 1};
  Integer FInplaceCol = -1;
  Integer FInplaceRow = -1;

 private:
  TGridOptions EffectiveOptions() const;
  void InitializeAxis(TGridAxisDrawInfo& axis, Integer fixedCells, Integer firstCell, Integer cellCount,
                      Integer extent, bool columns) const;
  TRect LogicalBoxRect(Integer aLeft, Integer aTop, Integer aRight, Integer aBottom, const TGridDrawInfo& info) const;
  TRect MirrorRect(const TRect& r);
  Integer MirrorX(Integer x);
  void ChangeSize(Integer newColCount, Integer newRowCount);
  void TopLeftMoved(TGridCoord oldTopLeft);
  void DrawSizingLine(const TGridDrawInfo& info);
  void DrawMove();
  void MoveAndScroll(Integer mouse, Integer cellHit, TGridDrawInfo& info, bool horizontal, const TPoint& mousePt);
  Integer ResizeLine(const TGridAxisDrawInfo& axis) const;
  void StartTimer();
  void StopTimer();
  Integer NextVisibleCol(Integer from, Integer step) const;
  // One of the four parts Paint draws: the fixed corner, the fixed rows over the scrolled
  // columns, the fixed columns beside the scrolled rows, and the scrolled cells.
  struct TPaintRegion {
    TGridRect Cells;  // the first and last column and row
    TPoint Origin;    // where the first cell starts (client coordinates)
    bool FixedCols = false;
    bool FixedRows = false;
  };
  void PaintCells(const TGridDrawInfo& info, const TPaintRegion& region, const TRect& clip);
  TColor LineColor(bool fixed);

  Integer FColCount = 5;
  Integer FRowCount = 5;
  Integer FFixedCols = 1;
  Integer FFixedRows = 1;
  Integer FDefaultColWidth = 64;
  Integer FDefaultRowHeight = 24;
  Integer FGridLineWidth = 1;
  // Empty while every width (height, tab stop) has its default.
  std::vector<Integer> FColWidths;
  std::vector<Integer> FRowHeights;
  std::vector<bool> FTabStops;
  TGridOptions FOptions = DefaultGridOptions;
  TGridOptions FDesignOptionsBoost{goColSizing, goRowSizing};
  TScrollStyle FScrollBars = ssBoth;
  TColor FFixedColor = clBtnFace;
  TGridDrawingStyle FDrawingStyle = gdsThemed;
  TGridDrawingStyle FInternalDrawingStyle = gdsThemed;
  bool FInternalStyleSet = false;
  TColor FGradientStartColor = clWhite;
  TColor FGradientEndColor = static_cast<TColor>(0xDDDDDD);
  bool FDefaultDrawing = true;
  bool FSaveCellExtents = true;
  bool FVirtualView = false;
  bool FEditorMode = false;
  bool FCanEditModify = true;
  String FEditOriginal;
  Integer FSizingIndex = 0;
  Integer FSizingPos = 0;
  Integer FSizingOfs = 0;
  Integer FMoveIndex = 0;
  Integer FMovePos = 0;
  bool FMoveDrawn = false;
  bool FSizingDrawn = false;
  bool FTimerActive = false;
  bool FUpdatingScrollBars = false;
};

}  // namespace vcl
