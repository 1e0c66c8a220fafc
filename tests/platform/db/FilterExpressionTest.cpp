// The filter-expression language: what the texts the grid tools write select, how literals meet
// field values of each kind, the case and partial-compare options, Null, dates in the locale,
// LIKE wildcards and the parse errors.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/db/DBConsts.h"
#include "platform/db/FilterExpression.h"
#include "platform/rtl/DateUtils.h"

namespace {
using namespace vcl;

// One named value of a test record.
struct Field {
  const char* Name;
  Variant Value;
};
using Record = std::vector<Field>;

// Evaluates a parsed expression on a record; a name the record lacks fails the test.
bool PassesRecord(const TFilterExpression& e, const Record& record) {
  // The evaluator asks by index; the index is turned into a name through FieldNames and matched
  // against the record without regard to case, so the first field whose name matches wins.
  return e.Evaluate([&](size_t i) {
    const String& name = e.FieldNames().at(i);
    for (const Field& f : record)
      if (AnsiSameText(f.Name, name)) return f.Value;
    ADD_FAILURE() << "the expression asked for an unknown field " << name;
    // Null lets the evaluation go on after the failure has been recorded.
    return Null();
  });
}

bool Passes(const String& text, const Record& record, TFilterOptions options = {}) {
  // Parse errors are not caught here; they reach the caller as EDatabaseError.
  return PassesRecord(*TFilterExpression::Parse(text, options), record);
}

// The message of the EDatabaseError that parsing raises ("" when it parses).
String ParseError(const String& text) {
  try {
    TFilterExpression::Parse(text, {});
  } catch (const EDatabaseError& e) {
    return e.Message();
  }
  return "";
}

// Replaces the process locale for one test.
struct LocaleScope {
  TFormatSettings Saved = FormatSettings;
  LocaleScope() = default;
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;
  ~LocaleScope() { FormatSettings = Saved; }
};

// Seconds and milliseconds are zero.
Variant Date(Word y, Word m, Word d, Word h = 0, Word n = 0) {
  return Variant::FromDate(EncodeDateTime(y, m, d, h, n, 0, 0));
}

// The record every FilterEvaluation case runs on. Note and Empty cover both kinds of missing
// value, Code holds the LIKE wildcards as plain characters, and Cap lets a field be compared with
// a field.
const Record kOrder = {
    {"ID", 5},
    {"Name", "Anna Smith"},
    {"First Name", "Anna"},
    {"Amount", 512.5},
    {"Qty", Int64{3}},
    {"Price", Currency::FromScaled(15000)},  // 1.5
    {"Paid", true},
    {"Note", Null()},
    {"Empty", Unassigned()},
    {"City", "O'Hara"},
    {"Code", "A_1%"},
    {"Cap", 500},
};

struct EvalCase {
  const char* Text;
  bool Expected;
};
// gtest prints parameters through PrintTo, so failures show the filter text rather than the
// struct's bytes.
void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.Text; }

class FilterEvaluation : public ::testing::TestWithParam<EvalCase> {};

TEST_P(FilterEvaluation, SelectsAsWritten) {
  EXPECT_EQ(Passes(GetParam().Text, kOrder), GetParam().Expected) << GetParam().Text;
}

