// Unit IDEPropList: the colour-box kinds of property items.
//
// The box lists the standard, extended and system colours with the None and Default entries and
// the custom-colour entry. A right click opens the short list instead: the custom-colour entry,
// the property's default (or the Default entry), None where a None colour is given, and the
// current colour; closing it brings the full list back with the chosen colour selected.
// BackColor and FontColor take clWindow and clWindowText as the property's default.
#pragma once
#include "design/PropItem.h"
#include "platform/gfx/Graphics.h"
#include "platform/stdctrls/ColorBox.h"

namespace IDEPropList {

class TColorPropItem : public TPropItem {
  VCL_CLASS(TColorPropItem, TPropItem)
 public:
  TColorPropItem(const vcl::String& propName, vcl::TColorBox* editControl, vcl::TColor defaultColor,
                 vcl::TColor noneColor);
  vcl::TColorBox* EditControl() const;
  vcl::TColor DefaultColor() const { return FDefaultColor; }
  vcl::TColor NoneColor() const { return FNoneColor; }

  vcl::String GetEditHint() override;
  void InitEditControl() override;
  void LoadEditControl() override;
  void SaveEditControl() override;
  virtual vcl::Integer GetDropDownCount();
  virtual vcl::Integer GetDropDownWidth() { return 0; }

  void ColorBoxSelect(vcl::TObject* sender);
  void ColorBoxCloseUp(vcl::TObject* sender);
  void ColorBoxDropDown(vcl::TObject* sender);
  void ColorBoxContextPopup(vcl::TObject* sender, vcl::TPoint mousePos, bool& handled);
  void ColorBoxGetColors(vcl::TCustomColorBox* sender, vcl::TStrings* items);

  // The entries of the full list.
  static vcl::TColorBoxStyle FullStyle();

 protected:
  vcl::Integer FDropDownWidth = 0;
  vcl::TColor FDefaultColor;
  vcl::TColor FNoneColor;
};

class TBackColorPropItem : public TColorPropItem {
  VCL_CLASS(TBackColorPropItem, TColorPropItem)
 public:
  using TColorPropItem::TColorPropItem;
  std::optional<vcl::Integer> PropDefault() override { return vcl::clWindow; }
};

class TFontColorPropItem : public TColorPropItem {
  VCL_CLASS(TFontColorPropItem, TColorPropItem)
 public:
  using TColorPropItem::TColorPropItem;
  std::optional<vcl::Integer> PropDefault() override { return vcl::clWindowText; }
};

}  // namespace IDEPropList
