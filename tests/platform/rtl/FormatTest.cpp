// Format: specifiers, indexes, run-time widths, the locale and mismatches.
#include <gtest/gtest.h>

#include <limits>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace vcl;

namespace {

// One row of a parameterized case: Formats passes args.data() and args.size() to Format together
// with the format and compares the result with expected.
struct FormatCase {
  const char* format;
  // Entries built from string literals or the namespace-level Strings stay valid for the whole
  // run, which the TVarRec pointers need.
  std::vector<TVarRec> args;
  const char* expected;
};

// String arguments must outlive the TVarRec that points at them.
const String kWord = "word";
// The "%.3s" case keeps the first three characters and drops the trailing z, so its expected text
// shows that precision counts characters, not bytes.
const String kAccented = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // é € 😀 z

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, ProduceTheText) {
  const FormatCase& c = GetParam();
  // TFormatSettings::Default() is passed rather than the global FormatSettings, so these
  // expectations hold even though FollowsTheLocale changes the global.
  EXPECT_EQ(Format(c.format, c.args.data(), c.args.size(), TFormatSettings::Default()), c.expected) << c.format;
}

// The precision is the minimum digit count with any sign added in front: "%.3d" of -5 gives -005,
// and "%.2d" of 123 keeps all three digits. %u and %x take their width from the argument's type:
// -1 gives eight F's as an int and sixteen hex digits as Int64. Extra arguments are ignored, as
// the empty format with one argument shows.
INSTANTIATE_TEST_SUITE_P(
    Integers, Formats,
    ::testing::Values(FormatCase{"%s=%d", {"key", 42}, "key=42"},
                      FormatCase{"Column%d=%s,%d,%d,%d,%d", {3, "Name", 1, 64, -1, 0}, "Column3=Name,1,64,-1,0"},
                      FormatCase{"%d", {std::numeric_limits<Int64>::min()}, "-9223372036854775808"},
                      FormatCase{"%8d|%-8d|", {42, 42}, "      42|42      |"},
                      FormatCase{"%.8d", {42}, "00000042"}, FormatCase{"%.3d", {-5}, "-005"},
                      FormatCase{"%.2d", {123}, "123"}, FormatCase{"%6.3d", {7}, "   007"},
                      FormatCase{"%u", {-1}, "4294967295"}, FormatCase{"%u", {Int64(-1)}, "18446744073709551615"},
                      FormatCase{"%x", {255}, "FF"}, FormatCase{"%.8x", {255}, "000000FF"},
                      FormatCase{"%x", {-1}, "FFFFFFFF"}, FormatCase{"%.16x", {Int64(-2)}, "FFFFFFFFFFFFFFFE"},
                      FormatCase{"%D %X", {10, 10}, "10 A"}, FormatCase{"%d%%", {50}, "50%"},
                      FormatCase{"%%d", {}, "%d"}, FormatCase{"no specifiers", {}, "no specifiers"},
                      FormatCase{"", {1}, ""}));

// Tracing "%1:s %s %0:s %s" with a, b, c: index 1 gives b, the next unindexed one takes 2 and
// gives c, index 0 gives a, and the next unindexed one takes 1 and gives b. In "%*:s" the star
// reads argument 0, which is 1, as the index, so "a" is printed.
INSTANTIATE_TEST_SUITE_P(
    IndexesAndWidths, Formats,
    ::testing::Values(FormatCase{"%1:s - %0:s", {"pick", "value", 2}, "value - pick"},
                      // Later specifiers without an index continue after the last one used.
                      FormatCase{"%1:s %s %0:s %s", {"a", "b", "c"}, "b c a b"},
                      FormatCase{"%0:s %0:s %s", {"a", "b"}, "a a b"},
                      FormatCase{"[%2:2d]", {"x", "y", 5}, "[ 5]"}, FormatCase{"%0:-5s|", {"a"}, "a    |"},
                      FormatCase{"%*d", {5, 42}, "   42"}, FormatCase{"%-*d|", {4, 7}, "7   |"},
                      FormatCase{"%*d|", {-4, 7}, "7   |"},  // a negative run-time width left-justifies
                      FormatCase{"%.*f", {1, 2.25}, "2.3"}, FormatCase{"%*.*f", {8, 2, 3.14159}, "    3.14"},
                      FormatCase{"%*:s", {1, "a", "b"}, "a"}));

