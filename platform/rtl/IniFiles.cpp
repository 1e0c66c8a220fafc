// INI files: the text model shared by TMemIniFile and TIniFile, and the file helpers.
#include "platform/rtl/IniFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "platform/rtl/FileChecks.h"
#include "platform/rtl/FileSaves.h"
#include "platform/rtl/HashedPlaces.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextFaults.h"
#include "platform/rtl/Utf8.h"

namespace vcl {

namespace detail {

// ---- Files -------------------------------------------------------------------------------------

namespace {

String Utf16ToUtf8(const String& bytes, size_t start, bool bigEndian, const String& fileName) {
  if ((bytes.size() - start) % 2 != 0) throw EReadError(fileName + ": the UTF-16 text ends in half a character");
  return utf8::FromUtf16(bytes.data() + start, bytes.size() - start, bigEndian);
}

}  // namespace

String ReadTextFile(const String& fileName, bool& hadBom) {
  String bytes = ReadFileBytes(fileName, MaxTextFileSize);
  hadBom = false;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    hadBom = true;
    bytes.erase(0, 3);
    return bytes;
  }
  if (bytes.compare(0, 2, "\xFF\xFE") == 0) {
    hadBom = true;
    return Utf16ToUtf8(bytes, 2, false, fileName);
  }
  if (bytes.compare(0, 2, "\xFE\xFF") == 0) {
    hadBom = true;
    return Utf16ToUtf8(bytes, 2, true, fileName);
  }
  return bytes;
}

// ---- The text model ----------------------------------------------------------------------------

namespace {
// Appends the texts text(i), i below count, in one update; a plain string list stores them
// straight into its blocks.
void AppendLines(TStrings* list, size_t count, const std::function<std::string_view(size_t)>& text) {
  if (auto* strings = dynamic_cast<TStringList*>(list)) {
    strings->AddLines(count, text);
    return;
  }
  list->BeginUpdate();
  auto end = Finally([list] { list->EndUpdate(); });
  for (size_t i = 0; i < count; ++i) list->Add(String(text(i)));
}

// Trim's rule (blanks and control characters off both ends) on a view: no copy.
std::string_view TrimmedView(std::string_view s) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t first = 0, last = s.size();
  while (first < last && blank(s[first])) ++first;
  while (last > first && blank(s[last - 1])) --last;
  return s.substr(first, last - first);
}

// The next character of s at i under AnsiSameText's folding, i moved past it.
Char NextFolded(std::string_view s, size_t& i) {
  const auto byte = static_cast<unsigned char>(s[i]);
  if (byte < 0x80) {  // UnicodeFold's rule for ASCII, inline
    ++i;
    return byte >= 'A' && byte <= 'Z' ? Char(byte + 32) : Char(byte);
  }
  size_t length = 1;
  const Char c = utf8::Decode(s.data(), s.size(), i, length);
  i += length;
  return UnicodeFold(c);
}

// AnsiSameText on views.
bool SameFolded(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  // Names of a list often differ only at the end ("Key1", "Key2"): two ASCII last characters
  // settle most of them at once.
  if (size_t i = a.size() - 1, j = b.size() - 1;
      static_cast<unsigned char>(a[i]) < 0x80 && static_cast<unsigned char>(b[j]) < 0x80 &&
      NextFolded(a, i) != NextFolded(b, j))
    return false;
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
    if ((x | y) >= 0x80) {
      if (NextFolded(a, i) != NextFolded(b, j)) return false;
      continue;
    }
    if (x != y && (x | 0x20) != (y | 0x20)) return false;
    if (x != y && ((x | 0x20) < 'a' || (x | 0x20) > 'z')) return false;
    ++i;
    ++j;
  }
  return i == a.size() && j == b.size();
}

// A hash equal for two names when AnsiSameText holds (FNV-1a over the folded characters).
size_t FoldedHash(std::string_view name) {
  uint64_t hash = 14695981039346656037ull;
  for (size_t i = 0; i < name.size();) {
    hash ^= NextFolded(name, i);
    hash *= 1099511628211ull;
  }
  return static_cast<size_t>(hash);
}
}  // namespace

