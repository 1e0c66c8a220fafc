// The registry stand-in: TRegistry and TRegistryIniFile on the store (RegistryStore.cpp). Every
// read asks the store as other processes left it; every write is one transaction of the store,
// on the disk when it returns.
#include "platform/rtl/Registry.h"

#include "platform/rtl/RegistryStoreImpl.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

using registry::JoinPath;
using registry::SplitKeyPath;
using registry::Store;
using registry::TRegValue;

// ---- TRegistry ---------------------------------------------------------------------------------

namespace {

// A key is made only as deep as a store can be read back, of names that read back.
void CheckCreatable(const String& path) {
  // The path is checked part by part, so the caller must pass the full path that will be created.
  const std::vector<String> parts = SplitKeyPath(path);
  if (parts.size() > registry::MaxKeyDepth)
    throw ERegistryException("Cannot create a key deeper than " + std::to_string(registry::MaxKeyDepth) + " levels");
  for (const String& part : parts)
    if (const String problem = registry::NameProblem(part, true); !problem.empty())
      throw ERegistryException("Cannot create the key: " + problem);
}

void CheckValueName(const String& name) {
  if (const String problem = registry::NameProblem(name, false); !problem.empty())
    throw ERegistryException("Failed to set data for a value: " + problem);
}

// Sets a value of the key at path: a key made when makeKey, else one that must be there.
void StoreValue(const String& path, const String& name, TRegDataType type, const String& text, Integer number,
                bool makeKey = false) {
  // The value name is checked first, and the path only when a missing key may be made; when
  // makeKey is false, an existing key passed its checks when it was made.
  CheckValueName(name);
  if (makeKey) CheckCreatable(path);
  Store().SetValue(path, TRegValue{name, type, text, number}, makeKey);
}

// Integer values read as decimal text, e.g. 42 reads as "42", so ReadString and the section
// listing never fail on the type.
String TextOf(const TRegValue& value) { return value.Type == rdInteger ? IntToStr(value.Int) : value.Text; }

}  // namespace

void TRegistry::SetRootKey(HKEY value) {
  if (value != HKEY_CURRENT_USER) throw ERegistryException("Only HKEY_CURRENT_USER is kept by this registry");
  FRootKey = value;
}

String TRegistry::FullPath(const String& key) const {
  // A leading backslash makes the key absolute. Otherwise it is appended to the open key's path,
  // and SplitKeyPath and JoinPath rebuild the result in the store's form.
  if (!key.empty() && key[0] == '\\') return JoinPath(SplitKeyPath(key));
  return JoinPath(SplitKeyPath(FCurrentPath + "\\" + key));
}

void TRegistry::CheckWritable() const {
  if (FReadOnly) throw ERegistryException("The key " + FCurrentPath + " is open for reading only");
}

bool TRegistry::OpenKey(const String& key, bool canCreate) {
  const String path = FullPath(key);
  // With canCreate the call either returns true or raises, and every part of the path is checked
  // before the store is asked to make it.
  if (canCreate) {
    CheckCreatable(path);
    Store().MakeKey(path);
  } else if (!Store().KeyExists(path)) {
    return false;
  }
  FCurrentPath = path;
  // Opening a key this way always makes it writable, even when the previous key was open
  // read-only.
  FReadOnly = false;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const String& key) {
  const String path = FullPath(key);
  if (!Store().KeyExists(path)) return false;
  FCurrentPath = path;
  // From here on, writes and DeleteValue raise through CheckWritable until another key is opened
  // or the key is closed.
  FReadOnly = true;
  return true;
}

void TRegistry::CloseKey() {
  FCurrentPath.clear();
  FReadOnly = false;
}

// The open path is cleared before the inherited teardown runs.
void TRegistry::BeforeDestruction() {
  FCurrentPath.clear();
  inherited::BeforeDestruction();
}

bool TRegistry::CreateKey(const String& key) {
  const String saved = FCurrentPath;
  const bool savedReadOnly = FReadOnly;
  // OpenKey raises before it changes either field, so an exception leaves the open key as it was
  // without this restore.
  const bool ok = OpenKey(key, true);
  // Putting both fields back means CreateKey makes the key without moving the caller's open key.
  FCurrentPath = saved;
  FReadOnly = savedReadOnly;
  return ok;
}

// The key is resolved as in OpenKey, relative to the open key unless it starts with a backslash.
bool TRegistry::DeleteKey(const String& key) { return Store().EraseKey(FullPath(key)); }

bool TRegistry::KeyExists(const String& key) { return Store().KeyExists(FullPath(key)); }

bool TRegistry::HasSubKeys() { return Store().HasSubKeys(FCurrentPath); }

void TRegistry::GetKeyNames(TStrings* names) {
  for (const String& name : Store().KeyNames(FCurrentPath)) names->Add(name);
}

void TRegistry::GetValueNames(TStrings* names) {
  for (const TRegValue& value : Store().Values(FCurrentPath)) names->Add(value.Name);
}

bool TRegistry::ValueExists(const String& name) { return Store().Value(FCurrentPath, name).has_value(); }

