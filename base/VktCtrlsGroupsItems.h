// Unit VktCtrls, item groups: the radio group (one of its items selected) and the check group
// (any of its items checked; the first 32 as one mask), both built on the pack's group box so
// that they share its background and caption check box.
#pragma once
#include <vector>

#include "base/VktCtrlsGroups.h"
#include "platform/rtl/StringList.h"

namespace VktCtrls {

class TVkCustomItemGroup;

// What a group's button does, whatever its kind: it joins its group, passes the keys on to it,
// and lets a click through only while the group allows changes. Each button holds one.
class TItemGroupButtonLink {
 public:
  explicit TItemGroupButtonLink(TVkCustomItemGroup* group) : FGroup(group) {}
  // From the button's constructor and destructor.
  void Join(TButtonControl* button);
  void Leave(TButtonControl* button);
  // CN_COMMAND: runs the platform's handler for a click the group allows.
  template <class Inherited>
  void Command(TButtonControl* button, TWMCommand& message, Inherited inheritedHandler);
  // After the button's own handling.
  void KeyPress(Char& key);
  void KeyDown(Word& key, TShiftState shift);

 private:
  TVkCustomItemGroup* FGroup;
  bool FInClick = false;
};

// A radio group's button; created and freed by its group only.
class TVkGroupButton : public TVkRadioButton {
  VCL_CLASS(TVkGroupButton, TVkRadioButton)
 public:
  explicit TVkGroupButton(TVkCustomItemGroup* group);
  ~TVkGroupButton() override;

 protected:
  // Keys go on to the group; Space and Backspace are dropped while the group refuses changes.
  void KeyPress(Char& key) override;
  void KeyDown(Word& key, TShiftState shift) override;
  VCL_MESSAGE(CN_COMMAND, CNCommand, TWMCommand)

 private:
  TItemGroupButtonLink FLink;
};

// A check group's button; created and freed by its group only.
class TVkCheckButton : public TVkCheckBox {
  VCL_CLASS(TVkCheckButton, TVkCheckBox)
 public:
  explicit TVkCheckButton(TVkCustomItemGroup* group);
  ~TVkCheckButton() override;

 protected:
  void KeyPress(Char& key) override;
  void KeyDown(Word& key, TShiftState shift) override;
  VCL_MESSAGE(CN_COMMAND, CNCommand, TWMCommand)

 private:
  TItemGroupButtonLink FLink;
};

// What the radio group and the check group share: the items, one button per item arranged in
// columns below the caption, the buttons following the group's enabled state and font.
class TVkCustomItemGroup : public TVkCustomGroupBox {
  VCL_CLASS(TVkCustomItemGroup, TVkCustomGroupBox)
 public:
  explicit TVkCustomItemGroup(TComponent* owner);
  ~TVkCustomItemGroup() override;

  // One item per button; a change rebuilds the buttons.
  TStrings* Items() const { return FItems; }
  void SetItems(TStrings* value) { FItems->Assign(value); }
  // 1 to 16.
  Integer Columns() const { return FColumns; }
  void SetColumns(Integer value);
  Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }

  // False refuses the user's clicks and Space on the buttons.
  virtual bool CanModify() { return true; }
  // Does nothing: the buttons keep the places ArrangeButtons gives them, also when a parent
  // flips its children.
  void FlipChildren(bool) override {}

 protected:
  // Makes one button of the group's kind (it joins the group as it is made).
  virtual void CreateButton() = 0;
  // The buttons follow the items (count and captions) and the group's selection.
  void UpdateButtons();
  // The buttons show the group's selection (their clicks change nothing meanwhile).
  virtual void ShowSelection() = 0;
  virtual void ButtonClick(TObject* sender) = 0;
  virtual void ItemsChange(TObject* sender);
  void ArrangeButtons();
  void SetButtonCount(Integer count);
  // Raises EListError for an index outside the buttons.
  TButtonControl* ButtonAt(Integer index) const;
  // The index of a button, -1 for another object.
  Integer IndexOfButton(TObject* button) const;
  // While the group is read from a form file, settings are only stored.
  bool Reading() const;
  void Loaded() override;

  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(WM_SIZE, WMSize, TWMSize)

  std::vector<TButtonControl*> FButtons;
  // Set while ShowSelection sets the buttons.
  bool FUpdating = false;

 private:
  friend class TItemGroupButtonLink;
  TStringList* FItems = nullptr;
  Integer FColumns = 1;
};

template <class Inherited>
void TItemGroupButtonLink::Command(TButtonControl* button, TWMCommand& message, Inherited inheritedHandler) {
  if (FInClick) return;
  FInClick = true;
  auto alive = button->AliveToken();
  try {
    const Word code = message.NotifyCode();
    if ((code == BN_CLICKED || code == BN_DOUBLECLICKED) && FGroup->CanModify()) inheritedHandler();
  } catch (...) {
    message_dispatch::ReportException(*alive ? button : nullptr);
  }
  if (*alive) FInClick = false;
}

class TVkCustomRadioGroup : public TVkCustomItemGroup {
  VCL_CLASS(TVkCustomRadioGroup, TVkCustomItemGroup)
 public:
  explicit TVkCustomRadioGroup(TComponent* owner) : TVkCustomItemGroup(owner) {}

  // The selected item, -1 for none; kept within -1 .. button count - 1.
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer value);
  TVkGroupButton* Buttons(Integer index) const { return static_cast<TVkGroupButton*>(ButtonAt(index)); }

 protected:
  void CreateButton() override;
  void ShowSelection() override;
  void ButtonClick(TObject* sender) override;
  void ItemsChange(TObject* sender) override;
  void Loaded() override;

 private:
  Integer FItemIndex = -1;
};

class TVkRadioGroup : public TVkCustomRadioGroup {
  VCL_CLASS(TVkRadioGroup, TVkCustomRadioGroup)
 public:
  using TVkCustomRadioGroup::TVkCustomRadioGroup;
};

class TVkCustomCheckGroup : public TVkCustomItemGroup {
  VCL_CLASS(TVkCustomCheckGroup, TVkCustomItemGroup)
 public:
  explicit TVkCustomCheckGroup(TComponent* owner) : TVkCustomItemGroup(owner) {}

  // Bit i set while item i (i < 32) is checked.
  Cardinal Checked() const { return FChecked; }
  void SetChecked(Cardinal value);
  // The button clicked last, -1 before any.
  Integer ItemIndex() const { return FItemIndex; }
  TVkCheckButton* Buttons(Integer index) const { return static_cast<TVkCheckButton*>(ButtonAt(index)); }

 protected:
  void CreateButton() override;
  void ShowSelection() override;
  void ButtonClick(TObject* sender) override;

 private:
  // The buttons follow value; the mask keeps the bits of existing buttons below 32.
  void ApplyChecked(Cardinal value);

  Integer FItemIndex = -1;
  Cardinal FChecked = 0;
};

class TVkCheckGroup : public TVkCustomCheckGroup {
  VCL_CLASS(TVkCheckGroup, TVkCustomCheckGroup)
 public:
  using TVkCustomCheckGroup::TVkCustomCheckGroup;
};

}  // namespace VktCtrls
