// A copy of a save in place trusted by its group: in a folder whose set-group-id bit gives every
// new file the folder's group, a user who is no member of a file's group still makes a file of
// that group, so the copy's group says nothing of who may write the file.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/rtl/FileSaves.h"
#include "platform/rtl/InPlaceSavesImpl.h"
#include "tests/platform/rtl/RegistryTestSupport.h"
#include "tests/platform/rtl/RtlTestSupport.h"

using namespace vcl;
using vcltest::OrdinaryUserId;

namespace {

constexpr gid_t FileGroup = 4243;  // a group nobody (OrdinaryUserId) is a member of

uint64_t Fnv(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Root's file root:4243 0664 (its group may write it). Another user, no member of 4243, makes a
// "copy" of it in a world-writable set-group-id folder of group 4243 (it gets the group), moves it
// into its own folder of copies, and root's next read of the file writes the copy's "old content"
// into it: a file of the other user's choosing over root's.
TEST(InPlaceCopyGroup, ACopyMadeByANonMemberInASetGroupIdFolderIsNotPutBack) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user";
  vcltest::TempDir dir;
  ::chmod(dir.path.c_str(), 0755);
  const std::string file = dir.File("settings.conf");
  const std::string good = "[Main]\nOwner=root\nTrusted=yes\n";
  vcltest::WriteBytes(file, good);
  ASSERT_EQ(::chown(file.c_str(), 0, FileGroup), 0);
  ::chmod(file.c_str(), 0664);
  std::string drop = "/var/tmp/varnix-sgid-XXXXXX";  // on the file system of the folders of copies
  ASSERT_NE(::mkdtemp(drop.data()), nullptr);
  ASSERT_EQ(::chown(drop.c_str(), 0, FileGroup), 0);
  ASSERT_EQ(::chmod(drop.c_str(), 03777), 0);
  const std::string folder = "/var/tmp/.varnix-in-place-" + std::to_string(OrdinaryUserId);
  const std::string copyName = detail::InPlaceCopyNameIn(folder, file);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // Byte 0 from the "old" content, every other byte from the "new" one: the file reads as torn.
  std::string evil = "[Main]\nOwner=evil\nTrusted=yes\n";
  ASSERT_EQ(evil.size(), good.size());
  std::string made = good;
  made[0] = 'X';
  const std::string copy = "Varnix in-place copy 3 " + std::to_string(evil.size()) + " " + std::to_string(Fnv(evil)) +
                           " " + std::to_string(made.size()) + " " + std::to_string(Fnv(made)) + " " +
                           std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + "\n" + evil + made;
  const pid_t other = ::fork();
  if (other == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(OrdinaryUserId, OrdinaryUserId, OrdinaryUserId) != 0 ||
        ::setresuid(OrdinaryUserId, OrdinaryUserId, OrdinaryUserId) != 0)
      std::_Exit(2);
    ::mkdir(folder.c_str(), 0711);
    ::chmod(folder.c_str(), 0711);
    const std::string dropped = drop + "/copy";
    const int fd = ::open(dropped.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0 || ::write(fd, copy.data(), copy.size()) != static_cast<ssize_t>(copy.size())) std::_Exit(3);
    ::close(fd);
    std::_Exit(::rename(dropped.c_str(), copyName.c_str()) == 0 ? 0 : 4);
  }
  int status = 0;
  ::waitpid(other, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
  struct stat cs {};
  ASSERT_EQ(::lstat(copyName.c_str(), &cs), 0);
  EXPECT_EQ(cs.st_uid, OrdinaryUserId);
  EXPECT_EQ(cs.st_gid, FileGroup);
  std::string notice;
  const TFileNoticeHook old = SetFileNoticeHook([&](const String& m) { notice = m; });
  try {
    RestoreTornSave(file);  // what every reader of the pack does first
  } catch (const Exception& e) {
    notice = e.Message();
  }
  SetFileNoticeHook(old);
  const std::string now = vcltest::FileBytes(file);
  std::filesystem::remove(copyName);
  std::filesystem::remove_all(drop);
  EXPECT_EQ(now, good) << "another user's content was written into root's file; " << notice;
}

}  // namespace
