// The registry store as its users rely on it: a value is stored when its write returns, however
// the writing process ends afterwards; processes (of one user or two) sharing one store keep each
// other's values; a write that fails raises naming the store and changes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/rtl/Registry.h"
#include "platform/rtl/StringList.h"
#include "tests/platform/rtl/RegistryTestSupport.h"
#include "tests/platform/rtl/RtlTestSupport.h"
#include "tests/platform/rtl/SaveTargets.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/Owned.h"
#include "tests/support/SaveFaults.h"

using namespace vcl;
using vcltest::Owned;
using vcltest::TRunAs;
using vcltest::ValueReadAfresh;
using vcltest::WriteMessage;

namespace {

struct RegistryStore : ::testing::Test {
  vcltest::TempDir dir;
  const String file = dir.File("registry");
  RegistryStore() {
    vcltest::WriteBytes(file, "Varnix registry 2\nkey 1 \"Kept\"\nvalue \"Old\" string \"old\"\n");
    UseRegistryFile(file);
  }
  ~RegistryStore() override { UseMemoryRegistry(); }
  // The store read afresh from its files, as another process reads it.
  static void ReadAgain(const String& file) {
    UseMemoryRegistry();
    UseRegistryFile(file);
  }
};

// A pipe a child process tells its parent through, one byte a step.
class TSteps {
 public:
  TSteps() {
    if (::pipe(FEnds) != 0) std::abort();
  }
  ~TSteps() {
    ::close(FEnds[0]);
    ::close(FEnds[1]);
  }
  void Tell() const {
    if (::write(FEnds[1], "s", 1) != 1) std::abort();
  }
  // False when the other end has nothing more to tell (it ended).
  bool Await() const {
    char c;
    return ::read(FEnds[0], &c, 1) == 1;
  }
  void KeepReadEnd() { ::close(FEnds[1]); FEnds[1] = -1; }
  void KeepWriteEnd() { ::close(FEnds[0]); FEnds[0] = -1; }

