#include "common/format/data_form.h"

#include <cmath>
#include <cstring>

#include "common/numbers/decimal.h"

namespace korvo {
namespace {

std::string ExactDataForm(real value) {
  Decimal decimal = ExactDecimal(value);
  RoundToDigits(decimal, 11);
  if (decimal.digits.empty()) return std::string(kZeroInDataForm);
  std::string digits = decimal.digits;
  digits.resize(11, '0');
  const int exponent = decimal.pointPosition - 1;
  const int magnitude = std::abs(exponent);
  std::string text = decimal.negative ? "-" : " ";
  text += digits.substr(0, 1) + "." + digits.substr(1) + "E" + (exponent < 0 ? "-" : "+");
  text += static_cast<char>('0' + magnitude / 10 % 10);
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

}  // namespace

// Every value written passes here: the digits come from integer arithmetic on the binary
// value, exact as the expansion, which is left for the sizes that arithmetic cannot hold.
void PutDataValue(char* text, real value) {
  if (std::fabs(value) < kSmallestReal) {
    std::memcpy(text, kZeroInDataForm.data(), kDataFormSize);
  } else if (const auto rounded = RoundToSignificant(value, 11)) {
    PutDataForm(text, std::signbit(value), rounded->digits, rounded->exponent);
  } else {
    std::memcpy(text, ExactDataForm(value).data(), kDataFormSize);
  }
}

std::string DataForm(real value) {
  std::string text(kDataFormSize, ' ');
  PutDataValue(text.data(), value);
  return text;
}

}  // namespace korvo
