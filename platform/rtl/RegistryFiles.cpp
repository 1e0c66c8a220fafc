// The registry store's file: found by its name at each opening, made, opened as a database, and a
// text store of earlier versions carried into one.
//
// Journal mode and durability. Several processes of several users share one store (a store of a
// user's that root also writes, one a group shares). WAL would need its -wal and -shm files
// writable by every writer and the -shm writable even by readers, files that stay beside the store
// with the owner of whoever made them, and it does not work on network file systems. So the store
// keeps SQLite's rollback journal (journal_mode=DELETE): the journal exists only while a write is
// under way, SQLite gives it the store's mode (and, run by root, its owner and group; StoreVfs
// gives it the store's group whoever writes, and judges it on the file opened), and a reader needs nothing but
// read access to the store. synchronous=FULL: the journal is flushed to
// the disk before the store is written and the store before the journal is removed, so that a
// power loss at any moment leaves the store whole (at worst without the write under way, rolled
// back from its journal); kill -9 loses nothing, a write being in the file when its commit
// returns. (EXTRA would also flush the folder after each commit, so that a power loss right after
// a write returns could not take it back; on the disks measured it cost a third more per write.)
// Writers wait for each other's locks rather than fail, as long as the others keep committing; a
// lock that stays with one holder a few seconds is given up on, naming the holder (RegistryLocks.cpp).
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "platform/rtl/FileChecks.h"
#include "platform/rtl/FileSaves.h"
#include "platform/rtl/RegistryStoreImpl.h"

namespace vcl::registry {

namespace {

constexpr int ApplicationId = RegistryApplicationId;

[[noreturn]] void Refuse(const String& fileName, const String& why) {
  throw ERegistryException("Cannot open the registry " + fileName + ": " + why);
}

String SystemReason(int error) { return std::strerror(error); }

// The folders of a new store, made with the owner and group of the folder they are made in: root's
// first write into a user's configuration folder leaves it the user's.
void MakeFolders(const String& fileName, const String& dir) {
  if (dir.empty() || DirectoryExists(dir)) return;
  MakeFolders(fileName, ExtractFileDir(dir));
  if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST)
    throw ERegistryException("Cannot write " + fileName + ": cannot create the folder " + dir + " (" +
                             SystemReason(errno) + ")");
  struct stat parent {};
  const String above = ExtractFileDir(dir);
  if (::geteuid() == 0 && ::stat(above.empty() ? "." : above.c_str(), &parent) == 0 && parent.st_uid != 0)
    if (::lchown(dir.c_str(), parent.st_uid, parent.st_gid) != 0) {
      // The folder stays root's; the store in it is still given to the user below.
    }
}

// Makes an empty store file at path, belonging to its folder's owner when root makes it; false
// when another process made one meanwhile.
bool MakeStoreFile(const String& fileName, const String& path) {
  const String dir = ExtractFileDir(path);
  MakeFolders(fileName, dir);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) return false;
  if (fd < 0) throw ERegistryException("Cannot write " + fileName + ": " + SystemReason(errno));
  struct stat folder {};
  if (::geteuid() == 0 && ::stat(dir.empty() ? "." : dir.c_str(), &folder) == 0 && folder.st_uid != 0 &&
      ::fchown(fd, folder.st_uid, folder.st_gid) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(path.c_str());
    throw ERegistryException("Cannot write " + fileName + ": cannot give it to the folder's owner (" +
                             SystemReason(error) + ")");
  }
  ::close(fd);
  return true;
}

// path with its folder's links resolved; as it is when the folder is not there yet.
String RealFolder(const String& path) {
  const String folder = ExtractFileDir(path);
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(folder.empty() ? "." : folder.c_str(), nullptr),
                                                     &std::free);
  return real ? IncludeTrailingPathDelimiter(String(real.get())) + ExtractFileName(path) : path;
}

// A store file another user made in a folder others may write in (a sticky one such as /tmp, or
// one a group may write while the store is not the group's) may have been made there first to be
// taken for this user's: its values would be theirs to choose, and this user's values theirs to
// read. It is refused, as the system refuses such a file to an open that would create it
// (protected_regular), and as a link planted there is refused. The folder's owner's are not.
void RefuseStrangersStore(const String& fileName, const String& path, const struct stat& st) {
  if (st.st_uid == ::geteuid()) return;
  const String folder = ExtractFileDir(path);
  struct stat dir {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &dir) != 0 || st.st_uid == dir.st_uid) return;
  const bool sticky = (dir.st_mode & S_ISVTX) && (dir.st_mode & (S_IWOTH | S_IWGRP));
  const bool groupFolder = (dir.st_mode & S_IWGRP) && st.st_gid != dir.st_gid;
  if (sticky || groupFolder)
    Refuse(fileName, "it belongs to another user in a shared folder, who may have made it there first; it is not "
                     "used");
}

