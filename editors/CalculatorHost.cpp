// TVnDBGridCalculator: the calculator host of a grid column, and its place in the grid's hooks.
#include "editors/DataListPopupSetup.h"
#include "editors/VnDBDataList.h"
#include "platform/styles/StyleServices.h"

namespace VnDBDataList {

namespace {
const bool CalculatorHookInstalled = [] {
  GridClassHooks().CalculatorClass = TVnDBGridCalculator::StaticClass();
  return true;
}();
}  // namespace

void TVnDBGridCalculator::InitGridList(TVnColumn* column) {
  inherited::InitGridList(column);
  SetupPopupList(TVnDBPopupCalculator::StaticClass());
}

Variant TVnDBGridCalculator::GetListValue() {
  FValueFailed = false;
  TVnDBPopupCalculator* list = PopupList();
  if (!list) return Null();
  try {
    return Variant(list->Result());
  } catch (const EAbort&) {
    // The pending operation failed (and beeped): there is no result to write back, and the list
    // still closes.
    FValueFailed = true;
    return Null();
  }
}

void TVnDBGridCalculator::DoCloseUp(bool& accept) {
  if (FValueFailed) accept = false;
  inherited::DoCloseUp(accept);
}

void TVnDBGridCalculator::UpdateListData(bool opening) {
  TVnDBPopupCalculator* list = PopupList();
  TVnColumn* column = Column();
  if (!list || !column || !column->Field()) return;
  if (opening) list->SetResult(column->EditText());
  else if (Accept()) SetupListValue(ListValue);
}

void TVnDBGridCalculator::UpdateListView(bool opening) {
  TVnDBPopupCalculator* list = PopupList();
  TVnDBGrid* grid = DBGrid();
  if (!opening || !list || !Column() || !grid) return;
  grid->SetSelectedColumn(Column());
  list->SetFlatButtons(!vcl::ThemesEnabled());
  list->SetFineButtons(list->FlatButtons());
  CopyDataListGridLook(list, grid, Column());
  const Integer space = grid->GridStyle()->DataRowSpace() + grid->GetGridLineWidth();
  list->GridStyle()->SetDataRowSpace(space - 1);
  list->SetHeight(list->Height() + space - 5);
  list->Perform(CM_STYLECHANGED, 0, 0);
}

}  // namespace VnDBDataList
