#include "common/numbers/figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace korvo {
namespace {

struct FigureCase {
  real value;
  int width;
  std::string figure;
};

// The columns of a table of five decimals, 12 wide.
TEST(FigureInColumnTest, FixedWhereItFitsAndShowsSixDigitsElseENotation) {
  const std::vector<FigureCase> cases = {
      {34.6, 12, "    34.60000"},
      {-12.25, 12, "   -12.25000"},
      {0, 12, "     0.00000"},
      {-0.0, 12, "     0.00000"},
      {1.04083e-40, 12, " 1.04083E-40"},  // a figure below every item: its digits kept
      // Five decimals would show fewer than six digits: as many more as show six.
      {0.1, 12, "    0.100000"},
      {0.000012345, 12, "0.0000123450"},
      {0.0000012345, 12, " 1.23450E-06"},
      {-0.000012345, 12, "-1.23450E-05"},
      {0.00000012345, 12, " 1.23450E-07"},
      // A magnitude the five decimals do not leave room for: fewer decimals.
      {100000, 12, "100000.00000"},
      {100000, 11, "100000.0000"},
      {-10000, 11, "-10000.0000"},
      {1234567.25, 12, "1234567.2500"},
      {123456789012.0, 12, "123456789012"},
      {1234567890123.0, 12, " 1.23457E+12"},
      {1.7e38, 12, " 1.70000E+38"},
      {-1.7e38, 12, "-1.70000E+38"},
      {2.9e-39, 12, " 2.90000E-39"},
      {-2.9e-39, 12, "-2.90000E-39"},
      // The six digits rounded half away from zero; a carry moves the exponent.
      {9.9999951e20, 12, " 1.00000E+21"},
      {-1.2345651e-20, 12, "-1.23457E-20"},
      {0.0999999999, 12, "    0.100000"},
      {999999.999999, 12, "1000000.0000"},
  };
  for (const FigureCase& c : cases) {
    EXPECT_EQ(FigureInColumn(c.value, c.width, 5), c.figure) << c.value << " in " << c.width;
  }
}

TEST(FigureInColumnTest, AValueWithoutOneIsBlanksNeverNanOrInfinity) {
  for (real value : {std::numeric_limits<real>::quiet_NaN(), std::numeric_limits<real>::infinity(),
                     -std::numeric_limits<real>::infinity()}) {
    EXPECT_EQ(FigureInColumn(value, 12, 5), std::string(12, ' '));
    EXPECT_EQ(ShortestFigure(value), "");
    EXPECT_EQ(SignificanceFigure(value), "");
  }
}

// Every magnitude of the range, both signs: the figure keeps its column of kWidestFigure,
// and read back it is the value to six significant digits.
TEST(FigureInColumnTest, EveryMagnitudeOfTheRangeKeepsItsColumnAndSixDigits) {
  std::mt19937_64 random(28);
  std::uniform_real_distribution<double> mantissa(1, 10);
  for (int exponent = -39; exponent <= 38; ++exponent) {
    for (int draw = 0; draw < 20; ++draw) {
      real value = mantissa(random) * std::pow(10.0, exponent);
      if (value > kLargestReal || value < kSmallestReal) continue;
      for (const real signed_value : {value, -value}) {
        const std::string figure = FigureInColumn(signed_value, kWidestFigure, 5);
        ASSERT_EQ(figure.size(), static_cast<std::size_t>(kWidestFigure)) << figure;
        const std::string shown = figure.substr(figure.find_first_not_of(' '));
        EXPECT_EQ(shown.front() == '-', signed_value < 0) << figure;
        const auto read = ParseReal(shown);
        ASSERT_TRUE(read.has_value()) << figure;
        EXPECT_LE(std::fabs(*read - signed_value), 5e-6 * std::fabs(signed_value)) << figure;
        const std::string shortest = ShortestFigure(signed_value);
        EXPECT_LE(shortest.size(), static_cast<std::size_t>(kWidestFigure)) << shortest;
        EXPECT_LE(std::fabs(*ParseReal(shortest) - signed_value), 5e-6 * std::fabs(signed_value)) << shortest;
      }
    }
  }
}

TEST(ShortestFigureTest, FixedOrENotationWhicheverIsShorter) {
  const std::vector<std::pair<real, std::string>> cases = {
      {12.1, "12.1000"},           {-0.5, "-0.500000"},         {0, "0.00000"},
      {123456.7, "123457"},        {1234567.4, "1234567"},      {12345678901.0, "12345678901"},
      {123456789012.0, "1.23457E+11"},  // twelve digits against eleven characters
      {0.00123456, "0.00123456"},  {0.0000123456, "1.23456E-05"}, {-1.7e38, "-1.70000E+38"},
  };
  for (const auto& [value, figure] : cases) EXPECT_EQ(ShortestFigure(value), figure) << value;
}

TEST(SignificanceFigureTest, SixDigitsInENotationBelowAThousandth) {
  const std::vector<std::pair<real, std::string>> cases = {
      {1, "1.00000"},           {0.05, "0.0500000"},      {0.5, "0.500000"},
      {0.001, "0.00100000"},    {0.000999999, "9.99999E-04"}, {1.234567e-12, "1.23457E-12"},
      {0, "0.00000E+00"},       {2.5e-300, "2.50000E-300"},
  };
  for (const auto& [probability, figure] : cases) EXPECT_EQ(SignificanceFigure(probability), figure) << probability;
}

}  // namespace
}  // namespace korvo
