// A store several programs and users share: a write held off by another program's read past the
// wait says so and writes nothing; the journal a killed member of the store's group leaves is one
// the owner may roll back; a write killed through one of the store's names (hard links) is never
// rolled back over writes made through another.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/rtl/Registry.h"
#include "platform/rtl/RegistryStoreImpl.h"
#include "tests/platform/rtl/RegistryTestSupport.h"
#include "tests/platform/rtl/RtlTestSupport.h"

using namespace vcl;
using vcltest::Owned;
using vcltest::TUser;
using vcltest::ValueReadAfresh;
using vcltest::WriteMessage;
using vcltest::WriteMessageAfresh;

namespace {

struct RegistrySharing : ::testing::Test {
  vcltest::TempDir dir;
  const std::string file = dir.File("registry");
  RegistrySharing() { ::chmod(dir.path.c_str(), 0755); }
  ~RegistrySharing() override { UseMemoryRegistry(); }
};

off_t SizeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// Whether the journal at path is hot: SQLite writes its header's mark only once the journal is
// flushed to the disk, before it writes the store; a journal with the mark is rolled back.
bool HotJournal(const std::string& path) {
  static const unsigned char mark[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char head[8] = {};
  const bool hot = ::pread(fd, head, sizeof head, 0) == sizeof head && std::memcmp(head, mark, sizeof mark) == 0;
  ::close(fd);
  return hot;
}

// A writer (become: what the child does first to be its user) writes a large value again and
// again to store and is killed while its journal is hot (the store being written); false when no
// kill landed so. The next opening of the store rolls the journal back.
bool KillWriterMidWrite(const std::string& store, const std::function<bool()>& become) {
  const std::string journal = store + "-journal";
  for (int round = 0; round < 200; ++round) {
    const pid_t writer = ::fork();
    if (writer == 0) {
      if (!become()) std::_Exit(3);
      UseRegistryFile(store);
      for (int k = 0;; ++k) {
        const std::string message = WriteMessage("S", "Big", std::string(1 << 20, static_cast<char>('a' + k % 26)));
        if (!message.empty()) {
          std::fprintf(stderr, "%s\n", message.c_str());
          std::_Exit(4);
        }
      }
    }
    bool seen = false;
    for (int look = 0; look < 20000 && !seen; ++look) {
      seen = HotJournal(journal);
      if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(100));
      if (!seen && ::waitpid(writer, nullptr, WNOHANG) == writer) return false;  // it could not write
    }
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    if (seen && HotJournal(journal)) return true;
  }
  return false;
}

std::string IntegrityOf(const std::string& store) {
  sqlite3* db = nullptr;
  std::string result = "(cannot open)";
  if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    else
      result = sqlite3_errmsg(db);
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return result;
}

}  // namespace

// Another program holds the store in a read past the writer's wait: the write fails naming the
// store and saying another program keeps it busy, nothing of it is stored, and the next write
// once the reader lets go goes through.
TEST_F(RegistrySharing, AWriteHeldOffByAReaderSaysSoAndStoresNothing) {
  const int wait = registry::BusyWaitMs();
  registry::BusyWaitMs() = 200;  // the reader holds on until told, however long the wait
  auto restore = Finally([wait] { registry::BusyWaitMs() = wait; });
  UseRegistryFile(file);
  ASSERT_EQ(WriteMessage("S", "Before", "1"), "");
  int holding[2], release[2];
  ASSERT_EQ(::pipe(holding), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t reader = ::fork();
  if (reader == 0) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, "BEGIN; SELECT count(*) FROM vals", nullptr, nullptr, nullptr);
    char c = 's';
    if (::write(holding[1], &c, 1) != 1 || ::read(release[0], &c, 1) < 0) std::_Exit(1);
    std::_Exit(0);
  }
  char c;
  ASSERT_EQ(::read(holding[0], &c, 1), 1);
  const std::string message = WriteMessage("S", "During", "2");
  ASSERT_EQ(::write(release[1], "s", 1), 1);
  ::waitpid(reader, nullptr, 0);
  for (const int fd : {holding[0], holding[1], release[0], release[1]}) ::close(fd);
  EXPECT_NE(message.find(file), std::string::npos) << message;
  EXPECT_NE(message.find("is locked by another program"), std::string::npos) << message;
  EXPECT_NE(message.find("process " + std::to_string(reader)), std::string::npos) << message;
  EXPECT_EQ(ValueReadAfresh(file, "S", "During"), "(none)");
  EXPECT_EQ(WriteMessage("S", "After", "3"), "");
  EXPECT_EQ(ValueReadAfresh(file, "S", "After"), "3");
  EXPECT_EQ(ValueReadAfresh(file, "S", "Before"), "1");
}

