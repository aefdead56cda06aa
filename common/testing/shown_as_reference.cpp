#include "common/testing/shown_as_reference.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/testing/shown_figures.h"

namespace korvo::testbench {

namespace {

// Half a unit of the last digit shown: 0.0005 for "0.123", 5E-16 for "1.23456E-10".
real HalfUnitOfLastDigit(const std::string& shown) {
  const std::size_t e = shown.find('E');
  const std::string mantissa = shown.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int exponent = e == std::string::npos ? 0 : std::stoi(shown.substr(e + 1));
  return 0.5 * std::pow(10.0, exponent - decimals);
}

}  // namespace

void ExpectShownAsReference(const std::map<std::string, std::string>& shown,
                            const std::map<std::string, real>& reference, const LabelsOfFigures& labels,
                            real referenceError) {
  for (const auto& [label, figure] : labels) {
    const auto value = shown.find(label);
    const auto expected = reference.find(figure);
    if (value == shown.end() || expected == reference.end()) {
      ADD_FAILURE() << label << " (" << figure << ") is not shown or has no reference";
      continue;
    }
    if (referenceError > 0 && HalfUnitOfLastDigit(value->second) < referenceError) {
      EXPECT_NEAR(std::stod(value->second), expected->second, referenceError + HalfUnitOfLastDigit(value->second))
          << label << " (" << figure << ")";
      continue;
    }
    EXPECT_EQ(value->second, RoundedAsShown(expected->second, value->second)) << label << " (" << figure << ")";
  }
}

}  // namespace korvo::testbench
