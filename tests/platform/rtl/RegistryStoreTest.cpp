// The registry store as its users rely on it: a value is stored when its write returns, however
// the writing process ends afterwards; processes sharing one store keep each other's values; a
// write that fails keeps its value waiting through further failures until a write succeeds.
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
#include "tests/platform/rtl/RtlTestSupport.h"
#include "tests/platform/rtl/SaveTargets.h"
#include "tests/support/OrdinaryUser.h"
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

// ---- The journal over the store's life ----

// The value of a section of the ini file on the store, read by a fresh process; "(error: ...)"
// when the store cannot be read.
std::string ValueReadAfresh(const String& file, const String& section, const String& ident) {
  int ends[2];
  if (::pipe(ends) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    std::string text;
    try {
      UseRegistryFile(file);
      Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\"));
      text = ini->ReadString(section, ident, "(none)");
    } catch (const Exception& e) {
      text = "(error: " + e.Message() + ")";
    }
    [[maybe_unused]] const ssize_t n = ::write(ends[1], text.data(), text.size());
    std::_Exit(0);
  }
  ::close(ends[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(ends[0]);
  ::waitpid(child, nullptr, 0);
  return text;
}

void WriteValue(const String& section, const String& ident, const String& value) {
  Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\"));
  ini->WriteString(section, ident, value);
}

std::string WriteMessage(const String& section, const String& ident, const String& value) {
  try {
    WriteValue(section, ident, value);
  } catch (const Exception& e) {
    return e.Message();
  }
  return std::string();
}

// A store another program replaced (a restore renamed into place, a sync tool rewriting it) under
// a process's open journal is read by that process's next write and fold: the replacement's
// values stay, and what the process writes afterwards is added to them.
TEST_F(RegistryStore, AStoreReplacedUnderAnOpenJournalIsReadAgainNotWrittenOver) {
  struct TReplacement {
    const char* Name;
    bool ByRename;
  };
  for (const TReplacement& how : {TReplacement{"renamed into place", true}, TReplacement{"rewritten", false}}) {
    SCOPED_TRACE(how.Name);
    ReadAgain(file);
    WriteValue("S", "Before", "1");
    WriteValue("S", "Removed", "x");
    const std::string restored = "Varnix registry 2\nkey 1 \"Restored\"\nvalue \"R\" string \"r\"\n";
    if (how.ByRename) {
      vcltest::WriteBytes(file + ".restore", restored);
      ASSERT_EQ(::rename((file + ".restore").c_str(), file.c_str()), 0);
    } else {
      vcltest::WriteBytes(file, restored);
    }
    // The journal of the store replaced is set aside by the first write, which says so.
    EXPECT_NE(WriteMessage("S", "After", "2").find("set aside as " + file + ".journal.replaced"), std::string::npos);
    WriteValue("S", "After", "2");
    FlushRegistry();
    EXPECT_EQ(ValueReadAfresh(file, "Restored", "R"), "r");
    EXPECT_EQ(ValueReadAfresh(file, "S", "After"), "2");
    EXPECT_EQ(vcltest::FolderNames(dir.path.string()),
              (std::vector<std::string>{"registry.journal.replaced", "registry"}));
    std::filesystem::remove(file + ".journal.replaced");
  }
}

// One store used by its name in one process and through a symbolic link (to it, or to its
// folder) in another has one journal and one lock: each keeps the other's values through folds.
TEST_F(RegistryStore, OneStoreByItsNameAndThroughALinkKeepsBothProcessesValues) {
  const String linkedFolder = dir.File("linked");
  std::filesystem::create_directory_symlink(dir.path, linkedFolder);
  for (const String& other : {dir.File("link"), linkedFolder + "/registry"}) {
    SCOPED_TRACE(other);
    if (other == dir.File("link")) std::filesystem::create_symlink("registry", other);
    constexpr int Rounds = 6;
    TSteps toParent, toChild;
    const pid_t child = ::fork();
    if (child == 0) {
      toParent.KeepWriteEnd();
      toChild.KeepReadEnd();
      UseMemoryRegistry();
      UseRegistryFile(other);
      for (int i = 0; i < Rounds; ++i) {
        if (!toChild.Await()) std::_Exit(2);
        WriteValue("Child", "C" + std::to_string(i), "c");
        FlushRegistry();
        toParent.Tell();
      }
      std::_Exit(0);
    }
    toParent.KeepReadEnd();
    toChild.KeepWriteEnd();
    ReadAgain(file);
    for (int i = 0; i < Rounds; ++i) {
      WriteValue("Parent", "P" + std::to_string(i), "p");
      toChild.Tell();
      ASSERT_TRUE(toParent.Await());
      FlushRegistry();
    }
    ::waitpid(child, nullptr, 0);
    for (int i = 0; i < Rounds; ++i) {
      EXPECT_EQ(ValueReadAfresh(file, "Parent", "P" + std::to_string(i)), "p") << i;
      EXPECT_EQ(ValueReadAfresh(file, "Child", "C" + std::to_string(i)), "c") << i;
    }
    std::vector<std::string> names = vcltest::FolderNames(dir.path.string());
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with(".journal"); }),
              0);
    UseMemoryRegistry();
  }
}

