// TStringGrid: a draw grid that keeps a text and an object per cell, draws the texts itself
// and edits them in place. Cells are stored only where something was set, so a grid of a
// million rows costs nothing until it is filled.
#pragma once
#include <vector>

#include "platform/grids/DrawGrid.h"

namespace vcl {

class TStringGrid : public TDrawGrid {
  VCL_CLASS(TStringGrid, TDrawGrid)
 public:
  explicit TStringGrid(TComponent* owner) : TDrawGrid(owner) {}

  // Raise EInvalidGridOperation for a cell outside the grid.
  String Cells(Integer aCol, Integer aRow) const;
  void SetCells(Integer aCol, Integer aRow, const String& value);
  // Objects are not owned by the grid.
  TObject* Objects(Integer aCol, Integer aRow) const;
  void SetObjects(Integer aCol, Integer aRow, TObject* value);

 protected:
  void DrawCell(Integer aCol, Integer aRow, const TRect& rect, TGridDrawState state) override;
  String GetEditText(Integer aCol, Integer aRow) override;
  void SetEditText(Integer aCol, Integer aRow, const String& value) override;
  void ColumnMoved(Integer fromIndex, Integer toIndex) override;
  void RowMoved(Integer fromIndex, Integer toIndex) override;
  void SizeChanged(Integer oldColCount, Integer oldRowCount) override;

 private:
  struct TCell {
    String Text;
    TObject* Object = nullptr;
  };
  void CheckCell(Integer aCol, Integer aRow) const;
  const TCell* FindCell(Integer aCol, Integer aRow) const;
  TCell& CellAt(Integer aCol, Integer aRow);

  std::vector<std::vector<TCell>> FRows;  // grows on writing only
};

}  // namespace vcl
