// Character-counted routines, case mapping and the two comparison families.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/rtl/SysUtils.h"

using namespace vcl;

namespace {

// Two-byte, three-byte and four-byte characters side by side.
const String kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z

// Length and CharAt count code points, not bytes: kMixed is 1+2+3+4+1 = 11 bytes but 5 characters.
// CharAt is 1-based and gives 0 for positions 0 and 6 instead of raising.
TEST(Characters, CountAndPositionByCodePoint) {
  EXPECT_EQ(Length(kMixed), 5);
  EXPECT_EQ(CharAt(kMixed, 1), U'a');
  EXPECT_EQ(CharAt(kMixed, 3), U'\u20AC');
  EXPECT_EQ(CharAt(kMixed, 4), U'\U0001F600');
  EXPECT_EQ(CharAt(kMixed, 0), 0u);
  EXPECT_EQ(CharAt(kMixed, 6), 0u);
  // ByteOffsetOf takes a 1-based character and gives its 0-based byte offset: the third character
  // starts after 'a' (1 byte) and the two-byte character, at byte 3. A position past the end
  // clamps to the total size, 11.
  EXPECT_EQ(ByteOffsetOf(kMixed, 3), 3u);
  EXPECT_EQ(ByteOffsetOf(kMixed, 99), kMixed.size());
  // Pos also answers in 1-based characters, so the match at byte 3 is reported as character 3 and
  // 'z' at byte 10 as 5. 0 means not found, and an empty needle is reported as not found too.
  EXPECT_EQ(Pos("\xE2\x82\xAC", kMixed), 3);
  EXPECT_EQ(Pos("z", kMixed), 5);
  EXPECT_EQ(Pos("q", kMixed), 0);
  EXPECT_EQ(Pos("", kMixed), 0);
}

// The third argument is the 1-based character to start from. Each "x" sits at character 2 or 4,
// behind a two-byte character.
TEST(Characters, PosFromOffsetFindsLaterOccurrences) {
  const String s = "\xC3\xA9x\xC3\xA9x";  // éxéx
  EXPECT_EQ(Pos("x", s), 2);
  EXPECT_EQ(Pos("x", s, 3), 4);
  EXPECT_EQ(Pos("x", s, 5), 0);
  // A start of 0 gives 0, so Pos does not move an offset below 1 up to 1 the way Copy does with
  // index 0.
  EXPECT_EQ(Pos("x", s, 0), 0);
}

// One Copy call: a 1-based character index, a character count and the bytes expected back.
struct CopyCase {
  Integer index, count;
  const char* expected;
};

class CopyCuts : public ::testing::TestWithParam<CopyCase> {};

// Each case expects a plain result and no exception, however far the window lies outside the text.
TEST_P(CopyCuts, CutsOutOfRangePartsWithoutRaising) {
  EXPECT_EQ(Copy(kMixed, GetParam().index, GetParam().count), GetParam().expected);
}

// An index below 1 starts at character 1 without shortening the count, so {0, 2} still yields two
// characters. A count past the end stops at the end ({5, 10} gives "z"). An index past the end, a
// count of 0 and a negative count all give "". {MaxInt, MaxInt} makes index + count exceed the
// Integer range and still expects "".
INSTANTIATE_TEST_SUITE_P(
    Ranges, CopyCuts,
    ::testing::Values(CopyCase{2, 2, "\xC3\xA9\xE2\x82\xAC"}, CopyCase{4, 1, "\xF0\x9F\x98\x80"},
                      CopyCase{1, MaxInt, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"}, CopyCase{0, 2, "a\xC3\xA9"},
                      CopyCase{-5, 1, "a"}, CopyCase{5, 10, "z"}, CopyCase{6, 1, ""}, CopyCase{2, 0, ""},
                      CopyCase{2, -1, ""}, CopyCase{MaxInt, MaxInt, ""}));

TEST(Characters, DeleteAndInsertCountCharacters) {
  String s = kMixed;
  // Delete counts characters: 2 characters from index 2 are the two-byte and three-byte ones, 5
  // bytes, which leaves 'a', the four-byte character and 'z'.
  Delete(s, 2, 2);
  EXPECT_EQ(s, "a\xF0\x9F\x98\x80z");
  Delete(s, 0, 1);  // before the start: nothing
  Delete(s, 4, 1);  // beyond the end: nothing
  // A count of 0 removes nothing, so the three calls leave the text as it was. Unlike Copy, which
  // reads index 0 as 1, Delete at index 0 did nothing.
  Delete(s, 1, 0);
  EXPECT_EQ(s, "a\xF0\x9F\x98\x80z");
  // A count reaching past the end deletes to the end, so MaxInt from index 2 leaves only "a".
  Delete(s, 2, MaxInt);
  EXPECT_EQ(s, "a");

  String t = "\xC3\xA9\xC3\xA9";
  // Insert at character 2 lands between the two two-byte characters, at byte 2, so no sequence is
  // split.
  Insert("-", t, 2);
  EXPECT_EQ(t, "\xC3\xA9-\xC3\xA9");
  // An index below 1 prepends and one past the end appends, instead of raising.
  Insert("<", t, -3);
  Insert(">", t, 100);
  EXPECT_EQ(t, "<\xC3\xA9-\xC3\xA9>");
}

TEST(Characters, MalformedBytesCountAsOneReplacementCharacterEach) {
  // A stray continuation byte, a truncated sequence, an overlong '/', an encoded surrogate.
  const String bad = "\x80" "a\xE2\x82" "b\xC0\xAF" "c\xED\xA0\x80";
  const std::u32string decoded = ToUtf32(bad);
  // Length must agree with the decoder: the 11 bytes give 11 characters, because each malformed
  // byte counts alone. That is 1 for the stray byte, 2 for the truncated sequence, 2 for the
  // overlong form and 3 for the surrogate.
  EXPECT_EQ(static_cast<Integer>(decoded.size()), Length(bad));
  EXPECT_EQ(decoded, (std::u32string{0xFFFD, U'a', 0xFFFD, 0xFFFD, U'b', 0xFFFD, 0xFFFD, U'c', 0xFFFD, 0xFFFD, 0xFFFD}));
  // Every character position is reachable and copies back to the original bytes.
  String joined;
  for (Integer i = 1; i <= Length(bad); ++i) joined += Copy(bad, i, 1);
  EXPECT_EQ(joined, bad);
  // 'b' is character 5, since the stray byte, 'a' and the two truncated bytes come before it.
  EXPECT_EQ(Pos("b", bad), 5);
}

TEST(Characters, Utf32RoundTripAndInvalidCodePoints) {
  // A round trip through UTF-32 gives back valid text byte for byte.
  EXPECT_EQ(ToUtf8(ToUtf32(kMixed)), kMixed);
  // A lone surrogate and a value above the Unicode maximum each encode as one three-byte
  // replacement sequence, six bytes in all.
  EXPECT_EQ(ToUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(CharToString(U'\u00E9'), "\xC3\xA9");
  EXPECT_EQ(StringOfChar(U'\u20AC', 3), "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
  // A negative count gives an empty string rather than raising.
  EXPECT_EQ(StringOfChar(U'x', -1), "");
}

TEST(Characters, Classes) {
  // Letters are expected across several scripts, including ideographs. On a failure the stream
  // prints the code point as a number.
  for (Char c : {U'a', U'Z', U'\u00E9', U'\u00AA', U'\u03A9', U'\u0436', U'\u05D0', U'\u4E2D', U'\uAC00'})
    EXPECT_TRUE(IsLetter(c)) << static_cast<uint32_t>(c);
  // Digits, punctuation, spaces, symbols and the emoji code point are not letters. This includes
  // U+00D7 and U+00F7, which sit between Latin-1 letters.
  for (Char c : {U'1', U'_', U' ', U'\u00D7', U'\u00F7', U'\u00BB', U'\u2014', U'\U0001F600'})
    EXPECT_FALSE(IsLetter(c)) << static_cast<uint32_t>(c);
  EXPECT_TRUE(IsDigit(U'7'));
  EXPECT_TRUE(IsDigit(U'\u0663'));  // Arabic-Indic three
  EXPECT_FALSE(IsDigit(U'a'));
  EXPECT_FALSE(IsDigit(U'\u00B2'));  // superscript two is not a decimal digit
  // IsWhiteSpace accepts the no-break space U+00A0, which Trim further down keeps. U+200B is not
  // white space.
  for (Char c : {U' ', U'\t', U'\r', U'\n', U'\u00A0', U'\u3000'}) EXPECT_TRUE(IsWhiteSpace(c));
  EXPECT_FALSE(IsWhiteSpace(U'\u200B'));
  // The first and last code point of each inclusive range must count as ideographs: 0x3400–0x4DBF,
  // 0x4E00–0x9FFF and 0xF900–0xFAFF.
  const Char ideographEdges[] = {0x3400, 0x4DBF, 0x4E00, 0x9FFF, 0xF900, 0xFAFF};
  for (Char c : ideographEdges) EXPECT_TRUE(IsIdeograph(c)) << std::hex << static_cast<uint32_t>(c);
  // One past each edge fails. 0x4DC0–0x4DFF is the gap between the first two ranges.
  for (Char c : {0x33FFu, 0x4DC0u, 0x4DFFu, 0xA000u, 0xF8FFu, 0xFB00u})
    EXPECT_FALSE(IsIdeograph(c)) << std::hex << static_cast<uint32_t>(c);
}

// ---- Case ------------------------------------------------------------------------------

struct CasePair {
  const char* lower;
  const char* upper;
};

// Latin-1, Latin Extended-A, Greek and Cyrillic pairs that map both ways.
const CasePair kCasePairs[] = {
    {"abcxyz", "ABCXYZ"},
    {"\xC3\xA0\xC3\xA9\xC3\xBE", "\xC3\x80\xC3\x89\xC3\x9E"},              // àéþ ÀÉÞ
    {"\xC3\xBF", "\xC5\xB8"},                                              // ÿ Ÿ
    {"\xC4\x81\xC5\x82\xC5\x91\xC5\xBE", "\xC4\x80\xC5\x81\xC5\x90\xC5\xBD"},  // āłőž ĀŁŐŽ
    {"\xCE\xB1\xCE\xB2\xCF\x89\xCE\xAC", "\xCE\x91\xCE\x92\xCE\xA9\xCE\x86"},  // αβωά ΑΒΩΆ
    {"\xD0\xB0\xD0\xB6\xD1\x8F\xD1\x91", "\xD0\x90\xD0\x96\xD0\xAF\xD0\x81"},  // ажяё АЖЯЁ
};

TEST(CaseMapping, UnicodeFamilyMapsLatinGreekCyrillicBothWays) {
  for (const CasePair& p : kCasePairs) {
    // The Ansi and Wide families must give the same mapping for every pair in both directions. On
    // a failure the input is printed.
    EXPECT_EQ(AnsiUpperCase(p.lower), p.upper) << p.lower;
    EXPECT_EQ(WideUpperCase(p.lower), p.upper) << p.lower;
    EXPECT_EQ(AnsiLowerCase(p.upper), p.lower) << p.upper;
    EXPECT_EQ(WideLowerCase(p.upper), p.lower) << p.upper;
  }
  // No one-to-one capital: stays.
  EXPECT_EQ(AnsiUpperCase("stra\xC3\x9F" "e"), "STRA\xC3\x9F" "E");
  // Digits, punctuation and the euro sign pass through unchanged.
  EXPECT_EQ(AnsiUpperCase("1+_!\xE2\x82\xAC"), "1+_!\xE2\x82\xAC");
}

TEST(CaseMapping, AsciiFamilyTouchesOnlyAToZ) {
  // The ASCII family maps only a–z and A–Z, so the bytes of the accented letter stay as they are
  // in both directions.
  EXPECT_EQ(UpperCase("abc \xC3\xA9z"), "ABC \xC3\xA9Z");
  EXPECT_EQ(LowerCase("ABC \xC3\x89Z"), "abc \xC3\x89z");
}

struct CompareCase {
  const char* a;
  const char* b;
  int text;   // expected sign of AnsiCompareText / WideCompareText
  int str;    // expected sign of AnsiCompareStr
  int ascii;  // expected sign of CompareText
};

// A compare result may have any magnitude, so only its sign is checked: SignOf(7) = 1 - 0 = 1,
// SignOf(-3) = 0 - 1 = -1 and SignOf(0) = 0.
int SignOf(int v) { return (v > 0) - (v < 0); }

class Collation : public ::testing::TestWithParam<CompareCase> {};

TEST_P(Collation, FamiliesOrderAsDocumented) {
  const CompareCase& c = GetParam();
  EXPECT_EQ(SignOf(AnsiCompareText(c.a, c.b)), c.text);
  EXPECT_EQ(SignOf(WideCompareText(c.a, c.b)), c.text);
  // Swapping the arguments must flip the sign of the case-insensitive comparison.
  EXPECT_EQ(SignOf(AnsiCompareText(c.b, c.a)), -c.text);
  // Each Same* function must agree with its Compare* sibling returning 0.
  EXPECT_EQ(AnsiSameText(c.a, c.b), c.text == 0);
  EXPECT_EQ(WideSameText(c.a, c.b), c.text == 0);
  EXPECT_EQ(SignOf(AnsiCompareStr(c.a, c.b)), c.str);
  EXPECT_EQ(SignOf(WideCompareStr(c.a, c.b)), c.str);
  EXPECT_EQ(AnsiSameStr(c.a, c.b), c.str == 0);
  EXPECT_EQ(SignOf(CompareText(c.a, c.b)), c.ascii);
  EXPECT_EQ(SameText(c.a, c.b), c.ascii == 0);
}

// In the case-sensitive family equal letters put the capital first, so "abc" > "ABC" and "B" <
// "b". Yet "a" < "B", because the letter decides before the case does. For "_" against "a" the
// ASCII family compares '_' (0x5F) with 'A' (0x41) and answers 1. The Unicode family compares it
// with 'a' (0x61) and answers -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Collation,
    ::testing::Values(CompareCase{"abc", "ABC", 0, 1, 0}, CompareCase{"abc", "abd", -1, -1, -1},
                      CompareCase{"a", "B", -1, -1, -1}, CompareCase{"B", "b", 0, -1, 0},
                      CompareCase{"ab", "abc", -1, -1, -1}, CompareCase{"", "", 0, 0, 0},
                      CompareCase{"", "a", -1, -1, -1},
                      // CR is an ordinary low character, not ignored.
                      CompareCase{"a\rb", "ab", -1, -1, -1}, CompareCase{"a\r", "a", 1, 1, 1},
                      // Accented capitals fold in the Unicode family only.
                      CompareCase{"\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", 0, -1, -1},
                      // Greek final and medial sigma, Cyrillic.
                      CompareCase{"\xCE\xA3", "\xCF\x82", 0, -1, -1}, CompareCase{"\xCF\x83", "\xCF\x82", 0, 1, 1},
                      CompareCase{"\xD0\x96\xD0\x90", "\xD0\xB6\xD0\xB0", 0, -1, -1},
                      // Folded code point order: "Z" < "é" whatever the case.
                      CompareCase{"Z", "\xC3\xA9", -1, -1, -1}, CompareCase{"\xC3\x89", "z", 1, 1, 1},
                      // The ASCII family folds to capitals: "_" sorts after letters there.
                      CompareCase{"_", "a", -1, -1, 1},
                      // Kelvin sign folds to k; the Turkic dotted I has no partner, so it matches no i.
                      CompareCase{"\xE2\x84\xAA", "k", 0, 1, 1}, CompareCase{"\xC4\xB0", "i", 1, 1, 1},
                      CompareCase{"\xC4\xB1", "I", 1, 1, 1}));

TEST(Collation, SortingGroupsCaseVariantsDeterministically) {
  std::vector<String> words = {"b", "A", "\xC3\xA9", "a", "B", "\xC3\x89", "ab"};
  // std::sort is not stable, so one expected order only holds because AnsiCompareStr returns 0 for
  // none of these distinct words. The case variants end up side by side, capital first.
  std::sort(words.begin(), words.end(), [](const String& x, const String& y) { return AnsiCompareStr(x, y) < 0; });
  EXPECT_EQ(words, (std::vector<String>{"A", "a", "ab", "B", "b", "\xC3\x89", "\xC3\xA9"}));
}

TEST(Collation, OrdinalComparisonIsByCodePoint) {
  // Ordinal comparison ignores case folding: 'Z' (0x5A) sorts before 'a' (0x61).
  EXPECT_LT(CompareStr("Z", "a"), 0);
  EXPECT_LT(CompareStr("z", "\xC3\xA9"), 0);
  EXPECT_LT(CompareStr("\xEF\xBF\xBF", "\xF0\x9F\x98\x80"), 0);  // U+FFFF < U+1F600
  // With an equal prefix the longer text is greater.
  EXPECT_GT(CompareStr("TotalValuesX", "TotalValues"), 0);
  EXPECT_EQ(CompareStr("x", "x"), 0);
  EXPECT_TRUE(SameStr("x", "x"));
  // SameStr is case-sensitive.
  EXPECT_FALSE(SameStr("x", "X"));
}

// ---- Trimming, quoting, replacing ------------------------------------------------------

TEST(StringRoutines, TrimRemovesControlsAndBlanksOnly) {
  // Trim drops leading and trailing bytes up to the space, including the control byte \x01. It
  // keeps the inner space between x and y.
  EXPECT_EQ(Trim(" \t\r\n x y \x01"), "x y");
  EXPECT_EQ(TrimLeft("  x "), "x ");
  EXPECT_EQ(TrimRight("  x \n"), "  x");
  // Input that is all blank and empty input both give "".
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");  // no-break space is a character
}

// One quoting case: the plain text, the quote character (any code point) and the quoted form.
struct QuoteCase {
  const char* plain;
  Char quote;
  const char* quoted;
};

class Quoting : public ::testing::TestWithParam<QuoteCase> {};

// AnsiQuotedStr wraps the text in the quote and doubles each quote inside. AnsiDequotedStr undoes
// exactly that, so each case is checked in both directions.
TEST_P(Quoting, QuoteAndDequoteAreInverse) {
  const QuoteCase& c = GetParam();
  EXPECT_EQ(AnsiQuotedStr(c.plain, c.quote), c.quoted);
  EXPECT_EQ(AnsiDequotedStr(c.quoted, c.quote), c.plain);
}

// "it's" gains two outer quotes and its apostrophe is doubled, and two double quotes become six.
// The last case uses a two-byte quote character, so doubling works on characters, not single
// bytes.
INSTANTIATE_TEST_SUITE_P(Cases, Quoting,
                         ::testing::Values(QuoteCase{"it's", U'\'', "'it''s'"}, QuoteCase{"", U'"', "\"\""},
                                           QuoteCase{"\"\"", U'"', "\"\"\"\"\"\""},
                                           QuoteCase{"a\xC2\xBB" "b", U'\u00BB', "\xC2\xBB" "a\xC2\xBB\xC2\xBB" "b\xC2\xBB"}));

TEST(StringRoutines, DequoteLeavesUnquotedTextAlone) {
  // QuotedStr always uses the single quote.
  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  EXPECT_EQ(AnsiDequotedStr("plain", U'\''), "plain");
  // Text that opens with a quote but never closes it comes back unchanged, and so does a lone
  // quote.
  EXPECT_EQ(AnsiDequotedStr("'open", U'\''), "'open");
  EXPECT_EQ(AnsiDequotedStr("'", U'\''), "'");
  // Text after the closing quote is dropped.
  EXPECT_EQ(AnsiDequotedStr("'a'tail", U'\''), "a");
}

struct ReplaceCase {
  const char* s;
  const char* from;
  const char* to;
  TReplaceFlags flags;
  const char* expected;
};

class Replacing : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(Replacing, ReplacesAsFlagged) {
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(StringReplace(c.s, c.from, c.to, c.flags), c.expected);
}

// Without rfReplaceAll only the first match is replaced, and matching is case-sensitive unless
// rfIgnoreCase is set. "aaa" with "aa" gives "ba", because scanning resumes after a replaced
// match, so matches never overlap. An empty search text leaves the input unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, Replacing,
    ::testing::Values(
        ReplaceCase{"aXbXc", "X", "--", {rfReplaceAll}, "a--b--c"},
        ReplaceCase{"aXbXc", "X", "", {}, "abXc"},
        ReplaceCase{"aXbxc", "x", "_", {rfReplaceAll}, "aXb_c"},
        ReplaceCase{"aXbxc", "x", "_", {rfReplaceAll, rfIgnoreCase}, "a_b_c"},
        ReplaceCase{"VnDBGrid VnDBGrid", "vndbgrid", "Key", {rfIgnoreCase}, "Key VnDBGrid"},
        // Folding changes byte lengths: long s (2 bytes) matches 's'.
        ReplaceCase{"\xC5\xBF" "x\xC3\x89t\xC3\xA9", "S", "s", {rfReplaceAll, rfIgnoreCase}, "sx\xC3\x89t\xC3\xA9"},
        ReplaceCase{"\xD0\x96\xD0\xB6", "\xD0\xB6", "z", {rfReplaceAll, rfIgnoreCase}, "zz"},
        ReplaceCase{"aaa", "aa", "b", {rfReplaceAll}, "ba"},
        ReplaceCase{"abc", "", "x", {rfReplaceAll}, "abc"},
        ReplaceCase{"", "a", "x", {rfReplaceAll}, ""}));

TEST(StringRoutines, StripHotkeyKeepsEscapedAmpersands) {
  // A doubled && becomes one literal &, while a single & is removed, including a trailing one.
  // "&&&&" therefore becomes "&&".
  EXPECT_EQ(StripHotkey("&File"), "File");
  EXPECT_EQ(StripHotkey("Save && &Exit"), "Save & Exit");
  EXPECT_EQ(StripHotkey("End&"), "End");
  EXPECT_EQ(StripHotkey("&&&&"), "&&");
}

TEST(StringRoutines, BiDiAlignmentSwapsSidesKeepsCentre) {
  // Only left and right justification swap.
  EXPECT_EQ(ChangeBiDiModeAlignment(taLeftJustify), taRightJustify);
  EXPECT_EQ(ChangeBiDiModeAlignment(taRightJustify), taLeftJustify);
  EXPECT_EQ(ChangeBiDiModeAlignment(taCenter), taCenter);
}

}  // namespace