namespace {

struct TJournalOwner {
  uid_t Uid;
  gid_t Gid;
  mode_t Mode;
};

TJournalOwner JournalOwnerOf(const String& file) {
  struct stat st {};
  if (::stat((file + ".journal").c_str(), &st) != 0) return {~0u, ~0u, 0};
  return {st.st_uid, st.st_gid, st.st_mode & 07777};
}

}  // namespace

// The journal is made with the store's owner, group and mode, whoever writes first: root writing
// into a user's store leaves the user able to read and write it; a user whom the store's group
// lets write still may after its owner wrote.
TEST_F(RegistryStore, TheJournalTakesTheStoresOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a store of another user";
  const uid_t user = vcltest::OrdinaryUserId;
  ::chmod(dir.path.c_str(), 0777);
  struct TCase {
    const char* Name;
    uid_t StoreOwner;
    gid_t StoreGroup;
    mode_t Mode;
  };
  for (const TCase& c : {TCase{"root writes into a user's store", user, static_cast<gid_t>(user), 0600},
                         TCase{"root writes into a store its group shares", user, 0, 0660}}) {
    SCOPED_TRACE(c.Name);
    UseMemoryRegistry();
    std::filesystem::remove(file + ".journal");
    vcltest::WriteBytes(file, "Varnix registry 2\nkey 1 \"Kept\"\nvalue \"Old\" string \"old\"\n");
    ASSERT_EQ(::chown(file.c_str(), c.StoreOwner, c.StoreGroup), 0);
    ::chmod(file.c_str(), c.Mode);
    UseRegistryFile(file);
    WriteValue("S", "ByRoot", "1");
    const TJournalOwner journal = JournalOwnerOf(file);
    EXPECT_EQ(journal.Uid, c.StoreOwner);
    EXPECT_EQ(journal.Gid, c.StoreGroup);
    EXPECT_EQ(journal.Mode, c.Mode);
    UseMemoryRegistry();
    {
      vcltest::TOrdinaryUser ordinary;  // the store's owner, with root's group
      ASSERT_TRUE(ordinary.Holds());
      UseRegistryFile(file);
      EXPECT_EQ(WriteMessage("S", "ByUser", "2"), "");
      UseMemoryRegistry();
    }
    EXPECT_EQ(ValueReadAfresh(file, "S", "ByRoot"), "1");
    EXPECT_EQ(ValueReadAfresh(file, "S", "ByUser"), "2");
  }
}

// A journal of another user beside root's store in a folder anyone may write in is refused by
// name and never read: its values neither replace nor add to the store's.
TEST_F(RegistryStore, AJournalPlantedByAnotherUserIsRefusedByNameAndNeverRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a journal of another user";
  ::chmod(dir.path.c_str(), 01777);
  UseMemoryRegistry();
  vcltest::WriteBytes(file + ".journal", "Varnix registry journal 1\nset \"Kept\" \"Old\" string \"planted\" .\n"
                                         "set \"Kept\" \"Injected\" string \"yes\" .\n");
  ASSERT_EQ(::chown((file + ".journal").c_str(), vcltest::OrdinaryUserId, vcltest::OrdinaryUserId), 0);
  for (const std::string& outcome : {ValueReadAfresh(file, "Kept", "Old"), ValueReadAfresh(file, "Kept", "Injected")}) {
    EXPECT_NE(outcome.find(file + ".journal"), std::string::npos) << outcome;
    EXPECT_NE(outcome.find("belongs to neither the store's owner nor this user"), std::string::npos) << outcome;
  }
  UseRegistryFile(file);
  const std::string message = WriteMessage("Kept", "Old", "mine");
  EXPECT_NE(message.find("belongs to neither"), std::string::npos) << message;
  UseMemoryRegistry();
  std::filesystem::remove(file + ".journal");
  EXPECT_EQ(ValueReadAfresh(file, "Kept", "Old"), "old");
  EXPECT_EQ(ValueReadAfresh(file, "Kept", "Injected"), "(none)");
}

