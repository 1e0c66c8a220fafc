// Order texts, field lists and setting items: the text routines other than the SQL clause.
#include <gtest/gtest.h>

#include "grid/VnDBGrids.h"
#include "platform/db/DB.h"

using namespace vcl;
using namespace VnDBGrids;

namespace {

// Puts a unit variable back at the end of a test.
struct StringVariableGuard {
  String& Variable;
  // Variable is declared before Saved, so it is bound first and Saved copies its value at
  // construction. The destructor writes that value back on any exit from the scope, an ASSERT's
  // early return included.
  String Saved = Variable;
  ~StringVariableGuard() { Variable = Saved; }
};

TEST(AutoNumberStr, NumbersFromOneWithTheCurrentFormat) {
  const struct {
    Integer Number;
    const char* Expected;
  } cases[] = {{0, ""}, {-5, ""}, {1, "1."}, {12, "12."}};
  // Numbers below 1 give an empty string; with the default format 12 reads "12.".
  for (const auto& c : cases) EXPECT_EQ(AutoNumberStr(c.Number), c.Expected) << c.Number;

  // The format stays changed only for this test; later tests see the default again.
  StringVariableGuard guard{DefAutoNumberFormat};
  DefAutoNumberFormat = "#%d";
  EXPECT_EQ(AutoNumberStr(7), "#7");
  EXPECT_EQ(AutoNumberStr(0), "");
}

struct ScanCase {
  const char* Text;
  const char* Delimiter;
  const char* Item;
  const char* Rest;
};

TEST(ScanStr, CutsTheFirstItemOff) {
  // ScanStr cuts at the first delimiter only, with no trimming and a case-sensitive match.
  // "a::b::c" by "::" gives "a" and leaves "b::c", while "aXb" by "x" finds nothing, so the whole
  // text is the item. The first case shows the default delimiter cutting at ",".
  const ScanCase cases[] = {
      {"a,b,c", "", "a", "b,c"},        {"abc", ",", "abc", ""},           {"", ",", "", ""},
      {"a::b::c", "::", "a", "b::c"},   {" a , b", ",", " a ", " b"},      {"a;b", ",", "a;b", ""},
      {"aXb", "x", "aXb", ""},          {",a", ",", "", "a"},              {"a,", ",", "a", ""},
      {"Ä→Ö→Ü", "→", "Ä", "Ö→Ü"},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(String(c.Text) + " by " + c.Delimiter);
    // ScanStr takes the text by reference and leaves the rest in it, so each case works on a copy.
    String text = c.Text;
    EXPECT_EQ(ScanStr(text, c.Delimiter), c.Item);
    EXPECT_EQ(text, c.Rest);
  }
}

TEST(ScanStr, AnEmptyDelimiterStandsForTheDefaultOne) {
  StringVariableGuard guard{DefaultDelimiter};
  DefaultDelimiter = "|";
  String text = "a,b|c";
  EXPECT_EQ(ScanStr(text), "a,b");
  EXPECT_EQ(text, "c");
  DefaultDelimiter.clear();  // nothing to find: the whole text is the item
  EXPECT_EQ(ScanStr(text), "c");
  EXPECT_EQ(text, "");
}

TEST(ScanInt, ReadsTheItemAsAWholeInteger) {
  // The item is removed even when it is no whole integer. Blanks around digits, a fraction or the
  // 11-digit value give the default -1, and the text still loses its first item.
  const struct {
    const char* Text;
    const char* Delimiter;
    Integer Expected;
    const char* Rest;
  } cases[] = {
      {"12,x", "", 12, "x"},  {"-7;8", ";", -7, "8"}, {" 12,x", "", -1, "x"}, {"12 ,x", "", -1, "x"},
      {"x,1", "", -1, "1"},   {"", "", -1, ""},       {"1.5", "", -1, ""},     {"99999999999", "", -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    String text = c.Text;
    EXPECT_EQ(ScanInt(text, -1, c.Delimiter), c.Expected);
    EXPECT_EQ(text, c.Rest);
  }
}

TEST(SeparatorConversion, ChangesOnlyTheSeparators) {
  // Only the two separators swap; blanks and other letters stay.
  EXPECT_EQ(CommaToSemicolon("a, b;Größe,"), "a; b;Größe;");
  EXPECT_EQ(SemicolonToComma("a; b,Größe;"), "a, b,Größe,");
}

TEST(SplitOrderFields, SeparatesTheDescendingFields) {
  // The DESC mark is matched in upper case only and cut with the blanks around it. A leading empty
  // item is dropped while inner ones stay, so ",A,,B" gives "A;;B".
  const struct {
    const char* Order;
    const char* Fields;
    const char* Descending;
  } cases[] = {
      {"A,B DESC", "A;B", "B"},
      {"A;B DESC", "A;B", "B"},
      {" A DESC , B  DESC ", "A;B", "A;B"},
      {"A desc,B", "A desc;B", ""},  // the mark is case-sensitive
      {"A ASC,B", "A ASC;B", ""},
      {",A,,B", "A;;B", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Order);
    // Both outputs start as "old" to show they are replaced, not appended to.
    String fields = "old", descending = "old";
    SplitOrderFields(c.Order, fields, descending);
    EXPECT_EQ(fields, c.Fields);
    EXPECT_EQ(descending, c.Descending);
  }
}

TEST(UnifyOrderFields, MarksTheDescendingFields) {
  // Descending names match whole items, trimmed and case-sensitive, so "b" marks nothing and "AB"
  // marks neither A nor B. Once any are named, the flag is ignored.
  const struct {
    const char* Fields;
    const char* Descending;
    bool AllDescending;
    const char* Expected;
  } cases[] = {
      {"A;B", "", true, "A DESC,B DESC"},
      {"A;B", "", false, "A,B"},
      {"A;B;C", "B", false, "A,B DESC,C"},
      {"A;B", "B", true, "A,B DESC"},  // named descending fields win over the flag
      {"AB;B", "B", false, "AB,B DESC"},
      {"A;B", "AB", false, "A,B"},
      {"A;B", "b", false, "A,B"},
      {" A ; B ", " B ;", false, "A,B DESC"},
      {"", "", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(String(c.Fields) + " / " + c.Descending);
    EXPECT_EQ(UnifyOrderFields(c.Fields, c.Descending, c.AllDescending), c.Expected);
  }
}

TEST(SplitAndUnify, GiveTheOrderTextBack) {
  for (const char* order : {"A,B DESC,C", "A DESC", "Größe DESC,Имя"}) {
    String fields, descending;
    // With the flag false, only the fields split out as descending get their mark back, so the
    // text returns unchanged.
    SplitOrderFields(order, fields, descending);
    EXPECT_EQ(UnifyOrderFields(fields, descending, false), order);
  }
}

struct SuffixCase {
  const char* Text;
  const char* Suffixes;
  const char* Expected;
};

TEST(OrderFieldsToIndexFields, PutsTheDescendingSuffixForTheMark) {
  // The suffix list's second part replaces " DESC", so "A,B DESC" with ":A;:D;:N" gives "A;B:D".
  // With no suffix list the mark stays as written, and with one part only it is dropped. A
  // lower-case "desc" is left alone.
  const SuffixCase cases[] = {
      {"A,B DESC", "", "A;B DESC"},
      {"A,B DESC", ":A;:D;:N", "A;B:D"},
      {" A , B  DESC ", ":A;:D;:N", "A;B:D"},
      {"A ASC,B DESC", ":A;:D", "A ASC;B:D"},
      {"A,B DESC", ":A", "A;B"},
      {",A,,B DESC", ":A;:D", "A;;B:D"},
      {"B desc", ":A;:D", "B desc"},
  };
  for (const SuffixCase& c : cases) {
    SCOPED_TRACE(String(c.Text) + " / " + c.Suffixes);
    EXPECT_EQ(OrderFieldsToIndexFields(c.Text, c.Suffixes), c.Expected);
  }
}

TEST(IndexFieldsToOrderFields, TurnsSuffixesIntoMarks) {
  // Suffixes match without regard to case, after blanks are trimmed. The second part becomes "
  // DESC" and the others vanish, so "a:d;b:a" gives "a DESC,b". With no suffix list only the
  // separators change.
  const SuffixCase cases[] = {
      {"A;B:D", "", "A,B:D"},
      {"A:A;B:D;C:N;D", ":A;:D;:N", "A,B DESC,C,D"},
      {"a:d;b:a", ":A;:D;:N", "a DESC,b"},
      {"B :D ; C", ":A;:D;:N", "B DESC,C"},
      {"A:D;B:A", ":A;;:N", "A:D,B"},  // an empty part never matches
      {"Größe:D;Имя:n", ":A;:D;:N", "Größe DESC,Имя"},
      {";A:D", ":A;:D", "A DESC"},
  };
  for (const SuffixCase& c : cases) {
    SCOPED_TRACE(String(c.Text) + " / " + c.Suffixes);
    EXPECT_EQ(IndexFieldsToOrderFields(c.Text, c.Suffixes), c.Expected);
  }
}

TEST(ValidFieldNames, WritesNamesAsTheDatasetsFieldsDo) {
  TMemoryDataSet* ds = TMemoryDataSet::Create(nullptr);
  auto freeDs = Finally([&] { vcl::Free(ds); });
  ds->FieldDefs()->Add("CustNo", ftInteger);
  ds->FieldDefs()->Add("Größe", ftString, 10);
  ds->CreateDataSet();

  // Found names take the dataset's spelling and missing ones keep their own, trimmed; "GRÖSSE"
  // finds no field, as ß is not matched by SS. Empty items vanish, but with FirstOnly an empty
  // first item gives "".
  const struct {
    const char* List;
    bool FirstOnly;
    const char* Expected;
  } cases[] = {
      {"custno; GRÖSSE ;Missing", false, "CustNo;GRÖSSE;Missing"},
      {"custno;größe", false, "CustNo;Größe"},
      {";custno;;Größe", false, "CustNo;Größe"},
      {"größe;custno", true, "Größe"},
      {"missing;custno", true, "missing"},
      {";custno", true, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.List);
    EXPECT_EQ(ValidFieldNames(ds, c.List, c.FirstOnly), c.Expected);
  }
  // Without a dataset the list comes back exactly as given, blanks and empty items included, even
  // with FirstOnly.
  EXPECT_EQ(ValidFieldNames(nullptr, " custno;;x ", true), " custno;;x ");
}

}  // namespace

namespace {

// Two order texts name the same order item by item between the commas, whatever the letter case
// and the blanks around items; blanks inside an item count.
TEST(CompareOrderFields, ItemsBetweenCommasIgnoringCaseAndOuterBlanks) {
  struct TCase {
    const char* A;
    const char* B;
    bool Same;
  };
  // Each case is checked both ways round, so the result must not depend on argument order. "Größe"
  // and "GRÖSSE" differ because ß is not taken as SS, while "größe" and "GRÖßE" match.
  const TCase cases[] = {
      {"Name,Amount DESC", "Name,Amount DESC", true},
      {" name , amount desc ", "NAME,AMOUNT DESC", true},
      {"", "  ", true},
      {"Name  DESC", "Name DESC", false},  // blanks inside an item
      {"Name", "Name ASC", false},
      {"Name,Amount", "Name;Amount", false},
      {"Name,Amount", "Name", false},
      {"Name", "Name,Amount", false},
      {"Name,", "Name", true},  // the empty rest after the cut is no item
      {",Name", "Name", false},
      {"Größe", "GRÖSSE", false},
      {"größe", "GRÖßE", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.A) + " | " + c.B);
    EXPECT_EQ(TVnCustomDBGrid::CompareOrderFields(c.A, c.B), c.Same);
    EXPECT_EQ(TVnCustomDBGrid::CompareOrderFields(c.B, c.A), c.Same);
  }
}

}  // namespace
