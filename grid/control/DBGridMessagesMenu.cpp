// The right-click menu: which of the grid's menus a right button release opens (the control's,
// the filler's, the indicator's, a title's, a total's, a column's or the tool menu), and whether
// the click then goes on to the control's context menu.
#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "platform/stdctrls/Menus.h"

namespace VnDBGrids {

TPopupMenu* TVnCustomDBGrid::RightClickMenu(Integer x, Integer y, bool& endsHere) {
  const TGridCoord cell = MouseCoord(x, y);
  const Integer rowCount = inherited::RowCount();
  TPopupMenu* menu = nullptr;
  TVnColumn* column = nullptr;
  if (cell.X >= FIndicatorOffset && FColumns && RawToDataColumn(cell.X) < FColumns->Count())
    column = FColumns->GetColumn(RawToDataColumn(cell.X));
  if (cell.X < 0 && cell.Y < 0) {
    menu = dynamic_cast<TPopupMenu*>(PopupMenu());
  } else if (cell.X < FIndicatorOffset) {
    // The indicator column, and the empty space right of the last column.
    if (cell.Y < FTitleOffset) {
      if (FFillerPopupMenu)
        menu = FFillerPopupMenu;
      else if (FFillerToolMenu)
        menu = GetToolMenu();
    } else if (cell.Y < rowCount - FTotalOffset) {
      menu = FIndicatorPopupMenu;
    }
  } else if (!column) {
    // A grid column without a column object: nothing of its own.
  } else if (cell.Y < FTitleOffset) {
    // A title row, and the empty space below the last row.
    const bool rightMoving = cell.X >= FIndicatorOffset + FFixedCols && FResizeOptions.Contains(roColumnMoving) &&
                             FOptions.Contains(dgColumnResize) && FOptions.Contains(dgRightMoving);
    if (!rightMoving && (!FOptions.Contains(dgTitleHeaders) || HeaderRow(y, column) < 0))
      menu = column->Title()->PopupMenu();
  } else if (cell.Y > rowCount - FTotalOffset) {
    if (TVnColumnTotal* total = column->GetTotalRows(cell.Y - (rowCount - FTotalOffset) - 1))
      menu = total->PopupMenu();
  } else if (cell.Y < rowCount - FTotalOffset) {
    menu = column->PopupMenu();
  }
  if (!menu && FPopupToolMenu) menu = GetToolMenu();
  endsHere = menu || (cell.Y >= 0 && cell.Y < FTitleOffset);
  return menu;
}

void TVnCustomDBGrid::DefaultHandler(TMessage& message) {
  if (message.Msg != WM_RBUTTONUP || IsDesigning()) {
    inherited::DefaultHandler(message);
    return;
  }
  const TPoint point = LParamToPoint(message.LParam);
  bool endsHere = false;
  TPopupMenu* menu = RightClickMenu(point.X, point.Y, endsHere);
  if (menu && menu->AutoPopup()) {
    auto alive = AliveToken();
    {
      auto show = Finally([this, alive] {
        if (*alive) AlwaysShowEditor();
      });
      SendCancelMode(this);
      if (!*alive) return;
      HideEditor();
      menu->SetPopupComponent(this);
      const TPoint screen = ClientToScreen(point);
      menu->Popup(screen.X, screen.Y);
    }
    message.Result = 1;
  } else {
    AlwaysShowEditor();
  }
  if (!endsHere) inherited::DefaultHandler(message);
}

}  // namespace VnDBGrids
