// Unit IDEPropList: the property lists of the grid designer's pages over the grid, a column, a
// column's totals and the columns collection, with the item kinds that know where the grid keeps
// the defaults, images and data sources a setting refers to.
//
// Every list here reports a saved change only after the grid has run its delayed work. A column
// list's "FieldName" change also reaches its owner list (the columns list). The total list edits
// the total chosen by name ("TotalHeader", "TotalValues[n]", "TotalFields", "TotalFooter"): its
// paths are resolved below that total, so one page edits any of them. The collection list follows
// the item chosen from a collection, and moves its sub-lists with it.
#pragma once
#include "design/PropItemsColor.h"
#include "design/PropItemsList.h"
#include "design/PropList.h"

namespace vcl {
class TCheckBox;
class TCollection;
class TCollectionItem;
class TGroupBox;
}  // namespace vcl

namespace VnDBGrids {
class TVnColumn;
class TVnColumnTotal;
class TVnDBGrid;
}  // namespace VnDBGrids

namespace IDEPropList {
using VnDBGrids::TVnColumn;
using VnDBGrids::TVnColumnTotal;
using VnDBGrids::TVnDBGrid;

// ---- Lists ---------------------------------------------------------------------------------------

class TVnDBGridPropList : public TPropList {
  VCL_CLASS(TVnDBGridPropList, TPropList)
 public:
  TVnDBGridPropList(vcl::TCustomForm* designer, TVnDBGrid* instance);
  TVnDBGrid* Instance() const;

  void PropItemChanged(TPropItem* item) override;

  vcl::Integer AddVnDBGridFixedColorProp(const vcl::String& propName, vcl::TColorBox* editControl);
  vcl::Integer AddVnDBGridImageIndexProp(const vcl::String& propName, vcl::TComboBox* editControl);
};

class TVnColumnPropList : public TPropList {
  VCL_CLASS(TVnColumnPropList, TPropList)
 public:
  TVnColumnPropList(vcl::TCustomForm* designer, TVnColumn* instance);
  TVnColumn* Instance() const;

  void PropItemChanged(TPropItem* item) override;
  // The column's Title on the title page, the column elsewhere; nil without a column.
  vcl::TPersistent* SelectedItem() override;

  vcl::Integer AddVnColumnFieldNameProp(const vcl::String& propName, vcl::TComboBox* editControl);
  vcl::Integer AddVnColumnFormatProp(const vcl::String& propName, vcl::TComboBox* editControl);
  vcl::Integer AddVnColumnLookupFieldNameProp(const vcl::String& propName, vcl::TComboBox* editControl);
  vcl::Integer AddVnColumnTitleImageIndexProp(const vcl::String& propName, vcl::TComboBox* editControl);
  vcl::Integer AddVnColumnTitleColorProp(const vcl::String& propName, vcl::TColorBox* editControl);
};

class TVnColumnTotalPropList : public TVnColumnPropList {
  VCL_CLASS(TVnColumnTotalPropList, TVnColumnPropList)
 public:
  TVnColumnTotalPropList(vcl::TCustomForm* designer, TVnColumn* instance);

  // Which total of the column is edited.
  const vcl::String& TotalName() const { return FTotalName; }
  void SetTotalName(const vcl::String& value) { FTotalName = value; }
  bool IsTotalValues() const;
  // n of "TotalValues[n]".
  vcl::Integer TotalValuesIndex() const;
  static vcl::String TotalValuesName(vcl::Integer index);
  // The chosen total.
  TVnColumnTotal* GetTotalItem();

  vcl::String GetHintPropName(const vcl::String& propName) override;
  vcl::TObject* PropInstance(vcl::String& propName) override;
  // A value total that no longer exists gives way to the last one, or to the header.
  void InstanceChanged() override;
  void ItemDeleted(vcl::TPersistent* item) override;
  vcl::TPersistent* SelectedItem() override;

