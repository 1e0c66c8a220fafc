// Replacing a whole section in one step, on each of the three stores.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "tests/platform/rtl/RtlTestSupport.h"
#include "tests/support/Owned.h"

using namespace vcl;

namespace {

using vcltest::TempDir;

// One store under test: a name that becomes the test suffix, and a factory that opens a new store
// in the fixture's temporary directory.
struct ReplacingStore {
  const char* name;
  std::function<TCustomIniFile*(const TempDir&)> open;
};

class SectionReplaceStores : public ::testing::TestWithParam<ReplacingStore> {
 protected:
  void SetUp() override { UseMemoryRegistry(); }
  void TearDown() override { UseMemoryRegistry(); }
  // Each call opens a new store object over the same file or registry key. Owned frees it when it
  // goes out of scope.
  vcltest::Owned<TCustomIniFile> Open() { return vcltest::Owned(GetParam().open(dir)); }
  // Returns the section's lines as Name=Value strings, in the order ReadSectionValues yields them.
  std::vector<String> Section(TCustomIniFile* ini, const String& name) {
    vcltest::Owned<TStringList> lines(TStringList::Create());
    ini->ReadSectionValues(name, lines.get());
    std::vector<String> out;
    for (Integer i = 0; i < lines->Count(); ++i) out.push_back(lines->Strings(i));
    return out;
  }
  // Copies the lines into a TStringList and passes it to WriteSectionValues as a whole.
  static void Replace(TCustomIniFile* ini, const String& section, std::vector<String> lines) {
    vcltest::Owned<TStringList> list(TStringList::Create());
    for (const String& line : lines) list->Add(line);
    ini->WriteSectionValues(section, list.get());
  }
  TempDir dir;
};

TEST_P(SectionReplaceStores, ReplacesTheWholeSectionAndKeepsTheOthers) {
  {
    // The inner scope frees this store before a second one is opened, so what the test reads
    // afterwards has to come back through UpdateFile.
    auto ini = Open();
    ini->WriteString("Before", "A", "1");
    ini->WriteString("Grid", "Old", "gone");
    ini->WriteString("Grid", "Width", "10");
    ini->WriteString("After", "B", "2");
    // Both the section name GRID and the ident width differ from what was written only in case.
    // Old is not in the new lines, so it must vanish from the section.
    Replace(ini.get(), "GRID", {"Width=64", "Order=Name DESC, \"Order Date\"", "Empty=", "width=80"});
    ini->UpdateFile();
  }
  auto ini = Open();
  // A later line of the same ident wins, in the place of the first.
  EXPECT_EQ(Section(ini.get(), "Grid"), (std::vector<String>{"Width=80", "Order=Name DESC, \"Order Date\"", "Empty="}));
  EXPECT_EQ(Section(ini.get(), "Before"), std::vector<String>{"A=1"});
  EXPECT_EQ(Section(ini.get(), "After"), std::vector<String>{"B=2"});
  // Replacing a section that does not exist yet creates it.
  Replace(ini.get(), "New", {"X=1"});
  EXPECT_EQ(Section(ini.get(), "New"), std::vector<String>{"X=1"});
}

TEST_P(SectionReplaceStores, ALineThatCannotBeStoredLeavesTheOldSection) {
  auto ini = Open();
  ini->WriteString("Grid", "Width", "10");
  ini->WriteString("Grid", "Order", "Name");
  // Saving first makes Width=10 and Order=Name the baseline that every rejected replacement must
  // leave intact.
  ini->UpdateFile();
  // A bad line of any length is quoted to its first 100 characters.
  for (const std::vector<String>& bad : {std::vector<String>{"Width=64", "no equals sign"},
                                         std::vector<String>{"Width=64", "Order=two\nlines"},
                                         std::vector<String>{"Width=64", String(100000, 'x')},
                                         std::vector<String>{String(100000, 'x') + "=1\n2"}}) {
    try {
      Replace(ini.get(), "Grid", bad);
      // Reaching this line means the bad lines were accepted.
      ADD_FAILURE() << "the section was replaced";
    } catch (const EIniFileException& e) {
      // Checks that the message stays short for 100000-character lines; the extra text streamed on
      // failure is cut to 300 characters.
      EXPECT_LT(e.Message().size(), 200u) << e.Message().substr(0, 300);
    }
    // Checked after each attempt, so a partial write from one bad set cannot carry into the next.
    EXPECT_EQ(Section(ini.get(), "Grid"), (std::vector<String>{"Width=10", "Order=Name"}));
  }
  ini->UpdateFile();
  auto reopened = Open();
  // The baseline also survives a save and a reopen after the four failed attempts.
  EXPECT_EQ(Section(reopened.get(), "Grid"), (std::vector<String>{"Width=10", "Order=Name"}));
}

INSTANTIATE_TEST_SUITE_P(
    All, SectionReplaceStores,
    ::testing::Values(
        ReplacingStore{"IniFile", [](const TempDir& d) -> TCustomIniFile* { return TIniFile::Create(d.File("a.ini")); }},
        ReplacingStore{"MemIniFile", [](const TempDir& d) -> TCustomIniFile* { return TMemIniFile::Create(d.File("b.ini")); }},
        ReplacingStore{"RegistryIniFile",
                       [](const TempDir&) -> TCustomIniFile* { return TRegistryIniFile::Create("\\Software\\Replace"); }}),
    [](const ::testing::TestParamInfo<ReplacingStore>& p) { return String(p.param.name); });

}  // namespace
