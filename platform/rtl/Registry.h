// The registry stand-in: a tree of keys holding named string and integer values, with
// HKEY_CURRENT_USER as its root, and TRegistryIniFile on top of it.
//
// Key paths use '\' between key names; a path starting with '\' starts at the root, any other
// path at the current key. Key and value names compare ignoring case and keep their case.
//
// The store is process-wide: by default one file, $XDG_CONFIG_HOME/<application>/registry
// (~/.config when XDG_CONFIG_HOME is unset), an SQLite database of keys and values. Each write is
// one transaction, in the file when the call that makes it returns (no end of the program loses
// it), and a power loss never leaves the store torn; it changes only what it names, so that
// processes and users sharing the store keep each other's values. A write that fails raises naming the store and
// changes nothing. Stores of earlier versions (text) are carried into a database when first opened.
// Key and value names compare by the platform's case folding ("i" and "ı" are two names, "ß"
// and "ẞ" one); a name with a NUL character is refused.
// Tests select a fresh in-memory store with UseMemoryRegistry().
#pragma once
#include <cstdint>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StringList.h"

namespace vcl {

using HKEY = uintptr_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;

VCL_EXCEPTION(ERegistryException, Exception)

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

// ---- Where the store lives ----

// A fresh, empty store in memory (tests).
void UseMemoryRegistry();
// The store in the given file.
void UseRegistryFile(const String& fileName);
// Every write is on the disk when it returns: this opens the store as it is now (a text store
// carried into its database) and raises when it cannot be.
void FlushRegistry();
// The store in the default file (the initial choice).
void UseDefaultRegistryFile();
// The file of the store; empty for the memory store.
String RegistryFileName();
// $XDG_CONFIG_HOME/<application>/registry.
String DefaultRegistryFileName();
// The <application> part of the default file; the program's name until set. Names that would
// leave the configuration folder ("..", "a/b") fall back to "varnix".
void SetRegistryApplicationName(const String& name);
String RegistryApplicationName();

class TRegistry : public TObject {
  VCL_CLASS(TRegistry, TObject)
 public:
  TRegistry() = default;

  HKEY RootKey() const { return FRootKey; }
  // GAP: only HKEY_CURRENT_USER is kept; other roots raise ERegistryException.
  void SetRootKey(HKEY value);
  // The open key's path from the root ("" at the root).
  const String& CurrentPath() const { return FCurrentPath; }

  // Opens a key (creating it and its parents when canCreate); false when it does not exist.
  bool OpenKey(const String& key, bool canCreate);
  // Opens an existing key for reading only: writes raise.
  bool OpenKeyReadOnly(const String& key);
  // Back at the root.
  void CloseKey();
  void BeforeDestruction() override;
  bool CreateKey(const String& key);
  // Erases the key with its values and sub-keys; false when it did not exist.
  bool DeleteKey(const String& key);
  bool KeyExists(const String& key);
  bool HasSubKeys();
  // Appends the names of the open key's sub-keys / values, in the order they were made.
  void GetKeyNames(TStrings* names);
  void GetValueNames(TStrings* names);

  bool ValueExists(const String& name);
  bool DeleteValue(const String& name);
  TRegDataType GetDataType(const String& name);

  // "" for a missing value; an integer value gives its decimal text.
  String ReadString(const String& name);
  void WriteString(const String& name, const String& value);
  // Raises ERegistryException for a missing or non-integer value.
  Integer ReadInteger(const String& name);
  void WriteInteger(const String& name, Integer value);
  bool ReadBool(const String& name) { return ReadInteger(name) != 0; }
  void WriteBool(const String& name, bool value) { WriteInteger(name, value ? 1 : 0); }

 private:
  String FullPath(const String& key) const;
  void CheckWritable() const;

  HKEY FRootKey = HKEY_CURRENT_USER;
  String FCurrentPath;
  bool FReadOnly = false;
};

// An INI file on the registry: sections are sub-keys of the key FileName (below
// HKEY_CURRENT_USER) and idents are values. Each write is stored when it returns, as under
// TRegistry; WriteSectionValues is one transaction.
class TRegistryIniFile : public TCustomIniFile {
  VCL_CLASS(TRegistryIniFile, TCustomIniFile)
 public:
  explicit TRegistryIniFile(const String& keyPath);
  ~TRegistryIniFile() override;

  bool SectionExists(const String& section) override;
  bool ValueExists(const String& section, const String& ident) override;
  String ReadString(const String& section, const String& ident, const String& defaultValue) override;
  void WriteString(const String& section, const String& ident, const String& value) override;
  // Integer values are kept as registry integers; string values that hold a number also read.
  Integer ReadInteger(const String& section, const String& ident, Integer defaultValue) override;
  void WriteInteger(const String& section, const String& ident, Integer value) override;
  bool ReadBool(const String& section, const String& ident, bool defaultValue) override;
  void WriteBool(const String& section, const String& ident, bool value) override;
  void ReadSection(const String& section, TStrings* idents) override;
  void ReadSections(TStrings* sections) override;
  void ReadSectionValues(const String& section, TStrings* values) override;
  void EraseSection(const String& section) override;
  // The section key's string values are replaced in one write; its sub-keys stay.
  void WriteSectionValues(const String& section, TStrings* values) override;
  void DeleteKey(const String& section, const String& ident) override;
  // FlushRegistry: every write is stored already.
  void UpdateFile() override;

  TRegistry* RegIniFile() const { return FRegistry; }

 private:
  String SectionKey(const String& section) const;
  TRegistry* FRegistry;
};

}  // namespace vcl
