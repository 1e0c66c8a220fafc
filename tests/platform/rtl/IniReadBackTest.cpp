// INI texts whose lines are easy to mistake, read back through both file stores: every list and
// value as the text holds it, and a written line read back beside the lines read.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

#include "platform/rtl/IniFiles.h"
#include "tests/platform/rtl/RtlTestSupport.h"

using namespace vcl;

namespace {

using Lines = std::vector<String>;

// Hands read a fresh TStringList and copies its strings out in order, for comparison with a
// vector.
Lines Listed(TCustomIniFile* ini, const std::function<void(TCustomIniFile*, TStrings*)>& read) {
  TStringList* list = TStringList::Create();
  read(ini, list);
  Lines lines;
  for (Integer i = 0; i < list->Count(); ++i) lines.push_back(list->Strings(i));
  list->Free();
  return lines;
}

struct ReadBack {
  const char* Name;
  String Text;
  Lines Sections;
  // Read under the name "s", so lookup ignores case; ReadSection("S") must list the idents of
  // these same lines.
  Lines Values;  // of section "S"
  const char* Ident;
  // "-" means the ident is not found and ReadString returns its default.
  const char* Value;  // ReadString("S", Ident)
};

// Worked cases: "  A = x " is listed as "A= x ", ident trimmed and value keeping its blanks, and
// found by " a "; "C==c" splits at the first '=' to the value "=c"; "Key1" does not match "Key11";
// a repeated key or a section named twice lists every line but reads the first.
const ReadBack Cases[] = {
    {"duplicate keys: the first is read, all are listed", "[S]\nK=1\nk=2\nK=3\n", {"S"}, {"K=1", "k=2", "K=3"}, "k",
     "1"},
    {"a section named twice: one section of both parts", "[S]\nA=1\n[T]\nB=2\n[ s ]\nC=3\n", {"S", "T", "s"},
     {"A=1", "C=3"}, "c", "3"},
    {"blanks, comments and blank lines", "; top\n[ S ]\n\n  ; note\n# hash\n  A = x \n\n", {"S"}, {"A= x "}, " a ",
     " x "},
    {"CR LF and a last line without a break", "[S]\r\nA=1\r\n\r\nB=\r\nC==c", {"S"}, {"A=1", "B=", "C==c"}, "C", "=c"},
    {"lone CR breaks", "[S]\rA=1\rB=2\r", {"S"}, {"A=1", "B=2"}, "B", "2"},
    {"keys before any section belong to none", "A=0\n[S]\nA=1\n[Empty]\n", {"S", "Empty"}, {"A=1"}, "A", "1"},
    {"idents that end alike: the one asked for", "[S]\nKey11=a\nKey1=b\nKEY2=c\n", {"S"},
     {"Key11=a", "Key1=b", "KEY2=c"}, "key1", "b"},
    {"letters beyond ASCII ignoring case", "[S]\n\xC3\x84rger=1\n[\xC3\x89t\xC3\xA9]\nX=2\n", {"S", "\xC3\x89t\xC3\xA9"},
     {"\xC3\x84rger=1"}, "\xC3\xA4RGER", "1"},
    {"a section of comments only", "[S]\n; none\n\n[T]\nA=1\n", {"S", "T"}, {}, "A", "-"},
    {"a section named twice apart: the first key wins", "[S]\nA=1\n[T]\nA=2\n[s]\nA=3\nB=4\n", {"S", "T", "s"},
     {"A=1", "A=3", "B=4"}, "a", "1"},
};

class IniReadBack : public ::testing::TestWithParam<bool> {
 protected:
  // Writes text over the file and opens it with TMemIniFile when the parameter is true, TIniFile
  // otherwise; the caller frees the store.
  TCustomIniFile* Open(const String& text) {
    std::ofstream(file, std::ios::binary) << text;
    if (GetParam()) return TMemIniFile::Create(file);
    return TIniFile::Create(file);
  }
  vcltest::TempDir dir;
  String file = dir.File("read.ini");
};

TEST_P(IniReadBack, ListsAndValuesAsTheTextHoldsThem) {
  for (const ReadBack& c : Cases) {
    SCOPED_TRACE(c.Name);
    TCustomIniFile* ini = Open(c.Text);
    EXPECT_EQ(Listed(ini, [](TCustomIniFile* i, TStrings* l) { i->ReadSections(l); }), c.Sections);
    EXPECT_EQ(Listed(ini, [](TCustomIniFile* i, TStrings* l) { i->ReadSectionValues("s", l); }), c.Values);
    Lines idents;
    // The idents are the listed lines cut at their first '='.
    for (const String& line : c.Values) idents.push_back(line.substr(0, line.find('=')));
    EXPECT_EQ(Listed(ini, [](TCustomIniFile* i, TStrings* l) { i->ReadSection("S", l); }), idents);
    EXPECT_EQ(ini->ReadString("S", c.Ident, "-"), c.Value);
    EXPECT_EQ(ini->ReadString("S", "Missing", "-"), "-");
    ini->Free();
  }
}

TEST_P(IniReadBack, WrittenLinesReadBackBesideTheLinesRead) {
  TCustomIniFile* ini = Open("[S]\r\nA=1\r\n; kept\r\nB=2\r\n\r\n[T]\r\nC=3\r\n");
  // Trace: "a" overwrites A under its first spelling; New goes after B=2, before the blank line;
  // deleting B leaves New last, so the B written again follows New, and "; kept" stays where it
  // was.
  ini->WriteString("S", "a", "one");
  ini->WriteString("S", "New", "x=y");
  ini->DeleteKey("S", "B");
  ini->WriteString("S", "B", "two");
  EXPECT_EQ(Listed(ini, [](TCustomIniFile* i, TStrings* l) { i->ReadSectionValues("S", l); }),
            (Lines{"A=one", "New=x=y", "B=two"}));
  EXPECT_EQ(ini->ReadString("T", "C", ""), "3");
  ini->UpdateFile();
  ini->Free();
  std::ifstream in(file, std::ios::binary);
  const String text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "[S]\r\nA=one\r\n; kept\r\nNew=x=y\r\nB=two\r\n\r\n[T]\r\nC=3\r\n");
}

