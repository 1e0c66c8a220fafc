/*
 * Checks the three TCustomIniFile stores (TIniFile, TMemIniFile and TRegistryIniFile) through one
 * parameterized suite, then the text the two file stores leave on disk, then TMemIniFile used with
 * no file at all. The suite's cases open a store, write, call UpdateFile, drop it and open a new
 * store on the same file or key, so every value must survive a real read back. The file fixture
 * compares raw bytes, so line breaks, comments, byte-order marks and lines left alone are all part
 * of what passes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "tests/platform/rtl/RtlTestSupport.h"
#include "tests/support/Owned.h"

using namespace vcl;
namespace fs = std::filesystem;

namespace {

using vcltest::Owned;
using vcltest::TempDir;

// Reads in binary, so CR LF and byte-order marks reach the comparison exactly as they are on disk.
String ReadAll(const String& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Binary and truncating: the file then holds exactly text, with no line break translation.
void WriteAll(const String& file, const String& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// Hands fill a fresh TStringList and copies its Count strings out in order, so lists from
// ReadSections and ReadSectionValues compare against a vector with EXPECT_EQ.
std::vector<String> IniLines(const std::function<void(TStrings*)>& fill) {
  TStringList* list = TStringList::Create();
  fill(list);
  std::vector<String> lines;
  for (Integer i = 0; i < list->Count(); ++i) lines.push_back(list->Strings(i));
  list->Free();
  return lines;
}

// The three stores behind one interface: each case makes one and reopens it as a reader
// would (a new object on the same file or key).
struct Store {
  const char* name;
  // Called once per Open: the file stores get a new object on the fixture's file, while the
  // registry store ignores the folder and always opens the same key.
  std::function<TCustomIniFile*(const TempDir&)> open;
};

class IniStores : public ::testing::TestWithParam<Store> {
 protected:
  // Runs before and after every case: the registry cases all open one key, while each file case
  // has a TempDir of its own.
  void SetUp() override { UseMemoryRegistry(); }
  void TearDown() override { UseMemoryRegistry(); }
  // Each call makes a new store; the tests end the first one with its block before calling again,
  // so the reopened store reads only what the first left behind.
  vcltest::Owned<TCustomIniFile> Open() { return vcltest::Owned(GetParam().open(dir)); }
  TempDir dir;
};

// 4000 entries, each with a comma, doubled quotes and a semicolon: 36 characters plus the digits
// of i (14890 digits over 0..3999), 158890 characters in all.
const String longValue = [] {
  String s;
  for (int i = 0; i < 4000; ++i) s += "Column" + std::to_string(i) + "=\"Name, with \"\"quotes\"\"\",64,1;";
  return s;
}();

// Ident and value are split at the first '=', so Column1's value keeps its later '='; the others
// check that quotes, blanks at both ends, ';', '#', brackets, an empty value and letters beyond
// ASCII come back untouched.
const String layoutLines[] = {
    "Column1=CustomerName,120,1,\"Customer, full name\",=left",
    "Order=CustomerName DESC, \"Order Date\"",
    "Filter=Amount > 100 AND Name LIKE 'A%'",
    "Empty=",
    "Spaces=  padded both ways  ",
    "Quoted=\"quoted whole\"",
    "Comment=; not a comment # nor this",
    "Brackets=[not a section]",
    "Unicode=Ünïcödé Ελληνικά Кириллица",
    "Long=" + longValue,
};

TEST_P(IniStores, ValuesReadBackExactlyAsWritten) {
  {
    auto ini = Open();
    for (const String& line : layoutLines) {
      const size_t eq = line.find('=');
      ini->WriteString("Layout", line.substr(0, eq), line.substr(eq + 1));
    }
    ini->UpdateFile();
  }
  auto ini = Open();
  for (const String& line : layoutLines) {
    const size_t eq = line.find('=');
    EXPECT_EQ(ini->ReadString("Layout", line.substr(0, eq), "?"), line.substr(eq + 1)) << line.substr(0, 40);
  }
  const std::vector<String> expected(std::begin(layoutLines), std::end(layoutLines));
  // Asks for "layout" in lower case and expects every line back in the order it was written.
  EXPECT_EQ(IniLines([&](TStrings* s) { ini->ReadSectionValues("layout", s); }), expected);
}

TEST_P(IniStores, IdentsAndSectionsMatchIgnoringCase) {
  auto ini = Open();
  ini->WriteString("Grid.Orders", "RowHeight", "3");
  // The second write names the key in another case: it replaces the same value, and the ident
  // keeps the spelling of the first write, as ReadSection shows.
  ini->WriteString("GRID.ORDERS", "rowheight", "4");
  EXPECT_EQ(ini->ReadString("grid.orders", "ROWHEIGHT", ""), "4");
  EXPECT_EQ(IniLines([&](TStrings* s) { ini->ReadSection("Grid.Orders", s); }), std::vector<String>{"RowHeight"});
  EXPECT_TRUE(ini->SectionExists("grid.ORDERS"));
  EXPECT_TRUE(ini->ValueExists("Grid.Orders", "ROWHEIGHT"));
  EXPECT_FALSE(ini->ValueExists("Grid.Orders", "Width"));
  EXPECT_EQ(ini->ReadString("Grid.Orders", "Width", "default"), "default");
}

TEST_P(IniStores, WritingOrErasingASectionLeavesTheOthersInOrder) {
  {
    auto ini = Open();
    for (const char* section : {"First", "Second", "Third"}) {
      ini->WriteString(section, "A", String(section) + "-a");
      ini->WriteString(section, "B", String(section) + "-b");
    }
    ini->UpdateFile();
  }
  {
    auto ini = Open();
    ini->EraseSection("Second");
    ini->WriteString("First", "A", "changed");
    ini->WriteString("Fourth", "A", "new");
    ini->DeleteKey("Third", "A");
    ini->UpdateFile();
  }
  auto ini = Open();
  EXPECT_EQ(IniLines([&](TStrings* s) { ini->ReadSections(s); }), (std::vector<String>{"First", "Third", "Fourth"}));
  EXPECT_EQ(IniLines([&](TStrings* s) { ini->ReadSectionValues("First", s); }),
            (std::vector<String>{"A=changed", "B=First-b"}));
  EXPECT_EQ(IniLines([&](TStrings* s) { ini->ReadSectionValues("Third", s); }), std::vector<String>{"B=Third-b"});
  EXPECT_FALSE(ini->SectionExists("Second"));
}

// A section written again holds exactly the new lines, in their order, whatever changed since
// (the registry writes only the values that changed when the names are the same).
TEST_P(IniStores, ASectionWrittenAgainHoldsExactlyTheNewLinesInTheirOrder) {
  struct TCase {
    const char* Name;
    std::vector<String> Next;
  };
  const TCase cases[] = {
      {"the same lines", {"A=1", "B=2", "C=3"}},
      {"one value changed", {"A=1", "B=20", "C=3"}},
      {"the names in another order", {"C=3", "A=1", "B=2"}},
      {"a name in another case", {"A=1", "b=2", "C=3"}},
      {"a line added", {"A=1", "B=2", "C=3", "D=4"}},
      {"a line gone", {"A=1", "C=3"}},
  };
  // Each case opens the store again; its first WriteSectionValues sets A=1, B=2, C=3 whatever the
  // previous case left, and the second must replace them wholly rather than merge.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto ini = Open();
    Owned<TStringList> lines(TStringList::Create());
    for (const char* line : {"A=1", "B=2", "C=3"}) lines->Add(line);
    ini->WriteSectionValues("Layout", lines.get());
    lines->Clear();
    for (const String& line : c.Next) lines->Add(line);
    ini->WriteSectionValues("Layout", lines.get());
    ini->UpdateFile();
    EXPECT_EQ(IniLines([&](TStrings* s) { ini->ReadSectionValues("Layout", s); }), c.Next);
  }
}

// Reads from the same object without UpdateFile. "$1F" reads as 31; "abc" and " 7", with its
// leading blank, fall back to the default 5, so numbers are not trimmed; 1/3 must come back bit
// for bit.
TEST_P(IniStores, NumbersAndBooleans) {
  auto ini = Open();
  ini->WriteInteger("N", "Negative", -42);
  ini->WriteBool("N", "Yes", true);
  ini->WriteBool("N", "No", false);
  ini->WriteFloat("N", "Third", 1.0 / 3);
  ini->WriteString("N", "Hex", "$1F");
  ini->WriteString("N", "Word", "abc");
  ini->WriteString("N", "Padded", " 7");
  EXPECT_EQ(ini->ReadInteger("N", "Negative", 0), -42);
  EXPECT_EQ(ini->ReadInteger("N", "Hex", 0), 31);
  EXPECT_EQ(ini->ReadInteger("N", "Word", 5), 5);
  EXPECT_EQ(ini->ReadInteger("N", "Padded", 5), 5);
  EXPECT_EQ(ini->ReadInteger("N", "Missing", 9), 9);
  EXPECT_TRUE(ini->ReadBool("N", "Yes", false));
  EXPECT_FALSE(ini->ReadBool("N", "No", true));
  EXPECT_TRUE(ini->ReadBool("N", "Word", true));
  EXPECT_EQ(ini->ReadFloat("N", "Third", 0), 1.0 / 3);
}

INSTANTIATE_TEST_SUITE_P(
    All, IniStores,
    ::testing::Values(
        Store{"IniFile", [](const TempDir& d) -> TCustomIniFile* { return TIniFile::Create(d.File("settings.ini")); }},
        Store{"MemIniFile", [](const TempDir& d) -> TCustomIniFile* { return TMemIniFile::Create(d.File("mem.ini")); }},
        Store{"RegistryIniFile",
              [](const TempDir&) -> TCustomIniFile* { return TRegistryIniFile::Create("\\Software\\Varnix Software\\Test"); }}),
    [](const ::testing::TestParamInfo<Store>& p) { return String(p.param.name); });

// ---- The file itself ----

struct IniFileText : ::testing::Test {
  TempDir dir;
  String file = dir.File("app.ini");
};

TEST_F(IniFileText, UntouchedSectionsKeepTheirBytes) {
  const String original =
      "; settings of the demo\r\n"
      "[Window]\r\n"
      "Left = 10\r\n"
      "  ; indented comment\r\n"
      "Top=20\r\n"
      "\r\n"
      "[Grid]\r\n"
      "Layout=a,b\r\n"
      "\r\n"
      "[Tail]\r\n"
      "X=1\r\n";
  WriteAll(file, original);
  // No UpdateFile is called: what is on disk after Free is compared byte for byte.
  TIniFile* ini = TIniFile::Create(file);
  // The ident matches without the blank before '=', and the value keeps the blank after it.
  EXPECT_EQ(ini->ReadString("Window", "Left", ""), " 10") << "the value is what follows '='";
  ini->WriteString("Grid", "Layout", "c");
  ini->WriteString("Grid", "Height", "2");
  ini->Free();
  // Only Grid changes: Layout is rewritten where it stands and Height goes after it, before the
  // blank line, with CR LF like the rest; comments and the other sections keep their bytes.
  EXPECT_EQ(ReadAll(file),
            "; settings of the demo\r\n"
            "[Window]\r\n"
            "Left = 10\r\n"
            "  ; indented comment\r\n"
            "Top=20\r\n"
            "\r\n"
            "[Grid]\r\n"
            "Layout=c\r\n"
            "Height=2\r\n"
            "\r\n"
            "[Tail]\r\n"
            "X=1\r\n");
}

TEST_F(IniFileText, ReadsAnyByteOrderMarkAndKeepsUtf8) {
  struct Encoded {
    const char* name;
    String bytes;
  };
  // The UTF-16 texts hold NUL bytes, so they are built with an explicit length of 18: a two-byte
  // mark and eight two-byte characters, the letter after K= being 0xE9 with its zero partner.
  const Encoded cases[] = {
      {"utf8-bom", "\xEF\xBB\xBF[S]\nK=\xC3\xA9\n"},
      {"utf16le", String("\xFF\xFE[\0S\0]\0\n\0K\0=\0\xE9\0\n\0", 18)},
      {"utf16be", String("\xFE\xFF\0[\0S\0]\0\n\0K\0=\0\xE9\0\n", 18)},
      {"plain", "[S]\nK=\xC3\xA9\n"},
  };
  for (const Encoded& c : cases) {
    WriteAll(file, c.bytes);
    TMemIniFile* ini = TMemIniFile::Create(file);
    EXPECT_EQ(ini->ReadString("S", "K", ""), "é") << c.name;
    ini->WriteString("S", "K", "ü");
    ini->UpdateFile();
    ini->Free();
    const bool bom = String(c.name) != "plain";
    // Every encoding is written back as UTF-8: with the UTF-8 mark when the file had any mark,
    // even a UTF-16 one, and without one for the plain text.
    EXPECT_EQ(ReadAll(file), String(bom ? "\xEF\xBB\xBF" : "") + "[S]\nK=\xC3\xBC\n") << c.name;
  }
}

TEST_F(IniFileText, SeesChangesMadeByOthersAndWritesAtomically) {
  TIniFile* ini = TIniFile::Create(file);
  ini->WriteString("S", "K", "1");
  // Replaces the file behind the open TIniFile's back; the read must see the new value, and J is
  // added to that text, with no temporary file left beside it.
  WriteAll(file, "[S]\nK=changed elsewhere, longer\n");
  EXPECT_EQ(ini->ReadString("S", "K", ""), "changed elsewhere, longer");
  ini->WriteString("S", "J", "2");
  ini->Free();
  EXPECT_EQ(ReadAll(file), "[S]\nK=changed elsewhere, longer\nJ=2\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1) << "no temporary file left";

  const String link = dir.File("link.ini");
  fs::create_symlink(file, link);
  // Writing through a symbolic link must change the target and leave the link a link.
  TIniFile* viaLink = TIniFile::Create(link);
  viaLink->WriteString("S", "L", "3");
  viaLink->Free();
  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
  EXPECT_NE(ReadAll(file).find("L=3"), String::npos);
}

TEST_F(IniFileText, RefusesWhatCouldNotBeReadBack) {
  WriteAll(file, "[S]\nK=v\n");
  TIniFile* ini = TIniFile::Create(file);
  struct Refused {
    const char* section;
    const char* ident;
    const char* value;
  };
  // Each refused write would break the line structure or read back as something else: a break in a
  // value or section name, an ident holding '=' or starting with '[' or ';', an empty ident or
  // section, ']' in a section name. The file must stay as it was.
  for (auto r : {Refused{"S", "K", "two\nlines"}, Refused{"S", "K", "carriage\rreturn"}, Refused{"S", "A=B", "v"},
                 Refused{"S", "", "v"}, Refused{"S", "[X]", "v"}, Refused{"S", ";c", "v"}, Refused{"S]", "K", "v"},
                 Refused{"", "K", "v"}, Refused{"S\n[T", "K", "v"}})
    EXPECT_THROW(ini->WriteString(r.section, r.ident, r.value), EIniFileException) << r.section << "/" << r.ident;
  ini->Free();
  EXPECT_EQ(ReadAll(file), "[S]\nK=v\n");
}

TEST_F(IniFileText, MalformedFilesNameTheLine) {
  struct Bad {
    const char* text;
    const char* message;
  };
  for (auto b : {Bad{"[S]\nK=v\n[Broken\n", "line 3: ']' expected"}, Bad{"[S]\njust words\n", "line 2: '=' expected"},
                 Bad{"[S]\n = v\n", "line 2: ident expected"}}) {
    WriteAll(file, b.text);
    try {
      TMemIniFile::Create(file)->Free();
      ADD_FAILURE() << b.text;
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message().find(b.message), String::npos) << e.Message();
    }
  }
  // A UTF-16 text cut in the middle of a character, five bytes in all, is refused with EReadError
  // as well.
  WriteAll(file, String("\xFF\xFE[\0S", 5));
  EXPECT_THROW(TMemIniFile::Create(file)->Free(), EReadError);
}

// Sections of one name (its case, blanks around it and Unicode case folding aside) are read as
// one section, in the order of the file; an erase or a replacement takes all of them; a file of
// many sections repeating their names finds each name's values.
TEST(MemIniFile, SectionsOfOneNameReadAsOne) {
  Owned<TMemIniFile> ini(TMemIniFile::Create(""));
  Owned<TStringList> lines(TStringList::Create());
  lines->AddStrings({"[Grid]", "A=1", "  [ grid ]  ", "B=2", "[Other]", "A=9",
                     "[\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8A\xCE\x91]", "S=1",  // capital
                     "[\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1]", "T=2"});  // small
  ini->SetStrings(lines.get());
  const String small = "\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1";
  Owned<TStringList> read(TStringList::Create());
  ini->ReadSections(read.get());
  // ReadSections lists every header as written, blanks trimmed: five names, among them the capital
  // and small spellings of one name, though lookups treat each such pair as one section.
  EXPECT_EQ(read->CommaText(), "Grid,grid,Other,\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8A\xCE\x91," + small);
  read->Clear();
  ini->ReadSectionValues("GRID", read.get());
  EXPECT_EQ(read->CommaText(), "A=1,B=2");
  EXPECT_EQ(ini->ReadString(" grid ", "b", ""), "2");
  EXPECT_EQ(ini->ReadString(small, "s", ""), "1");
  EXPECT_TRUE(ini->SectionExists(" OTHER"));
  EXPECT_FALSE(ini->SectionExists("Grid2"));

  // B is written where it already stands, in the second grid part, not the first; erasing by the
  // small spelling then removes the capital one too.
  ini->WriteString("GRID", "B", "3");  // in the section that holds it
  ini->EraseSection(small);
  ini->WriteString("New", "N", "1");
  read->Clear();
  ini->GetStrings(read.get());
  EXPECT_EQ(read->CommaText(), "[Grid],A=1,\"  [ grid ]  \",B=3,[Other],A=9,[New],N=1");
  Owned<TStringList> values(TStringList::Create());
  values->AddStrings({"C=4"});
  // Replaces both grid parts with one at the place of the first, under its header "[Grid]".
  ini->WriteSectionValues("grid", values.get());
  read->Clear();
  ini->GetStrings(read.get());
  EXPECT_EQ(read->CommaText(), "[Grid],C=4,[Other],A=9,[New],N=1");

  lines->Clear();
  // 3000 headers over 1000 names, each three times: Part7 is i = 7, 1007 and 2007. ReadSections
  // counts every header, duplicates included, and ReadSectionValues joins the three parts in file
  // order.
  for (int i = 0; i < 3000; ++i) lines->AddStrings({"[Part" + std::to_string(i % 1000) + "]", "K" + std::to_string(i) + "=" + std::to_string(i)});
  ini->SetStrings(lines.get());
  read->Clear();
  ini->ReadSections(read.get());
  EXPECT_EQ(read->Count(), 3000);
  read->Clear();
  ini->ReadSectionValues("PART7", read.get());
  EXPECT_EQ(read->CommaText(), "K7=7,K1007=1007,K2007=2007");
}

TEST(MemIniFile, WorksWithoutAFileAndExchangesLines) {
  // UpdateFile on a store without a file does not throw; GetStrings gives the lines with CR LF
  // breaks.
  TMemIniFile* ini = TMemIniFile::Create("");
  ini->WriteString("A", "x", "1");
  ini->UpdateFile();
  TStringList* lines = TStringList::Create();
  ini->GetStrings(lines);
  EXPECT_EQ(lines->Text(), String("[A]\r\nx=1\r\n"));
  lines->Clear();
  lines->AddStrings({"[B]", "y=2"});
  ini->SetStrings(lines);
  EXPECT_FALSE(ini->SectionExists("A"));
  EXPECT_EQ(ini->ReadString("B", "y", ""), "2");
  lines->Free();
  ini->Free();
}

}  // namespace
