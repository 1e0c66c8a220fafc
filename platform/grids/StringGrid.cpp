// TStringGrid: sparse cell storage, default text drawing and editing into the cells.
#include <algorithm>

#include "platform/grids/InplaceEdit.h"
#include "platform/grids/StringGrid.h"

namespace vcl {

// Stores cell texts and objects sparsely in jagged rows. FRows holds rows only up to the highest
// one written, and each row only up to its highest written column. A missing entry reads as empty
// text and no object. FindCell handles reads and CellAt, which grows the storage, handles writes,
// while the public accessors first check indexes through CheckCell. Moves and size changes from
// the base grid are mirrored by rotating or trimming the stored rows.
void TStringGrid::CheckCell(Integer aCol, Integer aRow) const {
  if (aCol < 0 || aRow < 0 || aCol >= ColCount() || aRow >= RowCount())
    throw EInvalidGridOperation("Grid index out of range");
}

const TStringGrid::TCell* TStringGrid::FindCell(Integer aCol, Integer aRow) const {
  // Positions past the stored rows or columns are valid grid cells that simply have no entry yet.
  if (aRow >= static_cast<Integer>(FRows.size())) return nullptr;
  const auto& row = FRows[aRow];
  return aCol < static_cast<Integer>(row.size()) ? &row[aCol] : nullptr;
}

TStringGrid::TCell& TStringGrid::CellAt(Integer aCol, Integer aRow) {
  // Writing (3,5) on empty storage grows FRows to 6 rows and row 5 to 4 cells; the rows in between
  // stay empty.
  if (aRow >= static_cast<Integer>(FRows.size())) FRows.resize(aRow + 1);
  auto& row = FRows[aRow];
  if (aCol >= static_cast<Integer>(row.size())) row.resize(aCol + 1);
  return row[aCol];
}

String TStringGrid::Cells(Integer aCol, Integer aRow) const {
  CheckCell(aCol, aRow);
  const TCell* cell = FindCell(aCol, aRow);
  return cell ? cell->Text : String();
}

void TStringGrid::SetCells(Integer aCol, Integer aRow, const String& value) {
  CheckCell(aCol, aRow);
  const TCell* cell = FindCell(aCol, aRow);
  // A missing cell counts as empty, so writing empty text there stores nothing.
  if (cell ? cell->Text == value : value.empty()) return;
  CellAt(aCol, aRow).Text = value;
  InvalidateCell(aCol, aRow);
  // Code that changes the cell under an open editor shows in the editor.
  if (aCol == FInplaceCol && aRow == FInplaceRow && FInplaceEdit && FInplaceEdit->Text() != value) InvalidateEditor();
}

TObject* TStringGrid::Objects(Integer aCol, Integer aRow) const {
  CheckCell(aCol, aRow);
  const TCell* cell = FindCell(aCol, aRow);
  return cell ? cell->Object : nullptr;
}

void TStringGrid::SetObjects(Integer aCol, Integer aRow, TObject* value) {
  CheckCell(aCol, aRow);
  // Clearing the object of a missing cell stores nothing.
  if (!value && !FindCell(aCol, aRow)) return;
  CellAt(aCol, aRow).Object = value;
}

void TStringGrid::DrawCell(Integer aCol, Integer aRow, const TRect& rect, TGridDrawState state) {
  if (DefaultDrawing()) {
    const TCell* cell = FindCell(aCol, aRow);
    // The text is drawn with a clear brush, 2 pixels in from the cell's corner, before the
    // inherited drawing.
    if (cell && !cell->Text.empty()) {
      TCanvas* canvas = Canvas();
      canvas->Brush()->SetStyle(bsClear);
      canvas->TextRect(rect, rect.Left + 2, rect.Top + 2, cell->Text);
      canvas->Brush()->SetStyle(bsSolid);
    }
  }
  inherited::DrawCell(aCol, aRow, rect, state);
}

String TStringGrid::GetEditText(Integer aCol, Integer aRow) {
  String result = Cells(aCol, aRow);
  if (OnGetEditText) OnGetEditText(this, aCol, aRow, result);
  return result;
}

void TStringGrid::SetEditText(Integer aCol, Integer aRow, const String& value) {
  const TCell* cell = FindCell(aCol, aRow);
  // This skips unchanged text the same way SetCells does, but without checking indexes or
  // refreshing the editor.
  if (!(cell ? cell->Text == value : value.empty())) {
    CellAt(aCol, aRow).Text = value;
    InvalidateCell(aCol, aRow);
  }
  inherited::SetEditText(aCol, aRow, value);
}

void TStringGrid::ColumnMoved(Integer fromIndex, Integer toIndex) {
  const Integer last = std::max(fromIndex, toIndex);
  for (auto& row : FRows) {
    // Empty rows stay empty. A shorter row is padded to the later index so the rotation has both
    // ends: a 2-cell row moving column 1 to 4 grows to 5 cells.
    if (row.empty()) continue;
    if (static_cast<Integer>(row.size()) <= last) row.resize(last + 1);
    const auto from = row.begin() + fromIndex, to = row.begin() + toIndex;
    if (fromIndex < toIndex)
      std::rotate(from, from + 1, to + 1);
    else
      std::rotate(to, from, from + 1);
  }
  inherited::ColumnMoved(fromIndex, toIndex);
}

void TStringGrid::RowMoved(Integer fromIndex, Integer toIndex) {
  const Integer last = std::max(fromIndex, toIndex);
  // When no stored row reaches either index there is nothing to move; otherwise storage is padded
  // to the later index.
  if (static_cast<Integer>(FRows.size()) > std::min(fromIndex, toIndex)) {
    if (static_cast<Integer>(FRows.size()) <= last) FRows.resize(last + 1);
    const auto from = FRows.begin() + fromIndex, to = FRows.begin() + toIndex;
    if (fromIndex < toIndex)
      std::rotate(from, from + 1, to + 1);
    else
      std::rotate(to, from, from + 1);
  }
  inherited::RowMoved(fromIndex, toIndex);
}

void TStringGrid::SizeChanged(Integer oldColCount, Integer oldRowCount) {
  // Cells that fell off the grid are forgotten (they do not come back when it grows again).
  if (static_cast<Integer>(FRows.size()) > RowCount()) FRows.resize(RowCount());
  for (auto& row : FRows)
    if (static_cast<Integer>(row.size()) > ColCount()) row.resize(ColCount());
  inherited::SizeChanged(oldColCount, oldRowCount);
}

}  // namespace vcl