bool TRegistry::DeleteValue(const String& name) {
  CheckWritable();
  return Store().EraseValue(FCurrentPath, name);
}

TRegDataType TRegistry::GetDataType(const String& name) {
  const auto value = Store().Value(FCurrentPath, name);
  // A missing value gives rdUnknown rather than raising.
  return value ? value->Type : rdUnknown;
}

String TRegistry::ReadString(const String& name) {
  const auto value = Store().Value(FCurrentPath, name);
  return value ? TextOf(*value) : String();
}

Integer TRegistry::ReadInteger(const String& name) {
  const auto value = Store().Value(FCurrentPath, name);
  // A missing value raises just as a string value does; there is no default.
  if (!value || value->Type != rdInteger) throw ERegistryException("Invalid data type for '" + name + "'");
  return value->Int;
}

void TRegistry::WriteString(const String& name, const String& value) {
  CheckWritable();
  // makeKey is left false, so the open key is not created here.
  StoreValue(FCurrentPath, name, rdString, value, 0);
}

void TRegistry::WriteInteger(const String& name, Integer value) {
  CheckWritable();
  StoreValue(FCurrentPath, name, rdInteger, String(), value);
}

// ---- TRegistryIniFile --------------------------------------------------------------------------

TRegistryIniFile::TRegistryIniFile(const String& keyPath)
    : TCustomIniFile(keyPath), FRegistry(TRegistry::Create()) {}

// Frees the TRegistry that the constructor made.
TRegistryIniFile::~TRegistryIniFile() { FRegistry->Free(); }

String TRegistryIniFile::SectionKey(const String& section) const {
  // The result starts with a backslash, so FullPath-style resolution is bypassed and sections
  // never depend on an open key. An empty section gives the key named by the file name itself,
  // which ReadSections lists.
  return "\\" + JoinPath(SplitKeyPath(FFileName + "\\" + section));
}

bool TRegistryIniFile::SectionExists(const String& section) { return Store().KeyExists(SectionKey(section)); }

bool TRegistryIniFile::ValueExists(const String& section, const String& ident) {
  return Store().Value(SectionKey(section), ident).has_value();
}

String TRegistryIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) {
  const auto value = Store().Value(SectionKey(section), ident);
  return value ? TextOf(*value) : defaultValue;
}

void TRegistryIniFile::WriteString(const String& section, const String& ident, const String& value) {
  // Passing true lets a write create the section key when it is missing.
  StoreValue(SectionKey(section), ident, rdString, value, 0, true);
}

Integer TRegistryIniFile::ReadInteger(const String& section, const String& ident, Integer defaultValue) {
  const auto value = Store().Value(SectionKey(section), ident);
  if (!value) return defaultValue;
  switch (value->Type) {
    case rdInteger:
      return value->Int;
    case rdString: {
      Integer number;
      // A string value is parsed: "12" gives 12, while "x" falls back to the default.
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
  // The default goes in as 1 or 0, and any nonzero stored integer, or parsable string such as "5",
  // reads as true.
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TRegistryIniFile::WriteBool(const String& section, const String& ident, bool value) {
  WriteInteger(section, ident, value ? 1 : 0);
}

void TRegistryIniFile::ReadSection(const String& section, TStrings* idents) {
  for (const TRegValue& value : Store().Values(SectionKey(section))) idents->Add(value.Name);
}

void TRegistryIniFile::ReadSections(TStrings* sections) {
  for (const String& name : Store().KeyNames(SectionKey(String()))) sections->Add(name);
}

void TRegistryIniFile::ReadSectionValues(const String& section, TStrings* values) {
  const std::vector<TRegValue> read = Store().Values(SectionKey(section));
  // Returning early on an empty section skips the BeginUpdate/EndUpdate pair.
  if (read.empty()) return;
  values->BeginUpdate();
  // EndUpdate runs even if an Add raises, so the list is never left inside an update.
  auto endUpdate = Finally([values] { values->EndUpdate(); });
  for (const TRegValue& value : read) values->Add(value.Name + "=" + TextOf(value));
}

void TRegistryIniFile::EraseSection(const String& section) { Store().EraseKey(SectionKey(section)); }

// One transaction: the section's values all replaced, or none.
void TRegistryIniFile::WriteSectionValues(const String& section, TStrings* values) {
  std::vector<TRegValue> list;
  for (auto& [ident, value] : detail::SectionPairs(values)) {
    // Every name is checked before the store is touched, so one bad name raises with the section
    // left unchanged.
    CheckValueName(ident);
    // Each value is written as rdString, so integers written earlier come back as text and
    // ReadInteger then parses them.
    list.push_back(TRegValue{ident, rdString, value, 0});
  }
  const String path = SectionKey(section);
  CheckCreatable(path);
  Store().SetValues(path, list);
}

void TRegistryIniFile::DeleteKey(const String& section, const String& ident) {
  // Whether a value was actually erased is ignored.
  Store().EraseValue(SectionKey(section), ident);
}

// Every write is on the disk already; this opens the store as it is now and raises when it cannot.
void TRegistryIniFile::UpdateFile() { Store().Check(); }

}  // namespace vcl
