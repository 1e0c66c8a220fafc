// The filter periods: the table of entries in tree order, their captions and computed texts,
// and which entries a grid's periods and a field's type offer.
#include "base/VktUtils.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "tools/VnDBFilterPeriod.h"

namespace VnDBFilter {
using namespace VnDBGrids;

// Defines one caption variable per identifier in VN_FILTER_PERIOD_CAPTIONS, holding its initial
// text.
#define VN_DEFINE_FILTER_PERIOD_CAPTION(id, text) String SFilterPeriod##id = text;
VN_FILTER_PERIOD_CAPTIONS(VN_DEFINE_FILTER_PERIOD_CAPTION)
#undef VN_DEFINE_FILTER_PERIOD_CAPTION

String SPeriodDivider = " ÷ ";

namespace {

// The computed texts; their addresses stay put, the table points at them.
std::vector<String> HourTexts(24), DayTexts(15), WeekTexts(11), MonthTexts(12), YearTexts(11), DecadeTexts(11);

// Returns the address of the identifier's caption variable. Identifiers without one, such as the
// computed list items, get nullptr.
const String* CaptionVariable(Integer id) {
  switch (id) {
#define VN_FILTER_PERIOD_CASE(id, text) \
  case id:                              \
    return &SFilterPeriod##id;
    VN_FILTER_PERIOD_CAPTIONS(VN_FILTER_PERIOD_CASE)
#undef VN_FILTER_PERIOD_CASE
    default:
      return nullptr;
  }
}

// Builds the table in tree order, so every parent comes before its children; FilterPeriodOffered
// searches backwards on that basis.
std::vector<TFilterPeriodEntry> MakeTable() {
  std::vector<TFilterPeriodEntry> table;
  auto add = [&](Byte group, TVnDBGridFilterPeriod kind, Integer id, Integer parent, const String* caption,
                 bool openEnded = false) {
    // An explicit caption (a computed text) wins; otherwise the caption is looked up by
    // identifier.
    table.push_back({group, kind, static_cast<SmallInt>(id), static_cast<SmallInt>(parent),
                     caption ? caption : CaptionVariable(id), openEnded});
  };
  // A group g with its five items g1 to g5 (g2 and g4 open-ended).
  auto addGroup = [&](Byte group, TVnDBGridFilterPeriod kind, Integer id, Integer parent) {
    add(group, kind, id, parent, nullptr);
    // For example, the hour group 2 gives entry 2, then 21 to 25, with 22 and 24 open-ended.
    for (Integer item = 1; item <= 5; ++item) add(group, kind, id * 10 + item, id, nullptr, item == 2 || item == 4);
  };
  // A list header under its period with the computed (or captioned) entries below it.
  auto addList = [&](Byte group, TVnDBGridFilterPeriod kind, Integer id, Integer parent, Integer firstID,
                     std::vector<String>* texts, Integer count) {
    add(group, kind, id, parent, nullptr);
    // Computed lists point into the text vectors. Quarters and semesters pass nullptr, so their
    // items 661–664 and 761–762 use caption variables.
    for (Integer i = 0; i < count; ++i) add(group, kind, firstID + i, id, texts ? &(*texts)[i] : nullptr);
  };

  add(0, fpNoPeriod, 0, -1, nullptr);
  add(2, fpMinute, 1, -1, nullptr);
  const TVnDBGridFilterPeriod slots[] = {fp10Mins, fp15Mins, fp20Mins, fp30Mins};
  // The four minute slots 11 to 14 sit under the minute entry 1, and their items are 111 to 145.
  for (Integer i = 0; i < 4; ++i) addGroup(2, slots[i], 11 + i, 1);
  addGroup(2, fpHour, 2, -1);
  // The hour list items 2600 to 2623 sit under header 26, one per hour of the day.
  addList(2, fpHours, 26, 2, 2600, &HourTexts, 24);
  addGroup(3, fpDay, 3, -1);
  addList(3, fpDays, 36, 3, 3601, &DayTexts, 15);
  addGroup(1, fpWeek, 4, -1);
  addList(1, fpWeeks, 46, 4, 4601, &WeekTexts, 11);
  addGroup(1, fpMonth, 5, -1);
  addList(1, fpMonths, 56, 5, 5601, &MonthTexts, 12);
  addGroup(1, fpQuarter, 6, -1);
  addList(1, fpQuarters, 66, 6, 661, nullptr, 4);
  addGroup(1, fpSemester, 7, -1);
  addList(1, fpSemesters, 76, 7, 761, nullptr, 2);
  addGroup(1, fpYear, 8, -1);
  addList(1, fpYears, 86, 8, 8601, &YearTexts, 11);
  addGroup(1, fpDecade, 9, -1);
  addList(1, fpDecades, 96, 9, 9601, &DecadeTexts, 11);
  // The count is 1 root + 1 minute + 4 × 6 slot entries + 31 (hour) + 22 (day) + 18 (week) + 19
  // (month) + 11 (quarter) + 9 (semester) + 18 (year) + 18 (decade) = 172.
  VCL_ASSERT(table.size() == 172);
  return table;
}

}  // namespace

const std::vector<TFilterPeriodEntry>& FilterPeriodTable() {
  // Built once, on the first call. Captions are held by address, so later changes to caption
  // variables or texts still show.
  static const std::vector<TFilterPeriodEntry> table = MakeTable();
  return table;
}

void BuildFilterPeriodTexts() {
  // The texts are relative to today's date from the clock. Each call overwrites the vectors in
  // place, so the table's pointers stay valid.
  const TDateTime today = Date();
  for (Integer h = 0; h < 24; ++h) HourTexts[h] = VktUtils::ShortTimeToStr(h / 24.0);
  // DayTexts[0] is today − 7 and DayTexts[7] is today, matching items 3601 to 3615, where
  // FilterPeriodRange makes 3608 today.
  for (Integer d = -7; d <= 7; ++d) DayTexts[d + 7] = DateToStr(today + d);
  for (Integer w = -5; w <= 5; ++w)
    WeekTexts[w + 5] = DateToStr(StartOfTheWeek(today) + 7 * w) + SPeriodDivider +
                       Format("%.2d", {static_cast<Integer>(DayOf(EndOfTheWeek(today) + 7 * w))});
  for (Integer m = 0; m < 12; ++m) {
    const String& name = FormatSettings.LongMonthNames[m];
    // Capitalizes the first letter of the month name; an empty name stays empty.
    MonthTexts[m] = name.empty() ? name : WideUpperCase(Copy(name, 1, 1)) + Copy(name, 2, MaxInt);
  }
  const Integer year = YearOf(today);
  for (Integer y = -5; y <= 5; ++y) YearTexts[y + 5] = IntToStr(year + y);
  for (Integer k = -5; k <= 5; ++k) {
    // For a year y, y / 10 * 10 is the first year of its decade; each text then ends nine years
    // later.
    const Integer decade = year / 10 * 10 + 10 * k;
    DecadeTexts[k + 5] = IntToStr(decade) + SPeriodDivider + IntToStr(decade + 9);
  }
}

// An open-ended entry needs fpOthers. The walk then climbs parent by parent while the current kind
// is offered and the parent identifier is positive. For example, 2605 goes to 26 (fpHours) and
// then to 2 (fpHour, parent −1). The answer is whether the kind where it stopped is offered.
bool FilterPeriodOffered(size_t index, TVnDBGridFilterPeriods periods) {
  const std::vector<TFilterPeriodEntry>& table = FilterPeriodTable();
  if (table[index].OpenEnded && !periods.Contains(fpOthers)) return false;
  size_t current = index;
  while (periods.Contains(table[current].Kind) && table[current].ParentID > 0) {
    // Searches only before current, which works because parents precede their children in the
    // table.
    size_t parent = 0;  // the root when the parent is not found
    for (size_t i = current; i-- > 0;)
      if (table[i].ID == table[current].ParentID) {
        parent = i;
        break;
      }
    current = parent;
  }
  return periods.Contains(table[current].Kind);
}

bool FilterPeriodGroupAdmitted(Byte group, TFieldType type) {
  if (group == 0) return true;
  // A date field admits only week and longer; a time field admits only minutes and hours. The root
  // is admitted for every type.
  if (type == ftDate) return group == 1;
  if (type == ftTime) return group == 2;
  return true;
}

}  // namespace VnDBFilter
