// Saves in place and registry stores met by other users and programs: names planted where a save
// keeps its copy, a copies' folder that is full, read-only or shut, two users saving one file at
// once, a reader while another user saves, a file emptied after a killed save, a store on a name
// that is no regular file or one that is swapped while it is written. Each must end in a clear
// error or a whole file, never in another user's file written, a stale copy put back, or a hang
// (a child that hangs is ended by its alarm and reads as "(hung)").
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/rtl/FileSaves.h"
#include "platform/rtl/InPlaceSavesImpl.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StringList.h"
#include "tests/platform/rtl/IniVersions.h"
#include "tests/platform/rtl/RegistryTestSupport.h"
#include "tests/platform/rtl/RtlTestSupport.h"

using namespace vcl;

namespace registryprobe {

using vcltest::InChild;
using vcltest::InChildAs;
using vcltest::OrdinaryUserId;
using vcltest::Owned;
using vcltest::TUser;

// Two users of root's group who may write the owner's file but not its folder, and a stranger.
const TUser Member{OrdinaryUserId, OrdinaryUserId, {0}};
const TUser Owner{OrdinaryUserId - 1, OrdinaryUserId - 1, {0}};
const TUser Stranger{OrdinaryUserId - 2, OrdinaryUserId - 2, {}};
const TUser Root{0, 0, {0}};

constexpr int Sections = 100;

// Version k of the file, about 1 MB: "[S<s>]\nVersion=k\nPad=..." per section.
std::string Version(int k, size_t pad = 10000) { return vcltest::IniVersion(k, Sections, pad); }

// "whole k" when the file reads as version k throughout, else what is wrong.
std::string Wholeness(const std::string& file) { return vcltest::IniWholeness(file, Sections); }

// work in a child as user, ended by an alarm when it hangs: "(hung)" then.
std::string Bounded(const TUser& user, const std::function<std::string()>& work) {
  const std::string text = InChildAs(user, [&] {
    ::alarm(60);
    return work() + "|";
  });
  return text.empty() ? "(hung)" : text.substr(0, text.size() - 1);
}

std::string SaveMessage(const std::string& file, const std::string& bytes) {
  try {
    SaveFileWhole(file, bytes);
  } catch (const Exception& e) {
    return e.Message();
  }
  return "";
}

// The owner's file (root's group may write it) in a folder only root may write, and another file
// of the owner's beside it that nothing should touch.
struct TSharedFile {
  vcltest::TKnownMembers Known{{Member, Owner, Stranger}};
  vcltest::TempDir Dir;
  std::string File = Dir.File("files/settings.ini");
  std::string Other = Dir.File("files/other.ini");
  std::string CopyName;
  TSharedFile() {
    ::chmod(Dir.path.c_str(), 0755);
    ::mkdir(Dir.File("files").c_str(), 0755);
    for (const std::string& name : {File, Other}) {
      vcltest::WriteBytes(name, name == File ? Version(0) : "[S]\nA=other\n");
      if (::chown(name.c_str(), Owner.Uid, 0) != 0) ADD_FAILURE() << "chown";
      ::chmod(name.c_str(), 0660);
    }
    CopyName = detail::InPlaceCopyName(File, Member.Uid);
    ::unlink(CopyName.c_str());
  }
  ~TSharedFile() { ::unlink(CopyName.c_str()); }
};

// Removes every copies' folder of uid.
void RemoveCopyFolders(uid_t uid) {
  for (const String& folder : detail::InPlaceCopyFolders()) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) == 0 && st.st_uid == uid) std::filesystem::remove_all(folder);
  }
}

// The name all users' copies of file once shared, which anyone could take in advance.
std::string SharedCopyName(const std::string& file) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : file) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return "/var/tmp/." + std::filesystem::path(file).filename().string() + "." + text + ".in-place";
}