  vcl::Integer AddVnColumnTotalNameProp(vcl::TComboBox* editControl, vcl::TCheckBox* checkBox,
                                        vcl::TGroupBox* groupBox,
                                   vcl::TGroupBox* groupBox1, vcl::TGroupBox* groupBox2);
  vcl::Integer AddVnColumnTotalColorProp(const vcl::String& propName, vcl::TColorBox* editControl);
  vcl::Integer AddVnColumnTotalFieldNameProp(const vcl::String& propName, vcl::TComboBox* editControl);
  vcl::Integer AddVnColumnTotalFormatProp(const vcl::String& propName, vcl::TComboBox* editControl);
  vcl::Integer AddVnColumnTotalImageIndexProp(const vcl::String& propName, vcl::TComboBox* editControl);

 private:
  // Fits the chosen name to the value totals the column keeps once `leaving` (nil: none) is gone.
  void FitTotalName(vcl::TPersistent* leaving);

  vcl::String FTotalName;
};

class TCollectionPropList : public TPropList {
  VCL_CLASS(TCollectionPropList, TPropList)
 public:
  TCollectionPropList(vcl::TCustomForm* designer, vcl::TPersistent* instance, vcl::TCollectionItem* collItem);
  vcl::TCollectionItem* CollItem() const { return FCollItem; }
  // Moves every sub-list that edits the former item to the new one.
  void SetCollItem(vcl::TCollectionItem* item);

  void ItemDeleted(vcl::TPersistent* item) override;

  vcl::Integer AddCollectionProp(const vcl::String& propName, vcl::TComboBox* editControl);

 private:
  void MoveSubLists(TPropList* list, vcl::TPersistent* from, vcl::TPersistent* to);

  vcl::TCollectionItem* FCollItem;
};

class TVnDBGridColumnsPropList : public TCollectionPropList {
  VCL_CLASS(TVnDBGridColumnsPropList, TCollectionPropList)
 public:
  TVnDBGridColumnsPropList(vcl::TCustomForm* designer, TVnDBGrid* instance, TVnColumn* collItem);
  TVnDBGrid* Instance() const;
  TVnColumn* CollItem() const;
};

// ---- Items ---------------------------------------------------------------------------------------

class TVnDBGridFixedColorPropItem : public TColorPropItem {
  VCL_CLASS(TVnDBGridFixedColorPropItem, TColorPropItem)
 public:
  using TColorPropItem::TColorPropItem;
  TVnDBGridPropList* PropList() const;
  std::optional<vcl::Integer> PropDefault() override;
};

class TVnDBGridImageIndexPropItem : public TImageIndexPropItem {
  VCL_CLASS(TVnDBGridImageIndexPropItem, TImageIndexPropItem)
 public:
  using TImageIndexPropItem::TImageIndexPropItem;
  TVnDBGridPropList* PropList() const;
  vcl::TCustomImageList* GetImageList() override;
  vcl::TCustomImageList* GetIndicators() override;
};

class TVnColumnFieldNamePropItem : public TFieldNamePropItem {
  VCL_CLASS(TVnColumnFieldNamePropItem, TFieldNamePropItem)
 public:
  using TFieldNamePropItem::TFieldNamePropItem;
  TVnColumnPropList* PropList() const;
  vcl::TDataSource* GetDataSource() override;
};

class TVnColumnFormatPropItem : public TListPropItem {
  VCL_CLASS(TVnColumnFormatPropItem, TListPropItem)
 public:
  using TListPropItem::TListPropItem;
  vcl::TComboBoxStyle AddListValues(vcl::TStrings* items) override;
};

class TVnColumnLookupFieldNamePropItem : public TFieldNamePropItem {
  VCL_CLASS(TVnColumnLookupFieldNamePropItem, TFieldNamePropItem)
 public:
  using TFieldNamePropItem::TFieldNamePropItem;
  TVnColumnPropList* PropList() const;
  vcl::TDataSet* GetDataSet() override;
};

class TVnColumnTitleColorPropItem : public TColorPropItem {
  VCL_CLASS(TVnColumnTitleColorPropItem, TColorPropItem)
 public:
  using TColorPropItem::TColorPropItem;
  TVnColumnPropList* PropList() const;
  std::optional<vcl::Integer> PropDefault() override;
};

class TVnColumnTitleImageIndexPropItem : public TImageIndexPropItem {
  VCL_CLASS(TVnColumnTitleImageIndexPropItem, TImageIndexPropItem)
 public:
  using TImageIndexPropItem::TImageIndexPropItem;
  TVnColumnPropList* PropList() const;
  vcl::TCustomImageList* GetImageList() override;
};

// The total chooser: a drop-down list of the column's totals, bound to no property. Its check box
// shows the first group box instead of the other two, and is off while the fields total is
// chosen. A choice changes what the page edits, not the component.
class TVnColumnTotalNamePropItem : public TListPropItem {
  VCL_CLASS(TVnColumnTotalNamePropItem, TListPropItem)
 public:
  TVnColumnTotalNamePropItem(vcl::TComboBox* editControl, vcl::TCheckBox* checkBox, vcl::TGroupBox* groupBox,
                             vcl::TGroupBox* groupBox1,
                             vcl::TGroupBox* groupBox2);
  TVnColumnTotalPropList* PropList() const;
  vcl::TCheckBox* CheckBox() const { return FCheckBox; }
  vcl::TGroupBox* GroupBox() const { return FGroupBox; }
  vcl::TGroupBox* GroupBox1() const { return FGroupBox1; }
  vcl::TGroupBox* GroupBox2() const { return FGroupBox2; }