// A fold that cannot be written (here the file size limit stops the store, not the journal) fails
// the write that made it due, naming the reason; the value is in the journal. Later writes do not
// try again while nothing changed and succeed; a fresh process reads every value.
TEST_F(RegistryStore, AFoldThatCannotBeWrittenFailsItsWriteOnceAndKeepsEveryValue) {
  const String big(3 << 20, 'b');
  {
    Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\"));
    ini->WriteString("Big", "Value", big);
    ini->UpdateFile();
  }
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limit = saved;
  limit.rlim_cur = 2 << 20;  // the journal fits, the store does not
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const std::string message = WriteMessage("S", "Due", String((1 << 20) + 1000, 'd'));
  std::vector<std::string> later;
  for (int i = 0; i < 50; ++i) later.push_back(WriteMessage("S", "V" + std::to_string(i), String(1000, 'v')));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_NE(message.find(file), std::string::npos) << message;
  EXPECT_NE(message.find("File too large"), std::string::npos) << message;
  EXPECT_NE(message.find("kept in the journal"), std::string::npos) << message;
  EXPECT_EQ(later, std::vector<std::string>(50)) << "a write paid for a fold that could not be written";
  EXPECT_EQ(ValueReadAfresh(file, "S", "Due").size(), (1u << 20) + 1000);
  EXPECT_EQ(ValueReadAfresh(file, "S", "V49"), String(1000, 'v'));
  FlushRegistry();
  EXPECT_EQ(vcltest::FolderNames(dir.path.string()), std::vector<std::string>{"registry"});
  EXPECT_EQ(ValueReadAfresh(file, "S", "V49"), String(1000, 'v'));
}

