// Key and value names compare one way, whether the store was just written or read again from
// its file; a name that cannot be kept is refused; an update of the store file that fails keeps
// the old file and the values.
#include <gtest/gtest.h>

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

// A text store whose carry into the database fails (a full disk, the file size limit) is left
// byte for byte with nothing beside it: its values are read, a write is refused naming the
// store and why, and the next opening carries it.
TEST_F(RegistryNames, ACarryThatFailsLeavesTheTextStoreAndReadsIt) {
  for (const auto& fault : vcltest::SaveFaults()) {
    SCOPED_TRACE(fault->Kind());
    const String store = fault->Path("registry");
    std::string old = "Varnix registry 2\nkey 1 \"Ini\"\nkey 2 \"S\"\nvalue \"Old\" string \"old\"\n";
    for (int i = 0; i < 100; ++i)
      old += "value \"V" + std::to_string(i) + "\" string \"" + std::string(1000, 'x') + "\"\n";
    vcltest::WriteBytes(store, old);
    std::string read, refused;
    fault->Arm();
    {
      UseRegistryFile(store);
      Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\Ini"));
      read = ini->ReadString("S", "V99", "");
      try {
        ini->WriteString("S", "New", "new");
      } catch (const Exception& e) {
        refused = e.Message();
      }
      UseMemoryRegistry();
    }
    fault->Disarm();
    EXPECT_EQ(read, String(1000, 'x'));
    EXPECT_NE(refused.find("Cannot write " + store), std::string::npos) << refused;
    EXPECT_EQ(vcltest::FileBytes(store), old);
    EXPECT_EQ(vcltest::FolderNames(fault->Folder()), std::vector<std::string>{"registry"});
    ReadAgain(store);
    Owned<TRegistryIniFile> ini(TRegistryIniFile::Create("\\Ini"));
    ini->WriteString("S", "New", "new");
    EXPECT_EQ(ini->ReadString("S", "Old", ""), "old");
    EXPECT_EQ(ini->ReadString("S", "V99", ""), String(1000, 'x'));
    EXPECT_TRUE(vcltest::FileBytes(store).starts_with("SQLite format 3"));
    UseMemoryRegistry();
  }
}

}  // namespace