enum class TFileKind { Database, Text, Other };

TFileKind KindOf(const String& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return TFileKind::Database;  // SQLite's open says why
  char head[19] = {};
  ssize_t n;
  do n = ::pread(fd, head, sizeof head, 0);
  while (n < 0 && errno == EINTR);
  ::close(fd);
  // An empty file is a store made a moment ago whose tables are not written yet.
  if (n == 0 || (n >= 16 && std::memcmp(head, "SQLite format 3", 16) == 0)) return TFileKind::Database;
  // A text store, after the byte order mark an editor may have put before it.
  const int bom = n >= 3 && std::memcmp(head, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
  if (n >= bom + 16 && std::memcmp(head + bom, "Varnix registry ", 16) == 0) return TFileKind::Text;
  return TFileKind::Other;
}

// Why SQLite cannot take a store at path: each write makes its journal under the store's name
// and "-journal", which must fit in a name of its folder and in SQLite's longest path; empty when
// it can.
String NameTooLong(const String& path) {
  const String folder = ExtractFileDir(path);
  const long nameMax = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  const size_t longestName = nameMax > 0 ? static_cast<size_t>(nameMax) : 255;
  const String journal = ExtractFileName(path) + "-journal";
  if (journal.size() > longestName)
    return "the name is too long: its journal " + journal + " would pass the " + std::to_string(longestName) +
           " bytes a name may have in its folder";
  String full = path;
  if (path.empty() || path[0] != '/') {
    std::unique_ptr<char, decltype(&std::free)> here(::getcwd(nullptr, 0), &std::free);
    full = (here ? IncludeTrailingPathDelimiter(String(here.get())) : String("/")) + path;
  }
  const size_t longestPath = static_cast<size_t>(sqlite3_vfs_find(StoreVfs())->mxPathname);
  if (full.size() + std::strlen("-journal") >= longestPath)
    return "the name is too long: the path of its journal would pass the " + std::to_string(longestPath - 1) +
           " bytes of the longest path a store may have";
  return String();
}

// Why this user may not write the store opened; empty when they may.
String WriteRefusalOf(sqlite3* db, const String& path) {
  if (const String tooLong = NameTooLong(path); !tooLong.empty()) return tooLong;
  if (sqlite3_db_readonly(db, "main") == 1) {
    const int error = ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 ? errno : EACCES;
    return SystemReason(error) + " (the store may be read, not written)";
  }
  // Each write makes its journal beside the store, and a hot one is rolled back from there.
  const String dir = ExtractFileDir(path);
  if (::faccessat(AT_FDCWD, dir.empty() ? "." : dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return SystemReason(errno) + " (its folder " + dir + " may not be written, where each write keeps its journal)";
  return String();
}

// Opens the database at path, the file st was taken of; null when the name no longer stands for it.
TOpenedStore OpenDatabase(const String& fileName, const String& path, const struct stat& st) {
  CheckJournalBeside(fileName, path);
  TOpenedStore opened;
  sqlite3* db = nullptr;
  const int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, StoreVfs());
  auto closeDb = Finally([&db] {
    if (db) sqlite3_close_v2(db);
  });
  if (code != SQLITE_OK) {
    const String tooLong = NameTooLong(path);
    Refuse(fileName, tooLong.empty() ? SqliteError(db, code) : tooLong);
  }
  struct stat now {};
  if (::stat(path.c_str(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino) return opened;
  int64_t id = 0, tables = 0;
  try {
    SetConnectionRules(db, fileName);
    TStatement idOf(db, "PRAGMA application_id", fileName);
    if (idOf.Step()) id = idOf.Int(0);
    TStatement count(db, "SELECT count(*) FROM sqlite_master", fileName);
    if (count.Step()) tables = count.Int(0);
  } catch (const ERegistryException& e) {
    // A store locked, a journal refused, a disk failing say so as they are: they say nothing of
    // what the file is.
    // A writer killed mid-write left a journal this user may not roll back.
    if (LastFailure() == SQLITE_READONLY_ROLLBACK)
      return StoreBeforeHotJournal(fileName, path, st, WriteRefusalOf(db, path));
    const int failure = LastFailure() & 0xFF;
    if (failure != SQLITE_NOTADB && failure != SQLITE_CORRUPT) throw;
    // Rewritten since it was looked at (a text store put back in place): looked at again.
    struct stat again {};
    if (::stat(path.c_str(), &again) != 0 || again.st_ino != st.st_ino || again.st_size != st.st_size ||
        again.st_mtim.tv_sec != st.st_mtim.tv_sec || again.st_mtim.tv_nsec != st.st_mtim.tv_nsec)
      return opened;
    SetLastFailure(SQLITE_OK);  // the file as it stays: not to be opened again
    Refuse(fileName, "it is neither a registry database nor a registry text store (" + e.Message() +
                         "); it is left as it is");
  }
  if (id != ApplicationId && (id != 0 || tables != 0))
    Refuse(fileName, "it is a database of another program, not a registry; it is left as it is");
  opened.WriteRefusal = WriteRefusalOf(db, path);
  if (id != ApplicationId) {
    if (opened.WriteRefusal.empty()) {
      // A store made a moment ago: its tables, unless another process made them meanwhile.
      Execute(db, "BEGIN IMMEDIATE", fileName);
      try {
        MakeSchema(db, fileName);
        Execute(db, "COMMIT", fileName);
      } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
      }
    } else {
      // Empty and not to be written: it reads as an empty store.
      Execute(db, "BEGIN", fileName);
      MakeSchema(db, fileName, true);
      Execute(db, "COMMIT", fileName);
    }
  }
  opened.Db = db;
  opened.Path = path;
  opened.Device = st.st_dev;
  opened.Inode = st.st_ino;
  db = nullptr;
  return opened;
}

}  // namespace

int& BusyWaitMs() {
  static int wait = 5000;
  return wait;
}

void GiveStoreItsOwnFile(sqlite3* db, const String& fileName, const String& path) {
  // Read through SQLite's own handle of the file: opening and closing another one would drop the
  // locks SQLite holds on it (POSIX locks belong to the process and the file).
  sqlite3_file* file = nullptr;
  sqlite3_int64 size = 0;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      file->pMethods->xFileSize(file, &size) != SQLITE_OK)
    throw ERegistryException("Cannot write " + fileName + ": it cannot be read to give it a file of its own");
  String bytes(static_cast<size_t>(size), '\0');
  for (sqlite3_int64 at = 0; at < size;) {
    const int part = static_cast<int>(std::min<sqlite3_int64>(size - at, 1 << 20));
    if (file->pMethods->xRead(file, bytes.data() + at, part, at) != SQLITE_OK)
      throw ERegistryException("Cannot write " + fileName + ": it cannot be read to give it a file of its own");
    at += part;
  }
  static std::atomic<unsigned> made = 0;
  const String temp = ExtractFilePath(path) + "." + ExtractFileName(path) + ".own-" + std::to_string(::getpid()) +
                      "-" + std::to_string(++made);
  const int fd = CreateFileLike(temp, bytes, path);
  if (fd < 0)
    throw ERegistryException("Cannot write " + fileName + ": it has other names (hard links), and a file of its own " +
                             "for this name, with its owner and group, cannot be made beside it (" +
                             SystemReason(errno) + "); nothing was written");
  const bool flushed = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  if (!flushed || ::rename(temp.c_str(), path.c_str()) != 0) {
    const int why = flushed ? errno : error;
    ::unlink(temp.c_str());
    throw ERegistryException("Cannot write " + fileName + ": it has other names (hard links), and a file of its own " +
                             "for this name cannot take it (" + SystemReason(why) + "); nothing was written");
  }
  FlushFolder(ExtractFileDir(path));
}

void SetConnectionRules(sqlite3* db, const String& storeName) {
  WaitForLocks(db);
  Execute(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", storeName);
}

void MakeSchema(sqlite3* db, const String& storeName, bool temporary) {
  if (temporary) {
    Execute(db,
            "CREATE TEMP TABLE IF NOT EXISTS keys(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, name TEXT NOT NULL, "
            "fold TEXT NOT NULL, UNIQUE(parent, fold));"
            "CREATE TEMP TABLE IF NOT EXISTS vals(id INTEGER PRIMARY KEY, key INTEGER NOT NULL, name TEXT NOT NULL, "
            "fold TEXT NOT NULL, type INTEGER NOT NULL, data, UNIQUE(key, fold));",
            storeName);
    return;
  }
  Execute(db,
          "CREATE TABLE IF NOT EXISTS keys(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, name TEXT NOT NULL, "
          "fold TEXT NOT NULL, UNIQUE(parent, fold));"
          "CREATE TABLE IF NOT EXISTS vals(id INTEGER PRIMARY KEY, key INTEGER NOT NULL, name TEXT NOT NULL, "
          "fold TEXT NOT NULL, type INTEGER NOT NULL, data, UNIQUE(key, fold));"
          "PRAGMA application_id = 1450070599; PRAGMA user_version = 1;",
          storeName);
  static_assert(ApplicationId == 1450070599);
}

void WriteTreeInto(sqlite3* db, const TRegKey& tree, const String& storeName) {
  TStatement addKey(db, "INSERT INTO keys(parent, name, fold) VALUES(?1, ?2, ?3)", storeName);
  TStatement addValue(db, "INSERT OR REPLACE INTO vals(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5)",
                      storeName);
  // The keys still to write with their ids, the next one last: no recursion however deep.
  std::vector<std::pair<const TRegKey*, int64_t>> pending{{&tree, 0}};
  while (!pending.empty()) {
    const auto [key, id] = pending.back();
    pending.pop_back();
    for (const TRegValue& value : key->Values()) {
      addValue.Bind(1, id).Bind(2, value.Name).Bind(3, NameKey(value.Name)).Bind(4, static_cast<int64_t>(value.Type));
      BindData(addValue, 5, value).Run();
    }
    std::vector<std::pair<const TRegKey*, int64_t>> subKeys;
    for (const auto& sub : key->Keys) {
      addKey.Bind(1, id).Bind(2, sub->Name).Bind(3, NameKey(sub->Name)).Run();
      subKeys.emplace_back(sub.get(), sqlite3_last_insert_rowid(db));
    }
    pending.insert(pending.end(), subKeys.rbegin(), subKeys.rend());
  }
}

TOpenedStore OpenStoreFile(const String& fileName, bool create) {
  // A name that stands for another file at each look (a text store rewritten in place again and
  // again while it is carried) is refused within seconds rather than chased. A text store carried
  // once takes two looks however long the carry took, so only a third look on can give up.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  for (int look = 1;; ++look) {
    if (look > 2 && std::chrono::steady_clock::now() > giveUp) Refuse(fileName, "it kept changing while it was read");
    struct stat st {};
    bool exists = false;
    String path;
    try {
      path = FollowLinks(fileName, st, exists, "Cannot open the registry");
    } catch (const EFCreateError& e) {
      throw ERegistryException(e.Message());
    }
    // SQLite takes no name with a link in it: the folder by its real path.
    path = RealFolder(path);
    if (!exists) {
      if (!create) return TOpenedStore();
      // Refused before a file is made that no write could then use.
      if (const String tooLong = NameTooLong(path); !tooLong.empty())
        throw ERegistryException("Cannot write " + fileName + ": " + tooLong + "; nothing was made");
      MakeStoreFile(fileName, path);
      continue;  // opened as it is now: this process's new store, or another's
    }
    // A folder, a FIFO, a device or a socket is refused as every reader of the pack refuses it.
    CheckRegularFileIfThere(fileName);
    RefuseStrangersStore(fileName, path, st);
    const TFileKind kind = KindOf(path);
    // A text past the size any text reader of the pack takes is refused as they refuse it.
    if (kind != TFileKind::Database && static_cast<Int64>(st.st_size) > MaxTextFileSize)
      ReadFileBytes(fileName, MaxTextFileSize);
    switch (kind) {
      case TFileKind::Database:
        if (TOpenedStore opened = OpenDatabase(fileName, path, st); opened.Db) return opened;
        continue;  // replaced while it was opened
      case TFileKind::Text:
        if (TOpenedStore opened = CarryTextStore(fileName, path, st); opened.Db) return opened;
        continue;  // carried (here or by another process): opened as a database now
      case TFileKind::Other:
        throw EReadError("Registry file " + fileName + " line 1: '" + FileHeader +
                         "' expected; it is neither a registry database nor a registry text store, "
                         "and is left as it is");
    }
  }
}

}  // namespace vcl::registry