// A journal torn in its first line (its first write cut short), or damaged inside: the values
// around the damage are read; the next write repairs a torn start and reports a damaged line by
// name, setting the journal aside with the rest of it kept; the write after goes on.
TEST_F(RegistryStore, ATornOrDamagedJournalKeepsItsValuesAndIsRepairedOrReported) {
  const std::string header = "Varnix registry journal 1\n";
  struct TCase {
    const char* Name;
    std::string Journal;
    std::vector<std::pair<const char*, const char*>> ValuesRead;  // ident, value in section S
    const char* Report;                                           // the next write's error, or ""
  };
  const TCase cases[] = {
      {"cut inside its first line", "Varnix regi", {{"Old", "(none)"}}, ""},
      {"nothing but a cut first line and a line after", "Varnix regi\nset \"S\" \"A\" string \"a\" .\n",
       {{"A", "a"}}, ""},
      {"a damaged line between two whole ones",
       header + "set \"S\" \"A\" string \"a\" .\nset \"S\" \"B\" bogus \"b\" .\nset \"S\" \"C\" string \"c\" .\n",
       {{"A", "a"}, {"C", "c"}}, "line 3: 'string' or 'integer' expected"},
      {"no journal at all", "#!/bin/sh\nset \"S\" \"A\" string \"a\" .\n", {{"A", "(none)"}},
       "line 1: 'Varnix registry journal 1' expected"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    UseMemoryRegistry();
    vcltest::WriteBytes(file, "Varnix registry 2\n");
    vcltest::WriteBytes(file + ".journal", c.Journal);
    std::filesystem::remove(file + ".journal.damaged");
    for (const auto& [ident, value] : c.ValuesRead) EXPECT_EQ(ValueReadAfresh(file, "S", ident), value) << ident;
    UseRegistryFile(file);
    const std::string message = WriteMessage("S", "New", "n");
    if (*c.Report) {
      EXPECT_NE(message.find(file + ".journal"), std::string::npos) << message;
      EXPECT_NE(message.find(c.Report), std::string::npos) << message;
      EXPECT_NE(message.find("set aside as " + file + ".journal.damaged"), std::string::npos) << message;
      EXPECT_EQ(vcltest::FileBytes(file + ".journal.damaged"), c.Journal);
      EXPECT_EQ(ValueReadAfresh(file, "S", "New"), "(none)");
      EXPECT_EQ(WriteMessage("S", "New", "n"), "");
    } else {
      EXPECT_EQ(message, "");
    }
    for (const auto& [ident, value] : c.ValuesRead) EXPECT_EQ(ValueReadAfresh(file, "S", ident), value) << ident;
    EXPECT_EQ(ValueReadAfresh(file, "S", "New"), "n");
    const std::string journal = std::filesystem::exists(file + ".journal") ? vcltest::FileBytes(file + ".journal") : "";
    EXPECT_TRUE(journal.empty() || journal.starts_with(header)) << journal;
    EXPECT_EQ(WriteMessage("S", "Next", "x"), "");
    EXPECT_EQ(ValueReadAfresh(file, "S", "Next"), "x");
    UseMemoryRegistry();
  }
}

// Temporaries of folds cut short (the process killed) are removed by the next fold; one a fold
// under way holds stays.
TEST_F(RegistryStore, TemporariesOfFoldsCutShortAreRemovedByTheNextFold) {
  const String left = dir.File(".registry.Ab12Cd"), held = dir.File(".registry.Ef34Gh");
  vcltest::WriteBytes(left, "Varnix registry 2\nkey 1 \"Half");
  vcltest::WriteBytes(held, "Varnix registry 2\n");
  const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  WriteValue("S", "A", "a");
  FlushRegistry();
  EXPECT_EQ(vcltest::FolderNames(dir.path.string()), (std::vector<std::string>{".registry.Ef34Gh", "registry"}));
  ::close(holder);
  WriteValue("S", "B", "b");
  FlushRegistry();
  EXPECT_EQ(vcltest::FolderNames(dir.path.string()), std::vector<std::string>{"registry"});
  EXPECT_EQ(ValueReadAfresh(file, "S", "B"), "b");
}

// A store another process rewrites in place (cut, then written in two parts a while apart) is
// read whole, or reported as changing; never as damaged.
TEST_F(RegistryStore, AStoreRewrittenInPlaceIsReadWholeOrReportedAsChanging) {
  String text = "Varnix registry 2\nkey 1 \"S\"\n";
  for (int i = 0; i < 2000; ++i) text += "value \"V" + std::to_string(i) + "\" string \"some value\"\n";
  text += "value \"Last\" string \"here\"\n";
  vcltest::WriteBytes(file, text);
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    while (!stop) {
      const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      const size_t half = text.find("some", text.size() / 2);  // inside a line
      [[maybe_unused]] ssize_t n = ::write(fd, text.data(), half);
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      n = ::write(fd, text.data() + half, text.size() - half);
      ::close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
  });
  std::map<std::string, int> outcomes;
  for (int load = 0; load < 12; ++load) {
    const std::string value = ValueReadAfresh(file, "S", "Last");
    ++outcomes[value == "here" || value.find("it kept changing while it was read") != std::string::npos ? "whole or changing"
                                                                                                        : value];
  }
  stop = true;
  writer.join();
  EXPECT_EQ(outcomes, (std::map<std::string, int>{{"whole or changing", 12}}));
}

}  // namespace

