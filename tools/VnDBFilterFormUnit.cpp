// The filter form's place in the grid: the grid's filter-form class and the routine that shows
// a form of that class for a column.
#include "grid/control/GridDropDownHooks.h"
#include "platform/rtl/UnitInit.h"
#include "tools/VnDBFilterForm.h"

namespace VnDBFilter {

namespace {

void ShowGridFilterForm(TClass formClass, TVnCustomDBGrid* grid, TVnColumn* column) {
  TVnDBGridFilterForm* form = TVnDBGridFilterForm::CreateForm(formClass, grid, column);
  auto release = Finally([&] { form->Release(); });
  form->ShowModal();
}

void InstallFilterForm() {
  GridClassHooks().FilterFormClass = TVnDBGridFilterForm::StaticClass();
  GridDropDownHooks().ShowFilterForm = &ShowGridFilterForm;
}

void RemoveFilterForm() {
  GridClassHooks().FilterFormClass = nullptr;
  GridDropDownHooks().ShowFilterForm = nullptr;
}

const TUnitRegistration filterFormUnit("VnDBFilterForm", {"VnDBGrids"}, &InstallFilterForm, &RemoveFilterForm);

}  // namespace

}  // namespace VnDBFilter
