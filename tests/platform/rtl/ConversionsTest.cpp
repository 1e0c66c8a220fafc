// Integer, float, Boolean and Currency conversions, FloatToStrF and FormatFloat.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "platform/rtl/SysUtils.h"
#include "tests/platform/rtl/RtlTestSupport.h"

using namespace vcl;

namespace {

// Gives comma decimals and dot grouping. CurrencyFormat 3 and NegCurrFormat 8 select "1.5 $" and
// "-1.5 $" in the pattern tables of CurrencyPatternsFollowTheLocale, so the symbol follows the
// amount after a space. All other fields keep their TFormatSettings defaults.
TFormatSettings GermanStyle() {
  TFormatSettings fs;
  fs.DecimalSeparator = U',';
  fs.ThousandSeparator = U'.';
  fs.CurrencyString = "\xE2\x82\xAC";  // €
  fs.CurrencyFormat = 3;
  fs.NegCurrFormat = 8;
  return fs;
}

// ---- Integers --------------------------------------------------------------------------

struct IntCase {
  const char* text;
  // Held as Int64 so one number can be compared with both the 32-bit and the 64-bit parsers.
  Int64 value;
};

class ValidIntegers : public ::testing::TestWithParam<IntCase> {};

// Every valid text must give the same number through all four integer entry points. The default 99
// equals none of the listed values, so a silent fallback would show as a mismatch.
TEST_P(ValidIntegers, ParseInBothWidths) {
  const IntCase& c = GetParam();
  EXPECT_EQ(StrToInt(c.text), c.value);
  EXPECT_EQ(StrToInt64(c.text), c.value);
  Integer i = 0;
  EXPECT_TRUE(TryStrToInt(c.text, i));
  EXPECT_EQ(StrToIntDef(c.text, 99), c.value);
}

// Covers explicit signs, leading zeros, both '$' and 0x/0X hex prefixes with either digit case, a
// negated hex number and both ends of the 32-bit range.
INSTANTIATE_TEST_SUITE_P(Texts, ValidIntegers,
                         ::testing::Values(IntCase{"0", 0}, IntCase{"-12", -12}, IntCase{"+7", 7}, IntCase{"007", 7},
                                           IntCase{"$1F", 31}, IntCase{"0x1f", 31}, IntCase{"0X1F", 31},
                                           IntCase{"-$10", -16}, IntCase{"2147483647", MaxInt},
                                           IntCase{"-2147483648", MinInt}));

class InvalidIntegers : public ::testing::TestWithParam<const char*> {};

// A rejected text must fail every entry point the same way. TryStrToInt returns false, StrToIntDef
// returns its default, and StrToInt throws EConvertError whose message quotes the text unchanged.
TEST_P(InvalidIntegers, AreRejectedByEveryEntryPoint) {
  const String text = GetParam();
  Integer i = 42;
  EXPECT_FALSE(TryStrToInt(text, i));
  EXPECT_EQ(StrToIntDef(text, -3), -3);
  try {
    StrToInt(text);
    // Reached only when StrToInt returns normally. An exception of another type leaves the test
    // and fails it there.
    ADD_FAILURE() << "no exception for '" << text << "'";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'" + text + "' is not a valid integer value");
  }
}

// Rejected: empty text, whitespace anywhere, trailing letters, decimal values one past either end
// of the 32-bit range, bare prefixes or signs, doubled signs, hex wider than 32 bits, points and
// exponents, a non-ASCII text, and a sign or space after a hex prefix.
INSTANTIATE_TEST_SUITE_P(Texts, InvalidIntegers,
                         ::testing::Values("", " 1", "1 ", "1 2", "\t5", "12a", "2147483648", "-2147483649", "$",
                                           "0x", "-", "+-1", "--1", "$1FFFFFFFF", "-$80000001", "1.0", "1e3",
                                           "\xD9\xA3", "0x-1", "$+1", "$ 1", "x1F"));

// A hex text fills the type's whole width as unsigned bits. So "$FFFFFFFF" is -1 for StrToInt,
// while decimal "2147483648" is refused. StrToInt64 reads the same eight digits as the positive
// 4294967295.
TEST(Integers, UnsignedHexUsesTheWholeWidth) {
  EXPECT_EQ(StrToInt("$FFFFFFFF"), -1);
  EXPECT_EQ(StrToInt("$80000000"), MinInt);
  EXPECT_EQ(StrToInt("$FF00000F"), static_cast<Integer>(0xFF00000F));
  EXPECT_EQ(StrToInt64("$FFFFFFFF"), 0xFFFFFFFFLL);
  EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
  EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<Int64>::max());
  EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<Int64>::min());
  Int64 v;
  EXPECT_FALSE(TryStrToInt64("9223372036854775808", v));
  // Seventeen hex digits need more than 64 bits, so the text is refused rather than truncated.
  EXPECT_FALSE(TryStrToInt64("$10000000000000000", v));
  EXPECT_EQ(StrToInt64Def("x", 5), 5);
}

