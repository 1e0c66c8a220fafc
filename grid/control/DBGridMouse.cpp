// Presses, moves, releases and double clicks in each zone of the grid: title buttons that sort,
// expand buttons, header lines, the filler corner, the indicator, data cells (with check-box
// cells tracked until the release), the blank row and the total lines, and column borders.
#include "grid/control/DBGrid.h"
#include "grid/model/ColumnTitle.h"
#include "platform/db/DataSet.h"

namespace VnDBGrids {

namespace {

// True only for the title rows 0 to titleOffset-1; with a titleOffset of 2, rows 0 and 1 qualify,
// while row -1 (outside any cell) and row 2 do not.
bool MouseIsTitle(TGridCoord cell, Integer titleOffset) { return cell.Y >= 0 && cell.Y < titleOffset; }

}  // namespace

// ---- Press ----

void TVnCustomDBGrid::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  // When focus cannot be taken, the press is dropped before anything about it is recorded.
  if (!AcquireFocus()) return;
  // The token is read after each call into other code, and later steps run only while it still
  // reads true.
  auto alive = AliveToken();
  FLastShiftState = shift;
  FHintPause = 0;
  AutoDropDownState(-2);
  TGridCoord cell = MouseCoord(x, y);
  const bool designing = ComponentState().Contains(csDesigning);
  // First raw row past the data rows, where the blank row and the total lines begin: with 12 rows
  // and FTotalOffset 3, data rows end before row 9.
  const Integer dataRowEnd = inherited::RowCount() - FTotalOffset;

  // A double click: optimal width on a border, else the cell's or the grid's double click.
  if (button == mbLeft && shift.Contains(ssDouble)) {
    // Finds the column whose border is under the point and keeps it in FSizingCol, so a double
    // click there fits that column instead of clicking a cell.
    CheckSizingState(x, y);
    if (FResizeOptions.Contains(roOptimalWidth) && FSizingCol) {
      FSizingCol->SetWidthBase(FSizingCol->OptimalWidth());
    } else if (cell.X < FIndicatorOffset || cell.Y < FTitleOffset || cell.Y >= dataRowEnd) {
      DblClick();
    } else {
      // A raw column that maps outside the columns list hands CellDblClick a null column.
      const Integer data = RawToDataColumn(cell.X);
      CellDblClick(data >= 0 && data < FColumns->Count() ? FColumns->GetColumn(data) : nullptr);
    }
    return;
  }
  const bool onBorder = inherited::Sizing(x, y);
  if (button == mbRight && onBorder) {
    // A right press on a border puts the column back to its default width.
    CheckSizingState(x, y);
    if (FResizeOptions.Contains(roDefaultWidth) && FSizingCol) FSizingCol->SetWidthBase(FSizingCol->DefaultWidth());
    return;
  }
  // Border presses and presses where both coordinates are negative go to the base grid; the
  // pending edit is posted first, and the editor is repainted only if the grid is still alive.
  if ((button == mbLeft && onBorder) || (cell.X < 0 && cell.Y < 0)) {
    FDataLink->UpdateRecord();
    inherited::MouseDown(button, shift, x, y);
    if (*alive) InvalidateEditor();
    return;
  }
  const bool inFiller = cell.X >= 0 && cell.X < FIndicatorOffset && MouseIsTitle(cell, FTitleOffset);
  // A docking grid is dragged by its filler corner at run time only.
  if (DragKind() == dkDock && inFiller && !designing) {
    BeginDrag(false);
    return;
  }
  TVnColumn* expandColumn = nullptr;
  // Here expand buttons are handled only at design time or without title buttons; at run time such
  // a press does nothing, and the click comes from MouseUp.
  if ((designing || !FOptions.Contains(dgTitleButtons)) && PtInExpandButton(x, y, expandColumn)) {
    if (designing && expandColumn->HasExpandableButton()) {
      expandColumn->SetExpanded(!expandColumn->Expanded());
      SetMouseCapture(false);
    }
    return;
  }
  const bool inTitle = MouseIsTitle(cell, FTitleOffset) && cell.X >= 0;
  // A Shift+left press in an active multi-select grid selects; it never presses a title button or
  // moves a column.
  const bool multiSelectPress =
      button == mbLeft && shift.Contains(ssShift) && FOptions.Contains(dgMultiSelect) && FDataLink->Active();
  if (FOptions.Contains(dgTitleButtons) && button == mbLeft && inTitle && !designing && !multiSelectPress) {
    FTracked = cell.X;
    const Integer data = RawToDataColumn(cell.X);
    FTrackCol = data >= 0 && data < FColumns->Count() ? FColumns->GetColumn(data) : nullptr;
    TVnColumn* owner = nullptr;
    // A column title acts as a button when it has a title button or the pointer is on its expand
    // button, and the point is not on a header line; a title cell without a column is a button
    // only when FFillerButton is set.
    const bool button_ = FTrackCol ? (FTrackCol->Title()->Button() || PtInExpandButton(x, y, owner)) &&
                                         HeaderRow(y, FTrackCol) < 0
                                   : FFillerButton;
    // The button is drawn pressed and captured; its click fires in MouseUp only if the release
    // lands on the same raw column (FTracked).
    if (button_) {
      FExpandButton = FTrackCol && PtInExpandButton(x, y, owner);
      SetMouseCapture(true);
      FTracking = true;
      FPressXY = TPoint(x, y);
      TrackButton(x, y);
      if (!*alive) return;
      FDataLink->UpdateRecord();
      InvalidateEditor();
      return;
    }
    // Under dgRightMoving, a left press on a title that is not a button ends here.
    if (FOptions.Contains(dgRightMoving)) return;
  }
  if (inTitle && (designing || FOptions.Contains(dgColumnResize)) && !multiSelectPress) {
    // Pressing a title moves its column (with dgRightMoving only the right button does).
    if (FOptions.Contains(dgRightMoving)) {
      if (button != mbRight) return;
      SetMouseCapture(true);
      // The right press is passed on as a left one so that the base grid starts the column move;
      // MouseUp converts the release the same way.
      button = mbLeft;
    }
    FDataLink->UpdateRecord();
    inherited::MouseDown(button, shift, x, y);
    if (*alive) InvalidateEditor();
    return;
  }

