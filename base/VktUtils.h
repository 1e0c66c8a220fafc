// Unit VktUtils: cuts date-time values to the start or end of periods, replaces date parts, and
// formats short date-time texts. The end routines give 23:59:59.999 of the period's last day;
// the period routines drop the time of day, the minute and hour routines keep the date.
#pragma once
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Types.h"

namespace VktUtils {
using namespace vcl;

TDateTime StartOfTheMinute(TDateTime value);
// Minutes cut down to a multiple of 10, 15, 20 or 30; seconds and milliseconds 0.
TDateTime StartOfThe10Mins(TDateTime value);
TDateTime StartOfThe15Mins(TDateTime value);
TDateTime StartOfThe20Mins(TDateTime value);
TDateTime StartOfThe30Mins(TDateTime value);
TDateTime StartOfTheHour(TDateTime value);

// Quarters start in January, April, July and October; semesters in January and July.
TDateTime StartOfTheQuarter(TDateTime value);
TDateTime EndOfTheQuarter(TDateTime value);
TDateTime StartOfTheSemester(TDateTime value);
TDateTime EndOfTheSemester(TDateTime value);

// The year cut down to a multiple of 10 or 100 (2029 gives 2020 and 2000).
Word DecadeOf(TDateTime value);
Word CenturyOf(TDateTime value);
TDateTime StartOfTheDecade(TDateTime value);
TDateTime EndOfTheDecade(TDateTime value);
TDateTime StartOfTheCentury(TDateTime value);
TDateTime EndOfTheCentury(TDateTime value);

// Put the year and month (ReplaceMonth) or the year (ReplaceYear) of newDate into dateTime,
// keeping its day, cut to the new month's length, and its time of day.
void ReplaceMonth(TDateTime& dateTime, TDateTime newDate);
void ReplaceYear(TDateTime& dateTime, TDateTime newDate);

// The value in the locale's short time format; the date in the short date format, a blank and
// the short time (always shown, also at midnight), from one format string.
String ShortTimeToStr(TDateTime value);
String ShortTimeToStr(TDateTime value, const TFormatSettings& fs);
String ShortDateTimeToStr(TDateTime value);
String ShortDateTimeToStr(TDateTime value, const TFormatSettings& fs);

}  // namespace VktUtils
