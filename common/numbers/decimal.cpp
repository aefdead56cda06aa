#include "common/numbers/decimal.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace korvo {

Decimal ExactDecimal(double value) {
  Decimal decimal;
  decimal.negative = std::signbit(value);
  if (value == 0 || !std::isfinite(value)) return decimal;
  // 767 significant digits hold every double exactly.
  char buffer[800];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 770);
  const std::string text(buffer, result.ptr);
  const auto e = text.find('e');
  decimal.digits = text.substr(0, 1) + text.substr(2, e - 2);
  decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
  decimal.pointPosition = std::atoi(text.c_str() + e + 1) + 1;
  return decimal;
}

void RoundToDigits(Decimal& decimal, int count) {
  std::string& digits = decimal.digits;
  if (count < 0 || static_cast<int>(digits.size()) <= count) {
    if (count < 0) digits.clear();
    return;
  }
  const bool up = digits[count] >= '5';
  digits.resize(count);
  if (up) {
    int i = count - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      ++decimal.pointPosition;
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
}

namespace {

__extension__ typedef unsigned __int128 Wide;

// The largest power by which a 53-bit mantissa is scaled within 128 bits.
constexpr int kLargestPower = 18;

// A finite, nonzero magnitude as mantissa * 2^exponent, the mantissa below 2^53.
struct BinaryValue {
  std::uint64_t mantissa = 0;
  int exponent = 0;
};

// IEEE 754 binary64: 52 stored bits of mantissa, an exponent biased by 1023.
BinaryValue BinaryOf(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
  const std::uint64_t stored = bits & ((1ULL << 52) - 1);
  if (biased == 0) return {stored, -1074};  // subnormal
  return {stored | 1ULL << 52, biased - 1075};
}

// |value| * 10^power split into its integer part and whether the rest is at least one half.
struct Scaled {
  std::uint64_t whole = 0;
  bool halfOrMore = false;
};

std::optional<Scaled> ScaleExactly(const BinaryValue& binary, int power) {
  const Wide product = static_cast<Wide>(binary.mantissa) * kPowersOfTen[power];
  if (binary.exponent >= 0) {
    // 2^53 * 10^18 * 2^exponent must stay below 2^64 for a whole part that fits.
    if (binary.exponent > 63 || (product >> (64 - binary.exponent)) != 0) return std::nullopt;
    return Scaled{static_cast<std::uint64_t>(product << binary.exponent), false};
  }
  const int shift = -binary.exponent;
  // The product is below 2^113: shifted by 114 bits or more it is less than a half.
  if (shift > 114) return Scaled{0, false};
  const Wide whole = product >> shift;
  if ((whole >> 64) != 0) return std::nullopt;
  const Wide rest = product - (whole << shift);
  return Scaled{static_cast<std::uint64_t>(whole), rest >= (static_cast<Wide>(1) << (shift - 1))};
}

// The power of ten at or below a magnitude from 2^(bits - 1) to 2^bits, off by one at
// most: 78913 / 2^18 is log10(2) to six digits.
int EstimatedDecimalExponent(const BinaryValue& binary) {
  const int bits = binary.exponent + std::bit_width(binary.mantissa);
  return ((bits - 1) * 78913) >> 18;
}

}  // namespace

// The rest of the scaled value is at least a half exactly when the bit below the whole part
// is set, so the rounding is one shift short of the whole part, one added, and the last shift.
bool RoundScaledTo(double value, int decimals, std::uint64_t& rounded) {
  if (!std::isfinite(value) || decimals < 0 || decimals > kLargestPower) return false;
  rounded = 0;
  if (value == 0) return true;
  const BinaryValue binary = BinaryOf(std::fabs(value));
  const Wide product = static_cast<Wide>(binary.mantissa) * kPowersOfTen[decimals];
  if (binary.exponent >= 0) {
    if (binary.exponent > 63 || (product >> (64 - binary.exponent)) != 0) return false;
    rounded = static_cast<std::uint64_t>(product << binary.exponent);
    return true;
  }
  const int shift = -binary.exponent;
  // The product is below 2^113: shifted by 114 bits or more it is less than a half.
  if (shift > 114) return true;
  const Wide halves = ((product >> (shift - 1)) + 1) >> 1;
  if ((halves >> 64) != 0) return false;
  rounded = static_cast<std::uint64_t>(halves);
  return true;
}

std::optional<SignificantDigits> RoundToSignificant(double value, int count) {
  if (!std::isfinite(value) || value == 0 || count < 1 || count > 17) return std::nullopt;
  const BinaryValue binary = BinaryOf(std::fabs(value));
  int decimalExponent = EstimatedDecimalExponent(binary);
  // The estimate is corrected on the exact whole part: count digits, no more, no fewer.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int power = count - 1 - decimalExponent;
    if (power < 0 || power > kLargestPower) return std::nullopt;
    const auto scaled = ScaleExactly(binary, power);
    if (!scaled) return std::nullopt;
    if (scaled->whole >= kPowersOfTen[count]) {
      ++decimalExponent;
    } else if (scaled->whole < kPowersOfTen[count - 1]) {
      --decimalExponent;
    } else {
      const std::uint64_t rounded = scaled->whole + (scaled->halfOrMore ? 1 : 0);
      if (rounded == kPowersOfTen[count]) return SignificantDigits{kPowersOfTen[count - 1], decimalExponent + 1};
      return SignificantDigits{rounded, decimalExponent};
    }
  }
  return std::nullopt;
}

SignificantDigits ExpandedSignificant(double value, int count) {
  Decimal decimal = ExactDecimal(value);
  RoundToDigits(decimal, count);
  decimal.digits.resize(static_cast<std::size_t>(count), '0');
  std::uint64_t digits = 0;
  std::from_chars(decimal.digits.data(), decimal.digits.data() + decimal.digits.size(), digits);
  return {digits, decimal.pointPosition - 1};
}

// The double is within 2^-53 of its decimal value, relatively (Clinger 1990); digits of at
// most 15 that are not a tie stand at least one unit of their last digit, 10^-15 relatively,
// from the tie, so the double lies on the same side of it as they do.
std::optional<SignificantDigits> RoundDigitsToSignificant(std::uint64_t digits, int power, int count) {
  constexpr int kMostDigits = 15;
  if (digits == 0 || digits >= kPowersOfTen[kMostDigits] || count < 1 || count > kMostDigits) return std::nullopt;
  int length = 1;
  while (digits >= kPowersOfTen[length]) ++length;
  const int exponent = power + length - 1;
  if (length <= count) return SignificantDigits{digits * kPowersOfTen[count - length], exponent};
  const std::uint64_t unit = kPowersOfTen[length - count];
  const std::uint64_t rest = digits % unit;
  if (rest * 2 == unit) return std::nullopt;
  const std::uint64_t rounded = digits / unit + (rest * 2 > unit ? 1 : 0);
  if (rounded == kPowersOfTen[count]) return SignificantDigits{kPowersOfTen[count - 1], exponent + 1};
  return SignificantDigits{rounded, exponent};
}

}  // namespace korvo