// IntToHex pads to at least the requested digit count but never cuts digits. -1 gives sixteen Fs,
// so the value is written as 64 bits. Even a MaxInt request yields only sixteen digits, and zero
// still yields one digit.
TEST(Integers, ToText) {
  EXPECT_EQ(IntToStr(MinInt), "-2147483648");
  EXPECT_EQ(IntToStr(std::numeric_limits<Int64>::min()), "-9223372036854775808");
  EXPECT_EQ(UIntToStr(std::numeric_limits<UInt64>::max()), "18446744073709551615");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(0xABCDEF, 2), "ABCDEF");
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(IntToHex(0, 0), "0");
  EXPECT_EQ(IntToHex(1, MaxInt), "0000000000000001");
}

// BoolToStr writes "-1" and "0" unless its second argument asks for words. StrToBool takes the
// words in any case and any nonzero number ("5") as true; other words and empty text throw.
TEST(Booleans, BothSpellingsRoundTrip) {
  EXPECT_EQ(BoolToStr(true), "-1");
  EXPECT_EQ(BoolToStr(false), "0");
  EXPECT_EQ(BoolToStr(true, true), "True");
  EXPECT_EQ(BoolToStr(false, true), "False");
  for (const char* t : {"true", "TRUE", "-1", "5"}) EXPECT_TRUE(StrToBool(t)) << t;
  for (const char* t : {"False", "0"}) EXPECT_FALSE(StrToBool(t)) << t;
  EXPECT_THROW(StrToBool("yes"), EConvertError);
  EXPECT_THROW(StrToBool(""), EConvertError);
}

// ---- Floats ----------------------------------------------------------------------------

struct FloatTextCase {
  double value;
  const char* text;
};

class FloatToText : public ::testing::TestWithParam<FloatTextCase> {};

