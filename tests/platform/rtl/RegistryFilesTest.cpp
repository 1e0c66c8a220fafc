// The registry store's file: text stores of earlier versions carried into the database, whose
// file keeps the store's owner, group and mode (SQLite's journal too); links followed at each
// opening and refused where another user may have planted them; read-only stores and folders
// refusing writes with the reason.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Registry.h"
#include "tests/platform/rtl/RegistryTestSupport.h"
#include "tests/platform/rtl/RtlTestSupport.h"
#include "tests/support/SaveFaults.h"

using namespace vcl;
using vcltest::InChild;
using vcltest::OrdinaryUserId;
using vcltest::TRunAs;
using vcltest::ValueReadAfresh;
using vcltest::WriteMessage;
using vcltest::WriteMessageAfresh;

namespace {

constexpr const char* SqliteHeader = "SQLite format 3";

bool IsDatabase(const std::string& file) { return vcltest::FileBytes(file).starts_with(SqliteHeader); }

struct TOwner {
  uid_t Uid;
  gid_t Gid;
  mode_t Mode;
  bool operator==(const TOwner&) const = default;
};

TOwner OwnerOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {~0u, ~0u, 0};
  return {st.st_uid, st.st_gid, st.st_mode & 07777};
}

std::ostream& operator<<(std::ostream& out, const TOwner& o) {
  return out << o.Uid << ":" << o.Gid << " " << std::oct << o.Mode << std::dec;
}

struct RegistryFiles : ::testing::Test {
  vcltest::TempDir dir;
  const std::string file = dir.File("registry");
  RegistryFiles() { ::chmod(dir.path.c_str(), 0755); }  // an ordinary user may reach the stores
  ~RegistryFiles() override { UseMemoryRegistry(); }
};

// ---- The carry of text stores ----

