// The registry stand-in: the key store, its file, TRegistry and TRegistryIniFile.
//
// The file is text, one entry a line, names and strings in double quotes with \\, \" and \xHH
// escapes (so that any name or value, line breaks included, reads back exactly):
//   Varnix registry 2
//   key 1 "Software"
//   key 2 "Varnix Software"
//   key 3 "VnDBGrid"
//   value "Layout" string "Column1=Name,64"
//   value "Height" integer 3
// A key line gives the key's depth and its own name: its parent is the last key line above it
// one level up (the root for depth 1), so that the file grows with the number of keys, however
// deep they go. Value lines belong to the key line above them (to the root before any key line).
// Files of the first format, whose key lines name the whole path from the root
// ("key "Software" "Varnix Software""), are still read; the store is written in the second.
//
// Trees are read, written and freed without recursion, and a key deeper than MaxKeyDepth is
// refused on read (naming the line) and on creation.
#include "platform/rtl/Registry.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "platform/rtl/FileChecks.h"
#include "platform/rtl/FileSaves.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace vcl {

namespace {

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
String NameKey(const String& name) {
  String key;
  key.reserve(name.size());
  size_t len;
  for (size_t i = 0; i < name.size(); i += len) {
    const auto b = static_cast<unsigned char>(name[i]);
    if (b < 0x80) {
      key += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
      len = 1;
      continue;
    }
    const Char c = utf8::Decode(name, i, len);
    if (c == utf8::kReplacement && len == 1)
      key += name[i];
    else
      utf8::Append(key, UnicodeFold(c));
  }
  return key;
}

// Why a key or value name cannot be kept; empty when it can. A NUL cannot be passed to or from
// the system's registry functions, which end a name there.
String NameProblem(const String& name, bool keyName) {
  if (name.find('\0') != String::npos) return "a name cannot hold a NUL character";
  if (keyName && (name.empty() || name.find('\\') != String::npos)) return "invalid key name";
  return String();
}

struct TRegKey {
  String Name;
  std::vector<TRegValue> Values;
  std::unordered_map<String, size_t> ValueAt;  // by NameKey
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
  TRegValue* Value(const String& name) {
    const auto found = ValueAt.find(NameKey(name));
    return found == ValueAt.end() ? nullptr : &Values[found->second];
  }
  // The value of the name, added (as an empty string) when there was none.
  TRegValue& SetValue(const String& name) {
    const auto [at, added] = ValueAt.emplace(NameKey(name), Values.size());
    if (added) Values.push_back(TRegValue{name, rdString, String(), 0});
    return Values[at->second];
  }
  bool EraseValue(const String& name) {
    const auto found = ValueAt.find(NameKey(name));
    if (found == ValueAt.end()) return false;
    const size_t position = found->second;
    ValueAt.erase(found);
    Values.erase(Values.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& [key, at] : ValueAt)
      if (at > position) --at;
    return true;
  }
  // The values replaced by list; of names that are one name, the last value is kept.
  void SetValues(std::vector<TRegValue> list) {
    Values.clear();
    ValueAt.clear();
    for (TRegValue& value : list) {
      TRegValue& kept = SetValue(value.Name);
      kept = std::move(value);
    }
  }
};

std::vector<String> SplitKeyPath(const String& path) {
  std::vector<String> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t sep = path.find('\\', start);
    if (sep == String::npos) sep = path.size();
    if (sep > start) parts.push_back(path.substr(start, sep - start));
    start = sep + 1;
  }
  return parts;
}

String JoinPath(const std::vector<String>& parts) {
  String path;
  for (const String& p : parts) path += (path.empty() ? "" : "\\") + p;
  return path;
}

// ---- The file format ----