// The lines of an INI text. Lines nobody changed are written back as they were read.
class TIniData {
 public:
  // Lines read are places in the text they were read from (no copy of their own); a line written
  // since has its own text. A small record, as a big file has millions of lines: the length in
  // 32 bits (longer lines are refused by the parse, longer idents by the write), the ident found
  // again from the line when asked for.
  struct TLine {
    size_t Start = 0;  // in the text read
    std::unique_ptr<String> Own;
    uint32_t Length = 0;      // in the text read
    uint32_t ValueStart = 0;  // just after the '='; 0: no key (comments and blank lines)
    bool IsKey() const { return ValueStart != 0; }
  };
  std::string_view Raw(const TLine& l) const {
    return l.Own ? std::string_view(*l.Own) : std::string_view(FText).substr(l.Start, l.Length);
  }
  std::string_view Ident(const TLine& l) const { return TrimmedView(Raw(l).substr(0, l.ValueStart - 1)); }
  std::string_view Value(const TLine& l) const { return Raw(l).substr(l.ValueStart); }
  // "ident=value" as ReadSectionValues lists it: the line itself unless blanks surround the ident.
  std::string_view KeyValue(const TLine& l, String& scratch) const {
    const std::string_view raw = Raw(l), ident = Ident(l);
    if (ident.data() == raw.data() && ident.size() + 1 == l.ValueStart) return raw;
    scratch.assign(ident).append(1, '=').append(Value(l));
    return scratch;
  }
  bool IsIdent(const TLine& l, std::string_view name) const { return l.IsKey() && SameFolded(Ident(l), name); }
  // A section read is a place in the text, as its lines are; one written since has its own
  // header. Its name is the header's inside, found again when asked for.
  struct TSection {
    size_t HeaderStart = 0;  // in the text read
    std::unique_ptr<String> OwnHeader;
    uint32_t HeaderLength = 0;  // in the text read
    size_t Hash = 0;            // FoldedHash(name)
    size_t NextSame = npos;     // the next section of the same name
    size_t LastSame = npos;     // on the first section of a name: the last of it
    std::vector<TLine> Lines;
  };
  std::string_view Header(const TSection& s) const {
    return s.OwnHeader ? std::string_view(*s.OwnHeader) : std::string_view(FText).substr(s.HeaderStart, s.HeaderLength);
  }
  static std::string_view NameOfHeader(std::string_view header) {
    const std::string_view trimmed = TrimmedView(header);
    return TrimmedView(trimmed.substr(1, trimmed.size() - 2));
  }
  std::string_view Name(const TSection& s) const { return NameOfHeader(Header(s)); }
  static constexpr size_t npos = std::numeric_limits<size_t>::max();

  void Clear() {
    FPreamble.clear();
    FSections.clear();
    FText.clear();
    FByName.Clear();
    FLastAsked.Known = false;
  }

