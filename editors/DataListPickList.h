// Unit VnDBDataList, the pick list's data: a read-only dataset over a column's or editor's pick
// list, whose records are the positions of two string lists: the texts the user sees (field
// "Item") and the values stored (field "Key"). The lists are not owned. There are as many
// records as values, and no more than texts when the texts are given.
// GAP: the pick-list hosts (TVnDBGridPickList, TVnDBEditorPickList) come with the data-list
// hosts they build on, with multi-selection by check list; until then the grid editor's own
// pick list serves single values.
#pragma once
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

}  // namespace VnDBDataList
