// The registry's names, and the tree of keys and values a text store of earlier versions is read
// into. Only the registry sources include this.
#pragma once
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/rtl/HashedPlaces.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/SysUtils.h"

namespace vcl::registry {

constexpr const char* FileHeader = "Varnix registry 2";
constexpr const char* PathFileHeader = "Varnix registry 1";
// Far deeper than any real use; deeper keys come from a damaged or hostile file.
constexpr size_t MaxKeyDepth = 100000;

struct TRegValue {
  String Name;
  TRegDataType Type = rdString;
  String Text;
  Integer Int = 0;
};

// The form key and value names are compared in, in memory and when a store is read: each
// character folded by the platform's collation, so that "A" and "a" are one name while "i" and
// "ı" stay two, and "Σ", "σ" and "ς" are one. A byte that starts no character is kept as it is,
// so that names of different bytes never meet by decoding to the same replacement character.
String NameKey(const String& name);
// A hash of NameKey(name), made without building it; and whether two names are one name.
size_t NameHash(const String& name);
bool SameName(const String& a, const String& b);
// Why a key or value name cannot be kept; empty when it can.
String NameProblem(const String& name, bool keyName);

// A key: its values in the order they were made, indexed by the hashes of their names (no second
// string per value), and its sub-keys. Values read from a file are indexed when first looked up
// or listed, so that a large store is read without hashing the names of the sections nobody
// asks for.
struct TRegKey {
  String Name;
  std::vector<std::unique_ptr<TRegKey>> Keys;
  std::unordered_map<String, TRegKey*> KeyAt;  // by NameKey

  TRegKey() = default;
  TRegKey(TRegKey&&) = default;
  TRegKey& operator=(TRegKey&&) = default;
  // The sub-keys go one at a time from a list of pending keys, each freed only once its own
  // sub-keys are taken out: no recursion however deep the tree.
  ~TRegKey() {
    std::vector<std::unique_ptr<TRegKey>> pending = std::move(Keys);
    while (!pending.empty()) {
      std::unique_ptr<TRegKey> key = std::move(pending.back());
      pending.pop_back();
      for (auto& sub : key->Keys) pending.push_back(std::move(sub));
      key->Keys.clear();
    }
  }

  TRegKey* Find(const String& name) const {
    const auto found = KeyAt.find(NameKey(name));
    return found == KeyAt.end() ? nullptr : found->second;
  }
  TRegKey* FindOrAdd(const String& name, bool& added) {
    TRegKey*& key = KeyAt[NameKey(name)];
    if (key) return key;
    Keys.push_back(std::make_unique<TRegKey>());
    Keys.back()->Name = name;
    key = Keys.back().get();
    added = true;
    return key;
  }
  bool EraseKey(const String& name) {
    const auto found = KeyAt.find(NameKey(name));
    if (found == KeyAt.end()) return false;
    const TRegKey* key = found->second;
    KeyAt.erase(found);
    std::erase_if(Keys, [key](const auto& k) { return k.get() == key; });
    return true;
  }
  // The values in order, names that are one name made one (the first place, the last value).
  const std::vector<TRegValue>& Values() const {
    Index();
    return FValues;
  }
  // A value read from a file, looked at when the values are first used.
  void AppendRead(TRegValue value) {
    FValues.push_back(std::move(value));
    FIndexed = false;
  }
  TRegValue* Value(const String& name) {
    Index();
    const size_t at = Place(name, NameHash(name));
    return at != kNone ? &FValues[at] : nullptr;
  }
  // The value of the name, added (as an empty string) when there was none.
  TRegValue& SetValue(const String& name) {
    Index();
    const size_t hash = NameHash(name);
    if (const size_t at = Place(name, hash); at != kNone) return FValues[at];
    FValueAt.Add(hash, FValues.size());
    return FValues.emplace_back(TRegValue{name, rdString, String(), 0});
  }
  // The places after it move: the values are indexed again when next used.
  bool EraseValue(const String& name) {
    Index();
    const size_t at = Place(name, NameHash(name));
    if (at == kNone) return false;
    FValues.erase(FValues.begin() + static_cast<std::ptrdiff_t>(at));
    FIndexed = false;
    return true;
  }
  // The values replaced by list; of names that are one name, the last value is kept.
  void SetValues(std::vector<TRegValue> list) {
    FValues = std::move(list);
    FIndexed = false;
  }

