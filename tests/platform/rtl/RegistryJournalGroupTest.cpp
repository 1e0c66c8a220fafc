// A hot journal in a folder whose set-group-id bit gives every new file the folder's group: the
// file's group then says nothing of who made it, so it cannot stand for a member of the group.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/rtl/Registry.h"
#include "platform/rtl/RegistryStoreImpl.h"
#include "tests/platform/rtl/HotJournals.h"
#include "tests/platform/rtl/RegistryTestSupport.h"
#include "tests/platform/rtl/RtlTestSupport.h"

using namespace vcl;
using vcltest::OrdinaryUserId;
using vcltest::HotJournalGiving;
using vcltest::ValueOrMessage;
using vcltest::ValueReadAfresh;
using vcltest::WriteMessageAfresh;

namespace {

constexpr gid_t StoreGroup = 4242;  // a group nobody (OrdinaryUserId) is a member of

// Root's store root:4242 0664 (its group may write it) in a shared sticky folder 3777 root:4242.
// Another user, no member of 4242, creates the journal there as a plain user would: the kernel
// gives it group 4242 from the folder. The journal is taken for a group member's and rolled back.
TEST(RegistryJournalGroup, AJournalOfANonMemberInASetGroupIdFolderIsNotRolledBack) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user";
  vcltest::TempDir dir;
  ::chmod(dir.path.c_str(), 0755);
  const std::string shared = dir.File("shared"), store = shared + "/registry", journal = store + "-journal";
  ::mkdir(shared.c_str(), 0700);
  ASSERT_EQ(::chown(shared.c_str(), 0, StoreGroup), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 03777), 0);
  ASSERT_EQ(WriteMessageAfresh(store, "S", "V", "root's"), "");
  ASSERT_EQ(::chown(store.c_str(), 0, StoreGroup), 0);
  ::chmod(store.c_str(), 0664);
  const std::string hot = HotJournalGiving(dir, store, "EVIL-race");
  const std::string bytes = vcltest::FileBytes(store);
  UseRegistryFile(store);
  bool planted = false;
  registry::SetJournalLookHook([&](const String& name) {
    if (planted || name != journal) return;
    planted = true;
    // Made by the other user itself, with its own ids: the folder gives the group.
    const pid_t other = ::fork();
    if (other == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setresgid(OrdinaryUserId, OrdinaryUserId, OrdinaryUserId) != 0 ||
          ::setresuid(OrdinaryUserId, OrdinaryUserId, OrdinaryUserId) != 0)
        std::_Exit(2);
      const int fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      std::_Exit(fd >= 0 && ::write(fd, hot.data(), hot.size()) == static_cast<ssize_t>(hot.size()) ? 0 : 3);
    }
    int status = 0;
    ::waitpid(other, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  });
  const std::string message = ValueOrMessage("S", "V");
  registry::SetJournalLookHook(nullptr);
  ASSERT_TRUE(planted);
  struct stat js {};
  if (::lstat(journal.c_str(), &js) == 0) {
    EXPECT_EQ(js.st_uid, OrdinaryUserId);
    EXPECT_EQ(js.st_gid, StoreGroup);
  }
  EXPECT_NE(message, "EVIL-race");
  EXPECT_TRUE(vcltest::FileBytes(store) == bytes) << "the store was written by another user's journal";
  UseMemoryRegistry();
  std::filesystem::remove(journal);
  EXPECT_EQ(ValueReadAfresh(store, "S", "V"), "root's");
}

}  // namespace
