#pragma once
// Values as their decimal text wrote them, and the distance of one from another formed in
// exact decimal arithmetic before the one conversion to binary. Near 1e12 reals are 1.2e-4
// apart, so two items 0.1 apart are held up to that far off before any sum is formed; their
// decimal digits are exact. This is the shifted-data form of Chan, Golub and LeVeque,
// "Algorithms for computing the sample variance: analysis and recommendations", The American
// Statistician 37 (1983) 242-247, with the shift taken before the rounding to binary.

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/numbers/numbers.h"

namespace korvo {

// (negative ? -1 : 1) * digits * 10^power exactly; digits 0 for the value 0.
struct DecimalDigits {
  bool negative = false;
  std::uint64_t digits = 0;
  int power = 0;
};

// A value read or typed: its real, and the decimal digits it was written in where they are
// known. Without them its distances are formed from the real, as it was read.
struct DecimalReal {
  real value = 0;
  std::optional<DecimalDigits> decimal{};
};

// The digits of a number in the real syntax, as ParseReal takes it: at most 19 significant
// digits (trailing zeros left out, so that they fit 64 bits); nothing for more.
std::optional<DecimalDigits> DecimalDigitsOf(std::string_view text);

// ParseReal's value with its digits. A value the syntax takes as 0 (below the range of real)
// has the digits of 0, so that the digits never say more than the value does.
std::optional<DecimalReal> ParseDecimalReal(std::string_view text);

// a - b exactly; nothing where the digits of the difference need more than 64 bits.
std::optional<DecimalDigits> DifferenceOf(const DecimalDigits& a, const DecimalDigits& b);

// The real nearest to the decimal, ties to even, as every conversion of the suite rounds.
real NearestReal(const DecimalDigits& decimal);

// x - origin: from the digits in exact decimal arithmetic, rounded to a real once, where both
// are known and their difference fits; else from the reals, as the items were read.
long double DistanceOf(const DecimalReal& x, const DecimalReal& origin);

// The distance x - y of a pair, with its digits where both are known and the difference fits.
DecimalReal DifferenceOf(const DecimalReal& x, const DecimalReal& y);

}  // namespace korvo
