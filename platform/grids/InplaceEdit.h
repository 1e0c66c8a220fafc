// TInplaceEdit: the editor a grid puts over its current cell. It takes its text, mask and
// length limit from the grid, hands every change back (SetEditText), and passes the keys that
// move between cells (arrows at its ends, page keys, Tab, Escape, Enter) to the grid.
#pragma once
#include "platform/grids/CustomGrid.h"
#include "platform/stdctrls/MaskEdit.h"

namespace vcl {

class TInplaceEdit : public TCustomMaskEdit {
  VCL_CLASS(TInplaceEdit, TCustomMaskEdit)
 public:
  // A row copied from a grid or a spreadsheet ends with a line break, which is no part of the
  // text pasted into a cell: one line break at the end of the clipboard's text is left out.
  void PasteFromClipboard() override;
  explicit TInplaceEdit(TComponent* owner);

  TCustomGrid* Grid() const { return FGrid; }
  void SetGrid(TCustomGrid* value) { FGrid = value; }
  // Places and shows the editor over loc (client coordinates of the grid); hides it for an
  // empty rectangle. Takes the focus when the grid has it.
  void Move(const TRect& loc);
  // The same without repainting when only the place changed.
  void UpdateLoc(const TRect& loc);
  bool PosEqual(const TRect& rect);
  void Hide();
  // Loads text, mask and limit from the grid's current cell.
  virtual void UpdateContents();
  // Puts the text back in its place after a change of size.
  virtual void BoundsChanged();
  void SelectAll() { TCustomEdit::SelectAll(); }
  void Deselect() { TCustomEdit::Deselect(); }

 protected:
  void CreateParams(TCreateParams& params) override;
  void Change() override;
  bool EditCanModify() override;
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;
  void KeyUp(Word& key, TShiftState shift) override;
  void DblClick() override;
  bool DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) override;

  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)

 private:
  void InternalMove(const TRect& loc, bool redraw);
  TCustomGrid* FGrid = nullptr;
  bool FLoading = false;
};

}  // namespace vcl
