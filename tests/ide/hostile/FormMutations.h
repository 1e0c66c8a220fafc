// Damaged form files: texts that once broke a reader somewhere, built on a good form, and seeded
// random damage to good forms (cut short, lines dropped or doubled, bytes flipped, numbers made
// hostile, values of the wrong kind, blocks moved).
#pragma once
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/SysUtils.h"

namespace hosttest::mutations {
using vcl::String;

// One damaged form text: Name says which damage was done, so a failing run can report the case;
// Text is what a reader is fed.
struct TMutant {
  std::string Name;
  String Text;
};

// Splits at each '\n'. A text ending in '\n' gives a last empty line, and an empty text gives one
// empty line: "a\nb\n" becomes {"a", "b", ""}.
inline std::vector<String> Lines(const String& text) {
  std::vector<String> lines;
  size_t start = 0;
  // The <= keeps the piece after the last newline, even when it is empty; when no newline is left,
  // end becomes size and start then size + 1, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == String::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Puts a '\n' after every line, the last one included, so Joined(Lines("a\nb\n")) is "a\nb\n\n": a
// rebuilt text gains one newline at its end.
inline String Joined(const std::vector<String>& lines) {
  String text;
  for (const String& line : lines) text += line + "\n";
  return text;
}

inline String Repeat(const String& piece, size_t count) {
  String text;
  // Reserving up front keeps the million-byte pieces built below from growing by many
  // reallocations.
  text.reserve(piece.size() * count);
  for (size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// The value after "Name = " on the first line that has it replaced by value.
inline String WithValue(const String& text, const String& name, const String& value) {
  // A plain substring search: the first match wins, and name may span several lines to pick one
  // occurrence, as "Width = 632\n    Height" does for the grid's own size.
  const size_t at = text.find(name + " = ");
  if (at == String::npos) return text;
  // Skips the name and the three characters of " = ".
  const size_t start = at + name.size() + 3;
  const size_t end = text.find('\n', start);
  // Only the rest of that line is replaced; its newline stays. A value holding '\n' therefore adds
  // lines after the property: Height with "400\n  ClientHeight = 2147483647" keeps Height at 400
  // and adds a ClientHeight line.
  return text.substr(0, start) + value + text.substr(end);
}

// Puts piece right after the first occurrence of after, or returns the text unchanged. For "object
// Grid: TVnDBGrid", Inserted(text, "object Grid: T", "NoSuch") gives "object Grid:
// TNoSuchVnDBGrid".
inline String Inserted(const String& text, const String& after, const String& piece) {
  const size_t at = text.find(after);
  if (at == String::npos) return text;
  return text.substr(0, at + after.size()) + piece + text.substr(at + after.size());
}

// Texts that once broke a reader somewhere, built on the example's form.
inline std::vector<TMutant> NamedCases(const String& grid) {
  // Nesting depth used by every Deep case.
  constexpr size_t deep = 100000;
  // Each case is built on grid with WithValue or Inserted. Where grid lacks the anchor text, that
  // case is grid unchanged, a good form under a damaged name.
  std::vector<TMutant> cases = {
      {"DeepObjects", "object GridForm: TGridForm\n" + [] {
         // DeepObjects: the root header, then deep children, each one opened inside the one
         // before.
         String text;
         // The names P0 to P99999 are all different, so only the depth is hostile.
         for (size_t i = 0; i < deep; ++i) text += "object P" + std::to_string(i) + ": TPanel\n";
         // deep + 1 ends close all 100000 children and then the root: 100001 "end" lines in all.
         return text + Repeat("end\n", deep + 1);
       }()},
      {"DeepLists", WithValue(grid, "SQL.Strings", Repeat("(", deep))},
      {"DeepListsClosed", WithValue(grid, "SQL.Strings", Repeat("(", deep) + Repeat(")", deep))},
      {"DeepSets", WithValue(grid, "Align", Repeat("[", deep))},
      {"DeepItems", Inserted(grid, "Columns = <\n", Repeat("item\nTitle.Font.Name = <\n", deep))},
      {"DeepDottedPath", WithValue(grid, "Font.Height", "1").replace(grid.find("Font.Height"), 4, "Font" + Repeat(".Font", deep))},
      {"ThousandsOfColumns", Inserted(grid, "Columns = <\n", Repeat("item\nWidth = 64\nFieldName = 'Amount'\nend\n", 5000))},
      {"LongIdentifier", Inserted(grid, "object Grid", Repeat("x", 1000000))},
      {"LongClassName", Inserted(grid, "TVnDBGrid", Repeat("x", 1000000))},
      {"LongString", WithValue(grid, "Caption", "'" + Repeat("y", 1000000) + "'")},
      {"LongPropertyName", WithValue(grid, "Caption", "'x'\n" + Repeat("P", 1000000) + " = 1")},
      {"ManyStringPieces", WithValue(grid, "Caption", Repeat("'a'+\n", 100000) + "'b'")},
      {"UnterminatedString", WithValue(grid, "Caption", "'Orders")},
      {"UnterminatedStringAtEnd", "object GridForm: TGridForm\n  Caption = 'Orders"},
      {"CharCodeTooLarge", WithValue(grid, "Caption", "#1114112")},
      {"CharCodeHuge", WithValue(grid, "Caption", "#99999999999999999999")},
      {"CharCodeHexHuge", WithValue(grid, "Caption", "#$FFFFFFFFFFFFFFFFFF")},
      {"CharCodeSurrogate", WithValue(grid, "Caption", "#55296")},
      {"CharCodeZero", WithValue(grid, "Caption", "'a'#0'b'")},
      {"BinaryJunk", String("\x01\x7F\x80\xFF\xFE\0object", 12) + grid},
      {"BinaryResourceHeader", String("TPF0\x09TGridForm\x08GridForm\x00", 24)},
      {"InvalidUtf8", WithValue(grid, "Caption", "'\xC3\x28\xFF\xFE'")},
      {"WidthMax", WithValue(grid, "Width", "2147483647")},
      {"WidthMin", WithValue(grid, "Width", "-2147483648")},
      {"Width2Pow31", WithValue(grid, "Width", "2147483648")},
      {"Width2Pow63", WithValue(grid, "Width", "9223372036854775808")},
      {"WidthHex", WithValue(grid, "Width", "$FFFFFFFFFF")},
      {"WidthFloat", WithValue(grid, "Width", "1e309")},
      {"HeightHuge", WithValue(grid, "Height", "1000000000")},
      {"ClientHeightMax", WithValue(grid, "Height", "400\n  ClientHeight = 2147483647")},
      {"ClientWidthMin", WithValue(grid, "Height", "400\n  ClientWidth = -2147483648")},
      {"LeftMax", WithValue(grid, "Left", "2147483647")},
      {"TopMin", WithValue(grid, "Top", "-2147483648")},
      {"FontHeightMin", WithValue(grid, "Font.Height", "-2147483648")},
      {"FontHeightMax", WithValue(grid, "Font.Height", "2147483647")},
      {"FontSizeHuge", WithValue(grid, "Font.Height", "-11\n  Font.Size = 2147483647")},
      {"PixelsPerInchZero", WithValue(grid, "PixelsPerInch", "0")},
      {"PixelsPerInchHuge", WithValue(grid, "PixelsPerInch", "2147483647")},
      {"GridWidthMax", WithValue(grid, "Width = 632\n    Height", "2147483647\n    Height")},
      {"ColumnWidthMax", Inserted(grid, "FieldName = 'Customer'", "\nWidth = 2147483647")},
      {"ColumnWidthMin", Inserted(grid, "FieldName = 'Customer'", "\nWidth = -2147483648")},
      {"TabOrderHuge", WithValue(grid, "TabOrder", "2147483647")},
      {"StripeColorTooWide", WithValue(grid, "StripeColor", "$FFFFFFFFFF")},
      {"StripeColorMin", WithValue(grid, "StripeColor", "-2147483648")},
      {"AlignNumber", WithValue(grid, "Align", "5")},
      {"AlignString", WithValue(grid, "Align", "'alClient'")},
      {"AlignUnknown", WithValue(grid, "Align", "alEverywhere")},
      {"WidthString", WithValue(grid, "Width", "'wide'")},
      {"WidthSet", WithValue(grid, "Width", "[alClient]")},
      {"CaptionNumber", WithValue(grid, "Caption", "12")},
      {"ColumnsList", WithValue(grid, "Columns", "('a')")},
      {"SqlCollection", WithValue(grid, "SQL.Strings", "<\nitem\nend>")},
      {"DataSourceString", WithValue(grid, "DataSource", "'OrdersSource'")},
      {"DataSourceUnknown", WithValue(grid, "DataSource", "Nobody")},
      {"DataSourceOfOtherClass", WithValue(grid, "DataSource", "Connection")},
      {"DataSourceDotted", WithValue(grid, "DataSource", "Grid.Grid.Grid")},
      {"UnknownClass", Inserted(grid, "object Grid: T", "NoSuch")},
      {"DuplicateName", Inserted(grid, "object Orders", "Source")},
      {"DuplicateFormName", Inserted(grid, "object Connection", "Form")},
      {"InheritedRoot", String("inherited") + grid.substr(6)},
      {"InheritedMissingChild", Inserted(grid, "object Connection: TADOConnection\n", "  inherited Ghost: TPanel\n  end\n")},
      {"ControlInsideDataComponent", Inserted(grid, "object Connection: TADOConnection\n", "    object Inner: TPanel\n    end\n")},
      {"FormInsideForm", Inserted(grid, "object Connection: TADOConnection\n", "    object Inner: TGridForm\n    end\n")},
      {"InlineChild", Inserted(grid, "object Connection: TADOConnection\n", "  inline Frame1: TFrame1\n  end\n")},
      {"OrderFieldsJunk", Inserted(grid, "TabOrder = 0", "\nOrderFields = 'Amount;; DESC,,; DROP TABLE orders; ' + #1 + 'x'")},
      {"OrderFieldsLong", Inserted(grid, "TabOrder = 0", "\nOrderFields = '" + Repeat("Amount;", 20000) + "'")},
      {"ColWidthsJunk", Inserted(grid, "TabOrder = 0", "\nColWidths = (1 'a' 2)")},
      {"ColWidthsHuge", Inserted(grid, "TabOrder = 0", "\nColWidths = (2147483647 -2147483648 2147483647)")},
      {"EmptyText", ""},
      {"OnlyObject", "object"},
      {"NoEnd", grid.substr(0, grid.rfind("end"))},
      {"EndTwice", grid + "end\n"},
      {"TwoRoots", grid + grid},
      {"NulInside", WithValue(grid, "Caption", String("'a\0b'", 5))},
      {"Events", WithValue(grid, "Caption", "'x'\n  OnClick = nil\n  OnResize = FormResize\n  OnClose = 12")},
  };
  // The grid's own numbers at the ends of their range.
  for (const char* name : {"GridLineWidth", "IndicatorWidth", "LinesCount", "HeaderLinesCount", "FixedCols",
                           "DefaultWidthMax", "DefaultWidthMin", "LinesCountMax", "LinesCountMin", "FillerIndex"})
    for (const char* value : {"2147483647", "-2147483648", "100000"})
      cases.push_back({String("Grid") + name + " = " + value, Inserted(grid, "TabOrder = 0", "\n" + String(name) + " = " + value)});
  // Besides the fixed list, the loop adds 30 cases (10 names × 3 values), each inserting a new
  // "Name = value" line after "TabOrder = 0".
  return cases;
}

// Seeded damage to the seed forms: cut short, lines dropped or doubled, bytes flipped, numbers made
// hostile, values of the wrong kind.
inline std::vector<TMutant> RandomCases(const std::vector<String>& seeds, size_t count, std::mt19937& random) {
  // Integers at and just past the 32- and 64-bit limits, hex too wide for 32 bits, floats that
  // overflow or underflow a double, and suffixed number forms, all as they would stand in a form
  // text.
  static const char* numbers[] = {"2147483647", "-2147483648", "2147483648", "-2147483649", "9223372036854775807",
                                  "-9223372036854775808", "18446744073709551616", "$FFFFFFFF", "$FFFFFFFFFF",
                                  "$7FFFFFFFFFFFFFFF", "1e309", "-1e309", "1e-400", "0", "-1", "65536", "1.5", "2.0d",
                                  "1.5c", "99999999999999.99999c"};
  // One value of each kind (string, char code, identifier, set, list, collection, binary,
  // reference), then openers left unclosed and bare keywords.
  static const char* values[] = {"'text'", "''", "#0", "alClient", "True", "nil", "[]", "[alClient, alTop]", "()",
                                 "('a'\n'b')", "<>", "<\nitem\nend>", "{00FF}", "{}", "Orders", "Grid.Columns",
                                 "12", "-5", "1.25", "[", "(", "<", "'open", "#", "end", "object", "= ="};
  // May end up shorter than count: kinds 4 to 6 skip a seed that offers nothing to change.
  std::vector<TMutant> cases;
  // An index in [0, n). Every draw comes from random, so the same generator state and seeds give
  // the same cases again.
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  // i % 7 cycles through the kinds: for 800 cases, kinds 0 and 1 come 115 times and the others 114
  // times, before any skips.
  for (size_t i = 0; i < count; ++i) {
    // A seed is chosen anew for each case, so one case's damage never builds on another's.
    const String& seed = seeds[pick(seeds.size())];
    std::vector<String> lines = Lines(seed);
    // Every kind that is not skipped assigns m before it is pushed.
    TMutant m;
    switch (i % 7) {
      case 0: {
        // at is below the size, so the cut always drops at least the last byte.
        const size_t at = pick(seed.size());
        m = {"Truncated at " + std::to_string(at), seed.substr(0, at)};
        break;
      }
      case 1: {
        // The empty piece after a last newline can be the one picked.
        const size_t line = pick(lines.size());
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
        // Line numbers in names count from 1.
        m = {"Line " + std::to_string(line + 1) + " dropped", Joined(lines)};
        break;
      }
      case 2: {
        const size_t line = pick(lines.size());
        // The copy goes in before the original, so the two stand next to each other.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(line), lines[line]);
        m = {"Line " + std::to_string(line + 1) + " doubled", Joined(lines)};
        break;
      }
      case 3: {
        String text = seed;
        // One to four flips; two may hit the same byte, or write back the byte already there.
        const size_t flips = 1 + pick(4);
        for (size_t f = 0; f < flips; ++f) text[pick(text.size())] = static_cast<char>(random() & 0xFF);
        m = {"Bytes flipped", text};
        break;
      }
      case 4:
      case 5: {
        // A property's value replaced: by a hostile number, or by a value of another kind.
        std::vector<size_t> properties;
        // A line counts as a property if " = " is anywhere in it, a string value holding " = "
        // included.
        for (size_t l = 0; l < lines.size(); ++l)
          if (lines[l].find(" = ") != String::npos) properties.push_back(l);
        // The continue skips the push, so no empty mutant is added.
        if (properties.empty()) continue;
        const size_t line = properties[pick(properties.size())];
        // Kind 4 takes a hostile number, kind 5 a value of some other kind.
        const String value = i % 7 == 4 ? numbers[pick(std::size(numbers))] : values[pick(std::size(values))];
        // Keeps the line up to and including its first " = " and drops the rest: "  Width = 632"
        // can become "  Width = $FFFFFFFF".
        lines[line] = lines[line].substr(0, lines[line].find(" = ") + 3) + value;
        m = {"Line " + std::to_string(line + 1) + " = " + value, Joined(lines)};
        break;
      }
      case 6: {
        // A child's block moved into another place, or its name given to another.
        std::vector<size_t> objects;
        // Starts at 1, so the root header is never picked.
        for (size_t l = 1; l < lines.size(); ++l)
          if (lines[l].find("object ") != String::npos) objects.push_back(l);
        // At least two object lines are needed for one to take another's header.
        if (objects.size() < 2) continue;
        // a and b may be the same line, leaving the form as it was apart from the newline Joined
        // adds.
        const size_t a = objects[pick(objects.size())], b = objects[pick(objects.size())];
        // The two lines now open blocks under the same name and class.
        lines[a] = lines[b];
        m = {"Line " + std::to_string(a + 1) + " becomes line " + std::to_string(b + 1), Joined(lines)};
        break;
      }
    }
    // Every case pushed carries a name saying what was done.
    cases.push_back(std::move(m));
  }
  return cases;
}

// VARNIX_HOSTILE_CASES sets the number of random cases, 800 if unset; a value that is not a number
// reads as 0, giving no random cases.
inline size_t RandomCaseCount() {
  const char* asked = std::getenv("VARNIX_HOSTILE_CASES");
  return asked ? static_cast<size_t>(std::strtoul(asked, nullptr, 10)) : 800;
}

}  // namespace hosttest::mutations
