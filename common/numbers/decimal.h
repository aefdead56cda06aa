#pragma once
// Exact decimal digits of a real and their rounding half away from zero, the one rounding
// of every number the suite shows or writes. Not printf: its rounding of an exact tie and
// its decimal point (which follows the locale) differ.

#include <cstdint>
#include <optional>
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

// 10^0 to 10^19, every power of ten a 64-bit unsigned integer holds.
inline constexpr std::uint64_t kPowersOfTen[] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

// Keeps the first `count` significant digits (count may be 0 or less), rounding the
// magnitude half up; a carry out of the first digit raises pointPosition.
void RoundToDigits(Decimal& decimal, int count);

// The same roundings without the expansion, for the values of everyday sizes: exact, as
// they work on the value's binary digits in integers. Nothing where a step would not fit.
//
// |value| * 10^decimals rounded half away from zero, for 0 <= decimals <= 18; false where it
// would not fit. Not a std::optional, as the caller is on the path of every echoed value: an
// optional integer comes back through memory, and its flag byte then stalls the load of the
// whole.
bool RoundScaledTo(double value, int decimals, std::uint64_t& rounded);

// The first `count` significant digits of |value| (1 <= count <= 17) rounded half away from
// zero, as an integer of exactly `count` digits, and the power of ten of the first digit.
struct SignificantDigits {
  std::uint64_t digits = 0;
  int exponent = 0;
};
std::optional<SignificantDigits> RoundToSignificant(double value, int count);
// The same for every finite value but 0: by the exact expansion where the step above cannot.
// Inline, as every value written to a data file passes here.
SignificantDigits ExpandedSignificant(double value, int count);
inline SignificantDigits SignificantOf(double value, int count) {
  if (const auto rounded = RoundToSignificant(value, count)) return *rounded;
  return ExpandedSignificant(value, count);
}

// The same rounding of the double nearest to digits * 10^power, taken from the decimal digits
// as a text wrote them, for at most 15 of them (leading zeros left out) and count of at most
// 15. Nothing for more digits, for 0, and at an exact tie of the digits, where the double may
// lie on either side of it.
std::optional<SignificantDigits> RoundDigitsToSignificant(std::uint64_t digits, int power, int count);

}  // namespace korvo