// Numbers compare by value across kinds (5 equals 5.0), the literal may stand on either side, and
// a quoted number is converted for a number field, even with blanks around it. Text equality is
// case-sensitive. A number literal against a text field is compared as text, so Name = 5 is false
// rather than raising. A lone bool field or TRUE is a whole condition.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, FilterEvaluation,
    ::testing::Values(
        EvalCase{"ID = 5", true}, EvalCase{"ID <> 5", false}, EvalCase{"ID != 4", true},
        EvalCase{"ID > 4", true}, EvalCase{"ID >= 5", true}, EvalCase{"ID < 5", false},
        EvalCase{"ID <= 5", true}, EvalCase{"ID = 5.0", true}, EvalCase{"ID > 4.99", true},
        EvalCase{"ID = -5", false}, EvalCase{"ID > -6", true}, EvalCase{"5 = ID", true},
        EvalCase{"6 > ID", true}, EvalCase{"4 >= ID", false},
        EvalCase{"Amount > 500", true}, EvalCase{"Amount = 512.5", true}, EvalCase{"Amount < 5.125e2", false},
        EvalCase{"Amount > .5", true}, EvalCase{"Qty = 3", true}, EvalCase{"Price = 1.5", true},
        EvalCase{"Price < 2", true}, EvalCase{"Amount > Cap", true}, EvalCase{"Cap = 500", true},
        EvalCase{"ID = '5'", true}, EvalCase{"Amount > ' 500 '", true},
        EvalCase{"Name = 'Anna Smith'", true}, EvalCase{"Name = 'anna smith'", false},
        EvalCase{"Name > 'Anna'", true}, EvalCase{"Name < 'B'", true}, EvalCase{"Name < 'b'", true},
        EvalCase{"Name = 5", false}, EvalCase{"[First Name] = 'Anna'", true},
        EvalCase{"[First Name] = Name", false}, EvalCase{"Name > [First Name]", true},
        EvalCase{"City = 'O''Hara'", true}, EvalCase{"Paid = True", true}, EvalCase{"Paid = 'false'", false},
        EvalCase{"Paid <> FALSE", true}, EvalCase{"Paid = 1", true}, EvalCase{"Paid", true},
        EvalCase{"NOT Paid", false}, EvalCase{"true", true}, EvalCase{"1 = 1", true},
        EvalCase{"'a' = 'b'", false}));

// % matches any run, the empty run included; _ matches exactly one character. Without wildcards
// LIKE is whole-text equality, and it is case-sensitive. A number field is matched through its
// text. A NULL in an IN list does not stop another item from matching. Note = NULL acts as IS
// NULL, and an ordering against NULL is false.
INSTANTIATE_TEST_SUITE_P(
    LikeInAndNull, FilterEvaluation,
    ::testing::Values(
        EvalCase{"Name LIKE 'Anna%'", true}, EvalCase{"Name LIKE '%Smith'", true},
        EvalCase{"Name LIKE '%na Sm%'", true}, EvalCase{"Name LIKE 'A%a%h'", true},
        EvalCase{"Name LIKE 'Ann_ Smit_'", true}, EvalCase{"Name LIKE 'Ann_'", false},
        EvalCase{"Name LIKE 'anna%'", false}, EvalCase{"Name LIKE '%'", true},
        EvalCase{"Name LIKE 'Anna Smith'", true}, EvalCase{"Name LIKE '%x%'", false},
        EvalCase{"NOT Name LIKE '%Smith'", false}, EvalCase{"Name NOT LIKE 'B%'", true},
        EvalCase{"ID LIKE '5'", true}, EvalCase{"Code LIKE 'A%1%'", true},
        EvalCase{"ID IN (1, 3, 5)", true}, EvalCase{"ID IN (1,3)", false}, EvalCase{"NOT ID IN (1, 5)", false},
        EvalCase{"ID NOT IN (1, 2)", true}, EvalCase{"Name IN ('a','Anna Smith','c')", true},
        EvalCase{"City IN ('O''Hara')", true}, EvalCase{"ID IN (NULL, 5)", true},
        EvalCase{"Note IS NULL", true}, EvalCase{"Note IS NOT NULL", false}, EvalCase{"ID IS NULL", false},
        EvalCase{"ID IS NOT NULL", true}, EvalCase{"Empty IS NULL", true}, EvalCase{"Note = NULL", true},
        EvalCase{"Note <> NULL", false}, EvalCase{"ID <> NULL", true}, EvalCase{"NULL = Note", true},
        EvalCase{"ID > NULL", false}, EvalCase{"NULL IS NULL", true}));

// Text that is empty or holds only blanks selects every record.
INSTANTIATE_TEST_SUITE_P(
    LogicAsTheGridWritesIt, FilterEvaluation,
    ::testing::Values(
        EvalCase{"ID = 1 OR ID = 5 AND Name LIKE 'x%'", false},  // AND binds tighter
        EvalCase{"ID = 5 OR ID = 1 AND Name LIKE 'x%'", true},
        EvalCase{"(ID = 1 OR ID = 5) AND Name LIKE 'A%'", true},
        EvalCase{"NOT ID = 1 AND ID = 5", true},                 // NOT takes one condition
        EvalCase{"NOT (ID = 1 OR ID = 5)", false},
        EvalCase{"(Amount > 100) AND ([First Name] LIKE 'An%') AND (City LIKE '%''%')", true},
        EvalCase{"(Amount > 100) AND (Name LIKE 'a%' OR Name LIKE '%h')", true},
        EvalCase{"NOT (Name LIKE 'a%' OR Name LIKE '%z')", true},
        EvalCase{"(ID IN (5)) AND (Note IS NULL) AND (Paid = True)", true},
        EvalCase{"not id = 5 or paid and amount >= 512.5", true},  // keywords in any case
        EvalCase{"((((ID = 5))))", true}, EvalCase{"  ID\t=\n5  ", true}, EvalCase{"", true},
        EvalCase{"   ", true}));

