// Unit VnDBDataList, the pick list's data: a read-only dataset over a column's or editor's pick
// list, whose records are the positions of two string lists: the texts the user sees (field
// "Item") and the values stored (field "Key"). The lists are not owned. There are as many
// records as values, and no more than texts when the texts are given.
//
// TVnDBGridPickList and TVnDBEditorPickList are the pick-list hosts of a grid column and of a
// stand-alone editor: the data-list popup over that dataset, a single value or (multi-select)
// the chosen values written back in the pick list's order.
#pragma once
#include "editors/DataListHosts.h"
#include "editors/VnDBCustData.h"

namespace vcl {
class TStrings;
}

namespace VnDBDataList {
using namespace vcl;
using VnDBCustData::TVnDBCustomData;

class TVnDBPickListData : public TVnDBCustomData {
  VCL_CLASS(TVnDBPickListData, TVnDBCustomData)
 public:
  explicit TVnDBPickListData(TComponent* owner);
  // The dataset over the two lists.
  static TVnDBPickListData* CreateList(TComponent* owner, TStrings* listInstance, TStrings* keyInstance);

  static constexpr Integer DefaultFieldSize = 20;

  // Every setter needs the dataset closed (the open-dataset error otherwise); a change of a
  // field's name or size builds the fields again on the next opening. An empty name becomes
  // the default one, a size of 0 or less the default size.
  TStrings* ListInstance() const { return FListInstance; }
  void SetListInstance(TStrings* value);
  const String& ListFieldName() const { return FListFieldName; }
  void SetListFieldName(const String& value);
  Integer ListFieldSize() const { return FListFieldSize; }
  void SetListFieldSize(Integer value);
  TStrings* KeyInstance() const { return FKeyInstance; }
  void SetKeyInstance(TStrings* value);
  const String& KeyFieldName() const { return FKeyFieldName; }
  void SetKeyFieldName(const String& value);
  Integer KeyFieldSize() const { return FKeyFieldSize; }
  void SetKeyFieldSize(Integer value);

 protected:
  // The text field, then the value field, both read-only wide strings.
  virtual void InitFieldDefsFromList();
  void InternalInitFieldDefs() override;
  void DoOnCountRecords(Integer& count) override;
  void DoOnGetFieldData(Integer index, TField* field, Variant& value) override;

 private:
  void ClearFieldDefinitions();

  TStrings* FListInstance = nullptr;
  String FListFieldName = "Item";
  Integer FListFieldSize = DefaultFieldSize;
  TStrings* FKeyInstance = nullptr;
  String FKeyFieldName = "Key";
  Integer FKeyFieldSize = DefaultFieldSize;
};

class TVnDBGridPickList : public TVnDBGridDataList {
  VCL_CLASS(TVnDBGridPickList, TVnDBGridDataList)
 public:
  explicit TVnDBGridPickList(TComponent* owner);
  ~TVnDBGridPickList() override;
  TVnDBPickListData* ListData() const { return FListData; }
  // The chosen values keep the pick list's order.
  void InitCheckList() override { LoadCheckListText(false); }

 protected:
  void UpdateListData(bool opening) override;
  void UpdateListView(bool opening) override;

 private:
  TVnDBPickListData* FListData = nullptr;
};

class TVnDBEditorPickList : public TVnDBEditorDataList {
  VCL_CLASS(TVnDBEditorPickList, TVnDBEditorDataList)
 public:
  explicit TVnDBEditorPickList(TComponent* owner);
  ~TVnDBEditorPickList() override;
  TVnDBPickListData* ListData() const { return FListData; }
  void InitCheckList() override { LoadCheckListText(false); }

 protected:
  void UpdateListData(bool opening) override;
  void UpdateListView(bool opening) override;

 private:
  TVnDBPickListData* FListData = nullptr;
};

}  // namespace VnDBDataList
