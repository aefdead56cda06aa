#include "common/numbers/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers/decimal.h"

namespace korvo {
namespace {

struct RealCase {
  std::string typed;
  std::optional<real> value;
};

TEST(EntrySyntaxTest, RealNumbers) {
  const std::vector<RealCase> cases = {
      {"3.5", 3.5},       {" 3.5", 3.5},      {"3.5 ", std::nullopt}, {"", std::nullopt},
      {"-", std::nullopt}, {"1E", std::nullopt}, {"abc", std::nullopt}, {".5", 0.5},
      {"5.", 5},          {".", 0},           {"-.25E+1", -2.5},      {"+12e-1", 1.2},
      {"1e38", 1e38},     {"1.7E38", 1.7e38}, {"1.8E38", std::nullopt}, {"-2E38", std::nullopt},
      {"1E999999", std::nullopt}, {"1E-40", 0}, {"0.1E-99999", 0}, {"5,3", std::nullopt},
      {"1e+", std::nullopt}, {"e5", std::nullopt}, {"--1", std::nullopt}, {".e1", 0},
      {"5.e3", 5000},      {"-.5e-1", -0.05},  {"0000012.50", 12.5},   {"+0.0", 0},
      {"2.9E-39", 2.9e-39}, {"2.8E-39", 0},    {"17E37", 1.7e38},      {"1.70000000001E38", std::nullopt},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(ParseReal(c.typed), c.value) << '"' << c.typed << '"';
  }
}

// The value of a valid text by the C library's correctly rounded conversion and the range
// rules of real: the reference the one-pass conversion is held to.
std::optional<real> ReferenceValue(const std::string& text) {
  const double value = std::strtod(text.c_str(), nullptr);
  if (std::fabs(value) > kLargestReal) return std::nullopt;
  if (std::fabs(value) < kSmallestReal) return 0.0;
  return value;
}

std::string RandomDigits(std::mt19937_64& random, int most) {
  std::string digits(std::uniform_int_distribution<int>(0, most)(random), '0');
  for (char& digit : digits) digit = static_cast<char>('0' + random() % 10);
  return digits;
}

// The shape of the data form, d.ddddddddddE+dd, of every size in and beyond the range.
std::string RandomDataFormText(std::mt19937_64& random) {
  const double mantissa = std::uniform_real_distribution<double>(-10, 10)(random);
  const double value = mantissa * std::pow(10.0, std::uniform_int_distribution<int>(-45, 45)(random));
  char text[32];
  std::snprintf(text, sizeof text, random() % 2 == 0 ? "%.10E" : "%.10e", random() % 50 == 0 ? 0.0 : value);
  return text;
}

// Valid texts of every shape: signs, leading and trailing zeros, digits on one side of the
// point or both, exponents of every sign and size, mantissas of up to 24 digits; a third in
// the shape of the data form.
std::string RandomRealText(std::mt19937_64& random) {
  static const char* const kSigns[] = {"", "+", "-"};
  if (random() % 3 == 0) return RandomDataFormText(random);
  std::string text = kSigns[random() % 3];
  if (random() % 4 == 0) text += std::string(random() % 4, '0');
  const std::string whole = RandomDigits(random, 12);
  text += whole;
  const bool point = random() % 2 == 0 || whole.empty();
  if (point) text += '.' + RandomDigits(random, 12);
  if (whole.empty() && text.back() == '.') text += '5';
  if (random() % 2 == 0) {
    text += random() % 2 == 0 ? 'E' : 'e';
    text += kSigns[random() % 3];
    text += std::to_string(random() % (random() % 3 == 0 ? 60 : 25));
  }
  return text;
}

TEST(EntrySyntaxTest, TheOnePassConversionMatchesTheCorrectlyRoundedValue) {
  std::mt19937_64 random(7);
  int taken = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::string text = RandomRealText(random);
    const std::optional<real> reference = ReferenceValue(text);
    ASSERT_EQ(ParseReal(text), reference) << '"' << text << '"';
    if (const auto leading = ParseLeadingReal(text)) {
      ++taken;
      ASSERT_EQ(leading->length, text.size()) << '"' << text << '"';
      ASSERT_EQ(std::optional<real>(leading->value), reference) << '"' << text << '"';
      ASSERT_FALSE(std::signbit(leading->value) && leading->value == 0) << '"' << text << '"';
    }
  }
  EXPECT_GT(taken, 100000);  // the one pass is the common case, not a rare one
  // Twenty digits whose value is a multiple of 2^64, which a 64-bit sum of them wraps to 0,
  // behind leading zeros or not.
  for (const std::string text : {"18446744073709551616", "000000000000000000018446744073709551616",
                                 "0.00092233720368547758080e3", "36893488147419103232", "-73786976294838206464"}) {
    EXPECT_EQ(ParseReal(text), ReferenceValue(text)) << '"' << text << '"';
  }
}

TEST(EntrySyntaxTest, TheOnePassConversionStopsAtTheFirstByteThatCannotContinueTheNumber) {
  struct Case {
    std::string text;
    std::optional<std::size_t> length;  // nothing: left to ParseReal
  };
  for (const Case& c : {Case{"12.5\r\n", 4}, Case{"-1.0000000000E+03 x", 17}, Case{"5,3", 1}, Case{"7e", std::nullopt},
                        Case{"7e+", std::nullopt}, Case{"7E-2junk", 4}, Case{".", std::nullopt}, Case{"-", std::nullopt},
                        Case{" 5", std::nullopt}, Case{"1e99999", std::nullopt}, Case{"1e30", std::nullopt},
                        Case{"12345678901234567890", std::nullopt}, Case{"9007199254740993", std::nullopt},
                        Case{"9007199254740992", 16}, Case{"0.0000000000000000000000001e25", 30},
                        Case{"-0e99", 5}, Case{"5.", 2}, Case{".5", 2}, Case{"1.2345678901E+0312", std::nullopt},
                        Case{"-1.2345678901E-05,", 17}, Case{"1.2345678901E+33", std::nullopt},
                        Case{"1.23456789x1E+03", 10}, Case{"-0.0000000000E+00", 17}}) {
    const auto leading = ParseLeadingReal(c.text);
    ASSERT_EQ(leading.has_value(), c.length.has_value()) << '"' << c.text << '"';
    if (leading) {
      EXPECT_EQ(leading->length, *c.length) << '"' << c.text << '"';
    }
  }
}

// The digits and power of a valid text as ParseLeadingReal states them: the digits without
// the point and their leading zeros, as a number; digits and power both 0 for the value 0.
std::pair<std::uint64_t, int> WrittenDigitsAndPower(const std::string& text) {
  const std::size_t mantissaEnd = std::min(text.find_first_of("eE"), text.size());
  std::string digits;
  int power = mantissaEnd == text.size() ? 0 : std::stoi(text.substr(mantissaEnd + 1));
  bool afterPoint = false;
  for (std::size_t i = 0; i < mantissaEnd; ++i) {
    if (text[i] == '.') afterPoint = true;
    if (text[i] < '0' || text[i] > '9') continue;
    digits += text[i];
    if (afterPoint) --power;
  }
  const std::uint64_t value = std::stoull(digits);
  return value == 0 ? std::pair<std::uint64_t, int>{0, 0} : std::pair{value, power};
}

// Short decimals as people write them, 1 to 15 digits with the point anywhere among them or
// none, with a sign or not, now and then an exponent; followed by nothing, by a line end, or
// by more bytes past any run of digits.
TEST(EntrySyntaxTest, ShortDecimalsReadAsStrtodReadsThem) {
  static const char* const kSigns[] = {"", "+", "-"};
  static const char* const kTails[] = {"", "\r\n", " ", "\r\n-1.5\r\n 7\r\n", "\t0123456789", "x", ",5", ".5"};
  std::mt19937_64 random(13);
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 15);
    std::string text = kSigns[random() % 3];
    std::string run;
    for (int d = 0; d < digits; ++d) run += static_cast<char>('0' + random() % 10);
    const auto point = random() % (digits + 2);  // at every place, and now and then none
    if (point <= static_cast<unsigned>(digits)) run.insert(point, ".");
    text += run;
    if (random() % 8 == 0) text += (random() % 2 == 0 ? "E" : "e-") + std::to_string(random() % 8);
    const std::string tail = kTails[random() % std::size(kTails)];
    // A tail that could continue the number is no tail of this one.
    if (tail == ".5" && run.find('.') == std::string::npos) continue;
    const auto leading = ParseLeadingReal(text + tail);
    ASSERT_TRUE(leading.has_value()) << '"' << text << tail << '"';
    ASSERT_EQ(leading->length, text.size()) << '"' << text << tail << '"';
    ASSERT_EQ(std::optional<real>(leading->value), ReferenceValue(text)) << '"' << text << tail << '"';
    ASSERT_FALSE(std::signbit(leading->value) && leading->value == 0) << '"' << text << '"';
    ASSERT_EQ(std::pair(leading->digits, leading->power), WrittenDigitsAndPower(text)) << '"' << text << tail << '"';
  }
}

