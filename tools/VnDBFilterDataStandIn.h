// Unit VnDBFilter: what the filter form needs of the filter data until the filter list's unit
// part is merged.
// GAP: stand-in for TVnDBFilterData and the filter list's sort keys and value lines, which come
// with the popup filter list (tools/VnDBFilterData.h); at that merge this file goes and the form
// includes the real header.
#pragma once
#include "editors/VnDBCustData.h"

namespace vcl {
class TStrings;
}

namespace VnDBFilter {
using namespace vcl;
using VnDBCustData::TVnDBCustomData;

// A read-only dataset over value lines: "[sort key \x1A ]item[\x1B key]" (the key is the item
// when it is missing); fields "Item" and "Key".
class TVnDBFilterData : public TVnDBCustomData {
  VCL_CLASS(TVnDBFilterData, TVnDBCustomData)
 public:
  explicit TVnDBFilterData(TComponent* owner);
  static TVnDBFilterData* CreateList(TComponent* owner, TStrings* listInstance);

  static constexpr Integer DefaultFieldSize = 20;
  TStrings* ListInstance() const { return FListInstance; }
  const String& ListFieldName() const { return FListFieldName; }
  const String& KeyFieldName() const { return FKeyFieldName; }
  Integer ListFieldSize() const { return FListFieldSize; }
  void SetListFieldSize(Integer value);
  Integer KeyFieldSize() const { return FKeyFieldSize; }
  void SetKeyFieldSize(Integer value);

 protected:
  void InternalInitFieldDefs() override;
  void DoOnCountRecords(Integer& count) override;
  void DoOnGetFieldData(Integer index, TField* field, Variant& value) override;

 private:
  TStrings* FListInstance = nullptr;
  String FListFieldName = "Item";
  String FKeyFieldName = "Key";
  Integer FListFieldSize = DefaultFieldSize;
  Integer FKeyFieldSize = DefaultFieldSize;
};

// The text that orders a value among the column's distinct values (empty when none).
String FilterOrderKey(const Variant& value);
// One value line of the filter data.
String FilterDataLine(const String& sortKey, const String& item, const String& key);
// The item text of a value whose display text is empty.
extern String SEmptyFilterItem;
// The caption variables of the unit's OK and Cancel buttons.
extern String SOKButtonCaption;
extern String SCancelButtonCaption;

}  // namespace VnDBFilter
