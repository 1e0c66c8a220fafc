// TDrawGrid: the plain public grid. The program draws the cells in OnDrawCell and may veto a
// move in OnSelectCell; the editor's text goes through OnGetEditText and OnSetEditText.
#pragma once
#include "platform/grids/CustomGrid.h"

namespace vcl {

class TDrawGrid : public TCustomGrid {
  VCL_CLASS(TDrawGrid, TCustomGrid)
 public:
  explicit TDrawGrid(TComponent* owner) : TCustomGrid(owner) {}

  // The cell at a client point (-1, -1 outside the cells).
  void MouseToCell(Integer x, Integer y, Integer& aCol, Integer& aRow);

  TDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;
  TGetEditEvent OnGetEditMask;
  TGetEditEvent OnGetEditText;
  TSetEditEvent OnSetEditText;
  TMovedEvent OnColumnMoved;
  TMovedEvent OnRowMoved;
  TNotifyEvent OnTopLeftChanged;

 protected:
  void DrawCell(Integer aCol, Integer aRow, const TRect& rect, TGridDrawState state) override;
  bool SelectCell(Integer aCol, Integer aRow) override;
  String GetEditMask(Integer aCol, Integer aRow) override;
  String GetEditText(Integer aCol, Integer aRow) override;
  void SetEditText(Integer aCol, Integer aRow, const String& value) override;
  void ColumnMoved(Integer fromIndex, Integer toIndex) override;
  void RowMoved(Integer fromIndex, Integer toIndex) override;
  void TopLeftChanged() override;
};

}  // namespace vcl