// Plain %f defaults to two decimals. %e writes fifteen significant digits and a three-digit
// exponent. %g writes E with no plus sign or padding. "%.2f" of 2.675 is expected as 2.68 even
// though the nearest double lies just below 2.675.
INSTANTIATE_TEST_SUITE_P(
    Floats, Formats,
    ::testing::Values(FormatCase{"%f", {3.14159}, "3.14"}, FormatCase{"%.0f", {2.5}, "3"},
                      FormatCase{"%12f|", {-1.5}, "       -1.50|"}, FormatCase{"%31.15f", {0.1}, "              0.100000000000000"},
                      FormatCase{"%.2f", {2.675}, "2.68"}, FormatCase{"%g", {1e20}, "1E20"},
                      FormatCase{"%g", {0.5}, "0.5"}, FormatCase{"%.3g", {1234.0}, "1.23E3"},
                      FormatCase{"%e", {1234.5}, "1.23450000000000E+003"}, FormatCase{"%.4e", {1234.5}, "1.235E+003"},
                      FormatCase{"%.4e", {-1e-10}, "-1.000E-010"}, FormatCase{"%n", {1234567.891}, "1,234,567.89"},
                      FormatCase{"%.0n", {1234567.891}, "1,234,568"}, FormatCase{"%n%%", {12.5}, "12.50%"},
                      FormatCase{"%m", {1234.5}, "$1,234.50"},
                      FormatCase{"%f", {1.0f}, "1.00"}, FormatCase{"%f", {std::numeric_limits<double>::infinity()}, "INF"}));

// FromScaled(12345) prints as 1.23 and FromScaled(max) as ...477.5807 under %.4m, so the scaled
// integer carries four implied decimals. FromScaled(-5) is -0.0005, which rounds to "0.0" without
// a sign.
INSTANTIATE_TEST_SUITE_P(
    Money, Formats,
    ::testing::Values(FormatCase{"%m", {-3.0}, "($3.00)"}, FormatCase{"%.0m", {2.5}, "$3"},
                      // Currency arguments are exact over all nineteen digits.
                      FormatCase{"%.4m", {Currency::FromScaled(std::numeric_limits<Int64>::max())}, "$922,337,203,685,477.5807"},
                      FormatCase{"%f", {Currency::FromScaled(12345)}, "1.23"},
                      FormatCase{"%.1f", {Currency::FromScaled(-5)}, "0.0"}));

// A char or char32_t argument prints as one character, the latter as UTF-8. Width pads by
// characters, so one two-byte character under %5s gets four spaces. A null const char* prints
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Text, Formats,
    ::testing::Values(FormatCase{"%s[%s]", {kWord, "x"}, "word[x]"}, FormatCase{"<%s>", {'c'}, "<c>"},
                      FormatCase{"<%s>", {U'\u20AC'}, "<\xE2\x82\xAC>"},
                      FormatCase{"%.3s", {kAccented}, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
                      FormatCase{"%5s|", {"\xC3\xA9"}, "    \xC3\xA9|"}, FormatCase{"%-3s|", {"\xC3\xA9"}, "\xC3\xA9  |"},
                      FormatCase{"%.0s|", {"abc"}, "|"}, FormatCase{"%s", {static_cast<const char*>(nullptr)}, ""},
                      FormatCase{"\xC3\xA9=%s", {"\xE2\x82\xAC"}, "\xC3\xA9=\xE2\x82\xAC"}));

