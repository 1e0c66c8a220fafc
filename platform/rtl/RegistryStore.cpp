// The registry's store: keys and values in an SQLite database (RegistryFiles.cpp opens and makes
// its file).
//
//   keys(id, parent, name, fold)                 parent 0 is the root; fold is NameKey(name)
//   vals(id, key, name, fold, type, data)        type is the TRegDataType; data the text or number
//
// Keys and values keep the order they were made in by their ids, and the case of the name they
// were made with. Each write is one transaction begun IMMEDIATE (the store's write lock taken at
// once, so that writers queue behind each other rather than fail on upgrading a read lock); the
// transaction changes only what it names, so that processes sharing the store keep each other's
// values, the last writer of a value winning. Reads are statements of their own and see every
// write committed before them. The name is looked at before each use: a store moved away or a
// link re-pointed while the process runs is opened again where the name then stands.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <pwd.h>

#include "platform/rtl/FileSaves.h"
#include "platform/rtl/RegistryStoreImpl.h"

namespace vcl::registry {

TRegistryStore::TRegistryStore(String fileName) : FFileName(std::move(fileName)) {}

TRegistryStore::~TRegistryStore() { Close(); }

void TRegistryStore::Close() {
  if (FDb && FOpenedBy != ::getpid()) {
    // The connection is the parent's: a child after fork leaves it alone (closing it could touch
    // the parent's locks and journal) and opens its own.
    // Kept where they can be found, so that a leak check does not take them for lost.
    static auto* leftToParent = new std::vector<std::unique_ptr<TStatement>>();
    static auto* connectionsLeft = new std::vector<sqlite3*>();
    for (auto& [sql, statement] : FStatements) leftToParent->push_back(std::move(statement));
    connectionsLeft->push_back(FDb);
    FStatements.clear();
    FDb = nullptr;
    return;
  }
  FStatements.clear();
  if (FDb) sqlite3_close_v2(FDb);
  FDb = nullptr;
}

bool TRegistryStore::NameStandsForOpened(struct stat& named) const {
  return ::stat(FFileName.c_str(), &named) == 0 && named.st_dev == FDevice && named.st_ino == FInode;
}

// Opens the database the name stands for now; false when there is none (and !create).
bool TRegistryStore::Connect(bool create) {
  if (FFileName.empty()) {
    if (!FDb) {
      if (sqlite3_open_v2(":memory:", &FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw ERegistryException("Cannot make a registry in memory: " + SqliteError(FDb, SQLITE_NOMEM));
      FOpenedBy = ::getpid();
      Execute(FDb, "BEGIN", FFileName);
      MakeSchema(FDb, FFileName);
      Execute(FDb, "COMMIT", FFileName);
    }
    return true;
  }
  if (FDb && FOpenedBy == ::getpid()) {
    struct stat named {}, journal {};
    // A store read past a hot journal is opened again once the journal is rolled back.
    const bool journalGone = !FHotJournal.empty() && ::lstat(FHotJournal.c_str(), &journal) != 0;
    if (!journalGone && NameStandsForOpened(named)) {
      if (!FPath.empty()) CheckJournalBeside(FFileName, FPath);
      return true;
    }
  }
  Close();
  TFileSizeSignalHeld held;  // a hot journal rolled back, a text store carried
  TOpenedStore opened = OpenStoreFile(FFileName, create);
  if (!opened.Db) return false;
  FDb = opened.Db;
  FPath = std::move(opened.Path);
  FOpenedBy = ::getpid();
  FDevice = opened.Device;
  FInode = opened.Inode;
  FWriteRefusal = std::move(opened.WriteRefusal);
  FHotJournal = std::move(opened.HotJournal);
  return true;
}

sqlite3* TRegistryStore::ForReading() { return Connect(false) ? FDb : nullptr; }

sqlite3* TRegistryStore::ForWriting() {
  Connect(true);
  if (!FWriteRefusal.empty()) throw ERegistryException("Cannot write " + FFileName + ": " + FWriteRefusal);
  return FDb;
}

// The statement of sql, prepared once for the connection and reset for this use.
TStatementUse TRegistryStore::Statement(const char* sql) {
  std::unique_ptr<TStatement>& statement = FStatements[sql];
  if (!statement) statement = std::make_unique<TStatement>(FDb, sql, FFileName);
  return TStatementUse(*statement);
}

// The id of the key at path (0 for the root), or -1 when it does not exist.
int64_t TRegistryStore::KeyId(const String& path) {
  int64_t id = 0;
  for (const String& part : SplitKeyPath(path)) {
    auto find = Statement("SELECT id FROM keys WHERE parent = ?1 AND fold = ?2");
    if (!find->Bind(1, id).Bind(2, NameKey(part)).Step()) return -1;
    id = find->Int(0);
  }
  return id;
}

// The id of the key at path, made with its parents when missing; inside a write.
int64_t TRegistryStore::MadeKeyId(const String& path) {
  int64_t id = 0;
  for (const String& part : SplitKeyPath(path)) {
    const String fold = NameKey(part);
    auto find = Statement("SELECT id FROM keys WHERE parent = ?1 AND fold = ?2");
    if (find->Bind(1, id).Bind(2, fold).Step()) {
      id = find->Int(0);
      continue;
    }
    Statement("INSERT INTO keys(parent, name, fold) VALUES(?1, ?2, ?3)")->Bind(1, id).Bind(2, part).Bind(3, fold).Run();
    id = sqlite3_last_insert_rowid(FDb);
  }
  return id;
}

// Runs work, and again on the store opened again while its file turned out to be no database
// any more, or one without the store's tables (rewritten in place by another program: a text
// store put back, or emptied to be written again). A file that keeps being rewritten so is
// refused within seconds rather than chased.
template <class Work>
auto TRegistryStore::Retried(Work&& work) {
  // One rewrite is run again whatever the time the work took; only rewrites after it count.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  for (int turn = 1;; ++turn) {
    SetLastFailure(SQLITE_OK);
    try {
      return work();
    } catch (const ERegistryException&) {
      const int failure = LastFailure() & 0xFF;
      const bool rewritten =
          failure == SQLITE_NOTADB ||
          (failure == SQLITE_ERROR && FDb &&
           sqlite3_table_column_metadata(FDb, "main", "keys", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) !=
               SQLITE_OK);
      if (!rewritten || FFileName.empty()) throw;
      Close();
      if (turn > 1 && std::chrono::steady_clock::now() > giveUp)
        throw ERegistryException("Cannot open the registry " + FFileName + ": it kept changing while it was read");
    }
  }
}

// Runs work in one transaction: committed whole, or rolled back and raised. The file size limit's
// signal is held meanwhile, so that passing it fails the write instead of ending the program.
// Under the write lock the name is looked at once more: while this process waited for the lock,
// the store may have been given a file of its own (hard links broken) or moved; the write then
// goes where the name stands now.
template <class Work>
void TRegistryStore::Write(Work&& work) {
  constexpr int MostTurns = 8;  // a name re-pointed again and again is refused rather than chased
  for (int turn = 0;; ++turn) {
    ForWriting();
    TFileSizeSignalHeld held;
    Execute(FDb, "BEGIN IMMEDIATE", FFileName);
    try {
      if (!FPath.empty()) {
        struct stat named {};
        const bool moved = !NameStandsForOpened(named);
        if (!moved && named.st_nlink > 1) GiveStoreItsOwnFile(FDb, FFileName, FPath);
        if (moved || named.st_nlink > 1) {
          if (turn == MostTurns)
            throw ERegistryException("Cannot write " + FFileName + ": its name is pointed at another file again " +
                                     "and again while it is written");
          sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
          Close();
          continue;
        }
      }
      work();
      Execute(FDb, "COMMIT", FFileName);
      return;
    } catch (...) {
      sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }
}

bool TRegistryStore::KeyExists(const String& path) {
  return Retried([&]() -> bool { return ForReading() && KeyId(path) >= 0; });
}

bool TRegistryStore::HasSubKeys(const String& path) {
  return Retried([&]() -> bool {
    if (!ForReading()) return false;
    const int64_t id = KeyId(path);
    return id >= 0 && Statement("SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1")->Bind(1, id).Step();
  });
}

std::vector<String> TRegistryStore::KeyNames(const String& path) {
  return Retried([&]() -> std::vector<String> {
    std::vector<String> names;
    if (!ForReading()) return names;
    const int64_t id = KeyId(path);
    if (id < 0) return names;
    auto list = Statement("SELECT name FROM keys WHERE parent = ?1 ORDER BY id");
    list->Bind(1, id);
    while (list->Step()) names.push_back(list->Text(0));
    return names;
  });
}

namespace {
TRegValue ValueOfRow(const TStatement& row) {
  TRegValue value;
  value.Name = row.Text(0);
  value.Type = static_cast<TRegDataType>(row.Int(1));
  if (value.Type == rdInteger)
    value.Int = static_cast<Integer>(row.Int(2));
  else
    value.Text = row.Text(2);
  return value;
}
}  // namespace

std::vector<TRegValue> TRegistryStore::Values(const String& path) {
  return Retried([&]() -> std::vector<TRegValue> {
    std::vector<TRegValue> values;
    if (!ForReading()) return values;
    const int64_t id = KeyId(path);
    if (id < 0) return values;
    auto list = Statement("SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY id");
    list->Bind(1, id);
    while (list->Step()) values.push_back(ValueOfRow(*list));
    return values;
  });
}

std::optional<TRegValue> TRegistryStore::Value(const String& path, const String& name) {
  return Retried([&]() -> std::optional<TRegValue> {
    if (!ForReading()) return std::nullopt;
    const int64_t id = KeyId(path);
    if (id < 0) return std::nullopt;
    auto find = Statement("SELECT name, type, data FROM vals WHERE key = ?1 AND fold = ?2");
    if (!find->Bind(1, id).Bind(2, NameKey(name)).Step()) return std::nullopt;
    return ValueOfRow(*find);
  });
}

void TRegistryStore::MakeKey(const String& path) {
  return Retried([&]() -> void {
    if (KeyExists(path)) return;
    Write([&] { MadeKeyId(path); });
  });
}

namespace {
// Sets one value of the key id: a value of that name keeps its place and the case it was made with.
void Upsert(TStatement& upsert, int64_t key, const TRegValue& value) {
  upsert.Bind(1, key).Bind(2, value.Name).Bind(3, NameKey(value.Name)).Bind(4, static_cast<int64_t>(value.Type));
  BindData(upsert, 5, value).Run();
}
constexpr const char* UpsertSql =
    "INSERT INTO vals(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data";
}  // namespace

void TRegistryStore::SetValue(const String& path, const TRegValue& value, bool makeKey) {
  return Retried([&]() -> void {
    Write([&] {
      const int64_t key = makeKey ? MadeKeyId(path) : KeyId(path);
      if (key < 0)
        throw ERegistryException("Failed to set data for '" + value.Name + "': the key " + path + " is gone");
      Upsert(*Statement(UpsertSql), key, value);
    });
  });
}

// A key's values replaced by a list of the same names in the same order (a layout saved again,
// a few widths changed): only the values that changed are written, so that the transaction
// journals and flushes only their pages (none at all when nothing changed). False, with nothing
// written, when the names differ.
bool TRegistryStore::RewriteChangedValues(int64_t key, const std::vector<TRegValue>& values) {
  struct TStored {
    int64_t Id;
    TRegValue Value;
  };
  std::vector<TStored> stored;
  {
    auto list = Statement("SELECT name, type, data, id FROM vals WHERE key = ?1 ORDER BY id");
    list->Bind(1, key);
    while (list->Step()) stored.push_back({list->Int(3), ValueOfRow(*list)});
  }
  if (stored.size() != values.size()) return false;
  for (size_t i = 0; i < values.size(); ++i)
    if (!SameName(stored[i].Value.Name, values[i].Name)) return false;
  for (size_t i = 0; i < values.size(); ++i) {
    const TRegValue& now = stored[i].Value;
    const TRegValue& next = values[i];
    if (now.Name == next.Name && now.Type == next.Type && now.Text == next.Text && now.Int == next.Int) continue;
    auto update = Statement("UPDATE vals SET name = ?2, type = ?3, data = ?4 WHERE id = ?1");
    update->Bind(1, stored[i].Id).Bind(2, next.Name).Bind(3, static_cast<int64_t>(next.Type));
    BindData(*update, 4, next).Run();
  }
  return true;
}

void TRegistryStore::SetValues(const String& path, const std::vector<TRegValue>& values) {
  return Retried([&]() -> void {
    Write([&] {
      const int64_t key = MadeKeyId(path);
      if (RewriteChangedValues(key, values)) return;
      Statement("DELETE FROM vals WHERE key = ?1")->Bind(1, key).Run();
      auto upsert = Statement(UpsertSql);
      for (const TRegValue& value : values) Upsert(*upsert, key, value);
    });
  });
}

bool TRegistryStore::EraseValue(const String& path, const String& name) {
  return Retried([&]() -> bool {
    if (!Value(path, name)) return false;
    bool erased = false;
    Write([&] {
      const int64_t key = KeyId(path);
      if (key < 0) return;
      Statement("DELETE FROM vals WHERE key = ?1 AND fold = ?2")->Bind(1, key).Bind(2, NameKey(name)).Run();
      erased = sqlite3_changes(FDb) > 0;
    });
    return erased;
  });
}

bool TRegistryStore::EraseKey(const String& path) {
  return Retried([&]() -> bool {
    if (SplitKeyPath(path).empty()) throw ERegistryException("The root key cannot be deleted");
    if (!KeyExists(path)) return false;
    bool erased = false;
    Write([&] {
      const int64_t key = KeyId(path);
      if (key < 0) return;
      // The key's whole tree, found level by level in SQLite rather than by recursion here.
      Statement(
          "WITH RECURSIVE tree(id) AS "
          "(SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) "
          "DELETE FROM vals WHERE key IN tree")
          ->Bind(1, key)
          .Run();
      Statement(
          "WITH RECURSIVE tree(id) AS "
          "(SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id) "
          "DELETE FROM keys WHERE id IN tree")
          ->Bind(1, key)
          .Run();
      erased = true;
    });
    return erased;
  });
}

void TRegistryStore::Check() { ForReading(); }

// ---- Which store ------------------------------------------------------------------------------

namespace {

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

String SafeApplicationName(const String& name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != String::npos ||
      name.find('\0') != String::npos)
    return "varnix";
  return name;
}

}  // namespace

TRegistryStore& Store() {
  TStoreChoice& c = Choice();
  if (c.Kind == TStoreKind::DefaultFile) {
    const String file = DefaultRegistryFileName();
    if (!c.Store || c.Store->FileName() != file) c.Store = std::make_unique<TRegistryStore>(file);
  }
  return *c.Store;
}

}  // namespace vcl::registry

namespace vcl {

using registry::Choice;
using registry::TStoreKind;

void UseMemoryRegistry() {
  Choice().Kind = TStoreKind::Memory;
  Choice().Store = std::make_unique<registry::TRegistryStore>(String());
}

void UseRegistryFile(const String& fileName) {
  if (fileName.empty()) throw ERegistryException("The registry needs a file name");
  Choice().Kind = TStoreKind::File;
  Choice().Store = std::make_unique<registry::TRegistryStore>(fileName);
}

void UseDefaultRegistryFile() {
  Choice().Kind = TStoreKind::DefaultFile;
  Choice().Store.reset();
}

void FlushRegistry() { registry::Store().Check(); }

String RegistryFileName() { return registry::Store().FileName(); }

void SetRegistryApplicationName(const String& name) { Choice().ApplicationName = registry::SafeApplicationName(name); }

String RegistryApplicationName() {
  if (!Choice().ApplicationName.empty()) return Choice().ApplicationName;
  return registry::SafeApplicationName(program_invocation_short_name ? program_invocation_short_name : "");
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

}  // namespace vcl