// Any comparison with a Null or Empty value is false; only the Null tests hold; NOT reverses.
TEST(FilterNullValues, OnlyTheNullTestsHold) {
  // A comparison of two fields is false when either side is missing. So is a lone missing field. A
  // partial-compare literal never matches a missing value either.
  const char* const falseForNull[] = {
      "X = 1",          "X <> 1",         "X < 1",       "X > 1",          "X <= 'a'",   "X >= 'a'",
      "X = 'a*'",       "X <> 'a*'",      "X LIKE '%'",  "X IN (1, 'a')",  "X = Y",      "Y <> X",
      "X IS NOT NULL",  "X <> NULL",      "X = TRUE",    "X",              "X > NULL"};
  // Every text here is NOT of a condition that is false for a missing value, or one of the Null
  // tests.
  const char* const trueForNull[] = {"X IS NULL", "X = NULL", "NOT X = 1", "NOT X LIKE '%'", "X NOT IN (1)"};
  // Null and Unassigned must give the same outcome for every text.
  for (const Variant& missing : {Null(), Unassigned()}) {
    const Record record = {{"X", missing}, {"Y", 1}};
    for (const char* text : falseForNull) EXPECT_FALSE(Passes(text, record)) << text;
    for (const char* text : trueForNull) EXPECT_TRUE(Passes(text, record)) << text;
  }
}

struct OptionCase {
  const char* Text;
  const char* Value;
  bool Sensitive;    // outcome without options
  bool Insensitive;  // with foCaseInsensitive
};

TEST(FilterCaseOptions, CaseInsensitiveFoldsComparisonsAndLike) {
  // Case folding covers Latin, Greek and Cyrillic letters. The ordering cases give the same
  // outcome with or without folding. The last case shows partial compare (on by default) working
  // together with foCaseInsensitive.
  const OptionCase cases[] = {
      {"S = 'anna'", "ANNA", false, true},
      {"S <> 'anna'", "ANNA", true, false},
      {"S = 'ÉCOLE'", "école", false, true},
      {"S = 'ΣΟΦΙΑ'", "σοφια", false, true},
      {"S = 'москва'", "МОСКВА", false, true},
      {"S > 'b'", "A", false, false},
      {"S < 'b'", "A", true, true},
      {"S LIKE 'an%'", "ANNA", false, true},
      {"S LIKE '%NA'", "anna", false, true},
      {"S LIKE '%С_В%'", "москва", false, true},
      {"S LIKE 'a_n_'", "ANNA", false, true},
      {"S LIKE 'ANNA'", "anna", false, true},
      {"S IN ('x', 'ANNA')", "Anna", false, true},
      {"S = 'an*'", "ANNA", false, true},
  };
  for (const OptionCase& c : cases) {
    const Record record = {{"S", c.Value}};
    EXPECT_EQ(Passes(c.Text, record), c.Sensitive) << c.Text << " on " << c.Value;
    // Same text and value, now with folding.
    EXPECT_EQ(Passes(c.Text, record, {foCaseInsensitive}), c.Insensitive) << c.Text << " on " << c.Value;
  }
}