TEST_P(FloatToText, GeneralFormatWithFifteenDigits) { EXPECT_EQ(FloatToStr(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Values, FloatToText,
    ::testing::Values(FloatTextCase{0, "0"}, FloatTextCase{-0.0, "0"}, FloatTextCase{1, "1"},
                      FloatTextCase{-1.5, "-1.5"}, FloatTextCase{0.1, "0.1"}, FloatTextCase{0.1 + 0.2, "0.3"},
                      FloatTextCase{1.0 / 3, "0.333333333333333"}, FloatTextCase{2.0 / 3, "0.666666666666667"},
                      FloatTextCase{1e20, "1E20"}, FloatTextCase{1.5e-7, "1.5E-7"}, FloatTextCase{-2.5e-10, "-2.5E-10"},
                      FloatTextCase{1e15, "1E15"}, FloatTextCase{123456789012345.0, "123456789012345"},
                      FloatTextCase{1234567890123456.0, "1.23456789012346E15"},
                      FloatTextCase{9999999999999999.0, "1E16"}, FloatTextCase{0.0001, "0.0001"},
                      FloatTextCase{0.00001, "1E-5"}, FloatTextCase{0.00012345, "0.00012345"}, FloatTextCase{0.000012345, "1.2345E-5"},
                      FloatTextCase{1.7976931348623157e308, "1.79769313486232E308"},
                      FloatTextCase{5e-324, "4.94065645841247E-324"},
                      FloatTextCase{std::numeric_limits<double>::quiet_NaN(), "NAN"},
                      FloatTextCase{std::numeric_limits<double>::infinity(), "INF"},
                      FloatTextCase{-std::numeric_limits<double>::infinity(), "-INF"}));

// Under GermanStyle both writing and reading use ','. StrToFloat then refuses a '.' text.
TEST(Floats, LocaleDecimalSeparatorBothWays) {
  const TFormatSettings fs = GermanStyle();
  EXPECT_EQ(FloatToStr(-1234.5, fs), "-1234,5");
  EXPECT_EQ(FloatToStr(1.5e-7, fs), "1,5E-7");
  EXPECT_DOUBLE_EQ(StrToFloat("1,5", fs), 1.5);
  EXPECT_THROW(StrToFloat("1.5", fs), EConvertError);

  // The guard restores the global FormatSettings when the test ends, so the separator set next
  // does not reach other tests.
  vcltest::TFormatSettingsGuard guard;
  FormatSettings.DecimalSeparator = U'\u066B';  // Arabic decimal separator, two bytes
  // The literal is split because a hex escape would otherwise swallow the following "25" as more
  // hex digits.
  EXPECT_EQ(FloatToStr(2.25), "2\xD9\xAB" "25");
  EXPECT_DOUBLE_EQ(StrToFloat("2\xD9\xAB" "25"), 2.25);
}

struct ParseCase {
  const char* text;
  double value;
};

class ValidFloats : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ValidFloats, Parse) {
  // EXPECT_DOUBLE_EQ allows a few units in the last place, so exact rounding is not checked here.
  EXPECT_DOUBLE_EQ(StrToFloat(GetParam().text), GetParam().value) << GetParam().text;
}

// Unlike integers, surrounding spaces are accepted, as are a point without digits on one side,
// underflow to zero (1e-400) and digit strings longer than a double holds.
INSTANTIATE_TEST_SUITE_P(Texts, ValidFloats,
                         ::testing::Values(ParseCase{"1.5", 1.5}, ParseCase{" 2.5 ", 2.5}, ParseCase{"-.5", -0.5},
                                           ParseCase{"+5.", 5}, ParseCase{"1e3", 1000}, ParseCase{"1.5E-2", 0.015},
                                           ParseCase{"0", 0}, ParseCase{"1e-400", 0},
                                           ParseCase{"0.000000000000000000000000000000000001e-300", 0},
                                           ParseCase{"1.7976931348623157e308", 1.7976931348623157e308},
                                           ParseCase{"123456789012345678901234567890", 1.2345678901234568e29}));

class InvalidFloats : public ::testing::TestWithParam<const char*> {};

TEST_P(InvalidFloats, RaiseNamingTheText) {
  const String text = GetParam();
  Extended v = 7;
  // On failure TryStrToFloat must leave its output untouched, so v must still be 7.
  EXPECT_FALSE(TryStrToFloat(text, v));
  EXPECT_EQ(v, 7);
  EXPECT_EQ(StrToFloatDef(text, 3), 3);
  try {
    StrToFloat(text);
    ADD_FAILURE() << "no exception for '" << text << "'";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'" + text + "' is not a valid floating point value");
  }
}

// Rejected: empty or blank text, a lone point or sign, missing mantissa or exponent digits, inner
// spaces, a comma under the default locale, the words inf and nan, hex, overflow past the largest
// double (1e400, 1.8e308, 1000e306) and a doubled point.
INSTANTIATE_TEST_SUITE_P(Texts, InvalidFloats,
                         ::testing::Values("", " ", ".", "-", "e5", "1e", "1e+", "abc", "1.5x", "++1", "1 000", "1,5",
                                           "inf", "nan", "0x10", "1e400", "1.8e308", "1000e306", "1..2"));

struct FloatFormatCase {
  double value;
  TFloatFormat format;
  // Precision counts significant digits. Digits means decimals for ffFixed, ffNumber and
  // ffCurrency, and the minimum exponent width for ffExponent and ffGeneral.
  int precision, digits;
  const char* text;
};

class FloatFormats : public ::testing::TestWithParam<FloatFormatCase> {};

TEST_P(FloatFormats, FloatToStrF) {
  const FloatFormatCase& c = GetParam();
  EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.text);
}

