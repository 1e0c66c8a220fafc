// A store a writer left with a hot journal (killed mid-write), read by a user who may not write
// it: SQLite would have to roll the journal back into the store first, which this user may not,
// and so refuses every read. The last committed state is in the store and the journal together:
// both are read here, judged on the files read, into a folder of this user's own, where SQLite
// rolls the journal back into the copy; the copy is read into memory and removed. The store and
// its journal are left as they are for a user who may write it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/rtl/FileChecks.h"
#include "platform/rtl/FileSaves.h"
#include "platform/rtl/RegistryStoreImpl.h"

namespace vcl::registry {

namespace {

constexpr const char* OpenItFirst = "; a user who may write the store must open it first";

bool SameVersion(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

struct TOpenedFile {
  int Fd = -1;
  struct stat St {};
  ~TOpenedFile() {
    if (Fd >= 0) ::close(Fd);
  }
};

// The store and its journal as one version: read, then looked at again, so that a writer's
// rollback or a new write in between is seen (it changes the store or removes the journal). False
// when the journal is gone: rolled back by a user who may, the store is read as it is.
bool ReadStoreAndJournal(const String& fileName, const String& path, String& store, String& journal) {
  const String journalName = path + "-journal";
  for (int attempt = 0; attempt < 3; ++attempt) {
    TOpenedFile s, j;
    s.Fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    j.Fd = ::open(journalName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (s.Fd < 0 || ::fstat(s.Fd, &s.St) != 0)
      throw ERegistryException("Cannot read the registry " + fileName + ": " + std::strerror(errno));
    if (j.Fd < 0 && errno == ENOENT) return false;
    if (j.Fd < 0 || ::fstat(j.Fd, &j.St) != 0)
      throw ERegistryException("Cannot read the registry " + fileName + ": a write to it was cut short, and its journal " +
                               journalName + " cannot be read by this user (" + std::strerror(errno) + ")" +
                               OpenItFirst);
    if (const String why = JournalRefusal(journalName, j.St, s.St); !why.empty())
      throw ERegistryException("Cannot open the registry " + fileName + ": " + why);
    if (!ReadAllOf(s.Fd, store) || !ReadAllOf(j.Fd, journal))
      throw ERegistryException("Cannot read the registry " + fileName + ": " + std::strerror(errno));
    struct stat sNow {}, jNow {};
    if (::stat(path.c_str(), &sNow) == 0 && ::lstat(journalName.c_str(), &jNow) == 0 && SameVersion(sNow, s.St) &&
        SameVersion(jNow, j.St))
      return true;
  }
  throw ERegistryException("Cannot read the registry " + fileName + ": a write to it was cut short, and it kept " +
                           "changing while it was read past its journal" + OpenItFirst);
}

String TemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && tmp[0] == '/' ? String(tmp) : String("/tmp");
}

}  // namespace

TOpenedStore StoreBeforeHotJournal(const String& fileName, const String& path, const struct stat& st,
                                   const String& writeRefusal) {
  String storeBytes, journalBytes;
  if (!ReadStoreAndJournal(fileName, path, storeBytes, journalBytes)) return TOpenedStore();
  String folder = IncludeTrailingPathDelimiter(TemporaryFolder()) + "varnix-registry-XXXXXX";
  if (!::mkdtemp(folder.data()))
    throw ERegistryException("Cannot read the registry " + fileName + ": a write to it was cut short, and no " +
                             "folder can be made to read it past its journal (" + std::strerror(errno) + ")" +
                             OpenItFirst);
  auto removeFolder = Finally([&folder] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  const String copy = folder + "/registry";
  for (const auto& [name, bytes] : {std::pair{copy, &storeBytes}, std::pair{copy + "-journal", &journalBytes}}) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const int error = fd < 0 ? errno : WriteAll(fd, *bytes);
    if (fd >= 0) ::close(fd);
    if (error != 0)
      throw ERegistryException("Cannot read the registry " + fileName + ": a write to it was cut short, and it " +
                               "cannot be copied to be read past its journal (" + std::strerror(error) + ")" +
                               OpenItFirst);
  }
  sqlite3 *rolled = nullptr, *memory = nullptr;
  auto closeDbs = Finally([&rolled, &memory] {
    sqlite3_close_v2(rolled);
    sqlite3_close_v2(memory);
  });
  if (sqlite3_open_v2(copy.c_str(), &rolled, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    throw ERegistryException("Cannot read the registry " + fileName + ": " + SqliteError(rolled, SQLITE_CANTOPEN));
  // The backup's first read takes the copy's lock, which rolls its journal back.
  sqlite3_backup* backup = sqlite3_backup_init(memory, "main", rolled, "main");
  const int code = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
  sqlite3_backup_finish(backup);
  if (code != SQLITE_DONE)
    throw ERegistryException("Cannot read the registry " + fileName + ": a write to it was cut short, and it " +
                             "cannot be read past its journal (" + SqliteError(rolled, code) + ")" + OpenItFirst);
  {
    TStatement id(memory, "PRAGMA application_id", fileName), tables(memory, "SELECT count(*) FROM sqlite_master",
                                                                         fileName);
    const int64_t appId = id.Step() ? id.Int(0) : -1, count = tables.Step() ? tables.Int(0) : -1;
    if (appId == 0 && count == 0) {
      // Cut short while it was made: an empty store.
      Execute(memory, "BEGIN", fileName);
      MakeSchema(memory, fileName);
      Execute(memory, "COMMIT", fileName);
    } else if (appId != RegistryApplicationId)
      throw ERegistryException("Cannot open the registry " + fileName + ": it is a database of another program, not a "
                               "registry; it is left as it is");
  }
  TOpenedStore opened;
  opened.Db = memory;
  memory = nullptr;
  opened.Device = st.st_dev;
  opened.Inode = st.st_ino;
  opened.HotJournal = path + "-journal";
  opened.WriteRefusal = writeRefusal + "; a write to it was cut short, and it is read as it was before that write "
                                       "until a user who may write it opens it";
  return opened;
}

}  // namespace vcl::registry
