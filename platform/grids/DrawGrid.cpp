// TDrawGrid: the grid's hooks turned into events.
#include "platform/grids/DrawGrid.h"

namespace vcl {

// MouseCoord lays the grid out afresh and hit-tests the client point. The resulting coordinate is
// split into the two out-parameters, and either one can be -1 independently of the other.
void TDrawGrid::MouseToCell(Integer x, Integer y, Integer& aCol, Integer& aRow) {
  const TGridCoord coord = MouseCoord(x, y);
  aCol = coord.X;
  aRow = coord.Y;
}

void TDrawGrid::DrawCell(Integer aCol, Integer aRow, const TRect& rect, TGridDrawState state) {
  // With no handler assigned, nothing is painted for the cell here.
  if (OnDrawCell) OnDrawCell(this, aCol, aRow, rect, state);
}

bool TDrawGrid::SelectCell(Integer aCol, Integer aRow) {
  // Starts true, so a grid with no handler allows every move. The handler vetoes a move by setting
  // the flag to false.
  bool result = true;
  if (OnSelectCell) OnSelectCell(this, aCol, aRow, result);
  return result;
}

String TDrawGrid::GetEditMask(Integer aCol, Integer aRow) {
  String result;
  if (OnGetEditMask) OnGetEditMask(this, aCol, aRow, result);
  return result;
}

String TDrawGrid::GetEditText(Integer aCol, Integer aRow) {
  String result;
  if (OnGetEditText) OnGetEditText(this, aCol, aRow, result);
  return result;
}

void TDrawGrid::SetEditText(Integer aCol, Integer aRow, const String& value) {
  if (OnSetEditText) OnSetEditText(this, aCol, aRow, value);
}

void TDrawGrid::ColumnMoved(Integer fromIndex, Integer toIndex) {
  if (OnColumnMoved) OnColumnMoved(this, fromIndex, toIndex);
}

void TDrawGrid::RowMoved(Integer fromIndex, Integer toIndex) {
  if (OnRowMoved) OnRowMoved(this, fromIndex, toIndex);
}

void TDrawGrid::TopLeftChanged() {
  // The base class reacts first, and only then is the handler notified.
  inherited::TopLeftChanged();
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

}  // namespace vcl
