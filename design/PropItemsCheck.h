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
  TBoolPropItem(const vcl::String& propName, vcl::TCheckBox* editControl, bool inverted);
  vcl::TCheckBox* EditControl() const;
  bool Inverted() const { return FInverted; }

  vcl::String GetMainHint() override;
  void InitEditControl() override;
  void LoadEditControl() override;
  void SaveEditControl() override;
  virtual void CheckBoxClick(vcl::TObject* sender);
  virtual bool GetPropBool();
  virtual void SetPropBool(bool value);

 protected:
  bool FInverted;
};

class TGrayPropItem : public TBoolPropItem {
  VCL_CLASS(TGrayPropItem, TBoolPropItem)
 public:
  using TBoolPropItem::TBoolPropItem;
  vcl::Integer GetPropValue() override;
  void SetPropValue(vcl::Integer value) override;
  void InitEditControl() override;
  void LoadEditControl() override;
  void SaveEditControl() override;
};

class TElemPropItem : public TBoolPropItem {
  VCL_CLASS(TElemPropItem, TBoolPropItem)
 public:
  TElemPropItem(const vcl::String& propName, vcl::TCheckBox* editControl, vcl::Integer setIndex, bool inverted);
  // The element's bit in the set's ordinal value (0..31).
  vcl::Integer ElemIndex() const { return FElemIndex; }
  // The element's name in the set's element type.
  vcl::String ElemName();

  vcl::String GetMainHint() override;
  bool IsDefault() override;
  bool GetPropBool() override;
  void SetPropBool(bool value) override;

 private:
  vcl::Integer FElemIndex;
};

class TSelectPropItem : public TBoolPropItem {
  VCL_CLASS(TSelectPropItem, TBoolPropItem)
 public:
  TSelectPropItem(const vcl::String& propName, vcl::TCheckBox* editControl, bool checked,
                  const vcl::String& mainHint);
  bool Checked() const { return FChecked; }
  void SetChecked(bool value) { FChecked = value; }

  vcl::String GetMainHint() override;
  bool GetPropReadOnly() override { return false; }
  bool IsDefault() override { return true; }
  bool GetPropBool() override { return FChecked; }
  void SetPropBool(bool value) override { FChecked = value; }
  // The state changes what the window shows, not the component: the window is refreshed and
  // the form is not marked modified.
  void SaveEditControl() override;

 protected:
  bool FChecked;
  vcl::String FMainHint;
};

class TSwitchPropItem : public TSelectPropItem {
  VCL_CLASS(TSwitchPropItem, TSelectPropItem)
 public:
  TSwitchPropItem(const vcl::String& propName, vcl::TCheckBox* editControl, vcl::TWinControl* switchControl1,
                  vcl::TWinControl* switchControl2, bool checked, const vcl::String& mainHint);
  vcl::TWinControl* SwitchControl1() const { return FSwitchControl1; }
  vcl::TWinControl* SwitchControl2() const { return FSwitchControl2; }
  // Shows the first control exactly when checked, the second exactly when not.
  void SwitchControls();
  void CheckBoxClick(vcl::TObject* sender) override;

 protected:
  void ControlFreed(vcl::TComponent* control) override;

 private:
  vcl::TWinControl* FSwitchControl1;
  vcl::TWinControl* FSwitchControl2;
};

}  // namespace IDEPropList
