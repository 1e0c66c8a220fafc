// Date and time routines on TDateTime: days since 1899-12-30, the time of day in the fraction.
//
// Values before 1899-12-30 are negative: the integer part is the day and the fraction's
// absolute value the time of day (-1.25 is 1899-12-29 06:00). Every routine decodes a value
// once, rounded to the nearest millisecond, so the date and the time of day always agree
// (a value a hair below midnight is midnight of the next day, never "24:00" of the day before).
// Valid dates run from 0001-01-01 to 9999-12-31; decoding anything else (or NaN) raises
// EConvertError.
#pragma once
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Types.h"

namespace vcl {

inline constexpr Word HoursPerDay = 24;
inline constexpr Word MinsPerHour = 60;
inline constexpr Word SecsPerMin = 60;
inline constexpr Word MSecsPerSec = 1000;
inline constexpr Integer MinsPerDay = 24 * 60;
inline constexpr Integer SecsPerDay = MinsPerDay * 60;
inline constexpr Integer MSecsPerDay = SecsPerDay * 1000;
inline constexpr Word DaysPerWeek = 7;
inline constexpr Word MonthsPerYear = 12;

// 0001-01-01 and 9999-12-31 23:59:59.999.
inline constexpr TDateTime MinDateTime = -693593.0;
inline constexpr TDateTime MaxDateTime = 2958465.99999999;

// Passed to RecodeTime and RecodeDateTime for a part that stays as it is.
inline constexpr Word RecodeLeaveFieldAsIs = 65535;

// ---- Encoding and decoding -------------------------------------------------------------------

bool IsLeapYear(Word year);
// Days of a month of a year (raises EConvertError for a month outside 1..12 or a bad year).
Word DaysInAMonth(Word year, Word month);
Word DaysInMonth(TDateTime value);
Word DaysInAYear(Word year);

bool TryEncodeDate(Word year, Word month, Word day, TDateTime& date);
bool TryEncodeTime(Word hour, Word min, Word sec, Word msec, TDateTime& time);
bool TryEncodeDateTime(Word year, Word month, Word day, Word hour, Word min, Word sec, Word msec,
                       TDateTime& value);
// Raise EConvertError naming the bad arguments.
TDateTime EncodeDate(Word year, Word month, Word day);
TDateTime EncodeTime(Word hour, Word min, Word sec, Word msec);
TDateTime EncodeDateTime(Word year, Word month, Word day, Word hour, Word min, Word sec, Word msec);

void DecodeDate(TDateTime value, Word& year, Word& month, Word& day);
void DecodeTime(TDateTime value, Word& hour, Word& min, Word& sec, Word& msec);
void DecodeDateTime(TDateTime value, Word& year, Word& month, Word& day, Word& hour, Word& min, Word& sec,
                    Word& msec);

// ---- Parts -----------------------------------------------------------------------------------

Word DayOfWeek(TDateTime value);     // 1 = Sunday ... 7 = Saturday
Word DayOfTheWeek(TDateTime value);  // ISO: 1 = Monday ... 7 = Sunday
Word DayOf(TDateTime value);
Word MonthOf(TDateTime value);
Word YearOf(TDateTime value);
Word HourOf(TDateTime value);
Word MinuteOf(TDateTime value);
Word SecondOf(TDateTime value);
Word MilliSecondOf(TDateTime value);
// ISO 8601 week (weeks start on Monday; week 1 holds the year's first Thursday). The second
// form also gives the year the week belongs to (29 December 2025 is in week 1 of 2026).
Word WeekOfTheYear(TDateTime value);
Word WeekOfTheYear(TDateTime value, Word& year);

TDateTime DateOf(TDateTime value);  // midnight of the value's day
TDateTime TimeOf(TDateTime value);  // the time of day, in [0, 1)

// ---- Arithmetic ------------------------------------------------------------------------------
// Results outside 0001-01-01 .. 9999-12-31 raise EConvertError.

TDateTime IncDay(TDateTime value, Integer days = 1);
TDateTime IncWeek(TDateTime value, Integer weeks = 1);
TDateTime IncHour(TDateTime value, Int64 hours = 1);
TDateTime IncMinute(TDateTime value, Int64 minutes = 1);
TDateTime IncSecond(TDateTime value, Int64 seconds = 1);
TDateTime IncMilliSecond(TDateTime value, Int64 msecs = 1);
// Move by whole months or years, cutting the day to the target month's length (31 January + 1
// month is 28 or 29 February) and keeping the time of day.
TDateTime IncMonth(TDateTime value, Integer months = 1);
TDateTime IncYear(TDateTime value, Integer years = 1);

// Replace one part; an impossible result (RecodeMonth of 31 January to 2) raises EConvertError.
TDateTime RecodeYear(TDateTime value, Word year);
TDateTime RecodeMonth(TDateTime value, Word month);
TDateTime RecodeDay(TDateTime value, Word day);
TDateTime RecodeHour(TDateTime value, Word hour);
TDateTime RecodeMinute(TDateTime value, Word minute);
TDateTime RecodeSecond(TDateTime value, Word second);
TDateTime RecodeMilliSecond(TDateTime value, Word msec);
TDateTime RecodeDate(TDateTime value, Word year, Word month, Word day);
// Any part given as RecodeLeaveFieldAsIs keeps its value.
TDateTime RecodeTime(TDateTime value, Word hour, Word min, Word sec, Word msec);
TDateTime RecodeDateTime(TDateTime value, Word year, Word month, Word day, Word hour, Word min, Word sec,
                         Word msec);

// ---- Periods (the end routines give 23:59:59.999 of the period's last day) -------------------

TDateTime StartOfTheDay(TDateTime value);
TDateTime EndOfTheDay(TDateTime value);
// Weeks start on Monday, whatever the locale.
TDateTime StartOfTheWeek(TDateTime value);
TDateTime EndOfTheWeek(TDateTime value);
TDateTime StartOfTheMonth(TDateTime value);
TDateTime EndOfTheMonth(TDateTime value);
TDateTime StartOfTheYear(TDateTime value);
TDateTime EndOfTheYear(TDateTime value);

// ---- Comparison ------------------------------------------------------------------------------

// Whole days between the two moments, whichever comes first.
Integer DaysBetween(TDateTime a, TDateTime b);
bool SameDate(TDateTime a, TDateTime b);
// Equal to the millisecond.
bool SameDateTime(TDateTime a, TDateTime b);
// -1, 0 or 1, to the millisecond.
Integer CompareDateTime(TDateTime a, TDateTime b);
Integer CompareDate(TDateTime a, TDateTime b);
Integer CompareTime(TDateTime a, TDateTime b);

// ---- The current moment (read from the process clock, see Clock.h) --------------------------

TDateTime Now();
TDateTime Date();
TDateTime Time();

// ---- Text ------------------------------------------------------------------------------------

// Format tokens, in any letter case:
//   c       ShortDateFormat, then a blank and LongTimeFormat unless the time is exactly midnight
//   d dd    day; ddd dddd short and long day name; ddddd ShortDateFormat; dddddd LongDateFormat
//   m mm    month (minute when it follows h or hh); mmm mmmm short and long month name
//   yy yyyy two- and four-digit year
//   h hh    hour (12-hour clock when an am/pm token follows before the next h)
//   n nn    minute;  s ss  second;  z zzz  millisecond
//   t tt    ShortTimeFormat and LongTimeFormat
//   am/pm a/p  the marker as written in the format;  ampm  TimeAMString / TimePMString
//   /  :    the locale's date and time separators
//   '...' "..."  literal text
// An empty format means "c".
String FormatDateTime(const String& format, TDateTime value);
String FormatDateTime(const String& format, TDateTime value, const TFormatSettings& fs);

String DateToStr(TDateTime value);
String DateToStr(TDateTime value, const TFormatSettings& fs);
String TimeToStr(TDateTime value);
String TimeToStr(TDateTime value, const TFormatSettings& fs);
// The date and the long time, the time left out when it is exactly midnight.
String DateTimeToStr(TDateTime value);
String DateTimeToStr(TDateTime value, const TFormatSettings& fs);

// Read texts written in the locale's short date order (taken from ShortDateFormat) with its
// DateSeparator, and times as h:mm[:ss[.zzz]] with the TimeSeparator and an optional am/pm
// marker. A date without a year takes the current year; a year of one or two digits is placed
// with TwoDigitYearCenturyWindow. Month names are accepted where the month stands. A date-time
// is a date, a time, or a date, blanks and a time. Bad text raises EConvertError naming it.
TDateTime StrToDate(const String& s);
TDateTime StrToDate(const String& s, const TFormatSettings& fs);
TDateTime StrToTime(const String& s);
TDateTime StrToTime(const String& s, const TFormatSettings& fs);
TDateTime StrToDateTime(const String& s);
TDateTime StrToDateTime(const String& s, const TFormatSettings& fs);
bool TryStrToDate(const String& s, TDateTime& value);
bool TryStrToDate(const String& s, TDateTime& value, const TFormatSettings& fs);
bool TryStrToTime(const String& s, TDateTime& value);
bool TryStrToTime(const String& s, TDateTime& value, const TFormatSettings& fs);
bool TryStrToDateTime(const String& s, TDateTime& value);
bool TryStrToDateTime(const String& s, TDateTime& value, const TFormatSettings& fs);
TDateTime StrToDateDef(const String& s, TDateTime def);
TDateTime StrToDateTimeDef(const String& s, TDateTime def);

}  // namespace vcl