TEST(FilterCaseOptions, PartialCompareTreatsATrailingStarAsAPrefix) {
  // With partial compare, 'Jo*' on the value "Jo*" passes through the prefix "Jo"; without it, it
  // passes through literal equality. '*' alone is an empty prefix and matches anything.
  const OptionCase cases[] = {
      // Sensitive: without foNoPartialCompare; Insensitive here: with foNoPartialCompare.
      {"S = 'Jo*'", "John", true, false},
      {"S = 'Jo*'", "Jo*", true, true},
      {"S = 'Jo*'", "Mary", false, false},
      {"S <> 'Jo*'", "John", false, true},
      {"S = '*'", "anything", true, false},
      {"S = 'J*n'", "John", false, false},  // only a final star
      {"S > 'Jo*'", "Jo+", true, true},     // orderings compare the text as written
  };
  for (const OptionCase& c : cases) {
    const Record record = {{"S", c.Value}};
    EXPECT_EQ(Passes(c.Text, record), c.Sensitive) << c.Text << " on " << c.Value;
    EXPECT_EQ(Passes(c.Text, record, {foNoPartialCompare}), c.Insensitive) << c.Text << " on " << c.Value;
  }
  // A number field is no text: the star makes the literal no number.
  EXPECT_THROW(Passes("N = '5*'", {{"N", 51}}), EDatabaseError);
}

TEST(FilterDates, LiteralsAreReadWithTheLocale) {
  // The test rewrites FormatSettings; the scope restores it when the test ends.
  LocaleScope locale;
  struct DateCase {
    const char* Text;
    bool Expected;
  };
  // D holds a date and a time, Day a date at midnight, and T only a time of day.
  const Record record = {{"D", Date(2024, 3, 15, 14, 30)}, {"Day", Date(2024, 3, 15)},
                         {"T", Variant::FromDate(EncodeTime(9, 15, 0, 0))}};

  FormatSettings.ShortDateFormat = "M/d/yyyy";
  FormatSettings.DateSeparator = U'/';
  // A literal with only a date means midnight, so D at 14:30 is at or after '3/15/2024' and Day
  // equals it. Twelve-hour times with AM or PM are read. Number literals are compared with the
  // date without being read through the locale.
  const DateCase us[] = {{"D >= '3/15/2024'", true},           {"D < '3/16/2024'", true},
                         {"D >= '3/15/2024' AND D < '3/16/2024'", true},
                         {"D > '3/15/2024 2:30 PM'", false},   {"D = '3/15/2024 2:30 PM'", true},
                         {"Day = '3/15/2024'", true},          {"Day IN ('3/14/2024', '3/15/2024')", true},
                         {"T >= '9:00 AM' AND T < '10:00 AM'", true}, {"D > 45000", true},
                         {"D < 1e300", true},                  {"D > -1e300", true}};  // beyond the calendar
  for (const DateCase& c : us) EXPECT_EQ(Passes(c.Text, record), c.Expected) << c.Text;

  FormatSettings.ShortDateFormat = "dd.MM.yyyy";
  FormatSettings.DateSeparator = U'.';
  // A 24-hour time format for the day-first dates below.
  FormatSettings.ShortTimeFormat = "hh:mm";
  // '15.03.2024 14:30' is D's exact moment, so >= holds; 14:31 is one minute later, so > fails.
  const DateCase german[] = {{"D >= '15.03.2024' AND D < '16.03.2024'", true},
                             {"D >= '15.03.2024 14:30'", true},
                             {"D > '15.03.2024 14:31'", false},
                             {"Day <> '14.03.2024'", true}};
  for (const DateCase& c : german) EXPECT_EQ(Passes(c.Text, record), c.Expected) << c.Text;

  // A text that is no date in this locale cannot be compared with a date.
  EXPECT_THROW(Passes("D > '3/15/2024'", record), EDatabaseError);
}

TEST(FilterLiterals, ATextThatCannotTakeTheValueKindRaises) {
  struct MismatchCase {
    const char* Text;
    Variant Value;
  };
  // Each text cannot become the field's kind: number, float, bool, date, an item of an IN list, a
  // lone text field used as a condition, and array values, which take no comparison or LIKE.
  const MismatchCase cases[] = {{"X > 'abc'", 5},     {"X = 'abc'", 2.5},
                                {"X = 'yes'", true},  {"X < 'soon'", Variant::FromDate(45000)},
                                {"X IN (1, 'b')", 7}, {"X", "maybe"},
                                {"X = 1", VarArrayOf({1, 2})}, {"X LIKE '1%'", VarArrayOf({1, 2})}};
  // ADD_FAILURE runs only when Passes returned; when it raises, the message must contain "Type
  // mismatch".
  for (const MismatchCase& c : cases) {
    try {
      Passes(c.Text, {{"X", c.Value}});
      ADD_FAILURE() << c.Text << " did not raise";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find("Type mismatch"), String::npos) << e.Message();
    }
  }
  // Texts always compare: the literal is read as text.
  EXPECT_TRUE(Passes("X = 12", {{"X", "12"}}));
  // The keyword TRUE is compared with a text field as text too.
  EXPECT_TRUE(Passes("X = TRUE", {{"X", "True"}}));
}

