// The filter form's period list: the offered periods as a tree, and a chosen period turned into
// the two conditions "from its start" AND "before the first moment after it".
#include "base/VktUtils.h"
#include "platform/rtl/DateUtils.h"
#include "tools/VnDBFilterForm.h"
#include "tools/VnDBFilterPeriod.h"

namespace VnDBFilter {

namespace {

using Bounds = TDateTime (*)(TDateTime);

// Start and end of the month, quarter, semester, year and decade, by the group's identifier.
struct TPeriodBounds {
  // Each period takes a date and returns its first or last day.
  Bounds Start;
  Bounds End;
};
// Groups 5 to 8 are month, quarter, semester and year; any other value gives the decade.
// FilterPeriodRange only passes 5 to 9.
TPeriodBounds PeriodBoundsOf(Integer group) {
  switch (group) {
    case 5: return {&StartOfTheMonth, &EndOfTheMonth};
    case 6: return {&VktUtils::StartOfTheQuarter, &VktUtils::EndOfTheQuarter};
    case 7: return {&VktUtils::StartOfTheSemester, &VktUtils::EndOfTheSemester};
    case 8: return {&StartOfTheYear, &EndOfTheYear};
    default: return {&VktUtils::StartOfTheDecade, &VktUtils::EndOfTheDecade};
  }
}

// The start of the slot of L minutes (10, 15, 20, 30 or 60) that holds the moment.
TDateTime SlotStart(Integer minutes, TDateTime moment) {
  // Any length other than 10, 15, 20 or 30 uses the hour; FilterPeriodRange passes 60 for it.
  switch (minutes) {
    case 10: return VktUtils::StartOfThe10Mins(moment);
    case 15: return VktUtils::StartOfThe15Mins(moment);
    case 20: return VktUtils::StartOfThe20Mins(moment);
    case 30: return VktUtils::StartOfThe30Mins(moment);
    default: return VktUtils::StartOfTheHour(moment);
  }
}

}  // namespace

// An identifier is read as group = id / 10 and item = id % 10. Every range starts at its first
// moment and ends at the first moment after it, matching the form's ≥ and < conditions.
TFilterPeriodRange FilterPeriodRange(Integer id, TFieldType type, TDateTime now) {
  auto fmt = [type](TDateTime value) {
    if (type == ftDate) return DateToStr(value);
    if (type == ftTime) return VktUtils::ShortTimeToStr(value);
    return VktUtils::ShortDateTimeToStr(value);
  };
  auto date = [](TDateTime value) { return DateToStr(value); };
  // n is the start of the current minute, so open-ended periods that end now stop at n + 1 minute
  // and include the current minute.
  const TDateTime n = VktUtils::StartOfTheMinute(now);
  const TDateTime today = DateOf(now);
  const Integer group = id / 10, item = id % 10;

  // Minute slots (11 to 14) and the hour (2): g1 to g5.
  const bool slotItem = (group >= 11 && group <= 14) || group == 2;
  // For example, with a 15-minute slot and a time of 10:37, s is 10:30. Item 1 is 10:15 to 10:30,
  // item 3 is 10:30 to 10:45, and item 5 is 10:45 to 11:00.
  if (slotItem && item >= 1 && item <= 5 && id >= 21) {
    const Integer length = group == 2 ? 60 : (group == 11 ? 10 : group == 12 ? 15 : group == 13 ? 20 : 30);
    const TDateTime s = SlotStart(length, n);
    switch (item) {
      case 1: return {fmt(IncMinute(s, -length)), fmt(s)};
      case 2: return {fmt(s), fmt(IncMinute(n, 1))};
      case 3: return {fmt(s), fmt(IncMinute(s, length))};
      case 4: return {fmt(n), fmt(IncMinute(s, length))};
      default: return {fmt(IncMinute(s, length)), fmt(IncMinute(s, 2 * length))};
    }
  }
  if (id >= 2600 && id <= 2623) {
    // Item 2600 + h is hour h of today, ending at the next hour.
    const TDateTime b = RecodeHour(VktUtils::StartOfTheHour(n), static_cast<Word>(id - 2600));
    return {fmt(b), fmt(IncHour(VktUtils::StartOfTheHour(b), 1))};
  }
  switch (id) {
    // Yesterday through tomorrow: each range is a whole day, with today − 1 to today for
    // yesterday.
    case 31: return {date(today - 1), date(today)};
    case 32: return {date(today), fmt(IncMinute(n, 1))};
    case 33: return {date(today), date(today + 1)};
    case 34: return {fmt(n), date(today + 1)};
    case 35: return {date(today + 1), date(today + 2)};
    case 41: return {date(StartOfTheWeek(today - 7)), date(StartOfTheWeek(today))};
    case 42: return {date(StartOfTheWeek(today)), date(today + 1)};
    case 43: return {date(StartOfTheWeek(today)), date(StartOfTheWeek(today + 7))};
    case 44: return {date(today), date(StartOfTheWeek(today + 7))};
    case 45: return {date(StartOfTheWeek(today + 7)), date(StartOfTheWeek(today + 14))};
    default: break;
  }
  // 3608 is today, so 3601 is today − 7 and 3615 is today + 7.
  if (id >= 3601 && id <= 3615) return {date(today + (id - 3608)), date(today + (id - 3607))};
  if (id >= 4601 && id <= 4611) {
    // 4606 is the current week; each step of one moves by 7 days.
    const TDateTime b = StartOfTheWeek(today) + 7 * (id - 4606);
    return {date(b), date(EndOfTheWeek(b) + 1)};
  }
  if (group >= 5 && group <= 9 && item >= 1 && item <= 5) {
    const TPeriodBounds x = PeriodBoundsOf(group);
    switch (item) {
      // The previous period starts at the start of the period holding the day before the current
      // period's start.
      case 1: return {date(x.Start(x.Start(today) - 1)), date(x.Start(today))};
      case 2: return {date(x.Start(today)), date(today + 1)};
      case 3: return {date(x.Start(today)), date(x.End(today) + 1)};
      case 4: return {date(today), date(x.End(today) + 1)};
      // The next period runs from the day after the current period's end to the day after the end
      // of that next period.
      default: return {date(x.End(today) + 1), date(x.End(x.End(today) + 1) + 1)};
    }
  }
  const TDateTime month = StartOfTheMonth(today);
  if (id >= 5601 && id <= 5612) {
    // Item 5600 + m is month m of the current year.
    const TDateTime b = RecodeMonth(month, static_cast<Word>(id - 5600));
    return {date(b), date(EndOfTheMonth(b) + 1)};
  }
  if (id >= 661 && id <= 664) {
    // 661 to 664 start at months 1, 4, 7 and 10 of the current year.
    const TDateTime b = RecodeMonth(month, static_cast<Word>(3 * (id - 661) + 1));
    return {date(b), date(VktUtils::EndOfTheQuarter(b) + 1)};
  }
  if (id >= 761 && id <= 762) {
    const TDateTime b = RecodeMonth(month, static_cast<Word>(6 * (id - 761) + 1));
    return {date(b), date(VktUtils::EndOfTheSemester(b) + 1)};
  }
  if (id >= 8601 && id <= 8611) {
    // 8606 is the current year, and each step of one moves a year.
    const TDateTime b = IncYear(StartOfTheYear(today), id - 8606);
    return {date(b), date(EndOfTheYear(b) + 1)};
  }
  if (id >= 9601 && id <= 9611) {
    // 9606 is the current decade, and each step of one moves ten years.
    const TDateTime b = IncYear(VktUtils::StartOfTheDecade(today), 10 * (id - 9606));
    return {date(b), date(VktUtils::EndOfTheDecade(b) + 1)};
  }
  // Any other identifier, including 0 for the root, gives two empty texts.
  return {};
}

// ---- The form's side ----

void TVnDBGridFilterForm::LoadPeriodData() {
  // The texts are rebuilt first, because the table's computed captions point at them.
  BuildFilterPeriodTexts();
  TField* field = GetFilterField();
  const TFieldType type = field ? field->DataType() : ftUnknown;
  // Without a grid, DefaultFilterPeriods decide what is offered.
  const TVnDBGridFilterPeriods periods = FDBGrid ? FDBGrid->FilterGrid()->Periods() : DefaultFilterPeriods;
  const std::vector<TFilterPeriodEntry>& table = FilterPeriodTable();
  // Only entries that are both offered by the periods and admitted for the field's type are added,
  // with their parent identifiers for the tree.
  for (size_t i = 0; i < table.size(); ++i)
    if (FilterPeriodOffered(i, periods) && FilterPeriodGroupAdmitted(table[i].Group, type))
      GetPeriodDataList()->AddItem(table[i].ID, table[i].ParentID, table[i].Caption ? *table[i].Caption : String());
}

void TVnDBGridFilterForm::SavePeriodData() {
  TField* field = GetFilterField();
  const TFieldType type = field ? field->DataType() : ftUnknown;
  // A period text that is not a number gives 0, and FilterPeriodRange then returns empty values.
  const TFilterPeriodRange range = FilterPeriodRange(StrToIntDef(FPeriodList->Text(), 0), type, Now());
  FClauseList1->SetText(IntToStr(fcIsGreaterThenOrEqual));
  FClauseList2->SetText(IntToStr(fcIsLessThen));
  FRadioButton1->SetChecked(true);
  FValuesList1->SetText(range.Start);
  // No time of day lies before the midnight that ends the day.
  if (type == ftTime && range.End == VktUtils::ShortTimeToStr(0)) {
    FClauseList2->SetText(IntToStr(fcNoFilter));
    FValuesList2->SetText(String());
  } else {
    FValuesList2->SetText(range.End);
  }
}

}  // namespace VnDBFilter
