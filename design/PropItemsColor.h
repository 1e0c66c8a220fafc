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
  TColorPropItem(const String& propName, TColorBox* editControl, TColor defaultColor, TColor noneColor);
  TColorBox* EditControl() const;
  TColor DefaultColor() const { return FDefaultColor; }
  TColor NoneColor() const { return FNoneColor; }

  String GetEditHint() override;
  void InitEditControl() override;
  void LoadEditControl() override;
  void SaveEditControl() override;
  virtual Integer GetDropDownCount();
  virtual Integer GetDropDownWidth() { return 0; }

  void ColorBoxSelect(TObject* sender);
  void ColorBoxCloseUp(TObject* sender);
  void ColorBoxDropDown(TObject* sender);
  void ColorBoxContextPopup(TObject* sender, TPoint mousePos, bool& handled);
  void ColorBoxGetColors(TCustomColorBox* sender, TStrings* items);

  // The entries of the full list.
  static TColorBoxStyle FullStyle();

 protected:
  Integer FDropDownWidth = 0;
  TColor FDefaultColor;
  TColor FNoneColor;
};

class TBackColorPropItem : public TColorPropItem {
  VCL_CLASS(TBackColorPropItem, TColorPropItem)
 public:
  using TColorPropItem::TColorPropItem;
  std::optional<Integer> PropDefault() override { return clWindow; }
};

class TFontColorPropItem : public TColorPropItem {
  VCL_CLASS(TFontColorPropItem, TColorPropItem)
 public:
  using TColorPropItem::TColorPropItem;
  std::optional<Integer> PropDefault() override { return clWindowText; }
};

}  // namespace IDEPropList
