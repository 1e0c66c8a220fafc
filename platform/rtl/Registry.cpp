// The registry stand-in: TRegistry and TRegistryIniFile on the store (RegistryStore.cpp), whose
// tree and file format are in RegistryTree.cpp. Every change goes through the store, which makes
// it under its lock over the tree as other processes left it and writes it before returning.
#include "platform/rtl/Registry.h"

#include <optional>

#include "platform/rtl/RegistryStoreImpl.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

using registry::FindKey;
using registry::JoinPath;
using registry::SplitKeyPath;
using registry::Store;
using registry::TChange;
using registry::TChangeKind;
using registry::TRegKey;
using registry::TRegValue;

// ---- TRegistry ---------------------------------------------------------------------------------

namespace {

// A key is made only as deep as a store can be read back, of names that read back.
void CheckCreatable(const String& path) {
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

// The named value of the key at path, or nil.
TRegValue* FindValue(const String& path, const String& name) {
  TRegKey* key = FindKey(Store().Root(), path);
  return key ? key->Value(name) : nullptr;
}

// The key at path made (with its parents) when missing.
void MakeKey(const String& path) {
  CheckCreatable(path);
  if (FindKey(Store().Root(), path)) return;
  Store().Change([&](TRegKey& root) -> std::optional<TChange> {
    if (FindKey(root, path)) return std::nullopt;
    return TChange{TChangeKind::MakeKey, path, {}, {}};
  });
}

// Sets a value of the key at path: a key made when makeKey, else one that must be there.
void StoreValue(const String& path, const String& name, TRegDataType type, const String& text, Integer number,
                bool makeKey = false) {
  CheckValueName(name);
  if (makeKey) CheckCreatable(path);
  Store().Change([&](TRegKey& root) -> std::optional<TChange> {
    if (!makeKey && !FindKey(root, path))
      throw ERegistryException("Failed to set data for '" + name + "': the key " + path + " is gone");
    return TChange{TChangeKind::SetValue, path, TRegValue{name, type, text, number}, {}};
  });
}

// Deletes the key at path with what it holds; false when there is none.
bool EraseKeyAt(const String& path) {
  const std::vector<String> parts = SplitKeyPath(path);
  if (parts.empty()) throw ERegistryException("The root key cannot be deleted");
  bool erased = false;
  Store().Change([&](TRegKey& root) -> std::optional<TChange> {
    erased = FindKey(root, path) != nullptr;
    if (!erased) return std::nullopt;
    return TChange{TChangeKind::EraseKey, JoinPath(parts), {}, {}};
  });
  return erased;
}

// Deletes the named value of the key at path; false when there is none.
bool EraseValueAt(const String& path, const String& name) {
  bool erased = false;
  Store().Change([&](TRegKey& root) -> std::optional<TChange> {
    TRegKey* key = FindKey(root, path);
    erased = key && key->Value(name);
    if (!erased) return std::nullopt;
    return TChange{TChangeKind::EraseValue, path, TRegValue{name, rdString, String(), 0}, {}};
  });
  return erased;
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
  if (canCreate)
    MakeKey(path);
  else if (!FindKey(Store().Root(), path))
    return false;
  FCurrentPath = path;
  FReadOnly = false;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const String& key) {
  const String path = FullPath(key);
  if (!FindKey(Store().Root(), path)) return false;
  FCurrentPath = path;
  FReadOnly = true;
  return true;
}

void TRegistry::CloseKey() {
  FCurrentPath.clear();
  FReadOnly = false;
  Store().WriteWaiting();
}

void TRegistry::BeforeDestruction() {
  // A registry freed with its key open closes it; an error cannot be raised from here, so what
  // could not be written waits for the next write (at the latest, the end of the program).
  FCurrentPath.clear();
  try {
    Store().WriteWaiting();
  } catch (const Exception&) {
  }
  inherited::BeforeDestruction();
}

bool TRegistry::CreateKey(const String& key) {
  const String saved = FCurrentPath;
  const bool savedReadOnly = FReadOnly;
  const bool ok = OpenKey(key, true);
  FCurrentPath = saved;
  FReadOnly = savedReadOnly;
  return ok;
}

bool TRegistry::DeleteKey(const String& key) { return EraseKeyAt(FullPath(key)); }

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
    for (const auto& v : key->Values()) names->Add(v.Name);
}

bool TRegistry::ValueExists(const String& name) { return FindValue(FCurrentPath, name) != nullptr; }

bool TRegistry::DeleteValue(const String& name) {
  CheckWritable();
  return EraseValueAt(FCurrentPath, name);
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

// The ini file works on the store like TRegistry: each write is in the store's journal when it
// returns; UpdateFile writes the whole store into its file.

TRegistryIniFile::TRegistryIniFile(const String& keyPath)
    : TCustomIniFile(keyPath), FRegistry(TRegistry::Create()) {}

// Freeing the registry writes what a failed write left waiting; when that fails too it waits for
// the next write (at the latest, the end of the program).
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
    for (const TRegValue& value : key->Values()) idents->Add(value.Name);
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
    for (const TRegValue& value : key->Values())
      values->Add(value.Name + "=" + (value.Type == rdInteger ? IntToStr(value.Int) : value.Text));
  }
}

void TRegistryIniFile::EraseSection(const String& section) { EraseKeyAt(SectionKey(section)); }

void TRegistryIniFile::WriteSectionValues(const String& section, TStrings* values) {
  std::vector<TRegValue> list;
  for (auto& [ident, value] : detail::SectionPairs(values)) {
    CheckValueName(ident);
    list.push_back(TRegValue{ident, rdString, value, 0});
  }
  const String path = SectionKey(section);
  CheckCreatable(path);
  Store().Change([&](TRegKey&) -> std::optional<TChange> {
    return TChange{TChangeKind::SetValues, path, {}, std::move(list)};
  });
}

void TRegistryIniFile::DeleteKey(const String& section, const String& ident) {
  EraseValueAt(SectionKey(section), ident);
}

// A write that fails raises and keeps the old file; what waits stays waiting.
void TRegistryIniFile::UpdateFile() { Store().Fold(); }

}  // namespace vcl
