// Saves in place (another user's file the saver may write but may not replace) killed at any
// moment: the copy of the old content stays until the new content is whole, a file found cut
// short is put back from it (with a notice) before anything reads or saves it, and no copy is
// left once the file is whole.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/FileSaves.h"
#include "platform/rtl/InPlaceSavesImpl.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StringList.h"
#include "tests/platform/rtl/IniVersions.h"
#include "tests/platform/rtl/RegistryTestSupport.h"
#include "tests/platform/rtl/RtlTestSupport.h"
#include "tests/platform/rtl/TornSaves.h"
#include "tests/support/SaveFaults.h"

using namespace vcl;
using vcltest::InChild;
using vcltest::OrdinaryUserId;
using vcltest::TRunAs;

namespace {

constexpr int Sections = 400;

// Version k of the file: every section holding k, about 16 MB in all.
std::string Version(int k) { return vcltest::IniVersion(k, Sections, 40000); }

// "whole k" when the file read through TMemIniFile is version k throughout, else what is wrong.
std::string Wholeness(const std::string& file) { return vcltest::IniWholeness(file, Sections); }

std::vector<std::string> CopiesIn(const std::string& folder) {
  std::vector<std::string> copies;
  for (const std::string& name : vcltest::FolderNames(folder))
    if (name.ends_with(".in-place")) copies.push_back(name);
  return copies;
}

// Whether the copy at copyName is whole: its first line gives the sizes of the old content and the
// new one, which follow it. Only once it is whole does its save touch the file.
bool WholeCopy(const std::string& copyName) {
  const int fd = ::open(copyName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char head[200] = {};
  const ssize_t n = ::pread(fd, head, sizeof head - 1, 0);
  struct stat st {};
  const bool stated = ::fstat(fd, &st) == 0;
  ::close(fd);
  const char* end = n > 0 ? std::strchr(head, '\n') : nullptr;
  long long oldSize = -1, newSize = -1;
  return stated && end && std::sscanf(head, "Varnix in-place copy %*d %lld %*u %lld", &oldSize, &newSize) == 2 &&
         st.st_size == (end - head) + 1 + oldSize + newSize;
}

// No copy under copyName: none at all, or one emptied (by a user the sticky folder does not let remove it).
bool NoCopy(const std::string& copyName) {
  struct stat st {};
  return ::lstat(copyName.c_str(), &st) != 0 || st.st_size == 0;
}

}  // namespace

// An ordinary user saves root's file (which the file's group lets them write) in place, again and
// again, and is killed at a moment of its own each round; then the file is read, or read and
// saved, as that user (half the rounds the moment is the one its copy is whole, when the file is
// rewritten). Whatever the moment, the file reads whole (the version before the killed save, or
// the one it wrote) and no copy is left.
TEST(InPlaceSaves, ASaveKilledMidwayIsPutBackBeforeAnythingReadsOrSavesTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file the saver may not replace";
  struct TCase {
    const char* Name;
    mode_t FolderMode;  // the file's folder, which the saver may write or not
  };
  std::srand(static_cast<unsigned>(::getpid()));
  for (const TCase& c : {TCase{"a folder the user may write", 0777}, TCase{"a folder the user may not write", 0755}}) {
    SCOPED_TRACE(c.Name);
    vcltest::TempDir dir;
    const std::string folder = dir.File("files"), temporaries = dir.File("tmp"), file = folder + "/settings.ini";
    ::chmod(dir.path.c_str(), 0755);
    ::mkdir(folder.c_str(), 0700);
    ::mkdir(temporaries.c_str(), 0700);
    ASSERT_EQ(::chown(temporaries.c_str(), OrdinaryUserId, OrdinaryUserId), 0);
    vcltest::WriteBytes(file, Version(0));
    ::chmod(file.c_str(), 0660);  // root's, its group (root's, kept by the saver) may write it
    ::chmod(folder.c_str(), c.FolderMode);
    ::setenv("TMPDIR", temporaries.c_str(), 1);
    const std::string copyName = detail::InPlaceCopyName(file, OrdinaryUserId);
    int putBack = 0, cutMidway = 0;
    for (int round = 0; round < 20; ++round) {
      const pid_t saver = ::fork();
      if (saver == 0) {
        if (::setresuid(OrdinaryUserId, OrdinaryUserId, OrdinaryUserId) != 0) std::_Exit(3);
        for (int k = round * 1000 + 1;; ++k) SaveFileWhole(file, Version(k));
      }
      // Half the rounds at a random moment, the other half as soon as a save's copy is whole:
      // how long a save takes varies too much for a random moment alone to land there.
      if (round % 4 < 2) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + std::rand() % 950));
      } else {
        for (int look = 0; look < 300000 && !WholeCopy(copyName); ++look)
          std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
      ::kill(saver, SIGKILL);
      ::waitpid(saver, nullptr, 0);
      // A kill lands inside the rewrite itself only in the few milliseconds of its write: where a
      // save was killed with its copy whole, every other such round tears the file as a kill
      // inside the write would have.
      const bool midway = WholeCopy(copyName);
      const bool torn = midway && cutMidway++ % 2 == 0 && vcltest::TearAsAKilledSave(file, copyName);
      // Read as the saver, or read and saved (the next save must not take a torn file for the old
      // content); the notice of a file put back is counted.
      const bool thenSave = round % 2 == 1;
      const std::string outcome = InChild(
          [&] {
            std::string notices;
            SetFileNoticeHook([&](const String& message) { notices += message; });
            std::string whole = Wholeness(file);
            if (thenSave) {
              Owned<TMemIniFile> ini(TMemIniFile::Create(file));
              ini->WriteString("S1", "Saved", "after");
              ini->UpdateFile();
              whole = Wholeness(file);
            }
            return whole + (notices.empty() ? "" : " (put back)");
          },
          TRunAs::UserInRootsGroup);
      putBack += outcome.ends_with("(put back)");
      if (torn) {
        EXPECT_TRUE(outcome.ends_with("(put back)")) << "round " << round << ": " << outcome;
      }
      EXPECT_TRUE(outcome.starts_with("whole ")) << "round " << round << ": " << outcome;
      EXPECT_TRUE(CopiesIn(folder).empty()) << round;
      EXPECT_TRUE(CopiesIn(temporaries).empty()) << round;
      EXPECT_TRUE(NoCopy(copyName)) << round;
    }
    ::unsetenv("TMPDIR");
    RecordProperty(std::string(c.Name) + ": saves killed midway", cutMidway);
    RecordProperty(std::string(c.Name) + ": files put back", putBack);
    EXPECT_GT(cutMidway, 0) << "no save was killed with its copy whole: the kills came too early or too late";
  }
}

