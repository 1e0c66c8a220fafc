/*
 * Tests the registry through TRegistry, first on the in-memory store and then on a file-backed
 * one. RegistryFixture gives each test a fresh TRegistry and puts the memory store back
 * afterwards. Those tests check key paths, value kinds and deletion. RegistryFile points the store
 * at a file inside a not-yet-made "app" folder. Its tests check the round trip through the file,
 * its mode and leftovers, the line named in parse errors, the XDG default location, and a write
 * that cannot be made.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/rtl/Registry.h"
#include "tests/platform/rtl/RtlTestSupport.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

using vcltest::TempDir;

// Lists the names of the subkeys (keys true) or values of the currently open key, in the order the
// list holds them; the tests compare that order exactly.
std::vector<String> Names(TRegistry* reg, bool keys) {
  TStringList* list = TStringList::Create();
  if (keys)
    reg->GetKeyNames(list);
  else
    reg->GetValueNames(list);
  std::vector<String> names;
  for (Integer i = 0; i < list->Count(); ++i) names.push_back(list->Strings(i));
  list->Free();
  return names;
}

// reg is a member initializer, so it is created before the constructor body selects the memory
// store; the destructor frees it before resetting the store.
struct RegistryFixture : ::testing::Test {
  RegistryFixture() { UseMemoryRegistry(); }
  ~RegistryFixture() override {
    reg->Free();
    UseMemoryRegistry();
  }
  TRegistry* reg = TRegistry::Create();
};

// Key names match without regard to case and take a trailing backslash, and a relative OpenKey is
// joined to the current key.
TEST_F(RegistryFixture, KeysByAbsoluteAndRelativePaths) {
  EXPECT_FALSE(reg->OpenKey("\\Software\\Varnix", false));
  ASSERT_TRUE(reg->OpenKey("\\Software\\Varnix", true));
  // CurrentPath is given without the leading backslash that OpenKey was passed.
  EXPECT_EQ(reg->CurrentPath(), "Software\\Varnix");
  ASSERT_TRUE(reg->OpenKey("Grid\\Columns", true));
  EXPECT_EQ(reg->CurrentPath(), "Software\\Varnix\\Grid\\Columns");
  reg->CloseKey();
  EXPECT_TRUE(reg->KeyExists("SOFTWARE\\varnix\\grid"));
  EXPECT_TRUE(reg->KeyExists("\\Software\\Varnix\\Grid\\Columns\\"));
  EXPECT_FALSE(reg->KeyExists("Software\\Other"));
  ASSERT_TRUE(reg->OpenKey("Software", false));
  EXPECT_TRUE(reg->HasSubKeys());
  // CreateKey makes a subkey of the current key without opening it, so CurrentPath stays
  // "Software".
  EXPECT_TRUE(reg->CreateKey("Alpha"));
  EXPECT_EQ(reg->CurrentPath(), "Software");
  // Subkeys are listed in creation order ("Varnix" before "Alpha"), not sorted.
  EXPECT_EQ(Names(reg, true), (std::vector<String>{"Varnix", "Alpha"}));
  EXPECT_THROW(reg->SetRootKey(HKEY_LOCAL_MACHINE), ERegistryException);
}

// A missing value reads as "" as a string but raises as an integer, and an integer value also
// reads as its decimal text.
TEST_F(RegistryFixture, ValuesByKindAndName) {
  ASSERT_TRUE(reg->OpenKey("\\Software\\Varnix", true));
  reg->WriteString("Layout", "Column1=Name,64\r\nline two \"quoted\" \\ back");
  reg->WriteInteger("Height", -3);
  reg->WriteBool("Active", true);
  EXPECT_EQ(reg->ReadString("LAYOUT"), "Column1=Name,64\r\nline two \"quoted\" \\ back");
  EXPECT_EQ(reg->ReadInteger("height"), -3);
  EXPECT_TRUE(reg->ReadBool("Active"));
  EXPECT_EQ(reg->ReadString("Height"), "-3");
  EXPECT_EQ(reg->GetDataType("Layout"), rdString);
  EXPECT_EQ(reg->GetDataType("Height"), rdInteger);
  EXPECT_EQ(reg->GetDataType("Nothing"), rdUnknown);
  EXPECT_EQ(reg->ReadString("Nothing"), "");
  EXPECT_THROW(reg->ReadInteger("Nothing"), ERegistryException);
  EXPECT_THROW(reg->ReadInteger("Layout"), ERegistryException);
  // Rewriting a value under another kind changes its type but keeps its place in the name list.
  reg->WriteString("Height", "now text");
  EXPECT_EQ(reg->GetDataType("Height"), rdString);
  EXPECT_EQ(Names(reg, false), (std::vector<String>{"Layout", "Height", "Active"}));
  EXPECT_TRUE(reg->DeleteValue("layout"));
  EXPECT_FALSE(reg->DeleteValue("layout"));
  EXPECT_FALSE(reg->ValueExists("Layout"));
}

// DeleteKey removes the whole subtree and returns false once the key is gone; deleting the root
// raises.
TEST_F(RegistryFixture, DeletingAKeyTakesItsSubKeysAndReadOnlyKeysRefuseWrites) {
  reg->OpenKey("\\A\\B\\C", true);
  reg->WriteString("v", "1");
  reg->CloseKey();
  EXPECT_TRUE(reg->DeleteKey("\\A\\B"));
  EXPECT_FALSE(reg->KeyExists("\\A\\B\\C"));
  EXPECT_TRUE(reg->KeyExists("\\A"));
  EXPECT_FALSE(reg->DeleteKey("\\A\\B"));
  EXPECT_THROW(reg->DeleteKey("\\"), ERegistryException);
  ASSERT_TRUE(reg->OpenKeyReadOnly("\\A"));
  EXPECT_THROW(reg->WriteString("v", "x"), ERegistryException);
  EXPECT_FALSE(reg->OpenKeyReadOnly("\\Missing"));
}

struct RegistryFile : ::testing::Test {
  TempDir dir;
  // The "app" folder does not exist yet, so the first save must create it.
  String file = (dir.path / "app" / "registry").string();
  ~RegistryFile() override { UseMemoryRegistry(); }
  static String ReadAll(const String& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(RegistryFile, KeepsEverythingAcrossStoresAndWritesAtomically) {
  UseRegistryFile(file);
  // The length 34 cuts the literal before its last character, and an explicit NUL is then
  // appended, so embedded NULs, quotes, backslashes and control characters all go through the
  // file.
  const String awkward = String("tab\tnewline\nquote\" backslash\\ nul", 34) + String(1, '\0') + "é";
  {
    TRegistry* reg = TRegistry::Create();
    reg->OpenKey("\\Software\\Varnix Software\\Key \"with\" quotes", true);
    reg->WriteString("na\"me\\", awkward);
    reg->WriteInteger("Int", MinInt);
    reg->OpenKey("\\Empty\\Key", true);
    reg->Free();
  }
  // The store is the user's alone, and nothing is left beside it.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path / "app"))
    EXPECT_EQ(entry.status().permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << entry.path();
  // Before the flush the folder is only checked for mode 0600 on each entry; after it exactly one
  // entry, the store, must remain.
  FlushRegistry();
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "app"), fs::directory_iterator()), 1);

  UseMemoryRegistry();
  UseRegistryFile(file);
  TRegistry* reg = TRegistry::Create();
  // Reopened with different case, which shows that names are matched case-insensitively after
  // reloading.
  ASSERT_TRUE(reg->OpenKey("\\software\\varnix software\\KEY \"WITH\" QUOTES", false));
  EXPECT_EQ(reg->ReadString("NA\"ME\\"), awkward);
  EXPECT_EQ(reg->ReadInteger("int"), MinInt);
  EXPECT_TRUE(reg->KeyExists("\\Empty\\Key"));

  // Another program puts a text store back in its place: it is read (carried) again.
  std::ofstream(file, std::ios::binary) << "Varnix registry 1\nkey \"Other\"\nvalue \"V\" integer 7\n";
  // The store notices the replaced file and reads it again, so "\Empty" from the earlier writes is
  // gone.
  EXPECT_FALSE(reg->KeyExists("\\Empty"));
  ASSERT_TRUE(reg->OpenKey("\\Other", false));
  EXPECT_EQ(reg->ReadInteger("V"), 7);
  reg->Free();
}

// Parsing happens on first use, so KeyExists raises EReadError naming the line, and the bad file
// is left byte-for-byte.
TEST_F(RegistryFile, MalformedFilesNameTheLine) {
  fs::create_directories(dir.path / "app");
  struct Bad {
    const char* text;
    const char* message;
  };
  // Files headed "Varnix registry 1" get past the header check, even though the first message
  // names version 2.
  for (auto b : {Bad{"Some other file\n", "line 1: 'Varnix registry 2' expected"},
                 Bad{"Varnix registry 1\nkey \"A\nvalue \"x\" string \"y\"\n", "line 2: unterminated string"},
                 Bad{"Varnix registry 1\nkey \"A\"\nvalue \"x\" real 1.5\n", "line 3: 'string' or 'integer' expected"},
                 Bad{"Varnix registry 1\nvalue \"x\" integer 99999999999\n", "line 2: an integer expected"},
                 Bad{"Varnix registry 1\nvalue \"x\" string \"bad \\q escape\"\n", "line 2: invalid escape"},
                 Bad{"Varnix registry 1\nkey \"a\\\\b\"\n", "line 2: invalid key name"},
                 Bad{"Varnix registry 1\nkeys\n", "line 2: 'key' or 'value' expected"}}) {
    std::ofstream(file, std::ios::binary) << b.text;
    UseRegistryFile(file);
    TRegistry* reg = TRegistry::Create();
    try {
      reg->KeyExists("\\A");
      ADD_FAILURE() << b.text;
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message().find(b.message), String::npos) << e.Message();
    }
    reg->Free();
    EXPECT_EQ(ReadAll(file), b.text) << "a bad file is left alone";
  }
}

// Invalid application names fall back to "varnix", a relative XDG_CONFIG_HOME is ignored, and the
// original variable is restored at the end.
TEST_F(RegistryFile, DefaultLocationFollowsXdgAndTheApplicationName) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const String savedValue = saved ? saved : "";
  ::setenv("XDG_CONFIG_HOME", dir.path.c_str(), 1);
  SetRegistryApplicationName("demo");
  EXPECT_EQ(DefaultRegistryFileName(), (dir.path / "demo" / "registry").string());
  for (const char* bad : {"..", "a/b", "", "."}) {
    SetRegistryApplicationName(bad);
    EXPECT_EQ(RegistryApplicationName(), "varnix") << bad;
  }
  ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  EXPECT_EQ(DefaultRegistryFileName().find("relative"), String::npos);
  ::setenv("XDG_CONFIG_HOME", dir.path.c_str(), 1);
  SetRegistryApplicationName("demo");
  UseDefaultRegistryFile();
  TRegistry* reg = TRegistry::Create();
  reg->OpenKey("\\K", true);
  reg->Free();
  EXPECT_TRUE(fs::exists(dir.path / "demo" / "registry"));
  if (saved)
    ::setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}

// A plain file stands where the store's folder must be created, so the first write that creates a
// key raises.
TEST_F(RegistryFile, AWriteThatCannotBeMadeRaises) {
  std::ofstream((dir.path / "blocker").string()) << "a file where a folder should be";
  UseRegistryFile((dir.path / "blocker" / "registry").string());
  TRegistry* reg = TRegistry::Create();
  EXPECT_THROW(reg->OpenKey("\\K", true), ERegistryException);
  reg->Free();
}

}  // namespace
