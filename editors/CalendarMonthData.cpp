// TVnDBMonthData: the rows of one calendar page.
#include "editors/VnDBDataList.h"
#include "platform/rtl/DateUtils.h"

namespace VnDBDataList {

namespace {
// January 1 of a year.
TDateTime MonthDataNewYear(Integer year) { return EncodeDate(static_cast<Word>(year), 1, 1); }
}  // namespace

// There are 19 fields: Day0 to Day6, Week, then four each of Month, Year and Century. All are
// read-only, and the page starts on today.
TVnDBMonthData::TVnDBMonthData(TComponent* owner) : TVnDBCustomData(owner) {
  SetReadOnly(true);
  TFieldDefs* defs = FieldDefs();
  for (Integer i = 0; i < 7; ++i) defs->Add("Day" + IntToStr(i), ftInteger);
  defs->Add("Week", ftInteger);
  for (Integer i = 0; i < 4; ++i) defs->Add("Month" + IntToStr(i), ftString, 20);
  for (Integer i = 0; i < 4; ++i) defs->Add("Year" + IntToStr(i), ftInteger);
  for (Integer i = 0; i < 4; ++i) defs->Add("Century" + IntToStr(i), ftString, 20);
  for (Integer i = 0; i < defs->Count(); ++i) defs->Items(i)->SetAttributes({faReadonly});
  SetMonthDate(vcl::Date());
}

void TVnDBMonthData::SetMonthDate(TDateTime value) {
  const Integer year = YearOf(value);
  switch (FCalendar) {
    case cdMonth:
      FMonthDate = StartOfTheMonth(value);
      // The page starts on a Monday; a month that begins on a Monday shows the week before it.
      FStartDate = FMonthDate - ((DayOfWeek(FMonthDate) + 4) % 7 + 1);
      break;
    case cdYear:
      FMonthDate = FStartDate = MonthDataNewYear(year);
      break;
    case cdDecade:
      FMonthDate = MonthDataNewYear(year / 10 * 10);
      // Starting a year early makes the 12 cells run from 2019 to 2030 for the 2020s.
      FStartDate = MonthDataNewYear(year / 10 * 10 - 1);
      break;
    case cdCentury:
      FMonthDate = MonthDataNewYear(year / 100 * 100);
      // For the 2000 century, the 12 cells of ten years run from 1990 to 2109.
      FStartDate = MonthDataNewYear(year / 100 * 100 - 10);
      break;
  }
  if (Active()) Refresh();
}

// The month page shows six weeks; the other pages show three rows of four cells.
void TVnDBMonthData::DoOnCountRecords(Integer& count) { count = FCalendar == cdMonth ? 6 : 3; }

void TVnDBMonthData::DoOnGetFieldData(Integer index, TField* field, Variant& value) {
  // FieldNo is 1-based. A field outside the current page's range gets no value.
  const Integer number = field->FieldNo() - 1;
  const Integer year = YearOf(FStartDate);
  switch (FCalendar) {
    case cdMonth:
      if (number < WeekField) value = static_cast<Integer>(DayOf(FStartDate + 7 * index + number));
      else if (number == WeekField) value = static_cast<Integer>(WeekOfTheYear(FStartDate + 7 * index));
      break;
    case cdYear:
      if (number >= FirstMonthField && number < FirstYearField)
        value = FormatSettings.ShortMonthNames[4 * index + number - FirstMonthField];
      break;
    case cdDecade:
      if (number >= FirstYearField && number < FirstCenturyField) value = year + 4 * index + number - FirstYearField;
      break;
    case cdCentury:
      if (number >= FirstCenturyField) {
        const Integer first = year + 10 * (number - FirstCenturyField) + 40 * index;
        // Each cell shows its first and last year separated by "\r", such as "2000\r2009".
        value = IntToStr(first) + "\r" + IntToStr(first + 9);
      }
      break;
  }
}

}  // namespace VnDBDataList
