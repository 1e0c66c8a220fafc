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
  TVnDBGridPropList(TCustomForm* designer, TVnDBGrid* instance);
  TVnDBGrid* Instance() const;

  void PropItemChanged(TPropItem* item) override;

  Integer AddVnDBGridFixedColorProp(const String& propName, TColorBox* editControl);
  Integer AddVnDBGridImageIndexProp(const String& propName, TComboBox* editControl);
};

class TVnColumnPropList : public TPropList {
  VCL_CLASS(TVnColumnPropList, TPropList)
 public:
  TVnColumnPropList(TCustomForm* designer, TVnColumn* instance);
  TVnColumn* Instance() const;

  void PropItemChanged(TPropItem* item) override;
  // The column's Title on the title page, the column elsewhere; nil without a column.
  TPersistent* SelectedItem() override;

  Integer AddVnColumnFieldNameProp(const String& propName, TComboBox* editControl);
  Integer AddVnColumnFormatProp(const String& propName, TComboBox* editControl);
  Integer AddVnColumnLookupFieldNameProp(const String& propName, TComboBox* editControl);
  Integer AddVnColumnTitleImageIndexProp(const String& propName, TComboBox* editControl);
  Integer AddVnColumnTitleColorProp(const String& propName, TColorBox* editControl);
};

class TVnColumnTotalPropList : public TVnColumnPropList {
  VCL_CLASS(TVnColumnTotalPropList, TVnColumnPropList)
 public:
  TVnColumnTotalPropList(TCustomForm* designer, TVnColumn* instance);

  // Which total of the column is edited.
  const String& TotalName() const { return FTotalName; }
  void SetTotalName(const String& value) { FTotalName = value; }
  bool IsTotalValues() const;
  // n of "TotalValues[n]".
  Integer TotalValuesIndex() const;
  static String TotalValuesName(Integer index);
  // The chosen total.
  TVnColumnTotal* GetTotalItem();

  String GetHintPropName(const String& propName) override;
  TObject* PropInstance(String& propName) override;
  // A value total that no longer exists gives way to the last one, or to the header.
  void InstanceChanged() override;
  void ItemDeleted(TPersistent* item) override;
  TPersistent* SelectedItem() override;

  Integer AddVnColumnTotalNameProp(TComboBox* editControl, TCheckBox* checkBox, TGroupBox* groupBox,
                                   TGroupBox* groupBox1, TGroupBox* groupBox2);
  Integer AddVnColumnTotalColorProp(const String& propName, TColorBox* editControl);
  Integer AddVnColumnTotalFieldNameProp(const String& propName, TComboBox* editControl);
  Integer AddVnColumnTotalFormatProp(const String& propName, TComboBox* editControl);
  Integer AddVnColumnTotalImageIndexProp(const String& propName, TComboBox* editControl);

 private:
  // Fits the chosen name to the value totals the column keeps once `leaving` (nil: none) is gone.
  void FitTotalName(TPersistent* leaving);

  String FTotalName;
};

class TCollectionPropList : public TPropList {
  VCL_CLASS(TCollectionPropList, TPropList)
 public:
  TCollectionPropList(TCustomForm* designer, TPersistent* instance, TCollectionItem* collItem);
  TCollectionItem* CollItem() const { return FCollItem; }
  // Moves every sub-list that edits the former item to the new one.
  void SetCollItem(TCollectionItem* item);

  void ItemDeleted(TPersistent* item) override;

  Integer AddCollectionProp(const String& propName, TComboBox* editControl);

 private:
  void MoveSubLists(TPropList* list, TPersistent* from, TPersistent* to);

  TCollectionItem* FCollItem;
};

class TVnDBGridColumnsPropList : public TCollectionPropList {
  VCL_CLASS(TVnDBGridColumnsPropList, TCollectionPropList)
 public:
  TVnDBGridColumnsPropList(TCustomForm* designer, TVnDBGrid* instance, TVnColumn* collItem);
  TVnDBGrid* Instance() const;
  TVnColumn* CollItem() const;
};

// ---- Items ---------------------------------------------------------------------------------------

class TVnDBGridFixedColorPropItem : public TColorPropItem {
  VCL_CLASS(TVnDBGridFixedColorPropItem, TColorPropItem)
 public:
  using TColorPropItem::TColorPropItem;
  TVnDBGridPropList* PropList() const;
  std::optional<Integer> PropDefault() override;
};

class TVnDBGridImageIndexPropItem : public TImageIndexPropItem {
  VCL_CLASS(TVnDBGridImageIndexPropItem, TImageIndexPropItem)
 public:
  using TImageIndexPropItem::TImageIndexPropItem;
  TVnDBGridPropList* PropList() const;
  TCustomImageList* GetImageList() override;
  TCustomImageList* GetIndicators() override;
};