String Quote(const String& text) {
  static const char digits[] = "0123456789ABCDEF";
  String out = "\"";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      out += "\\x";
      out += digits[u >> 4];
      out += digits[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The tree in depth-first order, each key line giving its depth and its own name.
void WriteTree(const TRegKey& root, String& out) {
  auto writeValues = [&out](const TRegKey& key) {
    for (const TRegValue& v : key.Values) {
      out += "value " + Quote(v.Name);
      out += v.Type == rdInteger ? " integer " + IntToStr(v.Int) : " string " + Quote(v.Text);
      out += "\n";
    }
  };
  writeValues(root);
  // The keys still to write, with their depths, the next one last.
  std::vector<std::pair<const TRegKey*, size_t>> pending;
  for (auto it = root.Keys.rbegin(); it != root.Keys.rend(); ++it) pending.emplace_back(it->get(), 1);
  while (!pending.empty()) {
    const auto [key, depth] = pending.back();
    pending.pop_back();
    out += "key " + std::to_string(depth) + " " + Quote(key->Name) + "\n";
    writeValues(*key);
    for (auto it = key->Keys.rbegin(); it != key->Keys.rend(); ++it) pending.emplace_back(it->get(), depth + 1);
  }
}

// The words of one line: bare words and quoted strings.
class TLineScanner {
 public:
  TLineScanner(const String& line, const String& source, Integer lineNo)
      : FLine(line), FSource(source), FLineNo(lineNo) {}

  bool AtEnd() {
    SkipBlanks();
    return FPos >= FLine.size();
  }
  String Word() {
    SkipBlanks();
    const size_t start = FPos;
    while (FPos < FLine.size() && FLine[FPos] != ' ' && FLine[FPos] != '\t') ++FPos;
    if (start == FPos) Fail("a word expected");
    return FLine.substr(start, FPos - start);
  }
  String Quoted() {
    SkipBlanks();
    if (FPos >= FLine.size() || FLine[FPos] != '"') Fail("'\"' expected");
    ++FPos;
    String out;
    for (;;) {
      if (FPos >= FLine.size()) Fail("unterminated string");
      const char c = FLine[FPos++];
      if (c == '"') break;
      if (c != '\\') {
        out += c;
        continue;
      }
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
  const String& FLine;
  const String& FSource;
  Integer FLineNo;
  size_t FPos = 0;
};

// Reads a store's text into a new tree, which replaces root only when the whole text was read.
void ParseStore(const String& text, const String& source, TRegKey& root) {
  TRegKey tree;
  // The keys from the root down to the last key line (the root first).
  std::vector<TRegKey*> path{&tree};
  bool pathLines = false;
  auto subKey = [&](TRegKey* parent, const String& name, TLineScanner& scan) {
    const String problem = NameProblem(name, true);
    if (!problem.empty()) scan.Fail(problem);
    bool added = false;
    return parent->FindOrAdd(name, added);
  };
  auto tooDeep = [](TLineScanner& scan) {
    scan.Fail("the key is deeper than " + std::to_string(MaxKeyDepth) + " levels");
  };
  size_t pos = 0;
  Integer lineNo = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == String::npos) end = text.size();
    String line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos = end + 1;
    ++lineNo;
    TLineScanner scan(line, source, lineNo);
    if (lineNo == 1) {
      if (line != FileHeader && line != PathFileHeader) scan.Fail(String("'") + FileHeader + "' expected");
      pathLines = line == PathFileHeader;
      continue;
    }
    if (scan.AtEnd()) continue;
    const String word = scan.Word();
    if (word == "key" && pathLines) {
      // The whole path from the root.
      path.resize(1);
      if (scan.AtEnd()) scan.Fail("a key name expected");
      while (!scan.AtEnd()) {
        if (path.size() > MaxKeyDepth) tooDeep(scan);
        path.push_back(subKey(path.back(), scan.Quoted(), scan));
      }
    } else if (word == "key") {
      // The depth, then the name: the parent is the last key one level up.
      Integer depth = 0;
      if (!TryStrToInt(scan.Word(), depth) || depth < 1) scan.Fail("a key depth expected");
      if (static_cast<size_t>(depth) > MaxKeyDepth) tooDeep(scan);
      if (static_cast<size_t>(depth) > path.size()) scan.Fail("the key has no parent line above it");
      path.resize(static_cast<size_t>(depth));
      path.push_back(subKey(path.back(), scan.Quoted(), scan));
      if (!scan.AtEnd()) scan.Fail("end of line expected");
    } else if (word == "value") {
      TRegKey* current = path.back();
      const String name = scan.Quoted();
      if (const String problem = NameProblem(name, false); !problem.empty()) scan.Fail(problem);
      const String type = scan.Word();
      TRegValue value{name, rdString, String(), 0};
      if (type == "string") {
        value.Type = rdString;
        value.Text = scan.Quoted();
      } else if (type == "integer") {
        value.Type = rdInteger;
        if (!TryStrToInt(scan.Word(), value.Int)) scan.Fail("an integer expected");
      } else {
        scan.Fail("'string' or 'integer' expected");
      }
      if (!scan.AtEnd()) scan.Fail("end of line expected");
      current->SetValue(name) = std::move(value);
    } else {
      scan.Fail("'key' or 'value' expected");
    }
  }
  root = std::move(tree);
}

// ---- The store ----

class TRegistryStore {
 public:
  explicit TRegistryStore(String fileName) : FFileName(std::move(fileName)) {}

  const String& FileName() const { return FFileName; }

  // The tree as it is now: the file is read again when it changed, unless changes made here
  // wait to be written (they are written over it).
  TRegKey& Root() {
    if (FFileName.empty() || FPending) return FRoot;
    const TStamp stamp = Stamp();
    if (FLoaded && stamp == FStamp) return FRoot;
    FLoaded = false;
    if (stamp.Exists || NameIsThere(FFileName)) {  // a link to nothing is refused by the read
      bool bom = false;
      ParseStore(detail::ReadTextFile(FFileName, bom), FFileName, FRoot);
    } else {
      FRoot = TRegKey();
    }
    FStamp = stamp;
    FLoaded = true;
    return FRoot;
  }

  // The tree changed: written by the next Flush, so that many values written one by one cost
  // one write of the store.
  void Changed() {
    if (FFileName.empty()) return;
    FPending = true;
    static const bool flushAtExit = std::atexit(FlushAtExit) == 0;
    (void)flushAtExit;
  }

  // Writes the changes waiting. On failure the file keeps the old store, and so does the
  // memory (the changes are gone, and the error says they were not saved), unless keepChanges
  // asks to keep them waiting for the next flush.
  void Flush(bool keepChanges = false) {
    if (!FPending) return;
    try {
      const String dir = ExtractFileDir(FFileName);
      if (!dir.empty() && !DirectoryExists(dir) && !ForceDirectories(dir))
        throw ERegistryException("Cannot create the folder " + dir);
      String text = String(FileHeader) + "\n";
      WriteTree(FRoot, text);
      SaveFileWhole(FFileName, text, 0600);
    } catch (const EStreamError& e) {
      Failed(keepChanges);
      throw ERegistryException(e.Message());
    } catch (...) {
      Failed(keepChanges);
      throw;
    }
    FPending = false;
    FStamp = Stamp();
  }

 private:
  struct TStamp {
    bool Exists = false;
    Int64 Size = 0, Seconds = 0, Nanoseconds = 0, Inode = 0;
    bool operator==(const TStamp&) const = default;
  };
  TStamp Stamp() const {
    struct stat st {};
    if (::stat(FFileName.c_str(), &st) != 0) return TStamp();
    return TStamp{true, static_cast<Int64>(st.st_size), static_cast<Int64>(st.st_mtim.tv_sec),
                  static_cast<Int64>(st.st_mtim.tv_nsec), static_cast<Int64>(st.st_ino)};
  }
  void Failed(bool keepChanges) {
    if (keepChanges) return;
    FPending = false;
    FLoaded = false;
  }
  static void FlushAtExit();

  String FFileName;
  TRegKey FRoot;
  TStamp FStamp;
  bool FLoaded = false;
  bool FPending = false;  // changes not written yet
};

enum class TStoreKind { DefaultFile, File, Memory };

struct TStoreChoice {
  TStoreKind Kind = TStoreKind::DefaultFile;
  std::unique_ptr<TRegistryStore> Store;
  String ApplicationName;
};

TStoreChoice& Choice() {
  static auto* choice = new TStoreChoice();
  return *choice;
}

TRegistryStore& Store() {
  TStoreChoice& c = Choice();
  if (c.Kind == TStoreKind::DefaultFile) {
    const String file = DefaultRegistryFileName();
    if (!c.Store || c.Store->FileName() != file) {
      if (c.Store) c.Store->Flush();
      c.Store = std::make_unique<TRegistryStore>(file);
    }
  }
  return *c.Store;
}

// A normal end of the program writes what is still waiting; it can only say so when that fails.
void TRegistryStore::FlushAtExit() {
  TStoreChoice& c = Choice();
  if (!c.Store) return;
  try {
    c.Store->Flush(true);
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", e.Message().c_str());
  }
}

// The store in use is left: what it still holds is written first.
void LeaveStore() {
  if (TStoreChoice& c = Choice(); c.Store) c.Store->Flush();
}

String SafeApplicationName(const String& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != String::npos ||
      name.find('\0') != String::npos)
    return "varnix";
  return name;
}

}  // namespace

