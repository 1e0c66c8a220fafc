// Registry keys of many values, as layout stores of users hold them: a file written by another
// program, with repeated names, reads back whole and in order, and a section of twenty thousand
// values goes in and out unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StringList.h"
#include "tests/platform/rtl/RtlTestSupport.h"

using namespace vcl;
using vcltest::TempDir;

namespace {

struct RegistryLargeSection : ::testing::Test {
  TempDir dir;
  String file = (dir.path / "registry").string();
  ~RegistryLargeSection() override { UseMemoryRegistry(); }
};

TEST_F(RegistryLargeSection, AFileOfManyValuesReadsInItsOrderWithTheLastOfARepeatedName) {
  constexpr int count = 20000;
  {
    std::ofstream out(file, std::ios::binary);
    out << "Varnix registry 1\nkey \"Layouts\" \"Form1.Grid1\"\n";
    for (int i = 1; i <= count; ++i) out << "value \"Line" << i << "\" string \"" << i << "\"\n";
    out << "value \"line7\" integer 70\n";  // names compare ignoring case: the earlier value changes
  }
  UseRegistryFile(file);
  TRegistryIniFile* store = TRegistryIniFile::Create("\\Layouts");
  TStringList* lines = TStringList::Create();
  store->ReadSectionValues("Form1.Grid1", lines);
  ASSERT_EQ(lines->Count(), count);
  EXPECT_EQ(lines->Strings(0), "Line1=1");
  EXPECT_EQ(lines->Strings(6), "line7=70");
  EXPECT_EQ(lines->Strings(count - 1), "Line20000=20000");
  EXPECT_EQ(store->ReadInteger("Form1.Grid1", "LINE7", 0), 70);

  // Written back as one section and read again: the same lines.
  store->WriteSectionValues("Form1.Grid2", lines);
  TStringList* again = TStringList::Create();
  store->ReadSectionValues("Form1.Grid2", again);
  EXPECT_EQ(again->Text(), lines->Text());
  again->Free();
  lines->Free();
  store->Free();
}

// Values of a key read from a file, erased one by one among the others and written again by a
// name of another case: each lookup finds its own value, the list keeps its order.
TEST_F(RegistryLargeSection, ValuesErasedAmongOthersLeaveEveryOtherValueFound) {
  constexpr int count = 3000;
  {
    std::ofstream out(file, std::ios::binary);
    out << "Varnix registry 2\nkey 1 \"Layouts\"\nkey 2 \"Form1.Grid1\"\n";
    for (int i = 0; i < count; ++i) out << "value \"Column" << i << "\" string \"" << i << "\"\n";
  }
  UseRegistryFile(file);
  TRegistry* reg = TRegistry::Create();
  ASSERT_TRUE(reg->OpenKey("\\Layouts\\Form1.Grid1", false));
  for (int i = 0; i < count; i += 3) ASSERT_TRUE(reg->DeleteValue("COLUMN" + std::to_string(i)));
  EXPECT_FALSE(reg->DeleteValue("Column0"));
  reg->WriteString("column4", "four");  // the value keeps its place and its name
  reg->WriteString("Column" + std::to_string(count), "new");
  for (int i = 0; i < count; ++i) {
    const String name = "Column" + std::to_string(i);
    ASSERT_EQ(reg->ValueExists(name), i % 3 != 0) << i;
    if (i % 3 != 0) {
      EXPECT_EQ(reg->ReadString(name), i == 4 ? "four" : std::to_string(i)) << i;
    }
  }
  TStringList* names = TStringList::Create();
  reg->GetValueNames(names);
  ASSERT_EQ(names->Count(), count - count / 3 + 1);
  EXPECT_EQ(names->Strings(0), "Column1");
  EXPECT_EQ(names->Strings(2), "Column4");
  EXPECT_EQ(names->Strings(names->Count() - 1), "Column" + std::to_string(count));
  names->Free();
  reg->Free();
}

}  // namespace
