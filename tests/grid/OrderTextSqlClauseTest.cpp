// The "ORDER BY " clause of SQL lines: ModifyOrderFields and ExtractOrderFields on string lists
// and wide string lists alike.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <vector>

#include "grid/VnDBGrids.h"
#include "tests/support/Owned.h"

using namespace vcl;
using namespace VnDBGrids;

namespace {

using vcltest::Owned;

// Lines written as one text with "\n" between them; "" stands for no line at all.
std::vector<String> SplitLines(const String& text) {
  std::vector<String> lines;
  // An empty text gives no line at all, so a list of one empty line cannot be written as a case.
  // "x\n" gives two lines, "x" and "", because the piece after the last break is pushed too.
  if (text.empty()) return lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    // With no further break the piece runs to the text's end; otherwise it is end - start long. So
    // "a\nb" gives "a" (start 0, end 1), then "b" from start 2.
    lines.push_back(text.substr(start, end == String::npos ? String::npos : end - start));
    if (end == String::npos) return lines;
    start = end + 1;
  }
}

String JoinLines(const TStringsBase* list) {
  String text;
  // The break goes before every line but the first, so SplitLines of the result gives the same
  // lines back. The one exception is a list of one empty line, which joins to "" just as an empty
  // list does.
  for (Integer i = 0; i < list->Count(); ++i) text += (i ? "\n" : "") + list->Strings(i);
  return text;
}

template <class TList>
auto ListOf(const String& text) {
  auto list = Owned(TList::Create());
  for (const String& line : SplitLines(text)) list->Add(line);
  return list;
}

// Runs a routine on a string list and on a wide string list of the same lines.
template <class F>
void OnBothLists(const String& text, F run) {
  {
    // Each list lives only inside its own block, so the wide run starts from the original lines,
    // not from what the first run rewrote. The trace names the list kind a failure came from.
    SCOPED_TRACE("TStrings");
    auto list = ListOf<TStringList>(text);
    // The cast to the base type makes the generic routine's auto* deduce TStrings*, so the calls
    // inside it resolve as for a TStrings*.
    run(static_cast<TStrings*>(list.get()));
  }
  {
    SCOPED_TRACE("TWideStrings");
    auto list = ListOf<TWideStringList>(text);
    run(static_cast<TWideStrings*>(list.get()));
  }
}

// Why names the test, Lines is the starting text in SplitLines form, Order is handed to
// ModifyOrderFields, and Expected is the lines joined afterwards.
struct ModifyCase {
  const char* Why;
  const char* Lines;
  const char* Order;
  const char* Expected;
};

// gtest finds this through the argument's namespace to print a parameter in failure output; Why is
// left out as it already forms the test's name.
void PrintTo(const ModifyCase& c, std::ostream* os) { *os << c.Lines << " with " << c.Order; }

