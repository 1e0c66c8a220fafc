// Key and value names compare one way, whether the store was just written or read again from
// its file; a name that cannot be kept is refused. Values written one by one are gathered and
// written once the key is closed (the ini file on the registry: once it is updated or freed), and
// none is lost on a normal end or a failed write.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/rtl/Registry.h"
#include "tests/platform/rtl/RtlTestSupport.h"
#include "tests/support/Owned.h"
#include "tests/support/SaveFaults.h"

using namespace vcl;
using vcltest::Owned;

namespace {

struct RegistryNames : ::testing::Test {
  vcltest::TempDir dir;
  const String file = dir.File("registry");
  RegistryNames() { UseRegistryFile(file); }
  ~RegistryNames() override { UseMemoryRegistry(); }
  // The store read afresh from its file.
  static void ReadAgain(const String& file) {
    UseMemoryRegistry();
    UseRegistryFile(file);
  }
};

// Two names, and whether they are one name.
struct TNamePair {
  const char* First;
  const char* Second;
  bool Same;
};

const TNamePair NamePairs[] = {
    {"Width", "WIDTH", true},
    {"i", "I", true},
    {"i", "\xC4\xB1", false},          // dotless i
    {"I", "\xC4\xB0", false},          // dotted capital I
    {"\xC4\xB1", "\xC4\xB0", false},   // dotless i, dotted capital I
    {"Stra\xC3\x9F" "e", "STRA\xE1\xBA\x9E" "E", true},  // sharp s, capital sharp s
    {"Stra\xC3\x9F" "e", "Strasse", false},
    {"\xCE\xA3\xCE\xA3", "\xCF\x83\xCF\x82", true},      // capital, medial and final sigma
    {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", true},    // accented letters
    {"a\xFF", "a\xFE", false},          // bytes that start no character
};

TEST_F(RegistryNames, NamesCompareOneWayWrittenAndReadAgain) {
  for (const TNamePair& pair : NamePairs) {
    SCOPED_TRACE(std::string(pair.First) + " / " + pair.Second);
    const String key = String("\\Names\\") + pair.First;
    {
      Owned<TRegistry> reg(TRegistry::Create());
      ASSERT_TRUE(reg->OpenKey(String("\\Names\\") + pair.First, true));
      reg->WriteString(pair.First, "first");
      reg->WriteString(pair.Second, "second");
      ASSERT_TRUE(reg->OpenKey(String("\\Names\\") + pair.Second, true));
      reg->CloseKey();
    }
    for (const bool readAgain : {false, true}) {
      SCOPED_TRACE(readAgain ? "read again" : "as written");
      if (readAgain) ReadAgain(file);
      Owned<TRegistry> reg(TRegistry::Create());
      ASSERT_TRUE(reg->OpenKey(key, false));
      EXPECT_EQ(reg->ReadString(pair.First), pair.Same ? "second" : "first");
      EXPECT_EQ(reg->ReadString(pair.Second), "second");
      Owned<TStringList> names(TStringList::Create());
      reg->GetValueNames(names.get());
      EXPECT_EQ(names->Count(), pair.Same ? 1 : 2);
      names->Clear();
      ASSERT_TRUE(reg->OpenKey("\\Names", false));
      reg->GetKeyNames(names.get());
      EXPECT_EQ(names->Count(), pair.Same ? 1 : 2);
    }
    Owned<TRegistry> reg(TRegistry::Create());
    reg->DeleteKey("\\Names");
  }
}

TEST_F(RegistryNames, ANameWithANulIsRefusedAndNothingIsWritten) {
  const String nul("a\0b", 3);
  Owned<TRegistry> reg(TRegistry::Create());
  EXPECT_THROW(reg->OpenKey("\\Keys\\" + nul, true), ERegistryException);
  EXPECT_THROW(reg->CreateKey("\\Keys\\" + nul), ERegistryException);
  ASSERT_TRUE(reg->OpenKey("\\Keys", true));
  EXPECT_THROW(reg->WriteString(nul, "x"), ERegistryException);
  EXPECT_THROW(reg->WriteInteger(nul, 1), ERegistryException);
  Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\Ini"));
  Owned<TStringList> lines(TStringList::Create());
  lines->Add(nul + "=x");
  EXPECT_THROW(ini->WriteSectionValues("S", lines.get()), ERegistryException);
  EXPECT_THROW(ini->WriteString("S" + nul, "v", "x"), ERegistryException);
  reg->CloseKey();
  ReadAgain(file);
  Owned<TStringList> names(TStringList::Create());
  ASSERT_TRUE(reg->OpenKey("\\Keys", false));
  reg->GetKeyNames(names.get());
  reg->GetValueNames(names.get());
  EXPECT_EQ(names->Count(), 0);
  // A file holding one is refused as damaged, naming the line.
  vcltest::WriteBytes(file, "Varnix registry 2\nkey 1 \"a\\x00b\"\n");
  ReadAgain(file);
  try {
    reg->KeyExists("\\a");
    ADD_FAILURE() << "a key name with a NUL was read";
  } catch (const EReadError& e) {
    EXPECT_NE(e.Message().find("line 2: a name cannot hold a NUL character"), String::npos) << e.Message();
  }
}

TEST_F(RegistryNames, ValuesWrittenOneByOneAreWrittenWhenTheKeyCloses) {
  Owned<TRegistry> reg(TRegistry::Create());
  ASSERT_TRUE(reg->OpenKey("\\Values", true));
  const std::string opened = vcltest::FileBytes(file);
  for (int i = 0; i < 100; ++i) reg->WriteInteger("V" + std::to_string(i), i);
  EXPECT_EQ(vcltest::FileBytes(file), opened) << "written before the key was closed";
  reg->CloseKey();
  ReadAgain(file);
  ASSERT_TRUE(reg->OpenKey("\\Values", false));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(reg->ReadInteger("V" + std::to_string(i)), i);
  // Freed with its key open, or not freed at all before the program ends: nothing is lost.
  ReadAgain(file);
  {
    Owned<TRegistry> other(TRegistry::Create());
    ASSERT_TRUE(other->OpenKey("\\Values", false));
    other->WriteString("Freed", "yes");
  }
  const pid_t child = ::fork();
  if (child == 0) {
    static TRegistry* kept = TRegistry::Create();  // never freed: only the end of the program writes
    kept->OpenKey("\\Values", false);
    kept->WriteString("AtExit", "yes");
    std::exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ReadAgain(file);
  ASSERT_TRUE(reg->OpenKey("\\Values", false));
  EXPECT_EQ(reg->ReadString("Freed"), "yes");
  EXPECT_EQ(reg->ReadString("AtExit"), "yes");
}

// The ini file on the registry gathers its single writes too: none reaches the file until it is
// updated or freed, and reading in between leaves them waiting; the end of the program writes
// what a never-freed one still holds.
TEST_F(RegistryNames, IniFileValuesAreGatheredAndWrittenOnUpdateFreeAndExit) {
  const std::string before = vcltest::FileBytes(file);
  {
    Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\Ini"));
    for (int i = 0; i < 100; ++i) {
      ini->WriteInteger("S", "V" + std::to_string(i), i);
      ini->WriteString("T", "V" + std::to_string(i), "x");
      EXPECT_EQ(ini->ReadInteger("S", "V" + std::to_string(i), -1), i);
    }
    ini->DeleteKey("T", "V0");
    EXPECT_FALSE(ini->ValueExists("T", "V0"));
    EXPECT_EQ(vcltest::FileBytes(file), before) << "written before an update";
    ini->UpdateFile();
    EXPECT_NE(vcltest::FileBytes(file), before);
    ini->WriteString("S", "AfterUpdate", "yes");
    ini->EraseSection("T");
  }
  ReadAgain(file);
  {
    Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\Ini"));
    EXPECT_EQ(ini->ReadInteger("S", "V99", -1), 99);
    EXPECT_EQ(ini->ReadString("S", "AfterUpdate", ""), "yes") << "lost when the ini file was freed";
    EXPECT_FALSE(ini->SectionExists("T"));
  }
  const pid_t child = ::fork();
  if (child == 0) {
    static TRegistryIniFile* kept = TRegistryIniFile::Create("\\Ini");  // only the end writes it
    kept->WriteString("S", "AtExit", "yes");
    std::exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ReadAgain(file);
  Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\Ini"));
  EXPECT_EQ(ini->ReadString("S", "AtExit", ""), "yes");
}

// An ini file whose update fails keeps the old file and keeps its values: the next update that
// can write writes them all.
TEST_F(RegistryNames, AFailedIniUpdateKeepsTheOldFileAndTheValues) {
  for (const auto& fault : vcltest::SaveFaults()) {
    SCOPED_TRACE(fault->Kind());
    const String store = fault->Path("registry");
    const std::string old = "Varnix registry 2\nkey 1 \"Ini\"\nkey 2 \"S\"\nvalue \"Old\" string \"old\"\n";
    vcltest::WriteBytes(store, old);
    UseRegistryFile(store);
    {
      Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\Ini"));
      for (int i = 0; i < 100; ++i) ini->WriteString("S", "V" + std::to_string(i), String(1000, 'x'));
      const std::string message = vcltest::FailedSaveMessage(*fault, [&] { ini->UpdateFile(); });
      EXPECT_NE(message.find(store), std::string::npos) << message;
      EXPECT_EQ(vcltest::FileBytes(store), old);
      EXPECT_EQ(ini->ReadString("S", "V99", ""), String(1000, 'x'));
      ini->UpdateFile();
    }
    ReadAgain(store);
    Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\Ini"));
    EXPECT_EQ(ini->ReadString("S", "Old", ""), "old");
    EXPECT_EQ(ini->ReadString("S", "V99", ""), String(1000, 'x'));
    UseMemoryRegistry();
  }
}

TEST_F(RegistryNames, AFailedWriteKeepsTheOldStoreAndSaysSo) {
  for (const auto& fault : vcltest::SaveFaults()) {
    SCOPED_TRACE(fault->Kind());
    const String store = fault->Path("registry");
    vcltest::WriteBytes(store, "Varnix registry 2\nkey 1 \"Values\"\nvalue \"Old\" string \"old\"\n");
    UseRegistryFile(store);
    Owned<TRegistry> reg(TRegistry::Create());
    ASSERT_TRUE(reg->OpenKey("\\Values", false));
    for (int i = 0; i < 100; ++i) reg->WriteString("V" + std::to_string(i), String(1000, 'x'));
    const std::string message = vcltest::FailedSaveMessage(*fault, [&] { reg->CloseKey(); });
    EXPECT_NE(message.find(store), std::string::npos) << message;
    EXPECT_EQ(vcltest::FileBytes(store), "Varnix registry 2\nkey 1 \"Values\"\nvalue \"Old\" string \"old\"\n");
    ASSERT_TRUE(reg->OpenKey("\\Values", false));
    EXPECT_EQ(reg->ReadString("Old"), "old");
    EXPECT_FALSE(reg->ValueExists("V0"));
    reg->CloseKey();
    UseMemoryRegistry();
  }
}

}  // namespace
