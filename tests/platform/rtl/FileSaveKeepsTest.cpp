// What a safe save keeps of the file it replaces beyond its bytes: extended attributes and the
// access control list (a user the ACL let write the file still may), the set-user-ID and
// set-group-ID bits of an ordinary user's own file, another user's file the saver may write
// (rewritten in place, the old content back when that fails: InPlaceSavesTest); and what it refuses: a link
// another user planted in a sticky folder anyone may write in.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/rtl/FileSaves.h"
#include "tests/platform/rtl/SaveTargets.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/SaveFaults.h"

using namespace vcl;
using vcltest::OrdinaryUserId;
using vcltest::savetargets::TOpenFolder;

namespace {

const String NewText = "[Section]\nNew=new\n";

// The binary form of an access ACL (system.posix_acl_access): a version, then tag, permissions
// and id of each entry.
std::string AccessAcl(uid_t extraUser) {
  struct Entry {
    uint16_t Tag, Perm;
    uint32_t Id;
  };
  const Entry entries[] = {{0x01, 6, ~0u}, {0x02, 6, extraUser}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u}};
  std::string bytes(4, '\0');
  const uint32_t version = 2;
  std::memcpy(bytes.data(), &version, 4);
  for (const Entry& e : entries) {
    char raw[8];
    std::memcpy(raw, &e.Tag, 2);
    std::memcpy(raw + 2, &e.Perm, 2);
    std::memcpy(raw + 4, &e.Id, 4);
    bytes.append(raw, 8);
  }
  return bytes;
}

std::string Attribute(const std::string& path, const char* name) {
  const ssize_t size = ::getxattr(path.c_str(), name, nullptr, 0);
  if (size < 0) return "(none)";
  std::string value(static_cast<size_t>(size), '\0');
  ::getxattr(path.c_str(), name, value.data(), value.size());
  return value;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

}  // namespace

TEST(FileSaveKeeps, ExtendedAttributesAndTheAccessControlList) {
  TOpenFolder folder;
  const std::string file = folder.Path("shared.ini");
  vcltest::WriteBytes(file, "[Section]\nOld=old\n");
  ::chmod(file.c_str(), 0600);
  const std::string comment = "kept by the save";
  if (::setxattr(file.c_str(), "user.comment", comment.data(), comment.size(), 0) != 0)
    GTEST_SKIP() << "the file system refuses user extended attributes: " << std::strerror(errno);
  const std::string acl = AccessAcl(OrdinaryUserId);
  if (::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
    GTEST_SKIP() << "the file system refuses access control lists: " << std::strerror(errno);
  const mode_t mode = ModeOf(file);

  SaveFileWhole(file, NewText);
  EXPECT_EQ(vcltest::FileBytes(file), NewText);
  EXPECT_EQ(Attribute(file, "user.comment"), comment);
  EXPECT_EQ(Attribute(file, "system.posix_acl_access"), acl);
  EXPECT_EQ(ModeOf(file), mode);
  // The user the ACL names may still write the file, and save it.
  vcltest::TOrdinaryUser user;
  if (!user.Holds()) return;
  EXPECT_EQ(::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS), 0) << std::strerror(errno);
}

// An ordinary user saving their own set-user-ID / set-group-ID file keeps the bits (the system
// clears them when such a file is written, so the mode is set after the content).
TEST(FileSaveKeeps, TheSetIdBitsOfAnOrdinaryUsersOwnFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the file to the ordinary user";
  TOpenFolder folder;
  const std::string file = folder.Path("tool");
  vcltest::WriteBytes(file, "old");
  ASSERT_EQ(::chown(file.c_str(), OrdinaryUserId, 0), 0);
  ::chmod(file.c_str(), 06750);
  {
    vcltest::TOrdinaryUser user;  // keeps root's group, the file's group
    ASSERT_TRUE(user.Holds());
    SaveFileWhole(file, NewText);
  }
  EXPECT_EQ(vcltest::FileBytes(file), NewText);
  EXPECT_EQ(ModeOf(file), 06750u);
}

// A link in a sticky folder anyone may write in is followed only when it belongs to the saver
// or to the folder's owner, as the system follows links there.
TEST(FileSaveKeeps, ALinkAnotherUserPlantedInAStickyFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link of another user";
  struct TCase {
    const char* Name;
    mode_t FolderMode;
    uid_t LinkOwner;
    bool Refused;
  };
  const TCase cases[] = {
      {"another user's link in a sticky shared folder", 01777, OrdinaryUserId, true},
      {"the saver's own link there", 01777, 0, false},
      {"another user's link in a shared folder without the sticky bit", 0777, OrdinaryUserId, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TOpenFolder elsewhere, shared;
    const std::string target = elsewhere.Path("passwd"), link = shared.Path("config.ini");
    vcltest::WriteBytes(target, "root's file");
    std::filesystem::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), c.LinkOwner, c.LinkOwner), 0);
    ::chmod(shared.Path("").c_str(), c.FolderMode);
    std::string message;
    try {
      SaveFileWhole(link, NewText);
    } catch (const EFCreateError& e) {
      message = e.Message();
    }
    if (c.Refused) {
      EXPECT_NE(message.find(link), std::string::npos) << message;
      EXPECT_NE(message.find("belongs to another user"), std::string::npos) << message;
      EXPECT_EQ(vcltest::FileBytes(target), "root's file");
    } else {
      EXPECT_EQ(message, "");
      EXPECT_EQ(vcltest::FileBytes(target), NewText);
    }
    EXPECT_EQ(elsewhere.Names(), std::vector<std::string>{"passwd"});
  }
}

// Another user's file the saver may write through its group is rewritten in place; a failure on
// the way puts the old content back and leaves nothing beside.
TEST(FileSaveKeeps, AFailedSaveOfAnotherUsersFileInPlaceKeepsItsOldContent) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another owner";
  vcltest::TFileSizeLimit limit;  // past 16 bytes any write fails
  ::chmod(limit.Folder().c_str(), 0777);
  const std::string file = limit.Path("group.ini");
  const std::string old = "[S]\nA=b\n";
  vcltest::WriteBytes(file, old);
  ASSERT_EQ(::chown(file.c_str(), 1, 0), 0);
  ::chmod(file.c_str(), 0660);
  std::string message = "(saved without an error)";
  {
    vcltest::TOrdinaryUser user;
    ASSERT_TRUE(user.Holds());
    message = vcltest::FailedSaveMessage(limit, [&] { SaveFileWhole(file, String(1000, 'n')); });
  }
  EXPECT_NE(message.find(file), std::string::npos) << message;
  EXPECT_EQ(vcltest::FileBytes(file), old);
  EXPECT_EQ(vcltest::FolderNames(limit.Folder()), std::vector<std::string>{"group.ini"});
  struct stat st {};
  ::stat(file.c_str(), &st);
  EXPECT_EQ(st.st_uid, 1u);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
}