TEST(EntrySyntaxTest, Integers) {
  const std::vector<std::pair<std::string, std::optional<std::int16_t>>> cases = {
      {"7", 7},          {"$1F", 31},     {"$1f", 31},          {"+12", 12},
      {" -3", -3},       {"7.0", std::nullopt}, {"40000", -25536}, {"3000000000", std::nullopt},
      {"2147483647", -1}, {"$FFFF", -1},  {"$", std::nullopt},   {"", std::nullopt},
      {"12 ", std::nullopt}, {"1G", std::nullopt}, {"$80000000", std::nullopt}, {"-40000", 25536},
      // Without "$" the letters of a hexadecimal reading are no digits either.
      {"a", std::nullopt}, {"A", std::nullopt}, {"1a", std::nullopt}, {"F", std::nullopt}, {"$a", 10},
  };
  for (const auto& [typed, value] : cases) {
    EXPECT_EQ(ParseInteger(typed), value) << '"' << typed << '"';
  }
}

TEST(FormatTest, FixedPointRoundsHalvesAwayFromZero) {
  struct Case {
    real value;
    int width, decimals;
    std::string text;
  };
  for (const Case& c : {Case{12.1, 8, 3, "  12.100"}, Case{0.0562, 7, 6, "0.056200"},
                        Case{-1.5873, 8, 3, "  -1.587"}, Case{2.5, 5, 0, "    3"},
                        Case{-2.5, 1, 0, "-3"}, Case{0.125, 4, 2, "0.13"},
                        Case{-0.0001, 7, 3, "  0.000"}, Case{0, 10, 5, "   0.00000"},
                        Case{999.9996, 7, 3, "1000.000"}, Case{1e20, 1, 1, "100000000000000000000.0"},
                        Case{0.05, 6, 4, "0.0500"}, Case{1, 7, 2, "   1.00"}}) {
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text) << c.value;
  }
}

