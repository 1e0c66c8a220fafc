// TCustomCheckListBox and TCheckListBox: a list box with a check box in front of each item.
//
// A click on an item's check box (or Space on the focused item) toggles it, unchecked, checked
// and with AllowGrayed grayed in turn, and fires OnClickCheck; the click also selects the item,
// as any click in the list does (the check changes after the selection). Setting Checked or
// State in code fires nothing. Disabled items (ItemEnabled) show their check box and text gray
// and do not toggle; header items (Header) show their text on the header colours, with no check
// box, and do not toggle either. The marks are kept with their items: they move when the items
// are moved, exchanged or sorted.
#pragma once
#include "platform/stdctrls/ListBox.h"

namespace vcl {

class TCustomCheckListBox : public TCustomListBox {
  VCL_CLASS(TCustomCheckListBox, TCustomListBox)
 public:
  explicit TCustomCheckListBox(TComponent* owner);

  // Each raises EListError for an index outside the items. Checked is true for a grayed item
  // too; setting it checks or unchecks.
  bool Checked(Integer index) const;
  void SetChecked(Integer index, bool value);
  TCheckBoxState State(Integer index) const;
  void SetState(Integer index, TCheckBoxState value);
  bool ItemEnabled(Integer index) const;
  void SetItemEnabled(Integer index, bool value);
  bool Header(Integer index) const;
  void SetHeader(Integer index, bool value);

  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool value) { FAllowGrayed = value; }
  // Flat check boxes in the classic look.
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  TColor HeaderColor() const { return FHeaderColor; }
  void SetHeaderColor(TColor value);
  TColor HeaderBackgroundColor() const { return FHeaderBackgroundColor; }
  void SetHeaderBackgroundColor(TColor value);

  // Gives every item the state (header items excepted); items that are grayed now change only
  // with allowGrayed, disabled items only with allowDisabled.
  void CheckAll(TCheckBoxState state, bool allowGrayed = true, bool allowDisabled = true);

  // The width of the check-box column in front of the items.
  Integer CheckWidth();

  TNotifyEvent OnClickCheck;

 protected:
  // Fires OnClickCheck.
  virtual void ClickCheck();
  // The user's toggle of an item (nothing for a disabled or header item).
  virtual void ToggleClickCheck(Integer index);
  // True when the client point lies on the check-box column of the item.
  bool InCheckBox(Integer index, TPoint pos);

  void DrawItem(Integer index, TRect rect, TOwnerDrawState state) override;
  Integer StandardItemHeight() override;
  void CreateParams(TCreateParams& params) override;
  void KeyPress(Char& key) override;

  VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown, TWMLButtonDown)
  VCL_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk, TWMLButtonDblClk)
  VCL_MESSAGE(CN_DRAWITEM, CNDrawItem, TWMDrawItem)

 private:
  void DrawCheck(TCanvas* canvas, const TRect& column, TCheckBoxState state, bool enabled);

  bool FAllowGrayed = false;
  bool FFlat = true;
  TColor FHeaderColor = clInfoText;
  TColor FHeaderBackgroundColor = clInfoBk;
};

class TCheckListBox : public TCustomCheckListBox {
  VCL_CLASS(TCheckListBox, TCustomCheckListBox)
 public:
  using TCustomCheckListBox::TCustomCheckListBox;
};

}  // namespace vcl
