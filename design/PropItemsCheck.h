// Unit IDEPropList: the check-box kinds of property items.
//
// Bool shows a Boolean (or any ordinal: 0 unchecked, other values checked), Gray an ordinal 0, 1,
// 2 as unchecked, checked and grayed, Elem one element of a set; each may show the negation
// (Inverted). Select holds a state of its own and binds no property; Switch is a Select that
// shows one of two other controls. A click on the box saves at once.
#pragma once
#include "design/PropItem.h"

namespace vcl {
class TCheckBox;
}

namespace IDEPropList {

class TBoolPropItem : public TPropItem {
  VCL_CLASS(TBoolPropItem, TPropItem)
 public:
  TBoolPropItem(const String& propName, TCheckBox* editControl, bool inverted);
  TCheckBox* EditControl() const;
  bool Inverted() const { return FInverted; }

  String GetMainHint() override;
  void InitEditControl() override;
  void LoadEditControl() override;
  void SaveEditControl() override;
  virtual void CheckBoxClick(TObject* sender);
  virtual bool GetPropBool();
  virtual void SetPropBool(bool value);

 protected:
  bool FInverted;
};

class TGrayPropItem : public TBoolPropItem {
  VCL_CLASS(TGrayPropItem, TBoolPropItem)
 public:
  using TBoolPropItem::TBoolPropItem;
  Integer GetPropValue() override;
  void SetPropValue(Integer value) override;
  void InitEditControl() override;
  void LoadEditControl() override;
  void SaveEditControl() override;
};

class TElemPropItem : public TBoolPropItem {
  VCL_CLASS(TElemPropItem, TBoolPropItem)
 public:
  TElemPropItem(const String& propName, TCheckBox* editControl, Integer setIndex, bool inverted);
  // The element's bit in the set's ordinal value (0..31).
  Integer ElemIndex() const { return FElemIndex; }
  // The element's name in the set's element type.
  String ElemName();

  String GetMainHint() override;
  bool IsDefault() override;
  bool GetPropBool() override;
  void SetPropBool(bool value) override;

 private:
  Integer FElemIndex;
};

class TSelectPropItem : public TBoolPropItem {
  VCL_CLASS(TSelectPropItem, TBoolPropItem)
 public:
  TSelectPropItem(const String& propName, TCheckBox* editControl, bool checked, const String& mainHint);
  bool Checked() const { return FChecked; }
  void SetChecked(bool value) { FChecked = value; }

  String GetMainHint() override;
  bool GetPropReadOnly() override { return false; }
  bool IsDefault() override { return true; }
  bool GetPropBool() override { return FChecked; }
  void SetPropBool(bool value) override { FChecked = value; }
  // The state changes what the window shows, not the component: the window is refreshed and
  // the form is not marked modified.
  void SaveEditControl() override;

 protected:
  bool FChecked;
  String FMainHint;
};

class TSwitchPropItem : public TSelectPropItem {
  VCL_CLASS(TSwitchPropItem, TSelectPropItem)
 public:
  TSwitchPropItem(const String& propName, TCheckBox* editControl, TWinControl* switchControl1,
                  TWinControl* switchControl2, bool checked, const String& mainHint);
  TWinControl* SwitchControl1() const { return FSwitchControl1; }
  TWinControl* SwitchControl2() const { return FSwitchControl2; }
  // Shows the first control exactly when checked, the second exactly when not.
  void SwitchControls();
  void CheckBoxClick(TObject* sender) override;

 protected:
  void ControlFreed(TComponent* control) override;

 private:
  TWinControl* FSwitchControl1;
  TWinControl* FSwitchControl2;
};

}  // namespace IDEPropList