  // Data cells, titles without column moving and Shift presses of a multi-select grid.
  const bool dataCell = cell.X >= FIndicatorOffset && cell.Y >= FTitleOffset && cell.Y < dataRowEnd;
  if (button == mbLeft && dataCell && !designing) {
    FTrackCell = cell;
    const Integer data = RawToDataColumn(cell.X);
    // A trackable cell, such as a check box, is followed until the release; CellClick fires only
    // if the pointer is let go on the same cell.
    if (data < FColumns->Count() && FColumns->GetColumn(data)->CanCellTrack()) {
      SetMouseCapture(true);
      FCellTracking = true;
      TrackCell(x, y);
    }
  }
  AutoDropDownState(-1);
  cell = inherited::MouseCoord(x, y);
  // Compared after the scroll below, to tell whether the press scrolled the columns.
  const Integer leftAtPress = LeftCol();
  if (FDataLink->Active() && cell.Y < dataRowEnd) {
    BeginSelect();
    bool editorShown = false;
    {
      auto close = Finally([this] { EndSelect(); });
      FDataLink->UpdateRecord();
      HideEditor();
      const TGridCoord old{Col(), Row()};
      const TBookmark before = FDataLink->DataSet()->Bookmark();
      if (cell.Y >= FTitleOffset && cell.Y != Row()) {
        FDataLink->MoveBy(cell.Y - Row());
        // A second step covers a first move that did not bring the current row onto the pressed
        // one.
        if (cell.Y != Row()) FDataLink->MoveBy(cell.Y - Row());
      }
      // Under row scrolling the columns scroll and the current column stays.
      const bool rowScroll = FOptions.Contains(dgRowSelect) && FOptions.Contains(dgRowScroll);
      if (!rowScroll && cell.X >= FIndicatorOffset + FFixedCols) MoveCol(cell.X, 0);
      // Left presses of a multi-select grid go through the click table, except on tracked cells.
      if (button == mbLeft && FOptions.Contains(dgMultiSelect) && !FCellTracking) ClickSelect(cell, shift, before);
      TGridCoord pressed = old;
      // Any Shift, Alt or Ctrl press under these options spoils the match with the previous cell,
      // so it neither opens the editor nor marks FSelectedCell.
      if ((FOptions.Contains(dgExtendedSelect) || FOptions.Contains(dgAutoUnselectOff)) &&
          !(shift * TShiftState{ssShift, ssAlt, ssCtrl}).Empty())
        pressed.X = -1;
      FSelectedCell = button == mbLeft && cell == pressed ? cell : TGridCoord{-1, -1};
      if (button == mbLeft) {
        TVnColumn* selected = SelectedColumn();
        // A second press on the current cell opens the editor, except on check boxes, on the
        // margin of an expand box, or for columns that do not show an editor.
        const bool again = cell == pressed && selected && !selected->CheckBox() &&
                           !(selected->ExpandBox() && MouseInMargin(x, y)) && selected->ShowEdit();
        if (FOptions.Contains(dgAlwaysShowEditor) || again) {
          ShowEditor();
          editorShown = CanEditShow();
        }
      }
      if (!editorShown) InvalidateEditor();
    }
    // When the editor opened, or the grid went away, the press ends before any drag or scroll.
    if (editorShown || !*alive) return;
  }
  const bool cellTracking = FCellTracking;
  // Rows are dragged only from data cells past the fixed columns; the multi-drag cursor shows when
  // more than one bookmark is selected.
  if (FDragRows && DragKind() == dkDrag && button == mbLeft && cell.X >= FIndicatorOffset + FFixedCols &&
      cell.Y >= FTitleOffset && cell.Y < dataRowEnd && !cellTracking && !designing) {
    SetDragCursor(FBookmarks && FBookmarks->Count() > 1 ? crMultiDrag : crDrag);
    BeginDrag(false);
    return;
  }
  const bool scrollRow =
      cell.Y >= FTitleOffset || (FMultiSelect == msCols && MouseIsTitle(cell, FTitleOffset));
  // Ctrl in a column multi-select and Alt in an extended select are left to the click table, so
  // they do not start drag scrolling.
  if (FOptionsExt.Contains(dgMouseScrolling) && button == mbLeft && scrollRow && cell.Y < dataRowEnd &&
      !cellTracking && !designing &&
      !(FOptions.Contains(dgMultiSelect) && FMultiSelect == msCols && shift.Contains(ssCtrl)) &&
      !(FOptions.Contains(dgMultiSelect) && FOptions.Contains(dgExtendedSelect) && shift.Contains(ssAlt))) {
    StartScrollTracking();
    // Each coordinate is 0 when the press was on the fixed columns or the titles; MouseMove raises
    // it once the pointer enters the scrolling area.
    FScrollStartPos.X = RTLPosX(x) >= GetFixedColsWidth() ? GetFixedColsWidth() : 0;
    FScrollStartPos.Y = y >= GetTitleHeight() ? GetTitleHeight() : 0;
    // A press on a column cut at the edge scrolled it into view: the pointer now stands over its
    // neighbour, and the column pressed stays the current one.
    ScrollToCellAt(x, y, false, LeftCol() == leftAtPress);
    FScrollMousePos = TPoint(x, y);
    return;
  }
  // Calls past the base grid's MouseDown to the control's own, so the base grid's handling of the
  // press is not run.
  TCustomControl::MouseDown(button, shift, x, y);
}