// Writes after a read: the lines nobody wrote stay byte for byte, breaks and the missing last
// break included.
TEST_P(IniReadBack, WritesKeepTheOtherLinesAsRead) {
  struct Case {
    const char* Text;
    const char* B;        // ReadString("S", "b") before the writes
    const char* Section;  // where A=x is written
    const char* Expected;
  };
  // In the first text the written A loses its blanks, and N=3 follows B after a new break while
  // the text still ends without one; in the second, N=3 goes before the blank line and a new [T]
  // comes at the end, both with the text's CR LF.
  for (const Case& c : {Case{"[S]\n  A = 1\n;c\n\nB=2", "2", "S", "[S]\nA=x\n;c\n\nB=2\nN=3"},
                        Case{"; top\r\n[S]\r\nB = =2 \r\n\r\n", " =2 ", "T",
                             "; top\r\n[S]\r\nB = =2 \r\nN=3\r\n\r\n[T]\r\nA=x\r\n"}}) {
    SCOPED_TRACE(c.Text);
    TCustomIniFile* ini = Open(c.Text);
    EXPECT_EQ(ini->ReadString("S", "b", "-"), c.B);
    ini->WriteString(c.Section, "A", "x");
    ini->WriteString("S", "N", "3");
    ini->UpdateFile();
    ini->Free();
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(String((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), c.Expected);
  }
}

// Sections replaced, erased and added change which sections a name finds.
TEST_P(IniReadBack, SectionsChangedAreFoundAsTheyAreNow) {
  TCustomIniFile* ini = Open("[S]\nA=1\n[T]\nB=2\n[s]\nC=3\n");
  EXPECT_EQ(ini->ReadString("S", "C", "-"), "3");
  TStringList* values = TStringList::Create();
  values->Add("D=4");
  // Replaces both the "S" and "s" parts with one section at the place of the first, so
  // ReadSections lists S and T only and C is gone.
  ini->WriteSectionValues("s", values);
  values->Free();
  EXPECT_EQ(Listed(ini, [](TCustomIniFile* i, TStrings* l) { i->ReadSections(l); }), (Lines{"S", "T"}));
  EXPECT_EQ(ini->ReadString("S", "C", "-"), "-");
  EXPECT_EQ(ini->ReadString("S", "D", "-"), "4");
  ini->EraseSection("S");
  EXPECT_FALSE(ini->SectionExists("S"));
  EXPECT_EQ(ini->ReadString("S", "D", "-"), "-");
  // With no S section left, writing under "s" makes a new one under that spelling, the only header
  // left in the file.
  ini->WriteString("s", "E", "5");
  ini->EraseSection("T");
  EXPECT_EQ(ini->ReadString("S", "E", "-"), "5");
  EXPECT_EQ(Listed(ini, [](TCustomIniFile* i, TStrings* l) { i->ReadSectionValues("S", l); }), (Lines{"E=5"}));
  ini->UpdateFile();
  ini->Free();
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(String((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "[s]\nE=5\n");
}

INSTANTIATE_TEST_SUITE_P(Stores, IniReadBack, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& store) {
                           return store.param ? "MemIniFile" : "IniFile";
                         });

}  // namespace
