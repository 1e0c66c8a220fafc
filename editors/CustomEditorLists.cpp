// The drop-down lists of a stand-alone editor without a grid: the host base that serves one
// editor, the editor's own pick list and lookup list, and the editor's opening and closing.
#include <algorithm>

#include "editors/EditorListPopup.h"
#include "editors/VnDBEditor.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemoryDataSet.h"

namespace VnDBEditor {

TEditorListClasses& EditorListClasses() {
  static TEditorListClasses classes;
  return classes;
}

// ---- The host base ----

TVnDBEditorDropDownList* TVnDBEditorDropDownList::CreateEditorList(TClass cls, TVnDBCustomEditor* editor) {
  auto* host = cls->Create<TVnDBEditorDropDownList>(editor);
  try {
    host->SetVisible(false);
    host->SetParent(editor);
    editor->FreeNotification(host);
    host->InitEditorList(editor);
  } catch (...) {
    host->Free();
    throw;
  }
  return host;
}

void TVnDBEditorDropDownList::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FEditor) FEditor = nullptr;
}

void TVnDBEditorDropDownList::DoCloseUp(bool& accept) {
  auto alive = AliveToken();
  inherited::DoCloseUp(accept);
  if (*alive && accept && FEditor) FEditor->SetupListValue(ListValue, false);
}

namespace {

void SetupEditorOwnPopup(TVnDBDropDownList* host, TVnDBCustomEditor* editor, TDataSet* dataSet,
                         const String& field) {
  TVnEditorListPopup* list = SetupOneFieldListPopup(host->PopupList(), dataSet, field, editor->DropDownRows());
  list->DropDownWidth = editor->DropDownWidth();
  list->SetDrawingStyle(editor->DrawingStyle());
}

// A list over the lookup dataset that shows the result field; its value is the lookup key.
// GAP: several list fields with titles and widths, the tree view and multi-selection come with
// the data-list popup.
class TVnEditorOwnLookupList : public TVnDBEditorDropDownList {
  VCL_CLASS(TVnEditorOwnLookupList, TVnDBEditorDropDownList)
 public:
  explicit TVnEditorOwnLookupList(TComponent* owner) : TVnDBEditorDropDownList(owner) {}

 protected:
  void InitEditorList(TVnDBCustomEditor* editor) override {
    inherited::InitEditorList(editor);
    SetupPopupList(TVnEditorListPopup::StaticClass());
    SetupEditorOwnPopup(this, editor, editor->LookupDataSet(), editor->LookupResultField());
  }
  void UpdateListData(bool opening) override {
    TVnDBCustomEditor* editor = Editor();
    TDataSet* lookup = editor ? editor->LookupDataSet() : nullptr;
    if (!opening || !lookup) return;
    if (!lookup->Active()) lookup->Open();
    // The list opens on the record of the editor's key.
    TField* field = editor->Field();
    TDataSet* own = field ? field->DataSet() : nullptr;
    TField* key = own ? own->FindField(editor->KeyField()) : nullptr;
    const Variant current = field ? (key ? key->AsVariant() : Variant(Null())) : Variant(editor->Text());
    if (!VarIsNull(current) && !VarToStr(current).empty()) lookup->Locate(editor->LookupKeyField(), current, {});
  }
  Variant GetListValue() override {
    TDataSet* lookup = Editor() ? Editor()->LookupDataSet() : nullptr;
    TField* key = lookup && lookup->Active() ? lookup->FindField(Editor()->LookupKeyField()) : nullptr;
    return key && !lookup->IsEmpty() ? key->AsVariant() : Null();
  }
};

// A list over the editor's pick texts; its value is the pick value of the chosen row.
// GAP: multi-selection comes with the pick list popup.
class TVnEditorOwnPickList : public TVnDBEditorDropDownList {
  VCL_CLASS(TVnEditorOwnPickList, TVnDBEditorDropDownList)
 public:
  explicit TVnEditorOwnPickList(TComponent* owner) : TVnDBEditorDropDownList(owner) {}