// ---- Move ----

void TVnCustomDBGrid::MouseMove(TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  FLastShiftState = shift;
  const bool left = shift.Contains(ssLeft);
  if (FTracking) TrackButton(x, y);
  // Hot buttons and hot cells follow the pointer only while the left button is up.
  if (!left) UpdateHotButtons(x, y);
  if (FCellTracking) TrackCell(x, y);
  if (!left) UpdateHotCells(x, y);
  if (FScrollTracking) {
    if (left) {
      if (FScrollStartPos.X == 0 && RTLPosX(x) >= GetFixedColsWidth()) FScrollStartPos.X = GetFixedColsWidth();
      if (FScrollStartPos.Y == 0 && y >= GetTitleHeight()) FScrollStartPos.Y = GetTitleHeight();
      // Only an axis that changed since FScrollMousePos moves, and the timer restarts on each real
      // move.
      ScrollToCellAt(x, y, true);
      if (x != FScrollMousePos.X || y != FScrollMousePos.Y) {
        FScrollMousePos = TPoint(x, y);
        StartScrollTimer(this);
      }
    } else {
      // A move with the left button up ends a drag scroll whose release was missed.
      StopScrollTracking();
    }
  }
  if (*alive) FollowMouse(x, y);
  if (*alive) inherited::MouseMove(shift, x, y);
}

