#pragma once
// Exact decimal digits of a real and their rounding half away from zero, the one rounding
// of every number the suite shows or writes. Not printf: its rounding of an exact tie and
// its decimal point (which follows the locale) differ.

#include <string>

namespace korvo {

// value = (negative ? -1 : 1) * 0.digits * 10^pointPosition; digits has no leading zero,
// and is empty for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int pointPosition = 0;
};

Decimal ExactDecimal(double value);

// Keeps the first `count` significant digits (count may be 0 or less), rounding the
// magnitude half up; a carry out of the first digit raises pointPosition.
void RoundToDigits(Decimal& decimal, int count);

}  // namespace korvo
