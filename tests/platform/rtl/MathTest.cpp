// MulDiv, rounding and the checked float helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"

using namespace vcl;

namespace {

struct MulDivCase {
  Integer a, b, c, expected;
};

class MulDivCases : public ::testing::TestWithParam<MulDivCase> {};

// MulDiv multiplies a by b, divides by c and rounds a half away from zero, so the sign of the
// result follows the signs of all three arguments.
TEST_P(MulDivCases, RoundsHalvesAwayFromZero) {
  const MulDivCase& m = GetParam();
  EXPECT_EQ(MulDiv(m.a, m.b, m.c), m.expected) << m.a << " * " << m.b << " / " << m.c;
}

// The product is formed in 64 bits: 100000 * 100000 is 10^10, too large for an Integer, and
// dividing by 1000 brings it back to 10^7. A zero divisor, or a quotient outside Integer as in
// MaxInt * 2 or MinInt * -1, gives -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MulDivCases,
    ::testing::Values(MulDivCase{10, 3, 4, 8},    // 7.5 -> 8
                      MulDivCase{-10, 3, 4, -8},  // -7.5 -> -8
                      MulDivCase{10, -3, 4, -8}, MulDivCase{10, 3, -4, -8}, MulDivCase{-10, -3, -4, -8},
                      MulDivCase{5, 5, 2, 13},    // 12.5 -> 13
                      MulDivCase{7, 1, 3, 2},     // 2.33 -> 2
                      MulDivCase{8, 1, 3, 3},     // 2.67 -> 3
                      MulDivCase{96, 120, 96, 120}, MulDivCase{0, 5, 7, 0},
                      // The product needs 64 bits.
                      MulDivCase{MaxInt, MaxInt, MaxInt, MaxInt}, MulDivCase{MinInt, MaxInt, MaxInt, MinInt},
                      MulDivCase{100000, 100000, 1000, 10000000},
                      // Zero divisor, and a result beyond an Integer.
                      MulDivCase{5, 5, 0, -1}, MulDivCase{MaxInt, 2, 1, -1}, MulDivCase{MinInt, -1, 1, -1}));

struct RoundCase {
  double value;
  Int64 expected;
};

class RoundCases : public ::testing::TestWithParam<RoundCase> {};

// Round sends exact halves to the even neighbour, so 2.5 and -2.5 go to 2 and -2 while 3.5 goes to
// 4.
TEST_P(RoundCases, HalvesGoToTheEvenNeighbour) { EXPECT_EQ(Round(GetParam().value), GetParam().expected); }

// 4503599627370497.0 is 2^52 + 1: doubles this large have no fraction, so the value must come back
// unchanged. -2^63 is exactly the smallest Int64.
INSTANTIATE_TEST_SUITE_P(Cases, RoundCases,
                         ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2}, RoundCase{3.5, 4},
                                           RoundCase{-0.5, 0}, RoundCase{-1.5, -2}, RoundCase{-2.5, -2},
                                           RoundCase{2.4999, 2}, RoundCase{2.5001, 3}, RoundCase{-2.6, -3},
                                           RoundCase{4503599627370497.0, 4503599627370497},
                                           RoundCase{-9223372036854775808.0, std::numeric_limits<Int64>::min()}));

TEST(Rounding, TruncCutsTowardZero) {
  EXPECT_EQ(Trunc(2.9), 2);
  EXPECT_EQ(Trunc(-2.9), -2);
}

// 9223372036854775808.0 is 2^63, one past the largest Int64, and -9223372036854777856.0 is the
// next double below -2^63. Together with infinity and NaN, each makes both Round and Trunc raise
// EInvalidOp.
TEST(Rounding, ValuesWithoutAnInt64RaiseInvalidOp) {
  const double bad[] = {9223372036854775808.0, -9223372036854777856.0, std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()};
  for (double v : bad) {
    EXPECT_THROW(Round(v), EInvalidOp) << v;
    EXPECT_THROW(Trunc(v), EInvalidOp) << v;
  }
}

// Dividing a nonzero value by zero, even by -0.0, raises EZeroDivide. 0/0 and a NaN operand raise
// EInvalidOp, and a quotient past the largest double, such as 1e308 / 1e-10, raises EOverflow.
TEST(CheckedFloats, ReportEachFaultWithItsOwnClass) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_DOUBLE_EQ(CheckedDivide(1, 4), 0.25);
  EXPECT_THROW(CheckedDivide(1, 0), EZeroDivide);
  EXPECT_THROW(CheckedDivide(-1, -0.0), EZeroDivide);
  EXPECT_THROW(CheckedDivide(0, 0), EInvalidOp);
  EXPECT_THROW(CheckedDivide(nan, 1), EInvalidOp);
  EXPECT_THROW(CheckedDivide(1e308, 1e-10), EOverflow);
  EXPECT_DOUBLE_EQ(CheckedResult(2.5), 2.5);
  // CheckedResult raises EOverflow on an infinity of either sign and EInvalidOp on NaN, which inf
  // - inf produces.
  EXPECT_THROW(CheckedResult(1e308 * 10), EOverflow);
  EXPECT_THROW(CheckedResult(-inf), EOverflow);
  EXPECT_THROW(CheckedResult(inf - inf), EInvalidOp);
  // All three are math errors, so one handler can catch them.
  EXPECT_THROW(CheckedDivide(1, 0), EMathError);
}

}  // namespace
