// Math helpers with the platform's rounding rules.
#pragma once
#include "platform/rtl/Types.h"

namespace vcl {

// a * b / c with a 64-bit product, rounded to nearest with halves away from zero; -1 when c is 0
// or when the result does not fit an Integer (as the system routine does).
Integer MulDiv(Integer a, Integer b, Integer c);
// Banker's rounding: halves go to the even neighbour (Round(2.5) = 2, Round(3.5) = 4).
// Both raise EInvalidOp for NaN, infinities and results beyond Int64.
Int64 Round(double value);
Int64 Trunc(double value);
// Checked float operations: raise EZeroDivide, EOverflow or EInvalidOp instead of giving inf/nan.
// 0/0 (and any NaN operand) is an invalid operation; x/0 otherwise a division by zero.
double CheckedDivide(double a, double b);
double CheckedResult(double value);

template <class T>
constexpr T Min(T a, T b) { return b < a ? b : a; }
template <class T>
constexpr T Max(T a, T b) { return a < b ? b : a; }

}  // namespace vcl