// A text store is carried into a database the first time it is opened, with every value of the
// text and of the journal earlier versions kept beside it; what does not belong to the store (a
// journal of another user, or begun on another store file) is not taken and is left where it is.
TEST_F(RegistryFiles, TextStoresAreCarriedIntoTheDatabaseWithNothingLost) {
  const std::string text2 =
      "Varnix registry 2\nkey 1 \"Software\"\nkey 2 \"Varnix\"\n"
      "value \"Awkward\" string \"line\\x0Atwo \\\"q\\\" \\x00 end\"\n"
      "value \"Name\" string \"first\"\nvalue \"Count\" integer -7\n"
      "value \"name\" string \"named twice: the last value\"\nkey 1 \"Empty\"\n";
  const std::string journal =
      "Varnix registry journal 1\nset \"Software\\\\Varnix\" \"Journaled\" string \"j\" .\n"
      "values \"Layouts\\\\Form1\" \"Width\" string \"80\" \"Height\" string \"20\" .\n"
      "erase \"Empty\" .\nset \"Software\\\\Varnix\" \"Cut\" string \"cut sho";
  struct TCase {
    const char* Name;
    std::string Text;
    std::string Journal;          // beside the store, or none
    uid_t JournalOwner;           // of the journal
    std::vector<std::pair<std::string, std::string>> Expected;  // section path from the root, ident=value
  };
  const TCase cases[] = {
      {"a key-depth store", text2, "", 0,
       {{"Software\\Varnix", "Awkward=line\ntwo \"q\" " + std::string(1, '\0') + " end"},
        {"Software\\Varnix", "Count=-7"}}},
      {"a whole-path store", "Varnix registry 1\nkey \"Software\" \"Varnix\"\nvalue \"A\" integer 1\n", "", 0,
       {{"Software\\Varnix", "A=1"}}},
      {"a store with its journal", text2, journal, 0,
       {{"Software\\Varnix", "Journaled=j"}, {"Layouts\\Form1", "Height=20"}, {"Software\\Varnix", "Cut=(none)"}}},
      {"a journal another user planted", text2, journal, OrdinaryUserId,
       {{"Software\\Varnix", "Journaled=(none)"}, {"Software\\Varnix", "Count=-7"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.JournalOwner != 0 && ::geteuid() != 0) continue;
    std::filesystem::remove_all(dir.path / "store");
    std::filesystem::create_directory(dir.path / "store");
    const std::string store = dir.File("store/registry"), journalName = store + ".journal";
    vcltest::WriteBytes(store, c.Text);
    ::chmod(store.c_str(), 0640);
    if (!c.Journal.empty()) {
      vcltest::WriteBytes(journalName, c.Journal);
      if (c.JournalOwner != 0) {
        ::chmod((dir.path / "store").c_str(), 01777);
        ASSERT_EQ(::chown(journalName.c_str(), c.JournalOwner, c.JournalOwner), 0);
      }
    }
    const TOwner before = OwnerOf(store);
    for (const auto& [path, expected] : c.Expected) {
      const size_t slash = path.rfind('\\');
      const std::string ident = expected.substr(0, expected.find('='));
      EXPECT_EQ(ident + "=" + ValueReadAfresh(store, path.substr(0, slash) + "\\" + path.substr(slash + 1), ident),
                expected);
    }
    EXPECT_TRUE(IsDatabase(store));
    EXPECT_EQ(OwnerOf(store), before);
    // A journal that was the store's went with the carry; one that was not stays as it was.
    EXPECT_EQ(std::filesystem::exists(journalName), !c.Journal.empty() && c.JournalOwner != 0);
    if (c.Text == text2) {
      EXPECT_EQ(ValueReadAfresh(store, "Software\\Varnix", "NAME"), "named twice: the last value");
      EXPECT_EQ(ValueReadAfresh(store, "Empty", "x"), "(none)");
    }
  }
}

// Two processes opening one text store at once: one carries it, the other waits and opens the
// database; both values stay.
TEST_F(RegistryFiles, TwoProcessesCarryingAtOnceKeepBothValues) {
  for (int round = 0; round < 5; ++round) {
    std::filesystem::remove(file);
    vcltest::WriteBytes(file, "Varnix registry 2\nkey 1 \"S\"\nvalue \"Old\" string \"old\"\n");
    const pid_t child = ::fork();
    if (child == 0) {
      UseRegistryFile(file);
      std::_Exit(WriteMessage("S", "Child", "c").empty() ? 0 : 1);
    }
    UseRegistryFile(file);
    EXPECT_EQ(WriteMessage("S", "Parent", "p"), "");
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    UseMemoryRegistry();
    for (const char* ident : {"Old", "Child", "Parent"})
      EXPECT_NE(ValueReadAfresh(file, "S", ident), "(none)") << ident;
    EXPECT_EQ(vcltest::FolderNames(dir.path.string()), std::vector<std::string>{"registry"});
  }
}

// A carry killed on its way leaves the text store under the name, and its half-made database
// beside it; the next opening carries the store and removes what the killed one left.
TEST_F(RegistryFiles, ACarryKilledOnItsWayIsMadeAgainByTheNextOpening) {
  vcltest::WriteBytes(file, "Varnix registry 2\nkey 1 \"S\"\nvalue \"Old\" string \"old\"\n");
  vcltest::WriteBytes(dir.File(".registry.carry-AbC123"), "SQLite format 3");
  vcltest::WriteBytes(dir.File(".registry.carry-AbC123-journal"), "half");
  vcltest::WriteBytes(dir.File(".other.carry-AbC123"), "not this store's");
  EXPECT_EQ(ValueReadAfresh(file, "S", "Old"), "old");
  EXPECT_TRUE(IsDatabase(file));
  std::vector<std::string> names = vcltest::FolderNames(dir.path.string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".other.carry-AbC123", "registry"}));
}

