// The registry's store: keys and values in an SQLite database, and which store is in use. Only
// the registry sources include this.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/rtl/RegistrySqliteImpl.h"
#include "platform/rtl/RegistryTreeImpl.h"

namespace vcl::registry {

// The application id of a registry store's database ("VnRG"): not another program's database.
inline constexpr int RegistryApplicationId = 0x566E5247;

// The database a store's name stands for when it is opened.
struct TOpenedStore {
  sqlite3* Db = nullptr;  // null: no store under the name yet
  String Path;            // the file opened, its links followed (empty for one read into memory)
  dev_t Device = 0;       // the file opened
  ino_t Inode = 0;
  String WriteRefusal;    // why this user may not write it; empty when they may
  String HotJournal;      // a read past this journal, kept while it is there (RegistrySnapshot.cpp)
};

// The store at path (the file st was taken of), which this user may read and not write, as it was
// before the write its hot journal holds was cut short: the store and the journal, judged on the
// files read, copied into a folder of this user's own, the journal rolled back there, and the
// result read into memory. Raises, saying that a user who may write the store must open it first,
// where the journal cannot be read or keeps changing. RegistrySnapshot.cpp.
TOpenedStore StoreBeforeHotJournal(const String& fileName, const String& path, const struct stat& st,
                                   const String& writeRefusal);

// Opens the store the name stands for, its links followed as every writer of the pack follows
// them: a database of the registry is opened; a text store of the registry is carried into one
// first; anything else is refused by name and left as it is. When create, a missing store is made
// (owned by its folder's owner); else a missing one gives no database. RegistryFiles.cpp.
TOpenedStore OpenStoreFile(const String& fileName, bool create);
// SQLite rolls a journal it finds beside the store (a write cut short) back into the store: one
// that is no regular file, has other names, or is of a user who may not write the store (planted
// in a folder others may write in), would choose what the store holds or where SQLite writes. It
// is refused by name before the store is opened, and on the file opened each time SQLite opens
// one (StoreVfs). RegistryVfs.cpp.
void CheckJournalBeside(const String& fileName, const String& path);
// Why the journal js beside a store of store is not to be rolled back into it; empty when it may.
String JournalRefusal(const String& journal, const struct stat& js, const struct stat& store);
// Called each time SQLite looks whether a store's journal is there, before it looks (tests plant
// a journal at that moment); none by default.
void SetJournalLookHook(std::function<void(const String& journal)> hook);
// The tables of a store made now, in a transaction the caller holds; temporary ones over a store
// that is empty and may not be written, so that it reads as an empty store.
void MakeSchema(sqlite3* db, const String& storeName, bool temporary = false);
// Settings every connection to a store file takes (RegistryFiles.cpp says which and why).
void SetConnectionRules(sqlite3* db, const String& storeName);
// Carries the text store at path (the file st was taken of) into a database that takes its name,
// its owner, group and mode, the text kept under the name until the database is whole; then
// gives no database, and the name is opened again. Where the user may not make that database (a
// folder they may not write, a store they may not give back to its owner), the text is read into
// a database in memory, refusing writes with the reason. RegistryCarry.cpp.
TOpenedStore CarryTextStore(const String& fileName, const String& path, const struct stat& st);
// Binds a value's data at the statement's parameter at: its number, or its text.
inline TStatement& BindData(TStatement& statement, int at, const TRegValue& value) {
  return value.Type == rdInteger ? statement.Bind(at, static_cast<int64_t>(value.Int)) : statement.Bind(at, value.Text);
}
// The name of the SQLite file system every store file is opened with: the system's, but for the
// group of the journal a write makes and the journal judged on the file opened (RegistryVfs.cpp).
const char* StoreVfs();
// Gives the store file opened by db (path, reached by fileName) a file of its own under its name
// when it has other names (hard links): SQLite names a write's journal after the name it was
// opened by, so that a write cut short through one name would be rolled back, through that name
// only, over writes made through another. The other names keep the store as it is now. Called
// under the store's write lock. RegistryFiles.cpp.
void GiveStoreItsOwnFile(sqlite3* db, const String& fileName, const String& path);
// Writes tree into db, a new store's database, in one transaction (the carry of a text store).
void WriteTreeInto(sqlite3* db, const TRegKey& tree, const String& storeName);

class TRegistryStore {
 public:
  // An empty file name is a store in memory only.
  explicit TRegistryStore(String fileName);
  ~TRegistryStore();
  TRegistryStore(const TRegistryStore&) = delete;
  TRegistryStore& operator=(const TRegistryStore&) = delete;

  const String& FileName() const { return FFileName; }

  // Reads see the store as every writer left it; a missing store reads as an empty one.
  bool KeyExists(const String& path);
  bool HasSubKeys(const String& path);
  // Sub-keys and values in the order they were made.
  std::vector<String> KeyNames(const String& path);
  std::vector<TRegValue> Values(const String& path);
  std::optional<TRegValue> Value(const String& path, const String& name);

  // Each write is one transaction, on the disk when it returns; a write that fails raises
  // naming the store and changes nothing.
  void MakeKey(const String& path);
  // The key is made when makeKey, else one that is gone refuses the value.
  void SetValue(const String& path, const TRegValue& value, bool makeKey);
  // The key's values replaced by values (of names that are one name, the first place and the
  // last value); the key is made when missing.
  void SetValues(const String& path, const std::vector<TRegValue>& values);
  bool EraseValue(const String& path, const String& name);
  bool EraseKey(const String& path);
  // Opens the store as it is now (a text store carried into its database); raises when it cannot.
  void Check();

 private:
  sqlite3* ForReading();
  sqlite3* ForWriting();
  bool Connect(bool create);
  // Whether the name still stands for the file opened; named gets what it stands for.
  bool NameStandsForOpened(struct stat& named) const;
  void Close();
  TStatementUse Statement(const char* sql);
  int64_t KeyId(const String& path);
  int64_t MadeKeyId(const String& path);
  bool RewriteChangedValues(int64_t key, const std::vector<TRegValue>& values);
  template <class Work>
  auto Retried(Work&& work);
  template <class Work>
  void Write(Work&& work);

  String FFileName;
  sqlite3* FDb = nullptr;
  pid_t FOpenedBy = 0;  // the process that opened FDb: a child after fork opens its own
  String FPath;  // the file opened
  dev_t FDevice = 0;
  ino_t FInode = 0;
  String FWriteRefusal;
  String FHotJournal;  // the hot journal the store was read past; empty when none
  std::unordered_map<const char*, std::unique_ptr<TStatement>> FStatements;
};

// The store in use.
TRegistryStore& Store();

}  // namespace vcl::registry
