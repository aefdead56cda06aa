#include "common/numbers/decimal_shift.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace korvo {
namespace {

std::string Shown(const std::optional<DecimalDigits>& decimal) {
  if (!decimal) return "nothing";
  return (decimal->negative ? "-" : "") + std::to_string(decimal->digits) + "e" + std::to_string(decimal->power);
}

TEST(DecimalDigitsOf, TheDigitsAsWrittenWithoutTheirTrailingZeros) {
  struct Case {
    std::string_view text;
    std::optional<DecimalDigits> digits;
  };
  const std::vector<Case> cases = {
      {"1000000000000.4", DecimalDigits{false, 10000000000004, -1}},
      {"-0.0025", DecimalDigits{true, 25, -4}},
      {" 1.2345000000E+03", DecimalDigits{false, 12345, -1}},
      {"+12.50e-1", DecimalDigits{false, 125, -2}},
      {"  7", DecimalDigits{false, 7, 0}},
      {".5", DecimalDigits{false, 5, -1}},
      {"5.", DecimalDigits{false, 5, 0}},
      {"1200", DecimalDigits{false, 12, 2}},
      {"0.000", DecimalDigits{}},
      {"1.0000000000000000000000000", DecimalDigits{false, 1, 0}},
      {"1234567890123456789", DecimalDigits{false, 1234567890123456789ULL, 0}},
      // Twenty significant digits do not fit; nor does a power far beyond the range of real.
      {"12345678901234567891", std::nullopt},
      {"1.0000000000000000001", std::nullopt},
      {"1e99999", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(DecimalDigitsOf(c.text)), Shown(c.digits)) << c.text;
  }
}

TEST(ParseDecimalReal, TheValueOfParseRealWithDigitsThatNeverSayMore) {
  const auto value = ParseDecimalReal("1000000000000.3");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->value, 1000000000000.3);
  EXPECT_EQ(Shown(value->decimal), "10000000000003e-1");
  // Below the range of real the value is 0, and so are its digits.
  const auto tiny = ParseDecimalReal("1e-50");
  ASSERT_TRUE(tiny);
  EXPECT_EQ(tiny->value, 0);
  EXPECT_EQ(Shown(tiny->decimal), "0e0");
  // Too many digits: the value alone.
  const auto many = ParseDecimalReal("0.333333333333333333333");
  ASSERT_TRUE(many);
  EXPECT_FALSE(many->decimal);
  EXPECT_FALSE(ParseDecimalReal("1,5"));
  EXPECT_FALSE(ParseDecimalReal("1e39"));
}

TEST(DifferenceOf, ExactOnTheDigitsOrNothing) {
  struct Case {
    DecimalDigits a;
    DecimalDigits b;
    std::optional<DecimalDigits> difference;
  };
  const std::vector<Case> cases = {
      {{false, 10000000000003, -1}, {false, 10000000000004, -1}, DecimalDigits{true, 1, -1}},
      {{false, 25, -1}, {false, 25, -2}, DecimalDigits{false, 225, -2}},
      {{false, 15, -1}, {true, 225, -2}, DecimalDigits{false, 375, -2}},
      {{true, 15, -1}, {false, 225, -2}, DecimalDigits{true, 375, -2}},
      {{true, 15, -1}, {true, 225, -2}, DecimalDigits{false, 75, -2}},
      {{false, 7, 3}, {false, 7000, 0}, DecimalDigits{}},
      {{}, {false, 3, 1}, DecimalDigits{true, 3, 1}},
      {{false, 3, 1}, {}, DecimalDigits{false, 3, 1}},
      // 1e30 - 1e-30 needs 61 digits; two of 19 digits each can need 20.
      {{false, 1, 30}, {false, 1, -30}, std::nullopt},
      {{false, 9999999999999999999ULL, 0}, {true, 9999999999999999999ULL, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(DifferenceOf(c.a, c.b)), Shown(c.difference)) << Shown(c.a) << " - " << Shown(c.b);
  }
}

TEST(NearestReal, RoundsAsTheConversionOfTheTextDoes) {
  const std::vector<DecimalDigits> cases = {
      {true, 1, -1},
      {false, 12345678901234567ULL, -5},  // beyond 2^53
      {false, 9007199254740993ULL, 0},    // 2^53 + 1, a tie rounded to even
      {false, 17, 30},                    // beyond the exact powers of ten
      {false, 123, -40},
      {false, 98765432109876543ULL, 2},
  };
  for (const DecimalDigits& d : cases) {
    const std::string text = (d.negative ? "-" : "") + std::to_string(d.digits) + "e" + std::to_string(d.power);
    EXPECT_EQ(NearestReal(d), std::strtod(text.c_str(), nullptr)) << text;
  }
}

TEST(DistanceOf, FromTheDigitsWhereBothAreKnownElseFromTheReals) {
  const DecimalReal x = *ParseDecimalReal("1000000000000.3");
  const DecimalReal origin = *ParseDecimalReal("1000000000000.4");
  // As reals the two are 1000000000000.300048828125 and 1000000000000.39990234375.
  EXPECT_NE(static_cast<long double>(x.value) - origin.value, -0.1L);
  EXPECT_EQ(DistanceOf(x, origin), -0.1L);
  EXPECT_EQ(DistanceOf(DecimalReal{x.value}, origin), static_cast<long double>(x.value) - origin.value);
  EXPECT_EQ(DistanceOf(x, DecimalReal{origin.value}), static_cast<long double>(x.value) - origin.value);
  const DecimalReal pair = DifferenceOf(origin, x);
  EXPECT_EQ(pair.value, 0.1);
  EXPECT_EQ(Shown(pair.decimal), "1e-1");
  EXPECT_EQ(DifferenceOf(DecimalReal{origin.value}, x).value, origin.value - x.value);
}

TEST(FormatFixed, ShowsTheDigitsAsWrittenRoundedHalfAwayFromZero) {
  struct Case {
    const char* text;
    int width;
    int decimals;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"1000000000000.4", 10, 5, "1000000000000.40000"},  // its real is 1000000000000.40002
      {"-1000000000000.3", 10, 5, "-1000000000000.30000"},
      {"0.125", 6, 2, "  0.13"},           // a half: its real is exactly 0.125 too
      {"2.675", 6, 2, "  2.68"},           // a half whose real lies below it (2.67499...)
      {"-2.675", 6, 2, " -2.68"},
      {"-0.004", 6, 2, "  0.00"},          // no sign where nothing is left
      {"123456.789", 0, 0, "123457"},
      {"1.5E3", 10, 1, "    1500.0"},      // digits scaled up to the decimals shown
      {"7E-25", 8, 5, " 0.00000"},         // a power far below the decimals
      {"0.5000000000000000001", 0, 0, "1"},  // scaled down by 10^19, the largest power held
      {"0.4999999999999999999", 0, 0, "0"},
      {"1", 0, 19, "1.0000000000000000000"},  // scaled up by 10^19
      {"18446744073709551615", 0, 2, "18446744073709551616.00"},  // units past 64 bits: the real's text
  };
  for (const Case& c : cases) {
    const DecimalReal x = *ParseDecimalReal(c.text);
    EXPECT_EQ(FormatFixed(x, c.width, c.decimals), c.shown) << c.text;
  }
  // Without digits, the real's format.
  EXPECT_EQ(FormatFixed(DecimalReal{2.675}, 6, 2), FormatFixed(2.675, 6, 2));
  EXPECT_EQ(FormatFixed(DecimalReal{2.675}, 6, 2), "  2.67");
}

}  // namespace
}  // namespace korvo
