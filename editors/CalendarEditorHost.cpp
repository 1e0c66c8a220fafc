// TVnDBEditorCalendar: the calendar host of a stand-alone editor, and its place in the
// editors' drop-down table.
#include "editors/DataListEditorSetup.h"
#include "editors/VnDBDataList.h"
#include "platform/rtl/DateUtils.h"

namespace VnDBDataList {

namespace {
const bool EditorCalendarInstalled = [] {
  VnDBEditor::EditorListClasses().CalendarClass = TVnDBEditorCalendar::StaticClass();
  return true;
}();
}  // namespace

void TVnDBEditorCalendar::InitGridList(TVnColumn* column) {
  inherited::InitGridList(column);
  FEditor = DataListHostEditor(Owner(), column);
}

void TVnDBEditorCalendar::SetupListValue(const Variant& value) {
  if (!FEditor || !FEditor->EditCanModify()) return;
  FEditor->SetupListValue(value, false);
  FEditor->SelectAll();
}

void TVnDBEditorCalendar::UpdateListData(bool opening) {
  TVnDBPopupCalendar* list = PopupList();
  if (!list || !FEditor) return;
  if (opening) {
    list->OnCalcBoldDays = FEditor->OnCalcBoldDays;
    // An editor without a date opens the calendar on today, set again here because switching
    // the week numbers on moves the selected cell.
    const String text = FEditor->Text();
    if (FEditor->CanLocate(text)) list->SetResult(text);
    else list->SetDateTime(vcl::Date());
    return;
  }
  if (Accept()) SetupListValue(ListValue);
  list->OnCalcBoldDays = TCalcBoldDaysEvent();
}

void TVnDBEditorCalendar::UpdateListView(bool opening) {
  TVnDBPopupCalendar* list = PopupList();
  if (!opening || !list || !FEditor) return;
  CopyDataListEditorLook(this, list, FEditor);
  list->SetCalendarDepth(FEditor->CalendarDepth());
  const TVnListOptions options = FEditor->ListOptions();
  list->SetBoldSundays(options.Contains(loBoldSundays));
  list->SetShowToday(options.Contains(loShowToday));
  list->SetShowTodayCircle(options.Contains(loShowTodayCircle));
  list->SetShowWeekNumbers(options.Contains(loShowWeekNumbers));
  list->SetTodayClose(options.Contains(loAutoTodayClose));
  list->Perform(CM_STYLECHANGED, 0, 0);
}

}  // namespace VnDBDataList