// What is neither a registry database nor a registry text store is refused by name, read or
// written, and left byte for byte.
TEST_F(RegistryFiles, AFileThatIsNoStoreIsRefusedByNameAndLeftAsItIs) {
  const std::string otherDatabase = dir.File("other.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(otherDatabase.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE accounts(id, balance); INSERT INTO accounts VALUES(1, 100)", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
  struct TCase {
    const char* Name;
    std::string Bytes;
    const char* Why;
  };
  const TCase cases[] = {
      {"a text of another program", "[Section]\nValue=1\n", "neither a registry database nor a registry text store"},
      {"a damaged text store", "Varnix registry 2\nkey 1 \"A\nvalue\n", "line 2: unterminated string"},
      {"another program's database", vcltest::FileBytes(otherDatabase), "a database of another program"},
      {"a database's header and nothing after", std::string(SqliteHeader, 16) + std::string(84, 'x'),
       "neither a registry database nor a registry text store"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    vcltest::WriteBytes(file, c.Bytes);
    for (const std::string& message :
         {ValueReadAfresh(file, "S", "V"), WriteMessageAfresh(file, "S", "V", "v")}) {
      EXPECT_NE(message.find(file), std::string::npos) << message;
      EXPECT_NE(message.find(c.Why), std::string::npos) << message;
    }
    EXPECT_EQ(vcltest::FileBytes(file), c.Bytes);
    EXPECT_EQ(vcltest::FolderNames(dir.path.string()).size(), 2u);
  }
}

// ---- Owners, groups and modes ----

// The store keeps its owner, group and mode whoever writes it, and so does SQLite's journal
// while a write is under way: root writing into a user's store, or making a new store (and its
// folders) in a user's folder, leaves everything the user's; the user reads and writes on.
TEST_F(RegistryFiles, TheStoreAndItsJournalKeepTheOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can write a store of another user";
  const std::string home = dir.File("home");
  ::mkdir(home.c_str(), 0755);
  ASSERT_EQ(::chown(home.c_str(), OrdinaryUserId, OrdinaryUserId), 0);
  struct TCase {
    const char* Name;
    std::string Store;
    const char* Before;  // the store's content before root writes (empty: none yet)
    mode_t Mode;
  };
  const TCase cases[] = {
      {"root makes a store in a user's folder", home + "/.config/app/registry", "", 0600},
      {"root writes a user's text store", home + "/text", "Varnix registry 2\n", 0640},
      {"root writes a user's database", home + "/.config/app/registry", nullptr, 0640},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Before && *c.Before) {
      vcltest::WriteBytes(c.Store, c.Before);
      ASSERT_EQ(::chown(c.Store.c_str(), OrdinaryUserId, OrdinaryUserId), 0);
      ::chmod(c.Store.c_str(), c.Mode);
    }
    if (c.Before) ::umask(077);
    EXPECT_EQ(WriteMessageAfresh(c.Store, "S", "ByRoot", "1"), "");
    ::umask(022);
    if (!c.Before) ::chmod(c.Store.c_str(), c.Mode);
    EXPECT_EQ(OwnerOf(c.Store), (TOwner{OrdinaryUserId, OrdinaryUserId, c.Mode}));
    for (const std::string& folder : {home + "/.config", home + "/.config/app"}) {
      if (c.Store.starts_with(folder)) {
        EXPECT_EQ(OwnerOf(folder).Uid, OrdinaryUserId) << folder;
      }
    }
    // SQLite's journal, while root holds a write open.
    const std::string journal = InChild([&] {
      sqlite3* db = nullptr;
      sqlite3_open(c.Store.c_str(), &db);
      sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT INTO vals(key, name, fold, type, data) VALUES(0, 'x', 'x', 1, 'x')",
                   nullptr, nullptr, nullptr);
      const TOwner o = OwnerOf(c.Store + "-journal");
      sqlite3_close(db);
      return std::to_string(o.Uid) + ":" + std::to_string(o.Gid) + ":" + std::to_string(o.Mode);
    });
    EXPECT_EQ(journal, std::to_string(OrdinaryUserId) + ":" + std::to_string(OrdinaryUserId) + ":" +
                           std::to_string(c.Mode));
    EXPECT_EQ(WriteMessageAfresh(c.Store, "S", "ByUser", "2", TRunAs::UserAlone), "");
    EXPECT_EQ(ValueReadAfresh(c.Store, "S", "ByRoot", TRunAs::UserAlone), "1");
    EXPECT_EQ(ValueReadAfresh(c.Store, "S", "ByUser"), "2");
  }
}

