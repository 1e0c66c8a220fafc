// The grid editor's own drop-down lists for lookup and pick-list columns: a popup list over the
// column's lookup dataset, and one over the column's pick texts and values. They serve until
// the pack's full data list and pick list classes install themselves in the grid's class hooks.
#include "editors/EditorListPopup.h"
#include "editors/VnDBEditor.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/MemoryDataSet.h"

namespace VnDBEditor {

namespace {

// Sets up the popup of a list that shows one field of a dataset.
void SetupEditorListPopup(TVnDBGridDropDownList* host, TVnColumn* column, TDataSet* dataSet, const String& field) {
  SetupOneFieldListPopup(host->PopupList(), dataSet, field, column->DropDownRows());
}

// A list over the lookup dataset that shows the result field; its value is the lookup key.
class TVnEditorLookupList : public TVnDBGridDropDownList {
  VCL_CLASS(TVnEditorLookupList, TVnDBGridDropDownList)
 public:
  explicit TVnEditorLookupList(TComponent* owner) : TVnDBGridDropDownList(owner) {}

 protected:
  void InitGridList(TVnColumn* column) override {
    inherited::InitGridList(column);
    SetupPopupList(TVnEditorListPopup::StaticClass());
    SetupEditorListPopup(this, column, column->LookupDataSet(), column->LookupResultField());
  }
  void UpdateListData(bool opening) override {
    TDataSet* lookup = Column() ? Column()->LookupDataSet() : nullptr;
    if (!opening || !lookup) return;
    if (!lookup->Active()) lookup->Open();
    // The list opens on the record of the cell's key.
    TField* field = Column()->Field();
    TDataSet* own = field ? field->DataSet() : nullptr;
    TField* key = own ? own->FindField(Column()->KeyField()) : nullptr;
    if (key && !key->IsNull()) lookup->Locate(Column()->LookupKeyField(), key->AsVariant(), {});
  }
  Variant GetListValue() override {
    TDataSet* lookup = Column() ? Column()->LookupDataSet() : nullptr;
    TField* key = lookup && lookup->Active() ? lookup->FindField(Column()->LookupKeyField()) : nullptr;
    return key && !lookup->IsEmpty() ? key->AsVariant() : Null();
  }
  void DoCloseUp(bool& accept) override {
    inherited::DoCloseUp(accept);
    if (accept) SetupListValue(ListValue);
  }
};

// A list over the column's pick texts; its value is the pick value of the chosen row.
class TVnEditorPickList : public TVnDBGridDropDownList {
  VCL_CLASS(TVnEditorPickList, TVnDBGridDropDownList)
 public:
  explicit TVnEditorPickList(TComponent* owner) : TVnDBGridDropDownList(owner) {}

 protected:
  void InitGridList(TVnColumn* column) override {
    inherited::InitGridList(column);
    FItems = TMemoryDataSet::Create(this);
    FItems->FieldDefs()->Add("Text", ftString, std::max<Integer>(1, GetMaxLength(column->PickData())));
    FItems->FieldDefs()->Add("Value", ftString, std::max<Integer>(1, GetMaxLength(column->PickList())));
    FItems->CreateDataSet();
    TStrings* texts = column->PickData();
    TStrings* values = column->PickList();
    // Texts without a value are not offered (the lists may differ in length).
    const Integer count = std::min(texts ? texts->Count() : 0, values ? values->Count() : 0);
    for (Integer i = 0; i < count; ++i) {
      FItems->Append();
      FItems->FieldByName("Text")->SetAsString(texts->Strings(i));
      FItems->FieldByName("Value")->SetAsString(values->Strings(i));
      FItems->Post();
    }
    FItems->First();
    SetupPopupList(TVnEditorListPopup::StaticClass());
    SetupEditorListPopup(this, column, FItems, "Text");
  }
  void UpdateListData(bool opening) override {
    if (!opening || !Column()) return;
    const Integer index = Column()->PickIndex();
    if (index >= 0 && index < FItems->RecordCount()) FItems->SetRecNo(index + 1);
  }
  Variant GetListValue() override { return FItems->IsEmpty() ? Null() : FItems->FieldByName("Value")->AsVariant(); }
  void DoCloseUp(bool& accept) override {
    inherited::DoCloseUp(accept);
    if (accept) SetupListValue(ListValue);
  }

 private:
  TMemoryDataSet* FItems = nullptr;
};

const bool EditorListsInstalled = [] {
  TGridClassHooks& hooks = GridClassHooks();
  if (!hooks.DataListClass) hooks.DataListClass = TVnEditorLookupList::StaticClass();
  if (!hooks.PickListClass) hooks.PickListClass = TVnEditorPickList::StaticClass();
  return true;
}();

}  // namespace

}  // namespace VnDBEditor