 private:
  int FEnds[2] = {-1, -1};
};

struct TProcessEnd {
  const char* Name;
  int Signal;                       // sent by the parent once every value is written, or 0
  std::function<void()> EndItself;  // how the child ends itself otherwise
};

const TProcessEnd ProcessEnds[] = {
    {"kill -9", SIGKILL, nullptr},
    {"SIGTERM", SIGTERM, nullptr},
    {"SIGINT", SIGINT, nullptr},
    {"SIGHUP", SIGHUP, nullptr},
    {"abort", 0, [] { std::abort(); }},
    {"quick_exit", 0, [] { std::quick_exit(0); }},
    {"an uncaught exception", 0, [] { std::thread([] { throw std::runtime_error("uncaught"); }).join(); }},
    {"a normal end, nothing freed", 0, [] { std::exit(0); }},
};

constexpr int ValuesWritten = 200;

// Every value is stored when its write returns: a child writes through the ini file and under
// an open key of a TRegistry, neither freed nor updated nor closed, and ends (or is ended) right
// after its last write returns.
TEST_F(RegistryStore, EachValueIsStoredWhenItsWriteReturnsHoweverTheProcessEnds) {
  for (const TProcessEnd& end : ProcessEnds) {
    SCOPED_TRACE(end.Name);
    const String section = String("Run ") + end.Name;
    TSteps steps;
    const pid_t child = ::fork();
    if (child == 0) {
      steps.KeepWriteEnd();
      // A run under nohup ignores SIGINT and SIGHUP, and a child inherits that: the ends it is
      // sent must be the ones a program has by default.
      for (const int signal : {SIGINT, SIGHUP, SIGTERM}) ::signal(signal, SIG_DFL);
      // Never freed: nothing but the writes themselves stores the values.
      static auto* ini = TRegistryIniFile::Create("\\Ini");
      static auto* reg = TRegistry::Create();
      reg->OpenKey("\\Keys\\" + section, true);
      for (int i = 0; i < ValuesWritten; ++i) {
        if (i % 2 == 0)
          ini->WriteInteger(section, "V" + std::to_string(i), i);
        else
          reg->WriteInteger("V" + std::to_string(i), i);
        steps.Tell();
      }
      if (end.EndItself) end.EndItself();
      for (;;) ::pause();
    }
    steps.KeepReadEnd();
    int told = 0;
    while (told < ValuesWritten && steps.Await()) ++told;
    if (end.Signal) ::kill(child, end.Signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(told, ValuesWritten);
    ReadAgain(file);
    Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\Ini"));
    Owned<TRegistry> reg(TRegistry::Create());
    ASSERT_TRUE(reg->OpenKey("\\Keys\\" + section, false));
    int stored = 0;
    for (int i = 0; i < ValuesWritten; ++i) {
      const String name = "V" + std::to_string(i);
      if (i % 2 == 0)
        stored += ini->ReadInteger(section, name, -1) == i;
      else
        stored += reg->ValueExists(name) && reg->ReadInteger(name) == i;
    }
    EXPECT_EQ(stored, ValuesWritten);
    EXPECT_EQ(ini->ReadString("Kept", "Old", ""), "") << "the ini file's key is \\Ini";
    ASSERT_TRUE(reg->OpenKey("\\Kept", false));
    EXPECT_EQ(reg->ReadString("Old"), "old");
  }
}

// Two processes take turns writing to one store, into sections of their own and into one they
// share, and each folds the store into its file once on the way: both see the other's values as
// soon as they are written, and in the end the store holds all of them.
TEST_F(RegistryStore, TwoProcessesWritingInTurnKeepEachOthersValues) {
  constexpr int Rounds = 60;
  TSteps toParent, toChild;
  const pid_t child = ::fork();
  if (child == 0) {
    toParent.KeepWriteEnd();
    toChild.KeepReadEnd();
    int seen = 0;
    {
      Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\Turns"));
      for (int i = 0; i < Rounds; ++i) {
        if (i > 0 && !toChild.Await()) std::_Exit(2);
        if (i > 0) seen += ini->ReadInteger("Parent", "P" + std::to_string(i - 1), -1) == i - 1;
        ini->WriteInteger("Child", "C" + std::to_string(i), i);
        ini->WriteInteger("Shared", "C" + std::to_string(i), i);
        if (i == Rounds / 3) FlushRegistry();
        toParent.Tell();
      }
    }
    std::_Exit(seen == Rounds - 1 ? 0 : 1);
  }
  toParent.KeepReadEnd();
  toChild.KeepWriteEnd();
  int seen = 0;
  {
    Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\Turns"));
    for (int i = 0; i < Rounds; ++i) {
      ASSERT_TRUE(toParent.Await()) << "the child ended at round " << i;
      seen += ini->ReadInteger("Child", "C" + std::to_string(i), -1) == i;
      ini->WriteInteger("Parent", "P" + std::to_string(i), i);
      ini->WriteInteger("Shared", "P" + std::to_string(i), i);
      if (i == Rounds / 2) ini->UpdateFile();
      if (i + 1 < Rounds) toChild.Tell();  // the child takes no turn after its last
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child missed the parent's values";
  EXPECT_EQ(seen, Rounds);
  ReadAgain(file);
  Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\Turns"));
  int stored = 0;
  for (int i = 0; i < Rounds; ++i)
    stored += (ini->ReadInteger("Child", "C" + std::to_string(i), -1) == i) +
              (ini->ReadInteger("Parent", "P" + std::to_string(i), -1) == i) +
              (ini->ReadInteger("Shared", "C" + std::to_string(i), -1) == i) +
              (ini->ReadInteger("Shared", "P" + std::to_string(i), -1) == i);
  EXPECT_EQ(stored, 4 * Rounds);
}

// A write that fails (the file size limit, a full disk) raises naming the store and changes
// nothing: the values before it stay, nothing is left beside the store, and the next write goes
// through.
TEST_F(RegistryStore, AFailedWriteRaisesNamingTheStoreAndChangesNothing) {
  for (const auto& fault : vcltest::SaveFaults()) {
    SCOPED_TRACE(fault->Kind());
    const String store = fault->Path("registry");
    UseRegistryFile(store);
    Owned<TRegistry> reg(TRegistry::Create());
    ASSERT_TRUE(reg->OpenKey("\\Values", true));
    reg->WriteString("Old", "old");
    const String big(100000, 'x');
    const std::string message = vcltest::FailedSaveMessage(*fault, [&] { reg->WriteString("Failed", big); });
    EXPECT_NE(message.find(store), std::string::npos) << message;
    EXPECT_NE(message.find(std::string(fault->Kind()) == "the file size limit" ? "the file size limit" : "disk is full"),
              std::string::npos)
        << message;
    EXPECT_FALSE(reg->ValueExists("Failed"));
    EXPECT_EQ(vcltest::FolderNames(fault->Folder()), std::vector<std::string>{"registry"});
    reg->WriteString("After", "yes");
    reg->CloseKey();
    UseMemoryRegistry();
    EXPECT_EQ(ValueReadAfresh(store, "Values", "Old"), "old");
    EXPECT_EQ(ValueReadAfresh(store, "Values", "Failed"), "(none)");
    EXPECT_EQ(ValueReadAfresh(store, "Values", "After"), "yes");
  }
}

// One store used by its name in one process and through a symbolic link (to it, or to its
// folder) in another: each sees the other's values, and nothing is left beside the store.
TEST_F(RegistryStore, OneStoreByItsNameAndThroughALinkKeepsBothProcessesValues) {
  const String linkedFolder = dir.File("linked");
  std::filesystem::create_directory_symlink(dir.path, linkedFolder);
  std::filesystem::create_symlink("registry", dir.File("link"));
  for (const String& other : {dir.File("link"), linkedFolder + "/registry"}) {
    SCOPED_TRACE(other);
    constexpr int Rounds = 6;
    TSteps toParent, toChild;
    const pid_t child = ::fork();
    if (child == 0) {
      toParent.KeepWriteEnd();
      toChild.KeepReadEnd();
      UseRegistryFile(other);
      for (int i = 0; i < Rounds; ++i) {
        if (!toChild.Await()) std::_Exit(2);
        if (!WriteMessage("Child", "C" + std::to_string(i), "c").empty()) std::_Exit(3);
        toParent.Tell();
      }
      std::_Exit(0);
    }
    toParent.KeepReadEnd();
    toChild.KeepWriteEnd();
    ReadAgain(file);
    for (int i = 0; i < Rounds; ++i) {
      EXPECT_EQ(WriteMessage("Parent", "P" + std::to_string(i), "p"), "");
      toChild.Tell();
      ASSERT_TRUE(toParent.Await());
    }
    ::waitpid(child, nullptr, 0);
    for (int i = 0; i < Rounds; ++i) {
      EXPECT_EQ(ValueReadAfresh(file, "Parent", "P" + std::to_string(i)), "p") << i;
      EXPECT_EQ(ValueReadAfresh(file, "Child", "C" + std::to_string(i)), "c") << i;
    }
    EXPECT_EQ(vcltest::FolderNames(dir.path.string()).size(), 3u);
    UseMemoryRegistry();
  }
}

// Processes of two users write one store at once, each its own values and one value they share:
// every value whose write returned is there, and the shared one holds the last write of it.
TEST_F(RegistryStore, TwoUsersWritingAtOnceKeepEveryValue) {
  // The other user is of root's group.
  const vcltest::TKnownMembers known({{vcltest::OrdinaryUserId, vcltest::OrdinaryUserId, {0}}});
  constexpr int Writes = 150;
  ASSERT_EQ(WriteMessage("S", "Made", "by root"), "");
  ::chmod(file.c_str(), 0660);
  ::chmod(dir.path.c_str(), 0770);
  std::vector<pid_t> children;
  for (int w = 0; w < 4; ++w) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (w % 2 == 1 && ::geteuid() == 0 &&
          ::setresuid(vcltest::OrdinaryUserId, vcltest::OrdinaryUserId, vcltest::OrdinaryUserId) != 0)
        std::_Exit(5);
      UseRegistryFile(file);
      for (int i = 0; i < Writes; ++i) {
        if (!WriteMessage("W" + std::to_string(w), "V" + std::to_string(i), std::to_string(i)).empty()) std::_Exit(3);
        if (!WriteMessage("Shared", "Last", std::to_string(w) + ":" + std::to_string(i)).empty()) std::_Exit(4);
      }
      std::_Exit(0);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed: " << status;
  }
  const std::string counted = vcltest::InChild([&] {
    UseRegistryFile(file);
    Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\"));
    int stored = 0;
    for (int w = 0; w < 4; ++w)
      for (int i = 0; i < Writes; ++i)
        stored += ini->ReadInteger("W" + std::to_string(w), "V" + std::to_string(i), -1) == i;
    return std::to_string(stored) + " " + std::string(ini->ReadString("Shared", "Last", ""));
  });
  EXPECT_EQ(counted.substr(0, counted.find(' ')), std::to_string(4 * Writes)) << counted;
  EXPECT_NE(counted.find(":" + std::to_string(Writes - 1)), std::string::npos) << counted;
}

// Writers at once, of two users sharing the store through its group, each killed (SIGKILL) at a
// moment of its own, many of them inside a transaction: a fresh process reads, for every value,
// the last write of it that returned or a later one, and the store reads whole.
TEST_F(RegistryStore, WritersKilledAtRandomMomentsKeepEveryValueWhoseWriteReturned) {
  // The other user is of root's group.
  const vcltest::TKnownMembers known({{vcltest::OrdinaryUserId, vcltest::OrdinaryUserId, {0}}});
  constexpr int Writers = 6, Idents = 4, Rounds = 2;
  const String padding(20000, 'p');
  std::srand(static_cast<unsigned>(::getpid()));
  std::map<std::pair<int, int>, int> acknowledged;  // writer, ident: the last write that returned
  ASSERT_EQ(WriteMessage("S", "Made", "by root"), "");
  ::chmod(file.c_str(), 0660);
  ::chmod(dir.path.c_str(), 0770);
  for (int round = 0; round < Rounds; ++round) {
    std::vector<std::pair<pid_t, int>> children;  // the child, the read end of its acknowledgements
    for (int w = 0; w < Writers; ++w) {
      int ends[2];
      ASSERT_EQ(::pipe(ends), 0);
      const pid_t child = ::fork();
      if (child == 0) {
        ::close(ends[0]);
        // Half the writers another user, whom the store's group lets write it.
        if (w % 2 == 1 && ::geteuid() == 0 &&
            ::setresuid(vcltest::OrdinaryUserId, vcltest::OrdinaryUserId, vcltest::OrdinaryUserId) != 0)
          std::_Exit(5);
        UseMemoryRegistry();
        UseRegistryFile(file);
        for (int i = round * 100000;; ++i) {
          const String value = std::to_string(i) + ":" + padding;
          if (!WriteMessage("W" + std::to_string(w), "V" + std::to_string(i % Idents), value).empty()) continue;
          if (::write(ends[1], &i, sizeof i) != sizeof i) std::_Exit(1);
        }
      }
      ::close(ends[1]);
      children.emplace_back(child, ends[0]);
    }
    for (auto& [child, ackEnd] : children) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20 + std::rand() % 200));
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    for (int w = 0; w < Writers; ++w) {
      for (int i; ::read(children[static_cast<size_t>(w)].second, &i, sizeof i) == sizeof i;)
        acknowledged[{w, i % Idents}] = i;
      ::close(children[static_cast<size_t>(w)].second);
    }
    for (const auto& [key, last] : acknowledged) {
      const std::string read = ValueReadAfresh(file, "W" + std::to_string(key.first), "V" + std::to_string(key.second));
      EXPECT_GE(std::atoi(read.c_str()), last) << "round " << round << ", writer " << key.first << ": "
                                               << read.substr(0, 80);
    }
    EXPECT_EQ(ValueReadAfresh(file, "S", "Made"), "by root");
  }
  EXPECT_GT(acknowledged.size(), 0u);
}

}  // namespace