class TVnColumnFieldNamePropItem : public TFieldNamePropItem {
  VCL_CLASS(TVnColumnFieldNamePropItem, TFieldNamePropItem)
 public:
  using TFieldNamePropItem::TFieldNamePropItem;
  TVnColumnPropList* PropList() const;
  TDataSource* GetDataSource() override;
};

class TVnColumnFormatPropItem : public TListPropItem {
  VCL_CLASS(TVnColumnFormatPropItem, TListPropItem)
 public:
  using TListPropItem::TListPropItem;
  TComboBoxStyle AddListValues(TStrings* items) override;
};

class TVnColumnLookupFieldNamePropItem : public TFieldNamePropItem {
  VCL_CLASS(TVnColumnLookupFieldNamePropItem, TFieldNamePropItem)
 public:
  using TFieldNamePropItem::TFieldNamePropItem;
  TVnColumnPropList* PropList() const;
  TDataSet* GetDataSet() override;
};

class TVnColumnTitleColorPropItem : public TColorPropItem {
  VCL_CLASS(TVnColumnTitleColorPropItem, TColorPropItem)
 public:
  using TColorPropItem::TColorPropItem;
  TVnColumnPropList* PropList() const;
  std::optional<Integer> PropDefault() override;
};

class TVnColumnTitleImageIndexPropItem : public TImageIndexPropItem {
  VCL_CLASS(TVnColumnTitleImageIndexPropItem, TImageIndexPropItem)
 public:
  using TImageIndexPropItem::TImageIndexPropItem;
  TVnColumnPropList* PropList() const;
  TCustomImageList* GetImageList() override;
};

// The total chooser: a drop-down list of the column's totals, bound to no property. Its check box
// shows the first group box instead of the other two, and is off while the fields total is
// chosen. A choice changes what the page edits, not the component.
class TVnColumnTotalNamePropItem : public TListPropItem {
  VCL_CLASS(TVnColumnTotalNamePropItem, TListPropItem)
 public:
  TVnColumnTotalNamePropItem(TComboBox* editControl, TCheckBox* checkBox, TGroupBox* groupBox, TGroupBox* groupBox1,
                             TGroupBox* groupBox2);
  TVnColumnTotalPropList* PropList() const;
  TCheckBox* CheckBox() const { return FCheckBox; }
  TGroupBox* GroupBox() const { return FGroupBox; }
  TGroupBox* GroupBox1() const { return FGroupBox1; }
  TGroupBox* GroupBox2() const { return FGroupBox2; }

  String GetPropText() override;
  void SetPropText(const String& value) override;
  bool IsDefault() override { return true; }
  void InitEditControl() override;
  void SaveEditControl() override;
  TComboBoxStyle AddListValues(TStrings* items) override;
  void CheckBoxClick(TObject* sender);

 protected:
  void ControlFreed(TComponent* control) override;

 private:
  TCheckBox* FCheckBox;
  TGroupBox* FGroupBox;
  TGroupBox* FGroupBox1;
  TGroupBox* FGroupBox2;
};

class TVnColumnTotalColorPropItem : public TColorPropItem {
  VCL_CLASS(TVnColumnTotalColorPropItem, TColorPropItem)
 public:
  using TColorPropItem::TColorPropItem;
  TVnColumnTotalPropList* PropList() const;
  std::optional<Integer> PropDefault() override;
};

class TVnColumnTotalFieldNamePropItem : public TFieldNamePropItem {
  VCL_CLASS(TVnColumnTotalFieldNamePropItem, TFieldNamePropItem)
 public:
  using TFieldNamePropItem::TFieldNamePropItem;
  TVnColumnTotalPropList* PropList() const;
  TDataSource* GetDataSource() override;
};

class TVnColumnTotalFormatPropItem : public TListPropItem {
  VCL_CLASS(TVnColumnTotalFormatPropItem, TListPropItem)
 public:
  using TListPropItem::TListPropItem;
  TVnColumnTotalPropList* PropList() const;
  // A separator row writes nothing.
  void SetPropText(const String& value) override;
  TComboBoxStyle AddListValues(TStrings* items) override;
};

class TVnColumnTotalImageIndexPropItem : public TImageIndexPropItem {
  VCL_CLASS(TVnColumnTotalImageIndexPropItem, TImageIndexPropItem)
 public:
  using TImageIndexPropItem::TImageIndexPropItem;
  TVnColumnTotalPropList* PropList() const;
  TCustomImageList* GetImageList() override;
};

// The chooser of a collection list's item, by display name.
class TCollectionPropItem : public TListPropItem {
  VCL_CLASS(TCollectionPropItem, TListPropItem)
 public:
  using TListPropItem::TListPropItem;
  TCollectionPropList* PropList() const;
  // "index - name"; empty for nil.
  virtual String GetDisplayName(TCollectionItem* item);
  String GetPropText() override;
  void SetPropText(const String& value) override;
  void SaveEditControl() override;
  TComboBoxStyle AddListValues(TStrings* items) override;

 private:
  TCollection* Collection();
};

}  // namespace IDEPropList