  vcl::String GetPropText() override;
  void SetPropText(const vcl::String& value) override;
  bool IsDefault() override { return true; }
  void InitEditControl() override;
  void SaveEditControl() override;
  vcl::TComboBoxStyle AddListValues(vcl::TStrings* items) override;
  void CheckBoxClick(vcl::TObject* sender);

 protected:
  void ControlFreed(vcl::TComponent* control) override;

 private:
  vcl::TCheckBox* FCheckBox;
  vcl::TGroupBox* FGroupBox;
  vcl::TGroupBox* FGroupBox1;
  vcl::TGroupBox* FGroupBox2;
};

class TVnColumnTotalColorPropItem : public TColorPropItem {
  VCL_CLASS(TVnColumnTotalColorPropItem, TColorPropItem)
 public:
  using TColorPropItem::TColorPropItem;
  TVnColumnTotalPropList* PropList() const;
  std::optional<vcl::Integer> PropDefault() override;
};

class TVnColumnTotalFieldNamePropItem : public TFieldNamePropItem {
  VCL_CLASS(TVnColumnTotalFieldNamePropItem, TFieldNamePropItem)
 public:
  using TFieldNamePropItem::TFieldNamePropItem;
  TVnColumnTotalPropList* PropList() const;
  vcl::TDataSource* GetDataSource() override;
};

class TVnColumnTotalFormatPropItem : public TListPropItem {
  VCL_CLASS(TVnColumnTotalFormatPropItem, TListPropItem)
 public:
  using TListPropItem::TListPropItem;
  TVnColumnTotalPropList* PropList() const;
  // A separator row writes nothing.
  void SetPropText(const vcl::String& value) override;
  vcl::TComboBoxStyle AddListValues(vcl::TStrings* items) override;
};

class TVnColumnTotalImageIndexPropItem : public TImageIndexPropItem {
  VCL_CLASS(TVnColumnTotalImageIndexPropItem, TImageIndexPropItem)
 public:
  using TImageIndexPropItem::TImageIndexPropItem;
  TVnColumnTotalPropList* PropList() const;
  vcl::TCustomImageList* GetImageList() override;
};

// The chooser of a collection list's item, by display name.
class TCollectionPropItem : public TListPropItem {
  VCL_CLASS(TCollectionPropItem, TListPropItem)
 public:
  using TListPropItem::TListPropItem;
  TCollectionPropList* PropList() const;
  // "index - name"; empty for nil.
  virtual vcl::String GetDisplayName(vcl::TCollectionItem* item);
  vcl::String GetPropText() override;
  void SetPropText(const vcl::String& value) override;
  void SaveEditControl() override;
  vcl::TComboBoxStyle AddListValues(vcl::TStrings* items) override;

 private:
  vcl::TCollection* Collection();
};

}  // namespace IDEPropList