// ---- Store selection ---------------------------------------------------------------------------

void UseMemoryRegistry() {
  LeaveStore();
  Choice().Kind = TStoreKind::Memory;
  Choice().Store = std::make_unique<TRegistryStore>(String());
}

void UseRegistryFile(const String& fileName) {
  if (fileName.empty()) throw ERegistryException("The registry needs a file name");
  LeaveStore();
  Choice().Kind = TStoreKind::File;
  Choice().Store = std::make_unique<TRegistryStore>(fileName);
}

void UseDefaultRegistryFile() {
  LeaveStore();
  Choice().Kind = TStoreKind::DefaultFile;
  Choice().Store.reset();
}

String RegistryFileName() { return Store().FileName(); }

void SetRegistryApplicationName(const String& name) { Choice().ApplicationName = SafeApplicationName(name); }

String RegistryApplicationName() {
  if (!Choice().ApplicationName.empty()) return Choice().ApplicationName;
  return SafeApplicationName(program_invocation_short_name ? program_invocation_short_name : "");
}

String DefaultRegistryFileName() {
  String base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    String homeDir = home && home[0] == '/' ? String(home) : String();
    if (homeDir.empty())
      if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
    if (homeDir.empty()) throw ERegistryException("No home folder for the registry");
    base = homeDir + "/.config";
  }
  return IncludeTrailingPathDelimiter(base) + RegistryApplicationName() + "/registry";
}

