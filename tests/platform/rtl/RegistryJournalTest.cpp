// The journal SQLite rolls back into a store: judged on the file SQLite opens, so that a hot
// journal another user links in after the registry looked beside the store, and before a
// statement takes its lock, is refused and never written into the store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/rtl/Registry.h"
#include "platform/rtl/RegistryStoreImpl.h"
#include "tests/platform/rtl/RegistryTestSupport.h"
#include "tests/platform/rtl/RtlTestSupport.h"

using namespace vcl;
using vcltest::OrdinaryUserId;
using vcltest::ValueReadAfresh;
using vcltest::WriteMessageAfresh;

namespace {

void Run(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A hot journal that, rolled back into a copy of store, gives S\V the value evil: the pages of a
// copy holding evil, journaled by a writer that died before its commit.
std::string HotJournalGiving(const vcltest::TempDir& dir, const std::string& store, const std::string& evil) {
  std::filesystem::create_directory(dir.path / "forge");
  const std::string copy = dir.File("forge/registry");
  std::filesystem::copy_file(store, copy, std::filesystem::copy_options::overwrite_existing);
  Run(copy, ("UPDATE vals SET data = '" + evil + "' WHERE name = 'V'").c_str());
  const pid_t writer = ::fork();
  if (writer == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(copy.c_str(), &db);
    // Unsynced, the journal's header is whole at once: hot as soon as the page is journaled.
    sqlite3_exec(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = OFF; BEGIN; UPDATE vals SET data = 'x'",
                 nullptr, nullptr, nullptr);
    std::_Exit(0);
  }
  ::waitpid(writer, nullptr, 0);
  return vcltest::FileBytes(copy + "-journal");
}

std::string ValueOrMessage(const std::string& section, const std::string& ident) {
  try {
    vcltest::Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\"));
    return ini->ReadString(section, ident, "(none)");
  } catch (const Exception& e) {
    return e.Message();
  }
}

struct RegistryJournal : ::testing::Test {
  vcltest::TempDir dir;
  const std::string shared = dir.File("shared"), store = shared + "/registry", journal = store + "-journal";
  RegistryJournal() {
    ::chmod(dir.path.c_str(), 0755);
    ::mkdir(shared.c_str(), 0700);
    ::chmod(shared.c_str(), 01777);
  }
  ~RegistryJournal() override {
    registry::SetJournalLookHook(nullptr);
    UseMemoryRegistry();
  }
};

// Root's store in a sticky folder anyone may write in: a hot journal planted the moment SQLite
// looks for one (after the registry looked by name) is refused with the reason when another user
// made it or it has other names; the store keeps root's value, whether the journal comes before
// the first statement or while the process has used the store a while.
TEST_F(RegistryJournal, AHotJournalPlantedAfterTheLookIsNeverRolledBack) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a file of another user";
  ASSERT_EQ(WriteMessageAfresh(store, "S", "V", "root's"), "");
  ::chmod(store.c_str(), 0644);
  const std::string hot = HotJournalGiving(dir, store, "EVIL-race");
  {
    // The journal is one SQLite rolls back where nothing judges it.
    std::filesystem::create_directory(dir.path / "check");
    std::filesystem::copy_file(store, dir.File("check/registry"));
    vcltest::WriteBytes(dir.File("check/registry-journal"), hot);
    ASSERT_EQ(ValueReadAfresh(dir.File("check/registry"), "S", "V"), "EVIL-race");
  }
  struct TCase {
    const char* Name;
    bool UsedBefore;   // the process read the store before the journal came
    uid_t Owner;       // of the journal
    bool SecondName;   // the journal has a hard link
    const char* Why;
  };
  const TCase cases[] = {
      {"another user's, before the first statement", false, OrdinaryUserId, false,
       "belongs to a user who may not write the store"},
      {"another user's, while the store is in use", true, OrdinaryUserId, false,
       "belongs to a user who may not write the store"},
      {"root's own with a second name", true, 0, true, "has other names (hard links)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string bytes = vcltest::FileBytes(store);
    UseRegistryFile(store);
    if (c.UsedBefore) {
      ASSERT_EQ(ValueOrMessage("S", "V"), "root's");
    }
    bool planted = false;
    registry::SetJournalLookHook([&](const String& name) {
      if (planted || name != journal) return;
      planted = true;
      vcltest::WriteBytes(journal, hot);
      const bool given = c.Owner == 0 || ::chown(journal.c_str(), c.Owner, c.Owner) == 0;
      const bool linked = !c.SecondName || ::link(journal.c_str(), dir.File("second").c_str()) == 0;
      EXPECT_TRUE(given && linked);
    });
    const std::string message = ValueOrMessage("S", "V");
    registry::SetJournalLookHook(nullptr);
    EXPECT_TRUE(planted);
    EXPECT_NE(message.find(journal), std::string::npos) << message;
    EXPECT_NE(message.find(c.Why), std::string::npos) << message;
    EXPECT_TRUE(vcltest::FileBytes(store) == bytes) << "the store was written";
    UseMemoryRegistry();
    std::filesystem::remove(journal);
    std::filesystem::remove(dir.File("second"));
    EXPECT_EQ(ValueReadAfresh(store, "S", "V"), "root's");
  }
}

}  // namespace