// The address is padded to sixteen upper-case hex digits, whatever its value.
TEST(Format, PointersAreFullWidthUpperHex) {
  const void* p = reinterpret_cast<const void*>(uintptr_t(0xABC));
  EXPECT_EQ(Format("%p", {p}), "0000000000000ABC");
}

TEST(Format, FollowsTheLocale) {
  TFormatSettings fs;
  fs.DecimalSeparator = U',';
  fs.ThousandSeparator = U'\u00A0';  // a two-byte separator
  fs.CurrencyString = "kr";
  fs.CurrencyFormat = 3;
  fs.NegCurrFormat = 8;
  fs.CurrencyDecimals = 1;
  // With these settings, the expected text shows positive money as amount, space, "kr" and
  // negative money with a leading minus. CurrencyDecimals 1 rounds 1234.56 to 234,6, while %n and
  // %f keep two decimals.
  EXPECT_EQ(Format("%n|%f|%m|%m", {1234567.891, 0.5, 1234.56, -2.0}, fs),
            "1\xC2\xA0" "234\xC2\xA0" "567,89|0,50|1\xC2\xA0" "234,6 kr|-2,0 kr");
  // "1 234,50" is eight characters but nine bytes, so the width of twelve adds four spaces.
  EXPECT_EQ(Format("%12n|", {1234.5}, fs), "    1\xC2\xA0" "234,50|");  // the width counts characters

  // The overloads without a settings argument read the global FormatSettings, so it is changed
  // here and restored afterwards.
  const TFormatSettings saved = FormatSettings;
  FormatSettings.DecimalSeparator = U',';
  EXPECT_EQ(Format("%.1f", {1.25}), "1,3");
  FormatSettings = saved;
}

struct MismatchCase {
  const char* format;
  std::vector<TVarRec> args;
};

class Mismatches : public ::testing::TestWithParam<MismatchCase> {};

// Every case must throw EConvertError, and its message must contain the format wrapped in single
// quotes.
TEST_P(Mismatches, RaiseEConvertErrorNamingTheFormat) {
  const MismatchCase& c = GetParam();
  try {
    Format(c.format, c.args.data(), c.args.size(), FormatSettings);
    ADD_FAILURE() << "no exception for " << c.format;
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find(String("'") + c.format + "'"), String::npos) << e.Message();
  }
}

// The cases include types a specifier refuses (a string, bool or Currency under %d, an integer
// under %m or %f), an unknown letter, specifiers cut short, too few arguments, an index out of
// range or negative, a run-time width that is not an integer or has no argument, and huge widths.
INSTANTIATE_TEST_SUITE_P(
    Cases, Mismatches,
    ::testing::Values(MismatchCase{"%d", {"12"}}, MismatchCase{"%d", {1.5}}, MismatchCase{"%x", {1.5}},
                      MismatchCase{"%s", {5}}, MismatchCase{"%s", {1.5}}, MismatchCase{"%f", {5}},
                      MismatchCase{"%m", {"1"}}, MismatchCase{"%m", {-3}}, MismatchCase{"%d", {true}}, MismatchCase{"%s", {false}},
                      MismatchCase{"%p", {5}}, MismatchCase{"%d", {Currency::FromScaled(1)}},
                      MismatchCase{"%z", {5}}, MismatchCase{"50%", {}}, MismatchCase{"%5", {5}},
                      MismatchCase{"%.", {5}}, MismatchCase{"%d %d", {1}}, MismatchCase{"%d", {}},
                      MismatchCase{"%3:d", {1, 2}}, MismatchCase{"%-1:d", {1, 2}},
                      MismatchCase{"%*d", {"5", 1}}, MismatchCase{"%*d", {5}},
                      // Absurd widths are broken formats, not requests for gigabytes.
                      MismatchCase{"%2000000d", {1}}, MismatchCase{"%*d", {Int64(1) << 40, 1}},
                      MismatchCase{"%.99999999999999999999d", {1}}));