// 1234.5 with ffExponent 4, 2 keeps four significant digits, 1.235, and pads exponent 3 to "+03".
// ffGeneral pads its exponent without a plus sign ("E05"). ffCurrency under the default locale
// puts "$" first and wraps negatives in parentheses.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatFormats,
    ::testing::Values(FloatFormatCase{1234.5678, ffFixed, 15, 2, "1234.57"},
                      // Decimal rounding of the shown digits, halves away from zero.
                      FloatFormatCase{2.675, ffFixed, 15, 2, "2.68"}, FloatFormatCase{-2.675, ffFixed, 15, 2, "-2.68"},
                      FloatFormatCase{0.5, ffFixed, 15, 0, "1"}, FloatFormatCase{2.5, ffFixed, 15, 0, "3"},
                      FloatFormatCase{9.995, ffFixed, 15, 2, "10.00"},
                      // No negative zero.
                      FloatFormatCase{-0.001, ffFixed, 15, 2, "0.00"},
                      FloatFormatCase{1234567.891, ffNumber, 15, 2, "1,234,567.89"},
                      FloatFormatCase{-999.999, ffNumber, 15, 2, "-1,000.00"},
                      FloatFormatCase{1234.5, ffCurrency, 15, 2, "$1,234.50"},
                      FloatFormatCase{-1234.5, ffCurrency, 15, 2, "($1,234.50)"},
                      FloatFormatCase{1234.5, ffExponent, 4, 2, "1.235E+03"},
                      FloatFormatCase{-0.00012, ffExponent, 3, 0, "-1.20E-4"},
                      FloatFormatCase{0, ffExponent, 3, 1, "0.00E+0"},
                      FloatFormatCase{123.456, ffGeneral, 4, 0, "123.5"},
                      FloatFormatCase{123456, ffGeneral, 4, 0, "1.235E5"},
                      FloatFormatCase{123456, ffGeneral, 4, 2, "1.235E05"},
                      // More digits before the point than the precision: scientific.
                      FloatFormatCase{1e20, ffFixed, 15, 2, "1.00000000000000E+20"},
                      FloatFormatCase{std::numeric_limits<double>::quiet_NaN(), ffFixed, 15, 2, "NAN"}));

