// StrToDate, StrToTime, StrToDateTime and their Try forms.
#include <optional>
#include <utility>
#include <vector>

#include "platform/rtl/DateUtils.h"

namespace vcl {

namespace {

enum TDateOrder { doMDY, doDMY, doYMD };

// The order of day, month and year in the locale's short date format.
TDateOrder DateOrderOf(const String& format) {
  // The first of d, y or m outside quotes decides: "dd/mm/yyyy" gives doDMY and "yyyy-mm-dd" gives
  // doYMD. An unclosed quote ends the search, and MDY is the fallback.
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\'' || c == '"') {
      const size_t close = format.find(c, i + 1);
      if (close == String::npos) break;
      i = close;
      continue;
    }
    if (c == 'd' || c == 'D') return doDMY;
    if (c == 'y' || c == 'Y') return doYMD;
    if (c == 'm' || c == 'M') return doMDY;
  }
  return doMDY;
}

// Blanks include the no-break space U+00A0.
bool IsBlank(Char c) { return c == U' ' || c == U'\t' || c == 0x00A0; }
bool IsAsciiDigit(Char c) { return c >= U'0' && c <= U'9'; }

// One part of a date text: a number (with its digit count) or a word.
struct TDatePart {
  Int64 Number = 0;
  // Lets FullYear tell a one- or two-digit year from one written with more digits.
  int Digits = 0;
  std::u32string Word;
  bool IsWord() const { return !Word.empty(); }
};

// Works on UTF-32, so FPos counts characters. All scanners share FPos and each restores it on
// failure, so DateTime can try one reading after another.
class TDateTimeScanner {
 public:
  TDateTimeScanner(const String& text, const TFormatSettings& fs) : FText(ToUtf32(text)), FSettings(fs) {}

  // Each leaves value alone unless the whole text is read.
  bool Date(TDateTime& value) { return Accept(ScanDate(FResult) && AtEnd(), value); }
  bool Time(TDateTime& value) { return Accept(ScanTime(FResult) && AtEnd(), value); }

  // Accepts a date alone, or a date and a time with blanks between them. Failing both, the whole
  // text is read as a time. For a negative date the time is subtracted, so it keeps its place
  // within the day.
  bool DateTime(TDateTime& value) {
    TDateTime date;
    if (ScanDate(date)) {
      const size_t afterDate = FPos;
      if (AtEnd()) return Accept(true, value, date);
      FPos = afterDate;
      SkipBlanks();
      TDateTime time;
      // FPos > afterDate requires at least one blank, so a time is never glued to the last date
      // part.
      if (FPos > afterDate && ScanTime(time) && AtEnd())
        return Accept(true, value, date >= 0 ? date + time : date - time);
    }
    // A text such as "10:30" or "3 PM" fails as a date and is accepted here as a time on day 0.
    FPos = 0;
    return Time(value);
  }

 private:
  std::u32string FText;
  const TFormatSettings& FSettings;
  size_t FPos = 0;
  TDateTime FResult = 0;

  bool Accept(bool ok, TDateTime& value) { return Accept(ok, value, FResult); }
  static bool Accept(bool ok, TDateTime& value, TDateTime result) {
    if (ok) value = result;
    return ok;
  }
  // ScanDate sets this and ScanDateSeparator reads it. Once a month name is seen, blanks alone
  // separate the remaining parts.
  bool FSawWord = false;  // the date being read has a month name

  // Returns 0 past the end, which matches no digit, letter or separator.
  Char Peek() const { return FPos < FText.size() ? FText[FPos] : 0; }

  void SkipBlanks() {
    while (FPos < FText.size() && IsBlank(FText[FPos])) ++FPos;
  }

  bool AtEnd() {
    SkipBlanks();
    return FPos == FText.size();
  }