// Another program holds the store in a write of its own (an exclusive transaction) and does not
// end it: a process opening the store to read it, or to write, is told within the few seconds of
// the wait that another program, named, holds it, and nothing is written.
TEST_F(RegistrySharing, AStoreHeldByAnotherProgramNamesItWithinSeconds) {
  ASSERT_EQ(WriteMessageAfresh(file, "S", "Before", "1"), "");
  int holding[2], release[2];
  ASSERT_EQ(::pipe(holding), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN EXCLUSIVE; UPDATE vals SET data = 'held'", nullptr, nullptr, nullptr);
    char c = 's';
    if (::write(holding[1], &c, 1) != 1 || ::read(release[0], &c, 1) < 0) std::_Exit(1);
    std::_Exit(0);
  }
  char c;
  ASSERT_EQ(::read(holding[0], &c, 1), 1);
  for (const bool write : {false, true}) {
    SCOPED_TRACE(write ? "a write" : "a read");
    const auto start = std::chrono::steady_clock::now();
    const std::string message = write ? WriteMessageAfresh(file, "S", "During", "2") : ValueReadAfresh(file, "S", "Before");
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_NE(message.find("is locked by another program"), std::string::npos) << message;
    EXPECT_NE(message.find("process " + std::to_string(holder)), std::string::npos) << message;
    EXPECT_EQ(message.find("neither a registry database"), std::string::npos) << message;
    EXPECT_LT(waited, std::chrono::seconds(10));
  }
  ASSERT_EQ(::write(release[1], "s", 1), 1);
  ::waitpid(holder, nullptr, 0);
  for (const int fd : {holding[0], holding[1], release[0], release[1]}) ::close(fd);
  EXPECT_EQ(ValueReadAfresh(file, "S", "During"), "(none)");
  EXPECT_EQ(ValueReadAfresh(file, "S", "Before"), "1");
}

// A member of the store's group (of another primary group) is killed while it writes the owner's
// store: the journal it leaves is of the store's group, and the owner opens the store, rolling
// the journal back, and reads on.
TEST_F(RegistrySharing, TheJournalAKilledMemberLeavesIsOfTheStoresGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as two users";
  constexpr gid_t Shared = 4242;
  const TUser owner{vcltest::OrdinaryUserId - 1, vcltest::OrdinaryUserId - 1, {Shared}};
  const TUser member{vcltest::OrdinaryUserId, vcltest::OrdinaryUserId, {Shared}};
  const vcltest::TKnownMembers known({owner, member});
  const std::string folder = dir.File("shared"), store = folder + "/registry";
  ::mkdir(folder.c_str(), 0770);
  ASSERT_EQ(::chown(folder.c_str(), owner.Uid, Shared), 0);
  ::chmod(folder.c_str(), 0770);
  ASSERT_EQ(WriteMessageAfresh(store, "S", "First", "1"), "");  // made for the folder's owner and group
  ::chmod(store.c_str(), 0660);
  ASSERT_TRUE(KillWriterMidWrite(store, [&] {
    return ::setgroups(member.Groups.size(), member.Groups.data()) == 0 &&
           ::setresgid(member.Gid, member.Gid, member.Gid) == 0 && ::setresuid(member.Uid, member.Uid, member.Uid) == 0;
  }));
  struct stat journal {};
  ASSERT_EQ(::lstat((store + "-journal").c_str(), &journal), 0);
  EXPECT_EQ(journal.st_gid, Shared);
  EXPECT_EQ(vcltest::InChildAs(owner,
                               [&] {
                                 UseRegistryFile(store);
                                 Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\"));
                                 return std::string(ini->ReadString("S", "First", "(none)"));
                               }),
            "1");
  EXPECT_EQ(SizeOf(store + "-journal"), -1);
  EXPECT_EQ(IntegrityOf(store), "ok");
}