 private:
  // Indexes the values not indexed yet, of names that are one name keeping the first place and
  // the last value.
  void Index() const {
    if (FIndexed) return;
    FIndexed = true;
    FValueAt.Clear();
    FValueAt.Reserve(FValues.size());
    size_t kept = 0;
    for (size_t i = 0; i < FValues.size(); ++i) {
      const size_t hash = NameHash(FValues[i].Name);
      if (const size_t at = Place(FValues[i].Name, hash); at != kNone) {
        FValues[at] = std::move(FValues[i]);
        continue;
      }
      FValueAt.Add(hash, kept);
      if (kept != i) FValues[kept] = std::move(FValues[i]);
      ++kept;
    }
    FValues.resize(kept);
  }
  static constexpr size_t kNone = detail::THashedPlaces::npos;
  // The place of the value of the name, kNone when there is none.
  size_t Place(const String& name, size_t hash) const {
    return FValueAt.Find(hash, [&](size_t at) { return SameName(FValues[at].Name, name); });
  }

  mutable std::vector<TRegValue> FValues;
  mutable detail::THashedPlaces FValueAt;
  mutable bool FIndexed = true;
};

std::vector<String> SplitKeyPath(const String& path);
String JoinPath(const std::vector<String>& parts);
// The key at the path of names joined by '\\' below root, or nil.
TRegKey* FindKey(TRegKey& root, const String& path);

// The words of one line: bare words and quoted strings.
class TLineScanner {
 public:
  TLineScanner(std::string_view line, const String& source, Integer lineNo)
      : FLine(line), FSource(source), FLineNo(lineNo) {}

  bool AtEnd() {
    SkipBlanks();
    return FPos >= FLine.size();
  }
  // The next character after blanks; NUL at the end.
  char Peek() {
    SkipBlanks();
    return FPos < FLine.size() ? FLine[FPos] : '\0';
  }
  String Word() {
    SkipBlanks();
    const size_t start = FPos;
    while (FPos < FLine.size() && FLine[FPos] != ' ' && FLine[FPos] != '\t') ++FPos;
    if (start == FPos) Fail("a word expected");
    return String(FLine.substr(start, FPos - start));
  }
  String Quoted() {
    SkipBlanks();
    if (FPos >= FLine.size() || FLine[FPos] != '"') Fail("'\"' expected");
    ++FPos;
    String out;
    for (;;) {
      // The run up to the next quote or escape is taken whole.
      const size_t special = FLine.find_first_of("\"\\", FPos);
      if (special == std::string_view::npos) Fail("unterminated string");
      out.append(FLine.substr(FPos, special - FPos));
      FPos = special;
      const char c = FLine[FPos++];
      if (c == '"') break;
      if (FPos >= FLine.size()) Fail("unterminated string");
      const char e = FLine[FPos++];
      if (e == '\\' || e == '"') {
        out += e;
      } else if (e == 'x' && FPos + 1 < FLine.size() && Hex(FLine[FPos]) >= 0 && Hex(FLine[FPos + 1]) >= 0) {
        out += static_cast<char>(Hex(FLine[FPos]) * 16 + Hex(FLine[FPos + 1]));
        FPos += 2;
      } else {
        Fail("invalid escape in a string");
      }
    }
    return out;
  }
  [[noreturn]] void Fail(const String& what) const {
    throw EReadError("Registry file " + FSource + " line " + IntToStr(FLineNo) + ": " + what);
  }

 private:
  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  }
  void SkipBlanks() {
    while (FPos < FLine.size() && (FLine[FPos] == ' ' || FLine[FPos] == '\t')) ++FPos;
  }
  std::string_view FLine;
  const String& FSource;
  Integer FLineNo;
  size_t FPos = 0;
};

// Reads the words AppendValue writes; fails the line on a name that cannot be kept.
TRegValue ScanValue(TLineScanner& scan);

// Reads a store's text into a new tree, which replaces root only when the whole text was read.
void ParseStore(const String& text, const String& source, TRegKey& root);

}  // namespace vcl::registry