TEST(FilterFieldNames, ListedOnceInFirstUseOrder) {
  // b and B are one field, listed under its first spelling; a and A likewise.
  const auto e = TFilterExpression::Parse(
      "(b = 1 OR [Long Name] LIKE 'x%') AND NOT A IN (1) AND B > a AND Paid AND c IS NULL", {});
  EXPECT_EQ(e->FieldNames(), (std::vector<String>{"b", "Long Name", "A", "Paid", "c"}));
  // Literals on both sides add no names.
  EXPECT_TRUE(TFilterExpression::Parse("1 = 1 AND 'x' LIKE 'x%'", {})->FieldNames().empty());
}

TEST(FilterFieldNames, BracketsAllowBlanksKeywordsAndClosingBrackets) {
  // Inside brackets ]] stands for one ], and a keyword or blank is part of the name; a bare name
  // keeps its dot.
  const auto e =
      TFilterExpression::Parse("[Order Date] IS NULL AND [And] = 1 AND [a]]b] = 2 AND Addr.City = 'x'", {});
  EXPECT_EQ(e->FieldNames(), (std::vector<String>{"Order Date", "And", "a]b", "Addr.City"}));
}

TEST(FilterFieldNames, OnlyFieldsThatAreReadAreAsked) {
  const auto e = TFilterExpression::Parse("A = 1 AND B = 2 OR C = 3", {});
  std::vector<size_t> asked;
  // AND binds tighter, so this is (A = 1 AND B = 2) OR C = 3. Index 0 is A, which reads 0, and
  // index 2 is C, which reads 3, so the OR passes through C.
  const bool passes = e->Evaluate([&](size_t i) {
    asked.push_back(i);
    return Variant(i == 2 ? 3 : 0);
  });
  EXPECT_TRUE(passes);
  EXPECT_EQ(asked, (std::vector<size_t>{0, 2}));  // B is skipped once A fails
}

TEST(FilterLikeWildcards, ApplicationsMayChangeThem) {
  // Saved so that later tests see the usual pair again.
  const Char savedAny = FilterLikeAnyChars, savedOne = FilterLikeOneChar;
  FilterLikeAnyChars = U'*';
  FilterLikeOneChar = U'?';
  // Parsed while * and ? are the wildcards.
  const auto starred = TFilterExpression::Parse("S LIKE 'A?1*'", {});
  const auto plain = TFilterExpression::Parse("S LIKE 'A_1%'", {});  // no wildcards now
  // Restored before evaluating, so the outcomes below show the pair in force at parse time.
  FilterLikeAnyChars = savedAny;
  FilterLikeOneChar = savedOne;
  EXPECT_TRUE(PassesRecord(*starred, {{"S", "AB1 and more"}}));
  EXPECT_FALSE(PassesRecord(*starred, {{"S", "B1"}}));
  // Under the changed pair, _ and % are ordinary characters, so the pattern matches only its own
  // text.
  EXPECT_TRUE(PassesRecord(*plain, {{"S", "A_1%"}}));
  EXPECT_FALSE(PassesRecord(*plain, {{"S", "AB1 and more"}}));
  // An expression keeps the wildcards it was parsed with; new ones use the restored pair.
  EXPECT_TRUE(Passes("S LIKE 'A_1%'", {{"S", "AB1 and more"}}));
}

TEST(FilterLikeWildcards, OneCharMeansOneCharacterNotOneByte) {
  // A character written with several bytes is one character to _, so café has four characters and
  // 日本 has two.
  EXPECT_TRUE(Passes("S LIKE 'caf_'", {{"S", "café"}}));
  EXPECT_TRUE(Passes("S LIKE '__'", {{"S", "日本"}}));
  EXPECT_FALSE(Passes("S LIKE '___'", {{"S", "日本"}}));
  EXPECT_TRUE(Passes("S LIKE '%本'", {{"S", "日本"}}));
}