// The w:d format spelt out from the exact expansion: the reference of the digits set in
// pairs from the scaled integer.
std::string ReferenceFixed(real value, int width, int decimals) {
  Decimal decimal = ExactDecimal(value);
  RoundToDigits(decimal, decimal.pointPosition + decimals);
  auto digitAt = [&](int index) {
    return index >= 0 && index < static_cast<int>(decimal.digits.size()) ? decimal.digits[index] : '0';
  };
  std::string text = decimal.negative && !decimal.digits.empty() ? "-" : "";
  if (decimal.pointPosition <= 0) text += '0';
  for (int index = 0; index < decimal.pointPosition; ++index) text += digitAt(index);
  if (decimals > 0) text += '.';
  for (int index = decimal.pointPosition; index < decimal.pointPosition + decimals; ++index) text += digitAt(index);
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') + text;
}

TEST(FormatTest, AFigureRoundsTheDecimalItStandsFor) {
  struct Case {
    long double value;
    int width;
    int decimals;
    const char* shown;
  };
  const Case cases[] = {
      // 966.16875 of decimal items, formed a few units in the last place below the halfway point.
      {966.16875L - 3e-14L, 8, 4, "966.1688"},
      {-966.16875L + 3e-14L, 8, 4, "-966.1688"},
      {10956.68875L - 4e-13L, 8, 4, "10956.6888"},
      {2.675, 7, 2, "   2.68"},  // the real below 2.675, as FormatFixed shows 2.67
      {0.0000015, 8, 6, "0.000002"},
      {1.23456, 10, 5, "   1.23456"},
      {0.000000004, 8, 6, "0.000000"},
      {-0.0000004, 8, 6, "0.000000"},
      {0, 8, 4, "  0.0000"},
      {123456789012345.0L, 0, 2, "123456789012345.00"},
      {1e20L, 0, 0, "100000000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFigure(c.value, c.width, c.decimals), c.shown) << c.shown;
  EXPECT_EQ(FormatFixed(2.675, 7, 2), "   2.67");
}

TEST(FormatTest, FixedPointMatchesTheExactExpansionAtEverySizeAndWidth) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 100000; ++i) {
    const int decimals = static_cast<int>(random() % 12);
    const int width = static_cast<int>(random() % 14);
    const double units = static_cast<double>(random() % 100000000) + (random() % 2 == 0 ? 0.5 : 0.0);
    const double scale = std::pow(10.0, std::uniform_int_distribution<int>(-14, 8)(random));
    double value = units * scale * (random() % 2 == 0 ? 1 : -1);
    if (random() % 4 == 0) value = std::nextafter(value, random() % 2 == 0 ? 0.0 : 1e300);
    const std::string reference = ReferenceFixed(value, width, decimals);
    ASSERT_EQ(FormatFixed(value, width, decimals), reference) << value << " in " << width << ":" << decimals;
    char buffer[64];
    if (const char* end = PutFixed(buffer, buffer + sizeof buffer, value, width, decimals)) {
      ASSERT_EQ(std::string(static_cast<const char*>(buffer), end), reference) << value << " in " << width << ":" << decimals;
    }
  }
}

