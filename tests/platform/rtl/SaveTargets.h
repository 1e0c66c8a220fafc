// What a save by name finds under the name, for the tests of every writer that saves a file by
// name: a file the user may not write, a symbolic link, a link to nothing, a loop of links, a
// FIFO, a name as long as the folder allows, another user's file. ExpectSavesHandleEveryTarget
// runs one writer against each and checks what it left: the file a link names replaced, the
// owner, group and mode kept, and a refusal that names the file and why, the old file untouched.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/SaveFaults.h"

namespace vcltest {

// The user a root run becomes to be an ordinary user (as TOrdinaryUser).
inline constexpr uid_t OrdinaryUserId = 65534;

struct TSaveWriter {
  const char* Name;
  std::function<void(const std::string& fileName)> Save;
  // What the old file holds before each save, in the writer's own format when it reads first.
  std::string OldBytes;
  // Whether bytes are what the writer saves (they differ from OldBytes).
  std::function<bool(const std::string& bytes)> IsNew;
};

namespace savetargets {

// A folder anyone may write in, so that an ordinary user may save there.
class TOpenFolder {
 public:
  TOpenFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnix-targets-XXXXXX").string();
    FPath = ::mkdtemp(pattern.data());
    ::chmod(FPath.c_str(), 0777);
  }
  ~TOpenFolder() { std::filesystem::remove_all(FPath); }
  TOpenFolder(const TOpenFolder&) = delete;
  TOpenFolder& operator=(const TOpenFolder&) = delete;
  std::string Path(const std::string& name) const { return FPath + "/" + name; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names = FolderNames(FPath);
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string FPath;
};

inline std::string SaveMessage(const TSaveWriter& writer, const std::string& fileName) {
  try {
    writer.Save(fileName);
  } catch (const vcl::Exception& e) {
    return e.Message();
  }
  return std::string();
}

inline struct stat StatOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

inline bool IsLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

inline void ExpectRefused(const std::string& message, const std::string& fileName, const char* why) {
  EXPECT_NE(message.find(fileName), std::string::npos) << "the refusal does not name the file: " << message;
  EXPECT_NE(message.find(why), std::string::npos) << "the refusal does not say \"" << why << "\": " << message;
}

}  // namespace savetargets

// Runs writer against every target this machine can make; the cases it cannot make are
// returned with the reason, for the test to report as skipped.
inline std::vector<std::string> ExpectSavesHandleEveryTarget(const TSaveWriter& writer) {
  using namespace savetargets;
  std::vector<std::string> skipped;
  const bool root = ::geteuid() == 0;

  {
    SCOPED_TRACE(std::string(writer.Name) + ": a read-only file saved by an ordinary user");
    TOpenFolder folder;
    const std::string file = folder.Path("read-only.txt");
    WriteBytes(file, writer.OldBytes);
    ::chmod(file.c_str(), 0444);
    if (root && ::chown(file.c_str(), OrdinaryUserId, OrdinaryUserId) != 0) ADD_FAILURE() << "chown";
    std::string message;
    bool ran = false;
    {
      TOrdinaryUser user;
      if (user.Holds()) {
        message = SaveMessage(writer, file);
        ran = true;
      }
    }
    if (!ran) {
      skipped.push_back("a root run could not become an ordinary user");
    } else {
      ExpectRefused(message, file, "Permission denied");
      EXPECT_EQ(FileBytes(file), writer.OldBytes);
      EXPECT_EQ(StatOf(file).st_mode & 07777, 0444u);
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"read-only.txt"});
    }
  }
  {
    SCOPED_TRACE(std::string(writer.Name) + ": a symbolic link");
    TOpenFolder folder;
    const std::string file = folder.Path("file.txt"), link = folder.Path("link.txt");
    WriteBytes(file, writer.OldBytes);
    ::chmod(file.c_str(), 0604);
    std::filesystem::create_symlink("file.txt", link);
    EXPECT_EQ(SaveMessage(writer, link), "");
    EXPECT_TRUE(IsLink(link));
    EXPECT_TRUE(writer.IsNew(FileBytes(file)));
    EXPECT_EQ(StatOf(file).st_mode & 07777, 0604u);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"file.txt", "link.txt"}));
  }
  {
    SCOPED_TRACE(std::string(writer.Name) + ": a link to nothing");
    TOpenFolder folder;
    const std::string link = folder.Path("dangling.txt");
    std::filesystem::create_symlink(folder.Path("created.txt"), link);
    const std::string message = SaveMessage(writer, link);
    EXPECT_TRUE(IsLink(link));
    EXPECT_EQ(message, "");
    EXPECT_TRUE(writer.IsNew(FileBytes(folder.Path("created.txt"))));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"created.txt", "dangling.txt"}));
  }
  {
    SCOPED_TRACE(std::string(writer.Name) + ": a loop of links");
    TOpenFolder folder;
    const std::string first = folder.Path("first.txt");
    std::filesystem::create_symlink("second.txt", first);
    std::filesystem::create_symlink("first.txt", folder.Path("second.txt"));
    ExpectRefused(SaveMessage(writer, first), first, "Too many levels of symbolic links");
    EXPECT_TRUE(IsLink(first));
    EXPECT_TRUE(IsLink(folder.Path("second.txt")));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"first.txt", "second.txt"}));
  }
  {
    SCOPED_TRACE(std::string(writer.Name) + ": a FIFO");
    TOpenFolder folder;
    const std::string fifo = folder.Path("fifo.txt");
    ::mkfifo(fifo.c_str(), 0600);
    ExpectRefused(SaveMessage(writer, fifo), fifo, "it is not a regular file (a FIFO)");
    EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"fifo.txt"});
  }
  {
    SCOPED_TRACE(std::string(writer.Name) + ": names as long as the folder allows");
    TOpenFolder folder;
    const long longest = ::pathconf(folder.Path("").c_str(), _PC_NAME_MAX);
    for (const long length : {longest - 7, longest}) {
      const std::string old = std::string(static_cast<size_t>(length), 'o');
      const std::string made = std::string(static_cast<size_t>(length), 'n');
      WriteBytes(folder.Path(old), writer.OldBytes);
      EXPECT_EQ(SaveMessage(writer, folder.Path(old)), "") << length << " bytes";
      EXPECT_TRUE(writer.IsNew(FileBytes(folder.Path(old)))) << length << " bytes";
      EXPECT_EQ(SaveMessage(writer, folder.Path(made)), "") << length << " bytes";
      EXPECT_TRUE(writer.IsNew(FileBytes(folder.Path(made)))) << length << " bytes";
      EXPECT_EQ(folder.Names(), (std::vector<std::string>{made, old}));
      std::filesystem::remove(folder.Path(old));
      std::filesystem::remove(folder.Path(made));
    }
  }
  if (!root) {
    skipped.push_back("only root can make a file of another owner");
  } else {
    {
      SCOPED_TRACE(std::string(writer.Name) + ": a user's file saved by root");
      TOpenFolder folder;
      const std::string file = folder.Path("users.txt");
      WriteBytes(file, writer.OldBytes);
      if (::chown(file.c_str(), OrdinaryUserId, OrdinaryUserId) != 0) ADD_FAILURE() << "chown";
      ::chmod(file.c_str(), 0640);
      EXPECT_EQ(SaveMessage(writer, file), "");
      EXPECT_TRUE(writer.IsNew(FileBytes(file)));
      const struct stat st = StatOf(file);
      EXPECT_EQ(st.st_uid, OrdinaryUserId);
      EXPECT_EQ(st.st_gid, OrdinaryUserId);
      EXPECT_EQ(st.st_mode & 07777, 0640u);
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"users.txt"});
    }
    // Another user's file the ordinary user may write, as anyone or through its group: saved,
    // its owner, group and mode kept (the saver may not give a new file to them).
    // In a folder the user may not write, too: nothing can be made beside the file.
    struct TOthersFile {
      const char* Case;
      uid_t Owner;
      mode_t Mode;
      mode_t FolderMode;
    };
    for (const TOthersFile& others :
         {TOthersFile{"root's file any user may write", 0, 0666, 0777},
          TOthersFile{"another user's file its group may write", 1, 0660, 0777},
          TOthersFile{"root's file any user may write, in a folder the user may not write", 0, 0666, 0755},
          TOthersFile{"another user's file its group may write, in a folder the user may not write", 1, 0660,
                      0755}}) {
      SCOPED_TRACE(std::string(writer.Name) + ": " + others.Case + ", saved by an ordinary user");
      TOpenFolder folder;
      const std::string file = folder.Path("others.txt");
      WriteBytes(file, writer.OldBytes);
      if (::chown(file.c_str(), others.Owner, 0) != 0) ADD_FAILURE() << "chown";
      ::chmod(file.c_str(), others.Mode);
      ::chmod(folder.Path("").c_str(), others.FolderMode);
      std::string message;
      bool ran = false;
      {
        TOrdinaryUser user;  // keeps the group of root, the file's group
        if (user.Holds()) {
          message = SaveMessage(writer, file);
          ran = true;
        }
      }
      if (ran) {
        EXPECT_EQ(message, "");
        EXPECT_TRUE(writer.IsNew(FileBytes(file)));
        const struct stat st = StatOf(file);
        EXPECT_EQ(st.st_uid, others.Owner);
        EXPECT_EQ(st.st_gid, 0u);
        EXPECT_EQ(st.st_mode & 07777, others.Mode);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"others.txt"});
      }
    }
  }
  return skipped;
}

// Reports the cases the machine could not make as a skip of the test (its failures stay).
#define VARNIX_SKIP_TARGETS_NOT_MADE(skipped)                          \
  do {                                                                 \
    std::string reasons;                                               \
    for (const std::string& reason : skipped) reasons += reason + "; "; \
    if (!reasons.empty()) GTEST_SKIP() << "not every case ran: " << reasons; \
  } while (false)

}  // namespace vcltest