// With dgMouseTracking the current cell follows the mouse, unless the user types in the editor
// or a press is being tracked.
void TVnCustomDBGrid::FollowMouse(Integer x, Integer y) {
  if (!FOptionsExt.Contains(dgMouseTracking) || ComponentState().Contains(csDesigning) || GridState() != gsNormal)
    return;
  if (EditorMode() && InplaceEditor() && InplaceEditor()->Focused()) return;
  if (FTracking || FCellTracking || FScrollTracking || !FDataLink->Active()) return;
  ScrollToCellAt(x, y, false);
  // The anchor is cleared, so the next range is measured from the record that the mouse made
  // current.
  FSelectionAnchor = TBookmark();
  FSelecting = false;
}

// ---- Release ----

void TVnCustomDBGrid::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  FLastShiftState = shift;
  // Kept for the click handlers that fire below.
  FClickInMargin = MouseInMargin(x, y);
  const bool expandTracked = FExpandButton;
  const bool buttonTracked = FTracking;
  StopTracking();
  const bool cellTracked = FCellTracking;
  StopCellTracking();
  const TGridCoord pressedCell = FTrackCell;
  if (button == mbLeft) {
    UpdateHotButtons(-1, -1);
    UpdateHotCells(-1, -1);
  }
  const bool scrolled = FScrollTracking;
  if (scrolled) {
    StopScrollTracking();
    ScrollToCellAt(x, y, false);
    // A drag scroll ends with a last move to the release point.
    if (!*alive) return;
  }
  // Lets go of the capture that a right press took for a column move.
  if (button == mbRight && FOptions.Contains(dgRightMoving) && GridState() == gsColMoving) SetMouseCapture(false);
  const TGridState state = GridState();
  // The base grid ends sizing and moving and fires OnMouseUp.
  inherited::MouseUp(button == mbRight && state == gsColMoving ? mbLeft : button, shift, x, y);
  if (!*alive) return;
  // Runs on every return below, as long as the grid is alive.
  auto done = Finally([this, alive] {
    if (*alive) AutoDropDownState(-3);
  });
  if (state == gsRowSizing || state == gsColSizing) return;
  // Releasing a drag scroll over the titles or the totals fires no click.
  if (scrolled && (y < GetTitleHeight() || y >= ClientHeight() - GetTotalHeight())) return;
  TInplaceEdit* editor = InplaceEditor();
  if (editor && editor->Visible() && PtInRect(editor->BoundsRect(), TPoint(x, y))) return;
  if (button != mbLeft) return;
  const TGridCoord cell = MouseCoord(x, y);
  if (cell.X < 0 || cell.Y < 0) return;
  const Integer data = RawToDataColumn(cell.X);
  TVnColumn* column = data >= 0 && data < FColumns->Count() ? FColumns->GetColumn(data) : nullptr;
  const bool inside = x >= 0 && y >= 0;
  const Integer dataRowEnd = inherited::RowCount() - FTotalOffset;

  if (cell.Y < FTitleOffset) {
    if (FOptions.Contains(dgTitleButtons)) {
      // The click fires only on the raw column that was pressed and inside the client area: press
      // column 3 and release on column 4, and nothing happens.
      if (cell.X != FTracked || !inside) return;
      if (!column) {
        if (buttonTracked && cell.X < FIndicatorOffset) FillerClick();
        return;
      }
      const Integer header = HeaderRow(y, FTrackCol);
      TVnColumn* owner = nullptr;
      // A header line clicks only when no button was tracked; the expand click also needs the
      // release on the expand button.
      if (header >= 0 && !buttonTracked)
        HeaderClick(FTrackCol, header);
      else if (header < 0 && buttonTracked && expandTracked && PtInExpandButton(x, y, owner))
        ExpandClick(FTrackCol);
      else if (header < 0 && buttonTracked && !expandTracked)
        TitleButtonClick(FTrackCol, shift);
      return;
    }
    // Without title buttons, the release point alone decides the click.
    if (!column) {
      if (inside) FillerClick();
      return;
    }
    const Integer header = HeaderRow(y, column);
    TVnColumn* owner = nullptr;
    if (header >= 0)
      HeaderClick(column, header);
    else if (PtInExpandButton(x, y, owner))
      ExpandClick(owner);
    else if (shift.Contains(ssShift) && FOptions.Contains(dgMultiSelect))
      TitleClick(column);
    else
      TitleButtonClick(column, shift);
    return;
  }
  if (cell.Y >= dataRowEnd) {
    const Integer line = cell.Y - dataRowEnd - 1;  // the blank row comes first
    if (line < 0) return;
    if (column)
      TotalClick(column, line);
    else
      IndicatorClick();
    return;
  }
  // A title button press released over the data fires nothing.
  if (FOptions.Contains(dgTitleButtons) && buttonTracked) return;
  if (cellTracked) {
    if (cell == pressedCell && column) CellClick(column);
    return;
  }
  if (!column) {
    IndicatorClick();
    return;
  }
  // A trackable column that was not tracked gets no click on release.
  if (column->CanCellTrack()) return;
  const bool rowScroll = FOptions.Contains(dgRowSelect) && FOptions.Contains(dgRowScroll);
  // Under row scrolling or on a fixed column, the column under the pointer is clicked; otherwise
  // the current column is.
  CellClick(rowScroll || data < FFixedCols ? column : SelectedColumn());
}