TEST(FormatTest, PutFormatsWriteWhatFitsAndSayWhereTheyCannot) {
  char buffer[12];
  char* const limit = buffer + sizeof buffer;
  const char* end = PutFixed(buffer, limit, -2.5, 10, 5);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(buffer), end), "  -2.50000");
  EXPECT_EQ(PutFixed(buffer, limit, -2.5, 13, 5), nullptr);   // the width does not fit
  EXPECT_EQ(PutFixed(buffer, limit, 1e20, 1, 1), nullptr);    // beyond 2^64 units: the expansion
  EXPECT_EQ(PutFixed(buffer, buffer + 8, 123.25, 0, 5), nullptr);
  end = PutInteger(buffer, limit, -32768, 8);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(buffer), end), "  -32768");
  EXPECT_EQ(PutInteger(buffer, buffer + 5, -32768), nullptr);
}

TEST(FormatTest, IntegersOfEveryNumberOfDigits) {
  std::vector<long> values = {0, LONG_MAX, LONG_MIN, LONG_MIN + 1};
  long power = 1;
  for (int digits = 1; digits <= 19; ++digits) {
    values.insert(values.end(), {power - 1, power, power + 1, -power, 1 - power});
    if (digits < 19) power *= 10;  // 10^18 is the largest power of ten a long holds
  }
  for (long value : values) {
    EXPECT_EQ(FormatInteger(value), std::to_string(value));
    EXPECT_EQ(FormatInteger(value, 22), std::string(22 - std::to_string(value).size(), ' ') + std::to_string(value));
  }
}

TEST(FormatTest, AppendedFormatsFollowWhatIsThere) {
  std::string line = "ITEM ";
  AppendInteger(line, 12);
  line += " = ";
  AppendFixed(line, -2.5, 10, 5);
  AppendInteger(line, -7, 4);
  AppendFixed(line, 1e20, 1, 1);
  EXPECT_EQ(line, "ITEM 12 =   -2.50000  -7100000000000000000000.0");
}

TEST(FormatTest, Integers) {
  EXPECT_EQ(FormatInteger(8, 4), "   8");
  EXPECT_EQ(FormatInteger(-25, 0), "-25");
  EXPECT_EQ(FormatInteger(12345, 3), "12345");
  EXPECT_EQ(FormatInteger(-2147483648L, 12), " -2147483648");
  EXPECT_EQ(FormatInteger(0), "0");
}

}  // namespace
}  // namespace korvo
