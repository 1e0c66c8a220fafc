/*
 * Turns style-file text into a TStyleDefinition and merges an element's looks from it.
 * LoadStyleDefinition reads a whole file of at most 1 MB and hands it to ParseStyleDefinition.
 * That runs a TStyleParser over the text line by line. Each setting goes, by the current section's
 * kind, into the style colour arrays, the system-colour map or a TElementLook in Looks, and the
 * first bad line throws EStyleFileError. Later, ResolveLook builds an element's section chain with
 * LookChain and overlays the looks it finds, least specific first, so the most specific setting
 * wins.
 */
#include "platform/styles/StyleData.h"

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/rtl/SysUtils.h"

namespace vcl {

EStyleFileError::EStyleFileError(const String& fileName, Integer line, const String& problem)
    : ECustomStyleException("Style file \"" + fileName + "\"" + (line > 0 ? ", line " + IntToStr(line) : String()) +
                            ": " + problem),
      FFileName(fileName),
      FLine(line) {}

// Each optional is tested for presence, not for its value, so an explicit Transparent = false or
// Radius = 0 in `over` still replaces this look's setting.
void TElementLook::Overlay(const TElementLook& over) {
  for (Integer i = 0; i < LookColorCount; ++i)
    if (over.Colors[i]) Colors[i] = over.Colors[i];
  if (over.Radius) Radius = over.Radius;
  if (over.GlowSize) GlowSize = over.GlowSize;
  if (over.GradientHorizontal) GradientHorizontal = over.GradientHorizontal;
  if (over.Transparent) Transparent = over.Transparent;
  if (over.FontName) FontName = over.FontName;
  if (over.FontStyle) FontStyle = over.FontStyle;
  if (over.Size) Size = over.Size;
  if (over.Margins) Margins = over.Margins;
}

namespace {

// Splits at every dot and keeps empty pieces: "Checked.Hot" gives {"Checked", "Hot"}, a string
// without dots gives itself alone, and "" gives {""}.
std::vector<String> SplitDots(const String& s) {
  std::vector<String> out;
  size_t start = 0;
  while (true) {
    const size_t dot = s.find('.', start);
    out.push_back(s.substr(start, dot == String::npos ? String::npos : dot - start));
    if (dot == String::npos) return out;
    start = dot + 1;
  }
}

}  // namespace

// Example: a Button member with Part "CheckBox", no BasePart and State "Checked.Hot" gives
// Button.CheckBox.Checked.Hot, Button.CheckBox.Hot, Button.CheckBox.Checked, Button.CheckBox,
// Button, Default. The full state is listed only with more than one segment, since otherwise it
// equals its lone segment; the base part's entries all follow the part's.
std::vector<String> LookChain(const TElementInfo& element) {
  const String family = ElementFamilyName(element.Element);
  const std::vector<String> segments = SplitDots(element.State);
  std::vector<String> chain;
  for (const char* part : {element.Part, element.BasePart}) {
    if (!part) continue;
    const String prefix = family + "." + part;
    if (segments.size() > 1) chain.push_back(prefix + "." + element.State);
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) chain.push_back(prefix + "." + *it);
    chain.push_back(prefix);
  }
  chain.push_back(family);
  chain.push_back("Default");
  return chain;
}

TElementLook TStyleDefinition::ResolveLook(const TElementInfo& element) const {
  const std::vector<String> chain = LookChain(element);
  TElementLook look;
  // Walking backwards overlays Default first and the most specific section last, so later sections
  // override earlier ones; chain names with no entry in Looks are skipped.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    auto found = Looks.find(*it);
    if (found != Looks.end()) look.Overlay(found->second);
  }
  return look;
}

// ---- The parser ----------------------------------------------------------------------------------

namespace {

constexpr const char* LookColorNames[LookColorCount] = {"Fill",      "Fill2",  "Border", "Inner", "Light", "Highlight",
                                                        "Shadow",    "DkShadow", "Text", "Glyph", "Glow"};

enum TSectionKind { skStyle, skSystemColors, skStyleColors, skFontColors, skLook };

// Holds one pass's state: the line number, the current section with its kind and look, and the
// section names and keys seen, for duplicate checks. It keeps only a reference to the text, so the
// text must outlive it.
class TStyleParser {
 public:
  TStyleParser(const String& text, const String& sourceName) : FText(text), FSource(sourceName) {
    FStyle.SourceName = sourceName;
  }