// The copy's form: a line of sizes, hashes and the file's device and inode, the old content, the new one.
uint64_t Fnv(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string CopyOf(const std::string& old, const std::string& made, const struct stat& file) {
  return "Varnix in-place copy 3 " + std::to_string(old.size()) + " " + std::to_string(Fnv(old)) + " " +
         std::to_string(made.size()) + " " + std::to_string(Fnv(made)) + " " + std::to_string(file.st_dev) + " " +
         std::to_string(file.st_ino) + "\n" + old + made;
}

// The member's copy of a save of the file from old to made that was killed, made as the save makes it.
std::string MakeMembersCopy(const TSharedFile& shared, const std::string& old, const std::string& made) {
  struct stat st {};
  if (::stat(shared.File.c_str(), &st) != 0) return "(no file)";
  const std::string copy = CopyOf(old, made, st);
  return InChildAs(Member, [&] {
    detail::MakeInPlaceCopyFolder(shared.File);
    const int fd = ::open(shared.CopyName.c_str(), O_RDWR | O_CREAT | O_EXCL, 0660);
    const bool ok = fd >= 0 && ::fchown(fd, static_cast<uid_t>(-1), 0) == 0 && ::fchmod(fd, 0660) == 0 &&
                    ::write(fd, copy.data(), copy.size()) == static_cast<ssize_t>(copy.size());
    if (fd >= 0) ::close(fd);
    return std::string(ok ? "" : "(not written)");
  });
}

// Writes bytes over the file in place (the same file, as another program or a save writes it).
void WriteInPlace(const std::string& file, const std::string& bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) ADD_FAILURE() << file;
  if (fd >= 0) ::close(fd);
}

}  // namespace registryprobe

using namespace registryprobe;

// A stranger plants something where a member's save in place of the owner's file would keep its
// copy if names could be taken in advance: the name all users' copies once shared, and the name
// of the member's own copies' folder (before the member made it). Nothing blocks the save: it
// goes through, the owner's other file (a link's target) is left as it was, the planted names
// too, and the owner reads the new version.
TEST(RegistryProbe, ANamePlantedWhereACopyWouldBeKeptBlocksNoSave) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as several users";
  struct TPlant {
    const char* Name;
    std::function<void(const TSharedFile&, const std::string& at)> Plant;
  };
  const TPlant plants[] = {
      {"a link to the owner's other file",
       [](const TSharedFile& s, const std::string& at) {
         InChildAs(Stranger, [&] { return std::to_string(::symlink(s.Other.c_str(), at.c_str())); });
       }},
      {"a file of the stranger's posing as a copy",
       [](const TSharedFile& s, const std::string& at) {
         struct stat st {};
         ::stat(s.File.c_str(), &st);
         InChildAs(Stranger, [&] {
           vcltest::WriteBytes(at, CopyOf("[S]\nA=planted\n", Version(0) + "x", st));
           return std::string();
         });
       }},
      {"a FIFO of the stranger's", [](const TSharedFile&, const std::string& at) {
         InChildAs(Stranger, [&] { return std::to_string(::mkfifo(at.c_str(), 0644)); });
       }},
      {"a hard link to the owner's other file (a system without protected hard links)",
       [](const TSharedFile& s, const std::string& at) { ::link(s.Other.c_str(), at.c_str()); }},
  };
  for (const bool atFolder : {false, true}) {
    for (const TPlant& p : plants) {
      SCOPED_TRACE(std::string(p.Name) + (atFolder ? " at the member's folder's name" : " at the shared name"));
      TSharedFile shared;
      RemoveCopyFolders(Member.Uid);
      const std::string at = atFolder ? detail::InPlaceCopyFolder(Member.Uid) : SharedCopyName(shared.File);
      p.Plant(shared, at);
      struct stat planted {}, after {};
      ASSERT_EQ(::lstat(at.c_str(), &planted), 0);
      EXPECT_EQ(Bounded(Member, [&] { return SaveMessage(shared.File, Version(1)); }), "");
      EXPECT_EQ(vcltest::FileBytes(shared.Other), "[S]\nA=other\n");
      EXPECT_EQ(Bounded(Owner, [&] { return Wholeness(shared.File); }), "whole 1");
      EXPECT_TRUE(::lstat(at.c_str(), &after) == 0 && after.st_ino == planted.st_ino);
      ::unlink(at.c_str());
      RemoveCopyFolders(Member.Uid);
    }
  }
}

// A link at the member's own copy's name (another program of the member's left it): the refusal
// names the copy, not only "Too many levels of symbolic links", so that the user can tell what
// to remove, and the link's target is left as it was.
TEST(RegistryProbe, ALinkAtTheCopyIsNamedInTheRefusal) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as several users";
  TSharedFile shared;
  const std::string message = Bounded(Member, [&] {
    const std::string copy = detail::InPlaceCopyNameIn(detail::MakeInPlaceCopyFolder(shared.File), shared.File);
    if (::symlink(shared.Other.c_str(), copy.c_str()) != 0) return std::string("(no link)");
    const std::string refused = SaveMessage(shared.File, Version(1));
    ::unlink(copy.c_str());
    return refused.find(copy) == std::string::npos ? "(the copy not named) " + refused : std::string();
  });
  EXPECT_EQ(message, "");
  EXPECT_EQ(vcltest::FileBytes(shared.Other), "[S]\nA=other\n");
}