  // One pass over the text, which the data keeps: lines are places in it. The lines of a section
  // are gathered in one vector sized for the whole text, then moved to the section at their
  // number, or handed over whole when they fill most of it: no vector grows line by line.
  void Parse(String textRead, const String& source) {
    Clear();
    FText = std::move(textRead);
    FLineBreak.clear();
    FFinalBreak = true;
    const std::string_view all(FText);
    size_t linesLeft = 1, headersAtMost = 1;
    for (const char* p = all.data(); (p = static_cast<const char*>(std::memchr(p, '\n', all.data() + all.size() - p)));) {
      ++linesLeft;
      ++p;
      headersAtMost += p < all.data() + all.size() && *p == '[';
    }
    // Sections are made in their place: no vector of them grows under the parse (a header
    // after blanks may still grow it).
    FSections.reserve(headersAtMost);
    FByName.Reserve(headersAtMost);
    std::vector<TLine> gathered;
    gathered.reserve(linesLeft);
    auto close = [&](std::vector<TLine>& into) {
      linesLeft -= std::min(linesLeft, gathered.size());
      if (gathered.size() * 2 >= gathered.capacity()) {
        into.swap(gathered);
        gathered = std::vector<TLine>();
        gathered.reserve(linesLeft);
      } else {
        into.assign(std::make_move_iterator(gathered.begin()), std::make_move_iterator(gathered.end()));
        gathered.clear();
      }
    };
    TSection* current = nullptr;
    size_t pos = 0;
    Integer lineNo = 0;
    // Breaks are found with memchr, the next CR kept until the lines pass it: a text without
    // CR is not searched again for one at every line.
    size_t nextCr = all.find('\r');
    while (pos < all.size()) {
      if (nextCr < pos) nextCr = all.find('\r', pos);
      const size_t end = std::min(all.find('\n', pos), nextCr);
      const std::string_view line = all.substr(pos, end == String::npos ? String::npos : end - pos);
      ++lineNo;
      if (end == String::npos) {
        pos = all.size();
        FFinalBreak = false;
      } else {
        const size_t breakLength = all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n' ? 2 : 1;
        if (FLineBreak.empty()) FLineBreak = FText.substr(end, breakLength);
        pos = end + breakLength;
      }
      if (line.size() >= UINT32_MAX)
        throw EReadError(source + " line " + IntToStr(lineNo) + ": the line is longer than an INI line can be");
      const std::string_view trimmed = TrimmedView(line);
      if (!trimmed.empty() && trimmed[0] == '[') {
        if (trimmed.back() != ']')
          throw EReadError(source + " line " + IntToStr(lineNo) + ": ']' expected at the end of the section name");
        close(current ? current->Lines : FPreamble);
        current = &AddSection(static_cast<size_t>(line.data() - all.data()), static_cast<uint32_t>(line.size()), nullptr);
        continue;
      }
      TLine entry;
      entry.Start = static_cast<size_t>(line.data() - all.data());
      entry.Length = static_cast<uint32_t>(line.size());
      if (!trimmed.empty() && trimmed[0] != ';' && trimmed[0] != '#') {
        const size_t eq = line.find('=');
        if (eq == String::npos)
          throw EReadError(source + " line " + IntToStr(lineNo) + ": '=' expected after the ident");
        if (TrimmedView(line.substr(0, eq)).empty())
          throw EReadError(source + " line " + IntToStr(lineNo) + ": ident expected before '='");
        entry.ValueStart = static_cast<uint32_t>(eq + 1);
      }
      gathered.push_back(std::move(entry));
    }
    close(current ? current->Lines : FPreamble);
    if (FLineBreak.empty()) FLineBreak = sLineBreak;
  }

  String Text() const {
    String out;
    out.reserve(FText.size() + 64);
    bool first = true;
    auto add = [&](std::string_view line) {
      if (!first) out += FLineBreak;
      out += line;
      first = false;
    };
    for (const TLine& l : FPreamble) add(Raw(l));
    for (const TSection& s : FSections) {
      add(Header(s));
      for (const TLine& l : s.Lines) add(Raw(l));
    }
    if (!first && FFinalBreak) out += FLineBreak;
    return out;
  }

  bool SectionExists(const String& section) const { return FirstSection(section) != npos; }

  const TLine* Find(const String& section, const String& ident) const {
    const String name = Trim(ident);
    for (size_t s = FirstSection(section); s != npos; s = FSections[s].NextSame)
      for (const TLine& l : FSections[s].Lines)
        if (IsIdent(l, name)) return &l;
    return nullptr;
  }

  String Read(const String& section, const String& ident, const String& defaultValue) const {
    const TLine* line = Find(section, ident);
    return line ? String(Value(*line)) : defaultValue;
  }

