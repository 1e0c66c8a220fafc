// Unit VktCtrls, item groups: the radio group (one of its items selected) and the check group
// (any of its items checked; the first 32 as one mask), both built on the pack's group box so
// that they share its background and caption check box.
#pragma once
#include <vector>

#include "base/VktCtrlsGroups.h"
#include "platform/rtl/StringList.h"

namespace VktCtrls {

class TVkCustomRadioGroup;
class TVkCustomCheckGroup;

// A radio group's button; created and freed by its group only.
class TVkGroupButton : public TVkRadioButton {
  VCL_CLASS(TVkGroupButton, TVkRadioButton)
 public:
  explicit TVkGroupButton(TVkCustomRadioGroup* group);
  ~TVkGroupButton() override;

 protected:
  // Keys go on to the group; Space and Backspace are dropped while the group refuses changes.
  void KeyPress(Char& key) override;
  void KeyDown(Word& key, TShiftState shift) override;
  VCL_MESSAGE(CN_COMMAND, CNCommand, TWMCommand)

 private:
  TVkCustomRadioGroup* FGroup;
  bool FInClick = false;
};

// A check group's button; created and freed by its group only.
class TVkCheckButton : public TVkCheckBox {
  VCL_CLASS(TVkCheckButton, TVkCheckBox)
 public:
  explicit TVkCheckButton(TVkCustomCheckGroup* group);
  ~TVkCheckButton() override;

 protected:
  void KeyPress(Char& key) override;
  void KeyDown(Word& key, TShiftState shift) override;
  VCL_MESSAGE(CN_COMMAND, CNCommand, TWMCommand)

 private:
  TVkCustomCheckGroup* FGroup;
  bool FInClick = false;
};

class TVkCustomRadioGroup : public TVkCustomGroupBox {
  VCL_CLASS(TVkCustomRadioGroup, TVkCustomGroupBox)
 public:
  explicit TVkCustomRadioGroup(TComponent* owner);
  ~TVkCustomRadioGroup() override;

  // One item per button; a change rebuilds the buttons.
  TStrings* Items() const { return FItems; }
  void SetItems(TStrings* value) { FItems->Assign(value); }
  // The selected item, -1 for none; kept within -1 .. button count - 1.
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer value);
  // 1 to 16.
  Integer Columns() const { return FColumns; }
  void SetColumns(Integer value);
  Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }
  // Raises EListError for an index outside the buttons.
  TVkGroupButton* Buttons(Integer index) const;

  // False refuses the user's clicks and Space on the buttons.
  virtual bool CanModify() { return true; }

 protected:
  void ArrangeButtons();
  virtual void ButtonClick(TObject* sender);
  void ItemsChange(TObject* sender);
  void UpdateButtons();
  void SetButtonCount(Integer count);
  // While the group is read from a form file, settings are only stored.
  bool Reading() const;
  void Loaded() override;

  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(WM_SIZE, WMSize, TWMSize)

 private:
  friend class TVkGroupButton;
  std::vector<TVkGroupButton*> FButtons;
  TStringList* FItems = nullptr;
  Integer FItemIndex = -1;
  Integer FColumns = 1;
  bool FUpdating = false;
};

class TVkRadioGroup : public TVkCustomRadioGroup {
  VCL_CLASS(TVkRadioGroup, TVkCustomRadioGroup)
 public:
  using TVkCustomRadioGroup::TVkCustomRadioGroup;
};

class TVkCustomCheckGroup : public TVkCustomGroupBox {
  VCL_CLASS(TVkCustomCheckGroup, TVkCustomGroupBox)
 public:
  explicit TVkCustomCheckGroup(TComponent* owner);
  ~TVkCustomCheckGroup() override;

  TStrings* Items() const { return FItems; }
  void SetItems(TStrings* value) { FItems->Assign(value); }
  // Bit i set while item i (i < 32) is checked.
  Cardinal Checked() const { return FChecked; }
  void SetChecked(Cardinal value);
  // The button clicked last, -1 before any.
  Integer ItemIndex() const { return FItemIndex; }
  Integer Columns() const { return FColumns; }
  void SetColumns(Integer value);
  Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }
  TVkCheckButton* Buttons(Integer index) const;

  virtual bool CanModify() { return true; }

 protected:
  void ArrangeButtons();
  virtual void ButtonClick(TObject* sender);
  void ItemsChange(TObject* sender);
  void UpdateButtons();
  void SetButtonCount(Integer count);
  bool Reading() const;
  void Loaded() override;

  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(WM_SIZE, WMSize, TWMSize)

 private:
  friend class TVkCheckButton;
  // The buttons follow value; the mask keeps the bits of existing buttons below 32.
  void ApplyChecked(Cardinal value);

  std::vector<TVkCheckButton*> FButtons;
  TStringList* FItems = nullptr;
  Integer FItemIndex = -1;
  Cardinal FChecked = 0;
  Integer FColumns = 1;
  bool FUpdating = false;
};

class TVkCheckGroup : public TVkCustomCheckGroup {
  VCL_CLASS(TVkCheckGroup, TVkCustomCheckGroup)
 public:
  using TVkCustomCheckGroup::TVkCustomCheckGroup;
};

}  // namespace VktCtrls
