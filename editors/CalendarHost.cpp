// TVnDBGridCalendar: the calendar host of a grid column, and its place in the grid's hooks.
#include "editors/DataListPopupSetup.h"
#include "editors/VnDBDataList.h"

namespace VnDBDataList {

namespace {
// The lambda runs during static initialisation and registers the popup host for grid calendar
// columns; the flag only serves to run it.
const bool CalendarHookInstalled = [] {
  GridClassHooks().CalendarClass = TVnDBGridCalendar::StaticClass();
  return true;
}();
}  // namespace

void TVnDBGridCalendar::InitGridList(TVnColumn* column) {
  inherited::InitGridList(column);
  // The popup is created as TVnDBPopupCalendar after the inherited setup.
  SetupPopupList(TVnDBPopupCalendar::StaticClass());
}

Variant TVnDBGridCalendar::GetListValue() {
  TVnDBPopupCalendar* list = PopupList();
  // Without a popup the value is Null.
  return list ? Variant(list->Result()) : Null();
}

void TVnDBGridCalendar::UpdateListData(bool opening) {
  TVnDBPopupCalendar* list = PopupList();
  TVnColumn* column = Column();
  if (!list || !column || !column->Field()) return;
  if (opening) {
    // The grid's bold-day handler is borrowed only while the popup is open. It is cleared again on
    // close, so the popup stops calling it.
    list->OnCalcBoldDays = DBGrid() ? DBGrid()->OnCalcBoldDays : TCalcBoldDaysEvent();
    // Text that does not parse opens the calendar on today, with a beep.
    list->SetResult(column->EditText());
    return;
  }
  // Only an accepted close writes the value back.
  if (Accept()) SetupListValue(ListValue);
  list->OnCalcBoldDays = TCalcBoldDaysEvent();
}

void TVnDBGridCalendar::UpdateListView(bool opening) {
  TVnDBPopupCalendar* list = PopupList();
  TVnColumn* column = Column();
  TVnDBGrid* grid = DBGrid();
  // The view is set up only on opening.
  if (!opening || !list || !column || !grid) return;
  grid->SetSelectedColumn(column);
  list->SetCalendarDepth(column->CalendarDepth());
  const TVnListOptions options = column->ListOptions();
  list->SetBoldSundays(options.Contains(loBoldSundays));
  list->SetShowToday(options.Contains(loShowToday));
  list->SetShowTodayCircle(options.Contains(loShowTodayCircle));
  list->SetShowWeekNumbers(options.Contains(loShowWeekNumbers));
  list->SetTodayClose(options.Contains(loAutoTodayClose));
  CopyDataListGridLook(list, grid, column);
  list->SetHotButtons(grid->HotButtons());
  list->SetGridLineWidth(grid->GetGridLineWidth());
  // Title and total rows get the grid's data row spacing plus its line width, so the popup rows
  // match the grid rows.
  const Integer space = grid->GridStyle()->DataRowSpace() + grid->GetGridLineWidth();
  list->GridStyle()->SetTitleRowSpace(space);
  list->GridStyle()->SetTotalRowSpace(space);
  if (grid->Indicators()) list->SetTitleImages(grid->GetIndicators());
  // The style message is sent after all settings, so the popup lays out once with them.
  list->Perform(CM_STYLECHANGED, 0, 0);
}

}  // namespace VnDBDataList
