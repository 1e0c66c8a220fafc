// TVnDBEditorCalculator: the calculator host of a stand-alone editor, and its place in the
// editors' drop-down table.
#include "editors/DataListEditorSetup.h"
#include "editors/VnDBDataList.h"
#include "platform/styles/StyleServices.h"

namespace VnDBDataList {

namespace {
// Runs during static initialisation and puts this class into the editors' drop-down table as the
// calculator host; the bool only exists to force the call.
const bool EditorCalculatorInstalled = [] {
  VnDBEditor::EditorListClasses().CalculatorClass = TVnDBEditorCalculator::StaticClass();
  return true;
}();
}  // namespace

void TVnDBEditorCalculator::InitGridList(TVnColumn* column) {
  inherited::InitGridList(column);
  // The host editor is looked up from the owner and the column; when it is null, the later data
  // and view updates do nothing.
  FEditor = DataListHostEditor(Owner(), column);
}

void TVnDBEditorCalculator::SetupListValue(const Variant& value) {
  // A read-only editor gets no value; after writing, the whole text is selected.
  if (!FEditor || !FEditor->EditCanModify()) return;
  FEditor->SetupListValue(value, false);
  FEditor->SelectAll();
}

void TVnDBEditorCalculator::UpdateListData(bool opening) {
  TVnDBPopupCalculator* list = PopupList();
  if (!list || !FEditor) return;
  // On opening, the calculator starts from the editor's text; on closing, the result is written
  // back only when the close was accepted.
  if (opening) list->SetResult(FEditor->Text());
  else if (Accept()) SetupListValue(ListValue);
}

void TVnDBEditorCalculator::UpdateListView(bool opening) {
  TVnDBPopupCalculator* list = PopupList();
  if (!opening || !list || !FEditor) return;
  CopyDataListEditorLook(this, list, FEditor);
  // Keys are flat when themes are off, and fine whenever they are flat; the style message then
  // recolours them.
  list->SetFlatButtons(!vcl::ThemesEnabled());
  list->SetFineButtons(list->FlatButtons());
  list->Perform(CM_STYLECHANGED, 0, 0);
}

}  // namespace VnDBDataList
