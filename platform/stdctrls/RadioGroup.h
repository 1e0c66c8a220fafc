// Radio groups: a group box whose items are radio buttons, one of which is selected, laid out
// in columns.
#pragma once
#include <vector>

#include "platform/rtl/StringList.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/GroupBox.h"

namespace vcl {

class TCustomRadioGroup;

// The button of one item; created, placed and freed by its group only.
class TGroupButton : public TRadioButton {
  VCL_CLASS(TGroupButton, TRadioButton)
 public:
  explicit TGroupButton(TCustomRadioGroup* group);
  ~TGroupButton() override;
  TCustomRadioGroup* Group() const { return FGroup; }

 protected:
  // Keys go on to the group's handlers; arrows move the selection within the group.
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;
  VCL_MESSAGE(CN_COMMAND, CNCommand, TWMCommand)
  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)

 private:
  friend class TCustomRadioGroup;
  TCustomRadioGroup* FGroup;
  bool FInClick = false;
};

class TCustomRadioGroup : public TCustomGroupBox {
  VCL_CLASS(TCustomRadioGroup, TCustomGroupBox)
 public:
  explicit TCustomRadioGroup(TComponent* owner);
  ~TCustomRadioGroup() override;

  // One item per button; changes rebuild the buttons.
  TStrings* Items() const { return FItems; }
  void SetItems(TStrings* value) { FItems->Assign(value); }
  // The selected item, -1 for none; clamped to -1 .. Items count - 1.
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer value);
  // 1 to 16.
  Integer Columns() const { return FColumns; }
  void SetColumns(Integer value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }
  // Raises EListError for an index outside the buttons.
  TGroupButton* Buttons(Integer index) const;

 protected:
  // False refuses the user's changes (clicks, Space and arrow keys).
  virtual bool CanModify() { return true; }
  // A new button for the item at index (its group is this).
  virtual TGroupButton* CreateButton(Integer index);
  // Makes the buttons match the items and the selection, then arranges them.
  virtual void UpdateButtons();
  // Places the buttons in the columns.
  virtual void ArrangeButtons();
  // A button was clicked by the user (not while the group checks one itself).
  virtual void ButtonClick(TObject* sender);
  // Moves the selection by step among the enabled buttons (wrapping) and focuses it.
  virtual void MoveSelection(TGroupButton* from, Integer step);
  void Loaded() override;

  VCL_MESSAGE(WM_SIZE, WMSize, TWMSize)
  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)

 private:
  friend class TGroupButton;
  void ItemsChange(TObject* sender);
  void SetButtonCount(Integer count);
  bool Reading() const;

  std::vector<TGroupButton*> FButtons;
  TStringList* FItems = nullptr;
  Integer FItemIndex = -1;
  Integer FColumns = 1;
  bool FWordWrap = false;
  bool FUpdating = false;
};

class TRadioGroup : public TCustomRadioGroup {
  VCL_CLASS(TRadioGroup, TCustomRadioGroup)
 public:
  using TCustomRadioGroup::TCustomRadioGroup;
};

}  // namespace vcl
