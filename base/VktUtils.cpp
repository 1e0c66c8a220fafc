/*
 * Rounds date-time values down to the start of a minute slot, hour, quarter, semester, decade or
 * century, and finds the last millisecond of quarters, semesters, decades and centuries. It also
 * puts a new year or month into a value while clamping the day, and formats values with the short
 * time or short date-and-time formats. All period bounds go through FirstMoment and LastMoment,
 * and the minute slots go through StartOfMinuteSlot.
 */
#include "base/VktUtils.h"

namespace VktUtils {

namespace {

// The value's date and hour with the minute cut down to a multiple of `slot`.
TDateTime StartOfMinuteSlot(TDateTime value, Word slot) {
  // Integer division cuts the minute down: minute 47 with slot 15 gives 47/15*15 = 45, seconds and
  // milliseconds become 0, and the date and hour are kept.
  return RecodeTime(value, RecodeLeaveFieldAsIs, static_cast<Word>(MinuteOf(value) / slot * slot), 0, 0);
}

constexpr Word kLastHour = 23, kLastMinute = 59, kLastSecond = 59, kLastMSec = 999;

TDateTime FirstMoment(Word year, Word month) { return EncodeDate(year, month, 1); }

// Gives 23:59:59.999 on the month's last day, so an end bound still includes values in its final
// second.
TDateTime LastMoment(Word year, Word month) {
  return EncodeDateTime(year, month, DaysInAMonth(year, month), kLastHour, kLastMinute, kLastSecond,
                        kLastMSec);
}

// Month 1 of the value's period of `months` months (3 for quarters, 6 for semesters).
Word FirstMonthOfPeriod(TDateTime value, Word months) {
  // Month 8 with months 3 gives (8-1)/3*3+1 = 7, the quarter that starts in month 7; month 5 with
  // months 6 gives (5-1)/6*6+1 = 1.
  return static_cast<Word>((MonthOf(value) - 1) / months * months + 1);
}

// The value's date with a new year and month, the day cut to that month's length.
void ReplaceYearMonth(TDateTime& dateTime, Word year, Word month) {
  Word y, m, d, h, n, s, ms;
  DecodeDateTime(dateTime, y, m, d, h, n, s, ms);
  const Word last = DaysInAMonth(year, month);
  // Day 31 moved into a 30-day month becomes 30; the time of day is kept.
  dateTime = EncodeDateTime(year, month, d < last ? d : last, h, n, s, ms);
}

}  // namespace

// Keeps the date, hour and minute and zeroes the seconds and milliseconds.
TDateTime StartOfTheMinute(TDateTime value) {
  return RecodeTime(value, RecodeLeaveFieldAsIs, RecodeLeaveFieldAsIs, 0, 0);
}
TDateTime StartOfThe10Mins(TDateTime value) { return StartOfMinuteSlot(value, 10); }
TDateTime StartOfThe15Mins(TDateTime value) { return StartOfMinuteSlot(value, 15); }
TDateTime StartOfThe20Mins(TDateTime value) { return StartOfMinuteSlot(value, 20); }
TDateTime StartOfThe30Mins(TDateTime value) { return StartOfMinuteSlot(value, 30); }
TDateTime StartOfTheHour(TDateTime value) { return RecodeTime(value, RecodeLeaveFieldAsIs, 0, 0, 0); }

TDateTime StartOfTheQuarter(TDateTime value) {
  return FirstMoment(YearOf(value), FirstMonthOfPeriod(value, 3));
}
TDateTime EndOfTheQuarter(TDateTime value) {
  // The quarter's last month is its first month plus 2; the semester's below is its first plus 5.
  return LastMoment(YearOf(value), static_cast<Word>(FirstMonthOfPeriod(value, 3) + 2));
}
TDateTime StartOfTheSemester(TDateTime value) {
  return FirstMoment(YearOf(value), FirstMonthOfPeriod(value, 6));
}
TDateTime EndOfTheSemester(TDateTime value) {
  return LastMoment(YearOf(value), static_cast<Word>(FirstMonthOfPeriod(value, 6) + 5));
}

// Integer division on the year: a year ending in 7 gives the one ending in 0, and CenturyOf
// likewise drops the last two digits.
Word DecadeOf(TDateTime value) { return static_cast<Word>(YearOf(value) / 10 * 10); }
Word CenturyOf(TDateTime value) { return static_cast<Word>(YearOf(value) / 100 * 100); }

TDateTime StartOfTheDecade(TDateTime value) { return FirstMoment(DecadeOf(value), 1); }
TDateTime EndOfTheDecade(TDateTime value) { return LastMoment(static_cast<Word>(DecadeOf(value) + 9), 12); }
TDateTime StartOfTheCentury(TDateTime value) { return FirstMoment(CenturyOf(value), 1); }
TDateTime EndOfTheCentury(TDateTime value) {
  return LastMoment(static_cast<Word>(CenturyOf(value) + 99), 12);
}

void ReplaceMonth(TDateTime& dateTime, TDateTime newDate) {
  // Takes both the year and the month from newDate and keeps dateTime's day, clamped, and its
  // time.
  ReplaceYearMonth(dateTime, YearOf(newDate), MonthOf(newDate));
}

void ReplaceYear(TDateTime& dateTime, TDateTime newDate) {
  // Keeps dateTime's own month and takes only newDate's year, so day 29 of month 2 moved into a
  // non-leap year becomes 28.
  ReplaceYearMonth(dateTime, YearOf(newDate), MonthOf(dateTime));
}

String ShortTimeToStr(TDateTime value, const TFormatSettings& fs) {
  return FormatDateTime(fs.ShortTimeFormat, value, fs);
}
// Uses the process-wide FormatSettings.
String ShortTimeToStr(TDateTime value) { return ShortTimeToStr(value, FormatSettings); }

String ShortDateTimeToStr(TDateTime value, const TFormatSettings& fs) {
  // Formats the date part, one space, then the time part, both taken from fs.
  return FormatDateTime(fs.ShortDateFormat + " " + fs.ShortTimeFormat, value, fs);
}
String ShortDateTimeToStr(TDateTime value) { return ShortDateTimeToStr(value, FormatSettings); }

}  // namespace VktUtils