 protected:
  void InitEditorList(TVnDBCustomEditor* editor) override {
    inherited::InitEditorList(editor);
    TStrings* texts = editor->PickDataList();
    TStrings* values = editor->PickList();
    FItems = TMemoryDataSet::Create(this);
    FItems->FieldDefs()->Add("Text", ftString, std::max<Integer>(1, GetTextLength(texts)));
    FItems->FieldDefs()->Add("Value", ftString, std::max<Integer>(1, GetTextLength(values)));
    FItems->CreateDataSet();
    // Texts without a value are not offered (the lists may differ in length).
    const Integer count = std::min(texts->Count(), values->Count());
    for (Integer i = 0; i < count; ++i) {
      FItems->Append();
      FItems->FieldByName("Text")->SetAsString(texts->Strings(i));
      FItems->FieldByName("Value")->SetAsString(values->Strings(i));
      FItems->Post();
    }
    FItems->First();
    SetupPopupList(TVnEditorListPopup::StaticClass());
    SetupEditorOwnPopup(this, editor, FItems, "Text");
  }
  void UpdateListData(bool opening) override {
    if (!opening || !Editor()) return;
    const Integer index = Editor()->PickIndex();
    if (index >= 0 && index < FItems->RecordCount()) FItems->SetRecNo(index + 1);
  }
  Variant GetListValue() override {
    return FItems->IsEmpty() ? Null() : FItems->FieldByName("Value")->AsVariant();
  }

 private:
  static Integer GetTextLength(TStrings* strings) {
    Integer length = 0;
    for (Integer i = 0; i < strings->Count(); ++i) length = std::max(length, Length(strings->Strings(i)));
    return length;
  }
  TMemoryDataSet* FItems = nullptr;
};

const bool EditorOwnListsInstalled = [] {
  TEditorListClasses& classes = EditorListClasses();
  if (!classes.DataListClass) classes.DataListClass = TVnEditorOwnLookupList::StaticClass();
  if (!classes.PickListClass) classes.PickListClass = TVnEditorOwnPickList::StaticClass();
  return true;
}();

}  // namespace

// ---- Opening and closing ----

void TVnDBCustomEditor::DropDown() {
  if (DBGrid()) {
    inherited::DropDown();
    return;
  }
  if (FActiveList) return;
  UpdateEditor();
  UpdateRecord();
  TClass cls = GetEditorListClass();
  if (!cls) return;
  TVnDBDropDownList* host = nullptr;
  if (cls->InheritsFrom(TVnDBEditorDropDownList::StaticClass()))
    host = TVnDBEditorDropDownList::CreateEditorList(cls, this);
  else if (cls->InheritsFrom(VnDBDropDown::TVnDBGridDropDownList::StaticClass()))
    // The calendar and the calculator: a grid host without a column serves the editor that
    // owns it.
    host = VnDBDropDown::TVnDBGridDropDownList::CreateGridList(cls, this, this, nullptr);
  else
    return;
  FEditorList = host;
  host->FreeNotification(this);
  const TRect r = DropDownRect();
  host->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  host->OnDropDown = TNotifyEvent(this, &TVnDBCustomEditor::ListDropDown);
  host->OnCloseUp = VnDBDropDown::TNotifyCloseUpEvent(this, &TVnDBCustomEditor::ListCloseUp);
  host->FreeOnClose = true;
  host->DropDown();
}

void TVnDBCustomEditor::CloseUp(bool accept) {
  if (FActiveList && FEditorList) {
    FEditorList->CloseUp(accept);
    return;
  }
  inherited::CloseUp(accept);
}

void TVnDBCustomEditor::ListDropDown(TObject* sender) {
  inherited::ListDropDown(sender);
  if (!DBGrid() && OnListDropDown) OnListDropDown(this, sender);
}

void TVnDBCustomEditor::ListCloseUp(TObject* sender, bool& accept) {
  if (!DBGrid() && FEditorList && sender == FEditorList && OnListCloseUp)
    OnListCloseUp(this, sender, FEditorList->ListValue, accept);
  inherited::ListCloseUp(sender, accept);
  if (FEditorList && sender == FEditorList && FEditorList->FreeOnClose) FEditorList = nullptr;
}

}  // namespace VnDBEditor