// A FIFO at the member's own copy's name: an open to read would wait for a writer that never
// comes. The member's save is refused at once, naming the copy, and the file keeps its old content.
TEST(RegistryProbe, AFifoAtTheCopyDoesNotHangASave) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as several users";
  TSharedFile shared;
  const std::string message = Bounded(Member, [&] {
    const std::string copy = detail::InPlaceCopyNameIn(detail::MakeInPlaceCopyFolder(shared.File), shared.File);
    if (::mkfifo(copy.c_str(), 0644) != 0) return std::string("(no FIFO)");
    const std::string refused = SaveMessage(shared.File, Version(1));
    ::unlink(copy.c_str());
    return refused.find(copy) == std::string::npos ? "(the copy not named) " + refused : std::string();
  });
  EXPECT_EQ(message, "");
  EXPECT_TRUE(vcltest::FileBytes(shared.File) == Version(0));
}

// The copies' folder full, read-only or shut to the member (a folder of its own mounted over
// /var/tmp in a mount namespace of the child): the save is refused with the reason, and the file
// keeps its old content.
TEST(RegistryProbe, ACopiesFolderFullReadOnlyOrShutRefusesTheSaveAndKeepsTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can mount";
  struct TCase {
    const char* Name;
    const char* Options;
    unsigned long Flags;
    const char* Reason;
  };
  for (const TCase& c : {TCase{"full", "size=64k,mode=1777", 0, "No space left"},
                         TCase{"read-only", "mode=1777", MS_RDONLY, "Read-only"},
                         TCase{"shut", "mode=0755", 0, "Permission denied"}}) {
    SCOPED_TRACE(c.Name);
    TSharedFile shared;
    const std::string outcome = InChild([&]() -> std::string {
      ::alarm(60);
      if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount("tmpfs", "/var/tmp", "tmpfs", c.Flags, c.Options) != 0)
        return "(cannot mount)";
      if (::setgroups(Member.Groups.size(), Member.Groups.data()) != 0 ||
          ::setresgid(Member.Gid, Member.Gid, Member.Gid) != 0 || ::setresuid(Member.Uid, Member.Uid, Member.Uid) != 0)
        return "(child failed)";
      return SaveMessage(shared.File, Version(1)) + "|";
    });
    if (outcome == "(cannot mount)") GTEST_SKIP() << "no mount namespace here";
    EXPECT_NE(outcome.find(c.Reason), std::string::npos) << outcome;
    EXPECT_NE(outcome.find(shared.File), std::string::npos) << outcome;
    EXPECT_TRUE(vcltest::FileBytes(shared.File) == Version(0));
  }
}

