#include "common/numbers/figure.h"

#include <algorithm>
#include <cmath>

#include "common/numbers/decimal.h"

namespace korvo {
namespace {

// d.ddddd E±xx, the exponent of at least two digits, as the data form writes it.
std::string ScientificText(real value) {
  const SignificantDigits rounded = value == 0 ? SignificantDigits{} : SignificantOf(value, kFigureDigits);
  std::string digits = std::to_string(rounded.digits);
  digits.insert(0, kFigureDigits - digits.size(), '0');
  const int exponent = rounded.exponent;
  std::string text = std::signbit(value) && value != 0 ? "-" : "";
  text += digits.front();
  text += '.';
  text.append(digits, 1);
  text += exponent < 0 ? "E-" : "E+";
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) text += '0';
  text += FormatInteger(magnitude);
  return text;
}

std::string Padded(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

// The fixed form with the fewest decimals from `decimals` up that shows six digits and fits
// `width`, or with fewer decimals as long as it still shows six; empty when none does.
std::string FixedThatFits(real value, int width, int decimals) {
  const int least = DecimalsOfSixDigits(value);
  for (int shown = std::max(decimals, least); shown >= least; --shown) {
    std::string text = FormatFixed(value, 0, shown);
    if (static_cast<int>(text.size()) <= width) return text;
  }
  return {};
}

}  // namespace

std::string FigureInColumn(real value, int width, int decimals) {
  if (!std::isfinite(value)) return std::string(static_cast<std::size_t>(std::max(width, 0)), ' ');
  if (value == 0) return FormatFixed(0, width, decimals);
  std::string fixed = FixedThatFits(value, width, decimals);
  return Padded(fixed.empty() ? ScientificText(value) : std::move(fixed), width);
}

std::string ShortestFigure(real value) {
  if (!std::isfinite(value)) return {};
  if (value == 0) return FormatFixed(0, 0, kFigureDigits - 1);
  std::string fixed = FormatFixed(value, 0, DecimalsOfSixDigits(value));
  std::string scientific = ScientificText(value);
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

// The power of ten of the first of six significant digits is taken after their rounding: a
// value that rounds up to the next power shows its digits from there.
int DecimalsOfSixDigits(real value) {
  if (value == 0) return kFigureDigits - 1;
  return std::max(kFigureDigits - 1 - SignificantOf(value, kFigureDigits).exponent, 0);
}

std::string ShortestFigure(const DecimalReal& value) {
  if (!value.decimal || !std::isfinite(value.value) || value.value == 0) return ShortestFigure(value.value);
  const int decimals = DecimalsOfSixDigits(value.value);
  const DecimalDigits& digits = *value.decimal;
  if (digits.power != -decimals) return ShortestFigure(value.value);
  std::string fixed = FormatFixed(value, 0, decimals);
  // E notation from the six digits themselves; where the rounding carried into a seventh, or
  // a whole number has more, the real's six are the same digits.
  std::string scientific = ScientificText(value.value);
  if (DigitCount(digits.digits) == kFigureDigits) {
    std::string six = std::to_string(digits.digits);
    scientific.replace(scientific.find('.') - 1, kFigureDigits + 1, six.substr(0, 1) + "." + six.substr(1));
  }
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string SignificanceFigure(real probability) {
  if (!std::isfinite(probability)) return {};
  constexpr real kSmallestFixed = 0.001;
  if (std::fabs(probability) < kSmallestFixed) return ScientificText(probability);
  return FormatFixed(probability, 0, DecimalsOfSixDigits(probability));
}

}  // namespace korvo