// ---- Links and names ----

// The name is followed at each opening: a link re-pointed, or a store moved away and another put
// under its name, while a process runs sends that process's next writes where the name then
// stands; the store moved away keeps what was written before.
TEST_F(RegistryFiles, AStoreMovedOrALinkRePointedIsWrittenWhereTheNameThenStands) {
  const std::string first = dir.File("first"), second = dir.File("second"), link = dir.File("link");
  std::filesystem::create_symlink("first", link);
  UseRegistryFile(link);
  ASSERT_EQ(WriteMessage("S", "One", "1"), "");
  std::filesystem::remove(link);
  std::filesystem::create_symlink("second", link);
  ASSERT_EQ(WriteMessage("S", "Two", "2"), "");
  EXPECT_EQ(ValueReadAfresh(first, "S", "One"), "1");
  EXPECT_EQ(ValueReadAfresh(first, "S", "Two"), "(none)");
  EXPECT_EQ(ValueReadAfresh(second, "S", "Two"), "2");
  // The store under the name moved away; another process makes a new one there.
  UseRegistryFile(first);
  ASSERT_EQ(WriteMessage("S", "Three", "3"), "");
  std::filesystem::rename(first, dir.File("moved"));
  EXPECT_EQ(WriteMessageAfresh(first, "S", "Other", "o"), "");
  ASSERT_EQ(WriteMessage("S", "Four", "4"), "");
  Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\"));
  EXPECT_EQ(ini->ReadString("S", "Other", "(none)"), "o");
  EXPECT_EQ(ValueReadAfresh(first, "S", "Four"), "4");
  EXPECT_EQ(ValueReadAfresh(dir.File("moved"), "S", "Three"), "3");
  EXPECT_EQ(ValueReadAfresh(dir.File("moved"), "S", "Four"), "(none)");
}

// A link another user planted in a sticky folder anyone may write in is refused by name, as
// every writer of the pack refuses it, whether it is there when the store is first used or put
// there while the process runs; nothing is made where it points.
TEST_F(RegistryFiles, ALinkPlantedInAStickyFolderIsRefusedByName) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link of another user";
  const std::string shared = dir.File("shared"), guarded = dir.File("guarded");
  ::mkdir(shared.c_str(), 0700);
  ::chmod(shared.c_str(), 01777);
  ::mkdir(guarded.c_str(), 0700);
  const std::string store = shared + "/made.conf", target = guarded + "/made.conf";
  auto plant = [&] {
    std::filesystem::remove(store);
    std::filesystem::create_symlink(target, store);
    ASSERT_EQ(::lchown(store.c_str(), OrdinaryUserId, OrdinaryUserId), 0);
  };
  plant();
  const std::string refused = WriteMessageAfresh(store, "S", "V", "v");
  EXPECT_NE(refused.find(store), std::string::npos) << refused;
  EXPECT_NE(refused.find("belongs to another user in a shared folder"), std::string::npos) << refused;
  EXPECT_NE(ValueReadAfresh(store, "S", "V").find("belongs to another user"), std::string::npos);
  EXPECT_TRUE(vcltest::FolderNames(guarded).empty());
  // Planted while root's process runs on its own store under that name.
  std::filesystem::remove(store);
  UseRegistryFile(store);
  ASSERT_EQ(WriteMessage("S", "Before", "b"), "");
  plant();
  EXPECT_NE(WriteMessage("S", "After", "a").find("belongs to another user"), std::string::npos);
  EXPECT_TRUE(vcltest::FolderNames(guarded).empty());
}

