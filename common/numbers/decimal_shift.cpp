#include "common/numbers/decimal_shift.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "common/numbers/decimal.h"
#include "common/numbers/kernels.h"

namespace korvo {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int kMostDigits = 19;  // every run of 19 digits fits in 64 bits
constexpr long kMostExponent = 100000;
// Far beyond the range of real: a value of such a power is refused or read as 0.
constexpr long kMostPower = 400;
constexpr Wide kLargestAligned = ~static_cast<Wide>(0) >> 1;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a number, the trailing zeros counted apart until a digit follows them.
struct DigitRun {
  std::uint64_t digits = 0;
  int significant = 0;
  long pendingZeros = 0;
};

bool TakeDigit(DigitRun& run, char c) {
  if (c == '0') {
    if (run.significant > 0) ++run.pendingZeros;
    return true;
  }
  if (run.significant + run.pendingZeros + 1 > kMostDigits) return false;
  for (; run.pendingZeros > 0; --run.pendingZeros) run.digits *= 10;
  run.digits = run.digits * 10 + static_cast<std::uint64_t>(c - '0');
  run.significant += static_cast<int>(run.pendingZeros) + 1;
  return true;
}

// digits * 10^shift, below 2^127; false where it would not be.
bool Aligned(std::uint64_t digits, int shift, Wide& aligned) {
  aligned = digits;
  if (digits == 0) return true;
  for (; shift > 0; shift -= kMostDigits) {
    const std::uint64_t power = kPowersOfTen[std::min(shift, kMostDigits)];
    if (aligned > kLargestAligned / power) return false;
    aligned *= power;
  }
  return true;
}

}  // namespace

std::optional<DecimalDigits> DecimalDigitsOf(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  DecimalDigits decimal;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) decimal.negative = text[i++] == '-';
  DigitRun run;
  long fractionDigits = 0;
  bool inFraction = false;
  for (; i < text.size(); ++i) {
    if (text[i] == '.' && !inFraction) {
      inFraction = true;
      continue;
    }
    if (!IsDigit(text[i])) break;
    if (!TakeDigit(run, text[i])) return std::nullopt;
    if (inFraction) ++fractionDigits;
  }
  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    const bool negativeExponent = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), kMostExponent);
    if (negativeExponent) exponent = -exponent;
  }
  if (run.digits == 0) return DecimalDigits{};
  const long power = exponent - fractionDigits + run.pendingZeros;
  if (power < -kMostPower || power > kMostPower) return std::nullopt;
  decimal.digits = run.digits;
  decimal.power = static_cast<int>(power);
  return decimal;
}

std::optional<DecimalReal> ParseDecimalReal(std::string_view text) {
  const std::optional<real> value = ParseReal(text);
  if (!value) return std::nullopt;
  if (*value == 0) return DecimalReal{0, DecimalDigits{}};
  return DecimalReal{*value, DecimalDigitsOf(text)};
}

std::optional<DecimalDigits> DifferenceOf(const DecimalDigits& a, const DecimalDigits& b) {
  if (b.digits == 0) return a;
  if (a.digits == 0) return DecimalDigits{!b.negative, b.digits, b.power};
  const int power = std::min(a.power, b.power);
  Wide alignedA = 0;
  Wide alignedB = 0;
  if (!Aligned(a.digits, a.power - power, alignedA) || !Aligned(b.digits, b.power - power, alignedB)) {
    return std::nullopt;
  }
  DecimalDigits difference{a.negative, 0, power};
  Wide magnitude = 0;
  if (a.negative != b.negative) {
    magnitude = alignedA + alignedB;
  } else if (alignedA >= alignedB) {
    magnitude = alignedA - alignedB;
  } else {
    magnitude = alignedB - alignedA;
    difference.negative = !a.negative;
  }
  if ((magnitude >> 64) != 0) return std::nullopt;
  if (magnitude == 0) return DecimalDigits{};
  difference.digits = static_cast<std::uint64_t>(magnitude);
  return difference;
}

real NearestReal(const DecimalDigits& decimal) {
  DecimalDigits d = decimal;
  if (d.digits == 0) return 0;
  while (d.digits > kernel::kExactMantissa && d.digits % 10 == 0) {
    d.digits /= 10;
    ++d.power;
  }
  real magnitude = 0;
  if (kernel::IsOnFastPath(d.digits, d.power)) {
    magnitude = kernel::ExactlyScaled(d.digits, d.power);
  } else {
    // std::from_chars rounds correctly, whatever the number of digits.
    const std::string text = std::to_string(d.digits) + "e" + std::to_string(d.power);
    std::from_chars(text.data(), text.data() + text.size(), magnitude);
  }
  return d.negative ? -magnitude : magnitude;
}

long double DistanceOf(const DecimalReal& x, const DecimalReal& origin) {
  if (x.decimal && origin.decimal) {
    if (const auto difference = DifferenceOf(*x.decimal, *origin.decimal)) return NearestReal(*difference);
  }
  return static_cast<long double>(x.value) - origin.value;
}

DecimalReal DifferenceOf(const DecimalReal& x, const DecimalReal& y) {
  DecimalReal difference{x.value - y.value};
  if (x.decimal && y.decimal) difference.decimal = DifferenceOf(*x.decimal, *y.decimal);
  return difference;
}

}  // namespace korvo
