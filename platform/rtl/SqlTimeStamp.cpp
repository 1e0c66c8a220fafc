/*
 * Converts SQL time stamps, with and without a time-zone offset, to and from TDateTime, checks
 * them and turns them into text. Both stamp types share their date and time field names, so one
 * set of templates checks, converts and fills either. OffsetMinutes turns the offset pair into
 * signed minutes, and each public function that uses the offset checks it first, raising
 * EConvertError on a bad one. UTC is the stamp's own wall-clock time minus the offset.
 */
#include "platform/rtl/SqlTimeStamp.h"

#include <cstdlib>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

namespace {

// Largest offset accepted either side of UTC: 840 minutes.
constexpr Integer MaxOffsetMinutes = 14 * 60;

template <class Stamp>
bool IsEmptyStamp(const Stamp& s) {
  // The offset fields are not looked at, so an offset stamp with zero date and time but any offset
  // still counts as empty.
  return s.Year == 0 && s.Month == 0 && s.Day == 0 && s.Hour == 0 && s.Minute == 0 && s.Second == 0 &&
         s.Fractions == 0;
}

template <class Stamp>
bool HasValidFields(const Stamp& s) {
  // The empty stamp passes even though year 0 and month 0 would fail the range checks below.
  if (IsEmptyStamp(s)) return true;
  if (s.Year < 1 || s.Year > 9999 || s.Month < 1 || s.Month > 12) return false;
  // The day is checked against the length of that month in that year.
  if (s.Day < 1 || s.Day > DaysInAMonth(static_cast<Word>(s.Year), s.Month)) return false;
  return s.Hour < 24 && s.Minute < 60 && s.Second < 60 && s.Fractions < 1000;
}

template <class Stamp>
TDateTime ToDateTime(const Stamp& s) {
  if (IsEmptyStamp(s)) return 0.0;
  if (!HasValidFields(s)) throw EConvertError("Invalid SQL time stamp");
  const TDateTime date = EncodeDate(static_cast<Word>(s.Year), s.Month, s.Day);
  const TDateTime time = EncodeTime(s.Hour, s.Minute, s.Second, static_cast<Word>(s.Fractions));
  // Before 1899-12-30 the time of day counts away from zero, like every TDateTime.
  return date < 0 ? date - time : date + time;
}

template <class Stamp>
void FillFrom(TDateTime value, Stamp& s) {
  Word year, month, day, hour, minute, second, msec;
  // No range checks on the way in; the year is narrowed to SmallInt as it is stored.
  DecodeDateTime(value, year, month, day, hour, minute, second, msec);
  s.Year = static_cast<SmallInt>(year);
  s.Month = month;
  s.Day = day;
  s.Hour = hour;
  s.Minute = minute;
  s.Second = second;
  s.Fractions = msec;
}

// The offset in minutes, or false when the parts do not form one.
bool OffsetMinutes(const TSQLTimeStampOffset& s, Integer& minutes) {
  const Integer hour = s.TimeZoneHour, minute = s.TimeZoneMinute;
  // The minute must be at most 59 in size, and a positive hour may not carry a negative minute;
  // hour 0 with minute -30 is allowed and means -0:30.
  if (std::abs(minute) > 59 || (hour > 0 && minute < 0)) return false;
  // A negative hour gives the minute its sign: -3 with 30 or with -30 both give -180 - 30 = -210,
  // while 3 and 30 give 210.
  minutes = hour * 60 + (hour < 0 ? -std::abs(minute) : minute);
  // 14:00 passes at 840 minutes; 14:01 gives 841 and fails.
  return std::abs(minutes) <= MaxOffsetMinutes;
}

}  // namespace

bool IsValidSQLTimeStamp(const TSQLTimeStamp& value) { return HasValidFields(value); }

bool IsValidSQLTimeStampOffset(const TSQLTimeStampOffset& value) {
  Integer minutes;
  return HasValidFields(value) && OffsetMinutes(value, minutes);
}

TDateTime SQLTimeStampToDateTime(const TSQLTimeStamp& value) { return ToDateTime(value); }

TSQLTimeStamp DateTimeToSQLTimeStamp(TDateTime value) {
  TSQLTimeStamp s;
  FillFrom(value, s);
  return s;
}

Integer SQLTimeStampOffsetMinutes(const TSQLTimeStampOffset& value) {
  Integer minutes;
  if (!OffsetMinutes(value, minutes)) throw EConvertError("Invalid time zone offset of an SQL time stamp");
  return minutes;
}

TDateTime SQLTimeStampOffsetToDateTime(const TSQLTimeStampOffset& value) {
  // Raises on a bad offset even when the date and time fields are valid.
  SQLTimeStampOffsetMinutes(value);  // validates the offset
  return ToDateTime(value);
}

TSQLTimeStampOffset DateTimeToSQLTimeStampOffset(TDateTime value, SmallInt timeZoneHour,
                                                 SmallInt timeZoneMinute) {
  TSQLTimeStampOffset s;
  FillFrom(value, s);
  s.TimeZoneHour = timeZoneHour;
  s.TimeZoneMinute = timeZoneMinute;
  // Only the check is wanted here; it raises before a stamp with an invalid offset can be
  // returned.
  SQLTimeStampOffsetMinutes(s);
  return s;
}

TDateTime SQLTimeStampOffsetToUtc(const TSQLTimeStampOffset& value) {
  // 12:00 at +02:00 gives 10:00 UTC; at -03:30 it gives 15:30.
  return IncMinute(SQLTimeStampOffsetToDateTime(value), -SQLTimeStampOffsetMinutes(value));
}

TSQLTimeStamp SQLTimeStampOffsetToSQLTimeStamp(const TSQLTimeStampOffset& value) {
  // The offset is dropped and the wall-clock fields are copied unchanged, without any check.
  return TSQLTimeStamp{value.Year, value.Month, value.Day, value.Hour, value.Minute, value.Second, value.Fractions};
}

String SQLTimeStampToStr(const TSQLTimeStamp& value) { return DateTimeToStr(SQLTimeStampToDateTime(value)); }

String SQLTimeStampOffsetToStr(const TSQLTimeStampOffset& value) {
  const Integer minutes = SQLTimeStampOffsetMinutes(value);
  const Integer magnitude = std::abs(minutes);
  // Pads to two digits, so -210 minutes prints as " -03:30".
  auto twoDigits = [](Integer n) { return String(n < 10 ? "0" : "") + IntToStr(n); };
  return DateTimeToStr(SQLTimeStampOffsetToDateTime(value)) + (minutes < 0 ? " -" : " +") +
         twoDigits(magnitude / 60) + ":" + twoDigits(magnitude % 60);
}

}  // namespace vcl