// Another program rewrites a text store in place every few milliseconds while it is carried:
// the reader is told within seconds that it kept changing while it was read (or reads it, in a
// quiet moment), and is never left with a store of no tables.
TEST_F(RegistryFiles, ATextStoreRewrittenInPlaceAgainAndAgainIsRefusedWithinSeconds) {
  const std::string text = "Varnix registry 2\nkey 1 \"S\"\nvalue \"V\" string \"v\"\n";
  vcltest::WriteBytes(file, text);
  const pid_t rewriter = ::fork();
  if (rewriter == 0) {
    for (;;) {
      const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd >= 0 && ::write(fd, text.data(), text.size()) < 0) std::_Exit(1);
      ::close(fd);
      ::usleep(5000);
    }
  }
  // One process reading and writing on: each call answers within seconds, with the value or why not.
  const std::string outcome = vcltest::InChild([&] {
    UseRegistryFile(file);
    std::string wrong;
    for (int round = 0; round < 8 && wrong.empty(); ++round) {
      const bool write = round % 2 == 1;
      const auto start = std::chrono::steady_clock::now();
      std::string result;
      if (write) {
        result = WriteMessage("S", "W", "w");
      } else {
        try {
          vcltest::Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\"));
          result = ini->ReadString("S", "V", "(none)");
        } catch (const Exception& e) {
          result = e.Message();
        }
      }
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(8)) wrong = "too long: " + result;
      if (result != (write ? "" : "v") && result.find("kept changing while it was read") == std::string::npos)
        wrong = result;
    }
    return wrong;
  });
  EXPECT_EQ(outcome, "");
  ::kill(rewriter, SIGKILL);
  ::waitpid(rewriter, nullptr, 0);
}

// A store whose name leaves no room for its journal's ("-journal" after it) is refused with the
// reason before anything is made, again at each write, and reads as empty.
TEST_F(RegistryFiles, AStoreNameWithNoRoomForItsJournalIsRefusedAndNothingIsMade) {
  const std::string store = dir.File("long") + "/" + std::string(250, 'n');
  ::mkdir(dir.File("long").c_str(), 0755);
  for (int write = 0; write < 2; ++write) {
    const std::string message = WriteMessageAfresh(store, "S", "V", "v");
    EXPECT_NE(message.find("the name is too long"), std::string::npos) << message;
    EXPECT_TRUE(vcltest::FolderNames(dir.File("long")).empty());
  }
  EXPECT_EQ(ValueReadAfresh(store, "S", "V"), "(none)");
}

// A store file another user made in a folder others may write in is refused by name to this
// user's reads and writes, as a link there is, and left as it is: a sticky folder anyone may
// write in (a database, or a text store anyone may write), or a folder a group may write where the
// store is not the group's. Its owner still uses it.
TEST_F(RegistryFiles, AnotherUsersStoreInASharedFolderIsRefusedByName) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
  struct TCase {
    const char* Name;
    mode_t FolderMode;
    bool Text;
  };
  const TCase cases[] = {
      {"a database in a sticky folder", 01777, false},
      {"a text store in a sticky folder", 01777, true},
      {"a database in a folder of root's group", 0770, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(dir.path / "shared");
    const std::string shared = dir.File("shared"), store = shared + "/registry";
    ::mkdir(shared.c_str(), 0700);
    ::chmod(shared.c_str(), c.FolderMode);
    if (c.Text) {
      vcltest::WriteBytes(store, "Varnix registry 2\nkey 1 \"S\"\nvalue \"V\" string \"theirs\"\n");
      ::chmod(store.c_str(), 0666);
    } else {
      ASSERT_EQ(WriteMessageAfresh(store, "S", "V", "theirs"), "");
    }
    ASSERT_EQ(::chown(store.c_str(), OrdinaryUserId, OrdinaryUserId), 0);
    const std::string bytes = vcltest::FileBytes(store);
    for (const std::string& message : {ValueReadAfresh(store, "S", "V"), WriteMessageAfresh(store, "S", "Secret", "s")}) {
      EXPECT_NE(message.find(store), std::string::npos) << message;
      EXPECT_NE(message.find("belongs to another user in a shared folder"), std::string::npos) << message;
    }
    EXPECT_TRUE(vcltest::FileBytes(store) == bytes) << "the store was changed";
    if (c.FolderMode & S_ISVTX) {
      EXPECT_EQ(ValueReadAfresh(store, "S", "V", TRunAs::UserAlone), "theirs");
    }
  }
}