  void Write(const String& section, const String& ident, const String& value) {
    CheckSection(section);
    CheckIdent(ident);
    if (value.find_first_of("\r\n") != String::npos)
      throw EIniFileException("The value of " + TextForMessage(ident) +
                              " holds a line break and cannot be stored in an INI file");
    const String name = Trim(ident);
    if (TLine* line = const_cast<TLine*>(Find(section, name))) {
      *line = KeyLine(String(Ident(*line)), value);
      return;
    }
    const size_t first = FirstSection(section);
    TSection& target = first != npos ? FSections[first] : AddWritten(section);
    // After the last key, so that blank lines and comments closing the section stay last.
    auto& lines = target.Lines;
    size_t at = lines.size();
    while (at > 0 && !lines[at - 1].IsKey()) --at;
    if (at == 0) at = lines.size();
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), KeyLine(name, value));
  }

  bool EraseSection(const String& section) {
    const size_t first = FirstSection(section);
    if (first == npos) return false;
    const String name(Name(FSections[first]));
    const size_t hash = FSections[first].Hash;
    std::erase_if(FSections, [&](const TSection& s) { return SameName(s, name, hash); });
    Reindex();
    return true;
  }

  // The section holds exactly the pairs afterwards (in the place of the old one, else last).
  // Everything is checked before anything changes.
  void ReplaceSection(const String& section, const std::vector<std::pair<String, String>>& pairs) {
    CheckSection(section);
    std::vector<TLine> lines;
    lines.reserve(pairs.size());
    for (const auto& [ident, value] : pairs) {
      CheckIdent(ident);
      lines.push_back(KeyLine(Trim(ident), value));
    }
    const size_t first = FirstSection(section);
    if (first == npos) {
      AddWritten(section).Lines = std::move(lines);
      return;
    }
    FSections[first].Lines = std::move(lines);
    if (FSections[first].NextSame == npos) return;
    const String name(Name(FSections[first]));
    const size_t hash = FSections[first].Hash;
    std::vector<TSection> kept;
    kept.reserve(FSections.size());
    for (size_t index = 0; index < FSections.size(); ++index)
      if (index <= first || !SameName(FSections[index], name, hash)) kept.push_back(std::move(FSections[index]));
    FSections = std::move(kept);
    Reindex();
  }

  bool DeleteKey(const String& section, const String& ident) {
    const String name = Trim(ident);
    bool changed = false;
    for (size_t s = FirstSection(section); s != npos; s = FSections[s].NextSame)
      changed |= std::erase_if(FSections[s].Lines, [&](const TLine& l) { return IsIdent(l, name); }) > 0;
    return changed;
  }

  void ReadSection(const String& section, TStrings* idents) const {
    const std::vector<const TLine*> keys = Keys(section);
    AppendLines(idents, keys.size(), [&](size_t i) { return Ident(*keys[i]); });
  }

  void ReadSections(TStrings* names) const {
    AppendLines(names, FSections.size(), [&](size_t i) { return Name(FSections[i]); });
  }

  void ReadSectionValues(const String& section, TStrings* values) const {
    const std::vector<const TLine*> keys = Keys(section);
    String scratch;
    AppendLines(values, keys.size(), [&](size_t i) { return KeyValue(*keys[i], scratch); });
  }

  bool HadBom = false;

 private:
  static TLine KeyLine(const String& name, const String& value) {
    TLine line;
    line.Own = std::make_unique<String>(name + "=" + value);
    line.ValueStart = static_cast<uint32_t>(name.size() + 1);
    return line;
  }

  // The sections of a name are found through an index of their folded names' hashes (the first
  // section of each name), each section linked to the next of its name.
  // Whether the section is of the name, whose hash is given.
  bool SameName(const TSection& s, std::string_view name, size_t hash) const {
    return s.Hash == hash && SameFolded(Name(s), name);
  }
  // The first section of the name, npos when there is none.
  size_t Indexed(std::string_view name, size_t hash) const {
    return FByName.Find(hash, [&](size_t index) { return SameFolded(Name(FSections[index]), name); });
  }

  // The last name asked for is remembered: values are mostly read section by section.
  size_t FirstSection(const String& section) const {
    if (FLastAsked.Known && FLastAsked.Name == section) return FLastAsked.First;
    const std::string_view name = TrimmedView(section);
    FLastAsked = {true, section, Indexed(name, FoldedHash(name))};
    return FLastAsked.First;
  }

  TSection& AddWritten(const String& section) {
    return AddSection(0, 0, std::make_unique<String>("[" + Trim(section) + "]"));
  }
  TSection& AddSection(size_t headerStart, uint32_t headerLength, std::unique_ptr<String> ownHeader) {
    FLastAsked.Known = false;
    TSection& added = FSections.emplace_back();
    added.HeaderStart = headerStart;
    added.HeaderLength = headerLength;
    added.OwnHeader = std::move(ownHeader);
    added.Hash = FoldedHash(Name(added));
    Link(FSections.size() - 1);
    return added;
  }

  // Enters the section at index, the last of its name so far, in the index of names.
  void Link(size_t index) {
    TSection& section = FSections[index];
    if (const size_t first = Indexed(Name(section), section.Hash); first != npos) {
      FSections[FSections[first].LastSame].NextSame = index;
      FSections[first].LastSame = index;
      return;
    }
    section.LastSame = index;
    FByName.Add(section.Hash, index);
  }

  void Reindex() {
    FLastAsked.Known = false;
    FByName.Clear();
    FByName.Reserve(FSections.size());
    for (size_t index = 0; index < FSections.size(); ++index) {
      FSections[index].NextSame = npos;
      Link(index);
    }
  }

  // The key lines of every section of the name, in stored order.
  std::vector<const TLine*> Keys(const String& section) const {
    std::vector<const TLine*> keys;
    for (size_t s = FirstSection(section); s != npos; s = FSections[s].NextSame) {
      keys.reserve(keys.size() + FSections[s].Lines.size());
      for (const TLine& l : FSections[s].Lines)
        if (l.IsKey()) keys.push_back(&l);
    }
    return keys;
  }

  static void CheckSection(const String& section) {
    const String name = Trim(section);
    if (name.empty() || name.find_first_of("]\r\n") != String::npos)
      throw EIniFileException("'" + TextForMessage(section) + "' cannot be an INI section name");
  }

  static void CheckIdent(const String& ident) {
    const String name = Trim(ident);
    if (name.empty() || name.size() >= UINT32_MAX || name.find_first_of("=\r\n") != String::npos || name[0] == '[' ||
        name[0] == ';' || name[0] == '#')
      throw EIniFileException("'" + TextForMessage(ident) + "' cannot be an INI ident");
  }

  String FText;                  // the text read, which the lines read are places in
  std::vector<TLine> FPreamble;  // lines before the first section, kept as they are
  std::vector<TSection> FSections;
  THashedPlaces FByName;  // the first section of each name
  mutable struct {
    bool Known = false;
    String Name;
    size_t First = npos;
  } FLastAsked;
  String FLineBreak = sLineBreak;
  bool FFinalBreak = true;
};