  TStyleDefinition Parse() {
    size_t pos = 0;
    // A UTF-8 byte order mark at the very start is skipped.
    if (FText.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    // Using <= also reads a last line with no newline after it; text ending in a newline yields
    // one extra empty line, which ParseLine ignores.
    while (pos <= FText.size()) {
      size_t end = FText.find('\n', pos);
      if (end == String::npos) end = FText.size();
      // Incremented before parsing so that error messages count lines from 1.
      ++FLine;
      ParseLine(Trim(FText.substr(pos, end - pos)));
      pos = end + 1;
    }
    if (FStyle.Name.empty()) Fail(0, "the [Style] section must give the style's Name");
    return std::move(FStyle);
  }

 private:
  [[noreturn]] void Fail(Integer line, const String& problem) const { throw EStyleFileError(FSource, line, problem); }
  [[noreturn]] void Fail(const String& problem) const { Fail(FLine, problem); }

  void ParseLine(const String& line) {
    if (line.empty() || line[0] == '#' || line[0] == ';') return;
    if (line[0] == '[') return StartSection(line);
    const size_t eq = line.find('=');
    if (eq == String::npos) Fail("expected \"name = value\" or a [section], found \"" + line + "\"");
    const String key = Trim(line.substr(0, eq));
    const String value = Trim(line.substr(eq + 1));
    if (key.empty()) Fail("a setting without a name");
    if (FSection.empty()) Fail("the setting \"" + key + "\" comes before any [section]");
    // Duplicates are found in lower case, so "Name" and "name" in one section clash, although
    // settings themselves match their names by exact case.
    if (!FKeys.insert(LowerCase(key)).second) Fail("\"" + key + "\" is set twice in [" + FSection + "]");
    switch (FKind) {
      case skStyle: return StyleSetting(key, value);
      case skSystemColors: return SystemColorSetting(key, value);
      case skStyleColors: return EnumColorSetting(key, value, "sc", TypeInfoOf<TStyleColor>(), FStyle.StyleColors);
      case skFontColors: return EnumColorSetting(key, value, "sf", TypeInfoOf<TStyleFont>(), FStyle.FontColors);
      case skLook: return LookSetting(key, value);
    }
  }

  void StartSection(const String& line) {
    if (line.back() != ']') Fail("a section name must end with \"]\"");
    const String name = Trim(line.substr(1, line.size() - 2));
    if (name.empty()) Fail("an empty section name");
    // Duplicate sections are found by exact case.
    if (!FSections.insert(name).second) Fail("the section [" + name + "] appears twice");
    FSection = name;
    // Keys may repeat across sections, only not within one.
    FKeys.clear();
    if (name == "Style") FKind = skStyle;
    else if (name == "SystemColors") FKind = skSystemColors;
    else if (name == "StyleColors") FKind = skStyleColors;
    else if (name == "FontColors") FKind = skFontColors;
    else {
      CheckLookSection(name);
      FKind = skLook;
      // operator[] creates the look on first use; the pointer stays valid while later sections add
      // entries, since std::map never moves its nodes.
      FLook = &FStyle.Looks[name];
    }
  }

  // A look section is Default, a family, family.part, or family.part plus one or two state
  // segments, so [Button.CheckBox.Checked.Hot] has the most pieces allowed, four.
  void CheckLookSection(const String& name) const {
    if (name == "Default") return;
    const std::vector<String> parts = SplitDots(name);
    TThemedElement family;
    if (!FindElementFamily(parts[0], family)) Fail("unknown section [" + name + "]");
    if (parts.size() > 1 && !IsFamilyPart(family, parts[1]))
      Fail("[" + name + "]: \"" + parts[0] + "\" has no part \"" + parts[1] + "\"");
    if (parts.size() > 4) Fail("[" + name + "]: too many dots");
    for (size_t i = 2; i < parts.size(); ++i)
      if (!IsFamilyStateSegment(family, parts[i]))
        Fail("[" + name + "]: \"" + parts[0] + "\" has no state \"" + parts[i] + "\"");
  }

  void StyleSetting(const String& key, const String& value) {
    if (key == "Name") {
      if (value.empty() || value.size() > 64) Fail("a style name has 1 to 64 characters");
      FStyle.Name = value;
    } else if (key == "Author") {
      FStyle.Author = value;
    } else if (key == "Description") {
      FStyle.Description = value;
    } else if (key == "Dark") {
      FStyle.Dark = ParseBool(value);
    } else {
      Fail("unknown setting \"" + key + "\" in [Style] (Name, Author, Description, Dark)");
    }
  }

  void SystemColorSetting(const String& key, const String& value) {
    TColor sys;
    // Only names that IdentToColor maps to a negative value count as system colours; the low byte
    // of that value is the index kept in SystemColors.
    if (!IdentToColor(key, sys) || sys >= 0) Fail("\"" + key + "\" is not a system colour name");
    const TColor c = ParseColor(value);
    // The target must be a non-negative colour, so one system colour cannot map onto another.
    if (c < 0) Fail("a system colour must map to a plain colour, not to \"" + value + "\"");
    FStyle.SystemColors[sys & 0xFF] = c;
  }

  template <size_t N>
  void EnumColorSetting(const String& key, const String& value, const char* prefix, PTypeInfo type,
                        std::array<std::optional<TColor>, N>& into) {
    // The prefix makes the file's name an enum identifier: Panel under [StyleColors] is looked up
    // as scPanel. A negative result or an index past the array both fail.
    const Integer index = GetEnumValue(type, prefix + key);
    if (index < 0 || index >= static_cast<Integer>(N)) Fail("unknown name \"" + key + "\" in [" + FSection + "]");
    into[index] = ParseColor(value);
  }

  void LookSetting(const String& key, const String& value) {
    // Colour names are tried first, by exact case, in LookColorNames order, which matches
    // TLookColor.
    for (Integer i = 0; i < LookColorCount; ++i)
      if (key == LookColorNames[i]) {
        FLook->Colors[i] = ParseColor(value);
        return;
      }
    if (key == "Radius") FLook->Radius = ParseInt(value, 0, 64);
    else if (key == "GlowSize") FLook->GlowSize = ParseInt(value, 0, 64);
    else if (key == "Gradient") FLook->GradientHorizontal = ParseDirection(value);
    else if (key == "Transparent") FLook->Transparent = ParseBool(value);
    else if (key == "Font") {
      if (value.empty() || value.size() > 64) Fail("a font name has 1 to 64 characters");
      FLook->FontName = value;
    } else if (key == "FontStyle") FLook->FontStyle = ParseFontStyle(value);
    else if (key == "Size") FLook->Size = ParseSize(value);
    else if (key == "Margins") FLook->Margins = ParseMargins(value);
    else Fail("unknown setting \"" + key + "\" in [" + FSection + "]");
  }

  // ---- Values ----

  static bool IsHex(const String& s) {
    for (char ch : s)
      if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    return !s.empty();
  }

  // "#3D7EBF" reads as 0x3D7EBF and passes through RGB, which stores 0xBF7E3D in the platform's
  // BBGGRR order; "$BF7E3D" is taken as is, giving the same colour.
  TColor ParseColor(const String& value) const {
    if (SameText(value, "none")) return clNone;
    if (value.size() == 7 && value[0] == '#' && IsHex(value.substr(1))) {
      const auto rgb = static_cast<Cardinal>(std::stoul(value.substr(1), nullptr, 16));
      return static_cast<TColor>(RGB(static_cast<Byte>(rgb >> 16), static_cast<Byte>(rgb >> 8), static_cast<Byte>(rgb)));
    }
    // The $ form takes 1 to 6 hex digits.
    if (value.size() >= 2 && value.size() <= 7 && value[0] == '$' && IsHex(value.substr(1)))
      return static_cast<TColor>(std::stoul(value.substr(1), nullptr, 16));
    TColor named;
    if (IdentToColor(value, named) && named != clDefault) return named;
    Fail("\"" + value + "\" is not a colour (#RRGGBB, $BBGGRR, a colour name or none)");
  }

  Integer ParseInt(const String& value, Integer low, Integer high) const {
    Integer n;
    if (!TryStrToInt(value, n) || n < low || n > high)
      Fail("\"" + value + "\" is not a whole number from " + IntToStr(low) + " to " + IntToStr(high));
    return n;
  }

  bool ParseBool(const String& value) const {
    // Words match in any case; 1 and 0 must match exactly.
    if (SameText(value, "true") || SameText(value, "yes") || value == "1") return true;
    if (SameText(value, "false") || SameText(value, "no") || value == "0") return false;
    Fail("\"" + value + "\" is not true or false");
  }

  bool ParseDirection(const String& value) const {
    if (SameText(value, "horizontal")) return true;
    if (SameText(value, "vertical")) return false;
    Fail("a gradient is vertical or horizontal, not \"" + value + "\"");
  }

  // Items are trimmed. An empty value gives no items, and a trailing separator adds no empty last
  // item, while "a,,b" keeps its empty middle one.
  std::vector<String> SplitList(const String& value, char separator) const {
    std::vector<String> items;
    std::stringstream in(value);
    String item;
    while (std::getline(in, item, separator)) items.push_back(Trim(item));
    return items;
  }

  TFontStyles ParseFontStyle(const String& value) const {
    TFontStyles styles;
    if (SameText(value, "none")) return styles;
    for (const String& item : SplitList(value, ',')) {
      if (SameText(item, "bold")) styles += fsBold;
      else if (SameText(item, "italic")) styles += fsItalic;
      else if (SameText(item, "underline")) styles += fsUnderline;
      else if (SameText(item, "strikeout")) styles += fsStrikeOut;
      else Fail("\"" + item + "\" is not a font style (bold, italic, underline, strikeout, none)");
    }
    return styles;
  }

  TSize ParseSize(const String& value) const {
    // Lower-casing lets "13 X 13" split like "13 x 13"; each side must be 1 to 256.
    const std::vector<String> items = SplitList(LowerCase(value), 'x');
    if (items.size() != 2) Fail("a size is written \"width x height\", not \"" + value + "\"");
    return TSize(ParseInt(items[0], 1, 256), ParseInt(items[1], 1, 256));
  }

  TRect ParseMargins(const String& value) const {
    const std::vector<String> items = SplitList(value, ',');
    // The four numbers fill TRect's Left, Top, Right and Bottom in that order, each 0 to 100.
    if (items.size() != 4) Fail("margins are written \"left, top, right, bottom\", not \"" + value + "\"");
    return TRect(ParseInt(items[0], 0, 100), ParseInt(items[1], 0, 100), ParseInt(items[2], 0, 100),
                 ParseInt(items[3], 0, 100));
  }

  const String& FText;
  String FSource;
  TStyleDefinition FStyle;
  Integer FLine = 0;
  String FSection;
  TSectionKind FKind = skStyle;
  // Points at the current look section's entry in FStyle.Looks; used only while FKind is skLook.
  TElementLook* FLook = nullptr;
  std::set<String> FSections;
  std::set<String> FKeys;
};

}  // namespace

TStyleDefinition ParseStyleDefinition(const String& text, const String& sourceName) {
  return TStyleParser(text, sourceName).Parse();
}

TStyleDefinition LoadStyleDefinition(const String& fileName) {
  // 1 << 20 is 1,048,576 bytes.
  constexpr std::streamoff MaxStyleFileSize = 1 << 20;
  // Binary mode keeps the size from tellg equal to the bytes read, with no newline translation.
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EStyleFileError(fileName, 0, "the file cannot be opened");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 when the position cannot be found.
  if (size < 0) throw EStyleFileError(fileName, 0, "the file cannot be read");
  if (size > MaxStyleFileSize) throw EStyleFileError(fileName, 0, "the file is larger than 1 MB");
  in.seekg(0);
  String text(static_cast<size_t>(size), '\0');
  if (!in.read(text.data(), size)) throw EStyleFileError(fileName, 0, "the file cannot be read");
  // The file name also serves as the source name in errors and in SourceName.
  return ParseStyleDefinition(text, fileName);
}

}  // namespace vcl
