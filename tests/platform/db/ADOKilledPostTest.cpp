// A program killed while it posts records: a child process appends records through an ADO table
// and reports each post that returned; it is killed at a random moment. The file then opens whole
// with every reported record, at most the one post in flight besides, and no other change.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/db/ADODataSet.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

constexpr int kPosts = 1000;

// The child: posts records 1..kPosts, writing each number to the pipe once its Post returned.
[[noreturn]] void PostUntilKilled(const String& path, int out) {
  try {
    Owned<TADOConnection> connection(TADOConnection::Create(nullptr));
    connection->SetConnectionString("Data Source=" + path);
    connection->Open();
    Owned<TADOTable> table(TADOTable::Create(nullptr));
    table->SetConnection(connection.get());
    table->SetTableName("items");
    table->Open();
    for (int i = 1; i <= kPosts; ++i) {
      table->Append();
      table->FieldByName("name")->SetAsString("record " + std::to_string(i));
      table->FieldByName("qty")->SetAsInteger(i);
      table->Post();
      if (::write(out, &i, sizeof i) != sizeof i) ::_exit(3);
    }
  } catch (...) {
    ::_exit(2);
  }
  ::_exit(0);
}

struct TStoredRow {
  Int64 Id;
  String Name;
  Int64 Qty;
};

std::vector<TStoredRow> StoredRows(const String& path, String& integrity) {
  Owned<TADOConnection> connection(TADOConnection::Create(nullptr));
  connection->SetConnectionString("Data Source=" + path);
  connection->Open();
  TSQLiteStatement check(connection->Database(), "PRAGMA integrity_check");
  integrity = check.Step() ? String(check.ColumnText(0)) : String();
  check.Finalize();
  std::vector<TStoredRow> rows;
  TSQLiteStatement select(connection->Database(), "SELECT id, name, qty FROM items ORDER BY id");
  while (select.Step()) rows.push_back({select.ColumnInt64(0), String(select.ColumnText(1)), select.ColumnInt64(2)});
  return rows;
}

TEST(ADOKilledPost, TheFileKeepsEveryReturnedPostAndNothingElse) {
  std::mt19937 random(20261215);
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // A killed process leaves its writes in the system's cache, so a memory file system shows the
    // same as a disk, without the disk's wait at each commit.
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/vnx-killed-XXXXXX" : "/tmp/vnx-killed-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const String path = (folder / "items.db").string();
    {
      Owned<TADOConnection> maker(TADOConnection::Create(nullptr));
      maker->SetConnectionString("Data Source=" + path + ";Mode=Create");
      maker->Open();
      maker->Database().Execute(
          "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT NOT NULL, qty INT);"
          "INSERT INTO items (name, qty) VALUES ('kept', 0)");
    }
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      PostUntilKilled(path, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);

    // Killed after a random number of returned posts, a random moment into the next one.
    const int killAfter = std::uniform_int_distribution<int>(0, kPosts - 1)(random);
    const int delayMicros = std::uniform_int_distribution<int>(0, 3000)(random);
    int returned = 0, number = 0;
    while (returned < killAfter && ::read(pipeEnds[0], &number, sizeof number) == sizeof number) returned = number;
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(pipeEnds[0], &number, sizeof number) == sizeof number) returned = number;
    ::close(pipeEnds[0]);
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0) << "the child failed before it was killed";
    }

    String integrity;
    const std::vector<TStoredRow> rows = StoredRows(path, integrity);
    EXPECT_EQ(integrity, "ok");
    // The first record, then records 1..n in order, where n is the last returned post or the one after it.
    ASSERT_GE(rows.size(), static_cast<size_t>(returned) + 1);
    ASSERT_LE(rows.size(), static_cast<size_t>(returned) + 2);
    EXPECT_EQ(rows[0].Name, "kept");
    EXPECT_EQ(rows[0].Qty, 0);
    for (size_t i = 1; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].Id, static_cast<Int64>(i) + 1);
      EXPECT_EQ(rows[i].Name, "record " + std::to_string(i));
      EXPECT_EQ(rows[i].Qty, static_cast<Int64>(i));
    }
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