std::vector<std::pair<String, String>> SectionPairs(TStrings* values) {
  std::vector<std::pair<String, String>> pairs;
  std::unordered_map<String, size_t> byName;
  for (Integer i = 0; values && i < values->Count(); ++i) {
    const String line = values->Strings(i);
    const size_t eq = line.find('=');
    if (eq == String::npos) throw EIniFileException("'" + TextForMessage(line) + "' is no ident=value line");
    String ident = Trim(line.substr(0, eq)), value = line.substr(eq + 1);
    if (value.find_first_of("\r\n") != String::npos)
      throw EIniFileException("The value of " + TextForMessage(ident) +
                              " holds a line break and cannot be stored in an INI file");
    auto [at, added] = byName.emplace(AnsiUpperCase(ident), pairs.size());
    if (added)
      pairs.emplace_back(std::move(ident), std::move(value));
    else
      pairs[at->second].second = std::move(value);
  }
  return pairs;
}

}  // namespace detail

using detail::TIniData;

namespace {

String ShortestFloatText(double value) {
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return String(buffer, r.ptr);
}

void LoadInto(TIniData& data, const String& fileName) {
  // A missing file is an empty one, and so is a link to nothing (the save creates the file it
  // names); a folder or a device under the name is refused by the read.
  if (!NameIsThere(fileName)) {
    data.Clear();
    data.HadBom = false;
    return;
  }
  ReadingFile(fileName, [&] {
    bool bom = false;
    String text = detail::ReadTextFile(fileName, bom);
    // A NUL ends the text for every other reader of the file: a file that holds one is no INI
    // file, refused at once rather than read as blank lines.
    if (const size_t nul = text.find('\0'); nul != String::npos)
      throw EIniFileException(fileName + " line " + std::to_string(std::count(text.begin(), text.begin() + nul, '\n') + 1) +
                              ": a NUL byte, which no INI file holds");
    data.Parse(std::move(text), fileName);
    data.HadBom = bom;
  });
}

void SaveFrom(const TIniData& data, const String& fileName) {
  try {
    SaveFileWhole(fileName, (data.HadBom ? String("\xEF\xBB\xBF") : String()) + data.Text());
  } catch (const EStreamError& e) {
    throw EIniFileException(e.Message());
  }
}

}  // namespace