  bool ScanNumber(Int64& value, int& digits) {
    value = 0;
    digits = 0;
    while (FPos < FText.size() && IsAsciiDigit(FText[FPos])) {
      // A tenth digit fails the whole part, which keeps the value far below overflow.
      if (digits == 9) return false;  // no part of a date or time is that long
      value = value * 10 + (FText[FPos] - U'0');
      ++digits;
      ++FPos;
    }
    return digits > 0;
  }

  bool ScanPart(TDatePart& part) {
    // Otherwise reads a run of letters. Punctuation or the end of the text gives no part.
    if (IsAsciiDigit(Peek())) return ScanNumber(part.Number, part.Digits);
    while (FPos < FText.size() && IsLetter(FText[FPos])) part.Word += FText[FPos++];
    return part.IsWord();
  }

  // Digits followed by the time separator start the time, not another part of the date.
  bool TimeAhead() const {
    size_t at = FPos;
    while (at < FText.size() && IsAsciiDigit(FText[at])) ++at;
    // With "/" as the date separator, "5/3 10:30" stops the date after "3", because "10" runs into
    // the time separator.
    return at > FPos && at < FText.size() && FText[at] == FSettings.TimeSeparator;
  }

  // Moves past the separator before the next part of a date. A date separator may have blanks
  // around it; plain blanks separate the parts of a date written with a month name.
  bool ScanDateSeparator() {
    const size_t start = FPos;
    SkipBlanks();
    const bool blanks = FPos > start;
    // A blank date separator cannot match here because blanks were just skipped; the blank branch
    // below handles it.
    if (Peek() == FSettings.DateSeparator && !IsBlank(FSettings.DateSeparator)) {
      ++FPos;
      SkipBlanks();
      return true;
    }
    // In "5 March 2024" the blanks before "March" count because a letter follows, and those before
    // "2024" count because a month name was seen.
    if (blanks && !TimeAhead() && (IsBlank(FSettings.DateSeparator) || FSawWord || IsLetter(Peek())))
      return true;
    FPos = start;
    return false;
  }

  std::optional<Integer> MonthNamed(const std::u32string& word) const {
    const String text = ToUtf8(word);
    // Short and long names both match, ignoring case, giving a month from 1 to 12.
    for (Integer m = 0; m < 12; ++m)
      if (WideSameText(text, FSettings.ShortMonthNames[m]) || WideSameText(text, FSettings.LongMonthNames[m]))
        return m + 1;
    return std::nullopt;
  }

  Int64 FullYear(const TDatePart& year) const {
    // Three or more digits are the year as written, so "024" is year 24.
    if (year.Digits > 2) return year.Number;
    const Int64 current = YearOf(vcl::Date());
    const Int64 window = FSettings.TwoDigitYearCenturyWindow;
    // Window 0 keeps the current century: in 2024, "7" is 2007.
    if (window == 0) return current / 100 * 100 + year.Number;
    // Otherwise the year falls in the hundred years that start window years back. In 2024 with
    // window 50 the threshold is 1974, so "80" is 1980 and "30" becomes 1930 + 100 = 2030.
    const Int64 threshold = current - window;
    Int64 full = threshold / 100 * 100 + year.Number;
    if (full < threshold) full += 100;
    return full;
  }

  bool ScanDate(TDateTime& value) {
    const size_t start = FPos;
    FSawWord = false;
    SkipBlanks();
    std::vector<TDatePart> parts;
    while (parts.size() < 3) {
      TDatePart part;
      if (!ScanPart(part)) break;
      parts.push_back(part);
      if (part.IsWord()) FSawWord = true;
      // Reads at most three parts. A missing separator ends the date and leaves FPos just after
      // the last part, for the time or the AtEnd check.
      if (parts.size() == 3 || !ScanDateSeparator()) break;
    }
    if (Resolve(parts, value)) return true;
    FPos = start;
    return false;
  }