// ---- Variant arguments -----------------------------------------------------------------

// A stand-in for the Variant module's readers: the "variant" is this plain struct.
struct FakeVariant {
  bool IsText;
  double Number;
  const char* Text;
};

// AsVariant lets a FakeVariant be passed where Format expects a Variant, and AsFake reads it back
// inside the readers installed below.
const FakeVariant& AsFake(const Variant& v) { return *reinterpret_cast<const FakeVariant*>(&v); }
const Variant& AsVariant(const FakeVariant& f) { return *reinterpret_cast<const Variant*>(&f); }

class VariantArguments : public ::testing::Test {
 protected:
  // The readers are swapped for lambdas that read a FakeVariant. Text values make both numeric
  // readers throw EVariantTypeCastError, which the second test expects to surface from Format as
  // EConvertError.
  void SetUp() override {
    FSaved = FormatVariantReaders;
    FormatVariantReaders.ToInt64 = [](const Variant& v) -> Int64 {
      if (AsFake(v).IsText) throw EVariantTypeCastError("Could not convert variant");
      // static_cast truncates toward zero, so 1234.5 reads as 1234 and prints as 4D2 under %x.
      return static_cast<Int64>(AsFake(v).Number);
    };
    FormatVariantReaders.ToExtended = [](const Variant& v) -> Extended {
      if (AsFake(v).IsText) throw EVariantTypeCastError("Could not convert variant");
      return AsFake(v).Number;
    };
    FormatVariantReaders.ToString = [](const Variant& v) -> String {
      return AsFake(v).IsText ? String(AsFake(v).Text) : FloatToStr(AsFake(v).Number);
    };
  }
  // Restoring the saved readers keeps other tests on the Variant module's own readers.
  void TearDown() override { FormatVariantReaders = FSaved; }

 private:
  TFormatVariantReaders FSaved;
};

TEST_F(VariantArguments, ConvertPerSpecifier) {
  const FakeVariant number{false, 1234.5, nullptr};
  const FakeVariant text{true, 0, "abc"};
  EXPECT_EQ(Format("%d|%.1f|%s|%n|%x", {AsVariant(number), AsVariant(number), AsVariant(number), AsVariant(number),
                                        AsVariant(number)}),
            "1234|1234.5|1234.5|1,234.50|4D2");
  EXPECT_EQ(Format("%5s|", {AsVariant(text)}), "  abc|");
}

TEST_F(VariantArguments, ValuesThatDoNotConvertAreMismatches) {
  const FakeVariant text{true, 0, "abc"};
  EXPECT_THROW(Format("%d", {AsVariant(text)}), EConvertError);
  EXPECT_THROW(Format("%f", {AsVariant(text)}), EConvertError);
}

// These use real Variants: Variant("12") converts under %d although a plain "12" argument is a
// mismatch, and Null under %s is refused.
TEST(Format, VariantModuleArgumentsFormatAsTheirValues) {
  const Variant text("abc"), whole(5), real(2.25), money(Currency::FromScaled(12345)), null = Null();
  EXPECT_EQ(Format("%s|%d|%.1f|%s|%m", {text, whole, real, whole, money}), "abc|5|2.3|5|$1.23");
  EXPECT_EQ(Format("%d", {Variant("12")}), "12");
  EXPECT_THROW(Format("%d", {text}), EConvertError);
  EXPECT_THROW(Format("%s", {null}), EConvertError);
}

TEST(Format, VariantWithoutReadersIsAMismatch) {
  const TFormatVariantReaders saved = FormatVariantReaders;
  // Default-constructed readers leave Format no way to read any Variant, so even a number under %s
  // is a mismatch.
  FormatVariantReaders = TFormatVariantReaders();
  const FakeVariant number{false, 1, nullptr};
  EXPECT_THROW(Format("%s", {AsVariant(number)}), EConvertError);
  FormatVariantReaders = saved;
}

}  // namespace
