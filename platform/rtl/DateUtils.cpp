// Calendar arithmetic on TDateTime. Formatting and parsing live in DateFormatting.cpp and
// DateParsing.cpp.
#include "platform/rtl/DateUtils.h"

#include <cmath>
#include <cstdio>

#include "platform/rtl/Clock.h"

namespace vcl {

namespace {

// Serial day numbers bound the supported range. DayOfWeek treats serial 0 as 1899-12-30.
constexpr Int64 kMinDay = -693593;  // 0001-01-01
constexpr Int64 kMaxDay = 2958465;  // 9999-12-31
constexpr Int64 kMSecsPerDay = MSecsPerDay;
// Shifts between serials and the days-since-1970 count used by DaysFromCivil and CivilFromDays.
constexpr Int64 kUnixEpochSerial = 25569;  // 1970-01-01

// A decoded moment: the day (its serial number) and the milliseconds since its midnight.
struct TMoment {
  Int64 Day;
  Int64 MSec;
  // Milliseconds on one continuous scale, so ordering and shifts need no special case for negative
  // serials: day -1 at 06:00 is -86400000 + 21600000.
  Int64 Linear() const { return Day * kMSecsPerDay + MSec; }
};

struct TCivil {
  Int64 Year;
  unsigned Month;
  unsigned Day;
};

[[noreturn]] void RaiseRange(const char* what) {
  throw EConvertError(String(what) + ": date-time outside 0001-01-01 .. 9999-12-31");
}

String NumberText(double v) {
  char buf[40];
  // %.17g prints enough digits to show the exact double in the error text.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// Days since 1970-01-01 of a proleptic Gregorian date (any year).
Int64 DaysFromCivil(Int64 y, unsigned m, unsigned d) {
  // The year is counted from 1 March, so the leap day falls at its end and January and February
  // belong to the year before.
  y -= m <= 2 ? 1 : 0;
  // Floor division into 400-year eras of 146097 days, which also works for years before 0.
  const Int64 era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: March is 0, and January is (153 * 10 + 2) / 5 = 306.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Worked example for 1970-01-01: y is 1969, era 4, yoe 369, doy 306, doe 135080; then 4 * 146097
  // + 135080 - 719468 = 0.
  return era * 146097 + static_cast<Int64>(doe) - 719468;
}

TCivil CivilFromDays(Int64 z) {
  // Inverts DaysFromCivil: era, day of era, year of era, March-based day and month. For day 0: era
  // 4, doe 135080, yoe 369, doy 306, mp 10, giving 1970-01-01.
  z += 719468;
  const Int64 era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // Months 1 and 2 add one year, because the computed year began in March.
  return TCivil{static_cast<Int64>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

Int64 SerialOf(Int64 year, unsigned month, unsigned day) {
  return DaysFromCivil(year, month, day) + kUnixEpochSerial;
}

TCivil CivilOf(Int64 serial) { return CivilFromDays(serial - kUnixEpochSerial); }

bool ValidDate(Int64 year, Int64 month, Int64 day) {
  // The && short-circuit hands DaysInAMonth only a checked year and month, so it does not throw
  // here.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInAMonth(static_cast<Word>(year), static_cast<Word>(month));
}

bool ValidTime(Int64 hour, Int64 min, Int64 sec, Int64 msec) {
  return hour >= 0 && hour < 24 && min >= 0 && min < 60 && sec >= 0 && sec < 60 && msec >= 0 && msec < 1000;
}

// Rounds to the nearest millisecond; a time that rounds up to 24:00 moves to the next day
// (at the very last day of the range it stays at 23:59:59.999).
TMoment Decode(TDateTime value) {
  // The negated test also rejects NaN, which fails every comparison. The bounds admit every
  // fraction of the first and last day.
  if (!(value > static_cast<double>(kMinDay - 1) && value < static_cast<double>(kMaxDay + 1)))
    throw EConvertError("Invalid date-time value: " + NumberText(value));
  const double dayPart = std::trunc(value);
  TMoment m{static_cast<Int64>(dayPart),
            static_cast<Int64>(std::round(std::fabs(value - dayPart) * kMSecsPerDay))};
  // 0.9999999999 rounds to 86400000 ms and becomes day 1 at 00:00.
  if (m.MSec >= kMSecsPerDay) {
    if (m.Day < kMaxDay) {
      ++m.Day;
      m.MSec = 0;
    } else {
      m.MSec = kMSecsPerDay - 1;
    }
  }
  return m;
}

// Inverts Decode: for negative days the fraction is subtracted, so Compose(-1, 6 hours) is -1.25.
// A day outside the range raises the range error under `what`.
TDateTime Compose(Int64 day, Int64 msec, const char* what) {
  if (day < kMinDay || day > kMaxDay) RaiseRange(what);
  const double time = static_cast<double>(msec) / kMSecsPerDay;
  const auto date = static_cast<double>(day);
  return day >= 0 ? date + time : date - time;
}

Int64 FloorDiv(Int64 a, Int64 b) {
  // Rounds toward negative infinity, unlike /. FloorDiv(-1, 86400000) is -1, so FromLinear puts
  // one millisecond before day 0 on day -1 at 23:59:59.999.
  Int64 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

TDateTime FromLinear(Int64 linear, const char* what) {
  const Int64 day = FloorDiv(linear, kMSecsPerDay);
  return Compose(day, linear - day * kMSecsPerDay, what);
}

// Moves a value by a signed count of units of unitMSecs milliseconds, without overflow.
TDateTime Shift(TDateTime value, Int64 count, Int64 unitMSecs, const char* what) {
  Int64 delta = 0;
  Int64 linear = 0;
  // An overflow of count * unitMSecs, or of the sum, becomes the same range error as a result past
  // 9999-12-31.
  if (__builtin_mul_overflow(count, unitMSecs, &delta) ||
      __builtin_add_overflow(Decode(value).Linear(), delta, &linear))
    RaiseRange(what);
  return FromLinear(linear, what);
}

TDateTime EncodeChecked(Int64 year, Int64 month, Int64 day, Int64 msec, const char* what) {
  // Checks the calendar date itself; Compose then checks the serial range.
  if (!ValidDate(year, month, day))
    throw EConvertError(String(what) + ": invalid date " + std::to_string(year) + "-" +
                        std::to_string(month) + "-" + std::to_string(day));
  return Compose(SerialOf(year, static_cast<unsigned>(month), static_cast<unsigned>(day)), msec, what);
}

// Moves by whole months, cutting the day to the target month's length.
TDateTime ShiftMonths(TDateTime value, Int64 months, const char* what) {
  const TMoment m = Decode(value);
  const TCivil c = CivilOf(m.Day);
  // Months are counted from year 0, so 2024-01 is 2024 * 12 + 0. FloorDiv keeps negative shifts
  // correct. 2024-01-31 plus one month is 2024-02, cut to day 29.
  const Int64 index = c.Year * 12 + (c.Month - 1) + months;
  const Int64 year = FloorDiv(index, 12);
  const auto month = static_cast<unsigned>(index - year * 12 + 1);
  // Checked before the Word casts and DaysInAMonth, so results out of range give the range error.
  // The time of day is kept.
  if (year < 1 || year > 9999) RaiseRange(what);
  const unsigned last = DaysInAMonth(static_cast<Word>(year), static_cast<Word>(month));
  return Compose(SerialOf(year, month, c.Day < last ? c.Day : last), m.MSec, what);
}

// 23:59:59.999, the last millisecond of a day, used by the End routines.
constexpr Int64 kLastMSec = kMSecsPerDay - 1;

}  // namespace

// ---- Encoding and decoding -------------------------------------------------------------------

bool IsLeapYear(Word year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

Word DaysInAMonth(Word year, Word month) {
  static constexpr Word kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Raises EConvertError out of range, while IsLeapYear accepts any Word.
  if (year < 1 || year > 9999 || month < 1 || month > 12)
    throw EConvertError("DaysInAMonth: invalid year " + std::to_string(year) + " or month " +
                        std::to_string(month));
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

Word DaysInMonth(TDateTime value) {
  const TCivil c = CivilOf(Decode(value).Day);
  return DaysInAMonth(static_cast<Word>(c.Year), static_cast<Word>(c.Month));
}

Word DaysInAYear(Word year) {
  if (year < 1 || year > 9999) throw EConvertError("DaysInAYear: invalid year " + std::to_string(year));
  return IsLeapYear(year) ? 366 : 365;
}

bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date) {
  if (!ValidDate(year, month, day)) return false;
  // The result is a whole serial, with no time part.
  date = static_cast<double>(SerialOf(year, month, day));
  return true;
}

bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time) {
  if (!ValidTime(hour, min, sec, msec)) return false;
  // Word arithmetic is promoted to int; the largest value, 86399999, fits.
  time = static_cast<double>(((hour * 60 + min) * 60 + sec) * 1000 + msec) / kMSecsPerDay;
  return true;
}

bool TryEncodeDateTime(Word year, Word month, Word day, Word hour, Word min, Word sec, Word msec,
                       TDateTime& value) {
  if (!ValidDate(year, month, day) || !ValidTime(hour, min, sec, msec)) return false;
  // The validation keeps the serial within range, so Compose does not throw here.
  value = Compose(SerialOf(year, month, day), ((hour * 60 + min) * 60 + sec) * 1000 + msec, "");
  return true;
}

TDateTime EncodeDate(Word year, Word month, Word day) {
  TDateTime result;
  if (!TryEncodeDate(year, month, day, result))
    throw EConvertError("Invalid argument to date encode: " + std::to_string(year) + "-" +
                        std::to_string(month) + "-" + std::to_string(day));
  return result;
}

TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec) {
  TDateTime result;
  if (!TryEncodeTime(hour, min, sec, msec, result))
    throw EConvertError("Invalid argument to time encode: " + std::to_string(hour) + ":" +
                        std::to_string(min) + ":" + std::to_string(sec) + "." + std::to_string(msec));
  return result;
}

TDateTime EncodeDateTime(Word year, Word month, Word day, Word hour, Word min, Word sec, Word msec) {
  const TDateTime date = EncodeDate(year, month, day);
  const TDateTime time = EncodeTime(hour, min, sec, msec);
  // As in Compose, the time is subtracted for a negative date.
  return date >= 0 ? date + time : date - time;
}

void DecodeDate(TDateTime value, Word& year, Word& month, Word& day) {
  const TCivil c = CivilOf(Decode(value).Day);
  year = static_cast<Word>(c.Year);
  month = static_cast<Word>(c.Month);
  day = static_cast<Word>(c.Day);
}

void DecodeTime(TDateTime value, Word& hour, Word& min, Word& sec, Word& msec) {
  Int64 ms = Decode(value).MSec;
  msec = static_cast<Word>(ms % 1000);
  ms /= 1000;
  sec = static_cast<Word>(ms % 60);
  ms /= 60;
  min = static_cast<Word>(ms % 60);
  hour = static_cast<Word>(ms / 60);
}

void DecodeDateTime(TDateTime value, Word& year, Word& month, Word& day, Word& hour, Word& min, Word& sec,
                    Word& msec) {
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, min, sec, msec);
}

// ---- Parts -----------------------------------------------------------------------------------

Word DayOfWeek(TDateTime value) {
  // Day 0 (1899-12-30) was a Saturday.
  return static_cast<Word>(((Decode(value).Day - 1) % 7 + 7) % 7 + 1);
}

Word DayOfTheWeek(TDateTime value) {
  const Word d = DayOfWeek(value);
  // DayOfWeek counts Sunday 1 to Saturday 7; serial 0, a Saturday, gives ((-1 % 7) + 7) % 7 + 1 =
  // 7. This maps that count to Monday 1 through Sunday 7.
  return d == 1 ? 7 : d - 1;
}

Word DayOf(TDateTime value) { return static_cast<Word>(CivilOf(Decode(value).Day).Day); }
Word MonthOf(TDateTime value) { return static_cast<Word>(CivilOf(Decode(value).Day).Month); }
Word YearOf(TDateTime value) { return static_cast<Word>(CivilOf(Decode(value).Day).Year); }
Word HourOf(TDateTime value) { return static_cast<Word>(Decode(value).MSec / 3600000); }
Word MinuteOf(TDateTime value) { return static_cast<Word>(Decode(value).MSec / 60000 % 60); }
Word SecondOf(TDateTime value) { return static_cast<Word>(Decode(value).MSec / 1000 % 60); }
Word MilliSecondOf(TDateTime value) { return static_cast<Word>(Decode(value).MSec % 1000); }

Word WeekOfTheYear(TDateTime value, Word& year) {
  // The ISO week belongs to the year of its Thursday.
  const Int64 day = Decode(value).Day;
  const Int64 isoWeekDay = DayOfTheWeek(static_cast<double>(day));
  // 2021-01-01 is a Friday (5), so its Thursday is 2020-12-31, which is 365 days after 2020-01-01:
  // week 365 / 7 + 1 = 53 of 2020, returned through year.
  const Int64 thursday = day - isoWeekDay + 4;
  const TCivil c = CivilOf(thursday);
  year = static_cast<Word>(c.Year);
  return static_cast<Word>((thursday - SerialOf(c.Year, 1, 1)) / 7 + 1);
}

Word WeekOfTheYear(TDateTime value) {
  Word year;
  return WeekOfTheYear(value, year);
}

TDateTime DateOf(TDateTime value) { return static_cast<double>(Decode(value).Day); }

// Always from 0 up to below 1, even for negative dates, because Decode keeps MSec non-negative.
TDateTime TimeOf(TDateTime value) { return static_cast<double>(Decode(value).MSec) / kMSecsPerDay; }

// ---- Arithmetic ------------------------------------------------------------------------------

TDateTime IncDay(TDateTime value, Integer days) { return Shift(value, days, kMSecsPerDay, "IncDay"); }
// Each unit is a fixed count of milliseconds, so shifts are exact to the millisecond and cross day
// boundaries freely. The name goes into any range error.
TDateTime IncWeek(TDateTime value, Integer weeks) { return Shift(value, weeks, 7 * kMSecsPerDay, "IncWeek"); }
TDateTime IncHour(TDateTime value, Int64 hours) { return Shift(value, hours, 3600000, "IncHour"); }
TDateTime IncMinute(TDateTime value, Int64 minutes) { return Shift(value, minutes, 60000, "IncMinute"); }
TDateTime IncSecond(TDateTime value, Int64 seconds) { return Shift(value, seconds, 1000, "IncSecond"); }
TDateTime IncMilliSecond(TDateTime value, Int64 msecs) { return Shift(value, msecs, 1, "IncMilliSecond"); }
TDateTime IncMonth(TDateTime value, Integer months) { return ShiftMonths(value, months, "IncMonth"); }
TDateTime IncYear(TDateTime value, Integer years) {
  // Multiplied in Int64, so a large Integer count cannot overflow before the range check. 29
  // February plus one year becomes 28 February.
  return ShiftMonths(value, static_cast<Int64>(years) * 12, "IncYear");
}

TDateTime RecodeDateTime(TDateTime value, Word year, Word month, Word day, Word hour, Word min, Word sec,
                         Word msec) {
  Word y, mo, d, h, mi, s, ms;
  DecodeDateTime(value, y, mo, d, h, mi, s, ms);
  // A field equal to RecodeLeaveFieldAsIs keeps its decoded value.
  auto pick = [](Word given, Word current) { return given == RecodeLeaveFieldAsIs ? current : given; };
  y = pick(year, y);
  mo = pick(month, mo);
  d = pick(day, d);
  h = pick(hour, h);
  mi = pick(min, mi);
  s = pick(sec, s);
  ms = pick(msec, ms);
  TDateTime result;
  // The fields are validated together, so recoding day 31 into April throws. So does moving 29
  // February into a non-leap year.
  if (!TryEncodeDateTime(y, mo, d, h, mi, s, ms, result))
    throw EConvertError("Invalid argument to recode a date-time: " + std::to_string(y) + "-" +
                        std::to_string(mo) + "-" + std::to_string(d) + " " + std::to_string(h) + ":" +
                        std::to_string(mi) + ":" + std::to_string(s) + "." + std::to_string(ms));
  return result;
}

namespace {
constexpr Word kKeep = RecodeLeaveFieldAsIs;
}

TDateTime RecodeYear(TDateTime value, Word year) {
  return RecodeDateTime(value, year, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
}
TDateTime RecodeMonth(TDateTime value, Word month) {
  return RecodeDateTime(value, kKeep, month, kKeep, kKeep, kKeep, kKeep, kKeep);
}
TDateTime RecodeDay(TDateTime value, Word day) {
  return RecodeDateTime(value, kKeep, kKeep, day, kKeep, kKeep, kKeep, kKeep);
}
TDateTime RecodeHour(TDateTime value, Word hour) {
  return RecodeDateTime(value, kKeep, kKeep, kKeep, hour, kKeep, kKeep, kKeep);
}
TDateTime RecodeMinute(TDateTime value, Word minute) {
  return RecodeDateTime(value, kKeep, kKeep, kKeep, kKeep, minute, kKeep, kKeep);
}
TDateTime RecodeSecond(TDateTime value, Word second) {
  return RecodeDateTime(value, kKeep, kKeep, kKeep, kKeep, kKeep, second, kKeep);
}
TDateTime RecodeMilliSecond(TDateTime value, Word msec) {
  return RecodeDateTime(value, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, msec);
}
TDateTime RecodeDate(TDateTime value, Word year, Word month, Word day) {
  return RecodeDateTime(value, year, month, day, kKeep, kKeep, kKeep, kKeep);
}
TDateTime RecodeTime(TDateTime value, Word hour, Word min, Word sec, Word msec) {
  return RecodeDateTime(value, kKeep, kKeep, kKeep, hour, min, sec, msec);
}

// ---- Periods ---------------------------------------------------------------------------------

TDateTime StartOfTheDay(TDateTime value) { return Compose(Decode(value).Day, 0, "StartOfTheDay"); }
TDateTime EndOfTheDay(TDateTime value) { return Compose(Decode(value).Day, kLastMSec, "EndOfTheDay"); }

TDateTime StartOfTheWeek(TDateTime value) {
  const Int64 day = Decode(value).Day;
  // Monday 00:00 of the value's week; EndOfTheWeek gives Sunday 23:59:59.999. Compose raises the
  // range error if that day leaves the range.
  return Compose(day - DayOfTheWeek(static_cast<double>(day)) + 1, 0, "StartOfTheWeek");
}

TDateTime EndOfTheWeek(TDateTime value) {
  const Int64 day = Decode(value).Day;
  return Compose(day - DayOfTheWeek(static_cast<double>(day)) + 7, kLastMSec, "EndOfTheWeek");
}

TDateTime StartOfTheMonth(TDateTime value) {
  const TCivil c = CivilOf(Decode(value).Day);
  return EncodeChecked(c.Year, c.Month, 1, 0, "StartOfTheMonth");
}

TDateTime EndOfTheMonth(TDateTime value) {
  const TCivil c = CivilOf(Decode(value).Day);
  return EncodeChecked(c.Year, c.Month, DaysInAMonth(static_cast<Word>(c.Year), static_cast<Word>(c.Month)),
                       kLastMSec, "EndOfTheMonth");
}

TDateTime StartOfTheYear(TDateTime value) {
  return EncodeChecked(CivilOf(Decode(value).Day).Year, 1, 1, 0, "StartOfTheYear");
}

TDateTime EndOfTheYear(TDateTime value) {
  return EncodeChecked(CivilOf(Decode(value).Day).Year, 12, 31, kLastMSec, "EndOfTheYear");
}

// ---- Comparison ------------------------------------------------------------------------------

Integer DaysBetween(TDateTime a, TDateTime b) {
  const Int64 la = Decode(a).Linear();
  const Int64 lb = Decode(b).Linear();
  // The absolute difference in milliseconds, truncated to whole days: values 1.9 days apart give
  // 1.
  return static_cast<Integer>((la > lb ? la - lb : lb - la) / kMSecsPerDay);
}

bool SameDate(TDateTime a, TDateTime b) { return Decode(a).Day == Decode(b).Day; }

// Compares after rounding to milliseconds, so values less than half a millisecond apart can be
// equal.
bool SameDateTime(TDateTime a, TDateTime b) { return Decode(a).Linear() == Decode(b).Linear(); }

namespace {
Integer Sign(Int64 a, Int64 b) { return a < b ? -1 : (a > b ? 1 : 0); }
}  // namespace

Integer CompareDateTime(TDateTime a, TDateTime b) { return Sign(Decode(a).Linear(), Decode(b).Linear()); }
Integer CompareDate(TDateTime a, TDateTime b) { return Sign(Decode(a).Day, Decode(b).Day); }
// Compares only the time of day and ignores the date.
Integer CompareTime(TDateTime a, TDateTime b) { return Sign(Decode(a).MSec, Decode(b).MSec); }

// ---- The current moment ----------------------------------------------------------------------

TDateTime Now() { return TClock::Now(); }
// Date gives today at 00:00; Time gives the current time of day on day 0.
TDateTime Date() { return DateOf(TClock::Now()); }
TDateTime Time() { return TimeOf(TClock::Now()); }

}  // namespace vcl
