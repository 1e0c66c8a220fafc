// The SQLite file system every store file is opened with: SQLite's unix one, with the store's
// journal given the store's group, and judged on the file SQLite opened.
//
// SQLite rolls a hot journal it finds beside the store back into the store, whoever made it. The
// registry looks at the journal by its name before it opens a store, but SQLite looks again each
// time a statement takes its lock, and a journal linked in between the two moments would be
// rolled back: whole pages of another user's choosing written into the store. So each journal
// SQLite opens is judged on the descriptor it opened, not on a name: one that is no regular file,
// has other names (hard links), or belongs to a user who may not write the store is closed before
// SQLite reads a byte of it, and the statement fails with the reason.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "platform/rtl/Assert.h"
#include "platform/rtl/RegistryStoreImpl.h"
#include "platform/rtl/UserGroups.h"

namespace vcl::registry {

namespace {

sqlite3_vfs* SystemVfs() {
  static sqlite3_vfs* const vfs = sqlite3_vfs_find("unix") ? sqlite3_vfs_find("unix") : sqlite3_vfs_find(nullptr);
  return vfs;
}

}  // namespace

String JournalRefusal(const String& journal, const struct stat& js, const struct stat& store) {
  if (!S_ISREG(js.st_mode)) return "its journal " + journal + " is not a regular file; it is not followed";
  if (js.st_nlink > 1)
    return "its journal " + journal + " has other names (hard links), which no journal of a write has; it is not " +
           "rolled back into the store";
  if (js.st_uid == ::geteuid() || js.st_uid == 0 || js.st_uid == store.st_uid) return String();
  // The journal's group is no proof: a set-group-id folder gives its group to anyone's new file.
  if ((store.st_mode & S_IWOTH) || MayWriteThroughGroup(js.st_uid, store)) return String();
  return "its journal " + journal +
         " belongs to a user who may not write the store (planted?); it is not rolled back into the store";
}

namespace {

// The store whose journal this thread's SQLite is opening now; null at any other open.
thread_local const char* judgedStore = nullptr;
// Why the last journal judged was refused, until the error it caused is told.
thread_local String journalRefused;

using TOpen = int (*)(const char*, int, int);
TOpen systemOpen = nullptr;

// SQLite's open of a file, in place of the system's: a store's journal is judged on the descriptor.
int JudgedOpen(const char* path, int flags, int mode) {
  const int fd = systemOpen(path, flags, mode);
  // SQLite opens /dev/null over a standard descriptor that was closed: no journal.
  if (fd < 0 || !judgedStore || std::strcmp(path, "/dev/null") == 0) return fd;
  struct stat js {}, store {};
  String why;
  if (::fstat(fd, &js) != 0)
    why = "its journal " + String(path) + " cannot be looked at (" + std::strerror(errno) + ")";
  else if (::stat(judgedStore, &store) != 0)
    why = "it is gone while its journal was opened (" + String(std::strerror(errno)) + ")";
  else
    why = JournalRefusal(path, js, store);
  if (why.empty()) return fd;
  ::close(fd);
  journalRefused = why;
  errno = EPERM;  // no other reading of the refusal: SQLite then gives up on the journal
  return -1;
}

std::function<void(const String&)>& JournalLookHook() {
  static std::function<void(const String&)> hook;
  return hook;
}

int LookWithHook(sqlite3_vfs*, const char* name, int flags, int* result) {
  if (JournalLookHook() && name) {
    const String journal = name;
    if (journal.ends_with("-journal")) JournalLookHook()(journal);
  }
  return SystemVfs()->xAccess(SystemVfs(), name, flags, result);
}

// SQLite makes a write's journal with the store's mode, but with the group of the process that
// writes (and the store's owner and group only when root writes). A journal a member of a store's
// group left behind when killed would then be one the other members and the owner may not read,
// and so could not roll back. The journal is given the store's group as soon as it is made,
// before anything is written into it: a member may give a file to a group it belongs to.
int OpenJournalJudged(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  const bool journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) && name;
  const char* database = journal ? sqlite3_filename_database(name) : nullptr;
  judgedStore = database;
  const int code = SystemVfs()->xOpen(SystemVfs(), name, file, flags, outFlags);
  judgedStore = nullptr;
  if (code != SQLITE_OK || !journal) return code;
  struct stat store {}, js {};
  if (database && ::stat(database, &store) == 0 && ::lstat(name, &js) == 0 && S_ISREG(js.st_mode) &&
      js.st_uid == ::geteuid() && js.st_gid != store.st_gid) {
    // A writer not of the store's group cannot: its journal keeps the writer's group.
    (void)!::fchownat(AT_FDCWD, name, static_cast<uid_t>(-1), store.st_gid, AT_SYMLINK_NOFOLLOW);
  }
  return code;
}

}  // namespace

const char* StoreVfs() {
  static const char* const name = [] {
    sqlite3_vfs* system = SystemVfs();
    // The system call table is the unix file system's own: the open taken here passes every other
    // open through as it was.
    systemOpen = reinterpret_cast<TOpen>(system->xGetSystemCall(system, "open"));
    VCL_ASSERT(systemOpen);
    system->xSetSystemCall(system, "open", reinterpret_cast<sqlite3_syscall_ptr>(&JudgedOpen));
    static sqlite3_vfs vfs = *system;
    vfs.zName = "varnix-store";
    vfs.pNext = nullptr;
    vfs.xOpen = OpenJournalJudged;
    vfs.xAccess = LookWithHook;
    sqlite3_vfs_register(&vfs, 0);
    return vfs.zName;
  }();
  return name;
}

String TakeJournalRefusal() {
  String why;
  why.swap(journalRefused);
  return why;
}

void SetJournalLookHook(std::function<void(const String& journal)> hook) { JournalLookHook() = std::move(hook); }

void CheckJournalBeside(const String& fileName, const String& path) {
  const String journal = path + "-journal";
  struct stat js {}, store {};
  if (::lstat(journal.c_str(), &js) != 0 || ::stat(path.c_str(), &store) != 0) return;
  if (const String why = JournalRefusal(journal, js, store); !why.empty())
    throw ERegistryException("Cannot open the registry " + fileName + ": " + why);
}

}  // namespace vcl::registry