// The member and the owner save the file in place at once, again and again: each save goes
// through, and the file ends whole with no copy left.
TEST(RegistryProbe, TwoUsersSavingOneFileInPlaceAtOnceLeaveItWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as several users";
  TSharedFile shared;
  pid_t savers[2];
  const TUser* users[2] = {&Member, &Owner};
  for (int u = 0; u < 2; ++u) {
    savers[u] = ::fork();
    if (savers[u] == 0) {
      const std::string text = InChildAs(*users[u], [&] {
        ::alarm(300);
        std::string failures;
        for (int k = 1; k <= 15; ++k) failures += SaveMessage(shared.File, Version(u * 100 + k));
        return failures.empty() ? std::string("ok") : failures;
      });
      std::_Exit(text == "ok" ? 0 : 1);
    }
  }
  for (const pid_t saver : savers) {
    int status = 0;
    ::waitpid(saver, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string outcome = Bounded(Owner, [&] { return Wholeness(shared.File); });
  EXPECT_TRUE(outcome == "whole 15" || outcome == "whole 115") << outcome;
  struct stat copy {};
  EXPECT_TRUE(::lstat(shared.CopyName.c_str(), &copy) != 0 || copy.st_size == 0);
}

// The owner reads the file while the member saves it in place again and again: the copy's lock is
// taken only before the read, so a save may begin while the file is read; the reader must still
// see one whole version each time (a save of a torn read would lose the rest).
TEST(RegistryProbe, AReaderWhileAnotherUserSavesInPlaceReadsAWholeVersion) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as several users";
  TSharedFile shared;
  const std::string stop = shared.Dir.File("stop");
  const pid_t saver = ::fork();
  if (saver == 0) {
    InChildAs(Member, [&] {
      ::alarm(300);
      for (int k = 1; !std::filesystem::exists(stop); ++k) SaveMessage(shared.File, Version(k, 60000));
      return std::string();
    });
    std::_Exit(0);
  }
  const std::string outcome = Bounded(Owner, [&] {
    int torn = 0;
    std::string first;
    for (int read = 0; read < 200; ++read) {
      const std::string seen = Wholeness(shared.File);
      if (!seen.starts_with("whole") && torn++ == 0) first = seen;
    }
    return std::to_string(torn) + " torn" + (first.empty() ? "" : " (" + first + ")");
  });
  vcltest::WriteBytes(stop, "");
  ::waitpid(saver, nullptr, 0);
  EXPECT_EQ(outcome, "0 torn");
}

// A member's save was killed mid-way (its copy left, the file torn); then the owner's programs
// change the file: a log rotation empties it, a cut keeps a prefix, a rewrite long after the kill
// leaves bytes of the same size that could pass for the torn ones. None is the save's torn
// result: the next read leaves the owner's change as it is and drops the copy.
TEST(RegistryProbe, ACopyIsNotPutBackOverAChangeMadeSinceTheKilledSave) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as several users";
  const std::string old = Version(0), made = Version(1);
  const std::string torn = made.substr(0, made.size() / 2) + old.substr(made.size() / 2);
  struct TCase {
    const char* Name;
    std::string After;  // the file's content after the change
    bool Later;         // changed a minute after the save's last touch of its copy
  };
  const TCase cases[] = {
      {"emptied", "", false},
      {"cut to a prefix", old.substr(0, old.size() / 3), false},
      {"rewritten a minute after the kill", torn, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSharedFile shared;
    WriteInPlace(shared.File, torn);
    ASSERT_EQ(MakeMembersCopy(shared, old, made), "");
    WriteInPlace(shared.File, c.After);
    if (c.Later) {
      struct stat copy {};
      ASSERT_EQ(::stat(shared.CopyName.c_str(), &copy), 0);
      const timespec times[2] = {{copy.st_mtim.tv_sec + 60, 0}, {copy.st_mtim.tv_sec + 60, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, shared.File.c_str(), times, 0), 0);
    }
    const std::string outcome = Bounded(Owner, [&] {
      std::string notices;
      SetFileNoticeHook([&](const String& message) { notices += message; });
      Owned<TMemIniFile> ini(TMemIniFile::Create(shared.File));
      return std::string(ini->ReadString("S0", "Version", "(none)")) + (notices.empty() ? "" : " (put back)");
    });
    EXPECT_FALSE(outcome.ends_with("(put back)")) << outcome;
    EXPECT_TRUE(vcltest::FileBytes(shared.File) == c.After);
    struct stat copy {};
    EXPECT_TRUE(::lstat(shared.CopyName.c_str(), &copy) != 0 || copy.st_size == 0);
  }
}

// The same copy with the file as the killed save left it: put back, with a notice.
TEST(RegistryProbe, ACopyIsPutBackOverTheTornResultOfItsSave) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as several users";
  TSharedFile shared;
  const std::string old = Version(0), made = Version(1);
  WriteInPlace(shared.File, made.substr(0, made.size() / 2) + old.substr(made.size() / 2));
  ASSERT_EQ(MakeMembersCopy(shared, old, made), "");
  EXPECT_EQ(Bounded(Owner, [&] { return Wholeness(shared.File); }), "whole 0");
  EXPECT_TRUE(vcltest::FileBytes(shared.File) == old);
}

// A member's save was killed mid-way (the file torn, its copy of the group's left); a stranger who
// may read the file but not the copy reads it: a clear error naming the file and the copy, rather
// than the torn content, and the file and copy are left for whom may put it back.
TEST(RegistryProbe, ATornFileReadByAStrangerWhoMayNotReadTheCopyIsRefusedClearly) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as several users";
  TSharedFile shared;
  ::chmod(shared.File.c_str(), 0664);
  const std::string old = Version(0), made = Version(1);
  ASSERT_EQ(MakeMembersCopy(shared, old, made), "");
  WriteInPlace(shared.File, made.substr(0, made.size() / 2) + old.substr(made.size() / 2));
  const std::string outcome = Bounded(Stranger, [&] { return Wholeness(shared.File); });
  EXPECT_NE(outcome.find(shared.File), std::string::npos) << outcome;
  EXPECT_NE(outcome.find(shared.CopyName), std::string::npos) << outcome;
  EXPECT_EQ(Bounded(Owner, [&] { return Wholeness(shared.File); }), "whole 0");
}