// ---- TCustomIniFile ----------------------------------------------------------------------------

void TCustomIniFile::WriteSectionValues(const String& section, TStrings* values) {
  const auto pairs = detail::SectionPairs(values);
  EraseSection(section);
  for (const auto& [ident, value] : pairs) WriteString(section, ident, value);
}

bool TCustomIniFile::SectionExists(const String& section) {
  TStringList* idents = TStringList::Create();
  auto done = Finally([idents] { idents->Free(); });
  ReadSection(section, idents);
  return idents->Count() > 0;
}

bool TCustomIniFile::ValueExists(const String& section, const String& ident) {
  TStringList* idents = TStringList::Create();
  auto done = Finally([idents] { idents->Free(); });
  ReadSection(section, idents);
  return idents->IndexOf(Trim(ident)) >= 0;
}

Integer TCustomIniFile::ReadInteger(const String& section, const String& ident, Integer defaultValue) {
  Integer value;
  return TryStrToInt(ReadString(section, ident, String()), value) ? value : defaultValue;
}

void TCustomIniFile::WriteInteger(const String& section, const String& ident, Integer value) {
  WriteString(section, ident, IntToStr(value));
}

bool TCustomIniFile::ReadBool(const String& section, const String& ident, bool defaultValue) {
  Integer value;
  return TryStrToInt(ReadString(section, ident, String()), value) ? value != 0 : defaultValue;
}

void TCustomIniFile::WriteBool(const String& section, const String& ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(const String& section, const String& ident, double defaultValue) {
  const String text = Trim(ReadString(section, ident, String()));
  double value;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size()) return value;
  Extended local;
  return TryStrToFloat(text, local) ? local : defaultValue;
}

void TCustomIniFile::WriteFloat(const String& section, const String& ident, double value) {
  WriteString(section, ident, ShortestFloatText(value));
}

// ---- TMemIniFile -------------------------------------------------------------------------------

TMemIniFile::TMemIniFile(const String& fileName) : TCustomIniFile(fileName), FData(std::make_unique<TIniData>()) {
  LoadInto(*FData, fileName);
}

TMemIniFile::~TMemIniFile() = default;

bool TMemIniFile::SectionExists(const String& section) { return FData->SectionExists(section); }

bool TMemIniFile::ValueExists(const String& section, const String& ident) {
  return FData->Find(section, ident) != nullptr;
}

String TMemIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) {
  return FData->Read(section, ident, defaultValue);
}

void TMemIniFile::WriteString(const String& section, const String& ident, const String& value) {
  FData->Write(section, ident, value);
}

void TMemIniFile::ReadSection(const String& section, TStrings* idents) { FData->ReadSection(section, idents); }
void TMemIniFile::ReadSections(TStrings* sections) { FData->ReadSections(sections); }
void TMemIniFile::ReadSectionValues(const String& section, TStrings* values) {
  FData->ReadSectionValues(section, values);
}
void TMemIniFile::EraseSection(const String& section) { FData->EraseSection(section); }
void TMemIniFile::WriteSectionValues(const String& section, TStrings* values) {
  FData->ReplaceSection(section, detail::SectionPairs(values));
}
void TMemIniFile::DeleteKey(const String& section, const String& ident) { FData->DeleteKey(section, ident); }

