/*
 * Expands a double into all its decimal digits, then rounds that digit string by hand, so a tie is
 * judged on the exact value and not on one already rounded.
 */
#include "common/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace korvo {

Decimal ExactDecimal(double value) {
  Decimal decimal;
  decimal.negative = std::signbit(value);
  if (value == 0 || !std::isfinite(value)) return decimal;
  // 767 significant digits hold every double exactly.
  char buffer[800];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 770);
  const std::string text(buffer, result.ptr);
  const auto e = text.find('e');
  decimal.digits = text.substr(0, 1) + text.substr(2, e - 2);
  decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
  // Scientific form has one digit before its point and the Decimal form has none, hence the last +
  // 1: 1234.5 prints as 1.2345...e+03 and gives 4.
  decimal.pointPosition = std::atoi(text.c_str() + e + 1) + 1;
  return decimal;
}

void RoundToDigits(Decimal& decimal, int count) {
  std::string& digits = decimal.digits;
  if (count < 0 || static_cast<int>(digits.size()) <= count) {
    if (count < 0) digits.clear();
    return;
  }
  const bool up = digits[count] >= '5';
  digits.resize(count);
  if (up) {
    int i = count - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      // Each kept digit was 9, or none was kept: 0.5 at count 0 becomes digit 1 with pointPosition
      // 1.
      digits.insert(digits.begin(), '1');
      ++decimal.pointPosition;
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
}

}  // namespace korvo