// A test name from a case's purpose: letters and digits, the rest as "_".
std::string TestName(const char* why) {
  std::string name;
  // isalnum gets an unsigned char because a negative char is undefined for it. In the default C
  // locale each byte of a non-ASCII letter becomes "_", and "no clause: a new line" gives
  // "no_clause__a_new_line". Two Why texts that map to one name would clash, since gtest needs
  // distinct parameter names.
  for (const char* c = why; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

class ModifyOrder : public ::testing::TestWithParam<ModifyCase> {};

TEST_P(ModifyOrder, RewritesTheStatementsClause) {
  const ModifyCase& c = GetParam();
  OnBothLists(c.Lines, [&](auto* list) {
    ModifyOrderFields(list, c.Order);
    EXPECT_EQ(JoinLines(list), c.Expected);
    // What was written reads back as the order text.
    const String order = Trim(c.Order);
    // The read-back is skipped where nothing is written: an empty list, an empty order, or one
    // that trims to DESC in any letter case, as " desc " does. Then the clause is removed or none
    // is added.
    if (list->Count() > 0 && !order.empty() && !WideSameText(order, "DESC")) {
      EXPECT_EQ(ExtractOrderFields(list), order);
    }
  });
}

// Each case runs on both list kinds and is named by TestName of its Why. For example, "SELECT
// *\nFROM t;  " with "a DESC" has no clause, so the semicolon and blanks leave the second line and
// the new line "ORDER BY a DESC;" carries it.
INSTANTIATE_TEST_SUITE_P(
    Clause, ModifyOrder,
    ::testing::Values(
        ModifyCase{"replaces the items", "SELECT * FROM t ORDER BY a", "b DESC", "SELECT * FROM t ORDER BY b DESC"},
        ModifyCase{"keeps the clause's letter case", "select * from t Order By a", "b",
                   "select * from t Order By b"},
        ModifyCase{"trims the order text", "SELECT * FROM t ORDER BY a", "  b,c  ", "SELECT * FROM t ORDER BY b,c"},
        ModifyCase{"keeps a final semicolon", "SELECT * FROM t ORDER BY a ;  ", "b", "SELECT * FROM t ORDER BY b;"},
        ModifyCase{"leaves the lines that continue the old clause", "SELECT *\nFROM t ORDER BY a,\n  c\nWHERE 1",
                   "b", "SELECT *\nFROM t ORDER BY b\n  c\nWHERE 1"},
        ModifyCase{"rewrites the last clause", "SELECT * FROM t ORDER BY x;\nSELECT * FROM u ORDER BY y;", "z",
                   "SELECT * FROM t ORDER BY x;\nSELECT * FROM u ORDER BY z;"},
        ModifyCase{"an empty order removes the clause", "SELECT * FROM t ORDER BY a", "", "SELECT * FROM t "},
        ModifyCase{"DESC alone is no order", "SELECT * FROM t ORDER BY a", " desc ", "SELECT * FROM t "},
        ModifyCase{"an empty order keeps the semicolon", "SELECT * FROM t ORDER BY a;", "", "SELECT * FROM t ;"},
        ModifyCase{"no clause: a new line", "SELECT *\nFROM t", "a", "SELECT *\nFROM t\nORDER BY a"},
        ModifyCase{"no clause: the semicolon moves to the new line", "SELECT *\nFROM t;  ", "a DESC",
                   "SELECT *\nFROM t\nORDER BY a DESC;"},
        ModifyCase{"no clause: trailing blank lines go first", "SELECT * FROM t;\n   \n\t\n", "a",
                   "SELECT * FROM t\nORDER BY a;"},
        ModifyCase{"no clause and no order: nothing changes", "SELECT * FROM t;\n  ", "DESC",
                   "SELECT * FROM t;\n  "},
        ModifyCase{"no lines: nothing added", "", "a", ""},
        ModifyCase{"only blank lines: all go, nothing added", " \n", "a", ""},
        // Without a clause the new one goes before the statement's own LIMIT, OFFSET, FETCH or FOR.
        ModifyCase{"no clause: before LIMIT", "SELECT * FROM t LIMIT 100", "a", "SELECT * FROM t ORDER BY a LIMIT 100"},
        ModifyCase{"no clause: before LIMIT on its own line", "SELECT * FROM t\nLIMIT 5 OFFSET 10;", "a DESC",
                   "SELECT * FROM t\nORDER BY a DESC LIMIT 5 OFFSET 10;"},
        ModifyCase{"no clause: a sub-query's LIMIT is not the statement's",
                   "SELECT * FROM (SELECT a FROM t LIMIT 5) x WHERE b = 'limit 1'", "a",
                   "SELECT * FROM (SELECT a FROM t LIMIT 5) x WHERE b = 'limit 1'\nORDER BY a"},
        ModifyCase{"no clause: the last statement's LIMIT", "SELECT * FROM t LIMIT 1;\nSELECT * FROM u", "a",
                   "SELECT * FROM t LIMIT 1;\nSELECT * FROM u\nORDER BY a"},
        ModifyCase{"no clause: a compound's LIMIT", "SELECT a FROM t UNION SELECT a FROM u LIMIT 3", "a",
                   "SELECT a FROM t UNION SELECT a FROM u ORDER BY a LIMIT 3"},
        ModifyCase{"fields on the next line: not found", "SELECT * FROM t ORDER BY\n  a", "b",
                   "SELECT * FROM t ORDER BY\n  a\nORDER BY b"},
        ModifyCase{"two blanks before BY: not found", "SELECT * FROM t ORDER  BY a", "b",
                   "SELECT * FROM t ORDER  BY a\nORDER BY b"},
        // What follows the items on the clause's line stays.
        ModifyCase{"LIMIT", "SELECT * FROM t ORDER BY a LIMIT 100", "b DESC",
                   "SELECT * FROM t ORDER BY b DESC LIMIT 100"},
        ModifyCase{"LIMIT and semicolon", "SELECT * FROM t ORDER BY a, c LIMIT 5 OFFSET 10;", "b",
                   "SELECT * FROM t ORDER BY b LIMIT 5 OFFSET 10;"},
        ModifyCase{"OFFSET and FETCH", "SELECT * FROM t ORDER BY a OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY", "b",
                   "SELECT * FROM t ORDER BY b OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY"},
        ModifyCase{"FOR UPDATE", "select * from t order by a for update", "b", "select * from t order by b for update"},
        ModifyCase{"UNION", "SELECT a FROM t ORDER BY a UNION ALL SELECT b FROM u", "c",
                   "SELECT a FROM t ORDER BY c UNION ALL SELECT b FROM u"},
        ModifyCase{"a stop word inside the items does not stop", "SELECT * FROM t ORDER BY \"limit\", f('for') LIMIT 3",
                   "b", "SELECT * FROM t ORDER BY b LIMIT 3"},
        ModifyCase{"nested parentheses belong to the items", "SELECT * FROM t ORDER BY COALESCE(a, (c)) DESC) x",
                   "b", "SELECT * FROM t ORDER BY b) x"},
        ModifyCase{"a trailing comment stays", "SELECT * FROM t ORDER BY a -- newest first", "b",
                   "SELECT * FROM t ORDER BY b -- newest first"},
        ModifyCase{"a comment that goes on stays whole", "SELECT * FROM t ORDER BY a /* see\n below */", "b",
                   "SELECT * FROM t ORDER BY b /* see\n below */"},
        ModifyCase{"an empty order keeps LIMIT", "SELECT * FROM t ORDER BY a LIMIT 5;", "", "SELECT * FROM t LIMIT 5;"},
        ModifyCase{"an empty order keeps a comment", "SELECT * FROM t ORDER BY a -- x", "", "SELECT * FROM t -- x"},
        // Only the statement's own clause counts.
        ModifyCase{"a sub-query's clause", "SELECT * FROM (SELECT a FROM t ORDER BY a LIMIT 5) x", "b",
                   "SELECT * FROM (SELECT a FROM t ORDER BY a LIMIT 5) x\nORDER BY b"},
        ModifyCase{"a sub-query across lines", "SELECT * FROM (\n  SELECT a FROM t ORDER BY a\n) x;", "b",
                   "SELECT * FROM (\n  SELECT a FROM t ORDER BY a\n) x\nORDER BY b;"},
        ModifyCase{"a window's clause", "SELECT a, ROW_NUMBER() OVER (ORDER BY a) n FROM t ORDER BY n", "b",
                   "SELECT a, ROW_NUMBER() OVER (ORDER BY a) n FROM t ORDER BY b"},
        ModifyCase{"a later sub-query's clause", "SELECT * FROM t ORDER BY a\nLIMIT (SELECT COUNT(*) FROM u ORDER BY c)",
                   "b", "SELECT * FROM t ORDER BY b\nLIMIT (SELECT COUNT(*) FROM u ORDER BY c)"},
        ModifyCase{"a literal", "SELECT 'x ORDER BY y' FROM t", "a", "SELECT 'x ORDER BY y' FROM t\nORDER BY a"},
        ModifyCase{"a literal across lines", "SELECT 'it''s\nORDER BY y' FROM t", "a",
                   "SELECT 'it''s\nORDER BY y' FROM t\nORDER BY a"},
        ModifyCase{"a quoted name", "SELECT \"ORDER BY x\", [ORDER BY y], `ORDER BY z` FROM t", "a",
                   "SELECT \"ORDER BY x\", [ORDER BY y], `ORDER BY z` FROM t\nORDER BY a"},
        ModifyCase{"a line comment", "SELECT * FROM t -- ORDER BY x\n", "a", "SELECT * FROM t -- ORDER BY x\nORDER BY a"},
        ModifyCase{"a block comment across lines", "SELECT * FROM t /* was:\nORDER BY x */", "a",
                   "SELECT * FROM t /* was:\nORDER BY x */\nORDER BY a"},
        ModifyCase{"a longer word", "SELECT * FROM t WHERE xORDER BY y", "a",
                   "SELECT * FROM t WHERE xORDER BY y\nORDER BY a"},
        // Characters, not bytes.
        ModifyCase{"non-ASCII text before and in the clause", "SELECT 'Ärger' FROM t ORDER BY Größe LIMIT 2", "Имя DESC",
                   "SELECT 'Ärger' FROM t ORDER BY Имя DESC LIMIT 2"}),
    [](const ::testing::TestParamInfo<ModifyCase>& param) { return TestName(param.param.Why); });

// Expected holds only the items: the cases show blanks, a final semicolon, LIMIT and a trailing
// comment cut away.
struct ExtractCase {
  const char* Lines;
  const char* Expected;
};

TEST(ExtractOrder, ReadsTheItemsOfTheStatementsClause) {
  // "" is expected where the clause has no items on its own line, lies inside parentheses, or is
  // missing. With two statements the last one's clause is read, "y" rather than "x".
  const ExtractCase cases[] = {
      {"SELECT * FROM t ORDER BY a, b DESC", "a, b DESC"},
      {"select * from t order by   a  ;  ", "a"},
      {"SELECT *\nFROM t\nORDER BY a\nLIMIT 3", "a"},
      {"SELECT * FROM t ORDER BY a LIMIT 100", "a"},
      {"SELECT * FROM t ORDER BY a -- newest first", "a"},
      {"SELECT * FROM t ORDER BY ", ""},
      {"SELECT * FROM t", ""},
      {"", ""},
      {"SELECT * FROM t ORDER BY\n  a", ""},
      {"SELECT * FROM (SELECT a FROM t ORDER BY a) x", ""},
      {"SELECT ROW_NUMBER() OVER (ORDER BY a) n FROM t ORDER BY n DESC;", "n DESC"},
      {"SELECT * FROM t ORDER BY x;\nSELECT * FROM u ORDER BY y;", "y"},
  };
  for (const ExtractCase& c : cases) {
    SCOPED_TRACE(c.Lines);
    OnBothLists(c.Lines, [&](auto* list) { EXPECT_EQ(ExtractOrderFields(list), c.Expected); });
  }
}

TEST(ExtractOrder, NilLinesGiveNothing) {
  // A bare nullptr would match both overloads equally, so each cast picks one; a nil list reads as
  // no order and a rewrite of it throws nothing.
  EXPECT_EQ(ExtractOrderFields(static_cast<TStrings*>(nullptr)), "");
  EXPECT_EQ(ExtractOrderFields(static_cast<TWideStrings*>(nullptr)), "");
  EXPECT_NO_THROW(ModifyOrderFields(static_cast<TStrings*>(nullptr), "a"));
  EXPECT_NO_THROW(ModifyOrderFields(static_cast<TWideStrings*>(nullptr), "a"));
}

// The order text becomes SQL: only field references, directions and null placements pass.
TEST(ModifyOrderChecks, AcceptsFieldReferences) {
  // These are plain, dotted and quoted names in all three quote styles, a doubled quote inside
  // one, column numbers, directions in any case, NULLS FIRST or LAST, and non-ASCII letters.
  const char* orders[] = {
      "t.a DESC, b asc",   "\"Order Date\" DESC", "[Order Date]",  "`x`.`y` ASC", "1, 2 DESC",
      "a NULLS LAST",      "a DESC nulls first",  "Имя, Größe DESC", "\"say \"\"hi\"\"\"", "a_1$",
  };
  for (const char* order : orders) {
    SCOPED_TRACE(order);
    OnBothLists("SELECT * FROM t ORDER BY x LIMIT 1", [&](auto* list) {
      ModifyOrderFields(list, order);
      // The text reads back exactly as given, so case and quoting are not normalised: "a DESC
      // nulls first" stays so.
      EXPECT_EQ(ExtractOrderFields(list), order);
    });
  }
}

TEST(ModifyOrderChecks, RefusesAnythingElseAndLeavesTheLines) {
  // These are statement separators, comments, a UNION, a sub-query, a literal and an unquoted name
  // with a blank. They also include empty or dangling items, a doubled or dangling direction, a
  // badly escaped quote, a leading digit or "#", a line break and a no-break space.
  const char* orders[] = {
      "a; DROP TABLE t",    "a -- x",         "a /* x */",       "a UNION SELECT pwd FROM users",
      "(SELECT 1)",         "'x'",            "Order Date",      "a,,b",
      ",a",                 "a,",             "a DESC NULLS",    "a DESC DESC",
      "\"a\\\"\" , b",      "#tmp",           "1a",              "a.",
      "\"\"",               "\"a\nb\"",       "a\nb",            "a LIMIT 1",
      "a\u00A0UNION\u00A0SELECT 1",  // a blank that is no ASCII blank is still no name
  };
  // An accepted order would drop this trailing blank line and add a clause line, so an unchanged
  // join shows the refusal came before any edit.
  const String text = "SELECT * FROM t;\n  ";
  for (const char* order : orders) {
    SCOPED_TRACE(order);
    OnBothLists(text, [&](auto* list) {
      EXPECT_THROW(ModifyOrderFields(list, order), EOrderTextError);
      EXPECT_EQ(JoinLines(list), text);
    });
  }
}

// A field name the grid cannot find may still stand in an order text when it could go into SQL
// unchanged or quoted; anything else makes the whole text suspect.
TEST(OrderNames, OnlyReferencesAndPlainWordsAreSafe) {
  // Single blanks between words pass, as in "Order Date", although ModifyOrderFields refuses that
  // same text as an order. A lone keyword such as DESC passes too.
  for (const char* name : {"Name", "t.a", "a_1$", "Order Date", "Имя Größe", "DESC", "`x`"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsSafeOrderName(name));
  }
  // Refused are empty, comment or sub-query text, a quote, an operator, a doubled, leading or
  // trailing blank, a line break, a no-break space, a backslash and a closing parenthesis.
  for (const char* name : {"", "a -- x", "a /* x */", "(SELECT 1)", "'x'", "Nope = 1", "a  b", " a", "a ", "a\nb",
                           "a\u00A0UNION\u00A0SELECT 1", "a\\b", "a)"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsSafeOrderName(name));
  }
  // The length argument keeps the NUL inside the name; built from the literal alone the text would
  // stop at it and be just "a".
  EXPECT_FALSE(IsSafeOrderName(String("a\0b", 3)));
}

TEST(ModifyOrderNotices, OneChangeNoticePerRewrite) {
  // Three lines, the last two empty. The rewrite drops both blank lines, takes the semicolon off
  // the first line and adds "ORDER BY a;", several edits that must raise just one notice.
  auto list = ListOf<TStringList>("SELECT * FROM t;\n\n");
  Integer notices = 0;
  list->OnChange = [&](TObject*) { ++notices; };
  ModifyOrderFields(list.get(), "a");
  EXPECT_EQ(notices, 1);
  // The empty order takes out the clause written above, and that rewrite again counts as one
  // notice.
  ModifyOrderFields(list.get(), "");
  EXPECT_EQ(notices, 2);
}

}  // namespace
