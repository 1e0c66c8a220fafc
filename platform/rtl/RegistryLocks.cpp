// How a statement waits for the locks other processes hold on a store, and who holds them.
//
// A user may be waiting on the statement (a window saving its layout), so a lock that stays with
// one holder is given up on after a few seconds (BusyWaitMs) and the holder is named. Writers of
// the pack queue behind each other and each holds the store a moment only: while the store or its
// journal keeps changing, the others are making progress and the wait goes on (to a bound), so
// that many writers at once on a busy machine do not take each other for a stuck program.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "platform/rtl/RegistrySqliteImpl.h"

namespace vcl::registry {

namespace {

// However much the store keeps changing, a statement waits no longer than this.
constexpr int64_t MostWaitMs = 30000;

int64_t NowMs() {
  timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// What a commit of another process changes: the store's time and size, its journal.
struct TStoreState {
  timespec Modified {};
  off_t Size = -1;
  ino_t Journal = 0;
  off_t JournalSize = -1;
  bool operator==(const TStoreState& o) const {
    return Modified.tv_sec == o.Modified.tv_sec && Modified.tv_nsec == o.Modified.tv_nsec && Size == o.Size &&
           Journal == o.Journal && JournalSize == o.JournalSize;
  }
};

TStoreState StateOf(const char* path) {
  TStoreState state;
  struct stat st {};
  if (path && ::stat(path, &st) == 0) {
    state.Modified = st.st_mtim;
    state.Size = st.st_size;
  }
  if (path && ::stat((String(path) + "-journal").c_str(), &st) == 0) {
    state.Journal = st.st_ino;
    state.JournalSize = st.st_size;
  }
  return state;
}

struct TWait {
  int64_t Start = 0, LastChange = 0;
  TStoreState State;
};
thread_local TWait wait;

// SQLite's busy handler: true to try the lock again.
int AwaitLock(void* context, int attempts) {
  const char* path = sqlite3_db_filename(static_cast<sqlite3*>(context), "main");
  const int64_t now = NowMs();
  const TStoreState state = StateOf(path);
  if (attempts == 0) {
    wait = TWait{now, now, state};
  } else if (!(state == wait.State)) {
    wait.LastChange = now;
    wait.State = state;
  }
  if (now - wait.LastChange >= BusyWaitMs() || now - wait.Start >= MostWaitMs) return 0;
  // Short sleeps, so that a waiter is there when the lock comes free between two other writers.
  sqlite3_sleep(attempts < 20 ? 1 : 5);
  return 1;
}

}  // namespace

void WaitForLocks(sqlite3* db) { sqlite3_busy_handler(db, AwaitLock, db); }

String LockHolderOf(const char* path) {
  struct stat st {};
  if (!path || ::stat(path, &st) != 0) return String();
  FILE* locks = std::fopen("/proc/locks", "re");
  if (!locks) return String();
  long holder = 0;
  char line[512];
  while (holder == 0 && std::fgets(line, sizeof line, locks)) {
    // "1: POSIX  ADVISORY  WRITE 1234 08:02:5678 0 EOF"; a waiter's line has "->" after the number.
    char kind[32], how[32], mode[32];
    long pid = 0;
    unsigned major = 0, minor = 0;
    unsigned long inode = 0;
    if (std::sscanf(line, "%*d: %31s %31s %31s %ld %x:%x:%lu", kind, how, mode, &pid, &major, &minor, &inode) == 7 &&
        inode == st.st_ino && major == ::major(st.st_dev) && minor == ::minor(st.st_dev) && pid > 0 &&
        pid != ::getpid())
      holder = pid;
  }
  std::fclose(locks);
  if (holder == 0) return String();
  String name;
  if (FILE* comm = std::fopen(("/proc/" + std::to_string(holder) + "/comm").c_str(), "re")) {
    char text[64] = {};
    if (std::fgets(text, sizeof text, comm)) name = text;
    std::fclose(comm);
  }
  while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
  return (name.empty() ? String() : name + ", ") + "process " + std::to_string(holder);
}

}  // namespace vcl::registry
