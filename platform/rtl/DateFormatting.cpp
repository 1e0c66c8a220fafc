// FormatDateTime and the ToStr routines built on it.
#include <cstring>

#include "platform/rtl/DateUtils.h"

namespace vcl {

namespace {

// Folds only ASCII letters, so any byte outside a..z passes through unchanged.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Case-insensitive match of `word` at `at`. Callers must keep `at` no greater than the text size,
// because `s.size() - at` is unsigned.
bool StartsWithNoCase(const String& s, size_t at, const char* word) {
  const size_t n = std::strlen(word);
  if (s.size() - at < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (UpperAscii(s[at + i]) != UpperAscii(word[i])) return false;
  return true;
}

// Index just past a quoted literal starting at `at` (the end of the text when unclosed).
size_t SkipQuoted(const String& s, size_t at) {
  // The closing quote must be the same character that opened it, so a double quote inside single
  // quotes is plain text.
  const size_t close = s.find(s[at], at + 1);
  return close == String::npos ? s.size() : close + 1;
}

// Format nesting (c, ddddd, t inside a locale format) stops at two levels, so a locale format
// that names itself cannot recurse forever.
constexpr int kMaxNesting = 2;

// Decodes the value once in the constructor, then walks the format and appends to FOut. It keeps a
// reference to the settings, so it must not outlive them.
class TDateFormatter {
 public:
  TDateFormatter(TDateTime value, const TFormatSettings& fs) : FSettings(fs) {
    DecodeDateTime(value, FYear, FMonth, FDay, FHour, FMinute, FSecond, FMSec);
    FDayOfWeek = DayOfWeek(value);
  }

  String Run(const String& format) {
    // An empty format means "c". Level 1 is the top; locale formats nested from it run at level 2.
    Append(format.empty() ? String("c") : format, 1);
    return FOut;
  }

 private:
  const TFormatSettings& FSettings;
  Word FYear, FMonth, FDay, FHour, FMinute, FSecond, FMSec, FDayOfWeek;
  String FOut;

  void Number(unsigned value, int digits) {
    String text = std::to_string(value);
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    FOut += text;
  }

  void Nested(const String& format, int level) {
    // A nested format runs at level 2. Inside it, c, ddddd, dddddd and t are reached at level 2
    // and expand to nothing.
    if (level < kMaxNesting) Append(format, level + 1);
  }

  bool IsMidnight() const { return FHour == 0 && FMinute == 0 && FSecond == 0 && FMSec == 0; }

  // An h uses the 12-hour clock when an am/pm token follows before the next h.
  static bool TwelveHourClockAfter(const String& f, size_t at) {
    while (at < f.size()) {
      const char c = f[at];
      // Quoted text is skipped, so a literal 'am/pm' does not switch the clock.
      if (c == '\'' || c == '"') {
        at = SkipQuoted(f, at);
        continue;
      }
      // A later h ends the search, so in "hh 'x' hh am/pm" only the second h uses the 12-hour
      // clock.
      if (c == 'h' || c == 'H') return false;
      if ((c == 'a' || c == 'A') && (StartsWithNoCase(f, at, "am/pm") || StartsWithNoCase(f, at, "a/p") ||
                                     StartsWithNoCase(f, at, "ampm")))
        return true;
      ++at;
    }
    return false;
  }

  void Append(const String& f, int level) {
    // Remembers only the previous letter token. Separators and quotes do not reset it, so in
    // "hh:mm" the m still follows h.
    char lastToken = ' ';
    size_t i = 0;
    while (i < f.size()) {
      const char c = f[i];
      if (c == '\'' || c == '"') {
        const size_t close = f.find(c, i + 1);
        if (close == String::npos) {  // an unclosed quote runs to the end
          FOut.append(f, i + 1, String::npos);
          return;
        }
        FOut.append(f, i + 1, close - i - 1);
        i = close + 1;
        continue;
      }
      if (c == '/') {
        FOut += CharToString(FSettings.DateSeparator);
        ++i;
        continue;
      }
      if (c == ':') {
        FOut += CharToString(FSettings.TimeSeparator);
        ++i;
        continue;
      }
      if (!IsAsciiLetter(c)) {
        FOut += c;
        ++i;
        continue;
      }
      char token = UpperAscii(c);
      // An m right after an h token is the minute (N). "h:m" gives hour then minute, while "d/m"
      // gives day then month.
      if (token == 'M' && lastToken == 'H') token = 'N';
      lastToken = token;
      if (token == 'A') {
        i = AppendMarker(f, i);
        continue;
      }
      size_t count = 1;
      while (i + count < f.size() && UpperAscii(f[i + count]) == UpperAscii(c)) ++count;
      // The run counts the same letter in either case, so "dddd" and "dDdD" are both one token
      // with count 4.
      const size_t next = i + count;
      switch (token) {
        case 'Y':
          // y and yy give two digits (2024 gives "24"); three or more give all four.
          if (count <= 2)
            Number(FYear % 100, 2);
          else
            Number(FYear, 4);
          break;
        case 'M':
          // m and mm pad to count digits. mmm and mmmm give month names, indexed FMonth - 1 so
          // months 1..12 map to entries 0..11.
          if (count <= 2)
            Number(FMonth, static_cast<int>(count));
          else
            FOut += count == 3 ? FSettings.ShortMonthNames[FMonth - 1] : FSettings.LongMonthNames[FMonth - 1];
          break;
        case 'D':
          // FDayOfWeek is 1..7 from DayOfWeek, Sunday first, hence the -1 for the name tables.
          // ddddd nests the short date format and six or more d the long one.
          if (count <= 2)
            Number(FDay, static_cast<int>(count));
          else if (count == 3)
            FOut += FSettings.ShortDayNames[FDayOfWeek - 1];
          else if (count == 4)
            FOut += FSettings.LongDayNames[FDayOfWeek - 1];
          else if (count == 5)
            Nested(FSettings.ShortDateFormat, level);
          else
            Nested(FSettings.LongDateFormat, level);
          break;
        case 'H': {
          unsigned hour = FHour;
          // With a marker ahead, 00:30 shows 12, 13:00 shows 1 and 12:00 stays 12.
          if (TwelveHourClockAfter(f, next)) hour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
          Number(hour, count == 1 ? 1 : 2);
          break;
        }
        case 'N':
          Number(FMinute, count == 1 ? 1 : 2);
          break;
        case 'S':
          Number(FSecond, count == 1 ? 1 : 2);
          break;
        case 'Z':
          // z gives at least one digit; zz and longer runs give three.
          Number(FMSec, count == 1 ? 1 : 3);
          break;
        case 'T':
          Nested(count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat, level);
          break;
        case 'C':
          Nested(FSettings.ShortDateFormat, level);
          // At exactly midnight c prints the date alone.
          if (!IsMidnight()) {
            FOut += ' ';
            Nested(FSettings.LongTimeFormat, level);
          }
          break;
        default:  // any other letter is literal text
          // The whole run is copied as written, all count letters.
          FOut.append(f, i, count);
          break;
      }
      i = next;
    }
  }

  // am/pm and a/p give the marker as written in the format; ampm the locale's strings; any
  // other "a" is literal. Returns the index after what was consumed.
  size_t AppendMarker(const String& f, size_t i) {
    const bool pm = FHour >= 12;
    if (StartsWithNoCase(f, i, "am/pm")) {
      // Copies the half as written in the format: at 15:00 "AM/PM" gives "PM" and "am/pm" gives
      // "pm".
      FOut.append(f, i + (pm ? 3 : 0), 2);
      return i + 5;
    }
    if (StartsWithNoCase(f, i, "a/p")) {
      // Copies one letter, the a at offset 0 or the p at offset 2.
      FOut += f[i + (pm ? 2 : 0)];
      return i + 3;
    }
    if (StartsWithNoCase(f, i, "ampm")) {
      FOut += pm ? FSettings.TimePMString : FSettings.TimeAMString;
      return i + 4;
    }
    FOut += f[i];
    return i + 1;
  }
};

}  // namespace

String FormatDateTime(const String& format, TDateTime value, const TFormatSettings& fs) {
  return TDateFormatter(value, fs).Run(format);
}

String FormatDateTime(const String& format, TDateTime value) {
  return FormatDateTime(format, value, FormatSettings);
}

// DateToStr expands the short date format, TimeToStr the long time format, and DateTimeToStr uses
// c.
String DateToStr(TDateTime value, const TFormatSettings& fs) { return FormatDateTime("ddddd", value, fs); }
String DateToStr(TDateTime value) { return DateToStr(value, FormatSettings); }
String TimeToStr(TDateTime value, const TFormatSettings& fs) { return FormatDateTime("tt", value, fs); }
String TimeToStr(TDateTime value) { return TimeToStr(value, FormatSettings); }
String DateTimeToStr(TDateTime value, const TFormatSettings& fs) { return FormatDateTime("c", value, fs); }
String DateTimeToStr(TDateTime value) { return DateTimeToStr(value, FormatSettings); }

}  // namespace vcl