// A copy of another user under the copy's name (planted in a shared temporary folder) is never
// read: the file is left as it is and the copy too.
TEST(InPlaceSaves, ACopyOfAnotherUserIsNeverRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a file of another user";
  vcltest::TempDir dir;
  ::chmod(dir.path.c_str(), 01777);
  const std::string file = dir.File("settings.ini"), copy = dir.File(".settings.ini.in-place");
  vcltest::WriteBytes(file, "[S]\nA=mine\n");
  const std::string planted = "[S]\nA=planted\n";
  vcltest::WriteBytes(copy, "Varnix in-place copy 1 14 0 5 0\n" + planted);
  ASSERT_EQ(::chown(copy.c_str(), OrdinaryUserId, OrdinaryUserId), 0);
  Owned<TMemIniFile> ini(TMemIniFile::Create(file));
  EXPECT_EQ(ini->ReadString("S", "A", ""), "mine");
  EXPECT_EQ(vcltest::FileBytes(file), "[S]\nA=mine\n");
  EXPECT_TRUE(std::filesystem::exists(copy));
}

namespace {

// Two users sharing root's group: a member who saves the file, and the file's owner.
const vcltest::TUser Member{OrdinaryUserId, OrdinaryUserId, {0}};
const vcltest::TUser Owner{OrdinaryUserId - 1, OrdinaryUserId - 1, {0}};

// Version k of a smaller file (about 1 MB), "[S<s>]\nVersion=k\nPad=..." per section.
constexpr int SmallSections = 100;
std::string SmallVersion(int k) {
  const std::string padding(10000, static_cast<char>('a' + k % 26));
  std::string text;
  for (int s = 0; s < SmallSections; ++s)
    text += "[S" + std::to_string(s) + "]\nVersion=" + std::to_string(k) + "\nPad=" + padding + "\n";
  return text;
}

// The owner's file in a folder nobody but root may write, which its group (root's) may write.
struct TSharedFile {
  vcltest::TKnownMembers Known{{Member, Owner}};
  vcltest::TempDir Dir;
  std::string File = Dir.File("files/settings.ini");
  std::string CopyName;
  TSharedFile() {
    ::chmod(Dir.path.c_str(), 0755);
    ::mkdir(Dir.File("files").c_str(), 0755);
    vcltest::WriteBytes(File, SmallVersion(0));
    if (::chown(File.c_str(), Owner.Uid, 0) != 0) ADD_FAILURE() << "chown";
    ::chmod(File.c_str(), 0660);
    CopyName = detail::InPlaceCopyName(File, Member.Uid);
  }
  ~TSharedFile() { ::unlink(CopyName.c_str()); }
};

// The member saves the file again and again in a folder of temporaries of its own and is killed
// once its copy is whole (the file then being rewritten); false when no kill landed so.
bool KillMemberMidSave(const TSharedFile& shared) {
  for (int round = 0; round < 200; ++round) {
    const pid_t saver = ::fork();
    if (saver == 0) {
      ::setenv("TMPDIR", "/nonexistent-temporaries", 1);
      if (::setgroups(Member.Groups.size(), Member.Groups.data()) != 0 ||
          ::setresgid(Member.Gid, Member.Gid, Member.Gid) != 0 ||
          ::setresuid(Member.Uid, Member.Uid, Member.Uid) != 0)
        std::_Exit(3);
      for (int k = round * 1000 + 1;; ++k) SaveFileWhole(shared.File, SmallVersion(k));
    }
    bool whole = false;
    for (int look = 0; look < 20000 && !whole; ++look) {
      whole = WholeCopy(shared.CopyName);
      if (!whole) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    if (whole && WholeCopy(shared.CopyName)) return true;
  }
  return false;
}

}  // namespace

// A member of the file's group saves another user's file in place and is killed while it rewrites
// it (the file cut short); the file's owner, whose environment differs, then reads it or saves it:
// the old content is put back first, with a notice, and no copy is left.
TEST(InPlaceSaves, ATornSaveOfAGroupMemberIsPutBackForTheFileOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as two users";
  for (const bool thenSave : {false, true}) {
    SCOPED_TRACE(thenSave ? "the owner reads and saves" : "the owner reads");
    TSharedFile shared;
    ASSERT_TRUE(KillMemberMidSave(shared));
    ASSERT_TRUE(vcltest::TearAsAKilledSave(shared.File, shared.CopyName));
    const std::string outcome = vcltest::InChildAs(Owner, [&] {
      ::setenv("TMPDIR", "/", 1);
      std::string notices;
      SetFileNoticeHook([&](const String& message) { notices += message; });
      Owned<TMemIniFile> ini(TMemIniFile::Create(shared.File));
      std::string seen = std::to_string(ini->ReadInteger("S99", "Version", -1));
      if (thenSave) {
        ini->WriteString("S1", "Saved", "after");
        ini->UpdateFile();
        Owned<TMemIniFile> again(TMemIniFile::Create(shared.File));
        seen += " " + std::string(again->ReadString("S1", "Saved", "(none)")) + " " +
                std::to_string(again->ReadInteger("S99", "Version", -1));
      }
      return seen + (notices.empty() ? "" : " (put back)");
    });
    EXPECT_TRUE(outcome.ends_with("(put back)")) << outcome;
    EXPECT_FALSE(outcome.starts_with("-1")) << outcome;
    if (thenSave) {
      EXPECT_NE(outcome.find(" after "), std::string::npos) << outcome;
    }
    EXPECT_TRUE(NoCopy(shared.CopyName));
  }
}

// A copy a killed save left is never put back over a file saved whole since, by a new file under
// the name or by another program rewriting it: the later content stays, and so does no copy.
TEST(InPlaceSaves, ACopyIsNeverPutBackOverALaterWholeSave) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as two users";
  struct TCase {
    const char* Name;
    bool NewFile;
  };
  const std::string later = "[S]\nA=later\n";
  for (const TCase& c : {TCase{"a new file under the name", true}, TCase{"rewritten by another program", false}}) {
    SCOPED_TRACE(c.Name);
    TSharedFile shared;
    ASSERT_TRUE(KillMemberMidSave(shared));
    if (c.NewFile) {
      const std::string made = shared.File + ".new";
      vcltest::WriteBytes(made, later);
      ASSERT_EQ(::chown(made.c_str(), Owner.Uid, 0), 0);
      ::chmod(made.c_str(), 0660);  // as a save keeps it
      ASSERT_EQ(::rename(made.c_str(), shared.File.c_str()), 0);
    } else {
      vcltest::WriteBytes(shared.File, later);  // the same file, truncated and written
    }
    const std::string outcome = vcltest::InChildAs(Owner, [&] {
      std::string notices;
      SetFileNoticeHook([&](const String& message) { notices += message; });
      Owned<TMemIniFile> ini(TMemIniFile::Create(shared.File));
      return std::string(ini->ReadString("S", "A", "(none)")) + (notices.empty() ? "" : " (put back)");
    });
    EXPECT_EQ(outcome, "later");
    EXPECT_TRUE(vcltest::FileBytes(shared.File) == later);
    EXPECT_TRUE(NoCopy(shared.CopyName));
  }
}
