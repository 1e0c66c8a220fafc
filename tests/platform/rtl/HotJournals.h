// Hot journals made as a writer killed before its commit leaves them, and the value a fresh
// registry reads (or the message it raises): the registry's journal tests plant them.
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/rtl/Registry.h"
#include "tests/platform/rtl/RtlTestSupport.h"
#include "tests/support/Owned.h"

namespace vcltest {

inline void RunSql(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A hot journal that, rolled back into a copy of store, gives S\V the value evil: the pages of a
// copy holding evil, journaled by a writer that died before its commit.
inline std::string HotJournalGiving(const TempDir& dir, const std::string& store, const std::string& evil) {
  std::filesystem::create_directory(dir.path / "forge");
  const std::string copy = dir.File("forge/registry");
  std::filesystem::copy_file(store, copy, std::filesystem::copy_options::overwrite_existing);
  RunSql(copy, ("UPDATE vals SET data = '" + evil + "' WHERE name = 'V'").c_str());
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
  return FileBytes(copy + "-journal");
}

inline std::string ValueOrMessage(const std::string& section, const std::string& ident) {
  try {
    Owned<vcl::TRegistryIniFile> ini(vcl::TRegistryIniFile::Create("\\"));
    return ini->ReadString(section, ident, "(none)");
  } catch (const vcl::Exception& e) {
    return e.Message();
  }
}

}  // namespace vcltest
