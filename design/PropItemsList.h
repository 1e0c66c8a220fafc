// Unit IDEPropList: the combo-box kinds of property items.
//
// Each kind decides what the list offers and which combo box style it needs (AddListValues),
// how the text maps to the property, and when a choice is committed: List is a plain text field
// for a string, Enum lists an enumeration's names, Curs the cursors, Link the designed
// components that fit a reference, FontName the screen's fonts (a right click opens a font
// dialog), FieldName a dataset's fields, ImageIndex the images of an image list with their
// pictures. While a list that is wider than its box is open, the box is widened to the list's
// width, keeping its right edge.
#pragma once
#include "design/PropItem.h"
#include "platform/stdctrls/ComboBox.h"

namespace vcl {
class TCustomImageList;
class TDataSet;
class TDataSource;
}  // namespace vcl

namespace IDEPropList {

// The most rows a property list drops down.
inline constexpr vcl::Integer MaxPropDropDownCount = 20;

class TListPropItem : public TPropItem {
  VCL_CLASS(TListPropItem, TPropItem)
 public:
  TListPropItem(const vcl::String& propName, vcl::TComboBox* editControl);
  vcl::TComboBox* EditControl() const;
  // The width the list needs when it is wider than the box, else 0.
  vcl::Integer DropDownWidth() const { return FDropDownWidth; }
  bool Sorted() const { return FSorted; }

  void InitEditControl() override;
  void LoadEditControl() override;
  void SaveEditControl() override;
  void CommitPending() override;
  virtual vcl::Integer GetDropDownCount();
  virtual vcl::Integer GetDropDownWidth();
  // Fills the list and answers the style the kind needs.
  virtual vcl::TComboBoxStyle AddListValues(vcl::TStrings* items);

  // Commit gestures and the list's opening and closing.
  void ComboBoxSelect(vcl::TObject* sender);
  void ComboBoxCloseUp(vcl::TObject* sender);
  void ComboBoxDropDown(vcl::TObject* sender);
  void ComboBoxKeyPress(vcl::TObject* sender, vcl::Char& key);

 protected:
  // Widens the box to its list's width while the list is open; puts it back on closing.
  void SetListWidth(bool open);

  vcl::Integer FDropDownWidth = 0;
  bool FSelfChange = false;
  bool FSorted = false;
};

class TEnumPropItem : public TListPropItem {
  VCL_CLASS(TEnumPropItem, TListPropItem)
 public:
  using TListPropItem::TListPropItem;
  vcl::String GetPropText() override;
  void SetPropText(const vcl::String& value) override;
  vcl::TComboBoxStyle AddListValues(vcl::TStrings* items) override;
};

class TCursPropItem : public TListPropItem {
  VCL_CLASS(TCursPropItem, TListPropItem)
 public:
  using TListPropItem::TListPropItem;
  vcl::String GetPropText() override;
  // A name that is not a cursor is ignored.
  void SetPropText(const vcl::String& value) override;
  vcl::TComboBoxStyle AddListValues(vcl::TStrings* items) override;

 private:
  void GetCursorNameProc(const vcl::String& name);
  vcl::TStrings* FCursorNames = nullptr;
};

// A component reference by the name the form designer knows it by. An empty text clears the
// reference; a name that finds no component of the property's class, or a value the property
// refuses, leaves the property as it was, shows its value again and reports the error.
class TLinkPropItem : public TListPropItem {
  VCL_CLASS(TLinkPropItem, TListPropItem)
 public:
  using TListPropItem::TListPropItem;
  vcl::String GetPropText() override;
  void SetPropText(const vcl::String& value) override;
  vcl::TComboBoxStyle AddListValues(vcl::TStrings* items) override;

 private:
  void GetLinkNameProc(const vcl::String& name);
  vcl::TStrings* FLinkNames = nullptr;
};

class TFontNamePropItem : public TListPropItem {
  VCL_CLASS(TFontNamePropItem, TListPropItem)
 public:
  using TListPropItem::TListPropItem;
  vcl::String GetEditHint() override;
  bool IsDefault() override;
  void InitEditControl() override;
  vcl::TComboBoxStyle AddListValues(vcl::TStrings* items) override;
  // A right click opens the font dialog on the font the path belongs to.
  void ComboBoxContextPopup(vcl::TObject* sender, vcl::TPoint mousePos, bool& handled);
};

class TFieldNamePropItem : public TListPropItem {
  VCL_CLASS(TFieldNamePropItem, TListPropItem)
 public:
  using TListPropItem::TListPropItem;
  // The data source in the "DataSource" property of the list's object; nil when none.
  virtual vcl::TDataSource* GetDataSource();
  virtual vcl::TDataSet* GetDataSet();
  vcl::TComboBoxStyle AddListValues(vcl::TStrings* items) override;
};

// Rows "0", "1", ... for the images of GetImageList, then "-1", "-2", ... for the indicators
// (-1 none, -2 the first indicator image).
class TImageIndexPropItem : public TListPropItem {
  VCL_CLASS(TImageIndexPropItem, TListPropItem)
 public:
  using TListPropItem::TListPropItem;
  virtual vcl::TCustomImageList* GetImageList() { return nullptr; }
  virtual vcl::TCustomImageList* GetIndicators() { return nullptr; }
  vcl::String GetPropText() override;
  // A text that is not a number writes -1.
  void SetPropText(const vcl::String& value) override;
  void InitEditControl() override;
  vcl::TComboBoxStyle AddListValues(vcl::TStrings* items) override;
  void ComboBoxDrawItem(vcl::TWinControl* control, vcl::Integer index, vcl::TRect rect,
                        vcl::TOwnerDrawState state);
};

}  // namespace IDEPropList
