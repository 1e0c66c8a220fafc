// The registry store as its users rely on it: a value is stored when its write returns, however
// the writing process ends afterwards; processes sharing one store keep each other's values; a
// write that fails keeps its value waiting through further failures until a write succeeds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/rtl/Registry.h"
#include "platform/rtl/StringList.h"
#include "tests/platform/rtl/RtlTestSupport.h"
#include "tests/support/Owned.h"
#include "tests/support/SaveFaults.h"

using namespace vcl;
using vcltest::Owned;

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
      toChild.Tell();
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

// A write that fails raises naming the store and keeps the old file; its value waits here
// through every later failure (closing the key, writing the store, choosing another store and
// back) and the first write that succeeds stores it.
TEST_F(RegistryStore, AFailedWriteKeepsItsValueWaitingThroughFailuresUntilAWriteSucceeds) {
  for (const auto& fault : vcltest::SaveFaults()) {
    SCOPED_TRACE(fault->Kind());
    const String store = fault->Path("registry");
    const std::string old = "Varnix registry 2\nkey 1 \"Values\"\nvalue \"Old\" string \"old\"\n";
    vcltest::WriteBytes(store, old);
    UseRegistryFile(store);
    Owned<TRegistry> reg(TRegistry::Create());
    ASSERT_TRUE(reg->OpenKey("\\Values", false));
    const String big(1000, 'x');
    std::string message = vcltest::FailedSaveMessage(*fault, [&] { reg->WriteString("Waiting", big); });
    EXPECT_NE(message.find(store), std::string::npos) << message;
    EXPECT_EQ(reg->ReadString("Waiting"), big);
    fault->Arm();
    EXPECT_THROW(reg->CloseKey(), ERegistryException);
    EXPECT_THROW(FlushRegistry(), ERegistryException);
    {
      Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\"));
      EXPECT_THROW(ini->UpdateFile(), ERegistryException);
    }
    EXPECT_NO_THROW(UseMemoryRegistry()) << "choosing another store raised the old failure";
    UseRegistryFile(store);
    fault->Disarm();
    EXPECT_EQ(vcltest::FileBytes(store), old);
    EXPECT_EQ(vcltest::FolderNames(fault->Folder()), std::vector<std::string>{"registry"});
    ASSERT_TRUE(reg->OpenKey("\\Values", false));
    EXPECT_EQ(reg->ReadString("Waiting"), big);
    reg->WriteString("After", "yes");
    ReadAgain(store);
    ASSERT_TRUE(reg->OpenKey("\\Values", false));
    EXPECT_EQ(reg->ReadString("Old"), "old");
    EXPECT_EQ(reg->ReadString("Waiting"), big);
    EXPECT_EQ(reg->ReadString("After"), "yes");
    reg->CloseKey();
    UseMemoryRegistry();
  }
}

// The store file is written whole by UpdateFile and FlushRegistry, in the format every reader of
// it reads, and the journal beside it is gone; a journal cut short by a failed write loses only
// the line cut.
TEST_F(RegistryStore, UpdatingWritesTheWholeStoreAndACutLineIsPassedOver) {
  {
    Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\Ini"));
    ini->WriteString("S", "A", "a");
    ini->WriteInteger("S", "B", 2);
    ini->UpdateFile();
  }
  EXPECT_EQ(vcltest::FileBytes(file),
            "Varnix registry 2\nkey 1 \"Kept\"\nvalue \"Old\" string \"old\"\nkey 1 \"Ini\"\nkey 2 \"S\"\n"
            "value \"A\" string \"a\"\nvalue \"B\" integer 2\n");
  EXPECT_EQ(vcltest::FolderNames(dir.path.string()), std::vector<std::string>{"registry"});
  vcltest::WriteBytes(file + ".journal",
                      "Varnix registry journal 1\nset \"Ini\\\\S\" \"C\" string \"c\" .\nset \"Ini\\\\S\" \"D\" str");
  ReadAgain(file);
  {
    Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\Ini"));
    EXPECT_EQ(ini->ReadString("S", "C", ""), "c");
    EXPECT_FALSE(ini->ValueExists("S", "D"));
    ini->WriteString("S", "E", "e");
  }
  ReadAgain(file);
  Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\Ini"));
  EXPECT_EQ(ini->ReadString("S", "C", ""), "c");
  EXPECT_FALSE(ini->ValueExists("S", "D"));
  EXPECT_EQ(ini->ReadString("S", "E", ""), "e");
}

// A store file that names one value twice (by hand, in another case) holds it once, in its
// first place with its last value, whether it is looked up, listed or written again.
TEST_F(RegistryStore, AValueNamedTwiceInTheFileIsOneValue) {
  vcltest::WriteBytes(file, "Varnix registry 2\nkey 1 \"S\"\nvalue \"A\" string \"1\"\nvalue \"B\" string \"2\"\n"
                            "value \"a\" string \"3\"\n");
  for (const bool lookUpFirst : {false, true}) {
    ReadAgain(file);
    Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\"));
    if (lookUpFirst) {
      EXPECT_EQ(ini->ReadString("S", "A", ""), "3");
    }
    Owned<TStringList> lines(TStringList::Create());
    ini->ReadSectionValues("S", lines.get());
    ASSERT_EQ(lines->Count(), 2);
    EXPECT_EQ(lines->Strings(0), "a=3");
    EXPECT_EQ(lines->Strings(1), "B=2");
  }
  FlushRegistry();
  ReadAgain(file);
  Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\"));
  ini->WriteString("S", "C", "4");
  ini->UpdateFile();
  EXPECT_EQ(vcltest::FileBytes(file),
            "Varnix registry 2\nkey 1 \"S\"\nvalue \"a\" string \"3\"\nvalue \"B\" string \"2\"\n"
            "value \"C\" string \"4\"\n");
}

}  // namespace