  // Assigns the parts to day, month and year in the locale's order and encodes the date.
  bool Resolve(const std::vector<TDatePart>& parts, TDateTime& value) const {
    const TDateOrder order = DateOrderOf(FSettings.ShortDateFormat);
    std::vector<TDatePart> numbers;
    std::optional<Integer> namedMonth;
    for (const TDatePart& p : parts) {
      if (!p.IsWord()) {
        numbers.push_back(p);
        continue;
      }
      // At most one word is allowed, and it must be a month name, so "5 May June" and "Monday 5
      // May" fail.
      if (namedMonth) return false;
      namedMonth = MonthNamed(p.Word);
      if (!namedMonth) return false;
    }
    Int64 day = 0, month = 0;
    TDatePart year;
    bool hasYear = true;
    if (namedMonth) {
      month = *namedMonth;
      // With a month name, one number is the day in the current year. With two numbers, the year
      // comes first only in YMD order; otherwise the day comes first, so "March 5 2024" gives day
      // 5 of 2024.
      if (numbers.size() == 1) {
        day = numbers[0].Number;
        hasYear = false;
      } else if (numbers.size() == 2) {
        const bool yearFirst = order == doYMD;
        year = numbers[yearFirst ? 0 : 1];
        day = numbers[yearFirst ? 1 : 0].Number;
      } else {
        return false;
      }
    } else if (numbers.size() == 2) {
      // Two plain numbers are day then month in DMY order, and month then day otherwise, in the
      // current year. "3/4" is 3 April under DMY and 4 March under MDY.
      hasYear = false;
      const bool dayFirst = order == doDMY;
      day = numbers[dayFirst ? 0 : 1].Number;
      month = numbers[dayFirst ? 1 : 0].Number;
    } else if (numbers.size() == 3) {
      switch (order) {
        case doMDY:
          month = numbers[0].Number;
          day = numbers[1].Number;
          year = numbers[2];
          break;
        case doDMY:
          day = numbers[0].Number;
          month = numbers[1].Number;
          year = numbers[2];
          break;
        case doYMD:
          year = numbers[0];
          month = numbers[1].Number;
          day = numbers[2].Number;
          break;
      }
    } else {
      // No number, one plain number, or three numbers beside a month name give no date.
      return false;
    }
    const Int64 fullYear = hasYear ? FullYear(year) : YearOf(vcl::Date());
    // Checked before the casts to Word, so a number such as 70000 cannot wrap into range.
    // TryEncodeDate then rejects days past the end of the month, such as 31 April.
    if (fullYear < 1 || fullYear > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    return TryEncodeDate(static_cast<Word>(fullYear), static_cast<Word>(month), static_cast<Word>(day),
                         value);
  }

  // Reads an am/pm marker: the locale's strings, or "AM"/"PM" in any case.
  int ScanMarker() {
    // Tries the locale strings first, then the English forms. Case is ignored and lengths are in
    // characters.
    const std::pair<String, int> markers[] = {
        {FSettings.TimeAMString, 1}, {FSettings.TimePMString, 2}, {"AM", 1}, {"PM", 2}};
    for (const auto& [text, kind] : markers) {
      const size_t length = ToUtf32(text).size();
      // An empty locale string is skipped, so it cannot match everywhere.
      if (length == 0 || FText.size() - FPos < length) continue;
      if (WideSameText(ToUtf8(FText.substr(FPos, length)), text)) {
        FPos += length;
        return kind;
      }
    }
    return 0;
  }

  bool ScanTime(TDateTime& value) {
    // Reads an optional marker, then h[:m[:s[.ms]]], then a marker if none came before.
    const size_t start = FPos;
    SkipBlanks();
    int marker = ScanMarker();
    SkipBlanks();
    Int64 hour = 0, minute = 0, second = 0, msec = 0;
    int digits = 0;
    bool ok = ScanNumber(hour, digits);
    bool hasMinutes = false;
    if (ok && Peek() == FSettings.TimeSeparator) {
      ++FPos;
      hasMinutes = true;
      ok = ScanNumber(minute, digits);
      if (ok && Peek() == FSettings.TimeSeparator) {
        ++FPos;
        ok = ScanNumber(second, digits);
        if (ok && (Peek() == FSettings.DecimalSeparator || Peek() == U'.')) {
          ++FPos;
          // Allows at most three fraction digits, scaled up: ".5" is 500 ms and ".25" is 250.
          ok = ScanNumber(msec, digits) && digits <= 3;
          for (int d = digits; d < 3; ++d) msec *= 10;  // a fraction of a second
        }
      }
    }
    if (ok && marker == 0) {
      const size_t beforeMarker = FPos;
      SkipBlanks();
      marker = ScanMarker();
      // The blanks are given back when no marker follows, so AtEnd or the caller sees them.
      if (marker == 0) FPos = beforeMarker;
    }
    if (ok && !hasMinutes && marker == 0) ok = false;  // a bare number is no time
    if (ok && marker != 0) {
      // "12 AM" is hour 0, "12 PM" hour 12 and "3 PM" hour 15. An hour above 12 with a marker
      // fails.
      ok = hour <= 12;
      if (hour == 12) hour = 0;
      if (marker == 2) hour += 12;
    }
    // Range is checked before the casts to Word, for the same reason as in Resolve.
    if (ok && (hour > 23 || minute > 59 || second > 59 || msec > 999)) ok = false;
    if (ok)
      ok = TryEncodeTime(static_cast<Word>(hour), static_cast<Word>(minute), static_cast<Word>(second),
                         static_cast<Word>(msec), value);
    if (!ok) FPos = start;
    return ok;
  }
};

[[noreturn]] void RaiseInvalid(const String& s, const char* what) {
  throw EConvertError("'" + s + "' is not a valid " + what);
}

}  // namespace

