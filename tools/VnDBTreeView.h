// Unit VnDBTreeView: a small editable dataset over a list of tree items.
//
// Each item has an identifier, its parent's identifier (-1 at the top level) and a name, plus
// three fields in which a grid that shows the records as a tree keeps a row's level, sort order
// and expand state. Record i is item i of the list; the field names and the order field's
// size and ANSI type match the defaults of the grid's tree view, so a grid finds its tree
// fields under their default names. The filter form keeps its period tree in one.
//
// The dataset neither creates nor frees the list. The row count is taken when the dataset
// opens: fill the list while it is closed. Posted inserts and deletes change the list.
#pragma once
#include "editors/VnDBCustData.h"
#include "platform/rtl/Lists.h"

namespace VnDBTreeView {
using namespace vcl;
using VnDBCustData::TVnDBCustomData;

class TVnDBTreeViewItem : public TPersistent {
  VCL_CLASS(TVnDBTreeViewItem, TPersistent)
 public:
  TVnDBTreeViewItem() = default;

  Integer ID = 0;
  Integer ParentID = 0;
  String ItemName;
  Integer RowLevel = 0;
  String RowOrder;
  Integer RowState = 0;
};

// Owns its items.
class TVnDBTreeViewList : public TObjectList {
  VCL_CLASS(TVnDBTreeViewList, TObjectList)
 public:
  TVnDBTreeViewList() : TObjectList(true) {}

  TVnDBTreeViewItem* Items(Integer index) const { return GetItem(index); }
  TVnDBTreeViewItem* GetItem(Integer index) const { return static_cast<TVnDBTreeViewItem*>(TObjectList::Items(index)); }
  void SetItem(Integer index, TVnDBTreeViewItem* item) { TObjectList::SetItems(index, item); }
  // Appends a new item with these values and returns it.
  TVnDBTreeViewItem* AddItem(Integer id, Integer parentID, const String& itemName);
};

class TVnDBTreeViewData : public TVnDBCustomData {
  VCL_CLASS(TVnDBTreeViewData, TVnDBCustomData)
 public:
  explicit TVnDBTreeViewData(TComponent* owner);
  // The dataset over the list.
  static TVnDBTreeViewData* CreateList(TComponent* owner, TVnDBTreeViewList* listInstance);

  static constexpr Integer DefaultFieldSize = 80;

  // Every setter needs the dataset closed (the open-dataset error otherwise). A changed name or
  // size builds the fields again on the next opening; an empty name becomes the default one,
  // a size of 0 or less the default size. Setting the list keeps the definitions.
  TVnDBTreeViewList* ListInstance() const { return FListInstance; }
  void SetListInstance(TVnDBTreeViewList* value);
  const String& IDFieldName() const { return FIDFieldName; }
  void SetIDFieldName(const String& value);
  const String& ParentIDFieldName() const { return FParentIDFieldName; }
  void SetParentIDFieldName(const String& value);
  const String& ItemNameFieldName() const { return FItemNameFieldName; }
  void SetItemNameFieldName(const String& value);
  Integer ItemNameFieldSize() const { return FItemNameFieldSize; }
  void SetItemNameFieldSize(Integer value);
  const String& RowLevelFieldName() const { return FRowLevelFieldName; }
  void SetRowLevelFieldName(const String& value);
  const String& RowOrderFieldName() const { return FRowOrderFieldName; }
  void SetRowOrderFieldName(const String& value);
  Integer RowOrderFieldSize() const { return FRowOrderFieldSize; }
  void SetRowOrderFieldSize(Integer value);
  const String& RowStateFieldName() const { return FRowStateFieldName; }
  void SetRowStateFieldName(const String& value);

 protected:
  // The six fields, in the order of the item's values: ID, ParentID, ItemName, RowLevel,
  // RowOrder, RowState.
  virtual void InitFieldDefsFromList();
  void InternalInitFieldDefs() override;
  void DoOnCountRecords(Integer& count) override;
  void DoOnGetFieldData(Integer index, TField* field, Variant& value) override;
  void DoOnSetFieldData(Integer index, TField* field, const Variant& value) override;
  void DoOnInsertRecord(Integer index) override;
  void DoOnDeleteRecord(Integer index) override;

 private:
  void SetFieldName(String& name, const String& value, const char* defaultName);
  void SetFieldSize(Integer& size, Integer value);

  TVnDBTreeViewList* FListInstance = nullptr;
  String FIDFieldName = "ID";
  String FParentIDFieldName = "ParentID";
  String FItemNameFieldName = "ItemName";
  Integer FItemNameFieldSize = DefaultFieldSize;
  String FRowLevelFieldName = "RowLevel";
  String FRowOrderFieldName = "RowOrder";
  Integer FRowOrderFieldSize = DefaultFieldSize;
  String FRowStateFieldName = "RowState";
};

}  // namespace VnDBTreeView
