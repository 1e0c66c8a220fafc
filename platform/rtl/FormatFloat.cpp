// FormatFloat: picture formats with up to three sections (positive; negative; zero).
//   0  digit, shown always        #  digit, shown when significant
//   .  decimal separator          ,  thousands separators in the integer part
//   E+ E- e+ e-  scientific notation, the 0s after it give the exponent's minimum digits
//   'text' "text"  literal text; any other character is copied.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/rtl/FloatDecimal.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {
namespace {

using detail::TDecimal;

std::vector<String> SplitSections(const String& format) {
  std::vector<String> sections(1);
  char quote = 0;
  for (char c : format) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      if (sections.size() == 3) break;  // a fourth section is ignored
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

bool IsExponentAt(const String& section, size_t i) {
  return (section[i] == 'E' || section[i] == 'e') && i + 1 < section.size() &&
         (section[i + 1] == '+' || section[i + 1] == '-');
}

// What one section asks for, found by a first pass over it.
struct TPicture {
  int IntegerPlaces = 0;  // 0 and # before the point
  int MinInteger = 0;     // places from the first 0 before the point
  int FractionPlaces = 0;
  int MinFraction = 0;    // places up to the last 0 after the point
  bool Thousands = false;
  bool Scientific = false;
  int ExponentDigits = 0;

  explicit TPicture(const String& section) {
    bool point = false;
    int firstZero = -1;
    char quote = 0;
    for (size_t i = 0; i < section.size(); ++i) {
      const char c = section[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (IsExponentAt(section, i)) {
        Scientific = true;
        for (i += 2; i < section.size() && (section[i] == '0' || section[i] == '#'); ++i)
          if (section[i] == '0') ++ExponentDigits;
        --i;
      } else if (Scientific) {
        // Digits and points after the exponent are plain text.
      } else if (c == '0' || c == '#') {
        if (point) {
          ++FractionPlaces;
          if (c == '0') MinFraction = FractionPlaces;
        } else {
          if (c == '0' && firstZero < 0) firstZero = IntegerPlaces;
          ++IntegerPlaces;
        }
      } else if (c == '.') {
        point = true;
      } else if (c == ',') {
        Thousands = true;
      }
    }
    if (firstZero >= 0) MinInteger = IntegerPlaces - firstZero;
    ExponentDigits = std::min(ExponentDigits, 4);
  }
};

// The number laid out for a picture: integer digits, fraction digits, exponent.
struct TLayout {
  String Integer;
  String Fraction;
  int Exponent = 0;
  bool Zero = true;
};

TLayout Layout(const TPicture& picture, double magnitude) {
  TLayout layout;
  TDecimal d = detail::ToDecimal(magnitude, detail::kDoubleDigits);
  if (picture.Scientific) {
    const int integerDigits = std::max(picture.IntegerPlaces, 1);
    detail::RoundDigits(d, integerDigits + picture.FractionPlaces);
    if (!d.IsZero()) layout.Exponent = d.Exponent - integerDigits;
    d.Exponent = d.IsZero() ? 0 : integerDigits;
  } else {
    detail::RoundAt(d, picture.FractionPlaces);
  }
  layout.Zero = d.IsZero();
  for (int i = 0; i < d.Exponent; ++i)
    layout.Integer += i < static_cast<int>(d.Digits.size()) ? d.Digits[static_cast<size_t>(i)] : '0';
  for (int i = d.Exponent; i < static_cast<int>(d.Digits.size()); ++i)
    layout.Fraction += i < 0 ? '0' : d.Digits[static_cast<size_t>(i)];
  if (static_cast<int>(layout.Integer.size()) < picture.MinInteger)
    layout.Integer.insert(0, static_cast<size_t>(picture.MinInteger) - layout.Integer.size(), '0');
  if (static_cast<int>(layout.Fraction.size()) < picture.MinFraction)
    layout.Fraction.append(static_cast<size_t>(picture.MinFraction) - layout.Fraction.size(), '0');
  return layout;
}

// Second pass: copies the section, putting digits where the placeholders are.
String Render(const String& section, const TPicture& picture, const TLayout& layout, const TFormatSettings& fs) {
  String out;
  const String& digits = layout.Integer;
  const int surplus = static_cast<int>(digits.size()) - picture.IntegerPlaces;
  const String thousands = picture.Thousands && fs.ThousandSeparator != 0 ? CharToString(fs.ThousandSeparator) : "";
  auto emitInteger = [&](int from, int to) {  // digits[from, to) with their separators
    for (int p = std::max(from, 0); p < to; ++p) {
      out += digits[static_cast<size_t>(p)];
      const int after = static_cast<int>(digits.size()) - 1 - p;
      if (after > 0 && after % 3 == 0) out += thousands;
    }
  };
  int integerPlace = 0, fractionPlace = 0;
  bool point = false, integerDone = false, exponentDone = false;
  auto finishInteger = [&]() {  // a picture without integer places still shows the digits
    if (!integerDone && picture.IntegerPlaces == 0) emitInteger(0, static_cast<int>(digits.size()));
    integerDone = true;
  };
  char quote = 0;
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (quote) {
      if (c == quote) quote = 0;
      else out += c;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (!exponentDone && IsExponentAt(section, i)) {
      finishInteger();
      exponentDone = true;
      out += c;
      if (layout.Exponent < 0) out += '-';
      else if (section[i + 1] == '+') out += '+';
      String e = std::to_string(std::abs(layout.Exponent));
      if (static_cast<int>(e.size()) < picture.ExponentDigits) e.insert(0, static_cast<size_t>(picture.ExponentDigits) - e.size(), '0');
      out += e;
      for (i += 2; i < section.size() && (section[i] == '0' || section[i] == '#'); ++i) {
      }
      --i;
    } else if (exponentDone) {
      out += c;
    } else if (c == '0' || c == '#') {
      if (!point) {
        const int place = integerPlace++;
        if (place == 0) emitInteger(0, surplus + 1);
        else emitInteger(surplus + place, surplus + place + 1);
      } else {
        if (fractionPlace < static_cast<int>(layout.Fraction.size())) out += layout.Fraction[static_cast<size_t>(fractionPlace)];
        ++fractionPlace;
      }
    } else if (c == '.') {
      if (!point) {
        finishInteger();
        point = true;
        if (!layout.Fraction.empty()) out += CharToString(fs.DecimalSeparator);
      }
    } else if (c != ',') {
      out += c;
    }
  }
  finishInteger();
  return out;
}

// A format's sections with what each asks for.
struct TParsedFormat {
  String Format;
  std::vector<String> Sections;
  std::vector<TPicture> Pictures;

  void Parse(const String& format) {
    Format = format;
    Sections = SplitSections(format);
    Pictures.clear();
    for (const String& section : Sections) Pictures.emplace_back(section);
  }
};

// The last format of the thread, parsed: a column's or a list's numbers share one format.
const TParsedFormat& ParsedFormat(const String& format) {
  thread_local TParsedFormat last;
  if (last.Pictures.empty() || last.Format != format) last.Parse(format);
  return last;
}

String FormatSection(const String& section, const TPicture& picture, double magnitude, const TFormatSettings& fs,
                     bool* zero) {
  const TLayout layout = Layout(picture, magnitude);
  if (zero) *zero = layout.Zero;
  return Render(section, picture, layout, fs);
}

}  // namespace

String FormatFloat(const String& format, Extended value, const TFormatSettings& fs) {
  const TParsedFormat& parsed = ParsedFormat(format);
  const std::vector<String>& sections = parsed.Sections;
  if (sections[0].empty() || !std::isfinite(value)) return FloatToStr(value, fs);
  const size_t negative = sections.size() > 1 && !sections[1].empty() ? 1 : 0;
  const size_t zero = sections.size() > 2 && !sections[2].empty() ? 2 : 0;

  const bool isNegative = value < 0;
  const size_t section = isNegative && negative ? negative : 0;
  bool roundsToZero = false;
  String text = FormatSection(sections[section], parsed.Pictures[section], std::fabs(value), fs, &roundsToZero);
  if (roundsToZero && zero) return FormatSection(sections[zero], parsed.Pictures[zero], 0, fs, nullptr);
  // The positive section serves negative values with a minus sign in front.
  if (isNegative && !negative && !roundsToZero) text = "-" + text;
  return text;
}

String FormatFloat(const String& format, Extended value) { return FormatFloat(format, value, FormatSettings); }

}  // namespace vcl
