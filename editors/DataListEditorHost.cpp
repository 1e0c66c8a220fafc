// TVnDBEditorDataList: the data-list host of a stand-alone editor, and its place in the
// editors' drop-down table.
#include "editors/DataListEditorSetup.h"
#include "editors/DataListHosts.h"
#include "editors/DataListPopupSetup.h"
#include "editors/VnDBDataList.h"
#include "grid/control/GridUnitVariables.h"
#include "platform/db/DataSet.h"

namespace VnDBDataList {

namespace {
const bool EditorDataListInstalled = [] {
  VnDBEditor::EditorListClasses().DataListClass = TVnDBEditorDataList::StaticClass();
  return true;
}();
}  // namespace

void TVnDBEditorDataList::InitGridList(TVnColumn* column) {
  inherited::InitGridList(column);
  FEditor = DataListHostEditor(Owner(), column);
}

TField* TVnDBEditorDataList::EditedField() { return FEditor ? FEditor->Field() : nullptr; }

String TVnDBEditorDataList::GetFieldText() {
  if (!FEditor) return String();
  TField* field = FEditor->Field();
  if (!field) return FEditor->Text();
  const TFieldType type = field->DataType();
  if ((type == ftMemo || type == ftFmtMemo || type == ftWideMemo) && !field->OnGetText) return field->AsString();
  return field->Text();
}

// The editor's images show transparent in the list, and the editor picks them.
void TVnDBEditorDataList::CopyImageDrawing(TVnColumn* listColumn) {
  listColumn->SetTransparent(true);
  if (FEditor && PopupList()) PopupList()->OnCalcImageIndex = FEditor->OnCalcImageIndex;
}

bool TVnDBEditorDataList::GetListSettings(TDataListSettings& settings) {
  VnDBEditor::TVnDBCustomEditor* editor = FEditor;
  if (!editor) return false;
  settings.DelimiterChar = editor->DelimiterChar();
  settings.DelimiterLine = editor->DelimiterLine();
  settings.DelimiterText = editor->DelimiterText();
  settings.MultiSelect = editor->GetMultiSelectList();
  settings.ListOptions = editor->ListOptions();
  settings.Incremental = settings.ListOptions.Contains(loIncrementalList);
  settings.Alignment = editor->Alignment();
  settings.Images = editor->Images();
  settings.ImageMargin = editor->ImageMargin();
  settings.LookupDataSet = editor->LookupDataSet();
  settings.LookupKeyField = editor->LookupKeyField();
  settings.LookupListFields = editor->LookupListFields();
  settings.LookupListTitles = editor->LookupListTitles();
  settings.LookupListWidths = editor->LookupListWidths();
  settings.LookupResultField = editor->LookupResultField();
  settings.LookupTreeViewField = editor->LookupTreeViewField();
  settings.LookupParentField = editor->LookupParentField();
  settings.PickList = editor->PickList();
  settings.PickDataList = editor->PickDataList();
  settings.PickIndex = editor->PickIndex();
  settings.Value = Variant(editor->Text());
  return true;
}

void TVnDBEditorDataList::UpdateListView(bool opening) {
  TVnDBPopupDataList* list = PopupList();
  if (!opening || !list || !FEditor) return;
  CopyDataListEditorLook(this, list, FEditor);
  list->DropDownRows = FEditor->DropDownRows();
  list->DropDownWidth = FEditor->DropDownWidth();
  list->Font()->Assign(FEditor->Font());
  list->SetCustomHint(EffectiveCustomHint(this));
  list->GridStyle()->SetTitleRowSpace(list->GridStyle()->DataRowSpace() + 1);
  SetupListOptions(FEditor->ListOptions());
  list->SwitchOptionsExt({dgScrollGridMode}, ListMouseTracking);
}

bool TVnDBEditorDataList::MultiColumnRightToLeft() {
  return FEditor && FEditor->BiDiMode() == bdRightToLeft && !FEditor->UseRightToLeftAlignment();
}

void TVnDBEditorDataList::LocateListValue() {
  TVnDBPopupDataList* list = PopupList();
  if (TField* field = FEditor->Field()) {
    TDataSet* dataSet = field->DataSet();
    TField* key = dataSet ? dataSet->FindField(FEditor->KeyField()) : nullptr;
    if (key) list->SetKeyValue(key->AsVariant());
    return;
  }
  const String text = FEditor->Text();
  if (!FEditor->CanLocate(text)) {
    list->SetKeyValue(Null());
    return;
  }
  try {
    list->SetKeyValue(Variant(text));
  } catch (const Exception&) {
    // A text the key field cannot take opens the list on its first record, none chosen.
    list->SetKeyValue(Null());
  }
}

void TVnDBEditorDataList::StoreListLayout() { StoreListLayoutInto(PopupList(), FEditor); }

void TVnDBEditorDataList::SetupListValue(const Variant& value) {
  if (!FEditor) return;
  // The editor's own text: only an editor that can be modified takes it and selects it. A
  // lookup's key field is written where it can be, and the text is selected either way.
  if ((!FEditor->LookupActive() || !FEditor->Field()) && !FEditor->EditCanModify()) return;
  FEditor->SetupListValue(value, false);
  FEditor->SelectAll();
}

}  // namespace VnDBDataList