// ---- Clicks of the fixed parts ----

void TVnCustomDBGrid::HeaderClick(TVnColumn* column, Integer index) {
  if (OnHeaderClick) OnHeaderClick(column, index);
}

void TVnCustomDBGrid::IndicatorClick() {
  if (OnIndicatorClick) OnIndicatorClick(this);
}

void TVnCustomDBGrid::TotalClick(TVnColumn* column, Integer index) {
  if (OnTotalClick) OnTotalClick(column, index);
}

void TVnCustomDBGrid::ExpandClick(TVnColumn* column) {
  if (!column) return;
  // Both the grid and the title must allow a style; the list is tried before the form, and a
  // drop-down that opens ends the click.
  if (column->HasAutoFilterButton()) {
    const TFilterStyles styles = FFilterGrid->AutoFilters() * column->Title()->AutoFilters();
    if (styles.Contains(fsFilterList) && DropDownList(column, true)) return;
    if (styles.Contains(fsFilterForm) && DropDownForm(column, true)) return;
  } else {
    switch (column->ExpandStyle()) {
      case cesAuto: column->SetExpanded(!column->Expanded()); return;
      case cesNone: return;
      // Goes straight to OnExpandClick, as do menus, lists and forms that did not open.
      case cesDropDown: break;
      case cesDropDownMenu:
        if (DropDownMenu(column, true, nullptr)) return;
        break;
      case cesFilterList:
        if (DropDownList(column, true)) return;
        break;
      case cesFilterForm:
        if (DropDownForm(column, true)) return;
        break;
    }
  }
  if (!OnExpandClick) return;
  HideEditor();
  // The editor is restored even when the handler throws.
  auto show = Finally([this] { AlwaysShowEditor(); });
  OnExpandClick(column);
}

void TVnCustomDBGrid::FillerClick() {
  // The filler's special actions are tried in order, and the toggle only applies when no
  // OnFillerClick is set; anything unhandled goes to OnFillerClick.
  if (FFillerIndex == -22 && !OnFillerClick) {
    FFilterGrid->SetAutoFilter(!FFilterGrid->AutoFilter());
    return;
  }
  if (FFillerIndex == -7 && FFillerPopupMenu) {
    DropDownMenu(nullptr, true, nullptr);
    return;
  }
  if (FFillerIndex == -7 && FFillerToolMenu) {
    // When no tool menu is returned, the click falls through to OnFillerClick.
    if (TPopupMenu* toolMenu = GetToolMenu()) {
      DropDownMenu(nullptr, true, toolMenu);
      return;
    }
  }
  if (OnFillerClick) OnFillerClick(this);
}

}  // namespace VnDBGrids
