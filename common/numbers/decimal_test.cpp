#include "common/numbers/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace korvo {
namespace {

std::optional<std::uint64_t> RoundScaled(double value, int decimals) {
  std::uint64_t rounded = 0;
  if (!RoundScaledTo(value, decimals, rounded)) return std::nullopt;
  return rounded;
}

TEST(DecimalTest, ExactDigitsOfABinaryFraction) {
  // 0.1 is not exact in binary: its expansion runs on past the 17 digits printf shows.
  const Decimal tenth = ExactDecimal(0.1);
  EXPECT_EQ(tenth.pointPosition, 0);
  EXPECT_EQ(tenth.digits.substr(0, 20), "10000000000000000555");
  const Decimal exact = ExactDecimal(-1234.5);
  EXPECT_TRUE(exact.negative);
  EXPECT_EQ(exact.digits, "12345");
  EXPECT_EQ(exact.pointPosition, 4);
  EXPECT_TRUE(ExactDecimal(0).digits.empty());
}

TEST(DecimalTest, RoundingIsHalfUpOnTheMagnitudeWithCarry) {
  struct Case {
    double value;
    int keep;
    std::string digits;
    int pointPosition;
  };
  for (const Case& c : {Case{2.5, 1, "3", 1}, Case{9.995, 3, "999", 1},  // just below the tie in binary
                        Case{9.9951, 3, "1", 2}, Case{0.125, 2, "13", 0},
                        Case{999.96, 4, "1", 4}, Case{0.04, 0, "", -1}, Case{0.5, 0, "1", 1}}) {
    Decimal decimal = ExactDecimal(c.value);
    RoundToDigits(decimal, c.keep);
    EXPECT_EQ(decimal.digits, c.digits) << c.value;
    if (!c.digits.empty()) {
      EXPECT_EQ(decimal.pointPosition, c.pointPosition) << c.value;
    }
  }
}

// The integer the exact expansion rounds to at `decimals` decimals, when it fits.
std::optional<std::uint64_t> ExactScaled(double value, int decimals) {
  Decimal decimal = ExactDecimal(value);
  RoundToDigits(decimal, decimal.pointPosition + decimals);
  const int zeros = decimal.pointPosition + decimals - static_cast<int>(decimal.digits.size());
  if (decimal.digits.size() + std::max(zeros, 0) > 19) return std::nullopt;
  std::uint64_t scaled = 0;
  for (char digit : decimal.digits) scaled = scaled * 10 + static_cast<std::uint64_t>(digit - '0');
  for (int i = 0; i < zeros; ++i) scaled *= 10;
  return scaled;
}

// Values at, just below and just above the ties of a few decimals, where a rounding on
// anything but the exact binary value goes wrong: k + 1/2 units of the last decimal, as the
// nearest double and its two neighbours, of everyday sizes and of the extremes.
std::vector<double> NearTies(int decimals) {
  std::mt19937_64 random(decimals);
  std::vector<double> values;
  for (int i = 0; i < 3000; ++i) {
    const double units = static_cast<double>(random() % (i < 1500 ? 100000 : 1000000000000ULL));
    const double tie = (units + 0.5) / std::pow(10.0, decimals);
    for (double value : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)}) {
      values.push_back(value);
      values.push_back(-value);
    }
  }
  // Exact ties in binary: 1/2, 1/8, 5/16, ... at the decimals that end in them.
  for (int k = 1; k < 200; k += 2) values.push_back(std::ldexp(k, -(decimals + 1)));
  return values;
}

TEST(DecimalTest, ScaledRoundingMatchesTheExpansionAtAndNearTies) {
  for (int decimals : {0, 1, 2, 3, 5, 6, 10}) {
    for (double value : NearTies(decimals)) {
      const auto fast = RoundScaled(value, decimals);
      const auto exact = ExactScaled(value, decimals);
      if (fast && exact) {
        EXPECT_EQ(*fast, *exact) << value << " at " << decimals;
      } else {
        // The fast path may only give up where the integer would not fit.
        EXPECT_FALSE(exact.has_value() && *exact < (1ULL << 63)) << value << " at " << decimals;
      }
    }
  }
}