// A writer is killed mid-write and leaves its journal hot: a user who may only read the store
// reads it as it was before that write, and is told why a write is refused, while the store and
// the journal stay as they are; one who may not read the journal either is told that a user who
// may write the store must open it first. Once one has, the store reads as it is.
TEST_F(RegistrySharing, AUserWhoMayOnlyReadReadsTheStoreAsItWasBeforeAKilledWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as two users";
  using vcltest::TRunAs;
  ASSERT_EQ(WriteMessageAfresh(file, "S", "Before", "1"), "");
  ::chmod(file.c_str(), 0644);
  ASSERT_TRUE(KillWriterMidWrite(file, [] { return true; }));
  const std::string journal = file + "-journal", bytes = vcltest::FileBytes(file);
  EXPECT_EQ(ValueReadAfresh(file, "S", "Before", TRunAs::UserAlone), "1");
  const std::string bigRead = ValueReadAfresh(file, "S", "Big", TRunAs::UserAlone);
  const std::string refused = WriteMessageAfresh(file, "S", "New", "n", TRunAs::UserAlone);
  EXPECT_NE(refused.find("it is read as it was before that write"), std::string::npos) << refused;
  EXPECT_TRUE(vcltest::FileBytes(file) == bytes) << "the store was written";
  EXPECT_TRUE(HotJournal(journal));
  ::chmod(journal.c_str(), 0600);
  const std::string unread = ValueReadAfresh(file, "S", "Before", TRunAs::UserAlone);
  EXPECT_NE(unread.find("a user who may write the store must open it first"), std::string::npos) << unread;
  EXPECT_EQ(unread.find("neither a registry database"), std::string::npos) << unread;
  // Root's read rolls the journal back: the store holds what the user read.
  EXPECT_TRUE(ValueReadAfresh(file, "S", "Big") == bigRead) << "not the value before the write cut short";
  EXPECT_EQ(ValueReadAfresh(file, "S", "Before"), "1");
  EXPECT_EQ(SizeOf(journal), -1);
  EXPECT_EQ(ValueReadAfresh(file, "S", "Before", TRunAs::UserAlone), "1");
  EXPECT_EQ(IntegrityOf(file), "ok");
}

// A store with a second name (a snapshot of its folder made with hard links): a writer through
// the live name is killed mid-write, another writes through the snapshot's name, then the live
// name is opened (its journal rolled back). Each name keeps what was written through it, and
// both stores are whole: the live name got a file of its own before its first write.
TEST_F(RegistrySharing, AWriteKilledThroughOneNameIsNotRolledBackOverAnother) {
  const std::string live = dir.File("registry"), snapshot = dir.File("snapshot");
  ASSERT_EQ(WriteMessageAfresh(live, "S", "Kept", "1"), "");
  ASSERT_EQ(::link(live.c_str(), snapshot.c_str()), 0);
  ASSERT_TRUE(KillWriterMidWrite(live, [] { return true; }));
  EXPECT_EQ(WriteMessageAfresh(snapshot, "S", "FromSnapshot", "2"), "");
  EXPECT_EQ(ValueReadAfresh(live, "S", "Kept"), "1");
  EXPECT_EQ(ValueReadAfresh(snapshot, "S", "FromSnapshot"), "2");
  EXPECT_EQ(ValueReadAfresh(snapshot, "S", "Kept"), "1");
  EXPECT_EQ(ValueReadAfresh(live, "S", "FromSnapshot"), "(none)");
  EXPECT_EQ(IntegrityOf(live), "ok");
  EXPECT_EQ(IntegrityOf(snapshot), "ok");
  struct stat a {}, b {};
  ASSERT_EQ(::stat(live.c_str(), &a), 0);
  ASSERT_EQ(::stat(snapshot.c_str(), &b), 0);
  EXPECT_NE(a.st_ino, b.st_ino);
}
