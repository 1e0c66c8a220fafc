// SQL time stamps: the date-time values of data access, with and without a time-zone offset.
//
// A stamp with every field zero is the "empty" stamp and stands for TDateTime 0. Otherwise the
// fields must form a valid moment (year 1..9999, the month's days, 0..23 hours, milliseconds
// below 1000); converting an invalid stamp raises EConvertError.
//
// The offset of a stamp with offset is TimeZoneHour:TimeZoneMinute east of UTC; the minute takes
// the hour's sign when it has none of its own (-3:30 may be written as -3 and 30 or -3 and -30).
// Converting such a stamp to TDateTime gives its own wall-clock time (what the stamp reads);
// SQLTimeStampOffsetToUtc gives the moment in UTC.
#pragma once
#include "platform/rtl/Types.h"

namespace vcl {

struct TSQLTimeStamp {
  SmallInt Year = 0;
  Word Month = 0;
  Word Day = 0;
  Word Hour = 0;
  Word Minute = 0;
  Word Second = 0;
  LongWord Fractions = 0;  // milliseconds
  bool operator==(const TSQLTimeStamp&) const = default;
};

struct TSQLTimeStampOffset {
  SmallInt Year = 0;
  Word Month = 0;
  Word Day = 0;
  Word Hour = 0;
  Word Minute = 0;
  Word Second = 0;
  LongWord Fractions = 0;  // milliseconds
  SmallInt TimeZoneHour = 0;
  SmallInt TimeZoneMinute = 0;
  bool operator==(const TSQLTimeStampOffset&) const = default;
};

TDateTime SQLTimeStampToDateTime(const TSQLTimeStamp& value);
TSQLTimeStamp DateTimeToSQLTimeStamp(TDateTime value);
TDateTime SQLTimeStampOffsetToDateTime(const TSQLTimeStampOffset& value);
TSQLTimeStampOffset DateTimeToSQLTimeStampOffset(TDateTime value, SmallInt timeZoneHour = 0,
                                                 SmallInt timeZoneMinute = 0);
// The same moment in UTC.
TDateTime SQLTimeStampOffsetToUtc(const TSQLTimeStampOffset& value);
// The offset east of UTC in minutes (raises EConvertError beyond -14:00..+14:00).
Integer SQLTimeStampOffsetMinutes(const TSQLTimeStampOffset& value);
TSQLTimeStamp SQLTimeStampOffsetToSQLTimeStamp(const TSQLTimeStampOffset& value);

bool IsValidSQLTimeStamp(const TSQLTimeStamp& value);
bool IsValidSQLTimeStampOffset(const TSQLTimeStampOffset& value);

// The locale's date-time text (DateTimeToStr); the offset stamp adds " +hh:mm".
String SQLTimeStampToStr(const TSQLTimeStamp& value);
String SQLTimeStampOffsetToStr(const TSQLTimeStampOffset& value);

}  // namespace vcl