// A store with other names (hard links) cannot share one journal among them: a journal beside each
// name would split the values, and a fold renamed over one name splits the file itself. A write
// through any of its names is refused by name; a value whose write returned is read through every
// name.
TEST_F(RegistryStore, AStoreWithOtherNamesIsRefusedToWriteAndNoValueSplits) {
  const String hard = dir.File("hard");
  ASSERT_EQ(::link(file.c_str(), hard.c_str()), 0);
  std::map<std::string, std::string> errors;  // of the write through each name
  for (const String& name : {file, hard}) {
    UseRegistryFile(name);
    errors[ExtractFileName(name)] = WriteMessage("S", ExtractFileName(name), "v");
    if (errors[ExtractFileName(name)].empty()) FlushRegistry();
  }
  UseMemoryRegistry();
  for (const auto& [ident, error] : errors) {
    SCOPED_TRACE(ident);
    for (const String& name : {file, hard}) {
      const std::string read = ValueReadAfresh(name, "S", ident);
      if (error.empty()) {
        EXPECT_EQ(read, "v") << name;
      } else {
        EXPECT_NE(error.find("other names (hard links)"), std::string::npos) << error;
        EXPECT_EQ(read, "(none)") << name;
      }
    }
    EXPECT_EQ(ValueReadAfresh(hard, "Kept", "Old"), "old");
  }
  struct stat a {}, b {};
  ::stat(file.c_str(), &a);
  ::stat(hard.c_str(), &b);
  EXPECT_EQ(a.st_ino, b.st_ino) << "the names were split into two files";
}

