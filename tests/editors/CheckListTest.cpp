// The check list's stored text: joined by the delimiter, its text or line breaks; cut to whole
// values; values holding a separator quoted so that every value reads back as it was; keys that
// differ in letter case kept apart in a case-sensitive list.
#include <gtest/gtest.h>

#include <vector>

#include "editors/VnDBDataList.h"

namespace checklisttest {
using namespace vcl;
using namespace VnDBDataList;

namespace {

struct CheckListFixture {
  CheckListFixture(Char delimiter, const String& delimiterText, bool sorted = false) {
    list = TVnDBCheckList::Create();
    list->SetDelimiter(delimiter);
    list->SetDelimiterText(delimiterText);
    list->SetSorted(sorted);
  }
  ~CheckListFixture() { vcl::Free(list); }
  std::vector<String> Items() const {
    std::vector<String> items;
    for (Integer i = 0; i < list->Count(); ++i) items.push_back(list->Strings(i));
    return items;
  }
  TVnDBCheckList* list;
};

}  // namespace

TEST(CheckListTest, ComesStrictWithoutQuotesAndIgnoresDuplicates) {
  CheckListFixture f(U',', "", true);
  EXPECT_TRUE(f.list->StrictDelimiter());
  EXPECT_EQ(f.list->QuoteChar(), 0u);
  EXPECT_EQ(f.list->Duplicates(), dupIgnore);
  f.list->SetDelimitedText(false, "b,a,b");
  EXPECT_EQ(f.Items(), (std::vector<String>{"a", "b"}));
}

TEST(CheckListTest, CutsToWholeValuesThatFit) {
  CheckListFixture f(U',', "");
  f.list->SetDelimitedText(false, "alpha,beta,gamma");
  EXPECT_EQ(f.list->GetDelimitedText(false, 10), "alpha,beta");
  EXPECT_EQ(f.list->GetDelimitedText(false, 4), "");
  EXPECT_EQ(f.list->GetDelimitedText(false, 0), "alpha,beta,gamma");
  EXPECT_TRUE(f.list->ExceedsLength(false, 15));
  EXPECT_FALSE(f.list->ExceedsLength(false, 16));
  EXPECT_FALSE(f.list->ExceedsLength(false, 0));
}

// The limit counts the text as stored: a delimiter text longer than the delimiter, and the
// characters of a value, not its bytes.
TEST(CheckListTest, MeasuresTheStoredText) {
  CheckListFixture f(U',', "; ");
  f.list->SetDelimitedText(false, "alpha; beta; gamma");
  EXPECT_EQ(f.list->GetDelimitedText(false, 0), "alpha; beta; gamma");
  EXPECT_EQ(f.list->GetDelimitedText(false, 11), "alpha; beta");
  EXPECT_EQ(f.list->GetDelimitedText(false, 10), "alpha");
  EXPECT_TRUE(f.list->ExceedsLength(false, 17));
  CheckListFixture wide(U',', "");
  wide.list->SetDelimitedText(false, "\xc3\xa4\xc3\xb6,\xc3\xbc");  // two and one characters
  EXPECT_EQ(wide.list->GetDelimitedText(false, 4), "\xc3\xa4\xc3\xb6,\xc3\xbc");
  EXPECT_FALSE(wide.list->ExceedsLength(false, 4));
}

TEST(CheckListTest, LineModeJoinsByLineBreaksWithoutAFinalOne) {
  CheckListFixture f(U',', "; ");
  f.list->SetDelimitedText(true, "one\r\ntwo, too\nthree\r\n");
  EXPECT_EQ(f.Items(), (std::vector<String>{"one", "two, too", "three"}));
  EXPECT_EQ(f.list->GetDelimitedText(true, 0), "one\r\ntwo, too\r\nthree");
}

// Every row: delimiter, delimiter text, line mode, the values, the stored text expected.
struct RoundTrip {
  Char Delimiter;
  const char* DelimiterText;
  bool LineBreak;
  std::vector<String> Values;
  String Stored;
};

TEST(CheckListTest, RoundTripsEveryValue) {
  const RoundTrip cases[] = {
      {U',', "", false, {"a", "b"}, "a,b"},
      {U',', "", false, {"a,b", "c"}, "\"a,b\",c"},
      {U',', "", false, {"say \"hi\"", "x"}, "say \"hi\",x"},
      {U',', "", false, {"\"quoted\"", "x"}, "\"\"\"quoted\"\"\",x"},
      {U',', "", false, {"", "x", ""}, ",x,"},
      {U',', "; ", false, {"a", "b; c", "d,e"}, "a; \"b; c\"; \"d,e\""},
      {U';', "", false, {"1;2", "3"}, "\"1;2\";3"},
      {U'|', "", false, {"a,b", "c d"}, "a,b|c d"},
      {U',', "", true, {"line, one", "two"}, "line, one\r\ntwo"},
      {U',', "", true, {"multi\nline", "x"}, "\"multi\nline\"\r\nx"},
      {U',', "", false, {"\xc3\xa4,\xc3\xb6", "\xc3\xbc"}, "\"\xc3\xa4,\xc3\xb6\",\xc3\xbc"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.Stored);
    CheckListFixture written(c.Delimiter, c.DelimiterText);
    for (const String& value : c.Values) written.list->Add(value);
    EXPECT_EQ(written.list->GetDelimitedText(c.LineBreak, 0), c.Stored);
    CheckListFixture read(c.Delimiter, c.DelimiterText);
    read.list->SetDelimitedText(c.LineBreak, c.Stored);
    EXPECT_EQ(read.Items(), c.Values);
  }
}

// Texts written before values were quoted, or by hand: both separators split, and a quote that
// does not close a value is part of it.
TEST(CheckListTest, ReadsPlainTexts) {
  CheckListFixture f(U',', "; ");
  f.list->SetDelimitedText(false, "a; b,c; \"open");
  EXPECT_EQ(f.Items(), (std::vector<String>{"a", "b", "c", "\"open"}));
  CheckListFixture g(U',', "");
  g.list->SetDelimitedText(false, "\"x\"y,z");
  EXPECT_EQ(g.Items(), (std::vector<String>{"\"x\"y", "z"}));
  CheckListFixture empty(U',', "");
  empty.list->SetDelimitedText(false, "");
  EXPECT_EQ(empty.list->Count(), 0);
}

TEST(CheckListTest, KeepsKeysOfDifferentLetterCaseApartWhenCaseSensitive) {
  CheckListFixture f(U',', "");
  f.list->SetCaseSensitive(true);
  f.list->SetSorted(true);
  f.list->SetDelimitedText(false, "abc,ABC,Abc,abc");
  EXPECT_EQ(f.list->Count(), 3);
  Integer index = -1;
  EXPECT_TRUE(f.list->Find("ABC", index));
  EXPECT_FALSE(f.list->Find("aBc", index));
}

}  // namespace checklisttest