TEST(DecimalTest, SignificantRoundingMatchesTheExpansionAtAndNearTies) {
  std::vector<double> values;
  for (int decimals = 0; decimals <= 18; decimals += 3) {
    for (double value : NearTies(decimals)) values.push_back(value);
  }
  // Eleven digits and a tie in the twelfth, at every power of ten the data form holds.
  std::mt19937_64 random(11);
  for (int power = -39; power <= 38; ++power) {
    for (int i = 0; i < 50; ++i) {
      const double digits = static_cast<double>(10000000000ULL + random() % 90000000000ULL) + 0.5;
      const double tie = digits * std::pow(10.0, power - 10);
      values.insert(values.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)});
    }
  }
  int checked = 0;
  for (double value : values) {
    const auto fast = RoundToSignificant(value, 11);
    if (!fast) continue;
    ++checked;
    Decimal exact = ExactDecimal(value);
    RoundToDigits(exact, 11);
    std::string digits = exact.digits;
    digits.resize(11, '0');
    EXPECT_EQ(std::to_string(fast->digits), digits) << value;
    EXPECT_EQ(fast->exponent, exact.pointPosition - 1) << value;
  }
  // The fast path covers the everyday sizes: most of the values above.
  EXPECT_GT(checked, static_cast<int>(values.size()) / 2);
}

// Where the integer step cannot, the expansion gives the same digits: the sizes far out of
// the data form's range, and a carry into the next power of ten there.
TEST(DecimalTest, SignificantOfEveryFiniteSizeAsTheExpansionRoundsIt) {
  const struct {
    double value;
    int count;
    std::uint64_t digits;
    int exponent;
  } cases[] = {
      {1e-300, 6, 100000, -300},
      {-9.9999996e-300, 6, 100000, -299},
      {1.7976931348623157e308, 11, 17976931349, 308},
      {4.9406564584124654e-324, 6, 494066, -324},
      {123.456789, 6, 123457, 2},  // by the integer step
  };
  for (const auto& c : cases) {
    const SignificantDigits rounded = SignificantOf(c.value, c.count);
    EXPECT_EQ(rounded.digits, c.digits) << c.value;
    EXPECT_EQ(rounded.exponent, c.exponent) << c.value;
  }
}

TEST(DecimalTest, DigitsAsWrittenRoundAsTheirDoubleOrLeaveTheTieToIt) {
  struct Case {
    std::uint64_t digits;
    int power;
    std::optional<SignificantDigits> rounded;
  };
  const std::vector<Case> cases = {
      {123456, -3, SignificantDigits{12345600000, 2}},            // 123.456
      {1, -22, SignificantDigits{10000000000, -22}},
      {9999999999951, -12, SignificantDigits{10000000000, 1}},    // 9.999999999951 carries
      {999999999995, -11, std::nullopt},                          // 9.99999999995, a tie
      {999999999994, -11, SignificantDigits{99999999999, 0}},
      {123456789015, 0, std::nullopt},                            // a tie of the twelfth digit
      {123456789015000, -3, std::nullopt},
      {123456789015001, -3, SignificantDigits{12345678902, 11}},
      {123456789014999, -3, SignificantDigits{12345678901, 11}},
      {1000000000000000, 0, std::nullopt},                        // 16 digits
      {0, 5, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto rounded = RoundDigitsToSignificant(c.digits, c.power, 11);
    ASSERT_EQ(rounded.has_value(), c.rounded.has_value()) << c.digits << "e" << c.power;
    if (!rounded) continue;
    EXPECT_EQ(rounded->digits, c.rounded->digits) << c.digits << "e" << c.power;
    EXPECT_EQ(rounded->exponent, c.rounded->exponent) << c.digits << "e" << c.power;
  }
}

TEST(DecimalTest, TheFastRoundingsLeaveWhatTheyCannotHoldToTheExpansion) {
  EXPECT_EQ(RoundScaled(1e20, 0), std::nullopt);
  EXPECT_EQ(RoundScaled(1.5, 19), std::nullopt);
  EXPECT_EQ(RoundScaled(std::nan(""), 2), std::nullopt);
  EXPECT_EQ(RoundScaled(1e-300, 5), 0u);
  EXPECT_EQ(RoundScaled(-0.0, 3), 0u);
  EXPECT_EQ(RoundToSignificant(0, 11), std::nullopt);
  EXPECT_EQ(RoundToSignificant(1e30, 11), std::nullopt);
  const auto carried = RoundToSignificant(9.999999999996, 11);
  ASSERT_TRUE(carried.has_value());
  EXPECT_EQ(carried->digits, 10000000000u);
  EXPECT_EQ(carried->exponent, 1);
}

}  // namespace
}  // namespace korvo