// A journal started on a store that was since replaced (a backup restored by a rename or copied
// over it) belongs to a store that is gone: it is not replayed over the restored one, and the next
// write sets it aside by name, so that its values are neither brought back in silence nor lost.
TEST_F(RegistryStore, AJournalOfAReplacedStoreIsSetAsideByNameNotReplayed) {
  struct TRestore {
    const char* Name;
    bool ByRename;
  };
  const std::string restored = "Varnix registry 2\nkey 1 \"Kept\"\nvalue \"Old\" string \"restored\"\n";
  for (const TRestore& how : {TRestore{"renamed into place", true}, TRestore{"copied over", false}}) {
    SCOPED_TRACE(how.Name);
    UseMemoryRegistry();
    vcltest::WriteBytes(file, "Varnix registry 2\nkey 1 \"Kept\"\nvalue \"Old\" string \"old\"\n");
    std::filesystem::remove(file + ".journal");
    std::filesystem::remove(file + ".journal.replaced");
    UseRegistryFile(file);
    WriteValue("Kept", "Old", "changed");
    WriteValue("S", "Since", "x");
    ASSERT_TRUE(std::filesystem::exists(file + ".journal"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (how.ByRename) {
      vcltest::WriteBytes(file + ".restore", restored);
      ASSERT_EQ(::rename((file + ".restore").c_str(), file.c_str()), 0);
    } else {
      vcltest::WriteBytes(file, restored);
    }
    EXPECT_EQ(ValueReadAfresh(file, "Kept", "Old"), "restored");
    EXPECT_EQ(ValueReadAfresh(file, "S", "Since"), "(none)");
    const std::string journal = vcltest::FileBytes(file + ".journal");
    const std::string message = WriteMessage("S", "After", "a");
    EXPECT_NE(message.find("set aside as " + file + ".journal.replaced"), std::string::npos) << message;
    EXPECT_EQ(vcltest::FileBytes(file + ".journal.replaced"), journal);
    EXPECT_EQ(WriteMessage("S", "After", "a"), "");
    EXPECT_EQ(ValueReadAfresh(file, "Kept", "Old"), "restored");
    EXPECT_EQ(ValueReadAfresh(file, "S", "After"), "a");
  }
}

// A journal another process set aside (renamed away under its lock) is no longer the journal:
// a process that had it open writes its next value into the journal under the name, where every
// reader finds it.
TEST_F(RegistryStore, AJournalSetAsideByAnotherProcessIsNotWrittenInto) {
  WriteValue("S", "First", "1");
  ASSERT_EQ(::rename((file + ".journal").c_str(), (file + ".journal.damaged").c_str()), 0);
  WriteValue("S", "Second", "2");
  EXPECT_EQ(ValueReadAfresh(file, "S", "Second"), "2");
}

// Writers at once, each killed (SIGKILL) at a moment of its own, many of them inside folds (large
// values fold the journal every few dozen writes): a fresh process reads, for every value, the
// last write of it that returned or a later one.
TEST_F(RegistryStore, WritersKilledAtRandomMomentsKeepEveryValueWhoseWriteReturned) {
  constexpr int Writers = 6, Idents = 4, Rounds = 2;
  const String padding(20000, 'p');
  std::srand(static_cast<unsigned>(::getpid()));
  std::map<std::pair<int, int>, int> acknowledged;  // writer, ident: the last write that returned
  for (int round = 0; round < Rounds; ++round) {
    std::vector<std::pair<pid_t, int>> children;  // the child, the read end of its acknowledgements
    for (int w = 0; w < Writers; ++w) {
      int ends[2];
      ASSERT_EQ(::pipe(ends), 0);
      const pid_t child = ::fork();
      if (child == 0) {
        ::close(ends[0]);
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
  }
  EXPECT_GT(acknowledged.size(), 0u);
}

// A store of the user's own in a folder the user may not write is saved in place, its old content
// copied into the user's temporary folder meanwhile. Saves killed midway leave such copies; the
// next save of the store removes them, and every value whose write returned is read.
TEST_F(RegistryStore, CopiesOfSavesInPlaceKilledMidwayAreRemovedByTheNextSave) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give the store to another user";
  const String folder = dir.File("readonly"), temporaries = dir.File("tmp"), store = folder + "/registry";
  ::chmod(dir.path.c_str(), 0755);
  ::mkdir(folder.c_str(), 0755);
  ::mkdir(temporaries.c_str(), 0700);
  std::string text = "Varnix registry 2\nkey 1 \"Big\"\n";
  for (int i = 0; i < 100; ++i)
    text += "value \"B" + std::to_string(i) + "\" string \"" + std::string(5000, 'b') + "\"\n";
  vcltest::WriteBytes(store, text);
  for (const String& name : {store, temporaries}) ASSERT_EQ(::chown(name.c_str(), vcltest::OrdinaryUserId, 0), 0);
  auto writeAsTheUser = [&](int from, int ackEnd) {
    if (::setresuid(vcltest::OrdinaryUserId, vcltest::OrdinaryUserId, vcltest::OrdinaryUserId) != 0) std::_Exit(3);
    ::setenv("TMPDIR", temporaries.c_str(), 1);
    UseMemoryRegistry();
    UseRegistryFile(store);
    for (int i = from;; ++i) {
      if (!WriteMessage("S", "V", std::to_string(i)).empty()) std::_Exit(4);
      if (ackEnd < 0) std::_Exit(0);
      if (::write(ackEnd, &i, sizeof i) != sizeof i) std::_Exit(1);
    }
  };
  int last = -1;
  for (int kill = 0; kill < 6; ++kill) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ends[0]);
      writeAsTheUser(kill * 1000, ends[1]);
    }
    ::close(ends[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + 37 * kill));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    for (int i; ::read(ends[0], &i, sizeof i) == sizeof i;) last = i;
    ::close(ends[0]);
    if (last >= 0) {
      EXPECT_GE(std::atoi(ValueReadAfresh(store, "S", "V").c_str()), last);
    }
  }
  const pid_t child = ::fork();
  if (child == 0) writeAsTheUser(9999, -1);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ValueReadAfresh(store, "S", "V"), "9999");
  // A copy still empty may be one another save made a moment ago: it is left for a while.
  for (const std::string& name : vcltest::FolderNames(temporaries))
    EXPECT_EQ(std::filesystem::file_size(temporaries + "/" + name), 0u) << name;
  EXPECT_EQ(vcltest::FolderNames(folder), std::vector<std::string>{"registry"});
}

// A fold refused for a reason that goes away without the store or its folder changing (the file
// size limit raised, room made elsewhere on the disk) is tried again once the journal has grown
// by about the store's size: the journal does not grow without bound.
TEST_F(RegistryStore, AFoldRefusedIsTriedAgainOnceTheJournalGrew) {
  {
    Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\"));
    ini->WriteString("Big", "Value", String(512 << 10, 'b'));
    ini->UpdateFile();
  }
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limit = saved;
  limit.rlim_cur = (1 << 20) + (200 << 10);  // the journal due to be folded fits, the store it makes does not
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  std::string refused;
  for (int i = 0; i < 110 && refused.empty(); ++i)
    refused = WriteMessage("S", "V" + std::to_string(i), String(10000, 'v'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_NE(refused.find("File too large"), std::string::npos) << refused;
  for (int i = 0; i < 300; ++i) ASSERT_EQ(WriteMessage("S", "W" + std::to_string(i % 50), String(10000, 'w')), "") << i;
  EXPECT_LT(std::filesystem::file_size(file + ".journal"), 3u << 20);
  EXPECT_EQ(ValueReadAfresh(file, "S", "W49"), String(10000, 'w'));
}
