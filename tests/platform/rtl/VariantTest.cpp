/*
 * Tests for Variant and its helpers: kind queries, equality and ordering, conversion to text,
 * numbers, booleans and dates, and the result kinds of arithmetic. Arrays, the decimal TBcd type,
 * SQL time stamps and Format with Variant arguments are covered too. Most tests are tables of rows
 * checked in a loop under SCOPED_TRACE, so a failing row is named in the output. ExpectFails maps
 * the exception class thrown to a Fails value, which lets a row say which variant error it
 * expects. The PrintTo overloads make gtest print a Variant as its kind and text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "tests/platform/rtl/RtlTestSupport.h"

namespace vcl {
// Readable failure messages.
void PrintTo(const Variant& v, std::ostream* os) {
  *os << VarTypeAsText(v.VType());
  // AsString can itself throw, so printing a failure must not raise a second exception; arrays and
  // Null are skipped, since converting them to text raises.
  try {
    if (!v.IsArray() && !v.IsNull()) *os << " '" << v.AsString() << "'";
  } catch (const Exception&) {
    *os << " (no text)";
  }
}
// Always prints with '.' as the separator, so messages read the same in the locale tests.
void PrintTo(const TBcd& v, std::ostream* os) { *os << v.ToString(U'.'); }
}  // namespace vcl

using namespace vcl;

namespace {

constexpr Int64 kInt64Max = std::numeric_limits<Int64>::max();
constexpr Int64 kInt64Min = std::numeric_limits<Int64>::min();
constexpr UInt64 kUInt64Max = std::numeric_limits<UInt64>::max();

// Currency is scaled by 10000: Money(15000) equals 1.5 and Money(123400) prints as 12.34.
Variant Money(Int64 scaled) { return Variant(Currency::FromScaled(scaled)); }
// Decimal text is parsed with '.', so the rows do not depend on the locale's separator.
Variant Decimal(const char* text) { return Variant(TBcd::FromString(text, U'.')); }
TBcd Bcd(const char* text) { return TBcd::FromString(text, U'.'); }
String Repeat(char c, size_t n) { return String(n, c); }

enum class Fails { TypeCast, Overflow, InvalidOp, InvalidArg, BadIndex };

// Runs `action` and checks that it raises the variant error of the given kind.
void ExpectFails(Fails kind, const std::function<void()>& action) {
  try {
    action();
    // Reached only when action returns normally.
    ADD_FAILURE() << "no exception";
  } catch (const EVariantTypeCastError&) {
    EXPECT_EQ(kind, Fails::TypeCast);
  } catch (const EVariantOverflowError&) {
    EXPECT_EQ(kind, Fails::Overflow);
  } catch (const EVariantInvalidOpError&) {
    EXPECT_EQ(kind, Fails::InvalidOp);
  } catch (const EVariantInvalidArgError&) {
    EXPECT_EQ(kind, Fails::InvalidArg);
  } catch (const EVariantBadIndexError&) {
    EXPECT_EQ(kind, Fails::BadIndex);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "not a variant error: " << e.what();
  }
}

// Swapping the operands turns less into greater and back; vrEqual and vrNotEqual are symmetric and
// pass through unchanged.
TVariantRelationship Mirrored(TVariantRelationship r) {
  return r == vrLessThan ? vrGreaterThan : r == vrGreaterThan ? vrLessThan : r;
}

// ---- Kinds -----------------------------------------------------------------------------------

TEST(VariantKinds, EachSourceTypeGivesItsKindAndTheQueriesAgree) {
  struct Row {
    Variant value;
    TVarType type;
    // The expected answers of VarIsOrdinal, VarIsFloat and VarIsStr; the expected VarIsNumeric is
    // derived from the first two.
    bool ordinal, isFloat, str;
  };
  TSQLTimeStamp stamp{2024, 1, 2, 3, 4, 5, 6};
  // Booleans count as ordinal and Currency as float. Dates, FMTBcd and the SQL time stamps are
  // neither, so VarIsNumeric is false for them. Single characters of either width become strings.
  const Row rows[] = {
      {Variant(), varEmpty, false, false, false},
      {Null(), varNull, false, false, false},
      {Variant(int16_t{1}), varSmallint, true, false, false},
      {Variant(1), varInteger, true, false, false},
      {Variant(int8_t{1}), varShortInt, true, false, false},
      {Variant(uint8_t{1}), varByte, true, false, false},
      {Variant(uint16_t{1}), varWord, true, false, false},
      {Variant(1u), varLongWord, true, false, false},
      {Variant(Int64{1}), varInt64, true, false, false},
      {Variant(1LL), varInt64, true, false, false},
      {Variant(UInt64{1}), varUInt64, true, false, false},
      {Variant(true), varBoolean, true, false, false},
      {Variant(1.5f), varSingle, false, true, false},
      {Variant(1.5), varDouble, false, true, false},
      {Money(15000), varCurrency, false, true, false},
      {Variant::FromDate(45000.5), varDate, false, false, false},
      {Variant("text"), varUString, false, false, true},
      {Variant(String("text")), varUString, false, false, true},
      {Variant('x'), varUString, false, false, true},
      {Variant(U'\u00e9'), varUString, false, false, true},
      {Decimal("1.5"), VarFMTBcd(), false, false, false},
      {Variant(stamp), VarSQLTimeStamp(), false, false, false},
      {Variant(TSQLTimeStampOffset{2024, 1, 2, 3, 4, 5, 6, 1, 0}), VarSQLTimeStampOffset(), false, false, false},
      {VarArrayOf({1, 2}), varArray | varVariant, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(VarTypeAsText(r.type));
    EXPECT_EQ(VarType(r.value), r.type);
    EXPECT_EQ(VarIsOrdinal(r.value), r.ordinal);
    EXPECT_EQ(VarIsFloat(r.value), r.isFloat);
    // Numeric is checked to be exactly the union of ordinal and float on every row.
    EXPECT_EQ(VarIsNumeric(r.value), r.ordinal || r.isFloat);
    EXPECT_EQ(VarIsStr(r.value), r.str);
    EXPECT_EQ(VarIsType(r.value, r.type), true);
    EXPECT_EQ(VarIsNull(r.value), r.type == varNull);
    EXPECT_EQ(VarIsEmpty(r.value), r.type == varEmpty);
    // VarIsClear is expected to agree with VarIsEmpty on every row, so Null counts as not clear.
    EXPECT_EQ(VarIsClear(r.value), r.type == varEmpty);
    EXPECT_EQ(VarIsArray(r.value), (r.type & varArray) != 0);
  }
  EXPECT_EQ(Variant('x').AsString(), "x");
  EXPECT_EQ(Variant(U'\u00e9').AsString(), "\u00e9");
  // A null C string is read as empty text rather than rejected.
  EXPECT_EQ(Variant(static_cast<const char*>(nullptr)).AsString(), "");
  EXPECT_TRUE(VarIsType(Variant(1), {varSmallint, varInteger}));
  EXPECT_FALSE(VarIsType(Variant(1), {varSmallint, varInt64}));
  // Array kinds are the element code combined with varArray, and their text names both parts.
  EXPECT_EQ(VarTypeAsText(varArray | varInteger), "Array Integer");
  // The custom kinds are distinct from each other and from the built-in codes.
  EXPECT_NE(VarFMTBcd(), VarSQLTimeStamp());
  EXPECT_NE(VarSQLTimeStamp(), VarSQLTimeStampOffset());
  EXPECT_GT(VarFMTBcd(), varUString);
}

TEST(VariantKinds, CopiesAreIndependentValues) {
  Variant a = "first";
  Variant b = a;
  // Assigning to b replaces only b's value; a must keep "first".
  b = "second";
  EXPECT_EQ(a.AsString(), "first");
  // Only the moved-to value is checked; b's state after the move is not.
  Variant moved = std::move(b);
  EXPECT_EQ(moved.AsString(), "second");
}

// ---- Comparison: the published table ------------------------------------------------------------

TEST(VariantComparison, FollowsTheOneTable) {
  // day is a whole day, so day + 0.5 is noon of the same date.
  const TDateTime day = EncodeDate(2024, 1, 2);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Exactness matters for some rows. Int64 max and max - 1 both round to 9223372036854775808.0 as
  // doubles, so comparing through double would call them equal. UInt64 max against -1 must not
  // wrap to equal. Meanwhile, 0.1f widened to double is about 0.10000000149, so it is greater than
  // 0.1.
  struct Row {
    const char* name;
    Variant a, b;
    TVariantRelationship relation;  // of a to b; vrEqual means "same"
  };
  // Null and Empty each equal only themselves, never 0, "" or false. A date before 1899 counts its
  // day backwards but its time forwards: -1.25 is 06:00 and -1.5 is 12:00 on the same day, so
  // -1.25 is earlier. Strings compare case-sensitively by code point, so U+00E9 sorts above z. A
  // string against a number compares numerically, so "10" is greater than 9.
  const Row rows[] = {
      {"Null, Null", Null(), Null(), vrEqual},
      {"Empty, Empty", Variant(), Variant(), vrEqual},
      {"Null, Empty", Null(), Variant(), vrNotEqual},
      {"Null, 0", Null(), 0, vrNotEqual},
      {"Null, empty string", Null(), "", vrNotEqual},
      {"Empty, 0", Variant(), 0, vrNotEqual},
      {"Empty, empty string", Variant(), "", vrNotEqual},
      {"Empty, false", Variant(), false, vrNotEqual},
      {"Integer, Double", 1, 1.0, vrEqual},
      {"Int64, Byte", Int64{5}, uint8_t{5}, vrEqual},
      {"UInt64 max, -1: no wrap-around", kUInt64Max, -1, vrGreaterThan},
      {"Int64 max, Int64 max - 1: exact", kInt64Max, kInt64Max - 1, vrGreaterThan},
      {"Currency, Double", Money(15000), 1.5, vrEqual},
      {"Currency, Integer", Money(20000), 2, vrEqual},
      {"FMTBcd, Currency", Decimal("0.1"), Money(1000), vrEqual},
      {"FMTBcd, Double", Decimal("0.1"), 0.1, vrEqual},
      {"FMTBcd, Integer", Decimal("-2.5"), -2, vrLessThan},
      {"Single, Double: through double", 0.1f, 0.1, vrGreaterThan},
      {"Date, Double", Variant::FromDate(day), day, vrEqual},
      {"Date, later Date", Variant::FromDate(day), Variant::FromDate(day + 0.5), vrLessThan},
      {"dates before 1899 by moment", Variant::FromDate(-1.25), Variant::FromDate(-1.5), vrLessThan},
      {"strings exactly", "abc", "abc", vrEqual},
      {"strings case-sensitive", "abc", "ABC", vrGreaterThan},
      {"strings by code point", "\u00e9", "z", vrGreaterThan},
      {"string, integer", "10", 10, vrEqual},
      {"string, smaller integer", "10", 9, vrGreaterThan},
      {"string with blanks, float", " 1.5 ", 1.5, vrEqual},
      {"string that is no number", "abc", 1, vrNotEqual},
      {"string, Currency", "0.1", Money(1000), vrEqual},
      {"string, Boolean", "True", true, vrEqual},
      {"string, Boolean any case", "false", false, vrEqual},
      {"string that is no Boolean", "yes", true, vrNotEqual},
      {"string, Date", DateToStr(day), Variant::FromDate(day), vrEqual},
      {"Boolean, Integer", true, 1, vrEqual},
      {"Boolean, Boolean", false, true, vrLessThan},
      {"NaN, NaN", nan, nan, vrNotEqual},
      {"arrays alike", VarArrayOf({1, "a"}), VarArrayOf({1.0, "a"}), vrEqual},
      {"arrays differ", VarArrayOf({1, 2}), VarArrayOf({1, 3}), vrNotEqual},
      {"arrays of other length", VarArrayOf({1}), VarArrayOf({1, 2}), vrNotEqual},
      {"array, value", VarArrayOf({1}), 1, vrNotEqual},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Each row is checked in both directions, since equality must be symmetric and VarCompareValue
    // mirrored.
    const bool same = r.relation == vrEqual;
    EXPECT_EQ(VarSameValue(r.a, r.b), same);
    EXPECT_EQ(VarSameValue(r.b, r.a), same);
    EXPECT_EQ(r.a == r.b, same);
    EXPECT_EQ(r.a != r.b, !same);
    EXPECT_EQ(VarCompareValue(r.a, r.b), r.relation);
    EXPECT_EQ(VarCompareValue(r.b, r.a), Mirrored(r.relation));
    // Ordering operators are checked only where the table has an order; unequal pairs, arrays,
    // Null and Empty raise instead, as the next test shows.
    const bool ordered = r.relation != vrNotEqual && !r.a.IsArray() && !r.a.IsNull() && !r.a.IsEmpty();
    if (ordered) {
      EXPECT_EQ(r.a < r.b, r.relation == vrLessThan);
      EXPECT_EQ(r.a <= r.b, r.relation != vrGreaterThan);
      EXPECT_EQ(r.a > r.b, r.relation == vrGreaterThan);
      EXPECT_EQ(r.a >= r.b, r.relation != vrLessThan);
    }
  }
}

TEST(VariantComparison, OrderingWithoutAnOrderRaises) {
  struct Row {
    const char* name;
    Variant a, b;
    Fails error;
  };
  // Null, Empty and arrays have equality but no order, so ordering them is an invalid operation; a
  // string that is no number fails earlier, when it is converted.
  const Row rows[] = {
      {"Null, Null", Null(), Null(), Fails::InvalidOp},
      {"Empty, Empty", Variant(), Variant(), Fails::InvalidOp},
      {"Null, number", Null(), 1, Fails::InvalidOp},
      {"number, Empty", 1, Variant(), Fails::InvalidOp},
      {"arrays", VarArrayOf({1}), VarArrayOf({1}), Fails::InvalidOp},
      {"string that is no number", "abc", 1, Fails::TypeCast},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ExpectFails(r.error, [&] { (void)(r.a < r.b); });
    // The other operator with the operands swapped must raise the same error.
    ExpectFails(r.error, [&] { (void)(r.b >= r.a); });
  }
  // A NaN has no order, but asking is no error.
  const Variant nan = std::numeric_limits<double>::quiet_NaN();
  // Both are false, so for NaN < and >= are not complements.
  EXPECT_FALSE(nan < Variant(1));
  EXPECT_FALSE(nan >= Variant(1));
}

TEST(VariantComparison, TimeStampsCompareByTheMomentTheyStandFor) {
  // Offsets are hours and minutes east of UTC. Noon at +2 and 11:00 at +1 are both 10:00 UTC, the
  // same moment. Noon at +1 is 11:00 UTC, later than noon at +2.
  const TSQLTimeStampOffset noonBerlin{2024, 6, 1, 12, 0, 0, 0, 2, 0};
  const TSQLTimeStampOffset elevenLondon{2024, 6, 1, 11, 0, 0, 0, 1, 0};
  const TSQLTimeStampOffset noonLondon{2024, 6, 1, 12, 0, 0, 0, 1, 0};
  EXPECT_TRUE(VarSameValue(noonBerlin, elevenLondon));
  EXPECT_TRUE(Variant(noonBerlin) < Variant(noonLondon));
  // Against a plain date a stamp counts by what it reads.
  const TDateTime noon = EncodeDateTime(2024, 6, 1, 12, 0, 0, 0);
  // noonLondon matches the plain noon by its wall-clock reading, its offset ignored.
  EXPECT_TRUE(VarSameValue(noonLondon, Variant::FromDate(noon)));
  EXPECT_TRUE(VarSameValue(TSQLTimeStamp{2024, 6, 1, 12, 0, 0, 0}, Variant::FromDate(noon)));
  // One fraction unit past noon is enough to compare greater.
  EXPECT_TRUE(Variant(TSQLTimeStamp{2024, 6, 1, 12, 0, 0, 1}) > Variant::FromDate(noon));
}

// ---- Conversions --------------------------------------------------------------------------------

TEST(VariantConversion, TextOfEachKind) {
  const TDateTime moment = EncodeDateTime(2024, 1, 2, 13, 30, 15, 0);
  struct Row {
    Variant value;
    String text;
  };
  // Trailing zeros of a decimal are dropped, so -0.050 prints as -0.05. The offset stamp appends
  // its zone as sign, hours and minutes, so hour -3 and minute 30 give " -03:30". Empty gives
  // empty text.
  const Row rows[] = {
      {Variant(), ""},
      {42, "42"},
      {kInt64Min, "-9223372036854775808"},
      {kUInt64Max, "18446744073709551615"},
      {1.5, "1.5"},
      {0.1f, "0.1"},
      {Money(123400), "12.34"},
      {true, "True"},
      {false, "False"},
      {Variant::FromDate(moment), DateTimeToStr(moment)},
      {Decimal("-0.050"), "-0.05"},
      {Variant(TSQLTimeStamp{2024, 1, 2, 13, 30, 15, 0}), DateTimeToStr(moment)},
      {Variant(TSQLTimeStampOffset{2024, 1, 2, 13, 30, 15, 0, -3, 30}), DateTimeToStr(moment) + " -03:30"},
      {"as is", "as is"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(r.value.AsString(), r.text);
    EXPECT_EQ(VarToStr(r.value), r.text);
  }
  // VarToStr accepts Null as empty text, while AsString raises for it, as the failure table shows.
  EXPECT_EQ(VarToStr(Null()), "");
  EXPECT_EQ(VarToStrDef(Null(), "n/a"), "n/a");
  EXPECT_EQ(VarToStrDef(Variant(), "n/a"), "n/a");
  // The default replaces only Null and Empty, never a zero.
  EXPECT_EQ(VarToStrDef(0, "n/a"), "0");
}

TEST(VariantConversion, NumbersAndDatesFollowTheLocale) {
  vcltest::TFormatSettingsGuard guard;
  // With ',' as the separator both directions use it: 1.5 prints as 1,5, the text 2,5 reads as
  // 2.5, and comparing text with a number does the same.
  FormatSettings.DecimalSeparator = U',';
  EXPECT_EQ(Variant(1.5).AsString(), "1,5");
  EXPECT_EQ(Decimal("2.25").AsString(), "2,25");
  EXPECT_EQ(Variant("2,5").AsDouble(), 2.5);
  EXPECT_TRUE(VarSameValue("2,5", 2.5));
  EXPECT_EQ(Variant("1,25").AsBcd(), Bcd("1.25"));
  // Dates are printed and parsed by ShortDateFormat together with the date separator.
  FormatSettings.DateSeparator = U'.';
  FormatSettings.ShortDateFormat = "dd.MM.yyyy";
  EXPECT_EQ(Variant::FromDate(EncodeDate(2024, 1, 2)).AsString(), "02.01.2024");
  EXPECT_EQ(Variant("02.01.2024").AsDateTime(), EncodeDate(2024, 1, 2));
}

TEST(VariantConversion, ToNumbersRoundHalvesToEven) {
  struct Row {
    Variant value;
    Int64 expected;
  };
  // Halves go to the even neighbour: 1.5 and 2.5 both give 2, and -2.5 gives -2. Currency 25000 is
  // 2.5 and gives 2, and 35000 is 3.5 and gives 4. -25001 is -2.5001, which is not a half, so it
  // gives -3. Text is trimmed, "$1F" reads as hexadecimal 31, and Empty counts as 0.
  const Row rows[] = {
      {1.5, 2},         {2.5, 2},         {-1.5, -2},          {-2.5, -2},
      {Money(25000), 2}, {Money(35000), 4}, {Money(-25001), -3},  {Decimal("2.5"), 2},
      {Decimal("3.5"), 4}, {" 12 ", 12},    {"$1F", 31},          {"1.5", 2},
      {true, 1},        {false, 0},       {Variant(), 0},       {kInt64Max, kInt64Max},
      {Decimal("9223372036854775807"), kInt64Max},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.value));
    EXPECT_EQ(r.value.AsInt64(), r.expected);
  }
  EXPECT_EQ(Variant(kUInt64Max).AsUInt64(), kUInt64Max);
  EXPECT_EQ(Decimal("18446744073709551615").AsUInt64(), kUInt64Max);
  EXPECT_EQ(Variant(1.00005).AsCurrency(), Currency::FromScaled(10001));  // the decimal text rounds
  EXPECT_EQ(Variant("12.5").AsCurrency(), Currency::FromScaled(125000));
  EXPECT_EQ(Variant(3).AsDouble(), 3.0);
  // 12345 scaled by 10000 is 1.2345.
  EXPECT_EQ(Money(12345).AsDouble(), 1.2345);
  EXPECT_EQ(Variant(0.1).AsBcd(), Bcd("0.1"));
  // An integer used as a date is the day count itself.
  EXPECT_EQ(Variant(45000).AsDateTime(), 45000.0);
}

TEST(VariantConversion, ToBoolean) {
  struct Row {
    Variant value;
    bool expected;
  };
  // Any nonzero number is true, including -3, 0.5 and Currency 0.0001. Text is read as True or
  // False in any case, or as a number.
  const Row rows[] = {{Variant(), false}, {0, false}, {-3, true},     {0.0, false}, {0.5, true},
                      {"TRUE", true},    {"false", false}, {"1", true}, {"0", false},  {Money(1), true},
                      {Decimal("0"), false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.value));
    EXPECT_EQ(r.value.AsBoolean(), r.expected);
  }
}

TEST(VariantConversion, FailuresRaiseVariantErrors) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    const char* name;
    std::function<void()> action;
    Fails error;
  };
  // Null converts to nothing and raises type-cast errors, as does text that is no number, and NaN
  // also counts as a failed cast. A number that does not fit its target raises overflow instead.
  // For example, 3e9 and 4000000000 exceed 2147483647, and 1e19 exceeds Int64's roughly 9.22e18. A
  // date 1e9 days from 1899 is far past year 9999.
  const Row rows[] = {
      {"Null to Integer", [] { Null().AsInteger(); }, Fails::TypeCast},
      {"Null to string", [] { Null().AsString(); }, Fails::TypeCast},
      {"Null to Double", [] { Null().AsDouble(); }, Fails::TypeCast},
      {"Null to Boolean", [] { Null().AsBoolean(); }, Fails::TypeCast},
      {"Null to date", [] { VarToDateTime(Null()); }, Fails::TypeCast},
      {"Null to FMTBcd", [] { Null().AsBcd(); }, Fails::TypeCast},
      {"text to Integer", [] { Variant("12abc").AsInteger(); }, Fails::TypeCast},
      {"text to Currency", [] { Variant("abc").AsCurrency(); }, Fails::TypeCast},
      {"text to Boolean", [] { Variant("maybe").AsBoolean(); }, Fails::TypeCast},
      {"text to date", [] { Variant("not a date").AsDateTime(); }, Fails::TypeCast},
      {"Boolean to date", [] { Variant(true).AsDateTime(); }, Fails::TypeCast},
      {"array to string", [] { VarArrayOf({1}).AsString(); }, Fails::TypeCast},
      {"NaN to Integer", [&] { Variant(nan).AsInteger(); }, Fails::TypeCast},
      {"Double beyond Integer", [] { Variant(3e9).AsInteger(); }, Fails::Overflow},
      {"Int64 beyond Integer", [] { Variant(kInt64Max).AsInteger(); }, Fails::Overflow},
      {"Int64 below Integer", [] { Variant(kInt64Min).AsInteger(); }, Fails::Overflow},
      {"LongWord beyond Integer", [] { Variant(uint32_t{4000000000U}).AsInteger(); }, Fails::Overflow},
      {"UInt64 beyond Int64", [] { Variant(kUInt64Max).AsInt64(); }, Fails::Overflow},
      {"negative to UInt64", [] { Variant(-1).AsUInt64(); }, Fails::Overflow},
      {"Double beyond Int64", [] { Variant(1e19).AsInt64(); }, Fails::Overflow},
      {"Double beyond Currency", [] { Variant(1e300).AsCurrency(); }, Fails::Overflow},
      {"infinity to Currency", [] { Variant(HUGE_VAL).AsCurrency(); }, Fails::Overflow},
      {"Int64 beyond Currency", [] { Variant(kInt64Max).AsCurrency(); }, Fails::Overflow},
      {"FMTBcd beyond Int64", [] { Decimal("1e20").AsInt64(); }, Fails::Overflow},
      {"date out of range to text", [] { Variant::FromDate(1e9).AsString(); }, Fails::TypeCast},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ExpectFails(r.error, r.action);
  }
}

// Each integer kind (and Boolean) gives its own value as an Integer and an Int64 alike.
TEST(VariantConversion, IntegerKindsGiveTheirValues) {
  // Every value fits in Integer, including Integer's minimum and the LongWord 2147483647,
  // Integer's maximum, so AsInteger must not raise for any row.
  const std::pair<Variant, Int64> rows[] = {
      {Variant(int8_t{-128}), -128},         {Variant(int16_t{-32768}), -32768},
      {Variant(std::numeric_limits<Integer>::min()), std::numeric_limits<Integer>::min()},
      {Variant(uint8_t{255}), 255},          {Variant(uint16_t{65535}), 65535},
      {Variant(uint32_t{2147483647U}), 2147483647}, {Variant(Int64{-7}), -7},
      {Variant(true), 1},                    {Variant(false), 0},
  };
  for (const auto& [value, expected] : rows) {
    SCOPED_TRACE(VarTypeAsText(value.VType()));
    EXPECT_EQ(value.AsInt64(), expected);
    EXPECT_EQ(value.AsInteger(), expected);
  }
  // Above Integer's range, a LongWord still converts to Int64 unchanged.
  EXPECT_EQ(Variant(uint32_t{4000000000U}).AsInt64(), 4000000000LL);
  EXPECT_EQ(Variant(kInt64Min).AsInt64(), kInt64Min);
}

TEST(VariantConversion, NullCastMessageNamesBothKinds) {
  try {
    Null().AsInteger();
    FAIL() << "no exception";
  } catch (const EVariantTypeCastError& e) {
    EXPECT_EQ(e.Message(), "Could not convert variant of type (Null) into type (Integer)");
  }
}

TEST(VariantConversion, VarAsTypeMakesTheRequestedKind) {
  struct Row {
    Variant value;
    TVarType type;
    Variant expected;
  };
  // 12.7 becomes SmallInt 13 by rounding, and 4294967295.0 is LongWord's maximum. varString and
  // varOleStr both give text. A date becomes a SQL time stamp field by field. Asking for varNull
  // or varEmpty discards the value.
  const Row rows[] = {
      {"12", varInteger, 12},
      {12.7, varSmallint, 13},
      {-128, varShortInt, -128},
      {255.0, varByte, 255},
      {"65535", varWord, 65535},
      {4294967295.0, varLongWord, 4294967295u},
      {"-5", varInt64, -5},
      {1, varString, "1"},
      {1, varOleStr, "1"},
      {"1.25", varCurrency, Money(12500)},
      {0, varBoolean, false},
      {"True", varBoolean, true},
      {2.5, varFMTBcd, Decimal("2.5")},
      {"1.5", varSingle, 1.5},
      {45000, varDate, Variant::FromDate(45000)},
      {Variant::FromDate(EncodeDateTime(2024, 1, 2, 3, 4, 5, 6)), varSQLTimeStamp,
       Variant(TSQLTimeStamp{2024, 1, 2, 3, 4, 5, 6})},
      {7, varVariant, 7},
      {7, varNull, Null()},
      {7, varEmpty, Variant()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(VarTypeAsText(r.type));
    const Variant converted = VarAsType(r.value, r.type);
    // varVariant asks for no change, so the result keeps the source's kind; every other row must
    // have exactly the requested kind.
    EXPECT_EQ(VarType(converted), r.type == varVariant ? VarType(r.value) : r.type);
    EXPECT_TRUE(VarSameValue(converted, r.expected)) << testing::PrintToString(converted);
  }
  // Each value lies just outside its target: 300 is above Byte's 255, -1 is below 0 for Word and
  // LongWord, 40000 is above SmallInt's 32767, and 1e39 is above Single's roughly 3.4e38.
  const Row failing[] = {{300, varByte, Variant()},       {-1, varWord, Variant()},
                         {40000, varSmallint, Variant()}, {1e39, varSingle, Variant()},
                         {-1, varLongWord, Variant()}};
  for (const Row& r : failing) {
    SCOPED_TRACE(VarTypeAsText(r.type));
    ExpectFails(Fails::Overflow, [&] { VarAsType(r.value, r.type); });
  }
  ExpectFails(Fails::TypeCast, [] { VarAsType(Null(), varInteger); });
  ExpectFails(Fails::TypeCast, [] { VarAsType(Null(), varUString); });
  // A single value cannot be turned into an array kind.
  ExpectFails(Fails::TypeCast, [] { VarAsType(1, varArray | varInteger); });
  // The test expects this code to be rejected as an invalid argument, not as a failed cast.
  ExpectFails(Fails::InvalidArg, [] { VarAsType(1, 0x0FF0); });
}

// ---- Arithmetic ---------------------------------------------------------------------------------

enum class Operation { Add, Subtract, Multiply, Divide };

// Maps an Operation to its operator so a table row can name it; the final return is reached only
// for a value outside the enum.
Variant Apply(const Variant& a, Operation op, const Variant& b) {
  switch (op) {
    case Operation::Add: return a + b;
    case Operation::Subtract: return a - b;
    case Operation::Multiply: return a * b;
    case Operation::Divide: return a / b;
  }
  return Variant();
}

TEST(VariantArithmetic, ResultKindsAndValues) {
  using enum Operation;
  const TDateTime day = EncodeDate(2024, 1, 2);
  struct Row {
    const char* name;
    Variant a;
    Operation op;
    Variant b;
    Variant expected;  // compared by kind and value
  };
  // Integer results widen rather than overflow. MaxInt + 1 becomes Int64 2147483648, two SmallInt
  // 30000 give Integer 60000, and LongWord 4e9 * 2 gives Int64 8e9. Integer division gives a
  // float: 7 / 2 is 3.5. Currency times Currency, 0.0015 * 0.5 = 0.00075, rounds to four places as
  // 0.0008, that is Money(8). Currency with a Double or divided gives a float. FMTBcd with a
  // Double stays FMTBcd, so 0.1 + 0.2 is exactly 0.3.
  const Row rows[] = {
      {"Integer + Integer", 2, Add, 3, 5},
      {"Integer past MaxInt promotes", MaxInt, Add, 1, Int64{2147483648LL}},
      {"SmallInt + SmallInt", int16_t{30000}, Add, int16_t{30000}, 60000},
      {"LongWord * LongWord", 4000000000u, Multiply, 2u, Int64{8000000000LL}},
      {"UInt64 stays unsigned", kUInt64Max, Subtract, 1, kUInt64Max - 1},
      {"Int64 - Int64", kInt64Min, Add, kInt64Max, Int64{-1}},
      {"integer / integer is a float", 7, Divide, 2, 3.5},
      {"integer + float", 1, Add, 0.5, 1.5},
      {"Currency * integer exact", Money(1000), Multiply, 3, Money(3000)},
      {"Currency * Currency rounds to 4 places", Money(15), Multiply, Money(5000), Money(8)},
      {"Currency / integer is a float", Money(10000), Divide, 4, 0.25},
      {"Currency + Double is a float", Money(5000), Add, 0.25, 0.75},
      {"FMTBcd + FMTBcd exact", Decimal("0.1"), Add, Decimal("0.2"), Decimal("0.3")},
      {"FMTBcd + Double", Decimal("0.1"), Add, 0.2, Decimal("0.3")},
      {"FMTBcd * Currency", Decimal("1.5"), Multiply, Money(20000), Decimal("3")},
      {"FMTBcd / integer stays exact", Decimal("1"), Divide, 8, Decimal("0.125")},
      {"string + string concatenates", "ab", Add, "cd", "abcd"},
      {"string + Empty", "ab", Add, Variant(), "ab"},
      {"numeric string + integer", "10", Add, 5, Int64{15}},
      {"float string * integer", "1.5", Multiply, 2, 3.0},
      {"string - string as numbers", "10", Subtract, "4", Int64{6}},
      {"Null + integer", Null(), Add, 1, Null()},
      {"integer - Null", 1, Subtract, Null(), Null()},
      {"Null + string", Null(), Add, "a", Null()},
      {"Empty + integer", Variant(), Add, 1, 1},
      {"Empty + Empty", Variant(), Add, Variant(), 0},
      {"Boolean + Boolean", true, Add, true, 2},
      {"date + days", Variant::FromDate(day), Add, 1, Variant::FromDate(day + 1)},
      {"days + date", 0.5, Add, Variant::FromDate(day), Variant::FromDate(day + 0.5)},
      {"date - days", Variant::FromDate(day), Subtract, 2, Variant::FromDate(day - 2)},
      {"date - date", Variant::FromDate(day + 1.5), Subtract, Variant::FromDate(day), 1.5},
      {"date before 1899 moves by the clock", Variant::FromDate(-1.25), Add, 0.5, Variant::FromDate(-1.75)},
      {"time stamp + day", Variant(TSQLTimeStamp{2024, 1, 2, 0, 0, 0, 0}), Add, 1, Variant::FromDate(day + 1)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Two strings concatenate under +, but a string with a number, or a string minus a string, is
    // read as numbers: "10" + 5 gives Int64 15. Null absorbs any operand. Empty acts as 0 for
    // numbers and as empty text for strings. Moving -1.25 (06:00) by 0.5 gives -1.75 (18:00 the
    // same day). A date minus a date gives plain days, and a time stamp plus days gives a Date.
    const Variant result = Apply(r.a, r.op, r.b);
    // Kinds are compared by their text so that a mismatch prints readable names.
    EXPECT_EQ(VarTypeAsText(VarType(result)), VarTypeAsText(VarType(r.expected)));
    EXPECT_TRUE(VarSameValue(result, r.expected)) << testing::PrintToString(result);
  }
}

TEST(VariantArithmetic, FailuresRaiseVariantErrors) {
  using enum Operation;
  struct Row {
    const char* name;
    Variant a;
    Operation op;
    Variant b;
    Fails error;
  };
  // 2^62 times 4 is 2^64, past Int64. Currency max plus 0.0001 and Currency 1 times Int64 max both
  // leave Currency's range. 1e308 * 10 exceeds double's roughly 1.8e308, and 64 nines plus 1 needs
  // 65 digits. Dividing any kind by zero, or adding NaN to an FMTBcd, is an invalid operation
  // rather than an overflow.
  const Row rows[] = {
      {"Int64 max + 1", kInt64Max, Add, 1, Fails::Overflow},
      {"Int64 min - 1", kInt64Min, Subtract, 1, Fails::Overflow},
      {"Int64 * 4", Int64{1} << 62, Multiply, 4, Fails::Overflow},
      {"UInt64 max + 1", kUInt64Max, Add, 1, Fails::Overflow},
      {"UInt64 max * UInt64 max", kUInt64Max, Multiply, kUInt64Max, Fails::Overflow},
      {"Currency past its range", Money(kInt64Max), Add, Money(1), Fails::Overflow},
      {"Currency * large integer", Money(10000), Multiply, kInt64Max, Fails::Overflow},
      {"Double past its range", 1e308, Multiply, 10, Fails::Overflow},
      {"FMTBcd past 64 digits", Decimal(("9" + Repeat('9', 63)).c_str()), Add, 1, Fails::Overflow},
      {"integer / 0", 1, Divide, 0, Fails::InvalidOp},
      {"float / 0.0", 1.5, Divide, 0.0, Fails::InvalidOp},
      {"FMTBcd / 0", Decimal("1"), Divide, 0, Fails::InvalidOp},
      {"FMTBcd + NaN", Decimal("1"), Add, std::numeric_limits<double>::quiet_NaN(), Fails::InvalidOp},
      {"text that is no number", "x", Add, 1, Fails::TypeCast},
      {"text minus text", "a", Subtract, "b", Fails::TypeCast},
      {"date + text", Variant::FromDate(1), Add, "x", Fails::TypeCast},
      {"array + number", VarArrayOf({1}), Add, 1, Fails::InvalidOp},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ExpectFails(r.error, [&] { Apply(r.a, r.op, r.b); });
  }
}

TEST(VariantArithmetic, UnaryMinusAndCompoundAssignment) {
  struct Row {
    Variant value;
    Variant expected;
  };
  // MinInt negated does not fit Integer, so it becomes Int64 2147483648. Byte 7 gives Integer -7,
  // the text "5" gives Int64 -5, true gives -1, and Null stays Null.
  const Row rows[] = {
      {5, -5},
      {MinInt, Int64{2147483648LL}},
      {uint8_t{7}, -7},
      {-1.5f, 1.5f},
      {Money(-12), Money(12)},
      {Decimal("0.5"), Decimal("-0.5")},
      {"5", Int64{-5}},
      {true, -1},
      {Null(), Null()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.value));
    const Variant result = -r.value;
    EXPECT_EQ(VarType(result), VarType(r.expected));
    EXPECT_TRUE(VarSameValue(result, r.expected)) << testing::PrintToString(result);
  }
  // Int64 min, Currency min and UInt64 max have no negation in their own kind and no wider kind to
  // move to.
  ExpectFails(Fails::Overflow, [] { (void)-Variant(kInt64Min); });
  ExpectFails(Fails::Overflow, [] { (void)-Money(kInt64Min); });
  ExpectFails(Fails::Overflow, [] { (void)-Variant(kUInt64Max); });
  ExpectFails(Fails::InvalidOp, [] { (void)-VarArrayOf({1}); });

  // A running total as the grid's totals keep it.
  Variant total;
  // Starting the total from the first Decimal keeps it an FMTBcd, so 1.10 + 2.20 + 3.30 sums
  // exactly to 6.6.
  for (const char* value : {"1.10", "2.20", "3.30"}) total = total.IsEmpty() ? Decimal(value) : total + Decimal(value);
  EXPECT_EQ(total.AsBcd(), Bcd("6.6"));
  // FMTBcd divided by an integer stays exact: 6.6 / 3 is 2.2.
  total /= 3;
  EXPECT_EQ(total.AsBcd(), Bcd("2.2"));
  Variant count = 1;
  count += 1;
  count *= 10;
  count -= 5;
  // 1 + 1 = 2, then * 10 = 20, then - 5 = 15.
  EXPECT_EQ(count.AsInteger(), 15);
}

// ---- Arrays -------------------------------------------------------------------------------------

TEST(VariantArray, BoundsElementsAndErrors) {
  // Bounds are inclusive, so 1..3 holds three elements, each starting Empty in a varVariant array.
  Variant a = VarArrayCreate(1, 3, varVariant);
  EXPECT_EQ(VarType(a), varArray | varVariant);
  EXPECT_EQ(VarArrayDimCount(a), 1);
  EXPECT_EQ(VarArrayLowBound(a, 1), 1);
  EXPECT_EQ(VarArrayHighBound(a, 1), 3);
  EXPECT_TRUE(VarIsEmpty(VarArrayGet(a, 2)));
  VarArrayPut(a, "two", 2);
  a.PutElement(3, Null());
  EXPECT_EQ(a.GetElement(2).AsString(), "two");
  EXPECT_TRUE(VarIsNull(VarArrayGet(a, 3)));

  // Indexes 0 and 4 lie just outside 1..3.
  ExpectFails(Fails::BadIndex, [&] { VarArrayGet(a, 0); });
  ExpectFails(Fails::BadIndex, [&] { VarArrayGet(a, 4); });
  // VarArrayPut takes the value before the index, so MinInt is the index here.
  ExpectFails(Fails::BadIndex, [&] { VarArrayPut(a, 1, MinInt); });
  // Asking for dimension 2 of a one-dimensional array is an invalid argument, not a bad index.
  ExpectFails(Fails::InvalidArg, [&] { VarArrayHighBound(a, 2); });
  ExpectFails(Fails::InvalidArg, [] { VarArrayLowBound(Variant(1), 1); });
  ExpectFails(Fails::InvalidArg, [] { VarArrayGet(Variant("abc"), 0); });
  // A non-array has zero dimensions rather than raising.
  EXPECT_EQ(VarArrayDimCount(Variant(1)), 0);

  // VarArrayOf arrays start at index 0.
  const Variant of = VarArrayOf({1, "a", Null()});
  EXPECT_EQ(VarArrayLowBound(of, 1), 0);
  EXPECT_EQ(VarArrayHighBound(of, 1), 2);
  EXPECT_EQ(VarArrayGet(of, 1).AsString(), "a");
}

TEST(VariantArray, BoundsAtTheEdgesOfInteger) {
  // Bounds MinInt..MinInt+1 hold two elements at the very bottom of Integer's range.
  Variant a = VarArrayCreate(MinInt, MinInt + 1, varInteger);
  VarArrayPut(a, 5, MinInt + 1);
  EXPECT_EQ(VarArrayGet(a, MinInt + 1).AsInteger(), 5);
  // A high bound one below the low bound gives an empty array: bound 4 is reported, but index 4 is
  // out of range.
  const Variant empty = VarArrayCreate(5, 4, varVariant);
  EXPECT_EQ(VarArrayHighBound(empty, 1), 4);
  ExpectFails(Fails::BadIndex, [&] { VarArrayGet(empty, 4); });
  // A high bound two below the low bound is refused.
  ExpectFails(Fails::InvalidArg, [] { VarArrayCreate(5, 3, varVariant); });
  // 0..MaxInt would hold 2^31 elements, and MinInt..MaxInt of bytes 2^32; both are expected to be
  // refused.
  ExpectFails(Fails::InvalidArg, [] { VarArrayCreate(0, MaxInt, varVariant); });
  ExpectFails(Fails::InvalidArg, [] { VarArrayCreate(MinInt, MaxInt, varByte); });
  // Empty and Null are not valid element kinds.
  ExpectFails(Fails::InvalidArg, [] { VarArrayCreate(0, 1, varEmpty); });
  ExpectFails(Fails::InvalidArg, [] { VarArrayCreate(0, 1, varNull); });
}

TEST(VariantArray, TypedArraysConvertWhatTheyStore) {
  // Typed arrays start with the zero value of their kind: 0 here and empty text for strings.
  Variant numbers = VarArrayCreate(0, 1, varInteger);
  EXPECT_EQ(VarType(VarArrayGet(numbers, 0)), varInteger);
  EXPECT_EQ(VarArrayGet(numbers, 0).AsInteger(), 0);
  // Text stored into an Integer array is converted on the way in, so the element reads back as
  // Integer 42.
  VarArrayPut(numbers, "42", 1);
  EXPECT_EQ(VarType(VarArrayGet(numbers, 1)), varInteger);
  EXPECT_EQ(VarArrayGet(numbers, 1).AsInteger(), 42);
  ExpectFails(Fails::TypeCast, [&] { VarArrayPut(numbers, "x", 0); });
  EXPECT_EQ(VarArrayGet(numbers, 0).AsInteger(), 0);  // a failed store changes nothing

  const Variant texts = VarArrayCreate(0, 0, varUString);
  EXPECT_EQ(VarArrayGet(texts, 0).AsString(), "");
}

TEST(VariantArray, CopiesDoNotShareChanges) {
  Variant a = VarArrayOf({1, 2});
  Variant b = a;
  // Changing b after the copy must leave a unchanged.
  VarArrayPut(b, 9, 0);
  EXPECT_EQ(VarArrayGet(a, 0).AsInteger(), 1);
  EXPECT_EQ(VarArrayGet(b, 0).AsInteger(), 9);
  // Storing an array into itself stores the array as it was.
  VarArrayPut(a, a, 1);
  EXPECT_TRUE(VarSameValue(VarArrayGet(a, 1), VarArrayOf({1, 2})));
}

// ---- FMTBcd -------------------------------------------------------------------------------------

TEST(Bcd, ArithmeticIsExact) {
  TBcd sum;
  // 0.1 added ten times is exactly 1 in decimal, which binary floating point does not give.
  for (int i = 0; i < 10; ++i) sum += Bcd("0.1");
  EXPECT_EQ(sum, TBcd(1));
  EXPECT_EQ(Bcd("1.1") * Bcd("1.1"), Bcd("1.21"));
  EXPECT_EQ(Bcd("0.3") - Bcd("0.1"), Bcd("0.2"));
  EXPECT_EQ(Bcd("-2.5") + Bcd("2.5"), TBcd());
  const char* big = "12345678901234567890123456789012345678901234567890";
  EXPECT_EQ((Bcd(big) + TBcd(1)).ToString(U'.'), "12345678901234567890123456789012345678901234567891");
  EXPECT_EQ((Bcd(big) * Bcd("0.01")).ToString(U'.'), "123456789012345678901234567890123456789012345678.9");
  // 1/3 is cut at 64 fraction digits. 2/3 shows that the last digit is rounded, a 6 becoming 7,
  // not truncated.
  EXPECT_EQ((TBcd(1) / TBcd(3)).ToString(U'.'), "0." + Repeat('3', 64));
  EXPECT_EQ((TBcd(2) / TBcd(3)).ToString(U'.'), "0." + Repeat('6', 63) + "7");
  EXPECT_EQ((TBcd(-1) / TBcd(8)).ToString(U'.'), "-0.125");
  // Dividing by 0.001 multiplies by 1000.
  EXPECT_EQ((Bcd("100") / Bcd("0.001")).ToString(U'.'), "100000");
  EXPECT_THROW(TBcd(1) / TBcd(), EZeroDivide);
}

TEST(Bcd, SixtyFourDigitsAtMost) {
  // Sixty-four nines use every digit; adding 1 or multiplying by 10 would need 65.
  const TBcd nines = Bcd(Repeat('9', 64).c_str());
  EXPECT_EQ(nines.Precision(), 64);
  EXPECT_THROW(nines + TBcd(1), EBcdOverflowException);
  EXPECT_THROW(nines * TBcd(10), EBcdOverflowException);
  TBcd value;
  // 65 integer digits cannot be parsed at all, while extra fraction digits are rounded off
  // instead, as below.
  EXPECT_FALSE(TBcd::TryFromString(Repeat('1', 65), U'.', value));
  // Fraction digits beyond 64 are rounded off.
  EXPECT_EQ(Bcd(("0." + Repeat('0', 63) + "15").c_str()).ToString(U'.'), "0." + Repeat('0', 63) + "2");
  // 1. followed by 70 nines rounds up at the 64th place and carries all the way to 2; 70 zeros
  // followed by a 1 rounds to 0.
  EXPECT_EQ(Bcd(("1." + Repeat('9', 70)).c_str()), TBcd(2));
  EXPECT_EQ(Bcd(("0." + Repeat('0', 70) + "1").c_str()), TBcd());
}

TEST(Bcd, TextIsReadAndWrittenNormalised) {
  struct Row {
    const char* text;
    const char* normalised;  // nullptr: not a number
  };
  // Leading zeros, trailing fraction zeros and a '+' are dropped, and exponents are applied.
  // Blanks around the number are allowed, but not inside it. An exponent too large for the digits
  // is refused.
  const Row rows[] = {
      {"0", "0"},        {"-0", "0"},         {"000123.4500", "123.45"}, {" -12.5 ", "-12.5"},
      {"+.5", "0.5"},    {"5.", "5"},         {"1.5E3", "1500"},         {"1e-3", "0.001"},
      {"-1.50e+1", "-15"}, {"", nullptr},     {"abc", nullptr},          {"1.2.3", nullptr},
      {"1e", nullptr},   {"--1", nullptr},    {"1 2", nullptr},          {".", nullptr},
      {"1e999999999999", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    TBcd value;
    const bool ok = TBcd::TryFromString(r.text, U'.', value);
    EXPECT_EQ(ok, r.normalised != nullptr);
    if (r.normalised) {
      EXPECT_EQ(value.ToString(U'.'), r.normalised);
    } else {
      EXPECT_THROW(TBcd::FromString(r.text, U'.'), EBcdException);
    }
  }
  EXPECT_EQ(Bcd("1.50"), Bcd("1.5"));
  // Negated zero is not negative, just as "-0" normalises to 0.
  EXPECT_FALSE((-TBcd()).IsNegative());
  EXPECT_EQ(Bcd("0.001").Scale(), 3);
  // Any character can serve as the decimal separator, here U+066B.
  EXPECT_EQ(TBcd::FromString("1\u066B5", U'\u066B').ToString(U'\u066B'), "1\u066B5");
}

TEST(Bcd, OrderAndConversions) {
  const std::vector<TBcd> ascending = {Bcd("-10"), Bcd("-1"), Bcd("-0.5"), TBcd(), Bcd("0.001"), Bcd("1"),
                                       Bcd("1.0000001"), Bcd("10")};
  for (size_t i = 0; i + 1 < ascending.size(); ++i) {
    EXPECT_LT(ascending[i], ascending[i + 1]) << i;
    // BcdCompare gives 1 when its first argument is the greater.
    EXPECT_EQ(BcdCompare(ascending[i + 1], ascending[i]), 1) << i;
  }
  EXPECT_EQ(TBcd::FromDouble(0.1), Bcd("0.1"));
  // The test expects a double to convert to the short decimal it stands for, so 0.1 gives exactly
  // 0.1.
  EXPECT_EQ(TBcd::FromDouble(1e-7), Bcd("0.0000001"));
  // 1e70 has 71 digits, beyond 64, and infinity is no number. 5e-324, the smallest positive
  // double, rounds to zero.
  EXPECT_THROW(TBcd::FromDouble(1e70), EBcdOverflowException);
  EXPECT_THROW(TBcd::FromDouble(std::numeric_limits<double>::infinity()), EBcdException);
  EXPECT_EQ(TBcd::FromDouble(5e-324), TBcd());
  EXPECT_EQ(Bcd("0.1").ToDouble(), 0.1);
  EXPECT_EQ(Bcd("-1234.5").ToDouble(), -1234.5);
  // Halves go to the even digit: 1.23455 at four places gives 1.2346, 2.5 gives 2 and -3.5 gives
  // -4.
  EXPECT_EQ(Bcd("1.23455").ToCurrency(), Currency::FromScaled(12346));
  EXPECT_EQ(Bcd("-1.23455").ToCurrency(), Currency::FromScaled(-12346));
  EXPECT_EQ(TBcd::FromCurrency(Currency::FromScaled(-12345)), Bcd("-1.2345"));
  EXPECT_EQ(Bcd("2.5").ToInt64(), 2);
  EXPECT_EQ(Bcd("-3.5").ToInt64(), -4);
  EXPECT_EQ(Bcd("-9223372036854775808").ToInt64(), kInt64Min);
  // 9223372036854775808 is one past Int64 max, while its negation is exactly Int64 min.
  EXPECT_THROW(Bcd("9223372036854775808").ToInt64(), EBcdOverflowException);
  // Currency holds at most Int64 max / 10000, about 9.22e14, so 1e15 does not fit.
  EXPECT_THROW(Bcd("1e15").ToCurrency(), EBcdOverflowException);
  EXPECT_EQ(Bcd("2.675").RoundTo(2), Bcd("2.68"));
  EXPECT_EQ(Bcd("-2.675").RoundTo(0), Bcd("-3"));
  EXPECT_EQ(TBcd::FromUInt64(kUInt64Max).ToString(U'.'), "18446744073709551615");
  EXPECT_EQ(TBcd(kInt64Min).ToString(U'.'), "-9223372036854775808");
}

// ---- SQL time stamps ----------------------------------------------------------------------------

TEST(SqlTimeStamp, ConvertsToAndFromDateTime) {
  struct Row {
    TSQLTimeStamp stamp;
    TDateTime value;
  };
  // 1899-12-30 at midnight is day 0. 06:00 on the day before is -1.25: the day counts back, but
  // the fraction still adds the time.
  const Row rows[] = {
      {{2024, 1, 2, 13, 30, 15, 250}, EncodeDateTime(2024, 1, 2, 13, 30, 15, 250)},
      {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
      {{1899, 12, 29, 6, 0, 0, 0}, -1.25},
      {{1, 1, 1, 0, 0, 0, 0}, EncodeDate(1, 1, 1)},
      {{9999, 12, 31, 23, 59, 59, 999}, EncodeDateTime(9999, 12, 31, 23, 59, 59, 999)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    EXPECT_DOUBLE_EQ(SQLTimeStampToDateTime(r.stamp), r.value);
    EXPECT_EQ(DateTimeToSQLTimeStamp(r.value), r.stamp);
    EXPECT_DOUBLE_EQ(Variant(r.stamp).AsDateTime(), r.value);
  }
  EXPECT_EQ(SQLTimeStampToDateTime(TSQLTimeStamp{}), 0.0);  // the empty stamp
}

TEST(SqlTimeStamp, InvalidStampsAreRefused) {
  // Each stamp breaks one rule: month 13, 29 February in 2023 (not a leap year), hour 24, minute
  // 60, fraction 1000, and years 0 and -5.
  const TSQLTimeStamp invalid[] = {
      {2024, 13, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0, 0},
      {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 0, 1000}, {0, 1, 1, 0, 0, 0, 0},
      {-5, 1, 1, 0, 0, 0, 0},
  };
  for (const TSQLTimeStamp& s : invalid) {
    // Year, month and day packed into one number, such as 20240101, to name the case.
    SCOPED_TRACE(s.Year * 10000 + s.Month * 100 + s.Day);
    EXPECT_FALSE(IsValidSQLTimeStamp(s));
    EXPECT_THROW(SQLTimeStampToDateTime(s), EConvertError);
    // Constructing a Variant from an invalid stamp raises at once.
    ExpectFails(Fails::InvalidArg, [&] { Variant v(s); });
  }
}

TEST(SqlTimeStamp, OffsetsGiveTheMomentInUtc) {
  struct Row {
    SmallInt hour, minute;
    bool valid;
    double utcShiftHours;  // UTC = wall clock - shift
  };
  // A negative hour takes the minutes as negative whatever their sign: -3 with 30 or -30 is -3.5
  // hours. A positive hour with negative minutes is refused. 14:00 is the largest offset accepted,
  // so 14:01 fails, and minute 60 is out of range.
  const Row rows[] = {
      {2, 0, true, 2},    {-3, 30, true, -3.5}, {-3, -30, true, -3.5}, {0, -30, true, -0.5},
      {14, 0, true, 14},  {14, 1, false, 0},    {2, -30, false, 0},    {0, 60, false, 0},
  };
  const TDateTime wall = EncodeDateTime(2024, 6, 1, 12, 0, 0, 0);
  for (const Row& r : rows) {
    // hour * 100 + minute names the case: 200 for +2:00, and -270 for hour -3 with minute 30.
    SCOPED_TRACE(r.hour * 100 + r.minute);
    const TSQLTimeStampOffset s{2024, 6, 1, 12, 0, 0, 0, r.hour, r.minute};
    EXPECT_EQ(IsValidSQLTimeStampOffset(s), r.valid);
    if (r.valid) {
      // The wall-clock value ignores the offset; only the UTC conversion subtracts it, so 12:00 at
      // -3.5 is 15:30 UTC.
      EXPECT_DOUBLE_EQ(SQLTimeStampOffsetToDateTime(s), wall);
      EXPECT_NEAR(SQLTimeStampOffsetToUtc(s), wall - r.utcShiftHours / 24, 1e-9);
    } else {
      EXPECT_THROW(SQLTimeStampOffsetToUtc(s), EConvertError);
      ExpectFails(Fails::InvalidArg, [&] { Variant v(s); });
    }
  }
  const Variant stamp = TSQLTimeStampOffset{2024, 6, 1, 12, 0, 0, 0, 2, 0};
  // Dropping the offset keeps the wall clock, and adding one gives offset 0.
  EXPECT_EQ(stamp.AsSQLTimeStamp(), (TSQLTimeStamp{2024, 6, 1, 12, 0, 0, 0}));
  EXPECT_EQ(Variant(TSQLTimeStamp{2024, 6, 1, 12, 0, 0, 0}).AsSQLTimeStampOffset(),
            (TSQLTimeStampOffset{2024, 6, 1, 12, 0, 0, 0, 0, 0}));
  EXPECT_EQ(DateTimeToSQLTimeStampOffset(wall, 5, 30).TimeZoneMinute, 30);
  // 20 hours is past the 14-hour limit.
  EXPECT_THROW(DateTimeToSQLTimeStampOffset(wall, 20, 0), EConvertError);
}

// ---- Format with Variant arguments --------------------------------------------------------------

TEST(VariantFormat, FormatReadsVariantArguments) {
  // Each Variant becomes what its specifier needs: the text "12" for %d, 1.5 for %s, Currency 2.5
  // for %.2f, and UInt64 max as hexadecimal for %x.
  EXPECT_EQ(Format("%d|%s|%.2f|%x", {Variant("12"), Variant(1.5), Money(25000), Variant(kUInt64Max)}),
            "12|1.5|2.50|FFFFFFFFFFFFFFFF");
  EXPECT_EQ(Format("%s", {Decimal("0.125")}), "0.125");
  // %d of 2.5 gives 2, the same half-to-even rounding as the conversion tests.
  EXPECT_EQ(Format("%d", {Variant(2.5)}), "2");
  // Failed conversions inside Format raise EConvertError, not variant errors.
  EXPECT_THROW(Format("%d", {Variant("abc")}), EConvertError);
  EXPECT_THROW(Format("%s", {Null()}), EConvertError);
  EXPECT_THROW(Format("%f", {VarArrayOf({1})}), EConvertError);
}

}  // namespace
