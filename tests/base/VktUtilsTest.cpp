/*
 * Tests the VktUtils date and time helpers against values built with EncodeDateTime. It covers
 * cutting down to minute slots and the hour, the starts and ends of quarters, semesters, decades
 * and centuries, replacing the month or year while keeping the rest, and short time and date-time
 * texts. Each table test loops over its cases under SCOPED_TRACE with the formatted input, so a
 * failure names the value that broke. Comparisons go through SameMoment, which prints both
 * moments. The cases include dates before 1899, where TDateTime is negative, and the year 9999.
 * The text tests change the global FormatSettings inside a TFormatSettingsGuard.
 */
#include <gtest/gtest.h>

#include "base/VktUtils.h"
#include "tests/platform/rtl/RtlTestSupport.h"

using namespace vcl;

namespace {

// Hours to milliseconds default to zero, so DT(y, m, d) is midnight.
TDateTime DT(Word y, Word mo, Word d, Word h = 0, Word mi = 0, Word s = 0, Word ms = 0) {
  return EncodeDateTime(y, mo, d, h, mi, s, ms);
}

// The last millisecond of a day, which every End helper is expected to return.
TDateTime Last(Word y, Word mo, Word d) { return DT(y, mo, d, 23, 59, 59, 999); }

// A fixed format with milliseconds and default settings, so messages do not depend on the locale
// and 23:59:59.999 is visibly different from midnight.
String Show(TDateTime v) { return FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", v, TFormatSettings::Default()); }

::testing::AssertionResult SameMoment(TDateTime actual, TDateTime expected) {
  // SameDateTime treats values within a millisecond as equal instead of comparing the doubles
  // exactly.
  if (SameDateTime(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Show(actual) << " instead of " << Show(expected);
}

using vcltest::TFormatSettingsGuard;

// ---- Minutes and hours -----------------------------------------------------------------------

struct SlotCase {
  TDateTime Value;
  // The expected results of StartOfTheMinute, the 10, 15, 20 and 30 minute slots, and
  // StartOfTheHour.
  TDateTime Minute, Ten, Fifteen, Twenty, Thirty, Hour;
};

TEST(VktUtilsSlots, MinutesAreCutDownAndTheDayAndHourKept) {
  // Each slot is the minute divided by the slot size, rounded down and multiplied back, with
  // seconds and milliseconds dropped. For example, 10:44:59.999 gives 10:44, 10:40, 10:30, 10:40,
  // 10:30 and 10:00. At 7:15 the 15 minute slot keeps 7:15 while the 20 and 30 minute slots fall
  // to 7:00.
  const SlotCase cases[] = {
      {DT(2024, 3, 5, 10, 44, 59, 999), DT(2024, 3, 5, 10, 44), DT(2024, 3, 5, 10, 40),
       DT(2024, 3, 5, 10, 30), DT(2024, 3, 5, 10, 40), DT(2024, 3, 5, 10, 30), DT(2024, 3, 5, 10)},
      {Last(2023, 12, 31), DT(2023, 12, 31, 23, 59), DT(2023, 12, 31, 23, 50), DT(2023, 12, 31, 23, 45),
       DT(2023, 12, 31, 23, 40), DT(2023, 12, 31, 23, 30), DT(2023, 12, 31, 23)},
      {DT(2024, 3, 5), DT(2024, 3, 5), DT(2024, 3, 5), DT(2024, 3, 5), DT(2024, 3, 5), DT(2024, 3, 5),
       DT(2024, 3, 5)},
      {DT(2024, 3, 5, 7, 15), DT(2024, 3, 5, 7, 15), DT(2024, 3, 5, 7, 10), DT(2024, 3, 5, 7, 15),
       DT(2024, 3, 5, 7), DT(2024, 3, 5, 7), DT(2024, 3, 5, 7)},
      // before 1899 the time of day is the fraction's absolute value
      {DT(1850, 6, 15, 10, 44, 59, 999), DT(1850, 6, 15, 10, 44), DT(1850, 6, 15, 10, 40),
       DT(1850, 6, 15, 10, 30), DT(1850, 6, 15, 10, 40), DT(1850, 6, 15, 10, 30), DT(1850, 6, 15, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.Value));
    EXPECT_TRUE(SameMoment(VktUtils::StartOfTheMinute(c.Value), c.Minute));
    EXPECT_TRUE(SameMoment(VktUtils::StartOfThe10Mins(c.Value), c.Ten));
    EXPECT_TRUE(SameMoment(VktUtils::StartOfThe15Mins(c.Value), c.Fifteen));
    EXPECT_TRUE(SameMoment(VktUtils::StartOfThe20Mins(c.Value), c.Twenty));
    EXPECT_TRUE(SameMoment(VktUtils::StartOfThe30Mins(c.Value), c.Thirty));
    EXPECT_TRUE(SameMoment(VktUtils::StartOfTheHour(c.Value), c.Hour));
  }
}

// ---- Quarters and semesters ------------------------------------------------------------------

struct PeriodCase {
  TDateTime Value;
  TDateTime StartQuarter, EndQuarter, StartSemester, EndSemester;
};

TEST(VktUtilsPeriods, QuartersAndSemestersDropTheTimeOfDay) {
  // 15 November belongs to the quarter from 1 October to the last millisecond of 31 December, and
  // to the semester starting 1 July. Boundary values such as 1 April and noon on 30 June stay in
  // their own period, and no start keeps the time of day.
  const PeriodCase cases[] = {
      {DT(2023, 11, 15, 13, 30), DT(2023, 10, 1), Last(2023, 12, 31), DT(2023, 7, 1), Last(2023, 12, 31)},
      {DT(2024, 2, 1), DT(2024, 1, 1), Last(2024, 3, 31), DT(2024, 1, 1), Last(2024, 6, 30)},
      {Last(2024, 3, 31), DT(2024, 1, 1), Last(2024, 3, 31), DT(2024, 1, 1), Last(2024, 6, 30)},
      {DT(2024, 4, 1), DT(2024, 4, 1), Last(2024, 6, 30), DT(2024, 1, 1), Last(2024, 6, 30)},
      {DT(2024, 6, 30, 12), DT(2024, 4, 1), Last(2024, 6, 30), DT(2024, 1, 1), Last(2024, 6, 30)},
      {DT(2024, 7, 1), DT(2024, 7, 1), Last(2024, 9, 30), DT(2024, 7, 1), Last(2024, 12, 31)},
      {DT(2024, 9, 30, 23), DT(2024, 7, 1), Last(2024, 9, 30), DT(2024, 7, 1), Last(2024, 12, 31)},
      {DT(1850, 2, 14, 6), DT(1850, 1, 1), Last(1850, 3, 31), DT(1850, 1, 1), Last(1850, 6, 30)},
      {DT(9999, 12, 31, 6), DT(9999, 10, 1), Last(9999, 12, 31), DT(9999, 7, 1), Last(9999, 12, 31)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.Value));
    EXPECT_TRUE(SameMoment(VktUtils::StartOfTheQuarter(c.Value), c.StartQuarter));
    EXPECT_TRUE(SameMoment(VktUtils::EndOfTheQuarter(c.Value), c.EndQuarter));
    EXPECT_TRUE(SameMoment(VktUtils::StartOfTheSemester(c.Value), c.StartSemester));
    EXPECT_TRUE(SameMoment(VktUtils::EndOfTheSemester(c.Value), c.EndSemester));
  }
  // The end of a period plus one day is the next period's first day.
  EXPECT_EQ(DateOf(IncDay(VktUtils::EndOfTheQuarter(DT(2023, 11, 15)), 1)), DT(2024, 1, 1));
}

// ---- Decades and centuries -------------------------------------------------------------------

struct YearsCase {
  TDateTime Value;
  // Years rounded down to a multiple of 10 and of 100.
  Word Decade, Century;
  TDateTime EndDecade, EndCentury;
};

TEST(VktUtilsPeriods, DecadesAndCenturies) {
  // A century here starts at a year divisible by 100, so 2000 is in century 2000. 1850 gives
  // decade 1850 and century 1800, which ends on 31 December 1899. The year 100 is its own decade
  // and century start.
  const YearsCase cases[] = {
      {DT(2029, 7, 4, 12), 2020, 2000, Last(2029, 12, 31), Last(2099, 12, 31)},
      {DT(2020, 1, 1), 2020, 2000, Last(2029, 12, 31), Last(2099, 12, 31)},
      {DT(2000, 2, 29), 2000, 2000, Last(2009, 12, 31), Last(2099, 12, 31)},
      {Last(1999, 12, 31), 1990, 1900, Last(1999, 12, 31), Last(1999, 12, 31)},
      {DT(1850, 5, 5, 5), 1850, 1800, Last(1859, 12, 31), Last(1899, 12, 31)},
      {DT(9999, 12, 31), 9990, 9900, Last(9999, 12, 31), Last(9999, 12, 31)},
      {DT(100, 3, 1), 100, 100, Last(109, 12, 31), Last(199, 12, 31)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.Value));
    EXPECT_EQ(VktUtils::DecadeOf(c.Value), c.Decade);
    EXPECT_EQ(VktUtils::CenturyOf(c.Value), c.Century);
    // The start is built from the expected year, so the start date and the number must agree.
    EXPECT_TRUE(SameMoment(VktUtils::StartOfTheDecade(c.Value), DT(c.Decade, 1, 1)));
    EXPECT_TRUE(SameMoment(VktUtils::EndOfTheDecade(c.Value), c.EndDecade));
    EXPECT_TRUE(SameMoment(VktUtils::StartOfTheCentury(c.Value), DT(c.Century, 1, 1)));
    EXPECT_TRUE(SameMoment(VktUtils::EndOfTheCentury(c.Value), c.EndCentury));
  }
}

TEST(VktUtilsPeriods, TheYearZeroDoesNotExist) {
  // Years 1 to 99 belong to century 0 and years 1 to 9 to decade 0; neither has a first day.
  EXPECT_EQ(VktUtils::CenturyOf(DT(50, 1, 1)), 0);
  // 1 January of year 0 cannot be encoded, so both start helpers raise EConvertError, while
  // EndOfTheCentury for year 50 still gives 31 December 99.
  EXPECT_THROW(VktUtils::StartOfTheCentury(DT(50, 1, 1)), EConvertError);
  EXPECT_THROW(VktUtils::StartOfTheDecade(DT(5, 1, 1)), EConvertError);
  EXPECT_TRUE(SameMoment(VktUtils::EndOfTheCentury(DT(50, 1, 1)), Last(99, 12, 31)));
}

// ---- Replacing parts -------------------------------------------------------------------------

struct ReplaceCase {
  const char* Name;
  // Either ReplaceMonth or ReplaceYear; both change the value in place using parts taken from
  // NewDate.
  void (*Replace)(TDateTime&, TDateTime);
  TDateTime Value, NewDate, Expected;
};

TEST(VktUtilsReplace, DayIsCutAndTimeOfDayKept) {
  // ReplaceMonth takes the year and month from NewDate and ReplaceYear only the year. The day is
  // cut to the new month's length and the value's own time of day is kept; NewDate's time is
  // ignored. For example, 31 March 10:15 moved into April becomes 30 April 10:15, and 29 February
  // 2024 moved to 2023 becomes 28 February.
  const ReplaceCase cases[] = {
      {"31 March into April", VktUtils::ReplaceMonth, DT(2023, 3, 31, 10, 15), DT(2023, 4, 12, 18),
       DT(2023, 4, 30, 10, 15)},
      {"31 January into a leap February", VktUtils::ReplaceMonth, DT(2023, 1, 31, 8), DT(2024, 2, 1),
       DT(2024, 2, 29, 8)},
      {"15th into another year and month", VktUtils::ReplaceMonth, DT(2024, 6, 15, 23, 59, 59, 999),
       DT(1850, 11, 3), DT(1850, 11, 15, 23, 59, 59, 999)},
      {"before 1899 into after", VktUtils::ReplaceMonth, DT(1850, 1, 31, 6), DT(2024, 9, 9),
       DT(2024, 9, 30, 6)},
      {"29 February into a common year", VktUtils::ReplaceYear, DT(2024, 2, 29, 10), DT(2023, 7, 7),
       DT(2023, 2, 28, 10)},
      {"29 February into a leap year", VktUtils::ReplaceYear, DT(2024, 2, 29, 10), DT(2028, 1, 1),
       DT(2028, 2, 29, 10)},
      {"month and day stay", VktUtils::ReplaceYear, DT(2024, 12, 31, 1, 2, 3, 4), DT(1000, 5, 5),
       DT(1000, 12, 31, 1, 2, 3, 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDateTime v = c.Value;
    c.Replace(v, c.NewDate);
    EXPECT_TRUE(SameMoment(v, c.Expected));
  }
}

// ---- Short texts -----------------------------------------------------------------------------

TEST(VktUtilsText, ShortTimeAndShortDateTime) {
  TFormatSettingsGuard guard;
  // The default settings give US-style month/day and 12-hour AM/PM, so the expected texts do not
  // depend on the machine's locale.
  FormatSettings = TFormatSettings::Default();
  const TDateTime v = DT(2024, 3, 5, 14, 7, 9);
  EXPECT_EQ(VktUtils::ShortTimeToStr(v), "2:07 PM");
  EXPECT_EQ(VktUtils::ShortDateTimeToStr(v), "3/5/2024 2:07 PM");
  // Midnight still shows its time.
  EXPECT_EQ(VktUtils::ShortDateTimeToStr(DT(2024, 3, 5)), "3/5/2024 12:00 AM");
  // Zero is midnight on 30 December 1899, and only the time part is shown.
  EXPECT_EQ(VktUtils::ShortTimeToStr(0), "12:00 AM");

  // The locale of the moment of the call.
  FormatSettings.ShortDateFormat = "dd/mm/yyyy";
  FormatSettings.DateSeparator = U'.';
  FormatSettings.ShortTimeFormat = "hh:mm";
  // The '.' separator replaces each / in the date format, giving 05.03.2024, and the hh:mm time
  // format gives the 24-hour 14:07.
  EXPECT_EQ(VktUtils::ShortDateTimeToStr(v), "05.03.2024 14:07");
  EXPECT_EQ(VktUtils::ShortTimeToStr(DT(1850, 1, 1, 6, 5)), "06:05");

  // One format string: an h in the date part sees the am/pm marker of the time part.
  FormatSettings.ShortDateFormat = "yyyy-mm-dd h";
  FormatSettings.ShortTimeFormat = "am/pm";
  // With am/pm anywhere in the combined format, 14:07 shows its hour as 2, here in the date part.
  EXPECT_EQ(VktUtils::ShortDateTimeToStr(v), "2024-03-05 2 pm");
}

TEST(VktUtilsText, ExplicitLocale) {
  // These overloads use the TFormatSettings passed in instead of the global FormatSettings.
  TFormatSettings fs;
  fs.ShortDateFormat = "yyyy-mm-dd";
  fs.DateSeparator = U'-';
  fs.ShortTimeFormat = "hh:nn";
  // Midnight shows as 00:00 under the 24-hour hh:nn format.
  EXPECT_EQ(VktUtils::ShortDateTimeToStr(DT(2024, 3, 5), fs), "2024-03-05 00:00");
  EXPECT_EQ(VktUtils::ShortTimeToStr(DT(2024, 3, 5, 9, 30), fs), "09:30");
}

}  // namespace
