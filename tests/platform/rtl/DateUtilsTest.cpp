/*
 * Tests a date-time library whose values count days from serial 0, 1899-12-30, with the time of
 * day as the fraction. For negative serials that fraction's absolute value is the time. The tests
 * cover calendar encoding, parts, arithmetic, period bounds, comparison, the current moment,
 * FormatDateTime and the StrTo parsers. Moments are checked through SameMoment, which compares
 * decoded parts and prints both values formatted on failure. Tests that change the global
 * FormatSettings hold a TFormatSettingsGuard, and those that read the clock hold a
 * TVirtualClockScope fixed at a chosen moment.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "tests/platform/rtl/RtlTestSupport.h"

using namespace vcl;

namespace {

// Time parts default to zero, so DT(2024, 3, 5) is midnight.
TDateTime DT(Word y, Word mo, Word d, Word h = 0, Word mi = 0, Word s = 0, Word ms = 0) {
  return EncodeDateTime(y, mo, d, h, mi, s, ms);
}

// Uses fixed default settings so failure text does not depend on the global locale.
String Show(TDateTime v) { return FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", v, TFormatSettings::Default()); }

// Moments are compared by their decoded parts, never as doubles.
::testing::AssertionResult SameMoment(TDateTime actual, TDateTime expected) {
  // Equality is SameDateTime's, which ignores differences below a millisecond, as DateComparison
  // shows with 1e-10.
  if (SameDateTime(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Show(actual) << " (" << actual << ") instead of " << Show(expected);
}

using vcltest::TFormatSettingsGuard;

// ---- Calendar ------------------------------------------------------------------------------

struct CalendarCase {
  Word Year, Month, Day;
  // Days since 1899-12-30, which is serial 0.
  double Serial;
  Word DayOfWeek;  // 1 = Sunday
};

// 1900-03-01 is 61: one day to 1899-12-31, then 31 for January and 28 for February, plus one. So
// 1900 is not a leap year here. The calendar extends the Gregorian rules back to year 1 with no
// gap at 1582-10-15.
TEST(DateCalendar, SerialsAndWeekdaysOfKnownDates) {
  const CalendarCase cases[] = {
      {1899, 12, 30, 0, 7},       {1899, 12, 29, -1, 6},      {1900, 1, 1, 2, 2},
      {1900, 3, 1, 61, 5},        {2000, 2, 29, 36585, 3},    {2024, 1, 1, 45292, 2},
      {1000, 1, 1, -328716, 4},   {8999, 12, 31, 2593223, 3}, {1, 1, 1, -693593, 2},
      {9999, 12, 31, 2958465, 6}, {1582, 10, 15, -115858, 6}, {1850, 1, 1, -18260, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Year << "-" << c.Month << "-" << c.Day);
    EXPECT_EQ(EncodeDate(c.Year, c.Month, c.Day), c.Serial);
    Word y, m, d;
    DecodeDate(c.Serial, y, m, d);
    EXPECT_EQ(y, c.Year);
    EXPECT_EQ(m, c.Month);
    EXPECT_EQ(d, c.Day);
    EXPECT_EQ(DayOfWeek(c.Serial), c.DayOfWeek);
    // DayOfTheWeek numbers Monday 1 to Sunday 7. It is derived from DayOfWeek's Sunday-first
    // numbering: Sunday 1 becomes 7 and every other day is one less, so Saturday 7 becomes 6.
    EXPECT_EQ(DayOfTheWeek(c.Serial), c.DayOfWeek == 1 ? 7 : c.DayOfWeek - 1);
  }
}

// 2000 is divisible by 400 and leaps, while 1900 and 2100 do not. Month 13 and year 0 throw.
TEST(DateCalendar, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2023));
  EXPECT_EQ(DaysInAMonth(2024, 2), 29);
  EXPECT_EQ(DaysInAMonth(2100, 2), 28);
  EXPECT_EQ(DaysInAMonth(2023, 4), 30);
  EXPECT_EQ(DaysInAMonth(2023, 12), 31);
  EXPECT_EQ(DaysInMonth(DT(2024, 2, 10, 13)), 29);
  EXPECT_EQ(DaysInAYear(2024), 366);
  EXPECT_THROW(DaysInAMonth(2024, 13), EConvertError);
  EXPECT_THROW(DaysInAMonth(0, 1), EConvertError);
}

// Failed Try calls must leave the output at 123. Years are limited to 1 through 9999.
TEST(DateCalendar, ImpossibleDatesAndTimesAreRefused) {
  const Word badDates[][3] = {{2023, 2, 29}, {1900, 2, 29}, {2024, 4, 31}, {2024, 13, 1},
                              {2024, 0, 5},  {2024, 5, 0},  {0, 1, 1},     {10000, 1, 1}};
  for (const auto& d : badDates) {
    SCOPED_TRACE(testing::Message() << d[0] << "-" << d[1] << "-" << d[2]);
    TDateTime v = 123;
    EXPECT_FALSE(TryEncodeDate(d[0], d[1], d[2], v));
    EXPECT_EQ(v, 123);
    EXPECT_THROW(EncodeDate(d[0], d[1], d[2]), EConvertError);
  }
  const Word badTimes[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}};
  for (const auto& t : badTimes) {
    TDateTime v;
    EXPECT_FALSE(TryEncodeTime(t[0], t[1], t[2], t[3], v));
    EXPECT_THROW(EncodeTime(t[0], t[1], t[2], t[3]), EConvertError);
  }
}

// 2958465 is 9999-12-31, so 2958466.0 is the first day past the calendar. -693594.5 lies before
// 0001-01-01. Such values, NaN and infinities raise EConvertError in decoding, formatting and
// arithmetic alike.
TEST(DateCalendar, ValuesOutsideTheCalendarRaise) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(),
                        2958466.0,
                        -693594.5,
                        1e300};
  for (double v : bad) {
    SCOPED_TRACE(v);
    EXPECT_THROW(YearOf(v), EConvertError);
    EXPECT_THROW(FormatDateTime("yyyy", v), EConvertError);
    EXPECT_THROW(IncDay(v, 1), EConvertError);
  }
}

// ---- Negative values and millisecond exactness ---------------------------------------------

struct MomentCase {
  Word Y, Mo, D, H, Mi, S, Ms;
  double Value;
};

// -1.25 is 1899-12-29 06:00 and -1.75 is 18:00 on the same day, so later times lie further from
// zero.
TEST(DateTimeValues, TimeOfDayOfNegativeValuesIsTheFractionsAbsoluteValue) {
  const MomentCase cases[] = {
      {1899, 12, 29, 6, 0, 0, 0, -1.25}, {1899, 12, 29, 18, 0, 0, 0, -1.75},
      {1899, 12, 30, 6, 0, 0, 0, 0.25},  {1000, 1, 1, 12, 0, 0, 0, -328716.5},
      {1899, 12, 28, 0, 0, 0, 0, -2.0},  {2024, 1, 1, 18, 0, 0, 0, 45292.75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(EncodeDateTime(c.Y, c.Mo, c.D, c.H, c.Mi, c.S, c.Ms), c.Value);
    Word y, mo, d, h, mi, s, ms;
    DecodeDateTime(c.Value, y, mo, d, h, mi, s, ms);
    EXPECT_EQ((std::array<Word, 7>{y, mo, d, h, mi, s, ms}),
              (std::array<Word, 7>{c.Y, c.Mo, c.D, c.H, c.Mi, c.S, c.Ms}));
  }
  // -0.5 has no day part of its own: it is 1899-12-30 12:00.
  EXPECT_EQ(HourOf(-0.5), 12);
  EXPECT_EQ(DayOf(-0.5), 30);
}

// On each of four days, every 997 ms starts a run of six consecutive milliseconds. The days are
// 2024-01-01, 1000-01-01, 9999-12-31 and serial 0.
TEST(DateTimeValues, EveryMillisecondOfADaySurvivesEncodeAndDecode) {
  const double days[] = {45292, -328716, 2958465, 0};
  for (double day : days)
    for (Integer ms = 0; ms < MSecsPerDay; ms += 997) {
      // Keeps the last run from passing 23:59:59.999.
      const Integer last = ms + 5 < MSecsPerDay ? ms + 5 : MSecsPerDay - 1;
      for (Integer t = ms; t <= last; ++t) {
        // For example, t = 50829045 splits into 14 h, 7 min, 9 s and 45 ms.
        const Word h = static_cast<Word>(t / 3600000), mi = static_cast<Word>(t / 60000 % 60),
                   s = static_cast<Word>(t / 1000 % 60), z = static_cast<Word>(t % 1000);
        const TDateTime time = EncodeTime(h, mi, s, z);
        // A negative day carries its time as a subtracted fraction, following the rule shown
        // above.
        const TDateTime v = day >= 0 ? day + time : day - time;
        Word h2, mi2, s2, z2;
        DecodeTime(v, h2, mi2, s2, z2);
        ASSERT_EQ((std::array<Word, 4>{h2, mi2, s2, z2}), (std::array<Word, 4>{h, mi, s, z}))
            << day << " " << t;
        // The day must come back unchanged, so no millisecond near midnight may round into a
        // neighbouring day.
        ASSERT_EQ(DateOf(v), day);
      }
    }
}

TEST(DateTimeValues, AValueAHairBeforeMidnightIsMidnightOfTheNextDay) {
  // About 1e-11 days, under a microsecond, short of midnight. Rounding to milliseconds therefore
  // gives the next day.
  const TDateTime almost = EncodeDate(2023, 12, 31) + 0.99999999999;
  EXPECT_EQ(Show(almost), "2024-01-01 00:00:00.000");
  EXPECT_EQ(YearOf(almost), 2024);
  EXPECT_EQ(HourOf(almost), 0);
  EXPECT_EQ(DateOf(almost), EncodeDate(2024, 1, 1));
  // The same before 1899: the next day is one closer to zero.
  EXPECT_EQ(Show(-1.99999999999), "1899-12-30 00:00:00.000");
  // The last moment of a day stays on its day.
  EXPECT_EQ(Show(EndOfTheDay(45292)), "2024-01-01 23:59:59.999");
  // Nothing rolls past the end of the calendar.
  EXPECT_EQ(Show(std::nextafter(2958466.0, 0.0)), "9999-12-31 23:59:59.999");
}

// ---- Parts ---------------------------------------------------------------------------------

TEST(DateParts, EachPartOfAPositiveAndANegativeValue) {
  for (Word year : {2024, 1850}) {
    const TDateTime v = DT(year, 3, 5, 14, 7, 9, 45);
    SCOPED_TRACE(v);
    EXPECT_EQ(YearOf(v), year);
    EXPECT_EQ(MonthOf(v), 3);
    EXPECT_EQ(DayOf(v), 5);
    EXPECT_EQ(HourOf(v), 14);
    EXPECT_EQ(MinuteOf(v), 7);
    EXPECT_EQ(SecondOf(v), 9);
    EXPECT_EQ(MilliSecondOf(v), 45);
    // Rebuilds the moment from DateOf and TimeOf, adding the time for non-negative serials and
    // subtracting it for negative ones.
    EXPECT_TRUE(SameMoment(DateOf(v) >= 0 ? DateOf(v) + TimeOf(v) : DateOf(v) - TimeOf(v), v));
  }
}

struct WeekCase {
  Word Y, Mo, D;
  Word Week, WeekYear;
};

// ISO weeks start on Monday, and week 1 holds the year's first Thursday. So 2021-01-01, a Friday,
// belongs to week 53 of 2020, and the returned week-year can differ from the calendar year.
TEST(DateParts, IsoWeekOfTheYear) {
  const WeekCase cases[] = {
      {2021, 1, 1, 53, 2020},   {2020, 12, 31, 53, 2020}, {2026, 1, 1, 1, 2026},  {2025, 12, 29, 1, 2026},
      {2024, 12, 30, 1, 2025},  {2024, 1, 1, 1, 2024},    {2023, 1, 1, 52, 2022}, {2024, 3, 5, 10, 2024},
      {1899, 12, 30, 52, 1899}, {8999, 12, 31, 1, 9000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Y << "-" << c.Mo << "-" << c.D);
    Word year = 0;
    // The last millisecond of each day checks that late moments stay in the day's week.
    EXPECT_EQ(WeekOfTheYear(DT(c.Y, c.Mo, c.D, 23, 59, 59, 999), year), c.Week);
    EXPECT_EQ(year, c.WeekYear);
  }
}

// ---- Arithmetic ----------------------------------------------------------------------------

struct ShiftCase {
  const char* Name;
  // IncMonth or IncYear, so one table drives both.
  TDateTime (*Shift)(TDateTime, Integer);
  TDateTime From;
  Integer By;
  TDateTime Expected;
};

// A day missing from the target month is cut to that month's last day (31 Jan + 1 gives 29 or 28
// Feb). The time of day is kept to the millisecond, also for negative serials. Results outside
// years 1 to 9999 raise.
TEST(DateArithmetic, MonthsAndYearsCutTheDayAndKeepTheTime) {
  const ShiftCase cases[] = {
      {"31 Jan + 1 in a leap year", IncMonth, DT(2024, 1, 31, 10, 15), 1, DT(2024, 2, 29, 10, 15)},
      {"31 Jan + 1", IncMonth, DT(2023, 1, 31, 10, 15), 1, DT(2023, 2, 28, 10, 15)},
      {"31 Mar - 1", IncMonth, DT(2024, 3, 31, 23, 59, 59, 999), -1, DT(2024, 2, 29, 23, 59, 59, 999)},
      {"over the year end", IncMonth, DT(2023, 11, 15, 8), 3, DT(2024, 2, 15, 8)},
      {"back over the year start", IncMonth, DT(2024, 1, 10), -13, DT(2022, 12, 10)},
      {"31 Dec + 1", IncMonth, DT(2023, 12, 31, 1), 1, DT(2024, 1, 31, 1)},
      {"before 1899", IncMonth, DT(1850, 1, 31, 6), 1, DT(1850, 2, 28, 6)},
      {"across 1899-12-30", IncMonth, DT(1899, 12, 30, 6), -1, DT(1899, 11, 30, 6)},
      {"29 Feb + 1 year", IncYear, DT(2024, 2, 29, 12), 1, DT(2025, 2, 28, 12)},
      {"29 Feb + 4 years", IncYear, DT(2024, 2, 29, 12), 4, DT(2028, 2, 29, 12)},
      {"back 200 years", IncYear, DT(2024, 6, 1, 18), -200, DT(1824, 6, 1, 18)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(SameMoment(c.Shift(c.From, c.By), c.Expected));
  }
  EXPECT_THROW(IncYear(DT(9999, 6, 1), 1), EConvertError);
  EXPECT_THROW(IncMonth(DT(1, 1, 31), -1), EConvertError);
}

struct SmallShiftCase {
  const char* Name;
  TDateTime From;
  TDateTime Result;
  TDateTime Expected;
};

TEST(DateArithmetic, ShiftsWalkTheTimeLineAlsoBefore1899) {
  // Each Result is computed while the table is built, so a throw there ends the test before any
  // trace is set.
  const SmallShiftCase cases[] = {
      {"day back over zero", 0.25, IncDay(0.25, -1), -1.25},
      {"day forward over zero", -1.25, IncDay(-1.25, 1), 0.25},
      {"hours back over zero", 0.25, IncHour(0.25, -12), -1.75},
      {"hours forward before 1899", -1.75, IncHour(-1.75, 12), 0.25},
      {"minutes over midnight", DT(2024, 2, 28, 23, 50), IncMinute(DT(2024, 2, 28, 23, 50), 20),
       DT(2024, 2, 29, 0, 10)},
      {"seconds", DT(1850, 1, 1), IncSecond(DT(1850, 1, 1), -1), DT(1849, 12, 31, 23, 59, 59)},
      {"one millisecond to the next day", EndOfTheDay(45292), IncMilliSecond(EndOfTheDay(45292), 1), 45293},
      {"one millisecond before 1899", -1.0, IncMilliSecond(-1.0, -1), DT(1899, 12, 28, 23, 59, 59, 999)},
      {"weeks", DT(2024, 3, 5, 9), IncWeek(DT(2024, 3, 5, 9), -10), DT(2023, 12, 26, 9)},
      {"many days", DT(1000, 1, 1), IncDay(DT(1000, 1, 1), 2593223 + 328716), DT(8999, 12, 31)},
  };
  // Shifts move along the real timeline: one day before 0.25 is -1.25, not -0.75, and twelve hours
  // before 06:00 on 12-30 is -1.75. The "many days" count is the serial gap from 1000-01-01 to
  // 8999-12-31 taken from the calendar table.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(SameMoment(c.Result, c.Expected));
  }
}

TEST(DateArithmetic, ShiftsOffTheCalendarRaise) {
  EXPECT_THROW(IncDay(DT(9999, 12, 31), 1), EConvertError);
  EXPECT_THROW(IncMilliSecond(DT(1, 1, 1), -1), EConvertError);
  // Even counts at the 64-bit limits must raise EConvertError.
  EXPECT_THROW(IncMilliSecond(45292, INT64_MAX), EConvertError);
  EXPECT_THROW(IncHour(45292, INT64_MIN), EConvertError);
}

// Only the named field changes. RecodeLeaveFieldAsIs keeps hour 10 and second 30 while minutes and
// milliseconds become zero. Unlike IncMonth, a day the new month lacks raises instead of being
// cut.
TEST(DateArithmetic, RecodeReplacesOnePartOrRaises) {
  const TDateTime v = DT(2024, 1, 31, 10, 15, 30, 250);
  EXPECT_TRUE(SameMoment(RecodeHour(v, 23), DT(2024, 1, 31, 23, 15, 30, 250)));
  EXPECT_TRUE(SameMoment(RecodeMonth(v, 3), DT(2024, 3, 31, 10, 15, 30, 250)));
  EXPECT_TRUE(SameMoment(RecodeYear(v, 1850), DT(1850, 1, 31, 10, 15, 30, 250)));
  EXPECT_TRUE(SameMoment(RecodeDay(v, 1), DT(2024, 1, 1, 10, 15, 30, 250)));
  EXPECT_TRUE(SameMoment(RecodeTime(v, 0, 0, 0, 0), DT(2024, 1, 31)));
  EXPECT_TRUE(SameMoment(RecodeTime(v, RecodeLeaveFieldAsIs, 0, RecodeLeaveFieldAsIs, 0),
                         DT(2024, 1, 31, 10, 0, 30)));
  EXPECT_TRUE(SameMoment(RecodeHour(DT(1850, 5, 5, 1), 22), DT(1850, 5, 5, 22)));
  EXPECT_THROW(RecodeMonth(v, 2), EConvertError);                  // 31 February
  EXPECT_THROW(RecodeYear(DT(2024, 2, 29), 2023), EConvertError);  // 29 February 2023
  EXPECT_THROW(RecodeHour(v, 24), EConvertError);
}

// ---- Periods -------------------------------------------------------------------------------

struct PeriodCase {
  TDateTime Value;
  TDateTime StartWeek, EndWeek, StartMonth, EndMonth, StartYear, EndYear;
};

// 1899-12-30 is a Saturday, so its week runs from Monday 1899-12-25 across serial 0 to Sunday
// 12-31. Every end is 23:59:59.999 of the period's last day.
TEST(DatePeriods, WeeksStartOnMondayAndEndsAreTheLastMillisecond) {
  const PeriodCase cases[] = {
      {DT(2024, 1, 7, 15), DT(2024, 1, 1), DT(2024, 1, 7, 23, 59, 59, 999), DT(2024, 1, 1),
       DT(2024, 1, 31, 23, 59, 59, 999), DT(2024, 1, 1), DT(2024, 12, 31, 23, 59, 59, 999)},
      {DT(2024, 2, 26), DT(2024, 2, 26), DT(2024, 3, 3, 23, 59, 59, 999), DT(2024, 2, 1),
       DT(2024, 2, 29, 23, 59, 59, 999), DT(2024, 1, 1), DT(2024, 12, 31, 23, 59, 59, 999)},
      {DT(1899, 12, 30, 18), DT(1899, 12, 25), DT(1899, 12, 31, 23, 59, 59, 999), DT(1899, 12, 1),
       DT(1899, 12, 31, 23, 59, 59, 999), DT(1899, 1, 1), DT(1899, 12, 31, 23, 59, 59, 999)},
      {DT(1900, 2, 3, 23, 59, 59, 999), DT(1900, 1, 29), DT(1900, 2, 4, 23, 59, 59, 999), DT(1900, 2, 1),
       DT(1900, 2, 28, 23, 59, 59, 999), DT(1900, 1, 1), DT(1900, 12, 31, 23, 59, 59, 999)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.Value));
    EXPECT_TRUE(SameMoment(StartOfTheWeek(c.Value), c.StartWeek));
    EXPECT_TRUE(SameMoment(EndOfTheWeek(c.Value), c.EndWeek));
    EXPECT_TRUE(SameMoment(StartOfTheMonth(c.Value), c.StartMonth));
    EXPECT_TRUE(SameMoment(EndOfTheMonth(c.Value), c.EndMonth));
    EXPECT_TRUE(SameMoment(StartOfTheYear(c.Value), c.StartYear));
    EXPECT_TRUE(SameMoment(EndOfTheYear(c.Value), c.EndYear));
    EXPECT_TRUE(SameMoment(StartOfTheDay(c.Value), DateOf(c.Value)));
  }
  // The end of a month plus one day is the next month's first day.
  EXPECT_EQ(DateOf(IncDay(EndOfTheMonth(DT(2024, 2, 10)), 1)), DT(2024, 3, 1));
}

// ---- Comparison ----------------------------------------------------------------------------

TEST(DateComparison, ComparesMomentsNotDoubles) {
  // -1.75 is 18:00 and -1.25 is 06:00 of the same day: as doubles their order is reversed.
  EXPECT_EQ(CompareDateTime(-1.25, -1.75), -1);
  // -1.25 is 06:00 and -1.75 is 18:00 of 1899-12-29, so the first is earlier.
  EXPECT_EQ(CompareDateTime(-1.75, -1.25), 1);
  // Compares only the time of day: 18:00 against 12:00.
  EXPECT_EQ(CompareTime(-1.75, 0.5), 1);
  // -1.75 is on 1899-12-29 and -0.5 on 1899-12-30.
  EXPECT_EQ(CompareDate(-1.75, -0.5), -1);
  // 1e-12 days is far below a millisecond, so the two count as equal.
  EXPECT_EQ(CompareDateTime(45292.5, 45292.5 + 1e-12), 0);
  EXPECT_TRUE(SameDateTime(DT(2024, 1, 1, 10) + 1e-10, DT(2024, 1, 1, 10)));
  EXPECT_FALSE(SameDateTime(DT(2024, 1, 1, 10), DT(2024, 1, 1, 10, 0, 0, 1)));
  EXPECT_TRUE(SameDate(DT(2024, 1, 1), DT(2024, 1, 1, 23, 59, 59, 999)));
  // -0.25 belongs to day 0, 1899-12-30, while -1.25 is on 12-29.
  EXPECT_FALSE(SameDate(-1.25, -0.25));
}

struct DaysBetweenCase {
  TDateTime A, B;
  Integer Days;
};

// Counts whole elapsed days in either order. 12:00 on Jan 1 to 11:59 on Jan 3 is one day and
// 23:59, so 1. -1.25 to 0.25 is exactly 24 hours, while -1.75 to 0.25 is only 12.
TEST(DateComparison, WholeDaysBetween) {
  const DaysBetweenCase cases[] = {
      {DT(2024, 1, 1), DT(2024, 1, 2), 1},
      {DT(2024, 1, 2), DT(2024, 1, 1), 1},
      {DT(2024, 1, 1), DT(2024, 1, 1, 23, 59, 59, 999), 0},
      {DT(2024, 1, 1, 12), DT(2024, 1, 3, 11, 59), 1},
      {DT(2023, 1, 1), DT(2024, 1, 1), 365},
      {-1.25, 0.25, 1},
      {-1.75, 0.25, 0},
      {DT(1000, 1, 1), DT(8999, 12, 31), 2593223 + 328716},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.A) + " .. " + Show(c.B));
    EXPECT_EQ(DaysBetween(c.A, c.B), c.Days);
  }
}

// ---- The current moment --------------------------------------------------------------------

TEST(DateNow, NowDateAndTimeReadTheClock) {
  TVirtualClockScope clock(DT(2024, 3, 5, 23, 59, 59, 999));
  EXPECT_TRUE(SameMoment(Now(), DT(2024, 3, 5, 23, 59, 59, 999)));
  EXPECT_EQ(Date(), DT(2024, 3, 5));
  EXPECT_TRUE(SameMoment(Time(), EncodeTime(23, 59, 59, 999)));
  // Under the virtual clock this moves time from 23:59:59.999 to midnight of 2024-03-06, which the
  // next two checks expect.
  Sleep(1);
  EXPECT_EQ(Date(), DT(2024, 3, 6));
  EXPECT_EQ(Time(), 0);
}

// ---- Formatting ----------------------------------------------------------------------------

struct DateFormatCase {
  const char* Format;
  const char* Expected;
};

// Lets gtest name each parameterized case by its format string in its output.
void PrintTo(const DateFormatCase& c, std::ostream* os) { *os << '"' << c.Format << '"'; }

class FormatDateTimeTokens : public ::testing::TestWithParam<DateFormatCase> {};

TEST_P(FormatDateTimeTokens, OnATuesdayAfternoon) {
  const TDateTime v = DT(2024, 3, 5, 14, 7, 9, 45);
  // 2024-03-05 is a Tuesday, and default settings give the US-style patterns expected below.
  EXPECT_EQ(FormatDateTime(GetParam().Format, v, TFormatSettings::Default()), GetParam().Expected);
}

// Letters are read in any case. A single y still gives two digits. Letters that are not tokens and
// an unclosed quote's remainder are copied through. An am/pm marker keeps its own letter case,
// while ampm writes the locale's strings. The marker turns only the h before it into a 12-hour
// value.
INSTANTIATE_TEST_SUITE_P(
    Tokens, FormatDateTimeTokens,
    ::testing::Values(
        DateFormatCase{"d", "5"}, DateFormatCase{"dd", "05"}, DateFormatCase{"ddd", "Tue"}, DateFormatCase{"dddd", "Tuesday"},
        DateFormatCase{"ddddd", "3/5/2024"}, DateFormatCase{"dddddd", "Tuesday, March 5, 2024"}, DateFormatCase{"m", "3"},
        DateFormatCase{"mm", "03"}, DateFormatCase{"mmm", "Mar"}, DateFormatCase{"mmmm", "March"}, DateFormatCase{"yy", "24"},
        DateFormatCase{"yyyy", "2024"}, DateFormatCase{"h", "14"}, DateFormatCase{"hh", "14"}, DateFormatCase{"n", "7"},
        DateFormatCase{"nn", "07"}, DateFormatCase{"s", "9"}, DateFormatCase{"ss", "09"}, DateFormatCase{"z", "45"},
        DateFormatCase{"zzz", "045"}, DateFormatCase{"t", "2:07 PM"}, DateFormatCase{"tt", "2:07:09 PM"},
        DateFormatCase{"c", "3/5/2024 2:07:09 PM"}, DateFormatCase{"", "3/5/2024 2:07:09 PM"},
        // m after h or hh is the minute, also across separators and literals
        DateFormatCase{"hh:mm", "14:07"}, DateFormatCase{"h'h'm", "14h7"},
        DateFormatCase{"mm/dd hh:mm:ss", "03/05 14:07:09"},
        // any letter case
        DateFormatCase{"DD MMM YYYY HH:NN:SS.ZZZ", "05 Mar 2024 14:07:09.045"},
        DateFormatCase{"MMMM yyyy", "March 2024"}, DateFormatCase{"yyyymmddhhnnsszzz", "20240305140709045"},
        DateFormatCase{"Dddd", "Tuesday"},
        // markers
        DateFormatCase{"h:mm am/pm", "2:07 pm"}, DateFormatCase{"hh:nn AM/PM", "02:07 PM"},
        DateFormatCase{"h a/p", "2 p"}, DateFormatCase{"h A/P", "2 P"}, DateFormatCase{"h ampm", "2 PM"},
        DateFormatCase{"ampm h", "PM 14"},
        // literals
        DateFormatCase{"'Day' d", "Day 5"}, DateFormatCase{"\"mm\" mm", "mm 03"},
        DateFormatCase{"d 'of mmmm", "5 of mmmm"}, DateFormatCase{"d-m-y", "5-3-24"}, DateFormatCase{"x q", "x q"},
        DateFormatCase{"a", "a"},
        DateFormatCase{"\xd0\x94\xd0\xb5\xd0\xbd\xd1\x8c d", "\xd0\x94\xd0\xb5\xd0\xbd\xd1\x8c 5"}));

struct ClockFaceCase {
  Word Hour;
  const char* Expected;
};

TEST(FormatDateTime, TwelveHourClockAroundMidnightAndNoon) {
  const ClockFaceCase cases[] = {{0, "12:05 am"},  {1, "1:05 am"},  {11, "11:05 am"},
                                 {12, "12:05 pm"}, {13, "1:05 pm"}, {23, "11:05 pm"}};
  // Hour 0 shows as 12 am and hour 12 as 12 pm.
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime("h:nn am/pm", DT(2024, 1, 1, c.Hour, 5)), c.Expected);
  // An h after the marker's h keeps the 24-hour clock.
  EXPECT_EQ(FormatDateTime("h am/pm h", DT(2024, 1, 1, 15)), "3 pm 15");
}

TEST(FormatDateTime, SeparatorsAndNamesComeFromTheLocale) {
  TFormatSettings fs;
  fs.DateSeparator = U'.';
  fs.TimeSeparator = U'\u2236';  // a non-ASCII separator
  fs.ShortDateFormat = "dd/mm/yyyy";
  fs.LongTimeFormat = "hh:nn:ss";
  fs.LongMonthNames[2] = "\xd0\xbc\xd0\xb0\xd1\x80\xd1\x82";  // "март"
  const TDateTime v = DT(2024, 3, 5, 14, 7, 9);
  // '/' in a format is written as DateSeparator and ':' as TimeSeparator. "c" combines
  // ShortDateFormat and LongTimeFormat. LongMonthNames is zero-based, so index 2 is March.
  EXPECT_EQ(FormatDateTime("c", v, fs), "05.03.2024 14\u223607\u223609");
  EXPECT_EQ(FormatDateTime("mmmm", v, fs), "\xd0\xbc\xd0\xb0\xd1\x80\xd1\x82");
  EXPECT_EQ(DateToStr(v, fs), "05.03.2024");
  EXPECT_EQ(TimeToStr(v, fs), "14\u223607\u223609");
}

TEST(FormatDateTime, MidnightLeavesOutTheTimeOnlyInC) {
  const TFormatSettings fs;
  // Only "c" drops an exact midnight. One millisecond later the full time appears, and TimeToStr
  // always writes the time.
  EXPECT_EQ(DateTimeToStr(DT(2024, 3, 5), fs), "3/5/2024");
  EXPECT_EQ(DateTimeToStr(DT(2024, 3, 5, 0, 0, 0, 1), fs), "3/5/2024 12:00:00 AM");
  EXPECT_EQ(TimeToStr(DT(2024, 3, 5), fs), "12:00:00 AM");
  EXPECT_EQ(DateToStr(DT(2024, 3, 5, 18), fs), "3/5/2024");
}

TEST(FormatDateTime, DatesBefore1899AndAtTheCalendarsEdges) {
  EXPECT_EQ(Show(-1.25), "1899-12-29 06:00:00.000");
  EXPECT_EQ(Show(-328716), "1000-01-01 00:00:00.000");
  EXPECT_EQ(Show(2593223), "8999-12-31 00:00:00.000");
  EXPECT_EQ(FormatDateTime("yyyy yy", DT(5, 6, 7)), "0005 05");
  // Serial -693593 had DayOfWeek 2 in the calendar table, a Monday.
  EXPECT_EQ(FormatDateTime("dddd", DT(1, 1, 1)), "Monday");
}

TEST(FormatDateTime, ALocaleFormatThatNamesItselfStops) {
  TFormatSettings fs;
  fs.ShortDateFormat = "ddddd c";
  fs.LongTimeFormat = "tt";
  fs.ShortTimeFormat = "t";
  const TDateTime v = DT(2024, 3, 5, 14, 7);
  // References from a locale format back to its own pattern produce nothing instead of expanding
  // again. Only the literal spaces remain, three here, and "t" in "yyyy t" gives nothing.
  EXPECT_EQ(FormatDateTime("c", v, fs), "   ");
  EXPECT_EQ(FormatDateTime("yyyy t", v, fs), "2024 ");
}

TEST(FormatDateTime, UsesTheGlobalLocaleOfTheMoment) {
  TFormatSettingsGuard guard;
  FormatSettings.ShortDateFormat = "yyyy-mm-dd";
  FormatSettings.DateSeparator = U'-';
  // Calls without settings read the global FormatSettings at call time, so the change below shows
  // up at once. The '/' becomes '-'.
  EXPECT_EQ(DateToStr(DT(2024, 3, 5)), "2024-03-05");
  FormatSettings.ShortDateFormat = "d/m/yy";
  EXPECT_EQ(DateToStr(DT(2024, 3, 5)), "5-3-24");
}

// ---- Parsing -------------------------------------------------------------------------------

TFormatSettings Locale(const char* shortDate, Char dateSep, const char* longTime = "h:mm:ss AMPM",
                       Char timeSep = U':') {
  TFormatSettings fs;
  fs.ShortDateFormat = shortDate;
  fs.DateSeparator = dateSep;
  fs.LongTimeFormat = longTime;
  // The long time pattern defaults to a 12-hour form with AMPM.
  fs.TimeSeparator = timeSep;
  return fs;
}

struct DateParseCase {
  const char* ShortDate;
  Char Separator;
  const char* Text;
  // Zero can mark failure because no valid case parses to serial 0.
  TDateTime Expected;  // 0 = not a date
};

void PrintTo(const DateParseCase& c, std::ostream* os) { *os << c.ShortDate << " \"" << c.Text << '"'; }

class StrToDateCases : public ::testing::TestWithParam<DateParseCase> {};

TEST_P(StrToDateCases, InTheLocalesOrder) {
  // Fixes the current year that fills a missing year and centres the two-digit window.
  TVirtualClockScope clock(EncodeDateTime(2024, 6, 15, 12, 0, 0, 0));  // the current year is 2024
  const DateParseCase& c = GetParam();
  const TFormatSettings fs = Locale(c.ShortDate, c.Separator);
  TDateTime v = -7;
  // A failed parse must leave v at -7 and name the text in its message.
  if (c.Expected == 0) {
    EXPECT_FALSE(TryStrToDate(c.Text, v, fs));
    EXPECT_EQ(v, -7);
    try {
      StrToDate(c.Text, fs);
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + String(c.Text) + "' is not a valid date");
    }
  } else {
    ASSERT_TRUE(TryStrToDate(c.Text, v, fs));
    EXPECT_EQ(v, c.Expected) << Show(v);
  }
}

// Field order comes from ShortDateFormat, and spaces around parts are allowed. "3/5" takes the
// current year, giving 45356. The two-digit window for 2024 is 1974 to 2073, so "74" is 1974
// (27030) and "73" is 2073 (63190), while "0073" stays year 73. Month names match in any case,
// even under a numeric pattern.
INSTANTIATE_TEST_SUITE_P(
    Dates, StrToDateCases,
    ::testing::Values(
        DateParseCase{"M/d/yyyy", U'/', "3/5/2024", 45356},
        DateParseCase{"M/d/yyyy", U'/', " 03 / 05 / 2024 ", 45356},
        DateParseCase{"dd.MM.yyyy", U'.', "05.03.2024", 45356},
        DateParseCase{"yyyy-MM-dd", U'-', "2024-03-05", 45356}, DateParseCase{"M/d/yyyy", U'/', "3/5", 45356},
        DateParseCase{"dd.MM.yyyy", U'.', "5.3", 45356}, DateParseCase{"yyyy-MM-dd", U'-', "3-5", 45356},
        // one- and two-digit years fall in the window [current - 50, current + 50)
        DateParseCase{"M/d/yyyy", U'/', "3/5/24", 45356}, DateParseCase{"M/d/yyyy", U'/', "1/1/74", 27030},
        DateParseCase{"M/d/yyyy", U'/', "1/1/73", 63190}, DateParseCase{"M/d/yyyy", U'/', "1/1/0073", -667295},
        DateParseCase{"M/d/yyyy", U'/', "2/29/2024", 45351}, DateParseCase{"M/d/yyyy", U'/', "12/29/1899", -1},
        // month names
        DateParseCase{"dd-MMM-yyyy", U'-', "05-Mar-2024", 45356},
        DateParseCase{"dd MMM yyyy", U' ', "5 march 2024", 45356},
        DateParseCase{"M/d/yyyy", U'/', "Mar 5 2024", 45356},
        DateParseCase{"yyyy-MMM-dd", U'-', "2024-MAR-05", 45356}, DateParseCase{"M/d/yyyy", U'/', "March 5", 45356},
        // not dates
        DateParseCase{"M/d/yyyy", U'/', "2/30/2024", 0}, DateParseCase{"M/d/yyyy", U'/', "13/1/2024", 0},
        DateParseCase{"M/d/yyyy", U'/', "", 0}, DateParseCase{"M/d/yyyy", U'/', "abc", 0},
        DateParseCase{"M/d/yyyy", U'/', "1/2/3/4", 0}, DateParseCase{"M/d/yyyy", U'/', "3/5/2024x", 0},
        DateParseCase{"M/d/yyyy", U'/', "3-5-2024", 0}, DateParseCase{"M/d/yyyy", U'/', "5", 0},
        DateParseCase{"M/d/yyyy", U'/', "1/1/10000", 0}, DateParseCase{"M/d/yyyy", U'/', "1/1/0000", 0},
        DateParseCase{"M/d/yyyy", U'/', "99999999999999/1/1", 0}, DateParseCase{"M/d/yyyy", U'/', "Foo 5 2024", 0},
        DateParseCase{"M/d/yyyy", U'/', "Mar Apr 5", 0}, DateParseCase{"M/d/yyyy", U'/', "3/5/2024 10:00", 0}));

struct TimeParseCase {
  const char* Text;
  Integer MSecs;  // -1 = not a time
};

// "12:00 AM" is 0 and "12:00 PM" is noon. A marker may come first. A bare number needs a marker
// ("10 PM", not "10"). Seconds take at most three fraction digits, so ".5" is 500 ms and four
// digits fail.
TEST(StrToTime, HoursMinutesSecondsAndMarkers) {
  const TimeParseCase cases[] = {
      {"14:07", 50820000},
      {"2:07 PM", 50820000},
      {"2:07:09 pm", 50829000},
      {" 14:07:09.045 ", 50829045},
      {"14:07:09.5", 50829500},
      {"12:00 AM", 0},
      {"12:00 PM", 43200000},
      {"10 PM", 79200000},
      {"AM 9:30", 34200000},
      {"0:00", 0},
      {"23:59:59.999", MSecsPerDay - 1},
      {"25:00", -1},
      {"10", -1},
      {"13:00 PM", -1},
      {"10:60", -1},
      {"abc", -1},
      {"10:00 XM", -1},
      {"", -1},
      {"10:", -1},
      {"14:07:09.1234", -1},
      {"10:00 PM PM", -1},
  };
  const TFormatSettings fs;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    TDateTime v = -3;
    if (c.MSecs < 0) {
      EXPECT_FALSE(TryStrToTime(c.Text, v, fs));
      EXPECT_THROW(StrToTime(c.Text, fs), EConvertError);
    } else {
      ASSERT_TRUE(TryStrToTime(c.Text, v, fs));
      // For example, 14:07 is 50820000 / 86400000 of a day, about 0.588194.
      EXPECT_TRUE(SameMoment(v, static_cast<double>(c.MSecs) / MSecsPerDay));
    }
  }
}

// One space separates date and time, and either part may stand alone. "3/5/202414:07" has no
// separator and is refused.
TEST(StrToDateTime, DateTimeDateOnlyOrTimeOnly) {
  const TFormatSettings fs;
  EXPECT_TRUE(SameMoment(StrToDateTime("3/5/2024 14:07:09", fs), DT(2024, 3, 5, 14, 7, 9)));
  EXPECT_TRUE(SameMoment(StrToDateTime("3/5/2024", fs), DT(2024, 3, 5)));
  EXPECT_TRUE(SameMoment(StrToDateTime("2:07 PM", fs), EncodeTime(14, 7, 0, 0)));
  EXPECT_TRUE(SameMoment(StrToDateTime("1/1/1850 6:00 AM", fs), DT(1850, 1, 1, 6)));
  EXPECT_THROW(StrToDateTime("3/5/202414:07", fs), EConvertError);
  try {
    StrToDateTime("3/5/2024 25:00", fs);
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'3/5/2024 25:00' is not a valid date and time");
  }
  EXPECT_EQ(StrToDateTimeDef("nonsense", 42.5), 42.5);
}

TEST(StrToDateTime, ReadsTheGlobalLocaleByDefault) {
  TFormatSettingsGuard guard;
  FormatSettings.ShortDateFormat = "dd.MM.yyyy";
  FormatSettings.DateSeparator = U'.';
  EXPECT_EQ(StrToDate("05.03.2024"), 45356);
  // The dotted locale refuses the US text, so the default is returned.
  EXPECT_EQ(StrToDateDef("3/5/2024", -1), -1);
}

TEST(StrToDateTime, ReadsBackWhatDateTimeToStrWrites) {
  const TFormatSettings locales[] = {
      TFormatSettings(),
      Locale("dd.MM.yyyy", U'.', "HH:nn:ss"),
      Locale("yyyy-MM-dd", U'-', "hh.nn.ss", U'.'),
      Locale("dd-MMM-yyyy", U'-', "h:nn:ss am/pm"),
      Locale("d MMMM yyyy", U' ', "hh:nn:ss"),
  };
  const TDateTime values[] = {DT(2024, 3, 5, 14, 7, 9),   DT(2024, 3, 5),     DT(1850, 12, 31, 23, 59, 59),
                              DT(1899, 12, 30, 0, 0, 1),  DT(1000, 1, 1, 12), DT(8999, 12, 31, 0, 30),
                              DT(2000, 2, 29, 11, 59, 59)};
  // Each of the five locales with each of the seven values. These include exact midnight, which
  // DateTimeToStr writes without a time, and a locale using '.' as its time separator.
  for (const auto& fs : locales)
    for (TDateTime v : values) {
      const String text = DateTimeToStr(v, fs);
      SCOPED_TRACE(text);
      TDateTime back;
      ASSERT_TRUE(TryStrToDateTime(text, back, fs));
      EXPECT_TRUE(SameMoment(back, v));
      EXPECT_TRUE(SameMoment(StrToDate(DateToStr(v, fs), fs), DateOf(v)));
      EXPECT_TRUE(SameMoment(StrToTime(TimeToStr(v, fs), fs), TimeOf(v)));
    }
}

}  // namespace
