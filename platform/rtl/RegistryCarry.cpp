// The carry of a text store of earlier versions ("Varnix registry 2", and the whole-path
// "Varnix registry 1") into the store's database.
//
// The text is read under an exclusive lock on it, together with the journal earlier versions kept
// beside it (<store>.journal: changes appended one a line, not yet folded into the text), so that
// no acknowledged value stays behind. The database is made whole beside the text under a temporary
// name, with the text's owner, group and mode, flushed to the disk, and renamed over the text: a
// crash at any moment leaves either the text, read again next time, or the whole database. A
// second process carrying at once waits for the lock and then finds the database under the name.
// The journal is removed once the database holds its changes. A journal that is not the store's
// (of another user than the store's owner and this one, or begun on another store file) is not
// read and is left where it is.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/rtl/FileChecks.h"
#include "platform/rtl/FileSaves.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/RegistryStoreImpl.h"

namespace vcl::registry {

namespace {

constexpr const char* JournalHeader = "Varnix registry journal 1";
constexpr const char* StoreIdWord = "store ";

// ---- The journal of earlier versions ----

String ScanPath(TLineScanner& scan) {
  const std::vector<String> parts = SplitKeyPath(scan.Quoted());
  if (parts.size() > MaxKeyDepth) scan.Fail("the key is deeper than " + std::to_string(MaxKeyDepth) + " levels");
  for (const String& part : parts)
    if (const String problem = NameProblem(part, true); !problem.empty()) scan.Fail(problem);
  return JoinPath(parts);
}

TRegKey& MadeKey(TRegKey& root, const String& path) {
  TRegKey* key = &root;
  bool added = false;
  for (const String& part : SplitKeyPath(path)) key = key->FindOrAdd(part, added);
  return *key;
}

// Makes the change of one journal line on tree; raises EReadError for a line that is not one.
void ReplayLine(TLineScanner& scan, TRegKey& tree) {
  const String word = scan.Word();
  const String path = ScanPath(scan);
  auto atEnd = [&scan] {
    if (scan.Word() != "." || !scan.AtEnd()) scan.Fail("' .' expected at the end");
  };
  if (word == "key") {
    atEnd();
    MadeKey(tree, path);
  } else if (word == "set") {
    TRegValue value = ScanValue(scan);
    atEnd();
    TRegValue& set = MadeKey(tree, path).SetValue(value.Name);
    set.Type = value.Type;
    set.Text = std::move(value.Text);
    set.Int = value.Int;
  } else if (word == "unset") {
    const String name = scan.Quoted();
    atEnd();
    if (TRegKey* key = FindKey(tree, path)) key->EraseValue(name);
  } else if (word == "erase") {
    atEnd();
    std::vector<String> parts = SplitKeyPath(path);
    if (parts.empty()) scan.Fail("the root key cannot be erased");
    const String name = parts.back();
    parts.pop_back();
    if (TRegKey* parent = FindKey(tree, JoinPath(parts))) parent->EraseKey(name);
  } else if (word == "values") {
    std::vector<TRegValue> values;
    while (!scan.AtEnd() && scan.Peek() != '.') values.push_back(ScanValue(scan));
    atEnd();
    MadeKey(tree, path).SetValues(std::move(values));
  } else {
    scan.Fail("a change expected");
  }
}

// The line naming the store file a journal was begun on, as earlier versions wrote it.
String StoreIdLine(const struct stat& st) {
  return String(StoreIdWord) + std::to_string(st.st_dev) + ' ' + std::to_string(st.st_ino) + ' ' +
         std::to_string(st.st_size) + ' ' + std::to_string(st.st_mtim.tv_sec) + ' ' +
         std::to_string(st.st_mtim.tv_nsec);
}

// Replays the journal beside the store over tree when it is the store's; true when it was.
bool ReplayJournal(const String& journalName, const struct stat& store, TRegKey& tree) {
  const int fd = ::open(journalName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  auto closeFd = Finally([fd] { ::close(fd); });
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
      (st.st_uid != ::geteuid() && st.st_uid != store.st_uid))
    return false;
  String bytes;
  if (!ReadAllOf(fd, bytes) || !bytes.starts_with(String(JournalHeader) + "\n")) return false;
  // Begun on this store file (or naming none, as the first versions wrote): its changes are the
  // store's. One begun on a store since replaced belongs to a store that is gone.
  const String mine = StoreIdLine(store);
  bool named = false, mineNamed = false;
  std::vector<std::string_view> lines;
  for (size_t pos = bytes.find('\n') + 1; pos < bytes.size();) {
    const size_t end = bytes.find('\n', pos);
    if (end == String::npos) break;  // cut short by a failed write
    const std::string_view line(bytes.data() + pos, end - pos);
    pos = end + 1;
    if (line.starts_with(StoreIdWord)) {
      named = true;
      mineNamed = mineNamed || line == mine;
    } else {
      lines.push_back(line);
    }
  }
  if (named && !mineNamed && !lines.empty()) return false;
  Integer lineNo = 1;
  for (const std::string_view line : lines) {
    TLineScanner scan(line, journalName, ++lineNo);
    if (scan.AtEnd()) continue;
    try {
      ReplayLine(scan, tree);
    } catch (const EReadError&) {
      // A line a failed write cut short, or damaged: passed over as earlier versions did.
    }
  }
  return true;
}

// The store read into a database in memory, for a user who may not carry it.
TOpenedStore InMemory(const String& fileName, const TRegKey& tree, const struct stat& st, const String& why) {
  TOpenedStore opened;
  if (sqlite3_open_v2(":memory:", &opened.Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(opened.Db);
    throw ERegistryException("Cannot read the registry " + fileName + ": out of memory");
  }
  try {
    Execute(opened.Db, "BEGIN", fileName);
    MakeSchema(opened.Db, fileName);
    WriteTreeInto(opened.Db, tree, fileName);
    Execute(opened.Db, "COMMIT", fileName);
  } catch (...) {
    sqlite3_close_v2(opened.Db);
    throw;
  }
  opened.Device = st.st_dev;
  opened.Inode = st.st_ino;
  opened.WriteRefusal = "it is a text store of an earlier version, carried into a database by a user who may write "
                        "its folder and keep its owner (" + why + "); until then it is read, not written";
  return opened;
}

// Writes tree into a new database file at temp, flushed to the disk when this returns.
void WriteDatabase(const String& fileName, const String& temp, const TRegKey& tree) {
  sqlite3* db = nullptr;
  const int code = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, StoreVfs());
  auto closeDb = Finally([&db] { sqlite3_close_v2(db); });
  if (code != SQLITE_OK)
    throw ERegistryException("Cannot carry the registry " + fileName + " into a database: " + SqliteError(db, code));
  SetConnectionRules(db, fileName);
  Execute(db, "BEGIN IMMEDIATE", fileName);
  MakeSchema(db, fileName);
  WriteTreeInto(db, tree, fileName);
  Execute(db, "COMMIT", fileName);
}

// Removes the databases carries of this store cut short (a killed process) left beside it: under
// the store's lock no other carry of it is under way.
void RemoveCarriesCutShort(const String& folder, const String& prefix) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  std::vector<String> left;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    // The database, and its own journal when the carry was killed inside its transaction.
    const size_t rest = name.size() - std::min(name.size(), prefix.size());
    if (name.starts_with(prefix) && (rest == 6 || (rest == 6 + 8 && name.ends_with("-journal"))))
      left.emplace_back(name);
  }
  ::closedir(dir);
  for (const String& name : left) {
    struct stat st {};
    const String path = folder + name;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_uid == ::geteuid() || ::geteuid() == 0))
      ::unlink(path.c_str());
  }
}

