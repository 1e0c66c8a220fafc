// TVnDBPopupCalendar: the edited moment, the selected cell's date and moving through the pages
// by keys, titles, cells and the wheel.
#include <algorithm>
#include <cmath>

#include "editors/VnDBDataList.h"
#include "platform/rtl/DateUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keys.h"

namespace VnDBDataList {

namespace {

// A NaN moment becomes today; any other value is held between MinCalendarDate and MaxCalendarDate.
TDateTime ClampCalendarDate(TDateTime value) {
  if (std::isnan(value)) return vcl::Date();
  return std::clamp(value, TVnDBPopupCalendar::MinCalendarDate, TVnDBPopupCalendar::MaxCalendarDate);
}

// Moves by whole months, the day cut to the target month's length; a move beyond the calendar's
// years ends at its first or last day.
TDateTime CalendarIncMonth(TDateTime value, Integer months) {
  // The target counts months from year zero, so March 2024 plus 10 months gives 2024*12 + 2 + 10 =
  // 24300, which is January 2025; years below 1000 or from 9000 on stop at the bounds.
  const Int64 target = Int64(YearOf(value)) * 12 + MonthOf(value) - 1 + months;
  if (target < Int64(1000) * 12) return TVnDBPopupCalendar::MinCalendarDate;
  if (target >= Int64(9000) * 12) return TVnDBPopupCalendar::MaxCalendarDate;
  return IncMonth(value, months);
}

// Years go through the month count so they share its bounds and day cutting: 29 February 2024 plus
// one year becomes 28 February 2025.
TDateTime CalendarIncYear(TDateTime value, Integer years) {
  return CalendarIncMonth(value, years * 12);
}

// Integer division drops the last digit, so 2027 gives 1 January 2020.
TDateTime CalendarDecadeStart(TDateTime value) {
  return EncodeDate(static_cast<Word>(YearOf(value) / 10 * 10), 1, 1);
}

// 2027 gives 1 January 2000.
TDateTime CalendarCenturyStart(TDateTime value) {
  return EncodeDate(static_cast<Word>(YearOf(value) / 100 * 100), 1, 1);
}

// The first cell's field of a page.
Integer CalendarFirstField(TCalendarDepth depth) {
  // Each page other than the month page uses four fields per row, starting at this field; the
  // month page starts at Day0.
  switch (depth) {
    case cdMonth: return 0;
    case cdYear: return TVnDBMonthData::FirstMonthField;
    case cdDecade: return TVnDBMonthData::FirstYearField;
    case cdCentury: return TVnDBMonthData::FirstCenturyField;
  }
  return 0;
}

}  // namespace

// ---- The moment and its text ----

TDateTime TVnDBPopupCalendar::DateTime() {
  // The selected cell gives only the parts its page shows; the day, and on decade and century
  // pages the month, come from FDateTime.
  const TDateTime date = GetDate();
  Word year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  Word ownYear = 0, ownMonth = 0, ownDay = 0;
  DecodeDate(FDateTime, ownYear, ownMonth, ownDay);
  switch (Calendar()) {
    case cdMonth: break;
    // With FDateTime on 31 January and the April cell selected, the day becomes min(31, 30) = 30.
    case cdYear: day = std::min(ownDay, DaysInAMonth(year, month)); break;
    case cdDecade:
    case cdCentury:
      month = ownMonth;
      day = std::min(ownDay, DaysInAMonth(year, month));
      break;
  }
  // Recoding FDateTime rather than date keeps its time of day.
  return RecodeDate(FDateTime, year, month, day);
}

void TVnDBPopupCalendar::SetDateTime(TDateTime value) {
  FDateTime = ClampCalendarDate(value);
  // -1 makes SetDate redraw the month title and bold days even when the page start is unchanged.
  FBoldDays = -1;
  SetDate(FDateTime);
}

String TVnDBPopupCalendar::Result() { return DateTimeToStr(DateTime()); }

void TVnDBPopupCalendar::SetResult(const String& value) {
  // Empty text gives today; text that does not parse also gives today, with a beep.
  const String text = Trim(value);
  TDateTime moment = 0;
  if (text.empty()) {
    SetDateTime(vcl::Date());
  } else if (TryStrToDateTime(text, moment)) {
    SetDateTime(moment);
  } else {
    SetDateTime(vcl::Date());
    Beep();
  }
}

// ---- The selected cell ----

TCalendarDepth TVnDBPopupCalendar::Calendar() const { return FMonthData->Calendar(); }

// The result is -1 when no field is selected or the field belongs to another dataset; GetDate then
// falls back to the page's first field.
Integer TVnDBPopupCalendar::SelectedFieldIndex() {
  TField* field = SelectedField();
  return field && field->DataSet() == FMonthData ? field->Index() : -1;
}

TDateTime TVnDBPopupCalendar::GetDate() {
  // RecNo is 1-based; an inactive dataset or a RecNo below 1 gives row 0.
  const Integer row = FMonthData->Active() ? std::max(FMonthData->RecNo(), 1) - 1 : 0;
  const Integer index = std::max(SelectedFieldIndex(), CalendarFirstField(Calendar()));
  const TDateTime start = FMonthData->StartDate();
  switch (Calendar()) {
    // The Week field counts as the row's seventh day through min(index, 6); row 2, field 3 gives
    // start + 17.
    case cdMonth: return start + row * 7 + std::min(index, 6);
    // Start is 1 January, so row 1, third month field gives start plus 6 months, which is July.
    case cdYear: return IncMonth(start, row * 4 + index - TVnDBMonthData::FirstMonthField);
    // Start is the year before the decade, so the 2020s page starts at 2019, and row 0, second
    // year field gives 2020.
    case cdDecade: return IncYear(start, row * 4 + index - TVnDBMonthData::FirstYearField);
    // Start is ten years before the century and each cell is ten years, so the 2000 page starts at
    // 1990, and row 0, second field gives 2000.
    case cdCentury: return IncYear(start, (row * 4 + index - TVnDBMonthData::FirstCenturyField) * 10);
  }
  return start;
}

// If the field index is out of range, the record still moves but the selected field stays as it
// was.
void TVnDBPopupCalendar::SelectPageCell(Integer record, Integer fieldIndex) {
  if (!FMonthData->Active()) return;
  FMonthData->SetRecNo(record);
  if (fieldIndex >= 0 && fieldIndex < FMonthData->FieldCount()) SetSelectedField(FMonthData->Fields()->Fields(fieldIndex));
}

void TVnDBPopupCalendar::SetDate(TDateTime value) {
  const TDateTime date = ClampCalendarDate(value);
  const Integer year = YearOf(date);
  switch (Calendar()) {
    case cdMonth: {
      const TDateTime oldStart = FMonthData->StartDate();
      FMonthData->SetMonthDate(date);
      // Redrawing only when the page changes spares the bold-day calculation on moves within the
      // same six weeks.
      if (FMonthData->StartDate() != oldStart || FBoldDays == -1) {
        if (Columns()->Count() > 2) Columns()->GetColumn(2)->Title()->SetCaption(FormatDateTime("mmmm yyyy", date));
        ChangeBoldDays();
      }
      // DateOf drops the time and lround absorbs floating error. With a page start of Monday 26
      // February 2024, 14 March gives 17 days, so record 3, field 3, a Thursday.
      const Integer days = static_cast<Integer>(std::lround(DateOf(date) - FMonthData->StartDate()));
      SelectPageCell(days / 7 + 1, days % 7);
      break;
    }
    case cdYear: {
      FMonthData->SetMonthDate(date);
      if (Columns()->Count() > 13) Columns()->GetColumn(13)->Title()->SetCaption(FormatDateTime("yyyy", date));
      // Months 0 to 11 fill three rows of four; October (9) goes to record 3, second month field.
      const Integer month = MonthOf(date) - 1;
      SelectPageCell(month / 4 + 1, TVnDBMonthData::FirstMonthField + month % 4);
      break;
    }
    case cdDecade: {
      FMonthData->SetMonthDate(date);
      const Integer first = year / 10 * 10;
      if (Columns()->Count() > 20)
        Columns()->GetColumn(20)->Title()->SetCaption(IntToStr(first) + "-" + IntToStr(first + 9));
      // Cell 0 holds the year before the decade, hence the +1; 2027 gives cell 8, so record 3,
      // first year field.
      const Integer cell = year % 10 + 1;
      SelectPageCell(cell / 4 + 1, TVnDBMonthData::FirstYearField + cell % 4);
      break;
    }
    case cdCentury: {
      FMonthData->SetMonthDate(date);
      const Integer first = year / 100 * 100;
      if (Columns()->Count() > 27)
        Columns()->GetColumn(27)->Title()->SetCaption(IntToStr(first) + "-" + IntToStr(first + 99));
      // The cells hold decades and cell 0 is the decade before the century; 2047 gives cell 5, so
      // record 2, second century field.
      const Integer cell = year / 10 % 10 + 1;
      SelectPageCell(cell / 4 + 1, TVnDBMonthData::FirstCenturyField + cell % 4);
      break;
    }
  }
}

void TVnDBPopupCalendar::SetCalendar(TCalendarDepth depth) {
  // A depth equal to the current one is ignored, as is any depth after FCalendarDepth in the
  // enumeration.
  if (depth == Calendar() || depth > FCalendarDepth) return;
  // The moment is read before Close, because DateTime depends on the selected cell.
  const TDateTime moment = DateTime();
  FMonthData->Close();
  // The depth changes while the dataset is closed, so Open builds the rows for the new page;
  // SetDate then rebuilds the page around the moment and selects its cell.
  FMonthData->FCalendar = depth;
  ChangeCalendarLayout();
  FMonthData->Open();
  SetDate(moment);
}

// ---- Keys ----

bool TVnDBPopupCalendar::MoveByKey(Word key, bool ctrl) {
  // The result is false for any key this page does not handle.
  const TDateTime date = GetDate();
  const TCalendarDepth depth = Calendar();
  const Integer first = CalendarFirstField(depth);
  TDateTime target = date;
  // On the pages of four cells, Ctrl with Left or Right jumps within the row. SetDate(GetDate())
  // then redraws the titles for the newly selected cell.
  if (ctrl && depth != cdMonth && (key == VK_LEFT || key == VK_RIGHT)) {
    // The first or last cell of the current row.
    SelectPageCell(FMonthData->RecNo(), key == VK_LEFT ? first : first + 3);
    SetDate(GetDate());
    return true;
  }
  switch (depth) {
    case cdMonth:
      switch (key) {
        // Ctrl moves to the week's Monday or Sunday; this matches the Monday-first rows.
        case VK_LEFT: target = ctrl ? StartOfTheWeek(date) : date - 1; break;
        case VK_RIGHT: target = ctrl ? DateOf(EndOfTheWeek(date)) : date + 1; break;
        // 28 days is four rows of the page.
        case VK_UP: target = date - (ctrl ? 28 : 7); break;
        case VK_DOWN: target = date + (ctrl ? 28 : 7); break;
        case VK_PRIOR: target = ctrl ? CalendarIncYear(date, -1) : CalendarIncMonth(date, -1); break;
        case VK_NEXT: target = ctrl ? CalendarIncYear(date, 1) : CalendarIncMonth(date, 1); break;
        case VK_HOME: target = ctrl ? StartOfTheYear(date) : StartOfTheMonth(date); break;
        // The end-of functions return the day's last moment, and DateOf cuts it back to midnight.
        case VK_END: target = DateOf(ctrl ? EndOfTheYear(date) : EndOfTheMonth(date)); break;
        default: return false;
      }
      break;
    case cdYear:
      switch (key) {
        case VK_LEFT: target = CalendarIncMonth(date, -1); break;
        case VK_RIGHT: target = CalendarIncMonth(date, 1); break;
        case VK_UP: target = ctrl ? CalendarIncYear(date, -1) : CalendarIncMonth(date, -4); break;
        case VK_DOWN: target = ctrl ? CalendarIncYear(date, 1) : CalendarIncMonth(date, 4); break;
        case VK_PRIOR: target = CalendarIncYear(date, ctrl ? -10 : -1); break;
        case VK_NEXT: target = CalendarIncYear(date, ctrl ? 10 : 1); break;
        case VK_HOME: target = ctrl ? CalendarDecadeStart(date) : StartOfTheYear(date); break;
        case VK_END:
          // Ctrl with End goes to the decade's last day, so 2023 gives 31 December 2029; SetDate
          // clamps this value, since it bypasses CalendarIncMonth.
          target = ctrl ? EncodeDate(static_cast<Word>(YearOf(date) / 10 * 10 + 9), 12, 31) : DateOf(EndOfTheYear(date));
          break;
        default: return false;
      }
      break;
    case cdDecade:
      switch (key) {
        case VK_LEFT: target = CalendarIncYear(date, -1); break;
        case VK_RIGHT: target = CalendarIncYear(date, 1); break;
        case VK_UP: target = CalendarIncYear(date, ctrl ? -10 : -4); break;
        case VK_DOWN: target = CalendarIncYear(date, ctrl ? 10 : 4); break;
        case VK_PRIOR: target = CalendarIncYear(date, ctrl ? -100 : -10); break;
        case VK_NEXT: target = CalendarIncYear(date, ctrl ? 100 : 10); break;
        case VK_HOME: target = ctrl ? CalendarCenturyStart(date) : CalendarDecadeStart(date); break;
        case VK_END:
          target = EncodeDate(static_cast<Word>(ctrl ? YearOf(date) / 100 * 100 + 99 : YearOf(date) / 10 * 10 + 9), 12, 31);
          break;
        default: return false;
      }
      break;
    case cdCentury:
      switch (key) {
        case VK_LEFT: target = CalendarIncYear(date, -10); break;
        case VK_RIGHT: target = CalendarIncYear(date, 10); break;
        // 40 years is one row of four decades.
        case VK_UP: target = CalendarIncYear(date, ctrl ? -100 : -40); break;
        case VK_DOWN: target = CalendarIncYear(date, ctrl ? 100 : 40); break;
        case VK_PRIOR: target = CalendarIncYear(date, ctrl ? -1000 : -100); break;
        case VK_NEXT: target = CalendarIncYear(date, ctrl ? 1000 : 100); break;
        case VK_HOME: target = CalendarCenturyStart(date); break;
        case VK_END: target = EncodeDate(static_cast<Word>(YearOf(date) / 100 * 100 + 99), 12, 31); break;
        default: return false;
      }
      break;
  }
  SetDate(target);
  return true;
}

void TVnDBPopupCalendar::KeyDown(Word& key, TShiftState shift) {
  // The grid's own keys do not run: a key either moves the date or is swallowed.
  if (!MoveByKey(key, shift.Contains(ssCtrl))) key = 0;
}

// ---- Wheel ----

Integer TVnDBPopupCalendar::MouseWheelScrollRows(TShiftState shift) {
  // MoveByWheel multiplies these steps. A month page moves 4 weeks, or 52 with Shift. A year page
  // moves 3×4 months, or 30×4 with Shift. A decade page moves 10 years, and a century page moves
  // 100.
  const bool ctrl = shift.Contains(ssCtrl), shifted = shift.Contains(ssShift);
  switch (Calendar()) {
    case cdMonth: return ctrl ? 1 : shifted ? 52 : 4;
    case cdYear: return ctrl ? 1 : shifted ? 30 : 3;
    case cdDecade:
    case cdCentury: return ctrl ? 4 : shifted ? 100 : 10;
  }
  return 1;
}

// On the month and year pages one step is one row; on the decade and century pages it is one cell.
void TVnDBPopupCalendar::MoveByWheel(Integer steps) {
  const TDateTime date = GetDate();
  switch (Calendar()) {
    case cdMonth: SetDate(date + 7.0 * steps); break;
    case cdYear: SetDate(CalendarIncMonth(date, 4 * steps)); break;
    case cdDecade: SetDate(CalendarIncYear(date, steps)); break;
    case cdCentury: SetDate(CalendarIncYear(date, 10 * steps)); break;
  }
}

// The wheel moving down goes forward in time, and true marks the event as handled.
bool TVnDBPopupCalendar::DoMouseWheelDown(TShiftState shift, TPoint) {
  MoveByWheel(MouseWheelScrollRows(shift));
  return true;
}

bool TVnDBPopupCalendar::DoMouseWheelUp(TShiftState shift, TPoint) {
  MoveByWheel(-MouseWheelScrollRows(shift));
  return true;
}

// ---- Clicks ----

void TVnDBPopupCalendar::TitleClick(TVnColumn* column) {
  // Each page's title has its own columns. Columns 2, 13 and 20 hold the captions set by SetDate
  // and open the next broader page. The columns on either side step back or forward by that page's
  // span.
  inherited::TitleClick(column);
  if (!column) return;
  const TDateTime date = GetDate();
  switch (column->Index()) {
    case 0: SetDate(CalendarIncMonth(date, -1)); break;
    case 9: SetDate(CalendarIncMonth(date, 1)); break;
    case 2: SetCalendar(cdYear); break;
    case 11: SetDate(CalendarIncYear(date, -1)); break;
    case 16: SetDate(CalendarIncYear(date, 1)); break;
    case 13: SetCalendar(cdDecade); break;
    case 18: SetDate(CalendarIncYear(date, -10)); break;
    case 23: SetDate(CalendarIncYear(date, 10)); break;
    case 20: SetCalendar(cdCentury); break;
    case 25: SetDate(CalendarIncYear(date, -100)); break;
    case 30: SetDate(CalendarIncYear(date, 100)); break;
    default: break;
  }
}

void TVnDBPopupCalendar::CellClick(TVnColumn* column) {
  inherited::CellClick(column);
  // Clicks on columns without a field are ignored. A day closes the popup accepting it; any other
  // cell opens the next finer page on that cell.
  if (!column || !column->Field()) return;
  switch (Calendar()) {
    case cdMonth: CloseUp(true); break;
    case cdYear: SetCalendar(cdMonth); break;
    case cdDecade: SetCalendar(cdYear); break;
    case cdCentury: SetCalendar(cdDecade); break;
  }
}

void TVnDBPopupCalendar::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  // The token is checked after the inherited call, so the reselection below runs only while *alive
  // holds.
  auto alive = AliveToken();
  inherited::MouseUp(button, shift, x, y);
  // The selection snaps to a real cell and the titles update; a click on the Week column maps to
  // that row's Sunday.
  if (*alive && FMonthData->Active()) SetDate(GetDate());
}

void TVnDBPopupCalendar::TodayMouseUp(TObject* sender, TMouseButton button, TShiftState, Integer x, Integer y) {
  auto* control = dynamic_cast<TControl*>(sender);
  // Only a left button released inside the control's client area counts.
  if (button != mbLeft || !control || !control->ClientRect().Contains(TPoint(x, y))) return;
  SetDate(vcl::Date());
  if (FTodayClose) CloseUp(true);
}

}  // namespace VnDBDataList