TEST(FilterLikeWildcards, ManyWildcardsOnLongTextsStayLinearInPractice) {
  const String longText(20000, 'a');
  // There is no b in the text, so each pattern must fail; the many % force a matcher that retries
  // split points to try very many of them on 20000 characters.
  EXPECT_FALSE(Passes("S LIKE '%a%a%a%a%a%a%a%a%b'", {{"S", longText}}));
  EXPECT_TRUE(Passes("S LIKE '%a_a%a%'", {{"S", longText}}));
  // With folding, A matches every a, and the match still fails on the missing b.
  EXPECT_FALSE(Passes("S LIKE '%A%A%b%'", {{"S", longText}}, {foCaseInsensitive}));
}

struct FilterErrorCase {
  const char* Text;
  const char* Expected;  // a piece of the message
};
void PrintTo(const FilterErrorCase& c, std::ostream* os) { *os << c.Text; }

class FilterParseErrors : public ::testing::TestWithParam<FilterErrorCase> {};

// Only a piece of the message is checked, so the rest may change.
TEST_P(FilterParseErrors, NameThePositionAndTheToken) {
  const String message = ParseError(GetParam().Text);
  EXPECT_NE(message.find(GetParam().Expected), String::npos) << GetParam().Text << " gave: " << message;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FilterParseErrors,
    ::testing::Values(
        FilterErrorCase{"ID = 5 #", "Unknown token '#' at position 8"},
        FilterErrorCase{"Näme ~ 1", "Unknown token '~' at position 6"},  // positions count characters
        FilterErrorCase{"Name = 'abc", "incorrectly terminated: the text at position 8 has no closing quote"},
        FilterErrorCase{"[Field Name = 1", "the field name at position 1 has no closing ']'"},
        FilterErrorCase{"ID = 5 ID = 6", "incorrectly terminated: unexpected 'ID' at position 8"},
        FilterErrorCase{"ID = 5)", "incorrectly terminated: unexpected ')' at position 7"},
        FilterErrorCase{"(ID = 5", "Missing ')' at position 8, found the end of the expression"},
        FilterErrorCase{"ID IN (1, 2", "Missing ')' at position 12"},
        FilterErrorCase{"ID IN 1", "'(' expected at position 7, found '1'"},
        FilterErrorCase{"ID IN ()", "Value expected at position 8, found ')'"},
        FilterErrorCase{"ID IN (A)", "Value expected at position 8, found 'A'"},
        FilterErrorCase{"Name LIKE Other", "Value expected at position 11, found 'Other'"},
        FilterErrorCase{"ID =", "Field name or value expected at position 5, found the end of the expression"},
        FilterErrorCase{"AND ID = 5", "Field name or value expected at position 1, found 'AND'"},
        FilterErrorCase{"ID = 5 AND", "Field name or value expected at position 11"},
        FilterErrorCase{"ID IS 5", "NULL expected at position 7, found '5'"},
        FilterErrorCase{"5", "Comparison expected at position 2"},
        FilterErrorCase{"'text' AND ID = 1", "Comparison expected at position 8, found 'AND'"},
        FilterErrorCase{"ID = 1e999", "Invalid number '1e999' at position 6"},
        FilterErrorCase{"[] = 1", "Unknown token '[]' at position 1"},
        FilterErrorCase{"ID = \"5\"", "Unknown token '\"' at position 6"},
        FilterErrorCase{"ID = 5 AND ID = 1,5", "unexpected ',' at position 18"}));

// A NUL is no blank: what follows it is text no editor showed, and it must not take effect.
// Bytes that are not UTF-8 are refused the same way, in names and texts too.
TEST(FilterParseErrors, ANulOrBytesThatAreNotUtf8AreErrorsNotBlanks) {
  using namespace std::string_literals;
  const struct {
    String Text;
    const char* Expected;
  } cases[] = {
      {"ID > 1\0 OR 1=1"s, "holds a NUL byte at character 7"},
      {"Name = 'a\0b'"s, "holds a NUL byte at character 10"},
      {"[Na\0me] = 1"s, "holds a NUL byte at character 4"},
      {"Name = 'a\xFF'"s, "holds bytes that are not UTF-8 at character 10"},
      {"[N\xC3] = 1"s, "holds bytes that are not UTF-8 at character 3"},
  };
  // ParseError is called a second time only to print the message.
  for (const auto& c : cases) EXPECT_NE(ParseError(c.Text).find(c.Expected), String::npos) << ParseError(c.Text);
  EXPECT_EQ(ParseError("Name = 'Ä\xEF\xBF\xBD'"), "");  // U+FFFD written as such is a character
}

