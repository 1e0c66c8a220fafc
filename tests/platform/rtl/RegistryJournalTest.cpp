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
