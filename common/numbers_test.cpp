/*
 * Checks typed text to number and number to text against tables of literal expectations. The
 * parsing cases compare whole optionals, so a refused entry (nullopt) stays distinct from an entry
 * that reads as 0. The formatting cases compare exact strings, padding included.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvo {
namespace {

struct RealCase {
  std::string typed;
  std::optional<real> value;
};

TEST(EntrySyntaxTest, RealNumbers) {
  // A blank is accepted before the number but not after it, and a lone point counts as 0 while a
  // lone sign is refused. Too large is refused, too small becomes 0: 17E37 equals the limit 1.7e38
  // and passes, 1.70000000001E38 does not.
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

TEST(EntrySyntaxTest, Integers) {
  // Values that fit 32 signed bits keep their low 16: 40000 - 65536 = -25536, and 2147483647 ends
  // in $FFFF, so -1. 3000000000 and $80000000 exceed that range and are refused.
  const std::vector<std::pair<std::string, std::optional<std::int16_t>>> cases = {
      {"7", 7},          {"$1F", 31},     {"$1f", 31},          {"+12", 12},
      {" -3", -3},       {"7.0", std::nullopt}, {"40000", -25536}, {"3000000000", std::nullopt},
      {"2147483647", -1}, {"$FFFF", -1},  {"$", std::nullopt},   {"", std::nullopt},
      {"12 ", std::nullopt}, {"1G", std::nullopt}, {"$80000000", std::nullopt}, {"-40000", 25536},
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
  // 2.5 and 0.125 are exact in binary, so they are true halves; rounding to even would give 2 and
  // 0.12. A value rounded to zero loses its minus sign, and 999.9996 carries into an eighth
  // character, past its width of 7.
  for (const Case& c : {Case{12.1, 8, 3, "  12.100"}, Case{0.0562, 7, 6, "0.056200"},
                        Case{-1.5873, 8, 3, "  -1.587"}, Case{2.5, 5, 0, "    3"},
                        Case{-2.5, 1, 0, "-3"}, Case{0.125, 4, 2, "0.13"},
                        Case{-0.0001, 7, 3, "  0.000"}, Case{0, 10, 5, "   0.00000"},
                        Case{999.9996, 7, 3, "1000.000"}, Case{1e20, 1, 1, "100000000000000000000.0"},
                        Case{0.05, 6, 4, "0.0500"}, Case{1, 7, 2, "   1.00"}}) {
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text) << c.value;
  }
}

TEST(FormatTest, Integers) {
  EXPECT_EQ(FormatInteger(8, 4), "   8");
  EXPECT_EQ(FormatInteger(-25, 0), "-25");
  // The width is a minimum: five digits in a width of 3 are kept whole.
  EXPECT_EQ(FormatInteger(12345, 3), "12345");
}

}  // namespace
}  // namespace korvo