// ---- TRegistry ---------------------------------------------------------------------------------

namespace {

TRegKey* FindKey(TRegKey& root, const String& path) {
  TRegKey* key = &root;
  for (const String& part : SplitKeyPath(path)) {
    key = key->Find(part);
    if (!key) return nullptr;
  }
  return key;
}

// A key is made only as deep as a store can be read back, of names that read back.
void CheckCreatable(const std::vector<String>& parts) {
  if (parts.size() > MaxKeyDepth)
    throw ERegistryException("Cannot create a key deeper than " + std::to_string(MaxKeyDepth) + " levels");
  for (const String& part : parts)
    if (const String problem = NameProblem(part, true); !problem.empty())
      throw ERegistryException("Cannot create the key: " + problem);
}

void CheckValueName(const String& name) {
  if (const String problem = NameProblem(name, false); !problem.empty())
    throw ERegistryException("Failed to set data for a value: " + problem);
}

// The named value of the key at path, or nil.
TRegValue* FindValue(const String& path, const String& name) {
  TRegKey* key = FindKey(Store().Root(), path);
  return key ? key->Value(name) : nullptr;
}

// Sets the named value of the key at path (which must still exist); the store is written when
// the key is closed.
// The key at path, made (with its parents) when missing; the store is written by the next flush.
TRegKey& MakeKey(TRegistryStore& store, const String& path) {
  const std::vector<String> parts = SplitKeyPath(path);
  CheckCreatable(parts);
  TRegKey* key = &store.Root();
  bool added = false;
  for (const String& part : parts) key = key->FindOrAdd(part, added);
  if (added) store.Changed();
  return *key;
}

// Sets a value of the key at path: a key made when makeKey, else one that must be there.
void StoreValue(const String& path, const String& name, TRegDataType type, const String& text, Integer number,
                bool makeKey = false) {
  CheckValueName(name);
  TRegistryStore& store = Store();
  TRegKey* key = makeKey ? &MakeKey(store, path) : FindKey(store.Root(), path);
  if (!key) throw ERegistryException("Failed to set data for '" + name + "': the key " + path + " is gone");
  TRegValue& v = key->SetValue(name);
  v.Type = type;
  v.Text = text;
  v.Int = number;
  store.Changed();
}

// Deletes the key at path with what it holds; false when there is none. The store is written by
// the next flush.
bool EraseKeyAt(TRegistryStore& store, const String& path) {
  const std::vector<String> parts = SplitKeyPath(path);
  if (parts.empty()) throw ERegistryException("The root key cannot be deleted");
  const std::vector<String> parentParts(parts.begin(), parts.end() - 1);
  TRegKey* parent = FindKey(store.Root(), JoinPath(parentParts));
  if (!parent || !parent->EraseKey(parts.back())) return false;
  store.Changed();
  return true;
}

}  // namespace

