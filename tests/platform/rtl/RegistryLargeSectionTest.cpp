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

}  // namespace