// The Try forms return false and leave value unchanged. The StrTo forms raise EConvertError
// instead. Overloads without settings use the global FormatSettings.
bool TryStrToDate(const String& s, TDateTime& value, const TFormatSettings& fs) {
  return TDateTimeScanner(s, fs).Date(value);
}
bool TryStrToDate(const String& s, TDateTime& value) { return TryStrToDate(s, value, FormatSettings); }

bool TryStrToTime(const String& s, TDateTime& value, const TFormatSettings& fs) {
  return TDateTimeScanner(s, fs).Time(value);
}
bool TryStrToTime(const String& s, TDateTime& value) { return TryStrToTime(s, value, FormatSettings); }

bool TryStrToDateTime(const String& s, TDateTime& value, const TFormatSettings& fs) {
  return TDateTimeScanner(s, fs).DateTime(value);
}
bool TryStrToDateTime(const String& s, TDateTime& value) {
  return TryStrToDateTime(s, value, FormatSettings);
}

TDateTime StrToDate(const String& s, const TFormatSettings& fs) {
  TDateTime value;
  if (!TryStrToDate(s, value, fs)) RaiseInvalid(s, "date");
  return value;
}
TDateTime StrToDate(const String& s) { return StrToDate(s, FormatSettings); }

TDateTime StrToTime(const String& s, const TFormatSettings& fs) {
  TDateTime value;
  if (!TryStrToTime(s, value, fs)) RaiseInvalid(s, "time");
  return value;
}
TDateTime StrToTime(const String& s) { return StrToTime(s, FormatSettings); }

TDateTime StrToDateTime(const String& s, const TFormatSettings& fs) {
  TDateTime value;
  if (!TryStrToDateTime(s, value, fs)) RaiseInvalid(s, "date and time");
  return value;
}
TDateTime StrToDateTime(const String& s) { return StrToDateTime(s, FormatSettings); }

// Both Def forms parse with the global FormatSettings.
TDateTime StrToDateDef(const String& s, TDateTime def) {
  TDateTime value;
  return TryStrToDate(s, value) ? value : def;
}

TDateTime StrToDateTimeDef(const String& s, TDateTime def) {
  TDateTime value;
  return TryStrToDateTime(s, value) ? value : def;
}

}  // namespace vcl