void TRegistry::SetRootKey(HKEY value) {
  if (value != HKEY_CURRENT_USER) throw ERegistryException("Only HKEY_CURRENT_USER is kept by this registry");
  FRootKey = value;
}

String TRegistry::FullPath(const String& key) const {
  if (!key.empty() && key[0] == '\\') return JoinPath(SplitKeyPath(key));
  return JoinPath(SplitKeyPath(FCurrentPath + "\\" + key));
}

void TRegistry::CheckWritable() const {
  if (FReadOnly) throw ERegistryException("The key " + FCurrentPath + " is open for reading only");
}

bool TRegistry::OpenKey(const String& key, bool canCreate) {
  const String path = FullPath(key);
  TRegistryStore& store = Store();
  TRegKey* node = &store.Root();
  bool added = false;
  const std::vector<String> parts = SplitKeyPath(path);
  if (canCreate) CheckCreatable(parts);
  for (const String& part : parts) {
    TRegKey* next = node->Find(part);
    if (!next) {
      if (!canCreate) return false;
      next = node->FindOrAdd(part, added);
    }
    node = next;
  }
  if (added) store.Changed();
  // The key open before is closed: what was written to it is saved.
  store.Flush();
  FCurrentPath = path;
  FReadOnly = false;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const String& key) {
  const String path = FullPath(key);
  if (!FindKey(Store().Root(), path)) return false;
  Store().Flush();
  FCurrentPath = path;
  FReadOnly = true;
  return true;
}

void TRegistry::CloseKey() {
  FCurrentPath.clear();
  FReadOnly = false;
  Store().Flush();
}

void TRegistry::BeforeDestruction() {
  // A registry freed with its key open closes it; an error cannot be raised from here, so what
  // could not be written waits for the next flush (at the latest, the end of the program).
  FCurrentPath.clear();
  try {
    Store().Flush(true);
  } catch (const Exception&) {
  }
  inherited::BeforeDestruction();
}

void FlushRegistry() { Store().Flush(); }

bool TRegistry::CreateKey(const String& key) {
  const String saved = FCurrentPath;
  const bool savedReadOnly = FReadOnly;
  const bool ok = OpenKey(key, true);
  FCurrentPath = saved;
  FReadOnly = savedReadOnly;
  return ok;
}

bool TRegistry::DeleteKey(const String& key) {
  TRegistryStore& store = Store();
  if (!EraseKeyAt(store, FullPath(key))) return false;
  store.Flush();
  return true;
}

bool TRegistry::KeyExists(const String& key) { return FindKey(Store().Root(), FullPath(key)) != nullptr; }

bool TRegistry::HasSubKeys() {
  TRegKey* key = FindKey(Store().Root(), FCurrentPath);
  return key && !key->Keys.empty();
}

void TRegistry::GetKeyNames(TStrings* names) {
  if (TRegKey* key = FindKey(Store().Root(), FCurrentPath))
    for (const auto& k : key->Keys) names->Add(k->Name);
}

void TRegistry::GetValueNames(TStrings* names) {
  if (TRegKey* key = FindKey(Store().Root(), FCurrentPath))
    for (const auto& v : key->Values) names->Add(v.Name);
}

bool TRegistry::ValueExists(const String& name) { return FindValue(FCurrentPath, name) != nullptr; }

bool TRegistry::DeleteValue(const String& name) {
  CheckWritable();
  TRegistryStore& store = Store();
  TRegKey* key = FindKey(store.Root(), FCurrentPath);
  if (!key) return false;
  if (!key->EraseValue(name)) return false;
  store.Changed();
  return true;
}

TRegDataType TRegistry::GetDataType(const String& name) {
  const TRegValue* value = FindValue(FCurrentPath, name);
  return value ? value->Type : rdUnknown;
}

String TRegistry::ReadString(const String& name) {
  const TRegValue* value = FindValue(FCurrentPath, name);
  if (!value) return String();
  return value->Type == rdInteger ? IntToStr(value->Int) : value->Text;
}

Integer TRegistry::ReadInteger(const String& name) {
  const TRegValue* value = FindValue(FCurrentPath, name);
  if (!value || value->Type != rdInteger) throw ERegistryException("Invalid data type for '" + name + "'");
  return value->Int;
}

void TRegistry::WriteString(const String& name, const String& value) {
  CheckWritable();
  StoreValue(FCurrentPath, name, rdString, value, 0);
}

void TRegistry::WriteInteger(const String& name, Integer value) {
  CheckWritable();
  StoreValue(FCurrentPath, name, rdInteger, String(), value);
}