void TMemIniFile::UpdateFile() {
  if (!FFileName.empty()) SaveFrom(*FData, FFileName);
}

void TMemIniFile::GetStrings(TStrings* lines) {
  lines->BeginUpdate();
  auto done = Finally([lines] { lines->EndUpdate(); });
  lines->Clear();
  lines->SetText(FData->Text());
}

void TMemIniFile::SetStrings(TStrings* lines) {
  String text;
  for (Integer i = 0; i < lines->Count(); ++i) text += lines->Strings(i) + "\n";
  TIniData data;
  data.Parse(std::move(text), "the lines");
  data.HadBom = FData->HadBom;
  *FData = std::move(data);
}

void TMemIniFile::Clear() { FData->Clear(); }

void TMemIniFile::Rename(const String& fileName, bool reload) {
  FFileName = fileName;
  if (reload) LoadInto(*FData, fileName);
}

// ---- TIniFile ----------------------------------------------------------------------------------

TIniFile::TIniFile(const String& fileName) : TCustomIniFile(fileName), FData(std::make_unique<TIniData>()) {
  if (fileName.empty()) throw EIniFileException("An INI file needs a file name");
}

TIniFile::~TIniFile() = default;

namespace {
TIniFile::TStamp StampOf(const String& fileName) {
  struct stat st {};
  TIniFile::TStamp stamp;
  if (::stat(fileName.c_str(), &st) == 0) {
    stamp.Exists = true;
    stamp.Size = static_cast<Int64>(st.st_size);
    stamp.Seconds = static_cast<Int64>(st.st_mtim.tv_sec);
    stamp.Nanoseconds = static_cast<Int64>(st.st_mtim.tv_nsec);
    stamp.Inode = static_cast<Int64>(st.st_ino);
  }
  return stamp;
}
}  // namespace

// The file as it is now: read again when it changed since it was last read or written.
TIniData& TIniFile::Current() {
  const TStamp stamp = StampOf(FFileName);
  if (!FLoaded || !(stamp == FStamp)) {
    FLoaded = false;
    LoadInto(*FData, FFileName);
    FStamp = stamp;
    FLoaded = true;
  }
  return *FData;
}

void TIniFile::Save() {
  try {
    SaveFrom(*FData, FFileName);
  } catch (...) {
    FLoaded = false;  // the file keeps its old text: read it again next time
    throw;
  }
  FStamp = StampOf(FFileName);
}

bool TIniFile::SectionExists(const String& section) { return Current().SectionExists(section); }

bool TIniFile::ValueExists(const String& section, const String& ident) {
  return Current().Find(section, ident) != nullptr;
}

String TIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) {
  return Current().Read(section, ident, defaultValue);
}

void TIniFile::WriteString(const String& section, const String& ident, const String& value) {
  Current().Write(section, ident, value);
  Save();
}

void TIniFile::ReadSection(const String& section, TStrings* idents) { Current().ReadSection(section, idents); }
void TIniFile::ReadSections(TStrings* sections) { Current().ReadSections(sections); }
void TIniFile::ReadSectionValues(const String& section, TStrings* values) {
  Current().ReadSectionValues(section, values);
}

void TIniFile::EraseSection(const String& section) {
  if (Current().EraseSection(section)) Save();
}

// One write of the whole file: the old section stays until the new text replaces the file.
void TIniFile::WriteSectionValues(const String& section, TStrings* values) {
  const auto pairs = detail::SectionPairs(values);
  Current().ReplaceSection(section, pairs);
  Save();
}

void TIniFile::DeleteKey(const String& section, const String& ident) {
  if (Current().DeleteKey(section, ident)) Save();
}

}  // namespace vcl