// A journal beside the store is rolled back into it by SQLite (a write cut short): one another
// user planted in a sticky folder anyone may write in, or a link planted under the journal's
// name, is refused by name and the store stays as it was.
TEST_F(RegistryFiles, AJournalPlantedInAStickyFolderIsRefusedByName) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a file of another user";
  const std::string shared = dir.File("shared"), store = shared + "/registry", journal = store + "-journal";
  ::mkdir(shared.c_str(), 0700);
  ::chmod(shared.c_str(), 01777);
  ASSERT_EQ(WriteMessageAfresh(store, "S", "V", "root's"), "");
  ::chmod(store.c_str(), 0644);
  struct TCase {
    const char* Name;
    std::function<void()> Plant;
    const char* Why;
  };
  const TCase cases[] = {
      {"a journal of another user",
       [&] {
         vcltest::WriteBytes(journal, std::string(512, '\0'));
         ASSERT_EQ(::chown(journal.c_str(), OrdinaryUserId, OrdinaryUserId), 0);
       },
       "belongs to a user who may not write the store"},
      {"a link under the journal's name",
       [&] {
         std::filesystem::create_symlink(dir.File("elsewhere"), journal);
         ASSERT_EQ(::lchown(journal.c_str(), OrdinaryUserId, OrdinaryUserId), 0);
       },
       "is not a regular file"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string bytes = vcltest::FileBytes(store);
    c.Plant();
    for (const std::string& message : {ValueReadAfresh(store, "S", "V"), WriteMessageAfresh(store, "S", "V", "x")}) {
      EXPECT_NE(message.find(journal), std::string::npos) << message;
      EXPECT_NE(message.find(c.Why), std::string::npos) << message;
    }
    EXPECT_EQ(vcltest::FileBytes(store), bytes);
    EXPECT_FALSE(std::filesystem::exists(dir.File("elsewhere")));
    std::filesystem::remove(journal);
    EXPECT_EQ(ValueReadAfresh(store, "S", "V"), "root's");
  }
}

// A store, or a folder, the user may not write: reads go on, each write is refused naming the
// store and why, and nothing is made or changed.
TEST_F(RegistryFiles, AReadOnlyStoreOrFolderRefusesWritesWithTheReason) {
  if (::geteuid() != 0) GTEST_SKIP() << "the stores are made read-only for an ordinary user";
  struct TCase {
    const char* Name;
    mode_t StoreMode, FolderMode;
    const char* Why;
  };
  const TCase cases[] = {
      {"a read-only store", 0644, 0777, "the store may be read, not written"},
      {"a read-only folder", 0666, 0755, "may not be written, where each write keeps its journal"},
      {"a read-only text store", 0644, 0777, "Permission denied"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(dir.path / "ro");
    const std::string folder = dir.File("ro"), store = folder + "/registry";
    ::mkdir(folder.c_str(), 0755);
    if (std::string(c.Name).find("text") != std::string::npos)
      vcltest::WriteBytes(store, "Varnix registry 2\nkey 1 \"S\"\nvalue \"Old\" string \"old\"\n");
    else
      ASSERT_EQ(WriteMessageAfresh(store, "S", "Old", "old"), "");
    ::chmod(store.c_str(), c.StoreMode);
    ::chmod(folder.c_str(), c.FolderMode);
    const std::string bytes = vcltest::FileBytes(store);
    const std::string refused = WriteMessageAfresh(store, "S", "New", "new", TRunAs::UserAlone);
    EXPECT_NE(refused.find("Cannot write " + store), std::string::npos) << refused;
    EXPECT_NE(refused.find(c.Why), std::string::npos) << refused;
    EXPECT_EQ(ValueReadAfresh(store, "S", "Old", TRunAs::UserAlone), "old");
    EXPECT_EQ(vcltest::FileBytes(store), bytes);
    EXPECT_EQ(vcltest::FolderNames(folder), std::vector<std::string>{"registry"});
  }
}

}  // namespace