// The name of a carry's database beside the store, up to its random part ("XXXXXX"). The store's
// name is in it while that and the database's journal fit the 255 bytes of a name; a longer
// store name is cut, with a hash of the whole one so that no two stores share a prefix (each
// carry removes the leftovers under its own).
String CarryPrefix(const String& path) {
  const String name = ExtractFileName(path);
  constexpr size_t NameRoom = 255 - 1 - 7 - 14;  // "." name ".carry-" "XXXXXX-journal"
  if (name.size() <= NameRoom) return "." + name + ".carry-";
  uint64_t hash = 14695981039346656037ull;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return "." + name.substr(0, 200) + "." + hex + ".carry-";
}

}  // namespace

TOpenedStore CarryTextStore(const String& fileName, const String& path, const struct stat& st) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return TOpenedStore();  // gone meanwhile: looked at again
  auto closeFd = Finally([fd] { ::close(fd); });
  while (::flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) throw ERegistryException("Cannot lock the registry " + fileName + ": " + std::strerror(errno));
  // Carried by another process while the lock was awaited: the name holds the database now.
  struct stat held {}, named {};
  if (::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0 || named.st_ino != held.st_ino ||
      named.st_dev != held.st_dev || held.st_ino != st.st_ino)
    return TOpenedStore();
  // Read by its name, which holds the file locked here, as every text reader of the pack reads.
  bool bom = false;
  const String text = detail::ReadTextFile(path, bom);
  TRegKey tree;
  ParseStore(text, fileName, tree);
  const String journal = path + ".journal";
  const bool replayed = ReplayJournal(journal, held, tree);

  // A user who may not write the store reads it, and is told so when they write.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
    const int error = errno;
    TOpenedStore opened = InMemory(fileName, tree, held, std::strerror(error));
    opened.WriteRefusal = String(std::strerror(error)) + " (the store may be read, not written)";
    return opened;
  }
  const String folder = ExtractFilePath(path);
  const String prefix = CarryPrefix(path);
  RemoveCarriesCutShort(folder, prefix);
  String temp = folder + prefix + "XXXXXX";
  const int tempFd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (tempFd < 0) return InMemory(fileName, tree, held, std::strerror(errno));
  auto removeTemp = Finally([&temp] {
    if (!temp.empty()) ::unlink(temp.c_str());
  });
  const uid_t owner = held.st_uid == ::geteuid() ? static_cast<uid_t>(-1) : held.st_uid;
  const gid_t group = held.st_gid == ::getegid() ? static_cast<gid_t>(-1) : held.st_gid;
  const bool given = (owner == static_cast<uid_t>(-1) && group == static_cast<gid_t>(-1)) ||
                     ::fchown(tempFd, owner, group) == 0;
  const int error = errno;
  if (given && ::fchmod(tempFd, held.st_mode & 07777) != 0) {
    ::close(tempFd);
    return InMemory(fileName, tree, held, std::strerror(errno));
  }
  ::close(tempFd);
  if (!given) return InMemory(fileName, tree, held, std::strerror(error));
  try {
    TFileSizeSignalHeld signalHeld;
    WriteDatabase(fileName, temp, tree);
  } catch (const ERegistryException& e) {
    // A full disk, the file size limit: the text stays, read here, and the next opening carries it.
    return InMemory(fileName, tree, held, e.Message());
  }
  if (::rename(temp.c_str(), path.c_str()) != 0)
    throw ERegistryException("Cannot carry the registry " + fileName + " into a database: " + std::strerror(errno));
  temp.clear();
  FlushFolder(ExtractFileDir(path));
  if (replayed) ::unlink(journal.c_str());
  return TOpenedStore();
}

}  // namespace vcl::registry
