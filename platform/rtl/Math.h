// Math helpers with the platform's rounding rules.
#pragma once
#include "platform/rtl/Types.h"

namespace vcl {

// a * b / c with a 64-bit product, rounded to nearest with halves away from zero; -1 when c is 0.
Integer MulDiv(Integer a, Integer b, Integer c);
// Banker's rounding: halves go to the even neighbour (Round(2.5) = 2, Round(3.5) = 4).
Int64 Round(double value);
Int64 Trunc(double value);
// Checked float operations: raise EZeroDivide, EOverflow or EInvalidOp instead of giving inf/nan.
double CheckedDivide(double a, double b);
double CheckedResult(double value);

template <class T>
constexpr T Min(T a, T b) { return b < a ? b : a; }
template <class T>
constexpr T Max(T a, T b) { return a < b ? b : a; }

}  // namespace vcl
