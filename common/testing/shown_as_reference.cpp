/*
 * Checks figures that a program printed as text, against reference values or against a second
 * printing of the same figure. Two printings are compared in whole units of the last digit, held
 * in 128-bit integers, so that a tie at a half is decided exactly and not through binary
 * fractions. A reference is instead written out in the format of the shown figure and compared as
 * text, unless it is less exact than the digits shown, where a tolerance takes over. A label that
 * cannot be found is a failure, but the loop goes on to the remaining figures.
 */
#include "common/testing/shown_as_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "common/testing/shown_figures.h"

namespace korvo::testbench {

namespace {

// Half a unit of the last digit shown: 0.0005 for "0.123", 5E-16 for "1.23456E-10".
real HalfUnitOfLastDigit(const std::string& shown) {
  // Without an E the position is npos, and substr then takes the whole figure as the mantissa.
  const std::size_t e = shown.find('E');
  const std::string mantissa = shown.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int exponent = e == std::string::npos ? 0 : std::stoi(shown.substr(e + 1));
  return 0.5 * std::pow(10.0, exponent - decimals);
}

// A shown figure as units of its last digit: "-12.345" is -12345 units of 10^-3,
// "1.23E-05" 123 units of 10^-7.
__extension__ typedef __int128 Units;

struct ShownUnits {
  Units units = 0;
  int power = 0;
};

ShownUnits UnitsOf(const std::string& shown) {
  const std::size_t e = shown.find('E');
  const std::string mantissa = shown.substr(0, e);
  ShownUnits figure;
  bool afterPoint = false;
  for (char c : mantissa) {
    if (c == '.') afterPoint = true;
    // The sign and the point add no digit; the sign is applied once all digits are in.
    if (c < '0' || c > '9') continue;
    figure.units = figure.units * 10 + (c - '0');
    if (afterPoint) --figure.power;
  }
  // In "1.23E-05" the two decimals have brought the power to -2, and the exponent takes it to -7.
  if (e != std::string::npos) figure.power += std::stoi(shown.substr(e + 1));
  // front() needs a mantissa of at least one character, so the figure may not be empty.
  if (mantissa.front() == '-') figure.units = -figure.units;
  return figure;
}

// The finer figure's units rounded to the coarser's power, half away from zero: both
// neighbours where the dropped part is exactly a half.
std::vector<Units> RoundedTo(const ShownUnits& finer, int power) {
  // For 12345 at power -3 and a target of -2, scale is 10, whole 1234 and rest 2 * 5 = 10. That
  // equals scale, so both 1234 and 1235 are returned. With equal powers scale stays 1, rest is 0
  // and the units come back unchanged.
  Units scale = 1;
  for (int i = finer.power; i < power; ++i) scale *= 10;
  // Rounding the magnitude and putting the sign back afterwards makes a half go away from zero for
  // negative figures too.
  const Units magnitude = finer.units < 0 ? -finer.units : finer.units;
  const Units whole = magnitude / scale;
  const Units rest = 2 * (magnitude % scale);
  const int sign = finer.units < 0 ? -1 : 1;
  if (rest == scale) return {sign * whole, sign * (whole + 1)};
  return {sign * (whole + (rest > scale ? 1 : 0))};
}

bool SameToTheDigitsShown(const std::string& a, const std::string& b) {
  ShownUnits x = UnitsOf(a);
  ShownUnits y = UnitsOf(b);
  // RoundedTo can only drop digits, so the figure with the smaller power has to come first.
  if (x.power > y.power) std::swap(x, y);
  for (const Units rounded : RoundedTo(x, y.power)) {
    if (rounded == y.units) return true;
  }
  return false;
}

std::string WithoutSign(const std::string& figure) { return figure.front() == '-' ? figure.substr(1) : figure; }

}  // namespace

void ExpectBothBlocksAgree(const std::string& transcript, const std::vector<ShownTwice>& figures) {
  // The marker is looked for as a whole line, and everything from it onwards belongs to the second
  // block. Each block gets its own map, so a label used in both does not hide the later figure.
  const std::size_t further = transcript.find("\nFURTHER RESULTS\n");
  ASSERT_NE(further, std::string::npos) << transcript;
  const auto described = ShownFigures(transcript.substr(0, further));
  const auto added = ShownFigures(transcript.substr(further));
  for (const ShownTwice& figure : figures) {
    const auto first = described.find(figure.described);
    const auto second = added.find(figure.further);
    if (first == described.end() || second == added.end()) {
      ADD_FAILURE() << figure.described << " or " << figure.further << " is not shown";
      continue;
    }
    // Only the further figure loses its minus: "-2.31" there agrees with a described "2.3".
    const std::string again = figure.magnitude ? WithoutSign(second->second) : second->second;
    EXPECT_TRUE(SameToTheDigitsShown(first->second, again))
        << figure.described << " = " << first->second << ", " << figure.further << " = " << second->second;
  }
}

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
    // With an error of 0.001, "0.1234" has a half unit of 0.00005 and may be off by 0.00105.
    // "0.12" has a half unit of 0.005, coarser than the error, and must match exactly below.
    if (referenceError > 0 && HalfUnitOfLastDigit(value->second) < referenceError) {
      EXPECT_NEAR(std::stod(value->second), expected->second, referenceError + HalfUnitOfLastDigit(value->second))
          << label << " (" << figure << ")";
      continue;
    }
    // Comparing text makes trailing zeros and the form of the exponent count as well.
    EXPECT_EQ(value->second, RoundedAsShown(expected->second, value->second)) << label << " (" << figure << ")";
  }
}

}  // namespace korvo::testbench
