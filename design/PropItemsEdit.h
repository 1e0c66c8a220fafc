// Unit IDEPropList: the edit kinds of property items.
//
// Text shows a string in an edit, Char one character, Memo a string list, Value an integer
// between a minimum and a maximum in an edit with an up-down control, FontSize a font size
// 0..100. An edit commits on Enter and when it loses the focus; a memo on Alt+Enter and when it
// loses the focus; a Value edit also at each click of its up-down, and then shows the value the
// property took. Page Up and Page Down step a Value edit's number by 10 (with Ctrl, to its
// limits) without committing it.
#pragma once
#include "design/PropItem.h"

namespace vcl {
class TCustomEdit;
class TEdit;
class TMemo;
class TCustomUpDown;
}  // namespace vcl

namespace IDEPropList {

class TTextPropItem : public TPropItem {
  VCL_CLASS(TTextPropItem, TPropItem)
 public:
  TTextPropItem(const vcl::String& propName, vcl::TEdit* editControl);
  vcl::TEdit* EditControl() const;

  void InitEditControl() override;
  void LoadEditControl() override;
  void SaveEditControl() override;
  // Saves when the text differs from the property's.
  virtual void EditCheckChange();
  void CommitPending() override;

 protected:
  void EditExit(vcl::TObject* sender);
  void EditKeyPress(vcl::TObject* sender, vcl::Char& key);
};

class TCharPropItem : public TTextPropItem {
  VCL_CLASS(TCharPropItem, TTextPropItem)
 public:
  TCharPropItem(const vcl::String& propName, vcl::TEdit* editControl);
  void LoadEditControl() override;
  void SaveEditControl() override;
  void EditCheckChange() override;

 private:
  vcl::String ValueText();
};

class TMemoPropItem : public TPropItem {
  VCL_CLASS(TMemoPropItem, TPropItem)
 public:
  TMemoPropItem(const vcl::String& propName, vcl::TMemo* editControl);
  vcl::TMemo* EditControl() const;

  bool IsDefault() override;
  void InitEditControl() override;
  void LoadEditControl() override;
  void SaveEditControl() override;
  void CommitPending() override;

 private:
  vcl::TStrings* PropLines();
  void MemoCheckChange(vcl::TObject* sender);
  void MemoKeyDown(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift);
};

class TValuePropItem : public TPropItem {
  VCL_CLASS(TValuePropItem, TPropItem)
 public:
  // Finds the up-down beside the edit whose Associate it is.
  TValuePropItem(const vcl::String& propName, vcl::TCustomEdit* editControl, vcl::Integer min,
                 vcl::Integer max);
  vcl::TCustomEdit* EditControl() const;
  vcl::TCustomUpDown* SpinControl() const { return FSpinControl; }
  vcl::Integer Min() const { return FMin; }
  vcl::Integer Max() const { return FMax; }

  void SetEnabled(bool value) override;
  void SetVisible(bool value) override;
  void InitEditControl() override;
  void LoadEditControl() override;
  void SaveEditControl() override;
  // While an arrow changes the number, the edit's OnChange commits it.
  virtual void SetOnChange(bool value);
  // Writes the number shown when it differs from the property's, then shows what it took; a
  // text that is no number shows the property's value again.
  void CommitPending() override;

  // The handler of the edit's events: CommitPending, with a refused value reported.
  void EditCheckChange(vcl::TObject* sender);

 protected:
  void ControlFreed(vcl::TComponent* control) override;

 private:
  // The position the up-down reports (its buddy's text when that is a number).
  vcl::Integer SpinPosition();
  void SetSpinPosition(vcl::Integer value);
  void SpinChanging(vcl::TObject* sender, bool& allowChange);
  void EditKeyDown(vcl::TObject* sender, vcl::Word& key, vcl::TShiftState shift);
  void EditKeyPress(vcl::TObject* sender, vcl::Char& key);

  vcl::TCustomUpDown* FSpinControl = nullptr;
  vcl::Integer FMin;
  vcl::Integer FMax;
};

class TFontSizePropItem : public TValuePropItem {
  VCL_CLASS(TFontSizePropItem, TValuePropItem)
 public:
  TFontSizePropItem(const vcl::String& propName, vcl::TCustomEdit* editControl) : TValuePropItem(propName,
                    editControl, 0, 100) {}
  std::optional<vcl::Integer> PropDefault() override { return 8; }
};

}  // namespace IDEPropList
