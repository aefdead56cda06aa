#include "common/numbers/decimal_shift.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "common/numbers/decimal.h"

namespace korvo {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int kMostDigits = 19;  // every run of 19 digits fits in 64 bits
constexpr long kMostExponent = 100000;
// Far beyond the range of real: a value of such a power is refused or read as 0.
constexpr long kMostPower = 400;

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
  run.significant += static_cast<int>(run.pendingZeros) + 1;
  for (; run.pendingZeros > 0; --run.pendingZeros) run.digits *= 10;
  run.digits = run.digits * 10 + static_cast<std::uint64_t>(c - '0');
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

std::optional<DecimalDigits> DifferenceOfUnequalPowers(const DecimalDigits& a, const DecimalDigits& b) {
  const int power = std::min(a.power, b.power);
  const int shiftA = a.power - power;
  const int shiftB = b.power - power;
  // Shifted by more than 19 digits, a nonzero value of at most 19 digits stands at least 10^20
  // units away from any other: the difference would not fit.
  if (shiftA > kMostDigits || shiftB > kMostDigits) return std::nullopt;
  const Wide alignedA = static_cast<Wide>(a.digits) * kPowersOfTen[shiftA];
  const Wide alignedB = static_cast<Wide>(b.digits) * kPowersOfTen[shiftB];
  DecimalDigits difference{a.negative, 0, power};
  Wide magnitude = 0;
  if (a.negative != b.negative) {
    // Each below 2^128; a sum that fits 64 bits has both below 2^64.
    if ((alignedA >> 64) != 0 || (alignedB >> 64) != 0) return std::nullopt;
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

real NearestRealOffTheFastPath(const DecimalDigits& decimal) {
  DecimalDigits d = decimal;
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

DecimalReal DifferenceOf(const DecimalReal& x, const DecimalReal& y) {
  DecimalReal difference{x.value - y.value};
  if (x.decimal && y.decimal) difference.decimal = DifferenceOf(*x.decimal, *y.decimal);
  if (difference.decimal) difference.value = NearestReal(*difference.decimal);
  return difference;
}

namespace {

// digits / 10^k rounded half up, each k a constant, so that the division is a multiplication.
template <int k>
std::uint64_t RoundedQuotient(std::uint64_t digits) {
  constexpr std::uint64_t kDivisor = kPowersOfTen[k];
  const std::uint64_t quotient = digits / kDivisor;
  const std::uint64_t remainder = digits - quotient * kDivisor;
  return quotient + (remainder >= kDivisor - remainder ? 1 : 0);
}

template <int... k>
constexpr auto RoundedQuotientsOf(std::integer_sequence<int, k...>) {
  return std::array<std::uint64_t (*)(std::uint64_t), sizeof...(k)>{&RoundedQuotient<k>...};
}
constexpr auto kRoundedQuotients = RoundedQuotientsOf(std::make_integer_sequence<int, 20>{});

}  // namespace

std::uint64_t UnitsScaledDown(std::uint64_t digits, int places) { return kRoundedQuotients[places](digits); }

void AppendFixed(std::string& text, const DecimalReal& x, int width, int decimals) {
  char buffer[48];  // the sign, 20 digits, the point and up to 18 zeros after it
  if (const char* end = PutFixed(buffer, buffer + sizeof buffer, x, 0, decimals)) {
    const auto length = static_cast<int>(end - buffer);
    if (width > length) text.append(static_cast<std::size_t>(width - length), ' ');
    text.append(buffer, static_cast<std::size_t>(length));
    return;
  }
  AppendFixed(text, x.value, width, decimals);
}

std::string FormatFixed(const DecimalReal& x, int width, int decimals) {
  std::string text;
  AppendFixed(text, x, width, decimals);
  return text;
}

}  // namespace korvo