// ---- TRegistryIniFile --------------------------------------------------------------------------

// The ini file works on the store's tree itself: its writes are gathered like those under an
// open key and written by UpdateFile, when it is freed, by FlushRegistry or at the normal end of
// the program, so that many values written one by one cost one write of the store. Its reads
// leave the gathered writes waiting.

TRegistryIniFile::TRegistryIniFile(const String& keyPath)
    : TCustomIniFile(keyPath), FRegistry(TRegistry::Create()) {}

// Freeing the registry writes what was gathered; a write that fails there keeps it waiting for
// the next flush (at the latest, the end of the program).
TRegistryIniFile::~TRegistryIniFile() { FRegistry->Free(); }

String TRegistryIniFile::SectionKey(const String& section) const {
  return "\\" + JoinPath(SplitKeyPath(FFileName + "\\" + section));
}

bool TRegistryIniFile::SectionExists(const String& section) { return FindKey(Store().Root(), SectionKey(section)); }

bool TRegistryIniFile::ValueExists(const String& section, const String& ident) {
  return FindValue(SectionKey(section), ident) != nullptr;
}

String TRegistryIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) {
  const TRegValue* value = FindValue(SectionKey(section), ident);
  if (!value) return defaultValue;
  return value->Type == rdInteger ? IntToStr(value->Int) : value->Text;
}

void TRegistryIniFile::WriteString(const String& section, const String& ident, const String& value) {
  StoreValue(SectionKey(section), ident, rdString, value, 0, true);
}

Integer TRegistryIniFile::ReadInteger(const String& section, const String& ident, Integer defaultValue) {
  const TRegValue* value = FindValue(SectionKey(section), ident);
  if (!value) return defaultValue;
  switch (value->Type) {
    case rdInteger:
      return value->Int;
    case rdString: {
      Integer number;
      return TryStrToInt(value->Text, number) ? number : defaultValue;
    }
    default:
      return defaultValue;
  }
}

void TRegistryIniFile::WriteInteger(const String& section, const String& ident, Integer value) {
  StoreValue(SectionKey(section), ident, rdInteger, String(), value, true);
}

bool TRegistryIniFile::ReadBool(const String& section, const String& ident, bool defaultValue) {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TRegistryIniFile::WriteBool(const String& section, const String& ident, bool value) {
  WriteInteger(section, ident, value ? 1 : 0);
}

void TRegistryIniFile::ReadSection(const String& section, TStrings* idents) {
  if (TRegKey* key = FindKey(Store().Root(), SectionKey(section)))
    for (const TRegValue& value : key->Values) idents->Add(value.Name);
}

void TRegistryIniFile::ReadSections(TStrings* sections) {
  if (TRegKey* key = FindKey(Store().Root(), SectionKey(String())))
    for (const auto& sub : key->Keys) sections->Add(sub->Name);
}

void TRegistryIniFile::ReadSectionValues(const String& section, TStrings* values) {
  // One pass over the key's values: a section of many values reads in linear time.
  if (TRegKey* key = FindKey(Store().Root(), SectionKey(section))) {
    values->BeginUpdate();
    auto endUpdate = Finally([values] { values->EndUpdate(); });
    for (const TRegValue& value : key->Values)
      values->Add(value.Name + "=" + (value.Type == rdInteger ? IntToStr(value.Int) : value.Text));
  }
}

void TRegistryIniFile::EraseSection(const String& section) { EraseKeyAt(Store(), SectionKey(section)); }

void TRegistryIniFile::WriteSectionValues(const String& section, TStrings* values) {
  std::vector<TRegValue> list;
  for (auto& [ident, value] : detail::SectionPairs(values)) {
    CheckValueName(ident);
    list.push_back(TRegValue{ident, rdString, value, 0});
  }
  TRegistryStore& store = Store();
  MakeKey(store, SectionKey(section)).SetValues(std::move(list));
  store.Changed();
  UpdateFile();
}

void TRegistryIniFile::DeleteKey(const String& section, const String& ident) {
  TRegistryStore& store = Store();
  if (TRegKey* key = FindKey(store.Root(), SectionKey(section)); key && key->EraseValue(ident)) store.Changed();
}

// A write that fails raises and keeps the old file; what was gathered waits for the next flush.
void TRegistryIniFile::UpdateFile() { Store().Flush(true); }

}  // namespace vcl