// Fifteen digits of any double are those of its exact value correctly rounded, as C's printf
// gives them: numbers with short texts (cents, tenths), random bit patterns over the whole
// range, subnormals and the extremes.
TEST(FloatFormats, FifteenDigitsAreTheExactValueRounded) {
  // Hand-picked values whose shortest text and exact binary value differ, plus the smallest
  // normal, the largest and the smallest subnormal double.
  std::vector<double> values{0.1 + 0.2, 1.0 / 3, 2.675, 1234.56, -0.01, 9999999999999999.0, 123456789012345.6,
                             std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(), 5e-320, -2.5e-310, 1e15, 1e-5};
  // A fixed seed makes every run check the same values.
  std::mt19937_64 random(17);
  // random() % 200000000 lies in [0, 199999999]. After subtracting 1000000 and dividing by 100,
  // the values are cent amounts from -10000 to 1989999.99.
  for (int i = 0; i < 20000; ++i) values.push_back(static_cast<double>(static_cast<Int64>(random() % 200000000) - 1000000) / 100);
  for (int i = 0; i < 20000; ++i) {
    // Reinterpreting 64 random bits reaches every exponent, including subnormals. Only finite
    // results are kept.
    const double value = std::bit_cast<double>(random());
    if (std::isfinite(value)) values.push_back(value);
  }
  for (const double value : values) {
    char expected[64];
    // "%.14E" writes one digit before the point and fourteen after, so 15 significant digits. C
    // always signs the exponent and gives it at least two digits, which matches ffExponent with
    // digits 2.
    std::snprintf(expected, sizeof expected, "%.14E", value);
    // ASSERT stops at the first mismatch instead of reporting thousands of them.
    ASSERT_EQ(FloatToStrF(value, ffExponent, 15, 2), expected) << value;
  }
}

TEST(FloatFormats, CurrencyPatternsFollowTheLocale) {
  TFormatSettings fs = GermanStyle();
  EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2, fs), "1.234,50 \xE2\x82\xAC");
  EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2, fs), "-1.234,50 \xE2\x82\xAC");
  const char* negatives[] = {"($1.5)", "-$1.5", "$-1.5", "$1.5-", "(1.5$)", "-1.5$", "1.5-$", "1.5$-",
                             "-1.5 $", "-$ 1.5", "1.5 $-", "$ 1.5-", "$ -1.5", "1.5- $", "($ 1.5)", "(1.5 $)"};
  // Back to defaults, so each pattern is seen with "$" and '.'. Negatives are indexed by
  // NegCurrFormat 0 to 15, and positives by CurrencyFormat 0 to 3.
  fs = TFormatSettings();
  for (Byte i = 0; i < 16; ++i) {
    fs.NegCurrFormat = i;
    EXPECT_EQ(FloatToStrF(-1.5, ffCurrency, 15, 1, fs), negatives[i]) << int(i);
  }
  const char* positives[] = {"$1.5", "1.5$", "$ 1.5", "1.5 $"};
  for (Byte i = 0; i < 4; ++i) {
    fs.CurrencyFormat = i;
    EXPECT_EQ(FloatToStrF(1.5, ffCurrency, 15, 1, fs), positives[i]) << int(i);
  }
}

struct PictureCase {
  const char* format;
  double value;
  const char* text;
};

class Pictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Pictures, FormatFloat) {
  const PictureCase& c = GetParam();
  EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " with " << c.value;
}

// Up to three ';' sections serve positive, negative and zero values. A value that rounds to zero
// in the shown decimals takes the zero section (-0.001). An empty negative section reuses the
// positive one with a minus sign. Quoted text is literal, so "'#;0'" does not split. An empty
// format falls back to general format.
const PictureCase PictureCases[] = {
    PictureCase{"#,##0.00", 1234567.891, "1,234,567.89"},
    PictureCase{"#,##0.00;(#,##0.00);Zero", -1234.5, "(1,234.50)"},
    PictureCase{"#,##0.00;(#,##0.00);Zero", 1234.5, "1,234.50"},
    PictureCase{"#,##0.00;(#,##0.00);Zero", 0, "Zero"},
    PictureCase{"#,##0.00;(#,##0.00);Zero", -0.001, "Zero"},  // shows as zero
    PictureCase{"#,##0.00;;Zero", -2, "-2.00"},                // empty section: positive's
    PictureCase{"0.00", -0.001, "0.00"}, PictureCase{"0.00", -1.5, "-1.50"},
    PictureCase{"0.00", 2.675, "2.68"}, PictureCase{"#.##", 0, ""},
    PictureCase{"0", 2.5, "3"}, PictureCase{"000", 7, "007"}, PictureCase{"#", 1234, "1234"},
    PictureCase{"0.###", 1.5, "1.5"}, PictureCase{"0.###", 1, "1"}, PictureCase{"#,##0", 999, "999"},
    PictureCase{"#,##0", 1000, "1,000"}, PictureCase{"#,##0", -1234567, "-1,234,567"},
    PictureCase{".00", 12.5, "12.50"}, PictureCase{"0.00", 1e20, "100000000000000000000.00"},
    PictureCase{"0.00E+00", 1234.5, "1.23E+03"}, PictureCase{"0.0E-0", 0.00012, "1.2E-4"},
    PictureCase{"0.0E-0", 12000, "1.2E4"}, PictureCase{"00.0e+0", 1234.5, "12.3e+2"},
    PictureCase{"'Total: '0.0", 5, "Total: 5.0"}, PictureCase{"\"x\"#;\"y\"#", -3, "y3"},
    PictureCase{"'#;0'0", 4, "#;04"}, PictureCase{"0 %", 50, "50 %"}, PictureCase{"", 1.5, "1.5"},
    PictureCase{"0.00", std::numeric_limits<double>::infinity(), "INF"}};

