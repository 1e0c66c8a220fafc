// The parts of a combo box: the edit of the edit styles and the list (a popup below the box,
// or the simple style's list inside it). Both belong to their box and report to it; without a
// hint of their own they show the box's.
#pragma once
#include "platform/stdctrls/ComboBox.h"

namespace vcl {

// Keys and typing go to the box first (its OnKeyDown and OnKeyPress, the list's keys,
// auto-completion); what it leaves edits the text.
class TComboEdit : public TCustomEdit {
  VCL_CLASS(TComboEdit, TCustomEdit)
 public:
  explicit TComboEdit(TComponent* owner);
  TCustomComboBox* Combo() const { return FCombo; }

 protected:
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;
  void Change() override;
  void DblClick() override;
  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)
  VCL_MESSAGE(CM_HINTSHOW, CMHintShow, TCMHintShow)

 private:
  TCustomComboBox* FCombo;
};

// Never takes the focus: the box keeps it. The items are the box's, drawn and measured by the
// box. A popup list follows the mouse with its highlight and chooses on release; the simple
// style's list chooses on each selection.
class TComboListBox : public TCustomListBox {
  VCL_CLASS(TComboListBox, TCustomListBox)
 public:
  TComboListBox(TComponent* owner, bool popup);
  TCustomComboBox* Combo() const { return FCombo; }
  bool Popup() const { return FPopup; }
  bool CanFocus() override { return false; }
  // Takes the box's items (measured afresh) with one of them highlighted.
  void TakeItems(TStrings* items, TListBoxStyle style, Integer itemHeight, Integer highlight);
  // The height the first `rows` rows take, with the list's border.
  Integer RowsHeight(Integer rows);
  // The row at a screen point (-1: none).
  Integer RowAtScreen(TPoint screenPoint);

 protected:
  void CreateParams(TCreateParams& params) override;
  void DrawRow(HDC dc, Integer index, const TRect& rect, Cardinal itemState) override;
  Integer MeasureRow(Integer index) override;
  Integer StandardItemHeight() override;
  TListLook Look() override;
  void Click() override;
  void DblClick() override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  VCL_MESSAGE(WM_MOUSEACTIVATE, WMMouseActivate, TWMMouseActivate)
  VCL_MESSAGE(CM_HINTSHOW, CMHintShow, TCMHintShow)

 private:
  TCustomComboBox* FCombo;
  bool FPopup;
};

}  // namespace vcl