// A member's save of the owner's file was killed: its copy left whole over the torn file, or
// left empty (the owner, settling it, may not remove it from the member's folder). The owner then
// takes the group's write away from the file, so the member's copy is no longer one to trust: the
// owner's own saves in place go through all the same, and the file reads as the owner saved it.
TEST(RegistryProbe, AFormerWritersCopyDoesNotBlockTheOwnersSaves) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as several users";
  const std::string old = Version(0), made = Version(1);
  for (const bool settled : {false, true}) {
    SCOPED_TRACE(settled ? "the copy emptied by the owner's read" : "the copy whole over the torn file");
    TSharedFile shared;
    WriteInPlace(shared.File, made.substr(0, made.size() / 2) + old.substr(made.size() / 2));
    ASSERT_EQ(MakeMembersCopy(shared, old, made), "");
    if (settled) {
      ASSERT_EQ(Bounded(Owner, [&] { return Wholeness(shared.File); }), "whole 0");
      ASSERT_EQ(vcltest::FileBytes(shared.CopyName), "");
    }
    const std::string outcome = Bounded(Owner, [&] {
      ::chmod(shared.File.c_str(), 0640);
      return SaveMessage(shared.File, Version(2));
    });
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(Bounded(Owner, [&] { return Wholeness(shared.File); }), "whole 2");
  }
}

// A store on a name that is a folder, a FIFO, or a read-only store of root's written by an
// ordinary user: a clear error naming the store, no hang, the store left as it was.
TEST(RegistryProbe, AStoreOnAFolderAFifoOrReadOnlyGivesAClearError) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as another user";
  struct TCase {
    const char* Name;
    std::function<void(const std::string&)> Make;
    const char* Reason;
  };
  const TCase cases[] = {
      {"a folder", [](const std::string& s) { ::mkdir(s.c_str(), 0777); }, "folder"},
      {"a FIFO", [](const std::string& s) { ::mkfifo(s.c_str(), 0666); }, "FIFO"},
      {"a read-only store",
       [](const std::string& s) {
         InChild([&] {
           UseRegistryFile(s);
           const std::string m = vcltest::WriteMessage("S", "A", "root's");
           UseMemoryRegistry();
           return m;
         });
         ::chmod(s.c_str(), 0644);
       },
       ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    vcltest::TempDir dir;
    ::chmod(dir.path.c_str(), 0777);
    const std::string store = dir.File("registry");
    c.Make(store);
    const std::string message = Bounded(Member, [&] {
      UseRegistryFile(store);
      return vcltest::WriteMessage("S", "A", "member's");
    });
    EXPECT_NE(message, "(hung)");
    EXPECT_FALSE(message.empty());
    EXPECT_NE(message.find(store), std::string::npos) << message;
    EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
    if (std::string(c.Name) == "a read-only store") {
      EXPECT_EQ(vcltest::ValueReadAfresh(store, "S", "A"), "root's");
    }
  }
}

// Another program puts a FIFO and the store back in turn under the store's name while a writer
// writes: each write goes through or fails with an error, and none hangs on the FIFO.
TEST(RegistryProbe, AStoreSwappedForAFifoWhileWrittenNeverHangs) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run as another user";
  vcltest::TempDir dir;
  ::chmod(dir.path.c_str(), 0777);
  const std::string store = dir.File("registry"), kept = dir.File("kept"), fifo = dir.File("fifo");
  ASSERT_EQ(vcltest::WriteMessageAfresh(store, "S", "A", "0"), "");
  ASSERT_EQ(::link(store.c_str(), kept.c_str()), 0);
  const pid_t swapper = ::fork();
  if (swapper == 0) {
    ::alarm(300);
    for (int turn = 0; turn < 100000 && !std::filesystem::exists(dir.File("stop")); ++turn) {
      ::mkfifo(fifo.c_str(), 0666);
      ::rename(fifo.c_str(), store.c_str());
      ::link(kept.c_str(), fifo.c_str());
      ::rename(fifo.c_str(), store.c_str());
    }
    std::_Exit(0);
  }
  const std::string outcome = Bounded(Root, [&] {
    for (int k = 0; k < 300; ++k) {
      UseRegistryFile(store);
      vcltest::WriteMessage("S", "A", std::to_string(k));
      UseMemoryRegistry();
    }
    return std::string("done");
  });
  vcltest::WriteBytes(dir.File("stop"), "");
  ::waitpid(swapper, nullptr, 0);
  EXPECT_EQ(outcome, "done");
}
