#pragma once
// Values as their decimal text wrote them, and the distance of one from another formed in
// exact decimal arithmetic before the one conversion to binary. Near 1e12 reals are 1.2e-4
// apart, so two items 0.1 apart are held up to that far off before any sum is formed; their
// decimal digits are exact. This is the shifted-data form of Chan, Golub and LeVeque,
// "Algorithms for computing the sample variance: analysis and recommendations", The American
// Statistician 37 (1983) 242-247, with the shift taken before the rounding to binary.

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "common/numbers/decimal.h"
#include "common/numbers/digit_kernels.h"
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

// a - b exactly; nothing where the digits of the difference need more than 64 bits. Inline,
// with the real nearest to a decimal and the distance of two values, as they are on the path
// of every item an analysis reads: the common case of items written to the same decimals is
// one subtraction of integers and one scaling.
std::optional<DecimalDigits> DifferenceOfUnequalPowers(const DecimalDigits& a, const DecimalDigits& b);
inline std::optional<DecimalDigits> DifferenceOf(const DecimalDigits& a, const DecimalDigits& b) {
  if (b.digits == 0) return a;
  if (a.digits == 0) return DecimalDigits{!b.negative, b.digits, b.power};
  if (a.power != b.power) return DifferenceOfUnequalPowers(a, b);
  if (a.negative != b.negative) {
    std::uint64_t sum = 0;
    if (__builtin_add_overflow(a.digits, b.digits, &sum)) return std::nullopt;
    return DecimalDigits{a.negative, sum, a.power};
  }
  if (a.digits == b.digits) return DecimalDigits{};
  if (a.digits > b.digits) return DecimalDigits{a.negative, a.digits - b.digits, a.power};
  return DecimalDigits{!a.negative, b.digits - a.digits, a.power};
}

// The real nearest to the decimal, ties to even, as every conversion of the suite rounds.
real NearestRealOffTheFastPath(const DecimalDigits& decimal);
inline real NearestReal(const DecimalDigits& decimal) {
  if (!kernel::IsOnFastPath(decimal.digits, decimal.power)) return NearestRealOffTheFastPath(decimal);
  const real magnitude = kernel::ExactlyScaled(decimal.digits, decimal.power);
  return decimal.negative ? -magnitude : magnitude;
}

// The decimal in the widest floating type: 10^power is exact there up to 10^27, and 10^-power
// rounded within half a unit of its 64th bit, so the one product is within about a unit of
// the 64th bit of the decimal, 11 bits finer than a real; a multiplication, where the
// correctly rounded real takes a division on the path of every item.
inline constexpr int kMostWidePower = 27;
inline constexpr long double kWideScales[] = {
    1e-27L, 1e-26L, 1e-25L, 1e-24L, 1e-23L, 1e-22L, 1e-21L, 1e-20L, 1e-19L, 1e-18L, 1e-17L,
    1e-16L, 1e-15L, 1e-14L, 1e-13L, 1e-12L, 1e-11L, 1e-10L, 1e-9L,  1e-8L,  1e-7L,  1e-6L,
    1e-5L,  1e-4L,  1e-3L,  1e-2L,  1e-1L,  1e0L,   1e1L,   1e2L,   1e3L,   1e4L,   1e5L,
    1e6L,   1e7L,   1e8L,   1e9L,   1e10L,  1e11L,  1e12L,  1e13L,  1e14L,  1e15L,  1e16L,
    1e17L,  1e18L,  1e19L,  1e20L,  1e21L,  1e22L,  1e23L,  1e24L,  1e25L,  1e26L,  1e27L};
inline bool HasWideScale(int power) { return power >= -kMostWidePower && power <= kMostWidePower; }
inline long double WideScale(int power) { return kWideScales[power + kMostWidePower]; }

inline long double WideOf(const DecimalDigits& decimal) {
  if (!HasWideScale(decimal.power)) return NearestReal(decimal);
  const long double magnitude = static_cast<long double>(decimal.digits) * WideScale(decimal.power);
  return decimal.negative ? -magnitude : magnitude;
}

// x - origin: from the digits in exact decimal arithmetic, then converted to binary once,
// where both are known and their difference fits; else from the reals, as the items were read.
// Items of one sign written to the same decimals take the first branch: a signed difference
// of their digits, without a branch on which is the larger.
inline long double DistanceOf(const DecimalReal& x, const DecimalReal& origin) {
  if (!x.decimal || !origin.decimal) return static_cast<long double>(x.value) - origin.value;
  const DecimalDigits& a = *x.decimal;
  const DecimalDigits& b = *origin.decimal;
  if (a.power == b.power && a.negative == b.negative && ((a.digits | b.digits) >> 63) == 0 && HasWideScale(a.power)) {
    const auto difference = static_cast<std::int64_t>(a.digits) - static_cast<std::int64_t>(b.digits);
    const long double magnitude = static_cast<long double>(difference) * WideScale(a.power);
    return a.negative ? -magnitude : magnitude;
  }
  if (const auto difference = DifferenceOf(a, b)) return WideOf(*difference);
  return static_cast<long double>(x.value) - origin.value;
}

// digits / 10^places rounded half up, for places from 1 to 19: a data file's items are
// written to more decimals than they are shown at, and each item echoed takes one.
std::uint64_t UnitsScaledDown(std::uint64_t digits, int places);

// The decimal rounded to `decimals` decimals, half away from zero, in `units` of the last
// decimal; false where they pass 64 bits. A flag and a plain number, not an optional: on the
// path of every item echoed, an optional's flag written as a byte and read back with its
// number as one word made the processor wait on every item (store-to-load forwarding).
inline bool UnitsRoundedTo(const DecimalDigits& decimal, int decimals, std::uint64_t& units) {
  constexpr int kLargestPower = static_cast<int>(std::size(kPowersOfTen)) - 1;
  const int shift = decimal.power + decimals;
  if (shift == 0 || decimal.digits == 0) {
    units = decimal.digits;
    return true;
  }
  if (shift > 0) return shift <= kLargestPower && !__builtin_mul_overflow(decimal.digits, kPowersOfTen[shift], &units);
  // 10^20 is more than twice any 64-bit number of digits: they round to 0 units.
  units = -shift > kLargestPower ? 0 : UnitsScaledDown(decimal.digits, -shift);
  return true;
}

// The w:d format of a value that has its digits: the digits rounded as the format rounds a
// value (halves away from zero), so that what was typed or read is shown, not its nearest
// real; of the real where the digits are not known or do not fit. PutFixed gives nullptr
// where the text does not fit before `limit` or the real's format needs the exact expansion.
inline char* PutFixed(char* out, const char* limit, const DecimalReal& x, int width, int decimals) {
  std::uint64_t units = 0;
  if (x.decimal && UnitsRoundedTo(*x.decimal, decimals, units)) {
    return PutUnits(out, limit, x.decimal->negative, units, width, decimals);
  }
  return PutFixed(out, limit, x.value, width, decimals);
}
void AppendFixed(std::string& text, const DecimalReal& x, int width, int decimals);
std::string FormatFixed(const DecimalReal& x, int width, int decimals);

// The distance x - y of a pair: where both digits are known and the difference fits, its
// digits and the real nearest to them; else the difference of the reals.
DecimalReal DifferenceOf(const DecimalReal& x, const DecimalReal& y);

}  // namespace korvo