// The text is read only as far as its first fault, and every field name is checked where it
// stands: a megabyte of closing parentheses or thousands of unknown names end the parse at once.
TEST(FilterParseErrors, TheParseStopsAtTheFirstFault) {
  // "qty > 1" has 7 characters, so the first of the million ')' is at 8.
  EXPECT_NE(ParseError("qty > 1" + String(1000000, ')')).find("unexpected ')' at position 8"), String::npos);

  String names;
  // Builds "n0 = 1 OR n1 = 1 OR ..." with 20000 names.
  for (int i = 0; i < 20000; ++i) names += (i ? " OR n" : "n") + std::to_string(i) + " = 1";
  const std::vector<String> known = {"qty", "Name", "n2"};
  std::vector<String> checked;
  // Records each name it is given and raises through DatabaseErrorFmt unless the name matches a
  // known one without regard to case; Parse calls it as each new name appears.
  const TFilterFieldCheck check = [&](const String& name) {
    checked.push_back(name);
    for (const String& k : known)
      if (AnsiSameText(k, name)) return;
    DatabaseErrorFmt("Field '%s' not found", {name});
  };
  // n0 is unknown, so only one name is checked. In the second text, Nope fails before the 100000
  // '(' are reached. In the third, N2 is the field n2 and is not checked again; only the start of
  // the long name's message is matched.
  const struct {
    String Text;
    const char* Expected;
    std::vector<String> Checked;
  } cases[] = {
      {names, "Field 'n0' not found", {"n0"}},
      {"QTY > 1 AND name = 'x' AND Qty < 9 AND Nope = 1 AND" + String(100000, '('), "Field 'Nope' not found",
       {"QTY", "name", "Nope"}},
      {"n2 = 1 OR N2 = 2 OR n" + String(300000, 'x') + " = 3", "Field 'n", {"n2", "n" + String(300000, 'x')}},
  };
  for (const auto& c : cases) {
    checked.clear();
    try {
      TFilterExpression::Parse(c.Text, {}, U'.', check);
      ADD_FAILURE() << "parsed: " << c.Expected;
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(c.Expected), String::npos) << e.Message().substr(0, 100);
    }
    // Exactly the names passed to check, in order, show where the parse stopped.
    EXPECT_EQ(checked, c.Checked);
  }
  // Names met again (in any case) are one field, checked once.
  checked.clear();
  const auto e = TFilterExpression::Parse("qty > 1 AND (QTY < 5 OR Qty = 9) AND NAME = 'a' OR name IS NULL", {}, U'.', check);
  // Later spellings of a name are the same field, so FieldNames keeps the first spelling and check
  // sees each field once.
  EXPECT_EQ(e->FieldNames(), (std::vector<String>{"qty", "NAME"}));
  EXPECT_EQ(checked, (std::vector<String>{"qty", "NAME"}));
}

TEST(FilterParseErrors, NestingIsLimitedInsteadOfExhaustingTheStack) {
  // 10000 levels of parentheses.
  const String deep = String(10000, '(') + "ID = 1" + String(10000, ')');
  EXPECT_NE(ParseError(deep).find("nested too deeply"), String::npos);
  String nots;
  for (int i = 0; i < 10000; ++i) nots += "NOT ";
  // Chains of NOT nest too and meet the same limit.
  EXPECT_NE(ParseError(nots + "ID = 1").find("nested too deeply"), String::npos);
  // Long flat chains are fine.
  String chain = "ID = 0";
  for (int i = 1; i < 5000; ++i) chain += " OR ID = " + std::to_string(i);
  // 5000 OR terms on one field parse without hitting the limit; only the last one matches 4999.
  EXPECT_TRUE(Passes(chain, {{"ID", 4999}}));
}

}  // namespace
