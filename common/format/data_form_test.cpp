#include "common/format/data_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers/decimal.h"
#include "common/numbers/numbers.h"

namespace korvo {
namespace {

TEST(DataForm, WritesSeventeenCharactersRoundedHalfUp) {
  const std::vector<std::pair<real, std::string>> cases = {
      {0, " 0.0000000000E+00"},
      {-0.0, " 0.0000000000E+00"},
      {0.001, " 1.0000000000E-03"},
      {-2.5, "-2.5000000000E+00"},
      {1234.5, " 1.2345000000E+03"},
      {3, " 3.0000000000E+00"},
      {9.99999999999, " 1.0000000000E+01"},  // the mantissa rounds up to 10
      {-0.000123456789012345, "-1.2345678901E-04"},
      {123456789015, " 1.2345678902E+11"},   // an exact tie goes up
      {-123456789015, "-1.2345678902E+11"},
      {1.7e38, " 1.7000000000E+38"},
      {2.9e-39, " 2.9000000000E-39"},
      {1e-40, " 0.0000000000E+00"},  // below the range of real
  };
  for (const auto& [value, form] : cases) {
    EXPECT_EQ(DataForm(value), form) << value;
    EXPECT_EQ(DataForm(value).size(), 17u);
  }
}

// The data form spelt out from the exact expansion: the reference of the digits set in
// pairs from the rounded integer.
std::string ReferenceDataForm(real value) {
  Decimal decimal = ExactDecimal(value);
  RoundToDigits(decimal, 11);
  if (decimal.digits.empty() || std::fabs(value) < kSmallestReal) return " 0.0000000000E+00";
  std::string digits = decimal.digits;
  digits.resize(11, '0');
  const int exponent = decimal.pointPosition - 1;
  char text[32];
  std::snprintf(text, sizeof text, "%c%c.%sE%c%02d", decimal.negative ? '-' : ' ', digits[0], digits.c_str() + 1,
                exponent < 0 ? '-' : '+', std::abs(exponent));
  return text;
}

// Values of every size of the range, and ties of the twelfth digit with their neighbours.
std::vector<real> RandomValuesOfTheRange(std::size_t count) {
  std::mt19937_64 random(17);
  std::vector<real> values;
  while (values.size() < count) {
    const int power = std::uniform_int_distribution<int>(-39, 38)(random);
    const double digits = static_cast<double>(10000000000ULL + random() % 90000000000ULL) + 0.5 * (random() % 2);
    double value = digits * std::pow(10.0, power - 10) * (random() % 2 == 0 ? 1 : -1);
    if (random() % 3 == 0) value = std::nextafter(value, random() % 2 == 0 ? 0.0 : 1e300);
    if (std::fabs(value) <= kLargestReal) values.push_back(value);
  }
  return values;
}

TEST(DataForm, MatchesTheExactExpansionOverTheRange) {
  for (real value : RandomValuesOfTheRange(100000)) {
    ASSERT_EQ(DataForm(value), ReferenceDataForm(value)) << value;
  }
}

// The claim that lets a copy take a value's bytes as they are: bytes that the reader finds
// in the data form are the data form of the value it reads from them.
TEST(DataForm, BytesReadInTheDataFormAreTheDataFormOfTheirValue) {
  std::mt19937_64 random(19);
  int inDataForm = 0;
  const std::vector<real> values = RandomValuesOfTheRange(100000);
  for (real value : values) {
    std::string text = DataForm(value);
    // Spellings of the same shape that the data form never writes.
    switch (random() % 8) {
      case 0: text[0] = '+'; break;
      case 1: text[13] = 'e'; break;
      case 2: text.replace(14, 3, "-00"); break;
      case 3: text.replace(1, 1, "0"); break;
      default: break;
    }
    const std::string token = text[0] == ' ' ? text.substr(1) : text;
    const auto leading = ParseLeadingReal(token);
    if (!leading || !leading->inDataForm) continue;
    ++inDataForm;
    ASSERT_EQ(leading->length, token.size()) << text;
    ASSERT_EQ(DataForm(leading->value), (leading->value < 0 ? "" : " ") + token) << text;
  }
  // Most of the values lie where the bytes are taken as they are.
  EXPECT_GT(inDataForm, static_cast<int>(values.size()) / 4);
}

}  // namespace
}  // namespace korvo