INSTANTIATE_TEST_SUITE_P(Cases, Pictures, ::testing::ValuesIn(PictureCases));

// A format parsed for one number serves the next ones: each gives its texts whatever format
// came before it.
TEST(Pictures, EachFormatGivesItsTextAfterAnyOther) {
  // Each of the 32 cases is formatted right after each of the 32, 1024 ordered pairs. Any state a
  // call leaves behind would therefore alter a later result.
  for (const PictureCase& before : PictureCases)
    for (const PictureCase& c : PictureCases) {
      FormatFloat(before.format, before.value);
      EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " after " << before.format;
    }
}

TEST(Pictures, UseTheLocaleSeparators) {
  // GermanStyle swaps both separators, including the decimal point of an exponent-format mantissa.
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, GermanStyle()), "1.234,50");
  EXPECT_EQ(FormatFloat("0.00E+00", 1234.5, GermanStyle()), "1,23E+03");
}

// ---- Currency --------------------------------------------------------------------------

TEST(CurrencyValues, TextIsExact) {
  // FromScaled takes the value times 10000, so 12345 is 1.2345. The text drops trailing zeros, and
  // the point too when no fraction remains. It stays exact up to both Int64 limits.
  EXPECT_EQ(CurrToStr(Currency::FromScaled(12345)), "1.2345");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(10000)), "1");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(-5000)), "-0.5");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(1)), "0.0001");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(0)), "0");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(std::numeric_limits<Int64>::max())), "922337203685477.5807");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(std::numeric_limits<Int64>::min())), "-922337203685477.5808");
}

TEST(CurrencyValues, DoubleConversionRoundsAndChecksRange) {
  // Rounds to the nearest ten-thousandth: 1.23456 scales to 12345.6 and becomes 12346. 9e14 scales
  // to 9e18, which fits in Int64, but 1e15 scales to 1e19, which does not, and raises EOverflow.
  // NaN raises EInvalidOp instead.
  EXPECT_EQ(DoubleToCurr(1.23456).Scaled, 12346);
  EXPECT_EQ(DoubleToCurr(-1.5).Scaled, -15000);
  EXPECT_DOUBLE_EQ(CurrToDouble(Currency::FromScaled(-15000)), -1.5);
  EXPECT_EQ(DoubleToCurr(9e14).Scaled, 9000000000000000000LL);
  EXPECT_THROW(DoubleToCurr(1e15), EOverflow);
  EXPECT_THROW(DoubleToCurr(-1e15), EOverflow);
  EXPECT_THROW(DoubleToCurr(std::numeric_limits<double>::infinity()), EOverflow);
  EXPECT_THROW(DoubleToCurr(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
}

}  // namespace
