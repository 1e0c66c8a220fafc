// A registry store of very deep keys: written, read and freed without recursion (no stack
// overflow under the sanitizers), the file growing with the number of keys, and a key beyond
// the depth limit refused with the file's line, whether the file was written in the key-depth
// format or the older whole-path one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/rtl/Registry.h"
#include "tests/platform/rtl/RtlTestSupport.h"
#include "tests/support/Owned.h"

using namespace vcl;
using vcltest::Owned;

namespace {

constexpr size_t KeyDepthLimit = 100000;

String DeepKeyPath(size_t depth) {
  String path;
  path.reserve(depth * 2 + 1);
  for (size_t i = 0; i < depth; ++i) path += "\\k";
  return path;
}

struct RegistryDeepKeys : ::testing::Test {
  vcltest::TempDir dir;
  String file = dir.File("registry");
  ~RegistryDeepKeys() override { UseMemoryRegistry(); }

  // The message of the error reading the store raised.
  String ReadRefusal(const String& text) {
    std::ofstream(file, std::ios::binary) << text;
    UseRegistryFile(file);
    Owned<TRegistry> reg(TRegistry::Create());
    try {
      reg->KeyExists("\\k");
    } catch (const EReadError& e) {
      return e.Message();
    }
    return "(read without an error)";
  }
};

}  // namespace

TEST_F(RegistryDeepKeys, DeepKeysRoundTripInAFileLinearInTheKeys) {
  for (const size_t depth : {size_t{10000}, KeyDepthLimit}) {
    std::filesystem::remove(file);
    UseRegistryFile(file);
    {
      Owned<TRegistry> reg(TRegistry::Create());
      ASSERT_TRUE(reg->OpenKey(DeepKeyPath(depth), true));
      reg->WriteString("Deepest", "value");
    }
    // A few dozen bytes for each key (its row and its index entry), however deep.
    EXPECT_LT(std::filesystem::file_size(file), depth * 48 + 65536) << depth;
    UseMemoryRegistry();
    UseRegistryFile(file);
    Owned<TRegistry> reg(TRegistry::Create());
    ASSERT_TRUE(reg->OpenKeyReadOnly(DeepKeyPath(depth))) << depth;
    EXPECT_EQ(reg->ReadString("Deepest"), "value");
    reg->CloseKey();
    // The whole tree taken out in one delete.
    EXPECT_TRUE(reg->DeleteKey("\\k"));
    EXPECT_FALSE(reg->KeyExists("\\k"));
  }
}

TEST_F(RegistryDeepKeys, AKeyDeeperThanTheLimitIsRefusedOnReadAndOnCreation) {
  struct Case {
    const char* Name;
    String Text;
    const char* Message;
  };
  String depthLines = "Varnix registry 2\n";
  for (size_t depth = 1; depth <= 1000000; ++depth) depthLines += "key " + std::to_string(depth) + " \"k\"\n";
  String pathLine = "Varnix registry 1\nkey";
  for (size_t depth = 1; depth <= 1000000; ++depth) pathLine += " \"k\"";
  pathLine += "\n";
  const Case cases[] = {
      {"a million key-depth lines", depthLines, "line 100002: the key is deeper than 100000 levels"},
      {"one whole-path line a million keys deep", pathLine, "line 2: the key is deeper than 100000 levels"},
      {"a depth beyond any line above", "Varnix registry 2\nkey 1 \"a\"\nkey 3 \"c\"\n",
       "line 3: the key has no parent line above it"},
      {"a depth that is no number", "Varnix registry 2\nkey deep \"a\"\n", "line 2: a key depth expected"},
  };
  for (const Case& c : cases) {
    const String message = ReadRefusal(c.Text);
    EXPECT_NE(message.find(c.Message), String::npos) << c.Name << ": " << message;
    EXPECT_NE(message.find(file), String::npos) << c.Name << ": " << message;
  }
  UseMemoryRegistry();
  Owned<TRegistry> reg(TRegistry::Create());
  EXPECT_THROW(reg->OpenKey(DeepKeyPath(KeyDepthLimit + 1), true), ERegistryException);
  EXPECT_FALSE(reg->KeyExists("\\k"));
}

// Stores written in the whole-path format read as they always did, carried into the database.
TEST_F(RegistryDeepKeys, AWholePathStoreStillReadsAndIsCarried) {
  std::ofstream(file, std::ios::binary) << "Varnix registry 1\nkey \"Software\" \"Varnix\"\nvalue \"A\" integer 1\n"
                                           "key \"Software\" \"Other\"\nkey \"Software\" \"Varnix\" \"Grid\"\n"
                                           "value \"B\" string \"b\"\n";
  UseRegistryFile(file);
  Owned<TRegistry> reg(TRegistry::Create());
  ASSERT_TRUE(reg->OpenKey("\\Software\\Varnix", false));
  EXPECT_EQ(reg->ReadInteger("A"), 1);
  ASSERT_TRUE(reg->OpenKey("Grid", false));
  EXPECT_EQ(reg->ReadString("B"), "b");
  reg->WriteInteger("C", 3);
  reg->CloseKey();
  UseMemoryRegistry();
  UseRegistryFile(file);
  ASSERT_TRUE(reg->OpenKey("\\Software", false));
  TStringList* names = TStringList::Create();
  reg->GetKeyNames(names);
  EXPECT_EQ(names->CommaText(), "Varnix,Other");
  names->Free();
  ASSERT_TRUE(reg->OpenKey("Varnix\\Grid", false));
  EXPECT_EQ(reg->ReadInteger("C"), 3);
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(text.starts_with("SQLite format 3"));
}
