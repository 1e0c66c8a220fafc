#include "SampleDatabase.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "demo/sampledb/SampleData.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/SysUtils.h"

namespace showcase {
using namespace vcl;
namespace fs = std::filesystem;

namespace {

constexpr const char* SampleFileName = "varnix-sample.db";
constexpr uint64_t SampleSeed = 2024;  // the generator's default: the same file as varnix-sampledb
// A file this showcase made or brought up to date carries this version (SQLite's user_version):
// such a file is opened as it is, without reading its tables to see what an upgrade would add.
constexpr Int64 SampleFileVersion = 1;

Int64 FileVersion(TSQLiteDatabase& database) {
  TSQLiteStatement statement(database, "PRAGMA user_version");
  return statement.Step() ? statement.ColumnInt64(0) : 0;
}

void MarkUpToDate(TSQLiteDatabase& database) {
  database.Execute("PRAGMA user_version = " + std::to_string(SampleFileVersion));
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string SampleFileNameFor(long long orders) {
  return orders > 0 ? "varnix-sample-" + std::to_string(orders) + ".db" : SampleFileName;
}

}  // namespace

std::string DefaultSampleDatabasePath(const std::string& fallbackFolder, long long orders) {
  const std::string name = SampleFileNameFor(orders);
  // Relative values are ignored, as the base-directory convention asks.
  const std::string dataHome = EnvironmentValue("XDG_DATA_HOME");
  if (!dataHome.empty() && fs::path(dataHome).is_absolute()) return (fs::path(dataHome) / "varnix" / name).string();
  const std::string home = EnvironmentValue("HOME");
  if (!home.empty() && fs::path(home).is_absolute())
    return (fs::path(home) / ".local" / "share" / "varnix" / name).string();
  return (fs::path(fallbackFolder.empty() ? "." : fallbackFolder) / name).string();
}

bool EnsureSampleDatabase(const std::string& path, long long orders) {
  std::error_code error;
  if (fs::exists(fs::symlink_status(path, error))) return false;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, error);
    if (error) throw EInOutError("Cannot create the folder " + folder.string() + ": " + error.message());
  }
  // A private name per process, so that two showcases starting at once never write one file.
  const std::string partial = path + "." + std::to_string(getpid()) + ".part";
  auto removePartial = Finally([&partial] {
    std::error_code ignored;
    fs::remove(partial, ignored);
  });
  try {
    fs::remove(partial, error);
    TSQLiteDatabase database(partial, omCreate, 0);
    sampledb::WriteSampleDatabase(database, sampledb::SizesFor(orders), SampleSeed);
    MarkUpToDate(database);
  } catch (const std::exception& e) {
    throw EInOutError("Cannot make the sample database " + path + ": " + e.what());
  }
  // A hard link puts the file in place only where there is none: a file that appeared meanwhile
  // (another showcase, or the user) is kept and used.
  if (::link(partial.c_str(), path.c_str()) == 0) return true;
  const int reason = errno;
  if (reason == EEXIST) return false;
  // A file system without hard links: the rename is left with a short race, not a lost file.
  if (reason == EPERM || reason == ENOTSUP || reason == EOPNOTSUPP) {
    if (fs::exists(fs::symlink_status(path, error))) return false;
    fs::rename(partial, path, error);
    if (!error) return true;
    throw EInOutError("Cannot make the sample database " + path + ": " + error.message());
  }
  throw EInOutError("Cannot make the sample database " + path + ": " + std::strerror(reason));
}

bool UpgradeSampleDatabase(const std::string& path) {
  try {
    TSQLiteDatabase database(path, omReadWrite, 0);
    if (FileVersion(database) >= SampleFileVersion) return false;
    const bool tagged = sampledb::AddOrderTags(database);
    const bool summed = sampledb::AddOrderSummaries(database);
    const bool renamed = sampledb::DistinguishCustomerNames(database);
    try {
      MarkUpToDate(database);
    } catch (const EDatabaseError&) {
      // A file the user may only read is checked again at its next opening.
    }
    return tagged || summed || renamed;
  } catch (const std::exception& e) {
    throw EInOutError("Cannot bring the sample database " + path + " up to date: " + e.what());
  }
}

std::string SampleLayoutPath(const std::string& databasePath) {
  return fs::path(databasePath).replace_extension(".layout.ini").string();
}

String SampleConnectionString(const std::string& path) {
  // A quoted value keeps ";" and "=" in the name; the quote must be one the path does not hold.
  for (const char quote : {'"', '\''})
    if (path.find(quote) == std::string::npos) return "Data Source=" + (quote + path + quote) + ";Mode=ReadWrite";
  throw EInOutError("The database path " + path + " holds both kinds of quotes and cannot be opened");
}

}  // namespace showcase
